#pragma once

#include "ai/ai_plan.h"

// Defends the country's land with the armies the king gives it; for now it only holds them.
class CAIGarrisonMinister : public CAIPlan {
public:
    explicit CAIGarrisonMinister(CAIKing& king) : CAIPlan(king) {}
    int GetPlanType() const override { return 12; }
    bool IsGarrison() const override { return true; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }
    void Cleanup() override;

    // Hands the armies to the king, those in the capital kept when keepCapital.
    void ReturnUnits(bool keepCapital);
    // At least 75 % of the provinces it controls beside land of the target hold some unit.
    bool AreWeReadyForWarWith(CQZCountryID target) const;

private:
    CQZArmyList _Armies;
};
