// Feeds arbitrary bytes to the online lobby's readers: as a stream of frames (each payload then
// dispatched as a remote procedure to a lobby client and a channel handler), as one procedure
// on its own, and as the directory's two answers. Nothing may read past what arrived.
#include "lobby/bsocket.h"
#include "lobby/channel_directory.h"
#include "lobby/client_lobby.h"
#include "lobby/game_provider.h"
#include "lobby/rpc.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A stream socket whose peer wrote `bytes` and then ended the stream.
struct Stream {
    Stream(const uint8_t* bytes, size_t size)
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
            return;
        socket.adopt(fds[0]);
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(fds[1], bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::close(fds[1]);
    }
    Bsocket socket{0, true};
};

// A lobby client and a channel handler that received messages reach.
struct Receivers {
    Receivers() : client(10000), wrapperEngine(wrapperSocket, 10000)
    {
        client.Create(3333, 666);
        wrapper = new NetLobbyWrapper(1, "127.0.0.1", provider, connections, wrapperEngine);
        connections.emplace(1, wrapper);
    }
    ~Receivers()
    {
        connections.clear();
        delete wrapper;
    }
    void Dispatch(CRPC& engine, const char* data, int size)
    {
        engine.Receive(data, size);
        engine.ProcessAllNotifications();
    }
    ClientLobby client;
    Bsocket wrapperSocket{0, true};
    CRPC wrapperEngine;
    GameProvider provider{4};
    LobbyConnections connections;
    NetLobbyWrapper* wrapper = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CJWIdentity::TotalInit(JWCID::JWNOID);
    CRPC::TotalInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    Receivers receivers;
    {
        // One procedure as it stands, to both sides.
        std::vector<char> message(data, data + size);
        if (!message.empty()) {
            receivers.Dispatch(receivers.client.Engine(), message.data(),
                               static_cast<int>(message.size()));
            receivers.Dispatch(receivers.wrapperEngine, message.data(),
                               static_cast<int>(message.size()));
        }
    }
    {
        Stream stream(data, size);
        NetworkReader<Bsocket> reader(stream.socket, 10000);
        NetworkBuffer buffer;
        for (int frames = 0; frames < 256 && reader.readBuffer(buffer); ++frames) {
            receivers.Dispatch(receivers.client.Engine(), buffer.data, buffer.size);
            receivers.Dispatch(receivers.wrapperEngine, buffer.data, buffer.size);
            delete[] buffer.data;
            buffer = NetworkBuffer{};
        }
    }
    {
        Stream stream(data, size);
        ChannelDirectoryClient::readLookupAnswer(stream.socket, true);
    }
    {
        Stream stream(data, size);
        std::vector<std::string> channels;
        ChannelDirectoryClient::readChannelList(stream.socket, true, channels);
    }
    {
        Stream stream(data, size);
        std::string text;
        stream.socket.readString(text, 10000);
    }
    return 0;
}
