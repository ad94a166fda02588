// The real program, headless, on a freshly generated world: the first nation's army stands in
// its picture from the sprite folder, frame after frame; selected, it shows its strength bar;
// ordered to a neighbour it walks in the picture of its way; and the top bar warns that no
// research is under way.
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
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

std::vector<std::string> Selectable(const fs::path& scenario)
{
    const std::string text = ReadAll(scenario);
    const size_t at = text.find("selectable = {");
    std::vector<std::string> tags;
    if (at == std::string::npos)
        return tags;
    std::istringstream in(text.substr(at + 14, text.find('}', at) - at - 14));
    for (std::string tag; in >> tag;)
        tags.push_back(tag);
    return tags;
}

// What the screen shows of the nation's first army standing alone, the 1280 x 1024 map
// centred on its province as the game's start shows it.
struct Aim {
    CPoint army;   // the figure's anchor on the screen
    CPoint moving; // the anchor of a marching figure in that province
    CPoint target; // a neighbouring land province's centre
    int targetProvince = 0;
    int province = 0;
    int facing = 0;        // of the march ordered
    int facingBefore = -1; // of the march the sample gives it, if any
    int barLength = 0;
    int barColour = 0;
    bool researching = true;
};

Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    if (nation == nullptr) {
        return aim;
    }
    aim.researching = !nation->_Projects.empty();
    CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
    CGameMapBase::nZoomLevel = 0;
    const auto inView = [](CPoint p) { return p.x > 300 && p.x < 1220 && p.y > 100 && p.y < 960; };
    for (const CQZUnit* army : nation->_UnitList) {
        if (aim.targetProvince != 0 || !army->isLandUnit() || army->_nLocation <= 0)
            continue;
        const CProvince* here = army->GetProvince();
        if (here == nullptr || here->_Units.GetSize() != 1)
            continue;
        const CPoint centre = CGameMap::GetCenterPoint(army->_nLocation);
        CGameMapBase::SetFocus(centre.x, centre.y);
        aim.province = army->_nLocation;
        aim.army = CGameMapBase::WorldToScreen(army->_MapPosition);
        aim.moving =
            CGameMapBase::WorldToScreen(CPoint(here->_UnitPoint.x - 12, here->_UnitPoint.y + 12));
        if (!inView(aim.army))
            continue;
        // A neighbour to the east if there is one, else the first in view.
        int best = 0;
        for (int i = 0; i < here->_nNeighborCount; ++i) {
            const int n = here->_pNeighbors[i].province;
            const CProvince* next = CProvince::GetProvince(n);
            if (next == nullptr || !next->IsLand())
                continue;
            const CPoint at = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(n));
            if (!inView(at) || std::abs(at.x - aim.army.x) + std::abs(at.y - aim.army.y) <= 40)
                continue;
            const int facing = CQZUnit::GetDirection(here->_UnitPoint, next->_UnitPoint);
            if (best == 0 || (facing == 2 && aim.facing != 2)) {
                best = n;
                aim.target = at;
                aim.facing = facing;
            }
        }
        aim.targetProvince = best;
        aim.facingBefore = -1;
        if (const CProvince* next = CProvince::GetProvince(army->GetNextProv());
            next != nullptr && !army->_Path.IsEmpty())
            aim.facingBefore = CQZUnit::GetDirection(army->GetMapPoint(), next->_UnitPoint);
        aim.barLength = army->_nBarLength;
        aim.barColour = army->_nBarColor;
    }
    return aim;
}

const worldgen::UnitSpriteFile& SpriteFile(const std::string& name)
{
    for (const worldgen::UnitSpriteFile& file : worldgen::UnitSpriteFiles())
        if (file.name == name)
            return file;
    ADD_FAILURE() << name;
    return worldgen::UnitSpriteFiles().front();
}

// The 16-bit screen forms of a picture's frame colours through the screen palette.
std::set<uint32_t> FrameColours(const worldgen::UnitSpriteFile& file)
{
    const worldgen::Palette palette = worldgen::ScreenPalette();
    std::set<uint32_t> colours;
    for (int f = 0; f < file.frames; ++f) {
        const worldgen::Rgb c = palette[size_t(file.firstColour + f)];
        colours.insert(road::As565(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b));
    }
    return colours;
}

uint32_t Shown(const Picture& picture, CPoint at)
{
    return road::As565(picture.at(at.x, at.y));
}

const char* const kFacings[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};

TEST(UnitSpritesRoad, ArmiesStandWalkAndCarryTheirBarsAndTheTopBarWarnsOfNoResearch)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    // The first nation that starts without research, if one does: its top bar warns of it.
    const std::vector<std::string> tags = Selectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tags.empty());
    Aim aim;
    int nation = -1;
    for (int i = 0; i < int(tags.size()) && (nation < 0 || aim.researching); ++i) {
        const Aim candidate = AimAt(tags[size_t(i)]);
        if (candidate.targetProvince > 0 && (nation < 0 || !candidate.researching)) {
            aim = candidate;
            nation = i;
        }
    }
    ASSERT_GE(nation, 0) << "a lone army with a land neighbour";
    ASSERT_GE(aim.facing, 0);
    ASSERT_LT(aim.facing, 8);
    const int shieldX = 304 + 64 * nation;

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const std::string& name) { road::Shot(script, ms, root, name); };
    const int start = road::IntoTheGame(script, data, "sample.qzg", {}, shieldX) + 1000;
    // The clock runs a day or two (the problems are reckoned), then pauses.
    script << start << " key 13\n";
    road::UntilDay(script, start + 500, road::DayAfterStart(data / "scenarios" / "sample.qzg", 1));
    script << start + 1000 << " key /\n";
    constexpr int kFrames = 12;
    for (int i = 0; i < kFrames; ++i)
        frame(start + 4000 + 100 * i, "before" + std::to_string(i));
    const CPoint click(aim.army.x - 2, aim.army.y + 2);
    road::Click(script, start + 5500, click.x, click.y);
    frame(start + 6500, "selected");
    road::Click(script, start + 7000, aim.target.x, aim.target.y, true);
    for (int i = 0; i < kFrames; ++i)
        frame(start + 8000 + 100 * i, "walk" + std::to_string(i));
    script << start + 10000 << " close\n";
    script.close();

    const pid_t child =
        road::Spawn({program.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    const int status = road::WaitFor(child, 170);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SCOPED_TRACE(tags[size_t(nation)] + (aim.researching ? " researching" : " not researching") +
                 ", army of province " + std::to_string(aim.province) + " at " +
                 std::to_string(aim.army.x) + "," + std::to_string(aim.army.y) + " to " +
                 std::to_string(aim.targetProvince) + " facing " + std::to_string(aim.facing) +
                 ", bar " + std::to_string(aim.barLength) + " in " + std::to_string(aim.barColour));
    // A folder named by QZ_ROAD_FRAMES keeps the frames for a look.
    if (const char* keep = std::getenv("QZ_ROAD_FRAMES"))
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".ppm")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);

    // Before the order (the sample starts its armies marching): the figure shows one of the
    // army's pictures, frame after frame at its speed.
    std::set<uint32_t> first;
    for (const worldgen::UnitSpriteFile& file : worldgen::UnitSpriteFiles())
        if (file.name.find("t-army") != std::string::npos)
            for (uint32_t colour : FrameColours(file))
                first.insert(colour);
    const std::string before = "a picture of the army";
    const CPoint inside(aim.army.x - 2, aim.army.y + 2);
    std::set<uint32_t> seen;
    for (int i = 0; i < kFrames; ++i) {
        const Picture picture = ReadPpm(root / ("before" + std::to_string(i) + ".ppm"));
        ASSERT_EQ(picture.width, 1280) << i;
        EXPECT_EQ(first.count(Shown(picture, inside)), 1u) << before << ", frame " << i;
        seen.insert(Shown(picture, inside));
    }
    EXPECT_GE(seen.size(), 2u) << "the picture animates";

    // Selected: the bar under the figure is as long as the strength gives, in the morale's
    // colour, the rest grey; the selection's mark covers its middle.
    const Picture selected = ReadPpm(root / "selected.ppm");
    ASSERT_EQ(selected.width, 1280);
    const uint32_t kBarColours[5] = {0x00FF00, 0x80FF00, 0xFFFF00, 0xFFA000, 0xFF0000};
    ASSERT_GE(aim.barColour, 0);
    ASSERT_LT(aim.barColour, 5);
    const int length = std::max(std::clamp(aim.barLength, 0, 100) * 40 / 100, 2);
    const int barY = aim.army.y + 8;
    // The toolkit puts pictures on even columns.
    const int barLeft = ((aim.army.x - 22) & ~1) + 2;
    int checked = 0;
    for (int x = barLeft; x < barLeft + 40; ++x) {
        if (x >= aim.army.x - 12 && x <= aim.army.x + 11)
            continue;
        const uint32_t wanted = x < barLeft + length ? kBarColours[aim.barColour] : 0x303030;
        EXPECT_EQ(Shown(selected, CPoint(x, barY)), road::As565(wanted)) << "bar column " << x;
        ++checked;
    }
    EXPECT_GT(checked, 10);

    // Ordered: the march shows the walking picture of its way, frame after frame.
    const std::set<uint32_t> walking = FrameColours(
        SpriteFile(std::string("c-min t-army a-walk d-") + kFacings[aim.facing] + ".spr"));
    const CPoint marching(aim.moving.x - 2, aim.moving.y + 2);
    seen.clear();
    for (int i = 0; i < kFrames; ++i) {
        const Picture picture = ReadPpm(root / ("walk" + std::to_string(i) + ".ppm"));
        ASSERT_EQ(picture.width, 1280) << i;
        EXPECT_EQ(walking.count(Shown(picture, marching)), 1u) << "walking frame " << i;
        seen.insert(Shown(picture, marching));
    }
    EXPECT_GE(seen.size(), 2u) << "the walking picture animates";

    // The top bar: without a research project the research icon (the strip's fourth frame) is
    // among the problems shown.
    if (!aim.researching) {
        const worldgen::Rgb icon = worldgen::ScreenPalette()[20 + 3 * 11];
        const uint32_t research = uint32_t(icon.r) << 16 | uint32_t(icon.g) << 8 | icon.b;
        // In whichever 16-bit layout the screen has.
        bool shown = false;
        for (int slot = 0; slot < 6; ++slot) {
            const uint32_t pixel = selected.at(248 + 40 * slot + 18, 54 + 18);
            shown = shown || road::As565(pixel) == road::As565(research) ||
                    road::As555(pixel) == road::As555(research);
        }
        EXPECT_TRUE(shown) << "the research problem's icon";
    }
}

} // namespace
