#pragma once

#include "ai/ai_plan.h"
#include "engine/list.h"
#include "engine/object_id.h"

#include <cstdint>
#include <vector>

class CDivision;
class CProvince;
class CQZCountry;
class CQZLandArea;

// A foreign country beside the land: how much it threatens and how long the border is.
struct CNeighborInfo {
    CQZCountryID _nCountry = 0;
    float _vThreat = 0.0f;
    int32_t _nBorderCount = 0;
    int32_t _nConsulted = 0;
};

// Defends the country's land with the armies the king gives it: rates every province, sets
// each area's need, spreads the area's armies by priority and ships surplus overseas.
class CAIGarrisonMinister : public CAIPlan {
public:
    explicit CAIGarrisonMinister(CAIKing& king) : CAIPlan(king) {}
    ~CAIGarrisonMinister() override;

    void NotifyTick(int value) override;
    void Cleanup() override;
    void Start() override;
    bool IsGarrison() const override { return true; }
    void NotifyAgentFinished(CAIAgent& agent) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override;
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override { _Fleets.Remove(&fleet); }
    int GetPlanType() const override { return 12; }
    bool IsMilitaryPlan() const override { return true; }

    // Hands the armies to the king, those in the capital kept when keepCapital.
    void ReturnUnits(bool keepCapital);
    // At least 75 % of the provinces it controls beside land of the target hold some unit.
    bool AreWeReadyForWarWith(CQZCountryID target) const;

    float GetThreatLevel(const CQZCountry* country) const;
    bool IsHotBorderProvince(const CProvince* province) const;
    bool IsFrontProvince(const CProvince* province, bool needUnits) const;
    // Stores the priority in the province and answers it; counts as a consultation of the
    // neighbour records.
    float CalcProvincePrio(CProvince* province);
    void FindNeighborProvs();
    int GetNrOfGarrDivs(int province) const;
    CQZLandUnit* GetLeastNeededArmy(CQZLandArea* area, bool spareHotBorders);
    void FetchRedeployingDivisions(CQZLandArea* area, CList<CDivision*>* list) const;
    void FindProvinceArmies(CQZUnitList& out, const CQZUnitList& source, int province,
                            bool includeMoving, bool ownOnly) const;
    CQZLandUnit* GetClosestArmy(int province, CQZUnitList* exclude);
    // Puts armies of about count divisions near the province into the list, splitting one
    // where that suffices.
    void RequestForces(int count, int province, CQZUnitList* list);
    void DeployArmies();
    void ClearTransportLists(CQZUnit& unit);

    const std::vector<CNeighborInfo>& GetNeighbors() const { return _Neighbors; }
    const CList<CQZLandArea*>& GetTransportAreas() const { return _TransportAreas; }
    const std::vector<DynamicID>& GetArmiesInTransit() const { return _InTransit; }

private:
    CNeighborInfo* FindNeighbor(CQZCountryID country);
    void OnTransportEnded(CAIAgent& agent);
    // A new army of the minister in the army's province, made of the army's first divisions
    // until it has count of them or the army is down to one; moved tells how many were sent.
    CQZLandUnit* SplitOff(CQZLandUnit& army, int count, int* moved = nullptr);
    void SortMixedArmies(const std::vector<CQZLandUnit*>& garrison);

    CQZArmyList _Armies;
    CQZFleetList _Fleets;
    CList<CQZLandArea*> _TransportAreas;
    std::vector<DynamicID> _InTransit;
    std::vector<CNeighborInfo> _Neighbors;
    // The home area's have at the last deployment.
    int32_t _nLastHomeHave = 1;
};
