// The full-size scenario as a game: its header offers the great powers, its countries hold the
// land as the benchmarks share it out, a year of it survives a save and a reload byte for byte
// (its start after the load changing nothing but the computers' orders, where divisions stand
// and who is at work), its great powers research, and a front whose area is taken lets go of it.
#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/scenario_info.h"
#include "unattended_start.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "worldgen/country_runs.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr char kFull[] = "scenarios\\full.qzg";
constexpr char kSave[] = "scenarios\\save games\\full_year.qzg";
constexpr int kCountries = 200;
// The random generator serves only the host's own decisions and is in no save.
constexpr unsigned kLoadSeed = 2;

std::string ReadSave()
{
    std::string path = kSave;
    std::replace(path.begin(), path.end(), '\\', '/');
    return script_test::ReadFile(DataPath(path));
}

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

class FullScenario : public OneMachineTest {
protected:
    void SetUp() override
    {
        OneMachineTest::SetUp();
        StartGame(kFull);
    }

    static void AdvanceDays(int days)
    {
        for (int day = 0; day < days; ++day)
            PlayDay();
    }
};

TEST_F(FullScenario, OffersItsGreatPowersOnTheBenchmarksMap)
{
    const CQZScenarioInformation* header = gGlobal._pScenarioInfo;
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(gpTimer->_Date.year, 1836);
    std::vector<std::string> nations;
    for (int i = 0; i < header->_nNationCount; ++i)
        nations.push_back(CCountryDB::IDToTag(header->_NationOrder[i]));
    EXPECT_EQ(nations,
              (std::vector<std::string>{"ENG", "FRA", "RUS", "AUS", "PRU", "TUR", "USA", "NIP"}));
    EXPECT_EQ(header->_Selectable.GetSize(), 8);
    for (int i = 0; i < header->_nNationCount; ++i)
        EXPECT_EQ(gGlobal._Ranks[kRankOverall][i].country, header->_NationOrder[i])
            << "the great powers lead the rank table";

    // The benchmarks share the provinces with pops among 200 countries as the scenario does,
    // each country of one piece.
    std::vector<int> land;
    for (int number = 1; number < kProvinceCount; ++number)
        if (!CProvince::GetProvince(number)->_Pops.IsEmpty())
            land.push_back(number);
    ASSERT_EQ(land.size(), 1700u);
    const std::vector<std::vector<int>> runs = CountryRuns(land, kCountries);
    for (int c = 1; c <= kCountries; ++c) {
        const CQZCountry* country = CQZCountry::_pCountry[c];
        ASSERT_NE(country, nullptr) << c;
        ASSERT_FALSE(runs[size_t(c)].empty()) << c;
        EXPECT_EQ(country->_nCapital, runs[size_t(c)].front()) << c;
        for (int number : runs[size_t(c)])
            EXPECT_EQ(CProvince::GetProvince(number)->GetOwner(), c) << number;
    }
    for (int c = kCountries + 1; c < kRebelCountry; ++c)
        EXPECT_EQ(CQZCountry::_pCountry[c], nullptr) << c;
}

// A save's key on a line: its first word.
std::string KeyOf(const std::string& line)
{
    const size_t at = line.find_first_not_of(' ');
    return at == std::string::npos ? "" : line.substr(at, line.find(' ', at) - at);
}

// What a start may change in a save, taken out of it: the units' orders (a computer's king
// takes up its wars again), the divisions (a king puts the pool's reserves into its armies, so
// they stand elsewhere, the armies' dig-in with them) and the pops at work (the unemployed are
// placed), and the armies a king makes of divisions it has (a garrison's army split to fill a
// front) with the identities they take. The divisions are kept apart as themselves, wherever
// they stand, the armies without their divisions, and the pops at work as a list.
struct StartFree {
    std::string rest;
    std::vector<std::string> divisions;
    std::vector<std::string> armies;
    std::vector<std::string> workers;
    // The header's line with the next identity to give.
    std::string nextId;
};

StartFree SplitForStart(const std::string& save)
{
    StartFree split;
    std::istringstream lines(save);
    std::string division, army;
    int depth = 0, armyDepth = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string key = KeyOf(line);
        if (key == "id" && split.nextId.empty()) {
            split.nextId = line;
            continue;
        }
        if (depth > 0) {
            depth += int(std::count(line.begin(), line.end(), '{')) -
                     int(std::count(line.begin(), line.end(), '}'));
            // The pool dates its divisions; an army's division has no date. Each stands at its
            // own depth.
            if (key != "date")
                division += line.substr(std::min(line.size(), line.find_first_not_of(' '))) + "\n";
            if (depth == 0)
                split.divisions.push_back(division);
            continue;
        }
        if (key == "division" || key == "landdivision") {
            depth = int(std::count(line.begin(), line.end(), '{'));
            division.clear();
            continue;
        }
        if (key == "pop" && line.find("{ type = 16 id =") != std::string::npos) {
            split.workers.push_back(line);
            continue;
        }
        if (key == "task" || key == "taskprov" || key == "movetime" || key == "movement" ||
            key == "dig_in")
            continue;
        if (armyDepth == 0 && key == "landunit")
            army.clear();
        if (armyDepth > 0 || key == "landunit") {
            armyDepth += int(std::count(line.begin(), line.end(), '{')) -
                         int(std::count(line.begin(), line.end(), '}'));
            army += line + "\n";
            if (armyDepth == 0)
                split.armies.push_back(army);
            continue;
        }
        split.rest += line + "\n";
    }
    std::sort(split.divisions.begin(), split.divisions.end());
    std::sort(split.armies.begin(), split.armies.end());
    std::sort(split.workers.begin(), split.workers.end());
    return split;
}

// The loaded game saves what was saved; its start, where the agents that no save holds learn
// of the running wars and their kings send armies off and fill them at once, and where the
// unemployed are placed, moves divisions, makes armies of them and sets pops to work but
// changes nothing else.
TEST_F(FullScenario, AYearSurvivesASaveAndAReloadByteForByte)
{
    AdvanceDays(360);
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    const std::string first = ReadSave();
    ASSERT_FALSE(first.empty());
    std::srand(kLoadSeed);
    gpGame->ReLoad(kSave);
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    const std::string loaded = ReadSave();
    if (first != loaded)
        ADD_FAILURE() << "as loaded, " << Difference(first, loaded);
    StartClock();
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    const StartFree started = SplitForStart(ReadSave());
    const StartFree saved = SplitForStart(first);
    if (saved.rest != started.rest)
        ADD_FAILURE() << "once started, " << Difference(saved.rest, started.rest);
    EXPECT_EQ(saved.divisions.size(), started.divisions.size());
    EXPECT_TRUE(saved.divisions == started.divisions) << "a division changed at the start";
    // Every army stays as it was; the new ones took the identities given since the save.
    EXPECT_TRUE(std::includes(started.armies.begin(), started.armies.end(), saved.armies.begin(),
                              saved.armies.end()))
        << "an army changed at the start";
    const auto next = [](const std::string& line) {
        return std::stol(line.substr(line.rfind('=') + 1));
    };
    ASSERT_NE(saved.nextId.find("id ="), std::string::npos) << saved.nextId;
    EXPECT_EQ(next(started.nextId) - next(saved.nextId),
              long(started.armies.size() - saved.armies.size()))
        << "the start used identities for more than its new armies";
    EXPECT_TRUE(std::includes(started.workers.begin(), started.workers.end(),
                              saved.workers.begin(), saved.workers.end()))
        << "a pop at work lost its place at the start";
}

// The computer's countries gather research points from their pops and finish what they start:
// in each of the first two years of the game as the program starts it, every great power
// invents something beyond the technologies it opens with.
class FullScenarioResearch : public OneMachineTest {};

TEST_F(FullScenarioResearch, EveryGreatPowerInventsInEachOfItsFirstTwoYears)
{
    StartUnattendedGame(kFull, 11);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> known(kCountryCount, 0);
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr)
            known[static_cast<size_t>(country->GetNumber())] = country->_TechApps.GetSize();
    for (int year = 1; year <= 2; ++year) {
        for (int day = 0; day < 360; ++day)
            PlayDay();
        int powers = 0;
        for (const CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr || !country->IsGreatPower())
                continue;
            ++powers;
            const size_t number = static_cast<size_t>(country->GetNumber());
            EXPECT_GT(country->_TechApps.GetSize(), known[number])
                << CCountryDB::IDToTag(country->GetNumber()) << " in year " << year;
            known[number] = country->_TechApps.GetSize();
        }
        EXPECT_EQ(powers, 8);
    }
}

class FullScenarioFronts : public OneMachineTest {};

// A computer country at war with a neighbour holds a front on a land area of its own. The
// neighbour takes a province that cuts the front's provinces off from the area's first one, so
// that they go to a new area, and then the rest of the old area, which ends it: no front keeps
// the area that is gone, and the days after go on.
TEST_F(FullScenarioFronts, AFrontWhoseAreaIsTakenLetsGoOfIt)
{
    StartUnattendedGame(kFull, 11);
    ASSERT_FALSE(HasFatalFailure());
    // The first pair by number that borders by land, may go to war and, once at war, holds a
    // front whose area has a cut: a province whose loss leaves a province of the front apart
    // from the area's first province.
    CQZAI* computer = nullptr;
    CQZCountryID enemy = 0;
    const CQZLandArea* area = nullptr;
    CProvince* cut = nullptr;
    auto findCut = [&](const CList<CFront*>& fronts) {
        for (const CFront* front : fronts) {
            const CQZLandArea* at = front->_pArea;
            if (at == nullptr || at->_Provinces.IsEmpty())
                continue;
            const CProvince* first = *at->_Provinces.begin();
            for (CProvince* candidate : at->_Provinces) {
                if (candidate == first)
                    continue;
                std::vector<const CProvince*> reached = {first};
                for (size_t i = 0; i < reached.size(); ++i)
                    for (int n = 0; n < reached[i]->_nNeighborCount; ++n) {
                        const CProvince* next =
                            CProvince::GetProvince(reached[i]->_pNeighbors[n].province);
                        if (next != nullptr && next != candidate && next->_pOwnerArea == at &&
                            std::find(reached.begin(), reached.end(), next) == reached.end())
                            reached.push_back(next);
                    }
                for (const CFrontProvince* record : *front) {
                    const CProvince* p = CProvince::GetProvince(record->_nProvince);
                    if (p != nullptr && p != candidate && p->_pOwnerArea == at &&
                        std::find(reached.begin(), reached.end(), p) == reached.end()) {
                        area = at;
                        cut = candidate;
                        return;
                    }
                }
            }
        }
    };
    for (int number = 1; number < kProvinceCount && cut == nullptr; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        auto* owner = dynamic_cast<CQZAI*>(CQZCountry::_pCountry[province->GetOwner()]);
        if (!province->IsLand() || owner == nullptr || province->GetOwner() == kRebelCountry)
            continue;
        for (int i = 0; i < province->_nNeighborCount && cut == nullptr; ++i) {
            const CProvince* next = CProvince::GetProvince(province->_pNeighbors[i].province);
            const CQZCountryID other = next != nullptr ? next->GetOwner() : 0;
            if (next == nullptr || !next->IsLand() || other == 0 || other == owner->GetNumber() ||
                other == kRebelCountry || !owner->CanWeDeclareWar(other, false))
                continue;
            owner->DeclareWar(other, false);
            gEventScheduler.ProcessAll();
            gEventScheduler.EmptyExternalList();
            if (!owner->IsEnemy(other) || owner->GetKing() == nullptr)
                continue;
            findCut(*owner->GetKing()->GetFrontList());
            computer = owner;
            enemy = other;
        }
    }
    ASSERT_NE(cut, nullptr) << "no front's area can be cut apart from its first province";
    SCOPED_TRACE(std::string(CCountryDB::IDToTag(computer->GetNumber())) + " against " +
                 CCountryDB::IDToTag(enemy));
    CList<CFront*>& fronts = *computer->GetKing()->GetFrontList();
    cut->SetController(enemy);
    gEventScheduler.ProcessAll();
    std::vector<CProvince*> rest;
    for (CProvince* province : area->_Provinces)
        rest.push_back(province);
    ASSERT_FALSE(rest.empty());
    for (CProvince* province : rest)
        province->SetController(enemy);
    gEventScheduler.ProcessAll();
    for (const CFront* front : fronts)
        EXPECT_TRUE(front->_pArea == nullptr || computer->_LandAreas.Contains(front->_pArea))
            << "a front keeps a land area its country no longer has";
    for (int day = 0; day < 10; ++day)
        PlayDay();
}

// A garrison minister that ships armies overseas keeps the land areas it ships to. When such an
// area is gone (every province of it taken), the minister lets go of it too: a new area made at
// the same address would otherwise pass for it.
TEST_F(FullScenarioFronts, AGarrisonMinisterLetsGoOfAnAreaThatIsGone)
{
    StartUnattendedGame(kFull, 11);
    ASSERT_FALSE(HasFatalFailure());
    CQZAI* computer = nullptr;
    const CQZLandArea* area = nullptr;
    for (int day = 0; day < 360 && area == nullptr; ++day) {
        PlayDay();
        for (CQZCountry* country : CQZCountry::_pCountry) {
            auto* ai = dynamic_cast<CQZAI*>(country);
            if (ai == nullptr || ai->GetKing() == nullptr ||
                ai->GetKing()->GetGarrisonMinister() == nullptr)
                continue;
            const CList<CQZLandArea*>& shipped =
                ai->GetKing()->GetGarrisonMinister()->GetTransportAreas();
            if (shipped.IsEmpty())
                continue;
            computer = ai;
            area = *shipped.begin();
            break;
        }
    }
    ASSERT_NE(area, nullptr) << "no garrison minister shipped an army overseas in a year";
    CQZCountry* owner = area->GetOwner();
    ASSERT_NE(owner, nullptr);
    SCOPED_TRACE(std::string(CCountryDB::IDToTag(computer->GetNumber())) + " ships to an area of " +
                 CCountryDB::IDToTag(owner->GetNumber()));
    // Someone else than the area's owner takes every province of it.
    CQZCountryID taker = 0;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && country != owner && country->GetNumber() != kRebelCountry &&
            !country->_LandAreas.IsEmpty()) {
            taker = country->GetNumber();
            break;
        }
    ASSERT_NE(taker, 0);
    std::vector<CProvince*> provinces;
    for (CProvince* province : area->_Provinces)
        provinces.push_back(province);
    for (CProvince* province : provinces)
        province->SetController(taker);
    gEventScheduler.ProcessAll();
    const auto live = [](const CQZLandArea* candidate) {
        for (const CQZCountry* country : CQZCountry::_pCountry)
            if (country != nullptr && country->_LandAreas.Contains(const_cast<CQZLandArea*>(candidate)))
                return true;
        return false;
    };
    for (const CQZLandArea* shipped : computer->GetKing()->GetGarrisonMinister()->GetTransportAreas())
        EXPECT_TRUE(live(shipped)) << "the minister keeps a land area that is gone";
    for (int day = 0; day < 10; ++day)
        PlayDay();
}

} // namespace
