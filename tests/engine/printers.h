#pragma once

#include "engine/date.h"
#include "engine/object_id.h"

#include <ostream>

// Readable failure messages for dates and identities.
inline void PrintTo(const CDate& d, std::ostream* os)
{
    *os << "(" << int{d.day} << ", " << int{d.month} << ", " << d.year << ")";
}

inline void PrintTo(const CQZID& id, std::ostream* os)
{
    *os << "(" << id.type << ", " << id.number << ")";
}
