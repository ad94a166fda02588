#pragma once

#include "engine/list.h"

#include <cstdint>

// A state: a group of provinces of one owner. (Stand-in until the states land: what pops and
// buildings read of it.)
class CState {
public:
    CList<int32_t> _Provinces; // province numbers, the capital first
    bool _bColony = false;
    int32_t _nFactoryWorkers = 0; // factory-type pops working in its factories
    // The capitalists' size summed over its provinces, and the day number it was summed on:
    // every factory of the state reads it, once a day.
    float _vCapitalistSize = 0;
    int32_t _nCapitalistSizeDay = -1;

    int32_t GetCapital() const { return _Provinces.IsEmpty() ? 0 : *_Provinces.Head(); }
};
