#pragma once

#include <cstdint>

// Moves whenever a relation's war flag may change and whenever a country's diplomacy is made:
// who is at war with whom, as read under one value, still holds while it stands, for the
// countries that are still the same objects in the same places.
uint64_t WarFlagChanges();
// For a writer of the flags that calls none of the diplomacy's own functions afterwards.
void NoteWarFlagsChanged();
