// Sessions of several machines on 127.0.0.1. Each machine is one session object driven by its
// own thread, as each program would drive its own; a raw ENet peer stands in for a machine
// that does not follow the protocol.
#include "platform/dplay/direct_play_imp4.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/dplay/mp_events.h"
#include "platform/host/clock.h"
#include "platform/host/system_log.h"
#include "support/free_port.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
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
using PlayerMap = std::map<DPID, std::string>;

// The upper limit for every polling helper here. The helpers return as soon as their condition
// holds, so the full time is spent only when something fails.
constexpr int kWaitMs = 10000;

uint32_t loopback()
{
    return htonl(INADDR_LOOPBACK);
}

// One message as Receive handed it out.
struct Received {
    DPID from = 0;
    DPID to = 0;
    std::string text; // user data
    DWORD system = 0; // system message type; 0 for user data
    DPID subject = 0; // the player created or destroyed
    std::string name; // its short name
};

// Bounded polling of a condition that another thread makes true.
bool eventually(const std::function<bool()>& condition, int ms = kWaitMs)
{
    // The condition is tested before the deadline, so one that already holds succeeds even with ms
    // = 0. It runs on the calling thread, so it must do its own locking for whatever the other
    // thread changes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// One machine: a session object on its own thread, which runs the test's commands and
// otherwise receives everything into an inbox.
class Machine {
public:
    Machine() : thread_([this] { Run(); }) {}
    // Run leaves its loop only when stop_ is set and the queue is empty, so commands queued before
    // destruction are still carried out.
    ~Machine()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        // The join stays outside the lock: Run needs mutex_ to see stop_, so joining while holding
        // it would deadlock.
        thread_.join();
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Queues the command and returns at once; it runs later on the machine's thread. Whatever the
    // command refers to must therefore live until the future is ready. An exception thrown by the
    // command comes out of the future's get().
    std::future<int> Start(std::function<int(IDirectPlayImp4&)> command)
    {
        // std::function needs a copyable target and packaged_task can only be moved, so the task
        // is held through a shared_ptr. dp_ is read when the task runs, by which time Run has
        // created it.
        auto task =
            std::make_shared<std::packaged_task<int()>>([this, command] { return command(*dp_); });
        std::future<int> result = task->get_future();
        std::lock_guard<std::mutex> lock(mutex_);
        commands_.push_back([task] { (*task)(); });
        return result;
    }

    // Blocks until the machine's thread has run the command, so commands passed here may capture
    // the caller's locals by reference. Calling it from a command of the same machine would wait
    // for itself.
    int Do(std::function<int(IDirectPlayImp4&)> command)
    {
        std::future<int> result = Start(std::move(command));
        if (result.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << "a machine did not answer";
            // Aborting instead of returning means a stuck command cannot later write to locals of
            // a caller that has gone, and the destructor does not hang in join().
            std::abort();
        }
        return result.get();
    }

    // Opens the session on the machine's thread and returns what Open gave, 0 on success. The port
    // is not in the description; the fixture sets gServerPort before a test hosts.
    int Host(DWORD flags = DPSESSION_KEEPALIVE)
    {
        return Do([flags](IDirectPlayImp4& dp) {
            DPSESSIONDESC2 desc{};
            desc.dwSize = sizeof desc;
            desc.dwFlags = flags;
            desc.dwMaxPlayers = 32;
            char name[] = "Test session";
            desc.lpszSessionNameA = name;
            return static_cast<int>(dp.Open(&desc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS));
        });
    }

    // The host's address travels in Data1 of the instance GUID and its port in Data2, which is 16
    // bits wide. It returns without waiting, so a test can answer the join from a RawPeer in the
    // meantime.
    std::future<int> StartJoin(uint16_t port)
    {
        return Start([port](IDirectPlayImp4& dp) {
            DPSESSIONDESC2 desc{};
            desc.dwSize = sizeof desc;
            desc.guidInstance.Data1 = loopback();
            desc.guidInstance.Data2 = port;
            return static_cast<int>(dp.Open(&desc, DPOPEN_JOIN));
        });
    }

    // The default argument is evaluated at each call, so it picks up the port that SetUp chose.
    // The wait has no limit of its own and ends when Open returns. With a RawPeer as host, use
    // StartJoin, as the waiting thread would be the one that has to pump it.
    int Join(uint16_t port = gServerPort)
    {
        std::future<int> result = StartJoin(port);
        result.wait();
        return result.get();
    }

    // The machine's thread writes through id, so the pointer must stay valid until the future is
    // ready, and the value may be read only after that.
    std::future<int> StartCreatePlayer(const std::string& name, DPID* id)
    {
        return Start([this, name, id](IDirectPlayImp4& dp) {
            // The captured name is const inside the lambda, while lpszShortNameA takes a writable
            // pointer; the copy lives until CreatePlayer has returned.
            std::string copy = name;
            DPNAME dpName{};
            dpName.dwSize = sizeof dpName;
            dpName.lpszShortNameA = copy.data();
            return static_cast<int>(dp.CreatePlayer(id, &dpName, event_, nullptr, 0, 0));
        });
    }

    // The new player's id, 0 when refused.
    DPID CreatePlayer(const std::string& name)
    {
        DPID id = 0;
        std::future<int> result = StartCreatePlayer(name, &id);
        result.wait();
        // A refusal becomes id 0, which the tests compare against to tell whether the player was
        // made.
        return result.get() == 0 ? id : 0;
    }

    // Only the characters are sent, without a terminating zero: "from a1" goes out as 7 bytes, and
    // Drain rebuilds the string from the received length.
    int Send(DPID from, DPID to, const std::string& text)
    {
        return Do([=](IDirectPlayImp4& dp) {
            std::string copy = text;
            return static_cast<int>(
                dp.Send(from, to, DPSEND_GUARANTEED, copy.data(), static_cast<DWORD>(copy.size())));
        });
    }

    // The callback captures nothing so that it converts to a plain function pointer; the map
    // reaches it through the context argument. Returning TRUE keeps the enumeration going, and a
    // player without a short name is entered with an empty one.
    PlayerMap Players(DWORD flags = 0)
    {
        PlayerMap players;
        Do([&](IDirectPlayImp4& dp) {
            return static_cast<int>(dp.EnumPlayers(
                nullptr,
                [](DPID id, DWORD, LPCDPNAME name, DWORD, LPVOID context) -> BOOL {
                    (*static_cast<PlayerMap*>(context))[id] =
                        name->lpszShortNameA != nullptr ? name->lpszShortNameA : "";
                    return TRUE;
                },
                &players, flags));
        });
        return players;
    }

    // Waits for exactly this number, so it serves for players leaving as well as arriving.
    bool WaitForPlayers(size_t count)
    {
        return eventually([&] { return Players().size() == count; });
    }

    // Returns a copy made under the lock, so a test can walk through it while the machine's thread
    // goes on appending.
    std::vector<Received> Inbox()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return inbox_;
    }
    void ClearInbox()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.clear();
    }
    // User messages with this text.
    std::vector<Received> Texts(const std::string& text)
    {
        std::vector<Received> found;
        for (const Received& m : Inbox())
            if (m.system == 0 && m.text == text)
                found.push_back(m);
        return found;
    }
    // Satisfied by count messages or more, so a test that must rule out duplicates checks the
    // exact number afterwards.
    bool WaitForText(const std::string& text, size_t count = 1)
    {
        return eventually([&] { return Texts(text).size() >= count; });
    }

private:
    void Run()
    {
        // Event and session object are made before the first command is taken, so that a command
        // can rely on both.
        MPCreateEvent(&event_);
        dp_ = new IDirectPlayImp4;
        // Deliberately small at the start: a message longer than 8 bytes takes the
        // DPERR_BUFFERTOOSMALL path in Drain and makes the buffer grow.
        std::vector<uint8_t> buffer(8);
        for (;;) {
            std::vector<std::function<void()>> commands;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The whole batch is moved out and run without the lock. Start can then queue more
                // while a command runs, and commands run in the order they were queued.
                commands.swap(commands_);
                // Tested in the same locked section as the swap, so no command queued before stop_
                // was set is lost.
                if (commands.empty() && stop_)
                    break;
            }
            for (auto& command : commands)
                command();
            Drain(buffer);
            std::this_thread::sleep_for(2ms);
        }
        // The session goes before the event, because its players were created with that event.
        dp_->Release();
        MPDeleteEvent(event_);
    }

    void Drain(std::vector<uint8_t>& buffer)
    {
        // The limit returns control to Run, so a steady stream of messages cannot keep commands
        // waiting forever.
        for (int i = 0; i < 1000; ++i) {
            DPID from = 0;
            DPID to = 0;
            // Receive takes the capacity in size and gives back the message's length, so it is set
            // afresh for each call.
            DWORD size = static_cast<DWORD>(buffer.size());
            HRESULT result = dp_->Receive(&from, &to, DPRECEIVE_ALL, buffer.data(), &size);
            // The message stays queued and size now holds the length it needs, so the next pass
            // fetches the same message into the larger buffer.
            if (result == DPERR_BUFFERTOOSMALL) {
                buffer.resize(size);
                continue;
            }
            // Any other result, an empty queue among them, ends this round; Run calls again after
            // its short sleep.
            if (result != DP_OK)
                return;
            Received message;
            message.from = from;
            message.to = to;
            // The sender id tells the two kinds of message apart: only a system message starts
            // with a type that may be read as DPMSG_GENERIC. A type other than the two handled
            // below is recorded without subject or name.
            if (from == DPID_SYSMSG) {
                DWORD type = reinterpret_cast<const DPMSG_GENERIC*>(buffer.data())->dwType;
                message.system = type;
                const DPNAME* name = nullptr;
                if (type == DPSYS_CREATEPLAYERORGROUP) {
                    auto* created =
                        reinterpret_cast<const DPMSG_CREATEPLAYERORGROUP*>(buffer.data());
                    message.subject = created->dpId;
                    name = &created->dpnName;
                } else if (type == DPSYS_DESTROYPLAYERORGROUP) {
                    auto* destroyed =
                        reinterpret_cast<const DPMSG_DESTROYPLAYERORGROUP*>(buffer.data());
                    message.subject = destroyed->dpId;
                    name = &destroyed->dpnName;
                }
                if (name != nullptr && name->lpszShortNameA != nullptr)
                    message.name = name->lpszShortNameA;
            } else {
                // The buffer never shrinks, so it may hold the remains of a longer message after
                // the first size bytes.
                message.text.assign(buffer.begin(), buffer.begin() + size);
            }
            // The lock covers only the append; Receive has already returned, so a test reading the
            // inbox never waits for the session.
            std::lock_guard<std::mutex> lock(mutex_);
            inbox_.push_back(message);
        }
    }

    // Used only on the machine's thread, by Run, by Drain and by the commands, and so needs no
    // lock.
    IDirectPlayImp4* dp_ = nullptr;
    MPEventID event_ = nullptr;
    // Guards commands_, inbox_ and stop_, which the test's thread and the machine's thread share.
    std::mutex mutex_;
    std::vector<std::function<void()>> commands_;
    std::vector<Received> inbox_;
    bool stop_ = false;
    // Declared last because members are initialised in this order: the thread starts in Run at
    // once and uses the members above.
    std::thread thread_;
};

// A bare ENet host that speaks the wire directly: a client without the protocol's manners, or
// a host that answers as the test tells it.
class RawPeer {
public:
    // A client that connects to the session at `port`.
    static std::unique_ptr<RawPeer> Connect(uint16_t port)
    {
        auto raw = std::make_unique<RawPeer>(enet_host_create(nullptr, 1, 1, 0, 0));
        ENetAddress address{loopback(), port};
        // This only begins the handshake. It completes while the peer is pumped, so wait for
        // Connected() before sending.
        raw->peer_ = enet_host_connect(raw->host_, &address, 1, 0);
        return raw;
    }
    // A host listening at `port`.
    static std::unique_ptr<RawPeer> Listen(uint16_t port)
    {
        // Up to four clients may connect. peer_ stays null until Pump has seen the first of them,
        // so Send is usable only after that, for instance after a Take has succeeded.
        ENetAddress address{loopback(), port};
        return std::make_unique<RawPeer>(enet_host_create(&address, 4, 1, 0, 0));
    }

    explicit RawPeer(ENetHost* host) : host_(host) {}
    // The object owns the ENet host it was given; creation may have failed, hence the null check.
    ~RawPeer()
    {
        if (host_ != nullptr)
            enet_host_destroy(host_);
    }

    bool Connected() const { return connected_; }
    ENetPeer* peer() const { return peer_; }

    void Send(const Bytes& bytes)
    {
        // ENet copies the bytes into the packet. Reliable packets on one channel arrive in the
        // order sent, which lets the tests use a last valid packet as a marker for all those
        // before it.
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer_, 0, packet);
        // Puts the packet on the wire now instead of at the next Pump.
        enet_host_flush(host_);
    }

    // Services ENet for `ms` milliseconds (at least once), collecting what arrives.
    void Pump(int ms = 0)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            ENetEvent event;
            // Waits up to 5 ms for each event and repeats while events come, so Pump(0) on a quiet
            // host lasts about 5 ms and the loop in PumpUntil does not spin.
            while (enet_host_service(host_, &event, 5) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    // For a listening host this is where the client becomes known; if several
                    // connect, Send goes to the latest.
                    peer_ = event.peer;
                    connected_ = true;
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    connected_ = false;
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    // The bytes are copied out first, because a received packet belongs to the
                    // receiver and is destroyed just below.
                    received_.emplace_back(event.packet->data,
                                           event.packet->data + event.packet->dataLength);
                    enet_packet_destroy(event.packet);
                }
            }
        } while (std::chrono::steady_clock::now() < deadline);
    }

    // Pumps until `condition` holds (bounded).
    bool PumpUntil(const std::function<bool()>& condition, int ms = kWaitMs)
    {
        // A RawPeer has no thread of its own, so acknowledgements and replies move only while it
        // is pumped. Waiting for a machine that talks to a RawPeer therefore goes through here and
        // not through eventually().
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Pump();
        }
        return true;
    }

    // Waits for the next packet of this kind and takes it out.
    bool Take(uint8_t kind, Bytes* out = nullptr, int ms = kWaitMs)
    {
        // The first byte of a packet is its kind. Packets of other kinds stay in received_ for a
        // later Take, so taking 3 and then 4 works even if both came in one pump.
        bool found = PumpUntil(
            [&] {
                for (const Bytes& b : received_)
                    if (!b.empty() && b[0] == kind)
                        return true;
                return false;
            },
            ms);
        if (!found)
            return false;
        for (auto it = received_.begin(); it != received_.end(); ++it) {
            if (!it->empty() && (*it)[0] == kind) {
                if (out != nullptr)
                    *out = *it;
                // Erasing invalidates the iterator, so the loop must end here. Only the oldest
                // match is taken.
                received_.erase(it);
                break;
            }
        }
        return true;
    }

    const std::vector<Bytes>& received() const { return received_; }

private:
    ENetHost* host_;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    std::vector<Bytes> received_;
};

// Least significant byte first: the value 4 becomes 4, 0, 0, 0.
void append32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The inverse of append32. The caller makes sure that four bytes exist from `at` on.
uint32_t read32(const Bytes& bytes, size_t at)
{
    // The bytes are promoted to int before shifting. The top one is cast first, since a value of
    // 128 or more shifted by 24 would run into the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Layout: kind 0, sender index at 1, receiver at 5, text length at 9, text from 13 on. The text
// "x" makes a packet of 14 bytes.
Bytes userData(uint32_t sender, uint32_t receiver, const std::string& text)
{
    // The braces give a vector holding one byte of value 0; parentheses would give an empty one.
    Bytes out{0};
    append32(out, sender);
    append32(out, receiver);
    append32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Layout: kind 4, the name with its zero, another zero byte, four zero bytes, then index and id as
// the last eight bytes. "Me" gives 17 bytes. A client asking for a player sends index 0xFFFFFFFF
// and id 0, as the host assigns both.
Bytes playerCreate(const std::string& name, uint32_t serverIndex, uint32_t id)
{
    Bytes out{4};
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    out.push_back(0);
    append32(out, 0);
    append32(out, serverIndex);
    append32(out, id);
    return out;
}

// Kind 5 with 1 for acceptance, index at 2 and id at 6, ten bytes in all.
Bytes creationAnswer(uint32_t serverIndex, uint32_t id)
{
    Bytes out{5, 1};
    append32(out, serverIndex);
    append32(out, id);
    return out;
}

// Log lines, collected from any thread.
class LockedLog {
public:
    // The sink is one for the whole process and this one captures `this`, so the previous sink is
    // kept and put back on destruction.
    LockedLog()
    {
        previous_ = host::setSystemLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LockedLog() { host::setSystemLogSink(previous_); }
    // Counts lines containing the part, each line once however often it occurs there.
    int Count(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        int count = 0;
        for (const std::string& line : lines_)
            if (line.find(part) != std::string::npos)
                ++count;
        return count;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    host::SystemLogSink previous_;
};

class DplaySession : public ::testing::Test {
protected:
    // Sessions take these settings from globals, so they are set before each test makes its
    // machines. Each test asks for its own port.
    void SetUp() override
    {
        host::clock::useReal();
        std::strcpy(gGameName, "Sunderlines");
        gServerPort = FreeUdpPort();
        gEnumerationTargetPort = 0;
        gEnumerationPort = 0;
        std::strcpy(gEnumerationTarget, "127.0.0.1");
        gHostAnswerTimeoutMs = 10000;
    }
    // The globals outlive the fixture. The machines are locals of the test body, so their threads
    // have ended before the values change here.
    void TearDown() override
    {
        gServerPort = 25712;
        gEnumerationTargetPort = 25713;
        gEnumerationPort = 25711;
        std::strcpy(gEnumerationTarget, "255.255.255.255");
        gHostAnswerTimeoutMs = 10000;
    }
};

TEST_F(DplaySession, ABroadcastReachesEveryOtherMachineOnceAndNeverItsSender)
{
    // Declared before the machines and so destroyed after them: their threads may log until they
    // are joined.
    LockedLog log;
    Machine host, a, b;
    ASSERT_EQ(host.Host(), 0);
    DPID h = host.CreatePlayer("Host");
    ASSERT_EQ(a.Join(), 0);
    DPID a1 = a.CreatePlayer("A1");
    DPID a2 = a.CreatePlayer("A2");
    ASSERT_EQ(b.Join(), 0);
    DPID b1 = b.CreatePlayer("B1");
    ASSERT_NE(h, 0u);
    ASSERT_NE(a1, 0u);
    ASSERT_NE(a2, 0u);
    ASSERT_NE(b1, 0u);
    // All machines must know all four players before the broadcast; otherwise a copy could be
    // missing merely because a player was not yet announced.
    ASSERT_TRUE(host.WaitForPlayers(4));
    ASSERT_TRUE(a.WaitForPlayers(4));
    ASSERT_TRUE(b.WaitForPlayers(4));

    ASSERT_EQ(a.Send(a1, DPID_ALLPLAYERS, "from a1"), 0);
    ASSERT_TRUE(host.WaitForText("from a1"));
    ASSERT_TRUE(b.WaitForText("from a1"));
    // Anything the host would wrongly send back to A comes before this, on the same channel.
    ASSERT_EQ(host.Send(h, a2, "after"), 0);
    ASSERT_TRUE(a.WaitForText("after"));
    ASSERT_EQ(b.Send(b1, a2, "after b"), 0);
    ASSERT_TRUE(a.WaitForText("after b"));

    auto atHost = host.Texts("from a1");
    ASSERT_EQ(atHost.size(), 1u);
    EXPECT_EQ(atHost[0].from, a1);
    // The receiver shown is the player's own id, not DPID_ALLPLAYERS.
    EXPECT_EQ(atHost[0].to, h);
    auto atB = b.Texts("from a1");
    ASSERT_EQ(atB.size(), 1u);
    EXPECT_EQ(atB[0].from, a1);
    EXPECT_EQ(atB[0].to, b1);
    // A's other player has its copy from A itself; A's sender has none.
    auto atA = a.Texts("from a1");
    ASSERT_EQ(atA.size(), 1u);
    EXPECT_EQ(atA[0].to, a2);

    // The host sends each remote player its own copy.
    ASSERT_EQ(host.Send(h, DPID_ALLPLAYERS, "from host"), 0);
    // Two copies, because A has two players, a1 and a2; the differing receivers are checked below.
    ASSERT_TRUE(a.WaitForText("from host", 2));
    ASSERT_TRUE(b.WaitForText("from host"));
    ASSERT_EQ(b.Send(b1, a1, "after b again"), 0);
    ASSERT_TRUE(a.WaitForText("after b again"));
    auto hostCopies = a.Texts("from host");
    ASSERT_EQ(hostCopies.size(), 2u);
    EXPECT_NE(hostCopies[0].to, hostCopies[1].to);
    EXPECT_EQ(hostCopies[0].from, h);
    EXPECT_EQ(b.Texts("from host").size(), 1u);
    EXPECT_TRUE(host.Texts("from host").empty());
    // A copy sent back to A would also have been refused there, and logged.
    EXPECT_EQ(log.Count("Dropped a packet"), 0);
}

TEST_F(DplaySession, IdsAgreeOnEveryMachineAfterOneLeavesAndAnotherJoins)
{
    Machine host, a, b;
    ASSERT_EQ(host.Host(), 0);
    DPID h = host.CreatePlayer("Host");
    ASSERT_EQ(a.Join(), 0);
    DPID a1 = a.CreatePlayer("A1");
    ASSERT_EQ(b.Join(), 0);
    DPID b1 = b.CreatePlayer("B1");
    ASSERT_TRUE(host.WaitForPlayers(3));
    ASSERT_TRUE(a.WaitForPlayers(3));
    ASSERT_TRUE(b.WaitForPlayers(3));
    // Comparing whole maps checks ids and names together and also catches a surplus player.
    PlayerMap before{{h, "Host"}, {a1, "A1"}, {b1, "B1"}};
    EXPECT_EQ(host.Players(), before);
    EXPECT_EQ(a.Players(), before);
    EXPECT_EQ(b.Players(), before);

    // A leaves the session; B and the host hear of it.
    a.Do([](IDirectPlayImp4& dp) { return static_cast<int>(dp.Close()); });
    ASSERT_TRUE(host.WaitForPlayers(2));
    ASSERT_TRUE(b.WaitForPlayers(2));
    bool destroyedAtB = false;
    for (const Received& m : b.Inbox())
        destroyedAtB |= m.system == DPSYS_DESTROYPLAYERORGROUP && m.subject == a1 && m.name == "A1";
    EXPECT_TRUE(destroyedAtB);

    // B's player leaves and comes back while B stays connected; C joins.
    ASSERT_EQ(b.Do([b1](IDirectPlayImp4& dp) { return static_cast<int>(dp.DestroyPlayer(b1)); }),
              0);
    // The host must have seen the departure before B2 is created, so that B2 comes to a session
    // holding only the host's player.
    ASSERT_TRUE(host.WaitForPlayers(1));
    DPID b2 = b.CreatePlayer("B2");
    Machine c;
    ASSERT_EQ(c.Join(), 0);
    DPID c1 = c.CreatePlayer("C1");
    ASSERT_NE(b2, 0u);
    ASSERT_NE(c1, 0u);
    // Ids are never given twice.
    EXPECT_NE(b2, a1);
    EXPECT_NE(b2, b1);
    EXPECT_NE(c1, a1);
    EXPECT_NE(c1, b1);
    EXPECT_NE(c1, b2);

    ASSERT_TRUE(host.WaitForPlayers(3));
    ASSERT_TRUE(b.WaitForPlayers(3));
    ASSERT_TRUE(c.WaitForPlayers(3));
    PlayerMap after{{h, "Host"}, {b2, "B2"}, {c1, "C1"}};
    EXPECT_EQ(host.Players(), after);
    EXPECT_EQ(b.Players(), after);
    EXPECT_EQ(c.Players(), after);
    // The local and remote lists split the full list: C's own player in one, the other two in the
    // other.
    EXPECT_EQ(c.Players(DPENUMPLAYERS_LOCAL), (PlayerMap{{c1, "C1"}}));
    EXPECT_EQ(c.Players(DPENUMPLAYERS_REMOTE), (PlayerMap{{h, "Host"}, {b2, "B2"}}));

    // The ids that travel in messages are the same ones.
    ASSERT_TRUE(eventually([&] {
        for (const Received& m : b.Inbox())
            if (m.system == DPSYS_CREATEPLAYERORGROUP && m.subject == c1 && m.name == "C1")
                return true;
        return false;
    }));
    ASSERT_EQ(c.Send(c1, b2, "hello b"), 0);
    ASSERT_TRUE(b.WaitForText("hello b"));
    EXPECT_EQ(b.Texts("hello b")[0].from, c1);
    EXPECT_EQ(b.Texts("hello b")[0].to, b2);
    ASSERT_EQ(b.Send(b2, c1, "hello c"), 0);
    ASSERT_TRUE(c.WaitForText("hello c"));
    EXPECT_EQ(c.Texts("hello c")[0].from, b2);
}

TEST_F(DplaySession, DestroyPlayerAcceptsOnlyKnownIdsAndAClientsOwnPlayers)
{
    Machine host, a;
    ASSERT_EQ(host.Host(), 0);
    DPID h = host.CreatePlayer("Host");
    ASSERT_EQ(a.Join(), 0);
    DPID a1 = a.CreatePlayer("A1");
    ASSERT_TRUE(a.WaitForPlayers(2));

    // Builds a command for Do; the id is captured by value, so the command does not depend on this
    // call's argument.
    auto destroy = [](DPID id) {
        return [id](IDirectPlayImp4& dp) { return static_cast<int>(dp.DestroyPlayer(id)); };
    };
    EXPECT_EQ(host.Do(destroy(4711)), -1);
    EXPECT_EQ(a.Do(destroy(4711)), -1);
    // A client cannot remove the host's player.
    EXPECT_EQ(a.Do(destroy(h)), -1);
    // The refused call must not have removed the host's player from A's own list either.
    EXPECT_EQ(a.Players().size(), 2u);
    // The host may remove a client's player; the client then loses it too.
    EXPECT_EQ(host.Do(destroy(a1)), 0);
    ASSERT_TRUE(a.WaitForPlayers(1));
    EXPECT_EQ(a.Players(), (PlayerMap{{h, "Host"}}));
    // A second removal fails, since the id is no longer known.
    EXPECT_EQ(host.Do(destroy(a1)), -1);
}

TEST_F(DplaySession, ClosedSessionRefusesNewcomersAndNewPlayers)
{
    Machine host, a, late;
    ASSERT_EQ(host.Host(), 0);
    host.CreatePlayer("Host");
    ASSERT_EQ(a.Join(), 0);
    ASSERT_EQ(host.Do([](IDirectPlayImp4& dp) {
        DPSESSIONDESC2 desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DPSESSION_KEEPALIVE | DPSESSION_JOINDISABLED | DPSESSION_NEWPLAYERSDISABLED;
        desc.dwMaxPlayers = 32;
        desc.dwCurrentPlayers = 1;
        return static_cast<int>(dp.SetSessionDesc(&desc, 0));
    }),
              0);
    // A is already connected, so this meets the ban on new players, while the next line meets the
    // ban on new machines.
    EXPECT_EQ(a.CreatePlayer("A1"), 0u);
    EXPECT_EQ(late.Join(), -1);
    EXPECT_EQ(host.Players().size(), 1u);
}

TEST_F(DplaySession, TheHostDropsForgedAndMalformedPackets)
{
    LockedLog log;
    Machine host;
    ASSERT_EQ(host.Host(), 0);
    DPID h = host.CreatePlayer("Host");

    // A peer that never made its connect request is not heard.
    auto stranger = RawPeer::Connect(gServerPort);
    // Connected for ENet only: without the request of kind 2 the host must drop what follows.
    ASSERT_TRUE(stranger->PumpUntil([&] { return stranger->Connected(); }));
    stranger->Send(userData(0, 0, "stranger"));
    stranger->Send(playerCreate("Stranger", 0xFFFFFFFF, 0));
    stranger->Pump(100);

    auto raw = RawPeer::Connect(gServerPort);
    ASSERT_TRUE(raw->PumpUntil([&] { return raw->Connected(); }));
    // The connect request. The host answers with kind 3 and then announces its existing player
    // with kind 4.
    raw->Send({2});
    ASSERT_TRUE(raw->Take(3));
    Bytes announce;
    ASSERT_TRUE(raw->Take(4, &announce));
    raw->Send(playerCreate("Raw", 0xFFFFFFFF, 0));
    Bytes answer;
    ASSERT_TRUE(raw->Take(5, &answer));
    ASSERT_EQ(answer.size(), 10u);
    ASSERT_EQ(answer[1], 1);
    const uint32_t rawIndex = read32(answer, 2);
    const DPID rawId = read32(answer, 6);
    ASSERT_TRUE(host.WaitForPlayers(2));
    // Counted from the end, because the name in front varies in length. In playerCreate's layout
    // "Host" gives 19 bytes, with the index at 11.
    const uint32_t hostIndex = read32(announce, announce.size() - 8);

    Bytes cut = userData(rawIndex, hostIndex, "truncated");
    // Takes 22 bytes down to 19: the length field still says 9, but only 6 characters follow.
    cut.resize(cut.size() - 3);
    Bytes overLong = userData(rawIndex, hostIndex, "x");
    // Byte 9 is the low byte of the length, so the packet claims 200 characters and carries one.
    overLong[9] = 200;
    Bytes unterminated{4};
    // 600 characters with no zero to end the name.
    unterminated.insert(unterminated.end(), 600, 'n');
    Bytes destroyHost{6};
    append32(destroyHost, hostIndex);
    // Twelve packets, each to be refused and logged: a sender index the peer does not own, bad
    // lengths, a destroy request for another's player, messages only a host sends, a repeated
    // connect request, and an empty packet, among others. With the stranger's two, the log must
    // show at least 14 drops.
    const Bytes forged[] = {
        userData(hostIndex, 0xFFFFFFFF, "as the host"),
        userData(hostIndex, hostIndex, "as the host to the host"),
        cut,
        overLong,
        unterminated,
        destroyHost,
        creationAnswer(3, 99),
        Bytes{3},
        Bytes{2},
        Bytes{9, 9, 9},
        Bytes{1},
        Bytes{},
    };
    for (const Bytes& packet : forged)
        raw->Send(packet);
    // Valid, but for nobody.
    raw->Send(userData(rawIndex, 17, "to nobody"));
    // The last packet on an ordered channel: once it has arrived, the host has dealt with all the
    // earlier ones.
    raw->Send(userData(rawIndex, hostIndex, "honest"));

    ASSERT_TRUE(host.WaitForText("honest"));
    std::vector<Received> userMessages;
    for (const Received& m : host.Inbox())
        if (m.system == 0)
            userMessages.push_back(m);
    // Exactly one user message also shows that the stranger's text, the forged ones and the one
    // for index 17 were never delivered.
    ASSERT_EQ(userMessages.size(), 1u);
    EXPECT_EQ(userMessages[0].from, rawId);
    EXPECT_EQ(userMessages[0].to, h);
    EXPECT_EQ(host.Players(), (PlayerMap{{h, "Host"}, {rawId, "Raw"}}));
    // Every refused packet was logged (the stranger's two and the forged ones).
    EXPECT_GE(log.Count("Dropped a packet"), 2 + static_cast<int>(std::size(forged)));
}

TEST_F(DplaySession, AClientIgnoresMalformedPacketsFromItsHostAndNoticesItsLoss)
{
    LockedLog log;
    auto fake = RawPeer::Listen(gServerPort);
    Machine client;
    std::future<int> joined = client.StartJoin(gServerPort);
    // The client's connect request; it also means that the fake host now has a peer to send to.
    ASSERT_TRUE(fake->Take(2));
    fake->Send({3});
    fake->Send(playerCreate("Host", 0, 1));
    // This and the next three each break one rule: an index that is refused, an index in use, an
    // id in use, and id 0. Only "Host", with index 0 and id 1, may remain.
    fake->Send(playerCreate("Bad index", 40, 2));
    fake->Send(playerCreate("Same index", 0, 3));
    fake->Send(playerCreate("Same id", 5, 1));
    fake->Send(playerCreate("No id", 6, 0));
    fake->Send(creationAnswer(7, 7)); // nobody waits for one
    ASSERT_TRUE(fake->PumpUntil([&] { return joined.wait_for(0s) == std::future_status::ready; }));
    ASSERT_EQ(joined.get(), 0);

    DPID id = 0;
    std::future<int> created = client.StartCreatePlayer("Me", &id);
    Bytes request;
    ASSERT_TRUE(fake->Take(4, &request));
    EXPECT_EQ(request, playerCreate("Me", 0xFFFFFFFF, 0));
    // Gives the client's player index 1 and id 2. Messages on the wire use the index, the
    // session's callers see the id.
    fake->Send(creationAnswer(1, 2));
    ASSERT_TRUE(fake->PumpUntil([&] { return created.wait_for(0s) == std::future_status::ready; }));
    ASSERT_EQ(created.get(), 0);
    EXPECT_EQ(id, 2u);
    ASSERT_TRUE(eventually([&] { return client.Players() == PlayerMap{{1, "Host"}, {2, "Me"}}; }));

    fake->Send(userData(9, 0xFFFFFFFF, "unknown sender"));
    fake->Send(userData(1, 0xFFFFFFFF, "echo of my own")); // index 1 is the client's own player
    // Sent last, so its arrival shows that the two before it have already been handled.
    fake->Send(userData(0, 0xFFFFFFFF, "from host"));
    ASSERT_TRUE(fake->PumpUntil([&] { return !client.Texts("from host").empty(); }));
    EXPECT_EQ(client.Texts("from host")[0].from, 1u);
    EXPECT_EQ(client.Texts("from host")[0].to, 2u);
    EXPECT_TRUE(client.Texts("unknown sender").empty());
    EXPECT_TRUE(client.Texts("echo of my own").empty());
    // Four bad announcements, one answer nobody asked for and two user messages with a wrong
    // sender make 7.
    EXPECT_GE(log.Count("Dropped a packet"), 7);

    // The host goes: first the remote players leave, then the session is lost.
    client.ClearInbox();
    // Sends the disconnect at once and raises no event on this side, so connected_ stays as it
    // was.
    enet_peer_disconnect_now(fake->peer(), 0);
    fake->Pump(50);
    ASSERT_TRUE(eventually([&] {
        auto inbox = client.Inbox();
        return !inbox.empty() && inbox.back().system == DPSYS_SESSIONLOST;
    }));
    auto inbox = client.Inbox();
    // One departure for the single remote player, then the loss of the session. The client's own
    // player stays in its list.
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_EQ(inbox[0].system, DPSYS_DESTROYPLAYERORGROUP);
    EXPECT_EQ(inbox[0].subject, 1u);
    EXPECT_EQ(inbox[0].to, 2u);
    EXPECT_EQ(client.Players(), (PlayerMap{{2, "Me"}}));
}

TEST_F(DplaySession, JoinAndPlayerCreationGiveUpWhenTheHostFallsSilent)
{
    // Set before the client starts, and far below kWaitMs, so the session gives up well before the
    // test's own waits do.
    gHostAnswerTimeoutMs = 300;
    auto fake = RawPeer::Listen(gServerPort);
    Machine client;

    // Connected at the ENet level, but the connect request is never answered.
    std::future<int> joined = client.StartJoin(gServerPort);
    ASSERT_TRUE(fake->Take(2));
    // The fake keeps being pumped while it withholds its answer, so the ENet connection stays up
    // and the join fails by the time limit alone.
    ASSERT_TRUE(fake->PumpUntil([&] { return joined.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(joined.get(), -1);

    // Accepted, but the player creation is never answered.
    joined = client.StartJoin(gServerPort);
    // The first Take removed the earlier request, so this one can only come from the second
    // attempt.
    ASSERT_TRUE(fake->Take(2));
    fake->Send({3});
    ASSERT_TRUE(fake->PumpUntil([&] { return joined.wait_for(0s) == std::future_status::ready; }));
    ASSERT_EQ(joined.get(), 0);
    DPID id = 0;
    std::future<int> created = client.StartCreatePlayer("Me", &id);
    ASSERT_TRUE(fake->Take(4));
    ASSERT_TRUE(fake->PumpUntil([&] { return created.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(created.get(), -1);
    EXPECT_TRUE(client.Players().empty());

    // The late answer is not taken by the next player: the client hands that one back.
    fake->Send(creationAnswer(4, 10));
    Bytes handBack;
    ASSERT_TRUE(fake->Take(6, &handBack));
    // Kind 6 followed by index 4, least significant byte first: the client gives up the player
    // that nobody waits for any longer.
    EXPECT_EQ(handBack, (Bytes{6, 4, 0, 0, 0}));
    created = client.StartCreatePlayer("Me again", &id);
    ASSERT_TRUE(fake->Take(4));
    fake->Send(creationAnswer(5, 11));
    ASSERT_TRUE(fake->PumpUntil([&] { return created.wait_for(0s) == std::future_status::ready; }));
    ASSERT_EQ(created.get(), 0);
    // Id 11 comes from the answer to this request; 10 would mean that the late answer had been
    // used.
    EXPECT_EQ(id, 11u);

    std::future<int> closed =
        client.Start([](IDirectPlayImp4& dp) { return static_cast<int>(dp.Close()); });
    // Close runs on the client's thread while this one pumps the fake, so the closing exchange can
    // go both ways.
    ASSERT_TRUE(fake->PumpUntil([&] { return closed.wait_for(0s) == std::future_status::ready; }));
}

// One machine with two local players: the queue itself.
TEST_F(DplaySession, ReceiveReportsSizesPeeksAndDropsMessagesOfGonePlayers)
{
    gServerPort = 0;
    // Used directly on the test's thread, because a Machine would empty the queue in Drain before
    // the test could look at it.
    IDirectPlayImp4* dp = new IDirectPlayImp4;
    DPSESSIONDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwMaxPlayers = 32;
    ASSERT_EQ(dp->Open(&desc, DPOPEN_CREATE | DPOPEN_RETURNSTATUS), 0);
    MPEventID event;
    MPCreateEvent(&event);
    char first[] = "First";
    DPNAME name1{};
    name1.dwSize = sizeof name1;
    name1.lpszShortNameA = first;
    DPID p1 = 0;
    DPID p2 = 0;
    ASSERT_EQ(dp->CreatePlayer(&p1, &name1, event, nullptr, 0, 0), 0);
    ASSERT_EQ(dp->CreatePlayer(&p2, nullptr, nullptr, nullptr, 0, 0), 0);
    EXPECT_NE(p1, p2);

    // p1 heard of both creations, p2 (which has no event) of its own.
    char buffer[256];
    // Values that must be overwritten, so an untouched output would show.
    DPID from = 99;
    DPID to = 99;
    DWORD size = sizeof buffer;
    ASSERT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &size), 0);
    EXPECT_EQ(from, DPID_SYSMSG);
    EXPECT_EQ(to, p1);
    auto* created = reinterpret_cast<DPMSG_CREATEPLAYERORGROUP*>(buffer);
    EXPECT_EQ(created->dwType, DPSYS_CREATEPLAYERORGROUP);
    EXPECT_EQ(created->dpId, p1);
    // Counts the players at the time p1 was created: p2 exists by the time this is read, yet the
    // message says 1.
    EXPECT_EQ(created->dwCurrentPlayers, 1u);
    EXPECT_STREQ(created->dpnName.lpszShortNameA, "First");
    MPEventFlags flags = 0;
    EXPECT_EQ(MPWaitForEvent(event, &flags, kDurationImmediate), 0);
    EXPECT_EQ(flags, 31u);
    // The first wait took the flags away, so a second one times out immediately.
    EXPECT_EQ(MPWaitForEvent(event, &flags, kDurationImmediate), kMPTimeoutErr);
    // The assignment inside the call restores the full capacity each time, since Receive
    // overwrites size with the message's length.
    while (dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &(size = sizeof buffer)) == 0) {}

    char text[] = "twelve bytes";
    ASSERT_EQ(dp->Send(p1, p2, DPSEND_GUARANTEED, text, 12), 0);
    size = 0;
    // With no buffer and size 0 the call only reports the length, 12, and leaves the message
    // queued.
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, nullptr, &size), DPERR_BUFFERTOOSMALL);
    EXPECT_EQ(size, 12u);
    size = sizeof buffer;
    // Peeking copies the message without removing it, so the next call gets it again.
    ASSERT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL | DPRECEIVE_PEEK, buffer, &size), 0);
    // Exactly the message's length, the smallest capacity that is enough.
    size = 12;
    ASSERT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &size), 0);
    EXPECT_EQ(std::string(buffer, size), "twelve bytes");
    EXPECT_EQ(from, p1);
    EXPECT_EQ(to, p2);
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &(size = sizeof buffer)),
              DPERR_NOMESSAGES);

    // Filters by sender and receiver.
    ASSERT_EQ(dp->Send(p2, p1, DPSEND_GUARANTEED, text, 3), 0);
    ASSERT_EQ(dp->Send(p1, p2, DPSEND_GUARANTEED, text, 4), 0);
    from = p1;
    // The message from p2 is first in the queue but does not match; the length 4 shows that the
    // later one, from p1, was picked.
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_FROMPLAYER, buffer, &(size = sizeof buffer)), 0);
    EXPECT_EQ(size, 4u);
    to = p2;
    // The queue is not empty here: the 3-byte message to p1 remains, but it does not match
    // receiver p2.
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_TOPLAYER, buffer, &(size = sizeof buffer)),
              DPERR_NOMESSAGES);

    // A message whose receiver left meanwhile is dropped unseen.
    ASSERT_EQ(dp->DestroyPlayer(p1), 0);
    // The 3-byte message to p1 stood ahead of this one and is skipped because p1 is gone.
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &(size = sizeof buffer)), 0);
    EXPECT_EQ(reinterpret_cast<DPMSG_GENERIC*>(buffer)->dwType, DPSYS_DESTROYPLAYERORGROUP);
    EXPECT_EQ(to, p2);
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &(size = sizeof buffer)),
              DPERR_NOMESSAGES);

    // Oversized messages are refused, a stranger sends nothing.
    std::vector<char> huge(BIG_ENOUGH + 1);
    // One byte above the limit, the smallest size that must be refused.
    EXPECT_EQ(dp->Send(p2, DPID_ALLPLAYERS, DPSEND_GUARANTEED, huge.data(),
                       static_cast<DWORD>(huge.size())),
              -1);
    // Returns 0 although nothing is sent, so only the empty queue below shows that the message
    // went nowhere.
    EXPECT_EQ(dp->Send(4711, p2, DPSEND_GUARANTEED, text, 3), 0);
    EXPECT_EQ(dp->Receive(&from, &to, DPRECEIVE_ALL, buffer, &(size = sizeof buffer)),
              DPERR_NOMESSAGES);
    dp->Release();
    MPDeleteEvent(event);
}

} // namespace
