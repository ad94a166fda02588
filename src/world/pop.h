#pragma once

#include "engine/dynamic_object.h"
#include "engine/object_id.h"
#include "script/scripter.h"
#include "world/price.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBuilding;
class CParty;
class CProvince;
class CQZCountry;
class CQZParser;

// The kind of a pop's identity.
inline constexpr uint16_t kPopKind = 16;
// Reform levels by workforce type: the rows of the militancy table.
inline constexpr int kMilChangeRows = 46;
inline constexpr int kPopIdeologies = 7;

// One re-choice of a pop's two issues with their scores.
struct SModifyIssue {
    int32_t dominant = 0;
    int32_t secondary = 0;
    float dominantScore = 0;
    float secondaryScore = 0;
};

// A short row of values kept in place: a country's day reads its parties without taking
// memory; a longer row than the place holds goes on the heap.
template <class T, size_t N>
class CShortRow {
public:
    void push_back(const T& value)
    {
        if (size_ < N)
            inPlace_[size_] = value;
        else
            rest_.push_back(value);
        ++size_;
    }
    size_t size() const { return size_; }
    const T& operator[](size_t at) const { return at < N ? inPlace_[at] : rest_[at - N]; }

private:
    T inPlace_[N] = {};
    size_t size_ = 0;
    std::vector<T> rest_;
};

// What a pop's day reads of its country and the date, worked out once for all the pops that
// the country walks in one pass; every pop's result is what the country's own values give.
struct CPopPolitics {
    explicit CPopPolitics(const CQZCountry* country);

    const CQZCountry* country;
    const CParty* ruling = nullptr;
    // The country's active parties in list order, and each one's policies as bits.
    CShortRow<const CParty*, 16> parties;
    CShortRow<uint32_t, 16> policyMasks;
    bool policyMasksExact = true;
    bool computer = false;
    int offset = 0;
    int year = 0;
    int month = 0;
    int dayNumber = 0;
    // dayNumber % 120: which pops re-choose their issues today.
    int dayPhase = 0;
    bool manyCultures = false;
    // Each type's own tax, a fraction; and the mean of the other two strata's.
    float tax[kWorkforceTypes] = {};
    float otherTax[kWorkforceTypes] = {};
    // The reform terms of both drifts that depend on the type alone.
    float reforms[kWorkforceTypes] = {};
    float spending = 0;
    // By type: the consciousness drift's budget, tax and exhaustion terms summed, and the
    // militancy drift's tax term.
    float consciousnessHead[kWorkforceTypes] = {};
    float militancyTax[kWorkforceTypes] = {};
    bool atWar = false;
    // The government terms by the pop's ideology.
    float governmentConsciousness[kPopIdeologies] = {};
    float governmentMilitancy[kPopIdeologies] = {};
    float banned = 0;
    // The ruling party's citizenship policy; -1 without one.
    int citizenship = -1;
    // Whether the country accepts the culture, from a table of the cultures it accepts.
    bool Accepts(int culture) const;
    // CParty::HasPolicy of the party at that place of the list.
    bool HasPolicy(size_t party, int policy) const;
    // CParty::HasPolicy of the ruling party, which is not null.
    bool RulingHas(int policy) const;
    // CParty::GetCategory.
    int Category(int policy) const;

private:
    // Tells this view from every other made in the program's run.
    uint64_t serial_ = 0;
    friend class CPop;
    uint64_t accepted_[6] = {};
    uint32_t rulingMask_ = 0;
    bool rulingMaskExact_ = false;
    int8_t categories_[32] = {};
};

// What a pop's politics read of its province, worked out once for all its pops.
struct CPopPlace {
    explicit CPopPlace(const CProvince* province);

    const CProvince* province;
    int clergy = 0;
    bool colony = false;
    bool slaves = false;
    // Units of some country but the rebels stand there.
    bool troops = false;
    bool occupied = false;
    bool unowned = false;
    float nationalism = 0;
};

// What the pops' day adds up for their country's income, over one or more provinces.
struct CPopDaySums {
    float education = 0;
    float military = 0;
    float manpower = 0;
    float leadership = 0;
    float research = 0;
    int32_t count = 0;
    int32_t countByType[kWorkforceTypes] = {};
    float population = 0;
    float acceptedPopulation = 0;
    float consciousness = 0;
    float militancy = 0;
    float consciousnessByType[kWorkforceTypes] = {};
    float militancyByType[kWorkforceTypes] = {};
    float sizeByType[kWorkforceTypes] = {};
    float weightedSizeByType[kWorkforceTypes] = {};
};

// One population group of one workforce type, culture and religion in one province.
class CPop : public CLScripter, public CQZDynamicObject {
public:
    explicit CPop(int workforce);
    // Leaves its employer's worker list; the employer stays.
    ~CPop() override;
    // Pops lie side by side in the order they were made.
    static void* operator new(size_t size);
    static void operator delete(void* at, size_t size);

    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // Takes the next pop number (the first ever is 2) and clears both reset counters.
    bool Create() override;
    using CQZDynamicObject::Create;
    // The pop's keys in any order up to the closing brace or the end of the input.
    virtual int ParseFields(CQZParser& parser);

    // Wages, income and purchases: kept within 0 and 99999.
    void AddCash(float amount);
    // The same without bringing the province's copy up to date: SyncCash must follow.
    void AddCashLater(float amount) { _vCash = std::clamp(_vCash + amount, 0.0f, 99999.0f); }
    inline void SyncCash(); // defined in world/province.h
    // The values the province and the employer keep a copy of change only through these.
    void SetSize(float size);
    void SetCash(float cash);
    void SetCulture(int culture);
    void SetWorkforce(int workforce);
    void SetEmployer(CBuilding* employer);
    float GetLevelEfficiency() const;
    // 0 unless the country controls the pop's province.
    float GetWorkEfficiency(const CQZCountry* country) const;
    // The same with the country's share kept after war exhaustion, 1 - p, worked out once.
    float GetWorkEfficiency(const CQZCountry* country, float kept) const;
    static float GetWorkKept(const CQZCountry* country);
    float GetRPGain(const CQZCountry* country) const;
    float GetLeadershipGain() const;
    float GetManpowerGain() const;
    float GetWeightedSize(const CQZCountry* country) const;
    // What a pop of a foreign culture counts for under a citizenship policy (-1 none).
    static float CitizenshipShare(int policy);
    float GetEducationBaseCost(const CProvince* province) const;
    float GetMilitaryBaseCost(const CProvince* province) const;
    // The same for a pop of that type and size, as a province's kept values tell them; inline
    // for the country's walk over those values.
    static float EducationBaseCost(int workforce, float size, bool colony)
    {
        const float weight = workforce >= 0 && workforce < kWorkforceTypes
                                 ? CQZWorkforce::_vEducationCost[workforce]
                                 : 0.0f;
        float cost = 2 * size * weight * CPriceDB::_vLiteracy;
        if (colony)
            cost *= 0.25f;
        return cost;
    }
    static float MilitaryBaseCost(int workforce, float size, bool colony)
    {
        float cost = 0;
        if (workforce == WF_OFFICERS)
            cost = 2 * size;
        else if (workforce == WF_SOLDIERS)
            cost = size;
        cost *= CPriceDB::_vMilitary;
        if (colony)
            cost *= 0.25f;
        return cost;
    }
    bool IsSimilar(const CPop& other) const;
    bool IsSame(const CPop& other) const;
    // The ideology of the pop's type, and, when asked, its type's two issues.
    void UpdateIdeology(int nationalValue, bool resetIssues);

    // The daily step: politics, then the pop's share of the country's five running sums.
    void DailyProcess(CQZCountry* country, CProvince* province, float& education, float& military,
                      float& manpower, float& leadership, float& research);
    void DailyProcess(const CPopPolitics& view, CProvince* province, float& education,
                      float& military, float& manpower, float& leadership, float& research);
    // The owner's pass over one province's pops in list order: each pop's daily step, its
    // counts and sums, and the sum of the revolt scores for the province's controller.
    static float DailyPass(const CPopPolitics& view, CProvince& province, CPopDaySums& sums);
    // The factory type the pop's capitalists would build; stored and answered.
    int CalculateDeciderdBuilding(const CQZCountry* country);

    // --- politics ---
    void UpdateStats(const CQZCountry* country, CProvince* province);
    void UpdateStats(const CPopPolitics& view, CProvince* province);
    // Per 360 days.
    float GetConsciousnessChange(const CQZCountry* country, const CProvince* province) const;
    float GetMilitancyChange(const CQZCountry* country, const CProvince* province) const;
    float GetConsciousnessChange(const CPopPolitics& view, const CProvince* province) const;
    float GetMilitancyChange(const CPopPolitics& view, const CProvince* province) const;
    // The drifts a line a factor, in one buffer that either call overwrites.
    const char* GetConsciousnessChangeDesc(const CQZCountry* country,
                                           const CProvince* province) const;
    const char* GetMilitancyChangeDesc(const CQZCountry* country, const CProvince* province) const;
    // The attitude of a type to the country's reform levels.
    static float GetVotingRightsChange(const CQZCountry* country, int type);
    static float GetPressRightsChange(const CQZCountry* country, int type);
    static float GetPoliticalPartiesChange(const CQZCountry* country, int type);
    static float GetTradeUnionsChange(const CQZCountry* country, int type);
    static float AllowsPublicMeetingsChange(const CQZCountry* country, int type);
    static float GetMaximumWorkhoursChange(const CQZCountry* country, int type, int offset);
    static float GetMinimumWagesChange(const CQZCountry* country, int type, int offset);
    static float GetSafetyRegulationsChange(const CQZCountry* country, int type, int offset);
    static float GetHealthCareChange(const CQZCountry* country, int type, int offset);
    static float GetUnemploymentSubsidiesChange(const CQZCountry* country, int type, int offset);
    static float GetPensionFundsChange(const CQZCountry* country, int type, int offset);
    // The common offset of the social attitudes: how far the social slider falls short.
    static int GetSocialOffset(const CQZCountry* country);
    void ModifyIssues(const CQZCountry* country, const CProvince* province);
    void ModifyIssues(const CPopPolitics& view, const CProvince* province);
    bool MaybeIssue(SModifyIssue& record, int policy, float score) const;
    // The re-choice's record before any of it is taken: the two issues the offers leave.
    SModifyIssue IssueRecord(const CPopPolitics& view, const CPopPlace& place) const;
    // Issues of each of the pops, their records made side by side in vector lanes; the view
    // has a country.
    static void Issues(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                       size_t count);
    // The drifts of each of the pops side by side: each pop's militancy drift and its base
    // answered, and when asked, consciousness and militancy moved, and whether the view
    // accepts its culture (non-zero); the view has a country.
    static void Drifts(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                       size_t count, float* drifts, float* bases, bool move,
                       int32_t* accepted = nullptr);
    float GetRevoltScore(const CQZCountry* country, const CProvince* province) const;
    float GetRevoltScore(const CPopPolitics& view, const CProvince* province) const;
    // Issues and Drifts each have a build for the baseline processor and one for a processor
    // with AVX2, the same float operations in fewer instructions and so the same bits; Issues
    // and Drifts above call the one the processor runs. Wide needs AVX2.
    static void IssuesWide(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                           size_t count);
    static void IssuesNarrow(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                             size_t count);
    static void DriftsWide(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                           size_t count, float* drifts, float* bases, bool move,
                           int32_t* accepted = nullptr);
    static void DriftsNarrow(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                             size_t count, float* drifts, float* bases, bool move,
                             int32_t* accepted = nullptr);

    static bool IsPoor(int type) { return type >= WF_CRAFTSMEN && type <= WF_LABOURERS; }
    static bool IsMiddle(int type)
    {
        return type == WF_OFFICERS || type == WF_CLERGYMEN || type == WF_CLERKS;
    }
    static bool IsRich(int type) { return type == WF_ARISTOCRATS || type == WF_CAPITALISTS; }
    static bool WorkInFactory(int type) { return type == WF_CLERKS || type == WF_CRAFTSMEN; }
    static bool NeverWork(int type) { return type <= WF_CAPITALISTS || type == WF_SOLDIERS; }
    static bool IsRGOType(int type) { return type >= WF_FARMERS && type <= WF_SLAVES; }
    static bool IsRGONonSlaveType(int type) { return type == WF_FARMERS || type == WF_LABOURERS; }
    static bool IsWorkerType(int type)
    {
        return type == WF_CLERKS || type == WF_CRAFTSMEN || IsRGOType(type);
    }
    static bool IsBuyer(int type) { return type != WF_SLAVES; }
    bool IsPoor() const { return IsPoor(_nWorkforce); }
    bool IsMiddle() const { return IsMiddle(_nWorkforce); }
    bool IsRich() const { return IsRich(_nWorkforce); }
    bool WorkInFactory() const { return WorkInFactory(_nWorkforce); }
    bool NeverWork() const { return NeverWork(_nWorkforce); }
    bool IsRGOType() const { return IsRGOType(_nWorkforce); }
    bool IsRGONonSlaveType() const { return IsRGONonSlaveType(_nWorkforce); }
    bool IsWorkerType() const { return IsWorkerType(_nWorkforce); }
    bool IsBuyer() const { return IsBuyer(_nWorkforce); }

    // Reads the need files and the reform-effect table, once at start-up.
    static void InitPriceDB();
    static void ResetTables();

    float _vLifeNeed = 1.0f;
    float _vEverydayNeed = 1.0f;
    float _vLuxuryNeed = 1.0f;
    // Which goods of _vUnmet the market may have left other than 0 (its own mark; 0 any).
    int32_t _nUnmetMark = 0;
    CProvince* _pProvince = nullptr;
    CQZID _Rebel;
    int32_t _nCulture = 0;
    int32_t _nReligion = 0;
    int32_t _nWorkforce;
    int32_t _nIdeology = 0;
    int32_t _nDominantIssue = 0;
    int32_t _nSecondaryIssue = 0;
    float _vMilitancy = 0;
    float _vConsciousness = 0;
    float _vSize = 0;
    float _vCash = 0;
    CBuilding* _pEmployer = nullptr;
    int32_t _nIdeologyReset = 0;
    int32_t _nIssueReset = 0;
    int32_t _nDecidedBuilding = 0;
    // The pop's place in its province's copy of the hot values.
    uint32_t _nValueSlot = 0;
    // Per good, the share of its need the last market day left unmet. Kept apart: the fields
    // above, which the day's walks read for every pop, then fill two cache lines.
    float (&_vUnmet)[kPriceGoods];

    // The last pop number taken, kept in the scenario header.
    static int32_t _PopID;
    static CPrice _Life[kWorkforceTypes];
    static CPrice _Everyday[kWorkforceTypes];
    static CPrice _Luxury[kWorkforceTypes];
    static float _MilChange[kMilChangeRows][kWorkforceTypes];

private:
    void Sync();
    // The employer's sums keep the pop's size, culture and type.
    void TellEmployer();
    // UpdateIdeology in the year given, as the current date's.
    void ChooseIdeology(int nationalValue, bool resetIssues, int year);
    // The base costs with the province's colony status known.
    float EducationBaseCost(bool colony) const;
    float MilitaryBaseCost(bool colony) const;
    // GetRPGain for a culture the country accepts.
    float ResearchGain(const CQZCountry& country) const;
    // What MaybeIssue adds to every offer in a month.
    float IssueBonus(int month) const;
    static bool Offer(SModifyIssue& record, int policy, float score);
    static bool Offer(const CPopPolitics& view, SModifyIssue& record, int policy, float score);
    float RevoltScore(const CPopPolitics& view, const CPopPlace& place, float drift) const;
    float MilitancyChange(const CPopPolitics& view, const CPopPlace& place, char* desc) const;
    // The drift in two parts: what the pop's ideology and issues leave alone, then the rest
    // added to it. The country is not null.
    float MilitancyBase(const CPopPolitics& view, const CPopPlace& place, char* desc) const;
    float MilitancyRest(const CPopPolitics& view, const CPopPlace& place, float base,
                        char* desc) const;
    float ConsciousnessChange(const CPopPolitics& view, const CPopPlace& place, char* desc) const;
    // The step with the province's facts worked out; answers the militancy drift of the
    // step and its base, whether the step left the pop's type, and its ideology and issues.
    float Step(const CPopPolitics& view, const CPopPlace& place, float& base, bool& sameType,
               bool& sameChoices);
    void Issues(const CPopPolitics& view, const CPopPlace& place);
    // The rest of the re-choice with its record made: the issues unless frozen, the ideology.
    void TakeIssues(const CPopPolitics& view, const SModifyIssue& record);
    // Step up to the re-choice of issues; answers the drift and whether the pop re-chooses
    // its issues today.
    float Drifts(const CPopPolitics& view, const CPopPlace& place, float& base, bool& sameType,
                 bool& issues);
    // The two lane passes' bodies, inlined into both of their builds.
    static void IssuesLanes(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                            size_t count);
    static void DriftsLanes(const CPopPolitics& view, const CPopPlace& place, CPop* const* pops,
                            size_t count, float* drifts, float* bases, bool move,
                            int32_t* accepted);
    // DailyPass with the controller's view at hand: the owner's unless occupied.
    static float PassPops(const CPopPolitics& view, const CPopPolitics& controller, bool owned,
                          const CPopPlace& place, CProvince& province, CPopDaySums& out);
};
