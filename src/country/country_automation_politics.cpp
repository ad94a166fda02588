/*
 * Makes a country's automatic choices about reforms, research, colonies, statehood, leaders and
 * the size of its soldiery. The methods gate on cheap tests first (the date, the ledger,
 * population shares), then score the candidates and act on the best one. Reforms and colonisation
 * take two steps: one call stores a choice in the country's own fields, and a later call carries
 * it out once it can be paid for or started. While such a choice waits, no new search is made.
 * Reform, research and colony choices read their weights through _pAI, which must be set before
 * those methods run.
 */
#include "country/country.h"
#include "country/unit_tally.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/reused_vector.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/area.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Starting value for the naval base search in AutoColonize: a port is chosen only if its distance,
// less the credit for its level, falls below this.
constexpr float kColonisationRefused = 100000.0f;
// A leader scoring this or less is not worth a command.
constexpr float kLeaderFloor = -5.0f;

// Inline: the colonisation search asks this of every province in the world.
CProvince* ProvinceAt(int number)
{
    // Province 0 counts as no province, so callers can pass unset numbers or raw area members and
    // need only test for null.
    return number > 0 && number < kProvinceCount && CProvince::_pRecords != nullptr
               ? &CProvince::_pRecords[number]
               : nullptr;
}

// An area is claimed only where one of its unowned provinces holds our claim building: one pass
// over the records answers for the whole world where most countries hold none.
bool HoldsUnownedClaimBuilding(int32_t country)
{
    if (CProvince::_pRecords == nullptr)
        return false;
    // A claimant's records are among the claimed ones the index holds.
    if (country != 0) {
        // The lambda cannot stop the walk, so once holds is true the remaining calls must return
        // at once. Without that test a later province would overwrite the answer.
        bool holds = false;
        CProvince::ForEachClaimed([&](int number) {
            if (holds || number < 1 || number >= kProvinceCount)
                return;
            const CProvince& province = CProvince::_pRecords[number];
            holds = province.GetClaimant() == country && province._nClaimBuilding != 0 &&
                    province._nOwner == 0;
        });
        return holds;
    }
    // Claimant 0 means unclaimed, which the index of claimed provinces cannot answer, so this case
    // walks all the records.
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince& province = CProvince::_pRecords[number];
        if (province.GetClaimant() == country && province._nClaimBuilding != 0 &&
            province._nOwner == 0)
            return true;
    }
    return false;
}

const CDate& Today()
{
    // Static because the function returns a reference, which must outlive the call when the game
    // has no current date.
    static const CDate none;
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : none;
}

// Day gates: the day of the month, and the day index, against the country's number.
bool OnDayOfMonth(const CQZCountry& country, int period)
{
    // Spreads the countries over the days by remainder. Country 37 with period 5 has remainder 2,
    // so it passes on day values 2, 7, 12, 17, 22 and 27.
    return Today().day % period == country.GetNumber() % period;
}

bool OnDayIndex(const CQZCountry& country, int period)
{
    return Today().GetDayNumber() % period == country.GetNumber() % period;
}

float PriceOf(int good)
{
    // An unknown good or a missing market gives price 0, not an error. AutoColonize then rates the
    // land at its base value of 1, and AutoRemoveSoldiers scores its pops 0 and passes them over.
    const CWorldMarket* market = CWorldMarket::Get();
    return market != nullptr && good >= 0 && good < CWorldMarket::kGoods ? market->_vPrice[good]
                                                                         : 0.0f;
}

// The world's tables hold health care before unemployment subsidies.
int TableOf(QZReformType type)
{
    // Needed wherever kReformLevels or _pReforms is indexed. The AI's reform weights are indexed
    // by the plain type instead, so the two numberings must not be mixed.
    switch (type) {
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        return 9;
    case REFORM_HEALTH_CARE:
        return 8;
    default:
        return type;
    }
}

int PresentLevel(const CQZCountry& c, QZReformType type)
{
    // Public meetings are a flag, read here as level 0 or 1. The -1 for an unlisted type is
    // refused by MapReform, so MapCurrent gives null for it.
    switch (type) {
    case REFORM_VOTING_RIGHTS:
        return c._nVotingRights;
    case REFORM_PRESS_RIGHTS:
        return c._nPressRights;
    case REFORM_POLITICAL_PARTIES:
        return c._nPoliticalParties;
    case REFORM_TRADE_UNIONS:
        return c._nTradeUnions;
    case REFORM_PUBLIC_MEETINGS:
        return c._bPublicMeetings != 0 ? 1 : 0;
    case REFORM_MAXIMUM_WORKHOURS:
        return c._nMaximumWorkhours;
    case REFORM_MINIMUM_WAGES:
        return c._nMinimumWages;
    case REFORM_SAFETY_REGULATIONS:
        return c._nSafetyRegulations;
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        return c._nUnemploymentSubsidies;
    case REFORM_HEALTH_CARE:
        return c._nHealthCare;
    case REFORM_PENSION_FUNDS:
        return c._nPensionFunds;
    }
    return -1;
}

void Enact(CQZCountry& c, QZReformType type, int level)
{
    // The last five social reforms share one enum, so one cast serves them; the others need their
    // own enum types. For public meetings any level above 0 means allowed.
    const auto social = static_cast<REFSocialReform>(level);
    switch (type) {
    case REFORM_VOTING_RIGHTS:
        c.ReformVotingRights(static_cast<REFVotingRights>(level));
        break;
    case REFORM_PRESS_RIGHTS:
        c.ReformPressRights(static_cast<REFPressRights>(level));
        break;
    case REFORM_POLITICAL_PARTIES:
        c.ReformPoliticalParties(static_cast<REFPoliticalParties>(level));
        break;
    case REFORM_TRADE_UNIONS:
        c.ReformTradeUnions(static_cast<REFTradeUnions>(level));
        break;
    case REFORM_PUBLIC_MEETINGS:
        c.ReformPublicMeetings(level > 0);
        break;
    case REFORM_MAXIMUM_WORKHOURS:
        c.ReformMaximumWorkhours(static_cast<REFMaximumWorkhours>(level));
        break;
    case REFORM_MINIMUM_WAGES:
        c.ReformMinimumWages(social);
        break;
    case REFORM_SAFETY_REGULATIONS:
        c.ReformSafetyRegulations(social);
        break;
    case REFORM_UNEMPLOYMENT_SUBSIDIES:
        c.ReformUnemploymentSubsidies(social);
        break;
    case REFORM_HEALTH_CARE:
        c.ReformHealthCare(social);
        break;
    case REFORM_PENSION_FUNDS:
        c.ReformPensionFunds(social);
        break;
    }
}

bool IsArmy(const CQZUnit& unit)
{
    return unit.isLandUnit();
}

bool Commands(const CQZUnit& unit)
{
    return unit._pCommander != nullptr;
}

} // namespace

// --- reforms ---

CReform* CQZCountry::MapReform(QZReformType type, int level)
{
    // Checking both indexes here lets callers pass a level of -1 or a type without a table and get
    // null back, instead of reading outside the array.
    const int table = TableOf(type);
    if (table < 0 || table >= kReformTables || level < 0 || level >= kReformLevels[table])
        return nullptr;
    return gGlobal._pReforms[table][level];
}

CReform* CQZCountry::MapCurrent(QZReformType type) const
{
    return MapReform(type, PresentLevel(*this, type));
}

void CQZCountry::ConsiderReform(QZReformType type, int level, const float* weights)
{
    CReform* candidate = MapReform(type, level);
    // The level indexes weights, which holds kReformChoices entries, so a higher level must be
    // turned away before the score is worked out.
    if (candidate == nullptr || level >= kReformChoices)
        return;
    // The order of reform numbers decides what is a step forward: the reform in force and those
    // numbered below it are refused. With no reform in force, any level may compete.
    const CReform* present = MapCurrent(type);
    if (candidate == present || (present != nullptr && candidate->_nNumber < present->_nNumber))
        return;
    if (candidate->_nNumber < 0 || candidate->_nNumber >= kMilChangeRows)
        return;
    // Changes are subtracted, so a reform that lowers militancy scores above 0. The sum is divided
    // by the monthly cost, or by 100 when that is 0. Changes totalling -0.6 at no monthly cost
    // give 0.006; with weight 2 and plurality 0.53 the score is 0.006 * 2 * 0.5 = 0.006.
    float s = 0;
    for (float change : CPop::_MilChange[candidate->_nNumber])
        s -= change;
    s /= candidate->_vMonthly != 0 ? candidate->_vMonthly : 100.0f;
    s *= weights[level] * (_vPlurality - 0.03f);
    // AutoReform sets the score to 0 before the scan, so a reform must score above 0 to be stored
    // at all, and on a tie the earlier one stays.
    if (s > _vPendingReformScore) {
        _pPendingReform = candidate;
        _vPendingReformScore = s;
        _nPendingReformType = type;
        _nPendingReformLevel = level;
    }
}

void CQZCountry::AutoReform()
{
    // Holds back both the waiting reform and the search for a new one unless social spending is
    // below a quarter of total income. With both at 0 the test fails too, so nothing happens.
    if (_pLedger == nullptr ||
        !(_pLedger->_vYearExpense[EXPENSE_SOCIAL] < 0.25f * _pLedger->GetTotalIncome()))
        return;
    // A chosen reform waits here over as many calls as it takes for the cash to cover it. Its cost
    // is added to the cash in _FactoryNeeds before the test, so the need is on record while the
    // country saves.
    if (_pPendingReform != nullptr) {
        const float cost = _pPendingReform->GetCostForCountry(this);
        _FactoryNeeds._vCash += cost;
        if (_vCash >= cost) {
            Enact(*this, _nPendingReformType, _nPendingReformLevel);
            _pPendingReform = nullptr;
        }
        return;
    }
    if (!OnDayOfMonth(*this, 30) || _bPrimitive)
        return;
    // ConsiderReform compares against these fields and overwrites them, so they must be cleared
    // before the scan or an old score would block new candidates.
    _pPendingReform = nullptr;
    _vPendingReformScore = 0;
    _nPendingReformLevel = 0;
    _nPendingReformType = REFORM_VOTING_RIGHTS;
    // Both figures are plain averages over the classes, not weighted by how many people each
    // holds.
    float upper = 0;
    for (int type : {WF_ARISTOCRATS, WF_OFFICERS, WF_CLERGYMEN, WF_CAPITALISTS})
        upper += _vAverageMilitancy[type];
    upper /= 4;
    float lower = 0;
    for (int type : {WF_CLERKS, WF_CRAFTSMEN, WF_SOLDIERS, WF_FARMERS, WF_LABOURERS})
        lower += _vAverageMilitancy[type];
    lower /= 5;
    // Reform needs lower-class militancy above 4 and an upper class not much angrier, unless the
    // lower classes reach 7. With lower at 4.8 the limit for upper is 6, so 5.5 passes and 6.5
    // does not.
    if (!(lower > 4 && (upper <= 1.25f * lower || lower >= 7)))
        return;
    // The scan only stores the best reform; paying for it and enacting it are left to a later
    // call.
    for (int type = 0; type < kReformTypes; ++type) {
        const auto reform = static_cast<QZReformType>(type);
        const int levels = kReformLevels[TableOf(reform)];
        for (int level = 0; level < levels; ++level)
            ConsiderReform(reform, level, _pAI->_Reform._vWeights[type]);
    }
}

// --- research ---

void CQZCountry::AutoResearch()
{
    // One project at a time: nothing is chosen while any research is still under way.
    if (!_Projects.empty())
        return;
    float best = 0;
    CQZID choice = NOID;
    float d = 1;
    for (int group = 0; group < kTechGroups; ++group) {
        if (group == 1 && _nHomePorts == 0 && std::rand() % 100 > 5)
            d = 100;
        // The list becomes ours and is freed at the end of each round, which is why the best
        // choice is kept as an ID and not as a pointer into it.
        std::unique_ptr<CList<CTechnologyObject*>> offered(
            CTechnology::_TechGroups[group].GetAvailableObjects(this, true));
        if (offered == nullptr)
            continue;
        for (CTechnologyObject* object : *offered) {
            // The random 1 to 5 settles the choice among technologies without a preference. A
            // preference of 0.5 adds 50, giving 51 to 55, so within a group it beats any that has
            // none. The first matching entry counts.
            float w = static_cast<float>(std::rand() % 5 + 1);
            for (const TARQTechFloat& preference : _pAI->_TechPrefs) {
                if (preference.tech == object->GetID()) {
                    w += 100 * preference.weight;
                    break;
                }
            }
            const float score = w * _pAI->_vTechGroups[group] / d;
            if (score > best) {
                best = score;
                choice = object->GetID();
            }
        }
    }
    // A score must be above 0 to be kept, so a group weighted 0 yields no choice, and with nothing
    // chosen no project starts.
    if (choice != NOID)
        StartProject(choice, true);
}

// --- colonies ---

void CQZCountry::AutoColonize()
{
    const CQZColonyPrefs& prefs = _pAI->_Colony;
    if (prefs._vSize < 1)
        return;
    // A target stored by an earlier call comes before any new search. It is dropped once someone
    // controls the province or a claim building stands there, since the free land it was picked
    // for is gone.
    if (_nColonisationTarget != 0) {
        const CProvince* target = ProvinceAt(_nColonisationTarget);
        if (target == nullptr || target->GetController() != 0 || target->_nClaimBuilding != 0) {
            _nColonisationTarget = 0;
            return;
        }
        // If the project cannot start yet, the target stays stored and is tried again on the next
        // call.
        const auto project = static_cast<CQZProvinceProject>(_nColonisationProject);
        if (CanStartProvinceProject(project, _nColonisationTarget, true, false, true)) {
            StartProvinceProject(project, _nColonisationTarget, false);
            _nColonisationTarget = 0;
        }
        return;
    }
    // Areas outside both lists keep weight 1, so they still compete. The secondary list is applied
    // last, so an area named in both ends at 1.5.
    float weights[kAreaCount];
    std::fill(std::begin(weights), std::end(weights), 1.0f);
    for (QZArea area : prefs._Primary) {
        if (area >= 0 && area < kAreaCount)
            weights[area] = 2;
    }
    for (QZArea area : prefs._Secondary) {
        if (area >= 0 && area < kAreaCount)
            weights[area] = 1.5f;
    }
    // A mission costs the same everywhere: when it is beyond our means, every province refuses.
    if (!GetProvinceProjectCost(PP_MISSION, 0).CanAfford(this, false))
        return;
    const CQZCountryID self = GetNumber();
    const bool homePort = GetGoodHomePort() != 0;
    // Whether a province is ours or our claim without works: asked once, not per neighbour.
    std::array<bool, kProvinceCount> holds{};
    // Entry 0 stays false, as province numbers start at 1.
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* p = ProvinceAt(number);
        holds[number] = p != nullptr && (p->GetOwner() == self ||
                                         (p->GetClaimant() == self && p->_pProject == nullptr));
    }
    // The free land worth something, best first and in province order among equals: the first
    // that the permission test allows is the one a walk over all would keep. Land that the
    // permission test could not reach, neither by a neighbour nor by sea, is left out here.
    static std::vector<std::pair<float, int>> spare;
    Reused<std::pair<float, int>> reused(spare);
    std::vector<std::pair<float, int>>& candidates = *reused;
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* p = ProvinceAt(number);
        if (p == nullptr || !p->IsLand() || p->GetController() != 0 || p->GetClaimant() != 0)
            continue;
        // The sea route needs both a good home port of ours and a port in the province, and its
        // sea province must not be a lake. Otherwise a neighbour marked in holds is required.
        const CProvince* sea =
            homePort && p->_pPort != nullptr ? ProvinceAt(p->_pPort->_nSeaProvince) : nullptr;
        bool reached = sea != nullptr && sea->_nArea != kLakeArea;
        for (int n = 0; !reached && n < p->_nNeighborCount; ++n) {
            const int other = p->_pNeighbors[n].province;
            reached = other > 0 && other < kProvinceCount && holds[other];
        }
        if (!reached)
            continue;
        // The added 1 keeps land with a worthless resource in the running. An amount of 20 at
        // price 50 gives 20 * 0.05 * 50 / 25 + 1 = 3; a port makes it 3.3, and a primary area 6.6.
        float value =
            static_cast<float>(p->_nResourceAmount) * 0.05f * PriceOf(p->_nResource) / 25 + 1;
        if (p->_pPort != nullptr)
            value *= 1.1f;
        if (p->_nArea >= 0 && p->_nArea < kAreaCount)
            value *= weights[p->_nArea];
        // One enemy unit is enough to rule the province out: the -1 fails the test below, whatever
        // the land is worth.
        for (const CQZUnit* unit : p->_Units) {
            if (IsEnemy(unit->_nOwner)) {
                value = -1;
                break;
            }
        }
        if (value > 0)
            candidates.emplace_back(value, number);
    }
    // Province order among equals, as a stable sort of the walk's order would leave them,
    // without the stable sort's block. No value is a NaN: each is above 0.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    // A refused province loses 100000: never above 0.
    auto scan = [&](bool rangeTest) {
        // The list is sorted best first, so the first province allowed is the answer and the
        // costly permission test stops there. The 0 for none cannot clash with a real province.
        for (const auto& [value, number] : candidates) {
            if (CanStartProvinceProject(PP_MISSION, number, false, false, rangeTest))
                return number;
        }
        return 0;
    };
    const int target = scan(true);
    if (target != 0) {
        const CProvince* p = CProvince::GetProvince(target);
        int coaling = 0;
        int missions = 0;
        if (p->_nArea >= 0 && p->_nArea < kAreaCount) {
            // Counts what we already have in the target's area, looking only at provinces we claim
            // that nobody controls, so that the project can be chosen to add something new.
            for (int member : CQZAreaDB::_Areas[p->_nArea]) {
                const CProvince* other = ProvinceAt(member);
                if (other == nullptr || other->GetController() != 0 || other->GetClaimant() != self)
                    continue;
                coaling += other->_nClaimBuilding == 1 ? 1 : 0;
                missions += other->_nClaimBuilding == 2 ? 1 : 0;
            }
        }
        _nColonisationTarget = target;
        // The first claim in an area is a mission, and later ones are trade posts. Where the
        // target has a port and we have no coaling station in the area, 19 rolls in 100 make it a
        // coaling station instead.
        _nColonisationProject = missions == 0 ? PP_MISSION : PP_TRADE_POST;
        if (p->_pPort != nullptr && coaling == 0 && std::rand() % 100 >= 81)
            _nColonisationProject = PP_COALING_STATION;
        return;
    }
    // Nothing was allowed with the range test on, so it is dropped to find the best province that
    // range alone keeps from us. A naval base is then enlarged toward it.
    const int far = scan(false);
    if (far == 0)
        return;
    int port = 0;
    float best = kColonisationRefused;
    for (int number : _OwnedProvinces) {
        const CProvince* p = ProvinceAt(number);
        if (p == nullptr || !p->_bCoastal || !p->HasPort())
            continue;
        const float distance = p->GetNavalDistance(far);
        if (!(distance > 0))
            continue;
        // Ten units of distance are credited per port level, so building up an existing large port
        // can win over a slightly nearer small one: 300 away at level 3 counts as 270 and beats
        // 275 at level 0.
        const float value = distance - 10.0f * static_cast<float>(p->_pPort->GetLevel());
        if (value < best) {
            best = value;
            port = number;
        }
    }
    if (port != 0 && CanExpandNavalBase(*CProvince::GetProvince(port), false, false)) {
        _nRailroadTarget = 0;
        ExpandNavalBase(*CProvince::GetProvince(port), false);
    }
}

void CQZCountry::AutoClaimColonies()
{
    // The date test comes first because it is cheap; the province search runs only on the
    // country's own days, and the walk over the areas only if that search finds something.
    if (!OnDayOfMonth(*this, 5) || !HoldsUnownedClaimBuilding(GetNumber()))
        return;
    for (int area = 0; area < kAreaCount; ++area) {
        if (CanWeClaimColony(QZArea(area)))
            ClaimColony(QZArea(area));
    }
}

void CQZCountry::AutoMakeState()
{
    if (!OnDayIndex(*this, 15))
        return;
    for (const auto& state : _States) {
        // The empty test must stay ahead of Head(), whose result is dereferenced just below.
        if (state->IsEmpty() || !state->_bColony)
            continue;
        const CProvince* first = *state->Head();
        if (first != nullptr && CanGrantStatehood(*first) && state->GetTotalPopulation() > 5)
            GrantStatehood(*first); // posted: the states stay as they are while we walk them
    }
}

void CQZCountry::AutoCheckColonialRival()
{
    const CQZColonyPrefs& prefs = _pAI->_Colony;
    if (prefs._vSize < 1)
        return;
    _nColonialRival = 0;
    float weights[kAreaCount] = {};
    float weight = 1000;
    // The order of the list matters: primary areas weigh 1000, 800, 600, 400, then 200 for the
    // rest, and secondary ones 100, 90 and so on down to 10. One early primary area thus outweighs
    // several secondary ones.
    for (QZArea area : prefs._Primary) {
        if (area >= 0 && area < kAreaCount)
            weights[area] = weight;
        weight = std::max(200.0f, weight - 200);
    }
    weight = 100;
    for (QZArea area : prefs._Secondary) {
        if (area >= 0 && area < kAreaCount)
            weights[area] = weight;
        weight = std::max(10.0f, weight - 10);
    }
    const CQZCountryID self = GetNumber();
    float sums[kCountryCount] = {};
    for (int area = 0; area < kAreaCount; ++area) {
        if (weights[area] == 0)
            continue;
        for (int member : CQZAreaDB::_Areas[area]) {
            const CProvince* p = ProvinceAt(member);
            if (p == nullptr)
                continue;
            const int owner = p->GetOwner();
            // Owner and claimant are added separately, so a country that both owns and claims a
            // province counts twice there. Number 0 is kept out of both sums, since it stands for
            // nobody.
            if (owner > 0 && owner < kCountryCount && owner != self)
                sums[owner] += weights[area];
            if (p->GetClaimant() > 0 && p->GetClaimant() < kCountryCount)
                sums[p->GetClaimant()] += weights[area];
        }
    }
    float best = 0;
    // The sum must be above 0 to name a rival, so with no other country present the field stays 0.
    // On a tie the lower number wins.
    for (int number = 0; number < kCountryCount; ++number) {
        if (number != self && sums[number] > best) {
            best = sums[number];
            _nColonialRival = number;
        }
    }
}

// --- leaders ---

void CQZCountry::AutoCreateLeaders()
{
    int armies = 0;
    int fleets = 0;
    for (const CQZUnit* unit : CurrentUnits(*this)) {
        if (unit->_Divisions.IsEmpty() || Commands(*unit))
            continue;
        ++(IsArmy(*unit) ? armies : fleets);
    }
    for (const auto& leader : _Leaders) {
        if (leader->GetCompareScore() > kLeaderFloor)
            --(leader->_nCategory == kAdmiral ? fleets : armies);
    }
    // The spending is tracked in a local copy, so the loop keeps to the budget even if
    // CreateLeader does not change _vLeadership at once.
    float leadership = _vLeadership;
    const float cost = CPriceDB::_vOfficerCost;
    while ((armies > 0 || fleets > 0) && leadership >= cost) {
        // The larger shortage is served first, and a tie goes to the admiral. Three armies and one
        // fleet give general, general, admiral, general. A count below 0 is never picked, because
        // the other one must then be above 0.
        const bool general = fleets < armies;
        CreateLeader(general);
        --(general ? armies : fleets);
        leadership -= cost;
    }
}

void CQZCountry::AutoAssignLeaders()
{
    const CQZCountryID self = GetNumber();
    ForEachUnit(*this, [&](const CQZUnit* unit) {
        if (unit->GetController() != self)
            return;
        // Units with divisions but no commander get the first free leader of the right kind that
        // scores above the floor; units left without divisions give theirs up, through NOID.
        if (!unit->_Divisions.IsEmpty() && !Commands(*unit)) {
            const int32_t kind = IsArmy(*unit) ? kGeneral : kAdmiral;
            for (const auto& leader : _Leaders) {
                if (leader->GetCompareScore() > kLeaderFloor && leader->_pUnit == nullptr &&
                    leader->_nCategory == kind) {
                    ReplaceLeader(unit->GetID(), leader->GetID());
                    break;
                }
            }
        } else if (unit->_Divisions.IsEmpty() && Commands(*unit)) {
            ReplaceLeader(unit->GetID(), NOID);
        }
    });
}

// --- soldiers ---

void CQZCountry::AutoMakeSoldiers()
{
    const CDivisionTemplate* infantry = FindTemplate(TARQDivisionType(0), 0);
    // A template that asks no manpower would divide by 0: it counts as none.
    float m = infantry != nullptr ? infantry->_Cost._vManpower : 0.0f;
    if (!(m > 0))
        m = 10;
    if (_vManpower > 2 * m)
        return;
    int land = 0;
    for (const CQZUnit* unit : CurrentUnits(*this)) {
        if (unit->isLandUnit())
            land += unit->GetUnitSize();
    }
    // Demand is one hundredth of the manpower that the army, divisions, developments and stock
    // stand for. With m = 10, a land size of 40, 5 divisions, 5 developments and manpower 20 it is
    // 10 * 52 * 0.01 = 5.2. The floor of 0 keeps a negative stock from lowering it.
    const float demand =
        m *
        (static_cast<float>(land) + static_cast<float>(_Divisions.size()) +
         static_cast<float>(_Developments.size()) + std::max(0.0f, _vManpower / m)) *
        0.01f;
    const bool war = AmIAtWar();
    // With a population of 1000 the share is 25 in peace and 200 in war, so recruiting stops at
    // 37.5 or 300 soldiers. It also stops when demand exceeds the share.
    const float share = _vTotalPopulation * (war ? 0.2f : 0.025f);
    if (!(_vPopulation[WF_SOLDIERS] < 1.5f * share && demand <= share))
        return;
    if (!war && !OnDayOfMonth(*this, 10))
        return;
    const CPop* choice = nullptr;
    const CProvince* where = nullptr;
    float best = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* p = ProvinceAt(number);
        if (p == nullptr || p->_pRGO == nullptr)
            continue;
        for (const CPop* pop : p->_Pops) {
            if (!IsLegalConversion(pop->_nWorkforce, WF_SOLDIERS))
                continue;
            // Size is the base, scaled by how easily the work is spared. At size 10 a farmer or
            // labourer scores 50, a craftsman 2 and a clerk 1, while other convertible pops keep
            // 10.
            float score = pop->_vSize;
            if (pop->_nWorkforce == WF_CRAFTSMEN)
                score /= 5;
            else if (pop->_nWorkforce == WF_CLERKS)
                score /= 10;
            else if (pop->_nWorkforce == WF_FARMERS || pop->_nWorkforce == WF_LABOURERS)
                score *= 5;
            if (const CBuilding* employer = pop->_pEmployer) {
                // A building's last worker is never taken, so recruiting does not empty a
                // workplace.
                if (employer->GetNumberOfWorkers() == 1)
                    continue;
                score /= 10;
                const int good = employer->GetOutput();
                // The cuts multiply: a pop making a military good that is in short supply and not
                // for consumers keeps 0.25 * 0.5 * 0.5 = 0.0625 of its score, on top of the tenth
                // left for having a job.
                if (good >= 0 && good < kPriceGoods) {
                    if (CGoods::_isForMilitary[good])
                        score *= 0.25f;
                    if (_FactoryNeeds._vGoods[good] > _vResources[good])
                        score *= 0.5f;
                    if (!CGoods::_isForConsumer[good])
                        score *= 0.5f;
                }
            }
            if (score > best) {
                best = score;
                choice = pop;
                where = p;
            }
        }
    }
    // Asked as the host will judge it: the conversion is paid for.
    if (choice != nullptr && CanConvertPop(choice, WF_SOLDIERS, *where, false))
        ConvertPop(choice, WF_SOLDIERS, false);
}

void CQZCountry::AutoRemoveSoldiers()
{
    // In peace AutoMakeSoldiers stops recruiting at 1.5 * 2.5% = 3.75% of the population, well
    // under the 15% needed here, so the two do not undo each other's work.
    if (AmIAtWar() || !(_vPopulation[WF_SOLDIERS] >= 0.15f * _vTotalPopulation))
        return;
    const CPop* choice = nullptr;
    const CProvince* where = nullptr;
    float best = 0;
    int found = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* p = ProvinceAt(number);
        if (p == nullptr || p->_pRGO == nullptr)
            continue;
        const float factories =
            p->_pState != nullptr ? static_cast<float>(p->_pState->_Factories.GetSize()) : 0.0f;
        const float price = PriceOf(p->_pRGO->GetOutput());
        for (const CPop* pop : p->_Pops) {
            if (pop->_nWorkforce != WF_SOLDIERS)
                continue;
            ++found;
            // Looks for the place where a labourer earns most: size 4 at price 2 with 3 factories
            // in the state scores 24. Without factories or a price the score is 0 and the pop is
            // not chosen.
            const float score = pop->_vSize * price * factories;
            if (score > best) {
                best = score;
                choice = pop;
                where = p;
            }
        }
    }
    // The count includes soldier pops that scored 0, so one may be dismissed as long as another
    // remains; the last one found is kept.
    if (found > 1 && choice != nullptr && CanConvertPop(choice, WF_LABOURERS, *where, false))
        ConvertPop(choice, WF_LABOURERS, false);
}
