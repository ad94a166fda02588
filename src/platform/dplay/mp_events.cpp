/*
 * Keeps each event as one atomic word of flag bits, so a setter and a taker on different threads
 * need no lock.
 */
#include "platform/dplay/mp_events.h"

#include <atomic>

struct OpaqueMPEventID {
    std::atomic<MPEventFlags> flags{0};
};

OSStatus MPCreateEvent(MPEventID* event)
{
    if (event == nullptr)
        return kMPInvalidIDErr;
    *event = new OpaqueMPEventID;
    return 0;
}

OSStatus MPDeleteEvent(MPEventID event)
{
    if (event == nullptr)
        return kMPInvalidIDErr;
    delete event;
    return 0;
}

OSStatus MPSetEvent(MPEventID event, MPEventFlags flags)
{
    if (event == nullptr)
        return kMPInvalidIDErr;
    // Bits merge until taken: setting 1 and then 2 gives one wait 3, and setting 1 twice counts
    // once.
    event->flags.fetch_or(flags);
    return 0;
}

OSStatus MPWaitForEvent(MPEventID event, MPEventFlags* flags, Duration)
{
    if (event == nullptr)
        return kMPInvalidIDErr;
    MPEventFlags taken = event->flags.exchange(0);
    if (flags != nullptr)
        *flags = taken;
    return taken != 0 ? 0 : kMPTimeoutErr;
}
