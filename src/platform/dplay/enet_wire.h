#pragma once

#include "platform/dplay/dplay_types.h"
#include "platform/dplay/enumerated_session.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The messages that machines of a session exchange over ENet, one per packet: a kind byte,
// then little-endian unaligned integers and zero-terminated names. Players are named on the
// wire by their slot on the host (their server index); a player's id travels with its creation.
namespace Korva {

inline constexpr int ENET_MAX_PLAYERS = 32;

namespace wire {

enum class Kind : uint8_t {
    UserData = 0,
    ConnectRequest = 2,
    ConnectionAccepted = 3,
    PlayerCreate = 4,
    CreationAnswer = 5,
    PlayerDestroy = 6,
};

// Receiver field of user data meant for every player.
inline constexpr uint32_t kToAll = 0xFFFFFFFF;
// Server index of a player that has none (yet).
inline constexpr int32_t kNoIndex = -1;

// One decoded message. Only the fields of its kind are set.
struct Packet {
    Kind kind = Kind::UserData;
    // User data: sender's and receiver's server index, and the bytes (pointing into the packet).
    uint32_t sender = 0;
    uint32_t receiver = 0;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    // Player create: names (empty when the player has none), flags, server index (kNoIndex
    // from a client) and the id the host gave the player (0 from a client).
    char shortName[ENET_STRING_LEN] = {};
    char longName[ENET_STRING_LEN] = {};
    uint32_t flags = 0;
    int32_t serverIndex = kNoIndex;
    Windows::DPID playerId = 0;
    // Creation answer: accepted or not, with server index and id (of player destroy: the index).
    bool accepted = false;
};

// Why a packet was refused; None when it was read whole.
enum class Fault {
    None,
    Empty,
    UnknownKind,
    Truncated,
    TrailingBytes,
    TooLong,
    BadName,
    BadIndex,
    BadValue
};
const char* describe(Fault fault);

// Reads one packet. Every field is checked against what arrived: a short packet, bytes left
// over, a name without terminator within 256 bytes, a length over BIG_ENOUGH or a server index
// outside the 32 slots is a fault.
Fault decode(const void* bytes, size_t size, Packet& out);

std::vector<uint8_t> encodeUserData(uint32_t sender, uint32_t receiver, const void* data,
                                    uint32_t length);
std::vector<uint8_t> encodeConnectRequest();
std::vector<uint8_t> encodeConnectionAccepted();
// Names longer than 255 characters are cut there; a missing name goes as an empty one.
std::vector<uint8_t> encodePlayerCreate(const char* shortName, const char* longName, uint32_t flags,
                                        int32_t serverIndex, Windows::DPID id);
std::vector<uint8_t> encodeCreationAnswer(bool accepted, int32_t serverIndex, Windows::DPID id);
std::vector<uint8_t> encodePlayerDestroy(int32_t serverIndex);

} // namespace wire
} // namespace Korva
