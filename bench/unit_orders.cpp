// Orders and the armed forces' handlers on the generated sample world: a host's day of 300
// arrivals (the access check, the next step scheduled, the move applied), 10,000 division name
// requests of a country with 200 divisions, and 1,000 divisions created by their events.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/province.h"
#include "world/terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times army arrivals, division naming and division creation for one country, number kUs, which
// owns all the land. Each benchmark builds its own World, whose constructor fills the global
// tables, timer and country and whose destructor takes them down again, so no two Worlds may exist
// at once. The arrival and creation benchmarks leave events in the global scheduler, and both
// empty it with the timing paused, so that a pass neither pays for nor inherits the queue of the
// last one.
constexpr int kUs = 1;

struct World {
    World()
    {
        // The reset comes first, so that nothing from an earlier benchmark remains under the
        // tables filled next.
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        CTerrain::Init();
        gGlobal.Init();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        country = std::make_unique<CQZCountry>(kUs);
        // The global table gets a plain pointer while the unique_ptr keeps ownership. It is
        // entered before the provinces below are given to this country by number.
        CQZCountry::_pCountry[kUs] = country.get();
        for (int p = 1; p < kProvinceCount; ++p) {
            CProvince& province = *CProvince::GetProvince(p);
            // Sea provinces are passed over and get neither owner nor controller here.
            if (province.IsLand()) {
                province.SetOwner(kUs);
                province.InitController(kUs);
            }
        }
    }
    ~World()
    {
        // Queued events go first, while the country and the timer still exist. The country
        // follows, then the timer, and the final reset clears the remaining game state.
        gEventScheduler.Erase();
        country.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }
    std::unique_ptr<CQZCountry> country;
};

void BM_HostDayOf300Arrivals(benchmark::State& state)
{
    World world;
    CQZUnitServer server;
    // 300 armies, each between a land province and a land neighbour.
    std::vector<CQZLandUnit*> armies;
    // The search ends at 300 armies or at the end of the province table, whichever comes first, so
    // a small world may give fewer.
    for (int p = 1; p < kProvinceCount && armies.size() < 300; ++p) {
        CProvince& from = *CProvince::GetProvince(p);
        if (!from.IsLand())
            continue;
        for (int n = 0; n < from._nNeighborCount; ++n) {
            CProvince* to = CProvince::GetProvince(from._pNeighbors[n].province);
            if (to != nullptr && to->IsLand()) {
                auto* army = new CQZLandUnit;
                // The second part of the ID is the count so far plus one, running from 1 to at
                // most 300, so each army has its own.
                army->Create(DynamicID(CQZID{5298, static_cast<unsigned long>(armies.size() + 1)}));
                army->_nOwner = kUs;
                auto* division = new CLandDivision;
                division->_vMaxSpeed = 4;
                // The link is made in both directions: the division points to its army, and the
                // army lists the division.
                division->_pUnit = army;
                army->_Divisions.Append(division);
                army->SetInProvince(p);
                // The path holds the neighbour and then the starting province. It is handed over
                // after SetInProvince, so the army already stands in p when the path is applied.
                CList<int> path;
                path.Append(to->GetNumber());
                path.Append(p);
                army->handleUnitMovePathEvent(true, path);
                world.country->_UnitList.Append(army);
                armies.push_back(army);
                // One land neighbour is enough; without this a province would get an army for each
                // of them.
                break;
            }
        }
    }
    for (auto _ : state) {
        for (CQZLandUnit* army : armies) {
            // The next province is read just before the handler runs, so the event agrees with the
            // path as it stands in this pass.
            CQZUnitServerMoveUpdateEvent arrival(army->GetID(), army->GetNextProv());
            server.handleUnitServerMoveUpdate(&arrival);
            // Back and forth: the province left becomes the path's end again.
            army->_Path.Append(army->_nPrevProv);
        }
        state.PauseTiming();
        gEventScheduler.Erase();
        state.ResumeTiming();
    }
    // Reports the armies really placed, as a plain number and not a rate.
    state.counters["arrivals"] = static_cast<double>(armies.size());
}
BENCHMARK(BM_HostDayOf300Arrivals)->Unit(benchmark::kMicrosecond);

void BM_TenThousandDivisionNames(benchmark::State& state)
{
    World world;
    // The country owns these 200 divisions, and the loop below adds none, so each request meets
    // the same set of names.
    for (int i = 0; i < 200; ++i) {
        auto division = std::make_unique<CLandDivision>();
        division->SetName(("Name " + std::to_string(i)).c_str());
        world.country->_Divisions.push_back(std::move(division));
    }
    for (auto _ : state) {
        // i % 25 passes the values 0 to 24 in turn, so each is asked for 400 times a pass.
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(
                CQZUnitServer::GetDivisionName(world.country.get(), i % 25, 0));
    }
}
BENCHMARK(BM_TenThousandDivisionNames)->Unit(benchmark::kMillisecond);

void BM_ThousandDivisionsByEvents(benchmark::State& state)
{
    World world;
    CProvince* home = nullptr;
    // Stops at the first land province, which then serves as home for every division made.
    for (int p = 1; p < kProvinceCount && home == nullptr; ++p) {
        if (CProvince::GetProvince(p)->IsLand())
            home = CProvince::GetProvince(p);
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            world.country->CreateDivision(CQZDynamicObject::GetUniqueDynamicID(), DIV_INFANTRY,
                                          EXTRA_NONE, 0, home->GetNumber(), QZCultureType(0),
                                          QUALITY_REGULAR, 10, 1.0f, DynamicID(), false);
        state.PauseTiming();
        // The count is exact because the list is emptied after each pass; left alone, it would
        // hold 2000 after the second and fail this check.
        if (world.country->_Divisions.size() != 1000)
            state.SkipWithError("the divisions were not made");
        world.country->_Divisions.clear();
        gEventScheduler.Erase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThousandDivisionsByEvents)->Unit(benchmark::kMillisecond);

} // namespace
