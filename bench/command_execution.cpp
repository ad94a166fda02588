// Command execution on the host: one action of 20 commands carried out for a country, every
// event it posts or processes handled on this machine.

#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "history/command.h"
#include "script/lexer.h"
#include "support/province_records.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the execution of one fixed command list for a country that owns ten provinces. The list is
// built once, then each iteration executes it and processes the events it caused. The country is
// never reset in between, so every iteration works on what the earlier ones left. Setup fills the
// global timer and country array, which are emptied again at the end.
constexpr CQZCountryID kActing = 10;
constexpr CQZCountryID kNeighbour = 20;

CQZCommand* Make(const char* keyword, int which, float value)
{
    auto* command = new CQZCommand;
    command->_nType = CQZCommand::GetCommandType(keyword);
    // No Init step runs before Execute here, so each value is written both to the field as read
    // and to its plain counterpart.
    command->_nWhich = command->_nWhichRead = which;
    command->_vValue = command->_vValueRead = value;
    command->_nWhichToken = command->_nValueToken = 1;
    return command;
}

void BM_Execute20Commands(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1850);
    auto records = std::make_unique<test_support::ProvinceRecords>();
    for (CQZCountryID number : {kActing, kNeighbour})
        CQZCountry::_pCountry[number] = new CQZCountry(number);
    CQZCountry& acting = *CQZCountry::_pCountry[kActing];
    // Provinces 1 to 10 cover the targets 3, 4 and 5 that the province commands below name.
    for (int p = 1; p <= 10; ++p) {
        (*records)[p].SetOwner(kActing);
        (*records)[p].InitController(kActing);
        acting._OwnedProvinces.Append(p);
    }

    CQZCommandList list;
    // These nine, with the eleven single commands below, make up the twenty.
    const char* modifiers[] = {"tax_eff",       "tariff_eff",         "pop_growth_mod",
                               "attrition_mod", "factory_cost_mod",   "capitalist_bonus",
                               "badboy",        "education_modifier", "plurality"};
    for (const char* keyword : modifiers)
        list.Append(Make(keyword, 0, 0.01f));
    list.Append(Make("treasury", 0, 5.0f));
    list.Append(Make("treasury", 0, -2.0f));
    list.Append(Make("prestige", 0, 1.0f));
    list.Append(Make("leadership", 0, 1.0f));
    list.Append(Make("manpowerpool", 0, 10.0f));
    list.Append(Make("relation", kNeighbour, 5.0f));
    list.Append(Make("province_manpower", 3, 1.0f));
    list.Append(Make("mine", 4, 0.1f));
    list.Append(Make("railroad", 5, 1.0f));
    list.Append(Make("civilized", 0, 1.0f));
    list.Append(Make("national_trauma", 0, 0.0f));

    for (auto _ : state) {
        list.Execute(&acting, nullptr);
        // Inside the timed loop, so the cost of the events counts and the queue does not grow from
        // one iteration to the next.
        gEventScheduler.ProcessAll();
    }
    // Taken from the list itself, so the report shows how many commands it really holds.
    state.counters["commands"] = static_cast<double>(list.GetSize());

    gEventScheduler.Erase();
    // The countries are deleted while the province records still exist, and each slot is cleared
    // so that no stale pointer stays in the array.
    for (CQZCountryID number : {kActing, kNeighbour}) {
        delete CQZCountry::_pCountry[number];
        CQZCountry::_pCountry[number] = nullptr;
    }
    records.reset();
    delete gpTimer;
    gpTimer = nullptr;
    ResetGame();
}
BENCHMARK(BM_Execute20Commands)->Unit(benchmark::kMicrosecond);

} // namespace
