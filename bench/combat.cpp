// Battles on the host: a day of 50 land battles of 20 against 20 divisions with their losses
// events, a day of 10 naval battles of 40 ships a side, and the combat server's daily look at
// 3,000 standing units that have no one to fight.
#include "military/combat.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/servers.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Builds a two-country world by hand and times combat in it. World owns the records, countries and
// units and installs them in the engine's globals, and its destructor takes them out again. Day
// starts one battle per province through the combat server, then feeds each battle a phase event
// and drains the scheduler. The last benchmark uses the same World but calls only the server's
// arrival check, with no enemy present.
constexpr int kUs = 1;
constexpr int kThem = 2;

// Province records with land 1 to 3000 in a row and the sea 2001 to 2010 for the fleets, two
// countries at war, the clock and the combat server.
struct World {
    World()
    {
        CLexer::InitTokens();
        gGlobal.Reset();
        CIdentity::TotalInit(NOID, 0);
        records = std::make_unique<CProvince[]>(CProvince::kRecords);
        // The static pointer refers to the array owned here, and the destructor clears it only
        // after the units and countries are gone.
        CProvince::_pRecords = records.get();
        for (int i = 0; i < kProvinceCount; ++i) {
            records[i].InitData();
            records[i]._nNumber = i;
            // Records 2001 to 2010 get topology 5 and all others 3, record 0 included.
            // BM_NavalBattlesDay relies on exactly this range.
            records[i]._nTopology = i > 2000 && i <= 2010 ? 5 : 3;
            records[i]._nVegetation = 4;
        }
        CQZCountry::InitCountryArray();
        gGlobal.Init();
        CQZLeader::InitDB();
        for (int n : {kUs, kThem}) {
            countries.push_back(std::make_unique<CQZCountry>(n));
            // The array gets a plain pointer while `countries` keeps ownership, so the array is
            // initialised again before the countries are freed.
            CQZCountry::_pCountry[n] = countries.back().get();
            countries.back()->_pDiplomacy->Init();
        }
        // Each country keeps its own relation record, so the war is entered on both sides.
        countries[0]->GetRelation(kThem)._bAtWar = true;
        countries[1]->GetRelation(kUs)._bAtWar = true;
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
        gGlobal._pCombatServer = new CQZCombatServer;
    }
    ~World()
    {
        // Queued events go first, while the units and battles they may refer to still exist.
        gEventScheduler.Erase();
        for (int i = 0; i < kProvinceCount; ++i)
            records[i].Cleanup();
        for (CQZUnit* unit : units) {
            // Cleared before the delete, so the unit's destruction finds no battle attached.
            unit->_pBattle = nullptr;
            delete unit;
        }
        delete gGlobal._pCombatServer;
        gGlobal._pCombatServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        CQZCountry::InitCountryArray();
        countries.clear();
        gGlobal.Reset();
        CProvince::_pRecords = nullptr;
        CIdentity::TotalCleanup();
    }

    // Creates a unit with its divisions, places it, and records it in `units`, from which the
    // destructor frees it and Refresh restores it. The owner must be kUs or kThem, since only
    // those countries exist.
    template <class Unit>
    Unit* Make(CQZCountryID owner, int province, int divisions)
    {
        auto* unit = new Unit;
        unit->_nOwner = owner;
        unit->Create();
        for (int i = 0; i < divisions; ++i) {
            CDivision* division = nullptr;
            if (unit->isNavalUnit()) {
                auto* ship = new CNavalDivision;
                // Types run from 4 to 13 and repeat, so a fleet of 40 has four ships of each.
                ship->_nType = TARQDivisionType(4 + i % 10);
                ship->_vGunAttack = 3;
                division = ship;
            } else {
                auto* land = new CLandDivision;
                // Types 0, 1 and 2 take turns: 20 divisions give seven, seven and six.
                land->_nType = TARQDivisionType(i % 3);
                land->_vFireAttack = 2;
                land->_vShockAttack = 2;
                division = land;
            }
            division->Create();
            division->SetCountry(CQZCountry::_pCountry[owner]);
            division->_vDefense = 4;
            division->_vOrganisation = 30;
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        // The unit appears to come from the province numbered one lower: 50 gives 49, while 1
        // gives 0.
        unit->_nPrevProv = province > 1 ? province - 1 : 0;
        unit->SetInProvince(province);
        units.push_back(unit);
        return unit;
    }

    std::unique_ptr<CProvince[]> records;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    std::vector<CQZUnit*> units;
};

// Strength and morale back to full, so the battles never end.
void Refresh(const std::vector<CQZUnit*>& units)
{
    // Day calls this after each pair of units is made and again before each timed day, both times
    // for every unit of the world.
    for (CQZUnit* unit : units) {
        for (CDivision* division : unit->_Divisions) {
            division->_vStrength = 100000;
            division->_vElan = 100;
        }
    }
}

template <class Unit>
void Day(benchmark::State& state, int battles, int divisions, int firstProvince)
{
    World world;
    std::vector<CQZCombat*> combats;
    for (int b = 0; b < battles; ++b) {
        // One battle to a province: 50 land battles take 1 to 50, and ten naval ones take 2001 to
        // 2010.
        const int province = firstProvince + b;
        Unit* attacker = world.Make<Unit>(kUs, province, divisions);
        Unit* defender = world.Make<Unit>(kThem, province, divisions);
        Refresh(world.units);
        // Only the attacker's arrival is announced, since the defender already stands in the
        // province. The battle is then read back from the defender and must exist, because the
        // timed loop uses it unchecked.
        gGlobal._pCombatServer->NewUnitArrived(attacker, province);
        combats.push_back(CombatOf(defender));
    }
    // Drops what the setup scheduled, so the first timed day handles only its own events.
    gEventScheduler.Erase();
    std::srand(1);
    for (auto _ : state) {
        state.PauseTiming();
        Refresh(world.units);
        state.ResumeTiming();
        for (CQZCombat* combat : combats) {
            // The phase event is built by hand and passed straight to Update, so a day can be
            // played without moving the clock.
            CQZCombatEvent phase(CQZEVT_COMBAT_PHASE, combat->GetID(), combat->_nType,
                                 combat->GetID(), CDate());
            combat->Update(&phase);
        }
        // The losses events of the day, and the phases scheduled for tomorrow dropped.
        while (gEventScheduler.ProcessNext()) {}
        // Erasing is kept out of the measured time, as is the refresh above.
        state.PauseTiming();
        gEventScheduler.Erase();
        state.ResumeTiming();
    }
}

void BM_LandBattlesDay(benchmark::State& state)
{
    Day<CQZLandUnit>(state, 50, 20, 1);
}
BENCHMARK(BM_LandBattlesDay)->Unit(benchmark::kMicrosecond);

void BM_NavalBattlesDay(benchmark::State& state)
{
    Day<CQZNavalUnit>(state, 10, 40, 2001);
}
BENCHMARK(BM_NavalBattlesDay)->Unit(benchmark::kMicrosecond);

// 3,000 armies of one country each alone in its province: the server finds no fight for any.
void BM_CombatServerDailyLook(benchmark::State& state)
{
    World world;
    // Provinces run from 1 to 2000 and then start again at 1, so 1 to 1000 hold two armies of the
    // same country and the rest one. None stands in a record of topology 5.
    for (int i = 0; i < 3000; ++i)
        world.Make<CQZLandUnit>(kUs, 1 + i % 2000, 2);
    for (auto _ : state) {
        for (CQZUnit* unit : world.units)
            gGlobal._pCombatServer->NewUnitArrived(unit, unit->_nLocation);
    }
}
BENCHMARK(BM_CombatServerDailyLook)->Unit(benchmark::kMicrosecond);

} // namespace
