#pragma once

// Two programs on 127.0.0.1 over the real transport: the host runs in a child process of the
// test, the client in the test's own. The child tells the test through a pipe once it hosts.

#include "net/direct_play.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "support/free_port.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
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

// The client finds the host's session and joins it as `name`.
inline bool JoinHost(const char* name)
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
    return session->_nSessions == 1 && session->Join(name, 0) == 0;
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
