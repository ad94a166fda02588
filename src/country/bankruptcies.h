#pragma once

// Bankruptcies declared since the program started, for the soak test's table only.
inline long gBankruptciesSeen = 0;
