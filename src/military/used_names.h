#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

class CQZCountry;

// The names that a country's units, their divisions, its developments and its pool of
// divisions use, in one letter case, with the number of holders of each. The places that add,
// rename or remove a holder keep it in step; a count of holders that differs from the
// country's own shows a change it was not told of, and the index is made again from the
// country's lists.
class CUsedNames {
public:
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
    int Start(const std::string& series) const;
    void Reached(const std::string& series, int at);

    // The name as the index keeps it.
    static std::string Folded(const char* name);

private:
    void Rebuild(const CQZCountry& country);
    void Count(const std::string& name, int change);

    // Holders are only looked up, never walked: the names alone decide every answer.
    std::unordered_map<const void*, std::string> _Holders;
    std::unordered_map<std::string, int> _Names;
    std::unordered_map<std::string, int> _Series;
    bool _bBuilt = false;
};
