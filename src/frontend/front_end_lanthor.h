#pragma once

#include "frontend/front_end_page_base.h"
#include "lobby/client_lobby.h"
#include "lobby/game_provider.h"
#include "lobby/lobby_threads.h"
#include "platform/win32/windows_types.h"
#include "ui/new_list_box.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CDropDown;
class CEditBox;
class CFont;
class CNewListBox;
class CQZBtn;

// One row of the online lobby's games list: the name shortened to 150 pixels.
class CCurrentGamesListEntry : public CNewListBoxEntry {
public:
    static constexpr int kNameWidth = 150;
    static constexpr int kBandWidth = 130;

    CCurrentGamesListEntry(CFont* font, const char* name, int id);
    ~CCurrentGamesListEntry() override;
    CCurrentGamesListEntry(const CCurrentGamesListEntry&) = delete;
    CCurrentGamesListEntry& operator=(const CCurrentGamesListEntry&) = delete;

    void ScaleString(const char* name);
    bool IsWithin(int x, int y);
    bool Within(int x, int y) override { return IsWithin(x, y); }
    int GetWidth() override;
    int GetHeight() override;
    int Draw(CQZDrawType type) override;
    CQZReturnType Update(CQZEvent* event) override;

    int _nGameID;
    CFont* _pFont;
    bool _bSelected = false;
    char* _pFullName;
    char* _pDisplayName;
    std::string _sName;
};

// Page 13: the online lobby. Worker threads list the channels, print the status lines and
// change channel; they never touch a widget: they queue message boxes, chat lines and their
// wishes for the buttons and lists, which the main thread carries out in Update.
class CFrontEndLanthor : public CFrontEndPageBase {
public:
    static constexpr unsigned kNoGame = 0xFFFFFFFFu;
    static constexpr size_t kHeaderSize = 256;
    static constexpr size_t kTextSize = 4096;
    static unsigned short DefaultChatTextColor;

    explicit CFrontEndLanthor(const char* background = nullptr);
    ~CFrontEndLanthor() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 13; }
    int GetNext() override { return _nNext; }

    void AddChatString(const char* text, int, bool, unsigned colour);
    void AddMessageBoxParams(const char* text, int seconds, const char* header);
    void ClearAllMessageBoxParams();
    void ProcessMessageBoxQueue();
    void ConnectLanthorThread();
    int ConnectLanthor();
    void ConnectLanthorStatus();
    // `timedOut` tells whether the directory did not answer in time.
    int ListLanthorChannels(bool* timedOut = nullptr);
    void ChangeChannel(std::string channel);
    int DecodeMessage(ClientLobby::ClientLobbyMessage message);
    void ListGamesLanthor();
    void ListLanthorUsers();
    void UpdateGameInfo();
    bool CheckVersions();
    void HostLanthorGame();
    void JoinLanthorGame();
    void SendChatMessage();
    void InitButtons();
    void InitListBoxes();
    void CreateCurrentGamesList();
    void CreatePlayerList();
    void CreateGameInfo();

    static Windows::DWORD TheConnectionThread(void* page);
    static Windows::DWORD TheConnectionStatusThread(void* page);
    static Windows::DWORD myDispatcher(void* page);

    // Whether a worker thread of the page still runs.
    bool ChangingChannel() const { return _hDispatcher.load() != nullptr; }
    bool Connecting() const { return _hConnection.load() != nullptr; }

    std::string _sServerHost;
    std::string _sGameName;
    std::string _sBoxHeader;
    std::string _sNoChannel;
    uint32_t _nServerPort = 0;
    CQZBtn* _pHost = nullptr;
    CQZBtn* _pJoin = nullptr;
    CQZBtn* _pBack = nullptr;
    int _nNext = -1;
    ClientLobby* _pClientLobby = nullptr; // under the lobby lock
    CWindowsThreadSafeObject _LobbyLock, _GamesLock, _InfoLock;
    Game _SelectedGame;
    std::string _sCurrentChannel;
    std::string _sRequestedChannel;
    CCurrentGamesListEntry* _pSelectedRow = nullptr;
    CNewListBox* _pPlayers = nullptr;
    CNewListBox* _pChat = nullptr;
    CNewListBox* _pGames = nullptr;
    CNewListBox* _pGameInfo = nullptr;
    CEditBox* _pEdit = nullptr;
    CDropDown* _pChannels = nullptr;
    std::atomic<bool> _bStatusRunning{false};
    unsigned _nSelectedGame = kNoGame;
    std::atomic<Windows::HANDLE> _hDispatcher{nullptr};
    std::atomic<Windows::HANDLE> _hConnection{nullptr};
    std::atomic<Windows::HANDLE> _hStatus{nullptr};
    CWindowsThreadSafeObject _QueueLock;

private:
    struct BoxRequest {
        char header[kHeaderSize];
        char text[kTextSize];
        int32_t seconds;
    };
    struct ChatLine {
        std::string text;
        unsigned colour;
    };
    // What the workers asked of the main thread.
    enum Wish : int {
        kNoWish = -1,
        kDisable = 0,
        kEnable = 1
    };

    void FlushChat();
    void ApplyWishes();
    void DropClient();
    void WaitFor(const std::atomic<Windows::HANDLE>& handle);
    std::string Text(const char* key);
    void Box(const char* key, int seconds = 4);

    std::deque<BoxRequest> _Boxes;             // under the queue lock
    std::vector<ChatLine> _PendingChat;        // under the queue lock
    std::vector<std::string> _PendingChannels; // under the queue lock
    bool _bChannelsListed = false;             // under the queue lock
    std::atomic<int> _nHostWish{kNoWish};
    std::atomic<int> _nJoinWish{kNoWish};
    std::atomic<bool> _bRebuildWish{false};
    std::atomic<bool> _bBackToNoChannel{false};
    bool _bLoggedIn = false; // under the lobby lock
};
