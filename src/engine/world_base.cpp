/*
 * Stores the province number and returns the object, so calls can be chained.
 */
#include "engine/world_base.h"

CQZWorldBase& CQZWorldBase::SetLocation(int location)
{
    _nLocation = location;
    return *this;
}
