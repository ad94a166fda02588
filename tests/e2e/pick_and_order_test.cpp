// The real program, headless, on a freshly generated world: the first nation of the sample, a
// left click on one of its armies selects it, a right click on a neighbouring province orders
// it there, and a save from the console shows the march.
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

#include <gtest/gtest.h>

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

// Where the program's screen shows a world point once the game has begun: the map fills the
// 1280 x 1024 screen, centred by the go-to box on the army's province.
struct Aim {
    CPoint army;   // a point of the army's figure
    CPoint target; // a point of a neighbouring land province
    int targetProvince = 0;
    int province = 0; // the army's
};

// The sample loaded here as the program loads it, to learn where the nation's first army stands.
Aim AimAt(const std::string& tag)
{
    Aim aim;
    const road::LoadedSample sample;
    EXPECT_TRUE(sample.Started());
    const CQZCountry* nation = nullptr;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr && tag == country->GetTag())
            nation = country;
    const CProvince* capital =
        nation != nullptr ? CProvince::GetProvince(nation->GetActingCapital()) : nullptr;
    if (nation == nullptr || capital == nullptr) {
        return aim;
    }
    CGameMapBase::SetMapWindow(CRect(0, 0, 1280, 1024));
    CGameMapBase::nZoomLevel = 0;
    const auto inView = [](CPoint p) { return p.x > 260 && p.x < 1260 && p.y > 60 && p.y < 1000; };
    // The first army in view with a land neighbour in view.
    for (const CQZUnit* army : nation->_UnitList) {
        if (aim.targetProvince != 0 || !army->isLandUnit() || army->_nLocation <= 0)
            continue;
        // The go-to box centres the map on the army's province.
        const CPoint centre = CGameMap::GetCenterPoint(army->_nLocation);
        CGameMapBase::SetFocus(centre.x, centre.y);
        aim.province = army->_nLocation;
        const CPoint figure = CGameMapBase::WorldToScreen(army->_MapPosition);
        // Inside the figure, which stands centred on its point.
        aim.army = CPoint(figure.x + 2, figure.y + 2);
        if (!inView(aim.army))
            continue;
        const CProvince* here = army->GetProvince();
        for (int i = 0; i < here->_nNeighborCount && aim.targetProvince == 0; ++i) {
            const int n = here->_pNeighbors[i].province;
            const CProvince* next = CProvince::GetProvince(n);
            if (next == nullptr || !next->IsLand())
                continue;
            // Its centre, in view and away from the army.
            const CPoint at = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(n));
            if (inView(at) && std::abs(at.x - aim.army.x) + std::abs(at.y - aim.army.y) > 40) {
                aim.target = at;
                aim.targetProvince = n;
            }
        }
    }
    return aim;
}

TEST(PickAndOrder, ALeftClickSelectsAnOwnArmyAndARightClickOrdersItsMarch)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    const std::string tag = road::FirstSelectable(data / "scenarios" / "sample.qzg");
    ASSERT_FALSE(tag.empty());
    const Aim aim = AimAt(tag);
    ASSERT_GT(aim.targetProvince, 0) << "an army of " << tag << " with a land neighbour in view";
    ASSERT_GT(aim.army.x, 250);

    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) { road::Shot(script, ms, root, name); };
    // The clock stands at once: the first invention's note on the second day would take the
    // clicks whenever a loaded machine's days come.
    const int start = road::IntoTheGame(script, data) + 1000;
    script << start << " key 13\n" << start + 300 << " key /\n" << start + 1000 << " key \\\n";
    int typed = start + 1300;
    for (char c : std::to_string(aim.province)) {
        script << typed << " key " << c << "\n";
        typed += 100;
    }
    script << typed << " key 13\n";
    frame(33000, "before");
    script << "34000 move " << aim.army.x << " " << aim.army.y << "\n"
           << "34100 down " << aim.army.x << " " << aim.army.y << "\n"
           << "34150 up " << aim.army.x << " " << aim.army.y << "\n";
    frame(35000, "selected");
    script << "36000 move " << aim.target.x << " " << aim.target.y << "\n"
           << "36100 rdown " << aim.target.x << " " << aim.target.y << "\n"
           << "36150 rup " << aim.target.x << " " << aim.target.y << "\n";
    frame(36300, "ordered");
    script << "38000 key 0xF70F\n";
    int ms = 39000;
    for (char c : std::string("save picked")) {
        script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
        ms += 100;
    }
    script << ms + 500 << " key 13\n" << ms + 5000 << " close\n";
    script.close();

    const pid_t child =
        road::Spawn({program.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    const int status = road::WaitFor(child, 170);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The selection's marks show around the army, and the order's marker at the target.
    const Picture before = ReadPpm(root / "before.ppm"), selected = ReadPpm(root / "selected.ppm");
    const Picture ordered = ReadPpm(root / "ordered.ppm");
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(selected.width, 1280);
    ASSERT_EQ(ordered.width, 1280);
    EXPECT_GT(road::Differing(before, selected, aim.army.x - 40, aim.army.y - 40, aim.army.x + 40,
                              aim.army.y + 40),
              20)
        << "the selection";
    EXPECT_GT(road::Differing(selected, ordered, aim.target.x - 12, aim.target.y - 12,
                              aim.target.x + 12, aim.target.y + 12),
              20)
        << "the order's marker";

    // The saved game holds the army's march to the province clicked.
    const fs::path saved = data / "scenarios" / "picked.qzg";
    ASSERT_TRUE(road::AppearsWithin(saved, 5));
    const std::string text = ReadAll(saved);
    const std::regex march("movement = \\{[^}]*\\b" + std::to_string(aim.targetProvince) + "\\b");
    EXPECT_TRUE(std::regex_search(text, march)) << "a march to " << aim.targetProvince;
}

} // namespace
