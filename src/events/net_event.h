#pragma once

#include "events/event.h"

#include <cstdint>

// The flat form of an event for the network: a length (the record's size + 2), two unused
// bytes, then the data record byte for byte, base record first.
struct CQZNetEventData {
    uint16_t length;
    uint8_t unused[2];

    // Where the copied record starts.
    unsigned char* Record() { return reinterpret_cast<unsigned char*>(this) + sizeof *this; }
    const unsigned char* Record() const
    {
        return reinterpret_cast<const unsigned char*>(this) + sizeof *this;
    }
};
static_assert(sizeof(CQZNetEventData) == 4);

// The flat network copy of another event. Its record is the copied one, so GetType and the
// other members read it directly. A copy is never dispatched to an object: processing it sends
// it to all players, and whoever processes it deletes it.
class CQZNetEvent : public CQZEvent {
public:
    // An outgoing copy of the event's record.
    explicit CQZNetEvent(CQZEvent* event);
    // An incoming copy of a received flat record.
    explicit CQZNetEvent(const CQZNetEventData* received);
    ~CQZNetEvent() override;

    bool ConvertFrom(CQZEvent* event);
    // The received block is trusted to hold as many bytes as its length says (the unpacker
    // allocates that much and more). A length below 2 is read as an empty record.
    bool ConvertFrom(const CQZNetEventData* received);

    // The length minus 2.
    uint16_t GetDataSize() const override;
    // Sends the copy to all players while a session is connected; always 0.
    CQZReturnType Process() override;

    CQZNetEventData* GetNetData() const { return _pNetData; }

private:
    // Gives a zero-filled block for a record of that many bytes, keeping the one it has when
    // that is large enough. The block is never smaller than a base record, so the base fields
    // can always be read.
    void Allocate(uint32_t dataSize);

    CQZNetEventData* _pNetData = nullptr;
    uint32_t _nBlockBytes = 0;
};
