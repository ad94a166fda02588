/*
 * Builds the request and reply datagrams of session discovery and reads them back. Both encoders
 * begin with the same header, and decode takes the fields in the order they were written, so a
 * layout change must be made on both sides. The integer reads are not checked singly; decode
 * relies on the reader remembering a failure until the end.
 */
#include "platform/dplay/discovery_wire.h"

#include "engine/byte_io.h"

#include <cstring>

namespace Korva::discovery {

namespace {

// Marker and name come first so that decode can turn away foreign datagrams early. Request 7 of a
// game named "AB" is 45 41 42 00 00 07 00 00 00, nine bytes.
void header(CByteWriter& out, const char* gameName, uint8_t kind, uint32_t number)
{
    out.U8(kMarker);
    out.String(gameName);
    out.U8(kind);
    out.U32(number);
}

} // namespace

std::vector<uint8_t> encodeRequest(const char* gameName, uint32_t number)
{
    std::vector<uint8_t> bytes;
    CByteWriter out(bytes);
    header(out, gameName, kRequest, number);
    return bytes;
}

std::vector<uint8_t> encodeReply(const char* gameName, uint32_t number, uint32_t boundAddress,
                                 uint16_t port, const EnumeratedSession& session)
{
    std::vector<uint8_t> bytes;
    CByteWriter out(bytes);
    header(out, gameName, kReply, number);
    // The address as it lies in memory: network byte order.
    out.Bytes(&boundAddress, sizeof boundAddress);
    out.U16(port);
    out.String(session.name, ENET_STRING_LEN - 1);
    out.U32(session.flags);
    for (uint32_t word : session.user)
        out.U32(word);
    out.U32(session.maxPlayers);
    out.U32(session.currentPlayers);
    return bytes;
}

bool decode(const void* bytes, size_t size, const char* gameName, Datagram& out)
{
    if (bytes == nullptr || gameName == nullptr)
        return false;
    CByteReader in(bytes, size);
    if (in.U8() != kMarker)
        return false;
    // A name longer than ours cannot be ours: read no further than our own length.
    std::vector<char> name(std::strlen(gameName) + 1);
    // For "AB" the buffer holds 3 bytes: "ABC" finds no room for its terminator and fails in
    // String, while "A" fits and fails in strcmp.
    if (!in.String(name.data(), name.size()) || std::strcmp(name.data(), gameName) != 0)
        return false;
    // From here on `out` is written before the rest is checked, so its contents count only when
    // the result is true.
    out.kind = in.U8();
    out.number = in.U32();
    if (out.kind == kReply) {
        in.Skip(4); // the address
        // Clears what an earlier decode into the same Datagram may have left; a request leaves the
        // session untouched.
        out.session = EnumeratedSession{};
        out.session.port = in.U16();
        if (!in.String(out.session.name, sizeof out.session.name))
            return false;
        out.session.flags = in.U32();
        for (uint32_t& word : out.session.user)
            word = in.U32();
        out.session.maxPlayers = in.U32();
        out.session.currentPlayers = in.U32();
    } else if (out.kind != kRequest) {
        return false;
    }
    return !in.IsBad() && in.Remaining() == 0;
}

} // namespace Korva::discovery
