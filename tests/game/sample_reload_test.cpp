// The sample scenario played a few days, saved and loaded back by the game's own loading: each
// leader in command leads one unit, before the save and after the reload.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/player_session.h"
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
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "support/scheduled_checks.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSave[] = "scenarios\\save games\\sample_days.qzg";

void StartClock()
{
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpGame->_isStarted);
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
}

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

class SampleReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        host::clock::useManual(0.0);
        Windows::initPerformanceCounter();
        CLexer::InitTokens();
        gGlobal.Init();
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        std::srand(1);
        gpGame = new CQZGame(kSample, 0);
        gWait = true;
        StartClock();
    }
    void TearDown() override
    {
        ResetGame();
        host::clock::useReal();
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

namespace {

constexpr char kLate[] = "scenarios\\sample_1841.qzg";
constexpr char kLateSave[] = "scenarios\\save games\\sample_1841.qzg";

// The player's event windows: each is answered with its first button.
class CFirstButtonView : public CGameView {
public:
    void OpenEventWindow(CQZGameEvent* event) override { shown.push_back(event); }
    void AnswerAll()
    {
        for (CQZGameEvent* event : shown) {
            event->_nDecidingPlayer = GetLocalPlayerCountry();
            event->SetSelection(0);
        }
        shown.clear();
    }
    std::vector<CQZGameEvent*> shown;
};

// France, led on this machine, plays the sample from a few days before its army's event of
// June 1841, with a file of one more event beside the sample's own.
class SampleModelGrant : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string scenario = script_test::ReadFile(DataPath("scenarios/sample.qzg"));
        const std::string start = "startdate = { year = 1836 month = january day = 0 }";
        for (size_t at = scenario.find(start); at != std::string::npos;
             at = scenario.find(start, at))
            scenario.replace(at, start.size(), "startdate = { year = 1841 month = may day = 26 }");
        WriteDataFile("scenarios/sample_1841.qzg",
                      scenario + "event = \"db\\events\\sample_1841_grant.txt\"\n");
        // A grant of a model the unit files lack, on the same day.
        WriteDataFile("db/events/sample_1841_grant.txt", R"(event = {
    id = 9841
    country = FRA
    name = "AI_EVENT"
    date = { year = 1841 month = june day = 0 }
    trigger = { exists = FRA }
    action_a = { command = { type = new_model which = infantry value = 99 } }
}
)");
        ResetGame();
        host::clock::useManual(0.0);
        Windows::initPerformanceCounter();
        SetGameView(&view_);
        CLexer::InitTokens();
        gGlobal.Init();
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        gCountryControl[CCountryDB::TagToID("FRA")] = kControlLocal;
        std::srand(1);
        gpGame = new CQZGame(kLate, 0);
        gWait = true;
        StartClock();
    }
    void TearDown() override
    {
        ResetGame();
        SetGameView(nullptr);
        host::clock::useReal();
    }

    static const CQZCountry& France() { return *CQZCountry::_pCountry[CCountryDB::TagToID("FRA")]; }

    CFirstButtonView view_;
};

TEST_F(SampleModelGrant, TheArmysNewModelIsSavedAndLoadsAgainAndAnUndefinedOneIsRefused)
{
    for (int day = 0; day < 10; ++day) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
        view_.AnswerAll();
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    ASSERT_TRUE(gGlobal._pGameEventServer->HasEventHappened(5005));
    ASSERT_TRUE(gGlobal._pGameEventServer->HasEventHappened(9841));
    EXPECT_TRUE(France().HasModel(DIV_INFANTRY, 2));
    EXPECT_FALSE(France().HasModel(DIV_INFANTRY, 99));
    ASSERT_TRUE(gpGame->SaveAs(kLateSave));

    {
        CatchFatal fatal;
        try {
            gpGame->ReLoad(kLateSave);
        } catch (const Fatal& error) {
            FAIL() << "the save does not load: " << error.message;
        }
    }
    StartClock();
    EXPECT_TRUE(France().HasModel(DIV_INFANTRY, 2));
}

} // namespace
