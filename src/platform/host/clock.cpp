/*
 * Supplies one time source that is either real or moved by hand. All state sits in one object
 * behind a mutex, and each advance of the manual clock wakes the sleepers on `moved` so that they
 * check their wake-up time again.
 */
#include "platform/host/clock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host::clock {

namespace {

using Steady = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    std::condition_variable moved;
    bool manual = false;
    double manualMs = 0.0;
    double pollStepMs = 1.0;
    // The thread that called useManual; its sleeps advance the clock instead of blocking, since
    // otherwise nothing might move it.
    std::thread::id driver;
    Steady::time_point realStart = Steady::now();
};

State& state()
{
    // Built on first use, so real time counts from the first call into the clock.
    static State s;
    return s;
}

double realNowMs(const State& s)
{
    return std::chrono::duration<double, std::milli>(Steady::now() - s.realStart).count();
}

// The caller must hold the mutex. Zero or negative steps never turn the clock back.
void advanceLocked(State& s, double ms)
{
    if (ms > 0.0)
        s.manualMs += ms;
    s.moved.notify_all();
}

} // namespace

double nowMs()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.manual ? s.manualMs : realNowMs(s);
}

void sleepMs(double ms)
{
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.manual) {
        // Released before the real sleep, or every other reader of the clock would block for its
        // length.
        lock.unlock();
        if (ms > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
        return;
    }
    if (std::this_thread::get_id() == s.driver) {
        advanceLocked(s, ms);
        return;
    }
    // At 100 ms a sleep of 50 wakes once the clock reads 150 or more. A switch to real time ends
    // the wait early.
    const double wake = s.manualMs + ms;
    s.moved.wait(lock, [&] { return !s.manual || s.manualMs >= wake; });
}

void useManual(double pollStepMs)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = true;
    s.manualMs = 0.0;
    s.pollStepMs = pollStepMs;
    s.driver = std::this_thread::get_id();
    s.moved.notify_all();
}

void useReal()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = false;
    s.moved.notify_all();
}

bool isManual()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.manual;
}

void advanceMs(double ms)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual)
        advanceLocked(s, ms);
}

void notePoll()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual)
        advanceLocked(s, s.pollStepMs);
}

} // namespace host::clock

namespace host {

uint32_t TickCount()
{
    // The steady clock counts from the machine's start; the host clock from its own.
    const double startedMs =
        std::chrono::duration<double, std::milli>(clock::state().realStart.time_since_epoch())
            .count();
    const double sinceBootMs = startedMs + clock::nowMs();
    // 1000 ms give 60 ticks. The step through 64 bits makes the count wrap, as converting a double
    // too large for 32 bits directly is undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(sinceBootMs * 60.0 / 1000.0));
}

} // namespace host
