/*
 * Fills the base buffer with a copy of the message and frees the kept texts when it goes.
 */
#include "platform/dplay/pending_message.h"

namespace Korva {

PendingMessage::PendingMessage(const void* bytes, size_t length, int32_t fromSlot,
                               Windows::DPID fromId, int32_t toSlot, Windows::DPID toId)
    : MessageBuffer(MessageBuffer::CopyTag{}, bytes, length), mFromSlot(fromSlot), mFromId(fromId),
      mToSlot(toSlot), mToId(toId)
{
}

PendingMessage::~PendingMessage()
{
    for (char* text : mStrings)
        delete[] text;
}

char* PendingMessage::Keep(char* text)
{
    for (char*& slot : mStrings) {
        if (slot == nullptr) {
            slot = text;
            return text;
        }
    }
    // Keep owns the text even when it fails, so after a null the caller's pointer is dangling.
    delete[] text;
    return nullptr;
}

} // namespace Korva
