#pragma once

#include "ai/ai_attack_plan.h"

// An attack across the sea; armies that cannot walk are shipped by transport sub-plans.
class CAIInvasionPlan : public CAILandAttackPlan {
public:
    explicit CAIInvasionPlan(CAIKing& king) : CAILandAttackPlan(king) {}

    void NotifyTick(int value) override;
    void Cleanup() override;
    void Start() override;
    void Finish() override;
    void Cancel() override;
    int ChargeUnit(CQZUnit& unit, CProvince& target, int trim) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;
    bool AssignArmy(CQZLandUnit& army) override;
    int GetPlanType() const override { return 16; }
    CAIMilitaryPlan* Construct(CAIKing& king) override;
    void Evaluate(CProvince& province, CQZOwnerArea* area) override;
    using CAILandAttackPlan::Evaluate;
    float CalcWantedPower() override;
    CProvince* CalcGatherProvince(CQZUnit* unit) override;
    bool HasWon() override;

    // Walks the army to the destination, or ships it when it cannot walk there safely.
    int MoveArmy(CQZLandUnit& army, CProvince& destination);
    bool IsTransportFailed() const { return _bTransportFailed; }

protected:
    // The weight of its armies and of those its transports carry.
    int ArmiesWeight();

    bool _bTransportFailed = false;
    // Counted among the king's running invasions, so that it is taken off once only.
    bool _bCounted = false;
};
