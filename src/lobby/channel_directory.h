#pragma once

#include "lobby/bsocket.h"

#include <string>
#include <vector>

// The directory server's two exchanges, each on a connection of its own: the channels of a
// game, and the channel server of a channel.

struct ConnectionInfo {
    std::string host;
    unsigned port = 0;
};

struct ConnectionInfoLookup : ConnectionInfo {
    unsigned status = 0;
    ConnectionInfoLookup() = default;
    ConnectionInfoLookup(unsigned s, const std::string& h, unsigned p)
        : ConnectionInfo{h, p}, status(s)
    {
    }
};

// Look-up statuses made on this side.
inline constexpr unsigned kLookupFound = 0;
inline constexpr unsigned kLookupNoNameServer = 1;
// The directory did not answer within the exchange's time (the page shows the server timed out).
inline constexpr unsigned kLookupTimedOut = 2;
inline constexpr unsigned kLookupBroke = 3;

// Strings of the directory's answers, their final 0 included.
inline constexpr int kDirectoryStringMax = 100;
// A longer channel list fails the exchange.
inline constexpr unsigned kMaxChannels = 256;

class ChannelDirectoryClient {
public:
    // Each exchange, from its connect to its answer's last byte, ends after timeoutMs.
    static ConnectionInfoLookup lookup(const std::string& host, unsigned port, std::string gameName,
                                       std::string channel,
                                       unsigned timeoutMs = kDirectoryTimeoutMs);
    // 0 when the list was read, 2 when the directory did not answer in time, 1 when the
    // exchange failed otherwise; names read are appended.
    static int getChannelList(const std::string& host, unsigned port, std::string gameName,
                              std::vector<std::string>* channels,
                              unsigned timeoutMs = kDirectoryTimeoutMs);

    // The answers' halves, read from a connection whose request went out; `whole` tells
    // whether the request was sent whole.
    static ConnectionInfoLookup readLookupAnswer(Bsocket& socket, bool whole);
    static int readChannelList(Bsocket& socket, bool whole, std::vector<std::string>& channels);
};
