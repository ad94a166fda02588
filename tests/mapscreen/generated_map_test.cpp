/*
 * Checks a generated world's light maps through the codec's province lookup: the grid sizes, the
 * province at each cell centre, and the ids on a rim between two owners. The codec keeps its last
 * decoded block, so the tests invalidate it before each zoom and after an owner change.
 */
#include "map_world_fixture.h"

namespace {

using GeneratedMapFiles = GeneratedMap;

TEST_F(GeneratedMapFiles, TheLightMapsHaveTheirGrids)
{
    // Rows and columns halve per zoom while a block's world size doubles: 936 * 32 and 117 * 256
    // both span 29952 pixels.
    static const int kRows[4] = {360, 180, 90, 45};
    static const int kColumns[4] = {936, 468, 234, 117};
    for (int z = 0; z < 4; ++z) {
        EXPECT_EQ(CGameMapCodec::Trees[z].offsets.size(),
                  static_cast<size_t>(kRows[z]) * kColumns[z]);
        EXPECT_FALSE(CGameMapCodec::Trees[z].data.empty());
    }
}

TEST_F(GeneratedMapFiles, EveryCellCentreIsItsProvinceAtEveryZoom)
{
    CGameMapBase::MapMode.flags = 0; // no owner borders
    for (int z = 0; z < 4; ++z) {
        CGameMap::Codec.InvalidateCache();
        for (int cell = 0; cell < 117 * 45; ++cell) {
            const CPoint centre((cell % 117) * 256 + 128, (cell / 117) * 256 + 128);
            const int id = CGameMap::Codec.GetId(centre, z);
            // Provinces fill the cells row by row from 1, so cell 118 centres on (384, 384) and
            // holds province 119; leftover cells need only topology 5.
            if (cell < kProvinceCount - 1)
                ASSERT_EQ(id, cell + 1) << "zoom " << z << " cell " << cell;
            else
                ASSERT_EQ(P(id)._nTopology, 5) << "zoom " << z << " cell " << cell;
        }
    }
}

TEST_F(GeneratedMapFiles, RimsBetweenOwnersAreBorders)
{
    // Two land provinces side by side in one row, no river between.
    int left = 0;
    // A multiple of 117 ends its row, so its successor lies in the next row and shares no side
    // rim.
    for (int n = 1; n + 1 < kProvinceCount && left == 0; ++n)
        if (P(n).IsLand() && P(n + 1).IsLand() && P(n)._nTopology != 7 &&
            P(n + 1)._nTopology != 7 && n % 117 != 0)
            left = n;
    ASSERT_NE(left, 0);
    const CPoint rim(((left - 1) % 117) * 256 + 252, ((left - 1) / 117) * 256 + 100);
    P(left)._nOwner = P(left)._nController = 1;
    P(left + 1)._nOwner = P(left + 1)._nController = 2;
    CGameMapProvince::nSelected = 0;
    CGameMap::SetColorCoding(0, 0);
    for (int z = 0; z < 2; ++z) {
        CGameMap::Codec.InvalidateCache();
        const int id = CGameMap::Codec.GetId(rim, z);
        EXPECT_GE(id, 2864) << z;
        EXPECT_LE(id, 2867) << z;
    }
    // With one owner on both sides, the same rim point reads as the province itself.
    P(left + 1)._nOwner = P(left + 1)._nController = 1;
    CGameMap::Codec.InvalidateCache();
    EXPECT_EQ(CGameMap::Codec.GetId(rim, 0), left);
}

} // namespace
