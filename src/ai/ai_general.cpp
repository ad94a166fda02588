#include "ai/ai_general.h"

#include "military/unit.h"

bool CAIGeneral::AssignArmy(CQZLandUnit& army)
{
    RejectUnit(army);
    return false;
}

void CAIGeneral::Start(CQZLandArea& area)
{
    _pArea = &area;
    CAIMilitaryMinister::Start();
}
