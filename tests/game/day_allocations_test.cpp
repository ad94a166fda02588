// The unattended all-computer day on the generated sample, once its first weeks have filled the
// queues, the kept blocks and the spares, asks the heap for few blocks: at peace and in a war of
// every odd country on the next, the day's operator new calls stay under a fixed figure. The
// program counts them by replacing the global operator new; each block still comes from malloc,
// so the sanitizers see every one.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "unattended_start.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

// The replaced operators pair malloc with free; inlined, the compiler takes them for new and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

long gNews = 0;

void* Counted(std::size_t size)
{
    ++gNews;
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAligned(std::size_t size, std::align_val_t alignment)
{
    ++gNews;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* block = Counted(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* block = Counted(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Counted(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Counted(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* block = CountedAligned(size, alignment))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    if (void* block = CountedAligned(size, alignment))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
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

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

namespace {

using namespace game_test;

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr unsigned kSeed = 11;
constexpr int kWarmUpDays = 120;
constexpr int kCountedDays = 240;

// What a day of the sample still makes, on average over the counted days (30 at peace and in
// the war in a release build): the host clock's date event (1); the computer's fronts, plans and
// requests, whose working lists are still made anew (about 12, most avoidable); the units' moves,
// each a path and its events (about 5); pops that emigrate, new divisions and leaders, each
// object with its name and its entry in the country's index of names (about 4); and the year's
// turn, some 640 blocks on one day (about 3 a day); the countries' trade orders, sent anew as
// their factories' stocks move (about 25, 64 a day in all in a debug build). The margin is for a
// seed or a rule that plays the weeks otherwise.
constexpr double kMostPerDay = 75;

struct Stretch {
    const char* name;
    bool war; // every odd country declares war on the next on the first day
};

// The operator new calls a day over the counted days after the warm-up, and the most in one day.
void Count(const Stretch& stretch, double& perDay, long& most, int& wars)
{
    ResetOnTheManualClock();
    [&] {
        StartUnattendedGame(kSample, kSeed);
        if (::testing::Test::HasFatalFailure())
            return;
        if (stretch.war) {
            for (int c = 1; c + 1 < kCountryCount; c += 2)
                if (CQZCountry::_pCountry[c] != nullptr && CQZCountry::_pCountry[c + 1] != nullptr)
                    CQZCountry::_pCountry[c]->DeclareWar(c + 1, false);
            gEventScheduler.ProcessAll();
            gEventScheduler.EmptyExternalList();
        }
        for (int day = 0; day < kWarmUpDays; ++day)
            PlayDay();
        wars = gGlobal._Wars.GetSize();
        const long before = gNews;
        for (int day = 0; day < kCountedDays; ++day) {
            const long at = gNews;
            PlayDay();
            most = std::max(most, gNews - at);
        }
        perDay = static_cast<double>(gNews - before) / kCountedDays;
    }();
    ResetGame();
    host::clock::useReal();
}

TEST(DayAllocations, TheUnattendedDayAfterItsFirstWeeksMakesFewBlocks)
{
    const Stretch stretches[] = {{"at peace", false}, {"in the general war", true}};
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.name);
        double perDay = 0;
        long most = 0;
        int wars = 0;
        Count(stretch, perDay, most, wars);
        if (stretch.war) {
            EXPECT_GE(wars, 1) << "no war was running while the days were counted";
        }
        EXPECT_GT(perDay, 0) << "the counting operator new was not called";
        EXPECT_LE(perDay, kMostPerDay)
            << "operator new calls a day " << stretch.name << " (the most in one day " << most
            << "); QZ_ALL_DAY_ALLOC_SITES=40 with QZ_ALL_DAY_SCENARIO=scenarios\\sample.qzg on "
               "bench_all_computer_day lists where they come from";
        std::printf("%s: %.1f operator new calls a day, the most %ld\n", stretch.name, perDay,
                    most);
    }
}

} // namespace
