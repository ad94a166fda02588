#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Lower-case names found by a hash of the text folded A to Z, as the case-blind compare folds it
// in the C locale: the answer of a compare with every name in turn, the first one for a name
// given twice. Saves name goods, buildings and unit types by the thousand.
class CNameTable {
public:
    struct Entry {
        const char* name;
        int value;
    };

    explicit CNameTable(const std::vector<Entry>& entries)
    {
        // At most half full: a search always ends at an empty slot.
        size_t size = 4;
        while (size < 2 * entries.size())
            size *= 2;
        m_Slots.resize(size);
        m_Mask = size - 1;
        for (const Entry& entry : entries) {
            uint32_t hash = kStart;
            size_t length = 0;
            for (; entry.name[length] != '\0'; ++length) {
                // A text is folded before it is looked up: an upper-case name is never found.
                assert(!(entry.name[length] >= 'A' && entry.name[length] <= 'Z'));
                hash = Step(hash, entry.name[length]);
            }
            // Texts this long are never looked up: a longer name could not be found.
            assert(length < kLongest);
            size_t i = hash & m_Mask;
            while (m_Slots[i].name != nullptr && !Same(m_Slots[i], entry.name, length))
                i = (i + 1) & m_Mask;
            if (m_Slots[i].name == nullptr)
                m_Slots[i] = {entry.name, length, entry.value};
        }
    }

    // The value of the name the text spells in any case; missing for none or null.
    int Find(const char* text, int missing) const
    {
        if (text == nullptr)
            return missing;
        char folded[kLongest];
        uint32_t hash = kStart;
        size_t length = 0;
        for (; text[length] != '\0'; ++length) {
            // Longer than any name: not found.
            if (length == kLongest)
                return missing;
            char c = text[length];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            folded[length] = c;
            hash = Step(hash, c);
        }
        for (size_t i = hash & m_Mask;; i = (i + 1) & m_Mask) {
            const Slot& slot = m_Slots[i];
            if (slot.name == nullptr)
                return missing;
            if (Same(slot, folded, length))
                return slot.value;
        }
    }

private:
    struct Slot {
        const char* name = nullptr;
        size_t length = 0;
        int value = 0;
    };
    // The names are shorter; a longer text names nothing.
    static constexpr size_t kLongest = 31;
    static constexpr uint32_t kStart = 2166136261u;

    static uint32_t Step(uint32_t hash, char c)
    {
        return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static bool Same(const Slot& slot, const char* text, size_t length)
    {
        return slot.length == length && std::memcmp(slot.name, text, length) == 0;
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
};
