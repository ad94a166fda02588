#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

// A timer that fires every `intervalMs` of the host clock while the application polls for
// events. Intervals missed while nobody polled are skipped, not made up.
class RepeatingTimer {
public:
    RepeatingTimer(double firstDelayMs, double intervalMs, std::function<void()> action);

    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    double nextFireMs() const { return nextFireMs_; }

private:
    friend class RunLoop;
    double intervalMs_;
    double nextFireMs_;
    std::function<void()> action_;
    bool valid_ = true;
    bool firing_ = false;
};

// The main thread's loop: the timers it fires whenever the application polls for events.
class RunLoop {
public:
    static RunLoop& main();

    // The loop keeps the timer until it is invalidated.
    void addTimer(std::shared_ptr<RepeatingTimer> timer);

    // Fires every timer whose time has come, once each.
    void fireDueTimers();

    // Milliseconds until the next timer is due (a large number when there is none).
    double msUntilNextTimer() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<RepeatingTimer>> timers_;
};

} // namespace host
