// Two real programs on 127.0.0.1: the client's player opens the technology window from its
// nation's overview and fires the research establishment; the host stands the clock and both save:
// the same game on both machines, the new establishment and its prestige cost in each.
#include "e2e/two_programs.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = 1280;
constexpr int kPanelTop = 40;

// A country's block of a saved game: from its tag to the next country's.
std::string CountryBlock(const std::string& save, const std::string& tag)
{
    const size_t at = save.find("\n    tag = " + tag + " ");
    if (at == std::string::npos)
        return "";
    const size_t next = save.find("\ncountry = {", at);
    return save.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The value after "key = " in a block, up to the line's end.
std::string ValueOf(const std::string& block, const std::string& key)
{
    const size_t at = block.find("\n    " + key + " = ");
    if (at == std::string::npos)
        return "";
    const size_t from = at + key.size() + 8;
    return block.substr(from, block.find('\n', from) - from);
}

// The save with every "history = { ... }" emptied.
std::string WithoutHistories(std::string save)
{
    for (size_t at = save.find(" history = {"); at != std::string::npos;
         at = save.find(" history = {", at + 1)) {
        const size_t end = save.find(" } ", at + 12);
        if (end == std::string::npos)
            break;
        save.erase(at + 12, end - (at + 12));
    }
    return save;
}

} // namespace

TEST(TwoMachineFireRoad, AClientsFiringLeavesBothMachinesInTheSameGame)
{
    TempFolder folder;
    road::TwoPrograms game(folder.path(), 1, 0);
    road::Machine& host = game.Host();
    road::Machine& client = game.Client();
    const std::string tag = road::SelectableTag(client.data, 0);
    ASSERT_FALSE(tag.empty());
    const std::string start = ValueOf(CountryBlock(client.Save("sample"), tag), "establishment");
    ASSERT_FALSE(start.empty());

    road::HostScript& c = *client.script;
    int ms = road::TwoPrograms::kRunningMs;
    // The game starts on the nation's overview, whose 't' opens the technology window one
    // history entry down; an invention's note that may stand over the map goes with Return.
    c.At(ms, "key 13");
    c.Frame(ms + 500, "before");
    c.At(ms + 1000, "key t");
    c.Frame(ms + 2500, "technology");
    // The fire button, centred at top + 52.
    c.Click(ms + 3000, CPoint(122, kPanelTop + 16 + 52 + 6));
    c.At(ms + 3500, "move 700 4");
    c.Frame(ms + 5500, "fired");
    // The host stands the clock; both save the standing game. A note standing on the host would
    // take the "/": Return closes it first.
    host.script->At(ms + 7500, "key 13");
    host.script->At(ms + 8000, "key /");
    host.script->Save(ms + 11000, "fired");
    c.Save(ms + 11000, "fired");
    ASSERT_TRUE(game.Play(ms + 20000, 200));

    const Picture technology = client.Frame("technology"), fired = client.Frame("fired");
    ASSERT_EQ(technology.width, kWidth);
    ASSERT_EQ(fired.width, kWidth);
    EXPECT_GT(road::Differing(technology, fired, 20, kPanelTop + 16 + 28, 226, kPanelTop + 16 + 48),
              20)
        << "another establishment's name";

    ASSERT_TRUE(road::AppearsWithin(host.SavePath("fired"), 5));
    ASSERT_TRUE(road::AppearsWithin(client.SavePath("fired"), 5));
    const std::string atHost = host.Save("fired"), atClient = client.Save("fired");
    const std::string hostBlock = CountryBlock(atHost, tag);
    const std::string clientBlock = CountryBlock(atClient, tag);
    const std::string now = ValueOf(hostBlock, "establishment");
    EXPECT_NE(now, start) << "fired";
    EXPECT_FALSE(now.empty());
    EXPECT_EQ(ValueOf(clientBlock, "establishment"), now);
    EXPECT_EQ(ValueOf(clientBlock, "prestige"), ValueOf(hostBlock, "prestige"));
    // Alike but for the year report's history page, which holds the lines of the local player's
    // message log: each machine's own.
    EXPECT_EQ(WithoutHistories(atHost), WithoutHistories(atClient));
}
