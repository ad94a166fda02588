/*
 * Checks that a leader who arrives while already commanding a unit is released by it, so that a
 * later assignment leaves him with one unit and the save holds him once. Orders go as events
 * straight to the country's Update, without the scheduler, which lets the test choose their
 * sequence.
 */
#include "country/country.h"
#include "events/event_classes_country.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/unit.h"
#include "support/forces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace forces_test;

namespace {

// Fixture that wraps the two leader events and counts a leader's entries in saved text.
class LeaderCommand : public Forces {
protected:
    void Replace(CQZUnit& unit, const CQZLeader& leader)
    {
        CQZActivateLeaderEvent event(CQZEVT_REPLACE_LEADER, us_->GetID(), unit.GetID(),
                                     leader.GetID());
        us_->Update(&event);
    }
    void Arrive(const CQZLeader& leader)
    {
        // An arrival names no unit: the leader only enters the country's service.
        CQZActivateLeaderEvent event(CQZEVT_ACTIVATE_LEADER, us_->GetID(), DynamicID(NOID),
                                     leader.GetID());
        us_->Update(&event);
    }
    static int Saved(const std::string& text, const CQZLeader& leader)
    {
        // The quotes are part of the search, so a name that merely contains this one is not
        // counted.
        const std::string name = std::string("\"") + leader.GetName() + "\"";
        int count = 0;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            ++count;
        return count;
    }
};

// A leader's arrival may come after the country has put it in command (the automatic
// assignment runs between the request and the arrival): the unit it led must let it go, or
// the next assignment gives it a second unit and the save writes it under both.
TEST_F(LeaderCommand, AnArrivingLeaderLeavesTheUnitItLedSoOneUnitSavesIt)
{
    // The two passes differ in who owns the leader: the unit that was read with him, or the
    // country's list.
    for (const bool fromUnitBlock : {false, true}) {
        SCOPED_TRACE(fromUnitBlock ? "read with the unit" : "in service");
        CQZLandUnit& first = Build<CQZLandUnit>();
        CQZLandUnit& second = Build<CQZLandUnit>();
        CQZLeader* general = nullptr;
        if (fromUnitBlock) {
            first._pOwnCommander = std::make_unique<CQZLeader>();
            general = first._pOwnCommander.get();
        } else {
            general = new CQZLeader;
            us_->_Leaders.emplace_back(general);
        }
        general->Create(CIdentity::GetRandomID());
        general->SetName(fromUnitBlock ? "Read General" : "Pool General");
        general->_nCategory = kGeneral;
        general->SetCountry(us_);
        if (fromUnitBlock) {
            // Links unit and leader in both directions by hand, since no event put this leader in
            // command.
            first._pCommander = general;
            general->SetUnit(&first);
        } else {
            Replace(first, *general);
        }
        ASSERT_EQ(first._pCommander, general);

        Arrive(*general);
        // All the ties must go. The leader is still used below, so a unit that owned him has to
        // hand him over, not destroy him.
        EXPECT_EQ(first._pCommander, nullptr);
        EXPECT_EQ(first._pOwnCommander, nullptr);
        EXPECT_EQ(general->_pUnit, nullptr);

        Replace(second, *general);
        EXPECT_EQ(second._pCommander, general);
        EXPECT_EQ(first._pCommander, nullptr);
        // Both units are written into one text, so a leader saved under each would be counted
        // twice.
        const std::string saved = military_test::Write("landunit", first.GetScript()) +
                                  military_test::Write("landunit", second.GetScript());
        EXPECT_EQ(Saved(saved, *general), 1) << saved;
    }
}

} // namespace
