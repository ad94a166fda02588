#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_codec.h"
#include "script/script_test_util.h"
#include "support/province_records.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A light map of level z whose blocks all point at `first`, except the block column `column`
// (every row), which points at `second` when given.
std::string LightMapFile(int z, const Bytes& first, const Bytes& second = {}, int column = -1)
{
    const int rows = CGameMapCodec::BlockRows(z), columns = CGameMapCodec::BlockColumns(z);
    std::string file;
    auto put = [&](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>((v >> shift) & 0xFF);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            put(c == column && !second.empty() ? static_cast<uint32_t>(first.size()) : 0);
    put(static_cast<uint32_t>(first.size() + second.size()));
    file.append(first.begin(), first.end());
    file.append(second.begin(), second.end());
    return file;
}

void Load(int z, const Bytes& first, const Bytes& second = {}, int column = -1)
{
    const std::string file = LightMapFile(z, first, second, column);
    CGameMapCodec::LoadLightMap(z, file.data(), file.size(), "map\\lightmap.tbl");
}

// Written out by hand from the block format, bit by bit.
// P = 1: one leaf of province 7, light 20.
const Bytes kOneValue = {0x07, 0x80, 0x00, 0x14, 0x00, 0x00};
// P = 2, 1-bit indices: the root splits into four leaves (5 tree bits, ending inside a byte):
// bottom-right 9, bottom-left 5, top-right 5, top-left 9; lights 10, 20, 30, 40.
const Bytes kTwoValues = {0x05, 0x00, 0x09, 0x80, 0x01, 0x09, 0x0A, 0xE5, 0xA1};
// P = 3, 2-bit indices: the bottom-right quadrant splits again (9 tree bits: a full byte and
// one bit): its quarters 13, 12, 11, 13; then bottom-left 12, top-right 11, top-left 13.
const Bytes kThreeValues = {0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x80, 0x03, 0x00,
                            0x86, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// P = 5, 4-bit indices: bottom-right 5, bottom-left 4, top-right 3, top-left 2.
const Bytes kFiveValues = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00,
                           0x05, 0x80, 0x01, 0x34, 0x12, 0x00, 0x00, 0x00};

// P = 17, byte indices: bottom-right 17, bottom-left 1, top-right 9, top-left 4.
Bytes SeventeenValues()
{
    Bytes block;
    for (int v = 1; v <= 17; ++v) {
        block.push_back(static_cast<uint8_t>(v));
        block.push_back(v == 17 ? 0x80 : 0x00);
    }
    for (uint8_t b : {0x01, 0x10, 0x00, 0x08, 0x03, 0x00, 0x00, 0x00})
        block.push_back(b);
    return block;
}

class MapCodec : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override
    {
        codec.ShutDownDecode();
        ResetGame();
    }

    // The province under a sample of the block at the world's top-left (level 3: 8 world
    // pixels a sample); row 0 of the world answers 0, so rows start at 1.
    int At(int sx, int sy) { return codec.GetId(CPoint(sx * 8, sy * 8 + 1), 3); }

    CGameMapCodec codec;
};

TEST_F(MapCodec, EveryIndexWidthReadsItsLeaves)
{
    struct Case {
        const char* name;
        Bytes block;
        int topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"P=1", kOneValue, 7, 7, 7, 7},           {"P=2", kTwoValues, 9, 5, 5, 9},
        {"P=3", kThreeValues, 13, 11, 12, 13},    {"P=5", kFiveValues, 2, 3, 4, 5},
        {"P=17", SeventeenValues(), 4, 9, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(3, c.block);
        codec.InvalidateCache();
        EXPECT_EQ(At(0, 0), c.topLeft);
        EXPECT_EQ(At(31, 0), c.topRight);
        EXPECT_EQ(At(0, 31), c.bottomLeft);
        EXPECT_EQ(At(31, 31), c.bottomRight);
        EXPECT_EQ(At(15, 15), c.topLeft);
    }
    // The quarters of the bottom-right quadrant of the 2-bit block, after a tree that ended one
    // bit past a byte.
    Load(3, kThreeValues);
    codec.InvalidateCache();
    EXPECT_EQ(At(16, 16), 13);
    EXPECT_EQ(At(24, 16), 11);
    EXPECT_EQ(At(16, 24), 12);
    EXPECT_EQ(At(24, 24), 13);
}

TEST_F(MapCodec, TheLastLeafIsTheTopLeftAndGivesTheCornerLight)
{
    Load(3, kTwoValues);
    codec.DecompressBlock(0, 0, 3);
    EXPECT_EQ(CGameMapCodec::nLeafCount, 4);
    EXPECT_EQ(CGameMapCodec::LeafLight[0], 10);
    EXPECT_EQ(CGameMapCodec::LeafLight[1], 20);
    EXPECT_EQ(CGameMapCodec::LeafLight[2], 30);
    EXPECT_EQ(CGameMapCodec::LeafLight[3], 40);
    codec.BottomRightDraw(0, 0, 5);
    EXPECT_EQ(CGameMapCodec::ShadowBuffer[32 * 64 + 32], 40);
}

TEST_F(MapCodec, TheLookupKeepsOneBlockUntilADrawSpoilsIt)
{
    // Level 0: block column 935 holds the two-value block, every other the one-value block.
    Load(0, kOneValue, kTwoValues, 935);
    codec.InvalidateCache();
    EXPECT_EQ(codec.GetId(CPoint(5, 5), 0), 7);
    // Row 0 answers 0 and leaves the cached block alone.
    EXPECT_EQ(codec.GetId(CPoint(40, 0), 0), 0);
    EXPECT_EQ(CGameMapCodec::IdPalette[0], 7);
    // x = -1 is column 29951, the last block column's top-right quarter.
    EXPECT_EQ(codec.GetId(CPoint(-1, 5), 0), 5);
    EXPECT_EQ(codec.GetId(CPoint(29951, 20), 0), 9);
    // A block decoded for drawing replaces the buffers; the draw marks the cache.
    EXPECT_EQ(codec.GetId(CPoint(33, 5), 0), 7);
    codec.DecompressBlock(29951, 5, 0);
    codec.BlockId(0, 0, 5);
    codec.InvalidateCache();
    EXPECT_EQ(codec.GetId(CPoint(34, 5), 0), 7);
}

TEST_F(MapCodec, BadBlocksReadAsProvinceZero)
{
    Bytes longPalette;
    for (int i = 0; i < 513; ++i) {
        longPalette.push_back(0x01);
        longPalette.push_back(0x00);
    }
    longPalette.push_back(0x00);
    Bytes badIndex = kThreeValues;
    badIndex[8] = 0x87; // the first leaf (bottom-right's bottom-right) takes index 3 of 3
    Bytes shortBlock(kThreeValues.begin(), kThreeValues.end() - 4);
    // A border code naming position 9 - 4 of a palette of two.
    const Bytes farBorder = {0x07, 0x00, 0x00, 0xC9, 0x01, 0x09, 0x0A, 0xE5, 0xA1};
    struct Case {
        const char* name;
        Bytes block;
        int sx, sy, expected;
    };
    const Case cases[] = {
        {"more than 512 palette values", longPalette, 3, 3, 0},
        {"a leaf index past the palette", badIndex, 28, 28, 0},
        {"sections past the data", shortBlock, 3, 3, 0},
        {"a border code outside the palette", farBorder, 0, 0, 0},
        {"the rest of that block", farBorder, 31, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(3, c.block);
        codec.InvalidateCache();
        EXPECT_EQ(At(c.sx, c.sy), c.expected);
    }
}

TEST_F(MapCodec, BorderCodesShowOwnerBordersOnlyWithTheModesFlag)
{
    test_support::ProvinceRecords records;
    records[7]._nOwner = 3;
    records[8]._nOwner = 0;
    records[7].SetViewable(true);
    records[7].SetNeighborTable(std::make_unique<Adjacent[]>(1), 1, 1);
    records[7]._pNeighbors[0].province = 8;
    // Palette: province 7, then the border code j = 4 (position 0), k = 0, variant 1, bit 14.
    const Bytes block = {0x07, 0x00, 0x01, 0xC4, 0x01, 0x09, 0x0A, 0xE5, 0xA1};
    Load(3, block);
    CGameMapBase::MapMode.flags = 0;
    codec.InvalidateCache();
    EXPECT_EQ(At(0, 0), 7);
    CGameMapBase::MapMode.flags = 0x4000;
    codec.InvalidateCache();
    EXPECT_EQ(At(0, 0), 2864); // viewable, variant 1
    records[7].SetViewable(false);
    codec.InvalidateCache();
    EXPECT_EQ(At(0, 0), 2866);
    records[8]._nOwner = 3; // one owner: no border
    codec.InvalidateCache();
    EXPECT_EQ(At(0, 0), 7);
    // Without a leading neighbour the code is the province itself.
    records[8]._nOwner = 0;
    records[7]._nNeighborCount = 0;
    codec.InvalidateCache();
    EXPECT_EQ(At(0, 0), 7);
}

// The message of the data error that the call stops with; empty when it does not stop.
template <class F>
std::string FatalOf(F call)
{
    script_test::CatchFatal catching;
    try {
        call();
    } catch (const script_test::Fatal& fatal) {
        return fatal.message;
    }
    return "";
}

TEST_F(MapCodec, LightMapsOfTheWrongShapeAreDataErrors)
{
    const std::string good = LightMapFile(3, kOneValue);
    const char* name = "map\\lightmap4.tbl";
    std::string file = good;
    file.pop_back();
    EXPECT_NE(
        FatalOf([&] { CGameMapCodec::LoadLightMap(3, file.data(), file.size(), name); }).find(name),
        std::string::npos);
    file = good;
    file[0] = 6; // the first block's offset is the data size
    EXPECT_NE(FatalOf([&] {
                  CGameMapCodec::LoadLightMap(3, file.data(), file.size(), name);
              }).find("outside"),
              std::string::npos);
    EXPECT_EQ(FatalOf([&] { CGameMapCodec::LoadLightMap(3, good.data(), good.size(), name); }), "");
    const std::string grid(100, '\0');
    EXPECT_NE(FatalOf([&] {
                  CGameMapCodec::LoadIdGrid(grid.data(), grid.size(), "map\\idgrid.tbl");
              }).find("idgrid"),
              std::string::npos);
}

} // namespace
