/*
 * Checks the Windows calls for threads, critical sections, mutexes, tick counts, sleeping and
 * system time. The thread tests let several workers raise one plain counter, where a lost update
 * shows as a wrong total. The clock tests run on a hand-moved clock and call
 * initPerformanceCounter first, because the tick count is measured from a base that all tests
 * share.
 */
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/scripted_input.h"
#include "platform/support/iunknown_imp.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

using namespace Windows;

namespace {

// The handle must come from a successful CreateThread, as it is cast without a check. The wait has
// no time limit.
void waitUntilFinished(HANDLE handle)
{
    auto* thread = static_cast<WindowsThread*>(handle);
    while (!thread->finished)
        std::this_thread::yield();
}

// Each worker adds to a plain counter many times, entering the section twice each time.
struct Contention {
    CRITICAL_SECTION section{};
    long counter = 0;
    // Set before any worker starts, because the workers read it outside the section.
    int rounds = 0;
};

DWORD addUnderTheSection(LPVOID argument)
{
    auto* shared = static_cast<Contention*>(argument);
    for (int i = 0; i < shared->rounds; ++i) {
        // Entered twice, so a section that blocked its own holder would hang here. Both leaves are
        // needed before another thread can get in.
        EnterCriticalSection(&shared->section);
        EnterCriticalSection(&shared->section);
        // Reading and writing back are separate steps: two threads inside at once could both read
        // 5 and both write 6, losing a round.
        long seen = shared->counter;
        shared->counter = seen + 1;
        LeaveCriticalSection(&shared->section);
        LeaveCriticalSection(&shared->section);
    }
    return 7;
}

class ManualClock : public ::testing::Test {
protected:
    void SetUp() override { host::clock::useManual(); }
    // Puts the real clock back, so that later tests do not run on a clock that stands still.
    void TearDown() override { host::clock::useReal(); }
};

} // namespace

TEST(Threads, ThreadsStartAtOnceWithOrWithoutAnIdWanted)
{
    Contention shared;
    InitializeCriticalSection(&shared.section);
    shared.rounds = 1;
    DWORD id = 0;
    HANDLE first =
        CreateThread(nullptr, 0, addUnderTheSection, &shared, 4 /* suspended: ignored */, &id);
    HANDLE second = CreateThread(nullptr, 1 << 20, addUnderTheSection, &shared, 0, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The workers use `shared` on this stack, so both must finish before the test returns. If the
    // suspended flag were obeyed, this wait would never end, as nothing resumes the thread.
    waitUntilFinished(first);
    waitUntilFinished(second);
    EXPECT_EQ(shared.counter, 2);
    EXPECT_EQ(static_cast<WindowsThread*>(first)->threadId, id);
    EXPECT_NE(static_cast<WindowsThread*>(second)->threadId, id);
    EXPECT_EQ(static_cast<WindowsThread*>(first)->marker, 0x1001beefu);
    EXPECT_EQ(static_cast<WindowsThread*>(first)->pool, nullptr); // released at the end
    EXPECT_EQ(SetThreadPriority(first, 2), 0);
    // Without a start routine there is no thread and the handle is null.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, &id), nullptr);
    DeleteCriticalSection(&shared.section);
}

TEST(Threads, ACriticalSectionKeepsWorkersApart)
{
    Contention shared;
    InitializeCriticalSection(&shared.section);
    shared.rounds = 20000;
    std::vector<HANDLE> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(CreateThread(nullptr, 0, addUnderTheSection, &shared, 0, nullptr));
    // The main thread takes its share too.
    addUnderTheSection(&shared);
    for (HANDLE worker : workers)
        waitUntilFinished(worker);
    // Four workers and the main thread make 100000 rounds; a single lost update would leave the
    // total short.
    EXPECT_EQ(shared.counter, 5 * 20000);
    DeleteCriticalSection(&shared.section);
    EXPECT_EQ(shared.section.LockSemaphore, nullptr);
}

TEST(Threads, AHolderMustLeaveAsOftenAsItEntered)
{
    CRITICAL_SECTION section{};
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section); // the holder does not block itself

    std::atomic<bool> entered{false};
    std::thread other([&] {
        EnterCriticalSection(&section);
        entered = true;
        LeaveCriticalSection(&section);
    });
    // Takes the holder's count from two to one, which must still keep the other thread out.
    LeaveCriticalSection(&section);
    // Gives the other thread time to get in if the section were wrongly free. A thread that starts
    // late cannot make the check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered); // still held once
    LeaveCriticalSection(&section);
    other.join();
    EXPECT_TRUE(entered);
    DeleteCriticalSection(&section);

    // Calls on no section at all do nothing.
    EnterCriticalSection(nullptr);
    LeaveCriticalSection(nullptr);
    InitializeCriticalSection(nullptr);
    DeleteCriticalSection(nullptr);
}

TEST(Threads, CreateMutexMakesAPlaceholderCountedFromOne)
{
    HANDLE mutex = CreateMutexA(nullptr, TRUE, "scheduler");
    ASSERT_NE(mutex, nullptr);
    auto* object = static_cast<Korva::IUnknownImp*>(mutex);
    EXPECT_EQ(object->refCount(), 1);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ManualClock, TheTickCountFollowsTheClockAndNeverWraps)
{
    initPerformanceCounter();
    EXPECT_EQ(GetTickCount(), 0u);
    host::clock::advanceMs(15.9);
    // Part milliseconds are cut off, not rounded: 15.9 gives 15.
    EXPECT_EQ(GetTickCount(), 15u);
    DWORD previous = GetTickCount();
    for (int i = 0; i < 1000; ++i) {
        // Steps shorter than a millisecond often repeat a count (16.2 and 16.5 both give 16), so
        // the check allows equal values.
        host::clock::advanceMs(0.3);
        DWORD now = GetTickCount();
        EXPECT_GE(now, previous);
        previous = now;
    }
    // Takes the elapsed time past the largest 32-bit value, where the count must stay at
    // 4294967295 instead of starting again from 0.
    host::clock::advanceMs(4294967295.0 + 1000.0);
    EXPECT_EQ(GetTickCount(), 4294967295u);
    gStartupDate = host::clock::nowMs() + 50.0; // a base in the future
    // The elapsed time is now -50 ms, which must read as 0 and not turn into a huge unsigned
    // number.
    EXPECT_EQ(GetTickCount(), 0u);
    // Moves the shared base back from the future to the present clock.
    initPerformanceCounter();
}

TEST_F(ManualClock, SleepMovesTheClockWithoutHandlingEvents)
{
    host::Application app;
    host::script::feed(host::script::key(true, U'a', U'a'));
    initPerformanceCounter();
    // The key press is queued before this sleep, so a Sleep that handled events would use it up
    // and the nextEvent check below would fail.
    Sleep(10);
    EXPECT_EQ(GetTickCount(), 10u);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 10u);
    host::Event pending;
    EXPECT_TRUE(app.nextEvent(pending)); // still there
    EXPECT_EQ(pending.type, host::EventType::KeyDown);
}

TEST_F(ManualClock, OtherThreadsSleepUntilTheClockGetsThere)
{
    initPerformanceCounter();
    // Only this thread moves the clock, however late the sleeper starts on a busy machine: it
    // must sleep for 100 ms of the clock from the moment it asked, and wake once they passed.
    std::atomic<double> asked{-1.0};
    // -1 means not yet woken, which is what the driving loop tests for.
    std::atomic<double> woke{-1.0};
    std::thread sleeper([&] {
        asked = host::clock::nowMs();
        Sleep(100);
        woke = host::clock::nowMs();
    });
    // Each step moves the clock by 10 ms, so a sleeper that asked at 20 may wake at 120 or later.
    // The short real sleep lets its thread run in between.
    for (int step = 0; step < 10000 && woke < 0.0; ++step) {
        Sleep(10); // the driving thread moves the clock
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sleeper.join();
    ASSERT_GE(asked, 0.0);
    EXPECT_GE(woke - asked, 100.0);
}

TEST(SystemTime, IsTheLocalTimeNotUtc)
{
    const char* previous = std::getenv("TZ");
    std::string saved = previous != nullptr ? previous : "";
    setenv("TZ", "QZT-3", 1); // three hours east of Greenwich
    tzset();
    SYSTEMTIME local{};
    std::tm utc{};
    // Tries again when the second changed during the call, since a minute or hour might have
    // turned between the two readings.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = std::time(nullptr);
        GetSystemTime(&local);
        std::time_t after = std::time(nullptr);
        gmtime_r(&before, &utc);
        if (before == after)
            break;
    }
    if (previous != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The old zone is back in force before the checks, so a failed one cannot leave it changed for
    // other tests.
    tzset();
    // The remainder handles midnight: 22 hours UTC plus 3 is 25, which is 1 o'clock local time.
    EXPECT_EQ(local.wHour, (utc.tm_hour + 3) % 24);
    EXPECT_EQ(local.wMinute, utc.tm_min);
    EXPECT_GE(local.wMonth, 1);
    EXPECT_LE(local.wMonth, 12);
    EXPECT_LE(local.wDayOfWeek, 6);
    EXPECT_LT(local.wMilliseconds, 1000);
    // A null pointer must be accepted without a crash.
    GetSystemTime(nullptr);
}
