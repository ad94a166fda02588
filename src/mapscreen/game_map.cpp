/*
 * Holds the main map's view (its window, zoom, selected province and colours) and turns ticks,
 * keys and the cursor into scrolling. Nothing here paints the map: changes of zoom, selection or
 * shades set InvalidMap to ask for a redraw. A key only stores a scroll request, which a later
 * loop tick carries out. The one map object is made before the screen exists, so InitWindow has to
 * be called again once there is a back buffer, while Init loads the records, grid, shades and
 * tiles.
 */
#include "mapscreen/game_map.h"

#include "engine/byte_io.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/event_holders.h"
#include "events/input_event.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/province_view.h"
#include "mapscreen/tutorial.h"
#include "platform/shell/shell_services.h"
#include "platform/shell/simple_sound.h"
#include "report/end_of_year_report.h"
#include "script/excel_parse.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/screen_parts.h"
#include "ui/sprite.h"
#include "world/province.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A reference to the provinces' own array, not a copy, so boxes loaded through either class are
// the same.
CGameMap::Box (&CGameMap::_Boxes)[2864] = CProvince::_Boxes;
bool CGameMap::InvalidMap = true;
std::vector<uint8_t> CGameMap::InvalidBlock;
int CGameMap::InvalidBlockWidth = 0;
int CGameMap::InvalidBlockHeight = 0;
int CGameMap::InvalidBlockSize = 0;
CMiniMap* CGameMap::MiniMap = nullptr;
CGameMapCodec CGameMap::Codec;
CSprite* CGameMap::Tiles = nullptr;
CPalette* CGameMap::Palette = nullptr;
std::vector<uint32_t> CGameMap::MapIndex;
CGameMapCreate CGameMap::Create;
ColorSet CGameMap::control[64 * 4];
CQZCountry* CGameMap::_pActiveCountry = nullptr;
bool CGameMap::Shown[2864];

namespace {

CGameMap gMap;

// Scroll requests of keys and the middle button, in world pixels, used up by the next tick.
int ScrollDirectionX = 0;
int ScrollDirectionY = 0;

// ShutDown frees what was allocated; the lines after it put back the plain values that ShutDown
// leaves alone, with province 1 selected again.
void FreeView()
{
    CGameMap::ShutDown();
    CGameMap::InvalidMap = true;
    CGameMapProvince::nSelected = 1;
    ScrollDirectionX = ScrollDirectionY = 0;
    CGameMap::_pActiveCountry = nullptr;
    for (ColorSet& point : CGameMap::control)
        point = ColorSet();
    for (bool& shown : CGameMap::Shown)
        shown = false;
}

// Before the province records are forgotten (their own reset comes next, by its name).
const CResetRegistration kResetMapRecords(ResetStage::kObjects, "map records", [] { FreeView(); });

} // namespace

CGameMap* gpMap = &gMap;

namespace {
// The pointer is read at each event, not when the handler is registered, so a null gpMap simply
// leaves the event unhandled.
const CHolderRegistration kMapHolder("map", [] {
    gEventHolders.map = [](CQZEvent* event) {
        return gpMap != nullptr ? gpMap->Update(event) : kNotHandled;
    };
});
} // namespace

CGameMap::CGameMap()
{
    // The program's one map is made before the screen; start-up sizes it.
    if (CVideo::pBackBuffer != nullptr)
        InitWindow(nullptr, nullptr);
}

void CGameMap::InitWindow(CPoint* origin, CPoint* second)
{
    const int left = origin != nullptr ? origin->x : 0;
    const int top = origin != nullptr ? origin->y : 0;
    int right = second != nullptr ? second->x : GetBackBufferWidth();
    int bottom = second != nullptr ? second->y : GetBackBufferHeight();
    // The window is cut to whole 32-pixel blocks, narrower on the right but taller at the bottom.
    // From a corner at 0, 0, a 1366 by 1080 screen gives 1344 by 1088, which is 42 by 34 blocks or
    // 1428 in all.
    right &= ~31;
    bottom = (bottom + 31) & ~31;
    SetMapWindow(CRect(left, top, right, bottom));
    const int width = MapWindow.right - MapWindow.left;
    const int height = MapWindow.bottom - MapWindow.top;
    // Cleared as well as deleted, because an empty window gets no new surface and the pointer then
    // stays null.
    delete MapSurface;
    MapSurface = nullptr;
    if (width > 0 && height > 0) {
        MapSurface = new CImage(width, height, 16, IMAGE_SYSTEM);
        MapSurface->_bHasTransparency = false;
    }
    InvalidBlockWidth = width > 0 ? width / 32 : 0;
    InvalidBlockHeight = height > 0 ? height / 32 : 0;
    InvalidBlockSize = InvalidBlockWidth * InvalidBlockHeight;
    InvalidBlock.assign(static_cast<size_t>(InvalidBlockSize), 0);
}

void CGameMap::Resize(CPoint* origin, CPoint* second)
{
    delete MapSurface;
    MapSurface = nullptr;
    InvalidBlock.clear();
    InitWindow(origin, second);
    InvalidMap = true;
    SetZoomLevel(0);
}

void CGameMap::InitRecords()
{
    CGameMapProvince::InitRecords();
}

int CGameMap::Init()
{
    CFile::GlobalFileError = false;
    TickleQTSoundtrack();
    InitRecords();
    TickleQTSoundtrack();
    Codec.LoadIdGrid();
    Codec.InitDecode();
    TickleQTSoundtrack();
    // This fills the control points that RecalcColors reads further down, so it has to come first.
    Create.BuildShades("palette.act", control);
    TickleQTSoundtrack();
    InitProvinces();
    TickleQTSoundtrack();
    delete MiniMap;
    MiniMap = new CMiniMap();
    TickleQTSoundtrack();
    SetColorCoding(0, 1);
    RecalcColors();
    TickleQTSoundtrack();
    // The tiles are optional: without the file the tile palette and map index are not loaded
    // either, and Init still answers 1.
    if (FILE* probe = fopen_fixed("map/tiles.bmp", "rb")) {
        std::fclose(probe);
        delete Tiles;
        Tiles = new CSprite("map\\tiles.bmp");
        // Tiles stand side by side, 32 pixels wide, so an image 320 wide has ten frames.
        if (Tiles->_pImage != nullptr)
            Tiles->SetTotalFrames(Tiles->_pImage->GetWidth() / 32);
        Palette = CPalette::FindPalette("tile.bmp");
        const char* file = "map\\index.tbl";
        const std::vector<char> bytes = ReadWhole(file);
        LoadMapIndex(bytes.data(), bytes.size(), file);
    }
    TickleQTSoundtrack();
    return 1;
}

void CGameMap::ShutDown()
{
    Codec.ShutDownDecode();
    delete Tiles;
    Tiles = nullptr;
    // The palette came from FindPalette and is only forgotten here, unlike the tiles and the
    // surface, which the map deletes.
    Palette = nullptr;
    MapIndex.clear();
    delete MiniMap;
    MiniMap = nullptr;
    delete MapSurface;
    MapSurface = nullptr;
    InvalidBlock.clear();
    InvalidBlockWidth = InvalidBlockHeight = InvalidBlockSize = 0;
}

void CGameMap::LoadBoundBoxes(const char* bytes, size_t size, const char* file)
{
    CProvince::LoadBoundBoxes(bytes, size, file);
}

void CGameMap::LoadMapIndex(const char* bytes, size_t size, const char* file)
{
    // A wrong length is reported with the file's name before any entry is read.
    if (size != kIndexFileSize)
        AssertRelease("%s: %zu bytes where %d were expected", file, size, kIndexFileSize);
    CByteReader reader(bytes, size);
    MapIndex.resize(936 * 360);
    for (uint32_t& entry : MapIndex)
        entry = reader.U32();
}

// The provinces have had the event already (the dispatch offers it to them first).
CQZReturnType CGameMap::Update(CQZEvent* event)
{
    switch (static_cast<int>(event->GetType())) {
    case CQZEVT_TIMER_TICK_LOOP: {
        CConstructionView::UpdateAll();
        // Works are updated even in the background or under the yearly report; only scrolling
        // waits. Stored requests are kept then, as the break skips their clearing.
        if (!Korva::gIsGameFrontmost || CQZEndOfYearReport::_isShown)
            break;
        // The step is in world pixels and doubles with each zoom level: 32 at level 0 and 128 at
        // level 2.
        const int block = 32 << nZoomLevel;
        if (CInput::_isMiddle) {
            if (CInput::_MiddleRel.x == -100 || CInput::_MiddleRel.x == 100)
                ScrollDirectionX = CInput::_MiddleRel.x < 0 ? -block : block;
            if (CInput::_MiddleRel.y == -100 || CInput::_MiddleRel.y == 100)
                ScrollDirectionY = CInput::_MiddleRel.y < 0 ? -block : block;
            if (ScrollDirectionX != 0 || ScrollDirectionY != 0)
                SetFocusRelative(ScrollDirectionX, ScrollDirectionY);
        } else {
            const CPoint cursor = CInput::GetMousePosition();
            const CPoint before(nFocusX, nFocusY);
            const bool keyed = ScrollDirectionX != 0 || ScrollDirectionY != 0;
            // A key's request of 10000 pushes the cursor position past the screen edge, so Scroll
            // treats it like a cursor at that edge. With the cursor at 500, key 3 gives -9500 and
            // a step of one block to the left.
            Scroll(cursor.x + ScrollDirectionX, cursor.y + ScrollDirectionY);
            // A key's step was counted with the key.
            if (!keyed && CQZGame::IsTutorial() && (nFocusX != before.x || nFocusY != before.y))
                CountTutorialScroll();
        }
        ScrollDirectionX = ScrollDirectionY = 0;
        break;
    }
    case CQZEVT_TICK_ANIMATIONS:
        CProvinceView::Animate(event);
        break;
    case 70: // the current mode's data changed
        SetColorCoding(MapMode.country, MapMode.coding);
        break;
    case CQZEVT_TIMER_MONTH:
        SetColorCoding(MapMode.country, MapMode.coding);
        InvalidMap = true;
        break;
    default:
        break;
    }
    return 0;
}

int CGameMap::HandleInput(CQZInputEvent* event)
{
    // Only the release of a key counts, so holding one down does not store further requests.
    if (event->GetType() != CQZEVT_KEYUP)
        return 0;
    const int key = event->GetRecord()->value;
    if (key >= 1 && key <= 4 && CQZGame::IsTutorial())
        CountTutorialScroll();
    switch (key) {
    case 1:
        ScrollDirectionY = -10000;
        break;
    case 2:
        ScrollDirectionY = 10000;
        break;
    case 3:
        ScrollDirectionX = -10000;
        break;
    case 4:
        ScrollDirectionX = 10000;
        break;
    case 82:
        if (MapSurface != nullptr)
            MapSurface->Fill16Bit(0);
        // The shades are read again before the table is rebuilt from them; the other order would
        // keep the old colours.
        Create.BuildShades("palette.act", control);
        RecalcColors();
        break;
    default:
        break;
    }
    return 0;
}

int CGameMap::Scroll(int x, int y)
{
    const int block = 32 << nZoomLevel;
    // The outermost pixel counts as the edge: on a screen 1024 wide, x of 1023 scrolls right and
    // 1022 does not. Positions beyond the screen are valid too, as the keys depend on them.
    const int dx = x <= 0 ? -block : (x >= GetBackBufferWidth() - 1 ? block : 0);
    const int dy = y <= 0 ? -block : (y >= GetBackBufferHeight() - 1 ? block : 0);
    SetFocusRelative(dx, dy);
    return 1;
}

int CGameMap::ZoomIn()
{
    if (nZoomLevel <= 0)
        return 0;
    --nZoomLevel;
    InvalidMap = true;
    // A move by nothing applies the focus again, now under the new zoom level.
    SetFocusRelative(0, 0);
    return 1;
}

int CGameMap::ZoomOut()
{
    // Zooming out stops at level 3, or earlier if the world would be no wider than the window.
    // Level 3 makes it 29951 >> 3 = 3743 pixels wide, so a window of 3840 stays at level 2.
    if (nZoomLevel >= 3 || (29951 >> (nZoomLevel + 1)) <= MapWindow.right - MapWindow.left)
        return 0;
    ++nZoomLevel;
    InvalidMap = true;
    SetFocusRelative(0, 0);
    return 1;
}

int CGameMap::Select(int n)
{
    // Zero, numbers past the records and the province already selected change nothing and answer
    // 0. Clearing the selection therefore goes through UnSelectProvince.
    if (n <= 0 || n == nSelected || n >= CProvince::kRecords)
        return 0;
    nSelected = n;
    SetColorCoding(MapMode.country, MapMode.coding);
    InvalidMap = true;
    return 1;
}

void CGameMap::UnSelectProvince()
{
    if (nSelected == 0)
        return;
    InvalidMap = true;
    nSelected = 0;
    SetColorCoding(MapMode.country, MapMode.coding);
}

int CGameMap::SelectProvince(int x, int y)
{
    const CPoint world = ScreenToWorld(CPoint(x, y));
    // A point past the world's right or lower edge becomes 0, which Select refuses, so the earlier
    // selection stays.
    const int n = world.x > kWorldWidth - 1 || world.y > kWorldHeight - 1
                      ? 0
                      : Codec.GetId(world, nZoomLevel);
    return Select(n);
}

int CGameMap::GetId(int x, int y)
{
    // Takes world coordinates, where SelectProvince takes screen ones; outside the world the
    // answer is 0.
    if (x < 0 || x > kWorldWidth - 1 || y < 0 || y > kWorldHeight - 1)
        return 0;
    return Codec.GetId(CPoint(x, y), nZoomLevel);
}

CPoint CGameMap::GetCenterPoint(int n)
{
    return CProvince::GetCenterPoint(n);
}

bool CGameMap::IsProvinceShown(int n)
{
    if (n < 0 || n >= kProvinceCount)
        return false;
    const Box& box = _Boxes[n];
    CPoint a, b;
    WorldToScreen(CPoint(box.left, box.top), a);
    WorldToScreen(CPoint(box.right, box.bottom), b);
    // Besides overlapping the screen, the box must reach past column 243 or row 767. One whose
    // lower right corner is at 200, 500 counts as not shown, while 200, 800 does.
    return a.x <= GetBackBufferWidth() && a.y <= GetBackBufferHeight() && b.y >= 0 &&
           (b.x > 243 || b.y > 767);
}

void CGameMap::TotalMapRefresh(int32_t)
{
    for (bool& shown : Shown)
        shown = true;
}

CPoint CGameMap::WorldToMinimap(int x, int y)
{
    return CMiniMap::WorldToMinimap(x, y);
}

CPoint CGameMap::MinimapToWorld(int x, int y)
{
    return CMiniMap::MinimapToWorld(x, y);
}

// Signed horizontal distance by the shorter way round the world, positive when a lies to the right
// of b. If the world were 1000 wide, 100 and 900 would give 200, 900 and 100 would give -200, and
// 400 and 300 would give 100. At exactly half the width the direct way is taken.
int CGameMap::Distance(int a, int b)
{
    if (a == b)
        return 0;
    if (a < b) {
        const int w = a - b + kWorldWidth;
        return w < b - a ? w : a - b;
    }
    const int w = b - a + kWorldWidth;
    return w < a - b ? -w : a - b;
}

void CGameMap::RecalcColors()
{
    // The table is built from the control points as they stand, so they must be filled before this
    // is called.
    BuildShadeTable(control);
    InvalidMap = true;
}
