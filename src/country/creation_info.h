#pragma once

#include "engine/list.h"

#include <cstdint>

class CQZParser;

// How a country is set up when it arises by revolt. Stand-in until the countries land: only
// its "minimum" province list is read; the other statements are skipped.
class CQZCountryCreationInfo {
public:
    int ParseFields(CQZParser& parser);

    CList<int> _Minimum;
};
