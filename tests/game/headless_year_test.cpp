// A year of the generated sample as an unattended game: every country a computer's, the days
// advanced by the host's date event through the scheduler and the dispatch, as the frame does.
// The saved game must survive a reload byte for byte, and must not depend on how many frame
// ticks and animation ticks a machine happened to see between the events.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/unit.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";
// The save names itself (its options file), so both saves go to the same file.
constexpr char kSave[] = "scenarios\\save games\\year.qzg";

// Where two saves first part, with the text around it.
std::string Difference(const std::string& a, const std::string& b)
{
    const size_t at = static_cast<size_t>(
        std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const size_t from = at < 80 ? 0 : at - 80;
    return "the saves differ from byte " + std::to_string(at) + " of " + std::to_string(a.size()) +
           " and " + std::to_string(b.size()) + ":\n" + a.substr(from, 160) + "\n---\n" +
           b.substr(from, 160);
}

std::string ReadSave(const char* file)
{
    std::string path = file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return script_test::ReadFile(DataPath(path));
}

// The loaded game's start is served, then the clock started, as the first frames do.
void StartClock()
{
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpGame->_isStarted);
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
}

// A scenario or saved game built as a game with no local player, started, its clock running.
void BuildUnattendedGame(const char* file, unsigned seed)
{
    CLexer::InitTokens();
    gGlobal.Init();
    ASSERT_TRUE(InitTimer(15));
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    std::srand(seed);
    gpGame = new CQZGame(file, 0);
    gWait = true;
    StartClock();
}

// Serves what is due; with `ticks` each event is followed by a frame tick and an animation
// tick, as a machine drawing between the events sees them.
void Serve(bool ticks)
{
    if (!ticks) {
        gEventScheduler.ProcessAll();
    } else {
        while (gEventScheduler.ProcessNext()) {
            ProcessLocalEvent(new CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
            ProcessLocalEvent(new CQZAnimTickEvent(CQZEVT_TICK_ANIMATIONS, 1));
        }
    }
    gEventScheduler.EmptyExternalList();
}

// The host's advance of one day, as its clock posts it.
void AdvanceDays(int days, bool ticks)
{
    for (int day = 0; day < days; ++day) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        Serve(ticks);
    }
}

// What the economy must hold after any number of days; failures name the first offender.
void ExpectSoundEconomy()
{
    // Every building that employs pops: the provinces' RGOs, the states' factories and the
    // countries' own buildings.
    std::map<const CPop*, int> listed;
    std::map<const CPop*, const CBuilding*> holder;
    int buildings = 0;
    auto note = [&](const CBuilding* building) {
        if (building == nullptr)
            return;
        ++buildings;
        for (const CPop* pop : *building) {
            ++listed[pop];
            holder[pop] = building;
        }
    };
    for (int number = 0; number < kProvinceCount; ++number)
        note(CProvince::GetProvince(number)->_pRGO);
    for (const CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        for (const auto& state : country->_States)
            for (const CBuilding* factory : state->_Factories)
                note(factory);
        for (const auto& building : country->_Factories)
            note(building.get());
    }
    EXPECT_GT(buildings, 0);

    int pops = 0;
    int employed = 0;
    for (int number = 0; number < kProvinceCount; ++number) {
        for (const CPop* pop : CProvince::GetProvince(number)->_Pops) {
            ++pops;
            EXPECT_GE(pop->_vSize, 0.0f) << "province " << number;
            EXPECT_LE(pop->_vSize, 1.0f) << "province " << number;
            const auto seen = listed.find(pop);
            const int lists = seen != listed.end() ? seen->second : 0;
            EXPECT_LE(lists, 1) << "a pop of province " << number << " works in " << lists
                                << " buildings";
            if (pop->_pEmployer != nullptr) {
                ++employed;
                EXPECT_EQ(lists, 1)
                    << "a pop of province " << number << " names an employer that does not list it";
                if (lists == 1)
                    EXPECT_EQ(holder[pop], pop->_pEmployer) << "province " << number;
            } else {
                EXPECT_EQ(lists, 0) << "a pop of province " << number
                                    << " is listed by a building it does not name";
            }
        }
    }
    EXPECT_GT(pops, 0);
    EXPECT_GT(employed, 0);
    // No building lists a pop that no province holds.
    int provinceLess = 0;
    for (const auto& [pop, count] : listed)
        provinceLess +=
            pop->_pProvince != nullptr && pop->_pProvince->_Pops.Contains(const_cast<CPop*>(pop))
                ? 0
                : count;
    EXPECT_EQ(provinceLess, 0);

    const CWorldMarket* market = CWorldMarket::Get();
    ASSERT_NE(market, nullptr);
    for (int good = 1; good < CWorldMarket::kGoods; ++good) {
        EXPECT_GE(market->_vPrice[good], 0.5f) << "good " << good;
        EXPECT_LE(market->_vPrice[good], 999.0f) << "good " << good;
        EXPECT_GE(market->_vPool[good], 0.0f) << "good " << good;
        EXPECT_LE(market->_vPool[good], 99999.0f) << "good " << good;
    }
}

// The random generator serves only the host's own decisions and is in no save: a game loaded
// from a file starts it from a fixed seed, so that two loads of one file can be compared.
constexpr unsigned kLoadSeed = 2;

// Saves the game and loads it from that file, as a load between frames does; answers the save.
std::string SaveAndReload()
{
    std::string saved;
    [&] {
        ASSERT_TRUE(gpGame->SaveAs(kSave));
        saved = ReadSave(kSave);
        std::srand(kLoadSeed);
        gpGame->ReLoad(kSave);
        StartClock();
    }();
    return saved;
}

// Starts a clean world on the manual clock; `Finish` cleans it up again.
void Begin()
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
}

void Finish()
{
    ResetGame();
    host::clock::useReal();
}

// One unattended year; answers its save. With `reloaded` the game is then saved, loaded from
// that file and saved again, and the second save goes there.
std::string PlayYear(int days, bool ticks, std::string* reloaded)
{
    Begin();
    std::string first;
    [&] {
        BuildUnattendedGame(kSample, 1);
        const CDate start = gpTimer->_Date;
        AdvanceDays(days, ticks);
        EXPECT_EQ(gpTimer->_Date.GetDayNumber() - start.GetDayNumber(), days);
        if (reloaded == nullptr) {
            ASSERT_TRUE(gpGame->SaveAs(kSave));
            first = ReadSave(kSave);
            return;
        }
        ExpectSoundEconomy();
        first = SaveAndReload();
        ASSERT_TRUE(gpGame->SaveAs(kSave));
        *reloaded = ReadSave(kSave);
    }();
    Finish();
    return first;
}

// Plays `before` days, saves and reloads in the same program, plays `after` days; answers the
// last save, and the save it reloaded in `middle`.
std::string PlayWithReload(int before, int after, std::string& middle)
{
    Begin();
    std::string last;
    [&] {
        BuildUnattendedGame(kSample, 1);
        AdvanceDays(before, false);
        middle = SaveAndReload();
        AdvanceDays(after, false);
        ASSERT_TRUE(gpGame->SaveAs(kSave));
        last = ReadSave(kSave);
    }();
    Finish();
    return last;
}

// Plays `days` days of the saved game `save` in a program that played nothing before.
std::string PlayFromSave(const std::string& save, int days)
{
    Begin();
    std::string last;
    [&] {
        std::string path = kSave;
        std::replace(path.begin(), path.end(), '\\', '/');
        WriteDataFile(path, save);
        BuildUnattendedGame(kSave, kLoadSeed);
        AdvanceDays(days, false);
        ASSERT_TRUE(gpGame->SaveAs(kSave));
        last = ReadSave(kSave);
    }();
    Finish();
    return last;
}

// A year in which every unit that goes back to the country recorded as its controller is
// watched the day after: home again, it must answer to no other country.
std::vector<std::string> UnitsKeptAsLent(int days)
{
    std::vector<std::string> found;
    Begin();
    [&] {
        BuildUnattendedGame(kSample, 1);
        struct Hands {
            int32_t owner, controller;
        };
        const auto units = [] {
            std::map<uint32_t, Hands> seen;
            for (const CQZCountry* country : CQZCountry::_pCountry)
                if (country != nullptr)
                    for (const CQZUnit* unit : country->_UnitList)
                        seen[unit->GetID().number] = {unit->_nOwner, unit->_nController};
            return seen;
        };
        std::map<uint32_t, Hands> before = units();
        for (int day = 0; day < days; ++day) {
            AdvanceDays(1, false);
            std::map<uint32_t, Hands> now = units();
            for (const auto& [id, hands] : now) {
                const auto was = before.find(id);
                if (was == before.end() || was->second.owner == hands.owner ||
                    was->second.controller != hands.owner)
                    continue;
                if (hands.controller != kNoController)
                    found.push_back("unit " + std::to_string(id) + " home in " +
                                    std::to_string(hands.owner) + " on day " +
                                    std::to_string(day) + " still answers to " +
                                    std::to_string(hands.controller));
            }
            before = std::move(now);
        }
    }();
    Finish();
    return found;
}

class HeadlessYear : public ::testing::Test {
protected:
    static constexpr int kYear = 360;

    // The plain year is played once for the suite.
    static const std::string& PlainYear()
    {
        static const std::string save = [] {
            std::string again;
            std::string first = PlayYear(kYear, false, &again);
            EXPECT_FALSE(first.empty());
            if (first != again)
                ADD_FAILURE() << "saved, reloaded and saved again: " << Difference(first, again);
            return first;
        }();
        return save;
    }
};

TEST_F(HeadlessYear, AYearKeepsTheEconomySoundAndSurvivesAReloadByteForByte)
{
    EXPECT_FALSE(PlainYear().empty());
}

TEST_F(HeadlessYear, ForcesGoneHomeAnswerToTheirOwnerAlone)
{
    EXPECT_EQ(UnitsKeptAsLent(kYear), std::vector<std::string>{});
}

TEST_F(HeadlessYear, FrameAndAnimationTicksBetweenTheEventsLeaveTheSameGame)
{
    const std::string& plain = PlainYear();
    const std::string ticked = PlayYear(kYear, true, nullptr);
    if (plain != ticked)
        ADD_FAILURE() << Difference(plain, ticked);
}

// A game saved and loaded again in the same program goes on as the same game loaded by a
// program that played nothing before: the load leaves nothing of the game it replaced.
TEST_F(HeadlessYear, AGameReloadedAtMidYearGoesOnAsTheSameSaveLoadedAfresh)
{
    std::string middle;
    const std::string reloaded = PlayWithReload(kYear / 2, kYear / 2, middle);
    ASSERT_FALSE(middle.empty());
    const std::string fresh = PlayFromSave(middle, kYear / 2);
    if (reloaded != fresh)
        ADD_FAILURE() << Difference(reloaded, fresh);
}

} // namespace
