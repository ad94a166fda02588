/*
 * Turns session messages into byte vectors and back. Each encoder fills a Writer, whose
 * constructor has already put down the kind byte, and hands the bytes over with take. decode reads
 * that byte, lets the read function of the kind fill and check the Packet, and then looks for
 * left-over bytes in one place. An encoder and its read function must keep the same field order.
 * No state is kept between calls.
 */
#include "platform/dplay/enet_wire.h"

#include "engine/byte_io.h"
#include "platform/dplay/message_buffer.h"

namespace Korva::wire {

namespace {

struct PacketBytes {
    std::vector<uint8_t> bytes_;
};

// A packet under construction: its kind byte, then the fields. (The bytes come first among the
// bases, so that they exist before the writer that appends to them.)
class Writer : private PacketBytes, public CByteWriter {
public:
    explicit Writer(Kind kind) : CByteWriter(bytes_) { U8(static_cast<uint8_t>(kind)); }
    // Names are cut at 255 characters.
    void name(const char* text) { String(text, ENET_STRING_LEN - 1); }
    // Moves the vector out, so this must be the last call on a Writer.
    std::vector<uint8_t> take() { return std::move(bytes_); }
};

// Accepts 0 to 31; kNoIndex (-1) fails, so callers that allow it test for it first.
bool isSlot(int32_t index)
{
    return index >= 0 && index < ENET_MAX_PLAYERS;
}

Fault readUserData(CByteReader& in, Packet& out)
{
    out.sender = in.U32();
    out.receiver = in.U32();
    out.length = in.U32();
    // Asked before the range checks, so that a short packet is reported as Truncated and not
    // judged by fields that never arrived.
    if (in.IsBad())
        return Fault::Truncated;
    if (out.sender >= ENET_MAX_PLAYERS)
        return Fault::BadIndex;
    // kToAll is far above the last slot and has to be let through before the range check.
    if (out.receiver != kToAll && out.receiver >= ENET_MAX_PLAYERS)
        return Fault::BadIndex;
    if (out.length > BIG_ENOUGH)
        return Fault::TooLong;
    // No bytes are copied: `out.data` is good only as long as the buffer given to decode. The null
    // test relies on Skip refusing a length beyond what is left, as when 8 bytes are announced and
    // 5 follow.
    out.data = in.Skip(out.length);
    return out.data != nullptr ? Fault::None : Fault::Truncated;
}

Fault readPlayerCreate(CByteReader& in, Packet& out)
{
    if (!in.String(out.shortName, sizeof out.shortName) ||
        !in.String(out.longName, sizeof out.longName))
        return Fault::BadName;
    out.flags = in.U32();
    out.serverIndex = in.I32();
    out.playerId = in.U32();
    if (in.IsBad())
        return Fault::Truncated;
    // kNoIndex is valid here because a client's request has no slot yet.
    if (out.serverIndex != kNoIndex && !isSlot(out.serverIndex))
        return Fault::BadIndex;
    return Fault::None;
}

Fault readCreationAnswer(CByteReader& in, Packet& out)
{
    uint8_t accepted = in.U8();
    out.serverIndex = in.I32();
    out.playerId = in.U32();
    if (in.IsBad())
        return Fault::Truncated;
    // Only 0 and 1 are taken; a 2 is BadValue and not read as "true".
    if (accepted > 1)
        return Fault::BadValue;
    out.accepted = accepted == 1;
    // Only an acceptance needs a real slot and a nonzero id; a refusal passes with -1 and 0, as
    // encodeCreationAnswer writes it.
    if (out.accepted && (!isSlot(out.serverIndex) || out.playerId == 0))
        return Fault::BadIndex;
    return Fault::None;
}

Fault readPlayerDestroy(CByteReader& in, Packet& out)
{
    out.serverIndex = in.I32();
    if (in.IsBad())
        return Fault::Truncated;
    return isSlot(out.serverIndex) ? Fault::None : Fault::BadIndex;
}

} // namespace

const char* describe(Fault fault)
{
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // newly added Fault.
    switch (fault) {
    case Fault::None:
        return "no fault";
    case Fault::Empty:
        return "empty packet";
    case Fault::UnknownKind:
        return "unknown kind";
    case Fault::Truncated:
        return "shorter than its fields";
    case Fault::TrailingBytes:
        return "bytes after its fields";
    case Fault::TooLong:
        return "data longer than a message may be";
    case Fault::BadName:
        return "name without terminator in its field";
    case Fault::BadIndex:
        return "server index outside the player slots";
    case Fault::BadValue:
        return "invalid value";
    }
    return "?";
}

// `out` is not cleared first, and a failed read may leave it partly filled. Use it only after
// Fault::None, and pass a fresh Packet if fields of other kinds must hold their defaults.
Fault decode(const void* bytes, size_t size, Packet& out)
{
    if (bytes == nullptr || size == 0)
        return Fault::Empty;
    CByteReader in(bytes, size);
    uint8_t kind = in.U8();
    Fault fault = Fault::None;
    switch (kind) {
    case static_cast<uint8_t>(Kind::UserData):
        fault = readUserData(in, out);
        break;
    // These two kinds have no fields, so a single byte after the kind already ends in
    // TrailingBytes below.
    case static_cast<uint8_t>(Kind::ConnectRequest):
        break;
    case static_cast<uint8_t>(Kind::ConnectionAccepted):
        break;
    case static_cast<uint8_t>(Kind::PlayerCreate):
        fault = readPlayerCreate(in, out);
        break;
    case static_cast<uint8_t>(Kind::CreationAnswer):
        fault = readCreationAnswer(in, out);
        break;
    case static_cast<uint8_t>(Kind::PlayerDestroy):
        fault = readPlayerDestroy(in, out);
        break;
    default:
        return Fault::UnknownKind;
    }
    if (fault != Fault::None)
        return fault;
    if (in.Remaining() != 0)
        return Fault::TrailingBytes;
    out.kind = static_cast<Kind>(kind);
    return Fault::None;
}

// Three bytes of data give a packet of 16: 1 for the kind, 4 each for sender, receiver and length,
// then the data.
std::vector<uint8_t> encodeUserData(uint32_t sender, uint32_t receiver, const void* data,
                                    uint32_t length)
{
    Writer w(Kind::UserData);
    w.U32(sender);
    w.U32(receiver);
    w.U32(length);
    w.Bytes(data, length);
    return w.take();
}

std::vector<uint8_t> encodeConnectRequest()
{
    return Writer(Kind::ConnectRequest).take();
}

std::vector<uint8_t> encodeConnectionAccepted()
{
    return Writer(Kind::ConnectionAccepted).take();
}

std::vector<uint8_t> encodePlayerCreate(const char* shortName, const char* longName, uint32_t flags,
                                        int32_t serverIndex, Windows::DPID id)
{
    Writer w(Kind::PlayerCreate);
    w.name(shortName);
    w.name(longName);
    w.U32(flags);
    // The cast keeps the bit pattern: -1 travels as 0xFFFFFFFF and I32 on the other side is
    // expected to give -1 again.
    w.U32(static_cast<uint32_t>(serverIndex));
    w.U32(id);
    return w.take();
}

std::vector<uint8_t> encodeCreationAnswer(bool accepted, int32_t serverIndex, Windows::DPID id)
{
    Writer w(Kind::CreationAnswer);
    w.U8(accepted ? 1 : 0);
    // A refusal sends kNoIndex and id 0 whatever the caller passed.
    w.U32(static_cast<uint32_t>(accepted ? serverIndex : kNoIndex));
    w.U32(accepted ? id : 0);
    return w.take();
}

std::vector<uint8_t> encodePlayerDestroy(int32_t serverIndex)
{
    Writer w(Kind::PlayerDestroy);
    w.U32(static_cast<uint32_t>(serverIndex));
    return w.take();
}

} // namespace Korva::wire
