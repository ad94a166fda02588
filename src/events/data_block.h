#pragma once

#include "engine/list.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The counted list at the end of a variable-size record: a 16-bit count, two unused bytes, then
// the elements. Only the first element lies inside the record's fixed part; the rest follow in
// the byte array that the record was allocated as, so elements are reached by address and
// copied bytewise.
template <class T>
struct CQZDataBlock {
    static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);

    uint16_t count;
    uint8_t unused[2];
    T first;

    T Get(int index) const
    {
        T value;
        std::memcpy(&value, Elements() + index * sizeof(T), sizeof(T));
        return value;
    }
    void Put(int index, T value) { std::memcpy(Elements() + index * sizeof(T), &value, sizeof(T)); }

    // Stores the list's elements from head to tail. The record must have room for all of them:
    // its constructor sizes it from the same list.
    void Set(const CList<T>& list)
    {
        count = 0;
        for (auto it = list.Head(); it; ++it)
            Put(count++, *it);
    }

    unsigned char* Elements() { return reinterpret_cast<unsigned char*>(&first); }
    const unsigned char* Elements() const { return reinterpret_cast<const unsigned char*>(&first); }
};
