#pragma once

#include "events/event.h"
#include "events/net_event.h"
#include "platform/win32/windows_types.h"

// Guards the network log on the sending and the receiving side. Start-up creates it and
// shutdown deletes it; outside that, entering it does nothing.
extern Windows::CRITICAL_SECTION _NetLogMutex;

// The event factory of the game session: rebuilds a received flat copy as a new event of the
// class that the catalogue gives for its code, holding a copy of the received record. It needs
// no session. The caller keeps the copy and owns the new event. A code that has no network
// class (unknown, local only, or without network support) is dropped with a line on the error
// output and answers null: a peer's message never stops this machine.
//
// Code 141 is rebuilt by its target: addressed to the investment server it is the colony
// claim; addressed to a country it is the claim's execution, which carries a province number.
CQZEvent* HandleNetEvents(CQZNetEvent* received);
