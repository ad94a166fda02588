#include "app/frame.h"
#include "app/game_screen.h"
#include "engine/game.h"
#include "engine/seam_recorder.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "mapscreen/map_seam.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "ui/display_list.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace game_test;

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";

// Builds games headless on a manual clock, as the in-game frame would.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        gGlobal.Reset();
        standin::World().Clear();
        // Start-up reads the revolt records and the unit models before any game.
        gGlobal.Init();
        host::clock::useManual(0.0);
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        gpSettings->GetRecord().gameSpeed = 7; // 6 ticks a day
        CQZGlobal::ClearCountryControl();
        gCountryControl[69] = kControlLocal;
        SetGameView(&gPlayerView);
        SeamNotes().clear();
        gpDisplayList = new CDisplayList;
        SetGameView(&TheGameScreen());
    }
    void TearDown() override
    {
        delete gpGame;
        gpGame = nullptr;
        SetGameView(nullptr);
        gWait = false;
        KillTimer();
        host::clock::useReal();
        delete gpSettings;
        gpSettings = nullptr;
        gGlobal.Reset();
        delete gpDisplayList;
        gpDisplayList = nullptr;
    }

    void Build(const char* file)
    {
        gpGame = new CQZGame(file, 0);
        gWait = true;
    }

    // The in-game frame's work for one frame of 90 ms.
    void Frame()
    {
        host::clock::advanceMs(90);
        host::RunLoop::main().fireDueTimers();
        gpTimer->Poll();
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        gpGame->PollSaveLoad();
        gWait = true;
    }

    // Closing the start-up box starts the clock.
    void Start()
    {
        PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
        gEventScheduler.ProcessAll();
    }

    static std::vector<std::string> NotesWith(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> seen;
        for (const std::string& note : SeamNotes()) {
            if (std::find(wanted.begin(), wanted.end(), note) != wanted.end())
                seen.push_back(note);
        }
        return seen;
    }
};

TEST_F(GameSessionTest, InitMakesTheServersAndTheMapInTheirOrder)
{
    Build(kSample);
    const std::vector<std::string> servers = {"combat server",     "unit server",
                                              "investment server", "leader server",
                                              "game-event server", "diplomacy server"};
    EXPECT_EQ(NotesWith(servers), servers);
    // The map is drawn at four depths, each with its own drawing pass.
    std::vector<std::pair<int, int>> map;
    for (const CDrawEntry* entry : *gpDisplayList) {
        if (entry->drawable == gpMap)
            map.emplace_back(entry->priority, entry->type);
    }
    EXPECT_EQ(map, (std::vector<std::pair<int, int>>{{100, 0}, {250, 2}, {500, 4}, {2150, 3}}));
    // The whole map shows its decorations.
    EXPECT_TRUE(CGameMap::Shown[1]);
    EXPECT_TRUE(CGameMap::Shown[2863]);
    EXPECT_TRUE(CQZGame::InGame());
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
    EXPECT_EQ(gpTimer->_Date.GetDayNumber() - start.GetDayNumber(), 400);
    const CDate saved = gpTimer->_Date;

    const char* file = "scenarios\\save games\\round.qzg";
    gpGame->SetFileName(file);
    gpGame->_bSaveRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_TRUE(gpTimer->_bRunning);
    const std::string first = script_test::ReadFile(DataPath("scenarios/save games/round.qzg"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(script_test::ReadFile(DataPath("scenarios/save games/round.qzg.cfg")).size(), 692u);

    gpGame->_bLoadRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_EQ(gpTimer->_Date, saved);
    EXPECT_TRUE(gGlobal._pScenarioInfo->_bSaved);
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
    EXPECT_EQ(CQZCountry::_pCountry[69], gpPlayer);
    // Game started: the country window, and the map on the capital.
    EXPECT_EQ(gpPlayer->_nState, 32);
    EXPECT_TRUE(gpPlayer->_BackStack.IsEmpty());
    if (CProvince* capital = gpPlayer->GetCapitalProvince())
        EXPECT_EQ(CGameMapProvince::nSelected, capital->GetNumber());

    Start();
    const std::string autosave = DataPath("scenarios/save games/autosave.qzg");
    std::remove(autosave.c_str());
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
    ASSERT_LT(type, kMessageTypes);
    const uint8_t shown = CMessageHandler::_MessType[type].box;
    CMessageHandler::_MessType[type].box = 1;
    gMessageHandler.DoMessage(type, gpPlayer->GetNumber(), "left open", -1, NO_PLAYER_STATE);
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
    gpGame = new CQZGame(kSample, 0);
    gEventScheduler.ProcessAll();
    ASSERT_NE(gpPlayer, nullptr);
    EXPECT_TRUE(gpGame->_isStarted);
    EXPECT_EQ(gpPlayer->_nState, 32);
}

TEST_F(GameSessionTest, ASaveAndALoadAskedInOneFrameSaveFirst)
{
    Build(kSample);
    gEventScheduler.ProcessAll();
    std::remove(DataPath("scenarios/save games/order.qzg").c_str());
    gpGame->SetFileName("scenarios\\save games\\order.qzg");
    gpGame->_bSaveRequested = true;
    gpGame->_bLoadRequested = true;
    // Loading first would meet no file.
    gpGame->PollSaveLoad();
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\order.qzg");
    EXPECT_TRUE(gGlobal._pScenarioInfo->_bSaved);
    EXPECT_FALSE(gpGame->_bSaveRequested || gpGame->_bLoadRequested);
}

TEST_F(GameSessionTest, AFailedSaveIsLoggedAndTheGameGoesOn)
{
    Build(kSample);
    gEventScheduler.ProcessAll();
    Start();
    gpGame->SetFileName("no such folder\\x.qzg");
    gpGame->_bSaveRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_TRUE(gpTimer->_bRunning);
    const std::string log = script_test::ReadFile(DataPath("history.txt"));
    EXPECT_NE(log.find("Saving 'no such folder\\x.qzg' failed"), std::string::npos);
    EXPECT_NE(log.find("Writing the options 'no such folder\\x.qzg.cfg' failed"),
              std::string::npos);
}

TEST_F(GameSessionTest, FileNamesLoseWildcardsAndAreCut)
{
    CQZGame game;
    game.SetFileName("a*b+c?d.qzg");
    EXPECT_STREQ(game._szFileName, "abcd.qzg");
    const std::string longName(300, 'n');
    game.SetFileName(longName.c_str());
    EXPECT_EQ(std::string(game._szFileName), std::string(255, 'n'));
}

TEST_F(GameSessionTest, RepairsControllersAndRefusesOwnedSea)
{
    CGameMapProvince::InitProvinces();
    for (int land : {5, 6})
        CProvince::GetProvince(land)->_nTopology = 3;
    CProvince::GetProvince(5)->InitController(69);
    CProvince::GetProvince(6)->SetOwner(72);
    CQZGame game;
    game.CheckIfScenarioValid();
    EXPECT_EQ(CProvince::GetProvince(5)->GetOwner(), 69);
    EXPECT_EQ(CProvince::GetProvince(6)->GetController(), 72);
    CProvince::GetProvince(7)->SetOwner(72);
    CProvince::GetProvince(7)->_nTopology = 5;
    CatchFatal fatal;
    try {
        game.CheckIfScenarioValid();
        ADD_FAILURE();
    } catch (const Fatal& error) {
        EXPECT_EQ(error.message, "Scenario files had errors");
    }
    CGameMapProvince::ShutDownProvinces();
}

TEST_F(GameSessionTest, TheDataVersionSumsTheDataFiles)
{
    WriteDataFile("scenarios/save games/nine.bin", std::string("\x01\0\0\0\x01\0\0\0\xFF", 9));
    EXPECT_EQ(CQZGame::FileChecksum("scenarios\\save games\\nine.bin"), 6u);
    EXPECT_EQ(CQZGame::FileChecksum("scenarios\\save games\\missing.bin"), 0u);

    CQZGame::CalculateVersion();
    EXPECT_EQ(CQZGame::_Version.number, 200107);
    const int32_t before = CQZGame::_Version.checksum;
    const std::string hq = script_test::ReadFile(DataPath("db/units/hq.txt"));
    // A byte near the start counts as much as one near the end.
    std::string changed = hq;
    changed[10] = changed[10] == 'x' ? 'y' : 'x';
    WriteDataFile("db/units/hq.txt", changed);
    CQZGame::CalculateVersion();
    EXPECT_NE(CQZGame::_Version.checksum, before);
    changed = hq;
    changed[hq.size() / 4 * 4 - 2] ^= 1;
    WriteDataFile("db/units/hq.txt", changed);
    CQZGame::CalculateVersion();
    EXPECT_NE(CQZGame::_Version.checksum, before);
    WriteDataFile("db/units/hq.txt", hq);
    CQZGame::CalculateVersion();
    EXPECT_EQ(CQZGame::_Version.checksum, before);
    EXPECT_STREQ(CQZGame::_Version.text, "Meridane Sunderlines - 2.01 Mac UB v.1.2");
}

} // namespace
