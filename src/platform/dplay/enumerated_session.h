#pragma once

#include <cstdint>

namespace Korva {

// Longest session name or password, with its terminator.
inline constexpr int ENET_STRING_LEN = 256;

// One session found by discovery; a host keeps one as the data of its replies.
struct EnumeratedSession {
    uint32_t address = 0; // IPv4, network byte order: where the reply came from
    uint16_t port = 0;    // the host's ENet port
    char name[ENET_STRING_LEN] = {};
    char password[ENET_STRING_LEN] = {}; // always empty for a found session
    uint32_t flags = 0;
    uint32_t user[4] = {};
    uint32_t maxPlayers = 0;
    uint32_t currentPlayers = 0;
    EnumeratedSession* next = nullptr;
};

} // namespace Korva
