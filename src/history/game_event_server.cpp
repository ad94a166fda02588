/*
 * Reads the event files, owns the events and decides which one fires, for whom and when. Each
 * historical event still ahead is scheduled as a check addressed to the server; HandleExecuteEvent
 * then tests the trigger and fires, postpones or drops it. Random events form a chain, the check
 * of one drawing the next, while inventions and campaign events are drawn whenever their Go method
 * is called. Every fire passes through FireEvent, which addresses the event itself, so one record
 * type serves both as check and as fire.
 */
#include "history/game_event_server.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/player_session.h"
#include "engine/trace_notes.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "events/records_general.h"
#include "history/game_event.h"
#include "platform/win32/stricmp.h"
#include "script/parser.h"
#include "script/token.h"
#include "world/workforce.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CDate InDays(int days)
{
    CDate day = Today();
    day.AddDays(days);
    return day;
}

CQZCountry* CountryOf(CQZCountryID number)
{
    // Number 0 counts as no country here, and the overload for ids follows suit.
    if (number <= 0 || number >= kCountryCount)
        return nullptr;
    return CQZCountry::_pCountry[number];
}

CQZCountry* CountryOf(const CQZID& id)
{
    if (id.type != kCountryKind || id.number >= static_cast<uint32_t>(kCountryCount))
        return nullptr;
    return CountryOf(static_cast<CQZCountryID>(id.number));
}

CQZID CountryID(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(static_cast<uint32_t>(number)));
}

CQZGameEvent* EventOf(const CQZID& id)
{
    if (id.type != kGameEventKind)
        return nullptr;
    return dynamic_cast<CQZGameEvent*>(CIdentity::GetObjectFromID(id));
}

bool Holds(CQZGameEvent& event, CQZCountry* country)
{
    // More than a test: the country stays the event's current one even when the trigger fails.
    event._pCurrentCountry = country;
    return event._Trigger.Evaluate(country);
}

// The name as compared for "already read": lower case, '/' separators.
std::string Normalised(const char* file)
{
    // Makes Events\A.txt and events/a.txt one name. It serves for comparison only; the file is
    // opened under the name as given.
    std::string name(file);
    for (char& c : name)
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

bool IsEventFileNameSafe(const char* path)
{
    if (path == nullptr || path[0] == '\0' || path[0] == '/' || path[0] == '\\' ||
        std::strchr(path, ':') != nullptr)
        return false;
    const char* part = path;
    for (const char* c = path;; ++c) {
        if (*c == '/' || *c == '\\' || *c == '\0') {
            // Only a part of exactly two dots is refused: a/../b fails, a..b passes. The test
            // comes before the end-of-text check so that a closing ".." is caught as well.
            if (c - part == 2 && part[0] == '.' && part[1] == '.')
                return false;
            if (*c == '\0')
                return true;
            part = c + 1;
        }
    }
}

CQZGameEventServer::CQZGameEventServer()
{
    TraceNote("game-event server");
}

CQZGameEventServer::~CQZGameEventServer()
{
    TraceNote("~game-event server");
    // The list holds plain pointers, so the events have to be deleted one by one.
    for (CQZGameEvent* event : _Events)
        delete event;
    _Events.RemoveAll();
}

CQZReturnType CQZGameEventServer::Update(CQZEvent* event)
{
    // Execute records addressed to an event's own id are fires and belong to CQZGameEvent::Update;
    // only those for EVENT_SERVER are checks.
    if (event->GetType() != CQZEVT_EXECUTE_EVENT || event->GetTarget() != EVENT_SERVER)
        return 0;
    return HandleExecuteEvent(static_cast<CQZGameEventEvent*>(event));
}

void CQZGameEventServer::ReadDatabase(const char* file, bool named)
{
    // ReadFile does not test the name it is given, so each caller has to: this one for the first
    // file, the include branch for the rest.
    if (!IsEventFileNameSafe(file))
        AssertRelease("ERROR : (event file outside the data folder) file = %s",
                      file != nullptr ? file : "");
    ReadFile(file, named);
}

bool CQZGameEventServer::TableFull(const CQZGameEvent& event) const
{
    // The kinds are asked in the same order as in AddEvent; an event that is both invention and
    // random counts as an invention in both. If the orders differed, one table would be checked
    // and another filled.
    if (event.IsInvention())
        return _nInventionCount >= kTableSlots;
    if (event.IsCampaign())
        return _nCampaignCount >= kTableSlots;
    if (event.IsRandom())
        return _nRandomCount >= kTableSlots;
    return false;
}

void CQZGameEventServer::ReadFile(const char* file, bool named)
{
    const std::string key = Normalised(file);
    if (std::find(_ReadFiles.begin(), _ReadFiles.end(), key) != _ReadFiles.end())
        return;
    // Noted before parsing, so that a file that includes itself, directly or through others, is
    // not read again.
    _ReadFiles.push_back(key);
    if (named)
        _EventFiles.emplace_back(file);

    CQZParser parser(file, "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result != 1)
            break;
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        if (stricmp(name.text, "event") == 0 && value.type == TOK_LBRACE) {
            auto* event = new CQZGameEvent;
            // Owned before it is read, so that nothing is lost should the block stop the game.
            _Events.Append(event);
            event->ParseFields(parser);
            // The kind is known only once the block is read, so the limit is tested here and not
            // before.
            if (TableFull(*event))
                parser.ParseError("too many events of one kind in event database");
            // Taken out again because AddEvent appends it.
            _Events.Remove(event);
            // Has to come before AddEvent, which schedules the first check by the date set here.
            if (!event->IsRandom())
                event->RandomizeHistoricalDate();
            AddEvent(event);
        } else if (stricmp(name.text, "include") == 0 && value.type != TOK_LBRACE) {
            if (!IsEventFileNameSafe(value.text))
                parser.ParseError("event file outside the data folder");
            const std::string included = value.text;
            ReadFile(included.c_str(), false);
        } else {
            parser.ParseError("unknown data defined in event database");
        }
    }
}

void CQZGameEventServer::AddEvent(CQZGameEvent* event)
{
    _Events.Append(event);
    // No limit is tested here; the caller must have asked TableFull first.
    if (event->IsInvention())
        _InventionEvents[_nInventionCount++] = event->GetID();
    else if (event->IsCampaign())
        _CampaignEvents[_nCampaignCount++] = event->GetID();
    else if (event->IsRandom())
        _RandomEvents[_nRandomCount++] = event->GetID();
    if (!event->IsHistorical())
        return;
    const CDate today = Today();
    // An event whose window has closed, or that is already in the history, is kept but gets no
    // check.
    if (today >= event->GetLastDate() || IsInHistory(event->GetID()))
        return;
    CDate day = event->_Date;
    // A date that is today or past moves the first check to tomorrow; a later one is used as it
    // is.
    if (!(day > today))
        day = InDays(1);
    // An event for no particular country carries the local player's.
    const CQZCountryID target = event->_nCountry != 0 ? event->_nCountry : GetLocalPlayerCountry();
    // The check draws its own seed when it fires; this one is never read.
    ScheduleLocalEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, event->GetID(),
                                             CountryID(target), 0),
                       day);
}

bool CQZGameEventServer::HasEventHappened(int id) const
{
    const CQZID event(kGameEventKind, static_cast<unsigned long>(static_cast<uint32_t>(id)));
    // Sleeping outweighs the history: RememberEvent enters a sleeping event in both lists, and it
    // still counts as not happened.
    if (_SleepingEvents.Contains(event))
        return false;
    return _History.Contains(event);
}

void CQZGameEventServer::RememberEvent(CQZGameEvent* event)
{
    if (event->_bSleeping)
        _SleepingEvents.Append(event->GetID());
    _History.Append(event->GetID());
}

void CQZGameEventServer::RememberFired(CQZGameEvent* event, CQZCountry* country)
{
    // The host appends the invention when it picks it; a client learns of it only here.
    if (event->IsInvention() && country != nullptr &&
        !country->_Inventions.Contains(event->GetID()))
        country->_Inventions.Append(event->GetID());
}

bool CQZGameEventServer::EntersHistory(const CQZGameEvent& event)
{
    // The history stops a second fire, so kinds that may run more than once, or for several
    // countries, stay out of it.
    return !event.IsRandom() && !event.IsInvention() && !event._bPersistent;
}

void CQZGameEventServer::RememberInHistory(CQZGameEvent* event)
{
    if (EntersHistory(*event) && !_History.Contains(event->GetID()))
        RememberEvent(event);
}

void CQZGameEventServer::FireEvent(CQZGameEvent* event, CQZCountry* country, bool inHistory)
{
    // The country must not be null, as its id is read below. The last value in the record is the
    // seed that Run gives to srand.
    event->_pCurrentCountry = country;
    // The host's checks decide what enters the history: a fire the country's day forces does
    // not, and a client cannot tell the two apart but by the mark.
    ProcessGlobalEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, event->GetID(),
                                             inHistory ? event->GetID() : NOID, country->GetID(),
                                             std::rand()));
}

void CQZGameEventServer::ScheduleCheck(CQZGameEvent* event, const CQZID& country, int days)
{
    // Addressed to the server, so the trigger is tested afresh on the day it falls due.
    ScheduleLocalEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, event->GetID(),
                                             country, std::rand()),
                       InDays(days));
}

CQZReturnType CQZGameEventServer::HandleExecuteEvent(CQZGameEventEvent* received)
{
    constexpr CQZReturnType kDone = 3;
    // Clients drop the check; they learn of an event only when the host fires it.
    if (!CQZGame::IsHost() || received->GetDataSize() < sizeof(CQZGameEventEventData))
        return kDone;
    const auto* record = static_cast<const CQZGameEventEventData*>(received->GetData());
    CQZGameEvent* event = EventOf(record->id20);
    if (event == nullptr || event->_bSleeping || _SleepingEvents.Contains(event->GetID()))
        return kDone;
    CQZCountry* carried = CountryOf(record->id28);
    // A province of 1 or above overrides the carried country: the event goes to the province's
    // owner. If nobody owns it the target stays null instead of falling back to the carried
    // country.
    CQZCountry* target =
        carried != nullptr && event->GetProvinceTarget() == nullptr && event->_nProvince < 1
            ? carried
            : event->GetProvinceTarget();
    const bool happened = IsInHistory(event->GetID());
    if (target == nullptr) {
        // Tried again while the deathdate lies ahead. An offset of 30 means 31 days; the extra day
        // keeps an offset of 0 from falling due the same day.
        if (!event->IsRandom() && event->IsReCheck() && !happened)
            ScheduleCheck(event, record->id28, event->_nOffset + 1);
        return kDone;
    }
    // A random event may come again, so the history does not hold it back.
    if (!event->IsRandom() && happened)
        return kDone;
    if (Holds(*event, target)) {
        // Ends the check without a new one, as the country already has the invention.
        if (event->IsInvention() && target->_Inventions.Contains(event->GetID()))
            return kDone;
        // One for the history enters it as it runs, on every machine.
        FireEvent(event, target, EntersHistory(*event));
        if (event->IsRandom())
            ScheduleNextRandomEvent(target->GetNumber());
        else if (event->IsInvention())
            target->_Inventions.Append(event->GetID());
    } else if (event->IsRandom()) {
        // A failed trigger still draws the next event, otherwise the country's chain would end
        // here.
        ScheduleNextRandomEvent(target->GetNumber());
    } else if (event->IsReCheck()) {
        // Without a deathdate ahead, a failed trigger is not tested again.
        ScheduleCheck(event, target->GetID(), event->_nOffset + 1);
    }
    return kDone;
}

void CQZGameEventServer::ScheduleNextRandomEvent(CQZCountryID number)
{
    CQZCountry* country = CountryOf(number);
    if (_nRandomCount == 0 || country == nullptr)
        return;
    CQZGameEvent* chosen = nullptr;
    // At most 100 draws, and the same event can come up twice. If none fits, nothing is scheduled.
    for (int attempt = 0; attempt < 100 && chosen == nullptr; ++attempt) {
        CQZGameEvent* event = EventOf(_RandomEvents[std::rand() % _nRandomCount]);
        if (event != nullptr && !event->_bPending &&
            (event->_nCountry == 0 || event->_nCountry == number) && Holds(*event, country))
            chosen = event;
    }
    if (chosen == nullptr)
        return;
    // Larger countries wait less: 10 provinces give a base of 300, 20 or more give 100.
    int base = 500 - 20 * country->_OwnedProvinces.GetSize();
    if (base < 100)
        base = 100;
    const int first = std::rand() % 100;
    const int second = std::rand() % base;
    // With a base of 300 the wait is 350 to 748 days, with 100 it is 150 to 348. The trigger that
    // held now is tested again then.
    ScheduleLocalEvent(new CQZGameEventEvent(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, chosen->GetID(),
                                             country->GetID(), std::rand()),
                       InDays(base + first + second + 50));
}

void CQZGameEventServer::GoInventionEvent(CQZCountryID number)
{
    CQZCountry* country = CountryOf(number);
    if (_nInventionCount == 0 || country == nullptr)
        return;
    const float workers = country->_vPopulation[WF_CLERKS] + country->_vPopulation[WF_CRAFTSMEN];
    // Literacy 0.5, 20 workers, 20 inventions and prestige 100 give 5 + 1 + 20 + 20 + 10 = 56.
    // Draws 0 to 56 of 5000 then go on, about 1.1 percent.
    float chance = 10.0f * country->_vLiteracy + 1.0f + std::min(40.0f, workers) +
                   static_cast<float>(std::max(0, (100 - country->_Inventions.GetSize()) / 4)) +
                   std::min(50.0f, country->_vPrestige / 10.0f);
    // Negative prestige can pull the sum below 1; with this floor draws 0 and 1 still pass.
    chance = std::max(chance, 1.0f);
    if (static_cast<float>(std::rand() % 5000) > chance)
        return;
    const CDate today = Today();
    const int todayNumber = today.GetDayNumber();
    CQZGameEvent* chosen = nullptr;
    CQZGameEvent* bestEvent = nullptr;
    long long best = LLONG_MIN;
    for (int slot = 0; slot < _nInventionCount && chosen == nullptr; ++slot) {
        CQZGameEvent* event = EventOf(_InventionEvents[slot]);
        if (event == nullptr || event->_bPending || event->_Date > today)
            continue;
        const bool known = country->_Inventions.Contains(event->GetID());
        // Above number 1000 the first event that holds wins at once, ahead of any score; the
        // others compete by score.
        if (event->GetEventNumber() > 1000) {
            if (!known && Holds(*event, country))
                chosen = event;
            continue;
        }
        if (known)
            continue;
        // Overdue events gain weight. One dated 400 days ago whose window closed 100 days ago
        // scores 400 + 100 plus a random 0 to 1023, so chance can still outweigh age.
        long long score = todayNumber - event->_Date.GetDayNumber() + std::rand() % 1024;
        const CDate last = event->GetLastDate();
        if (today > last)
            score += todayNumber - last.GetDayNumber();
        // The trigger is evaluated only for a score that would take the lead.
        if (score > best && Holds(*event, country)) {
            best = score;
            bestEvent = event;
        }
    }
    if (chosen == nullptr)
        chosen = bestEvent;
    if (chosen == nullptr)
        return;
    // Entered in the country's list so that later calls pass it over; the fire itself carries no
    // history mark.
    country->_Inventions.Append(chosen->GetID());
    FireEvent(chosen, country, false);
}

void CQZGameEventServer::GoCampaignEvent(CQZCountryID number)
{
    CQZCountry* country = CountryOf(number);
    if (_nCampaignCount == 0 || country == nullptr)
        return;
    const CDate today = Today();
    // Draws with repetition and fires the first event that fits. Up to 100 misses end the call
    // with nothing fired.
    for (int attempt = 0; attempt < 100; ++attempt) {
        CQZGameEvent* event = EventOf(_CampaignEvents[std::rand() % _nCampaignCount]);
        if (event != nullptr && !event->_bPending && !(event->_Date > today) &&
            Holds(*event, country)) {
            FireEvent(event, country, false);
            return;
        }
    }
}

void CQZGameEventServer::GoRandomEventCheckFirst(CQZCountryID number, int id)
{
    CQZGameEvent* event = CQZGameEvent::GetEvent(id);
    CQZCountry* country = CountryOf(number);
    // Unlike GoRandomEvent, this respects a pending run and the trigger.
    if (event == nullptr || event->_bPending || country == nullptr || !Holds(*event, country))
        return;
    FireEvent(event, country, false);
}

void CQZGameEventServer::GoRandomEvent(CQZCountryID number, int id)
{
    CQZGameEvent* event = CQZGameEvent::GetEvent(id);
    CQZCountry* country = CountryOf(number);
    if (event == nullptr || country == nullptr)
        return;
    // Forced: neither the trigger nor a pending run holds it back, and no follow-up is scheduled.
    FireEvent(event, country, false);
}
