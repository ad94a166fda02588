#include "support/determinism.h"

#include "engine/date.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/object.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_holders.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "history/game_event_server.h"
#include "net/client.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "script/saved_extras.h"
#include "support/unit_groups_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Stands in for a country: writes what it sees into blocks of the saved game. Every day goes into the sleeping events; every month mints an identity
// into a unit group and schedules a scripted event ten days on, which the scripted-event
// server notes among the fired events; a new year names the game.
CUnitGroupsView gGroups;

class CChronicler : public CQZObj {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CDate today = gpTimer->_Date;
        switch (event->GetType()) {
        case CQZEVT_TIMER_DAY:
            gGlobal._pGameEventServer->_SleepingEvents.Append(CQZID(0, today.GetDayNumber()));
            break;
        case CQZEVT_TIMER_MONTH:
            gGroups._Groups[today.month % CUnitGroupsView::kGroups].Append(
                CIdentity::GetRandomID());
            ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_EXECUTE_EVENT, BASIC_CLIENT),
                               CDate(today).AddDays(10));
            break;
        case CQZEVT_TIMER_YEAR:
            std::snprintf(gGlobal._szGameName, sizeof gGlobal._szGameName, "year %d",
                          int{today.year});
            break;
        default:
            break;
        }
        return 0;
    }
};

// Notes every event it is handed among the fired events.
class CNotingServer : public CQZGameEventServer {
public:
    CQZReturnType Update(CQZEvent*) override
    {
        _History.Append(CQZID(0, gpTimer->_Date.GetDayNumber()));
        return 0;
    }
};

// The play's server; the world's reset forgets it without freeing it.
CNotingServer& Server()
{
    static CNotingServer server;
    return server;
}

// A single-player game from 1 January 1836 at the fastest speed, played frame by frame until
// 1 January 1837: the event loop fires the clock's 15 ms timer, the frame polls the clock, the
// host's day advances go through the scheduler to the client, which moves the calendar.
void PlayOneYear()
{
    CIdentity::TotalInit(NOID, 0);
    gpSettings = new CSettings;
    gpSettings->GetRecord().gameSpeed = 7;
    ASSERT_TRUE(InitTimer(15));
    gpTimer->_Date = CDate(0, 0, 1836);
    gpGame = new CQZGame;
    gpGameQ = new CQZObjectList;
    gpGameQ->Append(new CChronicler);
    for (CList<CQZID>& group : gGroups._Groups)
        group.RemoveAll();
    SetGameView(&gGroups);
    gpClient = new CQZClient;
    Server()._History.RemoveAll();
    Server()._SleepingEvents.RemoveAll();
    gGlobal._pGameEventServer = &Server();
    // A local player exists: the player's side keeps the clock's holds.
    gClockHolds.player = true;
    CQZGame::_inGame = true;
    gWait = true;
    gpTimer->RestartTimer();

    // 6 ticks of 15 ms a day: a year is 32400 ms, and the frames are capped well above.
    for (int frame = 0; frame < 4000 && gpTimer->_Date.year < 1837; ++frame) {
        host::clock::advanceMs(15);
        host::RunLoop::main().fireDueTimers();
        gpTimer->Poll();
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    EXPECT_EQ(gpTimer->_Date, CDate(0, 0, 1837));
}

// The numbers of a top-level list statement of the save ("keyword = { 1 2 3 }").
int CountOfList(const std::string& save, const std::string& keyword)
{
    const size_t start = save.find("\n" + keyword + " = {");
    if (start == std::string::npos)
        return -1;
    const size_t end = save.find('}', start);
    int count = 0;
    bool inNumber = false;
    for (size_t i = start + keyword.size() + 5; i < end; ++i) {
        const bool digit = save[i] >= '0' && save[i] <= '9';
        if (digit && !inNumber)
            ++count;
        inNumber = digit;
    }
    return count;
}

TEST(Determinism, AYearOfDayAdvancesSavesTheSameBytesTwice)
{
    const std::string save = determinism::ExpectSameSaveTwice(PlayOneYear);
    SetGameView(nullptr);
    // The year was played: every day, every month's scripted event but the one due in 1837.
    EXPECT_NE(save.find("year 1837"), std::string::npos);
    EXPECT_EQ(CountOfList(save, "sleepevent"), 360);
    EXPECT_EQ(CountOfList(save, "history"), 11);
}

} // namespace
