// The online lobby through the loopback lobby service: remote procedures answered one after
// another, and a login into a busy channel until its answer.

#include "lobby/client_lobby.h"
#include "lobby/rpc.h"

#include "support/lobby_server.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

// Client calls are timed against a lobby server with one channel, "Main", created by Service.
// Identity and RPC setup comes before the server, and the server is destroyed before the RPC
// cleanup. Both benchmarks wait through Until, which pops messages, yields on code -1, discards
// other codes and returns after the wanted number; it has no time limit. Login uses it to hand
// back a client only after message 13.
struct Service {
    Service()
    {
        CJWIdentity::TotalInit(JWCID::JWNOID);
        CRPC::TotalInit();
        server = std::make_unique<lobby_test::LobbyServer>(std::vector<std::string>{"Main"});
    }
    ~Service()
    {
        server.reset();
        CRPC::TotalCleanup();
    }
    std::unique_ptr<ClientLobby> Login(const std::string& name)
    {
        auto client = std::make_unique<ClientLobby>(10000);
        client->connect("127.0.0.1", server->DirectoryPort(), "G", "Main");
        client->start();
        client->waitForID();
        client->login(name.c_str());
        Until(*client, 13, 1);
        return client;
    }
    static void Until(ClientLobby& client, int code, int count)
    {
        while (count > 0) {
            const auto m = client.popMessage();
            if (m.code == -1)
                std::this_thread::yield();
            else if (m.code == code)
                --count;
        }
    }
    std::unique_ptr<lobby_test::LobbyServer> server;
};

// Goal: under 1 s for 10,000.
void BM_TenThousandProcedures(benchmark::State& state)
{
    Service service;
    auto client = service.Login("Anna");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            client->join(4711);
        // The joins are all issued first, then one message of code 3 is awaited for each.
        Service::Until(*client, 3, 10000);
    }
}
BENCHMARK(BM_TenThousandProcedures)->Unit(benchmark::kMillisecond);

// Goal: under 100 ms.
void BM_LoginIntoBusyChannel(benchmark::State& state)
{
    Service service;
    GameProvider& channel = service.server->Provider(0);
    // The channel is filled directly under its lock, without going through clients: 200 users, of
    // whom the first 50 also host a game.
    channel.lock();
    for (int i = 0; i < 200; ++i) {
        User* user = nullptr;
        channel.login("user" + std::to_string(i), "10.0.0." + std::to_string(i % 250), &user);
        if (i < 50)
            channel.host(user, "game" + std::to_string(i), "v1", 32, "v1");
    }
    channel.unlock();
    int round = 0;
    for (auto _ : state) {
        // Each round logs in under a new name and times connecting as well as the login;
        // destroying the client is left out.
        auto client = service.Login("newcomer" + std::to_string(round++));
        state.PauseTiming();
        client.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginIntoBusyChannel)->Unit(benchmark::kMillisecond);

} // namespace
