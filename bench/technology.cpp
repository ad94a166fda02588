// Technology: the five files of the sample world read at a game build; a research project
// started and cancelled through the country's handlers, and a reform through its own, on the
// host.
#include "world/technology.h"
#include "country/country.h"
#include "engine/file.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "events/event_classes.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "script/lexer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TechnologyInit(benchmark::State& state)
{
    SetDataPath();
    CLexer::InitTokens();
    for (auto _ : state) {
        CIdentity::TotalInit(NOID, 0);
        CTechnology::Init();
        benchmark::DoNotOptimize(CTechnology::_TechGroups[4]._nAreas);
        CTechnology::Shutdown();
    }
    ResetGame();
}
BENCHMARK(BM_TechnologyInit)->Unit(benchmark::kMillisecond);

struct Host {
    Host()
    {
        ResetGame();
        SetDataPath();
        CLexer::InitTokens();
        CIdentity::TotalInit(NOID, 0);
        CTechnology::Init();
        country = std::unique_ptr<CQZCountry>(CQZCountry::ConstructCountry(5));
    }
    ~Host()
    {
        gEventScheduler.Erase();
        country.reset();
        ResetGame();
    }
    std::unique_ptr<CQZCountry> country;
};

// What the investment server sends every machine for the command, and its cancellation.
void BM_StartAndCancelProject(benchmark::State& state)
{
    Host host;
    const CQZID technology(kTechnologyKind, 2001); // deactivates a technology
    ProcessGlobalEvent(new CQZStartProjectEvent(CQZEVT_START_PROJECT, host.country->GetID(),
                                                host.country->GetID(), technology,
                                                CQZDynamicObject::GetUniqueDynamicID(), false));
    if (host.country->_Projects.size() != 1 || host.country->_Deactivated.IsEmpty())
        state.SkipWithError("the project did not start");
    for (auto _ : state) {
        const DynamicID project = CQZDynamicObject::GetUniqueDynamicID();
        ProcessGlobalEvent(new CQZStartProjectEvent(CQZEVT_START_PROJECT, host.country->GetID(),
                                                    host.country->GetID(), technology, project,
                                                    false));
        ProcessGlobalEvent(
            new CQZIdentityEvent(CQZEVT_CANCEL_PROJECT, host.country->GetID(), project));
        gEventScheduler.EmptyExternalList();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StartAndCancelProject)->Unit(benchmark::kMicrosecond);

// A sovereign command: built, posted to every machine and applied by the country's handler.
void BM_ReformCommandThroughItsHandler(benchmark::State& state)
{
    Host host;
    host.country->ReformVotingRights(static_cast<REFVotingRights>(2));
    if (host.country->_nVotingRights != 2)
        state.SkipWithError("the reform was not applied");
    int option = 0;
    for (auto _ : state) {
        host.country->ReformVotingRights(static_cast<REFVotingRights>(option));
        option = (option + 1) % 3;
        gEventScheduler.EmptyExternalList();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReformCommandThroughItsHandler)->Unit(benchmark::kMicrosecond);

} // namespace
