/*
 * Answers each memory question with a status query of its own, so two figures read in a row need
 * not belong to the same moment.
 */
#include "engine/system.h"

#include "platform/win32/other_calls.h"

CWindowsSystem* gpSystem = nullptr;

namespace {

Windows::MEMORYSTATUS Status()
{
    Windows::MEMORYSTATUS status;
    Windows::GlobalMemoryStatus(&status);
    return status;
}

} // namespace

CWindowsSystem::CWindowsSystem()
{
    gpSystem = this;
}

CWindowsSystem::~CWindowsSystem()
{
    gpSystem = nullptr;
}

uint32_t CWindowsSystem::GetFreePhysicalMemory() const
{
    return Status().dwAvailPhys;
}

uint32_t CWindowsSystem::GetTotalPhysicalMemory() const
{
    return Status().dwTotalPhys;
}

uint32_t CWindowsSystem::GetFreeVirtualMemory() const
{
    return Status().dwAvailVirtual;
}

uint32_t CWindowsSystem::GetTotalVirtualMemory() const
{
    return Status().dwTotalVirtual;
}

uint32_t CWindowsSystem::GetPercentOfMemoryInUse() const
{
    // A whole percentage from 0 to 100, where the other four calls give bytes.
    return Status().dwMemoryLoad;
}
