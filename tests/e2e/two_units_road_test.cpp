// Two real programs on 127.0.0.1: the client's player boxes its nation's two armies that stand
// together, merges them from the list, and the merged army stays selected once the host has
// carried the merge out; both machines' saves hold the one army.
#include "e2e/two_programs.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "mapscreen/game_map.h"
#include "military/unit.h"
#include "worldgen/culture_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using road::Picture;

namespace {

// The sample calls a nation's forces by its people: "7th British Army".
std::string People(const std::string& tag)
{
    return worldgen::CultureNames::Adjective(tag);
}

constexpr int kWidth = road::kMapWidth;
constexpr int kMergeX = 123, kMergeY = 622;

struct Aim {
    int province = 0;
    CPoint from, to; // the drag box's corners
};

// The sample loaded as the program loads it: the box around the nation's 7th and 8th armies in
// the capital's view zoomed out once.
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
        CGameMapBase::SetMapWindow(CRect(0, 0, kWidth, road::kMapHeight));
        CGameMapBase::nZoomLevel = 1;
        aim.province = armies[0]->_nLocation;
        const CPoint centre = CGameMap::GetCenterPoint(nation->GetActingCapital());
        CGameMapBase::SetFocus(centre.x, centre.y);
        const CPoint a = CGameMapBase::WorldToScreen(armies[0]->_MapPosition);
        const CPoint b = CGameMapBase::WorldToScreen(armies[1]->_MapPosition);
        aim.from = CPoint(std::min(a.x, b.x) - 24, std::min(a.y, b.y) - 24);
        aim.to = CPoint(std::max(a.x, b.x) + 40, std::max(a.y, b.y) + 40);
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

} // namespace

TEST(TwoMachineUnitsRoad, AClientsMergedArmyStaysSelected)
{
    // The client takes the first nation, whose two armies stand together.
    road::TwoRoad two(1, 0);
    road::Machine &host = two.host, &client = two.client;
    const std::string& tag = two.tag;
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    ASSERT_GT(aim.province, 0) << "the two armies of the sample";
    ASSERT_GT(aim.from.x, 250) << "in view, right of the side panel";

    road::HostScript& c = *client.script;
    two.StandTheClock();
    int ms = road::TwoPrograms::kRunningMs;
    c.At(ms, "key -");
    c.At(ms + 500, "move 700 4");
    c.Frame(ms + 1500, "before");
    ms += 2000;
    c.At(ms, "move " + std::to_string(aim.from.x) + " " + std::to_string(aim.from.y));
    c.At(ms + 100, "down " + std::to_string(aim.from.x) + " " + std::to_string(aim.from.y));
    ms += 200;
    for (int step = 1; step <= 8; ++step, ms += 60) {
        const int x = aim.from.x + (aim.to.x - aim.from.x) * step / 8;
        const int y = aim.from.y + (aim.to.y - aim.from.y) * step / 8;
        c.At(ms, "move " + std::to_string(x) + " " + std::to_string(y));
    }
    c.At(ms, "up " + std::to_string(aim.to.x) + " " + std::to_string(aim.to.y));
    c.Frame(ms + 1000, "multi");
    c.Click(ms + 1200, CPoint(kMergeX, kMergeY));
    c.At(ms + 1500, "move 700 4");
    // The host carries the merge out and sends it back: the client's window stays on the army.
    c.Frame(ms + 6000, "kept");
    ASSERT_TRUE(two.SaveBothAndPlay(ms + 7000, "merged"));

    const Picture before = client.Frame("before"), multi = client.Frame("multi");
    const Picture kept = client.Frame("kept");
    for (const Picture* picture : {&before, &multi, &kept})
        ASSERT_EQ(picture->width, kWidth);
    EXPECT_GT(road::Differing(before, multi, 0, 70, 240, 600), 500) << "the multi-unit window";
    EXPECT_GT(road::Differing(multi, kept, 0, 70, 240, 600), 500) << "the list gave way";
    EXPECT_GT(road::Differing(before, kept, 0, 70, 240, 600), 500)
        << "the merged army's window, not the nation's";

    const std::string tenth = "10th " + People(tag) + " Division",
                      eleventh = "11th " + People(tag) + " Division";
    for (const road::Machine* machine : {&host, &client}) {
        ASSERT_TRUE(road::AppearsWithin(machine->SavePath("merged"), 5));
        const std::string save = machine->Save("merged");
        EXPECT_FALSE(ArmyOf(save, tenth).empty());
        EXPECT_EQ(ArmyOf(save, tenth), ArmyOf(save, eleventh)) << "merged";
        EXPECT_EQ(save.find("name = \"8th " + People(tag) + " Army\""), std::string::npos);
    }
}
