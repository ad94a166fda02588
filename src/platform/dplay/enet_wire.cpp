#include "platform/dplay/enet_wire.h"

#include "platform/dplay/message_buffer.h"

#include <cstring>

namespace Korva::wire {

namespace {

// A growing little-endian writer; user data may be as large as BIG_ENOUGH plus its header.
class Writer {
public:
    explicit Writer(Kind kind) { bytes_.push_back(static_cast<uint8_t>(kind)); }
    void u8(uint8_t value) { bytes_.push_back(value); }
    void u32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    void raw(const void* data, size_t count)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        if (count > 0)
            bytes_.insert(bytes_.end(), p, p + count);
    }
    void name(const char* text)
    {
        size_t length = text != nullptr ? strnlen(text, ENET_STRING_LEN - 1) : 0;
        raw(text, length);
        u8(0);
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

bool isSlot(int32_t index)
{
    return index >= 0 && index < ENET_MAX_PLAYERS;
}

Fault readUserData(MessageBuffer& in, Packet& out)
{
    out.sender = in.ReadU32();
    out.receiver = in.ReadU32();
    out.length = in.ReadU32();
    if (in.IsBad())
        return Fault::Truncated;
    if (out.sender >= ENET_MAX_PLAYERS)
        return Fault::BadIndex;
    if (out.receiver != kToAll && out.receiver >= ENET_MAX_PLAYERS)
        return Fault::BadIndex;
    if (out.length > BIG_ENOUGH)
        return Fault::TooLong;
    if (out.length > in.Remaining())
        return Fault::Truncated;
    out.data = in.GetData() + in.GetPosition();
    in.SetPosition(in.GetPosition() + out.length);
    return Fault::None;
}

Fault readPlayerCreate(MessageBuffer& in, Packet& out)
{
    if (!in.ReadString(out.shortName, sizeof out.shortName) ||
        !in.ReadString(out.longName, sizeof out.longName))
        return Fault::BadName;
    out.flags = in.ReadU32();
    out.serverIndex = in.ReadI32();
    out.playerId = in.ReadU32();
    if (in.IsBad())
        return Fault::Truncated;
    if (out.serverIndex != kNoIndex && !isSlot(out.serverIndex))
        return Fault::BadIndex;
    return Fault::None;
}

Fault readCreationAnswer(MessageBuffer& in, Packet& out)
{
    uint8_t accepted = in.ReadU8();
    out.serverIndex = in.ReadI32();
    out.playerId = in.ReadU32();
    if (in.IsBad())
        return Fault::Truncated;
    if (accepted > 1)
        return Fault::BadValue;
    out.accepted = accepted == 1;
    if (out.accepted && (!isSlot(out.serverIndex) || out.playerId == 0))
        return Fault::BadIndex;
    return Fault::None;
}

Fault readPlayerDestroy(MessageBuffer& in, Packet& out)
{
    out.serverIndex = in.ReadI32();
    if (in.IsBad())
        return Fault::Truncated;
    return isSlot(out.serverIndex) ? Fault::None : Fault::BadIndex;
}

} // namespace

const char* describe(Fault fault)
{
    switch (fault) {
    case Fault::None: return "no fault";
    case Fault::Empty: return "empty packet";
    case Fault::UnknownKind: return "unknown kind";
    case Fault::Truncated: return "shorter than its fields";
    case Fault::TrailingBytes: return "bytes after its fields";
    case Fault::TooLong: return "data longer than a message may be";
    case Fault::BadName: return "name without terminator in its field";
    case Fault::BadIndex: return "server index outside the player slots";
    case Fault::BadValue: return "invalid value";
    }
    return "?";
}

Fault decode(const void* bytes, size_t size, Packet& out)
{
    if (bytes == nullptr || size == 0)
        return Fault::Empty;
    MessageBuffer in(bytes, size);
    uint8_t kind = in.ReadU8();
    Fault fault = Fault::None;
    switch (kind) {
    case static_cast<uint8_t>(Kind::UserData): fault = readUserData(in, out); break;
    case static_cast<uint8_t>(Kind::ConnectRequest): break;
    case static_cast<uint8_t>(Kind::ConnectionAccepted): break;
    case static_cast<uint8_t>(Kind::PlayerCreate): fault = readPlayerCreate(in, out); break;
    case static_cast<uint8_t>(Kind::CreationAnswer): fault = readCreationAnswer(in, out); break;
    case static_cast<uint8_t>(Kind::PlayerDestroy): fault = readPlayerDestroy(in, out); break;
    default: return Fault::UnknownKind;
    }
    if (fault != Fault::None)
        return fault;
    if (in.Remaining() != 0)
        return Fault::TrailingBytes;
    out.kind = static_cast<Kind>(kind);
    return Fault::None;
}

std::vector<uint8_t> encodeUserData(uint32_t sender, uint32_t receiver, const void* data,
                                    uint32_t length)
{
    Writer w(Kind::UserData);
    w.u32(sender);
    w.u32(receiver);
    w.u32(length);
    w.raw(data, length);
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

std::vector<uint8_t> encodePlayerCreate(const char* shortName, const char* longName,
                                        uint32_t flags, int32_t serverIndex, Windows::DPID id)
{
    Writer w(Kind::PlayerCreate);
    w.name(shortName);
    w.name(longName);
    w.u32(flags);
    w.u32(static_cast<uint32_t>(serverIndex));
    w.u32(id);
    return w.take();
}

std::vector<uint8_t> encodeCreationAnswer(bool accepted, int32_t serverIndex, Windows::DPID id)
{
    Writer w(Kind::CreationAnswer);
    w.u8(accepted ? 1 : 0);
    w.u32(static_cast<uint32_t>(accepted ? serverIndex : kNoIndex));
    w.u32(accepted ? id : 0);
    return w.take();
}

std::vector<uint8_t> encodePlayerDestroy(int32_t serverIndex)
{
    Writer w(Kind::PlayerDestroy);
    w.u32(static_cast<uint32_t>(serverIndex));
    return w.take();
}

} // namespace Korva::wire
