// A country takes another number and its tag, keeping everything it holds: every place of the
// world that stores the old number gets the new one.
#include "country/country.h"

#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_general.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "world/party.h"
#include "world/province.h"

#include <utility>

namespace {

// Moves a live country to another number by rewriting its own identity first and then the places
// that refer to it by number. The event handler fills the new slot and empties the old one, then
// goes through offers, treaties, alliances, parties, claims, network players, wars and other
// countries' diplomacy. Plain fields are rewritten by one small helper, membership of an alliance
// or war side by another. Pending events, leaders and AI preferences come last, since they need
// the new identity in place.
void Renumber(CQZCountryID& field, CQZCountryID from, CQZCountryID to)
{
    if (field == from)
        field = to;
}

// n joins the side in o's place (first when o led it, else last) and o leaves it.
bool TakePlaceIn(CQZAlliance* side, CQZCountryID o, CQZCountryID n)
{
    // False tells the war loop that the old number was not on this side, so it tries the other
    // one.
    if (side == nullptr || !side->IsParticipant(o))
        return false;
    // The leader is asked for while o is still listed. If 5 leads [5, 8] and becomes 12, the list
    // goes through [12, 5, 8] to [12, 8].
    if (side->GetLeader() == o)
        side->_Participants.Insert(n);
    else
        side->_Participants.Append(n);
    side->_Participants.Remove(o);
    return true;
}

} // namespace

CQZReturnType CQZCountry::handleChangeTag(CQZCountryEvent* event)
{
    const CQZCountryID o = GetNumber();
    const CQZCountryID n = event->GetRecord()->country20;
    // A number held by a live country, or none a country may take, would overwrite its slot.
    if (n < 1 || n >= kRebelCountry || _pCountry[n] != nullptr || _pCountry[o] != this)
        return kHandled;
    const bool takeCores = event->GetRecord()->flag24 != 0;
    // Kept before the number changes below; the event redirection near the end needs the old
    // identity.
    const CQZID oldID = GetID();

    _pCountry[n] = this;
    _pCountry[o] = nullptr;
    _ID.number = static_cast<unsigned long>(n);
    SetTag(CCountryDB::IDToTag(n));
    SetName(CCountryDB::IDToName(n));
    GameView().CountryPicturesChanged(*this);
    std::swap(gCountryControl[o], gCountryControl[n]);

    for (CQZObj* object : gGlobal._PeaceOffers) {
        auto* offer = static_cast<CQZPeaceOffer*>(object);
        Renumber(offer->_nFrom, o, n);
        Renumber(offer->_nTo, o, n);
    }
    for (CQZObj* object : gGlobal._Treaties) {
        auto* treaty = static_cast<CQZTreaty*>(object);
        Renumber(treaty->_nFirst, o, n);
        Renumber(treaty->_nSecond, o, n);
    }
    // An alliance that o led stays led by its successor; elsewhere n joins at the end.
    for (CQZObj* object : gGlobal._Alliances)
        TakePlaceIn(static_cast<CQZAlliance*>(object), o, n);

    // Resolved before the loop overwrites _RulingParty, so each candidate is scored against the
    // old ruling party. If it resolves to null, the new tag's parties are still listed but no
    // ruler is picked.
    const CParty* ruling = dynamic_cast<CParty*>(CIdentity::GetObjectFromID(_RulingParty));
    _Parties.RemoveAll();
    _BannedParties.RemoveAll();
    _WokenParties.RemoveAll();
    _SleptParties.RemoveAll();
    _DoubleVotingParties.RemoveAll();
    int best = -1;
    for (CParty* party : gGlobal._Parties) {
        if (party->_nCountry != n)
            continue;
        _Parties.Append(party->GetID());
        if (ruling == nullptr)
            continue;
        const int score = InheritedPartyScore(*party, *ruling);
        // Starting from -1 lets a score of 0 win, and the strict comparison keeps the first of
        // equals: with 3, 5, 5 the second party rules.
        if (score > best) {
            best = score;
            _RulingParty = party->GetID();
            _pRulingParty = party;
            LimitSliders();
        }
    }

    for (int number = 0; number <= kLastProvinceNumber; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province != nullptr && province->GetClaimant() == o)
            province->SetClaimant(n);
    }

    if (CNetwork::IsMultiPlayer() && CNetwork::pDP != nullptr) {
        CDirectPlay& session = *CNetwork::pDP;
        for (int player = 0; player < session._nPlayers && player < kMaxPlayers; ++player)
            Renumber(session._Players[player].country, o, n);
    }

    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        // The defenders are tried only when o was not among the attackers.
        if (!TakePlaceIn(war->_pAttackers, o, n))
            TakePlaceIn(war->_pDefenders, o, n);
        war->_AttackerScore.SetFrom(n, o);
        war->_DefenderScore.SetFrom(n, o);
    }

    for (CQZCountry* other : _pCountry) {
        if (other == nullptr || other == this || other->_pDiplomacy == nullptr)
            continue;
        CQZDiplomacy& diplomacy = *other->_pDiplomacy;
        // Relations are indexed by country number, so the row is copied to the new index; the copy
        // still names o until the next line corrects it.
        diplomacy._Relations[n] = diplomacy._Relations[o];
        diplomacy._Relations[n]._nCountry = n;
        Renumber(diplomacy._nSatellite, o, n);
        Renumber(diplomacy._nDominion, o, n);
    }

    GameView().CountryRenumbered(n, o);
    if (CQZScenarioInformation* info = gGlobal._pScenarioInfo) {
        info->_Selectable.Remove(o);
        info->_Selectable.Append(n);
        info->ChangeCountry(n, o);
    }

    // Both identities must be set before the walk, because ForEach is given only the callback.
    _FromCountry2 = oldID;
    _ToCountry2 = GetID();
    gEventScheduler.ForEach(ReDirectEvents2);

    for (CQZUnit* unit : _UnitList)
        if (unit->_pCommander != nullptr)
            unit->_pCommander->SetCountry(this);
    if (_pLeaderTable != nullptr)
        for (CQZLeader* leader : *_pLeaderTable)
            leader->SetCountry(this);
    for (auto& leader : _Leaders)
        leader->SetCountry(this);

    LoadAIPrefs(gGlobal._RevoltData[n]._szAI);
    // An empty list leaves the present national provinces untouched, even when the event asks for
    // the new ones.
    if (takeCores && !gGlobal._RevoltData[n]._Minimum.IsEmpty()) {
        _NationalProvinces.RemoveAll();
        for (const int province : gGlobal._RevoltData[n]._Minimum)
            _NationalProvinces.Append(province);
    }
    // The new tag's leaders are read here on every machine: they take identities of the
    // game-wide range, the same everywhere.
    CQZParser parser;
    parser.SetCurrentCountry(this);
    ParseHistoricalLeaders(parser);
    CQZDipRelation::SetFlags();
    return kHandled;
}
