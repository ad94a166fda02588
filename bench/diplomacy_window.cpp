// The help texts and the diplomacy window on the sample world's map: a help text over an own
// province and over a stack, the diplomacy window's lists for a great power among 200 countries
// with 30 wars and 60 alliances, its action list, and 100 answer dialogs waiting through one
// event.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "infowin/alliance_menu.h"
#include "infowin/diplomacy_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "mapscreen/popup_dialog.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayer = 5;
constexpr int kCountries = 200;
constexpr int kWars = 30;
constexpr int kAlliances = 60;
constexpr int kDialogs = 100;

// Adds only an empty rollover to the popup, so the dialog benchmark measures the base class's
// handling of an event.
class CWaitingDialog : public CPopupDialog {
public:
    explicit CWaitingDialog(CQZPlayer* player) : CPopupDialog(player, 240, 77) {}
    const char* GetRollover() override { return ""; }
};

// Holds the scene the benchmarks below work on. The constructor builds in a fixed order: map,
// countries, player, provinces, view, armies, then alliances and wars. The flag ready is set last.
struct World {
    World()
    {
        // On failure ready stays false and the player and window pointers stay null.
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        CGameMapBase::nZoomLevel = 0;
        CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
        for (int n = 1; n <= kCountries; ++n)
            countries.emplace_back(CQZCountry::ConstructCountry(n));
        // The cast is unchecked, so slot kPlayer must hold a CQZPlayer by now; the countries have
        // to be constructed first.
        player = static_cast<CQZPlayer*>(CQZCountry::_pCountry[kPlayer]);
        gpPlayer = player;
        // The player's land and a neighbour's, side by side in view.
        for (int n = 1; n < kProvinceCount && (own == 0 || foreign == 0); ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || !p->IsLand())
                continue;
            // The first land province by number goes to the player and the second to country 6;
            // the loop ends as soon as both are found. Zero means not found yet.
            if (own == 0) {
                own = n;
                p->SetOwner(kPlayer);
                p->SetController(kPlayer);
            } else {
                foreign = n;
                p->SetOwner(kPlayer + 1);
                p->SetController(kPlayer + 1);
            }
        }
        const CPoint centre = CGameMap::GetCenterPoint(own);
        // The focus is set before any point is turned into screen coordinates, because those
        // depend on where the view stands.
        CGameMapBase::SetFocus(centre.x, centre.y);
        ownPoint = CGameMapBase::WorldToScreen(centre);
        for (int i = 0; i < 4; ++i) {
            auto* army = new CQZLandUnit;
            // Owners alternate between countries 6 and 7, so the stack of four mixes two armies of
            // the province's owner with two of another country.
            army->_nOwner = kPlayer + 1 + i % 2;
            CQZCountry::_pCountry[army->_nOwner]->_UnitList.Append(army);
            army->SetInProvince(foreign);
            army->_MapPosition = CGameMap::GetCenterPoint(foreign);
            UnitView(*army);
        }
        CProvince::GetProvince(foreign)->_bViewable = true;
        stackPoint = CGameMapBase::WorldToScreen(CGameMap::GetCenterPoint(foreign));
        // Wars and alliances of ten countries each, the player in every one.
        for (int i = 0; i < kAlliances; ++i) {
            auto* alliance = new CQZAlliance(false);
            // Alliance 0 takes 1, 14, 27 and so on up to 118. The steps stay below 200 in total,
            // so the ten members are always distinct.
            for (int k = 0; k < 10; ++k)
                alliance->_Participants.Append(1 + (i * 7 + k * 13) % kCountries);
            // Avoids listing the player twice. Alliance 18 already has him, at k = 6: 1 + (126 +
            // 78) % 200 = 5. It keeps ten members, while an alliance without him grows to eleven.
            if (!alliance->_Participants.Contains(kPlayer))
                alliance->_Participants.Append(kPlayer);
            gGlobal._Alliances.Append(alliance);
        }
        for (int i = 0; i < kWars; ++i) {
            auto* attackers = new CQZAlliance(true);
            auto* defenders = new CQZAlliance(true);
            attackers->_Participants.Append(kPlayer);
            // Attackers besides the player come from 20 to 99 and defenders from 100 to 199, so no
            // country can stand on both sides. War 29 takes 27 to 31 against 187 to 191.
            for (int k = 0; k < 5; ++k) {
                attackers->_Participants.Append(20 + (i * 3 + k) % 80);
                defenders->_Participants.Append(100 + (i * 3 + k) % 100);
            }
            gGlobal._Wars.Append(new CQZWar(DynamicID(), attackers, defenders, CDate()));
        }
        // Another unchecked cast: slot 2 of the player's windows must be the diplomacy window.
        window = static_cast<CDiplomacyWindow*>(player->_pWindows[2]);
        // Both provinces must have been found for the scene to count as usable.
        ready = own != 0 && foreign != 0;
    }
    bool ready = false;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CQZPlayer* player = nullptr;
    CDiplomacyWindow* window = nullptr;
    int own = 0;
    int foreign = 0;
    CPoint ownPoint;
    CPoint stackPoint;
};

// Shared by the two help text benchmarks, which differ only in the point the pointer rests on.
void HelpTextAt(benchmark::State& state, bool stack)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CGameMapBase::MapMode.coding = 1;
    // The position is written straight into the input state, so no mouse event has to be sent or
    // timed.
    CInput::_ClippedPos = stack ? world->stackPoint : world->ownPoint;
    for (auto _ : state) {
        world->player->SetHelpText();
        // Reading the finished text's length keeps the result in use.
        benchmark::DoNotOptimize(world->player->_szDelayedHelp.size());
    }
}

void BM_SetHelpTextOverAnOwnProvince(benchmark::State& state)
{
    HelpTextAt(state, false);
}
BENCHMARK(BM_SetHelpTextOverAnOwnProvince)->Unit(benchmark::kMicrosecond);

void BM_SetHelpTextOverAStack(benchmark::State& state)
{
    HelpTextAt(state, true);
}
BENCHMARK(BM_SetHelpTextOverAStack)->Unit(benchmark::kMicrosecond);

void BM_RefreshInfoBoxOfAGreatPowerAt30Wars60Alliances(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The player looks at his own country, which is in every war and alliance, so the lists are at
    // their longest.
    CGameMap::_pActiveCountry = world->player;
    for (auto _ : state)
        world->window->RefreshInfoBox();
    // Taken after the last refresh and reported with the timing, so a run whose war list stayed
    // empty can be told from a real one.
    state.counters["war_rows"] = double(world->window->_pWars->GetSize());
}
BENCHMARK(BM_RefreshInfoBoxOfAGreatPowerAt30Wars60Alliances)->Unit(benchmark::kMillisecond);

void BM_ReInitDRW(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // Country 6, the owner of the foreign province; the same target is used for each rebuild of
    // the list.
    CQZCountry* target = CQZCountry::_pCountry[kPlayer + 1];
    for (auto _ : state)
        world->window->ReInitDRW(target);
}
BENCHMARK(BM_ReInitDRW)->Unit(benchmark::kMicrosecond);

void BM_HundredPendingDialogsThroughOneEvent(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    std::vector<CWaitingDialog*> dialogs;
    // The dialogs are created before the timing and given nothing but the player. The event below
    // reaches them only if the base constructor enters them in his screen sprites.
    for (int i = 0; i < kDialogs; ++i)
        dialogs.push_back(new CWaitingDialog(world->player));
    // One mouse move is reused for all iterations, so the dialogs are never answered and all 100
    // stay waiting.
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 600));
    for (auto _ : state)
        benchmark::DoNotOptimize(world->player->_ScreenSprites.Update(&move));
    // Deleted by hand, since the vector holds bare pointers and the player they were made for
    // lives on after the benchmark.
    for (CWaitingDialog* dialog : dialogs)
        delete dialog;
}
BENCHMARK(BM_HundredPendingDialogsThroughOneEvent)->Unit(benchmark::kMicrosecond);

} // namespace
