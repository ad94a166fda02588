#pragma once

#include "engine/point.h"
#include "world/map_province.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One zoom level's light map: the block offsets and the block data they point into.
struct MapTrees {
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> data;
};

// The light-map decoder: one 32 x 32 block at a time, a quadtree of leaves that each hold a
// palette position and a 6-bit relief light. The lookup under a world pixel keeps one block
// cached; drawing decodes into the same buffers and so spoils the cache.
class CGameMapCodec : public CGameMapProvince {
public:
    static constexpr int kIdGridValues = 46080;
    static constexpr int kPaletteSize = 512;
    // The highest province number; palette values above it are border codes.
    static constexpr int kLastProvinceValue = 2864;

    CGameMapCodec();
    virtual ~CGameMapCodec() = default;

    // Block rows and columns of a zoom level.
    static int BlockRows(int z) { return (360 + (1 << z) - 1) >> z; }
    static int BlockColumns(int z) { return 936 >> z; }

    // Reads the four light maps; a file of the wrong size or with an offset outside its data
    // is a data error naming the file.
    void InitDecode();
    void ShutDownDecode();
    void LoadIdGrid();
    static void LoadLightMap(int z, const char* bytes, size_t size, const char* file);
    static void LoadIdGrid(const char* bytes, size_t size, const char* file);

    void DecompressBlock(int x, int y, int z);
    void BlockId(int x, int y, int n);
    int GetId(CPoint p, int z);
    void BottomRightDraw(int x, int y, int n);
    void TopDraw(int x, int y, int n);
    void LeftDraw(int x, int y, int n);
    void BlockDrawClear(int x, int y, int, int, int n);
    void TreeInfo(int n);
    void KillBranch(int n);

    // Where BlockDrawClear writes: the block's top-left pixel and the row pitch in bytes.
    void SetDestination(uint16_t* pixel, int pitch)
    {
        _pDest = reinterpret_cast<uint8_t*>(pixel);
        _nPitch = pitch;
    }
    // Every drawn block replaces the lookup's block.
    void InvalidateCache() { _bCacheInvalid = true; }
    // Without a neighbour below: a flat bottom light and no ids.
    static void FlatBottom();

    static MapTrees Trees[4];
    static int32_t IdPalette[kPaletteSize];
    static int32_t* BlockDecompressed;
    static uint8_t Buffer[12288];
    static uint8_t* const ShadowBuffer;
    static uint8_t* const IdBuffer;
    static uint8_t Light[12288];
    static uint8_t RangeCheck[512];
    // Palette size, leaf count and the unpacked leaves of the current block.
    static int nPaletteCount;
    static int nLeafCount;
    static uint8_t LeafIndex[8192];
    static uint8_t LeafLight[4096];

    uint32_t _IdGrid[kIdGridValues] = {};
    bool _bCacheInvalid = true;

private:
    int ReadBit();
    void ResetWalk();
    void Leaf(int p, int v, int x, int y);
    void DrawLeaf(int x, int y, int n);

    uint8_t* _pDest = nullptr;
    int _nPitch = 0;
    int _nCacheX = 0, _nCacheY = 0, _nCacheZ = -1;
};
