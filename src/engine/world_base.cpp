#include "engine/world_base.h"

#include "engine/ui_seams.h"

CQZWorldBase::CQZWorldBase() : _pUnitSprite(new CUnitSprite) {}

CQZWorldBase::~CQZWorldBase()
{
    delete _pUnitSprite;
}

CQZWorldBase& CQZWorldBase::SetLocation(int location)
{
    _nLocation = location;
    return *this;
}
