#pragma once

#include "ai/ai_military_plan.h"
#include "engine/object_id.h"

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

    // The division while it still waits in the country's pool for this province; null once it
    // has gone by any road.
    CDivision* GetDivision() const;
    const DynamicID& GetDivisionID() const { return _DivisionID; }
    int GetRedeployProvince() const { return _nProvince; }

protected:
    int _nProvince;
    // Only the identity: the division may be disbanded, placed or given away meanwhile.
    DynamicID _DivisionID;

private:
    static inline int _nLive = 0;
};
