#pragma once

#include "engine/date.h"

class CQZUnit;

// Stand-in for a unit's movement dates until the armed forces land: when it set out for the
// next province and when it arrives there. Both are the zero date for a unit without a path.
struct CUnitMovementDates {
    CDate start;
    CDate arrival;
};
CUnitMovementDates GetUnitMovementDates(const CQZUnit* unit);
