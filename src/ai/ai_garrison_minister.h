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
    // The divisions standing in the area or bound for it, those of moving armies last.
    void FetchRedeployingDivisions(CQZLandArea* area, std::vector<CDivision*>& out) const;
    // The divisions of the source's armies standing still in the province, with those moving
    // there when includeMoving.
    static int CountProvinceDivisions(const std::vector<CQZLandUnit*>& source, int province,
                                      bool includeMoving);
    // The divisions of our own still armies of this minister in the province.
    int CountOwnDivisions(int province) const;
    CQZLandUnit* GetClosestArmy(int province, CQZUnitList* exclude);
    // Puts armies of about count divisions near the province into the list, splitting one
    // where that suffices.
    void RequestForces(int count, int province, CQZUnitList* list);
    void DeployArmies();
    void ClearTransportLists(CQZUnit& unit);

    const std::vector<CNeighborInfo>& GetNeighbors() const { return _Neighbors; }
    const CList<CQZLandArea*>& GetTransportAreas() const { return _TransportAreas; }
    // The area is deleted next: kept, a new area made at its address would pass for it.
    void ForgetLandArea(CQZLandArea& area) { _TransportAreas.Remove(&area); }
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
    // The foreign owners beside our provinces with their borders, in the order first met, all
    // owners but us (those that are no country too), as counted under our list's stamp, the
    // provinces' owner counter and our number.
    struct CBorderSeen {
        CQZCountryID _nOwner = 0;
        int32_t _nCount = 0;
    };
    std::vector<CBorderSeen> _Borders;
    uint64_t _nBordersList = 0;
    uint64_t _nBordersOwners = 0;
    CQZCountryID _nBordersUs = -1;
    void CountBorders(std::vector<CBorderSeen>& out) const;
    // The deployment's working lists, kept between ticks for their room.
    struct CDeployLists {
        std::vector<CQZLandArea*> frontAreas, areas, byNeed;
        std::vector<CQZLandUnit*> spare, garrison, moved;
        std::vector<CProvince*> listed, provinces;
        std::vector<CDivision*> redeploying;
        bool inUse = false;
    };
    CDeployLists _Deploy;
    // Whether we own a core province of the country, as read under its core list's stamp, the
    // provinces' owner counter and our own number; one entry for each country asked about.
    struct CClaimSeen {
        uint64_t _nCores = 0;
        uint64_t _nOwners = 0;
        CQZCountryID _nThem = 0;
        CQZCountryID _nUs = 0;
        bool _bClaimed = false;
    };
    mutable std::vector<CClaimSeen> _ClaimsSeen;
    bool OwnsCoreOf(const CQZCountry& other) const;
    // The home area's have at the last deployment.
    int32_t _nLastHomeHave = 1;
};
