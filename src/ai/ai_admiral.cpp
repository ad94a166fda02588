#include "ai/ai_admiral.h"

#include "military/unit.h"

bool CAIAdmiral::AssignFleet(CQZNavalUnit& fleet)
{
    AcceptUnit(fleet);
    return true;
}

void CAIAdmiral::Cleanup()
{
    CAIPeon::Cleanup();
    _Fleets.RemoveAll();
}
