/*
 * Checks the video front from choosing a 16-bit colour format to the pixels that reach the screen.
 * Tests draw into CVideo::pBackBuffer, and CVideo::Update copies it to the primary surface with
 * the cursor on top; the result is read back through Screen or the frame tap. PresentComposedFrame
 * serves both ways of reading with one picture and its expected pixels. CVideo's state is static,
 * so the fixture sets it up and resets it around each test. A cursor must be registered before
 * SetCursor can show it, and mouse moves are posted before the Update that should use them.
 */
#include "ui_fixture.h"

#include "app/frame.h"
#include "platform/dx7/later_surfaces.h"
#include "platform/host/application.h"
#include "platform/host/frame_tap.h"
#include "platform/host/scripted_input.h"
#include "platform/shell/shell_services.h"
#include "ui/display_list.h"

#include <filesystem>
#include <memory>

using namespace Windows;

namespace {

// A primary surface that reports a green mask, as a primary of another platform would.
class MaskedPrimary : public Korva::IDirectDrawFrontSurfaceImp7 {
public:
    explicit MaskedPrimary(uint32_t green) : green_(green) {}
    Windows::HRESULT GetPixelFormat(DDPIXELFORMAT* format) override
    {
        const Windows::HRESULT result = IDirectDrawFrontSurfaceImp7::GetPixelFormat(format);
        // Written after the base call, which would otherwise overwrite it; the other fields and
        // the result stay the platform's own.
        format->dwGBitMask = green_;
        return result;
    }

private:
    uint32_t green_;
};

// Hands out a MaskedPrimary when a primary surface is asked for and leaves other requests to the
// base, so SetMode meets the chosen green mask.
class MaskedDirectDraw : public Korva::IDirectDrawImp7 {
public:
    explicit MaskedDirectDraw(uint32_t green) : green_(green) {}
    Windows::HRESULT CreateSurface(DDSURFACEDESC2* d, IDirectDrawSurface7** out,
                                   void* outer) override
    {
        // The null test must come first because the second test reads the description.
        if (d == nullptr || !(d->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE))
            return IDirectDrawImp7::CreateSurface(d, out, outer);
        // The size goes into the caller's description before Init receives it.
        d->dwWidth = gDisplaySizeX;
        d->dwHeight = gDisplaySizeY;
        auto* surface = new MaskedPrimary(green_);
        surface->Init(this, d);
        *out = surface;
        return DD_OK;
    }

private:
    uint32_t green_;
};

class VideoFront : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        Korva::gIsGameFrontmost = true;
        // The cursor is drawn from the frame after the first flip on.
        CVideo::Update();
    }

    // The pixel the primary surface holds.
    static uint16_t Screen(int x, int y)
    {
        IDirectDrawSurface* primary = CVideo::pDD->_pPrimary;
        auto* p = static_cast<unsigned char*>(CVideo::pDD->LockSurface(primary));
        // DirectDraw expects the structure's size to be filled in before it is asked for a
        // description.
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        primary->GetSurfaceDesc(&d);
        uint16_t v = 0;
        // A failed lock leaves the answer at 0, which reads as black. The pitch, not the width,
        // gives the distance between rows.
        if (p != nullptr)
            std::memcpy(&v, p + size_t(y) * size_t(d.lPitch) + size_t(x) * 2, 2);
        CVideo::pDD->UnlockSurface(primary);
        return v;
    }

    // A 16 x 16 white cursor file with a pure green (transparent) pixel at (1, 1).
    static std::string CursorFile()
    {
        std::vector<worldgen::Rgb> pixels(16 * 16, {255, 255, 255});
        // Pure green packs to 0x3E0 or 0x7E0, the transparent key of the format in use.
        pixels[1 * 16 + 1] = {0, 255, 0};
        return WriteBytes("gfx/arrow.bmp", worldgen::EncodeBmp24(16, 16, pixels));
    }

    std::vector<uint16_t> PresentComposedFrame();

    // Tests post scripted mouse moves here, and the next CVideo::Update draws the cursor at the
    // new place.
    host::Application app_;
};

} // namespace

TEST_F(VideoFront, GreenMaskChoosesTheFormatAndKey)
{
    struct Case {
        uint32_t green;
        int format;
        uint16_t key;
    };
    // Six green bits give format 0 and five give format 1. SetMode also takes an empty mask as
    // format 1.
    for (const Case& c : {Case{0x7E0, 0, 2016}, Case{0x3E0, 1, 992}, Case{0, 1, 992}}) {
        // The held object is released first because the next line overwrites the only pointer used
        // here to reach it.
        CVideo::pDD->_pDD2->Release();
        CVideo::pDD->_pDD2 = new MaskedDirectDraw(c.green);
        EXPECT_TRUE(CVideo::SetMode(1024, 768, 16, 0)) << c.green;
        EXPECT_EQ(CVideo::_RGBFormat, c.format) << c.green;
        EXPECT_EQ(CImageBase::Transparent16Bit, c.key) << c.green;
    }
    // The object left by the loop reports an empty mask. SetModeFront does not accept it: the
    // format becomes 2, for which TrueToHigh answers 0.
    EXPECT_FALSE(CVideo::SetModeFront(1024, 768, 16, 0));
    EXPECT_EQ(CVideo::_RGBFormat, 2);
    EXPECT_EQ(CVideo::TrueToHigh(255, 255, 255), 0);
    CVideo::pDD->_pDD2->Release();
    CVideo::pDD->_pDD2 = new MaskedDirectDraw(0x7E0);
    EXPECT_TRUE(CVideo::SetModeFront(1024, 768, 16, 0));
    EXPECT_EQ(CVideo::_RGBFormat, 0);
}

TEST_F(VideoFront, ThisPlatformRunsInFiveFiveFive)
{
    EXPECT_EQ(CVideo::_RGBFormat, 1);
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);
    EXPECT_EQ(CVideo::GetBackBufferHeight(), 768);
    EXPECT_EQ(CVideo::FrontClipper.right, 1024);
    EXPECT_EQ(CVideo::pBackBuffer->_nImageType, IMAGE_SYSTEM);
    // The front buffer wraps the primary surface itself, not a copy.
    EXPECT_EQ(CVideo::pFrontBuffer->_pSurface, CVideo::pDD->_pPrimary);
}

TEST_F(VideoFront, TrueToHighInBothFormats)
{
    EXPECT_EQ(CVideo::TrueToHigh(255, 255, 255), 0x7FFF);
    // Channels are clamped to 0 to 255 before packing, so 300 counts as 255 and -40 as 0.
    EXPECT_EQ(CVideo::TrueToHigh(300, 0, 0), CVideo::TrueToHigh(255, 0, 0));
    EXPECT_EQ(CVideo::TrueToHigh(-40, 8, -1), CVideo::TrueToHigh(0, 8, 0));
    EXPECT_EQ(CVideo::TrueToHigh(0, 255, 0), 0x3E0);
    UseFormat(0);
    EXPECT_EQ(CVideo::TrueToHigh(255, 255, 255), 0xFFFF);
    EXPECT_EQ(CVideo::TrueToHigh(0, 255, 0), 0x7E0);
    // The lowest step of each channel: 8 >> 3 is 1 for red and blue, and 4 >> 2 is 1 for green,
    // which has six bits here.
    EXPECT_EQ(CVideo::TrueToHigh(8, 4, 8), (1 << 11) | (1 << 5) | 1);
}

TEST_F(VideoFront, ModesSortByDepthThenArea)
{
    CDirectDraw* dd = CVideo::pDD;
    delete[] dd->_pModeDescs;
    // The trailing parentheses zero the descriptions, so the fields not set below are not left
    // undefined.
    dd->_pModeDescs = new DDSURFACEDESC2[3]();
    const ModeStruct given[] = {{800, 600, 32}, {1024, 768, 16}, {640, 480, 16}};
    for (int i = 0; i < 3; ++i) {
        dd->_pModeDescs[i].dwWidth = given[i].width;
        dd->_pModeDescs[i].dwHeight = given[i].height;
        dd->_pModeDescs[i].ddpfPixelFormat.dwRGBBitCount = given[i].bpp;
    }
    dd->_nNumOfModes = 3;
    delete[] CVideo::VideoModes;
    CVideo::VideoModes = new ModeStruct[3];
    // Zero keeps modes of every depth. The 800 x 600 mode comes last although it is smaller than
    // 1024 x 768, because its 32 bits outrank area.
    CVideo::QueryVideoModes(0);
    ASSERT_EQ(CVideo::NumOfModes, 3);
    EXPECT_EQ(CVideo::VideoModes[0].width, 640u);
    EXPECT_EQ(CVideo::VideoModes[1].width, 1024u);
    EXPECT_EQ(CVideo::VideoModes[2].width, 800u);
    // A depth filters the list, and the single match moves to the front.
    CVideo::QueryVideoModes(32);
    EXPECT_EQ(CVideo::NumOfModes, 1);
    EXPECT_EQ(CVideo::VideoModes[0].bpp, 32u);
}

TEST_F(VideoFront, ScreenshotTakesTheNextFreeNumber)
{
    WriteFile("ScreenSave0.bmp", "x");
    WriteFile("ScreenSave1.bmp", "x");
    CVideo::pBackBuffer->Fill16Bit(0);
    Pixel(*CVideo::pBackBuffer, 0, 767) = 0x7C00; // bottom left: the first pixel written
    Pixel(*CVideo::pBackBuffer, 1, 0) = 0x3E0;
    CVideo::pBackBuffer->Unlock();
    ASSERT_TRUE(CVideo::SaveScreen(nullptr));
    const std::string shot = ReadFile("ScreenSave2.bmp");
    // A 54-byte header and 1024 * 768 * 3 bytes of pixels make 2359350.
    ASSERT_EQ(shot.size(), 2359350u);
    EXPECT_EQ(uint8_t(shot[2]) | uint8_t(shot[3]) << 8 | uint8_t(shot[4]) << 16, 2359350);
    EXPECT_EQ(shot.substr(0, 2), "BM");
    EXPECT_EQ(uint8_t(shot[28]), 24);
    // The horizontal resolution in pixels per metre; 2834 is about 72 dots an inch.
    EXPECT_EQ(uint8_t(shot[38]) | uint8_t(shot[39]) << 8, 2834);
    // Pixels are stored blue, green, red. Full red is 31 in five bits and becomes 31 << 3, or
    // 0xf8. The explicit length keeps the zero bytes in the string.
    EXPECT_EQ(shot.substr(54, 3), std::string("\0\0\xf8", 3));
    // Rows run from the bottom up, so the screen's top row comes after 767 others. Each is 3072
    // bytes, a multiple of 4, and needs no padding.
    const size_t topRow = 54 + size_t(767) * 1024 * 3;
    EXPECT_EQ(shot.substr(topRow + 3, 3), std::string("\0\xf8\0", 3));
    // The shot reads back as a picture.
    CImage back("ScreenSave2.bmp", IMAGE_SYSTEM);
    EXPECT_EQ(back._nWidth, 1024);
    EXPECT_EQ(Pixel(back, 0, 767), 0x7C00);
}

TEST_F(VideoFront, CursorsAreRegisteredIntoSixteenSlots)
{
    const std::string file = CursorFile();
    // The answer is the number to give to SetCursor and starts at 1, which leaves 0 free to mean
    // that registration was refused.
    EXPECT_EQ(CVideo::RegisterCursor(file.c_str()), 1);
    EXPECT_NE(CVideo::Cursor[0], nullptr);
    EXPECT_NE(CVideo::Cursor[1], nullptr);
    EXPECT_EQ(CVideo::Cursor[1]->_nImageType, IMAGE_VIDEO);
    EXPECT_EQ(CVideo::RegisterCursor(file.c_str()), 2);
    for (int n = 3; n <= 16; ++n)
        EXPECT_EQ(CVideo::RegisterCursor(file.c_str()), n);
    // A seventeenth has no slot.
    EXPECT_EQ(CVideo::RegisterCursor(file.c_str()), 0);
    EXPECT_EQ(CVideo::Cursors, 17);
    CVideo::RemoveCursors();
    EXPECT_EQ(CVideo::Cursors, 0);
    EXPECT_EQ(CVideo::Cursor[1], nullptr);
}

TEST_F(VideoFront, CursorIsCutAtTheScreenEdges)
{
    const uint16_t under = 0x1234;
    CVideo::RegisterCursor(CursorFile().c_str());
    CVideo::SetCursor(1);
    struct Case {
        int x;
        int firstColumn;
        int columns;
    };
    // At 1021 only three of the cursor's 16 columns fit. A position of 2000 is held at the last
    // column, 1023, leaving one.
    for (const Case& c : {Case{1021, 1021, 3}, Case{2000, 1023, 1}}) {
        CVideo::pBackBuffer->Fill16Bit(under);
        app_.postEvent(host::script::mouse(host::EventType::MouseMoved, c.x, 10));
        CVideo::Update();
        for (int x = 1010; x < 1024; ++x) {
            const bool inside = x >= c.firstColumn && x < c.firstColumn + c.columns;
            // Row 12 is the cursor's third row, clear of its transparent pixel on row 11.
            EXPECT_EQ(Screen(x, 12), inside ? 0x7FFF : under) << c.x << " at " << x;
        }
    }
    // No cursor while the current one is 0 or past the registered ones.
    for (int current : {0, 2}) {
        CVideo::SetCursor(current);
        CVideo::pBackBuffer->Fill16Bit(under);
        CVideo::Update();
        // The last case above had covered this column, so the background here also shows that the
        // old cursor is gone.
        EXPECT_EQ(Screen(1023, 12), under) << current;
    }
}

// Composes a frame in the back buffer (an 8-bit picture through the palette, a run-length
// sprite, a flood-filled box), presents it with the cursor at (330, 110) and answers the pixels
// the screen should show.
std::vector<uint16_t> VideoFront::PresentComposedFrame()
{
    CImage* back = CVideo::pBackBuffer;
    back->Fill16Bit(0x0421);
    std::vector<uint8_t> rows(32 * 16);
    // The indexes run from 2 to 201, avoiding 0 and 1, which the sprite below uses for
    // transparency and shadow.
    for (int i = 0; i < 32 * 16; ++i)
        rows[size_t(i)] = uint8_t(2 + i % 200);
    Write8("gfx/picture.bmp", 32, 16, rows);
    CImage picture("gfx\\picture.bmp", IMAGE_SYSTEM);
    picture.Draw(100, 50, back);
    // A transparent edge around a shadow and colours.
    std::vector<uint8_t> sprite(16 * 16, 0);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            sprite[size_t(y * 16 + x)] = x < 8 ? 1 : uint8_t(50 + y);
    Write8("gfx/sprite.bmp", 16, 16, sprite);
    CImage runs("gfx\\sprite.bmp", IMAGE_SYSTEM);
    EXPECT_TRUE(runs.Encode(1));
    runs.Draw(200, 60, back);
    // A box drawn in the key and filled.
    back->_nPenColor = 0x7C00;
    for (int y = 100; y < 130; ++y)
        for (int x = 300; x < 340; ++x)
            Pixel(*back, x, y) = CImageBase::Transparent16Bit;
    // Pixel locks the image and leaves it locked, so it is unlocked before the lines are drawn.
    back->Unlock();
    back->DrawLine16(CPoint(300, 100), CPoint(340, 100));
    back->DrawLine16(CPoint(300, 129), CPoint(340, 129));
    back->DrawLine16(CPoint(300, 100), CPoint(300, 130));
    back->DrawLine16(CPoint(339, 100), CPoint(339, 130));
    // The lines have to close the box before this: the fill spreads from the middle and must stop
    // at them.
    back->FloodFill(320, 115, 0x001F);
    EXPECT_EQ(Pixel(*back, 301, 101), 0x001F);
    EXPECT_EQ(Pixel(*back, 300, 101), 0x7C00);
    EXPECT_EQ(Pixel(*back, 201, 61), 0x0421);
    // A shadow halves what lies beneath. 0x0421 shifts to 0x0210, and the mask clears the bits
    // that slid into the neighbouring channel, leaving 0 here.
    EXPECT_EQ(Pixel(*back, 204, 64), (0x0421 >> 1) & 0x3DEF);
    EXPECT_EQ(Pixel(*back, 100, 50), uint16_t(CVideo::pPalette->_Normal[2]));

    std::vector<uint16_t> expected(1024 * 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool underCursor = x >= 330 && x < 346 && y >= 110 && y < 126;
            const bool key = x == 331 && y == 111;
            // The expected screen is taken from the back buffer before it is presented, with the
            // cursor's 16 x 16 square laid over it except at its transparent pixel.
            expected[size_t(y * 1024 + x)] = underCursor && !key ? 0x7FFF : Pixel(*back, x, y);
        }
    }
    back->Unlock();

    CVideo::RegisterCursor(CursorFile().c_str());
    CVideo::SetCursor(1);
    app_.postEvent(host::script::mouse(host::EventType::MouseMoved, 330, 110));
    CVideo::Update();
    return expected;
}

TEST_F(VideoFront, FrameComposedInTheBackBufferReachesThePrimary)
{
    const std::vector<uint16_t> expected = PresentComposedFrame();
    // Counting gives one failure for a bad frame instead of up to 786432 messages.
    int differences = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            differences += Screen(x, y) != expected[size_t(y * 1024 + x)];
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(Screen(331, 111), 0x001F); // the cursor's key lets the box show
}

TEST_F(VideoFront, ModeThatCannotBeSetFailsTheVideo)
{
    delete gLastWind; // no window to reset
    EXPECT_FALSE(CVideo::SetMode(800, 600, 16, 0));
    // The failed mode leaves no back buffer, and Update has to cope with that state.
    EXPECT_EQ(CVideo::pBackBuffer, nullptr);
    CVideo::Update(); // nothing to present, nothing happens
}

TEST_F(VideoFront, PartialUpdatePresentsOneRectangle)
{
    CVideo::pBackBuffer->Fill16Bit(0x1111);
    CVideo::Update();
    CVideo::pBackBuffer->Fill16Bit(0x2222);
    // The right and bottom edges are exclusive: column 19 is presented and column 20 keeps the
    // earlier colour.
    CRect r(10, 10, 20, 20);
    CVideo::Update(&r);
    EXPECT_EQ(Screen(10, 10), 0x2222);
    EXPECT_EQ(Screen(19, 19), 0x2222);
    EXPECT_EQ(Screen(20, 10), 0x1111);
    EXPECT_EQ(Screen(9, 10), 0x1111);
}

TEST_F(VideoFront, NothingIsPresentedWhileTheApplicationIsInactive)
{
    CVideo::pBackBuffer->Fill16Bit(0x1111);
    CVideo::Update();
    // While this is 0 Update leaves the screen alone; the new content waits in the back buffer and
    // appears with the first Update after it is set again.
    isActive = 0;
    CVideo::pBackBuffer->Fill16Bit(0x2222);
    CVideo::Update();
    EXPECT_EQ(Screen(5, 5), 0x1111);
    isActive = 1;
    CVideo::Update();
    EXPECT_EQ(Screen(5, 5), 0x2222);
}

TEST_F(VideoFront, RestoringTheModeStartsTheCursorsAgain)
{
    CVideo::RegisterCursor(CursorFile().c_str());
    CVideo::RegisterCursor(CursorFile().c_str());
    CVideo::SetCursor(2);
    gSelectCursor = 1;
    // Cursor numbers handed out earlier are void after this, so callers must register their
    // cursors again.
    CVideo::RestoreAll();
    EXPECT_EQ(CVideo::Cursors, 0);
    EXPECT_EQ(CVideo::CurrentCursor, 1);
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);
    EXPECT_EQ(CVideo::_RGBFormat, 1);
    // Registering again reuses the slots.
    EXPECT_EQ(CVideo::RegisterCursor(CursorFile().c_str()), 1);
    // The platform's primary reports no masks, so renewing only the front leaves no format.
    CVideo::RestoreFront();
    EXPECT_EQ(CVideo::_RGBFormat, 2);
    EXPECT_EQ(CVideo::Cursors, 0);
}

TEST_F(VideoFront, FrameComposedInTheBackBufferReadsBackThroughTheFrameTap)
{
    host::frameTap::setOn(true);
    const uint64_t before = host::frameTap::lastFrame().serial;
    const std::vector<uint16_t> expected = PresentComposedFrame();
    const host::frameTap::Frame& frame = host::frameTap::lastFrame();
    // The tap is turned off before the fatal checks, so a failure cannot leave it running for
    // later tests.
    host::frameTap::setOn(false);
    // One Update must deliver exactly one frame to the tap.
    ASSERT_EQ(frame.serial, before + 1);
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    // The window's pixels, 5 bits a channel, are the back buffer's with the cursor over them.
    int differences = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const uint32_t p = frame.at(x, y);
            // Red, green and blue sit in the top three bytes; the shifts keep the upper five bits
            // of each and pack them like a back buffer pixel.
            const uint16_t shown =
                uint16_t(((p >> 27) & 31) << 10 | ((p >> 19) & 31) << 5 | ((p >> 11) & 31));
            differences += shown != expected[size_t(y * 1024 + x)];
        }
    }
    EXPECT_EQ(differences, 0);
    // The shift drops the lowest byte, which holds no colour. Five-bit blue at its full 31 must
    // arrive as 255.
    EXPECT_EQ(frame.at(331, 111) >> 8, 0x0000FFu); // the box shows through the cursor's key
    EXPECT_EQ(frame.at(332, 111) >> 8, 0xFFFFFFu); // the cursor
}
