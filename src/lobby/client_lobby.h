#pragma once

#include "lobby/bsocket.h"
#include "lobby/channel_directory.h"
#include "lobby/game_provider.h"
#include "lobby/lobby_threads.h"
#include "lobby/rpc.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

// The game's side of the online lobby, one per channel: finds the channel server through the
// directory, holds the connection and its procedure engine, sends the player's requests, keeps
// a mirror of the channel and queues answers and notices for the page.
class ClientLobby : public CJWIdentity {
public:
    static constexpr int kKind = 3333;
    static constexpr int kNumber = 666;
    // How long waitForID waits for the channel server's identity, in host-clock ms.
    static constexpr unsigned kIdentityWaitMs = 10000;
    // How long destruction waits for queued requests to be written.
    static constexpr unsigned kFlushMs = 500;
    // The directory exchanges' time-out; tests shorten it.
    static inline std::atomic<unsigned> sDirectoryTimeoutMs{kDirectoryTimeoutMs};
    // A chat line is cut so that its message stays under the sending limit.
    static constexpr size_t kMaxChatLine = kRpcMaxSendSize - 1 - 29;

    struct ClientLobbyMessage {
        int code = -1;
        int value = -1;
    };

    explicit ClientLobby(unsigned maximumFrame);
    ~ClientLobby() override;

    unsigned connect(const char* host, unsigned port, const char* gameName, const char* channel);
    // True when the exchange failed.
    bool getChannelList(const char* host, unsigned port, const char* gameName);
    // Whether the last channel list failed for want of an answer in time.
    bool channelListTimedOut() const { return _bListTimedOut; }
    std::vector<std::string> returnChannelList();
    bool start();
    // False after kIdentityWaitMs without the identity, or once the reader stopped.
    bool waitForID();
    void login(const char* name);
    void host(const char* gameName, const char* version, unsigned playerLimit, const char* extra);
    void join(unsigned gameId);
    void launch();
    int sendChatMessage(std::string& line);
    ClientLobbyMessage popMessage();

    void lock() { _Mirror.lock(); }
    void unlock() { _Mirror.unlock(); }
    std::map<unsigned, Game>& getGameMap() { return _Mirror.getGameMap(); }
    Users& getUsers() { return _Mirror.getUsers(); }

    // Under lock().
    bool _bChatWaiting = false;
    std::string _sLastChat;
    std::string _sLaunchAddress;
    const std::string& getUserName() const { return _sUserName; }
    bool isConnected() const { return _bConnected.load(); }

    CRPC& Engine() { return _Engine; }
    CJWIdentity& Wrapper() { return _netLobbyWrapper; }

    // Procedures the channel server calls.
    void hostReturn(unsigned result);
    void joinReturn(unsigned result);
    void leaveReturn(unsigned result);
    void removeReturn(unsigned result);
    void launchReturn(unsigned result);
    void loginReturn(unsigned result);
    void setNetLobbyWrapperID(unsigned number);
    void insertGame(unsigned hostUserId, unsigned gameId, char* address, char* name, char* version,
                    unsigned playerLimit, char* extra);
    void removeGame(unsigned hostUserId);
    void userJoinGame(unsigned gameId, unsigned userId);
    void userLeaveGame(unsigned userId);
    void userLogout(unsigned userId);
    void userLogin(char* address, char* name, unsigned userId);
    void messageGame(unsigned notice, unsigned gameId);
    void receiveChatMessage(char* line);

private:
    void queue(int code, int value);

    CJWIdentity _netLobbyWrapper;
    Bsocket _Socket{0, true};
    ThreadSafeList<ClientLobbyMessage> _Results;
    CRPC _Engine;
    PSemaphore _Identity{0, "Noname semaphore"};
    GameProvider _Mirror{0};
    std::vector<std::string> _Channels;
    bool _bListTimedOut = false;
    std::string _sUserName;
    std::atomic<bool> _bConnected{false};
    std::atomic<bool> _bStarted{false};
};
