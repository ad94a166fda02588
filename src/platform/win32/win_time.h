#pragma once

#include "platform/win32/windows_types.h"

// Time under the Windows names, read from the host's clock (real in the program, manual in
// tests).
namespace Windows {

// The moment of launch, in host-clock milliseconds.
extern double gStartupDate;

// Records the current moment as the base of GetTickCount.
void initPerformanceCounter();

// Milliseconds since the base; stops at 4294967295 instead of wrapping.
DWORD GetTickCount();

// The local calendar date and time (not UTC).
void GetSystemTime(SYSTEMTIME* systemTime);

// The calling thread sleeps without handling events; 0 returns at once.
void Sleep(DWORD milliseconds);

} // namespace Windows

namespace Korva {

// The calling thread sleeps `ms` milliseconds without handling events (0 returns at once).
void giveOSTime(unsigned int ms);

} // namespace Korva
