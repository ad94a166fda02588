/*
 * Creates the unit server under its static identity and notes its construction and destruction.
 */
#include "military/servers.h"

#include "engine/trace_notes.h"

CQZUnitServer::CQZUnitServer()
{
    Create(StaticID(UNIT_SERVER));
    TraceNote("unit server");
}

CQZUnitServer::~CQZUnitServer()
{
    TraceNote("~unit server");
}
