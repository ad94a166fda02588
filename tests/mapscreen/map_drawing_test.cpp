/*
 * Draws the game's map screen headlessly at two screen sizes and checks the resulting 16-bit
 * pixels, along with some focus, event and bar state. The fixture builds the window, display mode,
 * video, country database and map in that order, and each test then changes globals directly,
 * draws, and compares whole buffers. Expected pictures come from an earlier copy, a full redraw,
 * or separate reference sprites painted on the same back buffer. Because that buffer, the focus,
 * the zoom and the map mode are shared, they must be set before a reference is painted and the
 * buffer refilled before the tested code draws.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/anim_tick_event.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player.h"
#include "mapscreen/province_view.h"
#include "mapscreen/status_bar.h"
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/host/frame_tap.h"
#include "platform/shell/game_window.h"
#include "platform/win32/window_calls.h"
#include "script/lexer.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/loading_bar.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/building.h"
#include "world/construction.h"
#include "world/port.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "worldgen/bmp_writer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace {

// Works in a fresh empty folder while it lives.
class InTempFolder {
public:
    InTempFolder() : previous_(std::filesystem::current_path())
    {
        // mkdtemp replaces the six X characters inside this string, so the folder's name is known
        // only after the call and is copied from the changed string.
        std::string pattern = (std::filesystem::temp_directory_path() / "qzmap-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
        std::filesystem::current_path(folder_);
        CloseLogs(); // the next log line opens its file here
    }
    ~InTempFolder()
    {
        // The logs are closed and the old folder is current again before the removal, so neither
        // an open log nor the working directory is left inside a deleted folder.
        CloseLogs();
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which matters because a destructor that throws ends the program.
        std::filesystem::remove_all(folder_, ignored);
    }
    InTempFolder(const InTempFolder&) = delete;
    InTempFolder& operator=(const InTempFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// The size reaches the window, the display mode and the video mode alike, so all three agree
// within one test.
struct ScreenSize {
    int width, height;
};

// The generated world's whole map, started as the program starts it, on a headless screen of
// the parameter's size.
class MapScreen : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver that the environment already names; the headless ones
        // are only defaults.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetDataPath();
        ResetGame();
        const ScreenSize size = GetParam();
        CImageBase::InitAlpha();
        // Tests share one process when run together, so SDL's video part may be running already;
        // it is started only when SDL_WasInit says it is not.
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            << SDL_GetError();
        Windows::CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, size.width, size.height,
                                 nullptr, nullptr, nullptr, nullptr);
        // This interface serves only to set the 16-bit display mode before CVideo is constructed,
        // and it is released straight after.
        void* first = nullptr;
        ASSERT_EQ(Windows::DirectDrawCreateEx(nullptr, &first, Windows::IID_IDirectDraw7, nullptr),
                  0);
        ASSERT_EQ(static_cast<Windows::IDirectDraw7*>(first)->SetDisplayMode(size.width,
                                                                             size.height, 16, 0, 0),
                  0);
        static_cast<Windows::IDirectDraw7*>(first)->Release();
        gpVideo = new CVideo(0);
        ASSERT_TRUE(CVideo::SetMode(size.width, size.height, 16, 0));
        CLexer::InitTokens();
        CCountryDB::Init();
        ASSERT_EQ(CGameMap::Init(), 1);
        CGameMap::InitWindow(nullptr, nullptr);
    }

    // The display state is reset last, after the game has been reset, so the next test can choose
    // another size from a fresh start.
    void TearDown() override
    {
        ResetGame();
        delete gLastWind;
        Korva::IDirectDrawImp7::ResetDisplayState();
    }

    // A whole frame's map passes.
    static void Frame()
    {
        // The passes are not in numeric order: 4 is drawn before 3. Tests that compare frames rely
        // on the same sequence each time.
        for (int type : {0, 2, 4, 3})
            gpMap->Draw(type);
    }

    // Copies an image into a vector without row padding, so pixel (x, y) is at y * width + x. The
    // image must hold two bytes a pixel. Pixels come in storage order: for the map surface, a
    // scroll offset is not undone.
    static std::vector<uint16_t> Pixels(CImage* image)
    {
        const uint8_t* p = image->Lock();
        std::vector<uint16_t> out(static_cast<size_t>(image->GetWidth()) * image->GetHeight());
        // _nPitch is the distance between rows in bytes and may exceed width * 2, so each row is
        // copied by itself.
        for (int y = 0; y < image->GetHeight(); ++y)
            std::memcpy(&out[static_cast<size_t>(y) * image->GetWidth()],
                        p + static_cast<size_t>(y) * image->_nPitch,
                        static_cast<size_t>(image->GetWidth()) * 2);
        image->Unlock();
        return out;
    }
};

// The map surface works as a ring: a scroll moves the offset and overwrites only the blocks that
// left the view. Comparing storage before and after shows which columns were drawn again.
TEST_P(MapScreen, AScrollOfOneBlockRedrawsOnlyTheNewColumn)
{
    CGameMapBase::SetFocus(9000, 5000);
    Frame();
    const std::vector<uint16_t> before = Pixels(CGameMapBase::MapSurface);
    CGameMapBase::SetFocusRelative(32, 0);
    Frame();
    CImage* surface = CGameMapBase::MapSurface;
    const int w = surface->GetWidth();
    // One block is 32 pixels, so storage columns 0 to 31, which held the left edge, now hold the
    // new right edge.
    EXPECT_EQ(surface->_nScrollX, 32);
    const std::vector<uint16_t> after = Pixels(surface);
    // The new last column lives where the old first column was.
    int changed = 0;
    // The remainder by the width gives the storage column: with a width of 1000, index 2005 is
    // column 5 of row 2.
    for (size_t i = 0; i < after.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<size_t>(w));
        if (after[i] != before[i]) {
            ++changed;
            ASSERT_LT(x, 32) << "pixel " << i;
        }
    }
    // Without this, a scroll that drew nothing would pass the loop above.
    EXPECT_GT(changed, 0);
    // It is what a full redraw there draws.
    CGameMap::InvalidateMap();
    // The comparison is in storage order, so the full redraw must also lay its blocks at the same
    // wrapped positions.
    Frame();
    EXPECT_EQ(Pixels(surface), after);
    // And what the player sees: the presented frame is the back buffer the map was copied to,
    // but for the cursor.
    const std::vector<uint16_t> back = Pixels(CVideo::pBackBuffer);
    // The tap is on only around the one Update, and the frame is held by reference, so the checks
    // below read the tap's own copy after it is switched off.
    host::frameTap::setOn(true);
    CVideo::Update();
    const host::frameTap::Frame& frame = host::frameTap::lastFrame();
    host::frameTap::setOn(false);
    const int bw = CVideo::GetBackBufferWidth(), bh = CVideo::GetBackBufferHeight();
    ASSERT_EQ(frame.width, bw);
    ASSERT_EQ(frame.height, bh);
    int differences = 0;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const uint32_t p = frame.at(x, y);
            // Takes the top five bits of each of the three upper bytes and packs them as 5-5-5.
            // For example, 0xFF000000 gives 31 << 10, or 0x7C00; the lowest byte is ignored.
            const uint16_t shown = static_cast<uint16_t>(((p >> 27) & 31) << 10 |
                                                         ((p >> 19) & 31) << 5 | ((p >> 11) & 31));
            // The mask drops the sixteenth bit, which 5-5-5 colour does not use and the rebuilt
            // value never has.
            differences += shown != (back[static_cast<size_t>(y) * bw + x] & 0x7FFF) ? 1 : 0;
        }
    // Leaves room for a cursor of up to 32 by 32 pixels, that is, fewer than 1024 differing
    // pixels.
    EXPECT_LT(differences, 32 * 32);
    // The map surface's unrolled rows are what the back buffer shows in the map window.
    const int sx = surface->_nScrollX % w;
    // Screen column 200 is read from storage column (sx + 200) % w: with sx at 32 that is 232,
    // wrapping to the start once the sum reaches w. The row needs no such step, as the scroll was
    // sideways only.
    EXPECT_EQ(back[static_cast<size_t>(100) * bw + 200],
              after[static_cast<size_t>(100) * w + (sx + 200) % w]);
}

// A focus 10 units below the world's top edge puts the upper part of the window outside the world,
// and those rows must get the blank colour.
TEST_P(MapScreen, BlocksAboveTheWorldAreBlank)
{
    CGameMapBase::SetFocus(9000, 10);
    // Guards the loop below, which would run no rows if the window's top were at or below the
    // world's edge.
    ASSERT_LT(CGameMapBase::nWorldY, 0);
    CGameMap::InvalidateMap();
    Frame();
    const std::vector<uint16_t> pixels = Pixels(CGameMapBase::MapSurface);
    const int w = CGameMapBase::MapSurface->GetWidth();
    // At this zoom one world unit above the edge is one row, so -nWorldY rows are blank. Steps of
    // 7 and 13 sample them without settling on one column of a 32-pixel block.
    for (int y = 0; y < -CGameMapBase::nWorldY; y += 7)
        for (int x = 0; x < w; x += 13)
            ASSERT_EQ(pixels[static_cast<size_t>(y) * w + x], ColorShades32[4 * 64])
                << x << " " << y;
    // The copy to the back buffer shows the same.
    EXPECT_EQ(Pixels(CVideo::pBackBuffer)[5], ColorShades32[4 * 64]);
}

// Filling the whole shade table with one colour makes the land uniform, so a pixel of another
// colour can only come from something laid over it, here the tiles.
TEST_P(MapScreen, TilesNeverCoverTheProtectedColours)
{
    ASSERT_NE(CGameMap::Tiles, nullptr);
    CGameMap::SetColorCoding(0, 1); // terrain lays the tiles
    // If the mode had no tiles, the red half would pass without testing anything.
    ASSERT_NE(CGameMapBase::MapMode.flags & 0x2, 0u);
    CGameMapBase::SetFocus(9000, 5000);
    const uint16_t red = CVideo::TrueToHigh(200, 0, 0);
    for (uint16_t& entry : ColorShades32)
        entry = red;
    // The surface still holds blocks drawn with the old table, so they must be marked for
    // redrawing before the new colours can appear.
    CGameMap::InvalidateMap();
    Frame();
    for (uint16_t pixel : Pixels(CGameMapBase::MapSurface))
        ASSERT_EQ(pixel, red);
    // Over other colours some tiles show.
    const uint16_t grey = CVideo::TrueToHigh(100, 100, 100);
    for (uint16_t& entry : ColorShades32)
        entry = grey;
    CGameMap::InvalidateMap();
    Frame();
    int tiled = 0;
    for (uint16_t pixel : Pixels(CGameMapBase::MapSurface))
        tiled += pixel != grey ? 1 : 0;
    // One tiled pixel is enough: it shows that tiles were really being drawn and that red, not a
    // missing tile layer, kept them away.
    EXPECT_GT(tiled, 0);
}

TEST_P(MapScreen, TilesOutsideTheTileBitmapDrawNothing)
{
    CGameMap::SetColorCoding(0, 1);
    CGameMapBase::SetFocus(9000, 5000);
    // With the tile bit off, this frame gives the plain land to compare with; the bit is set again
    // below once the indexes are spoilt.
    CGameMapBase::MapMode.flags &= ~0x2u;
    CGameMap::InvalidateMap();
    Frame();
    const std::vector<uint16_t> bare = Pixels(CGameMapBase::MapSurface);
    for (uint32_t& entry : CGameMap::MapIndex)
        entry = 0xFFFFFF; // column 255, row 65535 of a four-tile strip
    CGameMapBase::MapMode.flags |= 0x2u;
    CGameMap::InvalidateMap();
    Frame();
    // Equal pixels mean that out-of-range indexes were skipped, not clamped to some real tile,
    // which would have left a trace.
    EXPECT_EQ(Pixels(CGameMapBase::MapSurface), bare);
}

TEST_P(MapScreen, AnEightBitMiniMapStaysBlank)
{
    // The bitmap and the log are both named by relative paths, so changing the folder makes the
    // mini-map load this test's file and keeps its log apart. Declared before the mini-map, the
    // folder outlives it.
    InTempFolder folder;
    // A valid 64 by 32 picture of one palette index, 40, so it is the bit depth that keeps it from
    // being drawn and not a damaged file.
    ASSERT_TRUE(worldgen::WriteBinaryFile(
        "gfx/interface/minimap.bmp", worldgen::EncodeBmp8(64, 32, std::vector<uint8_t>(64 * 32, 40),
                                                          worldgen::ScreenPalette())));
    CMiniMap mini;
    ASSERT_NE(mini._pImage, nullptr);
    // Starting from zero makes any pixel that Draw writes visible, unless it writes zero.
    mini._pImage->Fill16Bit(0);
    mini.Draw(0);
    for (uint16_t pixel : Pixels(mini._pImage))
        ASSERT_EQ(pixel, 0);
    // Closing the log gets buffered lines into the file before it is read back.
    CloseLogs();
    std::ifstream log("savedebug.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("mini-map stays blank"), std::string::npos);
}

TEST_P(MapScreen, AClickOnTheMiniMapsLastPixelFocusesThere)
{
    CMiniMap* mini = CGameMap::MiniMap;
    ASSERT_NE(mini, nullptr);
    const int w = CMiniMap::nBitmapWidth, h = CMiniMap::nBitmapHeight;
    ASSERT_GT(w, 0);
    // The mini-map's top left pixel is at (36, 666), so its last one is at (36 + w - 1, 666 + h -
    // 1); one more in x is already outside.
    CQZInputEvent release(CQZEVT_MOUSELBUP, 0, 0, CPoint(36 + w - 1, 666 + h - 1));
    EXPECT_EQ(mini->Update(&release), 3);
    // The world is 29952 by 11520 units and the product is divided last, rounding down. If w were
    // 200, the last column would give 29952 * 199 / 200 = 29802.
    EXPECT_EQ(CGameMapBase::nFocusX, 29952 * (w - 1) / w);
    EXPECT_EQ(CGameMapBase::nFocusY, 11520 * (h - 1) / h);
    CQZInputEvent outside(CQZEVT_MOUSELBUP, 0, 0, CPoint(36 + w, 666));
    EXPECT_EQ(mini->Update(&outside), 0);
    // The same point that a release ignores is still taken by a press, so the two events use
    // different bounds at the right edge.
    CQZInputEvent press(CQZEVT_MOUSELBDOWN, 0, 0, CPoint(36 + w, 666));
    EXPECT_EQ(mini->Update(&press), 3); // inside for Within, and swallowed
    // Neither of the two outside events may have moved the focus set by the first release.
    EXPECT_EQ(CGameMapBase::nFocusX, 29952 * (w - 1) / w);
}

TEST_P(MapScreen, TheLocatorBoxIsRestoredExactly)
{
    CImage* back = CVideo::pBackBuffer;
    // Neighbouring pixels differ in this pattern, so a box restored one pixel off would show. For
    // example, (10, 2) holds 70 + 26 = 96 and (11, 2) holds 103.
    uint8_t* p = back->Lock();
    for (int y = 0; y < back->GetHeight(); ++y)
        for (int x = 0; x < back->GetWidth(); ++x)
            reinterpret_cast<uint16_t*>(p + static_cast<size_t>(y) * back->_nPitch)[x] =
                static_cast<uint16_t>((x * 7 + y * 13) & 0x7FFF);
    back->Unlock();
    const std::vector<uint16_t> pattern = Pixels(back);
    CMiniMap* mini = CGameMap::MiniMap;
    mini->_bVisible = true;
    mini->DrawLocator(15000, 6000, 1, &CGameMapBase::MapWindow);
    EXPECT_NE(Pixels(back), pattern);
    // No erase comes between the two draws, so this one has to put back what the first box
    // covered; a single EraseBox afterwards must then restore everything.
    mini->DrawLocator(29900, 11500, 3, &CGameMapBase::MapWindow); // clipped at the corner
    mini->EraseBox();
    EXPECT_EQ(Pixels(back), pattern);
    // A mini-map taller than the screen still boxes inside the back buffer.
    CMiniMap::nBitmapHeight = 2000;
    // The save buffer was sized for the real bitmap, so it is enlarged by hand to match the height
    // set above before a longer box is saved in it.
    mini->_SaveBuffer.resize(static_cast<size_t>(4) * (CMiniMap::nBitmapWidth + 2000) + 16);
    // The bottom, 5000, is far below both screen heights, so the box has to be cut at the back
    // buffer's edge.
    mini->Box(40, 700, 100, 5000);
    mini->EraseBox();
    EXPECT_EQ(Pixels(back), pattern);
}

TEST_P(MapScreen, TheLoadingBarRestoresItsBand)
{
    CImage* back = CVideo::pBackBuffer;
    back->Fill16Bit(0x1234);
    // The bar's top row depends on the screen: 810 on the 1280-wide one and 624 on the other.
    const int y = back->GetWidth() == 1280 ? 810 : 624;
    CLoadingBar bar;
    // Called after the fill and before any drawing, so that what Draw later puts back is the plain
    // fill.
    bar.InitUndo();
    bar._nProgress = 150;
    bar.SetText("FIRST TEXT");
    bar.Draw(0);
    std::vector<uint16_t> pixels = Pixels(back);
    const int w = back->GetWidth();
    // 150 fills the bar to the right edge, on the text's row.
    EXPECT_NE(pixels[static_cast<size_t>(y) * w + w - 1], 0x1234);
    // The row just above stays as filled, which fixes the band's upper edge at y.
    EXPECT_EQ(pixels[static_cast<size_t>(y - 1) * w + w - 1], 0x1234);
    // A share below zero counts as empty, as one above 100 counts as full.
    bar._nProgress = -5;
    bar.SetText("SECOND");
    bar.Draw(0);
    const std::vector<uint16_t> second = Pixels(back);
    EXPECT_EQ(second[static_cast<size_t>(y) * w + w - 1], 0x1234); // empty
    // Only the second text is left: a fresh bar drawing it alone draws the same.
    back->Fill16Bit(0x1234);
    // The first bar has drawn twice and this one once; equal buffers mean nothing of the longer
    // first text survived the second draw.
    CLoadingBar fresh;
    fresh.InitUndo();
    fresh._nProgress = -5;
    fresh.SetText("SECOND");
    fresh.Draw(0);
    EXPECT_EQ(Pixels(back), second);
}

TEST_P(MapScreen, DotsMarkBattlesOverOccupiedLandAtWarOnly)
{
    CImage* back = CVideo::pBackBuffer;
    back->Fill16Bit(0x1234);
    const std::vector<uint16_t> before = Pixels(back);
    std::unique_ptr<CQZCountry> me(CQZCountry::ConstructCountry(5));
    // The ids are kept because ending a battle needs the same id that started it.
    const DynamicID battles[] = {CQZDynamicObject::GetUniqueDynamicID(),
                                 CQZDynamicObject::GetUniqueDynamicID()};
    CProvince::GetProvince(300)->CombatStarted(CDate(), kLandCombat, battles[0]);
    CProvince::GetProvince(301)->CombatStarted(CDate(), kLandCombat, battles[1]);
    // Both provinces have a land battle and the same owner. Only the controller differs, so a dot
    // at 301 alone comes from the occupation.
    CProvince::GetProvince(300)->_nOwner = 5; // owned and held: no dot
    CProvince::GetProvince(300)->_nController = 5;
    CProvince::GetProvince(301)->_nOwner = 5; // occupied
    CProvince::GetProvince(301)->_nController = 6;
    CShowDots dots(5);
    dots.Draw(0);
    EXPECT_EQ(Pixels(back), before) << "at peace";
    // CShowDots was given just the number 5, so it must look up the country's war state while
    // drawing; the same object now gives another picture.
    me->_pDiplomacy->_bAtWar = true;
    dots.Draw(0);
    const std::vector<uint16_t> after = Pixels(back);
    const int w = back->GetWidth();
    // Looks for a changed pixel in the 17 by 17 square around the province's centre on the
    // mini-map. The square is not clipped, so the centre must lie at least 8 pixels inside the
    // back buffer.
    auto changedNear = [&](int province) {
        const CPoint c = CGameMap::GetCenterPoint(province);
        const CPoint at = CMiniMap::WorldToMinimap(c.x, c.y);
        for (int y = at.y - 8; y <= at.y + 8; ++y)
            for (int x = at.x - 8; x <= at.x + 8; ++x)
                if (after[static_cast<size_t>(y) * w + x] != 0x1234)
                    return true;
        return false;
    };
    EXPECT_TRUE(changedNear(301));
    // With 301 back under its owner no dot is left. As the whole buffer must match, this also
    // covers 300, which kept its battle but was never occupied.
    CProvince::GetProvince(301)->_nController = 5;
    back->Fill16Bit(0x1234);
    dots.Draw(0);
    EXPECT_EQ(Pixels(back), before) << "no battle over occupied land";
    CProvince::GetProvince(300)->CombatEnded(CDate(), kLandCombat, battles[0]);
    CProvince::GetProvince(301)->CombatEnded(CDate(), kLandCombat, battles[1]);
}

// Three places are told apart: an army on land at 300, a fleet without troops at 1800 and a fleet
// carrying an army at 1801.
TEST_P(MapScreen, UnitDotsListTheArmiesAndTroopShipsAndFleetDotsEveryFleet)
{
    std::unique_ptr<CQZCountry> me(CQZCountry::ConstructCountry(5));
    auto* army = new CQZLandUnit;
    army->_nOwner = 5;
    army->_nLocation = 300;
    auto* empty = new CQZNavalUnit;
    empty->_nOwner = 5;
    empty->_nLocation = 1800;
    auto* carrier = new CQZNavalUnit;
    carrier->_nOwner = 5;
    carrier->_nLocation = 1801;
    auto* aboard = new CQZLandUnit;
    aboard->_nOwner = 5;
    // The army aboard has no location set and is not put in the country's list, so it can be found
    // only through its ship, whose location is the one marked.
    carrier->_pArmies->Append(aboard);
    for (CQZUnit* unit : {static_cast<CQZUnit*>(army), static_cast<CQZUnit*>(empty),
                          static_cast<CQZUnit*>(carrier)})
        me->_UnitList.Append(unit);
    CShowDots dots(5);
    EXPECT_TRUE(dots._Marked.empty());
    dots.SetMode(kShowDotsUnits);
    // List equality includes order, so the marks must follow the order in which the units were
    // appended.
    EXPECT_EQ(dots._Marked, (std::list<int>{300, 1801}));
    // Changing the mode replaces the marks instead of adding to them: 300 has to disappear.
    dots.SetMode(kShowDotsFleets);
    EXPECT_EQ(dots._Marked, (std::list<int>{1800, 1801}));
}

TEST_P(MapScreen, ShowNothingSoonSchedulesTheClearingTenDaysOn)
{
    ASSERT_TRUE(InitTimer(15));
    // The timer's date is set by hand so that the due date can be worked out from a known day.
    gpTimer->_Date = CDate(3, 4, 1850);
    CShowDots dots(5);
    dots.SetMode(kShowDotsUnits);
    dots.ShowNothingSoon();
    // The clearing must be the first event in the heap, so nothing due earlier may have been
    // scheduled before this point.
    const CQZEvent* event = gEventScheduler.PeekHeap();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(static_cast<int>(event->GetType()), 249);
    CDate due = CDate(3, 4, 1850);
    due.AddDays(10);
    EXPECT_EQ(event->GetDueDate(), due);
}

// A picture as a reference sprite draws it: file, palette, frames, frame and world point.
struct Picture {
    const char* file;
    // Null leaves the sprite with the palette it has from its own file.
    const char* palette;
    int frames;
    int frame;
    CPoint at;
    // When true, the origin is moved to (0, 0), so the world point marks the picture's corner
    // instead of the sprite's usual anchor.
    bool byCorner = false;
};

constexpr uint16_t kFill = 0x1234;

// The back buffer after the pictures alone are drawn on the fill.
std::vector<uint16_t> Drawn(const std::vector<Picture>& pictures)
{
    // Pictures are drawn in list order, so a later one covers an earlier one where they overlap.
    // Their points are world points: focus and zoom must already be those of the view they are
    // compared with.
    CImage* back = CVideo::pBackBuffer;
    back->Fill16Bit(kFill);
    for (const Picture& p : pictures) {
        CSpriteWorld sprite;
        sprite.SetStrip(p.file, p.frames);
        if (p.palette != nullptr)
            sprite.SetLocalPalette(CPalette::FindPalette(p.palette));
        if (p.byCorner)
            sprite.SetOrgin(0, 0);
        sprite.SetFrame(p.frame);
        sprite.MoveTo(p.at.x, p.at.y);
        sprite.Draw(0);
    }
    std::vector<uint16_t> out;
    // Copies the rows without padding, in the layout Pixels gives. Pixels itself is a protected
    // member of the fixture and cannot be called from here.
    const uint8_t* bytes = back->Lock();
    for (int y = 0; y < back->GetHeight(); ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(bytes + y * back->_nPitch);
        out.insert(out.end(), row, row + back->GetWidth());
    }
    back->Unlock();
    return out;
}

// The province's decorations on a fresh province 300 whose city stands at the map's focus:
// each case dresses it and names the pictures it must draw, nothing else.
TEST_P(MapScreen, AProvinceDrawsTheDecorationsItHasInTheModesThatShowThem)
{
    constexpr int n = 300;
    // The harbour stands apart from the city, so a picture drawn at the wrong one of the two
    // points fails the comparison.
    const CPoint city(9000, 5000), harbour(8960, 5020);
    CGameMapBase::SetZoomLevel(0);
    CGameMapBase::SetFocus(city.x, city.y);
    CProvince& p = *CProvince::GetProvince(n);
    p._CityPoint = city;
    p._HarbourPoint = harbour;
    // A country whose database record gives its capital a frame other than 0.
    CQZCountryID framed = 1;
    // A capital at frame 0 would look the same if the record's frame were ignored. The search
    // stops at 100 and the assertion then reports that no such country exists.
    while (framed < 100 && CCountryDB::Get(framed)._nCapitalFrame == 0)
        ++framed;
    ASSERT_LT(framed, 100);
    std::unique_ptr<CQZCountry> country(CQZCountry::ConstructCountry(framed));
    // The local player, whose resource pictures the map shows.
    gCountryControl[framed + 1] = kControlLocal;
    // The player has a different country from the one in the cases, so claims, capitals and
    // national provinces are not tested through the player's own.
    auto player = std::make_unique<CQZPlayer>(framed + 1);
    gpPlayer = player.get();
    // Ports, the state's list and the player pointer hold plain pointers to these locals, so they
    // have to be unlinked before the locals are destroyed.
    auto fleet = std::make_unique<CQZNavalUnit>();
    CState state;
    CBuilding* factory = new CBuilding;
    state._Factories.Append(factory);

    using M = CQZMapMode;
    struct Case {
        const char* name;
        // All bits set proves that another condition hides a picture; a single bit, or none,
        // proves what is enough to show it.
        uint32_t flags;
        int coding;
        // Runs after the province has been stripped bare, so it sets just what its case needs. It
        // captures locals by reference and must not outlive the test body.
        std::function<void()> dress;
        // An empty list means the buffer must keep its fill untouched.
        std::vector<Picture> pictures;
    };
    // The strip has 7 frames, 0 to 6. Level 3 picks frame 3, while level 9 is held at the last
    // frame, 6.
    const char* forts = "gfx\\interface\\mapforts.bmp";
    // clang-format off
    const Case cases[] = {
        {"a plain province", ~0u, 1, [] {}, {}},
        {"fort 3", 0, 1, [&] { p._nLandFortressLevel = 3; },
         {{forts, "mapforts_palette.bmp", 7, 3, city}}},
        {"fort 9 shows the last", 0, 1, [&] { p._nLandFortressLevel = 9; },
         {{forts, "mapforts_palette.bmp", 7, 6, city}}},
        {"fort unseen", 0, 1,
         [&] {
             p._nLandFortressLevel = 3;
             p.SetViewable(false);
         },
         {}},
        {"harbour 1", 0, 1,
         [&] {
             p._pPort = std::make_unique<CQZPort>(1);
             // A controller is needed for the harbour to show: the case below with the same port
             // and no controller draws nothing.
             p._nController = 9;
         },
         {{"gfx\\map\\harbour.bmp", "harbour_palette.bmp", 4, 2, harbour}}},
        {"harbour 0 with a fleet", 0, 1,
         [&] {
             p._pPort = std::make_unique<CQZPort>(0);
             // Both harbour cases fit twice the level plus one for a fleet: level 1 alone gives
             // frame 2, and level 0 with a fleet gives frame 1.
             p._pPort->_Fleets.Append(fleet.get());
             p._nController = 9;
         },
         {{"gfx\\map\\harbour.bmp", "harbour_palette.bmp", 4, 1, harbour}}},
        {"harbour without a controller", 0, 1,
         [&] { p._pPort = std::make_unique<CQZPort>(1); }, {}},
        {"corruption in its mode", 0, 11, [&] { p._nCorruption = 53; },
         {{"gfx\\interface\\map_corruption.bmp", "map_corruption_palette.bmp", 9, 3, city}}},
        {"corruption in another mode", ~0u, 1, [&] { p._nCorruption = 53; }, {}},
        {"a mission claim", M::kShowClaims, 5,
         [&] {
             // The claim draws two pictures, the claimant's flag 20 units above the city and then
             // the mission mark on it.
             p._nClaimBuilding = 2;
             p.SetClaimant(framed);
         },
         {{CQZCountry::GetFlagName(framed), "flag palette.bmp", 25, 0,
           CPoint(city.x, city.y - 20)},
          {"gfx\\interface\\mission_map.bmp", "colonisation_palette.bmp", 1, 0, city}}},
        {"a claim under a controller", ~0u, 5,
         [&] {
             p._nClaimBuilding = 2;
             // Every mode bit is on here, so it is the controller alone that hides the claim.
             p._nController = 9;
         },
         {}},
        {"a claim the mode hides", ~0u & ~M::kShowClaims, 5, [&] { p._nClaimBuilding = 4; }, {}},
        {"a national province", M::kShowNational, 2,
         [&] {
             country->_NationalProvinces.Append(n);
             // The circle is for the active country's national provinces; the next case has the
             // same list but no active country, and draws none.
             CGameMap::_pActiveCountry = country.get();
         },
         {{"gfx\\interface\\map_circle.bmp", "map_circle_palette.bmp", 1, 0, city}}},
        {"another's national province", M::kShowNational, 2,
         [&] { country->_NationalProvinces.Append(n); }, {}},
        {"a state capital with factories", M::kShowFactories, 8,
         [&] {
             state.Append(&p);
             // The link is needed both ways: the state lists the province, and the province points
             // back to the state whose factories are looked at.
             p._pState = &state;
         },
         {{"gfx\\interface\\small_infastructure.bmp", nullptr, 1, 0, city}}},
        {"a project", M::kShowProjects, 1,
         [&] { p._pProject = std::make_unique<CProvinceProject>(); },
         {{"gfx\\interface\\build.bmp", "build_palette.bmp", 20, 0, city}}},
        {"a project the mode hides", ~0u & ~M::kShowProjects, 1,
         [&] { p._pProject = std::make_unique<CProvinceProject>(); }, {}},
        {"a resource", M::kShowResources, 0, [&] { p._nResource = 7; },
         {{"gfx\\interface\\big_resources.bmp", nullptr, 49, 7, city}}},
        {"a resource the mode hides", ~0u & ~M::kShowResources, 0, [&] { p._nResource = 7; },
         {}},
        {"the controller's capital", 0, 1,
         [&] {
             p._nOwner = p._nController = framed;
             country->_nCapital = n;
         },
         {{"gfx\\interface\\cities.bmp", "cities_palette.bmp", 4,
           CCountryDB::Get(framed)._nCapitalFrame, city}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same province serves all the cases, so everything a case may set is cleared first; a
        // field added to a case needs its reset here.
        p._nOwner = p._nController = p._nClaimBuilding = 0;
        p.SetClaimant(0);
        // No corruption is -1, not 0.
        p._nCorruption = -1;
        p._nLandFortressLevel = 0;
        p._nResource = 0;
        p._pPort.reset();
        p._pProject.reset();
        p._pState = nullptr;
        p.SetViewable(true);
        state.RemoveAll();
        country->_NationalProvinces.RemoveAll();
        country->_nCapital = 0;
        CGameMap::_pActiveCountry = nullptr;
        c.dress();
        CGameMapBase::MapMode.flags = c.flags;
        CGameMapBase::MapMode.coding = c.coding;
        const int claim = p._nClaimBuilding;
        // The reference is painted on the very buffer the view draws to, so it is copied out first
        // and the buffer is filled again before DrawStatic.
        const std::vector<uint16_t> expected = Drawn(c.pictures);
        // A reference hidden off screen would equal the fill and prove nothing, so the buffer must
        // differ from it exactly when pictures are listed.
        ASSERT_EQ(expected == Drawn({}), c.pictures.empty()) << "the pictures show";
        CVideo::pBackBuffer->Fill16Bit(kFill);
        CProvinceView::DrawStatic(p, 0, CGameMapBase::BoolWindow);
        EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == expected);
        EXPECT_EQ(p._nClaimBuilding, claim) << "drawing takes no claim away";
        // The fleet belongs to the test, so it is taken out of the port before the next case
        // destroys that port.
        if (p._pPort != nullptr)
            p._pPort->_Fleets.RemoveAll();
    }
    // The state is a local and the province outlives it, so the pointer is cleared before the
    // function returns; the active country and player are cleared for the same reason.
    p._pState = nullptr;
    state.RemoveAll();
    CGameMap::_pActiveCountry = nullptr;
    gpPlayer = nullptr;
}

TEST_P(MapScreen, RailroadsRunToTheSameOwnersRailroadsOnceACopyPerTwoLevelsAtZoomZero)
{
    const CPoint a(9000, 5000), b(9030, 5040), c(8970, 5030);
    CGameMapBase::SetFocus(a.x, a.y);
    CProvince& p = *CProvince::GetProvince(300);
    CProvince& same = *CProvince::GetProvince(301);
    CProvince& other = *CProvince::GetProvince(302);
    auto table = std::make_unique<Adjacent[]>(2);
    // The two neighbours differ in owner: 301 shares owner 4 and gets a line, while 302 has owner
    // 6 and must not, though its railroad level is the highest of the three.
    table[0].province = 301;
    table[1].province = 302;
    p.SetNeighborTable(std::move(table), 2, 2);
    p._CityPoint = a;
    same._CityPoint = b;
    other._CityPoint = c;
    p._nOwner = same._nOwner = 4;
    other._nOwner = 6;
    p._nRailroadLevel = 3;
    same._nRailroadLevel = 2;
    other._nRailroadLevel = 5;
    CGameMapBase::MapMode.flags = CQZMapMode::kShowRailroads;
    CGameMapBase::MapMode.coding = 8;
    for (int zoom : {0, 1}) {
        SCOPED_TRACE(zoom);
        CGameMapBase::SetZoomLevel(zoom);
        // The focus is set again after each zoom change, before screen points are computed from
        // it.
        CGameMapBase::SetFocus(a.x, a.y);
        CImage* back = CVideo::pBackBuffer;
        back->Fill16Bit(kFill);
        back->_nPenColor = 0;
        CPoint from, to;
        CGameMapBase::WorldToScreen(a, from);
        CGameMapBase::WorldToScreen(b, to);
        // The reference has two lines at zoom 0, the second shifted one pixel right, and one line
        // at zoom 1. Both ends shift together, so the copies stay parallel.
        for (int k = 0; k < (zoom == 0 ? 2 : 1); ++k)
            back->DrawLine16(CPoint(from.x + k, from.y), CPoint(to.x + k, to.y));
        const std::vector<uint16_t> expected = Pixels(back);
        ASSERT_FALSE(expected == Drawn({}));
        back->Fill16Bit(kFill);
        // The reference lines use pen colour 0. A different pen here shows that the view picks its
        // own colour, and the check below that it puts the caller's pen back.
        back->_nPenColor = 0x7FFF;
        CProvinceView::DrawStatic(p, 0, CGameMapBase::BoolWindow);
        EXPECT_TRUE(Pixels(back) == expected);
        EXPECT_EQ(back->_nPenColor, 0x7FFF);
    }
    CGameMapBase::SetZoomLevel(0);
    CGameMapBase::MapMode.flags = 0;
    CVideo::pBackBuffer->Fill16Bit(kFill);
    CProvinceView::DrawStatic(p, 0, CGameMapBase::BoolWindow);
    EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == Drawn({})) << "the mode hides them";
}

TEST_P(MapScreen, AClosedCanalShowsItsOverlayWithTheTilesAndClearsItsTexture)
{
    CGameMapBase::SetZoomLevel(0);
    CGameMapBase::SetFocus(17420, 4556);
    CProvince& suez = *CProvince::GetProvince(1002);
    suez.SetViewable(true);
    // A nonzero texture, so that the change to 0 after drawing can be seen.
    suez.SetTexture(2);
    CGameMapBase::MapMode.flags = CQZMapMode::kShowTiles;
    CGameMapBase::MapMode.coding = 1;
    // The overlay's corner is 20 units left of and above the focus, so it lies within the window.
    const std::vector<uint16_t> overlay =
        Drawn({{"gfx\\map\\overlay_suez.bmp", "tile.bmp", 1, 0, CPoint(17400, 4536), true}});
    ASSERT_FALSE(overlay == Drawn({}));
    CVideo::pBackBuffer->Fill16Bit(kFill);
    CProvinceView::DrawStatic(suez, 0, CGameMapBase::BoolWindow);
    EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == overlay);
    EXPECT_EQ(suez._nTexture, 0);
    suez.SetViewable(false);
    CProvinceView::DrawStatic(suez, 0, CGameMapBase::BoolWindow);
    // Drawing the same closed canal unseen sets texture 32 instead of clearing it.
    EXPECT_EQ(suez._nTexture, 32);
    // Open, or in a mode without the tiles: no overlay.
    suez.SetViewable(true);
    // Each round removes one condition: first the canal is open with all mode bits on, then it is
    // closed with only the tile bit off. Without the overlay the texture must stay 2.
    for (bool open : {true, false}) {
        suez._bCanal = open;
        CGameMapBase::MapMode.flags = open ? ~0u : ~CQZMapMode::kShowTiles;
        suez.SetTexture(2);
        CVideo::pBackBuffer->Fill16Bit(kFill);
        CProvinceView::DrawStatic(suez, 0, CGameMapBase::BoolWindow);
        EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == Drawn({})) << open;
        EXPECT_EQ(suez._nTexture, 2);
    }
}

TEST_P(MapScreen, AProvinceUnderSiegeShowsTheAnimatedSiegeMarkAtItsUnitPoint)
{
    const CPoint units(9010, 4990);
    CGameMapBase::SetZoomLevel(0);
    CGameMapBase::SetFocus(9000, 5000);
    CProvince& p = *CProvince::GetProvince(300);
    p._UnitPoint = units;
    p.SetViewable(true);
    const char* siege = "gfx\\interface\\under_siege.bmp";
    struct Case {
        float progress;
        uint32_t flags;
        bool drawn;
    };
    // The mark needs a share strictly between 0 and 1 and the units bit. At 0.0 and 1.0 all bits
    // are on, so only the share can hide it.
    for (const Case& c :
         {Case{0.5f, CQZMapMode::kShowUnits, true}, Case{0.5f, ~CQZMapMode::kShowUnits, false},
          Case{0.0f, ~0u, false}, Case{1.0f, ~0u, false}}) {
        SCOPED_TRACE(c.progress);
        p._vOccupation = c.progress;
        CGameMapBase::MapMode.flags = c.flags;
        const std::vector<uint16_t> expected =
            c.drawn ? Drawn({{siege, "under_siege_palette.bmp", 31, 0, units}}) : Drawn({});
        CVideo::pBackBuffer->Fill16Bit(kFill);
        EXPECT_EQ(CProvinceView::Draw(p, 0), 0);
        EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == expected);
    }
    // The animation tick moves the mark on a frame each tenth tick.
    p._vOccupation = 0.5f;
    CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
    // One frame per ten ticks makes tick 25 frame 2, since 25 / 10 rounds down; the reference
    // below asks for that frame.
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 25);
    EXPECT_EQ(p.Update(&tick), 0);
    gpMap->Update(&tick);
    const std::vector<uint16_t> expected =
        Drawn({{siege, "under_siege_palette.bmp", 31, 2, units}});
    // Frames 0 and 2 must look different, or a mark that never moved would pass.
    ASSERT_FALSE(expected == Drawn({{siege, "under_siege_palette.bmp", 31, 0, units}}));
    CVideo::pBackBuffer->Fill16Bit(kFill);
    CProvinceView::Draw(p, 0);
    EXPECT_TRUE(Pixels(CVideo::pBackBuffer) == expected);
}

TEST_P(MapScreen, TheTickLoopRedrawsTheBarsOfTheProvincesWorksWhenTheirShareChanges)
{
    CProvince& p = *CProvince::GetProvince(300);
    auto* work = new CQZConstruction;
    work->_nCountry = 5;
    // Start and end on the same day make the share 100 at the first tick, whatever the date.
    work->_EndDate = work->_StartDate; // done the day it starts
    p._Constructions.Append(work);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    gpMap->Update(&tick);
    EXPECT_EQ(work->_nLastProgress, 100);
    CQZStatusBar& bar = CConstructionView::Bar(*work);
    // A mark on the bar stays: the same share is not drawn again.
    bar._pImage->Lock()[3 * bar._pImage->_nPitch + 41] = 9;
    bar._pImage->Unlock();
    gpMap->Update(&tick);
    EXPECT_EQ(bar._pImage->Lock()[3 * bar._pImage->_nPitch + 41], 9);
    bar._pImage->Unlock();
    // Faking an older share makes the next tick see a change from 50 to 100, so the bar is redrawn
    // and the planted byte gives way to country 5's colour.
    work->_nLastProgress = 50;
    gpMap->Update(&tick);
    EXPECT_EQ(bar._pImage->Lock()[3 * bar._pImage->_nPitch + 41],
              CQZStatusBar::CountryColorIndex[5]);
    bar._pImage->Unlock();
    // The province's list holds the plain pointer, so the work is taken out before it is deleted.
    p._Constructions.Remove(work);
    delete work;
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapScreen,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 1024}),
                         [](const auto& info) {
                             // Names each run by its size, such as 1024x768. Test names may hold
                             // only letters, digits and underscores, so an x joins the two
                             // numbers.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
