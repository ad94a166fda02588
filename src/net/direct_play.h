#pragma once

#include "engine/return_type.h"
#include "events/event_arg_types.h"
#include "net/network_group.h"
#include "platform/dplay/dplay.h"
#include "platform/dplay/mp_events.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQZEvent;
class CQZNetEvent;

inline constexpr int kMaxPlayers = 32;
inline constexpr int kMaxFoundSessions = 32;
inline constexpr int kNetworkGroups = 10;
inline constexpr Windows::DWORD kGameVersionNumber = 200107;

extern const Windows::GUID APP_GUID;

// One row of the player table.
struct DPPLAYER {
    Windows::DPID dpid = 0; // 0 for an empty row
    uint32_t playerWord = 0;
    std::string name; // the player's short name; empty for an empty row
    uint32_t flags = 0;
    int32_t country = -1; // -1 when none
    bool booted = false;
    bool started = false;
    // Receives this machine's chat lines; every row does until the local player says otherwise.
    bool recipient = true;
    int32_t lag = 0;
};

struct DPPLAYERS {
    DPPLAYER rows[kMaxPlayers];
    DPPLAYER& operator[](int index) { return rows[index]; }
    const DPPLAYER& operator[](int index) const { return rows[index]; }
};

// The game session: finds, hosts and joins games over the DirectPlay interface, keeps the table
// of players (the same order on every machine), sends this machine's events to the others and
// receives theirs.
class CDirectPlay {
public:
    // A session over the platform's transport.
    CDirectPlay();
    // A session over the given interfaces, which it then owns (a test's transport).
    CDirectPlay(Windows::IDirectPlay4* transport, Windows::IDirectPlayLobby3* lobby);
    CDirectPlay(const CDirectPlay&) = delete;
    CDirectPlay& operator=(const CDirectPlay&) = delete;
    virtual ~CDirectPlay();

    void ShutdownConnection();

    // Finding and opening a session.
    bool GetServiceProviders();
    bool ConnectSP(short slot, unsigned long mode, const char* address);
    int GetSessions();
    bool Host(const char* name, const char* unused);
    int Join(const char* name, unsigned long session);
    void ClearPlayers();

    // The player table.
    bool EnumPlayer();
    void AddPlayer(int index);
    void StorePlayerData(const DPPLAYERSend* row);
    void RemovePlayerData(int index, bool resend);
    bool RemovePlayer(Windows::DPID id);
    void StoreNewCountryID(int32_t country);
    void SendCountry();
    void SendConfirmedCountry(Windows::DPID id);
    void CountryControl();
    void SendScenarioFile(const char* name, int seed);
    // The row of a DPID, or -1.
    int RowOf(Windows::DPID id) const;

    // The start-of-game handshake.
    void SendStartGame();
    // The player groups 0 to 9 that the console makes; other numbers are ignored (false).
    // Creating replaces the group of that number, and needs an open session.
    bool CreateGroup(const char* name, int group);
    // Closes the group when there is one; true for every number from 0 to 9.
    bool CloseGroup(int group);
    // What the group does, when there is one: false when there is none or the transport
    // refused.
    bool SendMessageToGroup(const char* text, int group);
    bool AddPlayerToGroup(Windows::DPID player, int group);
    bool RemovePlayerFromGroup(Windows::DPID player, int group);
    void CheckForPlayers();
    void SendStartGameMessage();
    void DisablePlayersToJoin();

    // Sending and receiving. A test's session records instead of sending.
    virtual void SendEvent(CQZNetEvent* event);
    void SendEvent(CQZNetEvent* event, Windows::DPID to);
    bool SendData(unsigned long size, const void* data);
    bool SendData(unsigned long size, const void* data, Windows::DPID to);
    void Receive();
    void ReceiveTick();
    void ReceiveMessage();
    void HandleSystemMessage(const void* message, unsigned long size, Windows::DPID from,
                             Windows::DPID to);
    // Who may send what: whether a received event from that player is posted. Logs what it
    // drops. An accepted event carries the sender's row as its origin player.
    bool Accept(CQZEvent* event, Windows::DPID from);
    // The sender runs on the host's machine.
    bool IsHostPlayer(Windows::DPID id) const;

    // The session's part of the fan-out to all objects; a test's session may answer instead.
    virtual CQZReturnType Update(CQZEvent* event);

    // Ping and lag. A ping names this machine's row, so none goes out before the table holds
    // that row; true when one went out.
    bool SendPing();
    void HandlePing(int index);
    bool CheckLag(int pollTicks, int nowTicks);

    int _nSessions = 0;
    Windows::DPSESSIONDESC2 _FoundSessions[kMaxFoundSessions] = {};
    std::string _FoundNames[kMaxFoundSessions];
    bool _bCheckForPlayers = false;
    bool _bHost = false;
    bool _bConnected = false;
    Windows::DPID _LocalDPID = 0;
    int _nLocalPlayer = 0;
    uint32_t _nServiceProviders = 0;
    std::vector<uint8_t> _ServiceProviderBlocks[4];
    Windows::HRESULT _LastResult = 0;
    DPPLAYERS _Players;
    int _nPlayers = 1;
    Windows::DPSESSIONDESC2 _SessionDesc = {};
    Windows::IDirectPlay4* _pDirectPlay = nullptr;
    Windows::IDirectPlayLobby3* _pLobby = nullptr;
    bool _bPlayersChanged = false;
    MPEventID _hPlayerEvent = nullptr;
    std::unique_ptr<CNetWorkGroup> _pGroups[kNetworkGroups];
    // How many received events Accept dropped.
    int _nDropped = 0;

private:
    void SetSessionDesc(Windows::DWORD flags);
    bool CreateLocalPlayer(const char* name);
    void ResetRows();
    bool Drop(CQZEvent* event, Windows::DPID from, const char* why);
    std::string _SessionName;
};

// The network debug log: takes a format like printf and writes nothing.
inline void netlog(const char*, ...) {}
