/*
 * Turns leader requests that reach the host into game events, and supplies the random names new
 * leaders get. Update checks who sent a request for a new or replacement leader and passes it to
 * its handler. CreateNewLeader prefers a historical leader from the country's table and otherwise
 * makes a random one; either way it posts an arrival, which comes back through Update to
 * handleArrive and ends in activation. The name lists are shared static state, so
 * ParseRandomLeaderNames has to run before names are drawn from them.
 */
#include "military/leader_server.h"

#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "engine/trace_notes.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/leader.h"
#include "military/name_base.h"
#include "net/network.h"
#include "script/excel_parse.h"
#include "world/price.h"

#include <cstdlib>
#include <memory>

// Indexed directly by country number, with one list for each number below kCountryCount.
CQZNameBase* CQZLeaderServer::_NameBase = new CQZNameBase[kCountryCount];

namespace {

// A request names a country: only the host's player or that country's may make it.
bool MayActFor(const CQZEvent* event, CQZCountryID country)
{
    // Without a connection there is no other player to check against, so the request passes.
    if (!CNetwork::IsConnected() || event->_nOriginPlayer == CNetwork::GetLocalPlayer())
        return true;
    return CNetwork::GetPlayerCountry(event->_nOriginPlayer) == country;
}

const CQZID CountryID(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// Gives a default-constructed date while the game has no current date, so callers need no null
// check.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

} // namespace

CQZLeaderServer::CQZLeaderServer()
{
    // Kind 2 is not kept in the identity registry: the server only carries its identity.
    _ID = LEADER_SERVER;
    TraceNote("leader server");
}

CQZLeaderServer::~CQZLeaderServer()
{
    TraceNote("~leader server");
}

CQZReturnType CQZLeaderServer::Update(CQZEvent* event)
{
    // Other machines drop the event here; they see the outcome through the global events the host
    // sends.
    if (!CQZGame::IsHost())
        return 0;
    switch (event->GetType()) {
    case CQZEVT_ASK_NEW_LEADER:
        if (auto* ask = dynamic_cast<CQZCountryEvent*>(event)) {
            const CQZCountryEventData* r = ask->GetRecord();
            if (MayActFor(event, r->country20))
                CreateNewLeader(r->country20, r->flag24 != 0);
        }
        break;
    case CQZEVT_REQUEST_REPLACEMENT_LEADER:
        if (auto* request = dynamic_cast<CQZRequestReplacementLeaderEvent*>(event)) {
            const CQZRequestReplacementLeaderEventData* r = request->GetRecord();
            if (MayActFor(event, r->value20))
                handleRequestReplacement(r->value20, DynamicID(r->id24), r->id32);
        }
        break;
    case CQZEVT_ARRIVE_LEADER:
        if (auto* arrive = dynamic_cast<CQZLeaderEvent*>(event))
            handleArrive(arrive->GetRecord()->id20);
        break;
    default:
        break;
    }
    return 0;
}

// Each row gives a country tag and then one name, so a country gets several names by repeating its
// tag on several rows.
void CQZLeaderServer::ParseRandomLeaderNames()
{
    CExcelParse table("db\\randomleaders.csv");
    const int lines = table.CountRows();
    for (int line = 0; line < lines; ++line) {
        char tag[256];
        char name[kLeaderNameLength + 1];
        table.parse_string(tag);
        table.parse_string(name);
        const CQZCountryID country = CCountryDB::TagToID(tag);
        CQZNameBase& list = _NameBase[country];
        // Tested before the add, so it fires when the list already holds kRoom names.
        if (list.GetCount() > CQZNameBase::kRoom - 1)
            AssertRelease("%s has too many names in randomleaders.csv.",
                          CCountryDB::IDToName(country));
        list.Add(name);
    }
}

const char* CQZLeaderServer::GetRandomLeaderName(CQZCountryID country, int index)
{
    // A country may draw on another's list through _nLeaderNames; a number outside the array falls
    // back to list 0.
    const CQZCountryID source = CCountryDB::Get(country)._nLeaderNames;
    const CQZNameBase& list = _NameBase[source >= 0 && source < kCountryCount ? source : 0];
    // Leaving early also keeps the remainder below from dividing by zero. The leader then bears
    // the country's own name.
    if (list.GetCount() == 0) {
        const CQZCountry* owner = CountryOf(country);
        return owner != nullptr ? owner->GetName() : CCountryDB::IDToName(country);
    }
    // The index wraps around the list: with 5 names, index 7 gives entry 2. A negative index can
    // leave a negative remainder, which becomes entry 0.
    int i = index != 0 ? index % list.GetCount() : std::rand() % list.GetCount();
    if (i < 0)
        i = 0;
    return list.Get(i);
}

int CQZLeaderServer::AddLeader(CQZLeader* leader)
{
    // Every machine reads the same leaders, so the death day comes from the identity, not
    // from a draw that only the host would make.
    if (leader == nullptr || leader->_bDormant || !(leader->_DeathDate > Today()))
        return 1;
    // Day and month both zero mean that only the year was given. Identity number 95 yields day 95
    // % 30 = 5 and month (95 / 30) % 12 = 3.
    if (leader->_DeathDate.day == 0 && leader->_DeathDate.month == 0) {
        const uint32_t n = leader->GetID().number;
        leader->_DeathDate.day = static_cast<int8_t>(n % 30);
        leader->_DeathDate.month = static_cast<int8_t>((n / 30) % 12);
    }
    return 1;
}

void CQZLeaderServer::CreateNewLeader(CQZCountryID country, bool general)
{
    if (!CQZGame::IsHost())
        return;
    CQZCountry* owner = CountryOf(country);
    if (owner == nullptr || !owner->CanCreateLeader(general))
        return;
    const CDate today = Today();
    const int32_t category = general ? kGeneral : kAdmiral;
    CQZID chosen = NOID;
    CQZLeaderTable& table = *owner->_pLeaderTable;
    for (auto it = table.Head(); it; ++it) {
        CQZLeader* leader = *it;
        // A candidate must have started by today, still be alive after today and match the
        // category; the first match in reading order wins.
        if (leader->_DeathDate > today && !(leader->_StartDate > today) &&
            leader->_nCategory == category) {
            // Taken out of the table before the country's list receives it, so a later request
            // cannot choose it again. The loop must end after this, as the iterator's element is
            // gone.
            table.Remove(it);
            // Registered under its identity, it waits among the country's leaders.
            owner->_Leaders.emplace_back(leader);
            chosen = leader->GetID();
            break;
        }
    }
    // No historical leader fits, so a random one is made. This object is freed at the end of the
    // block; only its identity lives on in chosen, for the arrival event.
    if (chosen == NOID) {
        auto leader = std::make_unique<CQZLeader>();
        leader->SetName(GetRandomLeaderName(country, 0));
        leader->Create(CIdentity::GetRandomID());
        leader->_nCategory = category;
        leader->Randomize(country);
        leader->SetCountry(owner);
        chosen = leader->GetID();
        PostGlobalEvent(new CQZCreateLeaderEvent(CQZEVT_CREATE_LEADER, StaticID(CountryID(country)),
                                                 leader.get()));
    }
    // Behind the new leader's record, which every machine must have built before it arrives.
    PostToHostEvent(new CQZLeaderEvent(CQZEVT_ARRIVE_LEADER, LEADER_SERVER, chosen));
    // The officer cost is charged as a negative amount, for a historical leader as much as for a
    // random one.
    PostGlobalEvent(new CQZResourceEvent(CQZEVT_ADD_LEADERSHIP, CountryID(country),
                                         -CPriceDB::_vOfficerCost, false));
}

void CQZLeaderServer::ActivateLeader(CQZLeader* leader, const DynamicID& unit)
{
    if (leader == nullptr)
        return;
    ProcessGlobalEvent(new CQZActivateLeaderEvent(
        CQZEVT_ACTIVATE_LEADER, StaticID(CountryID(leader->_nCountry)), unit, leader->GetID()));
}

// Second half of CreateNewLeader: by now the identity must resolve to a leader. An unknown or
// dormant leader, or one without a country, is passed over silently.
void CQZLeaderServer::handleArrive(const CQZID& id)
{
    CQZLeader* leader = CQZLeader::GetLeader(id);
    if (leader == nullptr || leader->_bDormant)
        return;
    CQZCountry* country = CountryOf(leader->_nCountry);
    if (country == nullptr)
        return;
    leader->SetCountry(country);
    // NOID as the unit activates the leader without assigning a command.
    ActivateLeader(leader, DynamicID(NOID));
    CAIRouter::NotifyLeaderArrived(*country, static_cast<CQZLeaderType>(leader->_nCategory));
}

void CQZLeaderServer::handleRequestReplacement(CQZCountryID country, const DynamicID&,
                                               const CQZID& id)
{
    // An identity that no longer resolves ends the request, so no kill event goes out for it.
    if (CQZLeader::GetLeader(id) == nullptr)
        return;
    ProcessGlobalEvent(new CQZLeaderEvent(CQZEVT_KILL_LEADER, CountryID(country), id));
}
