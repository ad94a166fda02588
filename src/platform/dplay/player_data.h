#pragma once

#include "platform/dplay/dplay_types.h"
#include "platform/dplay/mp_events.h"

#include <enet/enet.h>

namespace Korva {

// One player of the session, owned by its slot.
class PlayerData {
public:
    // Copies the names (either may be null or empty: the player has none).
    PlayerData(const char* shortName, const char* longName, Windows::DWORD flags, Windows::DPID id,
               MPEventID event, int32_t serverIndex, bool isLocal, ENetPeer* peer);
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    Windows::DPNAME mName; // owned copies of the names, or null
    Windows::DWORD mFlags; // as given to CreatePlayer or received
    Windows::DPID mID;     // given by the host; the same on every machine (0 while unknown)
    MPEventID mEvent;      // signalled when a message for this player is queued; null remote
    // The player's slot on the host, the only player identity on the wire. A local player on a
    // client holds -1 while it waits for the host's answer, -2 when the host refused it.
    int32_t ServerIndex;
    uint8_t IsLocal;
    ENetPeer* PlayerPeer; // the host's way to a remote player; null elsewhere
};

} // namespace Korva
