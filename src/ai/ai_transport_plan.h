#pragma once

#include "ai/ai_military_plan.h"

#include <memory>

class CQZLandUnit;
class CQZNavalUnit;
class CQZTransportPath;

// Carries one army by sea to the target: walk to the coast, wait for a fleet, board, sail,
// land.
class CAITransportPlan : public CAIMilitaryPlan {
public:
    explicit CAITransportPlan(CAIKing& king);
    ~CAITransportPlan() override;

    void NotifyTick(int value) override;
    void NotifyArmyMoved(CQZLandUnit& army) override;
    void NotifyFleetMoved(CQZNavalUnit& fleet) override;
    void NotifyArmyStopped(CQZLandUnit&) override {}
    void NotifyFleetStopped(CQZNavalUnit&) override {}
    void Finish() override;
    void Cancel() override;
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override;
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override { _Fleets.Remove(&fleet); }
    int GetPlanType() const override { return 6; }

    // Priority 1.0 with the target set, or -1.0 when the army cannot be carried there.
    virtual void Evaluate(CQZLandUnit& army, CProvince& target);
    using CAIMilitaryPlan::Evaluate;
    // Starts the plan with the army: the walk to the coast and the fleet request, or the
    // unloading for an army already at sea.
    virtual void Start(CQZLandUnit& army);
    using CAIMilitaryPlan::Start;
    // The route, without the army's own province; null before Evaluate.
    virtual CQZTransportPath* GetPath();

    // Boards the army when the fleets stand in the embarkation zone and can take it.
    void TryLoad();
    // Sails the fleets along the sea part of the path.
    void StartUnload();
    // Lands the armies when the fleets can unload into the landing province.
    void TryUnload();

    // The embarkation sea zone while loading, the landing province afterwards.
    CProvince* GetStepProvince() const { return _pStepProvince; }
    bool IsLoading() const { return _bLoading; }

protected:
    CQZArmyList _Armies;
    CQZFleetList _Fleets;
    std::unique_ptr<CQZTransportPath> _pPath;
    CProvince* _pStepProvince = nullptr;
    bool _bLoading = true;
};
