// Two programs on one machine: a host in a child process and a client in this one find each
// other on 127.0.0.1, join and exchange guaranteed messages both ways.
#include "platform/dplay/direct_play_imp4.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/clock.h"
#include "support/free_port.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace Windows;
using namespace std::chrono_literals;
using Korva::IDirectPlayImp4;
using PlayerMap = std::map<DPID, std::string>;

// With flags 0 the list includes this program's own players. A player without a short name is
// entered with an empty one.
PlayerMap players(IDirectPlayImp4& dp, DWORD flags = 0)
{
    PlayerMap found;
    dp.EnumPlayers(
        nullptr,
        [](DPID id, DWORD, LPCDPNAME name, DWORD, LPVOID context) -> BOOL {
            (*static_cast<PlayerMap*>(context))[id] =
                name->lpszShortNameA != nullptr ? name->lpszShortNameA : "";
            return TRUE;
        },
        &found, flags);
    return found;
}

// A message from a player has system 0 and its text set; a system message has its type in `system`
// and, for a player who came or left, the id in `subject`.
struct Message {
    DPID from = 0;
    DPID to = 0;
    std::string text;
    DWORD system = 0;
    DPID subject = 0;
};

// The next message within `ms`, pumping the session meanwhile.
bool receive(IDirectPlayImp4& dp, Message& out, int ms)
{
    char buffer[1024];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Receive takes the room available and gives back the length, so this has to be set again
        // in each round.
        DWORD size = sizeof buffer;
        HRESULT result = dp.Receive(&out.from, &out.to, DPRECEIVE_ALL, buffer, &size);
        if (result == DP_OK) {
            // Callers may pass the same Message again, so what an earlier one left must go.
            out.system = 0;
            out.subject = 0;
            out.text.clear();
            if (out.from == DPID_SYSMSG) {
                // The type at the front of each system message says which structure may be read
                // from the buffer.
                out.system = reinterpret_cast<DPMSG_GENERIC*>(buffer)->dwType;
                if (out.system == DPSYS_CREATEPLAYERORGROUP)
                    out.subject = reinterpret_cast<DPMSG_CREATEPLAYERORGROUP*>(buffer)->dpId;
                if (out.system == DPSYS_DESTROYPLAYERORGROUP)
                    out.subject = reinterpret_cast<DPMSG_DESTROYPLAYERORGROUP*>(buffer)->dpId;
            } else {
                out.text.assign(buffer, size);
            }
            return true;
        }
        // Tested after the attempt, so a message already waiting is delivered even when the time
        // is up.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

// Takes a copy because the call wants writable bytes. The length leaves out the terminator, and
// the receiver goes by length too.
int send(IDirectPlayImp4& dp, DPID from, DPID to, std::string text)
{
    return dp.Send(from, to, DPSEND_GUARANTEED, text.data(), static_cast<DWORD>(text.size()));
}

// The child: hosts, answers the client's greeting, and ends when the client's player leaves.
// Its exit status tells what went wrong.
int runHost(int readyPipe)
{
    // Runs in the forked child, where gtest's checks would not reach the parent; each way of
    // failing therefore has its own exit code, from 10 to 17.
    IDirectPlayImp4* dp = new IDirectPlayImp4;
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DPSESSION_KEEPALIVE;
    desc.dwMaxPlayers = 32;
    char name[] = "Two programs";
    desc.lpszSessionNameA = name;
    if (dp->Open(&desc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS) != 0)
        return 10;
    char playerName[] = "Host";
    DPNAME dpName{};
    dpName.dwSize = sizeof dpName;
    dpName.lpszShortNameA = playerName;
    DPID me = 0;
    if (dp->CreatePlayer(&me, &dpName, nullptr, nullptr, 0, 0) != 0)
        return 11;
    char ready = 1;
    // Written only once the session is open and the host's player exists, so the client cannot
    // search too early or join an empty session.
    if (write(readyPipe, &ready, 1) != 1)
        return 12;

    DPID client = 0;
    bool greeted = false;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        Message m;
        if (!receive(*dp, m, 100))
            continue;
        // The host's own player is left out, so `client` holds only the one who joined.
        if (m.system == DPSYS_CREATEPLAYERORGROUP && m.subject != me)
            client = m.subject;
        if (m.system == 0 && m.text == "hello host") {
            // Also demands that the news of the join came before the first message from that
            // player.
            if (client == 0 || m.from != client || m.to != me)
                return 13;
            if (players(*dp) != PlayerMap{{me, "Host"}, {client, "Client"}})
                return 14;
            if (send(*dp, me, client, "hello client") != 0)
                return 15;
            greeted = true;
        }
        if (m.system == DPSYS_DESTROYPLAYERORGROUP && m.subject == client && client != 0) {
            dp->Release();
            // 16 means that the client left without its greeting having been handled.
            return greeted ? 0 : 16;
        }
    }
    return 17;
}

// The client, in this process.
void runClient()
{
    // Release runs on each way out, also when an ASSERT returns early, so that the host can see
    // the client leave.
    std::unique_ptr<IDirectPlayImp4, void (*)(IDirectPlayImp4*)> dp(
        new IDirectPlayImp4, [](IDirectPlayImp4* p) { p->Release(); });
    // Find the host.
    struct Found {
        bool any = false;
        DPSESSIONDESC2 desc{};
        std::string name;
    } found;
    auto callback = [](LPCDPSESSIONDESC2 desc, LPDWORD, DWORD flags, LPVOID context) -> BOOL {
        Found& f = *static_cast<Found*>(context);
        if (!(flags & DPESC_TIMEDOUT) && !f.any) {
            f.any = true;
            // The copy still holds the callback's name pointer, which is why the name is kept as a
            // string of its own; later code uses only guidInstance from it.
            f.desc = *desc;
            f.name = desc->lpszSessionNameA;
        }
        return TRUE;
    };
    DPSESSIONDESC2 search{};
    search.dwSize = sizeof search;
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!found.any && std::chrono::steady_clock::now() < deadline) {
        dp->EnumSessions(&search, 0, callback, &found,
                         DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS);
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(found.any);
    EXPECT_EQ(found.name, "Two programs");
    EXPECT_EQ(found.desc.guidInstance.Data1, htonl(INADDR_LOOPBACK));
    // Both processes have the same gServerPort, since it was set before the fork.
    EXPECT_EQ(found.desc.guidInstance.Data2, gServerPort);

    // Join and greet.
    DPSESSIONDESC2 join{};
    join.dwSize = sizeof join;
    // The instance found by the search carries the host's address and port and is all that the
    // join is given.
    join.guidInstance = found.desc.guidInstance;
    ASSERT_EQ(dp->Open(&join, DPOPEN_JOIN), 0);
    char playerName[] = "Client";
    DPNAME dpName{};
    dpName.dwSize = sizeof dpName;
    dpName.lpszShortNameA = playerName;
    DPID me = 0;
    ASSERT_EQ(dp->CreatePlayer(&me, &dpName, nullptr, nullptr, 0, 0), 0);
    // The remote flag leaves out the player just created, so only the host's remains.
    PlayerMap remote = players(*dp, DPENUMPLAYERS_REMOTE);
    ASSERT_EQ(remote.size(), 1u);
    const DPID hostPlayer = remote.begin()->first;
    EXPECT_EQ(remote.begin()->second, "Host");
    ASSERT_EQ(send(*dp, me, hostPlayer, "hello host"), 0);

    Message answer;
    bool answered = false;
    deadline = std::chrono::steady_clock::now() + 10s;
    while (!answered && std::chrono::steady_clock::now() < deadline)
        answered = receive(*dp, answer, 100) && answer.system == 0;
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.text, "hello client");
    EXPECT_EQ(answer.from, hostPlayer);
    EXPECT_EQ(answer.to, me);
}

TEST(DplayTwoPrograms, FindJoinAndExchangeGuaranteedMessagesBothWays)
{
    // Everything down to the fork is inherited by the child, so both sides agree on the game name
    // and the ports.
    host::clock::useReal();
    std::strcpy(gGameName, "Sunderlines");
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    gEnumerationTargetPort = FreeUdpPort();
    gServerPort = FreeUdpPort();
    gEnumerationPort = 0;

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Kills the child if it hangs inside a call, where runHost's own 20-second limit is not
        // looked at.
        alarm(30);
        close(ready[0]);
        // The child must not return into gtest, and _exit also keeps it from flushing output
        // buffers copied from the parent.
        _exit(runHost(ready[1]));
    }
    // With the parent's copy closed, a child that dies early ends the pipe: poll wakes, read gives
    // 0 and hostUp is false without waiting the full 10 seconds.
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char byte = 0;
    bool hostUp = poll(&waiting, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);

    if (hostUp)
        runClient();
    // Leaving (or failing) lets the host finish.
    if (HasFatalFailure())
        kill(child, SIGKILL);
    // Done before the checks below, which may leave the test early.
    gServerPort = 25712;
    gEnumerationTargetPort = 25713;
    gEnumerationPort = 25711;
    std::strcpy(gEnumerationTarget, "255.255.255.255");

    int status = 0;
    pid_t waited = 0;
    // 200 rounds of 100 ms give the host about 20 seconds to end by itself.
    for (int i = 0; i < 200 && waited == 0; ++i) {
        waited = waitpid(child, &status, WNOHANG);
        if (waited == 0)
            std::this_thread::sleep_for(100ms);
    }
    if (waited == 0) {
        kill(child, SIGKILL);
        // Collects the killed child so that it does not stay behind as a zombie.
        waitpid(child, &status, 0);
        FAIL() << "the host program did not finish";
    }
    ASSERT_TRUE(hostUp);
    // False when the child was ended by a signal, in which case it has no exit code to compare.
    ASSERT_TRUE(WIFEXITED(status));
    // Otherwise the number is runHost's code; 14, for example, means that its player list was not
    // the expected pair.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
