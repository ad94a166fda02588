#pragma once

#include "events/event_table.h"

#include <cstdint>

// The type code of an event: the first field of every event record and part of the wire
// format, so the numbers never change. Valid codes run from 0 to kLastEventType; a code read
// from the network may be anything, which the 32-bit underlying type can hold. The codes that
// the program names have an enumerator (event_table.h).
#define QZ_EVENT_ENUMERATOR(code, name, network, wire, ...) __VA_OPT__(__VA_ARGS__ = code, )
enum CQZEvtType : int32_t {
    QZ_EVENT_TABLE(QZ_EVENT_ENUMERATOR)
};
#undef QZ_EVENT_ENUMERATOR

// Highest valid type code: the table's last row.
#define QZ_EVENT_ROW_COUNT(...) +1
inline constexpr int32_t kLastEventType = (0 QZ_EVENT_TABLE(QZ_EVENT_ROW_COUNT)) - 1;
#undef QZ_EVENT_ROW_COUNT
