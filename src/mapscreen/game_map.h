#pragma once

#include "engine/point.h"
#include "engine/rect.h"
#include "mapscreen/map_base.h"
#include "mapscreen/map_codec.h"
#include "mapscreen/map_shades.h"
#include "ui/drawable.h"
#include "ui/input.h"
#include "world/map_province.h"
#include "world/province.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CImage;
class CSprite;
class CPalette;
class CMiniMap;
class CQZCountry;

// The map modes: what the provinces' colours show.
using ColorCodings = int32_t;

// The world map on the main game screen: a drawable in the display list and the last receiver
// of input. All of its state is static.
class CGameMap : public CDrawable, public CGameMapBase, public CGameMapProvince, public CInputable {
public:
    static constexpr int kBoxFileSize = CProvince::kBoxFileSize;
    static constexpr int kIndexFileSize = 936 * 360 * 4;

    CGameMap();
    ~CGameMap() override = default;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int HandleInput(CQZInputEvent* event) override;

    static void InitWindow(CPoint* origin, CPoint* second);
    static void Resize(CPoint* origin = nullptr, CPoint* second = nullptr);
    // Loads the whole map at start-up; answers 1.
    static int Init();
    static void ShutDown();
    // Makes the province records when there are none and reads "map\boundbox.tbl".
    static void InitRecords();
    // A box table of exactly 2864 records of 16 bytes; anything else is a data error.
    static void LoadBoundBoxes(const char* bytes, size_t size, const char* file);
    // The tile index: exactly 936 x 360 entries; anything else is a data error.
    static void LoadMapIndex(const char* bytes, size_t size, const char* file);

    static int Scroll(int x, int y);
    static int ZoomIn();
    static int ZoomOut();
    static void InvalidateMap() { InvalidMap = true; }
    static void InvalidateMapRegion(CRect) { InvalidMap = true; }
    static int Select(int n);
    static void UnSelectProvince();
    static int SelectProvince(int x, int y);
    static int GetId(int x, int y);
    static CPoint GetCenterPoint(int n);
    static bool IsProvinceShown(int n);
    static void TotalMapRefresh(int32_t country);
    // Reveals a province to a country; the map shows every province, so nothing changes.
    static void Reveal(int32_t, int) {}
    static CPoint WorldToMinimap(int x, int y);
    static CPoint MinimapToWorld(int x, int y);
    static int Distance(int a, int b);

    static void SetColorCoding(int32_t country, ColorCodings coding);
    static void RecalcColors();

    static void ScrollDraw(CRect* rect, CImage* surface, int dx, int dy);
    static void DrawMap(CPoint world, CRect);
    static void BlackBlocks(int x, int y, int column, int columnEnd, int row);
    static void DrawMiniMap();

    // The provinces' boxes are the world's.
    using Box = CProvinceBox;
    static Box (&_Boxes)[2864];

    static bool InvalidMap;
    static std::vector<uint8_t> InvalidBlock;
    static int InvalidBlockWidth, InvalidBlockHeight, InvalidBlockSize;
    static CMiniMap* MiniMap;
    static CGameMapCodec Codec;
    static CSprite* Tiles;
    static CPalette* Palette;
    static std::vector<uint32_t> MapIndex;
    static CGameMapCreate Create;
    static ColorSet control[64 * 4];
    static CQZCountry* _pActiveCountry;
    // The province's map decorations are drawn (2864 entries).
    static bool Shown[2864];

private:
    static void LayTiles(int xx, int y, uint16_t* block, int pitch, int surfaceRow,
                         int surfaceHeight);
};

extern CGameMap* gpMap;
