// Two real programs on 127.0.0.1: the client's player lists its capital state's factories,
// reopens the closed one, builds a new factory and expands a working one; each order reaches the
// host once, so both machines' saves hold one new factory and one more level.
#include "e2e/two_programs.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = road::kMapWidth;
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

std::optional<Factories> Work(const std::string& tag)
{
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
    const std::string save = road::CountryBlock(whole, tag);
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

} // namespace

TEST(TwoMachineFactoriesRoad, AClientsFactoryOrdersReachTheHostOnce)
{
    road::TwoRoad two(0, kNation);
    road::Machine &host = two.host, &client = two.client;
    const std::string& tag = two.tag;
    ASSERT_FALSE(tag.empty());
    const std::optional<Factories> found = Work(tag);
    ASSERT_TRUE(found) << "no capital state with closed, working and buildable factories";
    SCOPED_TRACE(found->names);
    const size_t alike = FactoryBlocks(client.Save("sample"), tag, found->buildable).size();

    road::HostScript& c = *client.script;
    two.StandTheClock();
    const int listTop = kTop + 32 + 29;
    auto rowTop = [&](int index) { return listTop + kRowHeight * index; };
    int ms = road::TwoPrograms::kRunningMs;
    // An invention's note that may stand over the map goes with Return.
    c.At(ms, "key 13");
    // The states button, the capital state's row, its factory box.
    c.Click(ms + 500, CPoint(32 + 24, 27));
    c.Click(ms + 1500, CPoint(100, kTop + 58 + 27 * found->stateRow + 13));
    c.Click(ms + 3000, CPoint(16 + 50, kTop + 16 + 494 + 30));
    c.At(ms + 3500, "move 600 100");
    c.Frame(ms + 4500, "list");
    ms += 5000;
    // The closed factory's open switch.
    c.Click(ms, CPoint(16 + 48 + 6, rowTop(found->closed) + 42 + 6));
    c.At(ms + 500, "move 600 100");
    c.Frame(ms + 2500, "reopened");
    ms += 3000;
    // The new factory window; build goes back to the list.
    c.Click(ms, CPoint(20 + 100, kTop + 32 + 436 + 8));
    c.At(ms + 500, "move 600 100");
    c.Frame(ms + 1500, "newfactory");
    c.Click(ms + 2000, CPoint(122, kTop + 48 + 525 + 8));
    c.At(ms + 2500, "move 600 100");
    c.Frame(ms + 4500, "built");
    // The state window's history entry and its factory box again: the list rebuilt.
    c.Click(ms + 5000, CPoint(100, kTop + 16 + 8));
    c.Click(ms + 6000, CPoint(16 + 50, kTop + 16 + 494 + 30));
    c.At(ms + 6500, "move 600 100");
    ms += 7500;
    // A working factory's window: expand.
    c.Click(ms, CPoint(16 + 100, rowTop(found->open) + 10));
    c.At(ms + 500, "move 600 100");
    c.Frame(ms + 1500, "factory");
    c.Click(ms + 2000, CPoint(112 + 30, kTop + 48 + 52 + 8));
    c.At(ms + 2500, "move 600 100");
    ms += 6000;
    ASSERT_TRUE(two.SaveBothAndPlay(ms, "orders"));

    const Picture list = client.Frame("list"), built = client.Frame("built");
    const Picture newFactory = client.Frame("newfactory");
    for (const Picture* picture : {&list, &built, &newFactory})
        ASSERT_EQ(picture->width, kWidth);
    EXPECT_GT(road::Differing(list, newFactory, 16, kTop + 48 + 299, 230, kTop + 48 + 540), 2000)
        << "the new factory window";

    for (const road::Machine* machine : {&host, &client}) {
        SCOPED_TRACE(machine->root.filename().string());
        ASSERT_TRUE(road::AppearsWithin(machine->SavePath("orders"), 5));
        const std::string save = machine->Save("orders");
        const std::vector<std::string> reopened =
            FactoryBlocks(save, tag, found->types[found->closed]);
        ASSERT_EQ(reopened.size(), 1u);
        EXPECT_EQ(reopened[0].find("frozen = yes"), std::string::npos) << reopened[0];
        EXPECT_EQ(FactoryBlocks(save, tag, found->buildable).size(), alike + 1) << "built once";
        const std::vector<std::string> expanded =
            FactoryBlocks(save, tag, found->types[found->open]);
        ASSERT_EQ(expanded.size(), 1u);
        EXPECT_EQ(LevelOf(expanded[0]), found->openLevel + 1) << expanded[0];
    }
}
