/*
 * Tests a game session's saving and loading, its scenario check and its data version. The save
 * cases build the sample and empty the scheduler's queue, then set the request flags by hand and
 * let one PollSaveLoad call serve them, as a frame would. The other cases use a bare CQZGame or
 * its static functions and need no built scenario. Game, scheduler, timer and province records are
 * shared globals, so a case that changes provinces has to clean them up itself.
 */
#include "engine/game.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "military/military_world.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "support/game_session.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace game_session;
using namespace game_test;

namespace {

TEST_F(GameSessionTest, ASaveAndALoadAskedInOneFrameSaveFirst)
{
    Build(kSample);
    gEventScheduler.ProcessAll();
    // A file left by an earlier run would let a load that came first succeed and hide a wrong
    // order.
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
    // The clock must be running before the failed save, or the timer check below would prove
    // nothing.
    Start();
    gpGame->SetFileName("no such folder\\x.qzg");
    gpGame->_bSaveRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_TRUE(gpTimer->_bRunning);
    const std::string log = script_test::ReadFile(DataPath("history.txt"));
    EXPECT_NE(log.find("Saving 'no such folder\\x.qzg' failed"), std::string::npos);
    // The options file is written under the save's name plus .cfg, and its failure is logged on
    // its own line.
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
    // Province 5 is given only a controller and province 6 only an owner; the check must fill in
    // the other side, giving owner 69 and controller 72.
    CProvince::GetProvince(5)->InitController(69);
    CProvince::GetProvince(6)->SetOwner(72);
    CQZGame game;
    game.CheckIfScenarioValid();
    EXPECT_EQ(CProvince::GetProvince(5)->GetOwner(), 69);
    EXPECT_EQ(CProvince::GetProvince(6)->GetController(), 72);
    // Set only after the first check, which has to pass without a fatal error.
    CProvince::GetProvince(7)->SetOwner(72);
    CProvince::GetProvince(7)->_nTopology = 5;
    CatchFatal fatal;
    try {
        game.CheckIfScenarioValid();
        ADD_FAILURE();
    } catch (const Fatal& error) {
        EXPECT_EQ(error.message, "Scenario files had errors");
    }
    // As a game's end leaves them: the records outlive the case, and the next game's scenario
    // names no owner for these provinces.
    for (int province : {5, 6, 7})
        CProvince::GetProvince(province)->Cleanup();
    CGameMapProvince::ShutDownProvinces();
}

TEST_F(GameSessionTest, TheDataVersionSumsTheDataFiles)
{
    // The explicit length 9 keeps the zero bytes, at which a plain C string would end.
    WriteDataFile("scenarios/save games/nine.bin", std::string("\x01\0\0\0\x01\0\0\0\xFF", 9));
    EXPECT_EQ(CQZGame::FileChecksum("scenarios\\save games\\nine.bin"), 6u);
    EXPECT_EQ(CQZGame::FileChecksum("scenarios\\save games\\missing.bin"), 0u);

    const std::string hq = script_test::ReadFile(DataPath("db/units/hq.txt"));
    // Changed in a copy of the folder: the tests that run beside this one read the unit files.
    military_test::DataCopy copy({"db"});
    CQZGame::CalculateVersion();
    EXPECT_EQ(CQZGame::_Version.number, 200107);
    const int32_t before = CQZGame::_Version.checksum;
    // A byte near the start counts as much as one near the end.
    std::string changed = hq;
    // Picking between two letters guarantees that the byte really changes.
    changed[10] = changed[10] == 'x' ? 'y' : 'x';
    copy.Put("db/units/hq.txt", changed);
    CQZGame::CalculateVersion();
    EXPECT_NE(CQZGame::_Version.checksum, before);
    changed = hq;
    // Rounds the size down to a multiple of four and steps back two: 103 bytes give 100, then
    // index 98, inside the last full group of four.
    changed[hq.size() / 4 * 4 - 2] ^= 1;
    copy.Put("db/units/hq.txt", changed);
    CQZGame::CalculateVersion();
    EXPECT_NE(CQZGame::_Version.checksum, before);
    // With the old text back the sum must return to its first value, so nothing may pile up
    // between calls.
    copy.Put("db/units/hq.txt", hq);
    CQZGame::CalculateVersion();
    EXPECT_EQ(CQZGame::_Version.checksum, before);
    EXPECT_STREQ(CQZGame::_Version.text, "Meridane Sunderlines - 2.01 Mac UB v.1.2");
}

} // namespace
