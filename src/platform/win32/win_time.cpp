/*
 * Serves tick counts, the calendar and sleeping under the Windows names. initPerformanceCounter
 * must run before GetTickCount, or ticks count from the host clock's own zero. Sleep goes through
 * giveOSTime to the host clock, whereas GetSystemTime asks the operating system directly and so
 * does not follow that clock.
 */
#include "platform/win32/win_time.h"

#include "platform/host/clock.h"

#include <cmath>
#include <ctime>
#include <sys/time.h>

namespace Windows {

double gStartupDate = 0.0;

void initPerformanceCounter()
{
    gStartupDate = host::clock::nowMs();
}

DWORD GetTickCount()
{
    double elapsed = std::floor(host::clock::nowMs() - gStartupDate);
    // Written as a negated test so that a NaN, like a clock behind the base, gives 0.
    if (!(elapsed > 0.0))
        return 0;
    if (elapsed >= 4294967295.0)
        return 4294967295u;
    return static_cast<DWORD>(elapsed);
}

void GetSystemTime(SYSTEMTIME* systemTime)
{
    if (systemTime == nullptr)
        return;
    timeval now;
    gettimeofday(&now, nullptr);
    std::time_t seconds = now.tv_sec;
    std::tm local;
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become the year 2000 and month 1.
    systemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
    systemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
    systemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    systemTime->wDay = static_cast<WORD>(local.tm_mday);
    systemTime->wHour = static_cast<WORD>(local.tm_hour);
    systemTime->wMinute = static_cast<WORD>(local.tm_min);
    systemTime->wSecond = static_cast<WORD>(local.tm_sec);
    systemTime->wMilliseconds = static_cast<WORD>(now.tv_usec / 1000);
}

void Sleep(DWORD milliseconds)
{
    Korva::giveOSTime(milliseconds);
}

} // namespace Windows

namespace Korva {

void giveOSTime(unsigned int ms)
{
    // The game thread would look after its release pools here; it has none to look after.
    if (ms == 0)
        return;
    host::clock::sleepMs(ms);
}

} // namespace Korva
