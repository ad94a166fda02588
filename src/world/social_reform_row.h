#pragma once

// The row of a social reform's attitude table that a pop reads at the reform's level, `base`
// being the reform's first row; -1 where the attitude is 0. The expansion reads the level less
// the offset (row 0 for a difference outside 1-4); the base edition reads the level alone, and
// a level outside 0-4 gives 0.
int SocialReformRow(int base, int level, int offset);
