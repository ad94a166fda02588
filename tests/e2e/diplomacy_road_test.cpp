// The real program, headless: the player sends a diplomat to a neighbour from its province's
// menu, reads the diplomacy window, hovers and chooses the declaration of war, cancels it, then
// declares the war through the confirmation popup and finds only the peace left to offer.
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
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

using Places = road::WarPlaces;

// The sample started for its first nation.
std::optional<Places> Work(const fs::path& data)
{
    return road::FindWarPlaces(road::FirstSelectable(data / "scenarios" / "sample.qzg"));
}

// Whether a war of a saved game has the two countries on opposite sides: its sides' participant
// lists name them by tag.
bool AtWarInSave(const fs::path& save, const std::string& a, const std::string& b)
{
    const std::string text = ReadAll(save);
    const auto names = [](const std::string& side, const std::string& tag) {
        const size_t list = side.find("participant = {");
        return list != std::string::npos &&
               side.substr(list, side.find('}', list) - list).find(" " + tag) != std::string::npos;
    };
    for (size_t at = text.find("attackers = {"); at != std::string::npos;
         at = text.find("attackers = {", at + 1)) {
        const size_t defenders = text.find("defenders = {", at);
        if (defenders == std::string::npos)
            break;
        const std::string attackers = text.substr(at, defenders - at);
        const std::string rest =
            text.substr(defenders, text.find("expirydate", defenders) - defenders);
        if ((names(attackers, a) && names(rest, b)) || (names(attackers, b) && names(rest, a)))
            return true;
    }
    return false;
}

// The side panel: the top picture's 40 rows, then one history entry of 16.
constexpr int kWindowTop = 40 + 16;
constexpr int kActionsTop = kWindowTop + 384;
// The confirmation popup (300 x 240) stands half over the panel's right edge, centred on the
// panel's 688 rows; its OK and Cancel buttons 211 rows down.
constexpr int kPopupX = 244 - 150, kPopupY = kWindowTop + 344 - 120;
const CPoint kOK(kPopupX + 196 + 20, kPopupY + 211 + 10);
const CPoint kCancel(kPopupX + 25 + 20, kPopupY + 211 + 10);
// On the popup's part over the map, on its lowest rows below its buttons: land lies beneath.
const CPoint kOnPopupOverMap(kPopupX + 206, kPopupY + 236);

// Pixels of one colour in a rectangle.
int CountColour(const Picture& picture, uint32_t colour, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += picture.at(x, y) == colour;
    return count;
}

TEST(DiplomacyRoad, TheNeighboursDiplomacyWindowDeclaresWarThroughItsPopup)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Places> places = Work(data);
    ASSERT_TRUE(places) << "no enemy to click";

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, CPoint p, bool right) { road::Click(script, ms, p.x, p.y, right); };
    auto command = [&](int& ms, const std::string& text) {
        script << ms << " key 0xF70F\n";
        ms += 500;
        for (int i = 0; i < 12; ++i, ms += 100)
            script << ms << " key 0x8\n";
        for (char c : text) {
            script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
            ms += 100;
        }
        script << ms << " key 13\n" << ms + 3000 << " key 0xF70F\n";
        ms += 4000;
    };
    // The foreign menu: the view row, a divider, the war and the peace rows, a divider, then
    // the diplomat's row.
    const CPoint diplomat(places->click.x, places->click.y - 16 + 12 + 12 + 5 + 12 + 12 + 5 + 6);
    const CPoint warRow(120, kActionsTop + 8);
    frame(2500, "menu");
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks whenever a loaded machine's days come.
    script << ms + 300 << " key /\n";
    // The first hint's Close button.
    click(ms + 2000, CPoint(459, 243), false);
    click(ms + 4000, CPoint(14, 746), false);
    click(ms + 5000, CPoint(14, 746), false);
    ms += 7000;
    click(ms, places->miniMap, false);
    script << ms + 500 << " move 600 100\n";
    ms += 2000;
    frame(ms, "before");
    click(ms + 500, places->click, true);
    click(ms + 2000, diplomat, false);
    script << ms + 2500 << " move 600 100\n";
    frame(ms + 4000, "window");
    // The pointer rests on the declaration's row: its long help shows.
    script << ms + 4500 << " move " << warRow.x << " " << warRow.y << "\n";
    frame(ms + 8000, "hover");
    click(ms + 8500, warRow, false);
    frame(ms + 10000, "popup");
    ms += 10500;
    // The pointer on the popup over the map, and a right click there, are the popup's.
    click(ms, kOnPopupOverMap, true);
    frame(ms + 1500, "popupright");
    ms += 2000;
    click(ms, kCancel, false);
    ms += 500;
    // Cancel: back where the menu was used.
    frame(ms + 1500, "cancelled");
    ms += 2000;
    click(ms, places->click, true);
    click(ms + 1500, diplomat, false);
    click(ms + 3500, warRow, false);
    click(ms + 4500, kOK, false);
    ms += 12000;
    click(ms, places->click, true);
    click(ms + 1500, diplomat, false);
    script << ms + 2000 << " move 600 100\n";
    frame(ms + 4000, "peace");
    ms += 5000;
    command(ms, "save diplowar");
    script << ms + 1000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture before = ReadPpm(root / "before.ppm"), shown = ReadPpm(root / "window.ppm");
    const Picture hover = ReadPpm(root / "hover.ppm"), popup = ReadPpm(root / "popup.ppm");
    const Picture cancelled = ReadPpm(root / "cancelled.ppm"), peace = ReadPpm(root / "peace.ppm");
    const Picture popupRight = ReadPpm(root / "popupright.ppm");
    for (const Picture* picture :
         {&before, &shown, &hover, &popup, &popupRight, &cancelled, &peace}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }
    // The target's name in white at (56, y0 + 30); the action rows below y0 + 384.
    EXPECT_GT(CountColour(shown, 0xFFFFFF, 56, kWindowTop + 30, 240, kWindowTop + 56), 20);
    EXPECT_GT(road::Differing(before, shown, 20, kActionsTop, 224, kActionsTop + 100), 500);
    // The map in the diplomatic colouring: the neighbour's province changed its colour.
    EXPECT_GT(road::Differing(before, shown, places->click.x - 3, places->click.y - 3,
                              places->click.x + 4, places->click.y + 4),
              20);
    // The long help of the declaration's row in the help box beside the pointer.
    EXPECT_GT(road::Differing(shown, hover, warRow.x + 32, warRow.y - 200, warRow.x + 300,
                              std::min(kHeight, warRow.y + 200)),
              200);
    // The popup at its place.
    EXPECT_GT(road::Differing(hover, popup, kPopupX + 10, std::max(0, kPopupY + 10), kPopupX + 290,
                              kPopupY + 230),
              2000);
    // Neither the help text of the land beneath nor its menu stands below the pointer.
    EXPECT_LT(road::Differing(popup, popupRight, kPopupX + 226, kPopupY + 242, kPopupX + 296,
                              kPopupY + 290),
              50);
    // Cancel went back to the foreign province's window: no action rows, no popup.
    EXPECT_GT(road::Differing(popup, cancelled, kPopupX + 10, std::max(0, kPopupY + 10),
                              kPopupX + 290, kPopupY + 230),
              2000);
    EXPECT_GT(road::Differing(shown, cancelled, 20, kActionsTop, 224, kActionsTop + 100), 500);
    // At war the window holds one row: below the first, the panel is as before the window.
    EXPECT_LT(road::Differing(shown, peace, 20, kActionsTop, 224, kActionsTop + 16), 40000);
    EXPECT_GT(road::Differing(shown, peace, 20, kActionsTop + 40, 224, kActionsTop + 100), 500);

    const fs::path saved = data / "scenarios" / "diplowar.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string me = CCountryDB::IDToTag(places->me);
    const std::string enemy = CCountryDB::IDToTag(places->enemy);
    EXPECT_TRUE(AtWarInSave(saved, me, enemy)) << me << " and " << enemy;
}

// After the same declaration, the peace row opens the peace window: the war score, the choice of
// demand, white peace and offer; the white peace is sent and the window closes.
TEST(PeaceWindowRoad, ThePeaceRowOpensThePeaceWindowWhoseWhitePeaceIsSent)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Places> places = Work(data);
    ASSERT_TRUE(places) << "no enemy to click";
    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    // Each click waits until what came before is drawn: a loaded machine draws late.
    auto click = [&](int ms, CPoint p, bool right) { road::Click(script, ms, p.x, p.y, right); };
    const CPoint diplomat(places->click.x, places->click.y - 16 + 12 + 12 + 5 + 12 + 12 + 5 + 6);
    const CPoint actionRow(120, kActionsTop + 8);
    // The peace window stands one history entry lower than the diplomacy window.
    const int peaceTop = kWindowTop + 16;
    const CPoint whitePeace(40 + 24, peaceTop + 190 + 16);
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The clock stands while the war is declared: the first invention's note on the second day
    // would take the clicks.
    script << ms + 300 << " key /\n";
    click(ms + 2000, CPoint(459, 243), false);
    click(ms + 4000, CPoint(14, 746), false);
    click(ms + 5000, CPoint(14, 746), false);
    ms += 7000;
    click(ms, places->miniMap, false);
    ms += 2000;
    click(ms, places->click, true);
    click(ms + 1500, diplomat, false);
    click(ms + 3500, actionRow, false);
    click(ms + 4500, kOK, false);
    ms += 12000;
    // With the clock standing, one box comes: whether to call the allies. Escape declines it
    // (one more would open the game menu).
    frame(ms - 500, "declared");
    script << ms << " key 27\n";
    // The diplomat that declared the war must be back before one can sue for peace, a week
    // later: the clock runs until then, Return closing the notes that come meanwhile, and
    // stands again.
    script << ms + 1000 << " key /\n";
    ms = road::PastFirstNotes(script, ms + 1500,
                              road::DayAfterStart(data / "scenarios" / "sample.qzg", 8));
    click(ms, places->click, true);
    click(ms + 1500, diplomat, false);
    script << ms + 2000 << " move 600 100\n";
    frame(ms + 4000, "atwar");
    click(ms + 4500, actionRow, false);
    script << ms + 5000 << " move 600 100\n";
    frame(ms + 7000, "peacewindow");
    click(ms + 7500, whitePeace, false);
    script << ms + 8000 << " move 600 100\n";
    frame(ms + 10000, "sent");
    script << ms + 11000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Picture atWar = ReadPpm(root / "atwar.ppm"), window = ReadPpm(root / "peacewindow.ppm");
    const Picture sent = ReadPpm(root / "sent.ppm");
    for (const Picture* picture : {&atWar, &window, &sent}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }
    // The war score's bar and the three choices fill the panel where the actions stood.
    EXPECT_GT(road::Differing(atWar, window, 4, peaceTop + 82, 240, peaceTop + 270), 2000);
    // The white peace went: the diplomacy window is back.
    EXPECT_GT(road::Differing(window, sent, 4, peaceTop + 82, 240, peaceTop + 270), 2000);
}

} // namespace
