/*
 * Follows a leader out of one country into another and on to his death there. Events are handed
 * straight to the Update of the country concerned, and the test then compares the leader pools of
 * both countries with the army's commander pointer. Two ways of changing hands run through the
 * same closing checks.
 */
#include "country/country.h"
#include "events/event_classes_country.h"
#include "events/event_classes_military.h"
#include "military/leader.h"
#include "military/unit.h"
#include "support/forces.h"
#include "support/new_leader.h"

#include <gtest/gtest.h>

namespace {

using namespace forces_test;

constexpr int kThem = 3;

// Our leader comes into another country's hands, with his army or named to one of theirs: their
// pool holds him from then on, ours lets him go, and his death there leaves nothing of him in
// either country.
TEST_F(Forces, ALeaderInAnotherCountrysHandsIsHeldAndEndedThereAlone)
{
    enum class Way {
        kArmyGoesOver,
        kNamedToTheirArmy
    };
    // Both rounds use the same two countries, so each must end with empty pools for the count of
    // one leader to hold in the next.
    for (const Way way : {Way::kArmyGoesOver, Way::kNamedToTheirArmy}) {
        SCOPED_TRACE(way == Way::kArmyGoesOver ? "army goes over" : "named to their army");
        CQZCountry& them = Country(kThem);
        CQZLandUnit& ours = Build<CQZLandUnit>();
        CQZLeader& leader = test_support::NewLeader(*us_);
        const CQZID id = leader.GetID();
        // He commands our army first, so in the second way he is named to their army while ours
        // still has him.
        CQZActivateLeaderEvent take(CQZEVT_ACTIVATE_LEADER, StaticID(us_->GetID()), ours.GetID(),
                                    id);
        us_->Update(&take);
        ASSERT_EQ(ours._pCommander, &leader);

        CQZUnit* commanded = &ours;
        if (way == Way::kArmyGoesOver) {
            CQZUnitEvent over(CQZEVT_SWITCH_ALLEGIANCE, them.GetID(), ours.GetID(), true);
            them.Update(&over);
            ASSERT_EQ(ours._nOwner, kThem);
        } else {
            const DynamicID theirs(CIdentity::GetRandomID());
            them.CreateArmy(theirs, 5);
            commanded = them.GetUnit(theirs);
            ASSERT_NE(commanded, nullptr);
            CQZActivateLeaderEvent name(CQZEVT_REPLACE_LEADER, StaticID(them.GetID()), theirs, id);
            them.Update(&name);
        }
        EXPECT_EQ(commanded->_pCommander, &leader);
        EXPECT_EQ(leader._nCountry, kThem);
        EXPECT_TRUE(us_->_Leaders.empty());
        ASSERT_EQ(them._Leaders.size(), 1u);

        // After this event the leader is gone and his reference must not be used; the checks look
        // him up by id.
        CQZLeaderEvent death(CQZEVT_KILL_LEADER, them.GetID(), id);
        them.Update(&death);
        EXPECT_EQ(CQZLeader::GetLeader(id), nullptr);
        EXPECT_EQ(commanded->_pCommander, nullptr);
        EXPECT_TRUE(them._Leaders.empty());
        EXPECT_TRUE(us_->_Leaders.empty());
    }
}

} // namespace
