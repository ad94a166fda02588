// The base edition's own windows through the real `meridane`, headless: with an army selected,
// the time menu key (F3) over a neighbouring province opens the time menu there, and its go button
// sends the army on its march with the plain move task; the single-player page's Victory button
// opens the victory page, whose year is kept when it is accepted.
#include "country/country.h"
#include "e2e/road.h"
#include "e2e/sample_places.h"
#include "mapscreen/game_map.h"
#include "military/unit.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using road::Picture;
using road::ReadPpm;

namespace {

// The base edition's program beside its resources and a generated world.
fs::path MakeBaseFolder(const fs::path& root)
{
    const fs::path program = root / "meridane";
    fs::copy_file(QZ_MERIDANE, program);
    fs::copy(fs::path(QZ_MERIDANE).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 (root / "Meridane Data Files").string() + "\" >/dev/null";
    EXPECT_EQ(std::system(generate.c_str()), 0);
    return program;
}

// Where the screen shows the nation's first army in view and a land neighbour of its province,
// once the go-to box has centred the map on the army's province (1280 x 1024).
struct Aim {
    CPoint army;
    CPoint target;
    int targetProvince = 0;
    int province = 0;
};

// The sample loads here from the world beside this program, the same world as the road's.
void WorldBesideThisProgram()
{
    const fs::path beside =
        fs::read_symlink("/proc/self/exe").parent_path() / "Meridane Data Files";
    if (fs::exists(beside / "db"))
        return;
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 beside.string() + "\" >/dev/null";
    EXPECT_EQ(std::system(generate.c_str()), 0);
}

Aim AimAt(const std::string& tag)
{
    Aim aim;
    WorldBesideThisProgram();
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    if (nation == nullptr)
        return aim;
    CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
    CGameMapBase::nZoomLevel = 0;
    const auto inView = [](CPoint p) { return p.x > 260 && p.x < 1100 && p.y > 100 && p.y < 900; };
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
            if (next == nullptr || !next->IsLand())
                continue;
            const CPoint at = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(n));
            if (inView(at) && std::abs(at.x - aim.army.x) + std::abs(at.y - aim.army.y) > 40) {
                aim.target = at;
                aim.targetProvince = n;
            }
        }
    }
    return aim;
}

// The time menu's window as the opener places it: centred on the mouse, 160 x 176.
constexpr int kMenuWidth = 160, kMenuHeight = 176;
// Its go button's place in the window.
constexpr int kGoX = 104, kGoY = 148;

TEST(BaseRoads, TheTimeMenuKeyOverAProvinceOpensTheTimeMenuAndGoSendsTheSelection)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = MakeBaseFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    ASSERT_GT(aim.targetProvince, 0) << "an army of " << tag << " with a land neighbour in view";
    const int menuX = aim.target.x - kMenuWidth / 2, menuY = aim.target.y - kMenuHeight / 2;

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    const int start = road::IntoTheGame(script, data) + 1000;
    script << start << " key 13\n" << start + 300 << " key /\n" << start + 1000 << " key \\\n";
    int typed = start + 1300;
    for (char c : std::to_string(aim.province)) {
        script << typed << " key " << c << "\n";
        typed += 100;
    }
    script << typed << " key 13\n";
    road::Click(script, 34000, aim.army.x, aim.army.y);
    frame(35000, "selected");
    script << "36000 move " << aim.target.x << " " << aim.target.y << "\n36200 key 0xF706\n";
    frame(37000, "menu");
    road::Click(script, 38000, menuX + kGoX + 6, menuY + kGoY + 6);
    frame(39000, "gone");
    script << "40000 key 0xF70F\n";
    const int saved = road::Type(script, 41000, "save timed");
    script << saved + 500 << " key 13\n" << saved + 5000 << " close\n";
    script.close();

    // A close while a game runs ends the base edition its own way: what counts is that it ended.
    const int status = road::PlayScript(program, root, 200, "time_menu_");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;

    // The window stands over the province pointed at, and is gone after go.
    const Picture selected = ReadPpm(root / "selected.ppm"), menu = ReadPpm(root / "menu.ppm");
    const Picture gone = ReadPpm(root / "gone.ppm");
    ASSERT_EQ(menu.width, 1280);
    ASSERT_EQ(gone.width, 1280);
    const int area = kMenuWidth * kMenuHeight;
    EXPECT_GT(
        road::Differing(selected, menu, menuX, menuY, menuX + kMenuWidth, menuY + kMenuHeight),
        area / 2)
        << "the time menu";
    EXPECT_GT(road::Differing(menu, gone, menuX, menuY, menuX + kMenuWidth, menuY + kMenuHeight),
              area / 2)
        << "closed by go";

    // The army marches to the province, with the plain move task for it.
    const fs::path save = data / "scenarios" / "timed.qzg";
    ASSERT_TRUE(road::AppearsWithin(save, 5));
    const std::string text = ReadAll(save);
    const std::string target = std::to_string(aim.targetProvince);
    EXPECT_TRUE(std::regex_search(text, std::regex("movement = \\{[^}]*\\b" + target + "\\b")))
        << "a march to " << target;
    EXPECT_TRUE(std::regex_search(text, std::regex("task = 1\\s+taskprov = " + target + "\\b")))
        << "the move task for " << target;
}

// The single-player page's Victory button and the victory page's accept and back, at 1024 x 768.
constexpr int kVictoryX = 340, kVictoryY = 702;
constexpr int kAcceptX = 828, kBackX = 584, kPairY = 738;
// The page's heading and label, where the single-player page shows nothing.
constexpr int kPageLeft = 250, kPageTop = 120, kPageRight = 700, kPageBottom = 200;
// The year's last three digits in the number box, left of where the cursor stands after typing.
constexpr int kDigitsLeft = 505, kDigitsTop = 150, kDigitsRight = 520, kDigitsBottom = 180;

TEST(BaseRoads, TheVictoryButtonOpensTheVictoryPageWhichKeepsTheAcceptedYear)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = MakeBaseFolder(root);

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    road::Sync(script, 3000);
    script << "3000 key s\n";
    frame(4500, "single");
    road::Click(script, 5000, kVictoryX, kVictoryY);
    frame(6000, "victory");
    // The box holds the standard last year, 1936, its cursor before it: three deletes leave
    // "6", and 1, 9 and 0 go in before that: 1906, a year in range at every key.
    int ms = road::Type(script, 7000, "190", 3);
    frame(ms + 500, "typed");
    road::Click(script, ms + 1000, kAcceptX, kPairY);
    frame(ms + 2000, "accepted");
    road::Click(script, ms + 3000, kVictoryX, kVictoryY);
    frame(ms + 4000, "again");
    road::Click(script, ms + 5000, kBackX, kPairY);
    frame(ms + 6000, "back");
    script << ms + 7000 << " close\n";
    script.close();

    const int status = road::PlayScript(program, root, 120, "victory_");
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;

    const Picture single = ReadPpm(root / "single.ppm"), victory = ReadPpm(root / "victory.ppm");
    const Picture typed = ReadPpm(root / "typed.ppm"), accepted = ReadPpm(root / "accepted.ppm");
    const Picture again = ReadPpm(root / "again.ppm"), back = ReadPpm(root / "back.ppm");
    for (const Picture* picture : {&single, &victory, &typed, &accepted, &again, &back})
        ASSERT_EQ(picture->width, 1024);
    // The page takes the screen, and leaves it with accept and with back.
    auto page = [](const Picture& a, const Picture& b) {
        return road::Differing(a, b, kPageLeft, kPageTop, kPageRight, kPageBottom);
    };
    EXPECT_GT(page(single, victory), 500) << "the victory page";
    EXPECT_EQ(page(single, accepted), 0) << "left with accept";
    EXPECT_EQ(page(single, back), 0) << "left with back";
    // The box shows the typed year, and the page opened again shows the year accepted.
    auto digits = [](const Picture& a, const Picture& b) {
        return road::Differing(a, b, kDigitsLeft, kDigitsTop, kDigitsRight, kDigitsBottom);
    };
    EXPECT_GT(digits(victory, typed), 0) << "the year typed";
    EXPECT_EQ(digits(typed, again), 0) << "the year kept";
}

} // namespace
