#pragma once

#include <cstdint>

// Multiprocessing-style events: a word of flags that one side sets and the other tests. Only
// what the session and its transport use is here: a waiter tests without waiting.

struct OpaqueMPEventID;
using MPEventID = OpaqueMPEventID*;
using MPEventFlags = uint32_t;
using Duration = int32_t;
using OSStatus = int32_t;

inline constexpr OSStatus kMPTimeoutErr = -29296;
inline constexpr OSStatus kMPInvalidIDErr = -29299;
inline constexpr Duration kDurationImmediate = 0;

OSStatus MPCreateEvent(MPEventID* event);
OSStatus MPDeleteEvent(MPEventID event);
// Adds `flags` to the event's flags.
OSStatus MPSetEvent(MPEventID event, MPEventFlags flags);
// Takes the event's flags (clearing them) into `flags`, when given. With no flags set it
// answers kMPTimeoutErr at once: every timeout is treated as immediate.
OSStatus MPWaitForEvent(MPEventID event, MPEventFlags* flags, Duration timeout);
