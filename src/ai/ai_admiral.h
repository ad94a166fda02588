#pragma once

#include "ai/ai_plan.h"
#include "engine/list.h"
#include "military/unit_list.h"

#include <cstdint>
#include <utility>
#include <vector>

class CAINavalDefencePlan;
class CProvince;
class CQZNavalUnit;

// A sea zone to protect and how much it matters; a zone is listed once.
struct CAIProtectArea {
    int32_t _nProvince = 0;
    float _vImportance = 0.0f;
    bool operator==(const CAIProtectArea& other) const { return _nProvince == other._nProvince; }
};

// Owns the fleets no plan holds and sorts them into base, attack, defence and transport fleets;
// picks the naval bases, the zones to protect and the invasions to start.
class CAIAdmiral : public CAIPeon {
public:
    explicit CAIAdmiral(CAIKing& king) : CAIPeon(king) {}
    ~CAIAdmiral() override;

    void NotifyTick(int value) override;
    void NotifyFleetMoved(CQZNavalUnit& fleet) override;
    void NotifyConvoyAttacked(CQZCountry*, CProvince&) override {}
    void Cleanup() override;
    void Start() override;
    const char* GetName() const override { return "Admiral"; }
    bool AssignArmy(CQZLandUnit& army) override;
    bool AcceptFleets() override { return true; }
    CQZUnitList* GetFleetList() override { return &_Fleets; }
    bool AssignFleet(CQZNavalUnit& fleet) override;
    void DetachFleet(CQZNavalUnit& fleet) override;
    virtual CAIAdmiral* GetAdmiral() { return this; }
    virtual bool IsAdmiral() const { return true; }
    virtual void NotifyPlanFinished(int, CProvince&) {}
    virtual void NotifyPlanCanceled(int, CProvince&) {}

    // --- queries ---
    static bool IsTaskforceBigEnough(const CQZNavalUnit* fleet);
    static bool HasWeakShips(const CQZNavalUnit* fleet);
    static bool HasTransports(const CQZNavalUnit* fleet);
    bool IsAtABase(const CQZNavalUnit* fleet) const;
    bool HasBaseFleet(int province) const { return GetBaseFleetAt(province) != nullptr; }
    CQZNavalUnit* GetBaseFleetAt(int province) const;
    int GetClosestBase(const CQZNavalUnit* fleet) const;
    int GetClosestPort(int province) const;
    int GetBaseClosestTo(int province) const;
    static float GetDefensiveImportance(const CProvince& zone);

    // --- commands ---
    void AddProtect(CProvince& zone);
    // Moves the plan to the zone at the head of the protect list when its own zone now
    // matters more than the head's.
    void CheckReassign(CAINavalDefencePlan* plan) override;
    void ScrambleAttackFleet(int province) override;
    // A neighbouring zone with no more enemy ships than the fleet has: the fleet goes there.
    bool AttackAdjacent(CQZNavalUnit& fleet) override;
    bool ProbeAdjacent(CQZNavalUnit& fleet) override;
    bool HuntMajorFleet(CQZNavalUnit& fleet);

    // --- the tick's steps ---
    void CalcBases();
    void BuildProtectList();
    void DetermineNeeds();
    void SortFleets();
    void BuildTransportFleets();
    void BuildDefenceFleets();
    void UpdateInvasions();
    void UnloadOldInvasions();
    void UpdateDefend();
    void MoveExtraToBase();
    void BuildAttackFleets();
    void UpdateAttack();
    void MaintainFleets();
    void DisbandEmptyFleets();

    // The patrol zones, read up to the end or to an entry below 1.
    static const int CoreSeazone[27];

    const CQZUnitList& GetBaseFleets() const { return _BaseFleets; }
    const CQZUnitList& GetAttackFleets() const { return _AttackFleets; }
    const CQZUnitList& GetDefenceFleets() const { return _DefenceFleets; }
    const CQZUnitList& GetTransportFleets() const { return _TransportFleets; }
    const CList<int>& GetBases() const { return _Bases; }
    const CList<CAIProtectArea>& GetProtectList() const { return _ProtectList; }
    int GetSpareShips() const { return _nSpareShips; }
    int GetWantedAttackFleetSize() const { return _nWantedAttackFleetSize; }
    int GetWantedAttackFleets() const { return _nWantedAttackFleets; }
    int GetWantedDefenceFleets() const { return _nWantedDefenceFleets; }

private:
    // The sea zone of lowest cost for the fleet's patrol; 0 for none.
    int PatrolTarget(const CQZNavalUnit& fleet) const;
    bool IsEnemyCountry(int country) const;
    // The countries at war with us, read anew into _Enemies.
    void ReadEnemies();
    // Puts the bases into the array and answers their count.
    int FindBases(int (&bases)[4]) const;
    // A defence plan of ours holds the zone already.
    bool IsDefended(const CProvince& zone);
    // What AddProtect does to the protect list, done to the list given.
    void AddProtectTo(std::vector<CAIProtectArea>& list, CProvince& zone);
    // The country's fleet of the identity, null when it does not exist (yet).
    CQZNavalUnit* NewFleetAt(int province);
    void MoveShip(CQZNavalUnit& from, CQZNavalUnit& to);
    void Patrol(CQZNavalUnit& fleet);

    CQZFleetList _Fleets;
    int32_t _nSpareShips = 0;
    CQZUnitList _BaseFleets;
    CQZUnitList _AttackFleets;
    CQZUnitList _DefenceFleets;
    CQZUnitList _TransportFleets;
    int32_t _nWantedAttackFleetSize = 1;
    int32_t _nWantedAttackFleets = 0;
    int32_t _nWantedDefenceFleets = 0;
    int32_t _nBaseCountPlusOne = 0;
    CList<int> _Bases;
    CList<CAIProtectArea> _ProtectList;
    // A copy of a list's fleets for a walk that may change the list; its room serves the
    // next copies.
    class CFleetsCopy;
    std::vector<CAIProtectArea> _NextProtect;
    std::vector<std::vector<CQZNavalUnit*>> _SpareCopies;
    // The countries at war with us in number order, as read under the war flags' counter and
    // our number; each with the object it was then.
    std::vector<std::pair<int, const CQZCountry*>> _Enemies;
    uint64_t _nEnemiesRead = 0;
    int _nEnemiesOf = -1;
};
