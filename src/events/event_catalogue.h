#pragma once

#include "events/event_type.h"

#include <cstdint>

// The catalogue of event type codes 0 to kLastEventType (event_table.h): for each code its
// debug name and the class that a received event of the code is rebuilt as.

// What the event factory does with a received code.
enum class EventNetwork : uint8_t {
    Class,            // rebuilt as its class
    NoNetworkSupport, // named as having no network support (4, 5, 391, 441)
    UnknownToFactory, // never meant to travel
};

// Who may send a code to other machines; a received event that breaks it is dropped.
enum class EventSender : uint8_t {
    Anyone,        // a country, a player or a client page sends it too; handlers check
    HostOnly,      // every sender runs on the host alone
    HostExecution, // a server's execution: from a client only as a request to a server
    LocalOnly,     // never sent between machines
};

struct CQZEventTypeInfo {
    const char* name;       // what GetName answers, blanks included; null when the code has none
    const char* eventClass; // the class the factory builds; null unless network is Class
    EventNetwork network;
    EventSender sender;
};

// The entry of a code, or null outside 0 to kLastEventType.
const CQZEventTypeInfo* GetEventTypeInfo(int32_t code);

// The debug name of a code: the catalogue's constant string (neither change nor free it), or,
// for a code without one, "Uknown event %d" formatted into one static buffer that the next
// such call overwrites. Main thread only.
const char* GetEventName(int32_t code);
