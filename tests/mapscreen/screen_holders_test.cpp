// The screen's objects take the game's events through the holders they install.

#include "engine/game.h"
#include "engine/identity.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "mapscreen/game_map.h"
#include "ui/interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Seen()
{
    // One list shared by both recorders, so it keeps the order between map and interface and not
    // just the number of calls.
    static std::vector<std::string> seen;
    return seen;
}

class CMapRecorder : public CGameMap {
public:
    CQZReturnType Update(CQZEvent*) override
    {
        Seen().push_back("map");
        return 3; // not used
    }
};

class CInterfaceRecorder : public CInterface {
public:
    explicit CInterfaceRecorder(CQZReturnType answer) : answer_(answer) {}
    CQZReturnType Update(CQZEvent*) override
    {
        Seen().push_back("interface");
        return answer_;
    }

private:
    CQZReturnType answer_;
};

TEST(ScreenHolders, TheMapThenTheInterfaceTakeAnEventForAllOfABuiltGame)
{
    ResetGame();
    CMapRecorder map;
    CGameMap* const previousMap = gpMap;
    // The global points at a local object from here on, so the former pointer has to be back
    // before the test returns.
    gpMap = &map;
    // The map recorder answers 3 both times. The round with 0 therefore shows that the result is
    // the interface's answer and that the map's 3 does not stop the event.
    for (CQZReturnType answer : {0, 3}) {
        SCOPED_TRACE(answer);
        delete gpInterface;
        gpInterface = new CInterfaceRecorder(answer);
        CIdentity::TotalInit(NOID, 0);
        gpGame = new CQZGame;
        CQZGame::_inGame = true;
        gWait = true;
        // Emptied after the game is set up, so that only the event below is counted.
        Seen().clear();
        EXPECT_EQ(ProcessLocalEvent(new CQZGenericEvent(CQZEVT_ADD_TO_MODIFIER, ALLID)), answer);
        EXPECT_EQ(Seen(), (std::vector<std::string>{"map", "interface"}));
        ResetGame();
    }
    gpMap = previousMap;
}

} // namespace
