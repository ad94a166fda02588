// The real program, headless: the player opens research from the problem icon that no research
// runs, starts a project, replaces the intellectual establishment, and reads a group's page and
// an invention's; and reads the nation's and a state's population, a province's pops and one pop.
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

#include <gtest/gtest.h>

#include <cctype>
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

struct Start {
    std::string tag;
    // The problem icons shown before the technology's: budget, world market, mobilisation.
    int iconsBefore = 0;
    bool researching = true;
    // The capital, whose province page the population road opens.
    int popProvince = 0;
};

// The sample loaded in this process for its first nation, as the program starts it.
std::optional<Start> Work(const fs::path& data)
{
    Start start;
    start.tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    road::LoadedSample sample(start.tag);
    std::optional<Start> found;
    if (sample.Started()) {
        CPlayerProblems problems;
        problems.CalculateProblems(*gpPlayer);
        start.iconsBefore =
            int(problems._bBudget) + int(problems._bWorldMarket) + int(problems._bMobilisation);
        start.researching = !gpPlayer->_Projects.empty();
        start.popProvince = gpPlayer->_nCapital;
        found = start;
    }
    return found;
}

// A country's block of a saved game: from its tag to the next country's.
std::string CountryBlock(const std::string& save, const std::string& tag)
{
    const size_t at = save.find("\n    tag = " + tag + " ");
    if (at == std::string::npos)
        return "";
    const size_t next = save.find("\ncountry = {", at);
    return save.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The side panel starts below the top picture's 40 rows, each history entry 16 lower.
constexpr int kPanelTop = 40;
// The pop list's rows; the capital's farmers are its second pop.
constexpr int kRowHeight = 58, kFarmerRow = 1;

// A province's block of a saved game: from its opening to the next block at the top level.
std::string ProvinceBlock(const std::string& save, int id)
{
    for (size_t at = save.find("province = {"); at != std::string::npos;
         at = save.find("province = {", at + 1)) {
        if (at > 0 && save[at - 1] != '\n')
            continue;
        const size_t key = save.find("id = ", at);
        if (key == std::string::npos || std::atoi(save.c_str() + key + 5) != id)
            continue;
        // The block ends where the next key starts a line of its own.
        size_t next = save.find('\n', at);
        while (next != std::string::npos && next + 1 < save.size() &&
               !std::isalpha(static_cast<unsigned char>(save[next + 1])))
            next = save.find('\n', next + 1);
        return save.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    return "";
}

int Count(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

TEST(ResearchRoad, ResearchIsStartedTheEstablishmentReplacedAndTheGroupAndInventionPagesRead)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Start> start = Work(data);
    ASSERT_TRUE(start);
    ASSERT_FALSE(start->researching) << "the first nation of the sample researches already";

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, int x, int y) {
        road::Click(script, ms, x, y);
        script << ms + 400 << " move 700 4\n";
    };
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The first hint's Close button; then the clock stands, so that no day moves the icons.
    click(ms + 2000, 459, 243);
    script << ms + 3000 << " key /\n";
    ms += 4000;
    frame(ms, "before");
    // The problem icons from (248, 54), 40 apart; the technology's after those shown before it.
    click(ms + 500, 248 + 40 * start->iconsBefore + 12, 54 + 12);
    frame(ms + 2500, "technology");
    // The first project's start button: the list at (16, top + 108), the button 38 pixels in
    // and 15 down.
    click(ms + 3000, 16 + 38 + 20, kPanelTop + 108 + 15 + 6);
    script << ms + 3500 << " key /\n" << ms + 6000 << " key /\n";
    frame(ms + 7000, "started");
    // The fire button, centred at top + 52.
    click(ms + 7500, 122, kPanelTop + 52 + 6);
    frame(ms + 9500, "fired");
    // The army group's frame, then (one history entry further down) its first invention.
    click(ms + 10000, 60, kPanelTop + 353 + 20);
    frame(ms + 12000, "area");
    click(ms + 12500, 52 + 30, kPanelTop + 16 + 44 + 6);
    frame(ms + 14500, "invention");
    ms += 15000;
    script << ms << " key 0xF70F\n";
    ms += 500;
    for (char c : std::string("save techroad")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms << " key 13\n" << ms + 4000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture before = ReadPpm(root / "before.ppm"), shown = ReadPpm(root / "technology.ppm");
    const Picture started = ReadPpm(root / "started.ppm"), fired = ReadPpm(root / "fired.ppm");
    const Picture area = ReadPpm(root / "area.ppm"), invention = ReadPpm(root / "invention.ppm");
    for (const Picture* picture : {&before, &shown, &started, &fired, &area, &invention}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }
    // The panel changed: the projects' list below the establishment.
    EXPECT_GT(road::Differing(before, shown, 16, kPanelTop + 108, 230, kPanelTop + 330), 2000);
    // Started: the running project with its bar and effects in place of the list.
    EXPECT_GT(road::Differing(shown, started, 16, kPanelTop + 108, 230, kPanelTop + 330), 1000);
    // Fired: another establishment's name in its frame.
    EXPECT_GT(road::Differing(started, fired, 20, kPanelTop + 28, 226, kPanelTop + 48), 20);
    // The group's page and the invention's.
    EXPECT_GT(road::Differing(fired, area, 16, kPanelTop + 60, 230, kPanelTop + 500), 2000);
    EXPECT_GT(road::Differing(area, invention, 16, kPanelTop + 60, 230, kPanelTop + 500), 2000);

    const fs::path saved = data / "scenarios" / "techroad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string block = CountryBlock(ReadAll(saved), start->tag);
    ASSERT_FALSE(block.empty());
    // The host applied the start (431) and the new establishment (364).
    EXPECT_NE(block.find("application = {"), std::string::npos);
    EXPECT_EQ(block.find("establishment = traditional_academic"), std::string::npos);
}

// Each of the six 70 x 70 charts below a window at that height shows slices, not one colour.
void ExpectSixCharts(const Picture& picture, int top, const char* window)
{
    for (int k = 0; k < 6; ++k) {
        const int y = top + 42 + 90 * k;
        EXPECT_GE(road::Colours(picture, 18, y, 88, y + 70), 3) << window << ", chart " << k;
    }
}

TEST(ResearchRoad, TheNationsAndAStatesPopulationAProvincesPopsAndOnePopAreRead)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Start> start = Work(data);
    ASSERT_TRUE(start);

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, int x, int y) {
        road::Click(script, ms, x, y);
        script << ms + 400 << " move 700 4\n";
    };
    // The states button of the top row, which clears the history and lists the states.
    auto states = [&](int ms) { click(ms, 50, 30); };
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The slowest speed, the clock stopped; the first hint's Close button.
    road::SlowestSpeed(script, ms + 100, 50, 4);
    script << ms + 400 << " key /\n";
    click(ms + 2000, 459, 243);
    ms += 4000;
    // After each order the clock runs for a moment, a fraction of a day.
    auto apply = [&](int at) { road::RunAMoment(script, at); };
    // The game starts on the nation's overview, whose 'i' opens its population.
    frame(ms, "overview");
    script << ms + 500 << " key i\n";
    frame(ms + 2000, "nation");
    ms += 2500;
    // The states, the first state's row (state 13, one history entry down), its population box.
    states(ms);
    click(ms + 1000, 80, 110);
    frame(ms + 2500, "state");
    click(ms + 3000, 180, kPanelTop + 16 + 494 + 30);
    frame(ms + 4500, "statecharts");
    ms += 5000;
    // Again the state, then its first province (state 5, two entries down), its population box.
    states(ms);
    click(ms + 1000, 80, 110);
    click(ms + 2000, 100, kPanelTop + 16 + 46 + 20);
    frame(ms + 3500, "province");
    click(ms + 4000, 120, kPanelTop + 32 + 490 + 35);
    frame(ms + 5500, "pops");
    // The farmers' row of the list (three entries down) opens their pop, four entries down.
    click(ms + 6000, 100, kPanelTop + 48 + 32 + kRowHeight * kFarmerRow + 10);
    frame(ms + 7500, "pop");
    ms += 8000;
    // Their third target, the clerks, then the clerks split.
    click(ms, 88 + 68, kPanelTop + 64 + 68 + 8);
    apply(ms + 500);
    frame(ms + 3000, "clerks");
    click(ms + 3500, 12 + 32, kPanelTop + 64 + 126 + 8);
    apply(ms + 4000);
    frame(ms + 6500, "split");
    // The list again the way it was first opened: the states, the state, the province, its box.
    states(ms + 7000);
    click(ms + 8000, 80, 110);
    click(ms + 9000, 100, kPanelTop + 16 + 46 + 20);
    click(ms + 10000, 120, kPanelTop + 32 + 490 + 35);
    frame(ms + 11500, "relisted");
    ms += 12000;
    script << ms << " key 0xF70F\n";
    ms += 500;
    for (char c : std::string("save poproad")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms << " key 13\n" << ms + 4000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture overview = ReadPpm(root / "overview.ppm"), nation = ReadPpm(root / "nation.ppm");
    const Picture state = ReadPpm(root / "state.ppm");
    const Picture stateCharts = ReadPpm(root / "statecharts.ppm");
    const Picture province = ReadPpm(root / "province.ppm"), pops = ReadPpm(root / "pops.ppm");
    const Picture pop = ReadPpm(root / "pop.ppm"), clerks = ReadPpm(root / "clerks.ppm");
    const Picture split = ReadPpm(root / "split.ppm"), relisted = ReadPpm(root / "relisted.ppm");
    for (const Picture* picture : {&overview, &nation, &state, &stateCharts, &province, &pops, &pop,
                                   &clerks, &split, &relisted}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }
    // The nation's six charts below the overview's entry; a state's below the list's and its own.
    EXPECT_GT(road::Differing(overview, nation, 16, kPanelTop + 58, 230, kPanelTop + 580), 5000);
    ExpectSixCharts(nation, kPanelTop + 16, "the nation");
    EXPECT_GT(road::Differing(state, stateCharts, 16, kPanelTop + 74, 230, kPanelTop + 580), 5000);
    ExpectSixCharts(stateCharts, kPanelTop + 32, "the state");
    // The province's pops in place of its page, then one pop's page in place of the list.
    EXPECT_GT(road::Differing(province, pops, 16, kPanelTop + 90, 230, kPanelTop + 580), 5000);
    EXPECT_GT(road::Differing(pops, pop, 16, kPanelTop + 106, 230, kPanelTop + 580), 5000);
    // The converted pop reads clerks; the list back has the split's new row.
    EXPECT_GT(road::Differing(pop, clerks, 16, kPanelTop + 64, 230, kPanelTop + 580), 20);
    // The split leaves three quarters: the size under the icon changes.
    EXPECT_GT(road::Differing(clerks, split, 16, kPanelTop + 64 + 92, 76, kPanelTop + 64 + 106), 5);
    EXPECT_GT(road::Differing(pops, relisted, 16, kPanelTop + 80, 230, kPanelTop + 580), 500);

    // The host applied the conversion (333) and the split (456): the province holds the clerks
    // and one pop more than the sample gave it.
    const fs::path saved = data / "scenarios" / "poproad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string before =
        ProvinceBlock(ReadAll(data / "scenarios" / "sample.qzg"), start->popProvince);
    const std::string after = ProvinceBlock(ReadAll(saved), start->popProvince);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Count(after, "workforce = clerks"), Count(before, "workforce = clerks") + 2);
    EXPECT_EQ(Count(after, "pop = {"), Count(before, "pop = {") + 1);
}

} // namespace
