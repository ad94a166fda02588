#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class CQZCountry;

// The names that a country's units, their divisions, its developments and its pool of
// divisions use, in one letter case, with the number of holders of each. The places that add,
// rename or remove a holder keep it in step; a count of holders that differs from the
// country's own shows a change it was not told of, and the index is made again from the
// country's lists.
class CUsedNames {
public:
    CUsedNames() = default;
    // A copy is made again from its country's lists when first asked: the holders point into
    // the index they were counted in.
    CUsedNames(const CUsedNames&) {}
    CUsedNames& operator=(const CUsedNames& other)
    {
        if (this != &other)
            *this = CUsedNames();
        return *this;
    }
    CUsedNames(CUsedNames&&) = default;
    CUsedNames& operator=(CUsedNames&&) = default;

    // Whether a holder of the country uses the name, letter case ignored.
    bool Contains(const CQZCountry& country, const char* name);
    // A new holder, or a known one under its new name.
    void Add(const void* holder, const char* name);
    // A holder this index does not count is left alone.
    void Rename(const void* holder, const char* name);
    void Remove(const void* holder);
    // Made again when the country's lists changed unseen.
    void Refresh(const CQZCountry& country);

    // Where a search along a series of names may start: every earlier one is in use. Adding
    // names keeps that true; whatever frees a name forgets every series.
    int Start(std::string_view series) const;
    void Reached(std::string_view series, int at);

    // The name as the index keeps it.
    static std::string Folded(const char* name);

private:
    // Asked by a view, so that no key is made to ask.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const
        {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Table = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

    void Rebuild(const CQZCountry& country);
    using Entry = Table::value_type;
    // One more holder of the name; its entry, which stays put until the index is made again.
    Entry* Taken(std::string_view name);
    void Freed(Entry* entry);
    void ForgetSeries();
    // The name folded into a string kept for it: valid until the next call.
    std::string_view Fold(const char* name);

    // A name no holder uses any more keeps its entry at zero: names come back, and their
    // entries need not be made again.
    Table _Names;
    // Holders are only looked up, never walked: the names alone decide every answer. Each
    // points at its name's entry, which no rehash moves.
    std::unordered_map<const void*, Entry*> _Holders;
    Table _Series;
    std::string _Folded;
    bool _bBuilt = false;
};
