// What war does to provinces: changes of controller and owner, won and lost battles and sieges,
// the ships of a port that changes hands, and the scripted fort effects.
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/record_helpers.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/construction.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr MessageType kProvOwnOcc = 121;
constexpr MessageType kLandBattleLoss = 122;
constexpr MessageType kLandBattleWin = 123;
constexpr MessageType kNavalBattleLoss = 124;
constexpr MessageType kNavalBattleWin = 125;
constexpr MessageType kSiegeWin = 126;
constexpr MessageType kDefectTheyUs = 127;
constexpr MessageType kDefectUs = 128;
constexpr MessageType kDefectOther = 129;
constexpr MessageType kLiberated = 130;
constexpr MessageType kLandBattleWinOther = 137;
constexpr MessageType kNavalBattleWinOther = 138;
constexpr int kCoalingStation = 1;

// Gives null both for a number outside the table and for an empty slot, so callers must test the
// result before using it.
CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CQZID CountryTarget(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// Falls back to a default date while the game has no current one.
CDate TodayDate()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Lets a message be built even when the other country is gone: the name is then an empty string.
const char* NameOf(const CQZCountry* country)
{
    return country != nullptr ? country->GetName() : "";
}

// The ships in port leave for the sea the port opens on.
void OrderPortOut(CProvince& province)
{
    // Only the host moves the fleets. The port object is tested as well as HasPort, because both
    // its fleets and its sea province are read from it.
    if (!CQZGame::IsHost() || !province.HasPort() || province._pPort == nullptr)
        return;
    province._pPort->_Fleets.MoveUnitsTo(province._pPort->_nSeaProvince, CDate());
}

// The war between the two: its last action today (when asked), the score re-capped or raised,
// and the score's decay rescheduled.
void ScoreWar(CQZCountry& country, CQZCountryID enemy, int points, bool action)
{
    // Without diplomacy or a war between the two there is nothing to score, so callers need not
    // check for a war first.
    if (country._pDiplomacy == nullptr)
        return;
    CQZWar* war = country._pDiplomacy->GetWarWith(enemy);
    if (war == nullptr)
        return;
    if (action)
        war->SetWarAction(TodayDate());
    war->GetMyScore(country.GetNumber()).Add(enemy, points);
    country.RescheduleWarscoreDetoriation(enemy);
}

// The beaten countries are a variable-length list inside the event, so its length comes from the
// event's data size. The list can be empty, and its numbers are not checked here.
std::vector<CQZCountryID> Beaten(const CQZBattleWonEvent& event)
{
    return BlockElements<CQZBattleWonEventData>(event.GetRecord()->block24, event.GetDataSize());
}

// A scripted amount to the nearest whole level; what no fort could take counts as nothing.
long Rounded(float amount)
{
    // The range test comes before lround, whose result is unspecified for values that do not fit.
    // Halves go away from zero: 2.5 gives 3 and -3.5 gives -4, while NaN or 1000 gives 0.
    return std::isfinite(amount) && std::fabs(amount) < 1000.0f ? std::lround(amount) : 0L;
}

} // namespace

// Runs on the country that takes the province, though the controller finally set may be the owner
// instead. A province number outside 1 to kProvinceCount - 1 is dropped, yet still reported as
// handled.
CQZReturnType CQZCountry::handleProvinceChangeControl(CQZProvEvent* event)
{
    CProvince* province = CProvince::GetProvince(event->GetRecord()->province20);
    if (province == nullptr || province->GetNumber() < 1 || province->GetNumber() >= kProvinceCount)
        return kHandled;
    const CQZCountryID me = GetNumber();
    const CQZCountryID controller = province->GetController();
    const CQZCountryID owner = province->GetOwner();
    CQZCountry* current = Live(controller);
    if (current != nullptr && controller != me) {
        // The ids are copied first, so the loop does not walk _Constructions while cancelling may
        // change it.
        std::vector<CQZID> works;
        for (const CQZConstruction* construction : province->_Constructions)
            works.push_back(construction->GetID());
        for (const CQZID& work : works)
            CancelConstruction(work);
        // Zero points: taking a province adds nothing by itself, but it counts as a war action
        // today and reschedules the score's decay.
        ScoreWar(*this, controller, 0, true);
        // The taker is not always this country. If rebels (kRebelCountry) drive country 9 out of a
        // province owned by country 5, control goes back to 5; if 5 was itself the controller, the
        // rebels keep it.
        CQZCountryID taker = me;
        if (me == kRebelCountry && owner != controller)
            taker = owner;
        // A province owned by an ally is handed back to that ally, unless the two are at war with
        // each other.
        if (owner != me && IsAllied(owner) && !GetRelation(owner)._bAtWar)
            taker = owner;
        if (current->IsLocal())
            GameView().ShowMessage(kProvOwnOcc, controller, "", province->GetName(), GetName(),
                                   province->GetNumber());
        else if (IsLocal())
            GameView().ShowMessage(kLiberated, me, "", province->GetName(), current->GetName(),
                                   province->GetNumber());
        province->SetController(taker);
        OrderPortOut(*province);
    } else {
        // Control does not change on this path. A claim held by someone else passes to this
        // country, while an unclaimed province (0) stays unclaimed.
        if (province->GetClaimant() != 0 && province->GetClaimant() != me)
            province->SetClaimant(me);
        OrderPortOut(*province);
    }
    return kHandled;
}

// Works in two stages: the province changes hands if the owner differs, then the former owner's
// units standing in it are removed.
CQZReturnType CQZCountry::handleProvinceChangeOwner(CQZProvEvent* event)
{
    CProvince* province = CProvince::GetProvince(event->GetRecord()->province20);
    if (province == nullptr || province->GetNumber() < 1 || province->GetNumber() >= kProvinceCount)
        return kHandled;
    const CQZCountryID me = GetNumber();
    // Read before Conquer, because the messages and the unit removal below still need the former
    // owner.
    const CQZCountryID old = province->GetOwner();
    if (old != me) {
        const bool hadRGO = province->_pRGO != nullptr;
        province->Conquer(me);
        province->_NationalismDate = CDate();
        province->_nProvinceRevoltRisk = 0;
        // A claim survives only if it is this country's own coaling station. Otherwise building
        // and claimant are cleared together, so neither is left without the other.
        if (!(province->_nClaimBuilding == kCoalingStation && province->GetClaimant() == me)) {
            province->_nClaimBuilding = 0;
            province->SetClaimant(0);
        }
        CQZCountry* before = Live(old);
        // A change of owner while rebels hold the province is told as a defection, in one of three
        // wordings: to the local loser, to the local gainer, or to a bystander.
        if (province->GetController() == kRebelCountry) {
            if (before != nullptr && before->IsLocal())
                GameView().ShowMessage(kDefectUs, me, "", province->GetName(), GetName(),
                                       province->GetNumber());
            else if (IsLocal())
                GameView().ShowMessage(kDefectTheyUs, old, "", province->GetName(), NameOf(before),
                                       province->GetNumber());
            else
                GameView().ShowMessage(kDefectOther, old, "", province->GetName(), GetName(),
                                       province->GetNumber());
        }
        // (The province's own RGO comes with the province's day.)
        static_cast<void>(hadRGO);
    }
    CQZCountry* before = Live(old);
    if (before == nullptr)
        return kHandled;
    // Collected before anything is removed, so that changes to _Units cannot upset the loop.
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : province->_Units) {
        if (unit->_nOwner == old)
            units.push_back(unit);
    }
    for (CQZUnit* unit : units) {
        // Each machine marks the unit, but only the host goes on to strip its divisions and post
        // the deletion.
        unit->_bDeleting = true;
        if (!CQZGame::IsHost())
            continue;
        // Copied for the same reason as the units: RemoveDivision may change the list being
        // walked. The divisions leave their country before the unit's deletion is posted.
        std::vector<CDivision*> divisions;
        for (CDivision* division : unit->_Divisions)
            divisions.push_back(division);
        for (CDivision* division : divisions)
            before->RemoveDivision(division);
        PostGlobalEvent(
            new CQZUnitEvent(CQZEVT_UNITDELETE, CountryTarget(old), unit->GetID(), true));
    }
    return kHandled;
}

// Runs on the winner and also does the loser's share, the defeat message and the war score. Each
// live beaten country is scored apart, so a win over two enemies brings 3 points in each war.
CQZReturnType CQZCountry::handleBattleWon(CQZBattleWonEvent* event)
{
    const CProvince* province = CProvince::GetProvince(event->GetRecord()->province20);
    if (province == nullptr)
        return kHandled;
    const bool land = province->IsLand();
    const std::vector<CQZCountryID> beaten = Beaten(*event);
    for (CQZCountryID number : beaten) {
        CQZCountry* loser = Live(number);
        if (loser == nullptr)
            continue;
        if (loser->IsLocal())
            GameView().ShowMessage(land ? kLandBattleLoss : kNavalBattleLoss, GetNumber(), "",
                                   GetName(), province->GetName(), province->GetNumber());
        // A naval win brings the same 3 points but passes false for the action, so the date of the
        // last war action moves only for land battles.
        ScoreWar(*this, number, 3, land);
    }
    if (!beaten.empty()) {
        // The victory message appears once and names only the first country on the list, however
        // many were beaten.
        if (const CQZCountry* first = Live(beaten.front())) {
            if (IsLocal())
                GameView().ShowMessage(land ? kLandBattleWin : kNavalBattleWin, GetNumber(), "",
                                       first->GetName(), province->GetName(),
                                       province->GetNumber());
            else
                GameView().ShowMessage(land ? kLandBattleWinOther : kNavalBattleWinOther,
                                       GetNumber(), GetName(), GetName(), first->GetName(),
                                       province->GetName(), province->GetNumber());
        }
    }
    return kHandled;
}

// Like handleBattleWon, but a siege is worth 1 point per beaten country, always counts as a war
// action, and sends a message only to a local winner.
CQZReturnType CQZCountry::handleSiegeWon(CQZBattleWonEvent* event)
{
    const CProvince* province = CProvince::GetProvince(event->GetRecord()->province20);
    if (province == nullptr)
        return kHandled;
    const std::vector<CQZCountryID> beaten = Beaten(*event);
    if (!beaten.empty() && IsLocal())
        GameView().ShowMessage(kSiegeWin, GetNumber(), "", province->GetName(),
                               NameOf(Live(beaten.front())), province->GetNumber());
    for (CQZCountryID number : beaten) {
        // A range check is enough here, since ScoreWar uses only the number and stops if there is
        // no war with it.
        if (number >= 0 && number < kCountryCount)
            ScoreWar(*this, number, 1, true);
    }
    return kHandled;
}

// Nothing is left to do for the loser: handleBattleWon has the message and the score.
CQZReturnType CQZCountry::handleBattleLost(CQZBattleLostEvent*)
{
    return kHandled;
}

// The score of a lost siege is kept on the winner's side, in handleSiegeWon.
CQZReturnType CQZCountry::handleSiegeLost(CQZBattleLostEvent*)
{
    return kHandled;
}

// Decides the fate of this country's ships in a port about to be taken. It must run while this
// country still controls the province; once control has passed, the check below ends it. Only the
// host rolls, and the outcomes travel as events.
CQZReturnType CQZCountry::handlePortTakeover(CQZPortTakeoverEvent* event)
{
    if (!CQZGame::IsHost())
        return kHandled;
    const CQZPortTakeoverEventData* r = event->GetRecord();
    CProvince* province = CProvince::GetProvince(r->value20);
    const CQZCountryID taker = r->value24;
    if (province == nullptr || !province->HasPort() || province->_pPort == nullptr ||
        province->GetController() != GetNumber() || Live(taker) == nullptr)
        return kHandled;
    const CQZCountry* other = Live(taker);
    // Either side may record the other as its civil war opponent, so both directions are tested.
    const bool partners = taker == _nCivilWar || other->_nCivilWar == GetNumber();
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : province->_pPort->_Fleets) {
        if (unit->_nOwner == GetNumber())
            units.push_back(unit);
    }
    for (CQZUnit* unit : units) {
        // One roll from 0 to 99 settles each unit: 0 to 14 changes sides, 15 to 29 is destroyed,
        // the rest is untouched. A unit without divisions cannot change sides, so a roll of 7
        // destroys it instead. Between civil war partners nothing is destroyed.
        const int roll = std::rand() % 100;
        if (roll < 15 && !unit->_Divisions.IsEmpty())
            ProcessGlobalEvent(new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryTarget(taker),
                                                unit->GetID(), false));
        else if (roll < 30 && !partners)
            ProcessGlobalEvent(new CQZUnitEvent(CQZEVT_UNITDELETE, GetID(), unit->GetID(), true));
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleLandFort(CQZLandFortEvent* event)
{
    CProvince* province = CProvince::GetProvince(event->GetRecord()->int20);
    if (province == nullptr)
        return kHandled;
    // The sum is formed as a long and clamped afterwards: level 5 with an amount of 2.4 gives 7
    // and is stored as 6, and a large negative amount stops at 0.
    const long level = province->_nLandFortressLevel + Rounded(event->GetRecord()->float24);
    province->_nLandFortressLevel = static_cast<int>(std::clamp(level, 0L, 6L));
    return kHandled;
}

CQZReturnType CQZCountry::handleCoastalFort(CQZCoastalFortEvent* event)
{
    CProvince* province = CProvince::GetProvince(event->GetRecord()->int20);
    if (province == nullptr)
        return kHandled;
    const long level = province->_nCoastalFortressLevel + Rounded(event->GetRecord()->float24);
    // Unlike land forts, only the lower end is limited: level 2 with -3.5 gives -2 and is stored
    // as 0, but level 6 with 3 becomes 9.
    province->_nCoastalFortressLevel = static_cast<int>(std::max(level, 0L));
    return kHandled;
}
