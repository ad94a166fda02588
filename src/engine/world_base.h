#pragma once

#include <cstdint>

class CUnitSprite;

// Base of the objects that stand on the map: a province and the shared unit picture.
class CQZWorldBase {
public:
    CQZWorldBase();
    virtual ~CQZWorldBase();
    CQZWorldBase(const CQZWorldBase&) = delete;
    CQZWorldBase& operator=(const CQZWorldBase&) = delete;

    // Stores the province number.
    virtual CQZWorldBase& SetLocation(int location);

    int32_t _nLocation = 0;
    CUnitSprite* _pUnitSprite; // owned
};
