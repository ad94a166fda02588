#pragma once

#include "ai/ai_plan.h"

class CQZLandArea;

// One province as a front sees it.
class CFrontProvince {
public:
    explicit CFrontProvince(int province) : _nProvince(province) {}
    virtual ~CFrontProvince() = default;

    int _nProvince;
};

// The provinces of a land area that face an enemy, and the armies that hold them; for now a
// front only keeps its armies.
class CFront : public CList<CFrontProvince*>, public CAIPlan {
public:
    explicit CFront(CAIKing& king) : CAIPlan(king) {}
    ~CFront() override;
    int GetPlanType() const override { return 12; }
    bool IsMilitaryPlan() const override { return true; }
    bool IsFront() const override { return true; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }
    void Cleanup() override;

    CQZLandArea* _pArea = nullptr;

private:
    CQZArmyList _Armies;
};
