#pragma once

#include "engine/return_type.h"

#include <cstdint>
#include <string>
#include <vector>

class CQZEvent;
class CQZNetEvent;

// Stand-ins for the game session over DirectPlay and the network facade, until they land: the
// least that the events, the clock and the game client ask of them. With no session object,
// or one that is not connected, the game is single-player and this machine is the host.

// The session object. A test derives from it to play a connected host or client.
class CDirectPlay {
public:
    CDirectPlay() = default;
    CDirectPlay(const CDirectPlay&) = delete;
    CDirectPlay& operator=(const CDirectPlay&) = delete;
    virtual ~CDirectPlay() = default;

    // Its answer to events for all objects while a game runs.
    virtual CQZReturnType Update(CQZEvent*) { return kNotHandled; }
    // Sends one network copy to all players.
    virtual void SendEvent(CQZNetEvent*) {}
    // A ping arrived from the player of that row.
    virtual void HandlePing(int) {}

    bool _bConnected = false;  // a session is open (hosted or joined)
    bool _bHost = false;
    int _nPlayers = 1;

    // The session's player table by row: each player's country and name.
    struct Player {
        int32_t country = 0;
        std::string name;
    };
    std::vector<Player> _Players;
    // This machine's player number (its row in the table).
    int _nLocalPlayer = 0;
    // The network watches for players joining the game being started.
    bool _bCheckForPlayers = false;
};

// The network facade.
class CNetwork {
public:
    // False only while a session is connected and this machine is not its host.
    static bool IsHost();
    // The session object exists and is connected.
    static bool IsConnected();
    // The session object exists and has more than one player.
    static bool IsMultiPlayer();
    // To all players, through the session object; nothing without one.
    static void SendEvent(CQZNetEvent* event);
    static void HandlePing(int index);
    // The name of the player who plays that country; null when nobody does.
    static const char* GetPlayerName(int32_t country);
    // This machine's player number: 0 without a session.
    static int GetLocalPlayer();
    // The country of a player number; 0 for a number the table does not hold.
    static int32_t GetPlayerCountry(int player);
    static void EnableCheckForPlayers();
    static void DisableCheckForPlayers();

    // The session object, or none.
    static CDirectPlay* pDP;
};
