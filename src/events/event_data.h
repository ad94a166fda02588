#pragma once

#include "engine/date.h"
#include "engine/object_id.h"
#include "events/event_type.h"

#include <cstddef>
#include <cstdint>

// A date as event records hold it: an 8-byte slot with the day, month and signed year in its
// last four bytes; the first four carry nothing. Records are plain bytes (they are copied into
// network messages and back), so the slot is not a CDate itself.
struct CQZRecordDate {
    uint8_t unused[4];
    int8_t day;
    int8_t month;
    int16_t year;

    CDate Get() const { return CDate(day, month, year); }
    void Set(const CDate& date)
    {
        day = date.day;
        month = date.month;
        year = date.year;
    }

    // (year * 12 + month) * 30 + day, with signed fields; positive for a real due date.
    int GetDayNumber() const
    {
        return (year * CDate::_nMonthsPerYear + month) * CDate::_nDaysPerMonth + day;
    }
};
static_assert(sizeof(CQZRecordDate) == 8);

// The record every event's data begins with. Records are allocated zero-filled.
struct CQZEventData {
    CQZEvtType type;       // 0 to kLastEventType
    CQZRecordDate dueDate; // all zero: undated
    CQZID target;          // 16-bit kind, 2 unused bytes, 32-bit number
};
static_assert(sizeof(CQZEventData) == 20);
static_assert(offsetof(CQZEventData, dueDate) == 4);
static_assert(offsetof(CQZEventData, target) == 12);
