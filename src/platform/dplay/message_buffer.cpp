#include "platform/dplay/message_buffer.h"

#include "platform/support/xj_assert.h"

#include <cstdio>
#include <cstring>

namespace {

// Past this many bytes a message is larger than the transport was tuned for.
constexpr std::size_t kWarnSize = 1300;

} // namespace

MessageBuffer::MessageBuffer()
    : start_(new std::uint8_t[BIG_ENOUGH]()), capacity_(BIG_ENOUGH), owns_(true)
{
}

MessageBuffer::MessageBuffer(const void* bytes, std::size_t size)
    : start_(static_cast<std::uint8_t*>(const_cast<void*>(bytes))), size_(bytes ? size : 0)
{
}

MessageBuffer::MessageBuffer(CopyTag, const void* bytes, std::size_t size)
    : start_(new std::uint8_t[size > 0 ? size : 1]()), size_(size), owns_(true)
{
    if (bytes != nullptr && size > 0)
        std::memcpy(start_, bytes, size);
}

MessageBuffer::~MessageBuffer()
{
    if (owns_)
        delete[] start_;
}

bool MessageBuffer::CanWrite(std::size_t count)
{
    if (overflowed_ || count > capacity_ - position_) {
        overflowed_ = true;
        return false;
    }
    return true;
}

void MessageBuffer::WriteU8(std::uint8_t value)
{
    if (CanWrite(1))
        start_[position_++] = value;
}

void MessageBuffer::WriteU16(std::uint16_t value)
{
    if (!CanWrite(2))
        return;
    start_[position_++] = static_cast<std::uint8_t>(value);
    start_[position_++] = static_cast<std::uint8_t>(value >> 8);
}

void MessageBuffer::WriteU32(std::uint32_t value)
{
    if (!CanWrite(4))
        return;
    for (int shift = 0; shift < 32; shift += 8)
        start_[position_++] = static_cast<std::uint8_t>(value >> shift);
}

void MessageBuffer::WriteBytes(const void* bytes, std::size_t count)
{
    if (count == 0 || !CanWrite(count))
        return;
    std::memcpy(start_ + position_, bytes, count);
    position_ += count;
}

void MessageBuffer::WriteString(const char* text)
{
    std::size_t length = text ? std::strlen(text) : 0;
    if (!CanWrite(length + 1))
        return;
    WriteBytes(text, length);
    WriteU8(0);
}

void MessageBuffer::WriteCheckToken(std::uint8_t token)
{
    WriteU8(token);
    if (position_ > kWarnSize)
        std::fprintf(stderr, "Write attempt after end of message!! Token: %d\n", token);
}

void MessageBuffer::EndWriting()
{
    size_ = position_;
    // Writes are bounded, so this only reports a message that could not be written whole.
    if (overflowed_) {
        XJ_assert_failed("mSize <= BIG_ENOUGH", __FILE__, __LINE__);
        std::fprintf(stderr,
                     "Message bigger than BIG_ENOUGH!!! Size = %zu. The message was not written "
                     "whole.\n",
                     size_);
    }
}

bool MessageBuffer::CanRead(std::size_t count)
{
    if (bad_ || count > size_ - position_) {
        bad_ = true;
        return false;
    }
    return true;
}

std::uint8_t MessageBuffer::ReadU8()
{
    return CanRead(1) ? start_[position_++] : 0;
}

std::uint16_t MessageBuffer::ReadU16()
{
    if (!CanRead(2))
        return 0;
    std::uint16_t value = static_cast<std::uint16_t>(start_[position_] | start_[position_ + 1] << 8);
    position_ += 2;
    return value;
}

std::uint32_t MessageBuffer::ReadU32()
{
    if (!CanRead(4))
        return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | start_[position_ + i];
    position_ += 4;
    return value;
}

bool MessageBuffer::ReadBytes(void* destination, std::size_t count)
{
    if (!CanRead(count)) {
        std::memset(destination, 0, count);
        return false;
    }
    std::memcpy(destination, start_ + position_, count);
    position_ += count;
    return true;
}

bool MessageBuffer::ReadString(char* destination, std::size_t capacity)
{
    if (capacity == 0)
        return false;
    destination[0] = '\0';
    if (bad_)
        return false;
    std::size_t limit = size_ - position_;
    if (limit > capacity)
        limit = capacity;
    const void* end = std::memchr(start_ + position_, 0, limit);
    if (end == nullptr) {
        bad_ = true;
        return false;
    }
    std::size_t length = static_cast<const std::uint8_t*>(end) - (start_ + position_) + 1;
    std::memcpy(destination, start_ + position_, length);
    position_ += length;
    return true;
}

bool MessageBuffer::ReadCheckToken(std::uint8_t expected)
{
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
    std::size_t limit = capacity_ > 0 ? capacity_ : size_;
    position_ = position < limit ? position : limit;
}
