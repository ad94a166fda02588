/*
 * Caps a level from above, returning the object for chaining.
 */
#include "engine/level_base.h"

CQZLevelBase& CQZLevelBase::SetLevel(float level)
{
    // Only the top is bounded: 7.5 becomes 6, -1 stays -1.
    _fLevel = level > 6.0f ? 6.0f : level;
    return *this;
}
