/*
 * Keeps fixed-size tables of names as heap copies that the tables own. Both classes fill their
 * slots in order, and their destructors free the filled slots before the table itself.
 */
#include "military/name_base.h"

#include <cstring>

namespace {

// A null name becomes an empty string, so a filled slot holds a valid pointer.
char* Copy(const char* name)
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    char* copy = new char[length + 1];
    if (length > 0)
        std::memcpy(copy, name, length);
    copy[length] = '\0';
    return copy;
}

} // namespace

CQZNameBase::CQZNameBase() : _pNames(new char*[kRoom]()) {}

CQZNameBase::~CQZNameBase()
{
    for (int i = 0; i < _nCount; ++i)
        delete[] _pNames[i];
    delete[] _pNames;
}

bool CQZNameBase::Add(const char* name)
{
    if (_nCount >= _nRoom)
        return false;
    _pNames[_nCount++] = Copy(name);
    return true;
}

const char* CQZNameBase::Get(int i) const
{
    // The test is against the room, not the count: the constructor zeroed the table, so an index
    // past the last name gives null.
    if (i < 0 || i >= _nRoom)
        i = 0;
    return _pNames[i];
}

CQZCityNameBase::CQZCityNameBase() : _pEntries(new Entry*[kRoom]()) {}

CQZCityNameBase::~CQZCityNameBase()
{
    for (int i = 0; i < _nCount; ++i) {
        delete[] _pEntries[i]->name;
        delete _pEntries[i];
    }
    delete[] _pEntries;
}

bool CQZCityNameBase::Add(const char* name)
{
    if (_nCount >= _nRoom)
        return false;
    _pEntries[_nCount++] = new Entry{Copy(name)};
    return true;
}

const char* CQZCityNameBase::Get(int i) const
{
    if (i < 0 || i >= _nRoom)
        i = 0;
    return _pEntries[i] != nullptr ? _pEntries[i]->name : nullptr;
}
