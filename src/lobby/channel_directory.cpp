/*
 * Runs two request-and-answer exchanges with the directory over a blocking socket: one finds a
 * channel's server, the other lists a game's channels. Each sets its deadline before connecting,
 * so a single limit covers the whole exchange, then sends a request word with its strings and
 * hands the socket to the matching answer reader. The flag `whole` carries a short send or read on
 * to that reader, where it fails the exchange.
 */
#include "lobby/channel_directory.h"

#include "lobby/bsocket.h"
#include "platform/support/xj_assert.h"

namespace {

bool SendWord(Bsocket& socket, uint32_t value)
{
    // The byte order is fixed by the type, not by the host: 3 goes out as 0, 0, 0, 3.
    const UInteger4 word(value);
    return socket.writeExactly(reinterpret_cast<const char*>(word.bytes), 4) == 4;
}

bool ReadWord(Bsocket& socket, uint32_t& value)
{
    UInteger4 word;
    const bool whole = socket.readExactly(reinterpret_cast<char*>(word.bytes), 4) == 4;
    value = whole ? word.Value() : 0;
    return whole;
}

bool SendText(Bsocket& socket, const std::string& text)
{
    // The count includes the final 0, so "abc" must answer 4.
    return socket.writeString(text) == static_cast<int>(text.size() + 1);
}

} // namespace

ConnectionInfoLookup ChannelDirectoryClient::lookup(const std::string& host, unsigned port,
                                                    std::string gameName, std::string channel,
                                                    unsigned timeoutMs)
{
    Bsocket socket(0, true);
    socket.setDeadline(timeoutMs);
    if (socket.connects(static_cast<int>(port), host) != 1)
        return ConnectionInfoLookup(socket.timedOut() ? kLookupTimedOut : kLookupNoNameServer, "",
                                    0);
    bool whole = SendWord(socket, 1);
    // The send stands left of `&&` so that it runs even after an earlier one failed.
    whole = SendText(socket, gameName) && whole;
    whole = SendText(socket, channel) && whole;
    return readLookupAnswer(socket, whole);
}

ConnectionInfoLookup ChannelDirectoryClient::readLookupAnswer(Bsocket& socket, bool whole)
{
    uint32_t status = 0;
    whole = ReadWord(socket, status) && whole;
    std::string answerHost;
    whole = socket.readString(answerHost, kDirectoryStringMax) > 0 && whole;
    uint32_t answerPort = 0;
    whole = ReadWord(socket, answerPort) && whole;
    socket.closes();
    if (!whole)
        return ConnectionInfoLookup(socket.timedOut() ? kLookupTimedOut : kLookupBroke, "", 0);
    // The directory's own status goes through unchanged, so the caller must check it before using
    // the host and port.
    return ConnectionInfoLookup(status, answerHost, answerPort);
}

int ChannelDirectoryClient::getChannelList(const std::string& host, unsigned port,
                                           std::string gameName, std::vector<std::string>* channels,
                                           unsigned timeoutMs)
{
    XJ_ASSERT(channels != nullptr);
    if (channels == nullptr)
        return 1;
    Bsocket socket(0, true);
    socket.setDeadline(timeoutMs);
    if (socket.connects(static_cast<int>(port), host) != 1)
        return 1;
    bool whole = SendWord(socket, 3);
    whole = SendText(socket, gameName) && whole;
    const int result = readChannelList(socket, whole, *channels);
    return result != 0 && socket.timedOut() ? 2 : result;
}

int ChannelDirectoryClient::readChannelList(Bsocket& socket, bool whole,
                                            std::vector<std::string>& channels)
{
    uint32_t first = 0;
    uint32_t count = 0;
    whole = ReadWord(socket, first) && whole;
    whole = ReadWord(socket, count) && whole;
    // Checked before any name is read: 256 names are accepted, 257 fail with nothing appended. The
    // first word must arrive, but its value is not used.
    if (!whole || count > kMaxChannels)
        return 1;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        // A bad name ends the exchange, yet the names before it stay in `channels`: if the third
        // of three fails, two remain.
        if (socket.readString(name, kDirectoryStringMax) <= 0)
            return 1;
        channels.push_back(name);
    }
    return 0;
}
