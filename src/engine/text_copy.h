#pragma once

#include <cstddef>
#include <cstring>

// Copies a text into a field of `size` bytes: as much as fits, always ending with a NUL (unless
// the field has no room at all); no more than `size` bytes of the source are looked at. A null
// text gives an empty one; source and target may overlap. Answers whether the whole text fitted.
inline bool CopyText(char* target, std::size_t size, const char* source)
{
    if (size == 0)
        return source == nullptr || source[0] == '\0';
    std::size_t length = source != nullptr ? strnlen(source, size) : 0;
    const bool whole = length < size;
    if (!whole)
        length = size - 1;
    if (length > 0)
        std::memmove(target, source, length);
    target[length] = '\0';
    return whole;
}

template <std::size_t N>
bool CopyText(char (&target)[N], const char* source)
{
    return CopyText(target, N, source);
}
