/*
 * Covers the parts of a message's life that need more than a cursor step: whose bytes it uses, how
 * a written message becomes a readable one, and how marker bytes are checked. A writing buffer
 * must go through EndWriting before GetSize means anything, since that asks the reader, which
 * covers zero bytes until then.
 */
#include "platform/dplay/message_buffer.h"

#include "platform/support/xj_assert.h"

#include <cstdio>
#include <cstring>

namespace {

// Past this many bytes a message is larger than the transport was tuned for.
constexpr std::size_t kWarnSize = 1300;

} // namespace

MessageBuffer::MessageBuffer()
    : start_(new std::uint8_t[BIG_ENOUGH]()), owns_(true), writing_(true),
      writer_(start_, BIG_ENOUGH), reader_(start_, 0)
{
}

MessageBuffer::MessageBuffer(const void* bytes, std::size_t size)
    : start_(static_cast<std::uint8_t*>(const_cast<void*>(bytes))), writer_(nullptr, 0),
      reader_(bytes, size)
{
}

MessageBuffer::MessageBuffer(CopyTag, const void* bytes, std::size_t size)
    : start_(new std::uint8_t[size > 0 ? size : 1]()), owns_(true), writer_(nullptr, 0),
      reader_(start_, size)
{
    if (bytes != nullptr && size > 0)
        std::memcpy(start_, bytes, size);
}

MessageBuffer::~MessageBuffer()
{
    if (owns_)
        delete[] start_;
}

void MessageBuffer::WriteCheckToken(std::uint8_t token)
{
    WriteU8(token);
    // The position already counts the token: a message of 1300 bytes with it stays silent, one of
    // 1301 warns.
    if (writer_.Position() > kWarnSize)
        std::fprintf(stderr, "Write attempt after end of message!! Token: %d\n", token);
}

void MessageBuffer::EndWriting()
{
    const std::size_t size = writer_.Position();
    writing_ = false;
    reader_ = CByteReader(start_, size);
    // The reader starts at the end so that GetPosition still answers the written size: 12 before
    // this call, 12 after. Reading the message back needs SetPosition(0) first.
    reader_.Seek(size);
    // Writes are bounded, so this only reports a message that could not be written whole.
    if (writer_.Overflowed()) {
        XJ_assert_failed("mSize <= BIG_ENOUGH", __FILE__, __LINE__);
        std::fprintf(stderr,
                     "Message bigger than BIG_ENOUGH!!! Size = %zu. The message was not written "
                     "whole.\n",
                     size);
    }
}

bool MessageBuffer::ReadCheckToken(std::uint8_t expected)
{
    // Taken before the read, because the zero that a read past the end yields would otherwise
    // match an expected token of 0.
    bool past_end = Remaining() == 0;
    std::uint8_t token = ReadU8();
    if (token == expected && !past_end)
        return true;
    std::fprintf(stderr, "Token test failed!!! Expected %d, read %d\n", expected, token);
    if (past_end)
        std::fprintf(stderr, "Read attempt after end of message!!\n");
    return false;
}

void MessageBuffer::SetPosition(std::size_t position)
{
    writer_.Seek(position);
    reader_.Seek(position);
}
