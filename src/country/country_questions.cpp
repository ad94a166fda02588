#include "country/country.h"
#include "country/unit_tally.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/text_format.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "world/building.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <algorithm>

namespace {


// Tests answer false for no country, the rebels and a number without a live country.
bool MayAct(const CQZCountry* country)
{
    const CQZCountryID number = country->GetNumber();
    return number > 0 && number < kRebelCountry && CQZCountry::_pCountry[number] == country;
}

} // namespace

bool CQZCountry::CanAddWorker(const CBuilding* building, const CPop* pop) const
{
    if (!MayAct(this) || building == nullptr || pop == nullptr || pop->_pEmployer != nullptr)
        return false;
    int levels = static_cast<int>(building->_fLevel);
    if (building->IsExpanding())
        --levels;
    return building->GetNumberOfWorkers() < 5 * levels && building->CanHaveWorker(pop) &&
           building->IsActive();
}

bool CQZCountry::CanRemoveWorker(const CBuilding* building, const CPop* pop) const
{
    return MayAct(this) && building != nullptr && pop != nullptr && pop->_pEmployer == building;
}

namespace {
constexpr int kSteamerConvoyGood = 32;
constexpr int kClipperConvoyGood = 31;
constexpr int kLastLandType = 3;

// The ruling party's ideology; -1 without a live ruling party.
int PartyIdeology(const CQZCountry& country)
{
    const auto* party = dynamic_cast<const CParty*>(country._pRulingParty);
    return party != nullptr ? party->_nIdeology : -1;
}

const char* Refusal(const char* key)
{
    return TextStrings.GetString(key);
}

int LandDivisions(const CQZCountry& country)
{
    // The units of the country registered under its number, counted by type where they are
    // kept, rather than a copy of every division.
    const int number = country.GetNumber();
    const CQZCountry* registered =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    if (registered == nullptr)
        return 0;
    const UnitDivisionRow row = CurrentUnitDivisions(*registered);
    int count = 0;
    for (int type = 0; type <= kLastLandType; ++type)
        count += row.byType[type];
    return count;
}
} // namespace

const char* CQZCountry::CanReformVotingRightsDesc(int level) const
{
    const int party = PartyIdeology(*this);
    switch (level) {
    case 0:
        if (party == ID_REACTIONARY || party == ID_COMMUNIST)
            return nullptr;
        if (_nGovernment == GOVERNMENT_DEMOCRACY)
            return Refusal("INVALID_FOR_DEMO");
        if (_nGovernment == GOVERNMENT_CONSTITUTIONAL_MONARCHY)
            return Refusal("INVALID_FOR_CM");
        return nullptr;
    case 1:
        if (party == ID_REACTIONARY)
            return nullptr;
        if (_nGovernment == GOVERNMENT_DEMOCRACY)
            return Refusal("INVALID_FOR_DEMO");
        if (_nGovernment == GOVERNMENT_PROLETARIAN_DICTATORSHIP)
            return Refusal("INVALID_FOR_PROLD");
        return nullptr;
    case 2:
        return _nGovernment == GOVERNMENT_PROLETARIAN_DICTATORSHIP ? Refusal("INVALID_FOR_PROLD")
                                                                   : nullptr;
    default:
        return nullptr;
    }
}

const char* CQZCountry::CanReformPressRightsDesc(int level) const
{
    const int party = PartyIdeology(*this);
    if (level == 0 && party != ID_REACTIONARY && party != ID_COMMUNIST &&
        _nGovernment == GOVERNMENT_DEMOCRACY)
        return Refusal("INVALID_FOR_DEMO");
    if (level == 2 && _nGovernment == GOVERNMENT_PROLETARIAN_DICTATORSHIP)
        return Refusal("INVALID_FOR_PROLD");
    if (level == 2 && _nGovernment == GOVERNMENT_PRESIDENTIAL_DICTATORSHIP)
        return Refusal("INVALID_FOR_PRESD");
    return nullptr;
}

const char* CQZCountry::CanReformPoliticalPartiesDesc(int level) const
{
    const int party = PartyIdeology(*this);
    if (level == 0 && _nGovernment != GOVERNMENT_MONARCHY)
        return Refusal("ONLY_VALID_FOR_MON");
    if (level == 1 && party != ID_REACTIONARY && party != ID_COMMUNIST &&
        _nGovernment == GOVERNMENT_DEMOCRACY)
        return Refusal("INVALID_FOR_DEMO");
    return nullptr;
}

const char* CQZCountry::CanReformTradeUnionsDesc(int level) const
{
    if (level == 0 && PartyIdeology(*this) != ID_REACTIONARY && _nGovernment == GOVERNMENT_DEMOCRACY)
        return Refusal("INVALID_FOR_DEMO");
    if (level >= 2 && _nGovernment == GOVERNMENT_MONARCHY)
        return Refusal("INVALID_FOR_MON");
    return nullptr;
}

const char* CQZCountry::CanReformPublicMeetingsDesc(bool allow) const
{
    return !allow && _nGovernment == GOVERNMENT_DEMOCRACY ? Refusal("INVALID_FOR_DEMO") : nullptr;
}

const char* CQZCountry::CanReformSocialDesc(int current, int level) const
{
    const int economy = GetRulingPolicy(0);
    if (level > current && economy == 0)
        return Refusal("INVALID_FOR_LAISSEZ");
    if (level < current && (economy == 2 || economy == 3))
        return Refusal("INVALID_FOR_STATE_PLANNED");
    return nullptr;
}

bool CQZCountry::CanReformVotingRights(int level) const
{
    return CanReformVotingRightsDesc(level) == nullptr;
}
bool CQZCountry::CanReformPressRights(int level) const
{
    return CanReformPressRightsDesc(level) == nullptr;
}
bool CQZCountry::CanReformPoliticalParties(int level) const
{
    return CanReformPoliticalPartiesDesc(level) == nullptr;
}
bool CQZCountry::CanReformTradeUnions(int level) const
{
    return CanReformTradeUnionsDesc(level) == nullptr;
}
bool CQZCountry::CanReformPublicMeetings(bool allow) const
{
    return CanReformPublicMeetingsDesc(allow) == nullptr;
}
bool CQZCountry::CanReformMinimumWages(int level) const
{
    return CanReformSocialDesc(_nMinimumWages, level) == nullptr;
}
bool CQZCountry::CanReformSafetyRegulations(int level) const
{
    return CanReformSocialDesc(_nSafetyRegulations, level) == nullptr;
}
bool CQZCountry::CanReformHealthCare(int level) const
{
    return CanReformSocialDesc(_nHealthCare, level) == nullptr;
}
bool CQZCountry::CanReformUnemploymentSubsidies(int level) const
{
    return CanReformSocialDesc(_nUnemploymentSubsidies, level) == nullptr;
}
bool CQZCountry::CanReformPensionFunds(int level) const
{
    return CanReformSocialDesc(_nPensionFunds, level) == nullptr;
}
bool CQZCountry::CanReformMaximumWorkhours(int level) const
{
    return CanReformSocialDesc(_nMaximumWorkhours, level) == nullptr;
}

bool CQZCountry::CanHoldElections() const
{
    return _nVotingRights != 0 && (_nGovernment == GOVERNMENT_DEMOCRACY ||
                                   _nGovernment == GOVERNMENT_CONSTITUTIONAL_MONARCHY ||
                                   _nGovernment == GOVERNMENT_MONARCHY);
}

bool CQZCountry::HasElectionCampaign() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return false;
    const CDate gap = *today - _LastCampaignStart;
    return gap.year * CDate::_nMonthsPerYear + gap.month < 9;
}

bool CQZCountry::CanWeHoldElection() const
{
    return !HasElectionCampaign() && CanHoldElections();
}

bool CQZCountry::CanWeChangeRulingParty(int party) const
{
    return _nGovernment != GOVERNMENT_DEMOCRACY && CQZID(kPartyKind, party) != _RulingParty;
}

bool CQZCountry::CanBanParty(const CQZID& party) const
{
    return MayAct(this) && party != _RulingParty && !_BannedParties.Contains(party) &&
           _Parties.GetSize() - _BannedParties.GetSize() > 2 && _nPoliticalParties == 1 &&
           _nExecutiveDesignation != 0 && _nPartySystem != 2;
}

bool CQZCountry::CanAllowParty(const CQZID& party) const
{
    return MayAct(this) && _BannedParties.Contains(party) && _nPartySystem != 2;
}

bool CQZCountry::CanPayLoan() const
{
    return MayAct(this) && _vLoan >= 0.01f && _vCash >= 100;
}

bool CQZCountry::CanGetLoan() const
{
    return MayAct(this) && _vCash < 0;
}

bool CQZCountry::CanAddShipsToConvoy(float steamers, float clippers) const
{
    if (!MayAct(this))
        return false;
    // Each amount on its own: adding one kind never lets the other go below nothing.
    const bool steamersOk = steamers > 0 ? steamers <= _vResources[kSteamerConvoyGood]
                                         : _vSteamerConvoy + steamers >= 0;
    const bool clippersOk = clippers > 0 ? clippers <= _vResources[kClipperConvoyGood]
                                         : _vClipperConvoy + clippers >= 0;
    return steamersOk && clippersOk;
}

bool CQZCountry::CanCreateLeader(bool) const
{
    return _vLeadership >= CPriceDB::_vOfficerCost;
}

bool CQZCountry::CanMobilize() const
{
    return MayAct(this) && _nMobilization > 0;
}

bool CQZCountry::CanDecreaseMobilization() const
{
    return MayAct(this) && _nMobilization > 0;
}

bool CQZCountry::CanDeMobilize() const
{
    return MayAct(this) && _nMobilization <= 0 && !AmIAtWar();
}

int CQZCountry::GetMaxMobPool() const
{
    float size = 0.0f;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || (province->_pState != nullptr && province->_pState->_bColony))
            continue;
        for (const CPop* pop : province->_Pops)
            size += pop->_vSize;
    }
    float pool = size * 10.0f * CPriceDB::_vMobMax;
    const float n = static_cast<float>(LandDivisions(*this));
    switch (GetRulingPolicy(4)) {
    case 14:
        pool = std::min(pool, 4 * n);
        break;
    case 15:
        pool = std::min(pool, 3 * n);
        break;
    case 16:
        pool = std::min(pool, 2 * n);
        break;
    case 17:
        if (static_cast<float>(_nMobilization) >= n)
            pool = n;
        break;
    default:
        break;
    }
    return static_cast<int>(pool);
}

bool CQZCountry::CanIncreaseMobilizationWarPolicy() const
{
    const int n = LandDivisions(*this);
    int limit = 0;
    switch (GetRulingPolicy(4)) {
    case 14:
        limit = 4 * n;
        break;
    case 15:
        limit = 3 * n;
        break;
    case 16:
        limit = 2 * n;
        break;
    case 17:
        limit = n;
        break;
    default:
        return true;
    }
    return _nMobilization < limit;
}

float CQZCountry::GetSizeForManPower(float size) const
{
    return 100.0f * size * (0.75f * _vDefense + 0.25f);
}

bool CQZCountry::IsLegalConversion(int from, int to)
{
    static constexpr bool kTable[10][10] = {
        // from: 0  1  2  3  4  5  6  7  8  9   (rows: to)
        {},
        {0, 0, 1, 0, 1, 1, 0, 1, 1, 0},
        {0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 1, 0, 1, 1, 0},
        {0, 0, 0, 0, 1, 0, 0, 1, 1, 0},
        {0, 0, 0, 0, 1, 1, 0, 1, 1, 0},
        {0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
        {0, 0, 1, 0, 1, 1, 1, 1, 0, 0},
        {},
    };
    return from >= 0 && from < 10 && to >= 0 && to < 10 && kTable[to][from];
}

CProvince* CQZCountry::GetCapitalProvince() const
{
    return CProvince::GetProvince(_nCapital);
}

namespace {
constexpr int kClipperShipyard = 31;
constexpr int kSteamerShipyard = 32;

// Whole months from the date to today.
int MonthsSince(const CDate& date)
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return 0;
    const CDate gap = *today - date;
    return gap.year * CDate::_nMonthsPerYear + gap.month;
}
} // namespace

bool CQZCountry::CanBuildFactory(int type, int number) const
{
    const CProvince* province =
        number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
    if (!MayAct(this) || type < 0 || type >= kBuildingTypes || !_bAllowedBuilding[type] ||
        province == nullptr || province->_pState == nullptr)
        return false;
    // A factory of the other edition's: a file's flag for it is kept but builds nothing.
    if (type > edition::kLastFactory && CBuilding::IsFactory(type))
        return false;
    const CState& state = *province->_pState;
    if (CBuilding::IsFactory(type)) {
        if (state._bColony)
            return false;
        for (const CBuilding* factory : state._Factories)
            if (factory->_nType == type)
                return false;
        if (type == kClipperShipyard || type == kSteamerShipyard) {
            bool coast = false;
            for (const CProvince* member : state)
                coast = coast || (member->IsLand() && member->_bCoastal);
            return coast;
        }
        return true;
    }
    return province->_pRGO == nullptr;
}

bool CQZCountry::CanAffordFactory(int type, int, bool withCash) const
{
    return MayAct(this) && CBuilding::GetConstructionCost(type, this).CanAfford(this, withCash);
}

bool CQZCountry::CanExpandFactory(const CBuilding* building) const
{
    return MayAct(this) && building != nullptr &&
           CBuilding::GetExpansionCost(building->_nType, this).CanAfford(this, false) &&
           (building->IsFactory() || !_bPrimitive) && building->IsActive() &&
           !building->IsExpanding();
}

CPrice CQZCountry::GetIncreaseMobCost() const
{
    CPrice cost;
    if (const CDivisionTemplate* infantry = FindTemplate(DIV_INFANTRY, 0)) {
        cost = infantry->_Cost;
        cost._vCash = 0;
        cost._vManpower = 0;
        cost *= CPriceDB::_vMobilizeSize;
    }
    return cost;
}

bool CQZCountry::CanIncreaseMobilization() const
{
    return MayAct(this) && MonthsSince(_MobilizationDate) > 5 &&
           GetIncreaseMobCost().CanAfford(this, false) && _nMobilization >= 0 && !_bPrimitive &&
           _nMobilization < GetMaxMobPool() && CanIncreaseMobilizationWarPolicy();
}

namespace {
enum class Statehood {
    kPossible,
    kNotOurs,
    kNoState,
    kNoColony,
    kTooFar,
};

Statehood StatehoodOf(const CQZCountry& country, const CProvince& province)
{
    const CQZCountryID self = country.GetNumber();
    if (province.GetOwner() != self || province.GetController() != self)
        return Statehood::kNotOurs;
    const CState* state = province._pState;
    if (state == nullptr)
        return Statehood::kNoState;
    if (!state->_bColony)
        return Statehood::kNoColony;
    for (const CProvince* member : *state)
        if (country.AcceptsCulture(member->GetPrimaryCulture()))
            return Statehood::kPossible;
    const CProvince* capital = country.GetCapitalProvince();
    if (capital != nullptr && capital->_nContinent == province._nContinent)
        return Statehood::kPossible;
    return Statehood::kTooFar;
}
} // namespace

bool CQZCountry::CanGrantStatehood(const CProvince& province) const
{
    return MayAct(this) && StatehoodOf(*this, province) == Statehood::kPossible;
}

const char* CQZCountry::CanGrantStatehoodDesc(const CProvince& province) const
{
    static char text[512];
    const char* stateName = province._pState != nullptr ? province._pState->GetName() : "";
    switch (StatehoodOf(*this, province)) {
    case Statehood::kPossible:
        return Refusal("ROL_STATEHOOD_0");
    case Statehood::kNotOurs:
        return Refusal("ROL_STATEHOOD_1");
    case Statehood::kNoState:
        return Refusal("ROL_STATEHOOD_2");
    case Statehood::kNoColony:
        FormatText(text, Refusal("ROL_STATEHOOD_3"), {stateName});
        return text;
    case Statehood::kTooFar:
        FormatText(text, Refusal("ROL_STATEHOOD_4"), {stateName});
        return text;
    }
    return text;
}

bool CQZCountry::HaveResearched(const CTechnologyApp* technology) const
{
    return technology != nullptr && _TechApps.Contains(technology->GetID());
}
