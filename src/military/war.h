#pragma once

#include "country/country_db.h"
#include "engine/date.h"
#include "engine/dynamic_object.h"
#include "engine/object.h"
#include "script/scripter.h"

#include <cstdint>

class CLScript;
class CQZParser;
class CProvince;
struct CQZCreatePeaceOfferEventData;

// Whether the province's state is a colony.
bool IsInColonyState(const CProvince& province);

// A group of countries, the leader first: a military alliance of the world's list, which
// expires after five years, or one side of a war, which never does.
class CQZAlliance : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    CQZAlliance(const DynamicID& id, bool warSide);
    explicit CQZAlliance(bool warSide);
    ~CQZAlliance() override;

    CQZReturnType Update(CQZEvent* event) override;
    int ParseFields(CQZParser& parser) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    void Init();
    CLScript* GetScript() const override;

    bool IsValid() const;
    bool IsParticipant(CQZCountryID country) const;
    CQZCountryID GetLeader() const;
    int GetNumOfParticipants() const { return _Participants.GetSize(); }
    void CalculateNewLeader();
    void DestroyAlliance();

    bool _bWarSide = false;
    int _nOpenOffers = 0;
    bool _bDefensive = false;
    bool _bDestroyed = false;
    CQZCountryID _nException = 0;
    CQZCountryList _Participants;
    // The members called to honour the alliance in the current war.
    CQZCountryList _CalledToHonour;
    CDate _StartDate;
    CDate _ExpiryDate;
};

// The battle points of one participant against each country, each at most 95.
class CQZWarScore : public CLScripter {
public:
    static constexpr int kMaxPoints = 95;

    void Clear();
    void Add(CQZCountryID country, int amount);
    uint8_t Get(CQZCountryID country) const { return _nPoints[country]; }

    uint8_t _nPoints[kCountryCount] = {};
};

// The battle points of every participant of one war side.
class CQZWarScoreDB : public CLScripter {
public:
    void SetFrom(CQZCountryID to, CQZCountryID from);
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    CQZWarScore _Scores[kCountryCount];
    CQZAlliance* _pAlliance = nullptr;
};

// A country's losses record: reads its block, keeps nothing and is written empty.
class CQZLosses : public CLScripter {
public:
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;
};

// A war between two owned sides, with its battle points, losses and war score.
class CQZWar : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    // The breakdown GetWarScore stores, in its order.
    enum Breakdown {
        kTheirOccupied,
        kTheirTotal,
        kOurOccupied,
        kOurTotal,
        kTheirOccupiedCount,
        kTheirCount,
        kOurOccupiedCount,
        kOurCount,
        kOurCapitals,
        kTheirCapitals,
        kBreakdownSize
    };

    // A war read from a block: no sides until read.
    CQZWar();
    // A new war with its identity, its two sides and its start date (empty: today).
    CQZWar(const DynamicID& id, CQZAlliance* attackers, CQZAlliance* defenders, const CDate& start);
    ~CQZWar() override;

    CQZReturnType Update(CQZEvent* event) override { return CQZObj::Update(event); }
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;
    CLScript* GetLossesScript(CQZCountryID country) const;

    CQZWarScore& GetMyScore(CQZCountryID country);
    void SetStartDate(const CDate& date);
    void SetWarAction(const CDate& date) { _LastWarAction = date; }
    bool IsGreatWar() const { return _bGreatWar; }
    void SetGreatWar() { _bGreatWar = true; }
    // Whether the country is on either side.
    bool HasMember(CQZCountryID country) const;
    // The side the country stands on, or none.
    CQZAlliance* GetSideOf(CQZCountryID country) const;
    CQZAlliance* GetOtherSide(CQZCountryID country) const;
    // The country's side by number (0 the attackers, 1 the defenders); -1 when on neither.
    int SideOf(CQZCountryID country) const;
    // Books men the country lost in this war.
    void AddLosses(CQZCountryID country, float losses);

    int GetWarScore(CQZCountryID country, CQZCountryID ours, CQZCountryID theirs, bool store);
    const char* GetWarScoreDescription(CQZCountryID country, CQZCountryID ours,
                                       CQZCountryID theirs);

    bool _bColonial = false;
    bool _bGreatWar = false;
    CDate _StartDate;
    CDate _LastWarAction;
    CQZAlliance* _pAttackers = nullptr;
    CQZAlliance* _pDefenders = nullptr;
    CQZWarScoreDB _AttackerScore;
    CQZWarScoreDB _DefenderScore;
    CQZCountryList _CalledCountries;
    float _vLosses[kCountryCount] = {};
    float _vBreakdown[kBreakdownSize] = {};
};

// The kinds of treaty.
using ZOVTreatyType = int;
inline constexpr ZOVTreatyType kTreatyGeneric = 0;
inline constexpr ZOVTreatyType kTreatyExclusionAct = 1;
inline constexpr ZOVTreatyType kTreatyColonyStop = 2;
inline constexpr ZOVTreatyType kTreatyWarIndemnities = 3;
inline constexpr ZOVTreatyType kTreatyPeace = 4;
inline constexpr int kTreatyTypes = 5;

// Two countries bound for the type's years.
class CQZTreaty : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    explicit CQZTreaty(ZOVTreatyType type = kTreatyGeneric);
    ~CQZTreaty() override;

    CQZReturnType Update(CQZEvent* event) override;
    int ParseFields(CQZParser& parser) override;
    const char* GetName() const override { return CQZObj::GetName(); }
    void Init(ZOVTreatyType type);
    CLScript* GetScript() const override;

    static const char* TypeKeyword(ZOVTreatyType type);
    static int TypeYears(ZOVTreatyType type);

    CQZCountryID _nFirst = 0;
    CQZCountryID _nSecond = 0;
    ZOVTreatyType _nType = kTreatyGeneric;
    CDate _ExpiryDate;
    CDate _StartDate;
    int _nContinent = 0;
};

// One side of a peace offer: a country alone or with its side of the war.
class CQZPeaceSide {
public:
    CQZPeaceSide(CQZCountryID country, bool separate);
    // Takes the side of the war on which the country stands.
    void updateSideFromWar(CQZWar* war);
    // The country itself for a separate side, else any participant of its alliance.
    bool Holds(CQZCountryID country) const;

    CQZAlliance* _pAlliance = nullptr;
    CQZWarScoreDB* _pScore = nullptr;
    bool _bSeparate = false;
    CQZCountryID _nCountry = 0;
};

// The proposal to end a war: provinces with their new owners and further terms.
class CQZPeaceOffer : public CQZObj, public CQZDynamicObject, public CLScripter {
public:
    static constexpr int kMaxProvinces = 2864;

    CQZPeaceOffer();
    ~CQZPeaceOffer() override;

    CQZReturnType Update(CQZEvent* event) override { return CQZObj::Update(event); }
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;

    bool IsWhitePeace() const { return _nScore == 0; }
    void CalculateScore();
    float CalcPrestigeChange(CQZCountryID country) const;
    static CQZCountryID GetPotentialNewOwner(const CQZPeaceSide& side, int province);
    // A new list of the giver's provinces that the taker may be given.
    CList<int>* GetEligibleProvinces(const CQZPeaceSide& taker, const CQZPeaceSide& giver) const;
    bool IsListed(int province) const;
    CQZWar* GetWar() const;
    // The terms as the peace-offer events carry them after their province pairs, and back.
    void CopyTermsTo(CQZCreatePeaceOfferEventData& record) const;
    void CopyTermsFrom(const CQZCreatePeaceOfferEventData& record);

    int _nType = 0;
    DynamicID _War;
    CQZCountryID _nFrom = 0;
    CQZCountryID _nTo = 0;
    int _nWarScore = 0;
    int _nProvinceCount = 0;
    int _nNumberOfColonies = 0;
    int _nProvinces[kMaxProvinces] = {};
    CQZCountryID _nNewOwners[kMaxProvinces] = {};
    bool _bSeparateFrom = false;
    bool _bSeparateTo = false;
    int _nSentTo = 0;
    int _nAccepted = 0;
    int _nDeclined = 0;
    bool _bAnnexation = false;
    bool _bDemanding = false;
    int _nYears = 0;
    float _vValue = 0.0f;
    int _nScore = 0;
    int _nContinent = 0;
    bool _bExclusionAct = false;
    bool _bColonialStop = false;
    bool _bSatellite = false;
    bool _bWarIndemnities = false;
    bool _bAccess = false;
    bool _bHumiliate = false;
    bool _bDisarmament = false;
};
