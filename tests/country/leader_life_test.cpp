#include "country/country.h"
#include "events/event_classes_country.h"
#include "events/event_classes_military.h"
#include "military/leader.h"
#include "military/unit.h"
#include "support/forces.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace forces_test;

constexpr int kThem = 3;

// A leader made as every machine makes one: by the create-leader record.
CQZLeader& NewLeader(CQZCountry& country)
{
    // The host's own copy is gone before the record arrives, as in a game.
    std::unique_ptr<CQZCreateLeaderEvent> create;
    CQZID id;
    {
        CQZLeader made;
        made.Create(CIdentity::GetRandomID());
        id = made.GetID();
        create = std::make_unique<CQZCreateLeaderEvent>(CQZEVT_CREATE_LEADER,
                                                        StaticID(country.GetID()), &made);
    }
    country.Update(create.get());
    CQZLeader* leader = CQZLeader::GetLeader(id);
    EXPECT_NE(leader, nullptr);
    return *leader;
}

// An army that goes over to another country with its commander: the commander's new country
// holds him from then on, and his death there leaves nothing of him in either country.
TEST_F(Forces, ALeaderWhoChangesSidesWithHisArmyIsEndedByHisNewCountryAlone)
{
    CQZCountry& them = Country(kThem);
    CQZLandUnit& army = Build<CQZLandUnit>();
    CQZLeader& leader = NewLeader(*us_);
    const CQZID id = leader.GetID();
    CQZActivateLeaderEvent take(CQZEVT_ACTIVATE_LEADER, StaticID(us_->GetID()), army.GetID(), id);
    us_->Update(&take);
    ASSERT_EQ(army._pCommander, &leader);

    CQZUnitEvent over(CQZEVT_SWITCH_ALLEGIANCE, them.GetID(), army.GetID(), true);
    them.Update(&over);
    ASSERT_EQ(army._nOwner, kThem);
    EXPECT_EQ(army._pCommander, &leader);
    EXPECT_EQ(leader._nCountry, kThem);
    EXPECT_TRUE(us_->_Leaders.empty());
    ASSERT_EQ(them._Leaders.size(), 1u);

    CQZLeaderEvent death(CQZEVT_KILL_LEADER, them.GetID(), id);
    them.Update(&death);
    EXPECT_EQ(CQZLeader::GetLeader(id), nullptr);
    EXPECT_EQ(army._pCommander, nullptr);
    EXPECT_TRUE(them._Leaders.empty());
    EXPECT_TRUE(us_->_Leaders.empty());
}

} // namespace
