#pragma once

#include "engine/list.h"
#include "engine/text_copy.h"
#include "events/data_block.h"
#include "events/net_event.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

// Helpers of the event constructors.

// A record's texts are copied with the engine's one bounded copy.
inline constexpr bool (&CopyRecordText)(char*, std::size_t, const char*) = CopyText;

// Truncates toward zero; values beyond 32 bits are clamped and NaN gives 0.
inline int32_t TruncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Variable-size records: the fixed part, a 16-bit count and the elements. The data size that
// describes such a record (fixed part + 2 + elements) and the length that travels with it (data
// size + 2) are 16-bit, so a list is never longer than both leave room for.
inline constexpr std::size_t kLargestDataSize = 0xFFFF - 2;

inline int MaxListCount(std::size_t fixedSize, std::size_t elementSize)
{
    return static_cast<int>((kLargestDataSize - fixedSize - 2) / elementSize);
}

// Bytes to allocate for a record holding `count` elements (cut to what fits).
inline std::size_t ListRecordSize(std::size_t fixedSize, std::size_t elementSize, int count)
{
    const int limit = MaxListCount(fixedSize, elementSize);
    const std::size_t kept = static_cast<std::size_t>(count < 0       ? 0
                                                      : count > limit ? limit
                                                                      : count);
    return fixedSize + 2 + kept * elementSize;
}

// Fills a block from the list, head to tail, keeping at most `limit` elements.
template <class T>
void SetBlock(CQZDataBlock<T>& block, const CList<T>& list, int limit)
{
    block.count = 0;
    for (auto it = list.Head(); it && block.count < limit; ++it)
        block.Put(block.count++, *it);
}

// Where the counted lists of the variable-size records begin.
inline constexpr std::size_t kChatFixedSize = 28;
inline constexpr std::size_t kChatTextAt = 26;
inline constexpr std::size_t kOptionsFlagsAt = 22;
inline constexpr std::size_t kPathProvincesAt = 32;
inline constexpr std::size_t kPeacePairsAt = 88;

// The chat record's count: the text's length plus its NUL, cut to what a record can hold.
inline uint16_t ChatCount(const char* text)
{
    const std::size_t limit = static_cast<std::size_t>(MaxListCount(kChatFixedSize, 1));
    std::size_t length = 0;
    if (text != nullptr) {
        while (length + 1 < limit && text[length] != '\0')
            ++length;
    }
    return static_cast<uint16_t>(length + 1);
}

// A zero-filled byte array holding a record of `bytes` bytes (never fewer than the record's
// fixed part), for the variable-size records; the event frees it as an array.
template <class Data>
Data* AllocateRecordArray(std::size_t bytes)
{
    if (bytes < sizeof(Data))
        bytes = sizeof(Data);
    return ::new (new unsigned char[bytes]()) Data();
}

// The bytes of a record rebuilt from a received copy: what arrived, and never fewer than the
// record's fixed part.
template <class Data>
uint16_t ReceivedRecordBytes(const CQZNetEvent* received)
{
    const uint16_t bytes = received->GetDataSize();
    return bytes > sizeof(Data) ? bytes : static_cast<uint16_t>(sizeof(Data));
}

// The elements of the counted list that is a record's last field, as many as the record's
// `dataSize` bytes hold: a count that claims more than arrived reads no further.
template <class Data, class T>
std::vector<T> BlockElements(const CQZDataBlock<T>& block, std::size_t dataSize)
{
    // The elements start where the block's first one lies, the record's last field.
    const std::size_t start = sizeof(Data) - sizeof(T);
    const std::size_t room = dataSize > start ? (dataSize - start) / sizeof(T) : 0;
    const std::size_t count = std::min<std::size_t>(block.count, room);
    std::vector<T> elements;
    for (std::size_t i = 0; i < count; ++i)
        elements.push_back(block.Get(static_cast<int>(i)));
    return elements;
}
