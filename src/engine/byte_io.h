#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Bytes of files and network messages: integers least significant byte first, unaligned, in
// the order they are written; texts end with one zero byte.

// Reads bytes that arrived from outside. Every read first asks whether that many remain; a read
// that does not fit marks the reader bad and yields zeros, and so does every read after it, so
// the caller checks IsBad() once at the end instead of after each field.
class CByteReader {
public:
    CByteReader() = default;
    CByteReader(const void* bytes, std::size_t size)
        : m_pBytes(static_cast<const std::uint8_t*>(bytes)), m_nSize(bytes != nullptr ? size : 0)
    {
    }

    // Marks the reader bad when fewer than `count` bytes remain.
    bool CanRead(std::size_t count)
    {
        if (m_bBad || count > m_nSize - m_nAt) {
            m_bBad = true;
            return false;
        }
        return true;
    }

    std::uint8_t U8() { return CanRead(1) ? m_pBytes[m_nAt++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // Copies `count` bytes, or zero-fills the destination.
    bool Bytes(void* destination, std::size_t count)
    {
        const std::uint8_t* bytes = Skip(count);
        if (bytes == nullptr) {
            if (count > 0)
                std::memset(destination, 0, count);
            return false;
        }
        if (count > 0)
            std::memcpy(destination, bytes, count);
        return true;
    }

    // Steps over `count` bytes and answers where they begin; null when they did not arrive.
    const std::uint8_t* Skip(std::size_t count)
    {
        if (!CanRead(count))
            return nullptr;
        const std::uint8_t* bytes = m_pBytes + m_nAt;
        m_nAt += count;
        return bytes;
    }

    // Copies a text with its terminator into a field of `capacity` bytes. A text without
    // terminator among the bytes that arrived, or longer than the field holds, marks the reader
    // bad and leaves an empty text.
    bool String(char* destination, std::size_t capacity)
    {
        if (capacity == 0)
            return false;
        destination[0] = '\0';
        if (m_bBad)
            return false;
        std::size_t limit = m_nSize - m_nAt;
        if (limit > capacity)
            limit = capacity;
        const void* end = limit > 0 ? std::memchr(m_pBytes + m_nAt, 0, limit) : nullptr;
        if (end == nullptr) {
            m_bBad = true;
            return false;
        }
        std::size_t length = static_cast<const std::uint8_t*>(end) - (m_pBytes + m_nAt) + 1;
        std::memcpy(destination, m_pBytes + m_nAt, length);
        m_nAt += length;
        return true;
    }

    bool IsBad() const { return m_bBad; }
    std::size_t Remaining() const { return m_bBad ? 0 : m_nSize - m_nAt; }
    std::size_t Position() const { return m_nAt; }
    std::size_t Size() const { return m_nSize; }
    const std::uint8_t* Data() const { return m_pBytes; }
    // Moves the cursor, at most to the end; the bad mark stays.
    void Seek(std::size_t position) { m_nAt = position < m_nSize ? position : m_nSize; }

private:
    std::uint32_t Unsigned(int count)
    {
        if (!CanRead(static_cast<std::size_t>(count)))
            return 0;
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | m_pBytes[m_nAt + i];
        m_nAt += static_cast<std::size_t>(count);
        return value;
    }

    const std::uint8_t* m_pBytes = nullptr;
    std::size_t m_nSize = 0; // bytes that arrived
    std::size_t m_nAt = 0;   // cursor
    bool m_bBad = false;     // a read went past the end
};

// Writes into a buffer of fixed size, or appends to a growing vector. In a fixed buffer a write
// that does not fit stores nothing and marks the writer overflowed; every later write is refused
// as well, so what was written is either complete or visibly broken.
class CByteWriter {
public:
    CByteWriter(void* bytes, std::size_t capacity)
        : m_pBytes(static_cast<std::uint8_t*>(bytes)), m_nCapacity(capacity)
    {
    }
    explicit CByteWriter(std::vector<std::uint8_t>& out) : m_pGrowing(&out), m_nAt(out.size()) {}

    void U8(std::uint8_t value) { Unsigned(value, 1); }
    void U16(std::uint16_t value) { Unsigned(value, 2); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }

    void Bytes(const void* bytes, std::size_t count)
    {
        std::uint8_t* at = Reserve(count);
        if (at != nullptr && count > 0)
            std::memcpy(at, bytes, count);
    }

    void Zeros(std::size_t count)
    {
        std::uint8_t* at = Reserve(count);
        if (at != nullptr && count > 0)
            std::memset(at, 0, count);
    }

    // The text's bytes, at most `limit` of them, then one zero byte; a null text is empty.
    void String(const char* text, std::size_t limit = SIZE_MAX)
    {
        std::size_t length = 0;
        while (text != nullptr && length < limit && text[length] != '\0')
            ++length;
        std::uint8_t* at = Reserve(length + 1);
        if (at == nullptr)
            return;
        if (length > 0)
            std::memcpy(at, text, length);
        at[length] = 0;
    }

    bool Overflowed() const { return m_bOverflowed; }
    std::size_t Position() const { return m_nAt; }
    // Moves the cursor back (to drop what was written after `position`), at most to the end of
    // the buffer.
    void Seek(std::size_t position)
    {
        std::size_t limit = m_pGrowing != nullptr ? m_pGrowing->size() : m_nCapacity;
        m_nAt = position < limit ? position : limit;
        if (m_pGrowing != nullptr)
            m_pGrowing->resize(m_nAt);
    }

private:
    // Room for `count` bytes at the cursor, which moves past them; null when they do not fit.
    std::uint8_t* Reserve(std::size_t count)
    {
        if (m_pGrowing != nullptr) {
            m_pGrowing->resize(m_nAt + count);
            std::uint8_t* at = m_pGrowing->data() + m_nAt;
            m_nAt += count;
            return at;
        }
        if (m_bOverflowed || count > m_nCapacity - m_nAt) {
            m_bOverflowed = true;
            return nullptr;
        }
        std::uint8_t* at = m_pBytes + m_nAt;
        m_nAt += count;
        return at;
    }

    void Unsigned(std::uint32_t value, int count)
    {
        std::uint8_t* at = Reserve(static_cast<std::size_t>(count));
        if (at == nullptr)
            return;
        for (int i = 0; i < count; ++i)
            at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::uint8_t* m_pBytes = nullptr;
    std::vector<std::uint8_t>* m_pGrowing = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nAt = 0;
    bool m_bOverflowed = false;
};
