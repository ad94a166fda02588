#pragma once

#include "engine/static_object.h"

// The host server that routes requests to its parts. Stand-in until the router lands: the one
// object that every identity of kind 2 names.
class CQZServer : public CQZStaticObject {
};

// The basic server of the running game; null when there is none.
extern CQZServer* gpServer;
