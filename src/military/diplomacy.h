#pragma once

#include "country/country_db.h"
#include "engine/date.h"
#include "engine/object.h"
#include "engine/object_id.h"
#include "engine/return_type.h"
#include "events/event_arg_types.h"
#include "script/scripter.h"

#include <algorithm>

class CQZAlliance;
class CQZCountry;
class CQZEvent;
class CQZParser;
class CQZWar;
class CLScript;

// The diplomatic actions and which step of one is meant.

inline constexpr TARQDiplomacyAction kDipDeclareWar{0};
inline constexpr TARQDiplomacyAction kDipBringToAlliance{1};
inline constexpr TARQDiplomacyAction kDipJoinAlliance{2};
inline constexpr TARQDiplomacyAction kDipLeaveAlliance{3};
inline constexpr TARQDiplomacyAction kDipInfluence{4};
inline constexpr TARQDiplomacyAction kDipAskMilitaryAccess{5};
inline constexpr TARQDiplomacyAction kDipCancelMilitaryAccess{6};
inline constexpr TARQDiplomacyAction kDipRevokeMilitaryAccess{7};
inline constexpr TARQDiplomacyAction kDipAskNavalAccess{8};
inline constexpr TARQDiplomacyAction kDipCancelNavalAccess{9};
inline constexpr TARQDiplomacyAction kDipRevokeNavalAccess{10};
inline constexpr TARQDiplomacyAction kDipGuarantee{13};
inline constexpr TARQDiplomacyAction kDipAnnex{14};
inline constexpr TARQDiplomacyAction kDipMakeSatellite{15};
inline constexpr TARQDiplomacyAction kDipMakeDominion{16};
inline constexpr TARQDiplomacyAction kDipSueForPeace{18};
inline constexpr TARQDiplomacyAction kDipColonialWar{19};
inline constexpr TARQDiplomacyAction kDipStopColonialism{20};
inline constexpr TARQDiplomacyAction kDipTrade{21};
inline constexpr TARQDiplomacyAction kDipExclusionAct{22};

inline constexpr TARQDiplomacyType kDipProposal{0};
inline constexpr TARQDiplomacyType kDipRefusal{1};
inline constexpr TARQDiplomacyType kDipAcceptance{2};

// One country's relation toward another.
class CQZDipRelation : public CLScripter {
public:
    static constexpr float kLimit = 200.0f;

    CQZDipRelation() = default;
    CQZDipRelation(const CQZDipRelation&) = default;
    // Copies what a saved relation carries; the owner and the derived flags stay.
    CQZDipRelation& operator=(const CQZDipRelation& other);

    void Init(CQZCountryID country);

    // Read for every neighbour in the day's estimates: kept inline.
    float GetValue() const { return std::clamp(_vValue, -kLimit, kLimit); }
    void SetValue(float value);
    float GetFrustration() const;
    void SetFrustration(float value);
    // The guarantee holds for 59 whole months.
    bool AmIGuaranteeing() const;
    bool ShouldSave() const;

    virtual int ParseFields(CQZParser& parser);
    CLScript* GetScript() const override;

    // Clears and derives at war, allied, co-belligerent and peace offer pending of every
    // relation from the world's alliances, wars and peace offers.
    static void SetFlags();
    // A derived flag of the pair was set outside SetFlags: the next one clears it.
    static void NoteDerived(CQZCountryID country, CQZCountryID other);
    // Relations were made or reset: the next SetFlags clears every record.
    static void ClearAllOnNextFlags();

    CQZCountryID _nCountry = 0;
    CDate _Warned;
    CDate _Guaranteed;
    CQZCountry* _pOwner = nullptr;
    float _vFrustration = 0.0f;
    float _vValue = 0.0f;
    bool _bAtWar = false;
    bool _bDeclaringWar = false;
    bool _bAllianceOffer = false;
    bool _bAllied = false;
    bool _bCoBelligerent = false;
    bool _bPeaceOffer = false;
    bool _bAccess = false;
    bool _bNavalAccess = false;
};

// A country's diplomacy: its relation records, its overlords and its war flags.
class CQZDiplomacy : public CQZObj, public CLScripter {
public:
    explicit CQZDiplomacy(CQZCountry* owner);

    // The month decays every relation toward 0 and clears frustration; game start validates
    // first.
    CQZReturnType Update(CQZEvent* event) override;
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const override;

    void Init();
    void Validate();

    static const char* GetActionName(TARQDiplomacyAction action, TARQDiplomacyType type);
    static int GetDiploCost(TARQDiplomacyAction action, TARQDiplomacyType type, CQZCountry*);
    float GetDiploMoneyCost(TARQDiplomacyAction action, TARQDiplomacyType type,
                            CQZCountry* target) const;
    // The money cost of proposing the action to a country ranked `difference` places above us.
    static float GetDiploMoneyCostAt(TARQDiplomacyAction action, int difference);

    bool HasAccessWith(CQZCountryID other) const { return Relation(other)._bAccess; }
    bool HasNavalAccessWith(CQZCountryID other) const { return Relation(other)._bNavalAccess; }
    bool AmIGuaranteeing(CQZCountryID other) const { return Relation(other).AmIGuaranteeing(); }
    static bool isAllianceValid(CQZAlliance*) { return true; }
    bool AreWeAllied(CQZCountryID other) const
    {
        return Relation(other)._bAllied || Relation(other)._bCoBelligerent;
    }
    bool AmIDeclaringWarUpon(CQZCountryID other) const { return Relation(other)._bDeclaringWar; }
    CQZAlliance* GetMilitaryAllianceWith(CQZCountryID other) const;
    bool DoWeHaveAMilitaryAlliance() const;
    CQZWar* GetWarWith(CQZCountryID other) const;
    DynamicID GetWarID(CQZCountryID other) const;
    bool AmIAtFullWarWith(CQZCountryID other) const;

    static bool DoesPeaceOfferExistBetween(CQZAlliance* a, CQZAlliance* b, const DynamicID& war);
    static bool DoesPeaceOfferExistBetween(CQZCountryList* list, CQZAlliance* a,
                                           const DynamicID& war);
    static bool DoesPeaceOfferExistBetween(CQZCountryList* l1, CQZCountryList* l2,
                                           const DynamicID& war);

    CQZCountryID GetNumber() const;

    CQZCountry* _pCountry;
    CQZDipRelation _Relations[kCountryCount];
    CQZCountryID _nSatellite = 0; // the overlord of a satellite
    CQZCountryID _nDominion = 0;  // the overlord of a dominion
    bool _bAtWar = false;
    bool _bAtFullWar = false;

private:
    // The record of a number outside 0 to 296 is a cleared one.
    const CQZDipRelation& Relation(CQZCountryID other) const;
};
