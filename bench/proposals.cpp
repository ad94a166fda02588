// The proposal windows on the sample world's map: the peace window's eligible provinces in a
// great war where the enemy holds half the land, the negotiations window's candidates of a
// nation of 200 provinces and one chance of its deal, and 100 waiting peace offers checked
// through one event.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "infowin/negotiations_window.h"
#include "infowin/peace_window.h"
#include "mapscreen/answer_dialogs.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Sets up two nations at war on a real map and times the windows and dialogs that deal with peace
// and trade between them. The constructor makes the countries first, then hands out the land, then
// joins two alliances in a war, and last picks the two windows out of the player's table. The
// window benchmarks call InitState once and then repeat a single step on the state it leaves. The
// dialog benchmark goes through the player's screen sprites instead. All of them return early when
// Ready gives no world.
constexpr int kPlayer = 5;
constexpr int kEnemy = 6;
constexpr int kCountries = 200;
constexpr int kNationProvinces = 200;
constexpr int kDialogs = 100;

struct World {
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        // Numbers start at 1. The range must cover the player's 5, the enemy's 6 and the war's
        // other members, 20 to 28 and 40 to 48.
        for (int n = 1; n <= kCountries; ++n)
            countries.emplace_back(CQZCountry::ConstructCountry(n));
        // The cast is unchecked: it relies on country 5 having been constructed as a CQZPlayer,
        // which is why OpenMapWorld is given the same number.
        player = static_cast<CQZPlayer*>(CQZCountry::_pCountry[kPlayer]);
        gpPlayer = player;
        CQZCountry* enemy = CQZCountry::_pCountry[kEnemy];
        // The player holds 200 provinces; the enemy all the rest of the land, half of it
        // occupied by the player.
        int land = 0;
        for (int n = 1; n < kProvinceCount; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || !p->IsLand())
                continue;
            // The test uses the count before the increment, so land provinces 0 to 199 go to the
            // player.
            const bool ours = land++ < kNationProvinces;
            CQZCountry* owner = ours ? static_cast<CQZCountry*>(player) : enemy;
            p->SetOwner(owner->GetNumber());
            // land has already been raised here. The 201st land province sees 201, which is odd,
            // and stays under enemy control; the 202nd sees 202 and is occupied by the player.
            p->SetController(ours || land % 2 == 0 ? kPlayer : kEnemy);
            // Ownership and control are listed apart: an occupied province stands in the enemy's
            // owned list and in the player's controlled list.
            owner->_OwnedProvinces.Append(n);
            CQZCountry::_pCountry[p->GetController()]->_ControlledProvinces.Append(n);
        }
        // The first owned province serves as the capital, so this has to follow the handing out of
        // the land.
        player->_nCapital = *player->_OwnedProvinces.begin();
        enemy->_nCapital = *enemy->_OwnedProvinces.begin();
        // A great war: ten countries on each side.
        auto* attackers = new CQZAlliance(DynamicID(CQZID(kFirstDynamicKind, 8001)), true);
        auto* defenders = new CQZAlliance(DynamicID(CQZID(kFirstDynamicKind, 8002)), true);
        attackers->_Participants.Append(kPlayer);
        defenders->_Participants.Append(kEnemy);
        for (int k = 0; k < 9; ++k) {
            attackers->_Participants.Append(20 + k);
            defenders->_Participants.Append(40 + k);
        }
        war = new CQZWar(DynamicID(CQZID(kFirstDynamicKind, 8003)), attackers, defenders,
                         gpTimer->_Date);
        war->_bGreatWar = true;
        gGlobal._Wars.Append(war);
        // The war flag is set in both directions, but just between the two leaders; the other
        // eighteen members get no flag here.
        player->GetRelation(kEnemy)._bAtWar = true;
        enemy->GetRelation(kPlayer)._bAtWar = true;
        player->SetDiplomacyTarget(enemy);
        peace = static_cast<CPeaceWindow*>(player->_pWindows[44]);
        negotiations = static_cast<CNegotiationsWindow*>(player->_pWindows[43]);
        // Exactly 200 owned provinces are required, since the negotiations benchmark carries that
        // number in its name.
        ready = player->_OwnedProvinces.GetSize() == kNationProvinces;
    }
    bool ready = false;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CQZPlayer* player = nullptr;
    CQZWar* war = nullptr;
    CPeaceWindow* peace = nullptr;
    CNegotiationsWindow* negotiations = nullptr;
};

void BM_AddEligibleProvincesInAGreatWar(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->peace->InitState();
    // Set after InitState, so the window's opening cannot overwrite it.
    world->peace->_bDemanding = true;
    size_t rows = 0;
    for (auto _ : state) {
        // Only the refresh is of interest; the size read after it is kept from the last iteration
        // for the counter.
        world->peace->RefreshListBoxes();
        rows = world->peace->_pEligible->GetSize();
    }
    state.counters["provinces"] = static_cast<double>(rows);
}
BENCHMARK(BM_AddEligibleProvincesInAGreatWar)->Unit(benchmark::kMillisecond);

void BM_BuildSelectionOfA200ProvinceNation(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->negotiations->InitState();
    for (auto _ : state)
        world->negotiations->BuildSelection();
    state.counters["candidates"] =
        static_cast<double>(world->negotiations->_pCandidates->GetSize());
}
BENCHMARK(BM_BuildSelectionOfA200ProvinceNation)->Unit(benchmark::kMicrosecond);

void BM_OneChanceOfADeal(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->negotiations->InitState();
    // Five provinces of the player in the deal and some money.
    for (int i = 0; i < 5; ++i) {
        // The first row is fetched anew in each round, so no iterator is kept across ApplyMove,
        // which may change the list.
        auto* row = static_cast<CNegEntry*>(*world->negotiations->_pCandidates->begin());
        world->negotiations->_pMoving = row;
        world->negotiations->_nMove = CNegotiationsWindow::kIntoDeal;
        world->negotiations->ApplyMove();
    }
    // The deal is complete before timing starts, so each iteration computes the chance for the
    // same terms.
    world->negotiations->_nMoney = 500;
    for (auto _ : state)
        benchmark::DoNotOptimize(world->negotiations->ComputeChance());
}
BENCHMARK(BM_OneChanceOfADeal)->Unit(benchmark::kMicrosecond);

void BM_HundredPeaceOffersValidThroughOneEvent(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The offers must outlive the dialogs, which know them by id. The dialogs are deleted at the
    // end of the function, while this vector frees the offers only on return.
    std::vector<std::unique_ptr<CQZPeaceOffer>> offers;
    std::vector<CPopupDialog*> dialogs;
    for (int i = 0; i < kDialogs; ++i) {
        offers.push_back(std::make_unique<CQZPeaceOffer>());
        // Ids 8100 to 8199 stay clear of 8001 to 8003, which the alliances and the war use.
        offers.back()->Create(DynamicID(CQZID(kFirstDynamicKind, 8100 + i)));
        dialogs.push_back(
            new CQZAnswerOfferPeaceWindow(world->player, offers.back()->GetID(), kEnemy));
    }
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 600));
    // One iteration is one event for the whole list of sprites: a reading of 100 microseconds
    // means at most 1 microsecond a dialog on average.
    for (auto _ : state)
        benchmark::DoNotOptimize(world->player->_ScreenSprites.Update(&move));
    for (CPopupDialog* dialog : dialogs)
        delete dialog;
}
BENCHMARK(BM_HundredPeaceOffersValidThroughOneEvent)->Unit(benchmark::kMicrosecond);

} // namespace
