/*
 * Takes each event sent to a country from its arrival to the code that answers it, and rewrites
 * events when a country is annexed or changes its number. Update refuses decisions a player may
 * not take, then calls the function that a compile-time table gives for the event's code; what the
 * table does not name goes on to the units and the diplomacy. Most handlers are generated from one
 * macro list and note their call in a shared table of counts. The two ReDirectEvents functions
 * read their countries from statics, which must be set before they run.
 */
#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "country/unit_tally.h"

#include "engine/reset.h"
#include "events/event_classes.h"
#include "events/event_classes_diplomacy.h"
#include "events/records_country.h"
#include "events/records_diplomacy.h"
#include "events/records_general.h"
#include "events/records_military.h"
#include "events/records_province.h"
#include "events/records_variable.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "military/war.h"
#include "net/network.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

// The sweeps at the end take nothing but an event, so the countries they look for reach them
// through these: ReDirectEvents reads _FromCountry, ReDirectEvents2 the second pair.
CQZID CQZCountry::_FromCountry;
CQZID CQZCountry::_ToCountry;
CQZID CQZCountry::_FromCountry2;
CQZID CQZCountry::_ToCountry2;

bool CCountryHandlerRecorder::_bLastGodMode = false;
// Counts both refusals in Update, the decision and the call to honour; _nWrongClass counts the
// failed casts in CallHandler.
uint32_t CCountryHandlerRecorder::_nDroppedDecisions = 0;
uint32_t CCountryHandlerRecorder::_nWrongClass = 0;

namespace {

// Handler slot first, country second. Note and Calls check both indexes before they touch it.
uint32_t gHandlerCalls[kCountryHandlerCount][kCountryCount];

// Registered at start-up and run at the values stage of a reset, so that neither a swept country
// nor a count outlives it.
const CResetRegistration kResetCountryRouting(ResetStage::kValues, "country routing", [] {
    CQZCountry::_FromCountry = CQZCountry::_ToCountry = CQZID();
    CQZCountry::_FromCountry2 = CQZCountry::_ToCountry2 = CQZID();
    CCountryHandlerRecorder::Clear();
});

// Indexed by handler slot, so the order of the macro list must be the order of the kHandle
// constants; the assertion below compares the number of entries, not their order.
constexpr const char* kHandlerNames[] = {
#define QZ_NAME(name, eventClass, answer, kind) #name,
#define QZ_GODMODE_NAME(name) #name,
    QZ_COUNTRY_HANDLERS(QZ_NAME, QZ_GODMODE_NAME)
#undef QZ_NAME
#undef QZ_GODMODE_NAME
};
static_assert(std::size(kHandlerNames) == kCountryHandlerCount);

// God mode takes no event class, and its empty string keeps the later slots in step with
// kHandlerNames.
constexpr const char* kHandlerClasses[] = {
#define QZ_CLASS(name, eventClass, answer, kind) #eventClass,
#define QZ_GODMODE_CLASS(name) "",
    QZ_COUNTRY_HANDLERS(QZ_CLASS, QZ_GODMODE_CLASS)
#undef QZ_CLASS
#undef QZ_GODMODE_CLASS
};

using Route = CQZReturnType (*)(CQZCountry&, CQZEvent*);

// Has no body on purpose: a handler of any other signature finds no specialisation and fails to
// compile.
template <class Handler>
struct HandlerArgument;
// Takes the event class out of the handler's own type, so the class CallHandler casts to cannot
// drift from the one the handler declares.
template <class Event>
struct HandlerArgument<CQZReturnType (CQZCountry::*)(Event*)> {
    using type = Event;
};

// Received events are rebuilt as the class that the event table gives their code, which for a
// few codes is not the class that their handler takes: such an event reaches no handler.
template <auto Handler>
CQZReturnType CallHandler(CQZCountry& country, CQZEvent* event)
{
    using Event = typename HandlerArgument<decltype(Handler)>::type;
    // A handler that takes the base class accepts the event as it is, without a cast.
    if constexpr (std::is_same_v<Event, CQZEvent>)
        return (country.*Handler)(event);
    // An invitation from another machine arrives as the plain alliance event whose fields begin
    // the creation record; its handlers read no more than those, so every machine runs them.
    if constexpr (std::is_same_v<Event, CQZCreateAllianceEvent>) {
        if (const auto* received = dynamic_cast<const CQZAllianceEvent*>(event)) {
            const CQZAllianceEventData& r = *received->GetRecord();
            // The plain record has no date and no values for the last two arguments, so they get
            // an empty date, false and 0. The event lives on the stack for this one call: a
            // handler must not keep its address.
            CQZCreateAllianceEvent whole(event->GetType(), event->GetTarget(), CDate(),
                                         DynamicID(r.alliance), r.actingCountry, false, 0);
            whole.GetRecord()->otherCountry = r.otherCountry;
            whole.GetRecord()->flag36 = r.flag36;
            // Without this the handler would see the origin of the newly built event instead of
            // the player who sent the invitation.
            whole._nOriginPlayer = event->_nOriginPlayer;
            return (country.*Handler)(&whole);
        }
    }
    // The code chose the handler, but the object's real class decides whether it may run. On a
    // mismatch the event is counted, reported and answered with kNotHandled.
    auto* typed = dynamic_cast<Event*>(event);
    if (typed == nullptr) {
        ++CCountryHandlerRecorder::_nWrongClass;
        std::fprintf(stderr, "Country %d ignores event %d: not of the class its handler takes\n",
                     country.GetNumber(), event->GetType());
        return kNotHandled;
    }
    return (country.*Handler)(typed);
}

// The flag is a template argument because a Route has no room for one; the two instances lead to
// the same handler.
template <bool On>
CQZReturnType CallGodMode(CQZCountry& country, CQZEvent*)
{
    return country.handleGodMode(On);
}

CQZReturnType AddBaseVP(CQZCountry& country, CQZEvent* event)
{
    // The size is checked before the record is read. A smaller event adds nothing, yet is still
    // answered with kHandled.
    if (event->GetDataSize() >= sizeof(CQZVpData)) {
        const auto* record = static_cast<const CQZVpData*>(event->GetData());
        country._BaseVP.Add(record->source24, record->float20);
    }
    return kHandled;
}

CQZReturnType ToSubObjects(CQZCountry& country, CQZEvent* event)
{
    // What the units or the diplomacy answer is dropped here: an event on this route ends as
    // kNotHandled.
    country.UpdateSubObjects(event);
    return kNotHandled;
}

// The defaults are the route of each code inside the span that the macro list leaves out, so no
// entry holds a null pointer.
struct RouteEntry {
    Route route = &ToSubObjects;
    int16_t slot = kRouteSubObjects;
};

// Both ends belong to the span, hence the one added: codes 21 to 25 would need five entries.
constexpr int kRouteSpan = kLastRoutedCode - kFirstRoutedCode + 1;

// Built at compile time, so a listed code outside the span is a compile error rather than a stray
// write. If a code were listed twice, the later entry would win.
constexpr std::array<RouteEntry, kRouteSpan> kRoutes = [] {
    std::array<RouteEntry, kRouteSpan> table{};
// Each handler gets its own instance of CallHandler, which gives member functions with different
// event classes the one plain signature the table can hold.
#define QZ_ROUTE(code, name)                                                                       \
    table[code - kFirstRoutedCode] = {&CallHandler<&CQZCountry::handle##name>, kHandle##name};
#define QZ_ROUTE_GODMODE(code, flag)                                                               \
    table[code - kFirstRoutedCode] = {&CallGodMode<flag>, kHandleGodMode};
#define QZ_ROUTE_BASEVP(code) table[code - kFirstRoutedCode] = {&AddBaseVP, kRouteBaseVP};
    QZ_COUNTRY_ROUTES(QZ_ROUTE, QZ_ROUTE_GODMODE, QZ_ROUTE_BASEVP)
#undef QZ_ROUTE
#undef QZ_ROUTE_GODMODE
#undef QZ_ROUTE_BASEVP
    return table;
}();

// Armies, fleets and divisions, their names, god mode, the date of the next envoy, a new
// alliance, the replacement leader, a leader's dismissal, the establishment and prestige the
// technology window changes, the reforms and public meetings, party bans and permissions, the
// election, its campaign and the ruling party.
constexpr std::array<bool, kRouteSpan> kSovereign = [] {
    std::array<bool, kRouteSpan> table{};
    // Update asks MayDecideFor before it routes any of these codes, so a new decision that belongs
    // to a country's own player has to be added here.
    const int codes[] = {55,  96,  98,  99,  100, 101, 102, 103, 126, 153, 155,
                         156, 170, 239, 364, 369, 370, 371, 372, 373, 374, 375,
                         376, 377, 378, 379, 380, 381, 395, 396, 399, 411};
    for (const int code : codes)
        table[code - kFirstRoutedCode] = true;
    return table;
}();

// Must hold before a code is turned into an index, since kRoutes and kSovereign are read without a
// check of their own.
bool InRoutedSpan(int code)
{
    return code >= kFirstRoutedCode && code <= kLastRoutedCode;
}

} // namespace

// Without a connection every event counts as the host's. The host knows its own events by its
// local player number, while a client takes origin 0 for the host.
bool FromHostMachine(const CQZEvent& event)
{
    if (!CNetwork::IsConnected())
        return true;
    const int origin = event._nOriginPlayer;
    return CNetwork::IsHost() ? origin == CNetwork::GetLocalPlayer() : origin == 0;
}

namespace {

bool FromHostOrKeptHere(const CQZEvent& event)
{
    // One made here and never sent is this machine's own share of the play every machine runs
    // (a client's battle kills the divisions the host's kills): the host takes no such event.
    const bool keptHere =
        !event._bSendToNetwork && event._nOriginPlayer == CNetwork::GetLocalPlayer();
    // The second test matters on a client alone: on the host, an event with the local origin has
    // already passed the first.
    return FromHostMachine(event) || keptHere;
}

// Checked before the handler, which the computer's and the player's classes replace: a player
// calls its own allies only, each to the alliance they share.
bool MayCallToHonour(const CQZCountry& called, const CQZEvent& event)
{
    const auto* call = dynamic_cast<const CQZHonorAllianceEvent*>(&event);
    if (call == nullptr)
        return true; // the route tells of the wrong class
    if (FromHostOrKeptHere(event))
        return true;
    const CQZHonorAllianceEventData& r = *call->GetRecord();
    const auto* alliance = diplomacy_handlers::Find<CQZAlliance>(r.id24);
    // All of it must hold: the sender plays the calling country, the alliance still exists, and
    // both countries are in it. If player 2 plays country 72 and the record names 72, country 69
    // hears the call only when 72 and 69 both take part in alliance id24.
    return CNetwork::GetPlayerCountry(event._nOriginPlayer) == r.country52 && alliance != nullptr &&
           alliance->IsParticipant(r.country52) && alliance->IsParticipant(called.GetNumber());
}

} // namespace

// The host, and an event kept on this machine, may decide for any country; another player only for
// the one that player has.
bool MayDecideFor(const CQZEvent& event, CQZCountryID country)
{
    return FromHostOrKeptHere(event) || CNetwork::GetPlayerCountry(event._nOriginPlayer) == country;
}

int CountryRouteOf(CQZEvtType code)
{
    // A code outside the span reports the sub-objects slot, which is also where Update sends it.
    return InRoutedSpan(code) ? kRoutes[code - kFirstRoutedCode].slot : kRouteSubObjects;
}

const char* CountryHandlerName(int slot)
{
    // CountryRouteOf can return slots that belong to no handler, so anything out of range gives an
    // empty string instead of a read past the table.
    return slot >= 0 && slot < kCountryHandlerCount ? kHandlerNames[slot] : "";
}

const char* CountryHandlerClass(int slot)
{
    return slot >= 0 && slot < kCountryHandlerCount ? kHandlerClasses[slot] : "";
}

bool IsSovereignDecision(CQZEvtType code)
{
    return InRoutedSpan(code) && kSovereign[code - kFirstRoutedCode];
}

// Gives the number of the country whose decision the event is, or -1 when it is no country's
// decision. Code 55 sent to country 72 gives 72; code 56 sent there gives -1, as it is not in
// kSovereign.
int DecisionCountry(const CQZEvent& event)
{
    const CQZID& target = event.GetTarget();
    const CQZEvtType code = event.GetType();
    if (target.type == kCountryKind)
        return IsSovereignDecision(code) ? static_cast<int>(target.number) : -1;
    if (code != CQZEVT_UNIT_TASK)
        return -1;
    // The cast gives null both for an identity that finds no object and for an object that is not
    // a unit; either way there is no owner to name.
    const auto* unit =
        dynamic_cast<const CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(target)));
    return unit != nullptr ? unit->_nOwner : -1;
}

void CCountryHandlerRecorder::Note(int slot, CQZCountryID country)
{
    // A slot or country out of range is not counted, so the handlers can pass their number on
    // unchecked.
    if (slot >= 0 && slot < kCountryHandlerCount && country >= 0 && country < kCountryCount)
        ++gHandlerCalls[slot][country];
}

uint32_t CCountryHandlerRecorder::Calls(int slot, CQZCountryID country)
{
    if (slot < 0 || slot >= kCountryHandlerCount || country < 0 || country >= kCountryCount)
        return 0;
    return gHandlerCalls[slot][country];
}

// An unknown slot adds up to 0, because the two-argument form returns 0 for it at every country.
uint32_t CCountryHandlerRecorder::Calls(int slot)
{
    uint32_t total = 0;
    for (CQZCountryID country = 0; country < kCountryCount; ++country)
        total += Calls(slot, country);
    return total;
}

void CCountryHandlerRecorder::Clear()
{
    std::memset(gHandlerCalls, 0, sizeof gHandlerCalls);
    _bLastGodMode = false;
    _nDroppedDecisions = 0;
    _nWrongClass = 0;
}

CQZReturnType CQZCountry::Update(CQZEvent* event)
{
    // Stands before everything else, so an annexed country's units and diplomacy get no events
    // through here either.
    if (_bAnnexed)
        return kNotHandled;
    const CQZEvtType code = event->GetType();
    // Codes outside the span have no entry in either table, so they skip the permission check as
    // well.
    if (!InRoutedSpan(code))
        return ToSubObjects(*this, event);
    const int index = code - kFirstRoutedCode;
    // Refused before the route is called, so no handler has to check the sender. The refusal
    // answers kHandled, unlike the annexed case above.
    if (kSovereign[index] && !MayDecideFor(*event, GetNumber())) {
        ++CCountryHandlerRecorder::_nDroppedDecisions;
        std::fprintf(stderr,
                     "Country %d drops event %d from player %d: not that player's to take\n",
                     GetNumber(), code, event->_nOriginPlayer);
        return kHandled;
    }
    // This event is sent to the country being called, not to the one that decides to call, so
    // MayDecideFor would test the wrong country.
    if (code == CQZEVT_REQUEST_HONOR_ALLIANCE && !MayCallToHonour(*this, *event)) {
        ++CCountryHandlerRecorder::_nDroppedDecisions;
        std::fprintf(
            stderr, "Country %d drops a call to honour from player %d: not that player's to make\n",
            GetNumber(), event->_nOriginPlayer);
        return kHandled;
    }
    // The index is within the table because InRoutedSpan held above.
    return kRoutes[index].route(*this, event);
}

namespace {

// UpdateList over the country's units, read side by side while the list stays as it was. An
// update that changes the list hands the walk back to the list, at the unit the list's own walk
// would have come to next.
CQZReturnType UpdateUnits(CQZCountry& country, CQZEvent* event)
{
    constexpr std::size_t kMost = 256;
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    const std::vector<CQZUnit*>& current = row.units;
    const std::size_t count = current.size();
    // The copy below has a fixed size on the stack: 256 units still fit, while 257 take the plain
    // walk over the list.
    if (count > kMost)
        return UpdateList(country._UnitList, event);
    // A copy: an update may count the country's units afresh.
    CQZUnit* units[kMost];
    std::copy(current.begin(), current.end(), units);
    const CList<CQZUnit*>& list = country._UnitList;
    // Compared after each update; a different value means the copied array may no longer match the
    // list.
    const uint64_t stamp = list.GetStamp();
    // Each unit is lent its divisions from the row for its day, the divisions asked for a few
    // ahead across units. A country outside the table shares its row with others: no loan.
    const int number = country.GetNumber();
    // The row needs one more offset than there are units, because a unit's divisions end where the
    // next unit's begin. With first = {0, 3, 5}, unit 0 has divisions 0 to 2 and unit 1 has 3 and
    // 4.
    const bool lend = event->GetType() == CQZEVT_TIMER_DAY && number >= 0 &&
                      number < kCountryCount && row.first.size() == count + 1;
    const std::vector<CDivision*>& divisions = row.divisions;
    // This one stamp serves all lists of divisions, so a change in another country's unit stops
    // the lending too.
    const uint64_t rowStamp = gListStampOf<CDivision*>.load(std::memory_order_relaxed);
    std::size_t asked = 0;
    // Ends the loan on every way out of the function, early returns included, so no unit is left
    // with a span into a row that is gone. Declared after the row, it is destroyed before it.
    struct EndLoan {
        ~EndLoan() { CQZUnit::LendDivisions(nullptr, {}, nullptr); }
    } endLoan;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kUnitsAhead < count)
            PrefetchUnit(units[i + kUnitsAhead]);
        // The commander's traits, from a unit whose lines were asked for before.
        if (i + 2 < count && units[i + 2] != nullptr)
            if (const CQZLeader* commander = units[i + 2]->_pCommander)
                __builtin_prefetch(&commander->_nPersonality);
        CQZUnit* unit = units[i];
        if (unit == nullptr)
            continue;
        // Only while no division list has changed since the row was taken.
        if (lend && gListStampOf<CDivision*>.load(std::memory_order_relaxed) == rowStamp) {
            // Looks kDivisionsAhead past this unit's last division, but not past the end of the
            // row.
            const std::size_t end = std::min<std::size_t>(row.first[i + 1] + kDivisionsAhead,
                                                          divisions.size());
            // The counter runs on across units, so no division is asked for twice. The larger
            // value is taken so that the loop does not start behind this unit: with asked at 3 and
            // the unit starting at 5, it starts at 5.
            for (asked = std::max<std::size_t>(asked, row.first[i]); asked < end; ++asked)
                PrefetchDivision(divisions[asked]);
            CQZUnit::LendDivisions(unit,
                                   std::span<CDivision* const>(divisions.data() + row.first[i],
                                                               row.first[i + 1] - row.first[i]),
                                   &list);
        }
        // The first unit to answer anything but kNotHandled ends the walk, and the units after it
        // do not see the event.
        if (const CQZReturnType answer = unit->Update(event); answer != kNotHandled)
            return answer;
        if (list.GetStamp() == stamp)
            continue;
        // The last copied unit has no follower to look up, so units that its update appended are
        // not visited on this event.
        if (i + 1 == count)
            return kNotHandled;
        for (auto it = list.Find(units[i + 1]); it;) {
            // The iterator moves on before the update runs, so it no longer stands on a unit that
            // may take itself off the list.
            CQZUnit* next = *it++;
            if (next == nullptr)
                continue;
            if (const CQZReturnType answer = next->Update(event); answer != kNotHandled)
                return answer;
        }
        return kNotHandled;
    }
    return kNotHandled;
}

} // namespace

CQZReturnType CQZCountry::UpdateSubObjects(CQZEvent* event)
{
    // A country without diplomacy answers 0.
    auto diplomacy = [&] { return _pDiplomacy != nullptr ? _pDiplomacy->Update(event) : 0; };
    switch (event->GetType()) {
    case CQZEVT_TIMER_MONTH:
        return UpdateList(_UnitList, event);
    case CQZEVT_TIMER_YEAR:
    case CQZEVT_GAME_STARTED:
        // Here the diplomacy goes before the units and its answer is dropped; on a day and in the
        // default case the units go first and the diplomacy's answer counts.
        diplomacy();
        return UpdateList(_UnitList, event);
    case CQZEVT_REFRESHWINDOWS:
        // Answered with its own code and passed to neither the units nor the diplomacy.
        return CQZEVT_REFRESHWINDOWS;
    case CQZEVT_TIMER_DAY:
        // A unit that answers early stops the units after it, but the diplomacy still gets the
        // event.
        UpdateUnits(*this, event);
        return diplomacy();
    default:
        UpdateList(_UnitList, event);
        return diplomacy();
    }
}

// The event parameter stays unnamed in these handlers because they only count the call and answer.
#define QZ_COUNTRY_BODY_Slot(name, answer)                                                         \
    CCountryHandlerRecorder::Note(kHandle##name, GetNumber());                                     \
    return answer;
// Passes the event on after counting it; the answer comes from the macro list, not from the units
// or the diplomacy.
#define QZ_COUNTRY_BODY_SubObjects(name, answer)                                                   \
    CCountryHandlerRecorder::Note(kHandle##name, GetNumber());                                     \
    UpdateSubObjects(event);                                                                       \
    return answer;
#define QZ_COUNTRY_DEFINE_Slot(name, eventClass, answer)                                           \
    CQZReturnType CQZCountry::handle##name(eventClass*)                                            \
    {                                                                                              \
        QZ_COUNTRY_BODY_Slot(name, answer)                                                         \
    }
#define QZ_COUNTRY_DEFINE_SubObjects(name, eventClass, answer)                                     \
    CQZReturnType CQZCountry::handle##name(eventClass* event)                                      \
    {                                                                                              \
        QZ_COUNTRY_BODY_SubObjects(name, answer)                                                   \
    }
// Expands to nothing: a handler of this kind has its body written by hand, and generating one as
// well would define it twice.
#define QZ_COUNTRY_DEFINE_Own(name, eventClass, answer)
// The kind column is pasted into a macro name, so a kind without a matching QZ_COUNTRY_DEFINE_
// macro does not compile.
#define QZ_COUNTRY_DEFINE(name, eventClass, answer, kind)                                          \
    QZ_COUNTRY_DEFINE_##kind(name, eventClass, answer)
#define QZ_COUNTRY_DEFINE_GODMODE(name)
QZ_COUNTRY_HANDLERS(QZ_COUNTRY_DEFINE, QZ_COUNTRY_DEFINE_GODMODE)
#undef QZ_COUNTRY_DEFINE
#undef QZ_COUNTRY_DEFINE_GODMODE
#undef QZ_COUNTRY_DEFINE_Slot
#undef QZ_COUNTRY_DEFINE_SubObjects
#undef QZ_COUNTRY_DEFINE_Own
#undef QZ_COUNTRY_BODY_Slot
#undef QZ_COUNTRY_BODY_SubObjects

CQZReturnType CQZCountry::handleGodMode(bool on)
{
    CCountryHandlerRecorder::Note(kHandleGodMode, GetNumber());
    // One flag for all countries: it holds the last switch made, whichever country made it, while
    // _bGodMode below is the country's own.
    CCountryHandlerRecorder::_bLastGodMode = on;
    _bGodMode = on ? 1 : 0;
    return kNotHandled;
}

CQZReturnType CQZCountry::handleIncreaseMinimumColonizationLifeRating(
    CQZIncreaseMinimumColonizationLifeRatingEvent* event)
{
    // Added to the present value, not put in its place: from 10, two events of 2.5 lead to 15.
    _vMinimumColonizationLifeRating += event->GetRecord()->float20;
    return kHandled;
}

// --- The sweeps over the waiting events ---

namespace {

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that the record headers pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// Where a country number lies in a record; for an identity, its number.
using CountryField = uint16_t;

#define QZ_NUMBER(record, field) static_cast<CountryField>(offsetof(record, field))
// Points at the number inside the identity, so Renumber can treat it like a plain country field.
// An identity at 28 with its number 4 bytes in would give 32.
#define QZ_IDENTITY(record, field)                                                                 \
    static_cast<CountryField>(offsetof(record, field) + offsetof(CQZID, number))

// Only the first count entries mean anything; the others are zero, which is a valid offset and
// must not be used.
struct FieldList {
    CountryField fields[3];
    int count;
};

// The country fields of each record that the tag change renumbers.
FieldList CountryFieldsOf(int code)
{
    // Each case must name the record its code carries, since the offsets are applied to raw bytes.
    // A record that gains a country field needs it listed here, or waiting events keep the old
    // number.
    switch (code) {
    case 21:
    case 222:
    case 223:
    case 224:
    case 225:
    case 226:
    case 229:
    case 231:
    case 232:
    case 233:
    case 234:
    case 235:
    case 236:
    case 237:
        return {{QZ_NUMBER(CQZTwoCountryEventData, country20),
                 QZ_NUMBER(CQZTwoCountryEventData, country24)},
                2};
    case 145:
        return {{QZ_NUMBER(CQZCreateCountryEventData, country20),
                 QZ_NUMBER(CQZCreateCountryEventData, country24)},
                2};
    case 182:
    case 183:
    case 184:
    case 200:
    case 201:
    case 202:
        return {{QZ_NUMBER(CQZAnnexationEventData, country20),
                 QZ_NUMBER(CQZAnnexationEventData, country24)},
                2};
    case 75:
        return {{QZ_NUMBER(CQZWinnerEventData, winner)}, 1};
    case 121:
    case 238:
    case 360:
    case 361:
    case 362:
    case 363:
        return {{QZ_NUMBER(CQZCountryEventData, country20)}, 1};
    case 264:
        return {{QZ_NUMBER(CQZVictoryEventData, country)}, 1};
    case 136:
    case 137:
        return {{QZ_NUMBER(CQZInvestmentEventData, country20)}, 1};
    case 153:
        return {{QZ_NUMBER(CQZSetAllowedToSendDateEventData, country20)}, 1};
    case 162:
    case 295:
    case 296:
        return {{QZ_NUMBER(CQZLoanEventData, country20)}, 1};
    case 163:
    case 164:
        return {{QZ_NUMBER(CQZMaintenanceEventData, country20)}, 1};
    case 228:
        return {{QZ_NUMBER(CQZCreditPercentageEventData, country20)}, 1};
    case 291:
        return {{QZ_NUMBER(CQZTaxEventData, country20)}, 1};
    case 334:
        return {{QZ_NUMBER(CQZConvoyEventData, country20)}, 1};
    case 392:
        return {{QZ_NUMBER(CQZCivilWarEventData, rebelCountry)}, 1};
    case 393:
        return {{QZ_NUMBER(CQZCivilWarSplitEventData, otherCountry)}, 1};
    case 404:
    case 414:
    case 415:
        return {{QZ_NUMBER(CQZCountryIDEventData, country20)}, 1};
    case 181:
    case 192:
    case 193:
    case 210:
    case 211:
        return {{QZ_NUMBER(CQZPeaceOfferEventData, actingCountry)}, 1};
    case 118:
        return {{QZ_NUMBER(CQZDetoriateWarscoreEventData, value20)}, 1};
    case 124:
        return {{QZ_NUMBER(CQZRequestReplacementLeaderEventData, value20)}, 1};
    case 125:
        return {{QZ_NUMBER(CQZRequestLeaderEventData, value20)}, 1};
    case 141:
        return {{QZ_IDENTITY(CQZColonyEventData, id20)}, 1};
    case 165:
    case 429:
        return {{QZ_IDENTITY(CQZPriceEventData, id20)}, 1};
    case 280:
        return {{QZ_IDENTITY(CQZDevelopmentEventData, id20)}, 1};
    case 281:
    case 284:
        return {{QZ_IDENTITY(CQZDeployDevelopmentEventData, id20)}, 1};
    case 333:
        // The first identity is the pop's; the second names the country.
        return {{QZ_IDENTITY(CQZConvertSpecificPopEventData, id28)}, 1};
    case 428:
        return {{QZ_IDENTITY(CQZTradeDealEventData, id20)}, 1};
    case 430:
        return {{QZ_IDENTITY(CQZProjectEventData, id20)}, 1};
    case 431:
        return {{QZ_IDENTITY(CQZStartProjectEventData, id20)}, 1};
    // Some country fields have neutral names such as value24; they are renumbered like the others.
    case 218:
        return {{QZ_NUMBER(CQZGiftEventData, value24)}, 1};
    case 433:
        return {{QZ_NUMBER(CQZPortTakeoverEventData, value24)}, 1};
    case 116:
        return {{QZ_NUMBER(CQZUnitControlEventData, country)}, 1};
    case 394:
        return {{QZ_NUMBER(CQZTransferDivisionEventData, country28)}, 1};
    case 91:
    case 92:
        return {{QZ_NUMBER(CQZBoostEventData, value28)}, 1};
    case 134:
    case 135:
        return {{QZ_NUMBER(CQZMonarchEventData, value28)}, 1};
    case 106:
        return {{QZ_NUMBER(CQZProvinceProjectEventData, country32)}, 1};
    case 114:
        return {{QZ_IDENTITY(CQZGameEventEventData, id28)}, 1};
    case 117:
        return {{QZ_NUMBER(CQZDiplomaticEventData, country28),
                 QZ_NUMBER(CQZDiplomaticEventData, country32)},
                2};
    case 174:
        return {{QZ_NUMBER(CQZRequestSplitWarEventData, country28),
                 QZ_NUMBER(CQZRequestSplitWarEventData, country32)},
                2};
    case 260:
    case 261:
        return {{QZ_NUMBER(CQZRelationEventData, country28),
                 QZ_NUMBER(CQZRelationEventData, country32)},
                2};
    case 388:
        return {
            {QZ_NUMBER(CQZGetTechEventData, country28), QZ_NUMBER(CQZGetTechEventData, country32)},
            2};
    case 171:
    case 172:
    case 185:
    case 186:
    case 187:
    case 188:
    case 189:
    case 190:
    case 191:
    case 203:
    case 204:
    case 205:
    case 207:
    case 208:
    case 209:
        return {{QZ_NUMBER(CQZAllianceEventData, actingCountry),
                 QZ_NUMBER(CQZAllianceEventData, otherCountry)},
                2};
    case 170:
    case 206:
        return {{QZ_NUMBER(CQZCreateAllianceEventData, otherCountry),
                 QZ_NUMBER(CQZCreateAllianceEventData, actingCountry),
                 QZ_NUMBER(CQZCreateAllianceEventData, country52)},
                3};
    case 176:
    case 177:
    case 180:
    case 195:
    case 213:
        return {{QZ_NUMBER(CQZWarEventData, declarer), QZ_NUMBER(CQZWarEventData, declaredOn)}, 2};
    case 178:
    case 196:
    case 197:
    case 214:
    case 215:
        return {{QZ_NUMBER(CQZHonorAllianceEventData, value20),
                 QZ_NUMBER(CQZHonorAllianceEventData, country48),
                 QZ_NUMBER(CQZHonorAllianceEventData, country52)},
                3};
    case 194:
    case 212:
        return {{QZ_NUMBER(CQZCreatePeaceOfferEventData, country20),
                 QZ_NUMBER(CQZCreatePeaceOfferEventData, country40),
                 QZ_NUMBER(CQZCreatePeaceOfferEventData, country44)},
                3};
    case 175:
        return {{QZ_NUMBER(CQZSplitWarEventData, country76),
                 QZ_NUMBER(CQZSplitWarEventData, country80)},
                2};
    case 283:
        return {{QZ_NUMBER(CQZDivisionLossesEventData, country88)}, 1};
    // Such an event carries no listed country, so at most its target changes.
    default:
        return {{}, 0};
    }
}

// Battles and sieges hold a counted list of countries, whose length a FieldList cannot express;
// ReDirectEvents2 walks it separately.
constexpr std::size_t kBeatenCountries =
    offsetof(CQZBattleWonEventData, block24) + offsetof(CQZDataBlock<CQZCountryID>, first);
constexpr std::size_t kBeatenCount =
    offsetof(CQZBattleWonEventData, block24) + offsetof(CQZDataBlock<CQZCountryID>, count);

#undef QZ_NUMBER
#undef QZ_IDENTITY
#pragma GCC diagnostic pop

// A 32-bit field of the record that lies wholly inside it; an event of another class than its
// code's may be smaller than the record of the code.
void Renumber(CQZEvent* event, std::size_t offset, uint32_t from, uint32_t to)
{
    // The whole field must fit: one at offset 88 needs a record of at least 92 bytes, and a
    // shorter record is left as it is.
    if (offset + sizeof(uint32_t) > event->GetDataSize())
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(event->GetData()) + offset;
    uint32_t value;
    // Copied out and back because the bytes are reached by offset, with no typed object to read
    // through.
    std::memcpy(&value, bytes, sizeof value);
    if (value == from)
        std::memcpy(bytes, &to, sizeof to);
}

// The kind is compared along with the number, so a province numbered 72 is not taken for country
// 72.
bool IsCountry(const CQZID& id, const CQZID& country)
{
    return id.type == country.type && id.number == country.number;
}

} // namespace

void ReDirectEvents(CQZEvent* event)
{
    if (event == nullptr)
        return;
    const CQZID& annexed = CQZCountry::_FromCountry;
    // The event is not removed, only left without a target. Being the sender is enough, so what
    // the annexed country sent to others loses its target too.
    if (IsCountry(event->GetTarget(), annexed) || IsCountry(event->GetSender(), annexed))
        event->SetTarget(NOID);
}

void ReDirectEvents2(CQZEvent* event)
{
    if (event == nullptr)
        return;
    const CQZID& from = CQZCountry::_FromCountry2;
    const CQZID& to = CQZCountry::_ToCountry2;
    // Only the target is replaced; the sender keeps the old identity.
    if (IsCountry(event->GetTarget(), from))
        event->SetTarget(to);
    const CQZEvtType code = event->GetType();
    const FieldList list = CountryFieldsOf(code);
    for (int i = 0; i < list.count; ++i)
        Renumber(event, list.fields[i], from.number, to.number);
    if (code == CQZEVT_PROVBATTLEWON || code == CQZEVT_PROVSIEGEWON) {
        // The count itself must lie inside the record before it can be read.
        if (kBeatenCount + sizeof(uint16_t) > event->GetDataSize())
            return;
        uint16_t count;
        std::memcpy(&count, reinterpret_cast<unsigned char*>(event->GetData()) + kBeatenCount,
                    sizeof count);
        // Renumber checks each entry against the record's size, so a count larger than the record
        // holds changes nothing beyond its end.
        for (std::size_t i = 0; i < count; ++i)
            Renumber(event, kBeatenCountries + i * sizeof(CQZCountryID), from.number, to.number);
    }
}
