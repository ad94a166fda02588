/*
 * Judges, on the host alone, the requests of players and of the computer, and turns those that
 * pass into events that are carried out. Update hands the event to Judge, which switches on its
 * code, finds the objects named in its record, tests whether the sender may act for the country
 * concerned and then tests the rules of the game. An accepted request goes on as a newly built
 * event or, through SendSame, as a copy of the request addressed to the object concerned. A
 * refused one comes back as a reason, which Drop prints. What SendSame learns about event classes
 * and the months of logged growth refusals are kept between requests.
 */
#include "world/investment_server.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/trace_notes.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_factory.h"
#include "events/int_event.h"
#include "events/kept_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "net/network.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/technology.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace {

constexpr CQZEvtType Code(int code)
{
    return static_cast<CQZEvtType>(code);
}

// These four are the highest valid numbers and are compared inclusively, whereas kProvinceCount,
// kAreaCount and the division and brigade counts are exclusive bounds.
constexpr int kLastCountry = 295;
constexpr int kLastGood = 48;
constexpr int kLastFactoryType = 49;
constexpr int kLastWorkforce = 9;

// Only reports. The dropping itself consists in Judge having returned before it sent anything.
void Drop(const CQZEvent& event, const char* why)
{
    std::fprintf(stderr, "Investment server drops request %d from player %d: %s\n",
                 static_cast<int>(event.GetType()), event._nOriginPlayer, why);
}

// The refusal of a building's growth, which the server logs once per state and month.
const char* const kMayNotGrow = "the building may not grow";

// The host's own requests: its player's, the AI's and those of the steps every machine runs.
bool FromHost(const CQZEvent& event)
{
    // Without a connection there is no other machine, so whatever the origin player says, the
    // request counts as the host's.
    if (!CNetwork::IsConnected())
        return true;
    // The local player is the host here because Update turns away every machine that is not the
    // host.
    return event._nOriginPlayer == CNetwork::GetLocalPlayer();
}

bool MayActFor(const CQZEvent& event, int32_t country)
{
    // The test for a positive number keeps 0, which stands for no country, from matching a
    // player's country. Only the host may therefore act where a building has no owner.
    return FromHost(event) ||
           (country > 0 && CNetwork::GetPlayerCountry(event._nOriginPlayer) == country);
}

CQZCountry* CountryNumbered(int32_t number)
{
    // Number 0 is refused as well as 296 and above, so a number from a request can be passed in
    // untested. The answer may be null and callers must test it.
    return number >= 1 && number <= kLastCountry ? CQZCountry::_pCountry[number] : nullptr;
}

CQZCountry* CountryOf(const CQZID& id)
{
    // The kind is tested first, since the same number under another kind would name a different
    // object.
    return id.type == kCountryKind ? CountryNumbered(static_cast<int32_t>(id.number)) : nullptr;
}

// Why a request acting for the country is dropped, or null when it may go on.
const char* RefuseFor(const CQZEvent& event, const CQZCountry* country)
{
    // The null test must come first because the next one asks the country for its number. Callers
    // rely on it too: once this answers null, they use the country without testing it again.
    if (country == nullptr)
        return "no such country";
    if (!MayActFor(event, country->GetNumber()))
        return "not its country";
    return nullptr;
}

CProvince* ProvinceNumbered(int number)
{
    // Province 0 is refused, which ClaimArea uses when it has taken nothing.
    return number >= 1 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

CQZID CountryID(int32_t number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

template <class T>
T* Dynamic(const CQZID& id)
{
    // An id without an object and an id of an object of another class both give null, so one null
    // test at the caller covers the two.
    return dynamic_cast<T*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

// Why an order of a division the country may not build is dropped, or null.
const char* RefuseDevelopment(const CQZCountry& country, TARQDivisionType type,
                              TARQDivisionExtra extra)
{
    // The range test stands before the call so that a number outside the division types never
    // reaches the country's own test.
    if (type < 0 || type >= kDivisionTypes || !country.IsDivisionTypeAllowed(type))
        return "a division type the country may not build";
    if (extra < 0 || extra >= kBrigadeTypes)
        return "no such brigade";
    // The range of extra was settled above, so it can index _bAllowedBrigade here. EXTRA_NONE
    // skips this test, as a division without a brigade needs no permission for one.
    if (extra != EXTRA_NONE &&
        (!country._bAllowedBrigade[extra] || !CQZCountry::CanAttach(extra, type)))
        return "a brigade the country may not attach";
    return nullptr;
}

// Today plus the build days of the type's and the brigade's templates and upgrades; tomorrow
// at the earliest.
CDate DevelopmentDate(const CQZCountry& country, TARQDivisionType type, int model,
                      TARQDivisionExtra extra)
{
    int days = 0;
    // A part that is not found counts for no days. With a type of 30 days, a brigade of 10 and no
    // upgrades the sum is 40; with no part found it is 0, which the maximum below raises to 1.
    for (const CDivisionTemplate* part :
         {CQZCountry::FindTemplate(type, model), country.FindUpgradeTemplate(type),
          country.FindExtra(extra), country.FindUpgradeExtra(extra)})
        if (part != nullptr)
            days += part->_nBuildTime;
    const CDate* current = CQZGame::GetCurrentDate();
    const CDate today = current != nullptr ? *current : CDate();
    CDate date = today;
    // AddDays changes the date in place, so it works on a copy and the game's current date stays
    // as it is.
    date.AddDays(std::max(days, 1));
    return date;
}

bool Share(float value)
{
    // Written as two positive comparisons, so a value that is not a number fails them and is
    // refused.
    return value >= 0.0f && value <= 1.0f;
}

// An answer of the class with its record held in the event, to be overwritten whole.
template <class Event>
Event* Blank();

// The general template has no body, so using SendSame with a class that lacks a specialisation
// here fails at link time. The zeros and empty ids in these are mere placeholders, which SendSame
// overwrites with the request's record.
template <>
CQZProvinceProjectEvent* Blank()
{
    return new CKeptEvent<CQZProvinceProjectEvent>(CQZEvtType{}, NOID, NOID, CQZProvinceProject{},
                                                   0, false);
}
template <>
CQZPriceEvent* Blank()
{
    const float none[52] = {};
    return new CKeptEvent<CQZPriceEvent>(CQZEvtType{}, NOID, NOID, none);
}
template <>
CQZCreditPercentageEvent* Blank()
{
    return new CKeptEvent<CQZCreditPercentageEvent>(CQZEvtType{}, NOID, 0, 0, 0, 0, 0);
}
template <>
CQZDevelopmentEvent* Blank()
{
    return new CKeptEvent<CQZDevelopmentEvent>(CQZEvtType{}, NOID, NOID, NOID, TARQDivisionType{},
                                               TARQDivisionExtra{}, 0, CDate(), "", 0,
                                               QZCultureType{}, QZDivisionQuality{});
}
template <>
CQZDeployDevelopmentEvent* Blank()
{
    return new CKeptEvent<CQZDeployDevelopmentEvent>(CQZEvtType{}, NOID, NOID, DynamicID{},
                                                     DynamicID{}, DynamicID{}, 0);
}
template <>
CQZPopEvent* Blank()
{
    return new CKeptEvent<CQZPopEvent>(CQZEvtType{}, NOID, DynamicID{}, DynamicID{});
}
template <>
CQZIntBoolBoolEvent* Blank()
{
    return new CKeptEvent<CQZIntBoolBoolEvent>(CQZEvtType{}, NOID, 0, false, false);
}
template <>
CQZIntBoolEvent* Blank()
{
    return new CKeptEvent<CQZIntBoolEvent>(CQZEvtType{}, NOID, 0, false);
}
template <>
CQZConvertSpecificPopEvent* Blank()
{
    return new CKeptEvent<CQZConvertSpecificPopEvent>(CQZEvtType{}, NOID, DynamicID{}, DynamicID{},
                                                      QZWorkforceType{}, false);
}
template <>
CQZSplitPopEvent* Blank()
{
    return new CKeptEvent<CQZSplitPopEvent>(CQZEvtType{}, NOID, DynamicID{}, DynamicID{});
}
template <>
CQZTradeDealEvent* Blank()
{
    return new CKeptEvent<CQZTradeDealEvent>(CQZEvtType{}, NOID, NOID, CQZResource{}, false, 0, 0,
                                             0);
}
template <>
CQZProjectEvent* Blank()
{
    return new CKeptEvent<CQZProjectEvent>(CQZEvtType{}, NOID, NOID, NOID);
}
template <>
CQZStartProjectEvent* Blank()
{
    return new CKeptEvent<CQZStartProjectEvent>(CQZEvtType{}, NOID, NOID, NOID, DynamicID{}, false);
}

// Per code, whether the network builds the request's own class from its copy: then the same
// record in an answer made here is that copy. Learnt from the first request of the code.
enum class NetClass : uint8_t {
    // Must stay the first value: the zero-filled gNetClass below starts with every code in this
    // state.
    Unknown,
    Own,
    // Requests of such a code keep going through the network copy, since a plain copy of the
    // record would give an object of a different class.
    Other
};
// Indexed by event code, with one slot more than kLastEventType so that the last code fits. An
// entry is set once and never reset.
NetClass gNetClass[kLastEventType + 1] = {};

// The request's own class and values, addressed to the object concerned, as the network
// would rebuild it from its copy.
template <class Event>
void SendSame(Event& request, const CQZID& target)
{
    const int32_t code = request.GetType();
    // typeid compares the exact class, where a dynamic_cast would also accept a derived one. A
    // request of some other derived class must take the long way below, because Blank would make
    // an event of the base class and lose the difference.
    const bool own =
        typeid(request) == typeid(Event) || typeid(request) == typeid(CKeptEvent<Event>);
    const bool known = code >= 0 && code <= kLastEventType;
    // The short way: no network copy is made once the code is known to come back as its own class.
    if (own && known && gNetClass[code] == NetClass::Own) {
        Event* same = Blank<Event>();
        // Copies the record as Judge left it, so a flag it cleared or a date it set travels along.
        // Those changes must therefore be made before SendSame is called.
        std::memcpy(static_cast<void*>(same->GetRecord()), request.GetRecord(),
                    sizeof(*request.GetRecord()));
        same->SetTarget(target);
        ProcessGlobalEvent(same);
        return;
    }
    // One copy serves every request (its block is kept); it is read up before the new event is
    // processed, so a request made while that runs may take it again.
    static CQZNetEvent copy(&request);
    // The constructor runs on the first call only, so the copy is refilled here for each request.
    // As a static in a template, there is one such copy for each Event class.
    copy.ConvertFrom(&request);
    CQZEvent* same = HandleNetEvents(&copy);
    if (same == nullptr)
        return;
    // Learnt only from a request of the exact class and only once. The first request of a code
    // thus passes through the network copy, and later ones take the short way if the rebuilt event
    // was a plain Event.
    if (own && known && gNetClass[code] == NetClass::Unknown)
        gNetClass[code] = typeid(*same) == typeid(Event) ? NetClass::Own : NetClass::Other;
    // Set before processing, so that the event goes to the object concerned and not to wherever
    // the request was addressed.
    same->SetTarget(target);
    ProcessGlobalEvent(same);
}

CPrice PriceOf(const CQZRecordPrice& record)
{
    CPrice price;
    price._vCash = record.values[0];
    price._vManpower = record.values[1];
    price._vLeadership = record.values[2];
    // Goods follow the three leading values, so good 0 is read from values[3] and good 1 from
    // values[4].
    for (int good = 0; good < kPriceGoods; ++good)
        price._vGoods[good] = record.values[3 + good];
    return price;
}

template <class T>
T* As(CQZEvent* event)
{
    // Gives null for an event of another class. Judge depends on this to refuse a request whose
    // code and class do not belong together.
    return dynamic_cast<T*>(event);
}

// The same for a request of either class.
template <class First, class Second>
void SendSameOf(CQZEvent& request, const CQZID& target)
{
    // First is tried before Second, which decides for an event that fits both. An event of neither
    // class is sent nowhere, so the callers establish beforehand that one of them fits.
    if (auto* first = As<First>(&request))
        SendSame(*first, target);
    else if (auto* second = As<Second>(&request))
        SendSame(*second, target);
}

// Gives the country the unowned provinces of an area, then prestige for them and, where a whole
// state was taken, the claim to the colony. It tests neither the area's range nor the right to
// claim it: Judge must have done both.
void ClaimArea(CQZCountry& country, int area)
{
    const CQZID target = country.GetID();
    int taken = 0;
    int first = 0;
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* province = ProvinceNumbered(number);
        // Provinces that already have an owner are passed over and do not count towards the
        // prestige or the size of the state.
        if (province == nullptr || province->_nOwner != 0)
            continue;
        ProcessGlobalEvent(new CKeptEvent<CQZProvEvent>(CQZEVT_PROVCHANGEOWNER, target, number));
        ProcessGlobalEvent(new CKeptEvent<CQZProvEvent>(CQZEVT_PROVCHANGECONTROL, target, number));
        // The first province taken is remembered because it stands for the state in the colony
        // claim below.
        if (taken++ == 0)
            first = number;
    }
    // Ten for each province taken and ten for the claim itself: three provinces give 40.
    ProcessGlobalEvent(new CKeptEvent<CQZResourceEvent>(
        CQZEVT_ADD_PRESTIGE, target, 10.0f * static_cast<float>(taken) + 10.0f, true));
    const CProvince* head = ProvinceNumbered(first);
    // The claim is sent only if the number taken equals the size of the first province's state. In
    // a state of four, taking three leaves it out. With nothing taken, head is null.
    if (taken > 0 && head != nullptr && head->_pState != nullptr &&
        head->_pState->GetSize() == taken)
        ProcessGlobalEvent(new CKeptEvent<CQZProvEvent>(CQZEVT_CLAIM_COLONY, target, first));
}

// One request; answers why it was dropped, or null once it is executed.
const char* Judge(CQZEvent* event)
{
    // The cases share one order: cast the event, find the objects, test the sender, test the
    // rules, send. Every refusal returns before anything is sent, though the request's own record
    // may by then have had a flag cleared.
    const bool host = FromHost(*event);
    const int code = static_cast<int>(event->GetType());
    switch (code) {
    case 105: {
        auto* e = As<CQZReinforceDivisionEvent>(event);
        CDivision* division = e != nullptr ? Dynamic<CDivision>(e->GetRecord()->division) : nullptr;
        CQZCountry* country = division != nullptr ? division->GetCountry() : nullptr;
        if (country == nullptr)
            return "no such division";
        if (!MayActFor(*event, country->GetNumber()))
            return "not its division";
        // The amount is the country's own manpower, read here, and not a figure from the request.
        ProcessGlobalEvent(new CKeptEvent<CQZReinforceDivisionEvent>(
            CQZEVT_REINFORCE_DIVISION, country->GetID(), division->GetID(), country->_vManpower));
        return nullptr;
    }
    case 106: {
        auto* e = As<CQZProvinceProjectEvent>(event);
        if (e == nullptr)
            return "malformed";
        auto* r = e->GetRecord();
        CProvince* province = r->province.type == kProvinceKind
                                  ? ProvinceNumbered(static_cast<int>(r->province.number))
                                  : nullptr;
        CQZCountry* country = CountryNumbered(r->country32);
        if (province == nullptr || country == nullptr)
            return "province or country out of range";
        if (!MayActFor(*event, country->GetNumber()))
            return "not its country";
        if (r->project20 < 0 || r->project20 >= PP_NONE)
            return "no such project";
        // Only the host may set this flag. It must be cleared before the test below, which takes
        // it as an argument, and before SendSame copies the record.
        if (!host)
            r->flag36 = 0;
        // One project at a time for each province: of two requests for the same one, the second is
        // refused once the first is under way.
        if (province->_pProject != nullptr)
            return "a project is under way";
        if (!country->CanStartProvinceProject(r->project20, province->GetNumber(), true,
                                              r->flag36 != 0, true))
            return "the project may not start";
        SendSame(*e, province->GetID());
        return nullptr;
    }
    case 136: {
        auto* e = As<CQZInvestmentEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        if (const char* refused =
                RefuseFor(*event, r != nullptr ? CountryNumbered(r->country20) : nullptr))
            return refused;
        // Each share is tested by itself as well as in the sum, since 1.5, -0.5, 0 and 0 would
        // also add up to 1. With the sum's small tolerance for rounding, 0.4, 0.3, 0.2 and 0.1
        // pass, while 0.5, 0.3, 0.2 and 0.1 make 1.1 and are refused.
        if (!Share(r->float24) || !Share(r->float28) || !Share(r->float32) || !Share(r->float36))
            return "share out of range";
        // The four divide the whole investment: shares adding up to less would leave part of
        // it unspent, more would spend money the country does not have.
        if (std::fabs(r->float24 + r->float28 + r->float32 + r->float36 - 1.0f) > 0.001f)
            return "shares do not add up to 1";
        ProcessGlobalEvent(new CKeptEvent<CQZInvestmentEvent>(
            CQZEVT_INVESTMENT_CHANGE, CountryID(r->country20), r->country20, r->float24, r->float28,
            r->float32, r->float36));
        return nullptr;
    }
    case 141: {
        auto* e = As<CQZColonyEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryOf(r->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // Must come before ClaimArea, which uses the number as an index into the table of areas.
        if (r->area28 < 0 || r->area28 >= kAreaCount)
            return "area out of range";
        if (!country->CanWeClaimColony(r->area28))
            return "the area may not be claimed";
        ClaimArea(*country, r->area28);
        return nullptr;
    }
    case 150:
    case 151:
    case 152: {
        auto* e = As<CQZIdentityEvent>(event);
        CBuilding* building = e != nullptr ? Dynamic<CBuilding>(e->GetRecord()->id20) : nullptr;
        if (building == nullptr || building->_pOwner == nullptr)
            return "no such building";
        // The owner is read from the building and not from the request, so naming another
        // country's building does not help the sender. The same holds for developments and
        // technology projects below.
        if (!MayActFor(*event, building->_pOwner->GetNumber()))
            return "not its building";
        ProcessGlobalEvent(new CKeptEvent<CQZIdentityEvent>(Code(code), building->_pOwner->GetID(),
                                                            building->GetID()));
        return nullptr;
    }
    case 162: {
        auto* e = As<CQZLoanEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        if (const char* refused =
                RefuseFor(*event, r != nullptr ? CountryNumbered(r->country20) : nullptr))
            return refused;
        ProcessGlobalEvent(new CKeptEvent<CQZLoanEvent>(CQZEVT_SET_TARIFF, CountryID(r->country20),
                                                        r->country20, r->float24));
        return nullptr;
    }
    case 163: {
        auto* e = As<CQZMaintenanceEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        if (const char* refused =
                RefuseFor(*event, r != nullptr ? CountryNumbered(r->country20) : nullptr))
            return refused;
        // Unlike the investment shares, these two are independent of each other: 1 and 1 pass.
        if (!Share(r->float24) || !Share(r->float28))
            return "share out of range";
        ProcessGlobalEvent(new CKeptEvent<CQZMaintenanceEvent>(
            CQZEVT_SET_MAINTENANCE, CountryID(r->country20), r->country20, r->float24, r->float28));
        return nullptr;
    }
    case 165:
    case 429: {
        auto* e = As<CQZPriceEvent>(event);
        CQZCountry* country = e != nullptr ? CountryOf(e->GetRecord()->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // Only code 165 is held against the world market's pools. Code 429 carries the same record
        // but skips this test.
        if (code == 165 && !PriceOf(e->GetRecord()->price).CanGetFromWorldMarket())
            return "beyond the world market's pools";
        SendSame(*e, country->GetID());
        return nullptr;
    }
    case 228: {
        auto* e = As<CQZCreditPercentageEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        if (const char* refused =
                RefuseFor(*event, r != nullptr ? CountryNumbered(r->country20) : nullptr))
            return refused;
        SendSame(*e, CountryID(r->country20));
        return nullptr;
    }
    case 280: {
        auto* d = As<CQZDevelopmentEvent>(event);
        auto* r = d != nullptr ? d->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryOf(r->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // Another machine's order is checked and dated from the templates, whatever it put
        // there; the host's own (its player's, the computer's, scripted history's) stand as
        // made, since history may give what the country could not build itself.
        if (!FromHost(*event)) {
            // Comes before the date is worked out, so that DevelopmentDate sees only a type and a
            // brigade that passed the range tests.
            if (const char* refused =
                    RefuseDevelopment(*country, r->divisionType36, r->divisionExtra40))
                return refused;
            // Writes over the date in the request's record, which SendSame then copies into the
            // answer.
            r->date56.Set(
                DevelopmentDate(*country, r->divisionType36, r->int128, r->divisionExtra40));
        }
        SendSame(*d, country->GetID());
        return nullptr;
    }
    case 281: {
        auto* p = As<CQZDeployDevelopmentEvent>(event);
        auto* r = p != nullptr ? p->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryOf(r->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        CDevelopment* development = Dynamic<CDevelopment>(r->id28);
        // RefuseFor has vouched only for the country named in the record. This ties the
        // development to that same country.
        if (development == nullptr || development->_pCountry != country)
            return "not its development";
        if (!development->IsFinished())
            return "the development is not finished";
        // The test may fill in a missing home province: only the handlers every machine runs
        // may change the development.
        const int32_t home = development->_nLocation;
        const bool legal = country->IsLegalDeployment(development, r->int52);
        // Put back before the answer is looked at, so that the refusal and the acceptance both
        // leave the development unchanged.
        development->_nLocation = home;
        if (!legal)
            return "not a legal place for the development";
        SendSame(*p, country->GetID());
        return nullptr;
    }
    case 284: {
        auto* p = As<CQZDeployDevelopmentEvent>(event);
        CQZCountry* country = p != nullptr ? CountryOf(p->GetRecord()->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        SendSame(*p, country->GetID());
        return nullptr;
    }
    case 282:
    case 427: {
        auto* e = As<CQZIdentityEvent>(event);
        CDevelopment* development =
            e != nullptr ? Dynamic<CDevelopment>(e->GetRecord()->id20) : nullptr;
        if (development == nullptr || development->_pCountry == nullptr)
            return "no such development";
        if (!MayActFor(*event, development->_pCountry->GetNumber()))
            return "not its development";
        ProcessGlobalEvent(new CKeptEvent<CQZIdentityEvent>(
            Code(code), development->_pCountry->GetID(), development->GetID()));
        return nullptr;
    }
    case 286:
    case 287: {
        auto* e = As<CQZPopEvent>(event);
        CBuilding* building = e != nullptr ? Dynamic<CBuilding>(e->GetRecord()->id20) : nullptr;
        CPop* pop = e != nullptr ? Dynamic<CPop>(e->GetRecord()->id28) : nullptr;
        if (building == nullptr || pop == nullptr)
            return "no such building or pop";
        // A building without an owner passes 0, which MayActFor grants to the host alone.
        if (!MayActFor(*event, building->_pOwner != nullptr ? building->_pOwner->GetNumber() : 0))
            return "not its building";
        // Code 286 needs a pop without an employer, and 287 one employed in this very building. A
        // pop that changes its workplace must therefore leave with 287 before it can join with
        // 286.
        if (code == 286 && pop->_pEmployer != nullptr)
            return "the pop works elsewhere";
        if (code == 287 && pop->_pEmployer != building)
            return "the pop does not work there";
        ProcessGlobalEvent(new CKeptEvent<CQZPopEvent>(Code(code), building->GetID(),
                                                       building->GetID(), pop->GetID()));
        return nullptr;
    }
    case 288:
    case 290: {
        auto* e = As<CQZBuildingEvent>(event);
        if (e == nullptr)
            return "malformed";
        auto* r = e->GetRecord();
        CProvince* province = ProvinceNumbered(r->int32);
        CQZCountry* owner = province != nullptr ? CountryNumbered(province->_nOwner) : nullptr;
        // The owner is null for a missing province too, so past this line both may be used.
        if (owner == nullptr)
            return "no owned province";
        if (!MayActFor(*event, owner->GetNumber()))
            return "not its province";
        // These tests are for code 288 alone; 290 needs only a province whose owner the sender may
        // act for.
        if (code == 288) {
            if (r->building28 < 0 || r->building28 > kLastFactoryType)
                return "building type out of range";
            // Only the steps every machine runs build free; the host has sent its own.
            if (!host && r->flag36 != 0)
                return "a client's copy of a free building";
            // A copy of a building every machine orders arrives after the host's own.
            if (CQZDynamicObject::GetObjectFromID(DynamicID(r->id20)) != nullptr)
                return "the building exists";
            // The country's own rules come last, after the type is known to be in range and the id
            // to be free.
            if (!owner->CanBuildFactory(r->building28, province->GetNumber()))
                return "the building may not be built";
        }
        // True only for a free building of the host's under code 288. Any other request goes on
        // with false, whatever its record says.
        const bool flag = code == 288 && host && r->flag36 != 0;
        ProcessGlobalEvent(new CKeptEvent<CQZBuildingEvent>(Code(code), owner->GetID(),
                                                            DynamicID(r->id20), r->building28,
                                                            province->GetNumber(), flag));
        return nullptr;
    }
    case 291: {
        auto* e = As<CQZTaxEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        if (const char* refused =
                RefuseFor(*event, r != nullptr ? CountryNumbered(r->country20) : nullptr))
            return refused;
        ProcessGlobalEvent(new CKeptEvent<CQZTaxEvent>(CQZEVT_CHANGE_TAX, CountryID(r->country20),
                                                       r->country20, r->float24, r->float28,
                                                       r->float32));
        return nullptr;
    }
    case 292: {
        auto* e = As<CQZPopEvent>(event);
        CBuilding* building = e != nullptr ? Dynamic<CBuilding>(e->GetRecord()->id20) : nullptr;
        if (building == nullptr || building->_pOwner == nullptr)
            return "no such building";
        if (!MayActFor(*event, building->_pOwner->GetNumber()))
            return "not its building";
        // Must return this constant and not an equal text, because Update recognises the refusal
        // by comparing pointers.
        if (!building->_pOwner->CanExpandFactory(building))
            return kMayNotGrow;
        SendSame(*e, building->GetID());
        return nullptr;
    }
    case 293:
    case 294: {
        int number = 0;
        // Both point into the request's own record, so that clearing them below also changes what
        // SendSameOf copies.
        uint8_t* instant = nullptr;
        uint8_t* free = nullptr;
        // Code 293 is tried with two flags first and falls back to the class with one; 294 goes
        // straight to the latter.
        if (auto* rail = code == 293 ? As<CQZIntBoolBoolEvent>(event) : nullptr) {
            number = rail->GetRecord()->int20;
            instant = &rail->GetRecord()->flag24;
            free = &rail->GetRecord()->flag25;
        } else if (auto* base = As<CQZIntBoolEvent>(event)) {
            // The naval base, and the base edition's railroad with its one flag.
            number = base->GetRecord()->int20;
            instant = &base->GetRecord()->flag24;
            // With a single flag both pointers share it, so clearing or reading either means the
            // same byte.
            free = instant;
        } else {
            return "malformed";
        }
        CProvince* province = ProvinceNumbered(number);
        if (province == nullptr)
            return "province out of range";
        // The right to order the works belongs to the province's controller, while the rules
        // further down are asked of its owner. In a province held by another country the two
        // differ.
        if (!MayActFor(*event, province->_nController))
            return "not its province";
        // Cleared before the tests, which take the second flag as an argument.
        if (!host)
            *instant = *free = 0;
        CQZCountry* owner = CountryNumbered(province->_nOwner);
        // A province without an owner has no country to ask, so the works are refused there.
        const bool may = owner != nullptr &&
                         (code == 293 ? owner->CanExpandRailroad(*province, true, *free != 0)
                                      : owner->CanExpandNavalBase(*province, true, *free != 0));
        if (!may)
            return "the works may not start";
        SendSameOf<CQZIntBoolBoolEvent, CQZIntBoolEvent>(*event, province->GetID());
        return nullptr;
    }
    case 295:
    case 296: {
        auto* e = As<CQZLoanEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryNumbered(r->country20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // Code 295 takes up a loan and 296 pays one back, so each asks a different question of the
        // country.
        if (code == 295 ? !country->CanGetLoan() : !country->CanPayLoan())
            return "the loan is refused";
        ProcessGlobalEvent(
            new CKeptEvent<CQZLoanEvent>(Code(code), country->GetID(), r->country20, r->float24));
        return nullptr;
    }
    case 333:
    case 456: {
        CPop* pop = nullptr;
        CQZCountry* country = nullptr;
        auto* convert = As<CQZConvertSpecificPopEvent>(event);
        auto* split = As<CQZSplitPopEvent>(event);
        // The pop first, the country second, as the country's handler reads them.
        if (convert != nullptr) {
            pop = Dynamic<CPop>(convert->GetRecord()->id20);
            country = CountryOf(convert->GetRecord()->id28);
        } else if (split != nullptr) {
            pop = Dynamic<CPop>(split->GetRecord()->id20);
            country = CountryOf(split->GetRecord()->id28);
        }
        // One test covers an event of neither class as well, as pop and country then keep their
        // null. Past it, the pop's province can be read.
        if (country == nullptr || pop == nullptr || pop->_pProvince == nullptr)
            return "no such country or pop";
        const int32_t owner = pop->_pProvince->_nOwner;
        // The sender must be allowed to act for the owner of the province in which the pop lives,
        // not merely for the country named in the request.
        if (!MayActFor(*event, owner))
            return "not its pop";
        // Only a conversion has a workforce and a flag to test. A split goes on after the tests
        // above.
        if (convert != nullptr) {
            auto* r = convert->GetRecord();
            if (r->workforce36 < 0 || r->workforce36 > kLastWorkforce)
                return "workforce out of range";
            // The flag is the host's alone, and is cleared before CanConvertPop weighs it.
            if (!host)
                r->flag40 = 0;
            if (!country->CanConvertPop(pop, r->workforce36, *pop->_pProvince, r->flag40 != 0))
                return "the conversion is refused";
        }
        SendSameOf<CQZConvertSpecificPopEvent, CQZSplitPopEvent>(*event, country->GetID());
        return nullptr;
    }
    case 334: {
        auto* e = As<CQZConvoyEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryNumbered(r->country20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        if (!country->CanAddShipsToConvoy(r->float24, r->float28))
            return "no ships to add";
        // This event's constructor takes no code, unlike the others built here.
        ProcessGlobalEvent(
            new CKeptEvent<CQZConvoyEvent>(country->GetID(), r->country20, r->float24, r->float28));
        return nullptr;
    }
    case 360:
    case 361:
    case 362:
    case 363: {
        auto* e = As<CQZCountryEvent>(event);
        auto* r = e != nullptr ? e->GetRecord() : nullptr;
        CQZCountry* country = r != nullptr ? CountryNumbered(r->country20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // The last branch stands for 363 without naming it, so a further code added to these
        // labels would be asked CanDeMobilize.
        const bool may = code == 360   ? country->CanIncreaseMobilization()
                         : code == 361 ? country->CanDecreaseMobilization()
                         : code == 362 ? country->CanMobilize()
                                       : country->CanDeMobilize();
        if (!may)
            return "the mobilisation is refused";
        // Goes through PostGlobalEvent, as the grant of statehood does. The other cases use
        // ProcessGlobalEvent, directly or by way of SendSame.
        PostGlobalEvent(
            new CKeptEvent<CQZCountryEvent>(Code(code), country->GetID(), r->country20, true));
        return nullptr;
    }
    case 416: {
        auto* e = As<CQZIntEvent>(event);
        CProvince* province = e != nullptr ? ProvinceNumbered(e->GetValue()) : nullptr;
        CQZCountry* owner = province != nullptr ? CountryNumbered(province->_nOwner) : nullptr;
        // The owner is tested first because it is also null when the province is, which makes
        // reading the province's state possible in the rest of the line.
        if (owner == nullptr || province->_pState == nullptr || !province->_pState->_bColony)
            return "no colony state";
        if (!MayActFor(*event, owner->GetNumber()))
            return "not its province";
        if (!owner->CanGrantStatehood(*province))
            return "statehood is refused";
        PostGlobalEvent(new CKeptEvent<CQZIntEvent>(CQZEVT_GRANT_STATEHOOD, owner->GetID(),
                                                    province->GetNumber()));
        return nullptr;
    }
    case 428: {
        auto* e = As<CQZTradeDealEvent>(event);
        CQZCountry* country = e != nullptr ? CountryOf(e->GetRecord()->id20) : nullptr;
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        // Both ends are included: 0 and 48 pass, 49 is refused.
        if (e->GetRecord()->resource28 < 0 || e->GetRecord()->resource28 > kLastGood)
            return "good out of range";
        SendSame(*e, country->GetID());
        return nullptr;
    }
    case 430:
    case 431: {
        CQZCountry* country = nullptr;
        // The class must fit the code. If it does not, country stays null and RefuseFor answers
        // "no such country".
        if (auto* p = code == 430 ? As<CQZProjectEvent>(event) : nullptr)
            country = CountryOf(p->GetRecord()->id20);
        auto* start = code == 431 ? As<CQZStartProjectEvent>(event) : nullptr;
        if (start != nullptr)
            country = CountryOf(start->GetRecord()->id20);
        if (const char* refused = RefuseFor(*event, country))
            return refused;
        if (start != nullptr) {
            // Technologies are looked up through CIdentity by their plain id, and not with
            // Dynamic, which searches by DynamicID.
            const auto* technology = dynamic_cast<const CTechnologyObject*>(
                CIdentity::GetObjectFromID(start->GetRecord()->id28));
            // Only status 0 for this country lets a project start; every other status is refused.
            if (technology == nullptr || technology->GetStatus(country) != 0)
                return "the technology is not available";
        }
        SendSameOf<CQZProjectEvent, CQZStartProjectEvent>(*event, country->GetID());
        return nullptr;
    }
    case 432: {
        auto* e = As<CQZIdentityEvent>(event);
        auto* project = e != nullptr ? Dynamic<CTechnologyProject>(e->GetRecord()->id20) : nullptr;
        if (project == nullptr || project->_pCountry == nullptr)
            return "no such project";
        if (!MayActFor(*event, project->_pCountry->GetNumber()))
            return "not its project";
        ProcessGlobalEvent(new CKeptEvent<CQZIdentityEvent>(
            CQZEVT_CANCEL_PROJECT, project->_pCountry->GetID(), project->GetID()));
        return nullptr;
    }
    default:
        // A code without a case is not refused: null means that nothing is logged, and nothing is
        // sent either.
        return nullptr;
    }
}

} // namespace

CQZInvestmentServer::CQZInvestmentServer()
{
    TraceNote("investment server");
}

CQZInvestmentServer::~CQZInvestmentServer()
{
    TraceNote("~investment server");
}

CQZReturnType CQZInvestmentServer::Update(CQZEvent* event)
{
    // Machines other than the host leave the request alone and log nothing.
    if (event == nullptr || !CQZGame::IsHost())
        return 0;
    if (const char* why = Judge(event))
        if (why != kMayNotGrow || LogGrowthRefusal(*event))
            Drop(*event, why);
    return 0;
}

// Answers whether this refusal should be logged and, if so, remembers the month for its state.
// Calling it twice for the same refusal would therefore give true and then false.
bool CQZInvestmentServer::LogGrowthRefusal(CQZEvent& event)
{
    const auto* e = As<CQZPopEvent>(&event);
    const CBuilding* building = e != nullptr ? Dynamic<CBuilding>(e->GetRecord()->id20) : nullptr;
    const CDate* today = CQZGame::GetCurrentDate();
    // Without a building or a date there is no state or month to go by, so the refusal is logged
    // each time.
    if (building == nullptr || today == nullptr)
        return true;
    const CProvince* province = ProvinceNumbered(building->_nLocation);
    // The state's capital stands for the state, so refusals for two buildings in one state share
    // an entry. Without a state the building's own location is the key.
    const int state = province != nullptr && province->_pState != nullptr
                          ? province->_pState->GetCapital()
                          : building->_nLocation;
    // Counts months across years, so that March of one year differs from March of the next: year
    // 1850 and month 3 give 22203, a year later 22215.
    const int month = today->year * 12 + today->month;
    // try_emplace inserts only if the state has no entry yet. A new state is logged at once, a
    // known one only if its stored month differs.
    const auto [at, first] = _GrowthRefusals.try_emplace(state, month);
    if (!first && at->second == month)
        return false;
    // Replaces the old month, so the map keeps one entry for each state however long the game
    // runs.
    at->second = month;
    return true;
}
