#include "ai/ai_front.h"

#include "military/unit.h"

CFront::~CFront()
{
    DeleteAll(*static_cast<CList<CFrontProvince*>*>(this));
}

bool CFront::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

void CFront::Cleanup()
{
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
}
