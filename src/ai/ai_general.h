#pragma once

#include "ai/ai_plan.h"

#include <cstdint>

class CProvince;
class CQZLandArea;
class CQZOwnerArea;
class CQZUnit;

// What a military minister thinks of: 0 an attack (nothing considers one), 1 an invasion.
enum AIConsiderType : int32_t {
    kAIConsiderAttack = 0,
    kAIConsiderInvasion = 1,
};

// Runs the military plans of one area: candidates are weighed in a short list and started on
// the next considered-plans tick as far as the plan limit allows.
class CAIMilitaryMinister : public CAIMinister {
public:
    explicit CAIMilitaryMinister(CAIKing& king) : CAIMinister(king) {}
    // Deletes the prototypes and the considered plans.
    ~CAIMilitaryMinister() override;

    void NotifyTick(int value) override;
    void NotifyProvinceOwnerChanged(CQZCountry* previous, CProvince& province) override;
    void NotifyPeace(CQZCountry&, CQZCountry&) override {}
    void NotifyWar(CQZCountry& first, CQZCountry& second) override;
    void Cleanup() override;
    void NotifyAgentFinished(CAIAgent& agent) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;

    using CAIMinister::Start;
    virtual void Start(CQZOwnerArea& area);
    virtual float CheckThreat(CProvince& province) = 0;
    virtual bool ConsiderAttack(CProvince& province) = 0;
    virtual bool ConsiderAttack() = 0;
    virtual void CalcBase() = 0;
    virtual void NotifyPlanFinished(int kind, CProvince& target) = 0;
    virtual void NotifyPlanCanceled(int kind, CProvince& target) = 0;
    virtual void NotifyUnitMoved(CQZUnit& unit);
    virtual void Start(CQZLandArea& area) = 0;
    virtual int GetProvinceType(CProvince& province) = 0;

    // A considered-plans tick (value 0) is scheduled only when none is pending.
    void Tick(int days, int value);
    // Keeps the plan among the two best considered plans; false when it is refused.
    bool AddConsideration(CAIMilitaryPlan* plan);
    bool ConsiderPlan(AIConsiderType type, CProvince& province);
    using CAIMinister::GetPlan;
    // A running plan for the province, else a considered one; null for none.
    CAIMilitaryPlan* GetPlan(CProvince& province);
    CAIPlan* GetWorstPlan();
    int GetNumPlans() const { return GetSubAgents().GetSize(); }
    void StartConsideredPlans();
    void CalcPlanLimit();
    // Offers the unit to the plans, nearest target first; true when one takes it.
    bool GiveToClosestPlan(CQZUnit& unit);

    int GetPlanLimit() const { return _nPlanLimit; }
    CProvince* GetBase() const { return _pBase; }
    CQZOwnerArea* GetArea() const { return _pArea; }
    int GetConsideredCount() const { return _nConsidered; }
    CAIMilitaryPlan* GetConsidered(int index) const
    {
        return index >= 0 && index < _nConsidered ? _pConsidered[index] : nullptr;
    }
    CAIMilitaryPlan* GetPrototype(int type) const
    {
        return type >= 0 && type < 2 ? _pPrototypes[type] : nullptr;
    }
    bool IsConsiderTickScheduled() const { return _bConsiderTickScheduled; }

protected:
    void DeletePrototypes();

    int32_t _nPlanLimit = 0;
    CProvince* _pBase = nullptr;
    CQZOwnerArea* _pArea = nullptr;
    CAIMilitaryPlan* _pPrototypes[2] = {};
    CAIMilitaryPlan* _pConsidered[3] = {};
    int32_t _nConsidered = 0;
    bool _bConsiderTickScheduled = false;
};

// The military minister of one land area of its country.
class CAIGeneral : public CAIMilitaryMinister {
public:
    explicit CAIGeneral(CAIKing& king) : CAIMilitaryMinister(king) {}
    ~CAIGeneral() override;

    void NotifyArmyMoved(CQZLandUnit& army) override;
    void NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province) override;
    void NotifyRevoltOccurred(CProvince& province) override;
    void Cleanup() override;
    const char* GetName() const override { return "General"; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }
    CAIGeneral* GetGeneral() override { return this; }
    bool IsGeneral() const override { return true; }

    using CAIMilitaryMinister::Start;
    float CheckThreat(CProvince& province) override;
    bool ConsiderAttack(CProvince&) override { return false; }
    bool ConsiderAttack() override { return false; }
    void CalcBase() override;
    void NotifyPlanFinished(int kind, CProvince& target) override;
    void NotifyPlanCanceled(int kind, CProvince& target) override;
    void Start(CQZLandArea& area) override;
    int GetProvinceType(CProvince& province) override;

    float CheckCloseness(CProvince& province);
    CQZLandArea* GetLandArea() const;

private:
    CQZArmyList _Armies;
};
