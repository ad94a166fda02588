// The real program, headless, on a freshly generated world staged for a war: the first nation
// and Sweden fight from the start, and Sweden's first army stands beside the nation's first
// army. A drag box selects that army, a right click orders it onto the Swedish one; the side
// panel shows the battle with both sides, and the unit window again once the battle is over.
#include "country/country.h"
#include "country/country_db.h"
#include "e2e/road.h"
#include "e2e/sample_places.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

constexpr int kFrames = 70;

struct Aim {
    CPoint army;   // a point of the army's figure
    CPoint target; // a point of the neighbouring own province
    int targetProvince = 0;
    int province = 0;
    int spare = 0;       // another own land province, away from both
    std::string settled; // "<year>.<month>.<day>": the game's third day, its first notes past
};

// The sample as the program loads it: the first nation's first army in view with an own land
// neighbour in view.
Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    if (const CDate* today = CQZGame::GetCurrentDate()) {
        CDate third = *today;
        third.AddDays(2);
        const int number = third.GetDayNumber();
        aim.settled = std::to_string(number / 360) + "." + std::to_string(number / 30 % 12 + 1) +
                      "." + std::to_string(number % 30 + 1);
    }
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
    CGameMapBase::nZoomLevel = 0;
    const auto inView = [](CPoint p) { return p.x > 260 && p.x < 1260 && p.y > 60 && p.y < 1000; };
    if (nation == nullptr) {
        return aim;
    }
    for (const CQZUnit* army : nation->_UnitList) {
        if (aim.targetProvince != 0 || !army->isLandUnit() || army->_nLocation <= 0)
            continue;
        const CPoint centre = CGameMap::GetCenterPoint(army->_nLocation);
        CGameMapBase::SetFocus(centre.x, centre.y);
        aim.province = army->_nLocation;
        const CPoint figure = CGameMapBase::WorldToScreen(army->_MapPosition);
        aim.army = CPoint(figure.x + 2, figure.y + 2);
        if (!inView(aim.army))
            continue;
        const CProvince* here = army->GetProvince();
        for (int i = 0; i < here->_nNeighborCount && aim.targetProvince == 0; ++i) {
            const int n = here->_pNeighbors[i].province;
            const CProvince* next = CProvince::GetProvince(n);
            if (next == nullptr || !next->IsLand() || next->GetOwner() != nation->GetNumber())
                continue;
            const CPoint at = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(n));
            if (inView(at) && std::abs(at.x - aim.army.x) + std::abs(at.y - aim.army.y) > 40) {
                aim.target = at;
                aim.targetProvince = n;
            }
        }
    }
    for (const int n : nation->_OwnedProvinces)
        if (aim.spare == 0 && n != aim.province && n != aim.targetProvince &&
            CProvince::GetProvince(n) != nullptr && CProvince::GetProvince(n)->IsLand())
            aim.spare = n;
    return aim;
}

// Every army of the country but its first that stands in the province goes to the spare one,
// without orders: the drag box around the first then takes it alone.
bool SpreadArmies(std::string& text, const std::string& us, int province, int spare)
{
    const size_t country = text.find("country = { \n    tag = " + us + " ");
    const size_t next = text.find("\ncountry = { ", country + 1);
    if (country == std::string::npos)
        return false;
    const std::string here = "\n        location = " + std::to_string(province) + " ";
    bool first = true;
    for (size_t unit = text.find("\n    landunit = { ", country);
         unit != std::string::npos && unit < next;
         unit = text.find("\n    landunit = { ", unit + 1)) {
        const size_t end = text.find("\n        } \n", unit);
        std::string block = text.substr(unit, end - unit);
        const size_t at = block.find(here);
        if (at == std::string::npos || block.find("\n        location = ") != at)
            continue;
        if (first) {
            first = false;
            continue;
        }
        block.replace(at, here.size(), "\n        location = " + std::to_string(spare) + " ");
        for (const char* key : {"\n        movement = ", "\n        prevprov = "})
            if (const size_t line = block.find(key); line != std::string::npos)
                block.erase(line, block.find('\n', line + 1) - line);
        text.replace(unit, end - unit, block);
    }
    return true;
}

// The enemy's first army stands in the province, without orders, and the two nations are at
// war from the start.
bool StageWar(const fs::path& scenario, const std::string& us, const std::string& enemy,
              int province, int home, int spare)
{
    std::string text = ReadAll(scenario);
    if (!SpreadArmies(text, us, home, spare))
        return false;
    const size_t country = text.find("country = { \n    tag = " + enemy + " ");
    const size_t unit = text.find("\n    landunit = { ", country);
    const size_t end = text.find("\n        } \n", unit);
    if (country == std::string::npos || unit == std::string::npos || end == std::string::npos)
        return false;
    std::string block = text.substr(unit, end - unit);
    const size_t location = block.find("\n        location = ");
    if (location == std::string::npos)
        return false;
    const size_t number = location + 20;
    block.replace(number, block.find(' ', number) - number, std::to_string(province));
    for (const char* key : {"\n        movement = ", "\n        prevprov = "})
        if (const size_t at = block.find(key); at != std::string::npos)
            block.erase(at, block.find('\n', at + 1) - at);
    // Worn out, so that the battle is short.
    for (const char* key : {"\n            strength = ", "\n            elan = "})
        for (size_t at = block.find(key); at != std::string::npos; at = block.find(key, at + 1)) {
            const size_t value = at + std::strlen(key);
            block.replace(value, block.find(' ', value) - value, "1.000");
        }
    text.replace(unit, end - unit, block);
    const size_t flags = text.find("\n    flags = { sample_started = yes }");
    if (flags == std::string::npos)
        return false;
    text.insert(flags, "\n    war = { id = { type = 4712 id = 7103 } date = { year = 1835 month = "
                       "december day = 0 } enddate = { year = 1835 month = december day = 0 } "
                       "colonial = no great_war = no attackers = { id = { type = 4712 id = 7104 } "
                       "participant = { " +
                           us +
                           " } } defenders = { id = { type = 4712 id = 7105 } participant "
                           "= { " +
                           enemy + " } } }");
    std::ofstream(scenario, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// The longest vertical run of one colour in the column that stands out from the columns beside
// it: a frame's edge.
int EdgeRun(const Picture& picture, int x, int top, int bottom)
{
    int best = 0, run = 0;
    uint32_t colour = 0;
    for (int y = top; y < bottom; ++y) {
        const uint32_t c = picture.at(x, y);
        const bool edge = c != picture.at(x - 2, y) && c != picture.at(x + 2, y);
        if (edge && run > 0 && c == colour)
            ++run;
        else
            run = edge ? 1 : 0;
        colour = c;
        best = std::max(best, run);
    }
    return best;
}

// Whether the side panel shows a battle: the left edges of both sides' frames, one in each
// half, broken only by the rule under the strength and morale.
bool ShowsBattle(const Picture& picture)
{
    int left = 0, right = 0;
    for (int x = 12; x < 40; ++x)
        left = std::max(left, EdgeRun(picture, x, 120, 620));
    for (int x = 124; x < 152; ++x)
        right = std::max(right, EdgeRun(picture, x, 120, 620));
    return left >= 200 && right >= 200;
}

TEST(BattleWindowRoad, AnArmyOrderedOntoAnEnemyShowsTheBattleThenItsUnitAgain)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const fs::path scenario = data / "scenarios" / "sample.qzg";
    const std::string us = road::OfferedTag(scenario, 0), enemy = road::OfferedTag(scenario, 3);
    ASSERT_FALSE(us.empty());
    ASSERT_FALSE(enemy.empty());
    const Aim aim = AimAt(us);
    ASSERT_GT(aim.targetProvince, 0) << "an army of " << us << " with an own neighbour in view";
    ASSERT_GT(aim.spare, 0);
    ASSERT_FALSE(aim.settled.empty());
    ASSERT_TRUE(StageWar(scenario, us, enemy, aim.targetProvince, aim.province, aim.spare));

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const std::string& name) { road::Shot(script, ms, root, name); };
    const int start = road::IntoTheGame(script, data) + 1000;
    script << start << " key 13\n";
    // An event's note (an invention's on the second day) stops the clock and takes every click
    // and key while it stands: Return closes the notes as they come until the third day, then
    // the clock stands while the army is picked and ordered. Return first closes a note that
    // came with that day, which would take the pause key and leave the clock running, so that
    // the later key that should start it would stand it for good.
    script << start + 500 << " repeat 500 until " << aim.settled << "\n0 key 13\nend\n"
           << start + 550 << " key 13\n"
           << start + 600 << " key /\n"
           << start + 800 << " key 13\n"
           << start + 1000 << " key \\\n";
    int typed = start + 1300;
    for (char c : std::to_string(aim.province)) {
        script << typed << " key " << c << "\n";
        typed += 100;
    }
    script << typed << " key 13\n";
    // A drag box around the army selects it.
    road::Sync(script, start + 3000);
    script << start + 3000 << " move " << aim.army.x - 30 << " " << aim.army.y - 30 << "\n"
           << start + 3100 << " down " << aim.army.x - 30 << " " << aim.army.y - 30 << "\n"
           << start + 3300 << " move " << aim.army.x << " " << aim.army.y << "\n"
           << start + 3500 << " move " << aim.army.x + 30 << " " << aim.army.y + 30 << "\n"
           << start + 3700 << " up " << aim.army.x + 30 << " " << aim.army.y + 30 << "\n";
    frame(start + 4000, "selected");
    road::Click(script, start + 5000, aim.target.x, aim.target.y, true);
    // The clock goes again, two speeds faster: the frames follow the days, not the clock.
    script << start + 5500 << " move 700 4\n"
           << start + 6000 << " key /\n"
           << start + 6100 << " key .\n"
           << start + 6200 << " key .\n";
    // A frame a day, Return closing the notes that stop the clock on the way.
    for (int i = 0; i < kFrames; ++i) {
        const int ms = start + 7000 + 200 * i;
        script << ms << " repeat 250 until " << road::DayAfterStart(scenario, 3 + i)
               << "\n0 key 13\nend\n";
        frame(ms, "day" + std::to_string(i));
        script << ms + 100 << " key 13\n";
    }
    script << start + 7000 + 200 * kFrames + 1000 << " close\n";
    script.close();

    const pid_t child =
        road::Spawn({program.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    const int status = road::WaitFor(child, 330);
    // QZ_ROAD_FRAMES keeps the frames in that folder, for a person to look at.
    if (const char* keep = std::getenv("QZ_ROAD_FRAMES"))
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".ppm")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture selected = ReadPpm(root / "selected.ppm");
    ASSERT_EQ(selected.width, 1280);
    EXPECT_FALSE(ShowsBattle(selected)) << "the unit window";
    int battle = -1, after = -1;
    for (int i = 0; i < kFrames; ++i) {
        const Picture picture = ReadPpm(root / ("day" + std::to_string(i) + ".ppm"));
        ASSERT_EQ(picture.width, 1280) << i;
        const bool shows = ShowsBattle(picture);
        if (shows && battle < 0)
            battle = i;
        if (!shows && battle >= 0 && after < 0)
            after = i;
    }
    ASSERT_GE(battle, 0) << "no frame shows the battle";
    ASSERT_GT(after, battle) << "the battle still shows at the end";
    // Once over, the panel is the unit window again: much as it was before the march.
    const Picture fought = ReadPpm(root / ("day" + std::to_string(battle) + ".ppm"));
    const Picture over = ReadPpm(root / ("day" + std::to_string(after) + ".ppm"));
    EXPECT_LT(road::Differing(selected, over, 0, 120, 246, 620),
              road::Differing(selected, fought, 0, 120, 246, 620));
}

} // namespace
