#pragma once

#include "ai/ai_attack_plan.h"

// An attack on an enemy-held province that the country owns or can supply from.
class CAIConquerPlan : public CAILandAttackPlan {
public:
    explicit CAIConquerPlan(CAIKing& king) : CAILandAttackPlan(king) {}

    void NotifyTick(int value) override;
    bool AssignArmy(CQZLandUnit& army) override;
    int GetPlanType() const override { return 11; }
    CAIMilitaryPlan* Construct(CAIKing& king) override;
    void Evaluate(CProvince& province, CQZOwnerArea* area) override;
    using CAILandAttackPlan::Evaluate;
    float CalcWantedPower() override;
    bool CanCharge() override;
    bool HasWon() override;
    bool MayHunt(CProvince&) override { return false; }
};
