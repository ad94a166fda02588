#pragma once

#include <cstdint>

// System information. The game asks it nothing.
class CSystem {
public:
    virtual ~CSystem() = default;
};

class CWindowsSystem : public CSystem {
public:
    // Sets gpSystem; the destructor clears it.
    CWindowsSystem();
    ~CWindowsSystem() override;
    CWindowsSystem(const CWindowsSystem&) = delete;
    CWindowsSystem& operator=(const CWindowsSystem&) = delete;

    uint32_t GetFreePhysicalMemory() const;
    uint32_t GetTotalPhysicalMemory() const;
    uint32_t GetFreeVirtualMemory() const;
    uint32_t GetTotalVirtualMemory() const;
    uint32_t GetPercentOfMemoryInUse() const;
};

extern CWindowsSystem* gpSystem;
