#pragma once

#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/return_type.h"

#include <cstdint>
#include <string>
#include <vector>

class CQZCountry;
class CQZEvent;
class CQZGameEvent;
class CQZGameEventEvent;
class CQZParser;
using CQZCountryID = int32_t;

// Whether an event file name stays inside the data folder: relative, without "..".
bool IsEventFileNameSafe(const char* path);

// Every scripted event of a game, read from the event files, and when each fires: historical
// events on their dates, random, invention and campaign events by draws on the host. Keeps what
// has happened and what sleeps.
class CQZGameEventServer {
public:
    static constexpr int kTableSlots = 9999;

    CQZGameEventServer();
    virtual ~CQZGameEventServer();
    CQZGameEventServer(const CQZGameEventServer&) = delete;
    CQZGameEventServer& operator=(const CQZGameEventServer&) = delete;

    // A 144 addressed to the server is the scheduled check; nothing else is handled.
    virtual CQZReturnType Update(CQZEvent* event);

    // Reads an event file of the data folder, and the files it includes; a file already read
    // is not read again. Only a file named by the scenario or save (`named`) is recorded.
    virtual void ReadDatabase(const char* file, bool named = true);
    // Takes the event: into its table, and a historical one scheduled for its day.
    void AddEvent(CQZGameEvent* event);

    // Whether event `id` has happened and is not asleep.
    bool HasEventHappened(int id) const;
    void RememberEvent(CQZGameEvent* event);
    // A client learns a country's invention from the fire it receives.
    void RememberFired(CQZGameEvent* event, CQZCountry* country);
    // Every machine enters a fire the host marked for the history once the event has run, so
    // the histories match.
    void RememberInHistory(CQZGameEvent* event);
    // What a check's fire enters in the history: neither a random event, an invention nor a
    // persistent one.
    static bool EntersHistory(const CQZGameEvent& event);
    CQZReturnType HandleExecuteEvent(CQZGameEventEvent* event);

    virtual void ScheduleNextRandomEvent(CQZCountryID country);
    virtual void GoInventionEvent(CQZCountryID country);
    virtual void GoCampaignEvent(CQZCountryID country);
    // Fires event `id` for the country when its trigger holds and it is not pending.
    virtual void GoRandomEventCheckFirst(CQZCountryID country, int id);
    // Fires event `id` for the country without its trigger.
    virtual void GoRandomEvent(CQZCountryID country, int id);

    // Sends the 144 that runs the event for the country on every machine; `inHistory` marks
    // one that enters the history.
    void FireEvent(CQZGameEvent* event, CQZCountry* country, bool inHistory);

    const CList<CQZGameEvent*>& GetEvents() const { return _Events; }
    int GetRandomCount() const { return _nRandomCount; }
    int GetInventionCount() const { return _nInventionCount; }
    int GetCampaignCount() const { return _nCampaignCount; }

    CList<CQZGameEvent*> _Events;
    CQZID _RandomEvents[kTableSlots];
    CQZID _InventionEvents[kTableSlots];
    CQZID _CampaignEvents[kTableSlots];
    int32_t _nRandomCount = 0;
    int32_t _nInventionCount = 0;
    int32_t _nCampaignCount = 0;
    // The files named by the scenario or save, in reading order; a saved game names them again.
    std::vector<std::string> _EventFiles;
    CList<CQZID> _SleepingEvents;
    CList<CQZID> _History;

private:
    void ReadFile(const char* file, bool named);
    // The events' check for this country on today plus the offset plus a day.
    void ScheduleCheck(CQZGameEvent* event, const CQZID& country, int days);
    // The table of the event's kind and its count, or none for a historical event.
    bool TableFull(const CQZGameEvent& event) const;
    bool IsInHistory(const CQZID& id) const { return _History.Contains(id); }

    // Every file read, included ones too, as written (lower case, '/' separators).
    std::vector<std::string> _ReadFiles;
};
