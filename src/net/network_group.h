#pragma once

#include "platform/dplay/dplay.h"

// A group of the session's players that chat lines can be sent to. It keeps its own reference
// to the transport, so a session shut down before the group goes leaves it nothing dangling.
class CNetWorkGroup {
public:
    // Asks the transport for a group of that name; without a transport, or when the transport
    // refuses, the group is not valid.
    CNetWorkGroup(Windows::IDirectPlay4* transport, const char* name);
    CNetWorkGroup(const CNetWorkGroup&) = delete;
    CNetWorkGroup& operator=(const CNetWorkGroup&) = delete;
    // A valid group is taken down on the transport.
    ~CNetWorkGroup();

    bool IsValid() const { return _bValid; }
    bool AddPlayer(Windows::DPID player);
    bool RemovePlayer(Windows::DPID player);
    // A chat line from this machine's row to the group's members.
    void SendMessageA(const char* text);

    Windows::IDirectPlay4* _pDirectPlay = nullptr;
    Windows::DPID _GroupID = 0;
    bool _bValid = false;
};
