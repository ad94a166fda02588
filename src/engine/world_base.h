#pragma once

#include <cstdint>

// Base of the objects that stand on the map: a province. (Their pictures are the map's.)
class CQZWorldBase {
public:
    CQZWorldBase() = default;
    virtual ~CQZWorldBase() = default;
    CQZWorldBase(const CQZWorldBase&) = delete;
    CQZWorldBase& operator=(const CQZWorldBase&) = delete;

    // Stores the province number.
    virtual CQZWorldBase& SetLocation(int location);

    int32_t _nLocation = 0;
};
