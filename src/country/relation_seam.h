#pragma once

#include "country/country_db.h"

#include <vector>

// What InternalModifyRelation was asked, in order. Stand-in until the diplomacy lands.
struct CRelationChangeSeam {
    CQZCountryID from;
    CQZCountryID to;
    float change;
};
std::vector<CRelationChangeSeam>& RelationChangesSeam();
