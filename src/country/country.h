#pragma once

#include "engine/static_object.h"

// One nation. Stand-in until the countries land: the registry of countries by number.
class CQZCountry : public CQZStaticObject {
public:
    // Every country by its number, 0 to 296; null where none exists.
    static CQZCountry* _pCountry[297];
};
