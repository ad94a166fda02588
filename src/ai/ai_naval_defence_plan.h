#pragma once

#include "ai/ai_military_plan.h"

class CQZNavalUnit;

// One task force of the admiral guarding one sea zone (the plan's target).
class CAINavalDefencePlan : public CAIMilitaryPlan {
public:
    explicit CAINavalDefencePlan(CAIKing& king) : CAIMilitaryPlan(king) {}

    void NotifyTick(int value) override;
    void NotifyFleetInCombat(CQZNavalUnit& fleet) override;
    void Cleanup() override;
    void Start() override;
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override { _Fleets.Remove(&fleet); }
    int GetPlanType() const override { return 15; }

    // Sends the idle fleets after adjacent enemies, or back to the guarded zone.
    void MoveToNext();
    // The guarded sea zone (the target).
    CProvince* GetZone() const { return _pTargetProvince; }

    // Some ship of the fleet has elan or strength below three quarters of its maximum.
    static bool HasWeakShips(CQZNavalUnit* fleet);

protected:
    CQZFleetList _Fleets;
};
