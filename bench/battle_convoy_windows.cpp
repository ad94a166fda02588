// The land battle window's drawing with twenty divisions a side, and the convoy window's with
// twenty overseas states, each with a resource building and a factory.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "infowin/battle_windows.h"
#include "infowin/convoy_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times the drawing of two game windows over one prepared world. World's constructor opens the
// map, gives the player a home province and the overseas states, puts two armies into a battle at
// home, and then opens both windows by switching the player's state. Each benchmark gets its World
// from bench_screen::Ready, returns at once on null, and otherwise times Draw alone. The windows
// are opened last because they show what the earlier steps built.
constexpr int kPlayer = 5;
constexpr int kEnemy = 6;
constexpr int kDivisions = 20;
constexpr int kOverseas = 20;

// Builds an army at full division count and places it in the province. The caller gets a plain
// pointer; the army is also entered in its owner's unit list, so the owner must already exist.
CQZLandUnit* MakeArmy(CQZCountry* owner, int province)
{
    auto* army = new CQZLandUnit;
    army->Create();
    army->_nOwner = owner->GetNumber();
    army->SetName("Army");
    owner->_UnitList.Append(army);
    army->SetInProvince(province);
    for (int i = 0; i < kDivisions; ++i) {
        auto* division = new CLandDivision;
        division->Create();
        division->SetName("Division");
        division->SetCountry(owner);
        division->_vStrength = 0.8f;
        division->_vElan = 70;
        // The link runs both ways: the division points to its army, and the army's list holds the
        // division.
        division->_pUnit = army;
        army->_Divisions.Append(division);
    }
    return army;
}

struct World {
    World()
    {
        // Each early return leaves `ready` false and the window pointers null.
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player = bench_screen::MakePlayer(kPlayer);
        enemy = CQZCountry::ConstructCountry(kEnemy);
        std::vector<int> land;
        // Collects one province more than kOverseas: the loop goes on while 20 are held and stops
        // at 21, one for the capital and twenty for the states. Province 0 is left out.
        for (int n = 1; n < kProvinceCount && int(land.size()) <= kOverseas; ++n)
            if (CProvince* p = CProvince::GetProvince(n); p != nullptr && p->IsLand())
                land.push_back(n);
        if (int(land.size()) <= kOverseas)
            return;
        // The capital at home, one state overseas in each of the other provinces.
        player->_nCapital = land[0];
        // Sized once, so areas[i] belongs to land[i] throughout.
        areas.resize(land.size());
        for (size_t i = 0; i < land.size(); ++i) {
            CProvince* p = CProvince::GetProvince(land[i]);
            p->SetOwner(kPlayer);
            p->SetController(kPlayer);
            player->_OwnedProvinces.Append(land[i]);
            areas[i] = std::make_unique<CQZLandArea>();
            p->_pOwnerArea = areas[i].get();
            // Index 0 is the capital: it has an owner and an area but no overseas state or
            // buildings.
            if (i == 0)
                continue;
            auto state = std::make_unique<CState>();
            state->AddProvince(p);
            // The vector owns the building and the province keeps a plain pointer. Growth of the
            // vector moves the unique_ptr, not the building, so the pointer stays good.
            p->_pRGO = rgos.emplace_back(std::make_unique<CBuilding>()).get();
            // The type cycles through 1 to 8: i = 7 gives 8, i = 8 gives 1.
            p->_pRGO->_nType = 1 + int(i % 8);
            p->_pRGO->_fLevel = 2;
            auto* factory = new CBuilding;
            // With i from 1 to 20 this gives 21 to 39 and then 20, so no two factories share a
            // type.
            factory->_nType = 20 + int(i % 20);
            factory->_fLevel = 1;
            state->_Factories.Append(factory);
            player->_States.push_back(std::move(state));
        }
        CQZLandUnit* ours = MakeArmy(player, land[0]);
        CQZLandUnit* theirs = MakeArmy(enemy, land[0]);
        // The battle is created directly in the capital, where both armies stand, without going
        // through a combat server.
        combat = std::make_unique<CQZLandCombat>(CProvince::GetProvince(land[0]),
                                                 DynamicID(CQZID(kFirstDynamicKind, 9191)));
        combat->Side(true).AddUnit(ours);
        combat->Side(false).AddUnit(theirs);
        for (int modifier : {0, 3, 4, 5, 12})
            combat->SetModifierFlag(modifier);
        player->SelectUnit(ours);
        player->SwitchState(3, true);
        // The slot is read only after the switch to the same index. The cast checks nothing, so
        // index and window class must match.
        battle = static_cast<CLandBattleWindow*>(player->_pWindows[3]);
        player->SwitchState(20, true);
        convoy = static_cast<CConvoyWindow*>(player->_pWindows[20]);
        // The null tests come first, so the state list is read only on an existing window. A count
        // other than twenty would mean the drawing does not carry the intended load.
        ready = battle != nullptr && convoy != nullptr && convoy->_pStates->GetSize() == kOverseas;
    }
    bool ready = false;
    CQZPlayer* player = nullptr;
    CQZCountry* enemy = nullptr;
    // Owns what the provinces' _pOwnerArea fields point at, so it must last as long as those
    // provinces are used.
    std::vector<std::unique_ptr<CQZLandArea>> areas;
    std::vector<std::unique_ptr<CBuilding>> rgos;
    std::unique_ptr<CQZLandCombat> combat;
    CLandBattleWindow* battle = nullptr;
    CConvoyWindow* convoy = nullptr;
};

void LandBattleDraw(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state)
        world->battle->Draw(0);
}
BENCHMARK(LandBattleDraw)->Unit(benchmark::kMicrosecond);

void ConvoyDraw(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state)
        world->convoy->Draw(0);
}
BENCHMARK(ConvoyDraw)->Unit(benchmark::kMicrosecond);

} // namespace
