#pragma once

#include "ai/ai_agent.h"
#include "ai/ai_request.h"
#include "engine/date.h"

class CAIAdmiral;
class CAIGeneral;
class CAIKing;
class CAIMilitaryPlan;
class CAINavalDefencePlan;
class CQZNavalUnit;

// An agent that serves a king.
class CAIPeon : public CAIAgent {
public:
    explicit CAIPeon(CAIKing& king);

    bool Create(CAIAgent& parent) override;
    using CAIAgent::Create;
    CAIAgent* GetKing() override;
    CAIKing& GetAIKing() const { return *_pKing; }

    // What a naval defence plan asks of the admiral that made it; other peons do nothing and
    // send nothing.
    virtual void CheckReassign(CAINavalDefencePlan*) {}
    virtual void ScrambleAttackFleet(int) {}
    virtual bool AttackAdjacent(CQZNavalUnit&) { return false; }
    virtual bool ProbeAdjacent(CQZNavalUnit&) { return false; }

protected:
    CAIKing* _pKing;
};

// A peon with a standing portfolio that lives as long as its king.
class CAIMinister : public CAIPeon {
public:
    explicit CAIMinister(CAIKing& king) : CAIPeon(king) {}

    CAIMinister* GetMinister() override { return this; }
    bool IsMinister() const override { return true; }
    virtual CAIGeneral* GetGeneral() { return nullptr; }
    virtual bool IsGeneral() const { return false; }
    virtual CAIAdmiral* GetAdmiral() { return nullptr; }
    virtual bool IsAdmiral() const { return false; }
};

// A peon pursuing one goal with a priority; every plan of a tree reports its root's priority
// and shares its root's rejections.
class CAIPlan : public CAIPeon {
public:
    explicit CAIPlan(CAIKing& king);
    // A request filed after the plan was killed must not outlive it.
    ~CAIPlan() override;

    bool Create(CAIAgent& parent) override;
    using CAIAgent::Create;
    // Withdraws the plan's requests first, so that none outlives it.
    void Kill() override;
    void Start() override;
    bool IsPlan() const override { return true; }
    CAIPlan* GetPlan() override { return this; }
    const char* GetName() const override;
    void NotifyAgentCanceled(CAIAgent& agent) override;
    void RejectUnit(CQZUnit& unit) override;
    void ClearRejectionList() override;
    bool HasRejectedUnit(CQZUnit& unit) override;
    void RemoveRejection(CQZUnit& unit) override;
    void AddRejection(CQZUnit& unit) override;

    virtual int GetPlanType() const = 0;
    virtual bool IsMilitaryPlan() const { return false; }
    virtual CAIMilitaryPlan* GetMilitaryPlan() { return nullptr; }
    virtual bool IsExplorePlan() const { return false; }
    virtual CAIPlan* GetExplorePlan() { return nullptr; }
    virtual void Evaluate() { _vPriority = 1.0f; }
    virtual float Compare(CAIPlan& other);

    float GetPriority() const { return _pRootPlan->_vPriority; }
    void SetPriority(float priority) { _vPriority = priority; }
    // The plan's own priority, whatever its root's.
    float GetOwnPriority() const { return _vPriority; }
    CAIPlan& GetRootPlan() const { return *_pRootPlan; }
    const CDate& GetStartDate() const { return _StartDate; }
    CAIRequest*& RequestSlot(AIResourceType type) { return _pRequests[type]; }

    // The name of a plan kind; "_CAI_PLAN_UNDEFINED_" from 69 on.
    static const char* GetPlanTypeName(int kind);

protected:
    CAIPlan* _pRootPlan;
    float _vPriority = 0.0f;
    CDate _StartDate;
    CAIRequest* _pRequests[kAIResourceCount] = {};
};

// The military plans derive from the plan base.
#include "ai/ai_military_plan.h"
