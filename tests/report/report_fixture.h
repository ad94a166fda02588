/*
 * Builds the global state that tests of the player's report run on and drives the player through
 * events. SetUp writes the country table and fills the engine's globals; a test then makes other
 * countries first and the player after them. Key, Mouse and Click wrap their input in events that
 * all reach the player's Update through Send. The scenario header is shared with the engine
 * through a global pointer, which TearDown clears.
 */
#pragma once

#include "mapscreen/screen_fixture.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player.h"
#include "report/end_of_year_report.h"
#include "report/report_graph.h"
#include "report/text_page.h"
#include "script/lexer.h"
#include "script/scenario_info.h"
#include "ui/display_list.h"
#include "ui/interface.h"
#include "worldgen/countries.h"

#include <memory>
#include <string>
#include <vector>

// A local player with its book on a headless screen, beside a few playable countries of the
// generated country table.
class ReportTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A failed ASSERT leaves SetUp here; the test body is then skipped, but TearDown still
        // runs and copes with a null player and no countries.
        ASSERT_TRUE(worldgen::WriteCountries("."));
        CLexer::InitTokens();
        CCountryDB::Init();
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpLogHistory = new CMessageHistoryList;
        gpGame = new CQZGame;
        gGlobal._pScenarioInfo = &info;
    }
    void TearDown() override
    {
        // Player and countries are destroyed while the scenario header is still open and
        // reachable.
        player.reset();
        gpPlayer = nullptr;
        countries.clear();
        info.Close();
        gGlobal._pScenarioInfo = nullptr;
        ScreenTest::TearDown();
    }

    // A country; playable ones get a nation in the scenario header.
    CQZCountry* MakeCountry(CQZCountryID number, bool playable = true)
    {
        // The vector owns the country. Growing it moves the pointers and not the countries, so
        // results of earlier calls stay valid until TearDown.
        countries.emplace_back(CQZCountry::ConstructCountry(number));
        if (playable)
            info._pNations[number] = new CQZSelectableNation(number);
        return countries.back().get();
    }
    CQZPlayer& MakePlayer(CQZCountryID number)
    {
        // Set before construction, because the cast below needs ConstructCountry to return a
        // CQZPlayer.
        gCountryControl[number] = kControlLocal;
        info._pNations[number] = new CQZSelectableNation(number);
        // As a game makes it: registered with its tag and name.
        player.reset(dynamic_cast<CQZPlayer*>(CQZCountry::ConstructCountry(number)));
        EXPECT_NE(player, nullptr);
        gpPlayer = player.get();
        return *player;
    }
    // The player with its book built and one year appended, as the game's start leaves it.
    CQZPlayer& StartedPlayer(CQZCountryID number)
    {
        CQZPlayer& p = MakePlayer(number);
        Send(CQZEVT_GAME_STARTED);
        return p;
    }

    CQZReturnType Send(CQZEvent& event) { return player->Update(&event); }
    CQZReturnType Send(CQZEvtType type)
    {
        CQZGenericEvent event(type, ALLID);
        return Send(event);
    }
    CQZReturnType Key(int code)
    {
        CQZInputEvent event(CQZEVT_KEYUP, code, 0, CPoint(0, 0));
        return Send(event);
    }
    CQZReturnType Mouse(CQZEvtType type, int x, int y)
    {
        CQZInputEvent event(type, 0, 0, CPoint(x, y));
        return Send(event);
    }
    CQZReturnType Click(int x, int y)
    {
        // The result of the press is dropped; callers get that of the release.
        Mouse(CQZEVT_MOUSELBDOWN, x, y);
        return Mouse(CQZEVT_MOUSELBUP, x, y);
    }

    CQZEndOfYearReport& Book() { return *player; }
    int ShownPage()
    {
        const CQZPage* page = Book().GetCurrentPage();
        return page != nullptr ? page->GetPageID() : -1;
    }

    // Declared first, so it is destroyed after the countries and the player.
    CQZScenarioInformation info;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    std::unique_ptr<CQZPlayer> player;
};
