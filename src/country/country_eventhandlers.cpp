/*
 * Applies events to a country's political state: the reform and constitution codes, the lists of
 * banned, sleeping and woken parties, elections and the ruling party. A handler reads the event's
 * record, checks what came in and writes the country's own fields. handleStartElection stamps the
 * campaign date, which handleSetRulingParty later compares with today to tell an elected party
 * from an appointed one. DecideElection changes no field itself: the host draws the result and
 * sends it out as global events, clearing the double-voting list before refilling it and naming
 * the ruling party last.
 */
#include "country/country.h"

#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/reform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kCampaignDays = 270;
constexpr int kPolicies = 18;
constexpr int kElectionSound = 25;
// The ruling-party messages: ours, ours by election, another country's.
constexpr MessageType kMessageOurRulingParty = 67;
constexpr MessageType kMessageOurElectedParty = 68;
constexpr MessageType kMessageForeignRulingParty = 69;

CParty* PartyOf(int number)
{
    return dynamic_cast<CParty*>(CIdentity::GetObjectFromID(CQZID(kPartyKind, number)));
}

int Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? today->GetDayNumber() : 0;
}

// Every pop of every owned province.
template <class Function>
void ForEachPop(const CQZCountry& country, Function function)
{
    for (int number : country._OwnedProvinces) {
        CProvince* province =
            number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
        if (province == nullptr)
            continue;
        for (CPop* pop : province->_Pops)
            function(*pop);
    }
}

void AddClamped(float& value, float amount)
{
    // Militancy and consciousness stay between 0 and 10: a pop at 9.5 given 1.0 ends at 10, not
    // 10.5.
    value = std::clamp(value + amount, 0.0f, 10.0f);
}

// The largest valid value of a reform or constitution code; -1 for another code.
int LastOption(int code)
{
    switch (code) {
    case 364:
        return 5;
    case 365:
        return 4;
    case 366:
    case 367:
    case 368:
    case 370:
    case 371:
        return 2;
    case 369:
    case 372:
        return 3;
    case 374:
    case 375:
    case 376:
    case 377:
    case 378:
    case 379:
        return 4;
    default:
        return -1;
    }
}

// What leaving government old costs with a country still under it.
float LeavingLoss(int old, int now)
{
    // The results are relation changes. Leaving constitutional monarchy (1) for democracy (0)
    // costs 20 with the countries that stay behind, for monarchy (2) 30 and for anything else 100.
    switch (old) {
    case 0: // democracy
    case 2: // monarchy
        return now == 1 ? -50.0f : -100.0f;
    case 1: // constitutional monarchy
        return now == 0 ? -20.0f : now == 2 ? -30.0f : -100.0f;
    case 3: // presidential dictatorship
        return -25.0f;
    default:
        return -100.0f;
    }
}
// The one-time cost of a reform level, by the code that chooses it.
void PayReform(CQZCountry& country, int code, int level)
{
    // Code 369 is table 0, 373 is table 4 and 379 is table 10; the constitution codes 364 to 368
    // come out negative and cost nothing. Both indexes are checked before the array is read.
    const int table = code - 369;
    if (table < 0 || table >= kReformTables || level < 0 || level >= kReformLevels[table])
        return;
    if (const CReform* reform = gGlobal._pReforms[table][level])
        country.AddExpense(EXPENSE_SOCIAL, reform->GetCostForCountry(&country));
}
} // namespace

// The codes here must match those of LastOption: handleCountryEnum writes through this pointer
// only for a value that LastOption admits. The casts rely on the enum fields being 32 bits wide.
// Code 373 is absent from both because handlePublicMeetings stores it.
int32_t* CQZCountry::EnumField(int code)
{
    switch (code) {
    case 364:
        return reinterpret_cast<int32_t*>(&_nEstablishment);
    case 365:
        return reinterpret_cast<int32_t*>(&_nGovernment);
    case 366:
        return reinterpret_cast<int32_t*>(&_nExecutiveDesignation);
    case 367:
        return reinterpret_cast<int32_t*>(&_nPartySystem);
    case 368:
        return reinterpret_cast<int32_t*>(&_nNationalValue);
    case 369:
        return &_nVotingRights;
    case 370:
        return &_nPressRights;
    case 371:
        return &_nPoliticalParties;
    case 372:
        return &_nTradeUnions;
    case 374:
        return &_nMaximumWorkhours;
    case 375:
        return &_nMinimumWages;
    case 376:
        return &_nSafetyRegulations;
    case 377:
        return &_nHealthCare;
    case 378:
        return &_nUnemploymentSubsidies;
    case 379:
        return &_nPensionFunds;
    default:
        return nullptr;
    }
}

CQZReturnType CQZCountry::handleVoteOnIdeology(CQZBoolEvent* event)
{
    _bVoteOnIdeology = event->GetRecord()->flag20 != 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleCountryEnum(CQZEvent* event)
{
    const int code = event->GetType();
    int value = 0;
    if (const auto* plain = dynamic_cast<const CQZIntEvent*>(event))
        value = plain->GetValue();
    else if (const auto* withFlag = dynamic_cast<const CQZIntBoolEvent*>(event))
        value = withFlag->GetRecord()->int20;
    else
        return kHandled;
    int32_t* field = EnumField(code);
    // The value comes from another machine: one outside its enumeration changes nothing.
    if (field == nullptr || value < 0 || value > LastOption(code))
        return kHandled;
    // A change of government moves relations, and this has to run before the field is overwritten,
    // since it needs the old value.
    if (code == 365) {
        const int old = *field;
        if (value != old) {
            for (CQZCountryID number = 1; number <= 295; ++number) {
                const CQZCountry* other = _pCountry[number];
                if (other == nullptr || other == this)
                    continue;
                // The first match decides. Going from democracy (0) to 4 costs 100 with the
                // democracies, gains 100 with countries already at 4 and costs 100 with the rest;
                // going to 3 moves relations just with those left behind.
                const int government = other->_nGovernment;
                if (government == old)
                    InternalModifyRelation(number, LeavingLoss(old, value));
                else if (government == value && value != 3)
                    InternalModifyRelation(number, 100.0f);
                else if (value == 4)
                    InternalModifyRelation(number, -100.0f);
            }
        }
    }
    // The charge is for reform codes sent with the flag at 0. A plain integer event has no flag
    // and changes the field free of cost.
    const auto* withFlag = dynamic_cast<const CQZIntBoolEvent*>(event);
    if (code >= 369 && withFlag != nullptr && withFlag->GetRecord()->flag24 == 0)
        PayReform(*this, code, value);
    *field = value;
    // Setting voting rights to 0 in mid-campaign moves the campaign start more than a year before
    // today. The exact 270-day match in handleSetRulingParty then fails, so no later appointment
    // counts as that campaign's election.
    if (code == 369 && value == 0 && HasElectionCampaign()) {
        if (const CDate* today = CQZGame::GetCurrentDate())
            _LastCampaignStart.year = static_cast<int16_t>(today->year - 2);
    }
    CalcMonthlyReformsCost();
    return kHandled;
}

CQZReturnType CQZCountry::handlePublicMeetings(CQZIntBoolEvent* event)
{
    const bool allowed = event->GetRecord()->int20 > 0;
    if (event->GetRecord()->flag24 == 0)
        PayReform(*this, 373, allowed ? 1 : 0);
    _bPublicMeetings = allowed ? 1 : 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleBanParty(CQZIntEvent* event)
{
    // A party that already rules keeps its place; the ban acts when DecideElection or
    // handleSetRulingParty next looks at the list.
    _BannedParties.Append(CQZID(kPartyKind, event->GetValue()));
    return kHandled;
}

CQZReturnType CQZCountry::handleAllowParty(CQZIntEvent* event)
{
    if (event->GetValue() <= 0)
        _BannedParties.RemoveAll();
    else
        _BannedParties.Remove(CQZID(kPartyKind, event->GetValue()));
    return kHandled;
}

CQZReturnType CQZCountry::handleSleepParty(CQZIntEvent* event)
{
    const CQZID id(kPartyKind, event->GetValue());
    // Sleep and wake mirror each other: a party added to one list is taken off the other, so the
    // two do not contradict.
    _SleptParties.Append(id);
    _WokenParties.Remove(id);
    return kHandled;
}

CQZReturnType CQZCountry::handleWakeParty(CQZIntEvent* event)
{
    const CQZID id(kPartyKind, event->GetValue());
    _WokenParties.Append(id);
    _SleptParties.Remove(id);
    return kHandled;
}

CQZReturnType CQZCountry::handleStartElection(CQZGenericEvent*)
{
    if (const CDate* today = CQZGame::GetCurrentDate())
        _LastCampaignStart = *today;
    return kHandled;
}

CQZReturnType CQZCountry::handleHoldElection(CQZGenericEvent*)
{
    // The draw uses std::rand, so each machine could get its own winner; the host alone decides
    // and sends the result out.
    if (CQZGame::IsHost())
        DecideElection();
    if (IsLocal())
        GameView().PlaySound(kElectionSound);
    return kHandled;
}

void CQZCountry::DecideElection()
{
    const CParty* best = nullptr;
    const CParty* second = nullptr;
    float bestScore = 0.0f;
    float secondScore = 0.0f;
    for (const CQZID& id : _Parties) {
        const CParty* party = dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(id));
        if (party == nullptr || !party->IsActive() || _BannedParties.Contains(id))
            continue;
        // r runs from 0 to 29, which scales support by 1.15 down to 0.86: support of 40 scores
        // between 34.4 and 46. A party with no support scores 0 and cannot win, as a score must
        // exceed 0.
        const int r = std::rand() % 30;
        const float score = CalcPartySupport(id) * (1.0f + static_cast<float>(15 - r) / 100.0f);
        if (score > bestScore) {
            best = party;
            bestScore = score;
        } else if (score > secondScore) {
            second = party;
            secondScore = score;
        }
    }
    if (best == nullptr)
        return;
    const CQZID self = GetID();
    const int bestNumber = static_cast<int>(best->GetID().number);
    ProcessGlobalEvent(new CQZGenericEvent(CQZEVT_CLEAR_DOUBLE_VOTING, self));
    ProcessGlobalEvent(new CQZIntEvent(CQZEVT_ADD_DOUBLE_VOTING, self, bestNumber));
    if (second != nullptr)
        ProcessGlobalEvent(new CQZIntEvent(CQZEVT_ADD_DOUBLE_VOTING, self,
                                           static_cast<int>(second->GetID().number)));
    // The flag spares the country the unrest that handleSetRulingParty attaches to an appointed
    // party.
    ProcessGlobalEvent(new CQZIntBoolEvent(CQZEVT_SET_RULING_PARTY, self, bestNumber, true));
}

CQZReturnType CQZCountry::handleClearDoubleVoting(CQZGenericEvent*)
{
    _DoubleVotingParties.RemoveAll();
    return kHandled;
}

CQZReturnType CQZCountry::handleAddDoubleVoting(CQZIntEvent* event)
{
    _DoubleVotingParties.Append(CQZID(kPartyKind, event->GetValue()));
    return kHandled;
}

CQZReturnType CQZCountry::handleSetRulingParty(CQZIntBoolEvent* event)
{
    const CQZIntBoolData* record = event->GetRecord();
    CParty* party = PartyOf(record->int20);
    const CQZID before = _RulingParty;
    const bool free = record->flag24 != 0;
    // Appointing a party without the flag angers the pops of the owned provinces: 1 point of
    // militancy and consciousness under designation 1, 2 points under designation 2, none under
    // the others.
    if (!free && (_nExecutiveDesignation == 1 || _nExecutiveDesignation == 2)) {
        const float unrest = _nExecutiveDesignation == 1 ? 1.0f : 2.0f;
        ForEachPop(*this, [unrest](CPop& pop) {
            AddClamped(pop._vMilitancy, unrest);
            AddClamped(pop._vConsciousness, unrest);
        });
    }
    // An election is recognised by its date alone, exactly 270 days after the campaign start; a
    // day earlier or later counts as an appointment.
    const bool election = Today() - _LastCampaignStart.GetDayNumber() == kCampaignDays;
    if (election && _nGovernment == GOVERNMENT_DEMOCRACY && party != nullptr) {
        const int ideology = party->_nIdeology;
        // With a plurality of 0.4 the pops of other ideologies gain 0.6 * 1.5 = 0.9 militancy; at
        // 1.0 they gain nothing.
        const float anger = (1.0f - _vPlurality) * 1.5f;
        ForEachPop(*this, [ideology, anger](CPop& pop) {
            if (pop._nIdeology != ideology)
                AddClamped(pop._vMilitancy, anger);
        });
    }
    if (party != nullptr && !_BannedParties.Contains(party->GetID())) {
        // Another country's party ends the handler here; a null or banned one leaves the ruler as
        // it was and still runs the refresh below.
        if (party->_nCountry != GetNumber())
            return kHandled;
        const bool wasActive = party->IsActive();
        _RulingParty = party->GetID();
        if (!wasActive) {
            _SleptParties.Remove(party->GetID());
            _WokenParties.Append(party->GetID());
        }
        const MessageType message = !IsLocal() ? kMessageForeignRulingParty
                                    : election ? kMessageOurElectedParty
                                               : kMessageOurRulingParty;
        GameView().ShowMessage(message, GetNumber(), "", party->GetName(),
                               CCountryDB::IDToName(GetNumber()));
    }
    // The pointer is looked up again from the id so that the two agree even when the party was
    // refused.
    _pRulingParty = CIdentity::GetObjectFromID(_RulingParty);
    LimitSliders();
    if (IsLocal() && _RulingParty != before)
        GameView().RulingPartyChanged();
    if (!AmIAtWar() && _nMobilization > GetMaxMobPool())
        _nMobilization = GetMaxMobPool();
    return kHandled;
}

CQZReturnType CQZCountry::handleSetPartyIdeology(CQZIntFloatEvent* event)
{
    const CQZIntFloatEventData* record = event->GetRecord();
    CParty* party = PartyOf(record->int20);
    const float ideology = std::round(record->float24);
    // From another machine: an ideology outside 0-6 changes nothing.
    if (party != nullptr && ideology >= 0 && ideology <= 6)
        party->_nIdeology = static_cast<int32_t>(ideology);
    return kHandled;
}

CQZReturnType CQZCountry::handleSetPartyPolicy(CQZIntFloatEvent* event)
{
    const CQZIntFloatEventData* record = event->GetRecord();
    CParty* party = PartyOf(record->int20);
    const float policy = std::round(record->float24);
    // Written as a negated range so that a NaN, which fails these comparisons, is refused before
    // the cast to int.
    if (party == nullptr || !(policy >= 0 && policy < kPolicies))
        return kHandled;
    const int p = static_cast<int>(policy);
    // The 18 policies fall into five groups: 0-3, 4-5, 6-9, 10-13 and 14-17. Policy 11 goes to
    // slot 3 and is stored as 11, not as its place within the group.
    const int category = p <= 3 ? 0 : p <= 5 ? 1 : p <= 9 ? 2 : p <= 13 ? 3 : 4;
    party->_nPolicies[category] = p;
    return kHandled;
}
