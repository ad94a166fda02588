/*
 * Holds the numbers and target lists that steer a country's AI. CQZPreferences is the root and
 * embeds one section object per topic; root and sections alike are scripters that fill themselves
 * from a parser with ParseFields and offer themselves back as a script node through GetScript.
 * Fields are public and mostly start from the defaults written here, so whatever a script leaves
 * unset keeps its default. Lists of pointers to small value structs belong to the section that
 * holds them, and those sections declare a destructor for that reason.
 */
#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "history/flags.h"
#include "military/division.h"
#include "script/scripter.h"
#include "world/area.h"
#include "world/building.h"

#include <cstdint>

class CQZParser;
class CLSList;

// Kept by pointer in CCountryValues lists. The lookups in CQZPreferences stop at the first match,
// so a second entry for the same country has no effect on them.
struct TARQCountryValue {
    int32_t country;
    int32_t value;
};

struct TARQProvinceValue {
    int32_t province;
    int32_t value;
};

struct TARQProvinceFloat {
    int32_t province;
    float value;
};

struct TARQTechFloat {
    CQZID tech; // kind 17 and the technology's number
    float weight;
    // Compares the weight as well as the technology, so searching a list by value misses an entry
    // for the same technology with another weight.
    bool operator==(const TARQTechFloat&) const = default;
};

using CCountryValues = CList<TARQCountryValue*>;
using CProvinceValues = CList<TARQProvinceValue*>;
using CProvinceFloats = CList<TARQProvinceFloat*>;

// Has to agree with the order given at _vWeights, which names eleven reforms; a new reform needs
// both changed.
inline constexpr int kReformKinds = 11;
inline constexpr int kReformChoices = 5;
inline constexpr int kFactoryPrefTypes = 59;

class CQZReformPrefs : public CLScripter {
public:
    // _vWeights has no default initialiser, so its starting values must be set here.
    CQZReformPrefs();
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    // By reform in the order voting rights, press rights, political parties, trade unions,
    // public meetings, maximum workhours, minimum wages, safety regulations, unemployment
    // subsidies, health care, pension funds.
    float _vWeights[kReformKinds][kReformChoices];
};

class CQZColonyPrefs : public CLScripter {
public:
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    float _vSize = 0;
    // Areas are held by value, so unlike the sections with pointer lists this one needs no
    // destructor of its own.
    CList<QZArea> _Primary;
    CList<QZArea> _Secondary;
};

class CQZInvasionPrefs : public CLScripter {
public:
    ~CQZInvasionPrefs() override;
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    // base, random, coastal, beach, distance, pocket, island, enemy, adjacentenemy
    float _vFactors[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    CProvinceValues _Targets;
};

class CQZAdmiralPrefs : public CLScripter {
public:
    ~CQZAdmiralPrefs() override;
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    CProvinceValues _Targets;
};

class CQZGarrisonPrefs : public CLScripter {
public:
    // Cleanup can also be called on a living object, so it must leave the lists empty, or the
    // destructor would delete the same entries again.
    ~CQZGarrisonPrefs() override { Cleanup(); }
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;
    // Deletes the entries of its three lists.
    void Cleanup();

    int32_t _nCapital = 100;
    int32_t _nHumanBorder = 30;
    int32_t _nWarTarget = 100;
    int32_t _nClaimThreat = 15;
    float _vMilitancyMultiplier = 5.0f;
    CCountryValues _CountryPriorities;
    CProvinceValues _ProvincePriorities;
    float _vWarZoneOdds = 2.0f;
    float _vHomeMultiplier = 0.25f;
    float _vOverseasMultiplier = 0.15f;
    int32_t _nHomePeaceCap = 10000;
    CProvinceFloats _AreaMultipliers;
};

class CQZMilitaryPrefs : public CLScripter {
public:
    CQZMilitaryPrefs();
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;
    // Forces the land and the naval mix to total 100 each.
    void Normalise();

    bool _bRelativeBuildScheme = true;
    // -1 is no possible size, so an unset wish can be told from a wish for 0; the navy size works
    // alike.
    int32_t _nDesiredArmySize = -1;
    int32_t _nDesiredNavySize = -1;
    float _vMobInfantryShare = 0.75f;   // a fraction
    // In parts of 100, unlike the fraction above. The defaults already add up (60 + 30 + 10 + 0),
    // but raising infantry alone to 100 would make 140, so Normalise has to follow any change to
    // either mix.
    float _vLand[4] = {60, 30, 10, 0};  // infantry, cavalry, dragoon, irregular
    float _vNaval[4] = {10, 30, 0, 60}; // line, fast, submarine, transport
    // Has no initialiser here, unlike the other fields, and depends on the constructor for its
    // first values.
    float _vBrigades[kBrigadeTypes];
};

class TARQFrontPrefs : public CLScripter {
public:
    ~TARQFrontPrefs() override;
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    int32_t _nEnemyReinfDays = 6;
    float _vReserveProp = 0.2f;
    float _vPanicRatioVsAI = 1.5f;
    float _vPanicRatioVsHuman = 1.0f;
    // The default lies between the minimum and maximum below, 1.0 and 3.0; keep that order when
    // changing one of the three.
    float _vBaseAttackOdds = 2.5f;
    float _vMinAttackOdds = 1.0f;
    float _vMaxAttackOdds = 3.0f;
    float _vReinforceOdds = 1.0f;
    float _vWithdrawOdds = 0.5f;
    int32_t _nRecklessness = 1;
    // 0 even, 1 reactive, 2 defensive
    int32_t _nDistribVsAI = 2;
    // Uses the same codes as _nDistribVsAI, so the default 2 is defensive here too.
    int32_t _nDistribVsHuman = 2;
    CCountryValues _EnemyHandicaps;
    CProvinceFloats _StateMultipliers;
};

class TARQConstructionPrefs : public CLScripter {
public:
    ~TARQConstructionPrefs() override;
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    CProvinceFloats _Fortresses;
    CQZCountryList _FortBorders;
    float _vFortressPref = 1.0f;
    float _vRailroadPref = 10.0f;
    float _vColonizePref = 2.0f;
    float _vFactoryPref = 7.0f;
};

class CQZRailroadPrefs : public CLScripter {
public:
    ~CQZRailroadPrefs() override;
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    CProvinceFloats _Targets;
    int32_t _nMax = 5;
};

class CQZPeacePrefs : public CLScripter {
public:
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    float _vQuietFactor = 1.0f;
    float _vFerocity = 1.0f;
};

class CQZFactoryPrefs : public CLScripter {
public:
    // Must fill all kFactoryPrefTypes weights, since the array carries no defaults.
    CQZFactoryPrefs();
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    float _vWeights[kFactoryPrefTypes];
};

// A country's AI personality.
class CQZPreferences : public CLScripter {
public:
    CQZPreferences() = default;
    ~CQZPreferences() override;
    // Copying is ruled out because copied pointer lists would leave two objects owning the same
    // entries.
    CQZPreferences(const CQZPreferences&) = delete;
    CQZPreferences& operator=(const CQZPreferences&) = delete;

    // Reads statements until a closing brace (taken) or the end of the input.
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;
    virtual CLScript* GetTechScript() const;

    // The value of the first entry for the country; 0 when there is none.
    int GetEradicateVal(CQZCountryID country) const;
    // Since 0 also stands for a missing entry, a caller cannot tell it from an entry whose value
    // is 0 without walking the list.
    int GetBefriendVal(CQZCountryID country) const;
    int GetProtectVal(CQZCountryID country) const;

    // The caller names the list to fill, so one routine can serve _Eradicate, _Befriend and
    // _Protect alike.
    void ParseCountryList(CQZParser& parser, CCountryValues& list);
    void ParseTechList(CQZParser& parser);
    void ParseTechStuff(CQZParser& parser);

    // army, navy, commerce, culture, industry
    float _vTechGroups[5] = {1, 1, 1, 1, 1};
    CFlags _Flags;
    CList<TARQTechFloat> _TechPrefs;
    int32_t _nWar = 50;
    int32_t _nStratRedeployThreshold = 30;
    float _vMaxFrontRatio = 4.0f;
    // Upper end of a range whose lower end is the next field, 0.1 to 0.2 by default; the minimum
    // must not pass the maximum.
    float _vMaxGarrisonProp = 0.2f;
    float _vMinGarrisonProp = 0.1f;
    float _vNeutrality = 0.0f;
    // The sections are members by value: they are built and destroyed with this object, and
    // pointers to them must not outlive it.
    CQZReformPrefs _Reform;
    CQZColonyPrefs _Colony;
    CQZInvasionPrefs _Invasion;
    CQZAdmiralPrefs _Admiral;
    CQZGarrisonPrefs _Garrison;
    CQZMilitaryPrefs _Military;
    TARQFrontPrefs _Front;
    TARQConstructionPrefs _Construction;
    CQZRailroadPrefs _Railroad;
    CQZPeacePrefs _Peace;
    CQZFactoryPrefs _Factory;
    CProvinceValues _Targets;
    CCountryValues _Eradicate;
    CCountryValues _Befriend;
    CCountryValues _Protect;
};
