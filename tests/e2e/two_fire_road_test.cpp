// Two real programs on 127.0.0.1: the client's player opens the technology window from its
// nation's overview and fires the research establishment; the host stands the clock and both save:
// the same game on both machines, the new establishment and its prestige cost in each.
#include "e2e/two_programs.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = road::kMapWidth;
constexpr int kPanelTop = 40;
// The day the host stands the clock on, well after the client's firing.
constexpr int kStandingDay = 20;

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
    road::TwoRoad two(1, 0);
    road::TwoPrograms& game = two.game;
    road::Machine &host = two.host, &client = two.client;
    const std::string& tag = two.tag;
    ASSERT_FALSE(tag.empty());
    const std::string start =
        ValueOf(road::CountryBlock(client.Save("sample"), tag), "establishment");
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
    // The host stands the clock on a day after the firing; both save the standing game once
    // they have that day. A note standing on the host would take the "/": Return closes it
    // first.
    const std::string day =
        road::DayAfterStart(client.data / "scenarios" / "sample.qzg", kStandingDay);
    ASSERT_FALSE(day.empty());
    host.script->RepeatUntil(ms + 7500, 500, day, {{0, "key 13"}});
    host.script->At(ms + 7500, "key /");
    c.RepeatUntil(ms + 7500, 500, day);
    host.script->Save(ms + 8500, "fired");
    c.Save(ms + 8500, "fired");
    ASSERT_TRUE(game.Play(ms + 17500));

    const Picture technology = client.Frame("technology"), fired = client.Frame("fired");
    ASSERT_EQ(technology.width, kWidth);
    ASSERT_EQ(fired.width, kWidth);
    EXPECT_GT(road::Differing(technology, fired, 20, kPanelTop + 16 + 28, 226, kPanelTop + 16 + 48),
              20)
        << "another establishment's name";

    ASSERT_TRUE(road::AppearsWithin(host.SavePath("fired"), 5));
    ASSERT_TRUE(road::AppearsWithin(client.SavePath("fired"), 5));
    const std::string atHost = host.Save("fired"), atClient = client.Save("fired");
    const std::string hostBlock = road::CountryBlock(atHost, tag);
    const std::string clientBlock = road::CountryBlock(atClient, tag);
    const std::string now = ValueOf(hostBlock, "establishment");
    EXPECT_NE(now, start) << "fired";
    EXPECT_FALSE(now.empty());
    EXPECT_EQ(ValueOf(clientBlock, "establishment"), now);
    EXPECT_EQ(ValueOf(clientBlock, "prestige"), ValueOf(hostBlock, "prestige"));
    // Alike but for the year report's history page, which holds the lines of the local player's
    // message log: each machine's own.
    EXPECT_EQ(WithoutHistories(atHost), WithoutHistories(atClient));
}
