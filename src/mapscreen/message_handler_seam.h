#pragma once

// Stand-in for the message handler's type table until it lands: the number of a message type
// and whether a box of that type holds the clock.
using MessageType = int;

// The type's pause flag from the display settings; false for a number outside the table.
bool IsPausingMessageType(MessageType type);
