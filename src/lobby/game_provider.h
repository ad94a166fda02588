#pragma once

#include "lobby/lobby_threads.h"
#include "lobby/rpc.h"

#include <map>
#include <string>

// A lobby channel's users and games, and the rules every request is decided by; the channel
// server keeps the authoritative one, the lobby client a mirror.

class User {
public:
    User() = default;
    User(unsigned id, const std::string& name, const std::string& address, unsigned gameId)
        : _sAddress(address), _sName(name), _nGameID(gameId), _nID(id)
    {
    }
    virtual ~User() = default;
    User(const User&) = default;
    User& operator=(const User&) = default;

    const std::string& getIP() const { return _sAddress; }
    const std::string& getName() const { return _sName; }
    unsigned getGameID() const { return _nGameID; }
    unsigned getID() const { return _nID; }
    void setGameID(unsigned id) { _nGameID = id; }

private:
    std::string _sAddress = "Invalid ip";
    std::string _sName = "Invalid user";
    unsigned _nGameID = 0;
    unsigned _nID = 0;
};

// Users by id; the records are owned elsewhere, and no two have the same name.
class Users : public std::map<unsigned, User*> {
public:
    User* add(User* user);
    bool remove(User* user);
    bool exist(const User* user) const;
};

class Game {
public:
    Game() = default;
    virtual ~Game() = default;
    Game(const Game&) = default;
    Game& operator=(const Game&) = default;

    int host(unsigned id, User* user, const std::string& name, const std::string& version,
             unsigned limit, const std::string& extra);
    int join(User* user);
    int leave(User* user);
    void removeAllJoinedUsers();

    const std::string& getIP() const { return _Host.getIP(); }
    const std::string& getName() const { return _sName; }
    const std::string& getVersion() const { return _sVersion; }
    const std::string& getExtra() const { return _sExtra; }
    const User& getHost() const { return _Host; }
    const Users& getPlayers() const { return _Players; }
    unsigned getLimit() const { return _nLimit; }
    unsigned getID() const { return _nID; }

private:
    std::string _sName, _sVersion, _sExtra;
    User _Host;
    Users _Players;
    unsigned _nLimit = 0;
    unsigned _nID = 0;
};

// Result codes of the provider's requests.
enum LobbyResult : int {
    kLobbyDone = 0,
    kLobbyGameExists = 1,
    kLobbyLimit = 2,
    kLobbyNoGame = 3,
    kLobbyNoPlayers = 4,
    kLobbyHostLeaves = 5,
    kLobbyInGame = 7,
    kLobbyNotPlayer = 8,
    kLobbyNotHost = 9,
    kLobbyNameUsed = 12,
    kLobbyNoUser = 14,
};

// Whoever uses it holds its mutex.
class GameProvider {
public:
    explicit GameProvider(unsigned gameLimit = 0) : _nGameLimit(gameLimit) {}
    virtual ~GameProvider();
    GameProvider(const GameProvider&) = delete;
    GameProvider& operator=(const GameProvider&) = delete;

    int login(const std::string& name, const std::string& address, User** made = nullptr);
    int login(const std::string& name, const std::string& address, unsigned id,
              User** made = nullptr);
    // A user still in a game leaves it first (its hosted game goes), so no game keeps the
    // record.
    bool logout(User* user);
    int host(User* user, const std::string& name, const std::string& version, unsigned limit,
             const std::string& extra);
    int host(User* user, const std::string& name, const std::string& version, unsigned limit,
             unsigned id, const std::string& extra);
    int join(unsigned gameId, User* user);
    int leave(User* user);
    int remove(User* user);
    int launch(User* user);
    User* getUser(unsigned id) const;
    bool _exist(const std::string& name) const;
    bool _exist(unsigned id) const;

    std::map<unsigned, Game>& getGameMap() { return _Games; }
    Users& getUsers() { return _Users; }
    void lock() { _Mutex.lock(); }
    void unlock() { _Mutex.unlock(); }

private:
    std::map<unsigned, Game> _Games;
    unsigned _nGameLimit;
    unsigned _nNextGameID = 1000;
    unsigned _nNextUserID = 1000;
    Mutex _Mutex{"Gameprovider mutex"};
    Users _Users;
};

class NetLobbyWrapper;

// A channel server's connections, each served by its wrapper.
class LobbyConnections : public std::multimap<int, NetLobbyWrapper*>, public Mutex {
public:
    LobbyConnections() : Mutex("ThreadSafeMultiMap Mutex") {}
};

// The channel server's side of one connection: its procedures apply a request to the
// provider, tell the channel and answer the requester.
class NetLobbyWrapper : public CJWIdentity {
public:
    static constexpr int kKind = 3334;
    static const JWCID kClientID; // the lobby client, (3333, 666)

    NetLobbyWrapper(unsigned number, const std::string& peer, GameProvider& provider,
                    LobbyConnections& connections, CRPC& engine);
    ~NetLobbyWrapper() override;

    void host(char* name, char* version, unsigned limit, char* extra);
    void join(unsigned gameId);
    void leave();
    void remove();
    void launch();
    void login(char* name);
    void receiveChatMesssage(char* line);

    // The connection ended: its user leaves its game and logs out, and the channel hears of it.
    void connectionEnded();

    CRPC& Engine() { return _Engine; }
    User* LoggedIn() const { return _pUser; }

private:
    template <class... Args>
    void ToAll(RPCType type, const Args&... args);
    template <class... Args>
    void ToPlayers(const Game& game, RPCType type, const Args&... args);
    template <class... Args>
    void ToThis(RPCType type, const Args&... args);
    void sendGame(CRPC& engine, const Game& game);
    int leaveLocked();

    std::string _sPeer;
    GameProvider& _Provider;
    LobbyConnections& _Connections;
    CRPC& _Engine;
    User* _pUser = nullptr;
};
