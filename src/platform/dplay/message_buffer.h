#pragma once

#include "engine/byte_io.h"

#include <cstddef>
#include <cstdint>

// Largest message the session ever sends or accepts.
inline constexpr std::size_t BIG_ENOUGH = 8192;

// A byte cursor over one network message: the engine's byte reader and writer (integers least
// significant byte first, unaligned, at the cursor) with the session's markers and size limit.
//
// Writing: the buffer owns BIG_ENOUGH bytes. A write that would pass them stores nothing and
// marks the buffer overflowed; every later write is refused as well, so a message is either
// complete or visibly broken.
//
// Reading: the buffer knows how many bytes arrived. Every read first asks whether that many
// remain; a read that does not fit marks the buffer bad and yields zeros (and every later read
// too). The caller checks IsBad() once at the end instead of after each field.
class MessageBuffer {
public:
    // A writing buffer owning BIG_ENOUGH bytes, size 0, cursor at the start.
    MessageBuffer();
    // A reading buffer over bytes it does not own.
    MessageBuffer(const void* bytes, std::size_t size);
    // A reading buffer over its own copy of the bytes.
    struct CopyTag {};
    MessageBuffer(CopyTag, const void* bytes, std::size_t size);

    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;
    virtual ~MessageBuffer();

    // Writing.
    void WriteU8(std::uint8_t value) { writer_.U8(value); }
    void WriteU16(std::uint16_t value) { writer_.U16(value); }
    void WriteU32(std::uint32_t value) { writer_.U32(value); }
    void WriteI16(std::int16_t value) { writer_.I16(value); }
    void WriteI32(std::int32_t value) { writer_.I32(value); }
    void WriteBytes(const void* bytes, std::size_t count) { writer_.Bytes(bytes, count); }
    // The text's bytes followed by one zero byte.
    void WriteString(const char* text) { writer_.String(text); }
    // A marker byte; warns when the message has grown past 1300 bytes (sent all the same).
    void WriteCheckToken(std::uint8_t token);
    // Records the size written so far.
    void EndWriting();
    bool Overflowed() const { return writer_.Overflowed(); }

    // Reading.
    std::uint8_t ReadU8() { return reader_.U8(); }
    std::uint16_t ReadU16() { return reader_.U16(); }
    std::uint32_t ReadU32() { return reader_.U32(); }
    std::int16_t ReadI16() { return reader_.I16(); }
    std::int32_t ReadI32() { return reader_.I32(); }
    // Copies count bytes, or zero-fills the destination and marks the buffer bad.
    bool ReadBytes(void* destination, std::size_t count)
    {
        return reader_.Bytes(destination, count);
    }
    // Copies a zero-terminated text with its terminator into a field of `capacity` bytes. A
    // text without terminator within the message, or longer than the field holds, marks the
    // buffer bad and leaves an empty text.
    bool ReadString(char* destination, std::size_t capacity)
    {
        return reader_.String(destination, capacity);
    }
    // Reads one byte and answers whether it is the expected marker.
    bool ReadCheckToken(std::uint8_t expected);
    bool IsBad() const { return reader_.IsBad(); }
    std::size_t Remaining() const { return reader_.Remaining(); }

    // The bytes: for writing, valid up to GetPosition(); for reading, GetSize() of them.
    const std::uint8_t* GetData() const { return start_; }
    std::size_t GetSize() const { return reader_.Size(); }
    std::size_t GetPosition() const { return writing_ ? writer_.Position() : reader_.Position(); }
    // Moves the cursor back (to restart reading, or to drop what was written after `position`).
    void SetPosition(std::size_t position);

private:
    std::uint8_t* start_ = nullptr; // first byte of the buffer
    bool owns_ = false;             // start_ is ours to free
    bool writing_ = false;          // made for writing and not yet ended
    CByteWriter writer_;            // over BIG_ENOUGH bytes when writing, none when reading
    CByteReader reader_;            // over the message; after EndWriting, over what was written
};
