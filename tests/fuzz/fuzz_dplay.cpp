// Feeds arbitrary bytes to the readers of the session's ENet messages and of discovery
// datagrams, as a peer or a stranger on the network may send them. Nothing may be read beyond
// what arrived, and a message that is accepted must be written back to the same bytes.
#include "platform/dplay/discovery_wire.h"
#include "platform/dplay/enet_wire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> rewrite(const Korva::wire::Packet& packet)
{
    using Korva::wire::Kind;
    switch (packet.kind) {
    case Kind::UserData:
        return Korva::wire::encodeUserData(packet.sender, packet.receiver, packet.data,
                                           packet.length);
    case Kind::ConnectRequest:
        return Korva::wire::encodeConnectRequest();
    case Kind::ConnectionAccepted:
        return Korva::wire::encodeConnectionAccepted();
    case Kind::PlayerCreate:
        return Korva::wire::encodePlayerCreate(packet.shortName, packet.longName, packet.flags,
                                               packet.serverIndex, packet.playerId);
    case Kind::CreationAnswer:
        return Korva::wire::encodeCreationAnswer(packet.accepted, packet.serverIndex,
                                                 packet.playerId);
    case Kind::PlayerDestroy:
        return Korva::wire::encodePlayerDestroy(packet.serverIndex);
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that any read past the message is caught.
    std::vector<uint8_t> message(data, data + size);

    Korva::wire::Packet packet;
    if (Korva::wire::decode(message.data(), message.size(), packet) == Korva::wire::Fault::None) {
        // A refusal is written in one form only; everything else must come back byte for byte.
        bool canonical = packet.kind != Korva::wire::Kind::CreationAnswer || packet.accepted;
        if (canonical && rewrite(packet) != message)
            std::abort();
    }

    Korva::discovery::Datagram datagram;
    Korva::discovery::decode(message.data(), message.size(), "Sunderlines", datagram);
    return 0;
}
