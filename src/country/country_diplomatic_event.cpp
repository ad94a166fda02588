// The simple diplomatic actions of event 117: influence, military control, annexation, vassals,
// colonial stops, trade, exclusion acts and indemnities.

#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "military/diplomacy_server.h"
#include "military/war.h"
#include "script/new_text.h"
#include "world/area.h"
#include "world/province.h"
#include "world/technology.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace diplomacy_handlers;

namespace {

constexpr MessageType kMessageSatelliteUs = 17;
constexpr MessageType kMessageSatellite = 18;
constexpr MessageType kMessageDominionUs = 19;
constexpr MessageType kMessageDominion = 20;
constexpr MessageType kMessageWeInfluence = 21;
constexpr MessageType kMessageTheyInfluence = 22;
constexpr MessageType kMessageInfluenceUs = 23;
constexpr MessageType kMessageAnnexAccept = 39;
constexpr MessageType kMessageAnnexAcceptOther = 47;

// The three forms of a message: A is local, S is local, neither.
struct MessageForms {
    MessageType we;
    MessageType theyUs;
    MessageType they;
};
// The values follow the field order we, theyUs, they: the acting country's player is shown 83, the
// addressed country's player 85 and everyone else 84.
constexpr MessageForms kAssumeControl{83, 85, 84};
constexpr MessageForms kDeclineControl{86, 88, 87};
constexpr MessageForms kCancelControl{89, 91, 90};
constexpr MessageForms kAcceptColonyStop{77, 79, 78};
constexpr MessageForms kDeclineColonyStop{80, 82, 81};
constexpr MessageForms kAcceptTrade{93, 95, 94};
// A refused deal is told the other way round: the W form to the addressed country.
constexpr MessageForms kDeclineTrade{98, 96, 97};

// Third possible answer in an event record, beside 1 for refused and 2 for accepted. Only the
// control action, 11, looks for it.
constexpr TARQDiplomacyType kDipCancelled{3};
// Number of entries read from each of the six lists of a trade record. It must not exceed the
// length of those lists, as the loop has no other bound.
constexpr int kTradeEntries = 5;
// Technologies numbered below this count as favoured for a country with the order value, those
// from this number on for one with the liberty value.
constexpr int kFirstLibertyTechnology = 3000;
// A base cost of 100 with a country cost factor of 1 comes to 90 research points when the
// technology is favoured.
constexpr float kFavouredResearch = 0.9f;

// Indexed directly by the influence level, so the six keys must stay in rising order and match the
// 0 to 5 clamp in action 4.
const char* const kSuccessKeys[] = {"SUCC_HARDLY", "SUCC_BARELY", "SUCC_OK",
                                    "SUCC_GOOD",   "SUCC_VGOOD",  "SUCC_EXTREMELY"};

void Show(const MessageForms& forms, CQZCountryID a, CQZCountryID s, const char* text = nullptr)
{
    // The acting country is tested first. The message is about the other party: s for the player
    // of a, and a for everybody else, including players of third countries. The capital passed
    // along belongs to that same country.
    const bool aLocal = IsLocalCountry(a);
    const bool sLocal = IsLocalCountry(s);
    const MessageType type = aLocal ? forms.we : (sLocal ? forms.theyUs : forms.they);
    const CQZCountryID about = aLocal ? s : a;
    if (text != nullptr)
        GameView().ShowMessage(type, about, Name(a), Name(s), text, CapitalOf(about));
    else
        GameView().ShowMessage(type, about, Name(a), Name(s), CapitalOf(about));
}

// A treaty that every machine makes itself: its identity comes from the game-wide counter.
void MakeTreaty(ZOVTreatyType type, CQZCountryID first, CQZCountryID second, int continent)
{
    auto* treaty = new CQZTreaty(type);
    // Machines agree on this id only if they create the same treaties in the same order, so this
    // must not be called from code that runs on the host alone.
    treaty->Create(DynamicID(CIdentity::GetSharedID()));
    treaty->_nFirst = first;
    treaty->_nSecond = second;
    treaty->_nContinent = continent;
    gGlobal._Treaties.Append(treaty);
}

bool Knows(const CQZCountry& country, int technology)
{
    // The cast to unsigned turns a negative number into a huge one, so callers check that the
    // number is above zero first.
    return country._TechApps.Contains(
        CQZID(kTechnologyKind, static_cast<unsigned long>(technology)));
}

} // namespace

void diplomacy_handlers::DissolveAlliancesOf(CQZCountry& country)
{
    // The server ends each at once: the list is walked before.
    std::vector<DynamicID> alliances;
    for (CQZObj* object : gGlobal._Alliances)
        if (static_cast<CQZAlliance*>(object)->IsParticipant(country.GetNumber()))
            alliances.push_back(static_cast<CQZAlliance*>(object)->GetID());
    // Ids are kept instead of pointers, so no pass depends on an alliance object that an earlier
    // pass may have ended.
    for (const DynamicID& alliance : alliances)
        country.DissolveAlliance(alliance, true);
}

// Runs on the addressed country, while the record names the acting one. The action number picks
// the case and, for proposals, the answer picks the branch. An answer that a case does not know
// changes nothing there, and control still reaches the common refresh at the end.
CQZReturnType CQZCountry::handleDiplomaticEvent(CQZDiplomaticEvent* event)
{
    const CQZDiplomaticEventData& record = *event->GetRecord();
    const CQZCountryID self = GetNumber();
    const CQZCountryID acting = record.country28;
    CQZCountry* a = Live(acting);
    const int action = static_cast<int>(record.action20);
    const TARQDiplomacyType answer = record.diplomacyType24;
    const int type = static_cast<int>(answer);
    // Past this point the acting country exists and differs from this one, so the cases use the
    // pointer without testing it again.
    if (a == nullptr || acting == self) {
        CQZDipRelation::SetFlags();
        return kHandled;
    }
    // Both helpers pass on the same action and answer and differ only in which country pays and
    // which is the other party.
    auto payS = [&] { PayFor(*this, record.action20, answer, acting); };
    auto payA = [&] { PayFor(*a, record.action20, answer, self); };

    switch (action) {
    case 4: {
        // The level becomes an array index below, so a record value of 7 is treated as 5 and one
        // of -1 as 0.
        const int level = std::clamp(record.int36, 0, 5);
        // Level 0 gives 10 points of relation, level 3 gives 40 and level 5 gives 60.
        InternalModifyRelation(acting, static_cast<float>(10 * level + 10));
        payA();
        const char* text = TextStrings.GetString(kSuccessKeys[level]);
        if (IsLocalCountry(acting))
            GameView().ShowMessage(kMessageWeInfluence, self, Name(acting), Name(self), text,
                                   _nCapital);
        else if (IsLocalCountry(self))
            GameView().ShowMessage(kMessageInfluenceUs, acting, Name(acting), Name(self), text,
                                   a->_nCapital);
        else
            GameView().ShowMessage(kMessageTheyInfluence, acting, Name(acting), Name(self), text,
                                   a->_nCapital);
        break;
    }
    case 11:
        if (type == 2) {
            a->_bControl[self] = 1;
            Show(kAssumeControl, acting, self);
            InternalModifyRelation(acting, 20);
            payS();
        } else if (type == 1) {
            Show(kDeclineControl, acting, self);
            InternalModifyFrustration(acting, 5);
            InternalModifyRelation(acting, -20);
            payS();
        } else if (answer == kDipCancelled) {
            // Cleared in both directions, so the cancellation works whichever of the two countries
            // held control.
            a->_bControl[self] = 0;
            _bControl[acting] = 0;
            InternalModifyRelation(acting, -20);
            // Cancelling is a step of the acting country, so it pays; accepting or refusing is
            // charged to this country, which gave the answer.
            payA();
            Show(kCancelControl, acting, self);
        }
        break;
    case 14: {
        // The messages need this country's name and capital, so they are sent before the
        // annexation.
        if (IsLocalCountry(acting))
            GameView().ShowMessage(kMessageAnnexAccept, self, Name(self), Name(self), _nCapital);
        else
            GameView().ShowMessage(kMessageAnnexAcceptOther, acting, Name(acting), Name(acting),
                                   Name(self), _nCapital);
        // Any war between the two is settled while both countries still exist.
        RemoveFromWar(a, false, false);
        a->RefreshKnowledge();
        // This country goes: nothing of it is touched after the annexation.
        a->Annex(self, false);
        CQZDipRelation::SetFlags();
        // Returns instead of breaking, because the common ending would refresh this country after
        // it has been annexed.
        return kHandled;
    }
    case 15:
    case 16:
        // Action 15 makes a satellite and 16 a dominion. A zero in int36 asks for the overlord's
        // national provinces to be handed over, which has an effect for a satellite only.
        BecomeVassalOf(*a, action == 15, record.int36 == 0);
        break;
    case 20: {
        const char* continent = CQZAreaDB::GetContinentName(record.continent40);
        if (type == 2) {
            Show(kAcceptColonyStop, acting, self, continent);
            a->InternalModifyRelation(self, -30);
            payS();
            // The addressed country stands first in this treaty, whereas actions 22 and 23 put the
            // acting country first. Code that reads the two fields has to respect that order.
            MakeTreaty(kTreatyColonyStop, self, acting, record.continent40);
        } else if (type == 1) {
            Show(kDeclineColonyStop, acting, self, continent);
            a->InternalModifyRelation(self, -15);
            payS();
        }
        break;
    }
    case 21:
        if (type == 2)
            AcceptDeal(*a, record);
        else if (type == 1) {
            // The proposer pays for a refused deal here and for an accepted one in AcceptDeal, so
            // this country is charged in neither case.
            payA();
            Show(kDeclineTrade, acting, self);
            InternalModifyFrustration(acting, 1);
            InternalModifyRelation(acting, -20);
            a->AddPrestige(-1);
        }
        break;
    case 22:
    case 23:
        if (type == 2) {
            InternalModifyRelation(acting, -30);
            // An exclusion act is tied to the continent in the record; indemnities have none and
            // pass 0.
            if (action == 22)
                MakeTreaty(kTreatyExclusionAct, acting, self, record.continent40);
            else
                MakeTreaty(kTreatyWarIndemnities, acting, self, 0);
        } else if (type == 1) {
            InternalModifyFrustration(acting, 5);
            InternalModifyRelation(acting, -15);
        }
        break;
    default:
        break;
    }
    // Common ending for every action except annexation. It comes after the cases so that the flags
    // and knowledge reflect the treaties, control and vassalage they have just changed.
    CQZDipRelation::SetFlags();
    RefreshKnowledge();
    a->RefreshKnowledge();
    if (IsLocalCountry(self) || IsLocalCountry(acting))
        RefreshWindows();
    return kHandled;
}

// Turns this country into a vassal in a fixed order: provinces first, then old alliances and
// rights, the new status and alliance, the end of its own wars and finally the overlord's wars.
// Later steps rely on the earlier ones, so they should not be swapped.
void CQZCountry::BecomeVassalOf(CQZCountry& overlord, bool satellite, bool takeCores)
{
    const CQZCountryID self = GetNumber();
    const CQZCountryID master = overlord.GetNumber();
    if (satellite && takeCores) {
        // Walks a copy, so a change of ownership inside the loop cannot disturb the iteration.
        for (int number : Copy(overlord._NationalProvinces)) {
            // The vassal keeps its capital even when the overlord counts that province as
            // national.
            if (!IsProvinceNumber(number) || number == _nCapital)
                continue;
            CProvince& province = *CProvince::GetProvince(number);
            if (province.GetOwner() == self)
                province.Conquer(master);
        }
    }
    // Every machine runs this; the host alone asks its server to end the vassal's alliances.
    if (CQZGame::IsHost())
        DissolveAlliancesOf(*this);
    // Wipes control and access in both directions. This country's own entries are cleared for
    // every number, the reverse ones only where a live country exists. The overlord's access is
    // granted after the loop, which would otherwise erase it.
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        _bControl[number] = 0;
        _pDiplomacy->_Relations[number]._bAccess = false;
        if (CQZCountry* other = Live(number)) {
            other->_pDiplomacy->_Relations[self]._bAccess = false;
            other->_bControl[self] = 0;
        }
    }
    overlord._pDiplomacy->_Relations[self]._bAccess = true;
    // One of the two fields gets the overlord and the other is zeroed, so a former dominion that
    // becomes a satellite does not keep both. With overlord 5, a satellite ends with 5 and 0.
    _pDiplomacy->_nSatellite = satellite ? master : 0;
    _pDiplomacy->_nDominion = satellite ? 0 : master;
    // Only the host draws the id and posts the events; otherwise each machine would found an
    // alliance of its own. Both events carry the same id, and the creation is posted first so that
    // there is an alliance for the overlord to join.
    if (CQZGame::IsHost()) {
        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
        PostGlobalEvent(new CQZCreateAllianceEvent(CQZEVT_CREATE_ALLIANCE, GetID(), Today(), id,
                                                   self, satellite, 0));
        auto* join = new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, GetID(), id, master);
        PostGlobalEvent(join);
    }
    // A new capital is chosen when the number is invalid or another country owns the province.
    if (!IsProvinceNumber(_nCapital) || CProvince::GetProvince(_nCapital)->GetOwner() != self)
        SetCapital();
    RemoveFromWar(&overlord, true, false);
    // The overlord's own player gets neither of these messages.
    if (IsLocalCountry(self))
        GameView().ShowMessage(satellite ? kMessageSatelliteUs : kMessageDominionUs, master,
                               Name(master), Name(self), overlord._nCapital);
    else if (!IsLocalCountry(master))
        GameView().ShowMessage(satellite ? kMessageSatellite : kMessageDominion, master,
                               Name(master), Name(self), overlord._nCapital);
    // The war with the overlord was dealt with above; this ends those still flagged against other
    // live countries.
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        CQZCountry* enemy = Live(number);
        if (enemy != nullptr && number != self && _pDiplomacy->_Relations[number]._bAtWar)
            RemoveFromWar(enemy, false, true);
    }
    InternalModifyRelation(master, 400);
    // Must follow the loop that ends this country's wars, which could otherwise end the newly
    // joined ones as well.
    if (CQZGame::IsHost() && gGlobal._pDiplomacyServer != nullptr)
        gGlobal._pDiplomacyServer->JoinAllWars(self, master, true);
    RefreshFogOfWar();
    overlord.RefreshFogOfWar();
    RefreshWindows();
}

// Runs on the country that accepts. Even lists pass from the proposer to this country and odd
// lists go back: 0 and 1 hold provinces, 2 and 3 claims, 4 and 5 technologies.
void CQZCountry::AcceptDeal(CQZCountry& proposer, const CQZDiplomaticEventData& record)
{
    const CQZCountryID self = GetNumber();
    const CQZCountryID acting = proposer.GetNumber();
    Show(kAcceptTrade, acting, self);
    PayFor(proposer, record.action20, record.diplomacyType24, self);
    const float money = record.float164;
    // The sign gives the direction. With 500 this country gains 500 and the proposer spends it;
    // with -200 the proposer gains 200 and this country spends it. Zero books nothing.
    if (money > 0) {
        AddIncome(INCOME_DIPLOMACY, money);
        proposer.AddExpense(EXPENSE_DIPLOMACY, money);
    } else if (money < 0) {
        proposer.AddIncome(INCOME_DIPLOMACY, -money);
        AddExpense(EXPENSE_DIPLOMACY, -money);
    }
    InternalModifyRelation(acting, 15);
    const auto& lists = record.arrays44;
    int given = 0;
    int received = 0;
    auto hand = [](CQZCountry& to, int number) {
        ProcessLocalEvent(new CQZProvEvent(CQZEVT_PROVCHANGEOWNER, to.GetID(), number));
    };
    // An item passes only from the country that holds it: a province it owns, a claim it has,
    // a technology it knows.
    for (int entry = 0; entry < kTradeEntries; ++entry) {
        if (const int number = lists[0][entry];
            IsProvinceNumber(number) && CProvince::GetProvince(number)->GetOwner() == acting)
            hand(*this, number);
        if (const int number = lists[1][entry];
            IsProvinceNumber(number) && CProvince::GetProvince(number)->GetOwner() == self) {
            hand(proposer, number);
            ++given;
        }
        if (const int technology = lists[4][entry]; technology > 0 && Knows(proposer, technology)) {
            ProcessLocalEvent(new CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, GetID(), technology));
            ++received;
        }
        if (const int technology = lists[5][entry]; technology > 0 && Knows(*this, technology)) {
            const CTechnologyApp* app = CTechnologyApp::Find(
                CQZID(kTechnologyKind, static_cast<unsigned long>(technology)));
            if (app != nullptr) {
                const bool favoured = (technology < kFirstLibertyTechnology &&
                                       _nNationalValue == NATIONAL_VALUE_ORDER) ||
                                      (technology >= kFirstLibertyTechnology &&
                                       _nNationalValue == NATIONAL_VALUE_LIBERTY);
                proposer._vResearchPoints -=
                    app->_vCost * _vResearchCostApp * (favoured ? kFavouredResearch : 1.0f);
            }
            ProcessLocalEvent(
                new CQZIntEvent(CQZEVT_GAIN_TECHNOLOGY, proposer.GetID(), technology));
            ++given;
        }
        // Claims are changed directly on the province, while provinces and technologies go through
        // local events.
        if (const int number = lists[2][entry];
            IsProvinceNumber(number) && CProvince::GetProvince(number)->GetClaimant() == acting)
            CProvince::GetProvince(number)->SetClaimant(self);
        if (const int number = lists[3][entry];
            IsProvinceNumber(number) && CProvince::GetProvince(number)->GetClaimant() == self) {
            CProvince::GetProvince(number)->SetClaimant(acting);
            ++given;
        }
    }
    // The proposer loses 10 prestige for each item of the difference: two technologies handed over
    // against one item in return cost it 10. Money does not enter the count.
    if (given < received)
        proposer.AddPrestige(-10.0f * static_cast<float>(received - given));
}
