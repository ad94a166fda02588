#pragma once

#include "ai/ai_plan.h"
#include "engine/list.h"
#include "engine/object_id.h"

#include <cstdint>
#include <vector>

class CProvince;

// A fort province and the army shipped to it.
struct CAIUnitProvince {
    int32_t _nProvince = 0;
    DynamicID _Unit = NOID;
};

// Garrisons the forts built on the country's colonial claims, contests the claims of its
// enemies and ships armies to forts out of reach by land.
class CAIColonialWarfareMinister : public CAIPlan {
public:
    explicit CAIColonialWarfareMinister(CAIKing& king) : CAIPlan(king) {}
    ~CAIColonialWarfareMinister() override;

    void NotifyTick(int value) override;
    void Cleanup() override;
    void Start() override;
    bool IsColonialWarfare() const override { return true; }
    void NotifyAgentFinished(CAIAgent& agent) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override { _Fleets.Remove(&fleet); }
    int GetPlanType() const override { return 12; }
    bool IsMilitaryPlan() const override { return true; }

    // The divisions wanted beyond those held; negative for a surplus.
    int GetWantedNrOfDivs() const;
    void RefreshClaimLists();
    void Redeploy();
    void ClearTransportLists(CQZUnit& unit);

    const CList<int>& GetOwnClaims() const { return _OwnClaims; }
    const CList<int>& GetEnemyClaims() const { return _EnemyClaims; }
    const std::vector<CAIUnitProvince>& GetTransportAssignments() const { return _Transports; }
    const std::vector<DynamicID>& GetArmiesInTransit() const { return _InTransit; }
    int GetFortCount() const { return _nFortCount; }

private:
    // The army stands somewhere, out of battle, neither retreating nor moving.
    static bool IsIdle(const CQZUnit& army);
    bool IsEnemyCountry(int country) const;
    void OnTransportEnded(CAIAgent& agent);

    CQZArmyList _Armies;
    CQZFleetList _Fleets;
    CList<int> _OwnClaims;
    CList<int> _EnemyClaims;
    std::vector<CAIUnitProvince> _Transports;
    std::vector<DynamicID> _InTransit;
    int32_t _nFortCount = 0;
    // Per area of the province table: an unowned province there is claimed by another country.
    std::vector<bool> _ForeignClaimInArea;
};
