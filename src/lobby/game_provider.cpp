/*
 * Keeps the users and games of a channel and serves the lobby requests of each connection.
 * GameProvider holds the rules and owns the user records; games hold pointers to the same records,
 * and a user's game id tells which game it is in, 0 meaning none. ClientLobby uses the same
 * provider as its mirror. On the server, a NetLobbyWrapper turns a request into a provider call
 * under the provider's mutex, announces a change to the connections while still holding it, and
 * answers the requester after releasing it. Where both locks are needed, the provider's is taken
 * before the connections'.
 */
#include "lobby/game_provider.h"

#include "platform/support/xj_assert.h"

#include <vector>

// Refuses a null user or a name already present. The map is keyed by id but the id is not checked
// here, so GameProvider::login checks it first.
User* Users::add(User* user)
{
    if (user == nullptr || exist(user))
        return nullptr;
    (*this)[user->getID()] = user;
    return user;
}

bool Users::remove(User* user)
{
    // Only the map entry goes; the record itself stays for the caller to delete.
    return user != nullptr && erase(user->getID()) > 0;
}

bool Users::exist(const User* user) const
{
    if (user == nullptr)
        return false;
    // Compares names, not ids or pointers, so two different records with one name count as the
    // same user.
    for (const auto& [id, other] : *this) {
        if (other->getName() == user->getName())
            return true;
    }
    return false;
}

int Game::host(unsigned id, User* user, const std::string& name, const std::string& version,
               unsigned limit, const std::string& extra)
{
    _nID = id;
    _sName = name;
    _sVersion = version;
    _nLimit = limit;
    _sExtra = extra;
    // Joined before the copy below, so that `_Host` carries the new game id. In a game without
    // players the join cannot be refused, even with a limit of 1.
    join(user);
    _Host = *user;
    return kLobbyDone;
}

int Game::join(User* user)
{
    // A limit of 0 means no limit. With a limit of 2, the third player is refused before the user
    // record is touched.
    if (_nLimit != 0 && _Players.size() >= _nLimit)
        return kLobbyLimit;
    user->setGameID(_nID);
    if (_Players.add(user) == nullptr) {
        // Takes back the id set above, so that a refused user does not look like a player.
        user->setGameID(0);
        return kLobbyInGame;
    }
    return kLobbyDone;
}

int Game::leave(User* user)
{
    if (_Players.empty())
        return kLobbyNoPlayers;
    auto found = _Players.find(user->getID());
    if (found == _Players.end())
        return kLobbyNotPlayer;
    // The id is cleared through the stored pointer before the entry goes; left set, it would make
    // GameProvider::join refuse the user everywhere.
    found->second->setGameID(0);
    _Players.erase(found);
    return kLobbyDone;
}

void Game::removeAllJoinedUsers()
{
    // Reaches into the shared user records, so each player must still exist; logout therefore
    // takes a user out of the games before deleting it.
    for (auto& [id, user] : _Players)
        user->setGameID(0);
    _Players.clear();
}

GameProvider::~GameProvider()
{
    // The games go first because they point at the records deleted below.
    _Games.clear();
    for (auto& [id, user] : _Users)
        delete user;
}

int GameProvider::login(const std::string& name, const std::string& address, User** made)
{
    // The id is used up even when the login is refused: if 5 is refused, the next attempt gets 6.
    // Game ids behave differently, see host.
    return login(name, address, _nNextUserID++, made);
}

int GameProvider::login(const std::string& name, const std::string& address, unsigned id,
                        User** made)
{
    auto* user = new User(id, name, address, 0);
    // Both the name and the id must be new. The mirror gets its ids from the server, so a repeated
    // announcement ends here.
    if (_Users.exist(user) || _Users.count(id) > 0) {
        delete user;
        return kLobbyNameUsed;
    }
    _Users.add(user);
    if (made != nullptr)
        *made = user;
    return kLobbyDone;
}

bool GameProvider::logout(User* user)
{
    if (user == nullptr)
        return false;
    if (user->getGameID() != 0) {
        // leave does not let a host go, so its whole game is removed, which also clears the other
        // players' game ids.
        if (leave(user) == kLobbyHostLeaves)
            remove(user);
    }
    // Whatever game ids say, no game keeps the record.
    for (auto& [id, game] : _Games)
        const_cast<Users&>(game.getPlayers()).erase(user->getID());
    const bool was = _Users.remove(user);
    delete user;
    return was;
}

int GameProvider::host(User* user, const std::string& name, const std::string& version,
                       unsigned limit, const std::string& extra)
{
    // Only a game made takes its id, so the ids run on without gaps.
    const int result = host(user, name, version, limit, _nNextGameID, extra);
    if (result == kLobbyDone)
        ++_nNextGameID;
    return result;
}

int GameProvider::host(User* user, const std::string& name, const std::string& version,
                       unsigned limit, unsigned id, const std::string& extra)
{
    if (user == nullptr)
        return kLobbyNoUser;
    if (_nGameLimit != 0 && _Games.size() >= _nGameLimit)
        return kLobbyLimit;
    if (user->getGameID() != 0)
        return kLobbyInGame;
    if (_exist(name))
        return kLobbyGameExists;
    // A game already under this id is replaced, and its players are released first; otherwise
    // their game ids would lead to a game they are not in. The checks above have passed by now, so
    // a refused request leaves the old game alone.
    if (auto old = _Games.find(id); old != _Games.end()) {
        old->second.removeAllJoinedUsers();
        _Games.erase(old);
    }
    _Games[id].host(id, user, name, version, limit, extra);
    return kLobbyDone;
}

int GameProvider::join(unsigned gameId, User* user)
{
    if (gameId == 0 || user == nullptr)
        return kLobbyNoUser;
    auto found = _Games.find(gameId);
    if (found == _Games.end())
        return kLobbyNoGame;
    // A user is in one game at a time and must leave it before joining another, even when the id
    // given is that of its own game.
    if (user->getGameID() != 0)
        return kLobbyInGame;
    return found->second.join(user);
}

int GameProvider::leave(User* user)
{
    if (user == nullptr)
        return kLobbyNoUser;
    auto found = _Games.find(user->getGameID());
    if (found == _Games.end())
        return kLobbyNoGame;
    // Nothing is changed for a host: the caller must follow with remove, after telling the players
    // if it wants to.
    if (found->second.getHost().getID() == user->getID())
        return kLobbyHostLeaves;
    return found->second.leave(user);
}

int GameProvider::remove(User* user)
{
    if (user == nullptr)
        return kLobbyNoUser;
    auto found = _Games.find(user->getGameID());
    if (found == _Games.end())
        return kLobbyNoGame;
    if (found->second.getHost().getID() != user->getID())
        return kLobbyNotHost;
    // Players are released while the game still lists them; erasing it first would leave their
    // game ids set.
    found->second.removeAllJoinedUsers();
    _Games.erase(found);
    return kLobbyDone;
}

// Only checks that the user hosts its game; the game stays until the caller removes it.
int GameProvider::launch(User* user)
{
    if (user == nullptr)
        return kLobbyNoUser;
    auto found = _Games.find(user->getGameID());
    if (found == _Games.end())
        return kLobbyNoGame;
    return found->second.getHost().getID() == user->getID() ? kLobbyDone : kLobbyNotHost;
}

User* GameProvider::getUser(unsigned id) const
{
    auto found = _Users.find(id);
    // An unknown id answers null, which the provider's own methods accept and refuse, so callers
    // may pass the result straight on.
    return found != _Users.end() ? found->second : nullptr;
}

bool GameProvider::_exist(const std::string& name) const
{
    for (const auto& [id, game] : _Games) {
        if (game.getName() == name)
            return true;
    }
    return false;
}

bool GameProvider::_exist(unsigned id) const
{
    return _Games.count(id) > 0;
}

// Must equal ClientLobby's kKind and kNumber: each client creates the same identity, so one
// message built with it suits them all.
const JWCID NetLobbyWrapper::kClientID{3333, 666};

NetLobbyWrapper::NetLobbyWrapper(unsigned number, const std::string& peer, GameProvider& provider,
                                 LobbyConnections& connections, CRPC& engine)
    : _sPeer(peer), _Provider(provider), _Connections(connections), _Engine(engine)
{
    Create(kKind, number);
    engine.SetOwner(this);
}

NetLobbyWrapper::~NetLobbyWrapper() = default;

// Builds the message once and sends the same bytes to each connection. It takes the connections'
// lock itself, so the caller must not hold it.
template <class... Args>
void NetLobbyWrapper::ToAll(RPCType type, const Args&... args)
{
    const std::vector<uint8_t> message = BuildRPC(kClientID, kClientID, type, args...);
    _Connections.lock();
    for (auto& [number, wrapper] : _Connections)
        wrapper->_Engine.Send(reinterpret_cast<const char*>(message.data()));
    _Connections.unlock();
}

// Selects connections by the game's current player list, so it must run before the game is
// removed. The caller holds the provider's mutex, which guards both that list and the `_pUser` of
// the other wrappers.
template <class... Args>
void NetLobbyWrapper::ToPlayers(const Game& game, RPCType type, const Args&... args)
{
    const std::vector<uint8_t> message = BuildRPC(kClientID, kClientID, type, args...);
    _Connections.lock();
    for (auto& [number, wrapper] : _Connections) {
        if (wrapper->_pUser != nullptr && game.getPlayers().count(wrapper->_pUser->getID()) > 0)
            wrapper->_Engine.Send(reinterpret_cast<const char*>(message.data()));
    }
    _Connections.unlock();
}

template <class... Args>
void NetLobbyWrapper::ToThis(RPCType type, const Args&... args)
{
    NotifyRPCAt(_Engine, kClientID, kClientID, type, args...);
}

// The order of the arguments must match ClientLobby::insertGame, which takes them as host id, game
// id, address, name, version, limit and extra.
void NetLobbyWrapper::sendGame(CRPC& engine, const Game& game)
{
    NotifyRPCAt(engine, kClientID, kClientID, kRpcInsertGame, game.getHost().getID(), game.getID(),
                game.getIP(), game.getName(), game.getVersion(), game.getLimit(), game.getExtra());
}

void NetLobbyWrapper::login(char* name)
{
    _Provider.lock();
    User* made = nullptr;
    // One user per connection: a second login is refused as the name in use, so the
    // connection's user stays who it was and no record is left behind without a connection.
    const int result = _pUser != nullptr ? kLobbyNameUsed : _Provider.login(name, _sPeer, &made);
    if (result == kLobbyDone) {
        _pUser = made;
        ToAll(kRpcUserLogin, made->getIP(), made->getName(), made->getID());
        // The newcomer gets the users first, then each game followed by its players, because its
        // mirror looks up a game's host and players by id. With the mutex held throughout, no
        // other connection's change can fall into the middle of this list.
        for (const auto& [id, user] : _Provider.getUsers())
            ToThis(kRpcUserLogin, user->getIP(), user->getName(), user->getID());
        for (const auto& [id, game] : _Provider.getGameMap()) {
            sendGame(_Engine, game);
            for (const auto& [playerId, player] : game.getPlayers())
                ToThis(kRpcUserJoinGame, game.getID(), playerId);
        }
    }
    _Provider.unlock();
    ToThis(kRpcLoginReturn, static_cast<unsigned>(result));
}

void NetLobbyWrapper::host(char* name, char* version, unsigned limit, char* extra)
{
    _Provider.lock();
    const int result = _Provider.host(_pUser, name, version, limit, extra);
    if (result == kLobbyDone) {
        // A successful host call has set the user's game id, so the index finds the new game and
        // does not insert an empty one.
        const Game& game = _Provider.getGameMap()[_pUser->getGameID()];
        const std::vector<uint8_t> message = BuildRPC(
            kClientID, kClientID, kRpcInsertGame, game.getHost().getID(), game.getID(),
            game.getIP(), game.getName(), game.getVersion(), game.getLimit(), game.getExtra());
        _Connections.lock();
        for (auto& [number, wrapper] : _Connections)
            wrapper->_Engine.Send(reinterpret_cast<const char*>(message.data()));
        _Connections.unlock();
    }
    _Provider.unlock();
    ToThis(kRpcHostReturn, static_cast<unsigned>(result));
}

void NetLobbyWrapper::join(unsigned gameId)
{
    _Provider.lock();
    const int result = _Provider.join(gameId, _pUser);
    // `_pUser` cannot be null here, since the provider refuses a null user. The change is
    // announced before the answer goes out below.
    if (result == kLobbyDone)
        ToAll(kRpcUserJoinGame, gameId, _pUser->getID());
    _Provider.unlock();
    ToThis(kRpcJoinReturn, static_cast<unsigned>(result));
}

// Under the provider's mutex.
int NetLobbyWrapper::leaveLocked()
{
    const int result = _Provider.leave(_pUser);
    if (result == kLobbyDone) {
        ToAll(kRpcUserLeaveGame, _pUser->getID());
    } else if (result == kLobbyHostLeaves) {
        // Kept in a variable because remove sets the user's game id back to 0.
        const unsigned gameId = _pUser->getGameID();
        // Notice 11 tells the players that their host is leaving. It goes out before remove, which
        // empties the player list that ToPlayers selects by.
        ToPlayers(_Provider.getGameMap()[gameId], kRpcMessageGame, 11u, gameId);
        if (_Provider.remove(_pUser) == kLobbyDone)
            ToAll(kRpcRemoveGame, _pUser->getID());
    }
    return result;
}

void NetLobbyWrapper::leave()
{
    _Provider.lock();
    const int result = leaveLocked();
    _Provider.unlock();
    ToThis(kRpcLeaveReturn, static_cast<unsigned>(result));
}

void NetLobbyWrapper::remove()
{
    _Provider.lock();
    // A connection without a login gives 0 here, but the provider then refuses the null user, so 0
    // is not announced.
    const unsigned user = _pUser != nullptr ? _pUser->getID() : 0;
    const int result = _Provider.remove(_pUser);
    if (result == kLobbyDone)
        ToAll(kRpcRemoveGame, user);
    _Provider.unlock();
    ToThis(kRpcRemoveReturn, static_cast<unsigned>(result));
}

void NetLobbyWrapper::launch()
{
    _Provider.lock();
    const int result = _Provider.launch(_pUser);
    if (result == kLobbyDone) {
        XJ_ASSERT(_pUser->getGameID() != 0);
        const unsigned gameId = _pUser->getGameID();
        // Notice 10 goes out while the game still has its players, and before the removal is
        // announced, because the clients read the launch address from their mirror's copy of the
        // game.
        ToPlayers(_Provider.getGameMap()[gameId], kRpcMessageGame, 10u, gameId);
        // A launched game leaves the lobby, and its players' game ids return to 0, so they can
        // host or join again.
        if (_Provider.remove(_pUser) == kLobbyDone)
            ToAll(kRpcRemoveGame, _pUser->getID());
    }
    _Provider.unlock();
    ToThis(kRpcLaunchReturn, static_cast<unsigned>(result));
}

void NetLobbyWrapper::receiveChatMesssage(char* line)
{
    ToAll(kRpcChatToClient, line);
}

void NetLobbyWrapper::connectionEnded()
{
    _Provider.lock();
    // Without a login there is nothing to undo, and a second call finds null and does nothing.
    if (_pUser != nullptr) {
        // The game is left first, so that the others hear of its end or the player's leaving
        // before the logout. The answer is dropped because the connection is gone.
        if (_pUser->getGameID() != 0)
            leaveLocked();
        // Read now, because logout deletes the record; the pointer is cleared under the same
        // mutex, so that ToPlayers on another connection cannot meet a deleted user.
        const unsigned id = _pUser->getID();
        _Provider.logout(_pUser);
        _pUser = nullptr;
        ToAll(kRpcUserLogout, id);
    }
    _Provider.unlock();
}
