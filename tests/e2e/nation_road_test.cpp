// The real program, headless: the started game shows the nation's overview in the side panel;
// 'b' opens the budget below its history entry, the poor tax's knob is dragged, the entry leads
// back and the new rate reaches the country; 'p' and the political reforms section show the
// reforms, the level in force without a button.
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
// The budget's poor tax row: its slider 128 wide at (50, 36 + 17), its daily income at
// (186, 36 + 15).
constexpr int kSliderX = 50, kSliderWidth = 128, kPoorTop = 36;
// The knob's face in the generated "btn_slider.bmp" (its first frame).
constexpr uint32_t kKnobColour = 0xCE00CE;

// What the road needs of the player's nation at the start.
struct Nation {
    CQZCountryID me = 0;
    int votingRights = 0;
};

std::optional<Nation> Work(const fs::path& data)
{
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    road::LoadedSample sample(tag);
    Nation nation;
    nation.me = CCountryDB::TagToID(tag.c_str());
    std::optional<Nation> found;
    if (sample.Started()) {
        nation.votingRights = gpPlayer->_nVotingRights;
        found = nation;
    }
    return found;
}

// The "poortax" of a country's block in a saved game; -1 when not found. (Other blocks name
// the country by its tag as well: only the tag that opens a country block counts.)
float PoorTaxInSave(const fs::path& save, const std::string& tag)
{
    const std::string text = ReadAll(save);
    for (size_t at = text.find("country = {"); at != std::string::npos;
         at = text.find("country = {", at + 1)) {
        std::istringstream in(text.substr(at + 11, 64));
        std::string key, equals, value;
        in >> key >> equals >> value;
        if (key != "tag" || value != tag)
            continue;
        const size_t found = text.find("poortax = ", at);
        return found == std::string::npos ? -1 : std::stof(text.substr(found + 10, 16));
    }
    return -1;
}

int CountColour(const Picture& picture, uint32_t colour, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += road::As565(picture.at(x, y)) == road::As565(colour);
    return count;
}

TEST(NationRoad, TheOverviewLeadsToTheBudgetAndTheReforms)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::optional<Nation> nation = Work(data);
    ASSERT_TRUE(nation) << "the sample did not start";

    const int budgetTop = kPanelTop + kEntry;
    const int sliderY = budgetTop + kPoorTop + 17;
    const int knobY = sliderY + 4;
    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, CPoint p) { road::Click(script, ms, p.x, p.y); };
    int ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n";
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks whenever a loaded machine's days come.
    script << ms + 300 << " key /\n";
    // The first hint's Close button.
    click(ms + 2000, CPoint(459, 243));
    script << ms + 2500 << " move 700 4\n";
    // The budget previews the income of the days gone by: the clock runs to the second day,
    // Return closing its note, and stands again.
    script << ms + 3000 << " key /\n";
    ms = road::PastFirstNotes(script, ms + 3300,
                              road::DayAfterStart(data / "scenarios" / "sample.qzg", 1));
    ms += 500;
    frame(ms, "overview");
    script << ms + 500 << " key b\n";
    script << ms + 1000 << " move 700 4\n";
    frame(ms + 2000, "budget");
    ms += 2500;
    // Where the knob stands depends on the limits the country's first days left: a press every
    // 10 pixels from the track's end takes it wherever it is (it is 12 wide), and each drags to
    // the left of the track, where a knob stops at its lower cap.
    for (int x = kSliderX + kSliderWidth; x >= kSliderX + 6; x -= 10) {
        script << ms << " move " << x << " " << knobY << "\n"
               << ms + 50 << " down " << x << " " << knobY << "\n";
        for (int step = 1; step <= 5; ++step)
            script << ms + 50 + 40 * step << " move " << x - (x - 30) * step / 5 << " " << knobY
                   << "\n";
        script << ms + 300 << " up 30 " << knobY << "\n";
        ms += 400;
    }
    script << ms << " move 700 4\n";
    frame(ms + 2000, "dragged");
    ms += 2500;
    // The history entry: back to the overview, which sends the sliders.
    click(ms, CPoint(120, kPanelTop + kEntry / 2));
    script << ms + 500 << " move 700 4\n";
    frame(ms + 2000, "back");
    ms += 3000;
    script << ms << " key p\n";
    script << ms + 500 << " move 700 4\n";
    frame(ms + 1500, "politics");
    ms += 2000;
    // The political reforms section of the politics window, below one history entry.
    click(ms, CPoint(120, kPanelTop + kEntry + 224 + 40));
    script << ms + 500 << " move 700 4\n";
    frame(ms + 2000, "reforms");
    ms += 3000;
    script << ms << " key 0xF70F\n";
    ms += 500;
    for (int i = 0; i < 12; ++i, ms += 100)
        script << ms << " key 0x8\n";
    for (char c : std::string("save nationroad")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms << " key 13\n" << ms + 4000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture overview = ReadPpm(root / "overview.ppm"), budget = ReadPpm(root / "budget.ppm");
    const Picture dragged = ReadPpm(root / "dragged.ppm"), back = ReadPpm(root / "back.ppm");
    const Picture politics = ReadPpm(root / "politics.ppm");
    const Picture reforms = ReadPpm(root / "reforms.ppm");
    for (const Picture* picture : {&overview, &budget, &dragged, &back, &politics, &reforms}) {
        ASSERT_EQ(picture->width, kWidth);
        ASSERT_EQ(picture->height, kHeight);
    }
    // The overview with no history: the name in white at (91, 26), the shield at (28, 63).
    const int top = kPanelTop;
    EXPECT_GT(CountColour(overview, 0xFFFFFF, 91, top + 26, 240, top + 56), 20);
    EXPECT_GT(road::Colours(overview, 28, top + 63, 60, top + 100), 3);
    // The budget is another window, one history entry lower.
    EXPECT_GT(road::Differing(overview, budget, 16, top + 40, 230, top + 400), 3000);
    EXPECT_GT(road::Differing(overview, budget, 0, top, 244, top + kEntry), 100);
    // The drag moved the knob and changed the previewed poor income.
    EXPECT_GT(road::Differing(budget, dragged, kSliderX - 8, sliderY - 6,
                              kSliderX + kSliderWidth + 8, sliderY + 14),
              20);
    EXPECT_GT(road::Differing(budget, dragged, 186, budgetTop + kPoorTop + 15, 240,
                              budgetTop + kPoorTop + 28),
              5);
    // Back at the overview, without history.
    EXPECT_LT(road::Differing(overview, back, 16, top + 20, 230, top + 160), 2000);
    // The reforms: below two history entries the voting rights' section at 36, its four levels'
    // buttons 13 apart from 28 below. The level in force has none: three buttons, and where a
    // fourth would stand below the frame only the panel shows.
    const int reformsTop = kPanelTop + 2 * kEntry + 36;
    for (int band = 0; band < 3; ++band) {
        const int y = reformsTop + 28 + 13 * band;
        EXPECT_GT(road::Colours(reforms, 72, y, 170, y + 11), 2) << band;
    }
    EXPECT_EQ(road::Colours(reforms, 72, reformsTop + 72, 170, reformsTop + 79), 1)
        << "voting rights level " << nation->votingRights;
    // The buttons that the country allows are in green.
    EXPECT_GT(CountColour(reforms, 0x00FF00, 72, reformsTop + 28, 230, reformsTop + 300), 20);
    EXPECT_GT(road::Differing(politics, reforms, 16, kPanelTop + 60, 230, kPanelTop + 400), 3000);

    const fs::path saved = data / "scenarios" / "nationroad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    // The rate sent is the knob's place on the track in the last budget frame.
    int left = -1, right = -1;
    for (int x = kSliderX - 8; x < kSliderX + kSliderWidth + 8; ++x)
        if (road::As565(dragged.at(x, knobY)) == road::As565(kKnobColour)) {
            left = left < 0 ? x : left;
            right = x;
        }
    ASSERT_GE(left, 0) << "no knob on the track";
    const float rate = float((left + right) / 2 + 1 - kSliderX) / float(kSliderWidth);
    EXPECT_NEAR(PoorTaxInSave(saved, CCountryDB::IDToTag(nation->me)), rate, 0.01f);
}

} // namespace
