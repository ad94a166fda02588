/*
 * Checks the writer and reader that turn numbers and texts into bytes, low byte first, and the
 * text copy that stays inside its field. Writer and reader share one rule: the first access that
 * does not fit marks the object bad, and from then on nothing more is stored and reads yield
 * zeros. A caller can so run through a whole message and ask once at the end.
 */
#include "engine/byte_io.h"
#include "engine/text_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, WritesLittleEndianAndRefusesWhatDoesNotFitAFixedBuffer)
{
    // One byte more than the first four writes take (1 + 2 + 4 + 3 = 10), so the next two-byte
    // write meets a single free byte.
    std::uint8_t buffer[11] = {};
    CByteWriter out(buffer, sizeof buffer);
    out.U8(0x01);
    out.U16(0x0302);
    out.I32(-2);
    out.String("ab");
    EXPECT_FALSE(out.Overflowed());
    EXPECT_EQ(Bytes(buffer, buffer + 10),
              (Bytes{0x01, 0x02, 0x03, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 0}));
    // Two bytes do not fit in the one left: nothing is stored, and nothing after either.
    out.U16(0xAAAA);
    // This byte alone would still fit in buffer[10]; that it stays out shows the refusal lasts.
    out.U8(0xBB);
    EXPECT_TRUE(out.Overflowed());
    EXPECT_EQ(out.Position(), 10u);
    EXPECT_EQ(buffer[10], 0);
}

TEST(ByteWriter, GrowsAVectorAndCutsTextsAtTheirLimit)
{
    Bytes bytes{0x7F};
    CByteWriter out(bytes);
    out.U32(0x04030201);
    out.String("abcdef", 3);
    // A null text is stored as an empty one, its terminator alone. With the terminator of "abc"
    // and the two from Zeros that makes the four zeros at the end.
    out.String(nullptr);
    out.Zeros(2);
    EXPECT_FALSE(out.Overflowed());
    EXPECT_EQ(bytes, (Bytes{0x7F, 1, 2, 3, 4, 'a', 'b', 'c', 0, 0, 0, 0}));
}

TEST(ByteReader, ChecksFirstAndYieldsZerosOnceBad)
{
    const Bytes message{0x01, 0x02, 0x03, 0xFE, 0xFF, 0xFF, 0xFF, 0x09};
    CByteReader in(message.data(), message.size());
    EXPECT_EQ(in.U8(), 0x01);
    EXPECT_EQ(in.U16(), 0x0302);
    EXPECT_EQ(in.I32(), -2);
    EXPECT_FALSE(in.IsBad());
    EXPECT_EQ(in.Remaining(), 1u);
    // Two bytes asked, one left: zeros, and every read after that too.
    EXPECT_EQ(in.U16(), 0);
    EXPECT_TRUE(in.IsBad());
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.Remaining(), 0u);
    std::uint8_t copied[2] = {7, 7};
    EXPECT_FALSE(in.Bytes(copied, sizeof copied));
    EXPECT_EQ(copied[0], 0);
    // Even a skip of no bytes gives null once the reader is bad.
    EXPECT_EQ(in.Skip(0), nullptr);
}

TEST(ByteReader, SkipsOnlyBytesThatArrived)
{
    const Bytes message{1, 2, 3};
    CByteReader in(message.data(), message.size());
    EXPECT_EQ(in.Skip(2), message.data());
    EXPECT_EQ(in.Skip(2), nullptr);
    EXPECT_TRUE(in.IsBad());
}

TEST(ByteReader, TextsMustEndWithinTheFieldAndTheBytes)
{
    struct Case {
        std::string bytes;
        size_t field;
        bool read;
        const char* text;
    };
    const Case cases[] = {
        {std::string("ab\0", 3), 3, true, "ab"},
        {std::string("\0", 1), 1, true, ""},
        {"ab", 8, false, ""},                    // no terminator among the bytes
        {std::string("abc\0", 4), 3, false, ""}, // longer than the field
    };
    for (const Case& c : cases) {
        CByteReader in(c.bytes.data(), c.bytes.size());
        // Starts non-empty, so that a refused text must be seen to clear the field.
        char field[8] = "x";
        EXPECT_EQ(in.String(field, c.field), c.read) << c.bytes;
        EXPECT_STREQ(field, c.text);
        EXPECT_EQ(in.IsBad(), !c.read);
    }
}

TEST(CopyText, CutsToTheFieldAndAlwaysTerminates)
{
    struct Case {
        const char* source;
        size_t size;
        bool whole;
        const char* result;
    };
    const Case cases[] = {
        {"abc", 4, true, "abc"}, {"abcd", 4, false, "abc"}, {"", 1, true, ""},
        {"a", 1, false, ""},     {nullptr, 4, true, ""},
    };
    for (const Case& c : cases) {
        char field[8];
        std::memset(field, 'z', sizeof field);
        EXPECT_EQ(CopyText(field, c.size, c.source), c.whole);
        EXPECT_STREQ(field, c.result);
        EXPECT_EQ(field[c.size], 'z') << "wrote past the field";
    }
    // Overlapping texts, as the upper-case helper copies a text onto itself.
    char text[8] = "abcdef";
    CopyText(text, 4, text + 2);
    EXPECT_STREQ(text, "cde");
    // An unterminated source is read no further than the field holds.
    const char unterminated[3] = {'x', 'y', 'z'};
    // The size comes from the array: two characters and the terminator fill its three bytes.
    char target[3];
    EXPECT_FALSE(CopyText(target, unterminated));
    EXPECT_STREQ(target, "xy");
}

} // namespace
