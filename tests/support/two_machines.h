#pragma once

// Two programs on 127.0.0.1 over the real transport: the host runs in a child process of the
// test, the client in the test's own. The child tells the test through a pipe once it hosts.

#include "events/event_classes.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "support/free_port.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test_support {

// The session goes to 127.0.0.1 on ports that nobody held a moment ago.
inline void UseLoopback(const char* gameName)
{
    std::strcpy(gGameName, gameName);
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    gEnumerationTargetPort = FreeUdpPort();
    gServerPort = FreeUdpPort();
    gEnumerationPort = 0;
}

// An empty folder named after the test and this process, for the two machines' own folders.
inline std::filesystem::path FreshFolder(const std::string& name)
{
    const std::filesystem::path root =
        std::filesystem::absolute(name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
}

// The game's own settings again.
inline void RestoreNetworkSettings()
{
    gServerPort = 25712;
    gEnumerationTargetPort = 25713;
    gEnumerationPort = 25711;
    std::strcpy(gEnumerationTarget, "255.255.255.255");
}

// Forks the host: `host` runs in the child with the pipe end it writes to once it hosts
// (`TellHostIsUp`), and its answer is the child's exit status; the child is stopped after
// `seconds`. Answers the child once it is up, else -1.
inline pid_t StartHost(const std::function<int(int ready)>& host, unsigned seconds = 60)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        alarm(seconds);
        close(ready[0]);
        _exit(host(ready[1]));
    }
    close(ready[1]);
    char byte = 0;
    const bool up = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!up) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// In the host: the session is open.
inline bool TellHostIsUp(int ready)
{
    const char byte = 1;
    return write(ready, &byte, 1) == 1;
}

// In the host: opens the session with the empty player list the host's page starts with, and
// tells the test. Answers 0, else the child's exit status for what failed.
inline int OpenSession(int ready)
{
    CDirectPlay* session = CNetwork::pDP;
    if (!session->Host("Host", nullptr))
        return 10;
    session->ClearPlayers();
    session->EnumPlayer();
    if (!TellHostIsUp(ready))
        return 11;
    return 0;
}

// Runs `frame` 2 ms apart until `done`; false once `limit` has passed first.
inline bool RunFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                           std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// In the host, once the client has joined: the host's row plays `hostCountry`, the other
// `clientCountry`, and both players enter the game.
inline bool SeatPlayers(const std::function<void()>& frame, CQZCountryID hostCountry,
                        CQZCountryID clientCountry)
{
    using namespace std::chrono_literals;
    CDirectPlay* session = CNetwork::pDP;
    if (!RunFramesUntil(
            frame,
            [session] {
                session->EnumPlayer();
                return session->_nPlayers == 2;
            },
            20s))
        return false;
    for (int row = 0; row < 2; ++row)
        session->_Players[row].country =
            row == session->_nLocalPlayer ? hostCountry : clientCountry;
    for (int row = 0; row < 2; ++row)
        session->AddPlayer(row);
    return true;
}

// In the client: the host has seen it, given it `country` and sent the player table.
inline bool AwaitSeat(const std::function<void()>& frame, CQZCountryID country)
{
    using namespace std::chrono_literals;
    return RunFramesUntil(
        frame,
        [country] {
            return CNetwork::pDP->_nPlayers == 2 &&
                   CNetwork::GetPlayerCountry(CNetwork::GetLocalPlayer()) == country;
        },
        20s);
}

// In the client: keeps the row of the session's player table that the host sent.
inline void StorePlayerRow(CQZEvent* event)
{
    const auto* record = static_cast<const CQZSendPlayerEventData*>(event->GetData());
    DPPLAYERSend row{};
    std::memcpy(&row, &record->value20, sizeof row);
    CNetwork::pDP->StorePlayerData(&row);
}

// A front end for games that need no lobby: the client learns the player table from the host.
inline CQZReturnType LearnPlayerTable(CQZEvent* event)
{
    if (event->GetType() != CQZEVT_PLAYER_DATA || CNetwork::IsHost())
        return kNotHandled;
    StorePlayerRow(event);
    return kHandled;
}

// The client looks for the host's session; true once it has found that one.
inline bool FindHost()
{
    using namespace std::chrono_literals;
    CDirectPlay* session = CNetwork::pDP;
    session->_nSessions = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session->_nSessions == 0 && std::chrono::steady_clock::now() < deadline) {
        session->GetSessions();
        session->ReceiveTick();
        std::this_thread::sleep_for(10ms);
    }
    return session->_nSessions == 1;
}

// The client finds the host's session and joins it as `name`.
inline bool JoinHost(const char* name)
{
    return FindHost() && CNetwork::pDP->Join(name, 0) == 0;
}

// Runs `frame` until the host has ended, for at most `tries` frames 20 ms apart, then stops it;
// answers its wait status.
inline int AwaitHost(pid_t child, const std::function<void()>& frame, int tries = 1500)
{
    int status = 0;
    pid_t waited = 0;
    for (int i = 0; i < tries && waited == 0; ++i) {
        frame();
        waited = waitpid(child, &status, WNOHANG);
        if (waited == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (waited == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    return status;
}

} // namespace test_support
