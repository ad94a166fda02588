#pragma once

#include <cstdint>

// Where the session and its discovery listen and send. The defaults are the game's own; a test,
// or a second copy of the game on the same machine, sets others before opening a session.

// UDP port of a host's ENet session (0: any free port, which discovery then reports).
extern uint16_t gServerPort;
// UDP port on which a host answers discovery requests, and to which searchers send them.
extern uint16_t gEnumerationTargetPort;
// UDP port a searching machine binds its discovery socket to (0: any free port).
extern uint16_t gEnumerationPort;
// Where a search without a typed address sends its request: the local network's broadcast
// address by default. A dotted IPv4 address.
extern char gEnumerationTarget[64];

// How long a join or a player creation waits for a connected host to answer, in milliseconds.
extern uint32_t gHostAnswerTimeoutMs;

// The name by which machines of this game recognise each other; start-up writes the product
// name into it.
inline constexpr int kGameNameSize = 256;
extern char gGameName[kGameNameSize];
