#pragma once

#include "country/country.h"

#include <atomic>
#include <cstdint>

// Marks whom the country is at full war with, as CQZDiplomacy::AmIAtFullWarWith tells it: the
// members of the valid other side of every war that is no colonial one where the country is a
// member of a valid side. Read from the wars' sides kept from the last call while none of what
// the test reads has changed; leaves the other entries as they are.
void MarkFullWarEnemies(CQZCountryID self, bool (&enemies)[kCountryCount]);

// Taken by each change of what the full-war test reads that no list stamp shows: a listed war's
// colonial flag, a side's open offers. While it, the war list's stamp and the stamp of the
// country lists stand, the kept sides are not checked again.
inline std::atomic<uint64_t> gWarSidesMark{0};

inline void MarkWarSidesChanged()
{
    gWarSidesMark.fetch_add(1, std::memory_order_relaxed);
}
