#pragma once

#include <cstdint>

// A stopwatch in ticks of 1/60 s.
class CCycleCounter {
public:
    virtual ~CCycleCounter() = default;

    // Stores the current tick count.
    void Start();
    // Replaces it by the ticks elapsed since Start.
    void Stop();

    uint32_t GetTime() const { return _nTime; }

private:
    uint32_t _nTime = 0;
};
