/*
 * Builds whole games from the sample scenario and checks them after set-up, after days of play,
 * after a save and load, and once deleted. The fixture leaves a display list and the game screen
 * as current view in place. A test then makes the game, lets gEventScheduler.ProcessAll run the
 * queued start, and, where time must pass, calls Start and then Frame repeatedly. Results are read
 * from globals such as gpGame, gpPlayer and gpTimer, so a test that deletes the game also sets
 * gpGame to null.
 */
#include "app/game_screen.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/scheduler.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "support/game_session.h"
#include "ui/display_list.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/province.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_session::kSample;
using namespace game_test;

// Games built on the screen's view, as the program builds them.
class GameSessionTest : public game_session::GameSessionTest {
protected:
    void ShowOnScreen() override
    {
        // gPlayerView is current only while the display list is made; the game screen is set last
        // and stays the view.
        SetGameView(&gPlayerView);
        gpDisplayList = new CDisplayList;
        SetGameView(&TheGameScreen());
    }
    void DropScreen() override
    {
        delete gpDisplayList;
        gpDisplayList = nullptr;
    }
};

TEST_F(GameSessionTest, InitMakesTheServersAndTheMapInTheirOrder)
{
    Build(kSample);
    const std::vector<std::string> servers = {"combat server",     "unit server",
                                              "investment server", "leader server",
                                              "game-event server", "diplomacy server"};
    // The six names are both the argument and the expected answer, so a server missing, repeated
    // or out of turn fails the comparison.
    EXPECT_EQ(NotesWith(servers), servers);
    // The map is drawn at four depths, each with its own drawing pass.
    std::vector<std::pair<int, int>> map;
    // Entries of other drawables are skipped. The pairs, priority then type, keep the list's own
    // order, so the check covers the drawing order of the map's passes too.
    for (const CDrawEntry* entry : *gpDisplayList) {
        if (entry->drawable == gpMap)
            map.emplace_back(entry->priority, entry->type);
    }
    EXPECT_EQ(map, (std::vector<std::pair<int, int>>{{100, 0}, {250, 2}, {500, 4}, {2150, 3}}));
    // The whole map shows its decorations.
    EXPECT_TRUE(CGameMap::Shown[1]);
    EXPECT_TRUE(CGameMap::Shown[2863]);
    EXPECT_TRUE(CQZGame::InGame());
    // Building alone leaves the game initialising; it counts as started once the events below have
    // been processed.
    EXPECT_TRUE(gpGame->_isInitialising);
    EXPECT_STREQ(gGlobal._szGameName, "SAMPLE");
    ASSERT_NE(gGlobal._pScenarioInfo, nullptr);
    EXPECT_EQ(gGlobal._pScenarioInfo->_nNationCount, 4);
    EXPECT_NE(CQZCountry::_pCountry[296], nullptr); // the rebels are always made
    EXPECT_EQ(gGlobal._EndDate.year, 1936);
    EXPECT_EQ(gGlobal._Parties.GetSize(), 20);
    // The party files are read by name: first.csv before second.csv.
    EXPECT_EQ((*gGlobal._Parties.Head())->GetID().number, 5u);

    gEventScheduler.ProcessAll();
    EXPECT_TRUE(gpGame->_isStarted);
    delete gpGame;
    gpGame = nullptr;
    EXPECT_FALSE(CQZGame::InGame());
    EXPECT_EQ(gpServer, nullptr);
    EXPECT_EQ(gGlobal._pWorldMarket, nullptr);
    EXPECT_TRUE(gGlobal._Parties.IsEmpty());
    // The list belongs to the fixture and outlives the game, so it can still be read here, and the
    // game's entries must be gone from it.
    EXPECT_TRUE(gpDisplayList->IsEmpty());
}

TEST_F(GameSessionTest, RunsFourHundredDaysAndSavesTheSameGameTwice)
{
    Build(kSample);
    gEventScheduler.ProcessAll();
    Start();
    ASSERT_TRUE(gpTimer->_bRunning);
    const CDate start = gpTimer->_Date;
    for (int frame = 0; frame < 400; ++frame)
        Frame();
    // One frame moves the clock by one day here, so 400 frames make 400 days.
    EXPECT_EQ(gpTimer->_Date.GetDayNumber() - start.GetDayNumber(), 400);
    const CDate saved = gpTimer->_Date;

    const char* file = "scenarios\\save games\\round.qzg";
    gpGame->SetFileName(file);
    gpGame->_bSaveRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_TRUE(gpTimer->_bRunning);
    // Kept in memory because the SaveAs at the end writes over the same file.
    const std::string first = script_test::ReadFile(DataPath("scenarios/save games/round.qzg"));
    // Without this, two empty reads would compare equal at the end and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(script_test::ReadFile(DataPath("scenarios/save games/round.qzg.cfg")).size(), 692u);

    gpGame->_bLoadRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_EQ(gpTimer->_Date, saved);
    EXPECT_TRUE(gGlobal._pScenarioInfo->_bSaved);
    // A loaded game takes the day of the save as its scenario's start date.
    EXPECT_EQ(gGlobal._pScenarioInfo->_StartDate, saved);
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpGame->SaveAs(file));
    EXPECT_EQ(script_test::ReadFile(DataPath("scenarios/save games/round.qzg")), first);
}

TEST_F(GameSessionTest, TheLocalPlayerStartsOnItsCountryWindowAndAutosavesByTheSetting)
{
    gpSettings->GetRecord().autosave = 1;
    Build(kSample);
    gEventScheduler.ProcessAll();
    ASSERT_NE(gpPlayer, nullptr);
    EXPECT_EQ(gpPlayer->GetNumber(), 69);
    // The player is the very object in the country table, not a second one beside it.
    EXPECT_EQ(CQZCountry::_pCountry[69], gpPlayer);
    // Game started: the country window, and the map on the capital.
    EXPECT_EQ(gpPlayer->_nState, 32);
    EXPECT_TRUE(gpPlayer->_BackStack.IsEmpty());
    if (CProvince* capital = gpPlayer->GetCapitalProvince())
        EXPECT_EQ(CGameMapProvince::nSelected, capital->GetNumber());

    Start();
    const std::string autosave = DataPath("scenarios/save games/autosave.qzg");
    // A file left by an earlier run would satisfy the check below without any autosave.
    std::remove(autosave.c_str());
    // Two month changes fall within 62 days (31 + 31) of any start, so 75 days are enough.
    const CDate start = gpTimer->_Date;
    // The first month event leaves the countdown at 0; the second saves.
    while (gpTimer->_Date.GetDayNumber() - start.GetDayNumber() < 75)
        Frame();
    EXPECT_FALSE(script_test::ReadFile(autosave).empty());
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\autosave.qzg");
    delete gpGame;
    gpGame = nullptr;
    EXPECT_EQ(gpPlayer, nullptr);
}

TEST_F(GameSessionTest, TheEndOfTheGameFreesTheMessageBoxesLeftOpen)
{
    Build(kSample);
    gEventScheduler.ProcessAll();
    ASSERT_NE(gpPlayer, nullptr);
    MessageType type = 0;
    while (type < kMessageTypes && CMessageHandler::_MessType[type].kind != MESSAGE_NORMAL)
        ++type;
    // If the search found no normal message, type equals kMessageTypes and must not index the
    // table.
    ASSERT_LT(type, kMessageTypes);
    const uint8_t shown = CMessageHandler::_MessType[type].box;
    CMessageHandler::_MessType[type].box = 1;
    gMessageHandler.DoMessage(type, gpPlayer->GetNumber(), "left open", -1, NO_PLAYER_STATE);
    // The table is static and shared with other tests, so the old value goes back before an
    // assertion can leave the test.
    CMessageHandler::_MessType[type].box = shown;
    ASSERT_EQ(CGameMessageBox::Live().size(), 1u);
    delete gpGame;
    gpGame = nullptr;
    EXPECT_TRUE(CGameMessageBox::Live().empty());
}

TEST_F(GameSessionTest, ThePassThatBuildsTheGameHandsItsStartToThePlayer)
{
    // The program's first in-game pass builds the game and processes its events before any
    // pass has set gWait.
    gWait = false;
    // Constructed directly, with nothing in the test setting gWait again before the events run.
    gpGame = new CQZGame(kSample, 0);
    gEventScheduler.ProcessAll();
    ASSERT_NE(gpPlayer, nullptr);
    EXPECT_TRUE(gpGame->_isStarted);
    EXPECT_EQ(gpPlayer->_nState, 32);
}

} // namespace
