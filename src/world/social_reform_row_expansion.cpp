/*
 * Shifts the level before indexing: base 40, level 5, offset 2 gives 43.
 */
#include "world/social_reform_row.h"

int SocialReformRow(int base, int level, int offset)
{
    const int effective = level - offset;
    return effective >= 1 && effective <= 4 ? base + effective : base;
}
