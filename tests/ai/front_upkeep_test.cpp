/*
 * Runs the king's upkeep of fronts on a one-row map and checks which fronts remain, which
 * provinces and armies they hold, and whether the provinces point back to the right front. A test
 * builds the row, runs Init and declares a war, and then UpdateFronts or a change of controller
 * does the work. Canceled fronts are still read through old pointers, so cancellation must not
 * free them at once.
 */
#include "ai/fronts_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ai_test;

class FrontUpkeepTest : public FrontsWorld {
protected:
    // Takes a snapshot of pointers the fixture does not own. Call it again after an upkeep, which
    // can add and drop fronts.
    std::vector<CFront*> Fronts()
    {
        std::vector<CFront*> fronts;
        for (CFront* front : *King().GetFrontList())
            fronts.push_back(front);
        return fronts;
    }
    // Keeps the order of the records, so comparisons check the order as well as the contents.
    static std::vector<int> Provinces(const CFront& front)
    {
        std::vector<int> provinces;
        for (const CFrontProvince* record : front)
            provinces.push_back(record->_nProvince);
        return provinces;
    }
};

TEST_F(FrontUpkeepTest, AFrontThatTickedFiftyOneTimesIsRebuiltFromTheThreats)
{
    Build("....-");
    CQZLandUnit& army = Army(4, 2);
    ai_->Init();
    FullWar(*ai_, *them_);
    King().UpdateFronts();
    ASSERT_EQ(Fronts().size(), 1u);
    CFront* front = Fronts()[0];
    EXPECT_EQ(Provinces(*front), (std::vector<int>{4}));
    EXPECT_EQ(P(4)._pFront, front);
    EXPECT_TRUE(front->_Armies.Contains(&army));
    const CQZID old = front->GetID();

    // The count is written by hand to reach the edge: at 50 the front is kept with its ID, at 51
    // it is replaced.
    front->_nTickCount = 50;
    King().UpdateFronts();
    ASSERT_EQ(Fronts().size(), 1u);
    EXPECT_EQ(Fronts()[0]->GetID(), old);

    front->_nTickCount = 51;
    King().UpdateFronts();
    EXPECT_TRUE(front->IsCanceled());
    ASSERT_EQ(Fronts().size(), 1u);
    CFront* rebuilt = Fronts()[0];
    EXPECT_NE(rebuilt->GetID(), old);
    EXPECT_EQ(rebuilt->_nTickCount, 0);
    EXPECT_EQ(Provinces(*rebuilt), (std::vector<int>{4}));
    EXPECT_TRUE(rebuilt->_Armies.Contains(&army));
}

TEST_F(FrontUpkeepTest, OnlyARealThreatMakesAFront)
{
    struct Case {
        const char* name;
        bool allied, war, colonial, primitive, attrition;
        bool front;
    };
    const Case cases[] = {
        {"allied neighbour", true, false, false, false, false, false},
        {"at peace", false, false, false, false, false, false},
        {"full war", false, true, false, false, false, true},
        {"full war, attrition", false, true, false, false, true, false},
        {"colonial war", false, true, true, false, false, false},
        {"colonial war, primitive enemy", false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each case first takes that world down; the last one
        // is left for gtest's own TearDown.
        TearDown();
        SetUp();
        Build("....-");
        ai_->Init();
        if (c.allied)
            ai_->GetRelation(kThem)._bAllied = them_->GetRelation(kUs)._bAllied = true;
        if (c.war)
            FullWar(*ai_, *them_, c.colonial);
        them_->_bPrimitive = c.primitive;
        // The war is the same as in the plain full war case, so zero sustainability is what
        // prevents the front.
        if (c.attrition)
            P(4)._nLifeSustainability = 0;
        King().UpdateFronts();
        EXPECT_EQ(!Fronts().empty(), c.front);
        EXPECT_EQ(P(4)._pFront != nullptr, c.front);
    }
}

TEST_F(FrontUpkeepTest, TwoFrontsTouchingANewlyThreatenedProvinceMergeIntoTheLarger)
{
    // Ours 2 to 4 between the human's 1 and 5.
    Build("-...-");
    // Each front will hold one province, so what tells them apart is 1 division against 3.
    CQZLandUnit& small = Army(2, 1);
    CQZLandUnit& large = Army(4, 3);
    ai_->Init();
    FullWar(*ai_, *them_);
    King().UpdateFronts();
    ASSERT_EQ(Fronts().size(), 2u);
    CFront* west = P(2)._pFront;
    CFront* east = P(4)._pFront;
    ASSERT_NE(west, east);
    EXPECT_EQ(P(3)._pFront, nullptr);

    // The enemy lays siege to 2: 3 is threatened and touches both fronts.
    P(2)._vOccupation = 0.5f;
    King().UpdateFronts();
    ASSERT_EQ(Fronts().size(), 1u);
    EXPECT_EQ(Fronts()[0], east);
    EXPECT_TRUE(west->IsCanceled());
    // East keeps its own record first, then come 2 from west and the newly threatened 3.
    EXPECT_EQ(Provinces(*east), (std::vector<int>{4, 2, 3}));
    for (int n : {2, 3, 4})
        EXPECT_EQ(P(n)._pFront, east) << n;
    EXPECT_TRUE(east->_Armies.Contains(&small));
    EXPECT_TRUE(east->_Armies.Contains(&large));
}

TEST_F(FrontUpkeepTest, ALostProvinceMovesTheFrontBack)
{
    Build("....-");
    ai_->Init();
    FullWar(*ai_, *them_);
    King().UpdateFronts();
    ASSERT_EQ(P(4)._pFront != nullptr, true);
    P(4).InitController(kThem);
    // No UpdateFronts follows, so the change of controller itself must take 4 out and put 3 in.
    King().NotifyProvinceControllerChanged(*ai_, P(4));
    EXPECT_EQ(P(4)._pFront, nullptr);
    ASSERT_NE(P(3)._pFront, nullptr);
    EXPECT_EQ(Provinces(*P(3)._pFront), (std::vector<int>{3}));
}

TEST_F(FrontUpkeepTest, AProvinceNoLongerThreatenedLeavesItsFront)
{
    Build("....-");
    ai_->Init();
    FullWar(*ai_, *them_);
    King().UpdateFronts();
    ASSERT_EQ(Fronts().size(), 1u);
    CFront* front = Fronts()[0];
    // Peace: the front loses its province and is dissolved.
    for (CQZCountry* country : {static_cast<CQZCountry*>(ai_), them_}) {
        country->_pDiplomacy->_Relations[country == ai_ ? kThem : kUs]._bAtWar = false;
        country->_pDiplomacy->_bAtWar = false;
        country->_pDiplomacy->_bAtFullWar = false;
    }
    // FullWar made both flags and a war record, so peace has to remove both.
    DeleteAll(gGlobal._Wars);
    King().UpdateFronts();
    EXPECT_TRUE(Fronts().empty());
    EXPECT_TRUE(front->IsCanceled());
    EXPECT_EQ(P(4)._pFront, nullptr);
}

} // namespace
