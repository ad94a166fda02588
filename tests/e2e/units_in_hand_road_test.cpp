// The real program, headless, on a freshly generated world: the first nation's two armies that
// stand together in a province of their own are taken with a drag box, listed side by side,
// merged, the merged army's divisions are stepped through, and it is reorganised into two
// again. Saves from the console show each step.
#include "country/country.h"
#include "country/country_db.h"
#include "e2e/road.h"
#include "e2e/sample_places.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "military/division.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"
#include "worldgen/culture_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

// The sample calls a nation's forces by its people: "7th British Army".
std::string People(const std::string& tag)
{
    return worldgen::CultureNames::Adjective(tag);
}

// The side panel's places at 1280 x 1024, one history entry above the window.
constexpr int kHintCloseX = 460, kHintCloseY = 243;
constexpr int kHistoryX = 120, kHistoryY = 49;
constexpr int kMergeX = 123, kMergeY = 622;
constexpr int kReorganiseX = 123, kReorganiseY = 631;
// One history entry above the unit window: its leader frame and first division row; two above
// the leader and division windows: the first leader row, the disband button.
constexpr int kLeaderFrameX = 120, kLeaderFrameY = 150;
constexpr int kFirstDivisionX = 120, kFirstDivisionY = 240;
constexpr int kFirstLeaderX = 120, kFirstLeaderY = 185;
constexpr int kDisbandX = 123, kDisbandY = 488;
// The second history entry; the header's step buttons two entries down; the question's OK.
constexpr int kSecondHistoryX = 120, kSecondHistoryY = 67;
constexpr int kPreviousX = 19, kPreviousY = 86;
constexpr int kNextX = 234, kNextY = 86;
constexpr int kYesX = 720, kYesY = 571;
// Pixels of a part of the side panel that differ between two division sheets, and at most
// between two frames of one (the name box's cursor blinks).
constexpr int kOtherSheet = 200, kSameSheet = 100;
// Two history entries above the reorganise window: its first row's move button.
constexpr int kFirstMoveX = 68, kFirstMoveY = 162;

struct Aim {
    int province = 0;
    CPoint first, second; // a point of each army's figure
    CPoint from, to;      // the drag box's corners
    CPoint target;        // the centre of a land neighbour of theirs in view, or none
};

// The sample loaded as the program loads it: where the nation's 7th and 8th armies stand in the
// capital's view zoomed out once.
Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    const CQZUnit* armies[2] = {};
    if (nation != nullptr)
        for (const CQZUnit* army : nation->_UnitList)
            for (int i = 0; i < 2; ++i)
                if (std::string(army->GetName()) ==
                    std::to_string(7 + i) + "th " + People(tag) + " Army")
                    armies[i] = army;
    if (armies[0] != nullptr && armies[1] != nullptr) {
        CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
        // Zoomed out once from the capital's view, the pair's province is in sight.
        CGameMapBase::nZoomLevel = 1;
        aim.province = armies[0]->_nLocation;
        const CPoint centre = CGameMap::GetCenterPoint(nation->GetActingCapital());
        CGameMapBase::SetFocus(centre.x, centre.y);
        const CPoint a = CGameMapBase::WorldToScreen(armies[0]->_MapPosition);
        const CPoint b = CGameMapBase::WorldToScreen(armies[1]->_MapPosition);
        aim.first = CPoint(a.x + 2, a.y + 2);
        aim.second = CPoint(b.x + 2, b.y + 2);
        aim.from = CPoint(std::min(a.x, b.x) - 24, std::min(a.y, b.y) - 24);
        aim.to = CPoint(std::max(a.x, b.x) + 40, std::max(a.y, b.y) + 40);
        const CProvince* here = armies[0]->GetProvince();
        for (int i = 0; here != nullptr && i < here->_nNeighborCount && aim.target.x == 0; ++i) {
            const CProvince* next = CProvince::GetProvince(here->_pNeighbors[i].province);
            if (next == nullptr || !next->IsLand())
                continue;
            const CPoint at = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(next->_nNumber));
            if (at.x > 260 && at.x < 1260 && at.y > 60 && at.y < 1000)
                aim.target = at;
        }
    }
    return aim;
}

struct CapitalAim {
    CPoint point;                       // a point of the nation's first army at the capital
    std::vector<std::string> divisions; // that army's divisions, in order
};

// The nation's first army at the capital in the first view.
CapitalAim CapitalArmy(const std::string& tag)
{
    CapitalAim aim;
    CPoint& point = aim.point;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag()) {
            CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
            CGameMapBase::nZoomLevel = 0;
            const int capital = country->GetActingCapital();
            const CPoint centre = CGameMap::GetCenterPoint(capital);
            CGameMapBase::SetFocus(centre.x, centre.y);
            for (const CQZUnit* army : country->_UnitList)
                if (army->isLandUnit() && army->_nLocation == capital && point.x == 0) {
                    const CPoint figure = CGameMapBase::WorldToScreen(army->_MapPosition);
                    point = CPoint(figure.x + 2, figure.y + 2);
                    for (const CDivision* division : army->_Divisions)
                        aim.divisions.push_back(division->GetName());
                }
        }
    return aim;
}

// The name of the land unit whose block holds the division; empty when none does.
std::string ArmyOf(const std::string& save, const std::string& division)
{
    const size_t at = save.find("name = \"" + division + "\"");
    const size_t unit = at == std::string::npos ? at : save.rfind("landunit = {", at);
    if (unit == std::string::npos)
        return "";
    std::smatch name;
    const std::string head = save.substr(unit, 200);
    return std::regex_search(head, name, std::regex("name = \"([^\"]*)\"")) ? name[1].str() : "";
}

TEST(UnitsInHandRoad, TwoArmiesAreBoxedMergedAndReorganised)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    std::printf("armies of province %d at %d,%d and %d,%d; box %d,%d to %d,%d\n", aim.province,
                aim.first.x, aim.first.y, aim.second.x, aim.second.y, aim.from.x, aim.from.y,
                aim.to.x, aim.to.y);
    ASSERT_GT(aim.province, 0) << "the two armies of the sample";
    ASSERT_GT(aim.from.x, 250) << "in view, right of the side panel";

    std::ofstream script(root / "script.txt");
    road::Timeline line(script, root);
    int& ms = line.ms;
    auto frame = [&](const char* name) { line.Frame(name); };
    auto click = [&](int x, int y, int wait = 1000) { line.Click(x, y, wait); };
    auto save = [&](const std::string& name) { line.Save(name); };
    ms = road::IntoTheGame(script, data) + 1000;
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks.
    script << ms << " key 13\n" << ms + 300 << " key /\n";
    ms += 1300;
    click(kHintCloseX, kHintCloseY, 800);
    script << ms << " key -\n";
    ms += 800;
    frame("before");
    ms += 200;
    // The drag box, in steps with the button held.
    script << ms << " move " << aim.from.x << " " << aim.from.y << "\n";
    ms += 100;
    script << ms << " down " << aim.from.x << " " << aim.from.y << "\n";
    ms += 100;
    for (int step = 1; step <= 8; ++step) {
        const int x = aim.from.x + (aim.to.x - aim.from.x) * step / 8;
        const int y = aim.from.y + (aim.to.y - aim.from.y) * step / 8;
        script << ms << " move " << x << " " << y << "\n";
        ms += 60;
    }
    script << ms << " up " << aim.to.x << " " << aim.to.y << "\n";
    ms += 1000;
    frame("multi");
    ms += 200;
    click(kMergeX, kMergeY, 1500);
    frame("merged");
    ms += 200;
    save("merged");
    // The merged army's first division row opens its sheet; next shows the second and, again,
    // the first; previous from there the last. The history entry returns to the army.
    click(kFirstDivisionX, kFirstDivisionY, 1500);
    frame("sheet");
    ms += 200;
    click(kNextX, kNextY, 1200);
    frame("second");
    ms += 200;
    click(kNextX, kNextY, 1200);
    frame("wrapped");
    ms += 200;
    click(kPreviousX, kPreviousY, 1200);
    frame("last");
    ms += 200;
    click(kSecondHistoryX, kSecondHistoryY, 1500);
    frame("again");
    ms += 200;
    click(kReorganiseX, kReorganiseY, 1500);
    frame("reorg");
    ms += 200;
    click(kFirstMoveX, kFirstMoveY, 1500);
    frame("moved");
    ms += 200;
    save("moved");
    click(kHistoryX, kHistoryY, 1500);
    frame("left");
    ms += 200;
    save("left");
    script << ms + 2000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 280, "a-");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (const char* keep = std::getenv("QZ_KEEP_ROAD"))
        fs::copy(root, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const Picture before = ReadPpm(root / "before.ppm"), multi = ReadPpm(root / "multi.ppm");
    const Picture merged = ReadPpm(root / "merged.ppm"), reorg = ReadPpm(root / "reorg.ppm");
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(multi.width, 1280);
    ASSERT_EQ(merged.width, 1280);
    ASSERT_EQ(reorg.width, 1280);
    EXPECT_GT(road::Differing(before, multi, 0, 70, 240, 600), 500) << "the multi-unit window";
    EXPECT_GT(road::Differing(multi, merged, 0, 70, 240, 600), 500) << "the unit window";
    EXPECT_GT(road::Differing(merged, reorg, 0, 70, 240, 600), 500) << "the reorganise window";
    const Picture sheet = ReadPpm(root / "sheet.ppm"), second = ReadPpm(root / "second.ppm");
    const Picture wrapped = ReadPpm(root / "wrapped.ppm"), last = ReadPpm(root / "last.ppm");
    const Picture again = ReadPpm(root / "again.ppm");
    for (const Picture* picture : {&sheet, &second, &wrapped, &last, &again})
        ASSERT_EQ(picture->width, 1280);
    EXPECT_GT(road::Differing(merged, sheet, 0, 70, 240, 600), 500) << "the division window";
    // Below the header and the step buttons, where the pointer rests, and above the first
    // division row, where it was clicked: the sheet's name and first values.
    const auto sheetPart = [](const Picture& a, const Picture& b) {
        return road::Differing(a, b, 0, 110, 240, 235);
    };
    EXPECT_GT(sheetPart(sheet, second), kOtherSheet) << "next";
    EXPECT_LT(sheetPart(sheet, wrapped), kSameSheet) << "next wraps";
    EXPECT_LT(sheetPart(second, last), kSameSheet) << "previous wraps";
    EXPECT_LT(road::Differing(merged, again, 0, 110, 240, 600), kSameSheet) << "the army again";

    // The merge puts both divisions into one army; the reorganisation takes one out again into
    // a new army, which stays when the window is left.
    const std::string tenth = "10th " + People(tag) + " Division",
                      eleventh = "11th " + People(tag) + " Division";
    const fs::path atMerge = data / "scenarios" / "merged.qzg";
    ASSERT_TRUE(road::AppearsWithin(atMerge, 5));
    const std::string mergedSave = ReadAll(atMerge);
    EXPECT_FALSE(ArmyOf(mergedSave, tenth).empty());
    EXPECT_EQ(ArmyOf(mergedSave, tenth), ArmyOf(mergedSave, eleventh)) << "merged";
    EXPECT_EQ(mergedSave.find("name = \"8th " + People(tag) + " Army\""), std::string::npos);

    const fs::path atMove = data / "scenarios" / "moved.qzg";
    ASSERT_TRUE(road::AppearsWithin(atMove, 5));
    const std::string movedSave = ReadAll(atMove);
    EXPECT_FALSE(ArmyOf(movedSave, tenth).empty());
    EXPECT_FALSE(ArmyOf(movedSave, eleventh).empty());
    EXPECT_NE(ArmyOf(movedSave, tenth), ArmyOf(movedSave, eleventh)) << "one moved out";
    const fs::path atLeave = data / "scenarios" / "left.qzg";
    ASSERT_TRUE(road::AppearsWithin(atLeave, 5));
    const std::string leftSave = ReadAll(atLeave);
    EXPECT_NE(ArmyOf(leftSave, tenth), ArmyOf(leftSave, eleventh)) << "neither was empty";
}

// Two armies ordered on together: the greyed merge button says why when the pointer is on it,
// where before the mend nothing showed.
TEST(UnitsInHandRoad, TwoArmiesUnderWaySayWhyTheyCannotMerge)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    ASSERT_GT(aim.province, 0) << "the two armies of the sample";
    ASSERT_GT(aim.target.x, 0) << "a land neighbour in view";

    std::ofstream script(root / "script.txt");
    road::Timeline line(script, root);
    int& ms = line.ms;
    ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n" << ms + 300 << " key /\n";
    ms += 1300;
    line.Click(kHintCloseX, kHintCloseY, 800);
    script << ms << " key -\n";
    ms += 800;
    script << ms << " move " << aim.from.x << " " << aim.from.y << "\n";
    ms += 100;
    script << ms << " down " << aim.from.x << " " << aim.from.y << "\n";
    ms += 100;
    for (int step = 1; step <= 8; ++step) {
        const int x = aim.from.x + (aim.to.x - aim.from.x) * step / 8;
        const int y = aim.from.y + (aim.to.y - aim.from.y) * step / 8;
        script << ms << " move " << x << " " << y << "\n";
        ms += 60;
    }
    script << ms << " up " << aim.to.x << " " << aim.to.y << "\n";
    ms += 1000;
    script << ms << " move " << aim.target.x << " " << aim.target.y << "\n"
           << ms + 100 << " rdown " << aim.target.x << " " << aim.target.y << "\n"
           << ms + 150 << " rup " << aim.target.x << " " << aim.target.y << "\n";
    ms += 1200;
    // The pointer beside the button, then on it.
    script << ms << " move " << kMergeX << " " << kMergeY - 60 << "\n";
    ms += 1000;
    line.Frame("beside");
    ms += 200;
    script << ms << " move " << kMergeX << " " << kMergeY << "\n";
    ms += 1000;
    line.Frame("onmerge");
    ms += 200;
    line.Save("ordered");
    script << ms + 2000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 200, "w-");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const fs::path ordered = data / "scenarios" / "ordered.qzg";
    ASSERT_TRUE(road::AppearsWithin(ordered, 5));
    EXPECT_NE(ReadAll(ordered).find("movement = {"), std::string::npos) << "the armies march";
    const Picture beside = ReadPpm(root / "beside.ppm"), on = ReadPpm(root / "onmerge.ppm");
    ASSERT_EQ(beside.width, 1280);
    ASSERT_EQ(on.width, 1280);
    // The tooltip's box stands right of and below the pointer.
    EXPECT_GT(road::Differing(beside, on, kMergeX + 40, kMergeY + 36, kMergeX + 200, kMergeY + 50),
              300)
        << "a tooltip on the greyed merge button";
}

// How far the leader block that names the leader is indented: 4 for an idle leader of the
// country, 8 for a unit's commander; -1 when the save does not name him.
int LeaderIndent(const std::string& save, const std::string& leader)
{
    const size_t at = save.find("name = \"" + leader + "\"");
    const size_t opener = at == std::string::npos ? at : save.rfind("leader = {", at);
    if (opener == std::string::npos)
        return -1;
    return int(opener - (save.rfind('\n', opener) + 1));
}

// The army at the capital: its leader frame opens the leader window, a general's row makes him
// its commander and returns to the unit window; a division row opens the division's sheet,
// whose disband button asks first; the answer disbands it.
TEST(UnitsInHandRoad, AnArmyTakesAGeneralAndADivisionsDisbandAsks)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    ASSERT_EQ(LeaderIndent(ReadAll(data / "scenarios" / "sample.qzg"), "Arthur Vane"), 4);
    const CapitalAim aim = CapitalArmy(tag);
    const CPoint army = aim.point;
    ASSERT_GT(army.x, 250) << "an army at the capital in view";
    ASSERT_FALSE(aim.divisions.empty());
    const std::string disbanded = aim.divisions.front();

    std::ofstream script(root / "script.txt");
    road::Timeline line(script, root);
    int& ms = line.ms;
    auto frame = [&](const char* name) { line.Frame(name); };
    auto click = [&](int x, int y, int wait = 1000) { line.Click(x, y, wait); };
    auto type = [&](const std::string& text) { line.Type(text); };
    ms = road::IntoTheGame(script, data) + 1000;
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks.
    script << ms << " key 13\n" << ms + 300 << " key /\n";
    ms += 1300;
    click(kHintCloseX, kHintCloseY, 800);
    click(army.x, army.y);
    frame("unit");
    ms += 200;
    click(kLeaderFrameX, kLeaderFrameY, 1500);
    frame("leaders");
    ms += 200;
    click(kFirstLeaderX, kFirstLeaderY, 1500);
    frame("led");
    ms += 200;
    script << ms << " key 0xF70F\n";
    ms += 1000;
    type("save led");
    script << ms << " key 13\n";
    ms += 500;
    script << ms << " key 0xF70F\n";
    ms += 1000;
    click(kFirstDivisionX, kFirstDivisionY, 1500);
    frame("division");
    ms += 200;
    click(kDisbandX, kDisbandY, 1500);
    frame("asked");
    ms += 200;
    click(kYesX, kYesY, 1500);
    frame("answered");
    ms += 200;
    script << ms << " key 0xF70F\n";
    ms += 1000;
    type("save disbanded");
    script << ms << " key 13\n";
    ms += 500;
    script << ms << " key 0xF70F\n";
    ms += 1000;
    script << ms + 2000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 280, "b-");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (const char* keep = std::getenv("QZ_KEEP_ROAD"))
        fs::copy(root, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const Picture unit = ReadPpm(root / "unit.ppm"), leaders = ReadPpm(root / "leaders.ppm");
    const Picture led = ReadPpm(root / "led.ppm"), division = ReadPpm(root / "division.ppm");
    const Picture asked = ReadPpm(root / "asked.ppm");
    for (const Picture* picture : {&unit, &leaders, &led, &division, &asked})
        ASSERT_EQ(picture->width, 1280);
    EXPECT_GT(road::Differing(unit, leaders, 0, 70, 240, 600), 500) << "the leader window";
    EXPECT_GT(road::Differing(leaders, led, 0, 70, 240, 600), 500) << "back to the unit";
    EXPECT_GT(road::Differing(led, division, 0, 70, 240, 600), 500) << "the division window";
    const Picture answered = ReadPpm(root / "answered.ppm");
    ASSERT_EQ(answered.width, 1280);
    EXPECT_GT(road::Differing(division, asked, 300, 250, 1000, 750), 500) << "the question";
    EXPECT_GT(road::Differing(asked, answered, 300, 250, 1000, 750), 500) << "answered";

    const fs::path atLed = data / "scenarios" / "led.qzg";
    ASSERT_TRUE(road::AppearsWithin(atLed, 5));
    EXPECT_EQ(LeaderIndent(ReadAll(atLed), "Arthur Vane"), 8) << "a unit's commander now";

    // The answered question disbands the division shown.
    const fs::path atDisband = data / "scenarios" / "disbanded.qzg";
    ASSERT_TRUE(road::AppearsWithin(atDisband, 5));
    EXPECT_FALSE(ArmyOf(ReadAll(atLed), disbanded).empty()) << disbanded;
    EXPECT_TRUE(ArmyOf(ReadAll(atDisband), disbanded).empty()) << disbanded;
}

} // namespace
