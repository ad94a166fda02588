#pragma once

#include "ai/ai_plan.h"
#include "engine/object_id.h"
#include "military/unit_list.h"

#include <vector>

class CProvince;
class CQZOwnerArea;

// A plan about one province: the base of the attack, transport, defence and redeploy plans.
class CAIMilitaryPlan : public CAIPlan {
public:
    explicit CAIMilitaryPlan(CAIKing& king) : CAIPlan(king) {}
    ~CAIMilitaryPlan() override = default;

    void Kill() override;
    void Start() override;
    void Finish() override;
    void Cancel() override;
    bool IsMilitaryPlan() const override { return true; }
    CAIMilitaryPlan* GetMilitaryPlan() override { return this; }

    // A fresh plan of the same kind; none through this base.
    virtual CAIMilitaryPlan* Construct(CAIKing& king);
    // Priority 1.0 and the province as target; overrides call this first.
    virtual void Evaluate(CProvince& province, CQZOwnerArea* area);
    using CAIPlan::Evaluate;

    CProvince* GetTargetProvince() const { return _pTargetProvince; }
    void SetTargetProvince(CProvince* province) { _pTargetProvince = province; }
    // The target's number; 0 without one.
    int GetProvinceID() const;

protected:
    CProvince* _pTargetProvince = nullptr;
};

// A unit may go while a plan walks its units (a merge or a deletion): the walk keeps the
// identities and looks each one up again when it comes to it.
std::vector<DynamicID> UnitIDs(const CQZUnitList& units);
// The unit the identity still names; null when there is none or it is marked deleted.
CQZUnit* LiveUnit(const DynamicID& id);
// The transport capacity of all the country's fleets.
// A fleet's transport capacity, as CQZNavalUnit::GetTPC gives it.
float FleetTPC(const CQZNavalUnit& fleet);
float CountryTPC(const CQZCountry& country);

// A plan kind with no behaviour of its own; a cancelled sub-plan does not cancel it.
class CAIDefendPlan : public CAIMilitaryPlan {
public:
    explicit CAIDefendPlan(CAIKing& king) : CAIMilitaryPlan(king) {}
    int GetPlanType() const override { return 12; }
    void NotifyAgentCanceled(CAIAgent& agent) override { DestroySubAgent(agent); }
};

// A plan kind with no behaviour of its own beyond holding armies.
class CAIGarrisonPlan : public CAIMilitaryPlan {
public:
    explicit CAIGarrisonPlan(CAIKing& king) : CAIMilitaryPlan(king) {}
    int GetPlanType() const override { return 17; }
    void NotifyAgentCanceled(CAIAgent& agent) override { DestroySubAgent(agent); }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }

protected:
    CQZArmyList _Armies;
};
