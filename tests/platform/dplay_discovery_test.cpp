// Session discovery on 127.0.0.1: what a searcher sends, which answers it keeps, and the typed
// address. A plain UDP socket plays a host where the test needs to choose the answers.
#include "platform/dplay/direct_play_imp4.h"
#include "platform/dplay/direct_play_lobby_imp3.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/clock.h"
#include "support/free_port.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace Windows;
using namespace std::chrono_literals;
using Korva::IDirectPlayImp4;
using Bytes = std::vector<uint8_t>;

// Whether a UDP socket can take this port on 127.0.0.1 (false while someone holds it).
bool portIsFree(uint16_t port)
{
    // The probe socket is closed at once, so asking does not keep the port. Address reuse is not
    // requested, which is why a port held by another socket makes bind fail.
    int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool bound = bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(handle);
    return bound;
}

// A UDP socket on 127.0.0.1 that plays a host.
class UdpSocket {
public:
    // Keeps the outcome of bind in bound_, since a gtest ASSERT cannot be used in a constructor;
    // the test asks bound() instead.
    explicit UdpSocket(uint16_t port)
    {
        handle_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        bound_ = bind(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~UdpSocket() { close(handle_); }
    bool bound() const { return bound_; }

    // The next datagram within `ms`, with where it came from.
    bool Receive(Bytes& out, int ms = 2000)
    {
        // A timeout gives 0 and an error gives -1, and both count as nothing received.
        pollfd waiting{handle_, POLLIN, 0};
        if (poll(&waiting, 1, ms) <= 0)
            return false;
        // Room is made first because recvfrom cuts a datagram that does not fit; afterwards the
        // vector shrinks to the length that really came, which the size checks rely on.
        out.resize(9000);
        socklen_t size = sizeof last_;
        ssize_t got = recvfrom(handle_, out.data(), out.size(), 0,
                               reinterpret_cast<sockaddr*>(&last_), &size);
        if (got < 0)
            return false;
        out.resize(static_cast<size_t>(got));
        return true;
    }
    // Sends to whoever sent the last datagram.
    void Reply(const Bytes& bytes)
    {
        // Needs an earlier successful Receive, as that is what fills in last_.
        sendto(handle_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&last_),
               sizeof last_);
    }

private:
    int handle_ = -1;
    bool bound_ = false;
    sockaddr_in last_{};
};

// Lowest byte first: 0x40 becomes 40 00 00 00.
void append32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Undoes append32. The caller must make sure that four bytes exist from `at` on. The top byte is
// cast before its shift so that it does not run into the sign bit of an int.
uint32_t read32(const Bytes& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The letter E, the 11 letters of the game name, its terminator, a kind byte of 0 and the number:
// 1 + 11 + 1 + 1 + 4 = 18 bytes, with the number at offset 14.
Bytes expectedRequest(uint32_t number)
{
    Bytes out = {'E', 'S', 'u', 'n', 'd', 'e', 'r', 'l', 'i', 'n', 'e', 's', 0, 0};
    append32(out, number);
    return out;
}

// Starts like a request but with the caller's kind byte, 1 for an answer. Then come four zero
// bytes, the port with its low byte first, the terminated session name and seven 32-bit values.
// The sender's address is nowhere in it.
Bytes reply(const std::string& game, uint8_t kind, uint32_t number, uint16_t port,
            const std::string& session)
{
    Bytes out{'E'};
    out.insert(out.end(), game.begin(), game.end());
    out.push_back(0);
    out.push_back(kind);
    append32(out, number);
    append32(out, 0);
    out.push_back(static_cast<uint8_t>(port));
    out.push_back(static_cast<uint8_t>(port >> 8));
    out.insert(out.end(), session.begin(), session.end());
    out.push_back(0);
    // In the order the first test reads them back: flags 0x40, user values 11 and 22, two zeros
    // that are not checked, 8 players at most and 2 present.
    for (uint32_t value : {0x40u, 11u, 22u, 0u, 0u, 8u, 2u})
        append32(out, value);
    return out;
}

// What the enumeration callback was told.
struct Found {
    // Copied into a string so that it does not depend on the description's memory after the
    // callback returns.
    std::string name;
    // In network byte order, as the tests compare it with htonl(INADDR_LOOPBACK); the port beside
    // it is a plain number.
    uint32_t address;
    uint16_t port;
    DWORD user1;
    DWORD user2;
    DWORD maxPlayers;
    DWORD currentPlayers;
    DWORD flags;
    DWORD reserved1;
    DWORD reserved2;
};
// Travels to collect as the context pointer. Sessions are kept in the order they are reported, and
// end notices are counted apart from them.
struct Search {
    std::vector<Found> found;
    int timedOut = 0;
};

BOOL collect(LPCDPSESSIONDESC2 desc, LPDWORD, DWORD flags, LPVOID context)
{
    Search& search = *static_cast<Search*>(context);
    // Tested before desc is touched, because DirectPlay's end-of-time notice does not describe a
    // session.
    if (flags & DPESC_TIMEDOUT) {
        ++search.timedOut;
        return FALSE;
    }
    search.found.push_back({desc->lpszSessionNameA, desc->guidInstance.Data1,
                            desc->guidInstance.Data2, desc->dwUser1, desc->dwUser2,
                            desc->dwMaxPlayers, desc->dwCurrentPlayers, desc->dwFlags,
                            desc->dwReserved1, desc->dwReserved2});
    return TRUE;
}

// With a timeout of 0 and the asynchronous flag the call does not wait. The first call starts a
// search and later ones, made the same way, pass on the answers that have come in since.
HRESULT enumerate(IDirectPlayImp4& dp, Search& search, DWORD flags = DPENUMSESSIONS_ASYNC)
{
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    return dp.EnumSessions(&desc, 0, collect, &search, flags | DPENUMSESSIONS_RETURNSTATUS);
}

// Polls the search (and whatever else `also` pumps) for `ms`.
void keepSearching(
    IDirectPlayImp4& dp, Search& search, int ms, const std::function<void()>& also = [] {})
{
    // Always runs for the full time, even once something is found, so that unwanted extra answers
    // get their chance to appear. `also` goes first in each round, which lets a host in the same
    // thread answer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        also();
        enumerate(dp, search);
        std::this_thread::sleep_for(5ms);
    }
}

class DplayDiscovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The waits in these tests are measured in real time, so the platform clock has to run
        // with it.
        host::clock::useReal();
        std::strcpy(gGameName, "Sunderlines");
        std::strcpy(gEnumerationTarget, "127.0.0.1");
        // A fresh port keeps the searches away from any other program that listens on this
        // machine.
        gEnumerationTargetPort = FreeUdpPort();
        gEnumerationPort = 0;
        // No fixed hosting port; the host test expects a non-zero one to be chosen and advertised.
        gServerPort = 0;
    }
    void TearDown() override
    {
        // These settings are global and outlive the fixture, so they must not keep pointing at
        // this test's ports.
        gServerPort = 25712;
        gEnumerationTargetPort = 25713;
        gEnumerationPort = 25711;
        std::strcpy(gEnumerationTarget, "255.255.255.255");
    }
};

TEST_F(DplayDiscovery, SearchSendsTheRequestThriceAndKeepsOnlyAnswersToIt)
{
    // Must be bound before the first enumerate, which sends the requests at once.
    UdpSocket fakeHost(gEnumerationTargetPort);
    ASSERT_TRUE(fakeHost.bound());
    IDirectPlayImp4 searcher;
    Search search;
    ASSERT_EQ(enumerate(searcher, search), 0);

    Bytes request;
    ASSERT_TRUE(fakeHost.Receive(request));
    ASSERT_EQ(request.size(), 18u);
    const uint32_t number = read32(request, 14);
    EXPECT_EQ(request, expectedRequest(number));
    // Besides comparing them, this empties the queue, so that the Receive further down gets the
    // next search's request and not a leftover copy.
    for (int copy = 0; copy < 2; ++copy) {
        Bytes again;
        ASSERT_TRUE(fakeHost.Receive(again));
        EXPECT_EQ(again, request);
    }

    // One byte short, in the last of the seven values. It uses port 2000 on purpose: were it
    // accepted, "Cut short" would take the place of "Evening".
    Bytes cut = reply("Sunderlines", 1, number, 2000, "Cut short");
    cut.pop_back();
    // Each of these five is wrong in one respect only: a longer game name, different letter case,
    // another number, the request kind, and a missing byte.
    fakeHost.Reply(reply("Sunderlines2", 1, number, 1000, "Another game"));
    fakeHost.Reply(reply("sunderlines", 1, number, 1001, "Other case"));
    fakeHost.Reply(reply("Sunderlines", 1, number + 1, 1002, "Wrong number"));
    fakeHost.Reply(reply("Sunderlines", 0, number, 1003, "A request"));
    fakeHost.Reply(cut);
    fakeHost.Reply(reply("Sunderlines", 1, number, 2000, "Evening"));
    // Same address and port as "Evening", so it counts as the same session and the first name
    // stays; port 2001 on the next line makes a separate one.
    fakeHost.Reply(reply("Sunderlines", 1, number, 2000, "Evening again"));
    fakeHost.Reply(reply("Sunderlines", 1, number, 2001, "Second port"));
    keepSearching(searcher, search, 300);

    ASSERT_EQ(search.found.size(), 2u);
    EXPECT_EQ(search.found[0].name, "Evening");
    EXPECT_EQ(search.found[0].port, 2000);
    // The answer carried zeros and no address, so this has to come from where the datagram was
    // sent.
    EXPECT_EQ(search.found[0].address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(search.found[0].reserved1, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(search.found[0].reserved2, 2000u);
    EXPECT_EQ(search.found[0].flags, 0x40u);
    EXPECT_EQ(search.found[0].user1, 11u);
    EXPECT_EQ(search.found[0].user2, 22u);
    EXPECT_EQ(search.found[0].maxPlayers, 8u);
    EXPECT_EQ(search.found[0].currentPlayers, 2u);
    EXPECT_EQ(search.found[1].name, "Second port");
    EXPECT_EQ(search.timedOut, 0);

    // Stopping reports the end once; a finished search says nothing more.
    ASSERT_EQ(enumerate(searcher, search, DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_STOPASYNC), 0);
    EXPECT_EQ(search.timedOut, 1);
    // A well-formed answer with the right number. The plain calls in keepSearching must neither
    // take it nor start the search anew; that needs the Close below.
    fakeHost.Reply(reply("Sunderlines", 1, number, 2002, "Too late"));
    keepSearching(searcher, search, 100);
    EXPECT_EQ(search.found.size(), 2u);
    EXPECT_EQ(search.timedOut, 1);

    // A fresh search asks with a new number; answers to the old one no longer count.
    searcher.Close();
    Search fresh;
    ASSERT_EQ(enumerate(searcher, fresh), 0);
    Bytes second;
    ASSERT_TRUE(fakeHost.Receive(second));
    const uint32_t newNumber = read32(second, 14);
    // With equal numbers the "Old" answer would rightly be accepted, so the check below would mean
    // nothing.
    if (newNumber == number)
        GTEST_SKIP() << "the generator drew the same number twice";
    fakeHost.Reply(reply("Sunderlines", 1, number, 3000, "Old"));
    fakeHost.Reply(reply("Sunderlines", 1, newNumber, 3001, "New"));
    keepSearching(searcher, fresh, 300);
    ASSERT_EQ(fresh.found.size(), 1u);
    EXPECT_EQ(fresh.found[0].name, "New");
}

TEST_F(DplayDiscovery, AHostAnswersEveryCopyAndIsListedOnceWithItsValues)
{
    IDirectPlayImp4 host;
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DPSESSION_KEEPALIVE;
    desc.dwMaxPlayers = 8;
    desc.dwUser1 = 11;
    desc.dwUser2 = 200107;
    char name[] = "Evening game";
    desc.lpszSessionNameA = name;
    ASSERT_EQ(host.Open(&desc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS), 0);
    // This one player is what makes the advertised count 1 further down.
    DPID player = 0;
    ASSERT_EQ(host.CreatePlayer(&player, nullptr, nullptr, nullptr, 0, 0), 0);

    IDirectPlayImp4 searcher;
    Search search;
    ASSERT_EQ(enumerate(searcher, search), 0);
    // The host shares this thread, so it can only answer while its Tick is called between the
    // polls.
    keepSearching(searcher, search, 300, [&] { host.Tick(); });
    ASSERT_EQ(search.found.size(), 1u);
    const Found& found = search.found[0];
    EXPECT_EQ(found.name, "Evening game");
    EXPECT_EQ(found.address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(found.user1, 11u);
    EXPECT_EQ(found.user2, 200107u);
    EXPECT_EQ(found.maxPlayers, 8u);
    EXPECT_EQ(found.currentPlayers, 1u);
    // The port is the one the host's ENet session holds.
    ASSERT_NE(found.port, 0);
    EXPECT_FALSE(portIsFree(found.port));

    // New values are advertised at once.
    desc.dwFlags = DPSESSION_KEEPALIVE | DPSESSION_JOINDISABLED;
    desc.dwUser1 = 12;
    // The value given here is advertised as it stands, although only one player was created.
    desc.dwCurrentPlayers = 5;
    ASSERT_EQ(host.SetSessionDesc(&desc, 0), 0);
    // Without Close the next call would carry on the old search, in which this host has already
    // been listed.
    searcher.Close();
    Search again;
    ASSERT_EQ(enumerate(searcher, again), 0);
    keepSearching(searcher, again, 300, [&] { host.Tick(); });
    ASSERT_EQ(again.found.size(), 1u);
    EXPECT_EQ(again.found[0].flags, DPSESSION_KEEPALIVE | DPSESSION_JOINDISABLED);
    EXPECT_EQ(again.found[0].user1, 12u);
    EXPECT_EQ(again.found[0].currentPlayers, 5u);
}

TEST_F(DplayDiscovery, ASynchronousSearchListsWhatCameWithinItsTime)
{
    UdpSocket fakeHost(gEnumerationTargetPort);
    std::atomic<bool> answered{false};
    // The search below blocks this thread, so the answer has to come from another one.
    std::thread responder([&] {
        Bytes request;
        if (!fakeHost.Receive(request, 5000) || request.size() != 18)
            return;
        fakeHost.Reply(reply("Sunderlines", 1, read32(request, 14), 2100, "Quick"));
        answered = true;
    });
    IDirectPlayImp4 searcher;
    Search search;
    auto start = std::chrono::steady_clock::now();
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    // No asynchronous flag: the call returns only when its 400 ms are over.
    ASSERT_EQ(searcher.EnumSessions(&desc, 400, collect, &search, DPENUMSESSIONS_RETURNSTATUS), 0);
    // Joined before `answered` is judged and before the socket goes away. It cannot hang, as
    // Receive gives up after 5 seconds.
    responder.join();
    EXPECT_TRUE(answered);
    // The early answer must not cut the search short.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_EQ(search.found[0].name, "Quick");
    EXPECT_EQ(search.timedOut, 0);
}

TEST_F(DplayDiscovery, ATypedAddressAsksThatHostAndGivesTheHostingPort)
{
    // The typed port is not the one that is asked: requests still go to gEnumerationTargetPort,
    // while this number becomes the port of a session hosted later.
    const uint16_t sessionPort = FreeUdpPort();
    IDirectPlayImp4 dp;
    {
        UdpSocket fakeHost(gEnumerationTargetPort);
        std::string address = "127.0.0.1:" + std::to_string(sessionPort);
        // Sends the requests by itself; all three copies are read before any EnumSessions call is
        // made.
        ASSERT_EQ(dp.InitializeConnection(address.data(), 0), 0);
        Bytes request;
        for (int copy = 0; copy < 3; ++copy)
            ASSERT_TRUE(fakeHost.Receive(request));
        // Answered before the first poll, so the search begun by InitializeConnection must take it
        // when keepSearching carries it on.
        fakeHost.Reply(reply("Sunderlines", 1, read32(request, 14), 2200, "Asked for"));
        Search search;
        keepSearching(dp, search, 200);
        ASSERT_EQ(search.found.size(), 1u);
        EXPECT_EQ(search.found[0].name, "Asked for");
    }
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwMaxPlayers = 4;
    ASSERT_EQ(dp.Open(&desc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS), 0);
    EXPECT_FALSE(portIsFree(sessionPort));
}

TEST_F(DplayDiscovery, ATypedAddressThatDoesNotFitIsIgnored)
{
    UdpSocket fakeHost(gEnumerationTargetPort);
    // In turn: a long host name with a port, a longer one without, a port above 65535, a port with
    // a letter in it, and a port too large even for 32 bits.
    const std::string addresses[] = {
        std::string(300, 'h') + ":2000",
        std::string(2000, 'h'),
        "127.0.0.1:99999",
        "127.0.0.1:20x0",
        "127.0.0.1:12345678901",
    };
    for (const std::string& typed : addresses) {
        IDirectPlayImp4 dp;
        std::string copy = typed;
        // A rejected address is still answered with 0; only the silence checked next shows that it
        // was ignored.
        ASSERT_EQ(dp.InitializeConnection(copy.data(), 0), 0);
        Bytes request;
        EXPECT_FALSE(fakeHost.Receive(request, 100)) << typed.substr(0, 20);
        // No search was started, so the next one asks the local network.
        Search search;
        ASSERT_EQ(enumerate(dp, search), 0);
        EXPECT_TRUE(fakeHost.Receive(request)) << typed.substr(0, 20);
        // Takes the remaining copies of the request, or the next round's check for silence would
        // find them.
        while (fakeHost.Receive(request, 50)) {}
    }
}

TEST(DplayConnection, TheOneConnectionIsTcpIp)
{
    IDirectPlayImp4 dp;
    struct Seen {
        int calls = 0;
        GUID provider{};
        std::string data;
        DWORD size = 0;
        std::string shortName, longName;
    } seen;
    ASSERT_EQ(dp.EnumConnections(
                  nullptr,
                  [](LPCGUID provider, LPVOID data, DWORD size, LPCDPNAME name, DWORD,
                     LPVOID context) -> BOOL {
                      Seen& s = *static_cast<Seen*>(context);
                      ++s.calls;
                      s.provider = *provider;
                      // Copied by length and not as a C string, so that the terminating zero is
                      // kept and compared too.
                      s.data.assign(static_cast<const char*>(data), size);
                      s.size = size;
                      s.shortName = name->lpszShortNameA;
                      s.longName = name->lpszLongNameA;
                      return TRUE;
                  },
                  &seen, 0),
              0);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(std::memcmp(&seen.provider, &DPSPGUID_TCPIP, sizeof(GUID)), 0);
    EXPECT_EQ(seen.size, 21u);
    // The 20 characters and their terminating zero make 21.
    EXPECT_EQ(seen.data, std::string("Rcqp mnv WFF, imxehf", 21));
    EXPECT_EQ(seen.shortName, "DPTCPIPFaker");
    EXPECT_EQ(seen.longName, "DirectPlay4 TCP/IP Connection Faker");
}

TEST(DplayLobby, CompoundAddressCarriesTheTypedAddressWithinTheBuffer)
{
    auto* lobby = new Korva::IDirectPlayLobbyImp3;
    DWORD size = 0;
    // Without a buffer the call only reports the size it wants.
    EXPECT_EQ(lobby->CreateCompoundAddress(nullptr, 0, nullptr, &size), 0);
    EXPECT_EQ(size, 1024u);

    GUID provider = DPSPGUID_TCPIP;
    char typed[] = "127.0.0.1:2000";
    // Only the typed address ends up in the result; the provider element leaves no bytes ahead of
    // it.
    DPCOMPOUNDADDRESSELEMENT elements[2] = {
        {DPAID_ServiceProvider, sizeof(GUID), &provider},
        {DPAID_INet, sizeof typed, typed},
    };
    std::vector<char> buffer(1024, 'x');
    size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(lobby->CreateCompoundAddress(elements, 2, buffer.data(), &size), 0);
    EXPECT_STREQ(buffer.data(), "127.0.0.1:2000");
    // The size stays the buffer's and does not become the length of the text.
    EXPECT_EQ(size, 1024u);

    // An element larger than the buffer, without terminator, is cut and terminated.
    std::vector<char> unterminated(2000, 'a');
    DPCOMPOUNDADDRESSELEMENT big = {DPAID_INet, 2000, unterminated.data()};
    // Sixteen bytes hold 15 letters and the terminator. The filling of 'x' means that a forgotten
    // zero could not pass unnoticed.
    std::vector<char> small(16, 'x');
    size = static_cast<DWORD>(small.size());
    EXPECT_EQ(lobby->CreateCompoundAddress(&big, 1, small.data(), &size), 0);
    EXPECT_EQ(std::string(small.data()), std::string(15, 'a'));
    lobby->Release();
}

} // namespace
