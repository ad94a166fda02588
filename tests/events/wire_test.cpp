/*
 * Checks the packed form of events: the message buffer, the table of wire codes and the exact
 * bytes, then round trips and damaged input. Sending goes from an event through its network copy
 * and PackNetEvent into a buffer; receiving goes through UnpackNetEvent, which yields a flat
 * record or null, and then the factory. The loops over codes build raw records from the wire
 * layouts instead of event classes, so one loop can serve many codes. Two globals and a replaced
 * array allocator let one test measure what the unpacker allocates; that test has to reset and
 * switch them itself.
 */
#include "events/event_catalogue.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/wire_layout.h"
#include "wire_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

// The largest array that the code under test allocates while gCountArrays is set.
bool gCountArrays = false;
// Holds a running maximum that nothing lowers by itself, so a measurement starts by setting it
// back to 0.
std::size_t gLargestArray = 0;

// Replaces the array form of new for the whole test program. Standard vectors allocate through the
// plain form of new, so their storage does not enter the measurement.
void* operator new[](std::size_t size)
{
    if (gCountArrays && size > gLargestArray)
        gLargestArray = size;
    // malloc(0) may return null, which would be mistaken for a lack of memory here, so an empty
    // array asks for one byte.
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// Memory from the replaced new[] comes from malloc, so it has to go back through free; the default
// form need not match.
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
// The compiler may call this form when it knows the size. It needs the same pairing with malloc as
// the form above.
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// ---------------------------------------------------------------------------------------------
// The message buffer.

TEST(MessageBuffer, WritesLittleEndianAndRefusesWhatDoesNotFit)
{
    MessageBuffer out;
    out.WriteU8(0x3F);
    out.WriteU16(0x1234);
    out.WriteU32(0xA1B2C3D4);
    // A string goes out as its characters and a NUL, with no length in front: "ab" takes three
    // bytes, which makes 1 + 2 + 4 + 3 = 10 bytes in all.
    out.WriteString("ab");
    out.EndWriting();
    EXPECT_EQ(Bytes(out.GetData(), out.GetData() + out.GetSize()),
              (Bytes{0x3F, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 'a', 'b', 0}));

    MessageBuffer full;
    // Leaves room for exactly two bytes, so the 16-bit write that follows fills the buffer to its
    // last byte without counting as an overflow.
    Bytes block(BIG_ENOUGH - 2, 7);
    full.WriteBytes(block.data(), block.size());
    full.WriteU16(1);
    EXPECT_FALSE(full.Overflowed());
    full.WriteU8(1); // one byte more than the buffer holds: refused, nothing written
    EXPECT_TRUE(full.Overflowed());
    EXPECT_EQ(full.GetPosition(), BIG_ENOUGH);
}

TEST(MessageBuffer, ReadsCheckFirstAndYieldZerosOnceBad)
{
    const Bytes message{0x01, 0x02, 0x03};
    MessageBuffer in(message.data(), message.size());
    EXPECT_EQ(in.ReadU16(), 0x0201);
    EXPECT_EQ(in.ReadU32(), 0u); // only one byte left
    EXPECT_TRUE(in.IsBad());
    EXPECT_EQ(in.ReadU8(), 0); // bad stays bad, even for a read that would fit
    // The third byte was not consumed by the failed read, yet nothing counts as remaining once the
    // buffer is bad. A loop that runs while bytes remain therefore ends.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(MessageBuffer, StringsMustEndWithinTheFieldAndTheMessage)
{
    // The capacity includes the NUL, so a field of 4 holds at most 3 characters. The text is what
    // the field must contain afterwards, and a failed read must leave it empty.
    struct Case {
        Bytes message;
        std::size_t capacity;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {{'a', 'b', 0}, 4, true, "ab"},
        {{'a', 'b', 'c', 0}, 4, true, "abc"},    // exactly fills the field
        {{'a', 'b', 'c', 'd', 0}, 4, false, ""}, // one character too long
        {{'a', 'b'}, 4, false, ""},              // the message ends first
        {{0}, 1, true, ""},
    };
    for (const Case& c : cases) {
        MessageBuffer in(c.message.data(), c.message.size());
        // Filled with other characters first, so that an empty string after a failure shows that
        // the reader itself cleared the field.
        char field[8] = "zzzzzzz";
        EXPECT_EQ(in.ReadString(field, c.capacity), c.ok);
        EXPECT_EQ(std::string(field), c.text);
        EXPECT_EQ(in.IsBad(), !c.ok);
    }
}

TEST(MessageBuffer, CheckTokens)
{
    const Bytes message{0x3F, 0x00};
    MessageBuffer in(message.data(), message.size());
    EXPECT_TRUE(in.ReadCheckToken(0x3F));
    // The byte here is 0x00, so the token is present but wrong; the next call fails for the other
    // reason, that no byte is left.
    EXPECT_FALSE(in.ReadCheckToken(0x4F));
    EXPECT_FALSE(in.ReadCheckToken(0x4F)); // past the end
}

// ---------------------------------------------------------------------------------------------
// The wire's own totals.

std::vector<int> WireCodesWhere(bool (*test)(const WireCode&))
{
    std::vector<int> codes;
    // The last code is included and codes are collected in ascending order, so the expected lists
    // below must be in ascending order too.
    for (int code = 0; code <= kLastEventType; ++code) {
        if (test(GetWireCode(code)))
            codes.push_back(code);
    }
    return codes;
}

TEST(WireTotals, CodesWithoutPayloadAndUnsupportedCodes)
{
    // These codes do travel, but with no layout: a packed event is then just the header and the
    // end marker.
    EXPECT_EQ(WireCodesWhere(
                  [](const WireCode& c) { return c.support == WireSupport::Payload && !c.layout; }),
              (std::vector<int>{1,   10,  26,  70,  71,  72,  73,  74,  77,  78,  132, 138,
                                139, 140, 155, 156, 160, 219, 252, 256, 257, 258, 259, 262,
                                302, 319, 320, 321, 322, 346, 395, 396, 397, 446, 453}));
    EXPECT_EQ(
        WireCodesWhere([](const WireCode& c) { return c.support == WireSupport::Unsupported; }),
        (std::vector<int>{7,  12, 13,  14,  15,  16,  17,  18,  19,  20,  22,  27,  76,  94,
                          95, 97, 133, 142, 143, 157, 167, 248, 249, 266, 267, 279, 391, 441}));
    EXPECT_EQ(
        WireCodesWhere([](const WireCode& c) { return c.support == WireSupport::ReceiveOnly; }),
        (std::vector<int>{4, 5}));
    // One below the table, one past its end, and the largest and smallest int: the lookup must
    // answer for each of them instead of indexing the table.
    for (int code : {-1, 459, 0x7FFFFFFF, static_cast<int>(0x80000000u)})
        EXPECT_EQ(GetWireCode(code).support, WireSupport::Unsupported) << code;
}

TEST(WireTotals, ThirtyIntegerCodesPackTo22Bytes)
{
    int integers = 0;
    for (int code = 0; code <= kLastEventType; ++code) {
        const WireLayout* layout = GetWireCode(code).layout;
        // Layouts are told apart by the name of their record, compared as text. A renamed record
        // would drop out of the count and fail the total at the end.
        if (layout == nullptr || std::string(layout->record) != "CQZIntData")
            continue;
        ++integers;
        CQZIntEvent event(static_cast<CQZEvtType>(code), ALLID, 1);
        // 17 header bytes, 4 for the integer and 1 end marker.
        EXPECT_EQ(Pack(event).size(), 22u) << code;
    }
    EXPECT_EQ(integers, 30);
}

// ---------------------------------------------------------------------------------------------
// Exact bytes of the header and of each field kind.

TEST(Packing, EventWithoutPayloadIs18Bytes)
{
    CQZGenericEvent event(APPMSG_LOADGAME, ALLID);
    const Bytes packed = Pack(event);
    // The length that travels is the record size plus 2, so a bare 20-byte base record gives 22.
    // It describes the record in memory, not the 18 bytes on the wire.
    EXPECT_EQ(packed, Packed(22, 1, ALLID, {}));
    EXPECT_EQ(packed.size(), 18u);
}

TEST(Packing, HeaderCarriesDateAndTargetLittleEndian)
{
    CQZIntEvent event(CQZEVT_UNIT_ADD_PATH_PROVINCE, CQZID(3, 12), -1);
    event.SetDueDate(CDate(29, 11, 1836));
    const Bytes packed = Pack(event);
    // In order: start marker, length 26 (a 24-byte record plus 2), code 63 in four bytes, day 0x1D
    // = 29, month 0x0B = 11, year 0x072C = 1836, target type 3 in two bytes and number 12 in four,
    // then -1 as four 0xFF bytes and the end marker.
    const Bytes expected{0x3F, 26,   0,    63,   0,    0,    0,    0x1D, 0x0B, 0x2C, 0x07,
                         0x03, 0x00, 0x0C, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x4F};
    EXPECT_EQ(packed, expected);
}

TEST(Packing, FlagsTravelAsZeroOrOne)
{
    CQZBoolEvent event(CQZEVT_SOCIAL_ANTHROPOLOGY, CQZID(3, 1), true);
    // Written straight into the record to get a true value other than 1; both the packed byte and
    // the rebuilt record must then hold 1.
    event.GetRecord()->flag20 = 5;
    const Bytes packed = Pack(event);
    EXPECT_EQ(Payload(packed), Bytes{1});
    std::unique_ptr<CQZEvent> received = Receive(packed);
    ASSERT_NE(received, nullptr);
    // The base record takes bytes 0 to 19, so offset 20 is the first byte of the event's own data.
    EXPECT_EQ(RecordBytes(*received)[20], 1);
}

TEST(Packing, TextWithoutNulIsCutToItsField)
{
    CQZFlagNameEvent event(CQZEVT_FLAG_NAME, CQZID(3, 1), "");
    // Overwrites the whole field, its last byte included, so no NUL is left for the packer to
    // find.
    std::memset(event.GetRecord()->flagName, 'x', sizeof event.GetRecord()->flagName);
    // Done step by step instead of through Pack, because the copy's record has to be examined
    // after packing.
    CQZNetEvent copy(&event);
    MessageBuffer buffer;
    ASSERT_TRUE(PackNetEvent(buffer, copy.GetNetData()));
    // 86 is the 20-byte base record, the 64-byte name field and 2. The text itself goes out as 63
    // characters and a NUL.
    Bytes expected = Header(86, 227, CQZID(3, 1));
    PutText(expected, std::string(63, 'x'));
    Put8(expected, kPackedEnd);
    EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetData() + buffer.GetPosition()), expected);
    // The packer's one change to the record it packs.
    EXPECT_EQ(copy.GetNetData()->Record()[20 + 63], '\0');
}

TEST(Packing, UnsupportedCodesAreRefused)
{
    // A peer would have to drop them, so they never leave.
    for (int code : {4, 5, 7, 16, 27, 157, 266, 391, 441}) {
        // A generic event with the code forced in is enough, since the code decides the refusal.
        // Codes 4 and 5 are the receive-only pair: they can be read but must not be sent.
        CQZGenericEvent event(static_cast<CQZEvtType>(code), ALLID);
        EXPECT_TRUE(Pack(event).empty()) << code;
    }
}

TEST(Packing, FileChunkIsOverTheWarningMarkButSent)
{
    std::vector<char> chunk(2048, 'q');
    CQZPacketEvent event(CQZEVT_FILE_TRANSFER_CHUNK, ALLID, chunk.data(), 3, 100);
    testing::internal::CaptureStderr();
    const Bytes packed = Pack(event);
    // Token 79 is 0x4F, the end marker: the warning comes when the marker is written beyond the
    // mark, and the event is still packed in full. The text is compared exactly, so any other
    // output to stderr during packing fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Write attempt after end of message!! Token: 79\n");
    // 17 header bytes, the 2048-byte block, 8 bytes for the remaining fields and 1 end marker.
    EXPECT_EQ(packed.size(), 2074u);
    EXPECT_EQ(packed[17], 'q');
    EXPECT_EQ(packed[17 + 99], 'q');
    EXPECT_EQ(packed[17 + 100], 0); // the whole block travels, used or not
}

// ---------------------------------------------------------------------------------------------
// The 8192-byte limit and the 16-bit sizes.

TEST(Packing, ChatThatWouldNotFitIsRefused)
{
    // 17 header + 4 row + 2 count + text and NUL + 1 end marker.
    const std::size_t fits = BIG_ENOUGH - 17 - 4 - 2 - 1 - 1;
    // With the 8192-byte buffer this is a text of 8167 characters. It fills the buffer to the last
    // byte, and one more character must be refused whole, not cut.
    CQZChatEvent largest(std::string(fits, 'a').c_str(), 0, ALLID);
    EXPECT_EQ(Pack(largest).size(), BIG_ENOUGH);
    CQZChatEvent tooLong(std::string(fits + 1, 'a').c_str(), 0, ALLID);
    EXPECT_TRUE(Pack(tooLong).empty());
}

TEST(Packing, ChatTooLongForSixteenBitSizesIsCut)
{
    CQZChatEvent huge(std::string(70000, 'a').c_str(), 0, ALLID);
    // The size and the length that travels with it (size + 2) both stay within 16 bits.
    EXPECT_EQ(huge.GetDataSize(), 0xFFFF - 2);
    // 30 bytes of a chat record are not text, so 65533 - 30 = 65503 bytes remain for it. The count
    // includes the NUL, which leaves 65502 characters.
    EXPECT_EQ(huge.GetRecord()->count24, 0xFFFF - 2 - 30);
    EXPECT_EQ(std::strlen(huge.GetText()), huge.GetRecord()->count24 - 1u);
    // The cut keeps the 16-bit sizes from wrapping to small numbers; the text is still far larger
    // than the buffer, so the packer refuses it.
    EXPECT_TRUE(Pack(huge).empty());
}

TEST(Packing, RefusedEventLeavesTheBufferAsItWas)
{
    CQZChatEvent tooLong(std::string(9000, 'a').c_str(), 0, ALLID);
    CQZNetEvent copy(&tooLong);
    MessageBuffer buffer;
    // Stands for content already in the buffer. A refusal may leave neither part of the event
    // behind it nor the overflow mark, or the buffer could not be used further.
    buffer.WriteU8(0xAA);
    EXPECT_FALSE(PackNetEvent(buffer, copy.GetNetData()));
    EXPECT_EQ(buffer.GetPosition(), 1u);
    EXPECT_FALSE(buffer.Overflowed());
}

// ---------------------------------------------------------------------------------------------
// A round trip of every code that travels.

// A sender's record for the code, every field of its layout set to a value of its own.
struct SentRecord {
    std::vector<unsigned char> block; // flat record: length, 2 unused, then the record
    // Points into the block, so it has to be fetched again if the block is resized or the struct
    // is copied.
    unsigned char* Record() { return block.data() + 4; }
};

// Copies bytes instead of assigning through a cast pointer, so an offset need not be aligned for
// the type. A size smaller than the value takes its first bytes in memory, which on a
// little-endian machine are the low ones.
void SetAt(unsigned char* record, std::size_t at, const void* value, std::size_t size)
{
    std::memcpy(record + at, value, size);
}

// Builds the flat form directly from the layout, without an event class. The base part comes first
// (code at 0, date at 8, target at 12, 20 bytes in all), then the layout's fields at their sending
// offsets, then the list if there is one. For a 24-byte record the length is 26 and the block 28
// bytes.
SentRecord MakeRecord(int code, const WireLayout* layout)
{
    const int listCount = 3;
    std::size_t size = layout != nullptr ? layout->recordSize : 20;
    if (code == 53)
        size = 28; // sent with an identity at 20
    // A record with a list grows by 2 bytes and its three elements; the length written below must
    // cover them.
    if (layout != nullptr && layout->list != nullptr)
        size += 2 + listCount * layout->list->elementSize;
    SentRecord sent;
    // Starts from zero, so bytes that no field sets, such as the gap inside an identity, have a
    // known value.
    sent.block.assign(4 + size, 0);
    const uint16_t length = static_cast<uint16_t>(size + 2);
    std::memcpy(sent.block.data(), &length, 2);
    unsigned char* record = sent.Record();
    SetAt(record, 0, &code, 4);
    record[8] = 17; // due date 17/3/1850
    record[9] = 3;
    const int16_t year = 1850;
    SetAt(record, 10, &year, 2);
    // Code 141 picks its class by the kind of its target, so it gets a kind of its own. The round
    // trip test repeats this choice in the target it expects.
    const uint16_t kind = code == 141 ? 2 : 4712;
    const uint32_t number = 1000 + code;
    SetAt(record, 12, &kind, 2);
    SetAt(record, 16, &number, 4);
    if (code == 53) {
        const uint16_t idKind = 4713;
        const uint32_t idNumber = 99;
        SetAt(record, 20, &idKind, 2);
        SetAt(record, 24, &idNumber, 4);
    }
    if (layout == nullptr)
        return sent;
    for (uint16_t i = 0; i < layout->fieldCount; ++i) {
        const WireField& field = layout->fields[i];
        // Differs from field to field, so two fields swapped in a layout show up. For code 63 the
        // first field gets 0x01020343 and the second 0x02040647.
        const uint32_t value = 0x01020304u * (i + 1) + static_cast<uint32_t>(code);
        switch (field.kind) {
        case WireKind::Int32:
            SetAt(record, field.packAt, &value, 4);
            break;
        case WireKind::Float: {
            // Below 100000 and divided by a power of two, the number is exact in a float, so
            // comparing its bytes later is sound.
            const float number = static_cast<float>(value % 100000) / 8;
            SetAt(record, field.packAt, &number, 4);
            break;
        }
        case WireKind::Int16:
            SetAt(record, field.packAt, &value, 2);
            break;
        case WireKind::Byte:
            record[field.packAt] = static_cast<unsigned char>(value);
            break;
        case WireKind::Flag:
            // Odd fields get 7 and even ones 0, which covers both answers as well as a true value
            // that has to be changed to 1.
            record[field.packAt] = static_cast<unsigned char>(i % 2 ? 7 : 0);
            break;
        case WireKind::Identity:
            // The type takes two bytes and the number starts at +4; the two bytes between them
            // stay zero, as they do not travel.
            SetAt(record, field.packAt, &value, 2);
            SetAt(record, field.packAt + 4, &value, 4);
            break;
        case WireKind::Date:
            // Day, month and year sit at +4, +5 and +6 within the date. Its first four bytes stay
            // zero and are left out of the comparison after the trip.
            record[field.packAt + 4] = static_cast<unsigned char>(i % 30);
            record[field.packAt + 5] = static_cast<unsigned char>(i % 12);
            SetAt(record, field.packAt + 6, &year, 2);
            break;
        case WireKind::Text: {
            const std::string text = "text " + std::to_string(code) + "/" + std::to_string(i);
            std::memcpy(record + field.packAt, text.c_str(), text.size() + 1);
            break;
        }
        case WireKind::Raw:
            // The pattern repeats only after 256 bytes, so a block that arrives shifted by fewer
            // bytes does not compare equal.
            for (uint16_t b = 0; b < field.size; ++b)
                record[field.packAt + b] = static_cast<unsigned char>(b * 31 + code);
            break;
        }
    }
    if (const WireList* list = layout->list) {
        const uint16_t count = listCount;
        SetAt(record, list->countAt, &count, 2);
        for (std::size_t b = 0; b < count * list->elementSize; ++b)
            record[list->elementsAt + b] =
                static_cast<unsigned char>(b * 7 + 1 + (list->kind == WireKind::Flag ? 0 : code));
        // Flag elements are one byte each and are overwritten here with 0, 9, 0, so that the
        // middle one must arrive as 1.
        if (list->kind == WireKind::Flag) {
            for (int e = 0; e < count; ++e)
                record[list->elementsAt + e] = static_cast<unsigned char>(e == 1 ? 9 : 0);
        }
    }
    return sent;
}

// The value a field has after the trip: flags become 0 or 1, dates and identities keep only
// what travels, texts end at their NUL.
void ExpectFieldArrived(const unsigned char* sent, const unsigned char* received,
                        const WireField& field, int code)
{
    // The sent side is read at the packing offset and the received side at the unpacking offset.
    // The two can differ where the sender's record is not the one rebuilt.
    switch (field.kind) {
    case WireKind::Int32:
    case WireKind::Float:
        EXPECT_EQ(std::memcmp(sent + field.packAt, received + field.unpackAt, 4), 0)
            << code << "@" << field.packAt;
        break;
    case WireKind::Int16:
        EXPECT_EQ(std::memcmp(sent + field.packAt, received + field.unpackAt, 2), 0)
            << code << "@" << field.packAt;
        break;
    case WireKind::Byte:
        EXPECT_EQ(sent[field.packAt], received[field.unpackAt]) << code;
        break;
    case WireKind::Flag:
        EXPECT_EQ(sent[field.packAt] != 0 ? 1 : 0, received[field.unpackAt]) << code;
        break;
    case WireKind::Identity:
        // Type and number are compared separately, which skips the two bytes between them.
        EXPECT_EQ(std::memcmp(sent + field.packAt, received + field.unpackAt, 2), 0) << code;
        EXPECT_EQ(std::memcmp(sent + field.packAt + 4, received + field.unpackAt + 4, 4), 0)
            << code;
        break;
    case WireKind::Date:
        EXPECT_EQ(std::memcmp(sent + field.packAt + 4, received + field.unpackAt + 4, 4), 0)
            << code;
        break;
    case WireKind::Text:
        EXPECT_STREQ(reinterpret_cast<const char*>(sent + field.packAt),
                     reinterpret_cast<const char*>(received + field.unpackAt))
            << code;
        break;
    case WireKind::Raw:
        EXPECT_EQ(std::memcmp(sent + field.packAt, received + field.unpackAt, field.size), 0)
            << code;
        break;
    }
}

// Exceptions to a plain trip, each checked in its own test below or in the record tests:
// - 53 travels with an identity but is rebuilt as a generic event;
// - 160 is sent from a generic record and rebuilt as a pause event, whose value reads zero;
// - 188 and 206 are sent from an alliance-creation record and rebuilt as an alliance event,
//   so only the alliance record's fields arrive;
// - 141 is rebuilt by its target (the claim to the server, the execution to a country);
// - 283 sends its identity at 80 twice, and the first copy lands at 60;
// - the codes that the factory does not know never leave (Packing.UnsupportedCodesAreRefused).
TEST(RoundTrip, EveryNetworkCodeArrivesAsItsClassWithItsFields)
{
    int travelled = 0;
    for (int code = 0; code <= kLastEventType; ++code) {
        const WireCode& wire = GetWireCode(code);
        const bool hasClass = GetEventTypeInfo(code)->network == EventNetwork::Class;
        // The wire table and the event catalogue are kept apart, so they must agree both ways: a
        // code has a payload entry exactly when the catalogue gives it a network class.
        ASSERT_EQ(wire.support == WireSupport::Payload, hasClass) << code;
        if (!hasClass)
            continue;
        SentRecord sent = MakeRecord(code, wire.layout);
        // The block already has the shape of the network data: the length, two unused bytes and
        // the record.
        CQZNetEvent copy(reinterpret_cast<CQZNetEventData*>(sent.block.data()));
        MessageBuffer buffer;
        ASSERT_TRUE(PackNetEvent(buffer, copy.GetNetData())) << code;
        buffer.EndWriting();
        const Bytes packed(buffer.GetData(), buffer.GetData() + buffer.GetSize());
        std::unique_ptr<CQZEvent> received = Receive(packed);
        ASSERT_NE(received, nullptr) << code;
        ++travelled;

        EXPECT_EQ(received->GetType(), code);
        EXPECT_EQ(received->GetTarget(), CQZID(code == 141 ? 2 : 4712, 1000 + code));
        EXPECT_EQ(received->GetDueDate(), CDate(17, 3, 1850));
        // Taken from the copy, since that is the record the packer read and may have ended with a
        // NUL.
        const unsigned char* sentRecord = copy.GetNetData()->Record();
        const unsigned char* arrived = RecordBytes(*received);
        if (wire.layout == nullptr)
            continue;
        for (uint16_t i = 0; i < wire.layout->fieldCount; ++i)
            ExpectFieldArrived(sentRecord, arrived, wire.layout->fields[i], code);
        if (const WireList* list = wire.layout->list) {
            EXPECT_EQ(std::memcmp(sentRecord + list->countAt, arrived + list->countAt, 2), 0)
                << code;
            EXPECT_EQ(received->GetDataSize(), copy.GetDataSize()) << code;
            // Three elements, the same number that MakeRecord writes; the two must change
            // together.
            for (int e = 0; e < 3; ++e) {
                const std::size_t at = list->elementsAt + e * list->elementSize;
                if (list->kind == WireKind::Flag)
                    EXPECT_EQ(arrived[at], sentRecord[at] != 0 ? 1 : 0) << code;
                else
                    EXPECT_EQ(std::memcmp(sentRecord + at, arrived + at, list->elementSize), 0)
                        << code;
            }
        }
    }
    // Of the 459 codes from 0 to 458, 28 are unsupported and 2 are receive-only, which leaves 429.
    // The fixed number also fails if the loop silently skips codes.
    EXPECT_EQ(travelled, 429);
}

TEST(RoundTrip, GotoFriendlyProvinceCarriesAnIdentityButArrivesAsGeneric)
{
    CQZIdentityEvent sent(CQZEVT_GOTO_FRIENDLY_PROVINCE, UNIT_SERVER, CQZID(4712, 77));
    const Bytes packed = Pack(sent);
    Bytes payload;
    PutId(payload, CQZID(4712, 77));
    EXPECT_EQ(Payload(packed), payload);
    // The same code built as a plain generic event sends a zero identity.
    CQZGenericEvent generic(CQZEVT_GOTO_FRIENDLY_PROVINCE, UNIT_SERVER);
    // A generic record ends at byte 20, before the identity, so the packer sends six zeros in its
    // place: two for the type and four for the number.
    EXPECT_EQ(Payload(Pack(generic)), Bytes(6, 0));
    std::unique_ptr<CQZEvent> received = Receive(Pack(generic));
    ASSERT_NE(received, nullptr);
    EXPECT_NE(dynamic_cast<CQZGenericEvent*>(received.get()), nullptr);
    // The rebuilt event is back to the bare base record, so an identity that travelled is not
    // kept.
    EXPECT_EQ(received->GetDataSize(), 20);
}

TEST(RoundTrip, UnpauseIsSentGenericAndReceivedAsPause)
{
    CQZGenericEvent sent(CQZEVT_UNPAUSE, ALLID);
    const Bytes packed = Pack(sent);
    EXPECT_EQ(packed.size(), 18u);
    std::unique_ptr<CQZEvent> received = Receive(packed);
    auto* pause = dynamic_cast<CQZPauseEvent*>(received.get());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetRecord()->player, 0);
    // A machine that forwards what it received sends what came, which any machine takes.
    const Bytes forwarded = Pack(*pause);
    EXPECT_EQ(forwarded, packed);
    EXPECT_NE(Receive(forwarded), nullptr);
    // 159 carries its player; 160 never does, and its length says the base record.
    CQZPauseEvent pauseOn(CQZEVT_PAUSE, 3);
    EXPECT_EQ(Payload(Pack(pauseOn)), (Bytes{3, 0, 0, 0}));
    CQZPauseEvent unpause(CQZEVT_UNPAUSE, 3);
    // The 3 given here is dropped: the result equals the generic event byte for byte, its length
    // of 22 included.
    EXPECT_EQ(Pack(unpause), Pack(sent));
}

TEST(RoundTrip, ReceiveOnlyCodesAreReadButNotRebuilt)
{
    for (int code : {4, 5}) {
        const Bytes message = Packed(22, code, ALLID, {});
        // The two stages part here: the unpacker accepts the message, and then the factory has no
        // event to build from it.
        EXPECT_NE(Windows::UnpackNetEvent(message.data(), message.size()), nullptr) << code;
        EXPECT_EQ(Receive(message), nullptr) << code;
    }
}

// ---------------------------------------------------------------------------------------------
// Damaged messages: dropped, never read beyond what arrived.

// One packed event of every layout.
std::vector<Bytes> SamplePackedEvents()
{
    std::vector<Bytes> samples;
    const WireLayout* last = nullptr;
    for (int code = 0; code <= kLastEventType; ++code) {
        const WireCode& wire = GetWireCode(code);
        // Skips a code whose layout is that of the last sampled code. Only that one is remembered,
        // so a layout that comes back later is sampled again. Code 1 is taken in any case, as the
        // sample without payload.
        if (wire.support != WireSupport::Payload || (wire.layout == last && code != 1))
            continue;
        last = wire.layout;
        SentRecord sent = MakeRecord(code, wire.layout);
        CQZNetEvent copy(reinterpret_cast<CQZNetEventData*>(sent.block.data()));
        MessageBuffer buffer;
        PackNetEvent(buffer, copy.GetNetData());
        buffer.EndWriting();
        samples.emplace_back(buffer.GetData(), buffer.GetData() + buffer.GetSize());
    }
    return samples;
}

TEST(DamagedMessages, EveryTruncationIsDropped)
{
    for (const Bytes& packed : SamplePackedEvents()) {
        // The whole message has to be accepted first, or the refusals of its cut forms would prove
        // nothing.
        ASSERT_NE(Receive(packed), nullptr);
        for (std::size_t size = 0; size < packed.size(); ++size) {
            // With no spare message bytes behind it, a read past the cut can be caught by a memory
            // checker. At size 0 the data pointer may even be null.
            const Bytes cut(packed.begin(), packed.begin() + size); // its own allocation
            EXPECT_EQ(Windows::UnpackNetEvent(cut.data(), cut.size()), nullptr) << size;
        }
    }
}

TEST(DamagedMessages, FillerAfterTheEndMarkerIsIgnored)
{
    for (Bytes packed : SamplePackedEvents()) {
        // Rounds up to a multiple of 4: 18 bytes become 20 and 22 become 24, while a size that is
        // already a multiple stays as it is.
        packed.resize((packed.size() + 3) / 4 * 4, 0);
        EXPECT_NE(Receive(packed), nullptr);
    }
}

TEST(DamagedMessages, WrongMarkersAreDropped)
{
    Bytes packed = Packed(22, 1, ALLID, {});
    packed.front() = 0x3E;
    EXPECT_EQ(Receive(packed), nullptr);
    // Built anew, so that the end marker is the only thing wrong in the second message.
    packed = Packed(22, 1, ALLID, {});
    packed.back() = 0x00;
    EXPECT_EQ(Receive(packed), nullptr);
}

// Each message has correct markers and is wrong in one respect. A chat's length is 32 plus its
// count: 1034 has room for 1000 characters of which three arrive, and 30 has no room for the 3
// announced. A length of 21 describes a 19-byte record, one byte short of the base record.
TEST(DamagedMessages, LengthsAndCountsAreNotTrusted)
{
    struct Case {
        const char* what;
        Bytes message;
    };
    Bytes chatList;
    Put32(chatList, 0);
    Put16(chatList, 1000); // a count far beyond what arrived
    chatList.insert(chatList.end(), {'h', 'i', 0});
    Bytes chatCount;
    Put32(chatCount, 0);
    Put16(chatCount, 3); // three bytes arrive, but the length describes no room for them
    chatCount.insert(chatCount.end(), {'h', 'i', 0});
    Bytes longText(64, 'x'); // a rename's name without NUL within its 64 bytes
    Bytes rename;
    // The rename's length is 20 + 8 + 64 + 2 = 94. The identity takes 8 bytes in the record but 6
    // on the wire, and the NUL comes as the 65th byte of the name.
    PutId(rename, CQZID(4712, 1));
    rename.insert(rename.end(), longText.begin(), longText.end());
    rename.push_back(0);
    Bytes value;
    Put32(value, 1);
    const Case cases[] = {
        {"count beyond the message", Packed(1034, 0, ALLID, chatList)},
        {"count beyond the length", Packed(30, 0, ALLID, chatCount)},
        {"text longer than its field", Packed(94, 55, CQZID(3, 1), rename)},
        {"length below a base record", Packed(21, 63, ALLID, value)},
        {"length of zero", Packed(0, 63, ALLID, value)},
        {"code beyond the catalogue", Packed(26, 459, ALLID, value)},
        {"negative code", Packed(26, -5, ALLID, value)},
        {"local code", Packed(26, 157, ALLID, value)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Receive(c.message), nullptr) << c.what;
}

TEST(DamagedMessages, ALengthLargerThanWhatArrivedIsRefusedBeforeItIsAllocated)
{
    Bytes value;
    Put32(value, 7);
    // An integer record is 24 bytes (length 26); a chat record with a 3-byte text is 33 (35).
    Bytes chat;
    Put32(chat, 0);
    Put16(chat, 3);
    chat.insert(chat.end(), {'h', 'i', 0});
    const Bytes sound[] = {Packed(26, 63, ALLID, value), Packed(35, 0, ALLID, chat)};
    for (const Bytes& message : sound)
        EXPECT_NE(Receive(message), nullptr);
    // Each payload is the sound one, with a length that claims either the 16-bit maximum or a
    // single byte too many (27 for 26, 36 for 35).
    const Bytes claimed[] = {Packed(0xFFFF, 63, ALLID, value), Packed(27, 63, ALLID, value),
                             Packed(0xFFFF, 0, ALLID, chat), Packed(36, 0, ALLID, chat),
                             Packed(0xFFFF, 1, ALLID, {})};
    for (const Bytes& message : claimed) {
        gLargestArray = 0;
        // Counting is on only around the unpacker, so arrays allocated by the test framework's
        // checks are left out.
        gCountArrays = true;
        NetEventDataPtr flat = Windows::UnpackNetEvent(message.data(), message.size());
        gCountArrays = false;
        EXPECT_EQ(flat, nullptr);
        // Catches a record of about 65535 bytes allocated on the word of the length. For the
        // claims of 27 and 36 the limit says little, and the null result is what counts.
        EXPECT_LT(gLargestArray, 1000u);
    }
}

TEST(DamagedMessages, FieldsBeyondTheLengthMustArriveAsZero)
{
    // The packer reads a record no further than its length: beyond it, it sends zeros.
    EXPECT_NE(Receive(Packed(22, 63, ALLID, {0, 0, 0, 0})), nullptr);
    // Length 22 ends the record before the integer, so no sender could have packed a 7 there.
    EXPECT_EQ(Receive(Packed(22, 63, ALLID, {7, 0, 0, 0})), nullptr);
}

TEST(DamagedMessages, BytesAfterTheEndMarkerAreRefused)
{
    // Up to the next multiple of 4, zero filler is what the sender adds; nothing else is.
    Bytes packed = Packed(26, 63, ALLID, {7, 0, 0, 0}); // 22 bytes
    Bytes filled = packed;
    filled.resize(24, 0);
    EXPECT_NE(Receive(filled), nullptr);
    // A filler byte that is not zero, zeros past the next multiple of 4 (28 instead of 24), a
    // second end marker, and two whole events joined together.
    const std::vector<Bytes> trailing = {
        [&] {
            Bytes b = packed;
            b.push_back(1);
            return b;
        }(),
        [&] {
            Bytes b = packed;
            b.resize(28, 0);
            return b;
        }(),
        [&] {
            Bytes b = packed;
            b.push_back(kPackedEnd);
            return b;
        }(),
        [&] {
            Bytes b = packed;
            b.insert(b.end(), packed.begin(), packed.end());
            return b;
        }(),
    };
    for (const Bytes& message : trailing)
        EXPECT_EQ(Windows::UnpackNetEvent(message.data(), message.size()), nullptr)
            << message.size();
}

TEST(DamagedMessages, FlagsOtherThanZeroOrOneAreReadAsTrue)
{
    for (const uint8_t flag : {0, 1, 7, 255}) {
        std::unique_ptr<CQZEvent> received = Receive(Packed(26, 358, CQZID(3, 1), {flag}));
        ASSERT_NE(received, nullptr) << int(flag);
        EXPECT_EQ(RecordBytes(*received)[20], flag != 0 ? 1 : 0) << int(flag);
    }
    Bytes options;
    Put16(options, 3);
    options.insert(options.end(), {1, 2, 0});
    std::unique_ptr<CQZEvent> received = Receive(Packed(31, 277, ALLID, options));
    ASSERT_NE(received, nullptr);
    const auto& flags = static_cast<const CQZOptionsEvent&>(*received);
    EXPECT_TRUE(flags.GetFlag(0));
    EXPECT_TRUE(flags.GetFlag(1));
    EXPECT_FALSE(flags.GetFlag(2));
    // The flags start at offset 22, so this is the one that arrived as 2. The stored byte itself
    // must be 1, not merely count as true.
    EXPECT_EQ(RecordBytes(*received)[22 + 1], 1);
}

TEST(DamagedMessages, GarbageNeverCrashes)
{
    // A fixed seed gives the same messages on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes message(random() % 96);
        for (uint8_t& b : message)
            b = static_cast<uint8_t>(random());
        // Most rounds look like a packed event for a real code, so the payload readers run.
        if (message.size() > 7 && round % 4 != 0) {
            message[0] = kPackedStart;
            // Goes a little past the last code, so that codes outside the catalogue occur as well.
            const uint32_t code = random() % 470;
            std::memcpy(&message[3], &code, 4);
        }
        if (std::unique_ptr<CQZEvent> event = Receive(message))
            ++accepted;
    }
    // A weak check by design of the loop: the main result is that every round finishes, including
    // the factory's work on messages that were accepted.
    EXPECT_LT(accepted, 20000);
}

// Whatever the unpacker accepts is what some sender packed: packing it again gives the same bytes,
// less the flags read as true.
TEST(DamagedMessages, FlippedBytesAreRefusedOrPackAgainTheSame)
{
    std::mt19937 random(7);
    int accepted = 0;
    for (const Bytes& packed : SamplePackedEvents()) {
        for (int round = 0; round < 40; ++round) {
            Bytes message = packed;
            // One to three changes, each with a non-zero mask, so each alters its byte. Two may
            // hit the same byte and cancel out; the message is then the original, which must pack
            // again the same anyway.
            for (int flips = 1 + random() % 3; flips > 0; --flips)
                message[random() % message.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            NetEventDataPtr flat = Windows::UnpackNetEvent(message.data(), message.size());
            if (!flat)
                continue;
            // Runs the factory on what the unpacker let through. The result is not checked,
            // because the comparison below needs only the flat record.
            Receive(message);
            // Read from the changed message, not from the sample, since a flip may have turned it
            // into another code. The top byte is shifted as unsigned, so a high bit does not shift
            // into the sign of an int.
            const int32_t code =
                static_cast<int32_t>(message[3] | message[4] << 8 | message[5] << 16 |
                                     static_cast<uint32_t>(message[6]) << 24);
            if (GetWireCode(code).support == WireSupport::ReceiveOnly)
                continue; // read when received, never sent
            ++accepted;
            MessageBuffer buffer;
            ASSERT_TRUE(PackNetEvent(buffer, flat.get())) << code;
            // Uses the position, as EndWriting has not been called on this buffer.
            const Bytes again(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
            EXPECT_EQ(again.size(), message.size()) << code;
            EXPECT_TRUE(PacksAgainTheSame(message, again)) << code;
        }
    }
    // Without one accepted message the comparisons above would not have run at all.
    EXPECT_GT(accepted, 0);
}

} // namespace
