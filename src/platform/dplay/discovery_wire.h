#pragma once

#include "platform/dplay/enumerated_session.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The datagrams of session discovery: 'E', the game's name with its terminator, the kind
// (0 request, 1 reply) and the request number; a reply then carries the host's address and
// ENet port, the session's name and its values. Integers are little-endian but the address,
// which stays in network byte order.
namespace Korva::discovery {

inline constexpr uint8_t kMarker = 0x45;
inline constexpr uint8_t kRequest = 0;
inline constexpr uint8_t kReply = 1;

std::vector<uint8_t> encodeRequest(const char* gameName, uint32_t number);
// `boundAddress` is where the host's ENet host listens (0 for any address); the session's name
// is cut at 255 characters.
std::vector<uint8_t> encodeReply(const char* gameName, uint32_t number, uint32_t boundAddress,
                                 uint16_t port, const EnumeratedSession& session);

// One decoded datagram of this game.
struct Datagram {
    uint8_t kind = kRequest;
    uint32_t number = 0;
    // Reply only; `session.address` is left 0 (the receiver knows where it came from).
    EnumeratedSession session;
};

// False for anything but a well-formed request or reply whose name equals `gameName` exactly:
// datagrams of other games, of other kinds, cut short, with bytes left over or with a session
// name that does not fit its 256-byte field.
bool decode(const void* bytes, size_t size, const char* gameName, Datagram& out);

} // namespace Korva::discovery
