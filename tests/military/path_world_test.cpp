#include "country/country.h"
#include "engine/reset.h"
#include "military/path.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/area.h"
#include "world/map_province.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

namespace {

bool IsSea(const CProvince& p)
{
    return p._nTopology == 5 || p._nTopology == 6;
}

// Paths across the generated sample world.
class GeneratedWorldPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        CTerrain::Init();
        army_._nOwner = 1;
        fleet_._nOwner = 1;
    }
    void TearDown() override { ResetGame(); }

    static CProvince& P(int number) { return *CProvince::GetProvince(number); }

    // The first province from `from` on, stepping by `step`, that the test takes.
    template <class Test>
    static CProvince& First(int from, int step, Test test)
    {
        for (int p = from; p > 0 && p < kProvinceCount; p += step) {
            if (test(P(p)) && P(p)._nNeighborCount > 0)
                return P(p);
        }
        return P(0);
    }

    static int DirtyProvince()
    {
        for (int i = 0; i < kProvinceCount; ++i) {
            const CProvince& p = P(i);
            if (p._pPathPrev != nullptr || p._vPathCost != 0 || p._vPathEstimate != 0 ||
                p._nPathOpen != 0 || p._nPathAtSea != 0)
                return i;
        }
        return 0;
    }

    // Every step is a searched neighbour of the one before.
    static void ExpectSteps(const CQZPath& path, CProvince& start)
    {
        const CProvince* previous = &start;
        for (CProvince& step : path) {
            bool neighbour = false;
            for (int i = 0; i < previous->_nNeighborCount; ++i)
                neighbour = neighbour || previous->_pNeighbors[i].province == step.GetNumber();
            EXPECT_TRUE(neighbour) << previous->GetNumber() << " to " << step.GetNumber();
            previous = &step;
        }
    }

    CQZLandUnit army_;
    CQZNavalUnit fleet_;
};

TEST_F(GeneratedWorldPaths, CornerToCornerByLandAndBySea)
{
    CProvince& landStart = First(119, 1, [](const CProvince& p) { return p.IsLand(); });
    CProvince& landGoal =
        First(kProvinceCount - 1, -1, [](const CProvince& p) { return p.IsLand(); });
    CQZLandPath land;
    ASSERT_TRUE(land.Find(&army_, landStart, landGoal));
    ExpectSteps(land, landStart);
    for (CProvince& step : land)
        EXPECT_TRUE(step.IsLand()) << step.GetNumber();
    EXPECT_EQ(&*land.Tail(), &landGoal);
    EXPECT_EQ(DirtyProvince(), 0);

    // The open sea of the northern and western edges joins the top right and the bottom left.
    CProvince& seaStart = P(117);
    CProvince& seaGoal = First(kProvinceCount - 1, -1, [](const CProvince& p) {
        return IsSea(p) && (p.GetNumber() - 1) % 117 == 0;
    });
    ASSERT_TRUE(IsSea(seaStart));
    CQZNavalPath naval;
    ASSERT_TRUE(naval.Find(&fleet_, seaStart, seaGoal));
    ExpectSteps(naval, seaStart);
    for (CProvince& step : naval)
        EXPECT_TRUE(IsSea(step)) << step.GetNumber();
    EXPECT_EQ(DirtyProvince(), 0);

    // A sea province beyond every fleet's reach: a lake among land, searched out in vain.
    CProvince& lake = First(kProvinceCount - 1, -1, [](const CProvince& p) {
        if (p._nTopology != 6)
            return false;
        for (int i = 0; i < p._nNeighborCount; ++i) {
            if (!CProvince::GetProvince(p._pNeighbors[i].province)->IsLand())
                return false;
        }
        return true;
    });
    ASSERT_NE(lake.GetNumber(), 0);
    EXPECT_FALSE(naval.Find(&fleet_, seaStart, lake));
    EXPECT_TRUE(naval.IsEmpty());
    EXPECT_EQ(DirtyProvince(), 0);
}

} // namespace

namespace {

// The canal 1002 on the generated map: shut while its flag is off, and while the controller of
// the land that guards it, 1322, fights the unit's owner.
TEST_F(GeneratedWorldPaths, TheCanalOpensByItsFlagAndItsGuardsPeace)
{
    CQZCountry us(1);
    CQZCountry guard(2);
    CQZCountry::_pCountry[1] = &us;
    CQZCountry::_pCountry[2] = &guard;
    P(1322).SetOwner(2);
    P(1322).InitController(2);
    CProvince& canal = P(1002);
    for (CQZUnit* unit : {static_cast<CQZUnit*>(&army_), static_cast<CQZUnit*>(&fleet_)}) {
        SCOPED_TRACE(unit->isNavalUnit() ? "fleet" : "army");
        canal._bCanal = false;
        EXPECT_FALSE(unit->HaveAccess(canal));
        P(1322).InitController(1); // held by the owner itself, still shut
        EXPECT_FALSE(unit->HaveAccess(canal));
        P(1322).InitController(2);
        canal._bCanal = true;
        EXPECT_TRUE(unit->HaveAccess(canal));
        us.GetRelation(2)._bAtWar = true;
        guard.GetRelation(1)._bAtWar = true;
        EXPECT_FALSE(unit->HaveAccess(canal));
        us.GetRelation(2)._bAtWar = false;
        guard.GetRelation(1)._bAtWar = false;
    }
    CQZCountry::_pCountry[1] = nullptr;
    CQZCountry::_pCountry[2] = nullptr;
}

} // namespace
