#include "engine/object.h"

#include <cstring>

CQZObj::CQZObj()
{
    SetName("");
}

CQZObj::CQZObj(const char* name)
{
    SetName(name);
}

CQZObj::~CQZObj()
{
    delete[] _pName;
}

CQZReturnType CQZObj::Update(CQZEvent*)
{
    return kNotHandled;
}

int CQZObj::ParseFields(CQZParser&)
{
    return -2;
}

const char* CQZObj::GetName() const
{
    return _pName != nullptr ? _pName : "";
}

void CQZObj::SetName(const char* name)
{
    // The empty name is kept as none: most objects start with it and many never get another.
    if (name == nullptr || name[0] == '\0') {
        delete[] _pName;
        _pName = nullptr;
        return;
    }
    // Copy before freeing, so that the current name may be given.
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    delete[] _pName;
    _pName = copy;
}
