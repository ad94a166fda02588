#pragma once

#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/list.h"
#include "engine/object.h"
#include "script/scripter.h"
#include "script/token.h"

#include <algorithm>
#include <bit>
#include <cstdint>

class CDivisionTemplate;
class CPop;
class CProvince;
class CQZCountry;
class CQZParser;
class CQZUnit;

inline constexpr int kDivisionTypes = 25; // TARQDivisionType 0-24
inline constexpr int kBrigadeTypes = 16;  // TARQDivisionExtra 0-15

enum TARQDivisionType : int32_t {
    DIV_INFANTRY = 0,
    DIV_CAVALRY = 1,
    DIV_IRREGULAR = 3,
    DIV_FIRST_NAVAL = 4,
    DIV_LATE_CARRIER = 15, // the last capital ship
    DIV_LAST = 24,
    DIV_NONE = 25, // unknown keyword; a fresh division
};

enum TARQDivisionExtra : int32_t {
    EXTRA_NONE = 0,
    EXTRA_LAST_LAND = 10,
    EXTRA_LAST = 15,
    EXTRA_INVALID = 16,
};

enum QZDivisionQuality : int32_t {
    QUALITY_REGULAR = 0,
    QUALITY_RESERVE = 1,
    QUALITY_COLONIAL = 2,
    QUALITY_NATIVE = 3,
};

// The supplying pops' workforce.
inline constexpr int kSoldiersWorkforce = 6;
// A division's strength after construction.
inline constexpr float kStrengthAfterConstruction = 60.0f;
// The identity kind of divisions read without one.
inline constexpr uint16_t kScenarioDivisionKind = 5297;

// Moved by every change of what a division's upkeep reads (strength, quality, supply use): entry
// n by those of divisions of country n or of a unit it owns, the last entry by those of
// divisions of no known country, by a division's move to another country and by every
// division's end. A sum kept of a country's divisions holds while its entry and the last stand.
inline constexpr int kDivisionStampCountries = 297;
inline uint64_t gDivisionValueStamps[kDivisionStampCountries + 1] = {};
// The same moves split by the division's kind: [0] land divisions', [1] all others'. A value
// kept of one kind of a country's divisions holds while its entry and the last of
// gDivisionValueStamps stand.
inline uint64_t gDivisionKindStamps[2][kDivisionStampCountries + 1] = {};

// One battle-modifier record kept for display.
struct CDivisionModifier {
    int32_t kind;
    float value;
};

class CDivision : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CDivision();
    ~CDivision() override;

    CQZReturnType Update(CQZEvent* event) override;
    int ParseFields(CQZParser&) override { return 0; }
    const char* GetName() const override { return CQZObj::GetName(); }
    virtual void AddExtra(TARQDivisionExtra extra);
    CLScript* GetScript() const override;
    // No kind of division is a rocket: not virtual, so a unit's question needs no division.
    bool IsRocket() const { return false; }
    virtual bool IsLand() const { return false; }
    virtual bool IsNaval() const { return false; }
    virtual void FireAt(float, float, CDivision*) {}
    // Not virtual: the day's upkeep walks read no division's kind for it.
    float GetMaintenanceCost() const
    {
        static constexpr float kFactor[4] = {1.0f, 0.5f, 0.4f, 0.1f};
        const float factor = _nQuality >= 0 && _nQuality < 4 ? kFactor[_nQuality] : 1.0f;
        return _vStrength / 100.0f * factor * _vSupplyConsumption;
    }
    virtual float GetSpeed() const;

    // --- lookups on types, extras and qualities ---
    static TARQDivisionType FindType(const CToken& token);
    static TARQDivisionExtra FindExtra(const CToken& token);
    // The written keyword: an out-of-range type gives "infantry", an extra outside 1-15 "none".
    static const char* GetToken(TARQDivisionType type);
    static const char* GetToken(TARQDivisionExtra extra);
    // Keywords by number; null outside the tables (the AI preferences name brigades by them).
    static const char* GetExtraToken(int brigadeType);
    static const char* GetTypeToken(int divisionType);
    static const char* GetName(TARQDivisionType type);
    static const char* GetShortName(TARQDivisionType type);
    static const char* GetLongDescription(TARQDivisionType type);
    static const char* GetShortDescription(TARQDivisionType type);
    static const char* GetName(TARQDivisionExtra extra);
    static const char* GetShortName(TARQDivisionExtra extra);
    static const char* GetExtraLongDescription(TARQDivisionExtra extra);
    static const char* GetExtraShortDescription(TARQDivisionExtra extra);
    static const char* GetQualityName(QZDivisionQuality quality);
    static const char* GetQualityToken(QZDivisionQuality quality);
    static bool IsLand(TARQDivisionType type) { return type >= 0 && type < DIV_FIRST_NAVAL; }
    // The great-war, early and late carriers.
    static bool IsCarrier(int type) { return type >= 13 && type <= DIV_LATE_CARRIER; }
    static bool IsLand(TARQDivisionExtra extra) { return extra >= 1 && extra <= EXTRA_LAST_LAND; }
    static int GetNavalLevel(TARQDivisionType type);
    int GetNavalLevel() const { return GetNavalLevel(_nType); }
    // The descriptions of the division's own type and extra.
    const char* GetLongDescription() const { return GetLongDescription(_nType); }
    const char* GetShortDescription() const { return GetShortDescription(_nType); }
    const char* GetExtraLongDescription() const { return GetExtraLongDescription(_nExtra); }
    const char* GetExtraShortDescription() const { return GetExtraShortDescription(_nExtra); }

    // --- effective values through the commander ---
    float GetOrganisation() const;
    float GetReliability() const;
    float GetDefense() const;
    float GetCurrMaxElan() const;
    // The same two values with the commander's modifier given: what Modifier would answer for
    // a division in a unit. A walk over one unit's divisions asks the commander once.
    float OrganisationWith(float modifier) const { return std::max(1.0f, _vOrganisation + modifier); }
    float CurrMaxElanWith(float modifier) const
    {
        return std::max(1.0f, (_vMaxElan + modifier) * (0.66f * GetMaintenanceShare() + 0.34f));
    }
    float GetMaxStrength() const;
    float GetSupplyConsumption() const { return _vSupplyConsumption; }
    float GetDefaultOrganisation() const { return _vOrganisation; }
    float GetSpeedBonus(CProvince&) const { return 0.0f; }
    void ChangeReliability(float change) { _vReliability += change; }

    // --- costs ---
    float GetManpowerBuildCost() const;
    float GetRequiredToReinforce() const;
    float GetRequiredSuppliesToReinforce() const;

    // --- construction ---
    void Init(CDivisionTemplate* model);
    void Init(CDivisionTemplate* model, TARQDivisionExtra extra);
    void InitQuality();
    virtual void SetDefault(CDivisionTemplate* model) = 0;

    // --- supplying pop ---
    void AssignPop(CPop* pop);
    CPop* GetAssignedPop() const;
    CPop* FindMatchingPop() const;

    // --- fire, losses, attrition ---
    bool CanHit() const;
    void TakeLosses(bool, int32_t enemy);
    void AddModifier(int32_t kind, float value);
    void EraseModifiers();
    int GetAttrition(int fortValue, int stackSize) const;
    const char* GetAttritionDesc(int fortValue, int stackSize) const;

    // The country's land or naval maintenance share, 0 to 1; 1 without a country.
    float GetMaintenanceShare() const;
    void SetCountry(CQZCountry* country)
    {
        // A division only joining its first country changes no country's kept sums.
        if (_pCountry != nullptr && _pCountry != country)
            ++gDivisionValueStamps[kDivisionStampCountries];
        _pCountry = country;
    }
    // Every write of the strength or quality after construction goes through these: they move
    // the stamps of the countries whose upkeep reads the division.
    void SetStrength(float strength)
    {
        // The same bits again (attrition's and the clamp's nothing) change no kept sum.
        const bool same = std::bit_cast<uint32_t>(strength) == std::bit_cast<uint32_t>(_vStrength);
        _vStrength = strength;
        if (!same)
            MarkValuesChanged();
    }
    void SetQuality(QZDivisionQuality quality)
    {
        _nQuality = quality;
        MarkValuesChanged();
    }
    // Moves the stamps of its country and its unit's owner (the last entry when either is
    // unknown).
    void MarkValuesChanged() const;
    CQZCountry* GetCountry() const { return _pCountry; }
    // The running number of divisions read without an identity.
    static int32_t div_id;

    CQZCountry* _pCountry = nullptr;
    int32_t _nLocation = 0;
    int32_t _nHome = 0;
    CDate _Date;
    int32_t _nReinforcing = 0;
    int32_t _nModel = 0;
    TARQDivisionType _nType = DIV_NONE;
    TARQDivisionExtra _nExtra = EXTRA_NONE;
    CQZUnit* _pUnit = nullptr;
    float _vElan = 0.0f;
    float _vMaxElan = 0.0f;
    float _vReliability = 0.0f;
    float _vDefense = 0.0f;
    float _vStrength = 0.0f;
    float _vSupplyConsumption = 0.0f;
    float _vMaxSpeed = 0.0f;
    float _vOrganisation = 0.0f;
    float _vExperience = 0.0f;
    QZDivisionQuality _nQuality = QUALITY_REGULAR;
    int32_t _nCulture = 15;
    uint32_t _nPop = 0;
    bool _bPartisan = false;

    // Combat working values, never saved.
    float _vAttackFactor = 0.0f;
    float _vDefenceFactor = 0.0f;
    float _vPendingStrengthLoss = 0.0f;
    float _vPendingElanLoss = 0.0f;
    int32_t _nHits = 0;
    CList<CDivisionModifier*> _Modifiers;

protected:
    // The commander's modifier by its index in the leader's row (0 shock ... 9 reliability); 0
    // without a unit or commander.
    float Modifier(int index) const;
    // value <= 0: value; else min(value + modifier, 2 value), at least 1.
    static float Clamped(float value, float modifier);
    // The country's upgrade template of a type; null without a country.
    CDivisionTemplate* Upgrade(int type) const;
    // Applies the keys both kinds read; false for a key that is not one of them.
    bool ParseCommonField(CQZParser& parser, const CToken& value);
    // The statements both kinds write, in order, before their own values.
    void AppendCommon(CLScript* list) const;
    // The add step of an extra's template.
    virtual void AddTemplate(CDivisionTemplate* model) = 0;
    // The losses event on every machine.
    CQZReturnType ApplyLosses(CQZEvent* event);
    // Ends a block: checks the type and takes an identity when none was read.
    void FinishBlock(CQZParser& parser, const char* unknownType);
    bool _bReadID = false;
};

class CLandDivision : public CDivision {
public:
    bool IsLand() const override { return true; }
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    float GetSpeed() const override;
    void SetDefault(CDivisionTemplate* model) override;
    virtual void PerformShockOrFireHit(int count, float defenceFactor, CDivision* target,
                                       bool shock);
    void FireAt(float attackFactor, float defenceFactor, CDivision* target) override;

    float GetShockAttack() const;
    float GetFireAttack() const;
    float GetTransportWeight() const { return _vTransportWeight; }

    float _vShockAttack = 0.0f;
    float _vFireAttack = 0.0f;
    float _vTransportWeight = 0.0f;

protected:
    void AddTemplate(CDivisionTemplate* model) override;
};

class CNavalDivision : public CDivision {
public:
    bool IsNaval() const override { return true; }
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    void SetDefault(CDivisionTemplate* model) override;
    virtual void PerformTorpedoOrGun(int count, float defenceFactor, CDivision* target,
                                     bool torpedo);
    void FireAt(float attackFactor, float defenceFactor, CDivision* target) override;

    float GetGunAttack() const;
    float GetTorpedoAttack() const;
    float GetDetectionCapability() const { return _vDetection; }
    float GetVisibility() const { return _vVisibility; }
    float GetShoreBombardment() const { return _vShoreBombardment; }
    float GetTransportCapability() const { return _vTransportCapability; }
    float GetRange() const { return _vRange; }

    float _vDetection = 0.0f;
    float _vVisibility = 0.0f;
    float _vGunAttack = 0.0f;
    float _vTorpedoAttack = 0.0f;
    float _vShoreBombardment = 0.0f;
    float _vTransportCapability = 0.0f;
    float _vRange = 0.0f;
    float _vTravelled = 0.0f;

protected:
    void AddTemplate(CDivisionTemplate* model) override;
};
