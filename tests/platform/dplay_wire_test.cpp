// The bytes of the session's ENet messages and of discovery datagrams, and how a reader treats
// packets that do not hold what they claim.
#include "platform/dplay/discovery_wire.h"
#include "platform/dplay/enet_wire.h"
#include "platform/dplay/message_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Korva::wire::Fault;
using Korva::wire::Kind;

// Shifts put the least significant byte first whatever the host's own byte order: 0x12345678
// becomes 78 56 34 12.
void append32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// The length is an argument of its own and not taken from the payload, so a case can claim 100
// bytes and hold four. The payload starts after 13 bytes: the kind and three 32-bit numbers.
Bytes userData(uint32_t sender, uint32_t receiver, uint32_t length, const std::string& payload)
{
    Bytes out{0};
    append32(out, sender);
    append32(out, receiver);
    append32(out, length);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Names go in uncut, so a packet can hold the 256-character name that encodePlayerCreate would
// shorten. The index is unsigned here: -1 has to be given as 0xFFFFFFFF.
Bytes playerCreate(const std::string& shortName, const std::string& longName, uint32_t flags,
                   uint32_t serverIndex, uint32_t id)
{
    Bytes out{4};
    appendText(out, shortName);
    appendText(out, longName);
    append32(out, flags);
    append32(out, serverIndex);
    append32(out, id);
    return out;
}

// The expected bytes come from the helpers above or are spelled out, never from the encoders. A
// mistake made alike by encoder and decoder would pass a round trip but fails here.
TEST(DplayWire, EncodesEveryKindLittleEndianWithTheKindFirst)
{
    EXPECT_EQ(Korva::wire::encodeUserData(3, 0xFFFFFFFF, "hi", 2),
              userData(3, 0xFFFFFFFF, 2, "hi"));
    EXPECT_EQ(Korva::wire::encodeConnectRequest(), Bytes{2});
    EXPECT_EQ(Korva::wire::encodeConnectionAccepted(), Bytes{3});
    EXPECT_EQ(Korva::wire::encodePlayerCreate("Ann", nullptr, 0x11223344, -1, 0),
              playerCreate("Ann", "", 0x11223344, 0xFFFFFFFF, 0));
    EXPECT_EQ(Korva::wire::encodeCreationAnswer(true, 5, 9), (Bytes{5, 1, 5, 0, 0, 0, 9, 0, 0, 0}));
    // A refusal ignores the index 5 and id 9 it was called with and sends -1 and 0 in their place.
    EXPECT_EQ(Korva::wire::encodeCreationAnswer(false, 5, 9),
              (Bytes{5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(Korva::wire::encodePlayerDestroy(31), (Bytes{6, 31, 0, 0, 0}));
}

TEST(DplayWire, ReadsBackWhatItWrites)
{
    Korva::wire::Packet packet;
    Bytes create = Korva::wire::encodePlayerCreate("Short", "A long name", 7, 12, 40);
    ASSERT_EQ(Korva::wire::decode(create.data(), create.size(), packet), Fault::None);
    EXPECT_EQ(packet.kind, Kind::PlayerCreate);
    EXPECT_STREQ(packet.shortName, "Short");
    EXPECT_STREQ(packet.longName, "A long name");
    EXPECT_EQ(packet.flags, 7u);
    EXPECT_EQ(packet.serverIndex, 12);
    EXPECT_EQ(packet.playerId, 40u);

    Bytes data = Korva::wire::encodeUserData(1, 2, "payload", 7);
    ASSERT_EQ(Korva::wire::decode(data.data(), data.size(), packet), Fault::None);
    EXPECT_EQ(packet.kind, Kind::UserData);
    EXPECT_EQ(packet.sender, 1u);
    EXPECT_EQ(packet.receiver, 2u);
    // Asserted, not just expected, because memcmp then reads seven bytes through data.
    ASSERT_EQ(packet.length, 7u);
    EXPECT_EQ(std::memcmp(packet.data, "payload", 7), 0);
}

TEST(DplayWire, ANameTooLongForItsFieldIsCutWhenSent)
{
    // Of the 400 characters 255 are kept. Decode answers BadName for a name of 256, so without the
    // cut the receiver would refuse the whole packet.
    std::string longName(400, 'x');
    Bytes create = Korva::wire::encodePlayerCreate(longName.c_str(), "", 0, 1, 1);
    Korva::wire::Packet packet;
    ASSERT_EQ(Korva::wire::decode(create.data(), create.size(), packet), Fault::None);
    EXPECT_EQ(std::string(packet.shortName), std::string(255, 'x'));
}

TEST(DplayWire, RefusesPacketsThatDoNotHoldWhatTheyClaim)
{
    Bytes unterminated{4};
    unterminated.insert(unterminated.end(), 300, 'a');
    Bytes longUnterminated = playerCreate(std::string(256, 'b'), "", 0, 1, 1);
    // Length and payload agree, so the packet is neither short nor long and its size alone is at
    // fault.
    Bytes bigUserData = userData(1, 2, 8193, std::string(8193, 'z'));
    Bytes withTrailing = Korva::wire::encodePlayerDestroy(3);
    withTrailing.push_back(0);

    // As a slot, 32, 40 and 99 are out of range. An answer that says yes may not carry index
    // 0xFFFFFFFF or id 0, though a refusal is sent with just these values. A packet must also end
    // where its fields end: cut short it is Truncated, with a byte more TrailingBytes.
    struct Case {
        const char* what;
        Bytes bytes;
        Fault fault;
    } cases[] = {
        {"empty", {}, Fault::Empty},
        {"kind 1 is not used", {1}, Fault::UnknownKind},
        {"kind above 6", {7, 0, 0}, Fault::UnknownKind},
        {"user data header cut short", {0, 1, 0, 0, 0, 2, 0}, Fault::Truncated},
        {"user data shorter than its length", userData(1, 2, 100, "abcd"), Fault::Truncated},
        {"user data longer than its length", userData(1, 2, 2, "abcd"), Fault::TrailingBytes},
        {"user data over BIG_ENOUGH", bigUserData, Fault::TooLong},
        {"sender outside the slots", userData(32, 2, 0, ""), Fault::BadIndex},
        {"receiver outside the slots", userData(1, 99, 0, ""), Fault::BadIndex},
        {"name without terminator", unterminated, Fault::BadName},
        {"name of 256 characters", longUnterminated, Fault::BadName},
        {"player create cut after the names", {4, 'a', 0, 0, 1, 0}, Fault::Truncated},
        {"player create with index 40", playerCreate("a", "", 0, 40, 1), Fault::BadIndex},
        {"answer cut short", {5, 1, 2, 0}, Fault::Truncated},
        {"answer neither yes nor no", {5, 2, 0, 0, 0, 0, 1, 0, 0, 0}, Fault::BadValue},
        {"accepted without a slot", {5, 1, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, Fault::BadIndex},
        {"accepted without an id", {5, 1, 3, 0, 0, 0, 0, 0, 0, 0}, Fault::BadIndex},
        {"destroy without index", {6, 1}, Fault::Truncated},
        {"destroy of index 32", {6, 32, 0, 0, 0}, Fault::BadIndex},
        {"destroy with a byte more", withTrailing, Fault::TrailingBytes},
        {"connect request with a byte more", {2, 0}, Fault::TrailingBytes},
    };
    for (const Case& c : cases) {
        Korva::wire::Packet packet;
        // For the empty row data() may be null, so decode has to judge by the size before it reads
        // a byte.
        EXPECT_EQ(Korva::wire::decode(c.bytes.data(), c.bytes.size(), packet), c.fault) << c.what;
    }
}

// After the letter and the terminated name come the kind, 0, and the number. With "Sunderlines"
// the kind stands at index 13: one letter, eleven characters, one terminator.
Bytes requestBytes(const std::string& game, uint32_t number)
{
    Bytes out{'E'};
    appendText(out, game);
    out.push_back(0);
    append32(out, number);
    return out;
}

// Starts like a request but with kind 1. The address bytes stand in network order, while the port
// goes low byte first: 25712 is 0x6470 and becomes 70 64. The seven closing values are the flags,
// four user values, the maximum and the current number of players.
Bytes replyBytes(const std::string& game, uint32_t number, uint16_t port,
                 const std::string& session)
{
    Bytes out{'E'};
    appendText(out, game);
    out.push_back(1);
    append32(out, number);
    out.insert(out.end(), {127, 0, 0, 1});
    out.push_back(static_cast<uint8_t>(port));
    out.push_back(static_cast<uint8_t>(port >> 8));
    appendText(out, session);
    for (uint32_t value : {0x40u, 11u, 22u, 33u, 44u, 32u, 3u})
        append32(out, value);
    return out;
}

TEST(DplayDiscoveryWire, RequestIsTheLetterENameKindAndNumber)
{
    // Written out by hand, so this also pins the layout that requestBytes builds. The two zeros
    // after the name are its terminator and the kind.
    Bytes expected = {'E', 'S', 'u', 'n', 'd', 'e',  'r',  'l',  'i',
                      'n', 'e', 's', 0,   0,   0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Korva::discovery::encodeRequest("Sunderlines", 0x12345678), expected);
}

TEST(DplayDiscoveryWire, ReplyCarriesPortNameAndValues)
{
    Korva::EnumeratedSession session;
    std::strcpy(session.name, "Evening game");
    session.flags = 0x40;
    session.user[0] = 11;
    session.user[1] = 22;
    session.user[2] = 33;
    session.user[3] = 44;
    session.maxPlayers = 32;
    session.currentPlayers = 3;
    uint32_t bound;
    std::memcpy(&bound, "\x7f\x00\x00\x01", 4);
    Bytes reply = Korva::discovery::encodeReply("Sunderlines", 99, bound, 25712, session);
    EXPECT_EQ(reply, replyBytes("Sunderlines", 99, 25712, "Evening game"));

    Korva::discovery::Datagram datagram;
    ASSERT_TRUE(Korva::discovery::decode(reply.data(), reply.size(), "Sunderlines", datagram));
    EXPECT_EQ(datagram.kind, Korva::discovery::kReply);
    EXPECT_EQ(datagram.number, 99u);
    EXPECT_EQ(datagram.session.port, 25712);
    EXPECT_STREQ(datagram.session.name, "Evening game");
    EXPECT_EQ(datagram.session.user[3], 44u);
    EXPECT_EQ(datagram.session.maxPlayers, 32u);
    EXPECT_EQ(datagram.session.currentPlayers, 3u);
}

TEST(DplayDiscoveryWire, OnlyWellFormedDatagramsOfThisGameAreRead)
{
    Bytes good = requestBytes("Sunderlines", 5);
    Bytes otherKind = good;
    otherKind[13] = 2;
    Bytes cut(good.begin(), good.end() - 1);
    Bytes longer = good;
    longer.push_back(0);
    Bytes reply = replyBytes("Sunderlines", 5, 1, "s");
    // Two bytes less leave half of the last 32-bit value.
    Bytes replyCut(reply.begin(), reply.end() - 2);
    Bytes replyUnterminated = replyBytes("Sunderlines", 5, 1, "");
    // 24 bytes end right after the port: letter 1, name 12, kind 1, number 4, address 4, port 2.
    // The session name then runs to the end of the datagram without a zero.
    replyUnterminated.resize(24);
    replyUnterminated.insert(replyUnterminated.end(), 300, 'n');

    // The game's name must match in full and in case. One row is a prefix of it and another
    // extends it, so comparing just the shorter length would let both through.
    struct Case {
        const char* what;
        Bytes bytes;
        bool read;
    } cases[] = {
        {"request", good, true},
        {"reply", reply, true},
        {"another game", requestBytes("Sunderline", 5), false},
        {"a longer name", requestBytes("Sunderlines2", 5), false},
        {"the name in other case", requestBytes("sunderlines", 5), false},
        {"not starting with E", Bytes{'F'}, false},
        {"empty", Bytes{}, false},
        {"unknown kind", otherKind, false},
        {"request cut short", cut, false},
        {"request with a byte more", longer, false},
        {"reply cut short", replyCut, false},
        {"reply name without terminator", replyUnterminated, false},
    };
    for (const Case& c : cases) {
        Korva::discovery::Datagram datagram;
        EXPECT_EQ(Korva::discovery::decode(c.bytes.data(), c.bytes.size(), "Sunderlines", datagram),
                  c.read)
            << c.what;
    }
}

} // namespace
