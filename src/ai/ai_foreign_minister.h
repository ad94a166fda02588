#pragma once

#include "ai/ai_plan.h"
#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "events/event_arg_types.h"

#include <utility>
#include <vector>

class CQZDiplomaticEvent;
class CQZPeaceOffer;
class CQZPeaceSide;
class CQZWar;
class CQZAlliance;

// One scored diplomatic action; type is always the proposal itself here.
struct DiplomaticProposal {
    TARQDiplomacyAction action;
    TARQDiplomacyType type;
    CQZCountryID target;
    float score;
};

// A province an offer might name, with how much we want it.
struct CAITransferedProvince {
    int province;
    float priority;
};

// Conducts the country's diplomacy: every few weeks it scores each action against each country
// and carries out the best; it answers the proposals addressed to its country and makes peace.
class CAIForeignMinister : public CAIMinister {
public:
    explicit CAIForeignMinister(CAIKing& king);
    ~CAIForeignMinister() override;
    const char* GetName() const override { return "Foreign Minister"; }

    void Start() override;
    void Cleanup() override;
    void NotifyTick(int) override;
    void NotifyBattleResult(CQZCountryID, CQZCombat&, QZBattleResultType) override {}
    void NotifyHostileMovement(CQZCountry&, CQZCountry&, CProvince&, float) override {}
    void NotifyProvinceControllerChanged(CQZCountry&, CProvince&) override {}
    void NotifyRevoltOccurred(CProvince&) override {}
    void NotifyCBRecieved(CQZCountry&, CQZCountry&) override {}
    void NotifyPeace(CQZCountry&, CQZCountry&) override {}
    void NotifyWar(CQZCountry&, CQZCountry&) override {}
    void NotifyJoinAlliance(CQZCountry&, CQZAlliance&) override {}
    void NotifyLeftAlliance(CQZCountry&, CQZAlliance&) override {}

    // ---- diplomatic actions ----------------------------------------------------------------
    void SetNextTick();
    void Propose(const DiplomaticProposal& proposal);
    void Propose(TARQDiplomacyAction action, TARQDiplomacyType type, CQZCountryID target,
                 float score);

    float EvaluateWar(CQZCountryID target);
    float EvaluateColonialWar(CQZCountryID target);
    float EvaluateBringToAlliance(CQZCountryID target);
    float EvaluateLeaveAlliance(CQZCountryID target);
    float EvaluateGuaranteeIndependence(CQZCountryID target);
    float EvaluateMilitaryAccess(CQZCountryID target);
    float EvaluateInfluenceNation(CQZCountryID target);
    float EvaluateDemandColonyStop(CQZCountryID target);
    float EvaluateAnnex(CQZCountryID target);
    float EvaluateOpenNegotiations(CQZCountryID target);

    CQZCountryID CalcWorstEnemy();
    void CalcNationalOccupiers();
    void CalcContestedColony();
    void CheckAccessNeeded(CQZCountryList* list);
    void NeutralPeaceAI();
    void NeutralWarAI();
    void SendExpeditionaryForces();
    void CheckExpeditionary(CQZCountryID country, int quota);

    // Carries out the chosen proposal when its score is above 50.
    void Act();
    // Figures that hold for a whole tick are worked out on first use; a caller outside the
    // tick that changed the world forgets them.
    void ForgetTickCaches();

private:
    // At least 1.0 diplomats and the action's money cost toward the target affordable.
    bool PassesStandardGates(TARQDiplomacyAction action, CQZCountry& target);
    // The treasury is not below the action's money cost.
    bool Affordable(TARQDiplomacyAction action, CQZCountry& target);
    // The country is a great power; read once a tick from the ranking.
    bool IsGreat(CQZCountryID country);
    // The country takes part in some war.
    bool InWar(CQZCountryID country);
    // The wars with the country on a side that counts, in the order of the world's list; read
    // with InWar once a tick.
    std::pair<CQZWar* const*, CQZWar* const*> WarsOf(CQZCountryID country);
    // Our neighbours, in number order.
    const std::vector<CQZCountryID>& Neighbours();
    // Places in the overall ranking, as the money costs read them.
    int RankOf(CQZCountryID country);
    // The size of our land forces.
    int OwnLandSize();
    // We fight the country in a war that is not colonial.
    bool AtFullWarWith(CQZCountryID country);
    // The country is on the access-needed list; in the tick the list is drawn up at the first
    // question.
    bool NeedsAccessThrough(CQZCountryID country);
    // From our capital to the country's.
    float CapitalDistance(const CQZCountry& other);
    bool IsVassal() const;
    bool VassalForbids(const CQZCountry& target) const;
    int AllyCount();
    float AverageTechs();

    int _nAllyCount = -1;
    float _vAverageTechs = -1.0f;
    bool _bGreatPowersKnown = false;
    bool _bGreatPower[kCountryCount] = {};
    bool _bWarMembersKnown = false;
    bool _bInWar[kCountryCount] = {};
    // The country's GetAlliedMilitaryScore(nullptr, exception, notDefensive, false, false); in
    // the tick from each country's alliances, drawn up at the first question.
    float AlliedMilitaryScore(const CQZCountry& country, CQZCountryID exception,
                              bool notDefensive);
    bool _bAlliancesKnown = false;
    // Each country's alliances run from _nAlliancesFrom[country] to the next country's start.
    std::vector<const CQZAlliance*> _MemberAlliances;
    int _nAlliancesFrom[kCountryCount + 1] = {};
    // Each country's wars run from _nWarsFrom[country] to _nWarsFrom[country + 1].
    std::vector<CQZWar*> _MemberWars;
    int _nWarsFrom[kCountryCount + 1] = {};
    bool _bNeighboursKnown = false;
    std::vector<CQZCountryID> _Neighbours;
    // The figures below are kept only while the tick chooses: an answer between ticks reads
    // the world afresh.
    bool _bChoosing = false;
    bool _bRanksKnown = false;
    int _nRank[kCountryCount] = {};
    int _nOwnLandSize = -1;
    // Per country: -1 not yet read, else whether we are at full war with it.
    signed char _nFullWar[kCountryCount] = {};
    bool _bFullWarKnown = false;
    // The access-needed list was drawn up in this tick.
    bool _bAccessNeededKnown = false;
    // Capital distances, each valid while its round is the current one.
    unsigned _nRound = 1;
    unsigned _nDistanceRound[kCountryCount] = {};
    float _vDistance[kCountryCount] = {};

public:
    // ---- answers and peace making ----------------------------------------------------------
    virtual bool ShouldWeAcceptColonyStop(CQZCountryID proposer, QZContinent continent);
    virtual bool ShouldWeAcceptTrade(CQZDiplomaticEvent& deal);
    virtual bool ShouldWeAcceptExclusionAct(CQZCountryID proposer, QZContinent continent);
    virtual bool ShouldWeAcceptMilitaryAccess(CQZCountryID proposer);
    virtual bool ShouldWeAcceptNavalAccess(CQZCountryID proposer);
    virtual bool ShallWeAcceptPeaceOffer(CQZCountryID proposer, CQZPeaceOffer& offer);
    virtual bool ShouldWeAcceptAlliance(CQZCountryID proposer);
    virtual bool ShouldWeHonorAlliance(const DynamicID& alliance, const DynamicID& war,
                                       CQZCountryID enemy);
    virtual bool ShouldWeHonorGuarantee(CQZCountryID guaranteed, CQZCountryID enemy);

    bool EvaluatePeaceOffer(CQZCountryID target);
    bool OfferPeace(CQZCountryID target, bool weNotLeader, bool separate, bool weak);
    bool SueForPeace(CQZCountryID target, bool weNotLeader, bool separate, bool);
    // The caller deletes the list and its elements.
    virtual CList<CAITransferedProvince*>*
    GetPrioSortedEligibleProvs(CQZWar& war, CQZPeaceOffer* offer, CQZPeaceSide* side,
                               CList<int>* eligible, CList<int>* taken, bool valueDifference,
                               bool includeRemote);
    bool IsAccessGoodIdea(CQZCountry* enemy);
    bool IsVassalGoodIdea(CQZCountry* enemy);
    bool IsHumiliateGoodIdea(CQZCountry* enemy);
    bool IsIndemnitiesGoodIdea(CQZCountry* enemy);
    bool IsDisarmGoodIdea(CQZCountry* enemy);
    int PercOccupied(CQZCountryID country, bool excludeColonies, bool onlyColonies) const;
    int PercOccupiedNational(CQZCountryID country) const;

    // ---- state -----------------------------------------------------------------------------
    TARQDiplomacyAction _nChosenAction{};
    TARQDiplomacyType _nChosenType{};
    CQZCountryID _nChosenTarget = 0;
    float _vChosenScore = 0.0f;
    CQZDiplomaticEvent* _pDealEvent = nullptr;
    CQZCountryID _nWorstEnemy = 0;
    int _nContestedColony = -1;
    CQZCountryList* _pNationalOccupiers = nullptr;
    CQZCountryID _nAllianceEnemy = 0;
    bool _bAllianceDefensive = false;
    CQZCountryID _nCandidateAllianceEnemy = 0;
    bool _bCandidateAllianceDefensive = false;
    CQZCountryID _nWarTarget = 0;
    float _vWarTargetScore = 0.0f;
    float _vBestWarScore = 0.0f;
    bool _bBestWarColonial = false;
    float _vLastOwnPeaceOfferScore = -1.0f;
    CQZCountryID _nLastOwnPeaceOfferTarget = 0;
    bool _bLastOwnPeaceOfferDemanding = false;
    float _vLastReceivedPeaceOfferScore = -1.0f;
    CQZCountryID _nLastReceivedPeaceOfferSender = 0;
    bool _bLastReceivedPeaceOfferDemanding = false;
    CQZCountryList* _pAccessNeeded = nullptr;
};
