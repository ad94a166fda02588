// The real program, headless: from the country button, 'w' shows the world market; its first
// row, the sell toggle, the slider dragged and stepped to 300 and confirm
// leave a standing order that the save keeps; 's' shows the stockpile, whose two automation
// boxes reach "config.qz" when the game ends.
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
#include "script/new_text.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/trade_deal.h"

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
// The side panel: the top picture's 40 rows, then one history entry of 16 each.
constexpr int kPanelTop = 40;
constexpr int kEntry = 16;
// The country button of the top row, which clears the history and shows the overview.
constexpr int kCountryX = 32 + 48 + 24, kCountryY = 27;

// What the road needs of the player's nation at the start: the good of the largest stock among
// those known in the world, and its standing order.
struct Nation {
    std::string tag;
    int good = 0;
    bool sell = false;
    float amount = 0;
};

std::optional<Nation> Work(const fs::path& data)
{
    Nation nation;
    nation.tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    road::LoadedSample sample(nation.tag, true);
    std::optional<Nation> found;
    if (sample.Started() && gpPlayer->_pTradeDeal != nullptr) {
        // The window opens sorted by stock, the largest first and equals in good order. The
        // goods known in the world may grow as the program starts, but those come with no stock.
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

std::optional<Deal> DealInSave(const fs::path& save, const std::string& tag)
{
    const std::string text = ReadAll(save);
    for (size_t at = text.find("country = {"); at != std::string::npos;
         at = text.find("country = {", at + 1)) {
        std::istringstream head(text.substr(at + 11, 64));
        std::string key, equals, value;
        head >> key >> equals >> value;
        if (key != "tag" || value != tag)
            continue;
        const size_t amounts = text.find("tradedeal = { amount = {", at);
        if (amounts == std::string::npos)
            return std::nullopt;
        std::istringstream in(text.substr(amounts + 24, 2000));
        Deal deal;
        std::string word;
        while (in >> word && word != "}")
            deal.amounts.push_back(std::stof(word));
        in >> word >> equals >> word; // sell = {
        while (in >> word && word != "}")
            deal.sells.push_back(std::stoi(word));
        return deal;
    }
    return std::nullopt;
}

// The automation flags of the settings record that a folder's "config.qz" holds.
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

TEST(MarketRoad, TheWorldMarketPlacesAnOrderAndTheStockpileKeepsItsBoxes)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Nation> nation = Work(data);
    ASSERT_TRUE(nation) << "the sample did not start";

    const int top = kPanelTop + kEntry;
    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, int x, int y) {
        road::Click(script, ms, x, y);
        script << ms + 400 << " move 700 4\n";
    };
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The clock stands at once: the sample's third day brings an ally's question, a dialog
    // that would take the clicks.
    script << ms + 300 << " key /\n";
    // The first hint's Close button.
    click(ms + 2000, 459, 243);
    ms += 7000;
    click(ms, kCountryX, kCountryY);
    frame(ms + 1000, "overview");
    script << ms + 1500 << " key w\n";
    frame(ms + 3000, "market");
    ms += 3500;
    // The first row (the marks stand left of x = 26).
    click(ms + 1000, 120, top + 40 + 13);
    frame(ms + 2000, "chosen");
    ms += 2500;
    // The toggle, left of the slider's minus, down for sell.
    if (!nation->sell) {
        click(ms, 30, top + 508 + 7);
        ms += 1000;
    }
    // The knob stands at the order, at most 1000, on the 128 pixels of the track from x = 64:
    // dragged 32 pixels in it stands at 250, and the plus at (206, 570) adds one a click.
    const int start = int(std::min(nation->amount, 1000.0f));
    const int knobY = top + 510 + 4;
    const int knobX = 64 + start * 128 / 1000;
    script << ms << " move " << knobX << " " << knobY << "\n"
           << ms + 100 << " down " << knobX << " " << knobY << "\n";
    for (int step = 1; step <= 5; ++step)
        script << ms + 100 + 60 * step << " move " << knobX + (96 - knobX) * step / 5 << " "
               << knobY << "\n";
    script << ms + 600 << " up 96 " << knobY << "\n";
    ms += 1000;
    script << ms << " move 206 " << knobY << "\n";
    ms += 200;
    // A click counts once the button was let up on a tick: the clicks stand well apart.
    for (int i = 0; i < 50; ++i, ms += 400)
        script << ms << " down 206 " << knobY << "\n" << ms + 30 << " up 206 " << knobY << "\n";
    script << ms + 200 << " move 700 4\n";
    frame(ms + 1000, "set");
    // Confirm, centred on x 120 just below all the slider takes (its rows down to 526).
    click(ms + 1500, 120, top + 528 + 9);
    ms += 3000;
    // The stockpile through the overview; both boxes switched off.
    click(ms, kCountryX, kCountryY);
    script << ms + 1000 << " key s\n";
    frame(ms + 2500, "stockpile");
    click(ms + 3000, 16 + 8, top + 542 + 8);
    click(ms + 4000, 16 + 8, top + 566 + 8);
    frame(ms + 5500, "boxes");
    ms += 6000;
    script << ms << " key 0xF70F\n";
    ms += 500;
    for (int i = 0; i < 12; ++i, ms += 100)
        script << ms << " key 0x8\n";
    for (char c : std::string("save marketroad")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms << " key 13\n" << ms + 4000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 240);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<Picture> pictures;
    for (const char* name : {"overview", "market", "chosen", "set", "stockpile", "boxes"}) {
        pictures.push_back(ReadPpm(root / (std::string(name) + ".ppm")));
        ASSERT_EQ(pictures.back().width, kWidth) << name;
        ASSERT_EQ(pictures.back().height, kHeight) << name;
    }
    const Picture &overview = pictures[0], &market = pictures[1], &chosen = pictures[2];
    const Picture &set = pictures[3], &stockpile = pictures[4], &boxes = pictures[5];
    // The market is another window, one history entry lower, its list filled.
    EXPECT_GT(road::Differing(overview, market, 16, top + 40, 230, top + 400), 3000);
    EXPECT_GT(road::Colours(market, 16, top + 40, 220, top + 140), 4);
    // Automatic trade is off: the rows' marks, white inside their edge, are dimmed.
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(road::IsHalfOf(market.at(17, top + 40 + 26 * r + 5), 0xFFFFFF)) << r;
    // The chosen good fills the trade frame: its icon, texts, toggle and slider.
    EXPECT_GT(road::Differing(market, chosen, 16, top + 420, 230, top + 550), 300);
    // The slider's knob moved.
    EXPECT_GT(road::Differing(chosen, set, 60, top + 500, 200, top + 522), 10);
    EXPECT_GT(road::Differing(market, stockpile, 16, top + 40, 230, top + 400), 1000);
    // The boxes changed where they stand.
    EXPECT_GT(road::Differing(stockpile, boxes, 16, top + 542, 32, top + 582), 10);

    const fs::path saved = data / "scenarios" / "marketroad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::optional<Deal> deal = DealInSave(saved, nation->tag);
    ASSERT_TRUE(deal);
    ASSERT_EQ(deal->amounts.size(), 49u);
    ASSERT_EQ(deal->sells.size(), 49u);
    EXPECT_FLOAT_EQ(deal->amounts[size_t(nation->good)], 300) << "good " << nation->good;
    EXPECT_EQ(deal->sells[size_t(nation->good)], 1);

    // The boxes were on, as a fresh folder's settings have them; the game's end saved them off.
    std::optional<CSettingsRecord> settings = SettingsIn(data);
    if (!settings)
        settings = SettingsIn(root);
    ASSERT_TRUE(settings) << "no config.qz";
    EXPECT_EQ(settings->autoPopsToFactories, 0);
    EXPECT_EQ(settings->autoPopsToResources, 0);
}

} // namespace
