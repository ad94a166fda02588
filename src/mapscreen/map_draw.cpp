/*
 * Draws the world map through an off-screen surface used as a ring: scrolling shifts its offset
 * and repaints just the 32-pixel blocks that came into view. Draw picks a pass by type: 0 brings
 * the surface up to date, 2 copies it to the back buffer and adds static province graphics, 4 adds
 * further province graphics, and 3 closes the frame. InvalidBlock links the steps: Draw and
 * ScrollDraw set its flags, and DrawMap clears each one as it paints. Pass 3 has to come last,
 * because it stores the position and clears InvalidMap, which the other passes read.
 */
#include "mapscreen/game_map.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/province_view.h"
#include "report/end_of_year_report.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/screen_parts.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <cstring>

namespace {

// The world top-left of the last frame's map.
int gLastX = -1;
int gLastY = -1;

int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

int CGameMap::Draw(CQZDrawType type)
{
    // Leaving here keeps gLastX, gLastY and InvalidMap untouched, so a move made meanwhile is
    // still noticed by the next pass that gets through.
    if (CQZEndOfYearReport::_isShown || MapSurface == nullptr)
        return 0;
    SetFocusRelative(0, 0);
    const int z = nZoomLevel;
    const int dx = Distance(nWorldX, gLastX);
    const int dy = nWorldY - gLastY;
    const int width = MapWindow.right - MapWindow.left;
    const int height = MapWindow.bottom - MapWindow.top;
    bool redraw = false;
    if (InvalidMap) {
        std::memset(InvalidBlock.data(), 1, InvalidBlock.size());
        redraw = true;
    } else if ((dx >> z) >= -127 && (dx >> z) <= 127 && (dy >> z) >= -127 && (dy >> z) <= 127) {
        // The later passes of a frame see the same distance as pass 0, so without the type test
        // each would shift the surface again.
        if (!((dx == 0 && dy == 0) || type != 0)) {
            BoolWindow = CRect(0, 0, width, height);
            CRect rect = BoolWindow;
            ScrollDraw(&rect, MapSurface, dx >> z, dy >> z);
            return 0;
        }
    } else {
        redraw = true;
    }
    if (redraw) {
        BoolWindow = CRect(0, 0, 0, 0);
        if (type == 0) {
            DrawMap(CPoint(nWorldX, nWorldY), CRect());
            return 0;
        }
    }
    switch (type) {
    case 2:
        MapSurface->BlitScroll(MapWindow.left, MapWindow.top, MapSurface->_nScrollX,
                               MapSurface->_nScrollY, pBackBuffer);
        // Province graphics follow the copy, which would otherwise paint over them.
        for (int n = 1; n < kProvinceCount; ++n)
            if (IsProvinceShown(n))
                if (CProvince* province = CProvince::GetProvince(n))
                    CProvinceView::DrawStatic(*province, 0, BoolWindow);
        break;
    case 4:
        for (int n = 1; n < kProvinceCount; ++n)
            if (IsProvinceShown(n))
                if (CProvince* province = CProvince::GetProvince(n))
                    CProvinceView::Draw(*province, 0);
        break;
    case 3:
        gLastX = nWorldX;
        gLastY = nWorldY;
        InvalidMap = false;
        DrawMiniMap();
        break;
    default:
        break;
    }
    return 0;
}

// Shifts the ring by at most one block per axis, flags the column and row this exposes, and lets
// DrawMap repaint those. A diagonal move flags both, sharing the corner block.
void CGameMap::ScrollDraw(CRect* rect, CImage* surface, int dx, int dy)
{
    const int width = MapWindow.right - MapWindow.left;
    const int height = MapWindow.bottom - MapWindow.top;
    // For a width of 800 this gives 768 / 32 = 24, the last of columns 0 to 24.
    const int lastColumn = (width - 32) / 32;
    const int lastRow = (height - 32) / 32;
    // The later passes of a full redraw set every flag again, so without this clear the next
    // scroll would repaint the whole map.
    std::memset(InvalidBlock.data(), 0, InvalidBlock.size());
    const int sx = 32 * Sign(dx);
    const int sy = 32 * Sign(dy);
    if (sx == 0 && sy == 0)
        return;
    // The shift precedes DrawMap, which takes its starting row and column from the surface's
    // scroll offset.
    surface->SetScrollOffsetRelative(sx, sy);
    if (sx < 0) {
        for (int j = 0; j < InvalidBlockHeight; ++j)
            InvalidBlock[static_cast<size_t>(j * InvalidBlockWidth)] = 1;
        rect->left += 32;
    } else if (sx > 0) {
        for (int j = 0; j < InvalidBlockHeight; ++j)
            InvalidBlock[static_cast<size_t>(j * InvalidBlockWidth + lastColumn)] = 1;
        rect->right -= 32;
    }
    if (sy < 0) {
        for (int i = 0; i < InvalidBlockWidth; ++i)
            InvalidBlock[static_cast<size_t>(i)] = 1;
        rect->top += 32;
    } else if (sy > 0) {
        for (int i = 0; i < InvalidBlockWidth; ++i)
            InvalidBlock[static_cast<size_t>(lastRow * InvalidBlockWidth + i)] = 1;
        rect->bottom -= 32;
    }
    DrawMap(CPoint(nWorldX, nWorldY), CRect());
}

// Walks the window block by block and paints the flagged ones, keeping a world position and a
// surface position in step. The world wraps in x but not in y, while the surface wraps in both.
void CGameMap::DrawMap(CPoint world, CRect)
{
    CImage* surface = MapSurface;
    if (surface == nullptr || CProvince::_pRecords == nullptr)
        return;
    uint8_t* pixels = surface->Lock();
    if (pixels == nullptr)
        return;
    const int pitch = surface->_nPitch;
    const int surfaceWidth = surface->GetWidth();
    const int surfaceHeight = surface->GetHeight();
    Codec.InvalidateCache();
    const int z = nZoomLevel;
    // World units covered by one 32-pixel block: 128 at zoom level 2.
    const int W = 32 << z;
    const int width = MapWindow.right - MapWindow.left;
    const int height = MapWindow.bottom - MapWindow.top;
    const bool tiles = Tiles != nullptr && Tiles->_pImage != nullptr && Palette != nullptr &&
                       !MapIndex.empty() && (MapMode.flags & CQZMapMode::kShowTiles) != 0;
    int x0 = world.x;
    if (x0 >= kWorldWidth)
        x0 -= kWorldWidth;
    int y = world.y;
    // The second modulo handles negative offsets: with a height of 640, -32 becomes 608.
    int surfaceRow = ((surface->_nScrollY % surfaceHeight) + surfaceHeight) % surfaceHeight;
    const int startColumn = ((surface->_nScrollX % surfaceWidth) + surfaceWidth) % surfaceWidth;
    for (int j = 0; j * 32 < height; ++j) {
        int x = x0;
        int surfaceColumn = startColumn;
        for (int i = 0; i * 32 < width; ++i) {
            uint8_t& flag = InvalidBlock[static_cast<size_t>(j * InvalidBlockWidth + i)];
            if (flag != 0) {
                flag = 0;
                // The unsigned comparison catches rows above the world as well as below it, since
                // a negative y turns into a huge value.
                if (static_cast<unsigned>(y) > 11519u) {
                    // BlackBlocks locks the surface itself, so the lock is released around it and
                    // the pixel pointer fetched anew.
                    surface->Unlock();
                    BlackBlocks(x, y, surfaceColumn, surfaceColumn + 32, surfaceRow);
                    pixels = surface->Lock();
                    x += W;
                } else {
                    int xx = x;
                    if (xx > kWorldWidth - 1)
                        xx -= kWorldWidth;
                    // The lowest block row has no neighbour: at zoom level 2, y = 11392 gives
                    // 11520 and takes the flat bottom.
                    if (y + W <= 11519) {
                        // The neighbours supply the block's edges and share the decoder's buffers
                        // with it, so the block itself is decoded last, right before
                        // BlockDrawClear.
                        Codec.DecompressBlock(xx + W, y + W, z);
                        Codec.BottomRightDraw(0, 0, 5);
                        Codec.DecompressBlock(xx, y + W, z);
                        Codec.TopDraw(0, 0, 5);
                    } else {
                        CGameMapCodec::FlatBottom();
                    }
                    Codec.DecompressBlock((xx + W) % kWorldWidth, y, z);
                    Codec.LeftDraw(0, 0, 5);
                    Codec.DecompressBlock(xx, y, z);
                    auto* block =
                        reinterpret_cast<uint16_t*>(pixels + surfaceRow * pitch) + surfaceColumn;
                    Codec.SetDestination(block, pitch);
                    Codec.BlockDrawClear(0, 0, 0, 0, 5);
                    if (tiles)
                        LayTiles(xx, y, block, pitch, surfaceRow, surfaceHeight);
                    x = xx + W;
                }
            } else {
                x += W;
            }
            surfaceColumn = (surfaceColumn + 32) % surfaceWidth;
        }
        y += W;
        surfaceRow = (surfaceRow + 32) % surfaceHeight;
    }
    surface->Unlock();
}

// Lays terrain tiles over a block just drawn. It reads the light values left by that block's
// decoding, so it must run before another block is decoded.
void CGameMap::LayTiles(int xx, int y, uint16_t* block, int pitch, int surfaceRow,
                        int surfaceHeight)
{
    const int z = nZoomLevel;
    const uint16_t protectedColours[3] = {TrueToHigh(248, 244, 216), TrueToHigh(200, 0, 0),
                                          TrueToHigh(96, 0, 0)};
    CImage* image = Tiles->_pImage;
    const uint8_t* tilePixels = image->Lock();
    if (tilePixels == nullptr)
        return;
    const int tilePitch = image->_nPitch;
    const int tileWidth = image->GetWidth();
    const int tileHeight = image->GetHeight();
    const uint32_t* normal = Palette->Table(0);
    const uint32_t* dark = Palette->Table(1);
    const uint32_t* bright = Palette->Table(2);
    // A block holds n x n tiles, each shrunk by skipping pixels: zoom level 2 gives 4 x 4 tiles of
    // 8 pixels, taking every fourth source pixel.
    const int n = 1 << z;
    const int size = 32 >> z;
    for (int t = 0; t < n; ++t) {
        for (int u = 0; u < n; ++u) {
            int column = (xx >> 5) + u;
            if (column >= 936)
                column -= 936;
            int row = (y >> 5) + t;
            if (row > 359)
                row = 359;
            const uint32_t entry = MapIndex[static_cast<size_t>(column) * 360 + row];
            // The low byte is the tile's column in the bitmap and the rest its row: 0x0203 starts
            // at pixel 96, 64.
            const int64_t tileX = 32 * int64_t{entry & 255};
            const int64_t tileY = 32 * int64_t{entry >> 8};
            // An entry that points outside the tile bitmap draws nothing.
            if (tileX + 32 > tileWidth || tileY + 32 > tileHeight)
                continue;
            for (int k = 0; k < size; ++k) {
                const int blockRow = t * size + k;
                // Rows past the surface's end are dropped, as the destination pointer does not
                // wrap.
                if (surfaceRow + blockRow >= surfaceHeight)
                    break;
                const uint8_t* source = tilePixels + (tileY + (k << z)) * tilePitch + tileX;
                auto* dest = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(block) +
                                                         blockRow * pitch);
                for (int m = 0; m < size; ++m) {
                    const uint8_t v = source[m << z];
                    const int blockColumn = u * size + m;
                    uint16_t& pixel = dest[blockColumn];
                    // Tile value 0 is transparent, and pixels already in a protected colour stay
                    // visible through the tiles.
                    if (v == 0 || pixel == protectedColours[0] || pixel == protectedColours[1] ||
                        pixel == protectedColours[2])
                        continue;
                    const int light = CGameMapCodec::Light[blockRow * 64 + blockColumn];
                    // Light 0 to 7 takes the bright table, 8 to 31 the normal one and 32 upwards
                    // the dark one.
                    const uint32_t* table = light > 31 ? dark : (light <= 7 ? bright : normal);
                    pixel = static_cast<uint16_t>(table[v] & 0xFFFF);
                }
            }
        }
    }
    image->Unlock();
}

// Fills one block outside the world with a single colour, clipped at the surface's edges. The
// caller must not hold the lock.
void CGameMap::BlackBlocks(int, int, int column, int columnEnd, int row)
{
    CImage* surface = MapSurface;
    uint8_t* pixels = surface->Lock();
    if (pixels == nullptr)
        return;
    const uint16_t colour = ColorShades32[4 * 64 + 0];
    for (int k = 0; k < 32 && row + k < surface->GetHeight(); ++k) {
        auto* line = reinterpret_cast<uint16_t*>(pixels + (row + k) * surface->_nPitch);
        for (int i = column; i < columnEnd && i < surface->GetWidth(); ++i)
            line[i] = colour;
    }
    surface->Unlock();
}

void CGameMap::DrawMiniMap()
{
    if (MiniMap == nullptr)
        return;
    // The locator is drawn second so that it lies on top of the mini map.
    MiniMap->Draw(0);
    MiniMap->DrawLocator(nFocusX, nFocusY, nZoomLevel, &MapWindow);
}
