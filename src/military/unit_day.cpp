/*
 * Turns events into changes of a unit's state: Update switches on the event type and either
 * changes fields itself or hands the work to a helper. The day timer runs DailyUpdate, which
 * restores elan, digs armies in and then settles retreat or arrival; the month timer runs
 * CheckAttrition, which wears the divisions down. A unit that has to go is not deleted here: a
 * delete event is posted to its owner instead. A row of divisions can be lent for one unit's
 * update through a single record, which counts only while its two list stamps are unchanged.
 */
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/province.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <span>
#include <vector>

namespace {

// The messages of a unit changing hands ("WGEXP" to "TRETEXPUS"): to the country that gives
// it, to the one that takes it, to the others; and the same when it goes back to its lender.
constexpr MessageType kMessageWgexp = 70;
constexpr MessageType kMessageTgexp = 71;
constexpr MessageType kMessageTgexpus = 72;
constexpr MessageType kMessageWretexp = 73;
constexpr MessageType kMessageTretexp = 74;
constexpr MessageType kMessageTretexpus = 75;

CQZID CountryID(int32_t number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// The owner deletes the unit when it takes the event.
void PostDelete(const CQZUnit& unit)
{
    // Each caller returns without further work on the unit once this is posted.
    PostLocalEvent(
        new CQZUnitEvent(CQZEVT_UNITDELETE, CountryID(unit._nOwner), unit.GetID(), true));
}

// The divisions lent for one unit's update; the stamps tell whether the row still holds.
struct DivisionLoan {
    const CQZUnit* unit = nullptr;
    std::span<CDivision* const> divisions;
    const CList<CQZUnit*>* units = nullptr;
    uint64_t unitsStamp = 0;
    uint64_t divisionsStamp = 0;
};
// There is one loan at a time: a new call to LendDivisions replaces the last. The span owns
// nothing, so the lender's row must live for as long as the loan is used.
DivisionLoan gLoan;

// The commander's modifier at the index, as CDivision::Modifier finds it for the unit's own.
float CommanderModifier(const CQZUnit& unit, int index)
{
    const CQZLeader* commander = unit._pCommander;
    return commander != nullptr ? commander->Mod(index) : CQZLeader::NoTraitsMod(index);
}

} // namespace

// Passing a null list ends the loan, since LentDivisions refuses a loan that has none.
void CQZUnit::LendDivisions(const CQZUnit* unit, std::span<CDivision* const> divisions,
                            const CList<CQZUnit*>* units)
{
    gLoan.unit = unit;
    gLoan.divisions = divisions;
    gLoan.units = units;
    gLoan.unitsStamp = units != nullptr ? units->GetStamp() : 0;
    // This stamp belongs to the element type and not to one list, so it is kept beside the stamp
    // of the unit list. Relaxed order is enough because the value is only compared for equality.
    gLoan.divisionsStamp = gListStampOf<CDivision*>.load(std::memory_order_relaxed);
}

std::span<CDivision* const> CQZUnit::LentDivisions() const
{
    // An empty span has two meanings: no loan holds for this unit, or the lent row itself is
    // empty.
    if (gLoan.unit != this || gLoan.units == nullptr ||
        gLoan.units->GetStamp() != gLoan.unitsStamp ||
        gListStampOf<CDivision*>.load(std::memory_order_relaxed) != gLoan.divisionsStamp)
        return {};
#ifndef NDEBUG
    // The row must be the list as it stands.
    std::size_t at = 0;
    // Both order and count must match, so a row with the same divisions in another order also
    // fails in debug builds.
    for (CDivision* division : _Divisions) {
        assert(at < gLoan.divisions.size() && gLoan.divisions[at] == division);
        ++at;
    }
    assert(at == gLoan.divisions.size());
#endif
    return gLoan.divisions;
}

// Having a path is not enough: a unit that departs on the 5th is not moving on the 4th, but is on
// the 5th itself. With no current date, a path alone counts as moving.
bool CQZUnit::isReallyMoving() const
{
    const CDate* today = CQZGame::GetCurrentDate();
    return !_Path.IsEmpty() && (today == nullptr || !(_DepartureDate > *today));
}

CQZReturnType CQZUnit::Update(CQZEvent* event)
{
    // Every machine stops the army, as it knows the fleet's battle: the host alone also drops
    // the steps it has scheduled.
    if (isLandUnit() && !_Path.IsEmpty()) {
        const CQZNavalUnit* fleet = static_cast<CQZLandUnit*>(this)->_pFleet;
        if (fleet != nullptr && fleet->InCombat())
            CancelAllMovement();
    }
    const int type = static_cast<int>(event->GetType());
    switch (type) {
    case CQZEVT_TIMER_DAY:
        DailyUpdate();
        return kNotHandled;
    case CQZEVT_TIMER_MONTH:
        CheckAttrition();
        if (isNavalUnit())
            static_cast<CQZNavalUnit*>(this)->CountMonthAtSea();
        return kNotHandled;
    case CQZEVT_UNIT_FINISH:
        // A unit already being deleted still takes the event as handled, but it is neither
        // announced to the AI nor merged.
        if (!_bDeleting) {
            _bUnderDevelopment = false;
            // (The combat server hears of it when it lands.)
            if (isLandUnit())
                CAIRouter::NotifyArmyCreated(static_cast<CQZLandUnit&>(*this));
            else if (isNavalUnit())
                CAIRouter::NotifyFleetCreated(static_cast<CQZNavalUnit&>(*this));
            const bool fromSave =
                static_cast<CQZUnitFinishedEvent*>(event)->GetRecord()->flag20 == 0;
            // The host alone asks for the merge, so one request goes out and not one from every
            // machine.
            if (fromSave && IsHumanControlled(_nOwner) && CQZGame::IsHost() && CQZGame::InGame())
                AutoMerge();
        }
        return kHandled;
    case CQZEVT_UNIT_MOVE_DATES: {
        const auto* dates = static_cast<CQZUnitMoveDateEvent*>(event)->GetRecord();
        _DepartureDate = dates->start.Get();
        _ArrivalDate = dates->arrival.Get();
        return kHandled;
    }
    case CQZEVT_UNIT_CONTROL: {
        if (!CQZUnitServer::MaySteer(*event, *this))
            return kHandled;
        const CQZCountryID giver = static_cast<CQZUnitControlEvent*>(event)->GetRecord()->country;
        // This must run before _nController is written, because it works out the message from the
        // controller the unit had until now.
        TellControlChange(giver);
        // Home again, it answers to its owner alone: the country it left, kept on record, would
        // call it back as lent, and it would go back and forth for good.
        _nController = _nController == _nOwner ? kNoController : giver;
        // The sprite and the flag are refreshed after the new controller is stored, since the flag
        // and an army's nationality are both looked up from GetController.
        SetCorrectSprite();
        ShowRegularFlag();
        return kHandled;
    }
    case CQZEVT_UNITMOVE: {
        auto* move = static_cast<CQZUnitMoveEvent*>(event);
        const int province = move->GetRecord()->short20;
        // Valid provinces run from 1 to kProvinceCount - 1. A bad number is reported and the event
        // counts as handled, so the unit's present path stays as it is.
        if (province < 1 || province >= kProvinceCount) {
            std::fprintf(stderr, "Unit drops a move to province %d\n", province);
            return kHandled;
        }
        return handleUnitMoveEvent(move);
    }
    case CQZEVT_UNITMOVECANCEL:
        // A battle keeps the unit where it stands.
        if (InCombat())
            return kNotHandled;
        return handleUnitMoveCancelEvent(static_cast<CQZUnitEvent*>(event));
    case CQZEVT_UNITMOVEPATH: {
        auto* path = static_cast<CQZUnitMovePathEvent*>(event);
        const int count = path->GetRecord()->count30;
        // The whole path is checked before any of it is used: for 12, 0, 15 the loop stops at 0
        // and the unit keeps the path it had. The range check also comes before the numbers are
        // narrowed to 16 bits.
        std::vector<uint16_t> provinces;
        for (int i = 0; i < count; ++i) {
            const int province = path->GetProvince(i);
            if (province < 1 || province >= kProvinceCount) {
                std::fprintf(stderr, "Unit drops a path through province %d\n", province);
                return kHandled;
            }
            provinces.push_back(static_cast<uint16_t>(province));
        }
        handleUnitMovePathEvent(path->GetRecord()->flag28 != 0, provinces.data(), count);
        return kHandled;
    }
    case CQZEVT_UNIT_TASK: {
        if (!CQZUnitServer::MaySteer(*event, *this)) {
            std::fprintf(stderr, "Unit drops a task from player %d: not its unit\n",
                         event->_nOriginPlayer);
            return kHandled;
        }
        const auto* task = static_cast<CQZTaskEvent*>(event)->GetRecord();
        _nTask = static_cast<int>(task->task20);
        _nTaskProv = task->int24;
        return kHandled;
    }
    case CQZEVT_SET_TASK_ACTIVE:
        // The present task is copied beside itself, so later task events leave the saved one
        // alone. Clearing drops only the flag and leaves the saved values in place.
        _bTaskSaved = true;
        _nSavedTask = _nTask;
        _nSavedTaskProv = _nTaskProv;
        return kHandled;
    case CQZEVT_CLEAR_TASK_ACTIVE:
        _bTaskSaved = false;
        return kHandled;
    default:
        return kNotHandled;
    }
}

// Shows the local player at most one message about the change and alters nothing. It relies on
// _nController still holding the value from before the event.
void CQZUnit::TellControlChange(CQZCountryID giver) const
{
    const CQZCountryID lender = GetController();
    const CQZCountryID local = GetLocalPlayerCountry();
    const bool recorded = _nController != kNoController;
    auto show = [&](MessageType type, CQZCountryID other) {
        GameView().ShowMessage(type, other, GetName(), CCountryDB::IDToName(other), _nLocation);
    };
    // A player at enmity with both countries hears nothing; being the enemy of just one of them
    // does not silence the message.
    auto enemyOfBoth = [&](CQZCountryID a, CQZCountryID b) {
        return IsEnemyCountry(local, a) && IsEnemyCountry(local, b);
    };
    if (local == 0)
        return;
    // This is false in one case only: a controller is on record and it is the owner itself.
    if ((recorded && _nController != _nOwner) || !recorded) {
        // The unit goes to a new country.
        if (local == giver)
            show(kMessageWgexp, _nOwner);
        else if (local == lender)
            show(kMessageTgexpus, giver);
        else if (!enemyOfBoth(giver, _nOwner))
            show(kMessageTgexp, giver);
        return;
    }
    // The unit returns to the country that lent it.
    if (local == lender)
        show(kMessageWretexp, giver);
    else if (local == giver)
        show(kMessageTretexpus, lender);
    else if (!enemyOfBoth(giver, lender))
        show(kMessageTretexp, giver);
}

// Gives each division its daily elan, unless the unit fights or retreats. It also forgets a
// controller whose country can no longer be found.
void CQZUnit::RegainElan()
{
    if (InCombat() || _bRetreating)
        return;
    if (_nController != kNoController && CountryByNumber(_nController) == nullptr)
        _nController = kNoController;
    const int modifier = GetDifficultyModifier(_nOwner);
    // The commander's two modifiers once for the divisions that are the unit's own.
    const float organisation = CommanderModifier(*this, MOD_ORGANISATION);
    const float elan = CommanderModifier(*this, MOD_ELAN);
    ForEachDivision([&](CDivision* division) {
        // The commander's modifiers read above hold only for divisions whose _pUnit is this unit;
        // others work out their own values.
        const bool own = division->_pUnit == this;
        if (division->_vStrength > division->GetMaxStrength())
            division->SetStrength(division->GetMaxStrength());
        const float organised =
            own ? division->OrganisationWith(organisation) : division->GetOrganisation();
        // With a maximum elan of 100 and an organisation of 60 the gain is 100 / 100 * 60 * 0.05 =
        // 3. A difficulty modifier of 4 divides that by 0.125 * 4 + 1 = 1.5, leaving 2; a modifier
        // of zero or less changes nothing.
        float gain = division->_vMaxElan / 100.0f * organised * 0.05f;
        if (modifier > 0)
            gain /= 0.125f * static_cast<float>(modifier) + 1.0f;
        const float most = own ? division->CurrMaxElanWith(elan) : division->GetCurrMaxElan();
        // The result stays between 0 and the present maximum: elan 79 with a gain of 3 and a
        // maximum of 80 ends at 80. Elan already above the maximum is brought down to it.
        division->_vElan = std::max(0.0f, std::min(most, std::max(0.0f, division->_vElan + gain)));
    });
}

void CQZUnit::DailyUpdate()
{
    RegainElan();
    // The cast gives null for a fleet, which skips digging in. The value is zeroed before DigIn,
    // so a moving army carries nothing over from earlier days.
    if (auto* army = dynamic_cast<CQZLandUnit*>(this)) {
        if (army->isReallyMoving())
            army->_vDigIn = 0;
        army->DigIn();
    }
    const CProvince* province = GetProvince();
    const bool enemyLand =
        province != nullptr && IsEnemyCountry(_nOwner, province->GetController());
    // A retreating unit out of battle goes on while it has a path. Once the path is used up it is
    // deleted on enemy land, and anywhere else the retreat ends and its normal flag returns. Each
    // way returns early, so the combat server is not told of it that day.
    if (_bRetreating && !InCombat()) {
        if (!_Path.IsEmpty())
            return;
        if (enemyLand) {
            PostDelete(*this);
        } else {
            _bRetreating = false;
            MarkChanged();
            ShowRegularFlag();
        }
        return;
    }
    if (_bDeleting || !_Path.IsEmpty() || InCombat())
        return;
    if (enemyLand) {
        // A unit without divisions is removed here only when it stands on enemy land.
        if (_Divisions.IsEmpty()) {
            PostDelete(*this);
            return;
        }
        ShowRegularFlag();
    }
    // The host reports a standing unit again every day, not just on the day it arrives.
    if (CQZGame::IsHost() && gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->NewUnitArrived(this, _nLocation);
}

// Sets both results on every path: the fort value is 0 for fleets, and the stack is the size of
// all units in the list, or 0 when there is no list.
void CQZUnit::AttritionConditions(const CProvince& province, int& fort, int& stack) const
{
    fort = isNavalUnit() ? 0 : province.GetAdjacentFortValue(_nOwner);
    stack = 0;
    if (const CQZUnitList* list = GetProvinceUnitList())
        stack = list->GetUnitSize();
}

int CQZUnit::GetAverageAttrition() const
{
    const CProvince* province = GetProvince();
    if (province == nullptr || _Divisions.IsEmpty())
        return 0;
    int fort = 0;
    int stack = 0;
    AttritionConditions(*province, fort, stack);
    int sum = 0;
    for (const CDivision* division : _Divisions)
        sum += division->GetAttrition(fort, stack);
    // The empty list was turned away above, so this cannot divide by zero. The division drops the
    // fraction: 5 and 8 give 13 / 2 = 6.
    return sum / _Divisions.GetSize();
}

void CQZUnit::CheckAttrition()
{
    CProvince* province = GetProvince();
    if (province == nullptr || _Divisions.IsEmpty())
        return;
    int fort = 0;
    int stack = 0;
    AttritionConditions(*province, fort, stack);
    CQZWar* war = nullptr;
    CQZCountry* owner = CountryByNumber(_nOwner);
    // Losses go first to a war with the owner of the province; failing that, to the first war of
    // the unit's owner. Without any war they are not booked, but the divisions still suffer them.
    if (owner != nullptr && province->GetOwner() != 0 && province->GetOwner() != _nOwner)
        war = owner->_pDiplomacy->GetWarWith(province->GetOwner());
    if (war == nullptr)
        war = GetFirstWarOf(_nOwner);
    const bool fullWar = owner != nullptr && owner->_pDiplomacy->_bAtFullWar;
    const float pops = owner != nullptr ? owner->_vTotalPopulation : 0.0f;
    for (auto it = _Divisions.Head(); it;) {
        // The iterator steps on before the division is handled, because the division may be
        // removed from the list and deleted below.
        CDivision* division = *it++;
        const float percent = static_cast<float>(division->GetAttrition(fort, stack));
        // At 10 percent a division of strength 50 keeps 0.9 * 50 = 45 and loses 5. At full war,
        // with a population of 10, that adds 5 * 0.03 / 10 = 0.015 war exhaustion; populations
        // below 2 are divided as 2.
        const float strength = (percent * -0.01f + 1.0f) * division->_vStrength;
        const float loss = division->_vStrength - strength;
        if (war != nullptr)
            war->AddLosses(_nOwner, loss);
        if (fullWar && pops != 0)
            owner->AddWarExhaustion(loss * 0.03f / std::max(2.0f, pops));
        division->SetStrength(strength);
        // A division worn below strength 1 is removed, but not while the unit is in battle.
        if (InCombat() || strength >= 1)
            continue;
        _Divisions.Remove(division);
        division->_pUnit = nullptr;
        delete division;
        if (_Divisions.IsEmpty()) {
            // The cause is marked before the delete event is posted, so it is already set when the
            // owner takes that event.
            _bLostToAttrition = true;
            PostDelete(*this);
            return;
        }
    }
}

// Asks for a merge with the first standing unit of the same owner and kind in the province, and
// returns that unit, or null if there is none. Nothing is joined here: the work is left to the
// host that takes the request.
CQZUnit* CQZUnit::AutoMerge()
{
    const CQZUnitList* list = GetProvinceUnitList();
    if (list == nullptr || list->InCombat())
        return nullptr;
    for (CQZUnit* other : *list) {
        if (other != this && other->_nOwner == _nOwner && other->isLandUnit() == isLandUnit() &&
            other->_Path.IsEmpty()) {
            ProcessToHostEvent(
                new CQZUnitMergeEvent(CQZEVT_REQUEST_MERGE, ALLSERVER, other->GetID(), GetID()));
            return other;
        }
    }
    return nullptr;
}
