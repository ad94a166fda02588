#pragma once

#include "ai/ai_plan.h"

// Fights the colonial wars with single-division armies; for now it only holds armies.
class CAIColonialWarfareMinister : public CAIPlan {
public:
    explicit CAIColonialWarfareMinister(CAIKing& king) : CAIPlan(king) {}
    int GetPlanType() const override { return 12; }
    bool IsColonialWarfare() const override { return true; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }
    void Cleanup() override;
    int GetWantedNrOfDivs() const { return 0; }

private:
    CQZArmyList _Armies;
};
