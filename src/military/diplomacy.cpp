/*
 * Keeps the relations between countries and derives their flags from the world's alliances, wars
 * and peace offers. SetFlags lowers the flags of the pairs it raised before, raises them anew from
 * those lists and deletes started wars that have lost a whole side. A country's Validate then sums
 * up its at-war flags, so it has to run after them. A change counter tells readers when war flags
 * may have moved. The remaining methods load, save and decay relations, price diplomatic actions,
 * and search the world's lists directly for alliances, wars and peace offers.
 */
#include "military/diplomacy.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/event_type.h"
#include "military/war.h"
#include "military/war_flags.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/new_text.h"
#include "script/parser.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace {

constexpr CQZCountryID kRebels = 296;

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// Guards the country table against numbers outside it as well as against empty slots, so it has to
// come before any use of a number as an index.
bool Exists(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount && CQZCountry::_pCountry[number] != nullptr;
}

float Clamp(float value)
{
    return std::clamp(value, -CQZDipRelation::kLimit, CQZDipRelation::kLimit);
}

// Falls back to a default date while the game has no current one, so callers need no null test.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// The shared default relation that Relation returns for a number outside the table, so its caller
// still gets a valid reference.
const CQZDipRelation kNoRelation;

// The pairs of countries whose derived flags may be set: only those need clearing before the
// flags are derived again, unless a relation was made or reset since (then all are cleared).
std::vector<std::pair<int16_t, int16_t>> gDerivedPairs;
bool gClearAllDerived = true;
// Moved by every writer of the war flags in this file, and by Validate, which every other
// writer calls straight after its write. SetFlags moves it only when some flag ends up other
// than it was: it clears and sets them again on every diplomatic event.
uint64_t gWarFlagChanges = 1;
// SetFlags' count of war flags it raised from false, and the flags it found raised and cleared.
int gWarFlagsRaised = 0;
std::vector<const CQZDipRelation*> gWarFlagsCleared;

void ClearDerived(CQZDipRelation& relation)
{
    relation._bAtWar = false;
    relation._bAllied = false;
    relation._bCoBelligerent = false;
    relation._bPeaceOffer = false;
}

// Sets the flag in both relations of a pair of distinct existing countries.
template <bool CQZDipRelation::*Flag>
void SetBoth(CQZCountryID a, CQZCountryID b)
{
    // SetWithin pairs every member with itself too, and this test keeps a country from becoming
    // its own ally. Countries that no longer exist are passed over here, so the lists may still
    // name them.
    if (a == b || !Exists(a) || !Exists(b))
        return;
    CQZDipRelation& ab = CQZCountry::_pCountry[a]->GetRelation(b);
    CQZDipRelation& ba = CQZCountry::_pCountry[b]->GetRelation(a);
    // Counted before the write, since afterwards both flags are up. A pair met again through a
    // second war adds 0, so each flag counts once.
    if constexpr (Flag == &CQZDipRelation::_bAtWar)
        gWarFlagsRaised += !ab._bAtWar + !ba._bAtWar;
    ab.*Flag = true;
    ba.*Flag = true;
    // Noted even when the flags were already up. Duplicates do no harm: the second clearing finds
    // the flag down and does not record it again.
    gDerivedPairs.emplace_back(static_cast<int16_t>(a), static_cast<int16_t>(b));
}

template <bool CQZDipRelation::*Flag>
void SetWithin(const CQZCountryList& side)
{
    for (CQZCountryID a : side)
        for (CQZCountryID b : side)
            SetBoth<Flag>(a, b);
}

// The ordered pairs the alliances that are no war sides ally, in the walk's order, kept while
// neither the alliance list nor any country list has changed, or else while every kept
// alliance's members still hold their stamp. A war side stays one, so only the others are kept.
struct KeptAllied {
    uint64_t list = 0;
    uint64_t countryLists = 0;
    bool known = false;
    std::vector<std::pair<const CQZAlliance*, uint64_t>> alliances;
    std::vector<std::pair<CQZCountryID, CQZCountryID>> pairs;
};

// Reads through the kept alliance pointers, so it may be called only after the alliance list's
// stamp has been found unchanged; otherwise an alliance may be gone.
bool StillAllied(const KeptAllied& kept)
{
    for (const auto& [alliance, members] : kept.alliances)
        if (alliance->_Participants.GetStamp() != members)
            return false;
    return true;
}

#ifndef NDEBUG
// Debug check that walks the alliances again and compares each pair in order with the kept ones.
// The final count catches pairs that were kept but no longer arise.
bool SamePairs(const KeptAllied& kept)
{
    std::size_t i = 0;
    for (CQZObj* object : gGlobal._Alliances) {
        const auto* alliance = static_cast<const CQZAlliance*>(object);
        if (alliance->_bWarSide)
            continue;
        for (CQZCountryID a : alliance->_Participants)
            for (CQZCountryID b : alliance->_Participants)
                if (a != b && (i >= kept.pairs.size() || kept.pairs[i++] != std::pair(a, b)))
                    return false;
    }
    return i == kept.pairs.size();
}
#endif

// Returns a reference to a static list that a later call may rebuild, so it should not be held
// across calls.
const std::vector<std::pair<CQZCountryID, CQZCountryID>>& AlliedPairs()
{
    static KeptAllied kept;
    const uint64_t list = gGlobal._Alliances.GetStamp();
    const uint64_t countryLists = gListStampOf<CQZCountryID>.load(std::memory_order_relaxed);
    // The alliance list comes first, because the quicker tests below are valid only while the same
    // alliances are still in it.
    if (kept.known && kept.list == list) {
        // No country list has changed anywhere since the last look, so not even the members'
        // stamps need comparing.
        if (kept.countryLists == countryLists) {
            assert(StillAllied(kept) && SamePairs(kept));
            return kept.pairs;
        }
        // Some country list changed, but none of the kept alliances' lists. Taking over the new
        // stamp lets the next call use the quick path again.
        if (StillAllied(kept)) {
            assert(SamePairs(kept));
            kept.countryLists = countryLists;
            return kept.pairs;
        }
    }
    kept.known = true;
    kept.list = list;
    kept.countryLists = countryLists;
    kept.alliances.clear();
    kept.pairs.clear();
    for (CQZObj* object : gGlobal._Alliances) {
        const auto* alliance = static_cast<const CQZAlliance*>(object);
        if (alliance->_bWarSide)
            continue;
        kept.alliances.emplace_back(alliance, alliance->_Participants.GetStamp());
        // Keeps both orders of each pair: members 3, 7 and 9 give six pairs. SamePairs walks in
        // the same order and depends on it.
        for (CQZCountryID a : alliance->_Participants)
            for (CQZCountryID b : alliance->_Participants)
                if (a != b)
                    kept.pairs.emplace_back(a, b);
    }
    return kept.pairs;
}

void RemoveGone(CQZCountryList& side)
{
    // The iterator moves on before the removal, so the loop never steps from an entry that has
    // been taken out.
    for (auto it = side.Head(); it;) {
        const CQZCountryID country = *it;
        auto here = it++;
        if (!Exists(country))
            side.Remove(here);
    }
}

} // namespace

// ---- a relation ------------------------------------------------------------------------

CQZDipRelation& CQZDipRelation::operator=(const CQZDipRelation& other)
{
    // Copies only what belongs to the saved relation. The owner and the derived flags stay those
    // of the target, so assigning a freshly parsed relation does not disturb flags that SetFlags
    // keeps track of.
    _nCountry = other._nCountry;
    _Warned = other._Warned;
    _Guaranteed = other._Guaranteed;
    _vValue = other._vValue;
    _vFrustration = other._vFrustration;
    _bAccess = other._bAccess;
    _bNavalAccess = other._bNavalAccess;
    return *this;
}

void CQZDipRelation::Init(CQZCountryID country)
{
    _nCountry = country;
    _vValue = 0.0f;
    _vFrustration = 0.0f;
}

void CQZDipRelation::SetValue(float value)
{
    _vValue = Clamp(value);
}

// Clamped on reading too, because ParseFields stores the script's number as it stands.
float CQZDipRelation::GetFrustration() const
{
    return Clamp(_vFrustration);
}

void CQZDipRelation::SetFrustration(float value)
{
    _vFrustration = Clamp(value);
}

// The guarantee runs while the span is at most 59 months: 4 years and 11 months give 59 and still
// count, 5 years give 60 and do not. A year of 0 means that no guarantee was given.
bool CQZDipRelation::AmIGuaranteeing() const
{
    if (_Guaranteed.year <= 0)
        return false;
    const CDate span = Today() - _Guaranteed;
    return span.year * 12 + span.month <= 59;
}

bool CQZDipRelation::ShouldSave() const
{
    if (_nCountry == kRebels)
        return false;
    // A running guarantee or a warning would otherwise end with a reload.
    return _bAccess || _bNavalAccess || _vValue != 0.0f || _vFrustration != 0.0f ||
           _Guaranteed.year > 0 || _Warned.year > 0;
}

int CQZDipRelation::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        auto date = [&](CDate& into) {
            if (!block)
                parser.ParseError("Relation : Unexpected field");
            into.ParseFields(parser);
        };
        // Only the two dates are written as blocks. A block under any other name is an error.
        if (block && !Is(name, "warned") && !Is(name, "guaranteed"))
            parser.ParseError("Relation : Unexpected field");
        if (Is(name, "tag")) {
            _nCountry = CCountryDB::TagToID(value.text);
        } else if (Is(name, "value")) {
            if (value.type == TOK_NUMBER)
                _vValue = qsk_atof(value.text);
        } else if (Is(name, "frustration")) {
            if (value.type == TOK_NUMBER)
                _vFrustration = qsk_atof(value.text);
        } else if (Is(name, "access")) {
            // Any word other than yes turns the access off.
            _bAccess = Is(value, "yes");
        } else if (Is(name, "naval_access")) {
            _bNavalAccess = Is(value, "yes");
        } else if (Is(name, "warned")) {
            date(_Warned);
        } else if (Is(name, "guaranteed")) {
            date(_Guaranteed);
        } else {
            parser.ParseError("Relation : Unexpected field");
        }
    });
}

CLScript* CQZDipRelation::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("tag", new CLID(CQZID(kCountryKind, _nCountry))));
    list->Append(new CLSymbol("value", new CLFloat(_vValue)));
    list->Append(new CLSymbol("frustration", new CLFloat(_vFrustration)));
    // Access flags and dates are written only when set. Loading starts from a fresh relation, so a
    // field left out comes back as its default.
    if (_bAccess)
        list->Append(new CLSymbol("access", new CLBool(true)));
    if (_bNavalAccess)
        list->Append(new CLSymbol("naval_access", new CLBool(true)));
    if (_Warned.year > 0)
        list->Append(new CLSymbol("warned", _Warned.GetScript()));
    if (_Guaranteed.year > 0)
        list->Append(new CLSymbol("guaranteed", _Guaranteed.GetScript()));
    return list;
}

// For code that raises a flag itself: noting the pair makes the next SetFlags lower it, in both
// directions. Numbers outside the table still move the counter but are not kept, since SetFlags
// uses the pairs as indexes without testing them.
void CQZDipRelation::NoteDerived(CQZCountryID country, CQZCountryID other)
{
    ++gWarFlagChanges;
    if (country >= 0 && country < kCountryCount && other >= 0 && other < kCountryCount)
        gDerivedPairs.emplace_back(static_cast<int16_t>(country), static_cast<int16_t>(other));
}

// Once relations are made or reset, the noted pairs no longer account for every raised flag, so
// the next SetFlags goes through all relations of all countries.
void CQZDipRelation::ClearAllOnNextFlags()
{
    ++gWarFlagChanges;
    gClearAllDerived = true;
}

// Works in a fixed order: lower the old flags, raise allied, co-belligerent and at-war flags,
// compare the war flags with before, delete ended wars, then mark peace offers. The comparison
// needs the war flags complete, and the noted pairs are gathered again along the way for the next
// call.
void CQZDipRelation::SetFlags()
{
    gWarFlagsRaised = 0;
    gWarFlagsCleared.clear();
    bool changed = false;
    // Records a war flag before lowering it, so that the comparison further down can see whether
    // it came back.
    auto clear = [](CQZDipRelation& relation) {
        if (relation._bAtWar)
            gWarFlagsCleared.push_back(&relation);
        ClearDerived(relation);
    };
    if (gClearAllDerived) {
        // The full clearing does not record which war flags were up, so nothing can be compared
        // afterwards and it counts as a change.
        changed = true;
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr)
                continue;
            for (CQZDipRelation& relation : country->_pDiplomacy->_Relations)
                ClearDerived(relation);
        }
        gClearAllDerived = false;
    } else {
        // A pair may name a country that has gone since, hence the null tests. Each direction is
        // cleared by itself, so the one that remains is still cleaned.
        for (const auto& [a, b] : gDerivedPairs) {
            if (CQZCountry* country = CQZCountry::_pCountry[a])
                clear(country->GetRelation(b));
            if (CQZCountry* country = CQZCountry::_pCountry[b])
                clear(country->GetRelation(a));
        }
    }
    // Emptied before the first SetBoth, which fills it again with the pairs of this run.
    gDerivedPairs.clear();
    for (const auto& [a, b] : AlliedPairs())
        SetBoth<&CQZDipRelation::_bAllied>(a, b);
    // Ended wars are gathered first and deleted after the loop, so the list is not changed while
    // it is being walked.
    std::vector<CQZObj*> ended;
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->_pAttackers == nullptr || war->_pDefenders == nullptr)
            continue;
        CQZCountryList& first = war->_pAttackers->_Participants;
        CQZCountryList& second = war->_pDefenders->_Participants;
        SetWithin<&CQZDipRelation::_bCoBelligerent>(first);
        for (CQZCountryID a : first)
            for (CQZCountryID b : second)
                SetBoth<&CQZDipRelation::_bAtWar>(a, b);
        SetWithin<&CQZDipRelation::_bCoBelligerent>(second);
        // Only a war that has started is pruned and can end here. One without a start date keeps
        // its lists, even if a side is empty.
        if (war->_StartDate.year > 0) {
            RemoveGone(first);
            RemoveGone(second);
            if (first.IsEmpty() || second.IsEmpty())
                ended.push_back(war);
        }
    }
    // A cleared flag raised again was raised once from false; every other raise, or a cleared
    // flag left down, is a change.
    int restored = 0;
    // A war between two countries that goes on clears 2, raises 2 and restores 2: no change. If it
    // ends, 2 are cleared and 0 restored. If another pair fights instead, 2 are raised but 0
    // restored. Both of these count as a change.
    for (const CQZDipRelation* relation : gWarFlagsCleared)
        restored += relation->_bAtWar;
    changed = changed || restored != static_cast<int>(gWarFlagsCleared.size()) ||
              gWarFlagsRaised != restored;
    if (changed)
        ++gWarFlagChanges;
    // A war gathered here leaves no at-war flags behind: one side had no existing country, so
    // SetBoth skipped its pairs.
    for (CQZObj* war : ended)
        gGlobal._Wars.Delete(war);
    // The flag is raised on both sides, whoever made the offer. It is no war flag, so the change
    // counter stays where it is.
    for (CQZObj* object : gGlobal._PeaceOffers) {
        const auto* offer = static_cast<const CQZPeaceOffer*>(object);
        SetBoth<&CQZDipRelation::_bPeaceOffer>(offer->_nFrom, offer->_nTo);
    }
}

// ---- a country's diplomacy -------------------------------------------------------------

uint64_t WarFlagChanges()
{
    // A reader can keep this number beside a result worked out from the war flags and work it out
    // again once the number differs. It starts at 1, so a kept 0 never matches at first.
    return gWarFlagChanges;
}

void NoteWarFlagsChanged()
{
    ++gWarFlagChanges;
}

CQZCountryID CQZDiplomacy::GetNumber() const
{
    return _pCountry != nullptr ? _pCountry->GetNumber() : 0;
}

const CQZDipRelation& CQZDiplomacy::Relation(CQZCountryID other) const
{
    return other >= 0 && other < kCountryCount ? _Relations[other] : kNoRelation;
}

CQZDiplomacy::CQZDiplomacy(CQZCountry* owner) : _pCountry(owner)
{
    CQZDipRelation::ClearAllOnNextFlags();
}

void CQZDiplomacy::Init()
{
    CQZDipRelation::ClearAllOnNextFlags();
    _nSatellite = 0;
    _nDominion = 0;
    for (CQZCountryID i = 0; i < kCountryCount; ++i) {
        _Relations[i]._pOwner = _pCountry;
        _Relations[i].Init(i);
    }
}

// Reads the flags that SetFlags raised, so calling it earlier gives the old state. Full war needs
// a war that is not colonial; a country fighting only colonial wars is at war but not at full war.
void CQZDiplomacy::Validate()
{
    ++gWarFlagChanges;
    _bAtWar = false;
    _bAtFullWar = false;
    for (CQZCountryID i = 0; i < kCountryCount; ++i) {
        if (!Exists(i) || !_Relations[i]._bAtWar)
            continue;
        _bAtWar = true;
        if (AmIAtFullWarWith(i))
            _bAtFullWar = true;
    }
}

CQZReturnType CQZDiplomacy::Update(CQZEvent* event)
{
    const CQZEvtType code = event->GetType();
    if (code != CQZEVT_TIMER_MONTH && code != CQZEVT_GAME_STARTED)
        return 0;
    // Decaying at game start too would move every relation a point with each reload.
    if (code == CQZEVT_GAME_STARTED) {
        Validate();
        return 0;
    }
    // Each month every value moves one point toward 0, so 12 becomes 11 and -12 becomes -11, and
    // frustration starts again from 0.
    for (CQZDipRelation& relation : _Relations) {
        const float value = relation._vValue;
        relation.SetValue(value > 0 ? value - 1 : value < 0 ? value + 1 : value);
        relation._vFrustration = 0.0f;
    }
    return 0;
}

int CQZDiplomacy::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        // Other fields are passed over without an error. A block among them has to be skipped
        // whole, or its contents would be read as fields of this one.
        if (!Is(parser.GetNameToken(), "relation")) {
            if (value.type == TOK_LBRACE)
                parser.SkipBlock();
            return;
        }
        if (value.type != TOK_LBRACE)
            parser.ParseError("No left curly");
        // Parsed into a separate relation first, because the tag that picks the slot is known only
        // after the block has been read.
        CQZDipRelation fresh;
        fresh._pOwner = _pCountry;
        fresh.ParseFields(parser);
        CQZDipRelation& slot = _Relations[fresh._nCountry];
        slot = fresh;
        // The assignment leaves the owner out, so it is set here on the slot itself.
        slot._pOwner = _pCountry;
    });
}

CLScript* CQZDiplomacy::GetScript() const
{
    auto* list = new CLSList;
    for (CQZCountryID i = 0; i < kCountryCount; ++i) {
        // A country that does not exist is left out, even if the relation toward it still holds
        // values.
        if (Exists(i) && _Relations[i].ShouldSave())
            list->Append(new CLSymbol("relation", _Relations[i].GetScript()));
    }
    return list;
}

const char* CQZDiplomacy::GetActionName(TARQDiplomacyAction action, TARQDiplomacyType)
{
    // Indexed by the action's number, so the order must follow TARQDiplomacyAction. The null entry
    // holds the place of action 17, which has no name; leaving it out would shift every name after
    // it.
    static const char* const kKeys[] = {
        "DIP_DECLARE_WAR",
        "DIP_BRING_TO_ALLIANCE",
        "DIP_JOIN_ALLIANCE",
        "DIP_LEAVE_ALLIANCE",
        "DIP_INFLUENCE_NATION",
        "DIP_ASK_FOR_MILITARY_ACCESS",
        "DIP_CANCEL_MILITARY_ACCESS",
        "DIP_REVOKE_MILITARY_ACCESS",
        "DIP_ASK_FOR_NAVAL_ACCESS",
        "DIP_CANCEL_NAVAL_ACCESS",
        "DIP_REVOKE_NAVAL_ACCESS",
        "DIP_ASSUME_MILITARY_CONTROL",
        "DIP_SEND_EXPEDITIONARY_FORCE",
        "DIP_GUARANTEE_INDEPENDENCE",
        "DIP_ANNEX_NATION",
        "DIP_MAKE_SATELLITE",
        "DIP_MAKE_DOMINION",
        nullptr,
        "DIP_SUE_FOR_PEACE",
        "DIP_DECLARE_COLONIAL_WAR",
        "DIP_DEMAND_STOP_COLONIALISM",
        "DIP_TRADE",
        "DIP_EXCLUSION_ACT",
    };
    if (action < 0 || action >= static_cast<int>(std::size(kKeys)) || kKeys[action] == nullptr)
        return nullptr;
    return TextStrings.GetString(kKeys[action]);
}

int CQZDiplomacy::GetDiploCost(TARQDiplomacyAction action, TARQDiplomacyType type, CQZCountry*)
{
    // Only the proposals to annex and to sue for peace are free; everything else costs 1.
    return type == kDipProposal && (action == kDipAnnex || action == kDipSueForPeace) ? 0 : 1;
}

float CQZDiplomacy::GetDiploMoneyCost(TARQDiplomacyAction action, TARQDiplomacyType type,
                                      CQZCountry* target) const
{
    // Only proposals cost money. Without a target or an owner there is no rank difference to
    // price.
    if (target == nullptr || type != kDipProposal || action > kDipTrade || _pCountry == nullptr)
        return 0.0f;
    return GetDiploMoneyCostAt(action, _pCountry->GetCurrentRank() - target->GetCurrentRank());
}

// The difference d is the country's own rank number less the target's. With d = 10 a trade costs
// 100 + 50 = 150 and influence 300 + 70 = 370. Actions not listed in the switch are free.
float CQZDiplomacy::GetDiploMoneyCostAt(TARQDiplomacyAction action, int d)
{
    if (action > kDipTrade)
        return 0.0f;
    int cost;
    switch (action) {
    case kDipBringToAlliance:
    case kDipAskMilitaryAccess:
    case kDipAskNavalAccess:
    case kDipCancelNavalAccess:
    case kDipGuarantee:
    case kDipStopColonialism:
    case kDipTrade:
        cost = 100 + 5 * d;
        break;
    case kDipInfluence:
        cost = 300 + 7 * d;
        break;
    default:
        return 0.0f;
    }
    // A strongly negative difference would bring the price to zero or below: d = -20 gives 100 -
    // 100 = 0 for a trade, which becomes 10. Free actions have returned before this floor.
    return static_cast<float>(std::max(cost, 10));
}

CQZAlliance* CQZDiplomacy::GetMilitaryAllianceWith(CQZCountryID other) const
{
    for (CQZObj* object : gGlobal._Alliances) {
        auto* alliance = static_cast<CQZAlliance*>(object);
        if (alliance->IsParticipant(GetNumber()) && alliance->IsParticipant(other))
            return alliance;
    }
    return nullptr;
}

bool CQZDiplomacy::DoWeHaveAMilitaryAlliance() const
{
    for (CQZObj* object : gGlobal._Alliances) {
        if (static_cast<CQZAlliance*>(object)->IsParticipant(GetNumber()))
            return true;
    }
    return false;
}

// Finds the first war with the two on opposite sides, whichever side each is on. It reads the
// wars' own lists rather than the flags, so it does not depend on when SetFlags last ran.
CQZWar* CQZDiplomacy::GetWarWith(CQZCountryID other) const
{
    const CQZCountryID self = GetNumber();
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->_pAttackers == nullptr || war->_pDefenders == nullptr)
            continue;
        const bool aSide = war->_pAttackers->IsParticipant(self);
        const bool dSide = war->_pDefenders->IsParticipant(self);
        if ((aSide && war->_pDefenders->IsParticipant(other)) ||
            (dSide && war->_pAttackers->IsParticipant(other)))
            return war;
    }
    return nullptr;
}

DynamicID CQZDiplomacy::GetWarID(CQZCountryID other) const
{
    const CQZWar* war = GetWarWith(other);
    // NOID stands for no war between the two.
    return war != nullptr ? war->GetID() : DynamicID(NOID);
}

bool CQZDiplomacy::AmIAtFullWarWith(CQZCountryID other) const
{
    const CQZCountryID self = GetNumber();
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        // Colonial wars are passed over, and so is a war that lacks a side, whose null pointer
        // could not be asked for participants.
        if (war->_bColonial || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
            continue;
        if ((war->_pAttackers->IsParticipant(self) && war->_pDefenders->IsParticipant(other)) ||
            (war->_pDefenders->IsParticipant(self) && war->_pAttackers->IsParticipant(other)))
            return true;
    }
    return false;
}

// The three overloads divide the offers by their separate marks. This one takes offers between
// whole sides, with neither mark set, and matches the two leaders in either direction.
bool CQZDiplomacy::DoesPeaceOfferExistBetween(CQZAlliance* a, CQZAlliance* b, const DynamicID& war)
{
    if (a == nullptr || b == nullptr)
        return false;
    const CQZCountryID la = a->GetLeader();
    const CQZCountryID lb = b->GetLeader();
    for (CQZObj* object : gGlobal._PeaceOffers) {
        const auto* offer = static_cast<const CQZPeaceOffer*>(object);
        if (!(offer->_War == war) || offer->_bSeparateFrom || offer->_bSeparateTo)
            continue;
        if ((offer->_nFrom == la && offer->_nTo == lb) ||
            (offer->_nFrom == lb && offer->_nTo == la))
            return true;
    }
    return false;
}

bool CQZDiplomacy::DoesPeaceOfferExistBetween(CQZCountryList* list, CQZAlliance* a,
                                              const DynamicID& war)
{
    if (list == nullptr || a == nullptr)
        return false;
    const CQZCountryID leader = a->GetLeader();
    for (CQZObj* object : gGlobal._PeaceOffers) {
        const auto* offer = static_cast<const CQZPeaceOffer*>(object);
        if (!(offer->_War == war))
            continue;
        // Exactly one end is separate here: a country of the list deals with the leader of the
        // other side. The mark has to be on the list's end, so the two directions are tested
        // apart.
        if (offer->_bSeparateFrom && !offer->_bSeparateTo && list->Contains(offer->_nFrom) &&
            offer->_nTo == leader)
            return true;
        if (offer->_bSeparateTo && !offer->_bSeparateFrom && offer->_nFrom == leader &&
            list->Contains(offer->_nTo))
            return true;
    }
    return false;
}

bool CQZDiplomacy::DoesPeaceOfferExistBetween(CQZCountryList* l1, CQZCountryList* l2,
                                              const DynamicID& war)
{
    if (l1 == nullptr || l2 == nullptr)
        return false;
    for (CQZObj* object : gGlobal._PeaceOffers) {
        const auto* offer = static_cast<const CQZPeaceOffer*>(object);
        // Both ends must be separate, so no leader is asked about; a member of each list is
        // enough, in either direction.
        if (!(offer->_War == war) || !offer->_bSeparateFrom || !offer->_bSeparateTo)
            continue;
        if ((l1->Contains(offer->_nFrom) && l2->Contains(offer->_nTo)) ||
            (l2->Contains(offer->_nFrom) && l1->Contains(offer->_nTo)))
            return true;
    }
    return false;
}
