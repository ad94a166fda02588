#pragma once

#include "ai/ai_military_plan.h"

class CQZCountry;
class CQZUnit;

// Takes one target province by force: gathers units near it, charges when strong enough and
// decides in every combat phase whether its units should retreat. Powers count divisions.
class CAIAttackPlan : public CAIMilitaryPlan {
public:
    explicit CAIAttackPlan(CAIKing& king) : CAIMilitaryPlan(king) {}

    void NotifyTick(int value) override;
    void NotifyBattleResult(CQZCountryID, CQZCombat&, QZBattleResultType) override {}
    void NotifyPeace(CQZCountry& first, CQZCountry& second) override;
    void Cleanup() override;
    void Start() override;
    bool CheckForRetreat() override;
    // A cancelled or finished sub-plan is only destroyed.
    void NotifyAgentFinished(CAIAgent& agent) override { DestroySubAgent(agent); }
    void NotifyAgentCanceled(CAIAgent& agent) override { DestroySubAgent(agent); }

    // Enemy power in the target + 1.
    virtual float CalcEnemyPower();
    // Sets and returns my power: the unit list's divisions and those of the sub-agents' armies.
    virtual float CalcMyPower();
    // The divisions of the unit list.
    virtual float CalcMyImmediatePower();
    // Sets and returns the wanted power.
    virtual float CalcWantedPower();
    // Where the units assemble, with the unit about to join; the target without one.
    virtual CProvince* CalcGatherProvince(CQZUnit* unit);
    virtual bool CanCharge();
    virtual float GetNationalMorale(CQZCountry& country) = 0;
    virtual bool HasWon();
    virtual bool MayHunt(CProvince&) { return false; }
    virtual bool ContinueAdjacent() { return false; }
    virtual void Charge();
    virtual void RequestReplacement(CQZUnit& unit) = 0;
    virtual void UpdateRequest() = 0;
    virtual CQZUnitList* GetUnitList() = 0;

    bool AssignUnit(CQZUnit& unit);
    void DetachUnit(CQZUnit& unit);
    void NotifyUnitInCombat(CQZUnit& unit);
    void NotifyUnitMoved(CQZUnit& unit);
    void CheckForModeChange();

    bool IsCharged() const { return _bCharged; }
    float GetWantedPower() const { return _vWantedPower; }
    float GetMyPower() const { return _vMyPower; }
    CProvince* GetGatherProvince() const { return _pGatherProvince; }
    // 0 gathering, 1 attacking.
    int GetMode() const { return _nMode; }

protected:
    // The body of the base tick after its rescheduling.
    void TickBody();

    bool _bCharged = false;
    float _vWantedPower = 0.0f;
    float _vMyPower = 0.0f;
    CProvince* _pGatherProvince = nullptr;
    int _nMode = 0;
};

// An attack with armies.
class CAILandAttackPlan : public CAIAttackPlan {
public:
    explicit CAILandAttackPlan(CAIKing& king) : CAIAttackPlan(king) {}

    void NotifyTick(int value) override;
    void NotifyArmyMoved(CQZLandUnit& army) override;
    void NotifyArmyInCombat(CQZLandUnit& army) override;
    void NotifyArmyFinishedCombat(CQZLandUnit&) override {}
    void NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province) override;
    void Cleanup() override;
    void Start() override;
    bool AcceptArmyOverflow() override { return IsRunning(); }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    CQZUnitList* GetUnitList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override;
    int GetPlanType() const override { return 2; }
    CAIMilitaryPlan* Construct(CAIKing& king) override;
    void Evaluate(CProvince& province, CQZOwnerArea* area) override;
    using CAIMilitaryPlan::Evaluate;
    float GetNationalMorale(CQZCountry&) override { return 1.0f; }
    bool MayHunt(CProvince& province) override;
    bool ContinueAdjacent() override { return false; }
    void RequestReplacement(CQZUnit& unit) override;
    void UpdateRequest() override;

protected:
    // The land-attack tick after its rescheduling.
    void LandTickBody(bool reschedule);
    // Whether the army would be turned down: the plan holds enough already.
    bool RefusesArmy(CQZLandUnit& army);

    float _vPowerFactor1 = 1.0f;
    float _vPowerFactor2 = 1.0f;
    CQZArmyList _Armies;
};
