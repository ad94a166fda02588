// Feeds arbitrary bytes to the receiving side of the game session as one message: unpacked,
// rebuilt by the event factory, and, when accepted, packed and unpacked once more, as a
// machine that forwards it would. Whatever a peer sends must neither be read beyond what
// arrived nor stop the program; what is accepted must be what a sender packed (packing the
// received record again gives the message, less its zero filler and with its flags as read),
// and an accepted event must travel again.
#include "events/event_factory.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "events/wire_layout.h"
#include "platform/dplay/message_buffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that any read past the message is caught.
    std::vector<uint8_t> message(data, data + size);
    NetEventDataPtr flat = Windows::UnpackNetEvent(message.data(), message.size());
    if (!flat)
        return 0;
    int32_t code = 0;
    std::memcpy(&code, flat->Record(), 4);
    if (GetWireCode(code).support == WireSupport::Payload) {
        MessageBuffer repacked;
        if (!PackNetEvent(repacked, flat.get()))
            std::abort();
        const std::size_t packed = repacked.GetPosition();
        if (packed > size)
            std::abort();
        // A flag that arrived as any non-zero byte goes on as 1: there the values must agree.
        bool flagsRead = false;
        for (std::size_t at = 0; at < packed; ++at) {
            if (repacked.GetData()[at] == message[at])
                continue;
            if (repacked.GetData()[at] != 1 || message[at] == 0)
                std::abort();
            flagsRead = true;
        }
        if (flagsRead) {
            NetEventDataPtr again = Windows::UnpackNetEvent(repacked.GetData(), packed);
            const WireLayout* layout = GetWireCode(code).layout;
            const std::size_t record = std::max<std::size_t>(
                flat->length - 2u, layout != nullptr ? layout->recordSize : 0);
            if (!again || again->length != flat->length ||
                std::memcmp(again->Record(), flat->Record(), record) != 0)
                std::abort();
        }
    }
    CQZNetEvent received(flat.get());
    std::unique_ptr<CQZEvent> event(HandleNetEvents(&received));
    if (!event)
        return 0;

    CQZNetEvent copy(event.get());
    MessageBuffer buffer;
    if (!PackNetEvent(buffer, copy.GetNetData()))
        return 0;
    buffer.EndWriting();
    std::vector<uint8_t> again(buffer.GetData(), buffer.GetData() + buffer.GetSize());
    if (!Windows::UnpackNetEvent(again.data(), again.size()))
        std::abort(); // what this machine accepted, it must be able to send on
    return 0;
}
