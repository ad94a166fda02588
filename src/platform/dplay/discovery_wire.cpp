#include "platform/dplay/discovery_wire.h"

#include "platform/dplay/message_buffer.h"

#include <cstring>

namespace Korva::discovery {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putText(std::vector<uint8_t>& out, const char* text, size_t limit)
{
    size_t length = text != nullptr ? strnlen(text, limit) : 0;
    out.insert(out.end(), text, text + length);
    out.push_back(0);
}

std::vector<uint8_t> header(const char* gameName, uint8_t kind, uint32_t number)
{
    std::vector<uint8_t> out;
    out.push_back(kMarker);
    putText(out, gameName, std::strlen(gameName));
    out.push_back(kind);
    put32(out, number);
    return out;
}

} // namespace

std::vector<uint8_t> encodeRequest(const char* gameName, uint32_t number)
{
    return header(gameName, kRequest, number);
}

std::vector<uint8_t> encodeReply(const char* gameName, uint32_t number, uint32_t boundAddress,
                                 uint16_t port, const EnumeratedSession& session)
{
    std::vector<uint8_t> out = header(gameName, kReply, number);
    const uint8_t* address = reinterpret_cast<const uint8_t*>(&boundAddress);
    out.insert(out.end(), address, address + 4);
    out.push_back(static_cast<uint8_t>(port));
    out.push_back(static_cast<uint8_t>(port >> 8));
    putText(out, session.name, ENET_STRING_LEN - 1);
    put32(out, session.flags);
    for (uint32_t word : session.user)
        put32(out, word);
    put32(out, session.maxPlayers);
    put32(out, session.currentPlayers);
    return out;
}

bool decode(const void* bytes, size_t size, const char* gameName, Datagram& out)
{
    if (bytes == nullptr || gameName == nullptr)
        return false;
    MessageBuffer in(bytes, size);
    if (in.ReadU8() != kMarker)
        return false;
    // A name longer than ours cannot be ours: read no further than our own length.
    std::vector<char> name(std::strlen(gameName) + 1);
    if (!in.ReadString(name.data(), name.size()) || std::strcmp(name.data(), gameName) != 0)
        return false;
    out.kind = in.ReadU8();
    out.number = in.ReadU32();
    if (out.kind == kReply) {
        uint8_t address[4];
        in.ReadBytes(address, sizeof address);
        out.session = EnumeratedSession{};
        out.session.port = in.ReadU16();
        if (!in.ReadString(out.session.name, sizeof out.session.name))
            return false;
        out.session.flags = in.ReadU32();
        for (uint32_t& word : out.session.user)
            word = in.ReadU32();
        out.session.maxPlayers = in.ReadU32();
        out.session.currentPlayers = in.ReadU32();
    } else if (out.kind != kRequest) {
        return false;
    }
    return !in.IsBad() && in.Remaining() == 0;
}

} // namespace Korva::discovery
