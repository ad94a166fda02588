/*
 * Tests the registry of reset functions and the full game reset. Registered functions run stage by
 * stage and, inside a stage, by name. The first test checks this on a local registry, the second
 * looks up the order of names in the game's own registry, and the last puts a long row of globals
 * out of their start state, calls ResetGame and expects each to be back. The functions of the
 * first test report through one list that they share with the test.
 */
#include "country/country.h"
#include "engine/date.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event_holders.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "net/client.h"
#include "net/network.h"
#include "script/scenario_info.h"
#include "world/pop.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The list is a static inside a function, so the lambdas below reach it without capturing anything
// from the test.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST(ResetRegistry, RunsByStageThenByNameWhateverTheOrderOfRegistration)
{
    CResetRegistry registry;
    EXPECT_TRUE(registry.Add(ResetStage::kValues, "b", [] { Calls().push_back("values b"); }));
    EXPECT_TRUE(registry.Add(ResetStage::kEvents, "z", [] { Calls().push_back("events z"); }));
    EXPECT_TRUE(registry.Add(ResetStage::kValues, "a", [] { Calls().push_back("values a"); }));
    EXPECT_TRUE(registry.Add(ResetStage::kObjects, "m", [] { Calls().push_back("objects m"); }));
    // A name is taken once, whatever the stage; nothing without a name or a function.
    EXPECT_FALSE(registry.Add(ResetStage::kEvents, "a", [] { Calls().push_back("again"); }));
    EXPECT_FALSE(registry.Add(ResetStage::kEvents, nullptr, [] {}));
    EXPECT_FALSE(registry.Add(ResetStage::kEvents, "none", nullptr));

    // The stage outranks the name: "z" comes first because it belongs to kEvents, and "m" follows
    // from kObjects. Names decide only between "a" and "b", which were added to kValues the other
    // way round.
    EXPECT_EQ(registry.Order(), (std::vector<std::string>{"z", "m", "a", "b"}));
    // The list outlives a test, so a repeated run would otherwise still see the calls of the one
    // before.
    Calls().clear();
    registry.ResetAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"events z", "objects m", "values a", "values b"}));
}

TEST(ResetRegistry, TheGameEmptiesTheQueuesBeforeItsObjectsAndTheRegistriesAfterThem)
{
    const std::vector<std::string> order = GameResetRegistry().Order();
    auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    // A missing name gets the position order.size(), which could pass as "later" in the
    // comparisons below. Presence is therefore asserted first.
    for (const char* name :
         {"scheduler", "client", "game", "timer", "settings", "identities", "saved extras"})
        ASSERT_LT(at(name), static_cast<long>(order.size())) << name;
    EXPECT_LT(at("scheduler"), at("client"));
    EXPECT_LT(at("client"), at("game"));
    EXPECT_LT(at("game"), at("timer"));
    EXPECT_LT(at("timer"), at("identities"));
}

// Every global of the model a game or a test changes, back to its state before start-up (the
// start-up settings and the console's switches: tests/app/reset_test.cpp).
TEST(ResetRegistry, ResetGameLeavesNothingOfTheLastGame)
{
    // These three are not on the heap. The reset may drop the pointers to them but must not delete
    // them.
    static CProvince provinces[1];
    static CQZServer server;
    static CQZCountry country;

    CIdentity::TotalInit(NOID, 1);
    CIdentity::GetRandomID();
    gpSettings = new CSettings;
    ASSERT_TRUE(InitTimer(15));
    gpTimer->_Date = CDate(3, 4, 1850);
    CQZTimer::_nLeftoverMs = 7;
    gpGame = new CQZGame;
    gpGameQ = new CQZObjectList;
    gpGameQ->Append(new CQZObj);
    gpClient = new CQZClient;
    // One event is posted at once and one is dated 1851, so the check for an empty scheduler
    // covers both kinds.
    PostLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID));
    ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), CDate(0, 0, 1851));
    CDirectPlay session;
    CNetwork::pDP = &session;
    gEventHolders.player = [](CQZEvent*) { return CQZReturnType{0}; };
    gWait = true;
    CQZGame::_inGame = true;
    // Days and months count from zero, so this is the first of January 1836.
    gGlobal._StartDate = CDate(0, 0, 1836);
    CDate::_nDaysPerMonth = 31;
    std::strcpy(dateorder, "D M Y");
    CFile::GlobalFileError = true;
    CFile::_nFiles = 5;
    gpServer = &server;
    CQZCountry::_pCountry[42] = &country;
    CProvince::_pRecords = provinces;
    gGlobal._pScenarioInfo = new CQZScenarioInformation;
    CPop::_PopID = 12;
    CProvince::_rgo_index = 4;

    ResetGame();

    EXPECT_EQ(gEventScheduler.GetSize(), 0);
    EXPECT_EQ(gpClient, nullptr);
    EXPECT_EQ(gpGame, nullptr);
    EXPECT_EQ(gpGameQ, nullptr);
    EXPECT_EQ(gpTimer, nullptr);
    EXPECT_EQ(CQZTimer::_nLeftoverMs, 0u);
    EXPECT_EQ(gpSettings, nullptr);
    EXPECT_FALSE(CIdentity::_bIsInited);
    EXPECT_EQ(CIdentity::CurrentID, NOID);
    EXPECT_EQ(CIdentity::_pHashTable, nullptr);
    EXPECT_EQ(CNetwork::pDP, nullptr);
    EXPECT_EQ(gEventHolders.player, nullptr);
    EXPECT_FALSE(gWait);
    EXPECT_FALSE(CQZGame::_inGame);
    EXPECT_EQ(gGlobal._StartDate, CDate());
    // Not every start value is zero or empty: a month has 30 days, the layout is "M D, Y" and
    // _PopID begins at 1.
    EXPECT_EQ(CDate::_nDaysPerMonth, 30);
    EXPECT_STREQ(dateorder, "M D, Y");
    EXPECT_FALSE(CFile::GlobalFileError);
    EXPECT_EQ(CFile::_nFiles, 0);
    EXPECT_EQ(gpServer, nullptr);
    EXPECT_EQ(CQZCountry::_pCountry[42], nullptr);
    EXPECT_EQ(CProvince::_pRecords, nullptr);
    EXPECT_EQ(gGlobal._pScenarioInfo, nullptr);
    EXPECT_EQ(CPop::_PopID, 1);
    EXPECT_EQ(CProvince::_rgo_index, 0);
}

} // namespace
