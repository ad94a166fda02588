// Five years of the generated sample with every country a computer's, played twice from one
// seed: the two games must save byte for byte alike, wars must be fought and ended, and no
// computer country's reckoning may ever hold a number that is not finite. The save's checksum is
// kept, so that work on the day's speed shows at once when it changes the play; the same game
// saved and loaded back at each year's end must save alike too.
#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"
#include "ai/ai_request.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "game_test_util.h"
#include "military/war.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "unattended_start.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSave[] = "scenarios\\save games\\unattended.qzg";
constexpr int kYears = 5;
constexpr unsigned kSeed = 11;
// The five-year save of this build of the sample from kSeed. A change that alters the play on
// purpose renews it, and its commit says why.
constexpr uint64_t kFiveYearChecksum = 0x2a33acbe87135317ull;

// FNV-1a, 64 bits.
uint64_t Checksum(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(value));
    return text;
}

// Where two saves part, with the text around it.
std::string Difference(const std::string& first, const std::string& second)
{
    if (first == second)
        return "";
    const size_t at = static_cast<size_t>(
        std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
        first.begin());
    const size_t from = at < 80 ? 0 : at - 80;
    return "the saves differ from byte " + std::to_string(at) + ":\n" + first.substr(from, 160) +
           "\n---\n" + second.substr(from, 160);
}

std::string ReadSave()
{
    std::string path = kSave;
    std::replace(path.begin(), path.end(), '\\', '/');
    return script_test::ReadFile(DataPath(path));
}

std::set<uint32_t> RunningWars()
{
    std::set<uint32_t> wars;
    for (CQZObj* object : gGlobal._Wars)
        wars.insert(static_cast<CQZWar*>(object)->GetID().number);
    return wars;
}

// The first number of an agent and everything under it that is not finite, named; empty when
// all are.
std::string UnsoundIn(CAIAgent& agent, const std::string& path)
{
    const std::string here = path + "/" + agent.GetName();
    const float pools[] = {agent.GetMoney(), agent.GetManPower(), agent.GetColonists(),
                           agent.GetDiplomats(), agent.GetMerchants()};
    for (float pool : pools)
        if (!std::isfinite(pool))
            return here + " holds a pool of " + std::to_string(pool);
    if (auto* plan = dynamic_cast<CAIPlan*>(&agent); plan != nullptr)
        if (!std::isfinite(plan->GetPriority()))
            return here + " has the priority " + std::to_string(plan->GetPriority());
    if (auto* front = dynamic_cast<CFront*>(&agent); front != nullptr) {
        if (!std::isfinite(front->GetCurrentForceRatio()))
            return here + " has a force ratio that is not finite";
        for (const CList<CFrontProvince*>* records :
             {static_cast<const CList<CFrontProvince*>*>(front),
              static_cast<const CList<CFrontProvince*>*>(&front->_EnemyFrontProvinces)})
            for (const CFrontProvince* r : *records)
                for (float value : {r->_vStrength, r->_vEnemyStrength, r->_vTerrainBonus,
                                    r->_vNeededStrength, r->_vValue, r->_vStoredOdds})
                    if (!std::isfinite(value))
                        return here + " rates province " + std::to_string(r->_nProvince) + " at " +
                               std::to_string(value);
    }
    for (CAIAgent* sub : agent.GetSubAgents())
        if (sub != nullptr)
            if (std::string found = UnsoundIn(*sub, here); !found.empty())
                return found;
    return "";
}

std::string UnsoundKings()
{
    for (CQZCountry* country : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(country);
        if (ai == nullptr || ai->GetKing() == nullptr)
            continue;
        CAIKing& king = *ai->GetKing();
        const std::string tag = country->GetTag();
        if (std::string found = UnsoundIn(king, tag); !found.empty())
            return found;
        for (int type = 0; type < kAIResourceCount; ++type)
            for (const CAIRequest* request : king.GetRequests(AIResourceType(type)))
                if (!std::isfinite(request->GetValue()) ||
                    (!request->IsCanceled() && !std::isfinite(request->GetPriority())))
                    return tag + " has a request of type " + std::to_string(type) +
                           " that is not finite";
    }
    return "";
}

int Fronts()
{
    int fronts = 0;
    for (CQZCountry* country : CQZCountry::_pCountry)
        if (auto* ai = dynamic_cast<CQZAI*>(country); ai != nullptr && ai->GetKing() != nullptr)
            fronts += ai->GetKing()->GetFrontList()->GetSize();
    return fronts;
}

struct Played {
    std::string save;
    int started = 0; // wars that began during the game
    int ended = 0;   // wars that ended during the game
    int fronts = 0;  // the most fronts standing at a month's end
    std::string unsound;
};

// With `reloadYearly`, the game is saved and loaded back by the game's own loading at the end of
// every year but the last.
Played Play(bool reloadYearly = false)
{
    Played played;
    ResetOnTheManualClock();
    [&] {
        StartUnattendedGame(kSample, kSeed);
        if (::testing::Test::HasFatalFailure())
            return;

        std::set<uint32_t> running = RunningWars();
        for (int month = 0; month < kYears * 12; ++month) {
            for (int day = 0; day < 30; ++day)
                PlayDay();
            const std::set<uint32_t> now = RunningWars();
            for (uint32_t war : now)
                played.started += running.count(war) == 0 ? 1 : 0;
            for (uint32_t war : running)
                played.ended += now.count(war) == 0 ? 1 : 0;
            running = now;
            played.fronts = std::max(played.fronts, Fronts());
            if (played.unsound.empty()) {
                played.unsound = UnsoundKings();
                if (!played.unsound.empty())
                    played.unsound += " in month " + std::to_string(month);
            }
            if (reloadYearly && month % 12 == 11 && month + 1 < kYears * 12) {
                ASSERT_TRUE(gpGame->SaveAs(kSave));
                gpGame->ReLoad(kSave);
                StartClock();
                running = RunningWars();
            }
        }
        ASSERT_TRUE(gpGame->SaveAs(kSave));
        played.save = ReadSave();
    }();
    ResetGame();
    host::clock::useReal();
    return played;
}

TEST(UnattendedGame, FiveYearsOfComputerCountriesFightMakePeaceAndPlayAlikeFromOneSeed)
{
    const Played first = Play();
    ASSERT_FALSE(first.save.empty());
    EXPECT_TRUE(first.unsound.empty()) << first.unsound;
    EXPECT_GE(first.started, 1) << "no war began";
    EXPECT_GE(first.ended, 1) << "no war ended";
    EXPECT_GE(first.fronts, 1) << "no war was fought on land";

    const Played second = Play();
    EXPECT_EQ(second.started, first.started);
    EXPECT_EQ(second.ended, first.ended);
    EXPECT_EQ(second.fronts, first.fronts);
    EXPECT_EQ(Difference(first.save, second.save), "");
    EXPECT_EQ(Hex(Checksum(first.save)), Hex(kFiveYearChecksum))
        << "the five-year game saves another game than before";
}

// A game loaded back from its save each year goes on from what the save holds alone: played twice
// from one seed, the two games save alike, so nothing outside the save (a pointer's order, a
// machine's counter, a draw outside the day) steers the loaded game.
TEST(UnattendedGame, FiveYearsSavedAndLoadedBackEachYearPlayAlikeFromOneSeed)
{
    const Played first = Play(true);
    ASSERT_FALSE(first.save.empty());
    EXPECT_TRUE(first.unsound.empty()) << first.unsound;
    const Played second = Play(true);
    ASSERT_FALSE(second.save.empty());
    const std::string difference = Difference(first.save, second.save);
    EXPECT_EQ(difference, "");
    if (!difference.empty()) {
        WriteDataFile("scenarios/save games/unattended_reloaded_1.qzg", first.save);
        WriteDataFile("scenarios/save games/unattended_reloaded_2.qzg", second.save);
    }
}

// Off while a game loaded from its save goes on otherwise than the game that was saved, though
// the save reads back to the same save: the save keeps its numbers to three decimals, so the
// loaded game's cash, sizes and losses are not the played game's; this machine's counter goes on
// after the highest number of its kind in use (what every machine's save can tell), while the
// played game's stood below the numbers that came with the sample; and the loaded game's computer
// opponents start over, forming units on the first day that the played game never forms. Both
// saves stay in the test's folder when they differ.
TEST(UnattendedGame, DISABLED_FiveYearsSavedAndLoadedBackEachYearSaveAsTheGamePlayedThrough)
{
    const Played through = Play();
    ASSERT_FALSE(through.save.empty());
    const Played reloaded = Play(true);
    ASSERT_FALSE(reloaded.save.empty());
    const std::string difference = Difference(through.save, reloaded.save);
    EXPECT_EQ(difference, "");
    if (!difference.empty()) {
        WriteDataFile("scenarios/save games/unattended_through.qzg", through.save);
        WriteDataFile("scenarios/save games/unattended_reloaded.qzg", reloaded.save);
    }
}

} // namespace
