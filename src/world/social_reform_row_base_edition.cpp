/*
 * Gives base plus the level itself: base 40, level 4 gives 44.
 */
#include "world/social_reform_row.h"

int SocialReformRow(int base, int level, int)
{
    return level >= 0 && level <= 4 ? base + level : -1;
}
