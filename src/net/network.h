#pragma once

#include "net/direct_play.h"

#include <cstdint>

// The network facade: owns the one session object and answers the host question for single-
// and multiplayer games alike. With no session object, or one that is not connected, the game
// is single-player and this machine is the host.
class CNetwork {
public:
    // Method 0 creates the session object at once.
    explicit CNetwork(int method = 0);
    virtual ~CNetwork();

    static bool CreateDirectPlay();
    // False only while a session is connected and this machine is not its host.
    static bool IsHost();
    static bool AmITheHost();
    // The session object exists and is connected.
    static bool IsConnected();
    // The session object exists and has more than one player.
    static bool IsMultiPlayer();
    static void EnableCheckForPlayers();
    static void DisableCheckForPlayers();
    // To all players, or to one, through the session object; nothing without one.
    static void SendEvent(CQZNetEvent* event);
    static void SendEvent(CQZNetEvent* event, unsigned long dpid);
    // This machine's ping, once the session's table holds its row; true when one went out.
    static bool SendPing();
    static void HandlePing(int index);
    static bool CheckLag(int pollTicks, int nowTicks);
    // The name of the player who plays that country; null when nobody does.
    static const char* GetPlayerName(int32_t country);
    // This machine's row in the player table: 0 without a session.
    static int GetLocalPlayer();
    // The country of a row; 0 for a row the table does not hold.
    static int32_t GetPlayerCountry(int player);

    bool Host(const char* name, const char* unused);
    int Join(const char* name, unsigned long session);
    int GetSessions();
    void SetNumOfSessions(int count);
    int GetNumOfSessions();
    bool ConnectSP(short slot, unsigned long mode, const char* address);
    bool GetServiceProviders();
    bool EnumPlayer(void* unused);
    void ClearPlayers();
    bool RemovePlayer(unsigned long dpid);
    bool CheckForPlayers(void* unused);
    void SendStartGame();
    void SendScenarioFile(const char* name, int seed);
    void SendConfirmedCountry(unsigned long dpid);
    void CountryControl();
    // Deletes the session object.
    void ShutDown();

    // The session object, or none.
    static CDirectPlay* pDP;
};

extern CNetwork* gpNetwork;
