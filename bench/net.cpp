// The game session's traffic: events per second from a client to a host in another process on
// 127.0.0.1, and a 2 MB scenario through the lobby's file transfer between two sessions.
#include "../tests/net/fake_transport.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "events/event_classes.h"
#include "events/scheduler.h"
#include "net/file_transfer.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/clock.h"
#include "support/free_port.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace net_test;

// Two ways of moving events are timed. The first forks a host process that runs Echo, joins it
// from the parent, and sends pings in batches, waiting for one answer after each. The second keeps
// both sessions in one process and moves messages by hand between two FakeTransport lines. In
// both, received events come out of the global gEventScheduler, and whoever pops an event deletes
// it. CNetwork::pDP names the current session, so the second benchmark switches it before either
// side acts.
constexpr int kBatch = 100;

// The host: answers every batch of pings with one ping of its own.
[[noreturn]] void Echo(int readyPipe)
{
    ResetGame();
    CNetwork::CreateDirectPlay();
    CDirectPlay* session = CNetwork::pDP;
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers it inherited from the parent.
    if (!session->Host("Host", nullptr))
        _exit(1);
    session->ClearPlayers();
    session->EnumPlayer();
    char ready = 1;
    // This byte tells the parent that hosting has begun, so it is written only after the session
    // and its player rows are set up.
    if (write(readyPipe, &ready, 1) != 1)
        _exit(2);
    int received = 0;
    for (;;) {
        session->Receive();
        session->EnumPlayer();
        while (CQZEvent* event = gEventScheduler.Pop()) {
            // Only pings are counted, and the count runs on across batches: answers go out on ping
            // 100, 200 and so on. This matches a client that sends exactly kBatch pings before it
            // waits.
            if (event->GetType() == CQZEVT_PING && ++received % kBatch == 0) {
                CQZIntEvent answer(CQZEVT_PING, BASIC_CLIENT, 0);
                CQZNetEvent copy(&answer);
                session->SendEvent(&copy);
            }
            delete event;
        }
        gEventScheduler.EmptyExternalList();
    }
}

void BM_EventsBetweenTwoProcesses(benchmark::State& state)
{
    host::clock::useReal();
    // The name and ports are set before the fork so that both processes hold the same values.
    std::strcpy(gGameName, "Bench");
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    gEnumerationTargetPort = FreeUdpPort();
    gServerPort = FreeUdpPort();
    gEnumerationPort = 0;
    int ready[2];
    if (pipe(ready) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Echo never returns, so the alarm ends the child after 120 seconds even if the parent
        // dies before killing it.
        alarm(120);
        close(ready[0]);
        Echo(ready[1]);
    }
    // The parent must close its own write end; otherwise the read below would block forever,
    // instead of returning 0, when the child exits before it is ready.
    close(ready[1]);
    char byte = 0;
    const bool up = read(ready[0], &byte, 1) == 1;
    close(ready[0]);

    ResetGame();
    CNetwork::CreateDirectPlay();
    CDirectPlay* session = CNetwork::pDP;
    // One limit of ten seconds covers both the search for the session and the wait for the player
    // rows.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (up && session->_nSessions == 0 && std::chrono::steady_clock::now() < deadline) {
        session->GetSessions();
        session->ReceiveTick();
        std::this_thread::sleep_for(10ms);
    }
    // The order matters: Join is tried only once the host is up and a session has been found, and
    // a nonzero result counts as failure.
    if (!up || session->_nSessions == 0 || session->Join("Client", 0) != 0) {
        state.SkipWithError("no session");
    } else {
        // Wait for the host's rows so that our pings name our row.
        while (session->_nPlayers < 2 && std::chrono::steady_clock::now() < deadline) {
            session->Receive();
            while (CQZEvent* event = gEventScheduler.Pop()) {
                if (event->GetType() == CQZEVT_PLAYER_DATA) {
                    DPPLAYERSend row{};
                    // The row is copied out of the event's data, whose type was checked just
                    // above, before the event is deleted.
                    std::memcpy(
                        &row,
                        &static_cast<const CQZSendPlayerEventData*>(event->GetData())->value20,
                        sizeof row);
                    session->StorePlayerData(&row);
                }
                delete event;
            }
        }
        CQZIntEvent ping(CQZEVT_PING, BASIC_CLIENT, session->_nLocalPlayer);
        // The same event is sent for every ping, so building events is not part of the measured
        // time.
        CQZNetEvent copy(&ping);
        for (auto _ : state) {
            for (int i = 0; i < kBatch; ++i)
                session->SendEvent(&copy);
            bool answered = false;
            while (!answered) {
                session->Receive();
                while (CQZEvent* event = gEventScheduler.Pop()) {
                    // Once set, the flag stays set while the rest of the queue is drained and
                    // deleted.
                    answered = answered || event->GetType() == CQZEVT_PING;
                    delete event;
                }
            }
        }
        // Each iteration counts as 100 events; the host's answer is not included.
        state.SetItemsProcessed(state.iterations() * kBatch);
    }
    // The global is cleared first so that it never points at a deleted session.
    CNetwork::pDP = nullptr;
    delete session;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
// Wall time is used because part of the work happens in the host process, whose CPU time is not
// measured here.
BENCHMARK(BM_EventsBetweenTwoProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TransferTwoMegabytes(benchmark::State& state)
{
    ResetGame();
    SetDataPath();
    // The process id keeps simultaneous runs apart, and the path is made absolute because the
    // current directory changes below.
    const std::filesystem::path root =
        std::filesystem::absolute("bench_transfer_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenarios");
    std::filesystem::create_directories(root / "hostside");
    std::string bytes;
    // For i = 3 the line has id 3 and value 757, from 23757 % 1000. The last line is then cut
    // wherever the size reaches exactly 2 MB.
    for (int i = 0; bytes.size() < 2 * 1024 * 1024; ++i)
        bytes += "province = { id = " + std::to_string(i) +
                 " value = " + std::to_string(i * 7919 % 1000) + " }\r\n";
    bytes.resize(2 * 1024 * 1024);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone reads it.
    std::ofstream(root / "hostside/sample.qzg", std::ios::binary) << bytes;
    std::filesystem::current_path(root);

    auto* hostLine = new FakeTransport;
    auto* clientLine = new FakeTransport;
    CDirectPlay host(hostLine, nullptr);
    CDirectPlay client(clientLine, nullptr);
    // The connected state is filled in by hand: both sides know the same two players, with the
    // host as id 1 in row 0 and the client as id 2 in row 1.
    for (CDirectPlay* session : {&host, &client}) {
        session->_bConnected = true;
        session->_nPlayers = 2;
        session->_Players[0].dpid = 1;
        session->_Players[1].dpid = 2;
    }
    host._bHost = true;
    host._LocalDPID = 1;
    client._LocalDPID = 2;
    client._nLocalPlayer = 1;
    clientLine->flags[1] = DPPLAYER_SERVERPLAYER;
    clientLine->flags[2] = 0;

    // Delivers all that one side has sent: stamps each message with the sender's id, moves it to
    // the other inbox, makes the receiver current and passes each resulting event to handle.
    // Returns true if handle did so for at least one event.
    auto carry = [](CDirectPlay& from, FakeTransport* fromLine, CDirectPlay& to,
                    FakeTransport* toLine, auto&& handle) {
        CNetwork::pDP = &from;
        gEventScheduler.EmptyExternalList();
        for (FakeTransport::Message& message : fromLine->sent) {
            message.from = from._LocalDPID;
            toLine->inbox.push_back(std::move(message));
        }
        fromLine->sent.clear();
        CNetwork::pDP = &to;
        to.ReceiveMessage();
        bool result = false;
        while (CQZEvent* event = gEventScheduler.Pop()) {
            // The call stands on the left of the || so that handle still sees every event after
            // one has returned true.
            result = handle(event) || result;
            delete event;
        }
        return result;
    };
    const bool compress = state.range(0) != 0;
    for (auto _ : state) {
        CFrontFileClient receiver;
        receiver.Choose("scenarios\\sample");
        CNetwork::pDP = &host;
        CFrontFileHost sender("hostside/sample", 1, compress);
        bool finished = false;
        while (!finished) {
            // A round carries host to client and then client to host. The client's handler returns
            // false because only the sender decides when the transfer is over.
            carry(host, hostLine, client, clientLine, [&](CQZEvent* event) {
                receiver.Update(event);
                return false;
            });
            finished = carry(client, clientLine, host, hostLine,
                             [&](CQZEvent* event) { return sender.Update(event) == 1; });
        }
        // Leftover events are dropped so that they do not reach the next transfer.
        gEventScheduler.Erase();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    CNetwork::pDP = nullptr;
    // The process steps out of the directory before it is removed.
    std::filesystem::current_path(root.parent_path());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_TransferTwoMegabytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
