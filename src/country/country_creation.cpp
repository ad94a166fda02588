// Countries that arise during play: released by a peace, born of a revolt or split off in a civil
// war; and areas handed to another country.
#include "country/country.h"

#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/record_helpers.h"
#include "history/invention_events.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/scenario_info.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr MessageType kNewNation = 62;
constexpr MessageType kLiberation = 63;
constexpr float kPopCalm = 5.0f;
// A new country with four provinces therefore starts with an extra income of 2000.
constexpr float kIncomePerProvince = 500.0f;
constexpr float kPoolPerPopSize = 100.0f;

CQZCountry* Live(CQZCountryID number)
{
    // Null can mean either a free slot or a number out of range, so code that wants a free slot
    // must check the range separately.
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CQZID CountryTarget(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// A number a new country may take: 1 to 295 (0 is no country, 296 the rebels).
bool IsCreatableNumber(CQZCountryID number)
{
    return number >= 1 && number < kRebelCountry;
}

const CQZCountryCreationInfo& RecordOf(CQZCountryID number)
{
    // There is no range check here, so callers must have tested the number before asking for its
    // record.
    return gGlobal._RevoltData[number];
}

std::vector<int> ProvincesOf(const CQZCreateCountryEvent& event)
{
    return BlockElements<CQZCreateCountryEventData>(event.GetRecord()->block32,
                                                    event.GetDataSize());
}

CParty* PartyOf(const CQZID& id)
{
    // Gives null both for an unknown identity and for one that belongs to something other than a
    // party.
    return dynamic_cast<CParty*>(CIdentity::GetObjectFromID(id));
}

} // namespace

int CQZCountry::InheritedPartyScore(const CParty& party, const CParty& ruling)
{
    // Ideology outweighs activity: an inactive party of the same ideology scores 100, an active
    // close match 11 and an active stranger 1.
    int score = party.IsActive() ? 1 : 0;
    if (party._nIdeology == ruling._nIdeology)
        score += 100;
    else if (CQZIdeology::IsCloseMatch(party._nIdeology, ruling._nIdeology))
        score += 10;
    return score;
}

// Runs on the country that loses the land, while the new one is built up beside it. The order
// matters: provinces are conquered first, since income, manpower and leadership are later worked
// out from what the new country owns, and the reforms are copied before their monthly cost is
// calculated.
CQZReturnType CQZCountry::handleCreateCountryEvent(CQZCreateCountryEvent* event)
{
    const CQZCreateCountryEventData* record = event->GetRecord();
    const CQZCountryID number = record->country20;
    // Its senders check the slot; a forged or repeated event must not build over a country.
    if (!IsCreatableNumber(number) || Live(number) != nullptr)
        return kHandled;
    const std::vector<int> provinces = ProvincesOf(*event);
    CQZCountry* created = ConstructCountry(number);
    if (created == nullptr)
        return kHandled;
    CQZCountry& n = *created;
    for (const int number20 : provinces) {
        if (number20 <= 0)
            continue;
        CProvince* province = CProvince::GetProvince(number20);
        if (province == nullptr || number20 > kLastProvinceNumber)
            continue;
        n._NationalProvinces.Append(number20);
        province->Conquer(n.GetNumber());
        province->_NationalismDate = CDate();
        province->_nProvinceRevoltRisk = 0;
        for (CPop* pop : province->_Pops) {
            // These are caps and not resets: a militancy of 8 drops to 5, while 3 stays as it is.
            if (pop->_vMilitancy > kPopCalm)
                pop->_vMilitancy = kPopCalm;
            if (pop->_vConsciousness > kPopCalm)
                pop->_vConsciousness = kPopCalm;
        }
    }
    // Each listed province takes one point off the old country's score, with zero as the floor:
    // 3.5 less five provinces gives 0. Entries skipped in the loop above still count, because the
    // size of the list is used.
    _vBadboy = std::max(0.0f, _vBadboy - static_cast<float>(provinces.size()));
    if (gGlobal._pScenarioInfo != nullptr)
        gGlobal._pScenarioInfo->_Selectable.Append(number);

    const CQZCountryCreationInfo& info = RecordOf(number);
    // These provinces become national provinces without being conquered, so the new country may
    // hold a claim to land that others own. The check prevents duplicates with those added above.
    for (const CList<int>* list : {&info._Minimum, &info._Extra})
        for (const int province : *list)
            if (!n._NationalProvinces.Contains(province))
                n._NationalProvinces.Append(province);
    n.LoadAIPrefs(info._szAI);
    n._nCapital = info._nCapital;
    n._bPrimitive = !info._bCivilized;
    n.SetCapital();
    n.Init();
    n._pDiplomacy->Init();
    n.GenerateStates();
    n._nReligion = info._nReligion;
    for (const int culture : info._Culture._Cultures)
        n._pCulture->Add(culture);
    // A negative literacy in the record means that none is set, and the old country's value is
    // taken over.
    n._vLiteracy = info._vLiteracy >= 0.0f ? info._vLiteracy : _vLiteracy;
    n._bSlaves = info._bSlaves;

    // Relations need both sides, so each existing country with diplomacy gets a fresh entry for
    // the newcomer. The flags are set once afterwards, when the entries are in place.
    for (CQZCountry* other : _pCountry)
        if (other != nullptr && other->_pDiplomacy != nullptr)
            other->GetRelation(number).Init(number);
    CQZDipRelation::SetFlags();

    GameView().ShowMessage(record->flag29 != 0 ? kLiberation : kNewNation, number, "", n.GetName(),
                           GetName());

    for (const CQZID& id : _TechApps) {
        auto* technology = dynamic_cast<CTechnologyApp*>(CIdentity::GetObjectFromID(id));
        if (technology == nullptr)
            continue;
        n._TechApps.Append(id);
        // The list of technologies is copied on each machine that handles the event, but only the
        // host carries out their effects.
        if (CQZGame::IsHost())
            technology->Execute(&n);
    }
    for (const CQZID& id : _Inventions)
        if (InheritInvention(id, n))
            n._Inventions.Append(id);
    for (const CQZID& id : _Deactivated)
        n._Deactivated.Append(id);

    const CParty* ruling = PartyOf(_RulingParty);
    // Starting below the lowest possible score of 0 lets even an inactive, unrelated party be
    // chosen. Only a higher score replaces the choice, so the first of two equal parties stays. If
    // the old country has no ruling party, the parties are listed but none is picked.
    int best = -1;
    for (const CParty* party : gGlobal._Parties) {
        if (party->_nCountry != number)
            continue;
        n._Parties.Append(party->GetID());
        if (ruling == nullptr)
            continue;
        const int score = InheritedPartyScore(*party, *ruling);
        if (score > best) {
            best = score;
            n._RulingParty = party->GetID();
            n._pRulingParty = const_cast<CParty*>(party);
        }
    }

    n._nGovernment = _nGovernment;
    n._nExecutiveDesignation = _nExecutiveDesignation;
    n._nPartySystem = _nPartySystem;
    n._nNationalValue = _nNationalValue;
    n._nVotingRights = _nVotingRights;
    n._nPressRights = _nPressRights;
    n._nPoliticalParties = _nPoliticalParties;
    n._nTradeUnions = _nTradeUnions;
    n._bPublicMeetings = _bPublicMeetings;
    n._nMaximumWorkhours = _nMaximumWorkhours;
    n._nMinimumWages = _nMinimumWages;
    n._nSafetyRegulations = _nSafetyRegulations;
    n._nHealthCare = _nHealthCare;
    n._nUnemploymentSubsidies = _nUnemploymentSubsidies;
    n._nPensionFunds = _nPensionFunds;

    n.AddIncome(INCOME_EVENTS,
                kIncomePerProvince * static_cast<float>(n._OwnedProvinces.GetSize()));
    n.CalcMaxManPower();
    float soldiers = 0.0f;
    float officers = 0.0f;
    for (const int owned : n._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(owned);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            // Each unit of soldier pop size adds 100 to manpower, and officers add to leadership
            // at the same rate: a soldier pop of size 0.5 brings 50.
            if (pop->_nWorkforce == WF_SOLDIERS)
                soldiers += kPoolPerPopSize * pop->_vSize;
            else if (pop->_nWorkforce == WF_OFFICERS)
                officers += kPoolPerPopSize * pop->_vSize;
        }
    }
    n.AddManPower(soldiers);
    n.AddLeadership(officers);
    if (record->flag28 != 0)
        n._nCivilWar = GetNumber();
    n.LimitSliders();
    n.CalcMonthlyReformsCost();
    return kHandled;
}

CQZReturnType CQZCountry::handleCivilWar(CQZCivilWarEvent* event)
{
    // The choices below are partly random, so only the host makes them and sends the outcome as
    // events. Other machines rolling for themselves would split the country differently.
    if (!CQZGame::IsHost())
        return kHandled;
    CQZCountryID rebel = event->GetRecord()->rebelCountry;
    if (rebel < 0 || rebel >= kCountryCount)
        return kHandled;
    if (rebel != 0 && Live(rebel) != nullptr)
        return kHandled;
    // Zero asks for a rebel country to be chosen: the search looks for a free slot whose recorded
    // capital is both a national province of this country and owned by it. If none fits, the -1
    // remains and the civil war is called off.
    if (rebel == 0) {
        rebel = -1;
        for (CQZCountryID i = 0; i < kCountryCount; ++i) {
            const int capital = RecordOf(i)._nCapital;
            if (Live(i) == nullptr && _NationalProvinces.Contains(capital) &&
                _OwnedProvinces.Contains(capital)) {
                rebel = i;
                break;
            }
        }
        if (rebel <= 0)
            return kHandled;
    }
    const CQZCountryID me = GetNumber();
    CList<int> taken;
    for (const int number : RecordOf(rebel)._Minimum) {
        const CProvince* province = CProvince::GetProvince(number);
        // Land held by a foreign country is left out; provinces under this country's own control
        // or that of the rebels can go over.
        if (province != nullptr && province->GetOwner() == me &&
            (province->GetController() == me || province->GetController() == kRebelCountry))
            taken.Append(number);
    }
    if (!taken.IsEmpty())
        ProcessGlobalEvent(new CQZCreateCountryEvent(CQZEVT_CREATE_COUNTRY, GetID(), rebel, me,
                                                     taken, false, false));
    const DynamicID war = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID ours = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID theirs = CQZDynamicObject::GetUniqueDynamicID();
    if (IsAI())
        SetAICivilWar();
    // The identities are copied first because a change of allegiance can alter the unit list while
    // it is being walked.
    std::vector<DynamicID> units;
    for (const CQZUnit* unit : _UnitList)
        units.push_back(unit->GetID());
    for (const DynamicID& id : units) {
        // The lowest bit of the random number decides, so each unit has about an even chance of
        // going over. A unit that leaves a human player is deselected before the switch, while it
        // can still be looked up here.
        if ((std::rand() & 1) == 0)
            continue;
        if (!IsAI())
            DeselectUnit(GetUnit(id));
        ProcessGlobalEvent(
            new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryTarget(rebel), id, false));
    }
    // The war's three identities were drawn on the host and travel in this event, so each machine
    // sets up the same war under the same identities.
    ProcessGlobalEvent(
        new CQZWarEvent(CQZEVT_EXEC_SETUP_WAR, GetID(), war, ours, theirs, me, rebel, false));
    ProcessGlobalEvent(new CQZCivilWarSplitEvent(CQZEVT_CIVIL_WAR_SPLIT, GetID(), rebel));
    std::vector<DynamicID> pool;
    // The list is copied for the same reason as the units, and each division in it then gets its
    // own even chance of being transferred.
    for (const auto& division : _Divisions)
        pool.push_back(division->GetID());
    for (const DynamicID& id : pool)
        if ((std::rand() & 1) != 0)
            ProcessGlobalEvent(
                new CQZTransferDivisionEvent(CQZEVT_TRANSFER_DIVISION, GetID(), id, rebel));
    return kHandled;
}

CQZReturnType CQZCountry::handleCivilWarSplit(CQZCivilWarSplitEvent* event)
{
    const CQZCountryID number = event->GetRecord()->otherCountry;
    CQZCountry* rebels = Live(number);
    if (rebels == nullptr || rebels == this)
        return kHandled;
    rebels->_nCivilWar = GetNumber();
    // The rebels gain the national provinces they lack, but this country keeps its own, so both
    // sides lay claim to the same land afterwards.
    for (const int core : _NationalProvinces)
        if (!rebels->_NationalProvinces.Contains(core))
            rebels->_NationalProvinces.Append(core);
    // The half is worked out once and used for both sides: 10 manpower becomes 5 here and 5 more
    // for the rebels. Transports are split in the same way.
    const float manpower = _vManpower * 0.5f;
    rebels->AddManPower(manpower);
    _vManpower -= manpower;
    const float transports = _vTransports * 0.5f;
    _vTransports -= transports;
    rebels->_vTransports += transports;
    return kHandled;
}

namespace {

// The province a float names; outside the real provinces, none.
CProvince* ProvinceNamed(float value)
{
    // Written as a negated range so that a value that is not a number is refused too. A fraction
    // is cut off, so 12.7 names province 12.
    if (!(value >= 1.0f && value < static_cast<float>(kLastProvinceNumber + 1)))
        return nullptr;
    return CProvince::GetProvince(static_cast<int>(value));
}

// The named province only points out the area; the loop then goes through the whole map for
// provinces that share it. An unknown receiver or province changes nothing.
void GiveArea(CQZCountry& from, const CQZIntFloatEvent& event, bool secede)
{
    const CQZIntFloatEventData* record = event.GetRecord();
    CQZCountry* receiver = Live(record->int20);
    const CProvince* named = ProvinceNamed(record->float24);
    if (receiver == nullptr || named == nullptr)
        return;
    const CQZCountryID me = from.GetNumber();
    const bool claimsOnly = secede && record->flag28 != 0;
    const CQZID to = receiver->GetID();
    for (int number = 0; number <= kLastProvinceNumber; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_nArea != named->_nArea)
            continue;
        const bool owned = province->GetOwner() == me;
        // Ownership is read before any event goes out, since the events may change it. In a
        // secession, control passes for owned provinces and for those this country claims; with
        // the claims-only flag, owned ones count only if claimed as well. Without secession,
        // ownership alone decides.
        const bool control =
            secede ? (owned && !claimsOnly) || province->GetClaimant() == me : owned;
        if (control)
            ProcessLocalEvent(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, to, number));
        if (secede && owned && !claimsOnly)
            ProcessLocalEvent(new CQZProvEvent(CQZEVT_PROVCHANGEOWNER, to, number));
    }
}

} // namespace

CQZReturnType CQZCountry::handleSecedeState(CQZIntFloatEvent* event)
{
    // With true, owned provinces change owner as well as controller, unless the event is limited
    // to claims.
    GiveArea(*this, *event, true);
    return kHandled;
}

CQZReturnType CQZCountry::handleGiveControlState(CQZIntFloatEvent* event)
{
    // With false, only control passes on; the owner stays the same and the claims-only flag has no
    // effect.
    GiveArea(*this, *event, false);
    return kHandled;
}
