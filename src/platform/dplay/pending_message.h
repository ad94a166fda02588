#pragma once

#include "platform/dplay/dplay_types.h"
#include "platform/dplay/message_buffer.h"

namespace Korva {

// One message waiting for Receive: its own copy of the bytes, who sent it and for whom.
// Players are kept by slot and id both, so that a message outlives neither its sender nor its
// receiver, even when a newcomer takes the slot.
class PendingMessage : public MessageBuffer {
public:
    // `fromSlot` -1 (and `fromId` 0) for a system message.
    PendingMessage(const void* bytes, size_t length, int32_t fromSlot, Windows::DPID fromId,
                   int32_t toSlot, Windows::DPID toId);
    ~PendingMessage() override;

    // Keeps `text` (made with new[]) until the message goes; null when all slots are taken.
    char* Keep(char* text);

    int32_t mFromSlot;
    Windows::DPID mFromId;
    int32_t mToSlot;
    Windows::DPID mToId;
    PendingMessage* mNext = nullptr;

private:
    // Texts that the bytes point at (the names inside system messages).
    char* mStrings[10] = {};
};

} // namespace Korva
