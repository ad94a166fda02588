/*
 * Turns the commands of a list into changes to the game. For each command, a row found by its type
 * number tells which form it has and how it is sent. Execute hands the call group to Call, which
 * mostly works on the acting country directly; other rows go through RunSpecial for forms with
 * steps of their own, and what is left becomes one event made by Build and passed on by Send.
 * ExecuteLocal takes the same path without the call group, using the row's local setting. A
 * Sending value carries the difference between the two runs: where events go, where new identities
 * come from, and whether the run is local.
 */
#include "history/command_execution.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "history/command.h"
#include "history/flags.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/diplomacy_server.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/province.h"
#include "world/technology.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The kind half of a leader's identity; the command's which supplies the number half.
constexpr uint16_t kLeaderKind = 6;
constexpr int kCorruptionBuilding = 59;
constexpr int kResearchCostGroup = 5;
// Project numbers run from 0 to 4; the construct command ignores a which outside that range.
constexpr int kProjects = 5;

// Falls back to a default-made date when the game has no current date, so callers need no null
// check.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Gives null for a number out of range, an empty slot or an annexed country, so one null check in
// the caller covers all three.
CQZCountry* Live(int number)
{
    if (number < 0 || number >= kCountryCount)
        return nullptr;
    CQZCountry* country = CQZCountry::_pCountry[number];
    return country != nullptr && !country->_bAnnexed ? country : nullptr;
}

// Zero and negative numbers mean no province and are never looked up.
CProvince* ProvinceOf(int number)
{
    return number > 0 ? CProvince::GetProvince(number) : nullptr;
}

CQZID ProvinceID(int number)
{
    return CQZID(kProvinceKind, static_cast<unsigned long>(number));
}

CQZID CountryID(int number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
// plain cast would cut both to 2 and -2.
int Rounded(float value)
{
    return static_cast<int>(std::lround(value));
}

CQZEvtType Code(int type)
{
    return static_cast<CQZEvtType>(type);
}

// Builds the identity from the first dynamic kind and the given number. The cast yields null both
// when nothing is found and when the object found is not a unit.
CQZUnit* UnitOf(int number)
{
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(
        DynamicID(CQZID(kFirstDynamicKind, static_cast<unsigned long>(number)))));
}

// How the events of one run reach the machines.
struct Sending {
    // Send uses this for rows of the posted group and process for every other group. Some special
    // forms call one of the two directly.
    void (*post)(CQZEvent*);
    void (*process)(CQZEvent*);
    // A new identity that every machine running the list makes alike.
    DynamicID (*newID)();
    // Set for the run that applies changes on one machine alone. It holds back steps whose outcome
    // could differ between machines, such as the group lists in Relation.
    bool local;
};

void PostGlobal(CQZEvent* event)
{
    PostGlobalEvent(event);
}
void ProcessGlobal(CQZEvent* event)
{
    ProcessGlobalEvent(event);
}
void PostLocal(CQZEvent* event)
{
    PostLocalEvent(event);
}
void ProcessLocal(CQZEvent* event)
{
    ProcessLocalEvent(event);
}
DynamicID HostID()
{
    return CQZDynamicObject::GetUniqueDynamicID();
}
DynamicID SharedID()
{
    return DynamicID(CIdentity::GetSharedID());
}

// The two runs differ in their identity source too: a global event carries an identity made once
// by the host, while in a local run each machine makes its own, so it has to come from the shared
// source.
constexpr Sending kGlobal{PostGlobal, ProcessGlobal, HostID, false};
constexpr Sending kLocal{PostLocal, ProcessLocal, SharedID, true};

// The single event of a command of one event; null when the command names nothing that
// exists.
CQZEvent* Build(const CQZCommandExecution& row, const CQZCommand& c, CQZCountry& acting,
                const Sending& sending)
{
    // Most forms address the event to the acting country through self; the cases that use another
    // identity do so because the change belongs to another country or to a province.
    const CQZEvtType type = Code(row.event);
    const CQZID self = acting.GetID();
    const CQZCountryID number = acting.GetNumber();
    switch (row.form) {
    // Rounds where the next form cuts the fraction off: a value of 2.6 is sent as 3 here and as 2
    // by kIntValue.
    case CommandForm::kIntRoundedValue:
        return new CQZIntEvent(type, self, Rounded(c._vValue));
    case CommandForm::kIntValue:
        return new CQZIntEvent(type, self, static_cast<int>(c._vValue));
    case CommandForm::kIntWhich:
        return new CQZIntEvent(type, self, c._nWhich);
    case CommandForm::kFloat:
        return new CQZFloatEvent(type, self, c._vValue);
    // Any value other than zero counts as true, negative ones included.
    case CommandForm::kBool:
        return new CQZBoolEvent(type, self, c._vValue != 0.0f);
    case CommandForm::kIntBoolWhich:
        return new CQZIntBoolEvent(type, self, c._nWhich, true);
    case CommandForm::kIntBoolValue:
        return new CQZIntBoolEvent(type, self, static_cast<int>(c._vValue), true);
    case CommandForm::kIntFloat:
        return new CQZIntFloatEvent(type, self, c._nWhich, c._vValue, false);
    // Only a when above zero sets the flag. The two state forms below test for non-zero instead,
    // so a when of -1 sets it there but not here.
    case CommandForm::kIntFloatWhenPositive:
        return new CQZIntFloatEvent(type, self, c._nWhich, c._vValue, c._nWhen > 0);
    // In a local run the flag stays false whatever when says; only the global run passes it on.
    case CommandForm::kSecedeState:
        return new CQZIntFloatEvent(type, self, c._nWhich, c._vValue,
                                    !sending.local && c._nWhen != 0);
    // The event goes to the country that holds the province, with the acting country as the
    // receiver inside it. An owner of 0 means nobody owns the province, and its claimant is used
    // instead. Without a live holder there is nobody to address, so nothing is sent.
    case CommandForm::kReceiveState: {
        const CProvince* province = ProvinceOf(c._nWhich);
        if (province == nullptr)
            return nullptr;
        const int holder =
            province->GetOwner() != 0 ? province->GetOwner() : province->GetClaimant();
        if (Live(holder) == nullptr)
            return nullptr;
        return new CQZIntFloatEvent(type, CountryID(holder), number, static_cast<float>(c._nWhich),
                                    c._nWhen != 0);
    }
    case CommandForm::kGeneric:
        return new CQZGenericEvent(type, self);
    // Addressed to the province itself, so where must name an existing one.
    case CommandForm::kGenericAtWhere:
        if (ProvinceOf(c._nWhere) == nullptr)
            return nullptr;
        return new CQZGenericEvent(type, ProvinceID(c._nWhere));
    case CommandForm::kCountryWhich:
        if (Live(c._nWhich) == nullptr)
            return nullptr;
        return new CQZCountryEvent(type, self, c._nWhich, true);
    case CommandForm::kCountryTag:
        // The tag's country need not exist: the acting country becomes it.
        if (c._nWhich < 0 || c._nWhich >= kCountryCount)
            return nullptr;
        return new CQZCountryEvent(type, self, c._nWhich, true);
    // Sends country number 0 on purpose; which is not looked at.
    case CommandForm::kCountryNone:
        return new CQZCountryEvent(type, self, 0, true);
    // The event is addressed to the country in which, and the acting country comes second in its
    // pair of numbers.
    case CommandForm::kGuarantee: {
        const CQZCountry* other = Live(c._nWhich);
        if (other == nullptr)
            return nullptr;
        return new CQZTwoCountryEvent(type, other->GetID(), c._nWhich, number, true, true);
    }
    case CommandForm::kProvWhich:
        if (ProvinceOf(c._nWhich) == nullptr)
            return nullptr;
        return new CQZProvEvent(type, self, c._nWhich);
    // Differs from kProvWhich only in the address: the province receives the event rather than the
    // acting country.
    case CommandForm::kProvAtWhich:
        if (ProvinceOf(c._nWhich) == nullptr)
            return nullptr;
        return new CQZProvEvent(type, ProvinceID(c._nWhich), c._nWhich);
    case CommandForm::kProvinceIncome:
        if (ProvinceOf(c._nWhich) == nullptr)
            return nullptr;
        return new CQZProvinceIncomeEvent(type, ProvinceID(c._nWhich), c._vValue);
    case CommandForm::kGoods:
        return new CQZGoodsEvent(type, self, static_cast<CQZResource>(c._nWhich), c._vValue);
    case CommandForm::kGoodsAtWhere:
        if (ProvinceOf(c._nWhere) == nullptr)
            return nullptr;
        return new CQZGoodsEvent(type, ProvinceID(c._nWhere), static_cast<CQZResource>(c._nWhich),
                                 c._vValue);
    case CommandForm::kResource:
        return new CQZResourceEvent(type, self, c._vValue, false);
    // The sign picks the event and the amount sent is always positive: a value of -50 becomes a
    // loss of 50. Zero sends nothing.
    case CommandForm::kMoney:
        if (c._vValue > 0.0f)
            return new CQZMoneyEvent(CQZEVT_GAIN_MONEY, StaticID(self), c._vValue);
        if (c._vValue < 0.0f)
            return new CQZMoneyEvent(CQZEVT_LOSE_MONEY, StaticID(self), -c._vValue);
        return nullptr;
    case CommandForm::kVp:
        return new CQZVpEvent(self, static_cast<BaseVPSource>(6), c._vValue);
    // Here which is a length in months, and anything below 1 counts as 12. A which of 6 lasts 6
    // times _nDaysPerMonth days, a which of 0 lasts 12 times that.
    case CommandForm::kChangeModifier: {
        CDate duration;
        duration.ConvertFromDays((c._nWhich < 1 ? 12 : c._nWhich) * CDate::_nDaysPerMonth);
        return new CQZChangeModifierEvent(StaticID(self), static_cast<int>(c._vValue), duration);
    }
    // The action comes from the row's argument, so rows with different actions can share this
    // case. The event is addressed to the other country, not the acting one.
    case CommandForm::kColony: {
        const CQZCountry* other = Live(c._nWhich);
        if (other == nullptr)
            return nullptr;
        return new CQZDiplomaticEvent(
            type, other->GetID(), static_cast<TARQDiplomacyAction>(row.argument),
            static_cast<TARQDiplomacyType>(2), number, c._nWhich, 1, static_cast<QZContinent>(0));
    }
    // Inherit and surrender build the same kind of event with the two countries swapped: here the
    // acting country is addressed and comes first, in surrender the country in which does.
    case CommandForm::kInherit: {
        if (Live(c._nWhich) == nullptr)
            return nullptr;
        auto* event = new CQZAnnexationEvent(type, self, number, c._nWhich);
        // The flag is part of the event's record, so it has to be set before the event is sent.
        event->GetRecord()->flag28 = 1;
        return event;
    }
    case CommandForm::kSurrender: {
        const CQZCountry* other = Live(c._nWhich);
        if (other == nullptr)
            return nullptr;
        auto* event = new CQZAnnexationEvent(type, other->GetID(), c._nWhich, number);
        event->GetRecord()->flag28 = 1;
        return event;
    }
    case CommandForm::kPeace:
        if (Live(c._nWhich) == nullptr)
            return nullptr;
        return new CQZPeaceEvent(type, self, c._nWhich, c._vValue > 0.0f);
    case CommandForm::kAccess:
        if (Live(c._nWhich) == nullptr)
            return nullptr;
        return new CQZAccessEvent(type, self, c._nWhich);
    // Both forms need a leader that exists. The sleep form arrives here through RunSpecial, which
    // schedules the event instead of sending it.
    case CommandForm::kSleepLeader:
    case CommandForm::kLeaderSkill: {
        const CQZID leader(kLeaderKind, static_cast<unsigned long>(c._nWhich));
        if (CIdentity::GetObjectFromID(leader) == nullptr)
            return nullptr;
        if (row.form == CommandForm::kSleepLeader)
            return new CQZLeaderEvent(type, self, leader);
        return new CQZSetLeaderSkillEvent(type, self, leader, Rounded(c._vValue));
    }
    // The token tells a which that was given from one left out; a which left out is sent as 0.
    case CommandForm::kCivilWar:
        return new CQZCivilWarEvent(type, self, c._nWhichToken != 0 ? c._nWhich : 0);
    case CommandForm::kFlagName:
        return new CQZFlagNameEvent(type, self, c._Text.c_str());
    // The building's type is in value and the place in which. The identity comes from the current
    // run's own source, so that a building made locally gets the same one on every machine.
    case CommandForm::kGainBuilding:
        return new CQZBuildingEvent(type, self, sending.newID(),
                                    static_cast<QZBuildingType>(Rounded(c._vValue)), c._nWhich,
                                    false);
    // Names an existing building by its full identity: value holds the kind half and which the
    // number half. The place is therefore sent as -1.
    case CommandForm::kRemoveBuilding:
        return new CQZBuildingEvent(
            type, self,
            DynamicID(CQZID(static_cast<unsigned long>(static_cast<int>(c._vValue)),
                            static_cast<unsigned long>(c._nWhich))),
            static_cast<QZBuildingType>(kCorruptionBuilding), -1, false);
    // No single building is named here: the identity is NOID, and the fixed type together with
    // which tells what to remove.
    case CommandForm::kRemoveCorruption:
        return new CQZBuildingEvent(type, self, DynamicID(NOID),
                                    static_cast<QZBuildingType>(kCorruptionBuilding), c._nWhich,
                                    true);
    case CommandForm::kInfrastructure:
        return new CQZInfrastructureEvent(type, self, c._nWhich, c._vValue);
    case CommandForm::kLandFort:
        return new CQZLandFortEvent(type, self, c._nWhich, c._vValue);
    // The event takes the words as read, by their token numbers, beside the numbers they stand
    // for. Only the second form passes when on; the first sends -1 in its place.
    case CommandForm::kPopComplex:
    case CommandForm::kPopComplexWhen:
        return new CQZPopComplexEvent(type, self, static_cast<CQZTokenType>(c._nWhichToken),
                                      static_cast<CQZTokenType>(c._nValueToken),
                                      static_cast<float>(c._nWhich), c._vValue, c._nWhere,
                                      row.form == CommandForm::kPopComplexWhen ? c._nWhen : -1);
    case CommandForm::kPopCategory:
        return new CQZPopCategoryEvent(type, self, static_cast<QZWorkforceType>(c._nWhich),
                                       c._vValue);
    case CommandForm::kPopIdeology:
        return new CQZPopIdeologyEvent(type, self, static_cast<QZIdeologyType>(c._nWhich),
                                       c._vValue);
    case CommandForm::kUnitRevolt:
        return new CQZUnitRevoltEvent(type, self, c._nWhich, Rounded(c._vValue),
                                      static_cast<QZCultureType>(c._nWhere));
    case CommandForm::kAccount:
        return new CQZAccountEvent(type, self, static_cast<TARQAccount>(c._nWhich), c._vValue);
    case CommandForm::kProductionModifier:
        return new CQZProductionModifierEvent(type, self, static_cast<QZBuildingType>(c._nWhich),
                                              c._vValue);
    case CommandForm::kActivateBuildingType:
        return new CQZActivateBuildingTypeEvent(type, self, static_cast<QZBuildingType>(c._nWhich));
    case CommandForm::kDeactivateTech:
        return new CQZDeactivateTechEvent(type, self, c._nWhich);
    // The group is fixed for this form, while kResearchModifier below takes it from which.
    case CommandForm::kResearchGroup:
        return new CQZResearchModifierEvent(type, self, kResearchCostGroup, c._vValue);
    case CommandForm::kResearchModifier:
        return new CQZResearchModifierEvent(type, self, c._nWhich, c._vValue);
    case CommandForm::kNewModel:
        return new CQZNewModelEvent(type, self, static_cast<TARQDivisionType>(c._nWhich),
                                    c._vValue);
    // The row's argument decides between the two settings of the flag, and _bExtra tells the event
    // whether which numbers a division extra or a division type.
    case CommandForm::kActivateDivisionType:
        return new CQZActivateDivisionTypeEvent(type, self, c._nWhich, row.argument != 0,
                                                c._bExtra);
    case CommandForm::kDivisionValue:
        return new CQZUpdateDivisionEvent(
            c._bExtra ? CQZEVT_DIVISION_EXTRA_UPGRADE : CQZEVT_DIVISION_UPGRADE, self,
            static_cast<CQZDivisionValue>(row.argument), c._nWhich, c._nWhen, c._vValue);
    case CommandForm::kMinimumLifeRating:
        return new CQZIncreaseMinimumColonizationLifeRatingEvent(type, self, c._vValue);
    // Built from the value alone: unlike its neighbours, this event is given no country.
    case CommandForm::kPopIncome:
        return new CQZChangePopIncomeEvent(type, c._vValue);
    case CommandForm::kStrataIncome: {
        // rich, middle and low read as 8, 9 and 10.
        const int strata = c._nWhich - 8;
        if (strata < 0 || strata > 2)
            return nullptr;
        // The three event numbers must stay consecutive, with the one for rich in the row: middle
        // reads as 9, gives a strata of 1 and so sends row.event + 1.
        return new CQZFloatEvent(Code(row.event + strata), self, c._vValue);
    }
    default:
        return nullptr;
    }
}

void Send(CommandGroup group, const Sending& sending, CQZEvent* event)
{
    // Null is the normal result of a command whose target does not exist, and such a command is
    // passed over quietly.
    if (event == nullptr)
        return;
    if (group == CommandGroup::kPosted)
        sending.post(event);
    else
        sending.process(event);
}

// A which of 0 or more is one country, -2 stands for the acting country's satellites and
// dominions, and -3 for the great powers. Any other negative number changes nothing.
void Relation(const CQZCommand& c, CQZCountry& acting, const Sending& sending)
{
    const auto send = [&](CQZCountryID other) {
        sending.post(new CQZRelationEvent(CQZEVT_EXEC_RELATION, acting.GetID(), c._vValue, 0.0f,
                                          acting.GetNumber(), other));
    };
    if (c._nWhich >= 0) {
        if (Live(c._nWhich) != nullptr)
            send(c._nWhich);
        return;
    }
    // The lists are the host's alone: one machine's satellites and ranks could differ.
    if (sending.local || (c._nWhich != -2 && c._nWhich != -3))
        return;
    // One event goes out for each match. The acting country is skipped, since it may itself be a
    // great power and has no relation with itself to change.
    for (int n = 0; n < kCountryCount; ++n) {
        const CQZCountry* other = Live(n);
        if (other == nullptr || n == acting.GetNumber())
            continue;
        const bool named = c._nWhich == -2
                               ? other->_pDiplomacy->_nSatellite == acting.GetNumber() ||
                                     other->_pDiplomacy->_nDominion == acting.GetNumber()
                               : other->IsGreatPower();
        if (named)
            send(n);
    }
}

// Does nothing unless the other country is live, is not the acting country and is not yet allied
// with it. The steps must keep their order: the alliance is created, the other country joins it,
// and only then are the wars shared.
void Alliance(const CQZCommand& c, CQZCountry& acting)
{
    const CQZCountry* other = Live(c._nWhich);
    if (other == nullptr || other == &acting || acting.IsAllied(c._nWhich))
        return;
    // Both events below carry this identity; it is what ties the joining country to the alliance
    // just created.
    const DynamicID alliance = CQZDynamicObject::GetUniqueDynamicID();
    // Where counts only when it was given and names a live country; otherwise 0 is sent for no
    // exception.
    const CQZCountryID exception =
        c._nWhereToken != 0 && Live(c._nWhere) != nullptr ? c._nWhere : 0;
    ProcessGlobalEvent(new CQZCreateAllianceEvent(CQZEVT_CREATE_ALLIANCE, acting.GetID(), Today(),
                                                  alliance, acting.GetNumber(), c._vValue > 0.0f,
                                                  exception));
    auto* join =
        new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, other->GetID(), alliance, c._nWhich);
    // Set on the record before processing, because the event carries it along.
    join->GetRecord()->flag36 = c._nWhen > 0;
    ProcessGlobalEvent(join);
    // Only a machine that has a diplomacy server can do this step.
    if (gGlobal._pDiplomacyServer != nullptr)
        gGlobal._pDiplomacyServer->JoinAllWars(acting.GetNumber(), c._nWhich, false);
}

// Declares war on the country in which, or, for the province form, on the owner of the province in
// which.
void War(const CQZCommand& c, CQZCountry& acting, bool ownerOfProvince)
{
    int target = c._nWhich;
    if (ownerOfProvince) {
        const CProvince* province = ProvinceOf(c._nWhich);
        // A province that does not exist gives -1, which Live refuses just below.
        target = province != nullptr ? province->GetOwner() : -1;
    }
    if (Live(target) == nullptr || target == acting.GetNumber())
        return;
    // The three identities are taken before the checks, so a war that is refused has still used
    // them up.
    const DynamicID war = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID declaring = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID other = CQZDynamicObject::GetUniqueDynamicID();
    bool colonial = false;
    // An ordinary war is tried first and a colonial one only when that is not allowed. If neither
    // is, the command ends without any change.
    if (!acting.CanWeDeclareWar(target, false)) {
        if (!acting.CanWeDeclareColonialWar(target, false))
            return;
        colonial = true;
    }
    // An alliance between the two sides is dissolved before the war is set up. The province form
    // leaves this step out.
    if (!ownerOfProvince)
        if (const CQZAlliance* alliance = acting.GetAllianceWith(target))
            acting.DissolveAlliance(alliance->GetID(), false);
    ProcessGlobalEvent(new CQZWarEvent(CQZEVT_EXEC_SETUP_WAR, acting.GetID(), war, declaring, other,
                                       acting.GetNumber(), target, colonial));
}

void Vassal(const CQZCommandExecution& row, const CQZCommand& c, CQZCountry& acting)
{
    // A country that is not live is first set free from the acting country, so the diplomatic
    // event has somebody to address.
    if (Live(c._nWhich) == nullptr)
        acting.LiberateVassal(c._nWhich, false, false);
    // Looked up again because the call above may have brought the country to life; if it is still
    // missing, the command ends.
    const CQZCountry* other = Live(c._nWhich);
    if (other == nullptr)
        return;
    PostGlobalEvent(new CQZDiplomaticEvent(Code(row.event), other->GetID(),
                                           static_cast<TARQDiplomacyAction>(row.argument),
                                           static_cast<TARQDiplomacyType>(2), acting.GetNumber(),
                                           c._nWhich, 1, static_cast<QZContinent>(0)));
}

// Picks the country the event fires for in this order: the owner of the province, the event's own
// country if it has one and it is live, and last the acting country.
void Trigger(const CQZCommand& c, CQZCountry& acting, CQZCountry* provinceOwner)
{
    const CQZGameEvent* event = CQZGameEvent::GetEvent(c._nWhich);
    if (event == nullptr)
        return;
    // Drawn here and carried in the event, so whoever handles it works from this number.
    const int seed = std::rand();
    const CQZCountry* country = provinceOwner;
    if (country == nullptr && event->_nCountry != 0)
        country = Live(event->_nCountry);
    if (country == nullptr)
        country = &acting;
    ProcessToHostEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, event->GetID(),
                                             country->GetID(), seed));
}

void SwitchAllegiance(const CQZCommand& c, CQZCountry& acting)
{
    const CQZCountry* receiver = Live(c._nWhich);
    if (receiver == nullptr)
        return;
    const CQZUnit* unit = nullptr;
    // A value of -1 asks for a random unit of the acting country; any other value is the number of
    // a unit.
    if (static_cast<int>(c._vValue) == -1) {
        const int count = acting._UnitList.GetSize();
        // Ends early on an empty list, since the remainder below would otherwise divide by zero.
        if (count == 0)
            return;
        int pick = std::rand() % count;
        // Counts pick down to find the unit at that position: a pick of 2 passes two units and
        // takes the third. Afterwards pick is negative, so no later unit matches.
        for (const CQZUnit* candidate : acting._UnitList)
            if (pick-- == 0)
                unit = candidate;
    } else {
        unit = UnitOf(static_cast<int>(c._vValue));
    }
    if (unit == nullptr)
        return;
    ProcessGlobalEvent(
        new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, receiver->GetID(), unit->GetID(), true));
}

// The event goes to the owner of the unit, who need not be the acting country but must be live. A
// which of -1 names no unit.
void DeleteUnit(const CQZCommand& c)
{
    if (c._nWhich == -1)
        return;
    const CQZUnit* unit = UnitOf(c._nWhich);
    if (unit == nullptr || Live(unit->_nOwner) == nullptr)
        return;
    ProcessGlobalEvent(
        new CQZUnitEvent(CQZEVT_UNITDELETE, CountryID(unit->_nOwner), unit->GetID(), true));
}

// With a which given, only the alliance shared with that country ends. Without one, every alliance
// of the acting country ends and so do the guarantees other countries give it.
void LeaveAlliance(const CQZCommand& c, CQZCountry& acting)
{
    if (c._nWhichToken != 0) {
        if (const CQZAlliance* alliance = acting.GetAllianceWith(c._nWhich))
            acting.DissolveAlliance(alliance->GetID(), false);
        return;
    }
    for (int n = 0; n < kCountryCount; ++n) {
        if (n == acting.GetNumber())
            continue;
        if (const CQZAlliance* alliance = acting.GetAllianceWith(n))
            acting.DissolveAlliance(alliance->GetID(), false);
        const CQZCountry* guarantor = Live(n);
        // The guarantee belongs to the guarantor, so the event is addressed there and names the
        // acting country as the one no longer covered.
        if (guarantor != nullptr && guarantor->_pDiplomacy->AmIGuaranteeing(acting.GetNumber()))
            ProcessGlobalEvent(new CQZCountryEvent(CQZEVT_BREAK_GUARANTEE, guarantor->GetID(),
                                                   acting.GetNumber(), true));
    }
}

// Negative values become 0. There is no upper limit here, so callers must compare the result with
// kBrigadeTypes before using it.
TARQDivisionExtra ExtraOf(const CQZCommand& c)
{
    const int extra = std::max(0, Rounded(c._vValue));
    return static_cast<TARQDivisionExtra>(extra);
}

bool IsDivisionType(int type)
{
    return type >= 0 && type < kDivisionTypes;
}

// Starts a division that will be finished later, on a date worked out from the country's own
// templates. An unknown division type or extra ends the command before anything is started.
void BuildDivision(const CQZCommand& c, CQZCountry& acting)
{
    if (!IsDivisionType(c._nWhich))
        return;
    const auto type = static_cast<TARQDivisionType>(c._nWhich);
    const TARQDivisionExtra extra = ExtraOf(c);
    if (extra >= kBrigadeTypes)
        return;
    float days = 0.0f;
    // The build times of the best template, the upgrade template and the brigade add up, and a
    // missing one adds nothing. With times of 60, 20 and 10 the division takes 90 days.
    if (const CDivisionTemplate* best = acting.FindBestTemplate(type))
        days += static_cast<float>(best->_nBuildTime);
    if (const CDivisionTemplate* upgrade = acting.FindUpgradeTemplate(type))
        days += static_cast<float>(upgrade->_nBuildTime);
    if (extra != EXTRA_NONE)
        if (const CDivisionTemplate* brigade = acting.FindExtra(extra))
            days += static_cast<float>(brigade->_nBuildTime);
    const CDate today = Today();
    CDate due = today;
    due.AddDays(Rounded(days));
    // The finishing date must lie after today. If no template is found the sum is 0 days, and the
    // division is due tomorrow.
    if (!(due > today)) {
        due = today;
        due.AddDays(1);
    }
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    acting.StartDevelopment(
        id, type, extra, acting.GetActingCapital(), due,
        CQZUnitServer::GetDivisionName(&acting, type, 0), acting.GetLatestDivisionModel(type),
        static_cast<QZCultureType>(acting.GetPrimaryCulture()), QUALITY_REGULAR);
}

// Makes the division at once, then tries to put it on the map in a new unit.
void AddDivision(const CQZCommand& c, CQZCountry& acting)
{
    if (!IsDivisionType(c._nWhich))
        return;
    const auto type = static_cast<TARQDivisionType>(c._nWhich);
    const TARQDivisionExtra extra = ExtraOf(c);
    if (extra >= kBrigadeTypes)
        return;
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    // The model is kept at 0 or above, so a negative answer from GetLatestDivisionModel is not
    // passed on.
    acting.CreateDivision(id, type, extra, std::max(0, acting.GetLatestDivisionModel(type)),
                          c._nWhen, static_cast<QZCultureType>(acting.GetPrimaryCulture()),
                          QUALITY_REGULAR, 0, 1.0f, DynamicID(NOID), false);
    // When names the province if it was given, otherwise where does, otherwise there is none.
    const int province = c._nWhenToken != 0 ? c._nWhen : c._nWhereToken != 0 ? c._nWhere : 0;
    // The new division is fetched by its identity to learn whether it was really made. Without a
    // valid province the command stops here and the division stays without a unit.
    const auto* division = dynamic_cast<const CDivision*>(CQZDynamicObject::GetObjectFromID(id));
    if (ProvinceOf(province) == nullptr || division == nullptr)
        return;
    const DynamicID unit = CQZDynamicObject::GetUniqueDynamicID();
    // Relies on the order of the division types: those below DIV_FIRST_NAVAL get an army, all from
    // there on a fleet. The unit has to exist before the division is added to it.
    if (type < DIV_FIRST_NAVAL)
        acting.CreateArmy(unit, province);
    else
        acting.CreateFleet(unit, province);
    acting.AddDivision(unit, division);
}

// Finds the country's project for a technology, or null if it is not being researched. The project
// list keeps ownership, so the pointer must not outlive the entry.
CTechApplicationProject* RunningProject(CQZCountry& acting, const CQZID& technology)
{
    for (const auto& project : acting._Projects)
        if (project->_pApplication != nullptr && project->_pApplication->GetID() == technology)
            return project.get();
    return nullptr;
}

// The three local forms use the flags kept with the acting country's AI, which gives null for a
// country without one. Every other form uses the global flags.
CFlags* FlagsOf(const CQZCommandExecution& row, CQZCountry& acting)
{
    switch (row.form) {
    case CommandForm::kLocalSetFlag:
    case CommandForm::kLocalIncFlag:
    case CommandForm::kLocalClearFlag:
        return acting._pAI != nullptr ? &acting._pAI->_Flags : nullptr;
    default:
        return gGlobal._pFlags;
    }
}

void ChangeFlag(const CQZCommandExecution& row, const CQZCommand& c, CQZCountry& acting)
{
    CFlags* flags = FlagsOf(row, acting);
    if (flags == nullptr || c._Text.empty())
        return;
    // The fraction is cut off and the rest must fit 16 bits; a larger number wraps, so 70000
    // becomes 4464.
    const auto value = static_cast<int16_t>(static_cast<int>(c._vValue));
    switch (row.form) {
    case CommandForm::kSetFlag:
    case CommandForm::kLocalSetFlag:
        // Setting never stores less than 1, so a value of 0 or -5 sets the flag to 1. Writing 0 is
        // left to the clear forms.
        flags->SetFlag(c._Text.c_str(), value < 1 ? int16_t{1} : value);
        break;
    case CommandForm::kIncFlag:
    case CommandForm::kLocalIncFlag:
        // Only 0 is replaced by 1 here. A negative value goes through as it is, so -2 is a change
        // of -2.
        flags->IncFlag(c._Text.c_str(), value == 0 ? int16_t{1} : value);
        break;
    default:
        flags->SetFlag(c._Text.c_str(), 0);
        break;
    }
}

void Call(const CQZCommandExecution& row, const CQZCommand& c, CQZCountry& acting)
{
    switch (row.form) {
    case CommandForm::kRevolt: {
        const CProvince* province = ProvinceOf(c._nWhere);
        if (province == nullptr)
            return;
        // A culture or type left out is recognised by its token, not by its number, because 0 may
        // be a real choice. The culture then comes from the province and the type from whether the
        // country is primitive.
        const int culture = c._nWhichToken != 0 ? c._nWhich : province->GetPrimaryCulture();
        const int type = c._nValueToken != 0  ? static_cast<int>(c._vValue)
                         : acting._bPrimitive ? DIV_IRREGULAR
                                              : DIV_INFANTRY;
        acting.CreateRevolt(c._nWhere, static_cast<QZCultureType>(culture),
                            static_cast<TARQDivisionType>(type));
        break;
    }
    case CommandForm::kSleepEvent: {
        CQZGameEvent* event = CQZGameEvent::GetEvent(c._nWhich);
        if (event == nullptr)
            return;
        // The mark on the event takes effect here, and the event server, where there is one, is
        // told to remember it.
        event->_bSleeping = true;
        if (gGlobal._pGameEventServer != nullptr)
            gGlobal._pGameEventServer->RememberEvent(event);
        break;
    }
    case CommandForm::kIndependence:
        // The flag is turned round: a value above zero passes false, and zero or less passes true.
        acting.LiberateVassal(c._nWhich, !(c._vValue > 0.0f), false);
        break;
    // The preferences are loaded only for a country the AI plays.
    case CommandForm::kLoadAI:
        if (acting.IsAI())
            acting.LoadAIPrefs(c._Text.c_str());
        break;
    case CommandForm::kBuildDivision:
        BuildDivision(c, acting);
        break;
    case CommandForm::kConstruct:
        if (c._nWhich >= 0 && c._nWhich < kProjects && ProvinceOf(c._nWhere) != nullptr)
            acting.StartProvinceProject(static_cast<CQZProvinceProject>(c._nWhich), c._nWhere,
                                        false);
        break;
    case CommandForm::kAddDivision:
        AddDivision(c, acting);
        break;
    case CommandForm::kStartResearch: {
        const CQZID technology(kTechnologyKind, static_cast<unsigned long>(c._nWhich));
        // An unknown technology is dropped here, before the country is asked to start it.
        if (CIdentity::GetObjectFromID(technology) != nullptr)
            acting.StartProject(technology, false);
        break;
    }
    case CommandForm::kPrioResearch: {
        const CQZID technology(kTechnologyKind, static_cast<unsigned long>(c._nWhich));
        // Priority applies only to research already running. The identity passed on is that of the
        // project, not that of the technology.
        if (const CTechApplicationProject* project = RunningProject(acting, technology))
            acting.PrioProject(project->CQZDynamicObject::GetID());
        break;
    }
    case CommandForm::kLeaveAlliance:
        LeaveAlliance(c, acting);
        break;
    case CommandForm::kEndAccess:
        if (Live(c._nWhich) != nullptr)
            acting.RevokeMilitaryAccess(c._nWhich);
        break;
    // Every form not named above is taken for a flag command, and ChangeFlag in turn treats an
    // unknown form as a clear. A new form of the call group needs its own case here, or it would
    // set the flag named by its text to 0.
    default:
        ChangeFlag(row, c, acting);
        break;
    }
}

// The forms of more than one step, or of steps other than sending one event.
bool RunSpecial(const CQZCommandExecution& row, const CQZCommand& c, CQZCountry& acting,
                CQZCountry* provinceOwner, const Sending& sending)
{
    // True means the form was dealt with here, even if its target was missing and nothing was
    // sent; the caller then must not go on to Build. False leaves the command to Build.
    switch (row.form) {
    case CommandForm::kRelation:
        Relation(c, acting, sending);
        return true;
    case CommandForm::kSecedeProvince:
    case CommandForm::kReceiveProvince:
    case CommandForm::kControl: {
        // The arguments swap places: when receiving, which is the province and the acting country
        // gets it; in the other two forms which is the country and value the province.
        const bool receive = row.form == CommandForm::kReceiveProvince;
        const CQZCountry* country = receive ? &acting : Live(c._nWhich);
        const int province = receive ? c._nWhich : static_cast<int>(c._vValue);
        if (country == nullptr || ProvinceOf(province) == nullptr)
            return true;
        // Control changes before ownership, and the control form stops after this first event.
        sending.process(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, country->GetID(), province));
        if (row.form != CommandForm::kControl)
            sending.process(new CQZProvEvent(CQZEVT_PROVCHANGEOWNER, country->GetID(), province));
        return true;
    }
    case CommandForm::kVassal:
        Vassal(row, c, acting);
        return true;
    case CommandForm::kAlliance:
        Alliance(c, acting);
        return true;
    case CommandForm::kWar:
    case CommandForm::kProvOwnerWar:
        War(c, acting, row.form == CommandForm::kProvOwnerWar);
        return true;
    case CommandForm::kTrigger:
        Trigger(c, acting, provinceOwner);
        return true;
    case CommandForm::kSwitchAllegiance:
        SwitchAllegiance(c, acting);
        return true;
    case CommandForm::kDeleteUnit:
        DeleteUnit(c);
        return true;
    // The event is scheduled for today's date instead of being posted or processed.
    case CommandForm::kSleepLeader:
        if (CQZEvent* event = Build(row, c, acting, sending))
            ScheduleGlobalEvent(event, Today());
        return true;
    // The two functions take a command that is not const but only read it, so the cast changes
    // nothing in the list.
    case CommandForm::kDivisionValue:
        if (sending.local)
            ProcessLocalDivisionEvent(&acting, const_cast<CQZCommand*>(&c),
                                      static_cast<CQZDivisionValue>(row.argument));
        else
            ProcessDivisionEvent(&acting, const_cast<CQZCommand*>(&c),
                                 static_cast<CQZDivisionValue>(row.argument));
        return true;
    default:
        return false;
    }
}

} // namespace

// Reports one changed division value for the acting country; value says which one, and the
// command's which, when and number fill in the rest. A null country or command is ignored.
void ProcessDivisionEvent(CQZCountry* acting, CQZCommand* command, CQZDivisionValue value)
{
    if (acting == nullptr || command == nullptr)
        return;
    ProcessGlobalEvent(new CQZUpdateDivisionEvent(
        command->_bExtra ? CQZEVT_DIVISION_EXTRA_UPGRADE : CQZEVT_DIVISION_UPGRADE, acting->GetID(),
        value, command->_nWhich, command->_nWhen, command->_vValue));
}

// Does the same as ProcessDivisionEvent, but the event is processed on this machine only.
void ProcessLocalDivisionEvent(CQZCountry* acting, CQZCommand* command, CQZDivisionValue value)
{
    if (acting == nullptr || command == nullptr)
        return;
    ProcessLocalEvent(new CQZUpdateDivisionEvent(
        command->_bExtra ? CQZEVT_DIVISION_EXTRA_UPGRADE : CQZEVT_DIVISION_UPGRADE, acting->GetID(),
        value, command->_nWhich, command->_nWhen, command->_vValue));
}

void CQZCommandList::Execute(CQZCountry* acting, CQZCountry* provinceOwner)
{
    if (acting == nullptr)
        return;
    for (const CQZCommand* command : *this) {
        if (command == nullptr)
            continue;
        // A type without a row, such as the -1 of a command never read, is skipped like a row that
        // does nothing.
        const CQZCommandExecution* row = FindCommandExecution(command->_nType);
        if (row == nullptr || row->group == CommandGroup::kNothing)
            continue;
        // Must be tested before RunSpecial and Build, which do not know most call forms and would
        // let those commands pass without effect.
        if (row->group == CommandGroup::kCall) {
            Call(*row, *command, *acting);
            continue;
        }
        if (RunSpecial(*row, *command, *acting, provinceOwner, kGlobal))
            continue;
        Send(row->group, kGlobal, Build(*row, *command, *acting, kGlobal));
    }
}

void CQZCommandList::ExecuteLocal(CQZCountry* acting)
{
    if (acting == nullptr)
        return;
    for (const CQZCommand* command : *this) {
        if (command == nullptr)
            continue;
        const CQZCommandExecution* row = FindCommandExecution(command->_nType);
        // The local setting of the row decides here, not its group, so a command can act in the
        // global run and be ignored in this one.
        if (row == nullptr || row->local == LocalGroup::kIgnored)
            continue;
        // No province owner is known in this run, so null is passed in its place.
        if (RunSpecial(*row, *command, *acting, nullptr, kLocal))
            continue;
        // Send knows only the group values, so the local setting is translated: posted stays
        // posted and anything else is processed.
        Send(row->local == LocalGroup::kPosted ? CommandGroup::kPosted : CommandGroup::kProcessed,
             kLocal, Build(*row, *command, *acting, kLocal));
    }
}
