#pragma once

#include "ai/ai_plan.h"
#include "engine/list.h"
#include "military/unit_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDivision;
class CProvince;
class CQZLandArea;
class CQZLandUnit;
class TARQFrontPrefs;

// One province as a front sees it: one of its own, or an enemy-held one next to it (a target).
class CFrontProvince {
public:
    explicit CFrontProvince(int province) : _nProvince(province) {}
    virtual ~CFrontProvince() = default;

    // Empties the lists and zeroes every number and flag; the province stays.
    void Reset();
    // The attackers' strength, a unit crossing a river at 0.6.
    float GetAttackingPower() const;
    // The units' strength, raised by their digging in.
    float GetDefendingPower() const;

    int32_t _nProvince;
    int32_t _nDivisions = 0;
    float _vStrength = 0.0f;
    int32_t _nScore = 0;
    float _vEnemyStrength = 0.0f;
    int32_t _nAdjacentEnemyDivs = 0;
    float _vTerrainBonus = 0.0f;
    float _vNeededStrength = 0.0f;
    float _vValue = 0.0f;
    bool _bExposed = false;
    bool _bNextToExposed = false;
    CQZUnitList _Units;
    CList<CFrontProvince*> _Neighbors;
    int32_t _nDepth = 0;
    CQZUnitList _Attackers;
    bool _bSufficient = false;
    float _vStoredOdds = 0.0f;
    int32_t _nArrivalDays = 0;
    bool _bContested = false;
    bool _bNotWorth = false;
};

// The provinces of one land area that face an enemy, and the armies that hold them: where
// they stand, when the front calls for more, when they fall back and when they attack.
class CFront : public CList<CFrontProvince*>, public CAIPlan {
public:
    explicit CFront(CAIKing& king);
    ~CFront() override;

    void Start() override;
    void Cleanup() override;
    void NotifyTick(int value) override;
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override;
    void DetachArmy(CQZLandUnit& army) override;
    int GetPlanType() const override { return 12; }
    bool IsMilitaryPlan() const override { return true; }
    bool IsFront() const override { return true; }
    void NotifyArmyCreated(CQZLandUnit& army) override;
    // A deleted army leaves every record, the enemy's too.
    void NotifyArmyDeleted(CQZLandUnit& army) override;
    void NotifyAgentCanceled(CAIAgent& agent) override;

    CFrontProvince* GetFrontProvince(int province) const;
    bool ContainsProvince(int province) const { return GetFrontProvince(province) != nullptr; }
    CQZLandArea* GetLandArea() const;
    const char* GetFrontName();
    int CalcTotalDivs() const;
    float GetCurrentForceRatio() const;
    int GetNrOfArmies(int province) const;
    bool IsPhonyFront() const { return false; }
    CQZLandUnit* GetLeastNeededArmy();
    void JoinFront(CFront* other);
    // The identity of a new empty army of the country in the province.
    DynamicID CreateNewArmy(int province);
    void FetchDivsEnroute(int province, CList<CDivision*>* list) const;
    bool EnemiesPresent(int province) const;
    bool IsFrontProvince(int province) const;
    // The divisions' strength times their mean morale over the front's provinces; 0 for none.
    float CalcStrengthFactor(const CList<CDivision*>* divisions, bool elanPenalty) const;
    static float CalcOdds(float attack, float defence, const CProvince& province);

    void PlanDeployment();
    bool BalanceArmies(CFrontProvince* record);

    // --- offensives and retreats (ai_front_offensive.cpp) ---
    // The delay of the next tick: 6 without provinces, 2 after a launch that arrives later,
    // else 1.
    int LaunchOffensive(int province);
    void CheckForRetreats();
    void NotifyBreakthrough(int province);
    CQZLandUnit* GetBestArmyForAttack(CFrontProvince* source, CFrontProvince* target,
                                      CQZUnitList* committed);

    // 1 - (n - 1) / 10 in whole numbers.
    static float SourceFactor(int n) { return static_cast<float>(1 - (n - 1) / 10); }
    // The divisions a panicking front with that many asks for.
    static int PanicRequest(int divisions, int provinces);
    // The preference values as the front uses them: a value that is negative or no number
    // counts as its default.
    struct Prefs {
        int enemyReinfDays = 6;
        float panicVsAI = 1.5f;
        float panicVsHuman = 1.0f;
        float baseAttackOdds = 2.5f;
        float minAttackOdds = 1.0f;
        float maxAttackOdds = 3.0f;
        float reinforceOdds = 1.0f;
        float withdrawOdds = 0.5f;
        int recklessness = 1;
        int distribVsAI = 2;
        int distribVsHuman = 2;
        const TARQFrontPrefs* source = nullptr;
    };
    Prefs GetPrefs() const;

    bool _bBusy = false;
    CQZArmyList _Armies;
    int32_t _nNoOffensiveCount = 0;
    int32_t _nPanicCount = 0;
    int32_t _nEnemyDivisions = 0;
    CList<CFrontProvince*> _EnemyFrontProvinces;
    bool _bOffensivePaused = true;
    CQZLandArea* _pArea = nullptr;
    bool _bFacingHuman = true;
    bool _bDeployed = false;
    int32_t _nTickCount = 0;

private:
    // Each pool division on its way with the province a redeploy plan of the king takes it to.
    template <typename Visit>
    void ForEachDivEnroute(Visit&& visit) const;
    std::vector<std::pair<int, CDivision*>> _Enroute;
    // The enemy provinces one record's pass has weighed.
    std::vector<int> _Looked;
    // The blocks of an offensive's working lists, kept for the next offensive.
    struct COffensiveSpares {
        std::vector<CFrontProvince*> attacked;
        std::vector<CFrontProvince*> targets;
        std::vector<CFrontProvince*> sources;
        std::vector<int> from;
        std::vector<CQZUnit*> attackers;
    };
    COffensiveSpares _OffensiveSpares;
    // Enemy records of past passes, emptied: each pass deletes the enemy records and makes as
    // many anew.
    std::vector<std::unique_ptr<CFrontProvince>> _SpareEnemyRecords;
    CFrontProvince* NewEnemyRecord(int province);

    struct DonorSearch;
    void CalcFromProvinces(CFrontProvince* province, DonorSearch& search, int depth);
    float Share(const CFrontProvince& record, int mode, float totalNeeded, float totalValue) const;
    // The strength factor without penalty of the unit's divisions.
    float UnitFactor(const CQZUnit& unit) const;
    // Moves the first divisions of the army into a new army in its province while the rule
    // lets; the new army, or null when none could be made or it took nothing.
    CQZLandUnit* SplitOff(CQZLandUnit& army, int province, int& moved,
                          const std::function<bool(int armyLeft, int taken)>& more);
    void Redistribute(int mode, float totalNeeded, float totalValue);
    void SendRearArmies(const CQZUnitList& armies);
    bool IsAttrition(int province) const;
    void DeleteEnemyProvinces();
    // The country's relation toward the other holds the at-war flag.
    bool AtWarWith(int country) const;
    bool IsEnemyCountry(int country) const;
    // At war with the country, or the country is the rebels.
    bool IsHostile(int country) const;
    static bool IsIdle(const CQZUnit& unit);
    static bool IsMoving(const CQZUnit& unit);
    // Pulls the unit out of its battle when it has somewhere to go.
    static void Withdraw(CQZUnit& unit);
    // Stops the unit the way every machine hears of.
    static void CancelMoves(CQZUnit& unit);
    // The distinct previous provinces of the units, those without one not counted.
    static int CountSources(const CQZUnitList& units);

    std::string _Name;
};
