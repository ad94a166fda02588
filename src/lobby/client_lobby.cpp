/*
 * Drives one player's lobby session: it finds the channel server through the directory, connects,
 * sends requests through the engine and applies the server's calls to a local mirror. The calls
 * must come in order: connect, start, waitForID, then login, because requests are addressed to an
 * identity that only the server can supply. Answers and notices go into a result list that
 * popMessage empties one at a time, while the mirror, the last chat line and the launch address
 * are guarded by the mirror's lock. Several server calls share a result code with the matching
 * request's answer.
 */
#include "lobby/client_lobby.h"

#include "platform/support/xj_assert.h"
#include "platform/win32/win_time.h"

ClientLobby::ClientLobby(unsigned maximumFrame) : _Engine(_Socket, maximumFrame)
{
    // The server's procedures are carried out on this object, so the owner is set before start can
    // let any arrive.
    _Engine.SetOwner(this);
}

ClientLobby::~ClientLobby()
{
    // What was sent last (the launch before the game starts) goes out before the connection
    // closes; a connection that takes nothing keeps no one waiting long.
    _Engine.waitUntilWritten(kFlushMs);
    _Socket.shutdowns();
    _Engine.joinNetReader();
    _Engine.joinNetWriter();
    _Socket.closes();
    // The identities go last, once both threads have ended, since setNetLobbyWrapperID could
    // otherwise still be working on the wrapper.
    _netLobbyWrapper.Destroy();
    Destroy();
}

unsigned ClientLobby::connect(const char* host, unsigned port, const char* gameName,
                              const char* channel)
{
    const std::string server = host != nullptr ? host : "";
    const ConnectionInfoLookup found = ChannelDirectoryClient::lookup(
        server, port, gameName != nullptr ? gameName : "", channel != nullptr ? channel : "",
        sDirectoryTimeoutMs.load());
    if (found.status != kLookupFound)
        return found.status;
    // Made before the connection, so the identity that the server addresses exists before its
    // first call can arrive.
    Create(kKind, kNumber);
    // The directory's own host serves the channel: the host in the answer is not used.
    if (_Socket.connects(static_cast<int>(found.port), server) != 1)
        return kLookupBroke;
    _bConnected = true;
    return kLookupFound;
}

bool ClientLobby::getChannelList(const char* host, unsigned port, const char* gameName)
{
    _Channels.clear();
    // Names read before a failure stay in `_Channels`, so the list is complete only when this
    // method answers false.
    const int result = ChannelDirectoryClient::getChannelList(
        host != nullptr ? host : "", port, gameName != nullptr ? gameName : "", &_Channels,
        sDirectoryTimeoutMs.load());
    _bListTimedOut = result == 2;
    return result != 0;
}

std::vector<std::string> ClientLobby::returnChannelList()
{
    return _Channels;
}

bool ClientLobby::start()
{
    _bStarted = true;
    return _Engine.start();
}

bool ClientLobby::waitForID()
{
    const double until = static_cast<double>(Windows::GetTickCount()) + kIdentityWaitMs;
    while (_Identity.value() == 0) {
        // Without start, or with the reader stopped, no identity can arrive, so the wait ends at
        // once instead of running to its limit.
        if (!_bStarted.load() || _Engine.readerStopped() ||
            static_cast<double>(Windows::GetTickCount()) >= until)
            return false;
        Windows::Sleep(1);
    }
    // Takes the count that setNetLobbyWrapperID raised, so a later wait needs a new identity to
    // succeed.
    return _Identity.down(0) == 0;
}

void ClientLobby::login(const char* name)
{
    XJ_ASSERT(_netLobbyWrapper.IsCreated());
    _sUserName = name != nullptr ? name : "";
    NotifyRPC(_Engine, &_netLobbyWrapper, &_netLobbyWrapper, kRpcLogin, _sUserName);
}

void ClientLobby::host(const char* gameName, const char* version, unsigned playerLimit,
                       const char* extra)
{
    NotifyRPC(_Engine, &_netLobbyWrapper, &_netLobbyWrapper, kRpcHost, gameName, version,
              playerLimit, extra);
}

void ClientLobby::join(unsigned gameId)
{
    NotifyRPC(_Engine, &_netLobbyWrapper, &_netLobbyWrapper, kRpcJoin, gameId);
}

void ClientLobby::launch()
{
    NotifyRPC(_Engine, &_netLobbyWrapper, &_netLobbyWrapper, kRpcLaunch);
}

int ClientLobby::sendChatMessage(std::string& line)
{
    // The caller's string is changed in place, even when nothing is sent: for the user Ann, "hi"
    // becomes "<Ann>: hi". The prefix counts towards the limit, so a long line loses its end, not
    // the name.
    line = "<" + _sUserName + ">: " + line;
    if (line.size() > kMaxChatLine)
        line.resize(kMaxChatLine);
    if (!_netLobbyWrapper.IsCreated())
        return 0;
    NotifyRPC(_Engine, &_netLobbyWrapper, &_netLobbyWrapper, kRpcChatToServer, line);
    return 0;
}

ClientLobby::ClientLobbyMessage ClientLobby::popMessage()
{
    _Results.lock();
    // An empty list answers the default message, -1 for both code and value.
    ClientLobbyMessage message;
    if (!_Results.empty()) {
        message = _Results.front();
        _Results.pop_front();
    }
    _Results.unlock();
    return message;
}

void ClientLobby::queue(int code, int value)
{
    _Results.lock();
    _Results.push_back(ClientLobbyMessage{code, value});
    _Results.unlock();
}

void ClientLobby::hostReturn(unsigned result)
{
    queue(1, static_cast<int>(result));
}

void ClientLobby::joinReturn(unsigned result)
{
    queue(3, static_cast<int>(result));
}

void ClientLobby::leaveReturn(unsigned result)
{
    queue(5, static_cast<int>(result));
}

void ClientLobby::removeReturn(unsigned result)
{
    queue(7, static_cast<int>(result));
}

void ClientLobby::launchReturn(unsigned result)
{
    queue(11, static_cast<int>(result));
}

void ClientLobby::loginReturn(unsigned result)
{
    queue(13, static_cast<int>(result));
}

void ClientLobby::setNetLobbyWrapperID(unsigned number)
{
    // The number comes from the server, and requests go to this identity. It is created before the
    // semaphore is raised, so waitForID cannot succeed without it.
    _netLobbyWrapper.Create(3334, number);
    _Identity.up();
}

void ClientLobby::insertGame(unsigned hostUserId, unsigned gameId, char*, char* name, char* version,
                             unsigned playerLimit, char* extra)
{
    lock();
    // The mirror takes the server's game id instead of counting its own. An unknown host id gives
    // a null user, which the mirror refuses with kLobbyNoUser, and that result is queued.
    const int result =
        _Mirror.host(_Mirror.getUser(hostUserId), name, version, playerLimit, gameId, extra);
    queue(1, result);
    unlock();
}

void ClientLobby::removeGame(unsigned hostUserId)
{
    lock();
    queue(7, _Mirror.remove(_Mirror.getUser(hostUserId)));
    unlock();
}

void ClientLobby::userJoinGame(unsigned gameId, unsigned userId)
{
    lock();
    // At login the server also lists a game's host among its players. The mirror has already
    // joined the host in insertGame, so this answers kLobbyInGame and changes nothing.
    queue(3, _Mirror.join(gameId, _Mirror.getUser(userId)));
    unlock();
}

void ClientLobby::userLeaveGame(unsigned userId)
{
    lock();
    User* user = _Mirror.getUser(userId);
    // For a host, leave only reports the fact and changes nothing; remove then ends the game and
    // frees its other players.
    if (_Mirror.leave(user) == kLobbyHostLeaves)
        _Mirror.remove(user);
    unlock();
}

void ClientLobby::userLogout(unsigned userId)
{
    lock();
    _Mirror.logout(_Mirror.getUser(userId));
    queue(19, 0);
    unlock();
}

void ClientLobby::userLogin(char* address, char* name, unsigned userId)
{
    lock();
    // A user announced twice is refused by the mirror, which keeps the first record; the notice is
    // queued either way.
    _Mirror.login(name, address, userId);
    queue(20, 0);
    unlock();
}

void ClientLobby::messageGame(unsigned notice, unsigned gameId)
{
    // Notice 10 is the launch. The server removes the game right after it, so the address is
    // copied now, and before the notice is queued, so that whoever pops the notice finds it.
    if (notice == 10) {
        lock();
        auto& games = _Mirror.getGameMap();
        auto found = games.find(gameId);
        _sLaunchAddress = found != games.end() ? found->second.getIP() : "";
        unlock();
    }
    queue(21, static_cast<int>(notice));
}

void ClientLobby::receiveChatMessage(char* line)
{
    XJ_ASSERT(line != nullptr);
    lock();
    // There is one slot: a newer line replaces one that has not been picked up.
    _sLastChat = line != nullptr ? line : "";
    _bChatWaiting = true;
    unlock();
}
