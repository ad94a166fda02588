#pragma once

// A lobby service of our own on 127.0.0.1 for the tests: a directory port that answers
// requests 1 (which channel server) and 3 (which channels) from its channel table, and one
// channel port per channel whose connections are served by the lobby's own handlers. Every
// port is a free one the system gave.

#include "lobby/bsocket.h"
#include "lobby/game_provider.h"
#include "lobby/rpc.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lobby_test {

// A listening socket on 127.0.0.1 at a port of the system's choice.
class Listener {
public:
    Listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 64);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    uint16_t Port() const { return port_; }
    // A connection, or -1 after `ms` without one.
    int Accept(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return -1;
        return ::accept(fd_, nullptr, nullptr);
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

class LobbyServer {
public:
    // The registry and the procedure table must be set up (CJWIdentity::TotalInit,
    // CRPC::TotalInit) before the first connection.
    // A connection that stops inside a frame for frameTimeoutMs is dropped.
    explicit LobbyServer(std::vector<std::string> channels, unsigned gameLimit = 0,
                         unsigned frameTimeoutMs = kFrameTimeoutMs)
        : names_(std::move(channels)), frameTimeoutMs_(frameTimeoutMs)
    {
        for (size_t i = 0; i < names_.size(); ++i)
            channels_.push_back(std::make_unique<Channel>(gameLimit));
        threads_.emplace_back([this] { ServeDirectory(); });
        for (auto& channel : channels_) {
            Channel* c = channel.get();
            threads_.emplace_back([this, c] { ServeChannel(*c); });
        }
    }
    ~LobbyServer()
    {
        stopping_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    LobbyServer(const LobbyServer&) = delete;
    LobbyServer& operator=(const LobbyServer&) = delete;

    uint16_t DirectoryPort() const { return directory_.Port(); }
    uint16_t ChannelPort(size_t index) const { return channels_[index]->listener.Port(); }
    GameProvider& Provider(size_t index) { return channels_[index]->provider; }
    // Procedures of that number the channel's connections sent.
    int Received(size_t index, int type) { return channels_[index]->received[type].load(); }
    // Ends every connection of the channel, as a server that goes away does.
    void DropConnections(size_t index) { channels_[index]->dropping = true; }
    // Whether the user of that name sent a procedure of that number.
    bool ReceivedFrom(size_t index, int type, const std::string& user)
    {
        Channel& c = *channels_[index];
        std::lock_guard<std::mutex> lock(c.logMutex);
        for (const auto& [t, name] : c.log)
            if (t == type && name == user)
                return true;
        return false;
    }
    size_t Connections(size_t index)
    {
        Channel& c = *channels_[index];
        c.connections.lock();
        const size_t n = c.connections.size();
        c.connections.unlock();
        return n;
    }

private:
    // One client's connection at a channel server.
    struct Connection {
        Connection(int fd, unsigned number, GameProvider& provider, LobbyConnections& all,
                   unsigned frameTimeoutMs)
            : engine(socket, 10000, frameTimeoutMs),
              wrapper(number, "127.0.0.1", provider, all, engine)
        {
            socket.adopt(fd);
        }
        Bsocket socket{0, true};
        CRPC engine;
        NetLobbyWrapper wrapper;
    };
    struct Channel {
        explicit Channel(unsigned limit) : provider(limit) {}
        Listener listener;
        GameProvider provider;
        LobbyConnections connections;
        std::atomic<int> received[kRpcSlots] = {};
        std::atomic<bool> dropping{false};
        std::mutex logMutex;
        std::vector<std::pair<int, std::string>> log; // procedure and its sender's user
    };

    static bool ReadWord(Bsocket& s, uint32_t& value)
    {
        UInteger4 word;
        if (s.readExactly(reinterpret_cast<char*>(word.bytes), 4) != 4)
            return false;
        value = word.Value();
        return true;
    }
    static void Word(Bsocket& s, uint32_t value)
    {
        const UInteger4 word(value);
        s.writeExactly(reinterpret_cast<const char*>(word.bytes), 4);
    }

    void ServeDirectory()
    {
        while (!stopping_) {
            const int fd = directory_.Accept(20);
            if (fd < 0)
                continue;
            Bsocket s(0, true);
            s.adopt(fd);
            uint32_t request = 0;
            std::string game, channel;
            if (!ReadWord(s, request) || s.readString(game, 100) <= 0)
                continue;
            if (request == 1) {
                if (s.readString(channel, 100) <= 0)
                    continue;
                size_t found = names_.size();
                for (size_t i = 0; i < names_.size(); ++i) {
                    // The page asks for the drop-down's upper-case name.
                    if (strcasecmp(names_[i].c_str(), channel.c_str()) == 0)
                        found = i;
                }
                Word(s, found < names_.size() ? 0 : 5);
                s.writeString("127.0.0.1");
                Word(s, found < names_.size() ? ChannelPort(found) : 0);
            } else if (request == 3) {
                Word(s, 0);
                Word(s, static_cast<uint32_t>(names_.size()));
                for (const std::string& name : names_)
                    s.writeString(name);
            }
        }
    }

    // Each connection gets its handler (3334, n), hears 14 (n) at once, and when it ends its
    // user leaves the channel (19).
    void ServeChannel(Channel& channel)
    {
        std::vector<std::unique_ptr<Connection>> open;
        unsigned next = 1;
        while (!stopping_) {
            const int fd = channel.listener.Accept(5);
            if (fd >= 0) {
                auto connection = std::make_unique<Connection>(
                    fd, next, channel.provider, channel.connections, frameTimeoutMs_);
                channel.connections.lock();
                channel.connections.emplace(static_cast<int>(next), &connection->wrapper);
                channel.connections.unlock();
                Connection* c = connection.get();
                connection->engine.SetObserver([&channel, c](int type) {
                    ++channel.received[type];
                    const User* user = c->wrapper.LoggedIn();
                    std::lock_guard<std::mutex> lock(channel.logMutex);
                    channel.log.emplace_back(type, user != nullptr ? user->getName() : "");
                });
                connection->engine.start();
                NotifyRPCAt(connection->engine, NetLobbyWrapper::kClientID,
                            NetLobbyWrapper::kClientID, kRpcSetWrapperId, next);
                ++next;
                open.push_back(std::move(connection));
            }
            if (channel.dropping.exchange(false))
                for (auto& connection : open)
                    connection->socket.shutdowns();
            for (auto it = open.begin(); it != open.end();) {
                if ((*it)->engine.readerStopped()) {
                    End(channel, **it);
                    it = open.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& connection : open)
            End(channel, *connection);
    }

    static void End(Channel& channel, Connection& connection)
    {
        connection.socket.shutdowns();
        connection.engine.joinNetReader();
        connection.engine.joinNetWriter();
        connection.socket.closes();
        connection.wrapper.connectionEnded();
        channel.connections.lock();
        for (auto it = channel.connections.begin(); it != channel.connections.end(); ++it) {
            if (it->second == &connection.wrapper) {
                channel.connections.erase(it);
                break;
            }
        }
        channel.connections.unlock();
    }

    std::vector<std::string> names_;
    unsigned frameTimeoutMs_;
    Listener directory_;
    std::vector<std::unique_ptr<Channel>> channels_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

} // namespace lobby_test
