// The unattended all-computer game on the full-size scenario: its 200 countries all a computer's,
// five game years from 1 January 1836, at peace and in a general war (every odd country declares
// war on the next, 100 wars on the first day). One iteration is the five years; the figures are
// per day.
//
// BM_AllComputerDay serves each day as the host's clock posts it. BM_AllComputerDayByPart deals
// out the day event itself to its three receivers (the provinces, the world state with its
// market, the countries with their buildings and units, their pops' pass timed apart) and times
// them apart, then serves what the day queued one event at a time and charges it by kind: the
// computer opponents' ticks, units, battles and sieges, diplomacy, scripted history, the month
// and year, the rest. Both play the same game (QZ_ALL_DAY_SAVE saves each run's end for
// comparing).
//
// The combat figures count the five years: battles (land and sea) by the battles seen at a day's
// end, sieges as provinces whose occupation began, occupations as provinces taken into the
// control of another than their owner, owner changes at the run's end against its start; the
// land and naval divisions on the map and in the pools stand as the run leaves them.
//
// Times are the thread's processor time. Allocations are counted from the tenth day on (the
// first days fill the queues and the caches), as operator new calls per day.
// QZ_ALL_DAY_ALLOC_SITES=N keeps the call stack of every counted allocation and prints the N
// most frequent at each run's end (addresses resolved by addr2line; a -g build names lines).
#include "century/unattended.h"
#include "country/country.h"
#include "engine/day_parts.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/object.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "world/price.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The replaced operators pair malloc with free; inlined, the compiler takes them for new and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

long gAllocations = 0;

// The allocation sites, by call stack: a fixed table, so that keeping them allocates nothing.
constexpr int kSiteDepth = 24;
constexpr int kSiteSlots = 1 << 15;
struct Site {
    void* frames[kSiteDepth];
    int depth;
    long count;
};
Site gSites[kSiteSlots];
long gSitesLost = 0;
bool gTracing = false;
bool gInSite = false;

void KeepSite()
{
    gInSite = true;
    void* frames[kSiteDepth + 2];
    const int got = backtrace(frames, kSiteDepth + 2);
    // Less this function and operator new.
    const int depth = std::max(0, got - 2);
    uint64_t hash = 14695981039346656037ull;
    for (int f = 0; f < depth; ++f)
        hash = (hash ^ reinterpret_cast<uintptr_t>(frames[f + 2])) * 1099511628211ull;
    for (int probe = 0; probe < kSiteSlots; ++probe) {
        Site& site = gSites[(hash + static_cast<uint64_t>(probe)) & (kSiteSlots - 1)];
        if (site.count == 0) {
            std::memcpy(site.frames, frames + 2, sizeof(void*) * static_cast<size_t>(depth));
            site.depth = depth;
        } else if (site.depth != depth ||
                   std::memcmp(site.frames, frames + 2,
                               sizeof(void*) * static_cast<size_t>(depth)) != 0)
            continue;
        ++site.count;
        gInSite = false;
        return;
    }
    ++gSitesLost;
    gInSite = false;
}

} // namespace

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (gTracing && !gInSite)
        KeepSite();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    ++gAllocations;
    if (gTracing && !gInSite)
        KeepSite();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// The forms that answer null instead of throwing, so that every block comes from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++gAllocations;
    if (gTracing && !gInSite)
        KeepSite();
    return std::malloc(size > 0 ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++gAllocations;
    if (gTracing && !gInSite)
        KeepSite();
    return std::malloc(size > 0 ? size : 1);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

constexpr int kYears = 5;
constexpr int kCountedFrom = 10;
constexpr unsigned kSeed = 11;

// A shorter run (QZ_ALL_DAY_YEARS) serves as the optimised build's training run.
int Days()
{
    int years = kYears;
    if (const char* wanted = std::getenv("QZ_ALL_DAY_YEARS")) {
        const int n = std::atoi(wanted);
        if (n >= 1 && n <= 50)
            years = n;
    }
    return years * 360;
}

enum Part {
    kProvinces,
    kPops,
    kMarket,
    kCountries,
    kComputer,
    kUnits,
    kCombat,
    kDiplomacy,
    kHistory,
    kMonthYear,
    kRest,
    kParts
};
const char* const kPartNames[kParts] = {
    "provinces_ms", "pops_ms",      "market_ms",  "countries_ms",  "computer_ms", "units_ms",
    "combat_ms",    "diplomacy_ms", "history_ms", "month_year_ms", "rest_ms"};

bool Names(const char* name, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (std::strstr(name, word) != nullptr)
            return true;
    return false;
}

// The kind of a queued event, by its type's name.
Part PartOf(const CQZEvent& event)
{
    if (event.GetType() == CQZEVT_AI_TICK)
        return kComputer;
    if (event.GetType() == CQZEVT_TIMER_MONTH || event.GetType() == CQZEVT_TIMER_YEAR)
        return kMonthYear;
    const char* name = event.GetName();
    if (name == nullptr)
        return kRest;
    // Before the units: a battle's own events name the units they add and take away.
    if (Names(name, {"COMBAT", "BATTLE", "SIEGE", "FORTRESS", "CHANGECONTROL"}))
        return kCombat;
    if (Names(name, {"UNIT", "DIVISION", "ARMY", "FLEET", "LEADER", "REBEL", "REVOLT"}))
        return kUnits;
    if (Names(name, {"WAR", "PEACE", "ALLIANCE", "ANNEX", "GUARANTEE", "RELATION", "DIPLOM", "GIFT",
                     "TREATY", "INFLUENCE"}))
        return kDiplomacy;
    if (Names(name, {"EVENT", "HISTOR", "TRIGGER"}))
        return kHistory;
    return kRest;
}

bool StartGame(bool war)
{
    // QZ_ALL_DAY_SCENARIO plays another scenario, the sample's for one.
    const char* scenario = std::getenv("QZ_ALL_DAY_SCENARIO");
    if (!unattended::Start(scenario != nullptr ? scenario : unattended::kFullScenario, kSeed))
        return false;
    if (war) {
        for (int c = 1; c + 1 < kCountryCount; c += 2)
            if (CQZCountry::_pCountry[c] != nullptr && CQZCountry::_pCountry[c + 1] != nullptr)
                CQZCountry::_pCountry[c]->DeclareWar(c + 1, false);
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    return true;
}

void EndGame(benchmark::State& state, const char* run)
{
    if (const char* save = std::getenv("QZ_ALL_DAY_SAVE")) {
        const std::string file = std::string(save) + "_" + run + ".qzg";
        if (!gpGame->SaveAs(file.c_str()))
            state.SkipWithError("the game could not be saved");
    }
    unattended::End();
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident set now, from the second field of /proc/self/statm, in pages.
double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// What the days fought, looked at after each day, outside the timing.
struct WarTally {
    std::set<std::pair<uint16_t, uint32_t>> battlesSeen;
    long landBattles = 0;
    long navalBattles = 0;
    long sieges = 0;
    long occupations = 0;
    std::vector<int32_t> ownersAtStart;
    std::vector<int32_t> controllers;
    std::vector<char> besieged;

    void Start()
    {
        *this = WarTally{};
        ownersAtStart.assign(kProvinceCount, 0);
        controllers.assign(kProvinceCount, 0);
        besieged.assign(kProvinceCount, 0);
        for (int n = 1; n < kProvinceCount; ++n) {
            ownersAtStart[static_cast<size_t>(n)] = CProvince::_pRecords[n].GetOwner();
            controllers[static_cast<size_t>(n)] = CProvince::_pRecords[n].GetController();
        }
    }

    void Look()
    {
        for (int n = 1; n < kProvinceCount; ++n) {
            const CProvince& province = CProvince::_pRecords[n];
            for (const CQZCombat* combat : province._Combats) {
                const DynamicID id = combat->GetID();
                if (battlesSeen.insert({id.type, id.number}).second)
                    (combat->_nType == kNavalCombat ? navalBattles : landBattles)++;
            }
            const auto at = static_cast<size_t>(n);
            const bool underSiege = province._vOccupation > 0.00001f;
            sieges += underSiege && besieged[at] == 0 ? 1 : 0;
            besieged[at] = underSiege ? 1 : 0;
            // Control handed back to the owner is no occupation.
            const int32_t controller = province.GetController();
            occupations += controller != controllers[at] && controller != province.GetOwner();
            controllers[at] = controller;
        }
    }

    void Report(benchmark::State& state) const
    {
        long changed = 0;
        for (int n = 1; n < kProvinceCount; ++n)
            changed += CProvince::_pRecords[n].GetOwner() != ownersAtStart[static_cast<size_t>(n)];
        const unattended::DivisionCounts divisions = unattended::CountDivisions();
        state.counters["land_battles"] = static_cast<double>(landBattles);
        state.counters["naval_battles"] = static_cast<double>(navalBattles);
        state.counters["sieges"] = static_cast<double>(sieges);
        state.counters["occupations"] = static_cast<double>(occupations);
        state.counters["owner_changes"] = static_cast<double>(changed);
        state.counters["land_map"] = static_cast<double>(divisions.landMap);
        state.counters["naval_map"] = static_cast<double>(divisions.navalMap);
        state.counters["land_pool"] = static_cast<double>(divisions.landPool);
        state.counters["naval_pool"] = static_cast<double>(divisions.navalPool);
    }
};
WarTally gTally;

void Counters(benchmark::State& state, double ms, double days, long allocations, long countedDays)
{
    state.counters["day_ms"] = ms / days;
    state.counters["days/s"] = ms > 0 ? days * 1000.0 / ms : 0;
    state.counters["allocs/day"] =
        countedDays > 0 ? static_cast<double>(allocations) / static_cast<double>(countedDays) : 0;
    state.counters["wars_end"] = static_cast<double>(gGlobal._Wars.GetSize());
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

int SitesWanted()
{
    const char* wanted = std::getenv("QZ_ALL_DAY_ALLOC_SITES");
    return wanted != nullptr ? std::atoi(wanted) : 0;
}

void StartSites()
{
    if (SitesWanted() > 0) {
        // Only then: the table's pages stay untouched, and out of the resident figures.
        std::memset(static_cast<void*>(gSites), 0, sizeof gSites);
        gSitesLost = 0;
        // The first call loads the unwinder.
        void* frame[1];
        backtrace(frame, 1);
    }
}

// A frame as addr2line reads it: its file and its offset there.
std::string FrameName(void* frame)
{
    Dl_info info{};
    if (dladdr(frame, &info) == 0 || info.dli_fname == nullptr)
        return "??";
    // The program itself may go by no name here.
    Dl_info self{};
    const bool mine = dladdr(reinterpret_cast<void*>(&SitesWanted), &self) != 0 &&
                      self.dli_fbase == info.dli_fbase;
    char program[1024] = {};
    if (mine && readlink("/proc/self/exe", program, sizeof program - 1) <= 0)
        return "??";
    const char* file = mine ? program : info.dli_fname;
    // A return address: the call is the byte before.
    const uintptr_t offset =
        reinterpret_cast<uintptr_t>(frame) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -Cfpi -e '%s' 0x%llx 2>/dev/null", file,
                  static_cast<unsigned long long>(offset));
    std::string name;
    if (FILE* pipe = popen(command, "r")) {
        char line[2048];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            name += line;
        pclose(pipe);
    }
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name.empty() ? "??" : name;
}

void PrintSites(const char* run, long countedDays)
{
    const int wanted = SitesWanted();
    if (wanted <= 0 || countedDays <= 0)
        return;
    std::vector<const Site*> sites;
    long total = 0;
    for (const Site& site : gSites)
        if (site.count > 0) {
            sites.push_back(&site);
            total += site.count;
        }
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) {
        return a->count != b->count ? a->count > b->count
                                    : std::memcmp(a->frames, b->frames, sizeof a->frames) < 0;
    });
    const double days = static_cast<double>(countedDays);
    std::fprintf(stderr, "==== %s: %.1f allocations a day from %zu stacks (%ld lost)\n", run,
                 static_cast<double>(total) / days, sites.size(), gSitesLost);
    for (int n = 0; n < wanted && n < static_cast<int>(sites.size()); ++n) {
        const Site& site = *sites[static_cast<size_t>(n)];
        std::fprintf(stderr, "---- #%d: %.2f a day\n", n + 1,
                     static_cast<double>(site.count) / days);
        // Down to the bench's own frame.
        for (int f = 0; f < site.depth; ++f) {
            const std::string name = FrameName(site.frames[f]);
            std::fprintf(stderr, "    %s\n", name.c_str());
            if (name.find("all_computer_day.cpp") != std::string::npos)
                break;
        }
    }
}

// The thread's processor time: the machine is shared, and waiting for a core is not the day's.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec at{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) * 1e-6;
    }
};

double Since(Clock::time_point from)
{
    return Clock::now() - from;
}

// The pops' passes, wherever in the day they run: the part that ran them is charged the rest.
struct PopPassWatch final : CDayPartWatch {
    void Enter() override { at = Clock::now(); }
    void Leave() override { spent += Since(at); }
    Clock::time_point at = 0;
    double spent = 0;
};
PopPassWatch gPopWatch;

// Charges a part its time since `at` less the pops' passes it ran meanwhile.
void Charge(double* spent, int part, Clock::time_point at, double popsBefore)
{
    spent[part] += Since(at) - (gPopWatch.spent - popsBefore);
}

void WholeDay(benchmark::State& state, bool war)
{
    double ms = 0;
    long allocations = 0;
    long counted = 0;
    double days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartGame(war)) {
            state.SkipWithError("the full scenario did not start");
            return;
        }
        StartSites();
        gTally.Start();
        state.ResumeTiming();
        for (int day = 0, end = Days(); day < end; ++day) {
            const long before = gAllocations;
            gTracing = day >= kCountedFrom && SitesWanted() > 0;
            const Clock::time_point at = Clock::now();
            unattended::PlayDay();
            ms += Since(at);
            if (day >= kCountedFrom) {
                allocations += gAllocations - before;
                ++counted;
            }
            gTally.Look();
        }
        state.PauseTiming();
        gTracing = false;
        days += Days();
        Counters(state, ms, days, allocations, counted);
        gTally.Report(state);
        PrintSites(war ? "war" : "peace", counted);
        EndGame(state, war ? "war" : "peace");
        state.ResumeTiming();
    }
}

// The day event as the dispatch to all deals it out in a game, its three large receivers timed
// apart.
void DealDay(double* spent)
{
    double pops = gPopWatch.spent;
    Clock::time_point at = Clock::now();
    gpTimer->HandleAddDays(1);
    Charge(spent, kMonthYear, at, pops);
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
    pops = gPopWatch.spent;
    at = Clock::now();
    gpTimer->Update(&day);
    gpGame->Update(&day);
    if (gpServer != nullptr)
        gpServer->Update(&day);
    Charge(spent, kRest, at, pops);
    pops = gPopWatch.spent;
    at = Clock::now();
    for (int n = 0; n < kProvinceCount; ++n)
        if (CProvince::_pRecords[n].Update(&day) == 3)
            break;
    Charge(spent, kProvinces, at, pops);
    pops = gPopWatch.spent;
    at = Clock::now();
    gGlobal.Update(&day);
    Charge(spent, kMarket, at, pops);
    pops = gPopWatch.spent;
    at = Clock::now();
    gpGameQ->Update(&day);
    Charge(spent, kCountries, at, pops);
}

void DayByPart(benchmark::State& state, bool war)
{
    double spent[kParts] = {};
    long allocations = 0;
    long counted = 0;
    double days = 0;
    gpPopPassWatch = &gPopWatch;
    for (auto _ : state) {
        state.PauseTiming();
        if (!StartGame(war)) {
            gpPopPassWatch = nullptr;
            state.SkipWithError("the full scenario did not start");
            return;
        }
        StartSites();
        gTally.Start();
        state.ResumeTiming();
        const double popsAtStart = gPopWatch.spent;
        for (int day = 0, end = Days(); day < end; ++day) {
            const long before = gAllocations;
            gTracing = day >= kCountedFrom && SitesWanted() > 0;
            // The host's date event: its month and year events are charged to them.
            DealDay(spent);
            while (CQZEvent* event = gEventScheduler.Pop()) {
                const Part part = PartOf(*event);
                const double pops = gPopWatch.spent;
                const Clock::time_point at = Clock::now();
                ProcessLocalEvent(event);
                Charge(spent, part, at, pops);
            }
            gEventScheduler.EmptyExternalList();
            if (day >= kCountedFrom) {
                allocations += gAllocations - before;
                ++counted;
            }
            gTally.Look();
        }
        state.PauseTiming();
        gTracing = false;
        spent[kPops] += gPopWatch.spent - popsAtStart;
        double ms = 0;
        for (double part : spent)
            ms += part;
        days += Days();
        Counters(state, ms, days, allocations, counted);
        for (int part = 0; part < kParts; ++part)
            state.counters[kPartNames[part]] = spent[part] / days;
        gTally.Report(state);
        PrintSites(war ? "war_by_part" : "peace_by_part", counted);
        EndGame(state, war ? "war_by_part" : "peace_by_part");
        state.ResumeTiming();
    }
    gpPopPassWatch = nullptr;
}

void BM_AllComputerDayAtPeace(benchmark::State& state)
{
    WholeDay(state, false);
}
BENCHMARK(BM_AllComputerDayAtPeace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_AllComputerDayInGeneralWar(benchmark::State& state)
{
    WholeDay(state, true);
}
BENCHMARK(BM_AllComputerDayInGeneralWar)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_AllComputerDayByPartAtPeace(benchmark::State& state)
{
    DayByPart(state, false);
}
BENCHMARK(BM_AllComputerDayByPartAtPeace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_AllComputerDayByPartInGeneralWar(benchmark::State& state)
{
    DayByPart(state, true);
}
BENCHMARK(BM_AllComputerDayByPartInGeneralWar)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
