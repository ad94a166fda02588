// Peace offers from their creation to their execution, white peace and the scripted peace.

#include "ai/ai_router.h"
#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/player_session.h"
#include "engine/text_format.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/record_helpers.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/new_text.h"
#include "world/area.h"
#include "world/province.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace diplomacy_handlers;

std::string diplomacy_handlers::CountryNames(const std::vector<CQZCountryID>& members)
{
    std::string names;
    for (size_t i = 0; i < members.size(); ++i) {
        // The last name is joined by the INVAND text and the others by commas, so A, B and C use
        // one comma and then INVAND. A single name stands alone, and an empty list gives an empty
        // string.
        if (i > 0)
            names += i + 1 == members.size() ? TextStrings.GetString("INVAND") : ", ";
        names += Name(members[i]);
    }
    return names;
}

namespace {

constexpr MessageType kMessagePeaceAccept = 28;
constexpr MessageType kMessagePeaceReject = 29;
constexpr MessageType kMessagePeaceAcceptOther = 51;
constexpr MessageType kMessageWhitePeaceUs = 60;
constexpr MessageType kMessageWhitePeaceOther = 61;
constexpr int kPeaceSound = 30;
constexpr TARQDiplomacyAction kDipWarIndemnities{23};
// The years of the colonial treaties and of the indemnities, and the humiliation's prestige,
// as the terms text names them.
constexpr const char* kTreatyYears = "20";
// Like its two neighbours, this is wording for TermsText alone; changing it does not change the
// terms that are carried out.
constexpr const char* kIndemnityYears = "3";
constexpr const char* kHumiliation = "300";

// The country that speaks for a side of the peace.
CQZCountryID NamedCountry(const CQZPeaceSide& side)
{
    // A separate peace is made by the country itself, and so is that of a side with no alliance;
    // otherwise the alliance's leader is named.
    return side._bSeparate || side._pAlliance == nullptr ? side._nCountry
                                                         : side._pAlliance->GetLeader();
}

// The countries a side of the peace makes peace for.
std::vector<CQZCountryID> Members(const CQZPeaceSide& side)
{
    // The result is a copy by value, so callers can loop over it while the alliance's own list
    // changes.
    if (side._bSeparate || side._pAlliance == nullptr)
        return {side._nCountry};
    return Copy(side._pAlliance->_Participants);
}

bool LocalAtWar()
{
    // With no live local country the answer is no. handleAcceptPeace asks before and after the
    // peace to tell whether it ended the local player's last war.
    const CQZCountry* local = Live(GetLocalPlayerCountry());
    return local != nullptr && local->AmIAtWar();
}

std::string Filled(const char* key, std::initializer_list<const char*> texts)
{
    return FillMessageText(TextStrings.GetString(key), texts);
}

// The text of the terms that others are told of.
std::string TermsText(const CQZPeaceOffer& offer, const CQZPeaceSide& loser,
                      const CQZPeaceSide& winner)
{
    const char* loserName = Name(NamedCountry(loser));
    const char* winnerName = Name(NamedCountry(winner));
    // Annexation takes the whole country, so it is told alone and the other terms are left out.
    if (offer._bAnnexation)
        return Filled("PEACETERM_ANNEX", {loserName, winnerName});
    if (offer._nProvinceCount == 0)
        return TextStrings.GetString("PEACETERM_QUO");
    std::string text;
    const CQZCountryID loserLeader =
        loser._pAlliance != nullptr ? loser._pAlliance->GetLeader() : loser._nCountry;
    // Counting down lets the index choose the separator: of three provinces, index 2 is followed
    // by a comma, index 1 by an ampersand and index 0 by a full stop.
    for (int i = offer._nProvinceCount - 1; i >= 0; --i) {
        const int number = offer._nProvinces[i];
        if (!IsProvinceNumber(number))
            continue;
        const CProvince& province = *CProvince::GetProvince(number);
        std::string name = province.GetName();
        // When a whole alliance loses, a province held by a member other than the leader gets its
        // owner's name in brackets, since the text otherwise names the leader alone.
        if (province.GetOwner() != loserLeader && !loser._bSeparate)
            name = FillMessageText("%s (%s)", {name.c_str(), Name(province.GetOwner())});
        // A new owner of 0 means that none was chosen, and the province goes to the country named
        // for the winner. handleAcceptPeace applies the same fallback, so the text and the
        // transfer agree.
        const CQZCountryID owner =
            offer._nNewOwners[i] != 0 ? offer._nNewOwners[i] : NamedCountry(winner);
        text += Filled("PEACETERM_PROV", {name.c_str(), Name(owner)});
        text += i == 0 ? ". " : (i == 1 ? " & " : ", ");
    }
    const char* continent = CQZAreaDB::GetContinentName(offer._nContinent);
    if (offer._bAccess)
        text += Filled("PEACETERM_ACCESS", {loserName, winnerName});
    if (offer._bSatellite)
        text += Filled("PEACETERM_SATELLITE", {loserName, winnerName});
    if (offer._bExclusionAct)
        text += Filled("PEACETERM_EXCLUSION_ACT", {loserName, continent, kTreatyYears});
    if (offer._bColonialStop)
        text += Filled("PEACETERM_COLONY_STOP", {loserName, continent, kTreatyYears});
    if (offer._bHumiliate)
        text += Filled("PEACETERM_HUMILIATE", {loserName, kHumiliation});
    if (offer._bWarIndemnities)
        text += Filled("PEACETERM_INDEMNITIES", {loserName, winnerName, kIndemnityYears});
    if (offer._bDisarmament)
        text += Filled("PEACETERM_DISARM", {loserName, winnerName});
    return text;
}

void NotifyPeace(CQZCountryID a, CQZCountryID b)
{
    CQZCountry* first = Live(a);
    CQZCountry* second = Live(b);
    // The peace handlers run this for each pair they reconcile, but the router is told on the host
    // alone, and when both countries are live.
    if (CQZGame::IsHost() && first != nullptr && second != nullptr)
        CAIRouter::NotifyPeace(*first, *second);
}

void DeleteOffer(CQZPeaceOffer* offer)
{
    // The offer is gone after this call, so callers must have finished reading it. The flags are
    // recomputed afterwards, as they are when an offer is created.
    gGlobal._PeaceOffers.Delete(offer);
    CQZDipRelation::SetFlags();
}

// The peace's terms that the vassal and treaty handlers carry out: sent by the host alone, and
// queued, so that they apply to the peace made rather than to the war being ended.
void SendTerm(TARQDiplomacyAction action, CQZCountryID acting, CQZCountryID loser, int value,
              int continent)
{
    // The term is sent to the loser as an already accepted action, with the winner acting, so no
    // further consent is asked for.
    PostGlobalEvent(new CQZDiplomaticEvent(
        CQZEVT_DIPLOMATIC_ACTION, CQZID(kCountryKind, static_cast<unsigned long>(loser)), action,
        kDipAcceptance, acting, loser, value, static_cast<QZContinent>(continent)));
}

void EndWholeWar(CQZWar* war)
{
    gGlobal._Wars.Delete(war);
}

} // namespace

CQZReturnType CQZCountry::handleCreatePeaceOffer(CQZCreatePeaceOfferEvent* event)
{
    const auto* record = event->GetRecord();
    // A fresh identity only: a taken one would be fatal to take again.
    if (record->id24 == NOID ||
        CQZDynamicObject::GetObjectFromID(DynamicID(record->id24)) != nullptr)
        return kHandled;
    auto* offer = new CQZPeaceOffer;
    // The offer takes its identity before it joins the global list, so that later events can find
    // it by the number in the record.
    offer->Create(DynamicID(record->id24));
    gGlobal._PeaceOffers.Append(offer);
    offer->_War = DynamicID(record->id32);
    offer->_nFrom = record->country40;
    offer->_nTo = record->country44;
    offer->CopyTermsFrom(*record);
    // Works out how many pairs the event's data really holds. The casts to int keep a short event
    // from wrapping round to a huge unsigned count; it comes out as zero or less instead.
    const int available =
        (static_cast<int>(event->GetDataSize()) - static_cast<int>(kPeacePairsAt)) /
        static_cast<int>(sizeof(CQZProvinceCountryPair));
    // Takes the smallest of the count claimed, the pairs present and the room in the arrays: a
    // claim of 10 with data for 4 reads 4, and a negative figure reads none.
    const int pairs =
        std::clamp<int>(std::min<int>(record->count84, available), 0, CQZPeaceOffer::kMaxProvinces);
    for (int i = 0; i < pairs; ++i) {
        const CQZProvinceCountryPair pair = event->GetPair(i);
        // A skipped pair does not advance the count, so the two arrays stay dense and in step: if
        // the second of three pairs is bad, the third lands at index 1. Country 0 passes, as it
        // stands for no chosen owner.
        if (!IsProvinceNumber(pair.province) || pair.country < 0 || pair.country >= kCountryCount)
            continue;
        offer->_nProvinces[offer->_nProvinceCount] = pair.province;
        offer->_nNewOwners[offer->_nProvinceCount] = pair.country;
        ++offer->_nProvinceCount;
    }
    CQZDipRelation::SetFlags();
    return kHandled;
}

CQZReturnType CQZCountry::handleOfferPeace(CQZPeaceOfferEvent* event)
{
    const auto* record = event->GetRecord();
    // The country that made the offer pays, not the one handling the event, and it pays even if
    // the offer can no longer be found.
    if (CQZCountry* offering = Live(record->actingCountry))
        PayFor(*offering, kDipSueForPeace, kDipProposal, GetNumber());
    // This total is what the accepting and declining handlers measure the answers against, so it
    // must count each country that was asked.
    if (auto* offer = Find<CQZPeaceOffer>(record->offerOrWar))
        ++offer->_nSentTo;
    return kHandled;
}

CQZReturnType CQZCountry::handleDeclinePeace(CQZPeaceOfferEvent* event)
{
    auto* offer = Find<CQZPeaceOffer>(event->GetRecord()->offerOrWar);
    if (offer == nullptr)
        return kHandled;
    if (IsLocalCountry(GetNumber()))
        GameView().ShowMessage(kMessagePeaceReject, offer->_nTo, Name(offer->_nTo),
                               Name(offer->_nTo), CapitalOf(offer->_nTo));
    ++offer->_nDeclined;
    // The offer goes once everyone has answered. Sent to three, with two acceptances, it is
    // deleted by this one refusal; while answers are outstanding it stays.
    if (offer->_nDeclined + offer->_nAccepted >= offer->_nSentTo)
        DeleteOffer(offer);
    return kHandled;
}

// Counts an acceptance and, once everyone asked has accepted, carries out the peace. Prestige,
// provinces and the other terms come first, while the war and its sides still exist; then the
// units move, the war is ended or split, any annexation follows, and the offer is deleted before
// the displays and countries are refreshed.
CQZReturnType CQZCountry::handleAcceptPeace(CQZPeaceOfferEvent* event)
{
    // Must be read before anything changes, as it is compared with the state at the end.
    const bool wasAtWar = LocalAtWar();
    auto* offer = Find<CQZPeaceOffer>(event->GetRecord()->offerOrWar);
    if (offer == nullptr)
        return kHandled;
    ++offer->_nAccepted;
    // With two asked, the first acceptance makes 1 of 2 and simply waits. If the other had already
    // declined, 1 and 1 reach 2, so the offer fails and is deleted.
    if (offer->_nAccepted != offer->_nSentTo) {
        if (offer->_nAccepted + offer->_nDeclined >= offer->_nSentTo)
            DeleteOffer(offer);
        return kHandled;
    }
    const CQZCountryID self = GetNumber();
    const CQZCountryID to = offer->_nTo;
    std::vector<CQZCountryID> affected;
    CQZWar* war = Live(to) != nullptr ? _pDiplomacy->GetWarWith(to) : nullptr;
    if (war != nullptr) {
        CQZAlliance* ourSide = war->GetSideOf(self);
        CQZAlliance* theirSide = war->GetSideOf(to);
        // The two must still stand on opposite sides of this war; if they do not, the terms make
        // no sense and the offer is dropped.
        if (ourSide == nullptr || theirSide == nullptr || ourSide == theirSide) {
            DeleteOffer(offer);
            return kHandled;
        }
        // A side of one member has nobody to part from, so its peace counts as that of the whole
        // side. In a war of one against one, both flags are cleared and the war is ended outright
        // instead of split. This must happen before the sides are built from the flags.
        if (ourSide->GetNumOfParticipants() <= 1)
            offer->_bSeparateFrom = false;
        if (theirSide->GetNumOfParticipants() <= 1)
            offer->_bSeparateTo = false;
        CQZPeaceSide ours(self, offer->_bSeparateFrom);
        CQZPeaceSide theirs(to, offer->_bSeparateTo);
        ours.updateSideFromWar(war);
        theirs.updateSideFromWar(war);
        // The members are noted by number now, because the war may be deleted before AfterWarPeace
        // is called for them.
        for (const CQZPeaceSide* side : {&ours, &theirs})
            for (CQZCountryID member : Members(*side))
                affected.push_back(member);
        // References, not copies: ours and loser can be the same object, which is why the later
        // tests can use either pair of names. If the offer demands, the other side is the loser.
        CQZPeaceSide& loser = offer->_bDemanding ? theirs : ours;
        CQZPeaceSide& winner = offer->_bDemanding ? ours : theirs;
        const CQZCountryID loserNumber = NamedCountry(loser);
        const CQZCountryID winnerNumber = NamedCountry(winner);

        if (IsLocalCountry(self)) {
            GameView().ShowMessage(kMessagePeaceAccept, to, Name(to), Name(to), Name(to),
                                   CapitalOf(to));
            GameView().PeaceAccepted();
        } else {
            const std::string terms = TermsText(*offer, loser, winner);
            GameView().ShowMessage(kMessagePeaceAcceptOther, to, Name(to), Name(to), Name(self),
                                   terms.c_str(), CapitalOf(to));
        }
        if (offer->_bAnnexation)
            if (CQZCountry* annexed = Live(to))
                annexed->_bAnnexationMark = true;

        CQZCountry* winning = Live(winnerNumber);
        CQZCountry* losing = Live(loserNumber);
        // Both changes are worked out before either is applied, so the first cannot influence the
        // second.
        const float winnerChange = offer->CalcPrestigeChange(winnerNumber);
        const float loserChange = offer->CalcPrestigeChange(loserNumber);
        if (winning != nullptr) {
            winning->AddPrestigeAndModify(winnerChange, false, false, false);
            // The relief is limited to a third of the present exhaustion: at 9, a prestige change
            // of 5 takes off 3 and leaves 6, while a change of 2 takes off 2 and leaves 7.
            winning->_vWarExhaustion -= std::min(winnerChange, winning->_vWarExhaustion / 3);
        }
        if (losing != nullptr)
            losing->AddPrestige(loserChange);

        // Differs from winnerNumber when a member makes a separate peace: that member is the
        // winner, but the relations below still look to the alliance's leader.
        const CQZCountryID winLeader =
            winner._pAlliance != nullptr ? winner._pAlliance->GetLeader() : winnerNumber;
        for (int i = 0; i < offer->_nProvinceCount; ++i) {
            const int number = offer->_nProvinces[i];
            if (!IsProvinceNumber(number))
                continue;
            CProvince& province = *CProvince::GetProvince(number);
            const CQZCountryID n =
                offer->_nNewOwners[i] != 0 ? offer->_nNewOwners[i] : winnerNumber;
            // The old owner must be read before Conquer below, since the relations and the
            // _vBadboy changes depend on it.
            const CQZCountryID p = province.GetOwner();
            CQZCountry* previous = Live(p);
            CQZCountry* taker = Live(n);
            if (previous != nullptr) {
                previous->InternalModifyRelation(n, -25);
                const std::vector<CQZCountryID> members = Members(winner);
                // If the leader keeps the province, each other member's relation to it drops by
                // 10. If an ally gets it, that ally's relation to the leader rises by 50 and the
                // remaining members' drops by 5. With leader A and allies B and C, a province for
                // B means B +50 and C -5.
                if (n == winLeader) {
                    for (CQZCountryID member : members)
                        if (member != n)
                            if (CQZCountry* m = Live(member))
                                m->InternalModifyRelation(n, -10);
                } else if (taker != nullptr) {
                    taker->InternalModifyRelation(winLeader, 50);
                    for (CQZCountryID member : members)
                        if (member != winLeader && member != n)
                            if (CQZCountry* m = Live(member))
                                m->InternalModifyRelation(winLeader, -5);
                }
            }
            // No _vBadboy is gained for a province on the taker's own national list, nor when a
            // taker that is not primitive takes from a primitive country that is no great power.
            if (taker != nullptr && !taker->_NationalProvinces.Contains(number) &&
                !(previous != nullptr && previous->_bPrimitive && !previous->IsGreatPower() &&
                  !taker->_bPrimitive)) {
                // Each such province costs its taker 1, or 2 if the taker is among the war's
                // attackers, while the old owner sheds 1 but not below zero. An attacker at 3 goes
                // to 5, and a loser at 0.5 goes to 0.
                float step = 1;
                if (war->_pAttackers != nullptr && war->_pAttackers->IsParticipant(n))
                    step += 1;
                taker->_vBadboy = std::max(taker->_vBadboy + step, 0.0f);
                if (previous != nullptr)
                    previous->_vBadboy = std::max(previous->_vBadboy - 1, 0.0f);
            }
            if (taker != nullptr)
                province.Conquer(n);
        }

        if (winning != nullptr && losing != nullptr) {
            if (!winning->_Defeated.Contains(loserNumber))
                winning->_Defeated.Append(loserNumber);
            // Access is written straight into the winner's relation here, whereas the vassal and
            // treaty terms below are sent as events by the host.
            if (offer->_bAccess)
                winning->_pDiplomacy->_Relations[loserNumber]._bAccess = true;
        }
        // The vassal and treaty terms bind the loser to the winner, whichever side offered.
        if (CQZGame::IsHost() && losing != nullptr) {
            if (offer->_bSatellite)
                SendTerm(kDipMakeSatellite, winnerNumber, loserNumber, 0, 0);
            if (offer->_bColonialStop)
                SendTerm(kDipStopColonialism, winnerNumber, loserNumber, 1, offer->_nContinent);
            if (offer->_bExclusionAct)
                SendTerm(kDipExclusionAct, winnerNumber, loserNumber, 1, offer->_nContinent);
            if (offer->_bWarIndemnities)
                SendTerm(kDipWarIndemnities, winnerNumber, loserNumber, 1, 0);
        }
        if (offer->_bDisarmament && losing != nullptr) {
            // Loops over a copy, so demobilizing may alter the unit list itself. Only the host
            // disbands the units, while the mobilization figure is cleared wherever this handler
            // runs.
            if (CQZGame::IsHost())
                for (CQZUnit* unit : Copy(losing->_UnitList))
                    losing->DemobilizeUnit(unit);
            losing->_nMobilization = 0;
        }

        CQZCountryList winners;
        CQZCountryList losers;
        for (CQZCountryID member : Members(winner))
            winners.Append(member);
        for (CQZCountryID member : Members(loser))
            losers.Append(member);
        // Each side's units are moved against the list of the opposing side, so both lists must be
        // complete before the first move.
        for (CQZCountryID member : Members(loser))
            if (CQZCountry* m = Live(member))
                m->MoveAllUnitsToFriendlyProvinces(&winners);
        for (CQZCountryID member : Members(winner))
            if (CQZCountry* m = Live(member))
                m->MoveAllUnitsToFriendlyProvinces(&losers);

        if (ours._bSeparate && theirs._bSeparate) {
            // The attacker is put first because the split request below names the two countries in
            // that order.
            const bool weAttack = war->_pAttackers->IsParticipant(self);
            const CQZCountryID a = weAttack ? self : to;
            const CQZCountryID d = weAttack ? to : self;
            GiveBackOccupiedProvince(a, d);
            GiveBackOccupiedProvince(d, a);
            if (CQZCountry* attacker = Live(a))
                attacker->SetAtPeace(d);
            if (CQZCountry* defender = Live(d))
                defender->SetAtPeace(a);
            // The rest of both alliances fights on, so the war is not deleted; the host asks for
            // these two to be split off from it.
            if (CQZGame::IsHost())
                ProcessLocalEvent(new CQZRequestSplitWarEvent(
                    CQZEVT_REQUEST_SPLIT_WAR, DIPLOMACY_SERVER, war->GetID(), a, d));
            NotifyPeace(d, a);
        } else if (loser._bSeparate) {
            // The country that leaves the war goes first and the side that stays whole second,
            // which is why the next branch swaps the arguments.
            SeperatePeace(&loser, &winner);
        } else if (winner._bSeparate) {
            SeperatePeace(&winner, &loser);
        } else {
            // Whole sides make peace pair by pair: two losers and three winners give six pairs,
            // each reconciled in both directions.
            for (CQZCountryID x : Members(loser))
                for (CQZCountryID y : Members(winner)) {
                    if (CQZCountry* cx = Live(x))
                        cx->SetAtPeace(y);
                    if (CQZCountry* cy = Live(y))
                        cy->SetAtPeace(x);
                    GiveBackOccupiedProvince(x, y);
                    GiveBackOccupiedProvince(y, x);
                    NotifyPeace(x, y);
                }
            // Must wait until the loops are done, because Members reads the war's alliances on
            // each pass.
            EndWholeWar(war);
        }
    }
    // Stands outside the war block, so it also runs when no war was found, and comes after the war
    // has been settled.
    if (offer->_bAnnexation)
        Annex(to, false);
    // The last use of the offer is the annexation test above; it cannot be read after this.
    DeleteOffer(offer);
    RecolourDiplomacyMap();
    RefreshFogOfWar();
    GameView().MapChanged(CGameView::kMapRepaint);
    CQZDipRelation::SetFlags();
    // Each number is looked up again, so a country that is no longer live after the annexation is
    // passed over.
    for (CQZCountryID country : affected)
        if (CQZCountry* c = Live(country))
            c->AfterWarPeace();
    RefreshWindows();
    // Played if the local player was at war before and is in no war now; peace in one of several
    // wars stays silent.
    if (wasAtWar && !LocalAtWar())
        GameView().PlaySound(kPeaceSound);
    return kHandled;
}

CQZReturnType CQZCountry::handleWhitePeace(CQZWhitePeaceEvent* event)
{
    auto* war = Find<CQZWar>(event->GetRecord()->id20);
    if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
        return kHandled;
    const CQZCountryID local = GetLocalPlayerCountry();
    // A local country outside the war counts as not attacking, so the defenders are then named
    // first in the message.
    const bool localAttacks = war->_pAttackers->IsParticipant(local);
    // Both lists are copied because they are still needed after the war has been deleted.
    const std::vector<CQZCountryID> attackers = Copy(war->_pAttackers->_Participants);
    const std::vector<CQZCountryID> defenders = Copy(war->_pDefenders->_Participants);
    const std::string ours = CountryNames(localAttacks ? attackers : defenders);
    const std::string theirs = CountryNames(localAttacks ? defenders : attackers);
    GameView().ShowMessage(war->HasMember(local) ? kMessageWhitePeaceUs : kMessageWhitePeaceOther,
                           GetNumber(), "", ours.c_str(), theirs.c_str(), _nCapital);
    // Reconciles every attacker with every defender and gives back occupied land both ways; no
    // provinces are ceded and no prestige changes hands here.
    for (CQZCountryID x : attackers)
        for (CQZCountryID y : defenders) {
            if (CQZCountry* cx = Live(x))
                cx->SetAtPeace(y);
            if (CQZCountry* cy = Live(y))
                cy->SetAtPeace(x);
            GiveBackOccupiedProvince(x, y);
            GiveBackOccupiedProvince(y, x);
            NotifyPeace(x, y);
        }
    // The war goes before the flags are recomputed and the countries react, so that both find it
    // already ended.
    gGlobal._Wars.Delete(war);
    CQZDipRelation::SetFlags();
    for (const std::vector<CQZCountryID>* side : {&attackers, &defenders})
        for (CQZCountryID country : *side)
            if (CQZCountry* c = Live(country))
                c->AfterWarPeace();
    return kHandled;
}

CQZReturnType CQZCountry::handlePeace(CQZPeaceEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID enemy = record->country20;
    CQZCountry* e = Live(enemy);
    CQZWar* war = e != nullptr ? _pDiplomacy->GetWarWith(enemy) : nullptr;
    if (war == nullptr)
        return kHandled;
    const CQZCountryID self = GetNumber();
    if (IsLocalCountry(self))
        GameView().ShowMessage(kMessagePeaceAccept, enemy, Name(enemy), Name(enemy), Name(enemy),
                               CapitalOf(enemy));
    else
        GameView().ShowMessage(kMessagePeaceAcceptOther, enemy, Name(enemy), Name(enemy),
                               Name(self), TextStrings.GetString("PEACETERM_QUO"),
                               CapitalOf(enemy));
    std::vector<CQZCountryID> members;
    // With the flag set this country leaves the war alone; otherwise its whole side does. If no
    // side is found, the list stays empty and the loop does nothing.
    if (record->flag24 != 0) {
        members.push_back(self);
    } else if (const CQZAlliance* side = war->GetSideOf(self)) {
        members = Copy(side->_Participants);
        // The copied list is worked through from the back, so of A, B and C, C leaves first and A
        // last.
        std::reverse(members.begin(), members.end());
    }
    for (CQZCountryID member : members) {
        CQZCountry* m = Live(member);
        if (m == nullptr)
            continue;
        // Neither the war nor its side is touched from here on, so a removal may change or end
        // them without harm to the loop, which works on the copied numbers.
        m->RemoveFromWar(e, true, false);
        m->RefreshKnowledge();
        e->RefreshKnowledge();
    }
    return kHandled;
}
