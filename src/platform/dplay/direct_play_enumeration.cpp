// Session discovery of the DirectPlay emulation: a searcher sends 'E' requests over UDP, hosts
// of the same game answer with their ENet port and session values.
#include "platform/dplay/direct_play_imp4.h"

#include "platform/dplay/discovery_wire.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"
#include "platform/win32/win_time.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Korva {

using namespace Windows;

namespace {

KORVA_FILE_LOGGER(gLog);

// How long a typed address may be in all, host, colon and port.
constexpr size_t kAddressTextLimit = 1024;
// A poll stops after this many datagrams so that a flood cannot hold the main loop.
constexpr int kDatagramsPerPoll = 1000;
// A synchronous EnumSessions sleeps this long before each look at the socket, which gives replies
// time to arrive and keeps the loop from spinning.
constexpr DWORD kSyncPollMs = 100;

// The connection block and name that EnumConnections reports for its one connection.
char gConnectionData[] = "Rcqp mnv WFF, imxehf";
char gConnectionShortName[] = "DPTCPIPFaker";
char gConnectionLongName[] = "DirectPlay4 TCP/IP Connection Faker";

// Takes the first IPv4 address the resolver finds for a name or a dotted number and gives it in
// network byte order. The call blocks while the resolver works. On failure address keeps its old
// value.
bool resolveIPv4(const char* host, uint32_t& address)
{
    // Asking for AF_INET alone is what makes the cast to sockaddr_in below valid.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

} // namespace

// A searcher binds gEnumerationPort here, a host binds gEnumerationTargetPort. On failure the
// member stays -1, and PollEnumerationSocket then returns at once.
bool IDirectPlayImp4::OpenEnumerationSocket(uint16_t port)
{
    // An old socket of ours on the same port would make the bind below fail.
    CloseEnumerationSocket();
    int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return false;
    // PollEnumerationSocket reads until recvfrom reports an error, so a blocking socket would hang
    // the caller as soon as no datagram is left.
    int modes = fcntl(handle, F_GETFL, 0);
    bool blockerr = modes < 0 || fcntl(handle, F_SETFL, modes | O_NONBLOCK) < 0;
    if (blockerr)
        XJ_assert_failed("!blockerr", __FILE__, __LINE__);
    int yes = 1;
    // Without SO_BROADCAST the system refuses to send to a broadcast address.
    bool broaderr = setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes) < 0;
    if (broaderr)
        XJ_assert_failed("!broaderr", __FILE__, __LINE__);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        std::fprintf(stderr, "Failed to bind host enumeration socket!\n");
        // The handle is not in the member yet, so CloseEnumerationSocket could not release it
        // later.
        close(handle);
        return false;
    }
    mEnumerationSocket = handle;
    return true;
}

void IDirectPlayImp4::CloseEnumerationSocket()
{
    if (mEnumerationSocket >= 0)
        close(mEnumerationSocket);
    // The value -1 stands for no socket, which lets this method be called twice in a row.
    mEnumerationSocket = -1;
}

// Sends the current request number to one address, given in network byte order. BroadcastRequest
// and InitializeConnection choose mLastRequest beforehand, because the replies are matched against
// it.
void IDirectPlayImp4::SendRequest(uint32_t address)
{
    std::vector<uint8_t> request = discovery::encodeRequest(gGameName, mLastRequest);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;
    target.sin_port = htons(gEnumerationTargetPort);
    // UDP may lose datagrams, so the request goes out three times. A host that gets all three
    // answers three times, and PollEnumerationSocket keeps one entry for them.
    for (int copy = 0; copy < 3; ++copy) {
        ssize_t result = sendto(mEnumerationSocket, request.data(), request.size(), 0,
                                reinterpret_cast<const sockaddr*>(&target), sizeof target);
        if (result == -1)
            XJ_assert_failed("result != -1", __FILE__, __LINE__);
    }
}

void IDirectPlayImp4::BroadcastRequest()
{
    // A new number makes late replies to an earlier request worthless: after a change from 7 to 9,
    // a reply that carries 7 is skipped. The sessions found under the old number go with it.
    mLastRequest = static_cast<uint32_t>(std::rand());
    DeleteFoundSessions();
    in_addr target{};
    if (inet_pton(AF_INET, gEnumerationTarget, &target) != 1) {
        gLog.error("The discovery target \"%s\" is no IPv4 address", gEnumerationTarget);
        return;
    }
    SendRequest(target.s_addr);
}

// Reads what has arrived without waiting. As host it answers requests, as searcher it collects
// replies; Tick passes the current role, EnumSessions always searches.
void IDirectPlayImp4::PollEnumerationSocket(bool asHost)
{
    if (mEnumerationSocket < 0)
        return;
    // The buffer is made at the first poll that needs it and kept for later ones.
    if (mDatagram.empty())
        mDatagram.resize(BIG_ENOUGH);
    for (int count = 0; count < kDatagramsPerPoll; ++count) {
        sockaddr_in source{};
        socklen_t sourceSize = sizeof source;
        ssize_t size = recvfrom(mEnumerationSocket, mDatagram.data(), mDatagram.size(), 0,
                                reinterpret_cast<sockaddr*>(&source), &sourceSize);
        // A negative size is also how an empty non-blocking socket answers, so this is the normal
        // way out.
        if (size < 0)
            return;
        discovery::Datagram datagram;
        if (!discovery::decode(mDatagram.data(), static_cast<size_t>(size), gGameName, datagram))
            continue;
        if (asHost) {
            if (datagram.kind != discovery::kRequest)
                continue;
            // The request's own number goes back in the reply, so that the searcher can tell which
            // request it belongs to.
            std::vector<uint8_t> reply = discovery::encodeReply(
                gGameName, datagram.number, mReplyData.address, mReplyData.port, mReplyData);
            sendto(mEnumerationSocket, reply.data(), reply.size(), 0,
                   reinterpret_cast<const sockaddr*>(&source), sourceSize);
            continue;
        }
        if (datagram.kind != discovery::kReply || datagram.number != mLastRequest)
            continue;
        // The sender's address is one that reaches the host from here, while a host bound to all
        // interfaces has no single address of its own to report.
        const uint32_t address = source.sin_addr.s_addr;
        // The walk ends with tail on the null link at the end of the list, or on mFoundSessions
        // itself if the list is empty, so a new entry is appended there. HandOutSessions relies on
        // that order.
        EnumeratedSession** tail = &mFoundSessions;
        bool known = false;
        for (; *tail != nullptr; tail = &(*tail)->next)
            if ((*tail)->address == address && (*tail)->port == datagram.session.port)
                known = true;
        if (known)
            continue;
        auto* found = new EnumeratedSession(datagram.session);
        found->address = address;
        found->password[0] = '\0';
        found->next = nullptr;
        *tail = found;
        ++mFoundCount;
    }
}

// Gives the callback each session it has not had yet. With three found and two handed out, entries
// 0 and 1 are skipped, entry 2 is reported and the count becomes 3. This works because entries are
// appended and not removed singly.
void IDirectPlayImp4::HandOutSessions(const GUID& application, LPDPENUMSESSIONSCALLBACK2 callback,
                                      LPVOID context, bool timedOut)
{
    int index = 0;
    for (EnumeratedSession* found = mFoundSessions; found != nullptr;
         found = found->next, ++index) {
        if (index < mHandedOutCount)
            continue;
        DPSESSIONDESC2 desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = found->flags;
        // The instance GUID carries the host's address and port. Open reads them back from Data1
        // and Data2 when the game joins.
        desc.guidInstance.Data1 = found->address;
        desc.guidInstance.Data2 = found->port;
        desc.guidApplication = application;
        desc.dwMaxPlayers = found->maxPlayers;
        desc.dwCurrentPlayers = found->currentPlayers;
        // The texts point into the list entry and are valid until DeleteFoundSessions.
        desc.lpszSessionNameA = found->name;
        desc.lpszPasswordA = found->password;
        desc.dwReserved1 = found->address;
        desc.dwReserved2 = found->port;
        desc.dwUser1 = found->user[0];
        desc.dwUser2 = found->user[1];
        desc.dwUser3 = found->user[2];
        desc.dwUser4 = found->user[3];
        DWORD scratch = 0;
        if (callback != nullptr)
            callback(&desc, &scratch, 0, context);
        ++mHandedOutCount;
    }
    // A null description with DPESC_TIMEDOUT tells the game that an asynchronous search is over.
    if (timedOut && callback != nullptr) {
        DWORD scratch = 0;
        callback(nullptr, &scratch, DPESC_TIMEDOUT, context);
    }
}

void IDirectPlayImp4::DeleteFoundSessions()
{
    while (mFoundSessions != nullptr) {
        EnumeratedSession* next = mFoundSessions->next;
        delete mFoundSessions;
        mFoundSessions = next;
    }
    // Both counts describe the list, so they start again with it.
    mFoundCount = 0;
    mHandedOutCount = 0;
}

// Returns discovery to its initial state, after which EnumSessions can start a new search.
void IDirectPlayImp4::EndDiscovery()
{
    DeleteFoundSessions();
    CloseEnumerationSocket();
    mEnumerating = false;
    mEnumerationFinished = false;
}

// The first call starts a search; a synchronous one also finishes it, an asynchronous one is
// continued by later calls. If InitializeConnection has already asked a typed host, the first call
// just polls and no broadcast replaces that request.
HRESULT IDirectPlayImp4::EnumSessions(LPDPSESSIONDESC2 desc, DWORD timeout,
                                      LPDPENUMSESSIONSCALLBACK2 callback, LPVOID context,
                                      DWORD flags)
{
    if (!(flags & DPENUMSESSIONS_RETURNSTATUS))
        XJ_assert_failed("flags & DPENUMSESSIONS_RETURNSTATUS", __FILE__, __LINE__);
    const GUID application = desc != nullptr ? desc->guidApplication : GUID{};

    if (!mEnumerating) {
        if (!OpenEnumerationSocket(gEnumerationPort))
            std::fprintf(stderr, "Failed to create eumeration socket!\n");
        BroadcastRequest();
        mEnumerationStart = GetTickCount();
        mEnumerating = true;
        if (flags & DPENUMSESSIONS_ASYNC) {
            mEnumerationFinished = false;
            return DP_OK;
        }
        if (timeout == 0)
            XJ_assert_failed("timeout > 0", __FILE__, __LINE__);
        do {
            // The sessions are handed out after each poll, and the body runs at least once. The
            // unsigned difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 it
            // gives 32 ms.
            Sleep(kSyncPollMs);
            PollEnumerationSocket(false);
            HandOutSessions(application, callback, context, false);
        } while (GetTickCount() - mEnumerationStart < timeout);
        mEnumerationFinished = true;
        CloseEnumerationSocket();
        return DP_OK;
    }
    // A finished search stays finished, without callbacks, until EndDiscovery or a new typed
    // address.
    if (mEnumerationFinished)
        return DP_OK;
    // A timeout of 0 does not expire; such a search runs until DPENUMSESSIONS_STOPASYNC. The poll
    // that follows still picks up replies that have arrived by then.
    const bool expired = timeout != 0 && GetTickCount() - mEnumerationStart > timeout;
    PollEnumerationSocket(false);
    if ((flags & DPENUMSESSIONS_STOPASYNC) || expired) {
        HandOutSessions(application, callback, context, true);
        mEnumerationFinished = true;
        CloseEnumerationSocket();
        return DP_OK;
    }
    HandOutSessions(application, callback, context, false);
    return DP_OK;
}

HRESULT IDirectPlayImp4::EnumConnections(LPCGUID, LPDPENUMCONNECTIONSCALLBACK callback,
                                         LPVOID context, DWORD)
{
    if (callback == nullptr)
        return DP_OK;
    DPNAME name{};
    name.dwSize = sizeof name;
    name.lpszShortNameA = gConnectionShortName;
    name.lpszLongNameA = gConnectionLongName;
    callback(&DPSPGUID_TCPIP, gConnectionData, sizeof gConnectionData, &name, 0, context);
    return DP_OK;
}

// Splits "host:port" at the first colon: "myhost:2300" gives a host of 6 characters and a port of
// 4. A refused text leaves the earlier settings alone, and the result is DP_OK in either case.
HRESULT IDirectPlayImp4::InitializeConnection(LPVOID connection, DWORD)
{
    const char* text = static_cast<const char*>(connection);
    if (text == nullptr || text[0] == '\0')
        return DP_OK;
    const size_t length = strnlen(text, kAddressTextLimit);
    const char* colon = static_cast<const char*>(std::memchr(text, ':', length));
    const size_t hostLength = colon != nullptr ? static_cast<size_t>(colon - text) : length;
    const char* port = colon != nullptr ? colon + 1 : text + length;
    const size_t portLength = static_cast<size_t>(text + length - port);
    // A length equal to the limit means that no terminator was found within it.
    if (length >= kAddressTextLimit || hostLength >= sizeof mHostString) {
        gLog.error("Ignored a typed address that is too long");
        return DP_OK;
    }
    // No colon, or nothing after it, leaves the port not given.
    if (portLength > 0) {
        bool digits = portLength < sizeof mPortString;
        for (size_t i = 0; digits && i < portLength; ++i)
            digits = port[i] >= '0' && port[i] <= '9';
        // The digits run up to the terminator, so strtol reads exactly them; a number too large
        // for long is clamped and fails the range test.
        long value = digits ? std::strtol(port, nullptr, 10) : 0;
        if (!digits || value < 1 || value > 65535) {
            gLog.error("Ignored a typed address whose port is no port number");
            return DP_OK;
        }
    }

    // Stored after all checks have passed. Open binds a new session to this host and port.
    mUseGivenAddress = true;
    std::memcpy(mHostString, text, hostLength);
    mHostString[hostLength] = '\0';
    std::memcpy(mPortString, port, portLength);
    mPortString[portLength] = '\0';
    mPortGiven = portLength > 0;

    if (!OpenEnumerationSocket(gEnumerationPort))
        std::fprintf(stderr, "Couldn't create enumeration socket for asking certain IP\n");
    DeleteFoundSessions();
    uint32_t address = 0;
    // A text such as ":2300" sets the port and asks no host.
    if (mHostString[0] == '\0' || !resolveIPv4(mHostString, address))
        return DP_OK;
    mLastRequest = static_cast<uint32_t>(std::rand());
    SendRequest(address);
    mEnumerationStart = GetTickCount();
    // Makes the next EnumSessions wait for this host's reply instead of broadcasting.
    mEnumerating = true;
    mEnumerationFinished = false;
    return DP_OK;
}

} // namespace Korva
