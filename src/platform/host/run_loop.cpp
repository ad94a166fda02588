/*
 * Keeps repeating timers and runs their actions on the thread that calls fireDueTimers. The mutex
 * guards the list, not the timers' own fields.
 */
#include "platform/host/run_loop.h"

#include "platform/host/clock.h"

#include <algorithm>
#include <cmath>

namespace host {

// An interval of zero or less becomes 1 ms, because fireDueTimers divides by it.
RepeatingTimer::RepeatingTimer(double firstDelayMs, double intervalMs, std::function<void()> action)
    : intervalMs_(intervalMs > 0.0 ? intervalMs : 1.0),
      nextFireMs_(clock::nowMs() + std::max(0.0, firstDelayMs)), action_(std::move(action))
{
}

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

void RunLoop::addTimer(std::shared_ptr<RepeatingTimer> timer)
{
    if (!timer)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    timers_.push_back(std::move(timer));
}

void RunLoop::fireDueTimers()
{
    std::vector<std::shared_ptr<RepeatingTimer>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const auto& t) { return !t->isValid(); }),
                      timers_.end());
        // Actions run from this copy with the mutex released, so they may call addTimer without
        // deadlock.
        due = timers_;
    }
    const double now = clock::nowMs();
    for (const std::shared_ptr<RepeatingTimer>& timer : due) {
        // A timer whose action polls for events is not fired again from inside itself.
        if (!timer->isValid() || timer->firing_ || timer->nextFireMs_ > now)
            continue;
        // Stays on the timer's own grid: due at 100 with interval 10 and now 135, missed is 3 and
        // the next firing is 140.
        double missed = std::floor((now - timer->nextFireMs_) / timer->intervalMs_);
        timer->nextFireMs_ += (missed + 1.0) * timer->intervalMs_;
        timer->firing_ = true;
        if (timer->action_)
            timer->action_();
        timer->firing_ = false;
    }
}

double RunLoop::msUntilNextTimer() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    double soonest = 1e12;
    const double now = clock::nowMs();
    // An overdue timer gives 0, never a negative wait.
    for (const auto& timer : timers_)
        if (timer->isValid())
            soonest = std::min(soonest, std::max(0.0, timer->nextFireMs() - now));
    return soonest;
}

} // namespace host
