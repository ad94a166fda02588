#pragma once

#include "country/country_db.h"
#include "country/country_handlers.h"
#include "country/government.h"
#include "engine/list.h"
#include "engine/object.h"
#include "engine/static_object.h"

#include <cstdint>
#include <memory>

class CQZParser;
class CQZUnit;
class CDivisionObject;
class CToken;

// Goods slots (0 = no good, 1-48) and building types (0-58) that a country tallies.
inline constexpr int kGoodSlots = 49;
inline constexpr int kBuildingTypes = 59;

// One country's relation toward another.
class CQZDipRelation {
public:
    float GetValue() const { return _vValue; }
    void SetValue(float value) { _vValue = value; }
    // Clears and recomputes the per-pair flags of all existing countries. (Stand-in: the
    // at-war flags are set directly.)
    static void SetFlags() {}

    float _vValue = 0.0f;
    bool _bAtWar = false; // the two countries are on opposite sides of a war
};

// One nation. Stand-in until the countries land: the registry of countries by number and the
// values that the world state totals, ranks and updates.
class CQZCountry : public CQZObj, public CQZStaticObject {
public:
    CQZCountry() = default;
    // Takes the identity (3, number); the registry is not touched.
    explicit CQZCountry(CQZCountryID number);
    // Leaves the registry when it holds this country.
    ~CQZCountry() override;

    // --- event routing (country_update.cpp) ---
    // One table jump from the event's code to its handler; a code that the table does not name
    // goes to the sub-objects and the answer is 0.
    CQZReturnType Update(CQZEvent* event) override;
    // Offers the event to the units and the diplomacy object.
    CQZReturnType UpdateSubObjects(CQZEvent* event);

#define QZ_COUNTRY_DECLARE_HANDLER(name, eventClass, answer, kind)                                 \
    virtual CQZReturnType handle##name(eventClass* event);
#define QZ_COUNTRY_DECLARE_GODMODE(name) virtual CQZReturnType handle##name(bool on);
    QZ_COUNTRY_HANDLERS(QZ_COUNTRY_DECLARE_HANDLER, QZ_COUNTRY_DECLARE_GODMODE)
#undef QZ_COUNTRY_DECLARE_HANDLER
#undef QZ_COUNTRY_DECLARE_GODMODE

    // The identities that the annexation sweep (ReDirectEvents) and the tag-change sweep
    // (ReDirectEvents2) work with; the caller sets them before the sweep.
    static CQZID _FromCountry;
    static CQZID _ToCountry;
    static CQZID _FromCountry2;
    static CQZID _ToCountry2;

    // The country's armies and fleets (stand-in: not owned) and its diplomacy object, offered
    // what the routing does not name.
    CList<CQZUnit*> _UnitList;
    std::unique_ptr<CQZDiplomacy> _pDiplomacy;
    CQZBaseVP _BaseVP;
    float _vMinimumColonizationLifeRating = 0.3f;
    // --- end of event routing ---
    // Releases what the country holds at the end of a game.
    virtual void Shutdown() {}
    // Moves a division into a unit of the country.
    virtual void AddDivision(CQZUnit* unit, CDivisionObject* division);

    CQZCountryID GetNumber() const { return static_cast<CQZCountryID>(GetID().number); }
    // The country whose unit graphics this one uses.
    CQZCountryID GetUnitNationality() const
    {
        return CCountryDB::Get(GetNumber())._nUnitNationality;
    }
    // The colour of a country's colour index: red in the lowest byte, then green and blue, the
    // index in the highest byte.
    static uint32_t GetCountryColor(CQZCountryID number);

    // The constitution's tokens, values and names. An unknown token gives 0, an establishment
    // 4; a name outside its range is empty.
    static const char* GetEstablishmentToken(CQZEstablishment value);
    static CQZEstablishment FindEstablishmentType(const CToken& token);
    static QZGovernment FindGovernmentType(const CToken& token);
    static QZExecutiveDesignation FindEDType(const CToken& token);
    static QZPartySystem FindPartySystemType(const CToken& token);
    static QZNationalValue FindNationalValueType(const CToken& token);
    static REFVotingRights FindVotingRightsType(const CToken& token);
    static REFPressRights FindPressRightsType(const CToken& token);
    static REFPoliticalParties FindPoliticalPartiesType(const CToken& token);
    static REFTradeUnions FindTradeUnionsType(const CToken& token);
    static REFSocialReform FindSocialReformType(const CToken& token);
    static const char* GetIntellectualEstablishmentName(CQZEstablishment value);
    static const char* GetGovernmentName(QZGovernment value);
    static const char* GetEDName(QZExecutiveDesignation value);
    static const char* GetPartySystemName(QZPartySystem value);
    static const char* GetNationalValueName(QZNationalValue value);
    static const char* GetVotingRightsName(REFVotingRights value);
    static const char* GetPressRightsName(REFPressRights value);
    static const char* GetPoliticalPartiesName(REFPoliticalParties value);
    static const char* GetTradeUnionsName(REFTradeUnions value);
    static const char* GetSocialReformName(REFSocialReform value);
    static const char* GetWorkhoursName(REFMaximumWorkhours value);
    static const char* GetAccountName(TARQAccount value);

    float CalcMilitaryScore() { return _vMilitaryScore; }
    float CalcIndustrialScore(bool) { return _vIndustrialScore; }
    // Industrial plus military score plus a share of a positive prestige.
    float CalcRankingScore() const;

    CQZDipRelation& GetRelation(CQZCountryID other) { return _Relations[other]; }

    float _vPrestige = 0.0f;
    float _vMilitaryScore = 0.0f;
    float _vIndustrialScore = 0.0f;
    bool _bPrimitive = false;
    int32_t _nCapital = 0;
    // Today's goods: produced, sold to and bought from the world market.
    float _vProducedToday[kGoodSlots] = {};
    float _vSoldToday[kGoodSlots] = {};
    float _vBoughtToday[kGoodSlots] = {};
    // Summed size of the producing buildings and count of idle ones, by type.
    int32_t _nBuildingSize[kBuildingTypes] = {};
    int32_t _nIdleBuildings[kBuildingTypes] = {};
    // The goods part of the wanted-goods vector.
    float _vWantedGoods[kGoodSlots] = {};
    // The identities of the country's parties.
    CList<CQZID> _Parties;
    CQZDipRelation _Relations[kCountryCount];

    // Every country by its number, 0 to 296; null where none exists.
    static CQZCountry* _pCountry[kCountryCount];

    // Empties the registry for a new game (the game's object list owns the countries).
    static void InitCountryArray();
    // Creates the country of that number, enters it in the registry and in the game's object
    // list.
    static CQZCountry* ConstructCountry(CQZCountryID number);
};
