#pragma once

// The number of a message type, 0 to 153: the index into the handler's table.
using MessageType = int;
// The side-panel state that a detail box or a log line opens, 0 to 48; -1 none.
enum CQZPlayerState : int {
    NO_PLAYER_STATE = -1,
};
