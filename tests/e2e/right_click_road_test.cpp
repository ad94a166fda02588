// The real program, headless: the player right-clicks a neighbour's province, declares war from
// its menu and finds the entry greyed the next time; the map hides what the player cannot see.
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

int Brightness(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF);
}

TEST(RightClickRoad, ANeighboursMenuDeclaresWarAndTheFogHidesWhatIsFarAway)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Places> places = Work(data);
    ASSERT_TRUE(places) << "no fogged province or own army at home, or no enemy to click";

    std::ofstream script(root / "script.txt");
    auto click = [&](int ms, CPoint p, bool right) { road::Click(script, ms, p.x, p.y, right); };
    // A console command: F12, the line cleared, the text, Return, F12 again.
    auto command = [&](int& ms, const std::string& text) {
        script << ms << " key 0xF70F\n";
        ms += 500;
        for (int i = 0; i < 12; ++i, ms += 100)
            script << ms << " key 0x8\n";
        ms = road::Type(script, ms, text);
        script << ms << " key 13\n" << ms + 3000 << " key 0xF70F\n";
        ms += 4000;
    };
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks.
    script << ms + 300 << " key /\n";
    click(ms + 3000, CPoint(road::kPoliticalX, road::kPoliticalY), false);
    // The zoom-out button, placed at (10, 742), twice.
    click(ms + 4000, CPoint(14, 746), false);
    click(ms + 5000, CPoint(14, 746), false);
    script << ms + 5500 << " move 600 100\n";
    road::Shot(script, ms + 7000, root, "fog");
    ms += 8000;
    command(ms, "nofog");
    road::Shot(script, ms + 1000, root, "clear");
    ms += 2000;
    command(ms, "nofog");
    click(ms, places->miniMap, false);
    script << ms + 500 << " move 600 100\n";
    ms += 2000;
    // The neighbour's menu; its third row, under the first and a divider, declares the war.
    click(ms, places->click, true);
    road::Shot(script, ms + 1500, root, "opened");
    const CPoint war(places->click.x, places->click.y - 16 + 12 + 12 + 5 + 6);
    click(ms + 2000, war, false);
    // The mouse leaves; some days go by.
    script << ms + 3000 << " move 600 100\n";
    ms += 9000;
    click(ms, places->click, true);
    road::Shot(script, ms + 1500, root, "greyed");
    script << ms + 2000 << " move 600 100\n";
    ms += 3000;
    command(ms, "save war");
    script << ms + 1000 << " close\n";
    script.close();

    const int status = road::RunProgram(program,
                                        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                        200);
    road::KeepFrames(root);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture fog = ReadPpm(root / "fog.ppm"), clear = ReadPpm(root / "clear.ppm");
    const Picture opened = ReadPpm(root / "opened.ppm"), greyed = ReadPpm(root / "greyed.ppm");
    for (const Picture* picture : {&fog, &clear, &opened, &greyed}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }

    // Far from everything of ours the map is darker under the fog; beside our army it is not.
    int darker = 0, same = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int fx = places->fogged.x + dx, fy = places->fogged.y + dy;
            darker += Brightness(fog.at(fx, fy)) < Brightness(clear.at(fx, fy));
            const int cx = places->clear.x + dx, cy = places->clear.y + dy;
            same += fog.at(cx, cy) == clear.at(cx, cy);
        }
    EXPECT_EQ(darker, 25) << "at " << places->fogged.x << ", " << places->fogged.y;
    EXPECT_EQ(same, 25) << "at " << places->clear.x << ", " << places->clear.y;

    // The menu's frame stands at the mouse less (14, 16): its corner tile differs from the map.
    const int left = places->click.x - 14, top = places->click.y - 16;
    EXPECT_GT(road::Differing(fog, opened, left, top, left + 8, top + 8), 40);
    // The declaration's row: white text when it may be chosen, grey once at war.
    const auto count = [&](const Picture& picture, bool grey) {
        int found = 0;
        for (int y = war.y - 6; y < war.y + 6; ++y)
            // Right of the pointer's arrow.
            for (int x = left + 30; x < left + 120; ++x) {
                const uint32_t c = picture.at(x, y);
                const int r = int(c >> 16), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
                found +=
                    grey ? (r >= 115 && r <= 135 && g >= 115 && g <= 135 && b >= 115 && b <= 135)
                         : c == 0xFFFFFF;
            }
        return found;
    };
    EXPECT_GT(count(opened, false), 10);
    EXPECT_EQ(count(greyed, false), 0);
    EXPECT_GT(count(greyed, true), 10);

    const fs::path saved = data / "scenarios" / "war.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string me = CCountryDB::IDToTag(places->me);
    const std::string enemy = CCountryDB::IDToTag(places->enemy);
    EXPECT_TRUE(AtWarInSave(saved, me, enemy)) << me << " and " << enemy;
}

} // namespace
