// The online lobby's wire, threads, client and channel handlers, against byte tables and the
// lobby service of tests/support on 127.0.0.1.

#include "lobby/bsocket.h"
#include "lobby/channel_directory.h"
#include "lobby/client_lobby.h"
#include "lobby/game_provider.h"
#include "lobby/rpc.h"

#include "support/lobby_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Builds the text byte by byte so that zeros survive; a string literal turned into std::string
// would end at its first 0. Values above 127, such as 0xE8, are narrowed to the char with the same
// bits.
std::string B(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

// A Bsocket on one end of a connected pair; the test speaks raw bytes on the other.
struct Pair {
    Pair()
    {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        // One end goes to the Bsocket, and the destructor below closes only the peer's end.
        socket.adopt(fds[0]);
        peer = fds[1];
    }
    ~Pair()
    {
        if (peer >= 0)
            ::close(peer);
    }
    void Send(const std::string& bytes) { ::send(peer, bytes.data(), bytes.size(), 0); }
    // Ends the sending direction alone: the Bsocket still gets the bytes already sent and then the
    // end of the stream, while the peer can go on receiving.
    void Hang() { ::shutdown(peer, SHUT_WR); }
    // What arrived, waiting up to `ms` for `count` bytes.
    std::string Take(size_t count, int ms = 2000)
    {
        std::string out;
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < count && Clock::now() < until) {
            // Waiting in slices of 10 ms lets the loop look at its deadline again, so a silent
            // socket ends it with whatever has arrived.
            pollfd p{peer, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0)
                continue;
            char buffer[4096];
            // Asks for no more than is still missing, so bytes after `count` stay in the socket
            // for a later call.
            const ssize_t got =
                ::recv(peer, buffer, std::min(sizeof buffer, count - out.size()), 0);
            if (got <= 0)
                break;
            out.append(buffer, static_cast<size_t>(got));
        }
        return out;
    }
    Bsocket socket{0, true};
    int peer = -1;
};

// Accepts one connection, keeps what it receives (until `expect` bytes), answers, closes.
class RawDirectory {
public:
    // The thread starts inside the initializer list and works on the other members at once. It
    // waits for `expect` bytes, the end of the stream or 3 seconds, and answers in each case, so a
    // short request cannot block the test.
    RawDirectory(std::string answer, size_t expect)
        : answer_(std::move(answer)), thread_([this, expect] {
              const int fd = listener_.Accept(5000);
              if (fd < 0)
                  return;
              const auto until = Clock::now() + 3s;
              while (received_.size() < expect && Clock::now() < until) {
                  pollfd p{fd, POLLIN, 0};
                  if (::poll(&p, 1, 10) <= 0)
                      continue;
                  char buffer[512];
                  const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                  if (got <= 0)
                      break;
                  received_.append(buffer, static_cast<size_t>(got));
              }
              ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
              ::close(fd);
          })
    {
    }
    // Destroying a joinable std::thread ends the process, and Received() may have joined it
    // already, hence the question first.
    ~RawDirectory()
    {
        if (thread_.joinable())
            thread_.join();
    }
    uint16_t Port() const { return listener_.Port(); }
    // Joining first means that the thread has finished writing before the text is read. It can be
    // called once: a second join on the same thread throws.
    std::string Received()
    {
        thread_.join();
        return received_;
    }

private:
    lobby_test::Listener listener_;
    std::string answer_;
    std::string received_;
    // Has to stay the last member. Members are built in the order of their declaration, and the
    // thread uses the listener and both strings as soon as it exists.
    std::thread thread_;
};

// Registry and table as the page sets them up.
class OnlineLobby : public ::testing::Test {
protected:
    // The tests need the identity registry and the procedure table ready before they create a
    // client or an engine; both are set up anew for every test.
    void SetUp() override
    {
        CJWIdentity::TotalInit(JWCID::JWNOID);
        CRPC::TotalInit();
    }
    void TearDown() override { CRPC::TotalCleanup(); }
};

using Framing = OnlineLobby;

// A length is accepted from 1 up to the maximum and everything else gives -1, including 0, signs
// and trailing letters. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
TEST_F(Framing, LengthTextsAreBoundedAndParsedWithoutOverflow)
{
    struct Case {
        const char* length;
        int maximum;
        int expected;
    } cases[] = {
        {"10000", 10000, 10000},
        {"10001", 10000, -1},
        {"0", 10000, -1},
        {"-5", 10000, -1},
        {"1", 10000, 1},
        {"", 10000, -1},
        {"12a", 10000, -1},
        // atoi overflowed on these and took them for small or negative numbers.
        {"4294967297", 10000, -1},
        {"99999999999999999999999999999", 10000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFrameLength(c.length, c.maximum), c.expected) << c.length;
}

// A frame is its payload length as decimal text, a 0 byte, and then that many bytes. The blocks go
// through a good frame, both sides of the limit on the length text, a broken payload, a text and
// the writing side.
TEST_F(Framing, FramesAreReadWithinTheirBounds)
{
    {
        Pair pair;
        pair.Send("5" + B({0}) + "hello");
        char* data = nullptr;
        // On success the reader returns the payload's size and leaves a new array in `data`, which
        // the caller has to delete.
        EXPECT_EQ(pair.socket.readWithZeroTerminatedStringLengthInBeginning(data, 10000), 5);
        EXPECT_EQ(std::string(data, 5), "hello");
        delete[] data;
    }
    {
        // 29 digits parse; the value is then above the maximum.
        Pair pair;
        // Twenty-eight zeros and a 5 are 29 characters with the value 5, so the frame is accepted:
        // leading zeros count towards the length of the text but not towards its value.
        pair.Send(std::string(28, '0') + "5" + B({0}) + "abcde");
        char* data = nullptr;
        EXPECT_EQ(pair.socket.readWithZeroTerminatedStringLengthInBeginning(data, 10000), 5);
        delete[] data;
    }
    {
        // 30 characters before the 0: the read fails having taken at most 31 bytes.
        Pair pair;
        pair.Send(std::string(30, '1') + B({0}) + "rest");
        char* data = nullptr;
        EXPECT_EQ(pair.socket.readWithZeroTerminatedStringLengthInBeginning(data, 10000), -1);
        // The 16 bytes asked for below will not come, so the stream is ended; readExactly then
        // returns what there was instead of waiting.
        pair.Hang();
        char left[16] = {};
        const int rest = pair.socket.readExactly(left, sizeof left);
        EXPECT_GE(rest, 4);
        // Whether the failed read also took the 0 is left open, so just the last four bytes are
        // compared.
        EXPECT_EQ(std::string(left + rest - 4, 4), "rest");
    }
    {
        // The peer ends in the middle of the payload.
        Pair pair;
        pair.Send("10" + B({0}) + "abc");
        pair.Hang();
        char* data = nullptr;
        EXPECT_EQ(pair.socket.readWithZeroTerminatedStringLengthInBeginning(data, 10000), -1);
        // After a failure the pointer is still null, so the caller has nothing to free.
        EXPECT_EQ(data, nullptr);
    }
    {
        Pair pair;
        pair.Send("3" + B({0}) + "abc");
        char* text = nullptr;
        // The length is right, but the payload does not end in a 0 byte. readString refuses it,
        // since its result is used as a C string.
        EXPECT_EQ(pair.socket.readString(text, 10000), -1);
    }
    {
        Pair pair;
        const std::string payload(24, 'x');
        // The result counts the payload alone. On the wire there are 27 bytes: the two digits, the
        // 0 and the 24 bytes.
        EXPECT_EQ(pair.socket.writeWithZeroTerminatedStringLengthInBeginning(payload.data(), 24),
                  24);
        EXPECT_EQ(pair.Take(27), "24" + B({0}) + payload);
    }
}

TEST_F(Framing, ClosingTwiceOrUnopenedAnswersMinusOne)
{
    Bsocket fresh(0, true);
    // Closing is answered with 0 once per open socket. After that the descriptor is -1, so a
    // second call cannot close a number that the system has since given to something else.
    EXPECT_EQ(fresh.closes(), -1);
    Pair pair;
    EXPECT_EQ(pair.socket.closes(), 0);
    EXPECT_EQ(pair.socket.closes(), -1);
    EXPECT_EQ(pair.socket.getSocket(), -1);
}

TEST_F(Framing, ANumericHostIsUsedAsParsed)
{
    // 127.0.0.1 has no reverse record on every machine: a reverse look-up made it fail.
    lobby_test::Listener listener;
    Bsocket socket(0, true);
    // The kernel completes the connection in the listener's queue, so connecting and then
    // accepting works on one thread.
    EXPECT_EQ(socket.connects(listener.Port(), "127.0.0.1"), 1);
    const int accepted = listener.Accept(1000);
    EXPECT_GE(accepted, 0);
    ::close(accepted);
}

using Directory = OnlineLobby;

TEST_F(Directory, LookUpSendsItsRequestAndReadsTheAnswer)
{
    // The request has 15 bytes: a four-byte 1, then game and channel as length-prefixed texts. The
    // lengths include the final 0, so "G" is sent with 2 and "Main" with 5.
    const std::string request =
        B({0, 0, 0, 1}) + "2" + B({0}) + "G" + B({0}) + "5" + B({0}) + "Main" + B({0});
    // The answer is a four-byte status, the host as a text and a four-byte port, high byte first.
    // Length 1 followed by a 0 is the empty host, and 0x1388 is 5000.
    RawDirectory server(B({0, 0, 0, 0}) + "1" + B({0, 0}) + B({0, 0, 0x13, 0x88}), request.size());
    const ConnectionInfoLookup found =
        ChannelDirectoryClient::lookup("127.0.0.1", server.Port(), "G", "Main");
    // Received() waits for the server's thread to end, so the request is complete when it is
    // compared.
    EXPECT_EQ(server.Received(), request);
    EXPECT_EQ(found.status, 0u);
    EXPECT_EQ(found.host, "");
    EXPECT_EQ(found.port, 5000u);
}

TEST_F(Directory, AnswersAndBreaksGiveTheirStatus)
{
    // A status sent by the directory, such as 5, is handed on, while an answer that breaks off or
    // is malformed gives 3. The length 101 is 100 characters and the final 0, one byte more than
    // the host may have.
    struct Case {
        const char* name;
        std::string answer;
        unsigned status;
    } cases[] = {
        {"channel not found", B({0, 0, 0, 5}) + "2" + B({0}) + "h" + B({0, 0, 0, 0, 9}), 5},
        {"closed at once", "", 3},
        {"host without its 0", B({0, 0, 0, 0}) + "2" + B({0}) + "hh" + B({0, 0, 0, 9}), 3},
        {"host over 100 bytes",
         B({0, 0, 0, 0}) + "101" + B({0}) + std::string(100, 'h') + B({0, 0, 0, 0, 9}), 3},
    };
    for (const Case& c : cases) {
        // 15 is the size of the look-up request, so the server answers once it has all of it.
        RawDirectory server(c.answer, 15);
        EXPECT_EQ(ChannelDirectoryClient::lookup("127.0.0.1", server.Port(), "G", "Main").status,
                  c.status)
            << c.name;
    }
    uint16_t closed;
    {
        // The listener exists just long enough to be given a port. When it is gone nobody listens
        // there, so the connection is refused and the status is 1.
        lobby_test::Listener gone;
        closed = gone.Port();
    }
    EXPECT_EQ(ChannelDirectoryClient::lookup("127.0.0.1", closed, "G", "Main").status, 1u);
}

TEST_F(Directory, ADirectoryThatNeverAnswersEndsTheExchangeAsTimedOut)
{
    // The listener's queue completes the connection; nothing is ever read or answered.
    auto silent = std::make_unique<lobby_test::Listener>();
    const uint16_t port = silent->Port();
    // Both calls run on their own threads because, without a working limit, they would never
    // return; the test waits 20 seconds for what should end far sooner.
    auto lookup = std::async(std::launch::async, [port] {
        return ChannelDirectoryClient::lookup("127.0.0.1", port, "G", "Main", 50).status;
    });
    auto list = std::async(std::launch::async, [port] {
        std::vector<std::string> names;
        return ChannelDirectoryClient::getChannelList("127.0.0.1", port, "G", &names, 50);
    });
    const bool ended = lookup.wait_for(20s) == std::future_status::ready &&
                       list.wait_for(20s) == std::future_status::ready;
    // EXPECT and not ASSERT, because the test must get as far as closing the listener. On an early
    // return the futures would be destroyed first, and their destructors wait for calls that the
    // open listener might keep waiting.
    EXPECT_TRUE(ended) << "the exchange waited for the silent directory";
    // Closing the listener resets the connections, so a wait without limit ends here.
    silent.reset();
    EXPECT_EQ(lookup.get(), kLookupTimedOut);
    EXPECT_EQ(list.get(), 2) << "a failed list that timed out";
}

TEST_F(Directory, ChannelListsAreBounded)
{
    // The answer is a four-byte number, a four-byte count and the names. The leading 7 in the
    // second case does not turn the result into a failure.
    struct Case {
        const char* name;
        std::string answer;
        int result;
        std::vector<std::string> names;
    } cases[] = {
        {"empty", B({0, 0, 0, 0, 0, 0, 0, 0}), 0, {}},
        {"two",
         B({0, 0, 0, 7, 0, 0, 0, 2}) + "2" + B({0}) + "A" + B({0}) + "3" + B({0}) + "Bc" + B({0}),
         0,
         {"A", "Bc"}},
        {"cut after one", B({0, 0, 0, 0, 0, 0, 0, 2}) + "2" + B({0}) + "A" + B({0}), 1, {"A"}},
        // A count beyond 256 names fails before any name is read.
        {"too many", B({0, 0, 0, 0, 0, 0, 1, 1}) + "2" + B({0}) + "A" + B({0}), 1, {}},
    };
    for (const Case& c : cases) {
        RawDirectory server(c.answer, 7);
        // A new list for each case. When the answer breaks off, the names read before the break
        // are kept, so a result of 1 does not imply an empty list.
        std::vector<std::string> names;
        EXPECT_EQ(ChannelDirectoryClient::getChannelList("127.0.0.1", server.Port(), "G", &names),
                  c.result)
            << c.name;
        EXPECT_EQ(names, c.names) << c.name;
    }
}

using Protocol = OnlineLobby;

TEST_F(Protocol, MessagesHaveTheirBytes)
{
    const JWCID server{3334, 5};
    const std::vector<uint8_t> join = BuildRPC(server, server, kRpcJoin, 1000u);
    // The 24 bytes of header are little-endian: the size 28, the identity twice (3334 is 0x0D06,
    // hence 06 0d), and the procedure's number 2. The argument after it is big-endian: 1000 is
    // 0x3E8, hence 00 00 03 E8.
    const std::string joinBytes(join.begin(), join.end());
    EXPECT_EQ(joinBytes, B({28, 0, 0, 0, 0x06, 0x0d, 0, 0, 5, 0, 0, 0, 0x06, 0x0d,
                            0,  0, 5, 0, 0,    0,    2, 0, 0, 0, 0, 0, 0x03, 0xE8}));
    const std::vector<uint8_t> ab = BuildRPC(server, server, kRpcChatToServer, "ab");
    // A text argument is a big-endian length that includes the final 0, then the text and the 0.
    // "ab" therefore has length 3, and the empty text still takes five bytes, with length 1.
    EXPECT_EQ(std::string(ab.begin() + 24, ab.end()), B({0, 0, 0, 3, 0x61, 0x62, 0}));
    const std::vector<uint8_t> empty = BuildRPC(server, server, kRpcChatToServer, "");
    EXPECT_EQ(std::string(empty.begin() + 24, empty.end()), B({0, 0, 0, 1, 0}));
    EXPECT_EQ(BuildRPC(server, server, kRpcLogin, "Anna").size(), 33u);
    EXPECT_EQ(BuildRPC(server, server, kRpcLaunch).size(), 24u);
    // 38 is the header's 24, two lengths with their final zeros (2 * 5) and the number's 4; the
    // letters of "a" and "bb" add 1 and 2.
    EXPECT_EQ(BuildRPC(server, server, kRpcUserLogin, "a", "bb", 1u).size(), 38u + 1 + 2);

    // On the wire the frame's length text comes first.
    Pair pair;
    CRPC engine(pair.socket, 10000);
    // Sent before the threads run, so the message waits in the queue until start().
    engine.Send(reinterpret_cast<const char*>(join.data()));
    ASSERT_TRUE(engine.start());
    EXPECT_EQ(pair.Take(31), "28" + B({0}) + joinBytes);
    // The reader is waiting for the peer, which stays open. Shutting the socket down wakes it;
    // joining first would wait for a thread with no reason to end.
    pair.socket.shutdowns();
    engine.joinNetReader();
    engine.joinNetWriter();
}

// A client whose mirror and queue show what dispatch did with received messages.
struct Dispatched {
    // Gives the client a fixed identity without any connection, so messages can be addressed to
    // {3333, 666} and handed in directly.
    Dispatched() : client(10000) { client.Create(3333, 666); }
    // Receives and dispatches on the calling thread, so the effects of a message can be checked as
    // soon as this returns.
    void Take(const std::vector<uint8_t>& message)
    {
        client.Engine().Receive(reinterpret_cast<const char*>(message.data()),
                                static_cast<int>(message.size()));
        client.Engine().ProcessAllNotifications();
    }
    void Take(const std::string& message)
    {
        client.Engine().Receive(message.data(), static_cast<int>(message.size()));
        client.Engine().ProcessAllNotifications();
    }
    // Code -1 marks the empty queue. Reading takes the messages out, so each check sees what came
    // since the last one.
    std::vector<std::pair<int, int>> Queue()
    {
        std::vector<std::pair<int, int>> out;
        for (auto m = client.popMessage(); m.code != -1; m = client.popMessage())
            out.emplace_back(m.code, m.value);
        return out;
    }
    ClientLobby client;
};

TEST_F(Protocol, DispatchDropsWhatDoesNotFit)
{
    const JWCID me{3333, 666};
    Dispatched d;
    for (int type : {8, 9, 24, -1})
        d.Take(BuildRPC(me, me, static_cast<RPCType>(type), 0u));
    // No object is registered as {3333, 667}, so this message has nobody to go to.
    d.Take(BuildRPC(me, JWCID{3333, 667}, kRpcLoginReturn, 0u));
    EXPECT_TRUE(d.Queue().empty());

    // A string argument is used in place: its length, its room and its final 0 are checked.
    const std::vector<uint8_t> good = BuildRPC(me, me, kRpcUserLogin, "1.2.3.4", "Anna", 1000u);
    std::string message(good.begin(), good.end());
    // The argument's length field takes up bytes 24 to 27, which the first cases replace while
    // keeping the text from byte 28 on. 0xfffffffc is 2^32 - 4: adding the field's own 4 bytes in
    // 32 bits would give 0 and slip past a simple bounds check.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"length 0", message.substr(0, 24) + B({0, 0, 0, 0}) + message.substr(28)},
        {"length past the end", message.substr(0, 24) + B({0, 0, 0x7f, 0xff}) + message.substr(28)},
        {"length near 2^32",
         message.substr(0, 24) + B({0xff, 0xff, 0xff, 0xfc}) + message.substr(28)},
        {"no final 0",
         [&] {
             std::string m = message;
             m[24 + 4 + 7] = 'x';
             return m;
         }()},
        // Trailing arguments missing: the procedure is dropped.
        {"user id missing", message.substr(0, message.size() - 4)},
        {"header only", message.substr(0, 24)},
        {"shorter than a header", message.substr(0, 23)},
    };
    for (const Case& c : cases) {
        d.Take(c.bytes);
        EXPECT_TRUE(d.Queue().empty()) << c.name;
    }
    // The undamaged message goes through the same client last. Its arrival shows that the cases
    // above were dropped for their damage and left the dispatcher working.
    d.Take(good);
    EXPECT_EQ(d.Queue(), (std::vector<std::pair<int, int>>{{20, 0}}));
}

TEST_F(Protocol, RegistryHandsOutNumbersOfItsKind)
{
    CJWIdentity other;
    other.Create(3334, 5);
    // An object of kind 3334 leaves the counter of kind 0 alone. Creating number 7 of kind 0 moves
    // it there, so the next unique number is 8.
    EXPECT_EQ(CJWIdentity::CurrentID(), (JWCID{0, 0}));
    CJWIdentity same;
    same.Create(0, 7);
    EXPECT_EQ(CJWIdentity::CurrentID(), (JWCID{0, 7}));
    EXPECT_EQ(CJWIdentity::GetUniqueID(), (JWCID{0, 8}));
    EXPECT_EQ(CJWIdentity::GetObjectFromID(JWCID{3334, 5}), &other);
    // Kinds and numbers from the wire may be negative: the bucket stays in range.
    CJWIdentity negative;
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int. It
    // is the hard case for a hash, since its sign cannot be turned around within an int.
    negative.Create(JWCID{-1, -2147483647 - 1});
    EXPECT_LT(JWCID({-1, -5}).GetHashValue(8191), 8191u);
    EXPECT_EQ(CJWIdentity::GetObjectFromID(JWCID{-1, -2147483647 - 1}), &negative);
    negative.Destroy();
    // Destroying the object also takes it out of the registry, so no stale pointer can be looked
    // up.
    EXPECT_EQ(CJWIdentity::GetObjectFromID(JWCID{-1, -2147483647 - 1}), nullptr);
}

using Threads = OnlineLobby;

TEST_F(Threads, SendBeforeStartAndTwoSendersArriveWhole)
{
    Pair pair;
    CRPC engine(pair.socket, 10000);
    const JWCID id{3334, 1};
    const std::vector<uint8_t> first = BuildRPC(id, id, kRpcChatToServer, std::string(500, 'a'));
    // Send is given no size: the message carries its own in its first four bytes. This one is
    // queued before the writer exists and must come out ahead of all the others.
    engine.Send(reinterpret_cast<const char*>(first.data()));
    ASSERT_TRUE(engine.start());
    const std::vector<uint8_t> b = BuildRPC(id, id, kRpcChatToServer, std::string(900, 'b'));
    const std::vector<uint8_t> c = BuildRPC(id, id, kRpcChatToServer, std::string(900, 'c'));
    // Two threads send at the same time. Their order is left open, but each frame has to arrive in
    // one piece.
    std::thread one([&] {
        for (int i = 0; i < 50; ++i)
            engine.Send(reinterpret_cast<const char*>(b.data()));
    });
    std::thread two([&] {
        for (int i = 0; i < 50; ++i)
            engine.Send(reinterpret_cast<const char*>(c.data()));
    });
    one.join();
    two.join();
    const std::string bFrame = std::to_string(b.size()) + B({0}) + std::string(b.begin(), b.end());
    const std::string cFrame = std::to_string(c.size()) + B({0}) + std::string(c.begin(), c.end());
    const std::string firstFrame =
        std::to_string(first.size()) + B({0}) + std::string(first.begin(), first.end());
    std::string all = pair.Take(firstFrame.size() + 50 * bFrame.size() + 50 * cFrame.size(), 5000);
    ASSERT_EQ(all.substr(0, firstFrame.size()), firstFrame);
    all.erase(0, firstFrame.size());
    int bs = 0, cs = 0;
    // Takes one whole frame off the front at a time. The b and c frames are equally long and
    // differ in their letter, so a single mixed byte matches neither and ends the test.
    while (!all.empty()) {
        if (all.compare(0, bFrame.size(), bFrame) == 0) {
            ++bs;
            all.erase(0, bFrame.size());
        } else if (all.compare(0, cFrame.size(), cFrame) == 0) {
            ++cs;
            all.erase(0, cFrame.size());
        } else {
            FAIL() << "a frame arrived cut or mixed";
        }
    }
    EXPECT_EQ(bs, 50);
    EXPECT_EQ(cs, 50);
    pair.socket.shutdowns();
    engine.joinNetReader(); // false when the reader ended before the call
    engine.joinNetWriter();
}

TEST_F(Threads, SendDoesNotWaitForABlockedWrite)
{
    // The peer reads nothing: the writer blocks in a send once the buffers are full. Held under
    // the queue's lock, that froze every Send.
    Pair pair;
    CRPC engine(pair.socket, 10000);
    ASSERT_TRUE(engine.start());
    const JWCID id{3334, 1};
    const std::vector<uint8_t> big = BuildRPC(id, id, kRpcChatToServer, std::string(900, 'x'));
    auto sending = std::async(std::launch::async, [&] {
        // Each message takes 933 bytes on the wire, so 4000 of them are about 3.7 MB, more than
        // the socket's buffers are expected to hold.
        for (int i = 0; i < 4000; ++i)
            engine.Send(reinterpret_cast<const char*>(big.data()));
    });
    EXPECT_EQ(sending.wait_for(5s), std::future_status::ready);
    // Wakes the writer from its blocked send, and the reader with it. The sending thread is waited
    // for next, because it still uses the engine and the message.
    pair.socket.shutdowns();
    sending.wait();
    engine.joinNetReader();
    engine.joinNetWriter();
}

TEST_F(Threads, AnOversizedFrameStopsBothThreadsAndJoinsAnswer)
{
    Pair pair;
    // The engine takes frames of up to 100 bytes, so the announced 101 is refused on its length.
    CRPC engine(pair.socket, 100);
    EXPECT_FALSE(engine.joinNetReader()); // never started
    ASSERT_TRUE(engine.start());
    pair.Send("101" + B({0}) + std::string(101, 'x'));
    const auto until = Clock::now() + 3s;
    while (!engine.readerStopped() && Clock::now() < until)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(engine.readerStopped());
    // The socket is not shut down here, unlike in the tests above: the writer has to end because
    // the reader did. Once joined, the reader's thread is gone, and another join answers false.
    engine.joinNetReader();
    engine.joinNetWriter();
    EXPECT_FALSE(engine.joinNetReader());
}

TEST_F(Threads, AFrameThatStopsHalfWayEndsTheConnection)
{
    // One part stops inside the length text and the other inside the payload. The peer stays open
    // and silent, so the engine's own limit, its third argument, is what has to end the wait.
    for (const std::string& part : {std::string("2"), "28" + B({0}) + "abc"}) {
        Pair pair;
        CRPC engine(pair.socket, 10000, 50);
        ASSERT_TRUE(engine.start());
        pair.Send(part);
        const auto until = Clock::now() + 20s;
        while (!engine.readerStopped() && Clock::now() < until)
            std::this_thread::sleep_for(5ms);
        EXPECT_TRUE(engine.readerStopped()) << part.size() << " bytes of a frame";
        pair.socket.shutdowns();
        engine.joinNetReader();
        engine.joinNetWriter();
    }
}

// Tests against a running lobby server with the channels Main and Two. Join() brings in a client,
// WaitFor() follows its message queue, and Chat() collects the chat line, which is kept apart from
// the queue.
class Service : public OnlineLobby {
protected:
    // A client of the first channel, logged in as `name`, its queue drained up to code 13.
    std::unique_ptr<ClientLobby> Join(const char* name, int* loginResult = nullptr)
    {
        auto client = std::make_unique<ClientLobby>(10000);
        EXPECT_EQ(client->connect("127.0.0.1", server_->DirectoryPort(), "G", "Main"), 0u);
        EXPECT_TRUE(client->start());
        // The server assigns the client's identity after the connection is made. The login is
        // addressed with it, so it must not be sent earlier.
        EXPECT_TRUE(client->waitForID());
        client->login(name);
        const auto m = WaitFor(*client, 13);
        if (loginResult != nullptr)
            *loginResult = m.second;
        return client;
    }
    // Drains the queue until `code` arrives; what was taken stays in `taken`.
    std::pair<int, int> WaitFor(ClientLobby& client, int code,
                                std::vector<std::pair<int, int>>* taken = nullptr)
    {
        const auto until = Clock::now() + 5s;
        while (Clock::now() < until) {
            const auto m = client.popMessage();
            // Code -1 means that nothing is waiting now. Messages come in on other threads, so the
            // loop sleeps briefly and asks again until its 5 seconds are over.
            if (m.code == -1) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            // Recorded before the comparison, so the awaited message is the last element of
            // `taken`.
            if (taken != nullptr)
                taken->emplace_back(m.code, m.value);
            if (m.code == code)
                return {m.code, m.value};
        }
        // ADD_FAILURE because the function returns a value, which FAIL and the ASSERT macros do
        // not allow. The pair of -1 lets the caller go on.
        ADD_FAILURE() << "code " << code << " did not arrive";
        return {-1, -1};
    }
    std::string Chat(ClientLobby& client)
    {
        const auto until = Clock::now() + 5s;
        while (Clock::now() < until) {
            // Flag and line are shared with the client's threads, so both are read under its lock,
            // and the line is copied before unlocking. Clearing the flag makes the next call wait
            // for a new line.
            client.lock();
            if (client._bChatWaiting) {
                client._bChatWaiting = false;
                std::string line = client._sLastChat;
                client.unlock();
                return line;
            }
            client.unlock();
            std::this_thread::sleep_for(1ms);
        }
        return "";
    }
    void SetUp() override
    {
        OnlineLobby::SetUp();
        server_ =
            std::make_unique<lobby_test::LobbyServer>(std::vector<std::string>{"Main", "Two"});
    }
    void TearDown() override
    {
        // The server goes before the procedure table is cleaned up, because its handlers still use
        // the table while they run.
        server_.reset();
        OnlineLobby::TearDown();
    }
    std::unique_ptr<lobby_test::LobbyServer> server_;
};

TEST_F(Service, ClientsLogInChatAndMirrorTheChannel)
{
    ClientLobby idle(10000);
    EXPECT_EQ(idle.popMessage().code, -1);
    EXPECT_EQ(idle.popMessage().value, -1);
    // False is the good answer here: the names are there to be fetched right after it.
    EXPECT_FALSE(idle.getChannelList("127.0.0.1", server_->DirectoryPort(), "G"));
    EXPECT_EQ(idle.returnChannelList(), (std::vector<std::string>{"Main", "Two"}));

    int result = -1;
    auto anna = Join("Anna", &result);
    EXPECT_EQ(result, 0);
    auto bob = Join("Bob", &result);
    EXPECT_EQ(result, 0);
    // The name is taken, so this login gets 12. The connection stays open but adds no user, which
    // is why the counts below leave it out.
    auto second = Join("Anna", &result);
    EXPECT_EQ(result, 12);

    std::string line = "hello";
    anna->sendChatMessage(line);
    // The client writes the sender's prefix into the caller's own string, and the server sends the
    // line to everyone, the sender included.
    EXPECT_EQ(line, "<Anna>: hello");
    EXPECT_EQ(Chat(*anna), "<Anna>: hello");
    EXPECT_EQ(Chat(*bob), "<Anna>: hello");

    // A long line is cut so its message stays under the sending limit.
    std::string longLine(2000, 'z');
    bob->sendChatMessage(longLine);
    // The limit covers the prefix too: "<Bob>: " takes 7 characters, and the z's fill the rest.
    EXPECT_EQ(longLine.size(), ClientLobby::kMaxChatLine);
    EXPECT_EQ(Chat(*anna).size(), ClientLobby::kMaxChatLine);

    // The users and games mirrored by the client are changed by its other threads, so they are
    // looked at under the lock.
    bob->lock();
    EXPECT_EQ(bob->getUsers().size(), 2u);
    bob->unlock();
    anna->host("Anna's game", "v1", 32, "v1");
    EXPECT_EQ(WaitFor(*anna, 1), std::make_pair(1, 0));
    EXPECT_EQ(WaitFor(*bob, 1), std::make_pair(1, 0));
    bob->lock();
    ASSERT_EQ(bob->getGameMap().size(), 1u);
    EXPECT_EQ(bob->getGameMap().begin()->first, 1000u);
    EXPECT_EQ(bob->getGameMap().begin()->second.getIP(), "127.0.0.1");
    bob->unlock();

    // A newcomer's mirror is whole when its login answer arrives.
    auto carl = Join("Carl");
    carl->lock();
    // Anna, Bob and Carl himself.
    EXPECT_EQ(carl->getUsers().size(), 3u);
    EXPECT_EQ(carl->getGameMap().size(), 1u);
    carl->unlock();

    // One leaves the channel: the others hear of it.
    carl.reset();
    EXPECT_EQ(WaitFor(*bob, 19), std::make_pair(19, 0));
}

TEST_F(Service, HostLeavingAndLaunchTellThePlayers)
{
    auto anna = Join("Anna");
    auto bob = Join("Bob");
    anna->host("A", "v1", 32, "v1");
    WaitFor(*anna, 1);
    WaitFor(*bob, 1);
    bob->join(1000);
    EXPECT_EQ(WaitFor(*bob, 3), std::make_pair(3, 0));

    // The lobby client never leaves on its own; the channel's rules for it are still served.
    NotifyRPC(anna->Engine(), &anna->Wrapper(), &anna->Wrapper(), kRpcLeave);
    std::vector<std::pair<int, int>> annaSaw, bobSaw;
    WaitFor(*anna, 5, &annaSaw);
    WaitFor(*bob, 7, &bobSaw);
    // Tells whether b was seen at some point after the first a. Other messages may lie between
    // them, so the checks fix the order without listing the whole traffic.
    auto after = [](const std::vector<std::pair<int, int>>& seen, std::pair<int, int> a,
                    std::pair<int, int> b) {
        auto i = std::find(seen.begin(), seen.end(), a);
        return i != seen.end() && std::find(i, seen.end(), b) != seen.end();
    };
    // The departing host is told that the game was cancelled (21, 11), then that it left a game
    // (7, 0), and last gets the answer 5 to its request.
    EXPECT_TRUE(after(annaSaw, {21, 11}, {7, 0}));
    EXPECT_TRUE(after(annaSaw, {7, 0}, {5, 5}));
    EXPECT_TRUE(after(bobSaw, {21, 11}, {7, 0}));
    server_->Provider(0).lock();
    // User and game records must agree on the server: with the game gone, no user may still carry
    // its number.
    for (auto& [id, user] : server_->Provider(0).getUsers())
        EXPECT_EQ(user->getGameID(), 0u) << user->getName();
    EXPECT_TRUE(server_->Provider(0).getGameMap().empty());
    server_->Provider(0).unlock();

    anna->host("B", "v1", 32, "v1");
    WaitFor(*anna, 1);
    WaitFor(*bob, 1);
    // The second game is 1001 although 1000 no longer exists; numbers are not used again.
    bob->join(1001);
    WaitFor(*bob, 3);
    anna->launch();
    // Clearing the vectors after launch() loses nothing, since the answers stay in the clients'
    // queues until WaitFor takes them.
    annaSaw.clear();
    bobSaw.clear();
    const auto notice = WaitFor(*bob, 21, &bobSaw);
    // The second value tells the notices of code 21 apart: 10 came with the launch, 11 with the
    // host's leaving.
    EXPECT_EQ(notice, std::make_pair(21, 10));
    bob->lock();
    EXPECT_EQ(bob->_sLaunchAddress, "127.0.0.1");
    bob->unlock();
    EXPECT_EQ(WaitFor(*anna, 11, &annaSaw), std::make_pair(11, 0));
    EXPECT_TRUE(after(annaSaw, {21, 10}, {7, 0}));
    EXPECT_TRUE(after(annaSaw, {7, 0}, {11, 0}));
    EXPECT_EQ(server_->Received(0, kRpcLaunch), 1);
}

TEST_F(Service, ALaunchSentRightBeforeTheClientGoesIsWritten)
{
    // The page sends launch and deletes its client at once when the game starts.
    auto anna = Join("Anna");
    anna->host("A", "v1", 32, "v1");
    WaitFor(*anna, 1);
    anna->launch();
    // launch() just queues the message, so the client's destructor has to see it written before
    // the connection is closed.
    anna.reset();
    const auto until = Clock::now() + 3s;
    // The server counts the request on its own thread, so the count is polled rather than read
    // once.
    while (server_->Received(0, kRpcLaunch) == 0 && Clock::now() < until)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(server_->Received(0, kRpcLaunch), 1);
}

TEST_F(Service, DestroyingAClientWithABlockedReaderIsQuick)
{
    auto anna = Join("Anna");
    const auto before = Clock::now();
    // The reader is waiting for a server that has nothing to say. The destructor has to wake it;
    // otherwise joining it would last until the connection ended.
    anna.reset();
    EXPECT_LT(Clock::now() - before, 1s);
}

TEST_F(Service, WaitForIdentityEndsWhenTheReaderStops)
{
    // A channel server that accepts and closes at once never sends its identity.
    lobby_test::Listener closing;
    std::thread closer([&] {
        if (const int fd = closing.Accept(10000); fd >= 0)
            ::close(fd);
    });
    // The answer carries an empty host and the port of the closing listener as four big-endian
    // bytes. The length is given explicitly because those bytes contain zeros.
    RawDirectory directory(
        B({0, 0, 0, 0}) + "1" + B({0, 0}) +
            std::string(reinterpret_cast<const char*>(UInteger4(closing.Port()).bytes), 4),
        15);
    ClientLobby client(10000);
    EXPECT_EQ(client.connect("127.0.0.1", directory.Port(), "G", "Main"), 0u);
    ASSERT_TRUE(client.start());
    // The identity never comes, so the wait must end with false when the reader stops. A wait for
    // the identity alone would hang here.
    EXPECT_FALSE(client.waitForID());
    closer.join();
}

// A channel connection spoken to frame by frame, as a client of another program would. The
// lobby clients of this process register the handlers' identities too, which hid a handler
// looked up in the registry from the other connections.
class Wire {
public:
    explicit Wire(uint16_t port)
    {
        // Set before connecting, so that a server that says nothing fails the test instead of
        // blocking it.
        socket_.setDeadline(20000);
        EXPECT_EQ(socket_.connects(port, "127.0.0.1"), 1);
        // The handler's number is the first thing the server sends, and Id() is of use only once
        // it has been read.
        number_ = Answer(kRpcSetWrapperId);
    }
    JWCID Id() const { return JWCID{NetLobbyWrapper::kKind, static_cast<int>(number_)}; }
    // The recipient is a free choice: nothing ties it to this connection's own handler, which is
    // what lets a test address somebody else's.
    template <class... Args>
    void Send(const JWCID& to, RPCType type, const Args&... args)
    {
        const std::vector<uint8_t> message = BuildRPC(to, to, type, args...);
        EXPECT_EQ(socket_.writeWithZeroTerminatedStringLengthInBeginning(
                      reinterpret_cast<const char*>(message.data()),
                      static_cast<int>(message.size())),
                  static_cast<int>(message.size()));
    }
    // The first argument of the next procedure of that number; what comes before is skipped.
    unsigned Answer(RPCType type)
    {
        for (;;) {
            char* data = nullptr;
            const int size = socket_.readWithZeroTerminatedStringLengthInBeginning(data, 10000);
            // A closed connection and a passed deadline both end here. The value returned has all
            // bits set, so it does not pass for a 0 answer.
            if (size <= 0) {
                ADD_FAILURE() << "procedure " << type << " did not arrive";
                return ~0u;
            }
            const std::string frame(data, static_cast<size_t>(size));
            delete[] data;
            // 28 bytes are the header and one four-byte argument. The procedure's number is at
            // offset 20, after the size and two identities of 8 bytes each.
            if (frame.size() >= 28 && rpc_codec::GetI32(frame.data() + 20) == type) {
                UInteger4 value;
                std::memcpy(value.bytes, frame.data() + 24, 4);
                return value.Value();
            }
        }
    }

private:
    Bsocket socket_{0, true};
    unsigned number_ = 0;
};

TEST_F(Service, AConnectionActsOnlyForItsOwnHandler)
{
    Wire anna(server_->ChannelPort(0));
    anna.Send(anna.Id(), kRpcLogin, std::string("Anna"));
    EXPECT_EQ(anna.Answer(kRpcLoginReturn), 0u);
    anna.Send(anna.Id(), kRpcHost, std::string("A"), std::string("v1"), 32u, std::string("v1"));
    EXPECT_EQ(anna.Answer(kRpcHostReturn), 0u);
    Wire vic(server_->ChannelPort(0)); // not logged in yet
    Wire mallory(server_->ChannelPort(0));
    mallory.Send(mallory.Id(), kRpcLogin, std::string("Mallory"));
    EXPECT_EQ(mallory.Answer(kRpcLoginReturn), 0u);

    // Mallory names the others' handlers.
    mallory.Send(anna.Id(), kRpcRemove);
    mallory.Send(anna.Id(), kRpcLaunch);
    mallory.Send(vic.Id(), kRpcLogin, std::string("Eve"));
    // A connection's requests are handled in order: the answer to Mallory's own join comes
    // after the three above were dealt with.
    mallory.Send(mallory.Id(), kRpcJoin, 1000u);
    // Joining succeeds only if game 1000 still exists, so this also shows that the removal sent in
    // Anna's name had no effect.
    EXPECT_EQ(mallory.Answer(kRpcJoinReturn), 0u);
    vic.Send(vic.Id(), kRpcLogin, std::string("Vic"));
    // A connection gets one user. Had the login as Eve been carried out on Vic's handler, this one
    // would be refused.
    EXPECT_EQ(vic.Answer(kRpcLoginReturn), 0u);

    GameProvider& provider = server_->Provider(0);
    provider.lock();
    ASSERT_EQ(provider.getGameMap().count(1000), 1u);
    EXPECT_EQ(provider.getGameMap()[1000].getHost().getName(), "Anna");
    // The host counts as a player, so these are Anna and Mallory.
    EXPECT_EQ(provider.getGameMap()[1000].getPlayers().size(), 2u);
    std::vector<std::string> names;
    for (const auto& [id, user] : provider.getUsers())
        names.push_back(user->getName());
    provider.unlock();
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Mallory", "Vic"}));
}

TEST_F(Service, AConnectionHasOneUserHoweverOftenItLogsIn)
{
    auto anna = Join("Anna");
    for (int i = 1; i < 50; ++i) {
        anna->login(("Anna" + std::to_string(i)).c_str());
        // The names Anna1 to Anna49 are free, but the connection has its user already, so each
        // further login is refused with the code for a used name.
        EXPECT_EQ(WaitFor(*anna, 13), std::make_pair(13, static_cast<int>(kLobbyNameUsed))) << i;
    }
    // Anna7 was among the refused names. Getting it now shows that a refused login does not keep
    // its name occupied.
    auto bob = Join("Anna7");
    server_->Provider(0).lock();
    EXPECT_EQ(server_->Provider(0).getUsers().size(), 2u);
    server_->Provider(0).unlock();

    // The connection's one user leaves with it.
    anna.reset();
    WaitFor(*bob, 19);
    server_->Provider(0).lock();
    ASSERT_EQ(server_->Provider(0).getUsers().size(), 1u);
    EXPECT_EQ(server_->Provider(0).getUsers().begin()->second->getName(), "Anna7");
    server_->Provider(0).unlock();
}

TEST_F(Service, ConnectionsStoppedInsideAFrameAreDroppedAndTheIdleOnesServed)
{
    // The server from SetUp is taken down before its replacement is built, as this test needs one
    // with other settings.
    server_.reset();
    server_ = std::make_unique<lobby_test::LobbyServer>(std::vector<std::string>{"Main"}, 0, 300);
    auto open = [this] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server_->ChannelPort(0));
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    };
    // Closes its descriptors when the test ends, also when an ASSERT leaves it early.
    struct Descriptors : std::vector<int> {
        ~Descriptors()
        {
            for (int fd : *this)
                ::close(fd);
        }
    } idle, slow;
    // These never send a byte. Waiting between frames is allowed without limit, so they must
    // outlast the slow ones, which have begun a frame.
    for (int i = 0; i < 200; ++i)
        idle.push_back(open());
    // One byte of a frame's length text, then silence.
    for (int i = 0; i < 20; ++i) {
        slow.push_back(open());
        ::send(slow.back(), "2", 1, MSG_NOSIGNAL);
    }
    int result = -1;
    auto anna = Join("Anna", &result);
    EXPECT_EQ(result, 0);

    const auto until = Clock::now() + 60s;
    while (server_->Connections(0) != 201 && Clock::now() < until)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server_->Connections(0), 201u) << "200 idle, Anna, and no slow one";
    // The slow ones see their connection end after the identity the server sent them.
    for (int fd : slow) {
        std::string got;
        char buffer[256];
        ssize_t n = 0;
        pollfd p{fd, POLLIN, 0};
        // `n` keeps the result of the last recv: 0 is an orderly end of the stream, while running
        // into the time limit after the identity leaves the earlier positive count and fails the
        // check.
        while (::poll(&p, 1, 20000) > 0 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            got.append(buffer, static_cast<size_t>(n));
        EXPECT_EQ(n, 0);
        // The identity message is a 24-byte header and one number, hence a frame that announces
        // 28.
        EXPECT_EQ(got.substr(0, 3), "28" + B({0}));
    }
    // Still served after that.
    auto bob = Join("Bob", &result);
    EXPECT_EQ(result, 0);
}

// Works on the provider alone, without sockets or the registry. The steps build on each other, so
// their order is part of the test.
TEST(GameProviderRules, RequestsAreDecidedByTheirCodes)
{
    GameProvider provider(2);
    User *anna = nullptr, *bob = nullptr, *carl = nullptr, *dora = nullptr;
    EXPECT_EQ(provider.login("Anna", "a", &anna), 0);
    EXPECT_EQ(provider.login("Bob", "b", &bob), 0);
    EXPECT_EQ(provider.login("Carl", "c", &carl), 0);
    EXPECT_EQ(provider.login("Dora", "d", &dora), 0);
    EXPECT_EQ(provider.login("Anna", "x"), 12);
    EXPECT_EQ(provider.host(nullptr, "X", "v", 0, ""), 14);
    // The 2 is the limit of players and includes the host, so the game is full as soon as Carl
    // joins.
    EXPECT_EQ(provider.host(anna, "A", "v", 2, ""), 0);
    EXPECT_EQ(provider.host(bob, "A", "v", 0, ""), 1);
    // Anna is refused with 7 because she is already in a game; the name Z would have been free.
    EXPECT_EQ(provider.host(anna, "Z", "v", 0, ""), 7);
    EXPECT_EQ(provider.host(bob, "B", "v", 0, ""), 0);
    EXPECT_EQ(provider.host(carl, "C", "v", 0, ""), 2); // the game limit
    ASSERT_EQ(provider.getGameMap().size(), 2u);
    EXPECT_EQ(provider.getGameMap().begin()->first, 1000u);
    EXPECT_EQ(std::next(provider.getGameMap().begin())->first, 1001u);
    EXPECT_EQ(provider.join(1000, carl), 0);
    EXPECT_EQ(provider.join(1000, dora), 2); // full
    EXPECT_EQ(provider.join(0, dora), 14);
    EXPECT_EQ(provider.join(4711, dora), 3);
    EXPECT_EQ(provider.leave(dora), 3);
    // The host gets 5 and keeps the game, as her launch three lines on still works.
    EXPECT_EQ(provider.leave(anna), 5);
    EXPECT_EQ(provider.launch(carl), 9);
    EXPECT_EQ(provider.remove(carl), 9);
    EXPECT_EQ(provider.launch(anna), 0);
    EXPECT_EQ(provider.leave(carl), 0);
    EXPECT_EQ(carl->getGameID(), 0u);

    // Logged out while in a game: the game keeps no record of the user (a host's game goes).
    EXPECT_EQ(provider.join(1000, carl), 0);
    EXPECT_TRUE(provider.logout(carl));
    // Users are numbered from 1000 in the order of their logins, so 1002 is Carl. The game itself
    // stays, because he was not its host.
    EXPECT_EQ(provider.getGameMap()[1000].getPlayers().count(1002), 0u);
    EXPECT_TRUE(provider.logout(anna));
    EXPECT_EQ(provider.getGameMap().count(1000), 0u);
}

} // namespace
