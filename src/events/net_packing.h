#pragma once

#include "events/net_event.h"
#include "platform/dplay/message_buffer.h"

#include <cstdint>
#include <memory>

// The packed event: one event per message.
//
//   0x3F | length (2) | code (4) | due day (1), month (1), year (2) | target kind (2), number (4)
//        | payload, laid out by code (wire_layout.h) | 0x4F
//
// Little-endian, unaligned, no padding. The length is the flat record's (data size + 2); the
// receiver uses it only to size its copy. A packed event with no payload is 18 bytes.

inline constexpr uint8_t kPackedStart = 0x3F;
inline constexpr uint8_t kPackedEnd = 0x4F;
inline constexpr std::size_t kPackedHeaderSize = 17;

// A flat record as the unpacker hands it out; it frees itself with the array it was made as.
struct NetEventDataDelete {
    void operator()(CQZNetEventData* data) const
    {
        delete[] reinterpret_cast<unsigned char*>(data);
    }
};
using NetEventDataPtr = std::unique_ptr<CQZNetEventData, NetEventDataDelete>;

// Appends one packed event for the flat record at the buffer's write position. The record is
// read only as far as its length says (fields beyond it read as zero); the packer's one change
// to it is the NUL it stores in the last byte of each text field. Refuses, writing nothing, an
// event whose code cannot travel, whose packed form would not fit in the buffer's BIG_ENOUGH
// bytes, or whose length field no longer describes a record of at least the base record's size;
// the answer says whether the event was written.
bool PackNetEvent(MessageBuffer& buffer, CQZNetEventData* flat);

namespace Windows {

// Reads one packed event from a received message of `size` bytes. Answers a zero-filled flat
// record of length + 100 bytes (more when the code's record is larger), or null when the
// message is not one that the packer writes: a wrong marker, an unknown or unsupported code, a
// message that ends early, a text without its NUL within the field, a flag other than 0 or 1,
// a length below the base record's or larger than the record that arrived, a list whose count
// does not fit the length, or anything after the end marker but the zero filler up to a
// multiple of 4 bytes. The message is checked whole before anything is allocated. Each refusal
// writes one line to the error output. Nothing is ever read beyond `size` bytes or written
// beyond the record.
NetEventDataPtr UnpackNetEvent(const void* message, unsigned long size);

} // namespace Windows
