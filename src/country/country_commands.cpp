/*
 * Turns a country's decisions into events. Apart from dismissing a leader, which acts on the
 * leader directly, the commands change no game state themselves: they check their pointers, pack
 * identities and values into a new event and hand it to one of the posting functions. The function
 * chosen decides whether the event goes to the host or to all machines, and the first identity in
 * the event names who should handle it. Objects travel as identities, never as pointers, and where
 * a command calls for a new object its identity is often drawn here and sent along.
 */
#include "country/country.h"

#include "engine/dynamic_object.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/kept_event.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"

namespace {

// Lets events be sent by bare number. The cast does not check that the number belongs to a known
// event type, so a mistyped code would compile and go out.
constexpr CQZEvtType Code(int code)
{
    return static_cast<CQZEvtType>(code);
}

// Sovereign decisions: applied on every machine, aimed at the country itself.
void Sovereign(CQZCountry& country, int code, int value)
{
    ProcessGlobalEvent(new CQZIntBoolEvent(Code(code), country.GetID(), value, false));
}

CDate Today()
{
    // Without a current date the event carries a default date instead of reading through a null
    // pointer.
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// The event holds only the object's identity and not the country that asks, so a handler cannot
// learn the sender from its data.
void ToInvestmentServer(int code, const CQZID& id)
{
    ProcessToHostEvent(new CKeptEvent<CQZIdentityEvent>(Code(code), INVESTMENT_SERVER, id));
}

} // namespace

// ---- politics ----------------------------------------------------------------------------

void CQZCountry::ReformVotingRights(REFVotingRights option)
{
    Sovereign(*this, 369, option);
}

void CQZCountry::ReformPressRights(REFPressRights option)
{
    Sovereign(*this, 370, option);
}

void CQZCountry::ReformPoliticalParties(REFPoliticalParties option)
{
    Sovereign(*this, 371, option);
}

void CQZCountry::ReformTradeUnions(REFTradeUnions option)
{
    Sovereign(*this, 372, option);
}

void CQZCountry::ReformPublicMeetings(bool allowed)
{
    // Sent as 1 or 0 in the integer value, like the other reforms; the event's own boolean stays
    // false.
    Sovereign(*this, 373, allowed ? 1 : 0);
}

void CQZCountry::ReformMaximumWorkhours(REFMaximumWorkhours option)
{
    Sovereign(*this, 374, option);
}

void CQZCountry::ReformMinimumWages(REFSocialReform level)
{
    Sovereign(*this, 375, level);
}

void CQZCountry::ReformSafetyRegulations(REFSocialReform level)
{
    Sovereign(*this, 376, level);
}

void CQZCountry::ReformHealthCare(REFSocialReform level)
{
    Sovereign(*this, 377, level);
}

void CQZCountry::ReformUnemploymentSubsidies(REFSocialReform level)
{
    Sovereign(*this, 378, level);
}

void CQZCountry::ReformPensionFunds(REFSocialReform level)
{
    Sovereign(*this, 379, level);
}

void CQZCountry::ChangeRulingParty(int party)
{
    Sovereign(*this, 399, party);
}

void CQZCountry::BanParty(const CQZID& party)
{
    // Only the number part of the identity is sent, so the kind is lost on the way and the
    // receiver must already know that it means a party.
    ProcessGlobalEvent(new CQZIntEvent(CQZEVT_BAN_PARTY, GetID(), static_cast<int>(party.number)));
}

void CQZCountry::AllowParty(const CQZID& party)
{
    ProcessGlobalEvent(
        new CQZIntEvent(CQZEVT_ALLOW_PARTY, GetID(), static_cast<int>(party.number)));
}

void CQZCountry::StartElection()
{
    // The campaign is announced to all machines, whereas the election itself is requested from the
    // host alone, as the next method shows.
    ProcessGlobalEvent(new CQZGenericEvent(CQZEVT_ELECTION_CAMPAIGN, GetID()));
}

void CQZCountry::HoldElection()
{
    ProcessToHostEvent(new CQZGenericEvent(CQZEVT_ELECTION, GetID()));
}

void CQZCountry::SetGodMode(bool on)
{
    // The two states are separate event types, so the event needs no flag and sending the same
    // state twice asks for nothing new.
    ProcessGlobalEvent(
        new CQZGenericEvent(on ? CQZEVT_ENABLE_GODMODE : CQZEVT_DISABLE_GODMODE, GetID()));
}

// ---- economy -----------------------------------------------------------------------------

void CQZCountry::ChangeTax(float rich, float middle, float poor)
{
    // The three rates travel together, so a caller that wants to move one of them has to pass the
    // present values of the other two.
    ProcessToHostEvent(new CKeptEvent<CQZTaxEvent>(CQZEVT_CHANGE_TAX, INVESTMENT_SERVER,
                                                   GetNumber(), rich, middle, poor));
}

void CQZCountry::SetTariff(float tariff)
{
    ProcessToHostEvent(
        new CKeptEvent<CQZLoanEvent>(CQZEVT_SET_TARIFF, INVESTMENT_SERVER, GetNumber(), tariff));
}

void CQZCountry::PayLoan()
{
    // The amount is fixed at 100 and does not depend on what the country owes or has in its
    // treasury.
    ProcessToHostEvent(new CQZLoanEvent(CQZEVT_PAY_LOAN, INVESTMENT_SERVER, GetNumber(), 100.0f));
}

void CQZCountry::ChangeProduction(float consumer, float supply, float research, float production)
{
    // The four values go out as one request, which lets the receiver judge them together and not
    // see a half-changed set in between.
    PostToHostEvent(new CQZInvestmentEvent(CQZEVT_REQUEST_INVESTMENT_CHANGE, INVESTMENT_SERVER,
                                           GetNumber(), consumer, supply, research, production));
}

void CQZCountry::ChangeCredit(float first, float second, float third, float fourth)
{
    PostToHostEvent(new CKeptEvent<CQZCreditPercentageEvent>(
        CQZEVT_CHANGE_CREDIT, INVESTMENT_SERVER, GetNumber(), first, second, third, fourth));
}

void CQZCountry::ChangeMaintenance(float land, float naval)
{
    PostToHostEvent(new CKeptEvent<CQZMaintenanceEvent>(
        CQZEVT_REQUEST_SET_MAINTENANCE, INVESTMENT_SERVER, GetNumber(), land, naval));
}

void CQZCountry::SetTrade(CQZResource good, bool flag, float first, float second, float third)
{
    ProcessToHostEvent(new CQZTradeDealEvent(CQZEVT_SET_TRADE_DEAL, INVESTMENT_SERVER, GetID(),
                                             good, flag, first, second, third));
}

void CQZCountry::ExpandFactory(const CBuilding* building)
{
    // A null building sends nothing. The event has room for two identities, and NOID fills the one
    // that an expansion does not use.
    if (building != nullptr)
        ProcessToHostEvent(
            new CQZPopEvent(CQZEVT_EXPAND_FACTORY, INVESTMENT_SERVER, building->GetID(), NOID));
}

void CQZCountry::DestroyBuilding(const CBuilding* building)
{
    // This method and the next two differ only in the event number, 150 to 152. The null check
    // must come first because the identity is read from the building.
    if (building != nullptr)
        ToInvestmentServer(150, building->GetID());
}

void CQZCountry::FreezeBuilding(const CBuilding* building)
{
    if (building != nullptr)
        ToInvestmentServer(151, building->GetID());
}

void CQZCountry::UnFreezeBuilding(const CBuilding* building)
{
    if (building != nullptr)
        ToInvestmentServer(152, building->GetID());
}

void CQZCountry::ExpandRailroad(const CProvince& province, bool first, bool second)
{
    // The province goes as a plain number, so the request does not depend on the province object
    // after this call.
    ProcessToHostEvent(NewRailroadRequest(province.GetNumber(), first, second));
}

void CQZCountry::ExpandNavalBase(const CProvince& province, bool flag)
{
    ProcessToHostEvent(new CQZIntBoolEvent(CQZEVT_EXPAND_NAVAL_BASE, INVESTMENT_SERVER,
                                           province.GetNumber(), flag));
}

void CQZCountry::StartProvinceProject(CQZProvinceProject project, int province, bool flag)
{
    // Railroads have their own request. On this path the flag argument is dropped and both
    // railroad flags are false, so a caller that needs them must use ExpandRailroad. The return
    // keeps a second, general project event from being sent for the same order.
    if (project == PP_RAILROAD) {
        ProcessToHostEvent(NewRailroadRequest(province, false, false));
        return;
    }
    // The general event expects an identity, so the bare province number is wrapped with the
    // province kind. The country goes separately as a number.
    ProcessToHostEvent(new CQZProvinceProjectEvent(CQZEVT_START_PROVINCE_PROJECT, INVESTMENT_SERVER,
                                                   CQZID(kProvinceKind, province), project,
                                                   GetNumber(), flag));
}

void CQZCountry::GrantStatehood(const CProvince& province)
{
    PostGlobalEvent(
        new CQZIntEvent(CQZEVT_GRANT_STATEHOOD, INVESTMENT_SERVER, province.GetNumber()));
}

void CQZCountry::ConvertPop(const CPop* pop, QZWorkforceType type, bool flag)
{
    if (pop != nullptr)
        // The pop first: so its handler and the tag change's renaming read the record.
        ProcessToHostEvent(new CKeptEvent<CQZConvertSpecificPopEvent>(
            CQZEVT_CONVERT_SPECIFIC_POP, INVESTMENT_SERVER, pop->GetID(), GetID(), type, flag));
}

void CQZCountry::SplitPop(const CPop* pop)
{
    // Where the edition switches pop splitting off, the command quietly does nothing, even for a
    // valid pop.
    if (pop != nullptr && edition::kPopSplitting)
        ProcessToHostEvent(
            new CQZSplitPopEvent(CQZEVT_SPLIT_POP, INVESTMENT_SERVER, pop->GetID(), GetID()));
}

void CQZCountry::AddShipsToConvoy(float steamers, float clippers)
{
    ProcessToHostEvent(new CQZConvoyEvent(INVESTMENT_SERVER, GetNumber(), steamers, clippers));
}

void CQZCountry::StartProject(const CQZID& technology, bool flag)
{
    // The new project's identity is drawn before sending and travels in the event, so whoever
    // handles it need not invent one that the sender does not know.
    ProcessToHostEvent(new CQZStartProjectEvent(CQZEVT_START_PROJECT, INVESTMENT_SERVER, GetID(),
                                                technology, CQZDynamicObject::GetUniqueDynamicID(),
                                                flag));
}

void CQZCountry::PrioProject(const CQZID& project)
{
    ProcessToHostEvent(
        new CQZProjectEvent(CQZEVT_PRIO_PROJECT, INVESTMENT_SERVER, GetID(), project));
}

// ---- armed forces ------------------------------------------------------------------------

void CQZCountry::Mobilize()
{
    // The four mobilisation commands send the same data, the country number and a true flag; only
    // the event type tells them apart.
    ProcessToHostEvent(new CQZCountryEvent(CQZEVT_MOBILISE, INVESTMENT_SERVER, GetNumber(), true));
}

void CQZCountry::DeMobilize()
{
    ProcessToHostEvent(
        new CQZCountryEvent(CQZEVT_DEMOBILISE, INVESTMENT_SERVER, GetNumber(), true));
}

void CQZCountry::IncreaseMobilization()
{
    ProcessToHostEvent(
        new CQZCountryEvent(CQZEVT_INCREASE_MOBILISATION, INVESTMENT_SERVER, GetNumber(), true));
}

void CQZCountry::DecreaseMobilization()
{
    ProcessToHostEvent(
        new CQZCountryEvent(CQZEVT_DECREASE_MOBILISATION, INVESTMENT_SERVER, GetNumber(), true));
}

void CQZCountry::CreateLeader(bool flag)
{
    ProcessToHostEvent(
        new CQZCountryEvent(CQZEVT_ASK_NEW_LEADER, LEADER_SERVER, GetNumber(), flag));
}

void CQZCountry::ReplaceLeader(const DynamicID& unit, const CQZID& leader)
{
    // Sent to all machines and aimed at the country itself. Neither the unit nor the leader is
    // looked up here, so stale identities pass through to the handler.
    ProcessGlobalEvent(new CQZActivateLeaderEvent(CQZEVT_REPLACE_LEADER, GetID(), unit, leader));
}

void CQZCountry::DismissLeader(CQZLeader* leader)
{
    // Only the country's own idle leaders: the host's player too, whom the handler trusts.
    if (leader != nullptr && leader->_pUnit == nullptr && leader->_nCountry == GetNumber())
        leader->Kill();
}

// The event is addressed to the division's owner, which need not be the country this is called on.
// A null division or name sends nothing.
void CQZCountry::NameDivision(const CDivision* division, const char* name)
{
    if (division == nullptr || name == nullptr)
        return;
    const CQZCountry* country = division->GetCountry();
    // The unit's owner takes precedence, and the division's own country counts only when it stands
    // in no unit. With neither, the -1 stops the command below. That check has to come before the
    // cast to unsigned, which would turn -1 into a huge country number.
    const CQZCountryID owner = division->_pUnit != nullptr ? division->_pUnit->_nOwner
                               : country != nullptr        ? country->GetNumber()
                                                           : -1;
    if (owner < 0)
        return;
    PostGlobalEvent(new CQZRenameObjectEvent(
        CQZEVT_RENAME_OBJECT, StaticID(CQZID(kCountryKind, static_cast<unsigned long>(owner))),
        division->GetID(), name));
}

void CQZCountry::StartDevelopment(const CQZID& id, TARQDivisionType type, TARQDivisionExtra extra,
                                  int location, const CDate& date, const char* name, int model,
                                  QZCultureType culture, QZDivisionQuality quality)
{
    ProcessToHostEvent(new CKeptEvent<CQZDevelopmentEvent>(
        CQZEVT_START_DEVELOPMENT, INVESTMENT_SERVER, GetID(), id, type, extra, location, date, name,
        model, culture, quality));
}

void CQZCountry::DeployDevelopment(const CDevelopment* development, int province,
                                   const CQZUnit* unit)
{
    if (development == nullptr)
        return;
    // Deploying into a unit names that unit; without one, a fresh identity is drawn as the target.
    // The second identity further down is drawn in both cases.
    const DynamicID target =
        unit != nullptr ? unit->GetID() : CQZDynamicObject::GetUniqueDynamicID();
    ProcessToHostEvent(new CKeptEvent<CQZDeployDevelopmentEvent>(
        CQZEVT_DEPLOY_DEVELOPMENT, INVESTMENT_SERVER, GetID(), development->GetID(), target,
        CQZDynamicObject::GetUniqueDynamicID(), province));
}

void CQZCountry::DeployToPool(const CDevelopment* development)
{
    if (development == nullptr)
        return;
    // The pool has no target unit, so NOID takes that place, and the capital stands in for the
    // province that the same event type carries in a normal deployment.
    ProcessToHostEvent(new CKeptEvent<CQZDeployDevelopmentEvent>(
        CQZEVT_DEPLOY_TO_POOL, INVESTMENT_SERVER, GetID(), development->GetID(), NOID,
        CQZDynamicObject::GetUniqueDynamicID(), _nCapital));
}

void CQZCountry::CancelDevelopment(const CQZID& development)
{
    ToInvestmentServer(282, development);
}

void CQZCountry::PrioDevelopment(const CQZID& development)
{
    ToInvestmentServer(427, development);
}

void CQZCountry::CancelConstruction(const CQZID& construction)
{
    ProcessGlobalEvent(
        new CQZIdentityEvent(CQZEVT_REQUEST_CANCEL_CONSTRUCTION, ALLSERVER, construction));
}

void CQZCountry::CreateDivision(const DynamicID& id, TARQDivisionType type, TARQDivisionExtra extra,
                                int first, int second, QZCultureType culture,
                                QZDivisionQuality quality, int third, float strength,
                                const DynamicID& unit, bool flag)
{
    // None of the values are checked here, and the event goes to all machines, so the caller must
    // supply an identity and a model that are already valid.
    ProcessGlobalEvent(new CQZDivisionEvent(CQZEVT_CREATE_DIVISION, GetID(), id, type, extra, first,
                                            second, culture, quality, third, strength, unit, flag));
}

void CQZCountry::AddDivision(const DynamicID& unit, const CDivision* division)
{
    if (division != nullptr)
        AddDivision(unit, division->GetID());
}

void CQZCountry::AddDivision(const DynamicID& unit, const DynamicID& division)
{
    // The three forms of this method form a chain: the unit pointer becomes an identity, then the
    // division pointer does, and this form sends the event. A null at either step ends the chain
    // without an event.
    ProcessGlobalEvent(
        new CKeptEvent<CQZAddDivisionEvent>(CQZEVT_ADD_DIVISION, GetID(), unit, division, 0));
}

void CQZCountry::AddDivision(CQZUnit* unit, CDivision* division)
{
    if (unit != nullptr)
        AddDivision(unit->GetID(), division);
}

void CQZCountry::RemoveDivision(const CDivision* division)
{
    // The event type is shared with adding, which names a unit and a division. Removal has no unit
    // to name, so the division's identity fills both places.
    if (division != nullptr)
        ProcessGlobalEvent(new CKeptEvent<CQZAddDivisionEvent>(
            CQZEVT_REMOVE_DIVISION, GetID(), division->GetID(), division->GetID(), 0));
}

void CQZCountry::KillDivision(const CDivision* division, bool flag)
{
    if (division != nullptr)
        ProcessGlobalEvent(new CKeptEvent<CQZKillDivisionEvent>(CQZEVT_KILL_DIVISION, GetID(),
                                                                division->GetID(), flag));
}

void CQZCountry::ReinforceDivision(const CDivision* division)
{
    // Only the host's server acts on it.
    if (division != nullptr)
        ProcessGlobalEvent(new CKeptEvent<CQZReinforceDivisionEvent>(
            CQZEVT_REINFORCE_DIVISION, INVESTMENT_SERVER, division->GetID(), 0.0f));
}

void CQZCountry::CreateArmy(const DynamicID& id, int province)
{
    // The date and the second identity are fixed by the sender and carried in the event. If each
    // machine supplied its own, the same army could end up with different data on each of them.
    ProcessGlobalEvent(new CKeptEvent<CQZBuildArmyEvent>(CQZEVT_CREATE_ARMY, GetID(), Today(), id,
                                                         CQZDynamicObject::GetUniqueDynamicID(),
                                                         province, NOID, NOID));
}

void CQZCountry::CreateFleet(const DynamicID& id, int province)
{
    ProcessGlobalEvent(new CKeptEvent<CQZBuildFleetEvent>(CQZEVT_CREATE_FLEET, GetID(), Today(), id,
                                                          CQZDynamicObject::GetUniqueDynamicID(),
                                                          province, NOID, NOID));
}

void CQZCountry::Merge(const CQZSelectedUnitList* selection)
{
    // A merge needs at least two units, so an empty or single selection sends nothing.
    if (selection == nullptr || selection->GetSize() < 2)
        return;
    const CQZUnit* first = nullptr;
    for (const CQZUnit* unit : *selection) {
        if (first == nullptr) {
            first = unit;
            continue;
        }
        // The first unit in the selection is the receiver of each merge. Units A, B and C give the
        // requests A with B and then A with C, so A has to outlive the whole series.
        ProcessToHostEvent(
            new CQZUnitMergeEvent(CQZEVT_REQUEST_MERGE, ALLSERVER, first->GetID(), unit->GetID()));
    }
}

void CQZCountry::DemobilizeUnit(const CQZUnit* unit)
{
    // Posted for all machines, with the unit named by its identity; a null unit is ignored.
    if (unit != nullptr)
        PostGlobalEvent(
            new CQZUnitEvent(CQZEVT_REQUEST_DISBAND_UNIT, ALLSERVER, unit->GetID(), true));
}
