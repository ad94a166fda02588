// The real program, headless, on a freshly generated world: the first nation of the sample, a
// click on its army opens the unit window, a typed name is sent on leaving for the military
// overview, the land build window orders three divisions at once, and once they are ready the
// recruit overview places one by a map click and the rest with deploy-all. Saves from the
// console show each step.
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
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

// The side panel's places at 1280 x 1024, one history entry above the window.
constexpr int kHintCloseX = 460, kHintCloseY = 243;
constexpr int kHistoryX = 120, kHistoryY = 49;
constexpr int kBuildArmyX = 121, kBuildArmyY = 484;
constexpr int kRecruitDoorX = 30, kRecruitDoorY = 441;
constexpr int kPlusX = 166, kPlusY = 240;
constexpr int kOkX = 158, kOkY = 623;
constexpr int kFirstDeployX = 40, kFirstDeployY = 155;
constexpr int kDeployAllX = 115, kDeployAllY = 592;

struct Aim {
    int capital = 0;
    CPoint army;       // a point of an army's figure at the capital
    CPoint place;      // a point of the capital away from the figures
    std::string ready; // "<year>.<month>.<day>": a batch of infantry ordered early is ready
};

// The day a batch of infantry ordered in the game's first weeks is ready: the build time from
// the templates, as the build window dates it, after two months for the days before the order.
std::string ReadyDay(const CQZCountry& nation)
{
    int days = 0;
    for (const CDivisionTemplate* part :
         {static_cast<const CDivisionTemplate*>(CQZCountry::FindTemplate(DIV_INFANTRY, 0)),
          static_cast<const CDivisionTemplate*>(nation.FindUpgradeTemplate(DIV_INFANTRY)),
          static_cast<const CDivisionTemplate*>(nation.FindExtra(EXTRA_NONE)),
          static_cast<const CDivisionTemplate*>(nation.FindUpgradeExtra(EXTRA_NONE))})
        if (part != nullptr)
            days += part->_nBuildTime;
    const CDate* today = CQZGame::GetCurrentDate();
    CDate ready = today != nullptr ? *today : CDate();
    ready.AddDays(std::max(days, 1) + 60);
    const int number = ready.GetDayNumber();
    return std::to_string(number / 360) + "." + std::to_string(number / 30 % 12 + 1) + "." +
           std::to_string(number % 30 + 1);
}

// The sample loaded as the program loads it: where the nation's army at its capital stands
// once the go-to box has centred the map on the capital.
Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    if (nation != nullptr) {
        CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
        CGameMapBase::nZoomLevel = 0;
        aim.capital = nation->GetActingCapital();
        const CPoint centre = CGameMap::GetCenterPoint(aim.capital);
        CGameMapBase::SetFocus(centre.x, centre.y);
        for (const CQZUnit* army : nation->_UnitList)
            if (army->isLandUnit() && army->_nLocation == aim.capital && aim.army.x == 0) {
                const CPoint figure = CGameMapBase::WorldToScreen(army->_MapPosition);
                aim.army = CPoint(figure.x + 2, figure.y + 2);
            }
        // The sample's provinces are squares of about 250 pixels: below and left of the
        // centre lies the capital, clear of its figures.
        const CPoint middle = CGameMapBase::WorldToScreen(centre);
        aim.place = CPoint(middle.x - 70, middle.y + 80);
        aim.ready = ReadyDay(*nation);
    }
    return aim;
}

// The country block of the tag in a saved game.
std::string CountryBlock(const std::string& text, const std::string& tag)
{
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("country = \\{\\s*tag = " + tag + "\\b")))
        return "";
    const size_t at = size_t(found.position(0));
    const size_t end = text.find("\ncountry = ", at + 1);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Ordered {
    std::string name;
    std::string date;
};

// The developments of a country block: each one's name and completion date.
std::vector<Ordered> Developments(const std::string& block)
{
    std::vector<Ordered> found;
    const std::regex name("name = \"([^\"]*)\"");
    const std::regex date("\\bdate = \\{ year = (\\d+) month = (\\w+) day = (\\d+) \\}");
    for (size_t at = block.find("development = {"); at != std::string::npos;
         at = block.find("development = {", at + 1)) {
        const std::string part = block.substr(at, 900);
        std::smatch n, d;
        if (std::regex_search(part, n, name) && std::regex_search(part, d, date))
            found.push_back({n[1], d[1].str() + " " + d[2].str() + " " + d[3].str()});
    }
    return found;
}

TEST(ForcesRoad, AnArmysUnitWindowRenamesItAndABatchIsBuiltAndDeployed)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    std::printf("army at %d,%d; the capital's free point %d,%d; the batch ready by %s\n",
                aim.army.x, aim.army.y, aim.place.x, aim.place.y, aim.ready.c_str());
    ASSERT_GT(aim.army.x, 250) << "an army at the capital in view";
    ASSERT_GT(aim.place.x, 250) << "a free point of the capital";

    std::ofstream script(root / "script.txt");
    road::Timeline line(script, root);
    int& ms = line.ms;
    auto frame = [&](const char* name) { line.Frame(name); };
    auto click = [&](int x, int y, int wait = 1000) { line.Click(x, y, wait); };
    auto type = [&](const std::string& text) { line.Type(text); };
    auto save = [&](const std::string& name) { line.Save(name); };
    // The go-to box opens with "?". The clock stands at once: the first invention's note on the
    // second day would take the clicks whenever a loaded machine's days come.
    ms = road::IntoTheGame(script, data) + 1000;
    script << ms << " key 13\n" << ms + 300 << " key /\n" << ms + 1000 << " key ?\n";
    ms += 1300;
    type(std::to_string(aim.capital));
    script << ms << " key 13\n";
    ms += 800;
    // The start's hint box goes by its Close button.
    click(kHintCloseX, kHintCloseY, 800);
    frame("before");
    ms += 200;
    click(aim.army.x, aim.army.y);
    frame("unit");
    ms += 200;
    for (int i = 0; i < 40; ++i) {
        script << ms << " key 0x8\n";
        ms += 40;
    }
    type("Guards");
    frame("typed");
    ms += 200;
    click(kHistoryX, kHistoryY);
    frame("overview");
    ms += 200;
    click(kBuildArmyX, kBuildArmyY);
    frame("build");
    ms += 200;
    click(kPlusX, kPlusY, 500);
    click(kPlusX, kPlusY, 500);
    frame("plus");
    ms += 200;
    click(kOkX, kOkY);
    frame("ordered");
    ms += 200;
    save("ordered");
    // The clock goes again at the fastest speed, boxes closed as they come, until the batch is
    // ready however slowly the days pass; then it stands, so that no box comes amid the clicks.
    script << ms << " move 700 4\n";
    ms += 200;
    script << ms << " key /\n";
    ms += 200;
    for (int i = 0; i < 7; ++i) {
        script << ms << " key .\n";
        ms += 100;
    }
    ms = road::PastFirstNotes(script, ms, aim.ready);
    // A box shown on the way may have taken the map elsewhere: the go-to box brings the
    // capital back for the placing click.
    script << ms << " key ?\n";
    ms += 300;
    type(std::to_string(aim.capital));
    script << ms << " key 13\n";
    ms += 800;
    click(kRecruitDoorX, kRecruitDoorY);
    frame("recruit");
    ms += 200;
    click(kFirstDeployX, kFirstDeployY);
    frame("deploy");
    ms += 200;
    click(aim.place.x, aim.place.y, 1500);
    frame("deployed");
    ms += 200;
    save("placed");
    click(kDeployAllX, kDeployAllY, 1500);
    frame("all");
    ms += 200;
    save("all");
    script << ms + 2000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 280);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (const char* keep = std::getenv("QZ_KEEP_ROAD"))
        fs::copy(root, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    // The side panel changes with each window.
    const Picture before = ReadPpm(root / "before.ppm"), unit = ReadPpm(root / "unit.ppm");
    const Picture overview = ReadPpm(root / "overview.ppm"), build = ReadPpm(root / "build.ppm");
    const Picture plus = ReadPpm(root / "plus.ppm");
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(unit.width, 1280);
    ASSERT_EQ(overview.width, 1280);
    ASSERT_EQ(build.width, 1280);
    ASSERT_EQ(plus.width, 1280);
    EXPECT_GT(road::Differing(before, unit, 0, 70, 240, 600), 500) << "the unit window";
    EXPECT_GT(road::Differing(unit, overview, 0, 70, 240, 600), 500) << "the overview";
    EXPECT_GT(road::Differing(overview, build, 0, 70, 240, 600), 500) << "the build window";
    // Only the count changes with the plus button.
    EXPECT_GT(road::Differing(build, plus, 170, 220, 240, 250), 10) << "x1 to x3";

    // The name typed is the army's; three divisions of one date and three names are ordered.
    const fs::path ordered = data / "scenarios" / "ordered.qzg";
    ASSERT_TRUE(road::AppearsWithin(ordered, 5));
    const std::string atOrder = ReadAll(ordered);
    const std::string mine = CountryBlock(atOrder, tag);
    EXPECT_NE(mine.find("name = \"Guards\""), std::string::npos) << "the renamed army";
    const std::vector<Ordered> developments = Developments(mine);
    ASSERT_EQ(developments.size(), 5u) << "the sample's two and the batch";
    std::set<std::string> names, dates;
    for (size_t i = 2; i < developments.size(); ++i) {
        names.insert(developments[i].name);
        dates.insert(developments[i].date);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(dates.size(), 1u);

    // One division placed by the map click, the rest by deploy-all: each a new army.
    const fs::path placed = data / "scenarios" / "placed.qzg";
    const fs::path all = data / "scenarios" / "all.qzg";
    ASSERT_TRUE(road::AppearsWithin(placed, 5));
    ASSERT_TRUE(road::AppearsWithin(all, 5));
    const std::string atPlace = CountryBlock(ReadAll(placed), tag);
    const std::string atAll = CountryBlock(ReadAll(all), tag);
    const auto stillOrdered = [](const std::string& block, const std::string& name) {
        for (const Ordered& d : Developments(block))
            if (d.name == name)
                return true;
        return false;
    };
    int placedByClick = 0;
    for (const std::string& name : names) {
        const bool waiting = stillOrdered(atPlace, name);
        placedByClick += waiting ? 0 : 1;
        // A placed one is a division of an army now.
        if (!waiting)
            EXPECT_NE(atPlace.find("name = \"" + name + "\""), std::string::npos) << name;
        EXPECT_FALSE(stillOrdered(atAll, name)) << name << " after deploy-all";
        EXPECT_NE(atAll.find("name = \"" + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(placedByClick, 1);
}

} // namespace
