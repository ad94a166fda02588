#pragma once

// The full-size sample world as the day benchmarks read it.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/economy_tables.h"
#include "world/culture.h"
#include "world/map_province.h"
#include "world/province.h"
#include "worldgen/country_runs.h"

#include <cstdlib>
#include <vector>

namespace bench_world {

inline void LoadFullWorld()
{
    saved::Extras().Clear();
    CQZParser parser("scenarios\\data\\full_world.qzg", "r");
    parser.Parse();
}

// The provinces with pops, by number: the land the benchmarks share out among their countries.
inline std::vector<CProvince*> LandProvinces()
{
    std::vector<CProvince*> land;
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (!province->_Pops.IsEmpty())
            land.push_back(province);
    }
    return land;
}

// The land shared among `countries` as the generator shares the full-size scenario's: entry c
// is country c's provinces, its capital first.
inline std::vector<std::vector<CProvince*>> CountryLands(int countries)
{
    std::vector<int> numbers;
    for (const CProvince* province : LandProvinces())
        numbers.push_back(province->GetNumber());
    std::vector<std::vector<CProvince*>> lands;
    for (const std::vector<int>& run : CountryRuns(numbers, countries)) {
        lands.emplace_back();
        for (int number : run)
            lands.back().push_back(CProvince::GetProvince(number));
    }
    return lands;
}

constexpr int kCountries = 200;
// The cultures of the full world's pops; every country accepts them all.
inline const char* const kCultures[6] = {"british", "french", "north_german",
                                         "swedish", "irish", "culture_extra_3"};

// The full-size world with its land shared among 200 computer countries as the generator shares
// it, written as a saved game.
inline bool WriteFullGame(const char* save)
{
    ResetGame();
    CLexer::InitTokens();
    test_support::InitEconomyTables();
    CGameMapProvince::InitProvinces();
    CQZGlobal::ClearCountryControl();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    bench_world::LoadFullWorld();
    const std::vector<std::vector<CProvince*>> lands = bench_world::CountryLands(kCountries);
    for (int c = 1; c <= kCountries; ++c) {
        CQZCountry* country = CQZCountry::ConstructCountry(c);
        for (CProvince* province : lands[size_t(c)])
            province->Conquer(c);
        country->_nCapital = lands[size_t(c)].front()->GetNumber();
        country->_vCash = 5000;
        for (const char* culture : kCultures)
            country->_pCulture->Add(CQZCulture::Which(culture));
        country->GenerateStates();
    }
    bool written = false;
    {
        CQZParser parser(save, "w");
        written = parser.Write() == 0;
    }
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    ResetGame();
    return written;
}

// Starts the game of a saved file with the timer running, on the manual clock.
inline void StartGame(const char* save)
{
    CLexer::InitTokens();
    host::clock::useManual(0.0);
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    std::srand(1);
    gpGame = new CQZGame(save, 0);
    gWait = true;
    gEventScheduler.ProcessAll();
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
}

inline void EndGame()
{
    ResetGame();
    host::clock::useReal();
}

inline void ServeAll()
{
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

} // namespace bench_world
