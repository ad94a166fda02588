// The sample scenario played a few days, saved and loaded back by the game's own loading: each
// leader in command leads one unit, before the save and after the reload.
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/records_general.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "history/game_event_server.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "support/scheduled_checks.h"
#include "unattended_start.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSave[] = "scenarios\\save games\\sample_days.qzg";

// Each leader in command, by identity number, with the number of units that name it.
std::map<unsigned long, int> Commanders()
{
    std::map<unsigned long, int> count;
    for (int c = 1; c < kCountryCount; ++c) {
        if (const CQZCountry* country = CQZCountry::_pCountry[c]) {
            for (const CQZUnit* unit : country->_UnitList)
                if (unit->_pCommander != nullptr)
                    ++count[unit->_pCommander->GetID().number];
        }
    }
    return count;
}

class SampleReload : public OneMachineTest {
protected:
    void SetUp() override
    {
        OneMachineTest::SetUp();
        StartGame(kSample);
    }
};

TEST_F(SampleReload, AFewDaysSaveAndLoadBackWithEachLeaderInOneUnit)
{
    for (int day = 0; day < 5; ++day) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    const std::map<unsigned long, int> before = Commanders();
    ASSERT_FALSE(before.empty()) << "no leader took command";
    for (const auto& [leader, units] : before)
        EXPECT_EQ(units, 1) << "leader " << leader;
    ASSERT_TRUE(gpGame->SaveAs(kSave));

    gpGame->ReLoad(kSave);
    StartClock();
    EXPECT_EQ(Commanders(), before);
}

// France's historical event of 3 January fires, is remembered, and a reload of the save
// schedules no second check of it.
TEST_F(SampleReload, AnEventThatHappenedIsNotScheduledAgainAfterTheReload)
{
    for (int day = 0; day < 5; ++day) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    ASSERT_TRUE(gGlobal._pGameEventServer->HasEventHappened(5001));
    ASSERT_TRUE(gpGame->SaveAs(kSave));

    gpGame->ReLoad(kSave);
    StartClock();
    EXPECT_TRUE(gGlobal._pGameEventServer->HasEventHappened(5001));
    EXPECT_EQ(ScheduledChecksOf(5001), 0) << "the reload schedules the event that happened";
}

} // namespace

// The sample's own objects hold numbers of the host's kind: the numbers the game hands out next
// must lie above all of them, or a long game stops on a number that already exists.
TEST_F(SampleReload, NumbersHandedOutLieAboveEveryNumberTheScenarioHolds)
{
    CQZID highest[1];
    CIdentity::GetCounters(highest, 1);
    ASSERT_EQ(CIdentity::CurrentID.type, highest[0].type);
    EXPECT_GE(CIdentity::CurrentID.number, highest[0].number);
    const CQZID next = CIdentity::GetRandomID();
    EXPECT_EQ(CIdentity::GetObjectFromID(next), nullptr);
}

// An alliance left without an offer or a second member waits for the next frame to go, and the
// save leaves it out. Saved by a machine that draws no frames, its number is not the header's
// highest identity either, and the game loaded back saves alike.
TEST_F(SampleReload, ASpentAllianceLeavesTheSaveAndItsHeaderAlike)
{
    auto read = [] {
        std::string path = kSave;
        std::replace(path.begin(), path.end(), '\\', '/');
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    auto* spent = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    gGlobal._Alliances.Append(spent);
    ASSERT_FALSE(spent->IsValid());
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    const std::string first = read();
    ASSERT_FALSE(first.empty());

    gpGame->ReLoad(kSave);
    StartClock();
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    // Compared whole: the difference would print the two saves.
    EXPECT_TRUE(read() == first) << "the save loaded back saves otherwise";
}
