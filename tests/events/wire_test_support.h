#pragma once

// Helpers of the wire and record tests: pack an event as the session does, and rebuild one from
// received bytes as the receiving session does.

#include "events/event_factory.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "events/wire_layout.h"
#include "platform/dplay/message_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The packed form of the event's network copy; empty when the packer refuses it.
inline Bytes Pack(CQZEvent& event)
{
    CQZNetEvent copy(&event);
    MessageBuffer buffer;
    if (!PackNetEvent(buffer, copy.GetNetData()))
        return {};
    buffer.EndWriting();
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// The event that the factory rebuilds from received bytes, or null when the message is dropped.
inline std::unique_ptr<CQZEvent> Receive(const Bytes& message)
{
    NetEventDataPtr flat = Windows::UnpackNetEvent(message.data(), message.size());
    if (!flat)
        return nullptr;
    CQZNetEvent copy(flat.get());
    return std::unique_ptr<CQZEvent>(HandleNetEvents(&copy));
}

// The payload of a packed event: what lies between the 17-byte header and the end marker.
inline Bytes Payload(const Bytes& packed)
{
    if (packed.size() < kPackedHeaderSize + 1)
        return {};
    return Bytes(packed.begin() + kPackedHeaderSize, packed.end() - 1);
}

// Little-endian pieces of an expected message.
inline void Put8(Bytes& out, uint8_t value)
{
    out.push_back(value);
}
inline void Put16(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void Put32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}
inline void PutFloat(Bytes& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Put32(out, bits);
}
inline void PutId(Bytes& out, const CQZID& id)
{
    Put16(out, id.type);
    Put32(out, id.number);
}
inline void PutDate(Bytes& out, int day, int month, int year)
{
    Put8(out, static_cast<uint8_t>(day));
    Put8(out, static_cast<uint8_t>(month));
    Put16(out, static_cast<uint16_t>(year));
}
inline void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// The 17-byte header of an undated event.
inline Bytes Header(uint16_t length, int32_t code, const CQZID& target, int day = 0, int month = 0,
                    int year = 0)
{
    Bytes out;
    Put8(out, kPackedStart);
    Put16(out, length);
    Put32(out, static_cast<uint32_t>(code));
    PutDate(out, day, month, year);
    PutId(out, target);
    return out;
}

// A whole packed event: header, payload, end marker.
inline Bytes Packed(uint16_t length, int32_t code, const CQZID& target, const Bytes& payload)
{
    Bytes out = Header(length, code, target);
    out.insert(out.end(), payload.begin(), payload.end());
    Put8(out, kPackedEnd);
    return out;
}

// A record's bytes.
inline const unsigned char* RecordBytes(const CQZEvent& event)
{
    return reinterpret_cast<const unsigned char*>(event.GetData());
}

// Whether a message packed again from what was unpacked is the one that arrived: byte for byte,
// but a flag that arrived as any non-zero byte goes on as 1, so there the unpacked values of both
// must agree.
inline bool PacksAgainTheSame(const Bytes& arrived, const Bytes& again)
{
    if (again.size() > arrived.size())
        return false;
    bool flagsRead = false;
    for (std::size_t at = 0; at < again.size(); ++at) {
        if (again[at] == arrived[at])
            continue;
        if (again[at] != 1 || arrived[at] == 0)
            return false;
        flagsRead = true;
    }
    if (!flagsRead)
        return true;
    NetEventDataPtr first = Windows::UnpackNetEvent(arrived.data(), arrived.size());
    NetEventDataPtr second = Windows::UnpackNetEvent(again.data(), again.size());
    if (!first || !second || first->length != second->length)
        return false;
    int32_t code = 0;
    std::memcpy(&code, first->Record(), 4);
    const WireLayout* layout = GetWireCode(code).layout;
    const std::size_t size =
        std::max<std::size_t>(first->length - 2u, layout != nullptr ? layout->recordSize : 0);
    return std::memcmp(first->Record(), second->Record(), size) == 0;
}
