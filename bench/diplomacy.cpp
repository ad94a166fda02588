// Diplomacy: the derived relation flags of 200 countries with 30 wars and 60 alliances, the
// monthly decay of every relation, the war score of five against five over the full map, and
// 10,000 requests through the host's diplomacy server.
#include "military/diplomacy.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/scheduler.h"
#include "military/diplomacy_server.h"
#include "military/war.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCountries = 200;

// Fills the global tables with raw allocations, so only one may exist at a time; the destructor
// empties them again.
struct World {
    World()
    {
        ResetGame();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
        for (CQZCountryID number = 1; number <= kCountries; ++number) {
            auto* country = new CQZCountry(number);
            CQZCountry::_pCountry[number] = country;
            country->_pDiplomacy->Init();
            // Steps of 7 from 1 to 197 give each country 29 set relations. Country 10 gets 9
            // towards country 1 and -187 towards country 197.
            for (CQZCountryID other = 1; other <= kCountries; other += 7)
                country->GetRelation(other).SetValue(static_cast<float>(number - other));
        }
        for (int i = 0; i < 60; ++i) {
            auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
            // Alliance 0 holds countries 1 to 3 and alliance 59 holds 178 to 180, so no country is
            // in two and 181 to 200 are in none.
            for (int k = 0; k < 3; ++k)
                alliance->_Participants.Append(1 + (i * 3 + k) % kCountries);
            gGlobal._Alliances.Append(alliance);
        }
        for (int i = 0; i < 30; ++i) {
            auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                                   new CQZAlliance(true), CDate());
            // War 0 sets 1 to 3 against 4 to 6, war 29 sets 175 to 177 against 178 to 180. The
            // sides of war i have the same members as alliances 2i and 2i + 1.
            for (int k = 0; k < 3; ++k) {
                war->_pAttackers->_Participants.Append(1 + (i * 6 + k) % kCountries);
                war->_pDefenders->_Participants.Append(1 + (i * 6 + 3 + k) % kCountries);
            }
            gGlobal._Wars.Append(war);
        }
    }
    ~World()
    {
        test_support::DeleteDiplomacy();
        test_support::DeleteCountries();
        // Events still queued are dropped before the timer is deleted, and gpTimer is cleared
        // before the reset so that it does not see a freed pointer.
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }
};

void SetFlags(benchmark::State& state)
{
    World world;
    for (auto _ : state)
        CQZDipRelation::SetFlags();
}
BENCHMARK(SetFlags)->Unit(benchmark::kMicrosecond);

void MonthlyDecay(benchmark::State& state)
{
    World world;
    CQZGenericEvent month(CQZEVT_TIMER_MONTH, ALLID);
    for (auto _ : state) {
        // The event goes straight to each diplomacy object, so the rest of the country's month
        // stays out of the timing. Each pass works on the relations the last one left.
        for (CQZCountryID number = 1; number <= kCountries; ++number)
            CQZCountry::_pCountry[number]->_pDiplomacy->Update(&month);
    }
}
BENCHMARK(MonthlyDecay)->Unit(benchmark::kMicrosecond);

// Ten countries split the whole map; a fifth of each side's land is occupied.
void WarScoreFiveAgainstFive(benchmark::State& state)
{
    World world;
    // Declared after the world, so it is destroyed before it.
    test_support::ProvinceRecords records;
    auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                           new CQZAlliance(true), CDate());
    // Countries 1 to 5 attack 6 to 10. The war is added to the 30 the world already holds.
    for (CQZCountryID k = 0; k < 5; ++k) {
        war->_pAttackers->_Participants.Append(1 + k);
        war->_pDefenders->_Participants.Append(6 + k);
    }
    gGlobal._Wars.Append(war);
    for (int number = 1; number < kProvinceCount; ++number) {
        // The last digit chooses the owner: province 9 goes to country 10, province 10 to country
        // 1.
        const CQZCountryID owner = 1 + number % 10;
        CQZCountry::_pCountry[owner]->_OwnedProvinces.Append(number);
        CProvince* province = CProvince::GetProvince(number);
        province->SetOwner(owner);
        // Multiples of 5 belong only to countries 1 and 6, and the formula swaps them: province
        // 10, owned by 1, gets controller 1 + 5 % 10 = 6, and province 5, owned by 6, gets 1 + 10
        // % 10 = 1. Each occupier is therefore on the other side of the war.
        province->InitController(number % 5 == 0 ? 1 + (owner + 4) % 10 : owner);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(war->GetWarScore(1, 0, 0, false));
}
BENCHMARK(WarScoreFiveAgainstFive)->Unit(benchmark::kMicrosecond);

// Requests for access, each answered on every machine with its pause queued.
void TenThousandRequests(benchmark::State& state)
{
    World world;
    CQZDiplomacyServer server;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Each country asks its neighbour by number, and the last wraps round: i = 199 pairs
            // 200 with 1. The two are never the same country.
            CQZTwoCountryEvent request(CQZEVT_DECLINE_ACCESS, DIPLOMACY_SERVER, 1 + i % kCountries,
                                       1 + (i + 1) % kCountries, false, false);
            server.Update(&request);
        }
        // Emptied after each 10,000 requests, or the queue would grow from one iteration to the
        // next. The erasing is part of the measured time.
        gEventScheduler.Erase();
    }
}
BENCHMARK(TenThousandRequests)->Unit(benchmark::kMillisecond);

} // namespace
