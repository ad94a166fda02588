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
    return _pName;
}

void CQZObj::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    // Copy before freeing, so that the current name may be given.
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    delete[] _pName;
    _pName = copy;
}
