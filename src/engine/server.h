#pragma once

#include "engine/object.h"
#include "engine/static_object.h"

class CQZNavalUnit;

// The host's basic server: it hands every server-addressed request to the server its number
// names, and handles the unit and construction requests itself. On a client it does nothing.
class CQZServer : public CQZObj, public CQZStaticObject {
public:
    // Takes the identity BASIC_SERVER.
    CQZServer();

    // The answer of the server that took the event; 0 when none, 0 for all servers.
    CQZReturnType Update(CQZEvent* event) override;
    // Disband, merge, overload fix and cancel-construction requests.
    CQZReturnType BasicUpdate(CQZEvent* event);
    // The second fleet's used transport capacity; changes nothing.
    float FixOverloadOn(CQZNavalUnit* first, CQZNavalUnit* second);
};

// The basic server of the running game; null when there is none.
extern CQZServer* gpServer;
