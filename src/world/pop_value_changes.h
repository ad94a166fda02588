#pragma once

#include <cstdint>

// Counts every change of a province's kept pop values (a pop's sync, a copy made afresh): while
// it stands, together with the pop lists' stamp, no walk over the values can sum otherwise.
inline uint64_t gPopValueChanges = 0;
