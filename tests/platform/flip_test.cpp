/*
 * Draws through the DirectDraw surface classes and checks the pixels that reach the window. Most
 * tests run on the StageWindow fixture: they paint a surface in 16-bit colour, then Flip, Blt or
 * present, and read the shown frame back through the frame tap or the fixture's helpers. A frame's
 * serial number tells whether a present took place at all. The last test runs without the fixture,
 * with the display state reset, to see what the same calls answer when there is no stage device.
 */
#include <cstdio>
#include <fstream>
#include <iterator>

#include "stage_window.h"

using namespace Windows;
using Korva::IDirectDrawFrontSurfaceImp7;
using Korva::IDirectDrawGLSurfaceImp7;
using Korva::IDirectDrawStandardSurfaceImp7;

namespace {

constexpr HRESULT kFail = -2020;

// Each row says its own number: red and green hold y, blue holds x.
uint16_t rowCode(uint32_t x, uint32_t y)
{
    // Five bits per colour with the top bit clear. For x 5 and y 767, red is 767 & 31 = 31, green
    // 767 >> 5 = 23 and blue 5, together 0x7EE5. A flipped or shifted picture therefore shows up
    // as wrong values; x alone repeats every 32 columns.
    return uint16_t((y & 31) << 10 | ((y >> 5) & 31) << 5 | (x & 31));
}

} // namespace

using Flip = StageWindow;

TEST_F(Flip, ThePrimaryReachesTheWindowRowZeroAtTheTop)
{
    auto* primary = make<IDirectDrawFrontSurfaceImp7>(DDSCAPS_PRIMARYSURFACE, 0, 0);
    ASSERT_NE(primary, nullptr);
    paint(primary, rowCode);
    const uint64_t before = host::frameTap::lastFrame().serial;
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), 0);
    const host::frameTap::Frame& frame = host::frameTap::lastFrame();
    // Compared with the serial read just before, so frames presented by earlier tests do not
    // matter.
    ASSERT_EQ(frame.serial, before + 1);
    ASSERT_EQ(frame.width, int(kWidth));
    ASSERT_EQ(frame.height, int(kHeight));
    // Mismatches are counted and checked once, so a wrong picture gives one failure and not one
    // for every pixel.
    int wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            wrong += shown555(int(x), int(y)) != rowCode(x, y);
    EXPECT_EQ(wrong, 0);
    const host::frameTap::Primary& kept = host::frameTap::lastPrimary();
    EXPECT_EQ(kept.serial, frame.serial);
    ASSERT_EQ(kept.pixels.size(), size_t(kWidth) * kHeight);
    // The bottom row comes last in the kept pixels, so they too start with row zero at the top.
    EXPECT_EQ(kept.pixels[size_t(767) * kWidth + 5], rowCode(5, 767));

    // The pixels change: the next Flip shows the change.
    paint(primary, [](uint32_t, uint32_t) { return uint16_t(0x03E0); });
    primary->Flip(nullptr, DDFLIP_WAIT);
    // 0x03E0 is full green in five bits, 31, which the window shows as 255.
    EXPECT_EQ(shownRGB(500, 400), 0x00FF00u);
    primary->Release();
}

TEST_F(Flip, AFlipAfterDirect3DDrawingOnlyPresents)
{
    auto* primary = make<IDirectDrawFrontSurfaceImp7>(DDSCAPS_PRIMARYSURFACE, 0, 0);
    paint(primary, [](uint32_t, uint32_t) { return uint16_t(0x7C00); });
    primary->Flip(nullptr, DDFLIP_WAIT);
    ASSERT_EQ(shownRGB(10, 10), 0xFF0000u);

    // Opaque blue goes to the scene while the primary still holds red. The next Flip must leave
    // the blue standing; drawing the primary then would wipe out the scene.
    clearScene(0xFF0000FF);
    const uint64_t before = host::frameTap::lastFrame().serial;
    primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(host::frameTap::lastFrame().serial, before + 1); // presented
    EXPECT_EQ(shownRGB(10, 10), 0x0000FFu);                    // but nothing new drawn
    // The flag is down again after the present, which is why the following Flip draws the red
    // primary once more.
    EXPECT_FALSE(stage().mScene);
    primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(shownRGB(10, 10), 0xFF0000u);
    primary->Release();
}

TEST_F(Flip, TheBackBufferAndBltShowOtherSurfaces)
{
    auto* primary = make<IDirectDrawFrontSurfaceImp7>(DDSCAPS_PRIMARYSURFACE, 0, 0);
    paint(primary, [](uint32_t, uint32_t) { return uint16_t(0x7C00); });
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    IDirectDrawSurface7* back = nullptr;
    IDirectDrawSurface7* again = nullptr;
    DDSCAPS2 wrong{DDSCAPS_FLIP, 0, 0, 0};
    EXPECT_EQ(primary->GetAttachedSurface(&wrong, &back), kFail);
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), 0);
    ASSERT_EQ(primary->GetAttachedSurface(&caps, &again), 0);
    // Asking twice gives the same surface, so what is painted through one pointer is what Flip
    // finds.
    EXPECT_EQ(back, again);
    ASSERT_NE(dynamic_cast<IDirectDrawGLSurfaceImp7*>(back), nullptr);
    paint(dynamic_cast<IDirectDrawStandardSurfaceImp7*>(back),
          [](uint32_t, uint32_t) { return uint16_t(0x001F); });
    // The primary itself still holds red, so blue in the window can only come from the back
    // buffer.
    primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(shownRGB(10, 10), 0x0000FFu);

    auto* other =
        make<IDirectDrawStandardSurfaceImp7>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 64, 32);
    paint(other, [](uint32_t, uint32_t) { return uint16_t(0x03E0); });
    // No Flip follows: a Blt to the primary reaches the window by itself. With both rectangles
    // null the 64 by 32 source is stretched, as the pixel at (1000, 700) shows.
    ASSERT_EQ(primary->Blt(nullptr, other, nullptr, 0, nullptr), 0);
    EXPECT_EQ(shownRGB(1000, 700), 0x00FF00u); // stretched over the whole window
    other->Release();
    primary->Release();
}

TEST_F(Flip, VideoMemoryFillsAndKeyedBltsDrawIntoTheWindow)
{
    auto* video =
        make<IDirectDrawGLSurfaceImp7>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, 64, 64);
    clearScene(0xFF000000);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x7C00;
    // In window coordinates, well outside the surface's own 64 by 64: a Blt on this surface draws
    // into the window. Right and bottom are exclusive, so x 100 to 199 and y 50 to 149 turn red,
    // and the checks sit just inside and just outside these edges.
    RECT area{100, 50, 200, 150};
    ASSERT_EQ(video->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, &fx), 0);
    Korva::presentScreen();
    EXPECT_EQ(shownRGB(100, 50), 0xFF0000u);
    EXPECT_EQ(shownRGB(199, 149), 0xFF0000u);
    EXPECT_EQ(shownRGB(99, 50), 0u);
    EXPECT_EQ(shownRGB(200, 100), 0u);

    // Source pixels without the alpha bit are transparent with the source key.
    clearScene(0xFF00FF00);
    auto* sprite =
        make<IDirectDrawStandardSurfaceImp7>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, 64, 64);
    // Both halves are the same full blue; only the alpha bit, 0x8000, differs. With the key the
    // left half is drawn and the right half lets the green clear colour through.
    paint(sprite, [](uint32_t x, uint32_t) { return uint16_t(x < 32 ? 0x801F : 0x001F); });
    RECT whole{0, 0, 64, 64};
    ASSERT_EQ(video->Blt(&whole, sprite, nullptr, DDBLT_KEYSRC, nullptr), 0);
    Korva::presentScreen();
    EXPECT_EQ(shownRGB(10, 10), 0x0000FFu);
    EXPECT_EQ(shownRGB(50, 10), 0x00FF00u);
    // Without the key every pixel is drawn.
    ASSERT_EQ(video->Blt(&whole, sprite, nullptr, 0, nullptr), 0);
    Korva::presentScreen();
    EXPECT_EQ(shownRGB(50, 10), 0x0000FFu);

    // Calls that Blt refuses: a fill with a source rectangle, a copy without a destination, a copy
    // with effects, a fill without effects, and neither source nor fill.
    RECT source{0, 0, 8, 8};
    EXPECT_EQ(video->Blt(&whole, nullptr, &source, DDBLT_COLORFILL, &fx), kFail);
    EXPECT_EQ(video->Blt(nullptr, sprite, nullptr, 0, nullptr), kFail);
    EXPECT_EQ(video->Blt(&whole, sprite, nullptr, 0, &fx), kFail);
    EXPECT_EQ(video->Blt(&whole, nullptr, nullptr, DDBLT_COLORFILL, nullptr), kFail);
    EXPECT_EQ(video->Blt(&whole, nullptr, nullptr, 0, nullptr), kFail);
    sprite->Release();
    video->Release();
}

TEST_F(Flip, DrawingThroughTheDeviceContextIsPushedWhereItWasDrawn)
{
    auto* video =
        make<IDirectDrawGLSurfaceImp7>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, 64, 64);
    void* dc = nullptr;
    ASSERT_EQ(video->GetDC(&dc), 0);
    // The dirty area grows to the rectangle around both: the smaller left and top, 10 and 5, and
    // the larger right and bottom, 30 and 20.
    video->DoneUnlock(Korva::DRect{10, 10, 20, 20});
    video->DoneUnlock(Korva::DRect{15, 5, 30, 12});
    EXPECT_EQ(video->DirtyRect(), (Korva::DRect{10, 5, 30, 20}));
    video->DoneUnlock(Korva::DRect{}); // empty: no change
    EXPECT_EQ(video->DirtyRect(), (Korva::DRect{10, 5, 30, 20}));

    video->Release();

    // The drawing wrote red with a clear alpha bit into the background that WillLock left;
    // a power-of-two surface and one with a rectangle texture.
    for (auto [width, height] : {std::pair{64u, 64u}, std::pair{100u, 60u}}) {
        SCOPED_TRACE(width);
        video = make<IDirectDrawGLSurfaceImp7>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, width,
                                               height);
        // A value that is not the background, so the 0x8000 read below proves that WillLock
        // cleared the pixels.
        paint(video, [](uint32_t, uint32_t) { return uint16_t(0x1234); });
        video->WillLock();
        uint16_t first;
        std::memcpy(&first, video->Pixels(), 2);
        // The alpha bit has the opposite sense to the source key: here a set bit means background
        // and a clear one means drawn.
        EXPECT_EQ(first, 0x8000); // nothing drawn yet: cleared to the transparent background
        // Marks the area to push. The red painted below, x 12 to 15 and y 8 to 9, lies inside it,
        // with background all around.
        video->DoneUnlock(Korva::DRect{10, 5, 30, 20});
        clearScene(0xFF000000);
        paint(video, [](uint32_t x, uint32_t y) {
            return uint16_t(x >= 12 && x < 16 && y >= 8 && y < 10 ? 0x7C00 : 0x8000);
        });
        // With this flag and no rectangles, Blt draws the dirty area at the same coordinates in
        // the window and then empties it.
        ASSERT_EQ(video->Blt(nullptr, nullptr, nullptr, DDBLT_DDROPS, nullptr), 0);
        EXPECT_TRUE(video->DirtyRect().IsEmpty());
        Korva::presentScreen();
        EXPECT_EQ(shownRGB(13, 8), 0xFF0000u);
        // Inside the pushed area but not drawn on, so the black of the cleared scene has to show
        // through.
        EXPECT_EQ(shownRGB(20, 15), 0u); // the background stayed transparent
        EXPECT_EQ(shownRGB(13, 11), 0u);
        video->Release();
    }
}

TEST_F(Flip, CompressedSurfacesHoldDXT1Blocks)
{
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    d.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
    d.ddpfPixelFormat.dwFourCC = FOURCC_DXT1;
    // DXT1 takes 8 bytes for a block of 4 by 4 pixels. Side 64 gives 16 * 16 * 8 = 2048 and side 8
    // gives 2 * 2 * 8 = 32; side 2 is less than a block and counts as no data.
    const std::pair<uint32_t, uint32_t> sizes[] = {{64, 2048}, {2, 0}, {8, 32}};
    for (auto [side, bytes] : sizes) {
        d.dwWidth = d.dwHeight = side;
        IDirectDrawSurface7* s = nullptr;
        ASSERT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
        auto* c = dynamic_cast<Korva::IDirectDrawCompressedSurfaceImp7*>(s);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->DataSize(), bytes) << side;
        s->Release();
    }
    d.dwWidth = d.dwHeight = 8;
    IDirectDrawSurface7* s = nullptr;
    ASSERT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
    auto* c = dynamic_cast<Korva::IDirectDrawCompressedSurfaceImp7*>(s);
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof(locked);
    // Without a description there is nowhere to return the pointer. The refused call does not
    // leave the surface locked, since the next Lock succeeds.
    EXPECT_EQ(c->Lock(nullptr, nullptr, 0, nullptr), kFail);
    ASSERT_EQ(c->Lock(nullptr, &locked, 0, nullptr), 0);
    // The pitch is the size of the whole data, not of a row of blocks, which would be 16 bytes
    // here.
    EXPECT_EQ(locked.lPitch, 32);
    EXPECT_NE(locked.lpSurface, nullptr);
    // A second Lock before Unlock is refused, and so is an Unlock without a Lock.
    EXPECT_EQ(c->Lock(nullptr, &locked, 0, nullptr), kFail);
    std::memset(locked.lpSurface, 0xF8, 32);
    EXPECT_EQ(c->Unlock(nullptr), 0);
    EXPECT_EQ(c->Unlock(nullptr), kFail);
    // Loaded once into the stage context; later checks find it there.
    EXPECT_TRUE(c->CheckContext(Korva::GetStageContext(), true));
    const uint32_t name = c->GetName();
    EXPECT_NE(name, 0u);
    // With false nothing may be loaded, so this passes only because the check before it did the
    // loading; the name stays the same.
    EXPECT_TRUE(c->CheckContext(Korva::GetStageContext(), false));
    EXPECT_EQ(c->GetName(), name);
    s->Release();
}

TEST_F(Flip, TheNextFrameCanBeWrittenToAFile)
{
    auto* primary = make<IDirectDrawFrontSurfaceImp7>(DDSCAPS_PRIMARYSURFACE, 0, 0);
    paint(primary, [](uint32_t, uint32_t) { return uint16_t(0x7C00); });
    // The request is served even with the tap turned off.
    host::frameTap::setOn(false);
    const std::string path = folder() / "frame.ppm";
    host::frameTap::writeNextFrameTo(path);
    primary->Flip(nullptr, DDFLIP_WAIT);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P6\n1024 768\n255\n";
    ASSERT_EQ(bytes.size(), header.size() + size_t(kWidth) * kHeight * 3);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(uint8_t(bytes[header.size()]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[header.size() + 1]), 0);
    // Removed first, so that a file found after the next Flip could only be a new one.
    std::remove(path.c_str());
    primary->Flip(nullptr, DDFLIP_WAIT); // only the next one
    EXPECT_FALSE(std::ifstream(path).good());

    // Two files asked for before one present, as a slow frame lets a script's requests fall due
    // together: both get the frame.
    const std::string second = folder() / "second.ppm";
    host::frameTap::writeNextFrameTo(path);
    host::frameTap::writeNextFrameTo(second);
    primary->Flip(nullptr, DDFLIP_WAIT);
    for (const std::string& file : {path, second}) {
        std::ifstream written(file, std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(written)),
                              std::istreambuf_iterator<char>());
        EXPECT_EQ(all.size(), header.size() + size_t(kWidth) * kHeight * 3) << file;
        std::remove(file.c_str());
    }
    primary->Release();
}

// Before any display mode there is no stage device to draw through.
TEST(FlipWithoutDisplayMode, VideoMemoryDrawingAnswersFailureOrDrawsNothing)
{
    // Drops any stage that an earlier test left behind, since the calls below depend on gStage
    // being null.
    Korva::IDirectDrawImp7::ResetDisplayState();
    ASSERT_EQ(Korva::gStage, nullptr);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = d.dwHeight = 16;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    IDirectDrawGLSurfaceImp7 video, source;
    video.Init(nullptr, &d);
    source.Init(nullptr, &d);
    // This class accepts a Lock without a description, unlike the compressed one.
    ASSERT_EQ(source.Lock(nullptr, nullptr, 0, nullptr), 0);
    source.Unlock(nullptr);
    RECT r{0, 0, 16, 16};
    DDBLTFX fx{};
    fx.dwFillColor = 0x7C00;
    EXPECT_EQ(video.Blt(&r, &source, nullptr, 0, nullptr), kFail);
    EXPECT_EQ(video.DrawRectGL(&r, 0, &fx), kFail);
    EXPECT_EQ(video.Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), kFail);
    video.DoneUnlock(Korva::DRect{0, 0, 8, 8});
    // Answers success although there is nothing to draw with, and keeps the dirty area.
    EXPECT_EQ(video.Blt(nullptr, nullptr, nullptr, DDBLT_DDROPS, nullptr), 0);
    EXPECT_FALSE(video.DirtyRect().IsEmpty()); // nothing pushed
    // A primary without a stage device only presents.
    Korva::IDirectDrawFrontSurfaceImp7 primary;
    primary.Init(nullptr, &d);
    EXPECT_EQ(primary.Flip(nullptr, DDFLIP_WAIT), 0);
}
