#pragma once

#include "ai/ai_plan.h"

#include <cstdint>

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

    bool ContainsProvince(int province) const;
    // The armies' divisions and the pool's divisions bound for the front's provinces.
    int CalcTotalDivs() const;
    // Enemy divisions per own division; 10000 without divisions.
    float GetCurrentForceRatio() const;
    // The front's armies standing in the province, neither moving nor retreating.
    int GetNrOfArmies(int province) const;
    // For now the last idle army of the list; null when none is idle.
    CQZLandUnit* GetLeastNeededArmy();

    bool _bBusy = false;
    int32_t _nEnemyDivisions = 0;
    CQZLandArea* _pArea = nullptr;
    bool _bFacingHuman = true;
    int32_t _nTickCount = 0;

private:
    CQZArmyList _Armies;
};
