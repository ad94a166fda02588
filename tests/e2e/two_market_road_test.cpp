// Two real programs on 127.0.0.1: the client's player opens the world market, chooses the first
// row, switches it to sell, sets the slider to 300 and confirms, then flips the stockpile's two
// automation boxes. The order reaches the host once, so both machines' saves hold it and no
// other change to the deal; the boxes stay the client's own and reach its "config.qz".
#include "e2e/two_programs.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/new_text.h"
#include "world/trade_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = road::kMapWidth;
// The third nation of the list, as the factories road plays it: no question of an ally stands
// over its first days.
constexpr int kNation = 2;
// The side panel: the top picture's 40 rows, then one history entry of 16.
constexpr int kTop = 40 + 16;
// The country button of the top row, which clears the history and shows the overview.
const CPoint kCountry(32 + 48 + 24, 27);

// The player's nation at the start: the good of the largest stock among those known in the
// world (the market's first row) and its standing order.
struct Nation {
    int good = 0;
    bool sell = false;
    float amount = 0;
};

std::optional<Nation> Work(const std::string& tag)
{
    road::LoadedSample sample(tag, true);
    std::optional<Nation> found;
    if (sample.Started() && gpPlayer->_pTradeDeal != nullptr) {
        Nation nation;
        for (int good = 1; good <= 48; ++good)
            if (gGlobal._bGoodsAvailable[good] &&
                (nation.good == 0 ||
                 gpPlayer->_vResources[good] > gpPlayer->_vResources[nation.good]))
                nation.good = good;
        nation.sell = gpPlayer->_pTradeDeal->_bSell[nation.good];
        nation.amount = gpPlayer->_pTradeDeal->_vAmount[nation.good];
        if (nation.good > 0)
            found = nation;
    }
    return found;
}

// The trade deal of a country's block in a saved game: 49 amounts and 49 sell flags.
struct Deal {
    std::vector<float> amounts;
    std::vector<int> sells;
};

std::optional<Deal> DealInSave(const std::string& text, const std::string& tag)
{
    const std::string block = road::CountryBlock(text, tag);
    const size_t amounts = block.find("tradedeal = { amount = {");
    if (amounts == std::string::npos)
        return std::nullopt;
    std::istringstream in(block.substr(amounts + 24, 2000));
    Deal deal;
    std::string word, equals;
    while (in >> word && word != "}")
        deal.amounts.push_back(std::stof(word));
    in >> word >> equals >> word; // sell = {
    while (in >> word && word != "}")
        deal.sells.push_back(std::stoi(word));
    return deal;
}

// The settings record of a folder's "config.qz".
std::optional<CSettingsRecord> SettingsIn(const fs::path& folder)
{
    if (!fs::exists(folder / "config.qz"))
        return std::nullopt;
    const fs::path home = fs::current_path();
    fs::current_path(folder);
    CSettings settings;
    settings.Init();
    fs::current_path(home);
    return settings.GetRecord();
}

std::optional<CSettingsRecord> SettingsOf(const road::Machine& machine)
{
    std::optional<CSettingsRecord> settings = SettingsIn(machine.data);
    return settings ? settings : SettingsIn(machine.root);
}

} // namespace

TEST(TwoMachineMarketRoad, AClientsMarketOrderReachesTheHostOnce)
{
    road::TwoRoad two(0, kNation);
    road::Machine &host = two.host, &client = two.client;
    const std::string& tag = two.tag;
    ASSERT_FALSE(tag.empty());
    const std::optional<Nation> nation = Work(tag);
    ASSERT_TRUE(nation) << "the sample did not start";
    SCOPED_TRACE("good " + std::to_string(nation->good));

    road::HostScript& c = *client.script;
    two.StandTheClock();
    auto click = [&](int ms, CPoint at) {
        c.Click(ms, at);
        c.At(ms + 400, "move 700 4");
    };
    int ms = road::TwoPrograms::kRunningMs;
    // An invention's note that may stand over the map goes with Return.
    c.At(ms, "key 13");
    click(ms + 500, kCountry);
    c.Frame(ms + 1500, "overview");
    c.At(ms + 2000, "key w");
    c.Frame(ms + 3500, "market");
    ms += 4000;
    // The first row (the marks stand left of x = 26).
    click(ms, CPoint(120, kTop + 40 + 13));
    c.Frame(ms + 1000, "chosen");
    ms += 1500;
    // The toggle, left of the slider's minus, down for sell.
    if (!nation->sell) {
        click(ms, CPoint(30, kTop + 508 + 7));
        ms += 1000;
    }
    // The knob stands at the order, at most 1000, on the 128 pixels of the track from x = 64:
    // dragged to x = 96 it stands at 250, and the plus at x = 206 adds one a click.
    const int start = int(std::min(nation->amount, 1000.0f));
    const int knobY = kTop + 510 + 4;
    const int knobX = 64 + start * 128 / 1000;
    const std::string y = " " + std::to_string(knobY);
    c.At(ms, "move " + std::to_string(knobX) + y);
    c.At(ms + 100, "down " + std::to_string(knobX) + y);
    // The knob follows the pointer from one drawn frame to the next: a loaded machine would
    // hand the press, the moves and the release to one pass of the loop, and nothing would move.
    c.Sync(ms + 100);
    for (int step = 1; step <= 5; ++step) {
        c.At(ms + 100 + 60 * step, "move " + std::to_string(knobX + (96 - knobX) * step / 5) + y);
        c.Sync(ms + 100 + 60 * step);
    }
    c.At(ms + 600, "up 96" + y);
    c.Sync(ms + 600);
    ms += 1000;
    c.At(ms, "move 206" + y);
    ms += 200;
    // A click counts once the button was let up on a tick: each click is drawn before the
    // next.
    for (int i = 0; i < 50; ++i, ms += 100) {
        c.At(ms, "down 206" + y);
        c.At(ms + 30, "up 206" + y);
        c.Sync(ms + 30);
    }
    c.At(ms + 200, "move 700 4");
    c.Frame(ms + 1000, "set");
    // Confirm, centred on x 120 just below all the slider takes (its rows down to 526).
    click(ms + 1500, CPoint(120, kTop + 528 + 9));
    ms += 3000;
    // The stockpile through the overview; both boxes switched off.
    click(ms, kCountry);
    c.At(ms + 1000, "key s");
    c.Frame(ms + 2500, "stockpile");
    click(ms + 3000, CPoint(16 + 8, kTop + 542 + 8));
    click(ms + 4000, CPoint(16 + 8, kTop + 566 + 8));
    c.Frame(ms + 5500, "boxes");
    ms += 7000;
    ASSERT_TRUE(two.SaveBothAndPlay(ms, "orders"));

    std::vector<Picture> pictures;
    for (const char* name : {"overview", "market", "chosen", "set", "stockpile", "boxes"}) {
        pictures.push_back(client.Frame(name));
        ASSERT_EQ(pictures.back().width, kWidth) << name;
    }
    const Picture &overview = pictures[0], &market = pictures[1], &chosen = pictures[2];
    const Picture &set = pictures[3], &stockpile = pictures[4], &boxes = pictures[5];
    EXPECT_GT(road::Differing(overview, market, 16, kTop + 40, 230, kTop + 400), 3000)
        << "the market";
    EXPECT_GT(road::Differing(market, chosen, 16, kTop + 420, 230, kTop + 550), 300)
        << "the chosen good's trade frame";
    EXPECT_GT(road::Differing(chosen, set, 60, kTop + 500, 200, kTop + 522), 10) << "the knob";
    EXPECT_GT(road::Differing(market, stockpile, 16, kTop + 40, 230, kTop + 400), 1000)
        << "the stockpile";
    EXPECT_GT(road::Differing(stockpile, boxes, 16, kTop + 542, 32, kTop + 582), 10) << "the boxes";

    std::vector<Deal> deals;
    for (const road::Machine* machine : {&host, &client}) {
        SCOPED_TRACE(machine->root.filename().string());
        ASSERT_TRUE(road::AppearsWithin(machine->SavePath("orders"), 5));
        const std::optional<Deal> deal = DealInSave(machine->Save("orders"), tag);
        ASSERT_TRUE(deal);
        ASSERT_EQ(deal->amounts.size(), 49u);
        ASSERT_EQ(deal->sells.size(), 49u);
        EXPECT_FLOAT_EQ(deal->amounts[size_t(nation->good)], 300);
        // A toggle that reached the host twice would stand at buy again.
        EXPECT_EQ(deal->sells[size_t(nation->good)], 1);
        deals.push_back(*deal);
    }
    // The other orders are alike on both machines.
    EXPECT_EQ(deals[0].amounts, deals[1].amounts);
    EXPECT_EQ(deals[0].sells, deals[1].sells);

    // A fresh folder's settings have both boxes on: the client's end saved them off, and the
    // host, whose player touched nothing, keeps its own.
    const std::optional<CSettingsRecord> mine = SettingsOf(client);
    ASSERT_TRUE(mine) << "no config.qz on the client";
    EXPECT_EQ(mine->autoPopsToFactories, 0);
    EXPECT_EQ(mine->autoPopsToResources, 0);
    if (const std::optional<CSettingsRecord> theirs = SettingsOf(host)) {
        EXPECT_EQ(theirs->autoPopsToFactories, 1);
        EXPECT_EQ(theirs->autoPopsToResources, 1);
    }
}
