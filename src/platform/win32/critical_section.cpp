/*
 * Implements Windows critical sections with a heap-allocated recursive mutex kept in
 * LockSemaphore. Initializing must come before any other call on a section; a null section is
 * ignored.
 */
#include "platform/win32/critical_section.h"

#include <mutex>

namespace Windows {

namespace {

std::recursive_mutex* regionOf(CRITICAL_SECTION* section)
{
    return section != nullptr ? static_cast<std::recursive_mutex*>(section->LockSemaphore)
                              : nullptr;
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section)
{
    if (section != nullptr)
        section->LockSemaphore = new std::recursive_mutex;
}

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    if (std::recursive_mutex* region = regionOf(section))
        region->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    if (std::recursive_mutex* region = regionOf(section))
        region->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    // No thread may still hold the mutex here. Clearing the field afterwards turns later enter and
    // leave calls into no-ops.
    delete regionOf(section);
    if (section != nullptr)
        section->LockSemaphore = nullptr;
}

} // namespace Windows
