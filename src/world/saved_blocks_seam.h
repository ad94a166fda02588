#pragma once

#include "engine/list.h"
#include "script/raw_block.h"

#include <cstdint>

// Stand-ins for the economy's saved objects of a country until they land: each keeps its block
// as it was read and writes it back unchanged.

// A state also holds what pops and buildings read of it.
class CState : public CRawBlock {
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
class CTechApplicationProject : public CRawBlock {};
class CTradeDeal : public CRawBlock {};
