#pragma once

#include "ai/ai_military_plan.h"

class CDivision;

// Waits until a province is safe, then puts a redeployed division into an army there.
class CAIRedeployPlan : public CAIMilitaryPlan {
public:
    CAIRedeployPlan(CAIKing& king, CDivision& division, int province);
    ~CAIRedeployPlan() override;

    // How many redeploy plans exist: with none, no king need look for one among its agents.
    static int LiveCount() { return _nLive; }

    void NotifyTick(int value) override;
    void Cleanup() override;
    void Start() override;
    int GetPlanType() const override { return 15; }

    // True when the division is placed, or need not be any more.
    bool Deploy();

    CDivision* GetDivision() const { return _pDivision; }
    int GetRedeployProvince() const { return _nProvince; }

protected:
    int _nProvince;
    CDivision* _pDivision;

private:
    static inline int _nLive = 0;
};
