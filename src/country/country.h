#pragma once

#include "country/country_db.h"
#include "country/country_handlers.h"
#include "country/creation_info.h"
#include "country/government.h"
#include "country/ledger.h"
#include "engine/date.h"
#include "engine/list.h"
#include "engine/object.h"
#include "engine/object_id.h"
#include "engine/static_object.h"
#include "events/event_arg_types.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/used_names.h"
#include "script/scripter.h"
#include "world/price.h"

#include <cstdint>
#include <memory>
#include <vector>

class CQZParser;
class CQZUnit;
class CQZLandUnit;
class CQZNavalUnit;
class CQZSelectedUnitList;
class CToken;
class CQZPreferences;
class CQZCulture;
class CQZLeaderTable;
class CQZLeader;
class CQZLosses;
class CDivision;
class CDivisionTemplate;
class CDevelopment;
class CUpgradeTemplates;
class CState;
class CBuilding;
class CTechApplicationProject;
class CTradeDeal;
class CQZLandArea;
class CPop;
class CProvince;
class CQZAlliance;
class CQZPeaceOffer;
class CQZPeaceSide;
struct CQZDiplomaticEventData;
class CQZOwnerArea;
class CIdentity;
class CLSList;
class CPrice;
class CTechnologyApp;
class CParty;
class CReform;

// Goods slots (0 = no good, 1-48) and building types (0-58) that a country tallies.
inline constexpr int kGoodSlots = 49;
inline constexpr int kBuildingTypes = 59;
// Building types that have an efficiency (the RGOs and factories).
inline constexpr int kEfficiencyBuildingTypes = 50;
inline constexpr int kPopResearchTypes = 10;
inline constexpr int kIdeologies = 7;
inline constexpr int kRunningAverages = 11;
// The last real province number.
inline constexpr int kLastProvinceNumber = 2863;
// The flag sprite's frames.
inline constexpr int kFlagFrames = 25;

// Which of a country's developments were done at its last troop upkeep, and until when that
// holds: from `from` until the day before `until` (dates in KeptDoneDevelopments::Order), while
// the country's development mark and its list's place and length stand. With them the manpower
// the others take, in list order. Filled by DailyTroopUpkeep.
struct KeptDoneDevelopments {
    // Most countries deploy what is done within days: more done ones are walked afresh.
    static constexpr int kMost = 6;
    // Room for most countries' orders; with more, their manpower is not kept.
    static constexpr int kMostWaiting = 32;
    // A date's fields as one number that orders as CDate's comparisons do.
    static int32_t Order(const CDate& date)
    {
        return static_cast<int32_t>(date.year) * 65536 + (date.month + 128) * 256 +
               (date.day + 128);
    }
    uint64_t changes = 0;
    const void* data = nullptr;
    uint32_t size = 0;
    int32_t from = 0;
    int32_t until = 0;
    bool known = false;
    bool waitingKept = false;
    uint8_t count = 0;
    uint8_t waiting = 0;
    uint16_t done[kMost] = {};
    float waitingManpower[kMostWaiting] = {};
};

// An identity with a float: an event-chance modifier.
class CIDFloat {
public:
    CQZID _ID = NOID;
    float _vValue = 0.0f;
};

// A running average: adding x makes it average * 0.9 + x * 0.1, counting up to 10.
struct CCheapRunningAverage {
    void Add(float x)
    {
        if (_nCount < 10)
            ++_nCount;
        _vAverage = _vAverage * 0.9f + x * 0.1f;
    }
    float GetAverage() const { return _vAverage; }

    float _vAverage = 0.0f;
    int32_t _nCount = 0;
};

// One budget slider while the automation sets the budget.
struct CBudgetAccount {
    // Moves the proposal towards closing the shortfall (when negative), within its range and
    // the cap; answers what the move gained the balance.
    float SaveMax(float shortfall, float cap);
    // The move itself: the proposal by the amount over the weight, within the range and the
    // cap; answers what it gained the balance (nothing for a weight of 0).
    float AdjustMax(float amount, float cap);

    uint8_t _bIncome = 0; // a tax; otherwise spending or maintenance
    float _vBase = 0.0f;
    float _vCurrent = 0.0f;
    float _vProposal = 0.0f;
    float _vLowest = 0.0f;
    float _vHighest = 0.0f;
    float _vCap = 0.0f;
};

// An RGO worth expanding: its province and score.
struct ExpandInfo {
    int32_t _nProvince = 0;
    float _vScore = 0.0f;
};

// One nation: identity and flag, politics, economy, research, armed forces and diplomacy, the
// values that scripted events change; every country lives in the registry by its number.
class CQZCountry : public CQZStaticObject, public CLScripter, public CQZObj {
public:
    // A country of no number (identity NOID); the registry is not touched.
    CQZCountry();
    // Takes the identity (3, number); the registry is not touched.
    explicit CQZCountry(CQZCountryID number);
    // Leaves the registry when it holds this country, and frees what the country owns.
    ~CQZCountry() override;
    CQZCountry(const CQZCountry&) = delete;
    CQZCountry& operator=(const CQZCountry&) = delete;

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

    // The country's armies and fleets, armies aboard its fleets among them; owned (an army
    // aboard goes with its fleet). Offered what the routing does not name, as is the diplomacy
    // object.
    CList<CQZUnit*> _UnitList;
    // Deletes every unit of the list.
    void DeleteAllUnits();
    // --- end of event routing ---
    virtual void Cleanup() {}
    virtual int Init()
    {
        return 0;
    }
    // Releases what the country holds at the end of a game.
    virtual int Shutdown()
    {
        return 0;
    }

    // The country's block of saved games and scenarios (country_script.cpp).
    CLScript* GetScript() const override;
    int ParseFields(CQZParser& parser) override;
    void SetScript(CLScript*) override {}

    virtual bool IsAI() const
    {
        return false;
    }
    virtual void intializeAI() {}
    // Into the pools, kept within 0 and each pool's cap.
    virtual void AddManPower(float amount);
    virtual void AddLeadership(float amount);

    // Nested writers and readers of the block.
    virtual CLScript* GetModelsScript() const;
    virtual CLScript* GetDivisionModelsScript(int divisionType) const;
    virtual CLScript* GetAllowedDivisionScript() const;
    virtual CLScript* GetAllowedBrigadeScript() const;
    virtual CLScript* GetAllowedBuildingScript() const;
    virtual CLScript* GetBuildingEfficiencyScript() const;
    virtual CLScript* GetRebelSpawnRateScript() const;
    virtual int ParseAllowedDivisions(CQZParser& parser);
    virtual int ParseAllowedBrigades(CQZParser& parser);
    virtual int ParseAllowedBuildings(CQZParser& parser);
    virtual int ParseRebelSpawnRates(CQZParser& parser);
    virtual int ParseBuildingEfficiencies(CQZParser& parser);
    virtual int ParseModels(CQZParser& parser);
    int ParseResources(CQZParser& parser);
    int ParsePopResearchModifiers(CQZParser& parser);
    int ParseAccountEfficiencies(CQZParser& parser);
    // Reads "db\leaders\leaders.<tag>" into the leader table when there is one.
    void ParseHistoricalLeaders(CQZParser& parser);
    // On the host: reads "ai\<name>" over the AI preferences; a missing file changes nothing.
    int LoadAIPrefs(const char* name);

    virtual void AddLandArea(CQZLandArea& area)
    {
        _LandAreas.Append(&area);
    }
    virtual bool RemoveLandArea(CQZLandArea& area)
    {
        return _LandAreas.Remove(&area);
    }

    virtual void DeselectUnit(CQZUnit*) {}
    virtual void RefreshFogOfWar() {}
    virtual void MergeAllRebels() {}
    // The computer opponent's mark that its country fights a civil war.
    virtual void SetAICivilWar() {}

    // --- the day, month and year (country_day.cpp) ---
    // A computer country's daily automation, in its order.
    void RunAIAutomation();
    // The diplomacy sprites, the player's shield and small flag, and the units' sprites anew.
    void InitSprites();
    // --- end of the day ---

    // --- new countries (country_creation.cpp) ---
    // What a party of a new number scores against the ruling party it replaces: 1 when
    // active, plus 100 for the same ideology or else 10 for a close one.
    static int InheritedPartyScore(const CParty& party, const CParty& ruling);

    // --- revolts (revolts.cpp) ---
    // On the host, daily: revolts, desertion, countries formed from rebel-held provinces, and
    // the revolution when the rebels hold the capital long enough or most of its continent.
    void RevoltServer();
    // On the host: the revolt check of every province the country controls, and desertion.
    void DoRevoltCheck(CQZCountry* country);
    void RevoltCheck(CProvince& province);
    void RevoltPop(CPop* pop, CQZCountry* receiver, CProvince& province);
    // A rebel division of that culture and type in the province; nothing under the no-revolts
    // cheat or for province 0.
    void CreateRevolt(int province, QZCultureType culture, TARQDivisionType type);
    // At most one country a call; answers whether it made one.
    bool CreateCountriesFromRevolts(bool fullRevolution);
    void DefectProvince(CProvince& province);
    void PerformDefectionOfProvince(CQZCountry* receiver, CProvince& province);
    void FullRevolution();
    // Monthly: a scripted change for a constitution or party system that does not fit.
    void SpawnConstitutionChange();
    void SpawnPartySystemChange();
    virtual void ChangeTreasury(float amount, bool)
    {
        _vCash += amount;
    }
    virtual void ConsiderCallAllies(CQZCountryID, DynamicID, DynamicID, bool) {}

    // --- division models and upgrade templates (country_models.cpp) ---
    // The construction values of the allowed types and buildings.
    void ReadUpgradeTemplates();
    // The world's template of the type at that model, the type's first when there are fewer.
    static CDivisionTemplate* FindTemplate(TARQDivisionType type, int model);
    // The highest unlocked model of the type; -1 when none.
    int GetLatestDivisionModel(TARQDivisionType type) const;
    CDivisionTemplate* FindBestTemplate(TARQDivisionType type) const;
    // Unlocks the model, keeping the list in descending order.
    void AddNewDivisionModel(TARQDivisionType type, int model);
    // The world's brigade template of the brigade model in use.
    CDivisionTemplate* FindExtra(TARQDivisionExtra extra) const;
    CDivisionTemplate* FindUpgradeTemplate(TARQDivisionType type) const;
    CDivisionTemplate* FindUpgradeExtra(TARQDivisionExtra extra) const;
    // --- end of division models ---
    // Fills the two military-need vectors.
    void SetMilneed();
    // The country's analysis: economic vectors, modes, wanted forces and war figures.
    void AnalyseEco();
    void DetermineMode();
    bool IsThreatened() const;
    void DetermineConstructionMode();
    int CalcDesiredArmySize() const;
    int CalcDesiredNavySize() const;
    float CalcDesperation() const;
    float CalcDeficit() const;
    int CalcCBWorth(int province) const;
    // Fills the military planning fields.
    void RecalcMilitaryNeeds();
    // Only the counts of it (_nArmyCount, _nNavyCount, _nCountedDivisions): what the day reads
    // before the armament's own RecalcMilitaryNeeds, not the wanted sizes and the wishes.
    void RecalcMilitaryCounts();
    // How much more war the country can bear, 0 to 100.
    int CalcCapacityForWar() const;
    // How acceptable the deal is to the other country, 0 to 100. Each list has 5 entries; an
    // entry of 0 or less is empty. Given passes from this country to the other.
    int CalcDiploDealSweetness(CQZCountry* other, float moneyGiven, float moneyAsked,
                               const int* provincesGiven, const int* provincesTaken,
                               const int* claimsGiven, const int* claimsTaken, const int* techGiven,
                               const int* techTaken) const;
    // The month's analysis: nothing to do.
    void Analyze() {}

    // --- economic automation (country_automation_eco.cpp) ---
    void AutoSliders();
    void AutoFactory();
    void AutoOpenCloseFactories();
    void AutoExpandRGO();
    void AutoAssignToRGO();
    void AutoAssignToFactories();
    void AutoMoveWorkers();
    // Called with capitalist true by a province whose capitalists build; built tells whether a
    // railroad was started.
    void AutoRailroad(bool& built, bool capitalist);
    void AutoFort();
    void AutoAssignConvoys();
    void AutoConvert();
    void AutoMakeCapitalists();
    // --- automatic trade, political, colonial and military automation
    // (country_automation_trade.cpp, country_automation_politics.cpp) ---
    // The standing orders to the world market from what the economy needs.
    void AutoTrade();
    void AutoReform();
    void ConsiderReform(QZReformType type, int level, const float* weights);
    // The world's record of the present level of the reform, and of a given level; null when
    // the tables lack it.
    CReform* MapCurrent(QZReformType type) const;
    static CReform* MapReform(QZReformType type, int level);
    void AutoResearch();
    void AutoColonize();
    void AutoClaimColonies();
    void AutoMakeState();
    void AutoCheckColonialRival();
    void AutoCreateLeaders();
    void AutoAssignLeaders();
    void AutoMakeSoldiers();
    void AutoRemoveSoldiers();
    // Sends the division into the unit of the country, as the identity form does.
    virtual void AddDivision(CQZUnit* unit, CDivision* division);

    // --- armed forces (country_forces.cpp) ---
    CQZLandUnit* ConstructArmy(int province, const DynamicID& id, CDate date, const CQZID& leader,
                               const DynamicID&, const CQZID& agent);
    CQZNavalUnit* ConstructFleet(int province, const DynamicID& id, CDate date, const CQZID& leader,
                                 const DynamicID&, const CQZID& agent);
    virtual int DeleteUnit(const DynamicID& id);
    // This country folds the target into itself; flag: a peaceful annexation, whose units,
    // divisions and developments pass whole. Annexing oneself dissolves the country.
    void Annex(CQZCountryID target, bool flag);
    // The names that the unit server's index counts leave or join the country.
    static void ForgetName(const CDivision& division);
    static void RenameDivision(const CDivision& division);
    void ForgetNames(const CQZUnit& unit);
    void LearnNames(const CQZUnit& unit);
    // The annexation's end of R's alliances, wars and treaties.
    void LeaveDiplomacy(CQZCountryID r);
    // Set while an annexation runs: a nested one returns at once.
    static bool inannex;
    // A peace will annex the country: occupied provinces are not handed back to it.
    bool _bAnnexationMark = false;
    // Annexed and out of the registry, waiting to be freed once no handler or walk of the
    // object lists can still reach it; it answers no event meanwhile.
    bool _bAnnexed = false;
    // Frees the annexed countries (after the outermost event, and when the registry resets).
    static void FreeAnnexed();
    // A country freed by another owner is no longer waiting.
    static void ForgetAnnexed(const CQZCountry* country);
    // The pool of divisions without a unit.
    bool IsInPool(const CDivision* division) const;
    // Out of the pool, no longer owned by it; null when it was not there.
    CDivision* TakeFromPool(CDivision* division);
    void PutInPool(CDivision* division);
    // Out of its unit or pool, and deleted.
    static void DeleteDivision(CDivision* division);
    // The kill rule: the manpower back, prestige lost for some ships, the division deleted.
    void KillDivisionNow(CDivision* division, bool flag);
    // A new ship of the type scraps one idle old one.
    void ScrapOldShip(int type);
    // --- division permission tests (country_division_tests.cpp) ---
    bool IsDivisionTypeAllowed(TARQDivisionType type) const;
    bool HasModel(TARQDivisionType type, int model) const;
    static bool CanAttach(TARQDivisionExtra brigade, TARQDivisionType type);
    bool CanUpgrade(const CDivision* division) const;
    bool CanReinforce(const CDivision* division) const;
    bool CanMerge(const CQZSelectedUnitList* selection) const;
    // May set the development's home province, or clear the division's location, as it asks.
    bool IsLegalDeployment(CDevelopment* development, int province);
    bool IsLegalDeployment(CDivision* division, int province);
    // One entry per culture.
    void BuildAvailableDivisionInfo(float* table) const;
    void BuildCurrentDivisionInfo(int* table) const;

    // Into the leader pool (out of the leader table), commanding nothing.
    void SendLeaderToPool(CQZLeader* leader);
    // The unit's commander, if any, goes to the pool.
    void TakeCommander(CQZUnit& unit);

    // Small queries.
    CQZCountryID GetNumber() const
    {
        return static_cast<CQZCountryID>(GetID().number);
    }
    const char* GetTag() const
    {
        return _szTag;
    }
    bool IsSatellite() const
    {
        return _pDiplomacy->_nSatellite != 0;
    }
    bool IsDominion() const
    {
        return _pDiplomacy->_nDominion != 0;
    }
    bool IsAllied(CQZCountryID other) const
    {
        return _pDiplomacy->AreWeAllied(other);
    }
    bool IsFriend(CQZCountryID other) const;
    bool IsEnemy(CQZCountryID other) const;
    bool AmIAtWar() const
    {
        return _pDiplomacy->_bAtWar;
    }
    // The military alliance with that country, or none.
    CQZAlliance* GetAllianceWith(CQZCountryID other) const
    {
        return _pDiplomacy->GetMilitaryAllianceWith(other);
    }

    // Diplomatic and war permission tests.
    bool CanWeSendDiplomats(CQZCountryID other) const;
    bool DoWeHaveTruce(CQZCountryID other) const;
    static bool IsRealCountry(CQZCountryID number)
    {
        return number != 0 && number != 296;
    }
    virtual bool CanWeDeclareWar(CQZCountryID target, bool force) const;
    virtual bool CanWeDeclareColonialWar(CQZCountryID target, bool force) const;
    bool CanWeHonorAlliance(CQZCountryID enemy, CQZCountryID) const;
    // A peace offer to the enemy of a war we fight: none of its shape is pending, and a
    // diplomat may go to the receiver (the other country, else the leader of its side).
    bool CanWeOfferPeace(CQZCountryID enemy) const;
    bool CanOfferPeace(CQZCountryID from, CQZCountryID to, CQZAlliance* ourSide,
                       CQZAlliance* theirSide, const DynamicID& war) const;
    // True when a pending offer of the war covers the same parties, and when the offer would
    // not be ours to make.
    bool IsPeaceOfferBetween(CQZCountryID country, CQZCountryID other, CQZAlliance* ourSide,
                             CQZAlliance* theirSide, const DynamicID& war) const;
    bool CanLeaveAlliance(CQZAlliance* alliance) const;
    bool CanJoinAlliance(CQZAlliance* alliance) const;
    bool CanInviteToAlliances(CQZCountryID other) const;
    bool CanInviteToOneOfOurAlliances(CQZCountryID other) const;
    bool CanWeAnnex(CQZCountryID target) const;
    bool CanWeAnnexFromWar(CQZCountryID target) const;
    // The country may be given that invention: it lacks it and could research it now.
    bool CanTradeForTech(const CTechnologyApp* tech) const;
    // Counted countries are appended to `counted` when it is given.
    float GetAlliedMilitaryScore(CQZCountryList* counted, CQZCountryID exception, bool notDefensive,
                                 bool useSecond, bool useThird) const;
    bool CanPerformDiplomaticAction(TARQDiplomacyAction action, TARQDiplomacyType type,
                                    CQZCountryID target) const;
    bool HasColonies() const;
    // At war, and on a side of a great war.
    bool IsInGreatWar() const;
    // Appends every country that a release of this country's provinces could create now.
    void BuildPossibleVassalList(CQZCountryList& list) const;
    bool CanLiberateVassals() const;
    float CalcDeclareWarPrestigeLoss(CQZCountryID target) const;
    float GetAppliedBadBoy() const;
    // The right of the country's armies, or of its fleets when naval, to enter the province.
    bool HaveAccess(const CProvince& province, bool naval) const;
    // The province supplies the country's armies.
    bool IsProvinceSupplyForUs(const CProvince& province) const;

    // Diplomatic commands and the state changes their handlers make.
    void DeclareWar(CQZCountryID target, bool colonial);
    void OfferPeace(CQZPeaceOffer* offer);
    void AcceptPeace(CQZCountryID from, const DynamicID& offer);
    void DeclinePeace(CQZCountryID from, const DynamicID& offer);
    void RequestCallAllies(CQZCountryID enemy, const DynamicID& side, const DynamicID& war);
    void HonorAlliance(const DynamicID& alliance, const DynamicID& side, const DynamicID& war,
                       CQZCountryID enemy, CQZCountryID caller);
    void DisHonorAlliance(const DynamicID& alliance, const DynamicID& side, const DynamicID& war,
                          CQZCountryID enemy, CQZCountryID caller);
    void HonorGuarantee(const DynamicID& alliance, const DynamicID& side, const DynamicID& war,
                        CQZCountryID enemy, CQZCountryID caller);
    void DisHonorGuarantee(const DynamicID& alliance, const DynamicID& side, const DynamicID& war,
                           CQZCountryID enemy, CQZCountryID caller);
    void GiveControl(CQZUnit* unit, CQZCountry* to);
    void OfferAlliance(CQZCountryID target, bool defensive, CQZCountryID exception);
    void InviteToJoinAlliance(const DynamicID& alliance, CQZCountryID target, bool defensive,
                              CQZCountryID exception);
    void JoinAlliance(const DynamicID& alliance, CQZCountryID inviter);
    void AllowToJoinAlliance(const DynamicID& alliance, CQZCountryID applicant);
    void DeclineAlliance(const DynamicID& alliance, CQZCountryID inviter);
    void DeclineToJoinAlliance(const DynamicID& alliance, CQZCountryID applicant);
    void DissolveAlliance(const DynamicID& alliance, bool flag);
    void AskForMilitaryAccess(CQZCountryID other);
    void AcceptMilitaryAccess(CQZCountryID other);
    void DeclineMilitaryAccess(CQZCountryID other);
    void CancelMilitaryAccess(CQZCountryID other);
    void RevokeMilitaryAccess(CQZCountryID other);
    void AskForNavalAccess(CQZCountryID other);
    void AcceptNavalAccess(CQZCountryID other);
    void DeclineNavalAccess(CQZCountryID other);
    void CancelNavalAccess(CQZCountryID other);
    void RevokeNavalAccess(CQZCountryID other);
    void Guarantee(CQZCountryID other);
    void LiberateVassal(CQZCountryID nation, bool units, bool vassal);
    void AcceptAnnexation(CQZCountryID offerer);
    void DeclineAnnexation(CQZCountryID offerer);
    void PerformDiplomaticAction(TARQDiplomacyAction action, TARQDiplomacyType type,
                                 CQZCountryID target, bool flag, CQZCountryID exception,
                                 QZContinent continent);
    void OfferDeal(CQZCountry* to, float first, float second, int* a, int* b, int* c, int* d,
                   int* e, int* f);
    void AcceptTrade(CQZDiplomaticEventData* offer);
    void DeclineTrade(CQZDiplomaticEventData* offer);
    void AcceptExclusionAct(CQZCountry* from, QZContinent continent);
    void DeclineExclusionAct(CQZCountry* from, QZContinent continent);
    void AcceptColonyStop(CQZCountry* from, QZContinent continent);
    void DeclineColonyStop(CQZCountry* from, QZContinent continent);
    void AcceptMilitaryControl(CQZCountryID from);
    void ClaimColony(QZArea area);
    virtual void SendDiplomaticEvent(CQZEvent* event, CQZCountryID other);
    void SetAtWar(CQZCountryID enemy);
    void SetAtPeace(CQZCountryID other);
    void SeperatePeace(CQZPeaceSide* ours, CQZPeaceSide* theirs);
    void SecedeOccupiedProvince(CQZCountryID from, CQZCountryID to);
    void GiveBackOccupiedProvince(CQZCountryID occupier, CQZCountryID owner);
    void AddToAlliance(const DynamicID& alliance, CQZCountryID country, bool recompute);
    void RefreshWindows();
    // Only answers whether this machine is the host.
    bool MoveAllUnitsToFriendlyProvinces(CQZCountryList*);
    void RescheduleWarscoreDetoriation(CQZCountryID) {}
    // Ends the war with the other country for this one alone.
    void RemoveFromWar(CQZCountry* other, bool giveBack, bool secede);
    // The clean-up after a war ends for the country: battles that no longer hold end, and
    // occupations just begun where no enemy stands are cleared.
    void AfterWarPeace();
    // This country becomes the satellite or dominion of the overlord, ending its own ties; a
    // satellite made by a peace first gives up the overlord's cores (never its capital).
    void BecomeVassalOf(CQZCountry& overlord, bool satellite, bool takeCores);
    // The proposer's accepted deal: money, provinces, claims and technologies change hands.
    void AcceptDeal(CQZCountry& proposer, const CQZDiplomaticEventData& record);
    void InternalModifyRelation(CQZCountryID other, float change);
    void InternalModifyFrustration(CQZCountryID other, float change);
    // Every country 1 to 296 that IsAllied accepts, ascending; the country keeps the list.
    CQZCountryList* GetAllies();
    bool IsLocal() const;
    bool IsWuss() const
    {
        return false;
    }
    int GetDifficultyModifier() const;
    int GetCurrentRank() const;
    int GetCurrentIndustrialRank() const;
    int GetCurrentMilitaryRank() const;
    int GetCurrentPrestigeRank() const;
    bool IsGreatPower() const
    {
        return GetCurrentRank() < 8;
    }
    // The country whose unit graphics this one uses.
    CQZCountryID GetUnitNationality() const
    {
        return CCountryDB::Get(GetNumber())._nUnitNationality;
    }
    int32_t GetActingCapital() const
    {
        return _nCapital;
    }
    // The owner area of the capital province.
    const CQZOwnerArea* GetHomeArea() const;
    // Both provinces lie in areas joined by a route that this country may walk.
    bool HaveAreaPath(int fromProvince, int toProvince);
    int GetPrimaryCulture() const;
    CQZUnit* GetUnit(const DynamicID& id) const;
    float GetTaxEfficiency() const;
    // The share of an import's price the country pays, by its ruling party's economic policy.
    float GetImportCostFraction() const;
    // The ruling party's policy of a kind (0 economic to 4 war); -1 without a ruling party.
    int GetRulingPolicy(int kind) const;
    bool AcceptsCulture(int culture) const;
    // Its control entry is 0.
    bool IsComputerControlled() const;

    // Small changes.
    void AddPrestige(float amount)
    {
        _vPrestige += amount;
    }
    bool AddPrestigeAndModify(float amount, bool colony, bool sameCulture, bool defence);
    void AddIncome(IncomeType type, float amount);
    void AddExpense(ExpenseType type, float amount);
    int AddResource(int good, float amount);
    void AddWarExhaustion(float amount);
    void SetTag(const char* tag);
    void SetFlagNameExtension(const char* extension);
    // "gfx\map\flags\<tag><extension>.bmp" and the shield's; one static buffer each, overwritten
    // by the next call.
    static const char* GetFlagName(CQZCountryID number);
    static const char* GetShieldName(CQZCountryID number);

    // --- derived values and ranks (country_derived.cpp) ---
    // A capital of 0 becomes 399; a capital the country does not own becomes its first
    // province.
    void SetCapital();
    // (Commerce and industry technologies + 1) / 61.
    void CalculateTechIndAndEcoLevel();
    float GetTechIndAndEcoLevel() const
    {
        return _vEcoLevel;
    }
    // Land part plus naval part, each at least 0.1.
    float CalcMilitaryScore();
    // The flag leaves out the debt term.
    float CalcIndustrialScore(bool withoutDebt);
    // Map distance of two provinces over the wrapping map, in hundreds of pixels.
    static float GetDistance(int a, int b);
    // The capitals' distance to every country; 9999 where there is none.
    void CalculateDistances();
    // The owners of the national provinces, the neighbours, their border weights and the
    // home ports.
    void RefreshKnowledge();
    // The monthly drift of every relation toward its target.
    void MakeJealousNeighbours();
    // The party's share of the votes, 0 to 1.
    float CalcPartySupport(const CQZID& party) const;
    // The party best matching the ideology; NOID when none.
    CQZID FindPartyByIdeology(int ideology) const;
    // The manpower of the soldier pops less what the divisions and developments took; the
    // leadership of the officer pops, at least an officer's cost.
    void CalcMaxManPower();
    // Groups owned provinces without a state into the state of their area, or a new one.
    void GenerateStates();
    // The field a reform or constitution code sets; null for another code.
    int32_t* EnumField(int code);
    // On the host: scores the active parties and sends the election's results.
    void DecideElection();
    // The owned, controlled port with the most pops; 0 when none. The home form looks only
    // in the home area.
    int GetGoodPort() const;
    int GetGoodHomePort() const;
    // The provinces of the land areas abroad that have a harbour.
    float GetShipsNeeded() const;
    // The share of the ships needed that the convoys provide, at most 1.
    float GetSeaEfficiency() const;
    // The monthly payments of the indemnity treaties in which this country pays.
    void PayWarIndemnities();
    // A new list (the caller's) of the researched technologies that the other country lacks
    // and may take, in research order.
    CList<CQZID>* GetGivableTechs(CQZCountryID other) const;
    // The working levels of the factory types.
    int GetTotalNumberOfFactories() const;
    // --- end of derived values ---

    // --- budget (country_income.cpp) ---
    // The slider limits of the ruling party; a computer country keeps the defaults.
    float GetMinTax() const;
    float GetMaxTax() const;
    float GetMinSocial() const;
    float GetMaxSocial() const;
    float GetMinDefense() const;
    float GetMaxDefense() const;
    float GetMinTariffs() const;
    float GetMaxTariffs() const;
    // Clamps the taxes, social, defence and tariff sliders to their limits, police and
    // education to 0..1.
    void LimitSliders();
    // The pops' research points, per accepted head, times the factor.
    float CalcMonthlyRP(float factor);
    // The research cost factor of the monthly research points.
    float GetTechSizeMod();
    // Recounts the owned provinces' population by workforce type, plain and weighted.
    void CalcPopSize();
    // The day's taxes, bond yield and interest, which the day handler books before the income
    // process.
    void BookDailyTaxes();
    // The daily pass: spending, prestige, literacy, the pops' day and their statistics,
    // manpower, leadership and research points.
    void IncomeProcess();
    // On the host: the daily roll that builds and removes corruption buildings.
    void UpdateCorruptionBuildings();
    void PayTroopMaintenance();
    float GetArmyMaintenance() const;
    float GetNavyMaintenance() const;
    // The same at another maintenance level, which the budget previews without touching ours.
    float GetArmyMaintenance(float level) const;
    float GetNavyMaintenance(float level) const;
    // Daily cost of each spending slider at level 1.
    float GetPoliceBaseCost() const;
    // The police's base cost from the provinces' summed share.
    float PoliceBaseCost(float provinces) const;
    float GetEducationBaseCost() const;
    float GetMilitaryBaseCost() const;
    // Both of them in one walk over the pops.
    void GetPopBaseCosts(float& education, float& military) const;
    // Twice the reforms' monthly cost: the expansion reads the stored cost, the base edition
    // computes it on every call.
    float GetSocialBaseCost() const;
    // The current reforms' monthly cost, computed and never stored.
    float GetMonthlyReformsCost() const;
    // Stores that cost for the expansion; the base edition stores nothing.
    void CalcMonthlyReformsCost();
    // Influence gained a day, and its breakdown for the rollover help (one shared buffer).
    float CalcDailyDI() const;
    const char* GetMonthlyDIDesc() const;
    float GetLeaderShipImprovement() const;
    float GetManpowerImprovement() const;
    // A month's literacy change at that education slider.
    float GetLiteracyChange(float education) const;
    // 1 when the country is among the three of the largest defence spending, else 0.
    float GetPrestigeFromDefenseSpending() const;
    int GetMonthlyExtraTransports() const;
    float GetNumberOfPops() const;
    // Whether the country may put the pop to work in the building, or take it out.
    bool CanAddWorker(const CBuilding* building, const CPop* pop) const;
    bool CanRemoveWorker(const CBuilding* building, const CPop* pop) const;
    // --- domestic and military permission tests (country_questions.cpp) ---
    // A reform to a level: the Desc form gives null when allowed, else the refusal's text.
    const char* CanReformVotingRightsDesc(int level) const;
    const char* CanReformPressRightsDesc(int level) const;
    const char* CanReformPoliticalPartiesDesc(int level) const;
    const char* CanReformTradeUnionsDesc(int level) const;
    const char* CanReformPublicMeetingsDesc(bool allow) const;
    // A social reform from its current level to another.
    const char* CanReformSocialDesc(int current, int level) const;
    bool CanReformVotingRights(int level) const;
    bool CanReformPressRights(int level) const;
    bool CanReformPoliticalParties(int level) const;
    bool CanReformTradeUnions(int level) const;
    bool CanReformPublicMeetings(bool allow) const;
    bool CanReformMinimumWages(int level) const;
    bool CanReformSafetyRegulations(int level) const;
    bool CanReformHealthCare(int level) const;
    bool CanReformUnemploymentSubsidies(int level) const;
    bool CanReformPensionFunds(int level) const;
    bool CanReformMaximumWorkhours(int level) const;
    bool CanHoldElections() const;
    // Fewer than nine whole months since the campaign began.
    bool HasElectionCampaign() const;
    bool CanWeHoldElection() const;
    bool CanWeChangeRulingParty(int party) const;
    bool CanBanParty(const CQZID& party) const;
    bool CanAllowParty(const CQZID& party) const;
    bool CanPayLoan() const;
    bool CanGetLoan() const;
    bool CanAddShipsToConvoy(float steamers, float clippers) const;
    bool CanMobilize() const;
    // Both kinds cost the same.
    bool CanCreateLeader(bool general) const;
    bool CanDecreaseMobilization() const;
    bool CanDeMobilize() const;
    // The pops of the non-colonial provinces, limited by the war policy.
    int GetMaxMobPool() const;
    bool CanIncreaseMobilizationWarPolicy() const;
    // The manpower a soldier pop of that size stands for.
    float GetSizeForManPower(float size) const;
    static bool IsLegalConversion(int from, int to);
    CProvince* GetCapitalProvince() const;
    // `free`: the expansion then asks no cost; the base edition always does.
    bool CanConvertPop(const CPop* pop, int target, const CProvince& province, bool free) const;
    bool CanBuildFactory(int type, int province) const;
    // The units the country may still build in the province; none are counted.
    int GetProvincialLimit(int) const
    {
        return 0;
    }
    // The province is not looked at.
    bool CanAffordFactory(int type, int province, bool withCash) const;
    bool CanExpandFactory(const CBuilding* building) const;
    bool CanIncreaseMobilization() const;
    // An infantry template's price without cash and manpower, times the mobilisation size.
    CPrice GetIncreaseMobCost() const;
    bool CanGrantStatehood(const CProvince& province) const;
    // Never null; one shared buffer, overwritten by the next call.
    const char* CanGrantStatehoodDesc(const CProvince& province) const;
    bool HaveResearched(const CTechnologyApp* technology) const;
    // --- province works and colonies (country_colonisation.cpp) ---
    CPrice GetProvinceProjectCost(CQZProvinceProject type, int province) const;
    CPrice GetRailRoadExpansionPrice(const CProvince& province) const;
    CPrice GetNavalBaseExpansionPrice(const CProvince& province) const;
    bool CanStartProvinceProject(CQZProvinceProject project, int province, bool cashCounts,
                                 bool free, bool rangeTest) const;
    bool CanExpandRailroad(const CProvince& province, bool cashCounts, bool free) const;
    bool CanExpandNavalBase(const CProvince& province, bool cashCounts, bool free) const;
    bool CanBuildColonyLifeRating(const CProvince* province) const;
    // Range gets the shortest sea route from one of the country's ports less its harbour's reach.
    bool CanBuildColonyRange(float& range, const CQZCountry* country,
                             const CProvince* province) const;
    // Claims in at most five areas.
    bool CanBuildColonyNumbers(const CProvince* province) const;
    bool CanBuildColonyPrestige(QZArea area, const CQZCountry* country, bool& contested) const;
    // The unowned provinces of the area may become this country's colony.
    bool CanWeClaimColony(QZArea area) const;
    // --- end of permission tests ---
    // Ask the investment server to hire or release the pop.
    void AddWorker(const CBuilding* building, const CPop* pop);
    void RemoveWorker(const CBuilding* building, const CPop* pop);

    // --- domestic and military commands (country_commands.cpp) ---
    // Each builds one event and posts it; nothing changes until a handler applies it. A null
    // object sends nothing.
    void ReformVotingRights(REFVotingRights option);
    void ReformPressRights(REFPressRights option);
    void ReformPoliticalParties(REFPoliticalParties option);
    void ReformTradeUnions(REFTradeUnions option);
    void ReformPublicMeetings(bool allowed);
    void ReformMaximumWorkhours(REFMaximumWorkhours option);
    void ReformMinimumWages(REFSocialReform level);
    void ReformSafetyRegulations(REFSocialReform level);
    void ReformHealthCare(REFSocialReform level);
    void ReformUnemploymentSubsidies(REFSocialReform level);
    void ReformPensionFunds(REFSocialReform level);
    void ChangeRulingParty(int party);
    void BanParty(const CQZID& party);
    void AllowParty(const CQZID& party);
    void StartElection();
    // Only the host's copy of the country holds the election.
    void HoldElection();
    void SetGodMode(bool on);
    void ChangeTax(float rich, float middle, float poor);
    void SetTariff(float tariff);
    // Always asks to repay 100.
    void PayLoan();
    void ChangeProduction(float consumer, float supply, float research, float production);
    void ChangeCredit(float first, float second, float third, float fourth);
    void ChangeMaintenance(float land, float naval);
    void SetTrade(CQZResource good, bool flag, float first, float second, float third);
    // The last flag (the host builds it free) is the expansion's: the base edition always
    // sends false.
    void BuildFactory(QZBuildingType type, int province, bool flag);
    void ExpandFactory(const CBuilding* building);
    void DestroyBuilding(const CBuilding* building);
    void FreezeBuilding(const CBuilding* building);
    void UnFreezeBuilding(const CBuilding* building);
    void ExpandRailroad(const CProvince& province, bool first, bool second);
    // Request 293 to the investment server. The base edition's carries the second flag alone.
    static CQZEvent* NewRailroadRequest(int province, bool first, bool second);
    void ExpandNavalBase(const CProvince& province, bool flag);
    // The railroad goes as a railroad expansion, any other project as a province project.
    void StartProvinceProject(CQZProvinceProject project, int province, bool flag);
    void GrantStatehood(const CProvince& province);
    void ConvertPop(const CPop* pop, QZWorkforceType type, bool flag);
    void SplitPop(const CPop* pop);
    void AddShipsToConvoy(float steamers, float clippers);
    void StartProject(const CQZID& technology, bool flag);
    void PrioProject(const CQZID& project);
    void Mobilize();
    void DeMobilize();
    void IncreaseMobilization();
    void DecreaseMobilization();
    void CreateLeader(bool flag);
    void ReplaceLeader(const DynamicID& unit, const CQZID& leader);
    // A leader who commands a unit stays.
    void DismissLeader(CQZLeader* leader);
    // Sent through the division's owner: a player's decision for his country.
    void NameDivision(const CDivision* division, const char* name);
    void StartDevelopment(const CQZID& id, TARQDivisionType type, TARQDivisionExtra extra,
                          int location, const CDate& date, const char* name, int model,
                          QZCultureType culture, QZDivisionQuality quality);
    // Without a unit the development gets a new unit identity.
    void DeployDevelopment(const CDevelopment* development, int province, const CQZUnit* unit);
    void DeployToPool(const CDevelopment* development);
    void CancelDevelopment(const CQZID& development);
    void PrioDevelopment(const CQZID& development);
    void CancelConstruction(const CQZID& construction);
    void CreateDivision(const DynamicID& id, TARQDivisionType type, TARQDivisionExtra extra,
                        int first, int second, QZCultureType culture, QZDivisionQuality quality,
                        int third, float strength, const DynamicID& unit, bool flag);
    void AddDivision(const DynamicID& unit, const CDivision* division);
    void AddDivision(const DynamicID& unit, const DynamicID& division);
    void RemoveDivision(const CDivision* division);
    void KillDivision(const CDivision* division, bool flag);
    void ReinforceDivision(const CDivision* division);
    void CreateArmy(const DynamicID& id, int province);
    void CreateFleet(const DynamicID& id, int province);
    // The first selected unit stays; each other one is merged into it, in list order.
    void Merge(const CQZSelectedUnitList* selection);
    void DemobilizeUnit(const CQZUnit* unit);
    // --- end of commands ---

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

    // Industrial plus military score plus a share of a positive prestige.
    float CalcRankingScore() const;

    CQZDipRelation& GetRelation(CQZCountryID other)
    {
        return _pDiplomacy->_Relations[other];
    }

    // Every country by its number, 0 to 296; null where none exists.
    static CQZCountry* _pCountry[kCountryCount];

    // Empties the registry for a new game (the game's object list owns the countries).
    static void InitCountryArray();
    // Creates the country of that number with the class its control value asks for, enters it
    // in the registry and at the head of the game's object list. Null for a number outside
    // 0 to 296.
    static CQZCountry* ConstructCountry(CQZCountryID number);

    // Identity and display.
    char _szTag[8] = {};
    char _szFlagName[256] = {}; // "flagname": appended to the tag in flag and shield names

    // Diplomacy and war.
    std::unique_ptr<CQZDiplomacy> _pDiplomacy;
    float _vPrestige = 0.0f;
    float _vInfluence = 2.0f;
    float _vBadboy = 0.0f;
    float _vWarExhaustion = 0.0f; // 0 to 10
    CQZCountryList _Defeated;
    CDate _LastPeace; // "lastpeace"
    CDate _LastWar;   // "war"
    CDate _DiplomaticDates[kCountryCount];
    CDate _WarDates[kCountryCount];
    uint8_t _bNationalOwners[kCountryCount] = {};
    uint8_t _bControl[kCountryCount] = {};
    uint8_t _bNeighbour[kCountryCount] = {};
    float _vBorderWeight[kCountryCount] = {};
    float _vCapitalDistance[kCountryCount] = {};
    int32_t _nHomePorts = 0;
    std::unique_ptr<CQZCountryList> _pAllies;
    CQZCountryID _nCivilWar = 0;

    // Politics.
    QZGovernment _nGovernment = GOVERNMENT_MONARCHY;
    QZExecutiveDesignation _nExecutiveDesignation = QZExecutiveDesignation(1);
    QZPartySystem _nPartySystem = QZPartySystem(1);
    QZNationalValue _nNationalValue = QZNationalValue(1);
    CQZID _RulingParty = NOID;
    CIdentity* _pRulingParty = nullptr;
    // The identities of the country's parties ("dormant_parties").
    CList<CQZID> _Parties;
    CList<CQZID> _BannedParties;
    CList<CQZID> _WokenParties;
    CList<CQZID> _SleptParties;
    CList<CQZID> _DoubleVotingParties;
    CDate _LastCampaignStart{1, 1, 1835};
    int32_t _nVotingRights = 0;
    int32_t _nPressRights = 0;
    int32_t _nPoliticalParties = 1;
    int32_t _nTradeUnions = 0;
    uint8_t _bPublicMeetings = 0;
    int32_t _nMaximumWorkhours = 0; // a level, 0 to 4
    int32_t _nMinimumWages = 0;
    int32_t _nSafetyRegulations = 0;
    int32_t _nHealthCare = 0;
    int32_t _nUnemploymentSubsidies = 0;
    int32_t _nPensionFunds = 0;
    uint8_t _bNationalTrauma = 0;
    uint8_t _bRevanchism = 0;
    uint8_t _bSeparatism = 0;
    bool _bPrimitive = false;
    bool _bSlaves = false;
    bool _bSocialAnthropology = false;
    bool _bVoteOnIdeology = true;
    CQZEstablishment _nEstablishment = ESTABLISHMENT_TRADITIONAL_ACADEMIC;
    float _vLiteracy = 0.02f;
    float _vPlurality = 0.0f;
    float _vRevolt = 0.0f;
    int32_t _nRevoltRisk = 0;
    CDate _RevoltRiskDate;
    int32_t _nAutoReform = -1; // the automation's reform; none
    uint8_t _bGodMode = 0;

    // Economy.
    float _vCash = 0.0f;
    float _vManpower = 0.0f;
    float _vLeadership = 0.0f;
    float _vMaxManpower = 0.0f;
    float _vMaxLeadership = 0.0f;
    float _vTransports = 0.0f;
    std::unique_ptr<CLedger> _pLedger;
    float _vResources[kGoodSlots] = {};
    // Today's goods: produced, building demand and consumption, sold to and bought from the
    // world market.
    float _vProducedToday[kGoodSlots] = {};
    float _vBuildingDemand[kGoodSlots] = {};
    float _vBuildingConsumption[kGoodSlots] = {};
    float _vSoldToday[kGoodSlots] = {};
    float _vBoughtToday[kGoodSlots] = {};
    // The goods part of the wanted-goods vector.
    float _vWantedGoods[kGoodSlots] = {};
    // Summed size of the producing buildings and count of idle ones, by type.
    int32_t _nBuildingSize[kBuildingTypes] = {};
    int32_t _nIdleBuildings[kBuildingTypes] = {};
    float _vAccountEff[kAccounts] = {1.0f, 1.0f, 1.0f, 1.0f};
    float _vConsumer = 0.4f;
    float _vSupply = 0.2f;
    float _vResearch = 0.2f;
    float _vProduction = 0.2f;
    float _vRichTax = 0.33f;
    float _vMiddleTax = 0.33f;
    float _vPoorTax = 0.33f;
    float _vRich = 0.0f;
    float _vMiddle = 0.0f;
    float _vPoor = 0.0f;
    float _vRichStrata = 1.0f;
    float _vMiddleStrata = 1.0f;
    float _vPoorStrata = 1.0f;
    float _vEducation = 0.5f;
    float _vPolice = 0.5f;
    float _vSocial = 0.5f;
    float _vDefense = 0.5f;
    float _vTariff = 0.0f;
    float _vLoan = 0.0f;
    float _vStateBonds = 0.0f;
    // What the country's pops bought today that a tariff could be raised on.
    float _vTariffBase = 0.0f;
    // The owned provinces' population by workforce type, plain and weighted, and in all.
    float _vPopulation[10] = {};
    float _vWeightedPopulation[10] = {};
    float _vTotalPopulation = 0.0f;
    float _vAcceptedPopulation = 0.0f;
    float _vMonthlyRP = 0.0f;
    // Today's pop statistics of the income process: per workforce type the pop count and the
    // average consciousness and militancy, and over all pops.
    int32_t _nPopCount[10] = {};
    float _vAverageConsciousness[10] = {};
    float _vAverageMilitancy[10] = {};
    int32_t _nTotalPops = 0;
    float _vTotalConsciousness = 0.0f;
    float _vTotalMilitancy = 0.0f;
    // The sum of the levels of the reforms, public meetings counting 1.
    int32_t _nTotalReformLevel = 0;
    float _vMonthlyReformsCost = 0.0f;
    // Filled and emptied within one income process: the parties the pops choose among.
    CList<CQZID> _ActiveParties;
    float _vLandMaintenance = 1.0f;
    float _vNavalMaintenance = 1.0f;
    float _vClipperConvoy = 0.0f;
    float _vSteamerConvoy = 0.0f;
    float _vTaxEff;
    float _vTariffEff;
    float _vBondSaleMod = 1.0f;
    float _vLoanInterestRate = 0.2f;
    float _vLoanRepaymentEff = 1.0f;
    float _vCapacityCostMod = 1.0f;
    float _vFactoryCostMod = 1.0f;
    float _vCapitalistBonus = 1.0f;
    float _vAristocratBonus = 1.0f;
    float _vMinorityEmigration = 0.0f;
    float _vPrestigeMod = 1.0f;
    float _vResearchMod = 1.0f;
    float _vColonialMigration = 1.0f;
    float _vColonyCreationPrestigeMod = 1.0f;
    float _vSameCultureProvPrestigeMod = 1.0f;
    float _vDefenseSpendingPrestigeMod = 1.0f;
    float _vEducationModifier = 1.0f;
    float _vSocialReformCostMod = 1.0f;
    float _vPoliticalReformCostMod = 1.0f;
    float _vDiplomaticEfficiency = 1.0f;
    float _vCrimeFightingEff = 1.0f;
    float _vRailroadCostMod = 1.0f;
    float _vPopGrowthMod = 1.0f;
    float _vWorkHourEff = 1.0f;
    float _vBarrelExploits = 0.0f;
    float _vInfantryExploits = 0.0f;
    float _vPopResearchMod[kPopResearchTypes] = {};
    float _vRebelSpawnRate[kIdeologies] = {};
    CList<CIDFloat*> _EventChances;
    uint8_t _bGasAttack = 0;
    uint8_t _bGasProtection = 0;
    uint8_t _bMayIncCapacity = 0;
    uint8_t _bMayDecCapacity = 0;
    uint8_t _bTorpedoAttack = 0;
    int32_t _nRailroadLevel = 0;
    int32_t _nFortLevel = 1;
    float _vMinimumColonizationLifeRating = 0.3f;
    float _vBuildingEff[kEfficiencyBuildingTypes] = {};
    float _vResearchCostApp = 1.0f;
    float _vResearchTimeApp = 1.0f;
    float _vResearchCostTheo = 1.0f;
    float _vResearchTimeTheo = 1.0f;
    float _vResearchPoints = 0.0f;
    std::unique_ptr<CTradeDeal> _pTradeDeal;
    std::vector<std::unique_ptr<CBuilding>> _Factories;
    std::vector<std::unique_ptr<CState>> _States;
    CList<CQZLandArea*> _LandAreas;
    CList<int> _OwnedProvinces;
    CList<int> _ControlledProvinces;
    CList<int> _NationalProvinces;
    int32_t _nCapital = 0;
    std::unique_ptr<CQZCulture> _pCulture;
    int32_t _nReligion = 1;
    float _vVP = 0.0f;
    CQZBaseVP _BaseVP;
    CCheapRunningAverage _Averages[kRunningAverages];

    // Research.
    std::vector<std::unique_ptr<CTechApplicationProject>> _Projects;
    CList<CQZID> _TechApps;
    CList<CQZID> _Deactivated;
    CList<CQZID> _Inventions;
    CList<CQZTimeID> _ArchivedGameEvents;

    // Armed forces.
    std::vector<std::unique_ptr<CDivision>> _Divisions;
    // Moved by each change of the pool above: a push, an erase, a clear, a division put in an
    // entry's place.
    uint64_t _nPoolChanges = 0;
    void MarkPoolChanged()
    {
        ++_nPoolChanges;
    }
    std::vector<std::unique_ptr<CDevelopment>> _Developments;
    // Moved by each change of the list above or of a development's kind or date.
    uint64_t _nDevelopmentChanges = 0;
    void MarkDevelopmentsChanged()
    {
        ++_nDevelopmentChanges;
    }
    mutable KeptDoneDevelopments _KeptDoneDevelopments;
    // The names of the units, divisions and developments above, for the unit server's choice.
    mutable CUsedNames _UsedNames;
    std::vector<std::unique_ptr<CQZLeader>> _Leaders;
    std::unique_ptr<CQZLeaderTable> _pLeaderTable;
    std::unique_ptr<CQZLosses> _pCombatLosses;
    std::unique_ptr<CQZLosses> _pAttritionLosses;
    std::unique_ptr<CQZLosses> _pDisbandLosses;
    // Available models of each division type, descending; the brigade model in use by type.
    CList<int> _DivisionModels[kDivisionTypes];
    int32_t _nBrigadeModel[kBrigadeTypes] = {};
    std::unique_ptr<CUpgradeTemplates> _pUpgradeTemplates;
    uint8_t _bAllowedDivision[kDivisionTypes] = {};
    uint8_t _bAllowedBrigade[kBrigadeTypes] = {};
    uint8_t _bAllowedBuilding[kBuildingTypes] = {};
    int32_t _nMobilization = 0;
    CDate _MobilizationDate;
    float _vTAToHit = 0.66f;
    float _vGAToHit = 0.66f;
    float _vAttritionMod = 1.0f;

    // AI and automation.
    std::unique_ptr<CQZPreferences> _pAI;
    // The analysis of the country, rebuilt by it; none of it is saved.
    CPrice _FactoryNeeds;
    CPrice _Production;
    CPrice _Capacity;
    CPrice _BoughtInputs;
    CPrice _TargetStock;
    CPrice _DivisionNeed;
    CPrice _BrigadeNeed;
    // 0 none chosen yet, 1 factories, 2 railroads, 4 forts.
    int32_t _nConstructionMode = 0;
    bool _bNoFactorySite = false;
    // 0 normal, 1 threatened, 3 at full war.
    int32_t _nAIMode = 0;
    // Military planning by division type: ordered (raised by the armament minister), counted
    // and wished for; the land and naval counts and the wanted sizes.
    int32_t _nOrderedDivisions[kDivisionTypes] = {};
    int32_t _nCountedDivisions[kDivisionTypes] = {};
    int32_t _nBuildWish[kDivisionTypes] = {};
    int32_t _nArmyCount = 0;
    int32_t _nNavyCount = 0;
    int32_t _nDesiredArmySize = 0;
    int32_t _nDesiredNavySize = 0;
    // The next units should be land units.
    bool _bArmyFirst = false;
    // The automation's plans: a factory (type 59 none) and its province, a railroad and a fort
    // (province 0 none), the colonisation target and its project, the RGOs worth expanding.
    int32_t _nPlannedFactory = 59;
    int32_t _nPlannedFactoryProvince = 0;
    int32_t _nRailroadTarget = 0;
    int32_t _nFortTarget = 0;
    int32_t _nColonisationTarget = 0;
    int32_t _nColonisationProject = 0;
    std::vector<ExpandInfo> _ExpandList;

    // Derived values.
    float _vMilitaryScore = 0.0f;
    float _vLandScore = 0.0f;
    float _vNavalScore = 0.0f;
    float _vIndustrialScore = 0.0f;
    float _vEcoLevel = 1.0f / 61.0f;
    CQZCountryID _nColonialRival = 0;
    // The political and colonial automation's state; none of it is saved.
    CReform* _pPendingReform = nullptr; // one of the world's records; not owned
    QZReformType _nPendingReformType = REFORM_VOTING_RIGHTS;
    int32_t _nPendingReformLevel = 0;
    float _vPendingReformScore = 0.0f;

    // The day's working values; none of it is saved.
    bool _bAtWarYesterday = false;
    float _vLastNetWorth = 0.0f;
    bool _bNetWorthRose = false;

private:
    // RecalcMilitaryNeeds' first half: the forces counted by type into the counts, the types
    // allowed; returns the obsolete ships.
    int CountMilitaryForces(bool (&allowedType)[kDivisionTypes]);
    bool CountsTransportsOnly(bool port) const;
    // The day's war dates, the end of a country without provinces (false) and a new capital.
    bool DailyStanding();
    void DailyElections();
    void DailyUnits();
    void DailyResearch();
    void DailyBankruptcy();
    void DailyAutomation();
    void PlaceScenarioFactories();
    void StartingPools();
    void ScaleStartingDivisions();
    void MakeParts();
    int RankIn(int table) const;
};
