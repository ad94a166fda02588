#include "events/net_packing.h"

#include "events/event_data.h"
#include "events/wire_layout.h"
#include "platform/support/xj_assert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Positions of the base record's fields.
constexpr std::size_t kTypeAt = 0;
constexpr std::size_t kDueDayAt = 8;
constexpr std::size_t kDueMonthAt = 9;
constexpr std::size_t kDueYearAt = 10;
constexpr std::size_t kTargetKindAt = 12;
constexpr std::size_t kTargetNumberAt = 16;
// Within an 8-byte record date, the day, month and year are the last four bytes.
constexpr std::size_t kDateDayAt = 4;
constexpr std::size_t kDateMonthAt = 5;
constexpr std::size_t kDateYearAt = 6;
constexpr std::size_t kIdentityNumberAt = 4;

// A flat record's bytes, read no further than its length says: anything beyond reads as zero.
class RecordReader {
public:
    RecordReader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    void Read(std::size_t at, void* out, std::size_t count) const
    {
        auto* to = static_cast<unsigned char*>(out);
        for (std::size_t i = 0; i < count; ++i)
            to[i] = at + i < size_ ? bytes_[at + i] : 0;
    }
    uint8_t U8(std::size_t at) const
    {
        uint8_t value;
        Read(at, &value, 1);
        return value;
    }
    uint16_t U16(std::size_t at) const
    {
        uint16_t value;
        Read(at, &value, 2);
        return value;
    }
    uint32_t U32(std::size_t at) const
    {
        uint32_t value;
        Read(at, &value, 4);
        return value;
    }

private:
    const unsigned char* bytes_;
    std::size_t size_;
};

// Counts what a packed event would take, so that nothing is written for an event that does not
// fit.
struct CountingSink {
    void U8(uint8_t) { bytes += 1; }
    void U16(uint16_t) { bytes += 2; }
    void U32(uint32_t) { bytes += 4; }
    void Bytes(const void*, std::size_t count) { bytes += count; }
    void Token(uint8_t) { bytes += 1; }
    void Trash(const char*) {}
    std::size_t bytes = 0;
};

struct BufferSink {
    void U8(uint8_t value) { buffer.WriteU8(value); }
    void U16(uint16_t value) { buffer.WriteU16(value); }
    void U32(uint32_t value) { buffer.WriteU32(value); }
    void Bytes(const void* bytes, std::size_t count) { buffer.WriteBytes(bytes, count); }
    void Token(uint8_t token) { buffer.WriteCheckToken(token); }
    void Trash(const char* message) { std::fputs(message, stderr); }
    MessageBuffer& buffer;
};

std::size_t ValueWidth(WireKind kind)
{
    switch (kind) {
    case WireKind::Int32:
    case WireKind::Float:
        return 4;
    case WireKind::Int16:
        return 2;
    default:
        return 1;
    }
}

template <class Sink>
void PackValue(Sink& out, const RecordReader& record, std::size_t at, WireKind kind, uint16_t size)
{
    switch (kind) {
    case WireKind::Int32:
    case WireKind::Float:
        out.U32(record.U32(at));
        break;
    case WireKind::Int16:
        out.U16(record.U16(at));
        break;
    case WireKind::Byte:
        out.U8(record.U8(at));
        break;
    case WireKind::Flag:
        out.U8(record.U8(at) != 0 ? 1 : 0);
        break;
    case WireKind::Identity:
        out.U16(record.U16(at));
        out.U32(record.U32(at + kIdentityNumberAt));
        break;
    case WireKind::Date:
        out.U8(record.U8(at + kDateDayAt));
        out.U8(record.U8(at + kDateMonthAt));
        out.U16(record.U16(at + kDateYearAt));
        break;
    case WireKind::Text: {
        // Up to the first NUL, never more than the field's capacity less its terminator.
        std::size_t length = 0;
        while (length + 1 < size && record.U8(at + length) != 0)
            ++length;
        for (std::size_t i = 0; i < length; ++i)
            out.U8(record.U8(at + i));
        out.U8(0);
        break;
    }
    case WireKind::Raw:
        for (std::size_t i = 0; i < size; ++i)
            out.U8(record.U8(at + i));
        break;
    }
}

template <class Sink>
void PackPayload(Sink& out, const RecordReader& record, const WireLayout& layout, uint16_t length)
{
    for (uint16_t i = 0; i < layout.fieldCount; ++i) {
        const WireField& field = layout.fields[i];
        PackValue(out, record, field.packAt, field.kind, field.size);
    }
    if (layout.list == nullptr)
        return;
    const WireList& list = *layout.list;
    uint32_t count = record.U16(list.countAt);
    // The count must agree with the record the length describes.
    if (list.elementsAt + count * list.elementSize + 4 > length) {
        if (list.trashMessage != nullptr)
            out.Trash(list.trashMessage);
        count = 0;
    }
    out.U16(static_cast<uint16_t>(count));
    const std::size_t width = ValueWidth(list.kind);
    for (uint32_t element = 0; element < count; ++element) {
        const std::size_t at = list.elementsAt + element * list.elementSize;
        for (uint8_t value = 0; value < list.valuesPerElement; ++value)
            PackValue(out, record, at + value * width, list.kind, 0);
    }
}

template <class Sink>
void PackEvent(Sink& out, const RecordReader& record, const WireCode& entry, uint16_t length)
{
    out.Token(kPackedStart);
    out.U16(length);
    out.U32(record.U32(kTypeAt));
    out.U8(record.U8(kDueDayAt));
    out.U8(record.U8(kDueMonthAt));
    out.U16(record.U16(kDueYearAt));
    out.U16(record.U16(kTargetKindAt));
    out.U32(record.U32(kTargetNumberAt));
    if (entry.layout != nullptr)
        PackPayload(out, record, *entry.layout, length);
    out.Token(kPackedEnd);
}

} // namespace

bool PackNetEvent(MessageBuffer& buffer, CQZNetEventData* flat)
{
    if (flat == nullptr)
        return false;
    const uint16_t length = flat->length;
    unsigned char* bytes = flat->Record();
    if (length < sizeof(CQZEventData) + 2) {
        std::fprintf(stderr, "Can't send an event whose record has %d bytes in PackNetEvent()\n",
                     length >= 2 ? length - 2 : 0);
        return false;
    }
    const std::size_t dataSize = length - 2u;
    const RecordReader record(bytes, dataSize);
    const int32_t code = static_cast<int32_t>(record.U32(kTypeAt));
    const WireCode& entry = GetWireCode(code);
    if (entry.support != WireSupport::Payload) {
        // The receiving side could do nothing with it.
        std::fprintf(stderr, "Can't send unsupported event %d in PackNetEvent()\n", code);
        XJ_assert_failed("false", __FILE__, __LINE__);
        return false;
    }
    if (entry.layout != nullptr) {
        // A text is sent cut to its field, whatever the record held.
        for (uint16_t i = 0; i < entry.layout->fieldCount; ++i) {
            const WireField& field = entry.layout->fields[i];
            if (field.kind == WireKind::Text && field.packAt + field.size <= dataSize)
                bytes[field.packAt + field.size - 1] = '\0';
        }
    }
    // Only the base record of a code without payload travels, whatever record it was rebuilt
    // as here (a received unpause is a pause record): its length says so, as its sender's did.
    const uint16_t sentLength =
        entry.layout != nullptr ? length : static_cast<uint16_t>(sizeof(CQZEventData) + 2);
    CountingSink measure;
    PackEvent(measure, record, entry, sentLength);
    const std::size_t start = buffer.GetPosition();
    if (buffer.Overflowed() || start + measure.bytes > BIG_ENOUGH) {
        std::fprintf(stderr,
                     "Can't send event %d in PackNetEvent(): it packs to %zu bytes, %zu are free\n",
                     code, measure.bytes, buffer.Overflowed() ? 0 : BIG_ENOUGH - start);
        return false;
    }
    BufferSink sink{buffer};
    PackEvent(sink, record, entry, sentLength);
    return !buffer.Overflowed();
}

namespace Windows {

namespace {

// The unpacked record: every write is checked against its size.
class RecordWriter {
public:
    RecordWriter(unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool Fits(std::size_t at, std::size_t count) const
    {
        return at <= size_ && count <= size_ - at;
    }
    void Write(std::size_t at, const void* value, std::size_t count)
    {
        if (Fits(at, count))
            std::memcpy(bytes_ + at, value, count);
    }
    void U8(std::size_t at, uint8_t value) { Write(at, &value, 1); }
    void U16(std::size_t at, uint16_t value) { Write(at, &value, 2); }
    void U32(std::size_t at, uint32_t value) { Write(at, &value, 4); }
    unsigned char* At(std::size_t at) { return bytes_ + at; }

private:
    unsigned char* bytes_;
    std::size_t size_;
};

NetEventDataPtr Drop(const char* reason, int32_t code)
{
    std::fprintf(stderr, "Dropped a network message (event %d): %s\n", code, reason);
    return nullptr;
}

std::size_t FieldWidth(WireKind kind, uint16_t size)
{
    switch (kind) {
    case WireKind::Identity:
    case WireKind::Date:
        return 8;
    case WireKind::Text:
    case WireKind::Raw:
        return size;
    default:
        return ValueWidth(kind);
    }
}

// The fixed part of every layout is read into a scratch record of this size before anything is
// allocated; the file-transfer chunk is the largest.
constexpr std::size_t kLargestFixedRecord = 4096;

// Reads one value into the record; false when the message is malformed. Any non-zero flag byte
// is read as true.
bool UnpackValue(MessageBuffer& in, RecordWriter& record, std::size_t at, WireKind kind,
                 uint16_t size)
{
    switch (kind) {
    case WireKind::Int32:
        record.U32(at, in.ReadU32());
        break;
    case WireKind::Float: {
        const uint32_t bits = in.ReadU32();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // No rule of the game takes a value that is no number.
        if (!in.IsBad() && !std::isfinite(value))
            return false;
        record.U32(at, bits);
        break;
    }
    case WireKind::Int16:
        record.U16(at, in.ReadU16());
        break;
    case WireKind::Byte:
        record.U8(at, in.ReadU8());
        break;
    case WireKind::Flag:
        record.U8(at, in.ReadU8() != 0 ? 1 : 0);
        break;
    case WireKind::Identity:
        record.U16(at, in.ReadU16());
        record.U32(at + kIdentityNumberAt, in.ReadU32());
        break;
    case WireKind::Date:
        record.U8(at + kDateDayAt, in.ReadU8());
        record.U8(at + kDateMonthAt, in.ReadU8());
        record.U16(at + kDateYearAt, in.ReadU16());
        break;
    case WireKind::Text:
        if (!record.Fits(at, size))
            return false;
        return in.ReadString(reinterpret_cast<char*>(record.At(at)), size);
    case WireKind::Raw:
        if (!record.Fits(at, size))
            return false;
        return in.ReadBytes(record.At(at), size);
    }
    return !in.IsBad();
}

bool UnpackList(MessageBuffer& in, RecordWriter& record, const WireList& list, uint32_t count)
{
    const std::size_t width = ValueWidth(list.kind);
    for (uint32_t element = 0; element < count; ++element) {
        const std::size_t at = list.elementsAt + element * list.elementSize;
        for (uint8_t value = 0; value < list.valuesPerElement; ++value) {
            if (!UnpackValue(in, record, at + value * width, list.kind, 0))
                return false;
        }
    }
    return true;
}

// The bytes that the fixed fields of a layout take in the record.
std::size_t FixedPartSize(const WireLayout* layout)
{
    if (layout == nullptr)
        return sizeof(CQZEventData);
    std::size_t size = std::max<std::size_t>(layout->recordSize, sizeof(CQZEventData));
    for (uint16_t i = 0; i < layout->fieldCount; ++i) {
        const WireField& field = layout->fields[i];
        size = std::max(size, field.unpackAt + FieldWidth(field.kind, field.size));
    }
    return size;
}

// The data sizes of the records a sender builds for the layout: the least covers every field
// the packer reads, the most is the largest record built for a code of the layout. A list
// record's size follows from its count.
struct DataSizes {
    std::size_t least;
    std::size_t most;
};

DataSizes SoundDataSizes(const WireLayout* layout, uint32_t count)
{
    DataSizes sizes{sizeof(CQZEventData), sizeof(CQZEventData)};
    if (layout == nullptr)
        return sizes;
    if (layout->list != nullptr) {
        const std::size_t exact = layout->recordSize + 2u + count * layout->list->elementSize;
        return {exact, exact};
    }
    sizes.most = std::max<std::size_t>(layout->recordSize, layout->largestSent);
    for (uint16_t i = 0; i < layout->fieldCount; ++i) {
        const WireField& field = layout->fields[i];
        const std::size_t width = FieldWidth(field.kind, field.size);
        sizes.least = std::max(sizes.least, field.packAt + width);
        sizes.most = std::max(sizes.most, field.unpackAt + width);
    }
    sizes.most = std::max(sizes.most, sizes.least);
    return sizes;
}

} // namespace

NetEventDataPtr UnpackNetEvent(const void* message, unsigned long size)
{
    if (message == nullptr)
        return Drop("no message", -1);
    MessageBuffer in(message, size);
    if (!in.ReadCheckToken(kPackedStart)) {
        XJ_assert_failed("res", __FILE__, __LINE__);
        return Drop("no start marker", -1);
    }
    const uint16_t length = in.ReadU16();
    const int32_t code = in.ReadI32();
    const uint8_t day = in.ReadU8();
    const uint8_t month = in.ReadU8();
    const uint16_t year = in.ReadU16();
    const uint16_t kind = in.ReadU16();
    const uint32_t number = in.ReadU32();
    if (in.IsBad())
        return Drop("shorter than a packed event's header", code);
    // Every record begins with the base record; a smaller one would make its size wrap.
    if (length < sizeof(CQZEventData) + 2)
        return Drop("length below the base record's", code);

    const WireCode& entry = GetWireCode(code);
    if (entry.support == WireSupport::Unsupported) {
        std::fprintf(stderr, "Received unsupported event %d in UnpackNetEvent()\n", code);
        XJ_assert_failed("false", __FILE__, __LINE__);
        return Drop("unsupported event", code);
    }
    if (code == APPSET_VICTORY)
        std::fputs("Unused event used: CQZSetVictoryEvent\n", stderr);

    // First the whole message is read and checked, the fixed fields into a scratch record;
    // only a sound message, whose length describes what arrived, gets its copy.
    const WireLayout* layout = entry.layout;
    unsigned char fixed[kLargestFixedRecord];
    const std::size_t fixedSize = FixedPartSize(layout);
    if (fixedSize > sizeof fixed)
        return Drop("record larger than the unpacker reads", code);
    std::memset(fixed, 0, fixedSize);
    RecordWriter scratch(fixed, fixedSize);
    uint32_t count = 0;
    std::size_t listAt = 0;
    if (layout != nullptr) {
        for (uint16_t i = 0; i < layout->fieldCount; ++i) {
            const WireField& field = layout->fields[i];
            if (!UnpackValue(in, scratch, field.unpackAt, field.kind, field.size))
                return Drop(in.IsBad()                      ? "ends inside its payload"
                            : field.kind == WireKind::Float ? "a float that is not finite"
                                                            : "a field holds what no packer writes",
                            code);
        }
        // A field read into another place than the packer takes it from must agree with the
        // copy that lands there, or the message would not be the one its sender packed.
        for (uint16_t i = 0; i < layout->fieldCount; ++i) {
            const WireField& field = layout->fields[i];
            const std::size_t width = FieldWidth(field.kind, field.size);
            if (field.packAt != field.unpackAt && field.packAt + width <= fixedSize &&
                std::memcmp(fixed + field.packAt, fixed + field.unpackAt, width) != 0)
                return Drop("copies of a field disagree", code);
        }
        if (layout->list != nullptr) {
            const WireList& list = *layout->list;
            count = in.ReadU16();
            if (in.IsBad())
                return Drop("ends inside its payload", code);
            if (count * list.elementSize > in.Remaining())
                return Drop("ends inside its list", code);
            listAt = in.GetPosition();
            in.SetPosition(listAt + count * list.elementSize); // any value is sound
        }
    }
    if (!in.ReadCheckToken(kPackedEnd)) {
        XJ_assert_failed("res", __FILE__, __LINE__);
        return Drop(in.IsBad() ? "ends before its end marker" : "no end marker", code);
    }
    // The sender pads a message to a multiple of 4 bytes with zeros; anything else after the
    // end marker is not part of a packed event.
    const std::size_t packedSize = in.GetPosition();
    if (size > (packedSize + 3) / 4 * 4)
        return Drop("bytes after the end marker", code);
    for (std::size_t at = packedSize; at < size; ++at) {
        if (static_cast<const unsigned char*>(message)[at] != 0)
            return Drop("bytes after the end marker", code);
    }
    const DataSizes sound = SoundDataSizes(layout, count);
    const std::size_t dataSize = length - 2u;
    if (layout != nullptr && layout->list != nullptr && dataSize < sound.least)
        return Drop("list count beyond the length", code);
    // The packer reads a record no further than its length, so what lies beyond it travels as
    // zero; anything else there was not packed from a record of that length.
    for (std::size_t at = dataSize; at < sound.least && at < fixedSize; ++at) {
        if (fixed[at] != 0)
            return Drop("fields beyond its length", code);
    }
    if (dataSize > sound.most)
        return Drop("length larger than what arrived", code);

    // Room for the length's record and the 100 bytes beyond it, and for every field of the code.
    std::size_t recordSize = std::max<std::size_t>(length + 96u, sound.most);
    if (layout != nullptr)
        recordSize = std::max<std::size_t>(recordSize, layout->recordSize);
    auto* block = new unsigned char[sizeof(CQZNetEventData) + recordSize]();
    NetEventDataPtr result(reinterpret_cast<CQZNetEventData*>(block));
    result->length = length;
    RecordWriter record(result->Record(), recordSize);
    if (layout != nullptr) {
        record.Write(0, fixed, std::min(fixedSize, recordSize));
    }
    record.U32(kTypeAt, static_cast<uint32_t>(code));
    record.U8(kDueDayAt, day);
    record.U8(kDueMonthAt, month);
    record.U16(kDueYearAt, year);
    record.U16(kTargetKindAt, kind);
    record.U32(kTargetNumberAt, number);
    if (layout != nullptr && layout->list != nullptr) {
        in.SetPosition(listAt);
        record.U16(layout->list->countAt, static_cast<uint16_t>(count));
        UnpackList(in, record, *layout->list, count);
    }
    return result;
}

} // namespace Windows
