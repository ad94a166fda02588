#pragma once

#include "platform/win32/windows_types.h"

// Windows critical sections over recursive locks: the thread that holds one may enter again
// and must leave as often as it entered.
namespace Windows {

void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

} // namespace Windows
