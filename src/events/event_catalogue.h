#pragma once

#include <cstdint>

// The catalogue of event type codes 0 to 458: for each code its debug name, the class that a
// received event of the code is rebuilt as, that class's record, and the usual target.

// What the event factory does with a received code.
enum class EventNetwork : uint8_t {
    Class,             // rebuilt as its class
    NoNetworkSupport,  // named as having no network support (4, 5, 391, 441)
    UnknownToFactory,  // never meant to travel
};

struct CQZEventTypeInfo {
    const char* name;        // what GetName answers, blanks included; null when the code has none
    const char* eventClass;  // the class the factory builds; null unless network is Class
    const char* record;      // that class's record type
    const char* builtAs;     // the class that senders build, when it is not eventClass; else null
    const char* target;      // the usual target, in words; null when nothing addresses it
    EventNetwork network;
};

// The highest code; the catalogue has an entry for each of 0 to kLastEventCode.
inline constexpr int32_t kLastEventCode = 458;

// The entry of a code, or null outside 0 to 458.
const CQZEventTypeInfo* GetEventTypeInfo(int32_t code);

// The debug name of a code: the catalogue's constant string (neither change nor free it), or,
// for a code without one, "Uknown event %d" formatted into one static buffer that the next
// such call overwrites. Main thread only.
const char* GetEventName(int32_t code);
