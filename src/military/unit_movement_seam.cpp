/*
 * Gives the zero dates for whatever unit is passed, null included.
 */
#include "military/unit_movement_seam.h"

CUnitMovementDates GetUnitMovementDates(const CQZUnit*)
{
    return {};
}
