/*
 * Indexes the names in use by a country, so that a name can be tested without walking the
 * country's lists. _Names counts the holders of each folded name, _Holders ties a holder to its
 * name's entry, and _Series remembers how far a search got. Contains goes through Refresh, which
 * rebuilds the index when the holder counts disagree. Until the first rebuild, changes reported to
 * the index have no effect.
 */
#include "military/used_names.h"

#include "country/country.h"
#include "military/development.h"
#include "military/division.h"
#include "military/unit.h"

#include <cctype>

namespace {

// The holders in the country's lists.
size_t HolderCount(const CQZCountry& country)
{
    // A unit counts once for itself and once per division: two units of three divisions, one
    // development and four pool divisions make 13.
    size_t count = country._Developments.size() + country._Divisions.size();
    for (const CQZUnit* unit : country._UnitList)
        count += 1 + static_cast<size_t>(unit->_Divisions.GetSize());
    return count;
}

} // namespace

std::string CUsedNames::Folded(const char* name)
{
    std::string folded(name != nullptr ? name : "");
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::string_view CUsedNames::Fold(const char* name)
{
    // Reuses one buffer, so a lookup seldom has to allocate.
    _Folded.assign(name != nullptr ? name : "");
    for (char& c : _Folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return _Folded;
}

CUsedNames::Entry* CUsedNames::Taken(std::string_view name)
{
    auto it = _Names.find(name);
    if (it == _Names.end())
        it = _Names.emplace(std::string(name), 0).first;
    ++it->second;
    return &*it;
}

void CUsedNames::Freed(Entry* entry)
{
    if (entry->second > 0)
        --entry->second;
}

void CUsedNames::ForgetSeries()
{
    // A series at zero starts from its first name, as one never searched.
    for (auto& series : _Series)
        series.second = 0;
}

void CUsedNames::Rebuild(const CQZCountry& country)
{
    _Holders.clear();
    _Names.clear();
    _Series.clear();
    // Must be set before the loops, as Add ignores calls while the index is not built.
    _bBuilt = true;
    for (const CQZUnit* unit : country._UnitList) {
        Add(unit, unit->GetName());
        for (const CDivision* division : unit->_Divisions)
            Add(division, division->GetName());
    }
    for (const auto& development : country._Developments)
        Add(development.get(), development->GetName());
    for (const auto& division : country._Divisions)
        Add(division.get(), division->GetName());
}

void CUsedNames::Refresh(const CQZCountry& country)
{
    // A rename leaves the count unchanged, so one not reported through Rename goes unnoticed here.
    if (!_bBuilt || _Holders.size() != HolderCount(country))
        Rebuild(country);
}

bool CUsedNames::Contains(const CQZCountry& country, const char* name)
{
    Refresh(country);
    auto it = _Names.find(Fold(name));
    return it != _Names.end() && it->second > 0;
}

int CUsedNames::Start(std::string_view series) const
{
    auto it = _Series.find(series);
    return it != _Series.end() ? it->second : 0;
}

void CUsedNames::Reached(std::string_view series, int at)
{
    // Rebuild clears the series, so a position kept before it would be lost anyway.
    if (!_bBuilt)
        return;
    auto it = _Series.find(series);
    if (it != _Series.end())
        it->second = at;
    else
        _Series.emplace(std::string(series), at);
}

void CUsedNames::Add(const void* holder, const char* name)
{
    if (!_bBuilt)
        return;
    const std::string_view folded = Fold(name);
    auto [it, added] = _Holders.try_emplace(holder, nullptr);
    if (!added) {
        if (it->second->first == folded)
            return;
        Freed(it->second);
        // The freed name may lie before a stored start, which would then skip it.
        ForgetSeries();
    }
    it->second = Taken(folded);
}

void CUsedNames::Rename(const void* holder, const char* name)
{
    if (_bBuilt && _Holders.count(holder) != 0)
        Add(holder, name);
}

void CUsedNames::Remove(const void* holder)
{
    auto it = _Holders.find(holder);
    if (it == _Holders.end())
        return;
    Freed(it->second);
    ForgetSeries();
    _Holders.erase(it);
}
