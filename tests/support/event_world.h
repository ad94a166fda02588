#pragma once

// A small game for the event tests: the clock, the session, the game client and the game's
// object list, with recorders standing in for the countries, the front end and the network.

#include "country/country.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/identity.h"
#include "engine/object.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_holders.h"
#include "events/generic_event.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "net/client.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace event_world {

// One event as a recorder saw it: its code, the date a timer event carries, and who saw it.
struct Seen {
    int type;
    CDate date;
    std::string who;

    bool operator==(const Seen& other) const
    {
        return type == other.type && date == other.date && who == other.who;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{" << seen.type << ", " << int(seen.date.day) << "/" << int(seen.date.month)
               << "/" << seen.date.year << ", " << seen.who << "}";
}

inline std::vector<Seen>& Log()
{
    static std::vector<Seen> log;
    return log;
}

inline CDate DateOf(CQZEvent* event)
{
    if (auto* timerEvent = dynamic_cast<CQZTimerEvent*>(event))
        return timerEvent->GetDate();
    return CDate(0, 0, 0);
}

inline CQZReturnType Note(const char* who, CQZEvent* event)
{
    Log().push_back({event->GetType(), DateOf(event), who});
    return 0;
}

// Stands in for a country of the game's object list.
class CRecorder : public CQZObj {
public:
    explicit CRecorder(const char* who, CQZReturnType answer = 0) : who_(who), answer_(answer) {}
    CQZReturnType Update(CQZEvent* event) override
    {
        Note(who_.c_str(), event);
        return answer_;
    }

private:
    std::string who_;
    CQZReturnType answer_;
};

// Stands in for the session object; keeps what it would send to all players.
class CFakeSession : public CDirectPlay {
public:
    struct Sent {
        int type;
        CDate date;
        CQZID target;
        int length;
    };

    CFakeSession(bool connected, bool host)
    {
        _bConnected = connected;
        _bHost = host;
        CNetwork::pDP = this;
    }
    ~CFakeSession() override { CNetwork::pDP = nullptr; }

    void SendEvent(CQZNetEvent* copy) override
    {
        sent.push_back(
            {copy->GetType(), copy->GetDueDate(), copy->GetTarget(), copy->GetNetData()->length});
    }

    std::vector<Sent> sent;
};

// Counts live events, so that a test sees each one deleted once processed.
class CCountedEvent : public CQZGenericEvent {
public:
    CCountedEvent(CQZEvtType type, const CQZID& target) : CQZGenericEvent(type, target)
    {
        ++Alive();
    }
    ~CCountedEvent() override { --Alive(); }

    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }
};

// Everything the engine keeps between tests, back to nothing.
inline void Reset()
{
    ResetGame();
    Log().clear();
}

// A running, built game on the given date: the clock exists (not installed), the session and
// the client too, and the game's object list holds one recorder, "country".
inline void StartGame(const CDate& date)
{
    CIdentity::TotalInit(NOID, 0);
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = date;
    gpGame = new CQZGame;
    gpGameQ = new CQZObjectList;
    gpGameQ->Append(new CRecorder("country"));
    gpClient = new CQZClient;
    CQZGame::_inGame = true;
    gWait = true;
}

// Resets the engine around every test.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

} // namespace event_world
