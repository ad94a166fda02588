#pragma once

#include "engine/identity.h"

// One province. Stand-in until the provinces land: the identity part and the records by number.
class CProvince : public CIdentity {
public:
    // The 2864 provinces and the four records of the map's drawing.
    static constexpr int kRecords = 2868;

    // The record of a province number (0 to 2867, unchecked); null while the records are not
    // made.
    static CProvince* GetProvince(int number);

    // The records, made by the map's initialisation; null before.
    static CProvince* _pRecords;
};
