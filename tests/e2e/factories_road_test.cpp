// The real program, headless: the player opens its capital state's factories from the state
// list, reopens a closed factory and hires a worker there, builds a new factory, expands one and
// closes and demolishes another. The clock stands from the start box on and runs only for a
// moment after each order, too short for a day.
#include "country/country.h"
#include "country/country_db.h"
#include "e2e/road.h"
#include "e2e/sample_places.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
// The third nation of the list, whose ruling party lets its capital state build factories.
constexpr int kNation = 2;
// The side panel: the top picture's 40 rows, then 16 for each history entry.
constexpr int kTop = 40;
constexpr int kRowHeight = 58;

struct Factories {
    int stateRow = 0;               // the capital state's row in the state list
    std::vector<std::string> types; // its factories' types in the list's order
    int closed = -1;                // the row of the closed one
    int open = -1;                  // the first working row
    int openLevel = 0;              // its level
    int other = -1;                 // another working row, to be demolished
    std::string buildable;          // the type the new factory window chooses first
    std::string names;              // for a failure's message
    std::string tag;                // the nation's
};

std::optional<Factories> FindFactories()
{
    Factories found;
    const CState* capital = nullptr;
    for (const auto& state : gpPlayer->_States)
        if (capital == nullptr || state->_Factories.GetSize() > capital->_Factories.GetSize())
            capital = state.get();
    if (capital == nullptr || capital->_bColony || capital->_Factories.GetSize() < 4)
        return std::nullopt;
    // The list sorts by factories, most first, ties in the player's order.
    std::vector<const CState*> sorted;
    for (const auto& state : gpPlayer->_States) {
        auto at = std::find_if(sorted.begin(), sorted.end(), [&](const CState* row) {
            return row->_Factories.GetSize() < state->_Factories.GetSize();
        });
        sorted.insert(at, state.get());
    }
    found.stateRow = int(std::find(sorted.begin(), sorted.end(), capital) - sorted.begin());
    for (const CBuilding* factory : capital->_Factories) {
        const int row = static_cast<int>(found.types.size());
        found.types.push_back(CBuilding::GetToken(factory->_nType));
        found.names += found.types.back() + (factory->_bFrozen ? " (closed) " : " ");
        if (factory->_bFrozen && found.closed < 0)
            found.closed = row;
        else if (factory->IsActive() && !factory->IsExpanding() && found.open < 0 &&
                 gpPlayer->CanExpandFactory(factory)) {
            found.open = row;
            found.openLevel = static_cast<int>(factory->_fLevel);
        } else if (factory->IsActive() && !factory->IsExpanding() && found.open >= 0)
            found.other = row;
    }
    const int province = (*capital->Head())->GetNumber();
    for (int type = 0; type < kBuildingKinds && found.buildable.empty(); ++type)
        if (gpPlayer->CanBuildFactory(type, province) && CBuilding::IsFactory(type) &&
            CBuilding::GetConstructionCost(type, gpPlayer).CanAfford(gpPlayer, true))
            found.buildable = CBuilding::GetToken(type);
    if (found.closed < 0 || found.open < 0 || found.other < 0 || found.buildable.empty() ||
        found.types.size() > 6)
        return std::nullopt;
    return found;
}

std::optional<Factories> Work(const fs::path& data)
{
    const std::string tag = road::OfferedTag(data / "scenarios" / "sample.qzg", kNation);
    road::LoadedSample sample(tag);
    std::optional<Factories> found;
    if (sample.Started())
        found = FindFactories();
    if (found)
        found->tag = tag;
    return found;
}

// The factory blocks of a type in a country's block of a saved game, each up to its location.
std::vector<std::string> FactoryBlocks(const std::string& whole, const std::string& tag,
                                       const std::string& type)
{
    const size_t country = whole.find("country = { \n    tag = " + tag + " ");
    if (country == std::string::npos)
        return {};
    const std::string save =
        whole.substr(country, whole.find("country = {", country + 1) - country);
    std::vector<std::string> blocks;
    const std::string key = "type = " + type + " ";
    for (size_t at = save.find(key); at != std::string::npos; at = save.find(key, at + 1)) {
        const size_t start = save.rfind("factory = {", at);
        const size_t end = save.find("location", at);
        if (start == std::string::npos || end == std::string::npos || at - start > 40)
            continue;
        blocks.push_back(save.substr(start, end - start));
    }
    return blocks;
}

int LevelOf(const std::string& block)
{
    const size_t at = block.find("level = ");
    return at == std::string::npos ? -1 : std::atoi(block.c_str() + at + 8);
}

TEST(FactoriesRoad, ListReopenHireBuildExpandCloseAndDemolish)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Factories> found = Work(data);
    ASSERT_TRUE(found) << "no capital state with closed, working and buildable factories";
    SCOPED_TRACE(found->names);

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    const CPoint away(600, 100);
    auto click = [&](int ms, int x, int y) {
        road::Click(script, ms, x, y);
        script << ms + 400 << " move " << away.x << " " << away.y << "\n";
    };
    // After each order the clock runs for a moment, a fraction of a day at the slowest speed.
    auto apply = [&](int at) { road::RunAMoment(script, at); };
    // The list's rows below two history entries.
    const int listTop = kTop + 32 + 29;
    auto rowTop = [&](int index) { return listTop + kRowHeight * index; };
    int ms = road::IntoTheGame(script, data, "sample.qzg", {}, 304 + 64 * kNation) + 1000;
    script << ms << " key 13\n";
    road::SlowestSpeed(script, ms + 100, 50, 4);
    script << ms + 400 << " key /\n";
    click(ms + 2000, 459, 243);
    ms += 4000;

    // The states button, the capital state's row, its factory box.
    click(ms, 32 + 24, 27);
    click(ms + 1000, 100, kTop + 58 + 27 * found->stateRow + 13);
    frame(ms + 2000, "state");
    click(ms + 2500, 16 + 50, kTop + 16 + 494 + 30);
    frame(ms + 3500, "list");
    ms += 4000;
    // The closed factory's open switch, then its plus once the host has reopened it.
    click(ms, 16 + 48 + 6, rowTop(found->closed) + 42 + 6);
    apply(ms + 500);
    frame(ms + 2500, "reopened");
    click(ms + 3000, 16 + 184 + 6, rowTop(found->closed) + 41 + 6);
    apply(ms + 3500);
    ms += 5500;
    // The new factory window; build goes back to the list.
    click(ms, 20 + 100, kTop + 32 + 436 + 8);
    frame(ms + 1000, "newfactory");
    click(ms + 1500, 122, kTop + 48 + 525 + 8);
    apply(ms + 2000);
    frame(ms + 4000, "built");
    // The state window's history entry and its factory box again: the list rebuilt.
    click(ms + 4500, 100, kTop + 16 + 8);
    click(ms + 5500, 16 + 50, kTop + 16 + 494 + 30);
    frame(ms + 6500, "relisted");
    ms += 7000;
    // A working factory's window: expand.
    click(ms, 16 + 100, rowTop(found->open) + 10);
    frame(ms + 1000, "factory");
    click(ms + 1500, 112 + 30, kTop + 48 + 52 + 8);
    apply(ms + 2000);
    ms += 4000;
    // Back to the list by its history entry; another factory: close, then demolish.
    click(ms, 100, kTop + 32 + 8);
    click(ms + 1000, 16 + 100, rowTop(found->other) + 10);
    frame(ms + 2000, "other");
    click(ms + 2500, 112 + 30, kTop + 48 + 72 + 8);
    apply(ms + 3000);
    frame(ms + 5000, "closed");
    click(ms + 5500, 112 + 30, kTop + 48 + 52 + 8);
    apply(ms + 6000);
    frame(ms + 8000, "demolished");
    ms += 8500;
    script << ms << " key 0xF70F\n";
    ms += 500;
    for (int i = 0; i < 12; ++i, ms += 100)
        script << ms << " key 0x8\n";
    for (char c : std::string("save factoryroad")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms << " key 13\n" << ms + 3000 << " key 0xF70F\n";
    script << ms + 4000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 240);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<Picture> shots;
    for (const char* name : {"state", "list", "reopened", "newfactory", "built", "relisted",
                             "factory", "other", "closed", "demolished"}) {
        shots.push_back(ReadPpm(root / (std::string(name) + ".ppm")));
        ASSERT_EQ(shots.back().width, kWidth) << name;
        ASSERT_EQ(shots.back().height, kHeight) << name;
    }
    const Picture &state = shots[0], &list = shots[1], &newfactory = shots[3], &built = shots[4],
                  &relisted = shots[5], &factory = shots[6], &other = shots[7],
                  &demolished = shots[9];
    const int rows = static_cast<int>(found->types.size());
    // The list: a row per factory where the state's provinces stood.
    EXPECT_GT(road::Differing(state, list, 16, listTop, 230, rowTop(rows)), 2000);
    // The new factory in a row of its own once the host has built it, and still when the list
    // is entered again.
    EXPECT_GT(road::Differing(list, built, 16, rowTop(rows) + 2, 230, rowTop(rows + 1) - 2), 300);
    EXPECT_LT(road::Differing(built, relisted, 16, rowTop(rows) + 2, 230, rowTop(rows + 1) - 2),
              50);
    // The new factory window's picture frame and cost; the factory windows.
    EXPECT_GT(road::Differing(list, newfactory, 16, kTop + 48 + 299, 230, kTop + 48 + 540), 2000);
    EXPECT_GT(road::Differing(relisted, factory, 16, kTop + 48 + 30, 230, kTop + 48 + 270), 1000);
    EXPECT_GT(road::Differing(factory, other, 16, kTop + 20, 230, kTop + 48 + 270), 300);
    // Demolished: the window shows the factory before it, not the list.
    EXPECT_GT(road::Differing(other, demolished, 16, kTop + 20, 230, kTop + 48 + 270), 300);
    EXPECT_GT(road::Differing(relisted, demolished, 16, kTop + 48 + 174, 230, kTop + 48 + 260),
              1000);

    // What the host applied.
    const fs::path saved = data / "scenarios" / "factoryroad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string save = ReadAll(saved);
    const std::vector<std::string> reopened =
        FactoryBlocks(save, found->tag, found->types[found->closed]);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].find("frozen = yes"), std::string::npos) << reopened[0];
    EXPECT_NE(reopened[0].find("pop = "), std::string::npos) << reopened[0];
    EXPECT_EQ(FactoryBlocks(save, found->tag, found->buildable).size(), 1u);
    const std::vector<std::string> expanded =
        FactoryBlocks(save, found->tag, found->types[found->open]);
    ASSERT_EQ(expanded.size(), 1u);
    EXPECT_EQ(LevelOf(expanded[0]), found->openLevel + 1) << expanded[0];
    EXPECT_TRUE(FactoryBlocks(save, found->tag, found->types[found->other]).empty());
}

} // namespace
