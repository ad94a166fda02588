#pragma once

#include "country/country_db.h"
#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/object.h"
#include "military/unit_list.h"

#include <cstdint>
#include <vector>

class CDivision;
class CProvince;
class CQZCombat;
class CQZCountry;
class CQZEvent;
class CQZLeader;
class CQZParser;
class CQZUnit;
class CLScript;

// The battle modifiers a division's factor is made of.
enum BattleModifier : int32_t {
    BM_LEADER = 0,
    BM_ENCIRCLED,
    BM_ENVELOPED,
    BM_FORTIFICATION,
    BM_TOPOLOGY,
    BM_VEGETATION,
    BM_CLIMATE,
    BM_INFRASTRUCTURE,
    BM_TANKS,
    BM_ARTILLERY,
    BM_GAS,
    BM_RIVER,
    BM_AMPH_PENALTY,
    BM_DIVISION_PENALTY,
    BM_SHORE_BOMBARD,
    BM_DUGIN_MODIFIER,
    BM_EXP,
    BM_STORM_TROOPERS,
    BM_COUNT
};

// What a battle means to a country, for the computer opponents.
enum QZBattleResultType : int32_t {
    BATTLE_WON = 0,
    BATTLE_LOST = 1,
    BATTLE_NO_DECISION = 2,
};

inline constexpr int kLandCombat = 1;
inline constexpr int kNavalCombat = 2;
// Fire looks at no more target divisions than this.
inline constexpr int kMaxTargets = 1024;

// The members of a list as they stand now, for walks that may change it.
template <typename T>
std::vector<T> Listed(const CList<T>& list)
{
    std::vector<T> items;
    items.reserve(static_cast<size_t>(list.GetSize()));
    for (T item : list)
        items.push_back(item);
    return items;
}

// The battle a unit fights; null when none.
CQZCombat* CombatOf(const CQZUnit* unit);
// The unit fights in the battle on that side; a marching unit remembers its step. The unit
// points at the battle itself.
void UnitCombatStarted(CQZUnit* unit, CQZCombat* combat, bool attacker);
// The battle is over for the unit.
void UnitCombatEnded(CQZUnit* unit, CQZCombat* combat);
// May the unit fight the other: different owners, neither dying nor retreating, the first with
// divisions, of one kind, not co-belligerents, and enemies.
bool IsValidOpponent(const CQZUnit* unit, const CQZUnit* other);
// Every unit of the list may fight it; false for none or an empty list.
bool IsValidOpponent(const CQZUnitList& list, const CQZUnit* unit);
// The unit's agent would pull it out of the battle.
bool CheckForRetreat(const CQZUnit* unit);
// A unit that goes away leaves its battle's sides at once, without events.
void ForgetBattle(CQZUnit* unit);

// One side of a battle.
class CQZCombatant {
public:
    explicit CQZCombatant(bool attacker) : _bAttacker(attacker) {}
    virtual ~CQZCombatant() = default;
    CQZCombatant(const CQZCombatant&) = delete;
    CQZCombatant& operator=(const CQZCombatant&) = delete;

    virtual void CalculateModifiers(CQZCombatant& opponent);
    virtual void CalculateModifiers(CQZUnit* unit, CQZCombatant& opponent) = 0;
    virtual CQZUnitList* GetUnits() = 0;
    const CQZUnitList* GetUnits() const { return const_cast<CQZCombatant*>(this)->GetUnits(); }
    virtual void FireAt(CQZCombatant& target);
    virtual void SetLeader(CQZLeader* leader);
    float GetExtraAttritionValue() const { return _vExtraAttrition; }
    // Takes the unit off the list; true when it was there.
    virtual bool UnitRemoved(CQZUnit* unit, bool keep);
    virtual void UnitDeleted(CQZUnit* unit);
    virtual void HandleLeaderKilled(CQZLeader*) {}
    virtual void RemoveOldLeader(CQZLeader* leader);
    virtual void KillAll();
    virtual void Init() {}
    virtual void HandleCombatEnded();
    virtual void BattleWon(CQZCombatant* loser);
    virtual void Retreat(CQZUnit* unit, int province);
    virtual void HandleRetreat(CQZUnit* unit, int province);
    virtual void RetreatNow(CQZUnit* unit);

    CQZCombatant& GetOpponent() const;
    bool IsWinner() const;
    int GetSize() const { return GetUnits()->GetUnitSize(); }
    float GetCurrentStrength() const { return GetUnits()->GetTotalStrength(); }
    float GetCurrentElan() const { return GetUnits()->GetAverageElan(); }
    bool IsParticipating(const CQZCountry* country) const
    {
        return GetUnits()->IsParticipating(country);
    }
    void GainExp();
    void TakeLosses();
    void LeaderCheck();
    void KillUnit(CQZUnit* unit);
    void KillDivision(CDivision* division);
    void UpdateLeader(CQZLeader* leader);
    // Appends the unit and tells it of the battle.
    void AddUnit(CQZUnit* unit);

    int _nInitialSize = 0;
    float _vExtraAttrition = 0;
    CQZCountryList _Countries;
    int _nRetreatProvince = 0;
    bool _bRetreating = false;
    bool _bFinished = false;
    CQZCombat* _pCombat = nullptr;
    // The side's leader: the commander of its leading unit while that unit is on the side.
    // Kept as the unit, not the leader, since a leader can be moved off or freed elsewhere.
    CQZLeader* Leader() const;
    DynamicID _LeadingUnit = NOID;
    CQZID _LeaderID;
    CQZCountry* _pLeaderCountry = nullptr;
    bool _bAttacker = false;
};

// A battle in one province between the attackers and the defenders.
class CQZCombat : public CQZObj, public CQZDynamicObject {
public:
    CQZCombat(CProvince* province, const DynamicID& id, CQZCombatant* attacker,
              CQZCombatant* defender, int type);
    ~CQZCombat() override;

    CQZReturnType Update(CQZEvent* event) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    virtual const char* GetTypeName() const { return "Combat"; }
    virtual int GetMinimumPhases() const { return 2; }
    virtual void CalcMajorBattle(CQZCombatant* winner, CQZCombatant* loser);
    virtual bool IsValid() const;
    virtual void AddUnit(CQZUnit* unit, bool attacker);
    virtual bool UnitRemoved(CQZUnit* unit, bool attacker, bool keep);
    virtual void UnitDeleted(CQZUnit* unit, bool attacker);
    virtual void HandleRetreat(CQZUnit* unit, int province, bool attacker);
    virtual void RemoveOldLeader(CQZLeader* leader);
    virtual void HandleCombatEnded();
    virtual void SoundOn() {}
    virtual void SoundOff() {}
    virtual bool TryToJoin(CQZUnit* unit);
    virtual void AddAttacker(CQZUnit* unit);
    virtual void AddDefender(CQZUnit* unit);
    virtual void CombatStarted();
    virtual void EndCombat();
    virtual void ScheduleNextPhase();
    virtual void SendBattleResultEvents();
    virtual void Init();
    virtual void CalculateModifiers();
    virtual void ExecuteCombatPhase();
    virtual void LeaderCheck();
    virtual bool TerminationCheck() const;

    static void InitCombat() {}
    static void CleanupCombat() {}
    // The modifier's name; null outside 0 to 17.
    static const char* GetModifierName(int modifier);

    bool IsParticipating(const CQZCountry* country) const
    {
        return _pAttacker->IsParticipating(country) || _pDefender->IsParticipating(country);
    }
    CQZCombatant& Side(bool attacker) const { return attacker ? *_pAttacker : *_pDefender; }
    void SetModifierFlag(int modifier) { _nModifierFlags |= 1u << modifier; }
    // Both sides' countries at war with each other record today as their last war action.
    void UpdateWar();
    void TakeFortressLosses();
    void RebuildName();
    // The saved block.
    CLScript* GetScript() const;

    bool _bEnded = false;
    int _nPhaseCount = 0;
    bool _bMajorBattle = false;
    bool _bInPhase = false;
    int _nType = 0;
    CProvince* _pProvince = nullptr;
    CQZCombatant* _pAttacker = nullptr; // owned
    CQZCombatant* _pDefender = nullptr; // owned
    uint32_t _nModifierFlags = 0;
    int _nProvince = 0;
    CDate _StartDate;
};

class CQZLandCombatant : public CQZCombatant {
public:
    using CQZCombatant::CalculateModifiers;
    using CQZCombatant::GetUnits;
    explicit CQZLandCombatant(bool attacker) : CQZCombatant(attacker) {}
    void CalculateModifiers(CQZUnit* unit, CQZCombatant& opponent) override;
    CQZUnitList* GetUnits() override { return &_Armies; }

    CQZArmyList _Armies;
};

class CQZNavalCombatant : public CQZCombatant {
public:
    using CQZCombatant::CalculateModifiers;
    using CQZCombatant::GetUnits;
    explicit CQZNavalCombatant(bool attacker) : CQZCombatant(attacker) {}
    void CalculateModifiers(CQZUnit* unit, CQZCombatant& opponent) override;
    CQZUnitList* GetUnits() override { return &_Fleets; }
    void FireAt(CQZCombatant& target) override;

    CQZFleetList _Fleets;
};

class CQZLandCombat : public CQZCombat {
public:
    CQZLandCombat(CProvince* province, const DynamicID& id);
    const char* GetTypeName() const override { return "Landcombat"; }
};

class CQZNavalCombat : public CQZCombat {
public:
    CQZNavalCombat(CProvince* province, const DynamicID& id);
    const char* GetTypeName() const override { return "Navalcombat"; }
};

// The battles of one province; when owning, going ends and deletes them.
class CQZCombatList : public CList<CQZCombat*> {
public:
    explicit CQZCombatList(bool owning = false) : _bOwning(owning) {}
    ~CQZCombatList() override;
    bool _bOwning = false;
};

// Reads a `combat` block after its opening brace, up to its closing brace. A malformed block is
// dropped whole; a sound one makes its battle in the province (and, on the host, fills and
// starts it). Answers 0.
int ParseCombat(CQZParser& parser);
