// Two real programs on 127.0.0.1: the client's player opens the military overview from its
// army's unit window and orders a batch of three divisions from the land build window; both
// machines' saves hold the three with three distinct names and one date.
#include "e2e/two_programs.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "mapscreen/game_map.h"
#include "military/unit.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr int kWidth = road::kMapWidth;
// The side panel's places at 1280 x 1024, one history entry above the window.
constexpr int kHistoryX = 120, kHistoryY = 49;
constexpr int kBuildArmyX = 121, kBuildArmyY = 484;
constexpr int kPlusX = 166, kPlusY = 240;
constexpr int kOkX = 158, kOkY = 623;

struct Aim {
    int capital = 0;
    CPoint army; // a point of an army's figure at the capital
};

// The sample loaded as the program loads it: where the nation's army at its capital stands
// once the go-to box has centred the map on the capital.
Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag()) {
            CGameMapBase::SetMapWindow(CRect(0, 0, kWidth, road::kMapHeight));
            CGameMapBase::nZoomLevel = 0;
            aim.capital = country->GetActingCapital();
            const CPoint centre = CGameMap::GetCenterPoint(aim.capital);
            CGameMapBase::SetFocus(centre.x, centre.y);
            for (const CQZUnit* army : country->_UnitList)
                if (army->isLandUnit() && army->_nLocation == aim.capital && aim.army.x == 0) {
                    const CPoint figure = CGameMapBase::WorldToScreen(army->_MapPosition);
                    aim.army = CPoint(figure.x + 2, figure.y + 2);
                }
        }
    return aim;
}

struct Ordered {
    std::string name, date;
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

} // namespace

TEST(TwoMachineBatchRoad, AClientsBatchOfThreeGetsThreeDistinctNames)
{
    road::TwoRoad two(1, 0);
    road::Machine &host = two.host, &client = two.client;
    const std::string& tag = two.tag;
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    ASSERT_GT(aim.army.x, 250) << "an army at the capital in view";
    const size_t before = Developments(road::CountryBlock(client.Save("sample"), tag)).size();

    road::HostScript& c = *client.script;
    two.StandTheClock();
    int ms = road::TwoPrograms::kRunningMs;
    // The go-to box centres the map on the capital.
    c.At(ms, "key \\");
    ms = c.Type(ms + 300, std::to_string(aim.capital));
    c.At(ms, "key 13");
    c.At(ms + 300, "move 700 4");
    c.Frame(ms + 1000, "before");
    c.Click(ms + 1500, aim.army);
    c.Frame(ms + 3000, "unit");
    c.Click(ms + 3500, CPoint(kHistoryX, kHistoryY));
    c.Frame(ms + 5000, "overview");
    c.Click(ms + 5500, CPoint(kBuildArmyX, kBuildArmyY));
    c.Frame(ms + 7000, "build");
    c.Click(ms + 7500, CPoint(kPlusX, kPlusY));
    c.Click(ms + 8000, CPoint(kPlusX, kPlusY));
    c.Frame(ms + 9000, "plus");
    c.Click(ms + 9500, CPoint(kOkX, kOkY));
    c.At(ms + 10000, "move 700 4");
    c.Frame(ms + 11500, "ordered");
    // Saved once the host has taken the batch and sent it back.
    ASSERT_TRUE(two.SaveBothAndPlay(ms + 15000, "ordered"));

    const Picture overview = client.Frame("overview"), build = client.Frame("build");
    const Picture plus = client.Frame("plus");
    for (const Picture* picture : {&overview, &build, &plus})
        ASSERT_EQ(picture->width, kWidth);
    EXPECT_GT(road::Differing(overview, build, 0, 70, 240, 600), 500) << "the build window";
    EXPECT_GT(road::Differing(build, plus, 170, 220, 240, 250), 10) << "x1 to x3";

    std::vector<std::string> seen[2];
    int i = 0;
    for (const road::Machine* machine : {&host, &client}) {
        ASSERT_TRUE(road::AppearsWithin(machine->SavePath("ordered"), 5));
        const std::vector<Ordered> developments =
            Developments(road::CountryBlock(machine->Save("ordered"), tag));
        ASSERT_EQ(developments.size(), before + 3) << machine->root.filename();
        std::set<std::string> names, dates;
        for (size_t d = before; d < developments.size(); ++d) {
            names.insert(developments[d].name);
            dates.insert(developments[d].date);
            seen[i].push_back(developments[d].name);
        }
        EXPECT_EQ(names.size(), 3u) << machine->root.filename();
        EXPECT_EQ(dates.size(), 1u) << machine->root.filename();
        ++i;
    }
    EXPECT_EQ(seen[0], seen[1]) << "both machines name the batch alike";
}
