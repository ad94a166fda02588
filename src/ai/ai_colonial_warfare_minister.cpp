#include "ai/ai_colonial_warfare_minister.h"

#include "military/unit.h"

bool CAIColonialWarfareMinister::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

void CAIColonialWarfareMinister::Cleanup()
{
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
}
