// The real program, headless: the player opens a province of its colony, lays a railroad and
// reads its help text, steps to the next province, builds a mission in unowned land, looks at a
// neighbour's province and its diplomacy, then sorts its states and grants the colony statehood.
// The clock stands from the start box on and runs only for a moment after each order, too short
// for a day, so no event window or research news stops the road.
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
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/area.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kWidth = road::kMapWidth, kHeight = road::kMapHeight;

CProvince& P(int n)
{
    return road::ProvinceOf(n);
}

// A province on screen: the mini-map click that brings it there and a point inside it.
struct Aim {
    int province = 0;
    CPoint miniMap;
    CPoint click;
};

std::optional<Aim> AimAt(int province)
{
    const int w = CMiniMap::nBitmapWidth, h = CMiniMap::nBitmapHeight;
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const CPoint world = P(province)._UnitPoint;
    const int a = world.x * w / 29952, b = world.y * h / 11520;
    CGameMapBase::SetFocus(a * 29952 / w, b * 11520 / h);
    // Below and right of where the hints and message boxes stand; the focus puts the province's
    // cell about (640, 512) to (703, 575).
    const auto click = road::QuietPointIn({province}, 600, 400, 1200, 820);
    if (!click)
        return std::nullopt;
    return Aim{province, CPoint(CMiniMap::kLeft + a, CMiniMap::kTop + b), *click};
}

struct Places {
    Aim own;             // the colony's first province, whose railroad can grow
    int next = 0;        // the colony's next province
    Aim unowned;         // land nobody owns where a mission can be built
    bool inland = false; // it takes no coaling station
    // The rows of the unowned window's list: the area's unowned provinces in the area table's
    // order, and where our built mission, our fort under way and the unowned land stand.
    std::vector<int> areaRows;
    int missionRow = -1, fortRow = -1, unownedRow = -1;
    bool corruption = false;   // the colony's first province holds a corruption building
    bool occupied = false;     // someone else holds the colony's next province
    Aim foreign;               // a neighbour's province
    bool foreignAtWar = false; // its owner is at war
    bool reordered = false;    // the population sort puts the colony first
    int colonyRow = 0;         // the colony's row once sorted by population
    std::string colony;        // its name
    std::string names;         // the provinces' names, for a failure's message
};

// The second nation of the list, whose ruling party lets the state lay railroads.
constexpr int kNation = 1;

std::optional<Places> FindPlaces(CQZCountryID me)
{
    Places places;
    CGameMapBase::SetMapWindow(CRect(0, 0, kWidth, kHeight));
    CGameMapBase::nZoomLevel = 2;
    CGameMap::SetColorCoding(me, 0);
    gpPlayer->GenerateFogOfWar();
    CMiniMap miniMap;
    const CState* colony = nullptr;
    for (const auto& state : gpPlayer->_States)
        if (state->_bColony && state->GetSize() >= 2)
            colony = state.get();
    if (colony == nullptr)
        return std::nullopt;
    places.colony = colony->GetName();
    std::vector<const CProvince*> members;
    for (const CProvince* member : *colony)
        members.push_back(member);
    if (!gpPlayer->CanExpandRailroad(*members[0], false, false))
        return std::nullopt;
    const auto own = AimAt(members[0]->GetNumber());
    if (!own)
        return std::nullopt;
    places.own = *own;
    places.next = members[1]->GetNumber();
    places.corruption = members[0]->_nCorruption >= 0;
    places.occupied = members[1]->GetController() != me;
    // The state list sorted by population, largest first, ties in the player's order.
    std::vector<const CState*> sorted;
    for (const auto& state : gpPlayer->_States) {
        auto at = std::find_if(sorted.begin(), sorted.end(), [&](const CState* row) {
            return row->GetTotalPopulation() < state->GetTotalPopulation();
        });
        sorted.insert(at, state.get());
    }
    places.colonyRow = int(std::find(sorted.begin(), sorted.end(), colony) - sorted.begin());
    places.reordered = sorted.front() != gpPlayer->_States.front().get();

    // Preferably inland land in the area where our fort is under way, which lists it; else
    // inland land elsewhere.
    int fortArea = -1;
    for (int n = 1; n < kProvinceCount; ++n)
        if (P(n).GetClaimant() == me && P(n)._pProject != nullptr &&
            P(n)._pProject->_nType == PP_FORT)
            fortArea = P(n)._nArea;
    for (const int pass : {0, 1, 2})
        for (int n = 1; n < kProvinceCount && places.unowned.province == 0; ++n) {
            const CProvince& p = P(n);
            if (!p.IsLand() || p.GetOwner() != 0 || p.GetController() != 0 ||
                p._nClaimBuilding != 0 || p._pProject != nullptr || !p._bViewable ||
                !gpPlayer->CanStartProvinceProject(PP_MISSION, n, true, false, true))
                continue;
            const bool coastless =
                !gpPlayer->CanStartProvinceProject(PP_COALING_STATION, n, true, false, true);
            if ((pass == 0 && p._nArea != fortArea) || (pass < 2 && !coastless))
                continue;
            if (const auto aim = AimAt(n)) {
                places.unowned = *aim;
                places.inland = coastless;
            }
        }
    for (int n = 1; n < kProvinceCount && places.foreign.province == 0; ++n) {
        const CProvince& p = P(n);
        if (!p.IsLand() || p.GetOwner() == 0 || p.GetOwner() == me || !p._bViewable)
            continue;
        if (const auto aim = AimAt(n)) {
            places.foreign = *aim;
            places.foreignAtWar = CQZCountry::_pCountry[p.GetOwner()]->AmIAtWar();
        }
    }
    if (places.unowned.province == 0 || places.foreign.province == 0)
        return std::nullopt;
    for (const int n : CQZAreaDB::_Areas[P(places.unowned.province)._nArea]) {
        const CProvince& p = P(n);
        if (p.GetOwner() != 0)
            continue;
        const int row = int(places.areaRows.size());
        if (n == places.unowned.province)
            places.unownedRow = row;
        else if (p.GetClaimant() == me && p._nClaimBuilding == 2 && p._pProject == nullptr)
            places.missionRow = row;
        else if (p.GetClaimant() == me && p._nClaimBuilding == 0 && p._pProject != nullptr &&
                 p._pProject->_nType == PP_FORT)
            places.fortRow = row;
        places.areaRows.push_back(n);
    }
    places.names = "provinces " + std::to_string(places.own.province) + ", " +
                   std::to_string(places.next) + ", " + std::to_string(places.unowned.province) +
                   ", " + std::to_string(places.foreign.province) +
                   (places.inland ? ", the unowned one inland" : "") + "; its area's rows";
    for (const int n : places.areaRows)
        places.names += " " + std::to_string(n);
    return places;
}

std::optional<Places> Work(const fs::path& data)
{
    const std::string tag = road::OfferedTag(data / "scenarios" / "sample.qzg", kNation);
    road::LoadedSample sample(tag);
    const CQZCountryID me = CCountryDB::TagToID(tag.c_str());
    std::optional<Places> found;
    if (sample.Started())
        found = FindPlaces(me);
    return found;
}

// Every block of a province in a saved game (its table values and its play), each up to the
// next block.
std::string ProvinceBlock(const std::string& save, int province)
{
    const std::string id = "id = " + std::to_string(province);
    std::string blocks;
    for (size_t at = save.find("province = {"); at != std::string::npos;
         at = save.find("province = {", at + 1)) {
        const size_t named = save.find(id, at);
        const size_t next = save.find("province = {", at + 1);
        if (named == std::string::npos || (next != std::string::npos && named > next) ||
            !std::isspace(static_cast<unsigned char>(save[named + id.size()])))
            continue;
        blocks += save.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    return blocks;
}

// Whether the blocks hold a work of that type under way.
bool HasProject(const std::string& blocks, int type)
{
    for (size_t at = blocks.find("project = {"); at != std::string::npos;
         at = blocks.find("project = {", at + 1)) {
        std::istringstream in(blocks.substr(blocks.find("type = ", at) + 7));
        int found = -1;
        if (in >> found && found == type)
            return true;
    }
    return false;
}

// The nation's stockpile holds the goods that a railroad and a mission take, which the sample
// leaves it without.
void StockWorks(const fs::path& scenario, const std::string& tag)
{
    std::string text = ReadAll(scenario);
    const size_t country = text.find("country = { \n    tag = " + tag + " ");
    ASSERT_NE(country, std::string::npos);
    const size_t resources = text.find("resources = {", country);
    const size_t end = text.find('}', resources);
    ASSERT_NE(resources, std::string::npos);
    for (const char* good : {"steamer_convoy", "tobacco", "canned_food", "furniture"}) {
        const std::string line = std::string("        ") + good + " = ";
        const size_t at = text.find(line, resources);
        ASSERT_LT(at, end) << good;
        text.replace(at + line.size(), text.find(' ', at + line.size()) - at - line.size(),
                     "400.000");
    }
    std::ofstream(scenario, std::ios::binary) << text;
}

// The side panel: the top picture's 40 rows, then 16 for each history entry.
constexpr int kTop = 40;

// The unowned window's list rows, 22 high from (16, 70) in the window: the claimant's flag at
// 10, the hammer of a building still being built at 136, the building's icon at 160 across.
constexpr int kRowLeft = 16, kRowHeight = 22;
int RowTop(int row)
{
    return kTop + 70 + kRowHeight * row;
}
enum class RowPart {
    kFlag,
    kHammer,
    kIcon
};
CRect RowRect(int row, RowPart part)
{
    const int left = kRowLeft + (part == RowPart::kFlag     ? 10
                                 : part == RowPart::kHammer ? 136
                                                            : 160);
    const int width = part == RowPart::kFlag ? 24 : 16;
    return CRect(left, RowTop(row), left + width, RowTop(row) + 16);
}

// The pixels of a rectangle in the windows' label colour, (116, 101, 94), in either 16-bit
// layout.
int Labelled(const Picture& picture, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += road::As565(picture.at(x, y)) == road::As565(0x74655E) ||
                     road::As555(picture.at(x, y)) == road::As555(0x74655E);
    return count;
}

// The pixels that differ between two same-sized rectangles of one picture.
int DifferingWithin(const Picture& picture, const CRect& a, const CRect& b)
{
    int count = 0;
    for (int y = 0; y < a.bottom - a.top; ++y)
        for (int x = 0; x < a.right - a.left; ++x)
            count += picture.at(a.left + x, a.top + y) != picture.at(b.left + x, b.top + y);
    return count;
}

int DifferingAt(const Picture& one, const Picture& other, const CRect& r)
{
    return road::Differing(one, other, r.left, r.top, r.right, r.bottom);
}

TEST(ProvinceWindowsRoad, ARailroadAMissionAForeignLookAndStatehood)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    StockWorks(data / "scenarios" / "sample.qzg",
               road::OfferedTag(data / "scenarios" / "sample.qzg", kNation));
    const std::optional<Places> places = Work(data);
    ASSERT_TRUE(places) << "no colony, unowned land or neighbour to click";
    SCOPED_TRACE(places->names);

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    auto click = [&](int ms, CPoint p) { road::Click(script, ms, p.x, p.y); };
    auto move = [&](int ms, CPoint p) { script << ms << " move " << p.x << " " << p.y << "\n"; };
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
    const CPoint away(600, 100);
    int ms = road::IntoTheGame(script, data, "sample.qzg", {}, 304 + 64 * kNation) + 1000;
    script << ms << " key 13\n";
    // The slowest speed, then the clock stopped; the first hint's Close button; then the map
    // zoomed out twice.
    road::SlowestSpeed(script, ms + 100, 50, 4);
    script << ms + 400 << " key /\n";
    click(ms + 2000, CPoint(459, 243));
    click(ms + 3000, CPoint(14, 746));
    click(ms + 4000, CPoint(14, 746));
    ms += 6000;
    // After each order the clock runs for a moment, a fraction of a day at the slowest speed.
    auto apply = [&](int at) { road::RunAMoment(script, at); };

    // The colony's province: the first click shows its state, the second the province.
    click(ms, places->own.miniMap);
    move(ms + 500, away);
    frame(ms + 1500, "before");
    click(ms + 2000, places->own.click);
    move(ms + 2500, away);
    frame(ms + 3500, "state");
    click(ms + 4000, places->own.click);
    move(ms + 4500, away);
    frame(ms + 5500, "own");
    // Two history entries above the window; the railroad button centred on 59, 268 down.
    const int ownTop = kTop + 32;
    const CPoint railroad(59, ownTop + 268 + 8);
    click(ms + 6000, railroad);
    move(ms + 6500, away);
    apply(ms + 6700);
    frame(ms + 9000, "ordered");
    move(ms + 9500, railroad);
    frame(ms + 12000, "railtip");
    move(ms + 12500, away);
    ms += 13000;
    // Next: the following province, the map on it. The forward button stands right of the
    // header, which follows the two history entries.
    click(ms, CPoint(226 + 8, kTop + 2 + 18 * 2 + 2 + 8));
    move(ms + 500, away);
    frame(ms + 1500, "next");
    ms += 2000;

    // Unowned land: its window, then the mission's build button under the mission's icon.
    click(ms, places->unowned.miniMap);
    move(ms + 500, away);
    click(ms + 1500, places->unowned.click);
    move(ms + 2000, away);
    frame(ms + 3000, "unowned");
    // The coaling station's button and its help (inland, greyed with its reasons).
    const CPoint coaling(124 + 24, kTop + 360 + 8);
    move(ms + 3200, coaling);
    frame(ms + 5700, "coaltip");
    move(ms + 5900, away);
    ms += 3000;
    click(ms + 3500, CPoint(24 + 24, kTop + 360 + 8));
    move(ms + 4000, away);
    apply(ms + 4200);
    frame(ms + 7000, "mission");
    const CPoint hammer(28 + 8, kTop + 318 + 10);
    move(ms + 7500, hammer);
    frame(ms + 10000, "hammertip");
    move(ms + 10500, away);
    ms += 11000;
    // The row of our fort under way and its help.
    const CPoint fortRow(kRowLeft + 80, RowTop(std::max(places->fortRow, 0)) + 10);
    move(ms, fortRow);
    frame(ms + 2500, "fortrowtip");
    move(ms + 3000, away);
    ms += 3500;

    // A neighbour's province, then its diplomacy through the relations frame.
    click(ms, places->foreign.miniMap);
    move(ms + 500, away);
    click(ms + 1500, places->foreign.click);
    move(ms + 2000, away);
    frame(ms + 3000, "foreign");
    click(ms + 3500, CPoint(16 + 100, kTop + 181 + 25));
    move(ms + 4000, away);
    frame(ms + 5000, "diplomacy");
    ms += 5500;

    // The state list through the states button, which clears the history.
    click(ms, CPoint(32 + 24, 27));
    move(ms + 500, away);
    frame(ms + 6000, "states");
    click(ms + 6500, CPoint(128 + 12, kTop + 22 + 12));
    move(ms + 7000, away);
    frame(ms + 8000, "sorted");
    click(ms + 8500, CPoint(100, kTop + 58 + 27 * places->colonyRow + 13));
    move(ms + 9000, away);
    frame(ms + 10000, "stateinfo");
    // One history entry; the statehood button centred on the panel, 565 down.
    click(ms + 10500, CPoint(122, kTop + 16 + 565 + 8));
    move(ms + 11000, away);
    apply(ms + 11200);
    frame(ms + 14000, "granted");
    ms += 15000;
    command(ms, "save provroad");
    script << ms + 1000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 240);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<Picture> shots;
    for (const char* name : {"before", "state", "own", "ordered", "railtip", "next", "unowned",
                             "mission", "hammertip", "foreign", "diplomacy", "states", "sorted",
                             "stateinfo", "granted", "coaltip", "fortrowtip"}) {
        shots.push_back(ReadPpm(root / (std::string(name) + ".ppm")));
        ASSERT_EQ(shots.back().width, kWidth) << name;
        ASSERT_EQ(shots.back().height, kHeight) << name;
    }
    const Picture &before = shots[0], &state = shots[1], &own = shots[2], &ordered = shots[3],
                  &railtip = shots[4], &next = shots[5], &unowned = shots[6], &mission = shots[7],
                  &hammertip = shots[8], &foreign = shots[9], &diplomacy = shots[10],
                  &states = shots[11], &sorted = shots[12], &stateinfo = shots[13],
                  &coaltip = shots[15], &fortrowtip = shots[16];
    // The state window, then the province window: the goods picture, the railroad and terrain
    // frames differ from the state's rows there.
    EXPECT_GT(road::Differing(before, state, 16, kTop + 16, 230, kTop + 400), 2000);
    EXPECT_GT(road::Differing(state, own, 16, ownTop + 26, 230, ownTop + 121), 1000);
    EXPECT_GT(road::Differing(state, own, 16, ownTop + 216, 230, ownTop + 348), 1000);
    // The railroad's help text beside the pointer once the works are under way.
    EXPECT_GT(road::Differing(ordered, railtip, railroad.x + 16, railroad.y - 150, 700,
                              std::min(kHeight, railroad.y + 150)),
              200);
    // Next moved the map to the next province.
    EXPECT_GT(road::Differing(railtip, next, 300, 100, 1200, 900), 20000);
    // Where the first province's crime frame shows its corruption building, the next, which
    // the rebels hold, shows who occupies it.
    EXPECT_TRUE(places->corruption);
    EXPECT_TRUE(places->occupied);
    EXPECT_GT(road::Differing(own, next, 16, ownTop + 388, 230, ownTop + 440), 300);
    // The unowned window, the mission's icon and hammer once built, and the hammer's help.
    EXPECT_GT(road::Differing(next, unowned, 16, kTop + 50, 230, kTop + 190), 1000);
    // The coaling station's help beside the pointer.
    EXPECT_GT(road::Differing(unowned, coaltip, coaling.x + 16, coaling.y - 150, 700,
                              std::min(kHeight, coaling.y + 150)),
              200);
    EXPECT_GT(road::Differing(unowned, mission, 28, kTop + 303, 70, kTop + 338), 100);
    // The list holds the area of three: our built mission, our fort under way and the land
    // clicked, which nobody claims until the mission is ordered.
    EXPECT_TRUE(places->inland);
    EXPECT_EQ(places->areaRows.size(), 3u);
    ASSERT_GE(places->missionRow, 0);
    ASSERT_GE(places->fortRow, 0);
    ASSERT_GE(places->unownedRow, 0);
    const int built = places->missionRow, building = places->fortRow, clicked = places->unownedRow;
    // Both claimed rows show our flag where the clicked row shows none.
    EXPECT_GT(
        DifferingWithin(unowned, RowRect(built, RowPart::kFlag), RowRect(clicked, RowPart::kFlag)),
        100);
    EXPECT_LT(
        DifferingWithin(unowned, RowRect(built, RowPart::kFlag), RowRect(building, RowPart::kFlag)),
        20);
    // The fort's icon differs from the mission's, and only the fort has the hammer.
    EXPECT_GT(
        DifferingWithin(unowned, RowRect(built, RowPart::kIcon), RowRect(building, RowPart::kIcon)),
        50);
    EXPECT_GT(DifferingWithin(unowned, RowRect(building, RowPart::kHammer),
                              RowRect(built, RowPart::kHammer)),
              50);
    EXPECT_GT(
        DifferingWithin(unowned, RowRect(built, RowPart::kIcon), RowRect(clicked, RowPart::kIcon)),
        50);
    // Once the mission is ordered, the clicked row shows our flag, the mission's icon and the
    // hammer: the built mission's flag and icon, the fort's hammer.
    for (const RowPart part : {RowPart::kFlag, RowPart::kHammer, RowPart::kIcon})
        EXPECT_GT(DifferingAt(unowned, mission, RowRect(clicked, part)), 50)
            << static_cast<int>(part);
    EXPECT_LT(
        DifferingWithin(mission, RowRect(built, RowPart::kIcon), RowRect(clicked, RowPart::kIcon)),
        10);
    EXPECT_LT(DifferingWithin(mission, RowRect(building, RowPart::kHammer),
                              RowRect(clicked, RowPart::kHammer)),
              10);
    EXPECT_LT(
        DifferingWithin(mission, RowRect(built, RowPart::kFlag), RowRect(clicked, RowPart::kFlag)),
        20);
    // The fort row's help beside the pointer: who claims it, with what, finished when.
    EXPECT_GT(road::Differing(mission, fortrowtip, fortRow.x + 16, std::max(0, fortRow.y - 150),
                              700, std::min(kHeight, fortRow.y + 150)),
              200);
    EXPECT_GT(road::Differing(mission, hammertip, hammer.x + 16, hammer.y - 150, 700,
                              std::min(kHeight, hammer.y + 150)),
              200);
    // The foreign window's profile, then the diplomacy window.
    EXPECT_GT(road::Differing(hammertip, foreign, 16, kTop + 20, 230, kTop + 240), 2000);
    EXPECT_GT(road::Differing(foreign, diplomacy, 16, kTop + 20, 230, kTop + 240), 1000);
    // The owner's war exhaustion, in the label colour, only while it is at war.
    if (places->foreignAtWar)
        EXPECT_GT(Labelled(foreign, 92, kTop + 145, 236, kTop + 160), 20);
    else
        EXPECT_EQ(Labelled(foreign, 92, kTop + 145, 236, kTop + 160), 0);
    // The state list, its rows sorted again, the colony's state window.
    EXPECT_GT(road::Differing(diplomacy, states, 16, kTop + 20, 230, kTop + 600), 2000);
    if (places->reordered)
        EXPECT_GT(road::Differing(states, sorted, 16, kTop + 58, 220, kTop + 58 + 54), 100);
    EXPECT_GT(road::Differing(sorted, stateinfo, 16, kTop + 40, 230, kTop + 600), 2000);
    // The colony's name in the label colour, another state's not.
    const auto nameOf = [&](int at) {
        const int top = kTop + 58 + 27 * at;
        return Labelled(sorted, 20, top + 4, 130, top + 22);
    };
    EXPECT_GT(nameOf(places->colonyRow), 20);
    EXPECT_LT(nameOf(places->colonyRow == 0 ? 1 : 0), 5);

    // What the host applied: the railroad and the mission under way, the colony a state.
    const fs::path saved = data / "scenarios" / "provroad.qzg";
    ASSERT_TRUE(fs::exists(saved));
    const std::string save = ReadAll(saved);
    const std::string ownBlock = ProvinceBlock(save, places->own.province);
    EXPECT_TRUE(HasProject(ownBlock, PP_RAILROAD)) << ownBlock.substr(0, 400);
    EXPECT_NE(ownBlock.find("corruption = "), std::string::npos) << ownBlock.substr(0, 400);
    const std::string unownedBlock = ProvinceBlock(save, places->unowned.province);
    EXPECT_TRUE(HasProject(unownedBlock, PP_MISSION)) << unownedBlock.substr(0, 400);
    const size_t at = save.find("name = \"" + places->colony + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(save.compare(save.find("colony = ", at), 12, "colony = no "), 0)
        << save.substr(at, 80);
}

} // namespace
