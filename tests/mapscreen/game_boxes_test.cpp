/*
 * Drives the message boxes, console, event windows, goto box and hints of the map screen with
 * made-up clicks and keys, then checks what they show and which events they leave in the
 * scheduler. The fixture builds the interface, settings, game, client and one local player behind
 * global pointers, so the window list, the country table and the event queue are shared by the
 * helpers and the boxes under test. A typical test sets its language texts first, because a box
 * reads them when it is filled, then opens the box, sends input and empties the queue to compare
 * event types. Emptying the queue also separates one step from the next, so events from an earlier
 * step cannot be counted twice. The console tests use the same fixture with an opened console
 * added.
 */
#include "screen_fixture.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/settings.h"
#include "engine/text_helpers.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "events/victory_event.h"
#include "frontend/front_end_end_game.h"
#include "frontend/new_front_end.h"
#include "history/game_event.h"
#include "mapscreen/cheats.h"
#include "mapscreen/console.h"
#include "mapscreen/event_windows.h"
#include "mapscreen/game_map.h"
#include "mapscreen/hints.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "net/client.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/scenario_info.h"
#include "support/event_world.h"
#include "support/province_records.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/file_dialog.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "world/goods.h"
#include "world/province.h"
#include "worldgen/countries.h"
#include "worldgen/export_tables.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// SetUp ranks the countries in this order, so 5 leads with 100 points and 90 is last with 89. The
// default player, 69, stands at index 8, which makes it ninth: the first place outside the leading
// eight. Changing the order changes what the standings tests expect.
constexpr int kCountries[] = {5, 9, 12, 20, 33, 41, 50, 61, 69, 77, 80, 90};

// Copies what the tests compare from an event, so the event itself can be deleted as soon as it
// has been looked at.
struct Posted {
    int type;
    // Stays empty for an event that is no winner, victory or boot-up event, so comparing it with a
    // one-element vector also checks the kind of event.
    std::vector<int32_t> values;
    // Taken from the event's _bSendToNetwork flag: true when the event is meant for the other
    // machines too.
    bool global = false;
};

// Takes every queued event out of the scheduler: its type, and the winner or country it names.
std::vector<Posted> TakePosted()
{
    std::vector<Posted> found;
    // The loop ends when Pop returns null, so the queue is empty afterwards. A popped event
    // belongs to this function, which deletes it once its values are copied.
    while (CQZEvent* event = gEventScheduler.Pop()) {
        Posted posted{event->GetType(), {}, event->_bSendToNetwork};
        // This kind is recognised by its type number and its data is cast without a check, while
        // the two below are recognised by their class.
        if (event->GetType() == CQZEVT_GAME_WINNER)
            posted.values.push_back(static_cast<CQZWinnerEventData*>(event->GetData())->winner);
        if (auto* victory = dynamic_cast<CQZVictoryEvent*>(event))
            posted.values.push_back(victory->GetRecord()->country);
        if (auto* boot = dynamic_cast<CQZBootUpEvent*>(event))
            posted.values.push_back(int32_t(boot->GetRecord()->value20));
        found.push_back(posted);
        delete event;
    }
    return found;
}

// The span buffer and the frame tiles, as start-up makes them.
struct WindowFrames {
    // The tiles are kept in globals, so only one of these objects may live at a time; a second one
    // would overwrite the pointers of the first. The destructor undoes the steps in reverse: tiles
    // first, then the window class.
    WindowFrames()
    {
        CWindow::InitClass();
        gpWindowsTiles16 = new CWindowsTiles(16);
        gpWindowsTiles8 = new CWindowsTiles(8);
        gpWindowsTiles7 = new CWindowsTiles(7);
    }
    ~WindowFrames()
    {
        for (CWindowsTiles** tiles : {&gpWindowsTiles16, &gpWindowsTiles8, &gpWindowsTiles7}) {
            delete *tiles;
            *tiles = nullptr;
        }
        CWindow::ShutdownClass();
    }
    // A copy going out of scope would free the shared tiles and shut the window class down under
    // the original.
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;
};

// Keeps the order of the queue, so one comparison checks the number, the types and the order of
// the events.
std::vector<int> Types(const std::vector<Posted>& posted)
{
    std::vector<int> types;
    for (const Posted& p : posted)
        types.push_back(p.type);
    return types;
}

} // namespace

// A game screen: interface, settings, log and game, the sample world's countries, a local
// player and a ranking of twelve countries.
class GameBoxesTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CLexer::InitTokens();
        // A fatal failure here ends SetUp early, but TearDown still runs, which is why TearDown
        // tests the interface pointer before using it.
        ASSERT_TRUE(worldgen::WriteCountries("."));
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpLogHistory = new CMessageHistoryList;
        gpGame = new CQZGame;
        gpClient = new CQZClient;
        // The tests on the end of the game move the timer to either side of this date.
        gGlobal._EndDate = CDate(0, 0, 1936);
        // The scores fall by one from 100 to 89, so there are no ties and the ranking order is
        // exactly that of the array.
        for (int i = 0; i < 12; ++i)
            gGlobal._Ranks[kRankOverall][i] = {kCountries[i], float(100 - i)};
        MakePlayer(69);
    }
    void TearDown() override
    {
        TakePosted();
        if (gpInterface != nullptr) {
            // The pointers are copied first, so the loop that deletes the windows does not walk
            // the list that holds them.
            std::vector<CDrawable*> windows;
            for (CDrawable* window : gpInterface->_Windows)
                windows.push_back(window);
            for (CDrawable* window : windows)
                delete window;
        }
        // The player goes after the windows, because the end of an event window still changes the
        // player's pause flag.
        player.reset();
        delete gpClient;
        gpClient = nullptr;
        ScreenTest::TearDown();
    }

    // The old player is destroyed before the new one is built, so the two never exist together.
    // The fixture keeps ownership and the country table gets a plain pointer. Calling this again
    // within a test gives a player with no memory of earlier announcements, which the end-of-game
    // test relies on.
    void MakePlayer(CQZCountryID country)
    {
        player.reset();
        gCountryControl[country] = kControlLocal;
        player = std::make_unique<CQZPlayer>(country);
        CQZCountry::_pCountry[country] = player.get();
    }

    template <class Box>
    static Box* Shown()
    {
        // Walks the whole list and keeps the last match. The tail of the list is the front of the
        // screen, so with several boxes of one class this is the foremost. Null means none is
        // open, and the window is not handed over to the caller.
        Box* found = nullptr;
        for (CDrawable* window : gpInterface->_Windows)
            if (auto* box = dynamic_cast<Box*>(window))
                found = box;
        return found;
    }

    template <class Window>
    static CQZReturnType Click(Window& window, CQZBtn* button)
    {
        // Aims at the middle of the button and sets the global mouse position as well as the one
        // in the event, so both agree. The press's answer is dropped and the release's is
        // returned, since the tests look there for kRemoveMe. The window is only asked here, never
        // deleted.
        const CPoint p = button->GetPosition();
        const CPoint at(p.x + button->GetWidth() / 2, p.y + button->GetHeight() / 2);
        CInput::_ClippedPos = at;
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        window.Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, at);
        return window.Update(&up);
    }
    // Sends the key straight to one window, past the interface, so the order of the windows plays
    // no part.
    static CQZReturnType Key(CDrawable& window, int code)
    {
        CQZInputEvent key(CQZEVT_KEYUP, code, 0, CPoint());
        return window.Update(&key);
    }

    // Owns the local player; CQZCountry::_pCountry holds the same address without owning it.
    std::unique_ptr<CQZPlayer> player;
};

// --- objective boxes ---

TEST_F(GameBoxesTest, TheStartBoxJoinsItsPartsUpToTheFirstEmptyOneAndFillsTheLastDay)
{
    SetText("SCENARIO_STANDSUP_INFO1", "info");
    SetText("STANDARDGAME_HEADER", "header %s");
    char last[256];
    CDate day(0, 0, 1936);
    // The header names the day before gGlobal._EndDate, so the expected text is made from that
    // date less one day, in the same locale format as the box uses.
    day.AddDays(-1);
    ConvertToLocaleDate(last, day);
    // The second case shows the gap rule: with parts 1, empty, 3 and 4, the header is at index 0,
    // "1" at index 1 and the info text moves up to index 2. Parts 3 and 4 are dropped although
    // they have text.
    struct Case {
        std::vector<std::string> parts;
        std::vector<std::string> shown;
    } cases[] = {
        {{"1", "2", "3", "4"}, {"header " + std::string(last), "1", "2", "3", "4", "info\n\n"}},
        {{"1", "", "3", "4"}, {"header " + std::string(last), "1", "info\n\n", "", "", ""}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k)
            SetText("STANDARDGAME_" + std::to_string(k + 1), c.parts[size_t(k)]);
        CStartupBox box(69);
        box.SetText("STANDARDGAME");
        for (size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_EQ(box.GetPartText(int(k)), k == 3 ? std::string(c.shown[k]) : c.shown[k])
                << "part " << k;
    }
}

TEST_F(GameBoxesTest, TheStartBoxTakesOnlyItsDateAndPartsHold511Characters)
{
    // These texts carry more format codes than there are arguments. In the header only the first
    // %s takes the date and the rest stays as typed; in the info text %% becomes a single % while
    // %d and %s are left alone.
    SetText("SCENARIO_STANDSUP_INFO1", "100%% sure %d %s");
    SetText("STANDARDGAME_HEADER", "%s|%s %n");
    SetText("STANDARDGAME_1", std::string(600, 'x'));
    SetText("STANDARDGAME_2", "");
    CStartupBox box(69);
    box.SetText("STANDARDGAME");
    // The comparison starts at the bar, because the date in front of it depends on the locale.
    EXPECT_EQ(box.GetPartText(0).substr(box.GetPartText(0).find('|')), "|%s %n");
    EXPECT_EQ(box.GetPartText(2), "100% sure %d %s\n\n");
    // Of the 600 characters put in, 511 are kept and the rest is cut off without an error.
    EXPECT_EQ(box.GetPartText(1).size(), 511u);
}

TEST_F(GameBoxesTest, TheBoxesStandBesideTheSidePanelAndTheStartButtonPostsByTheGame)
{
    auto* start = new CStartupBox(69);
    start->SetText("STANDARDGAME");
    start->InitBox();
    EXPECT_EQ(start->GetX(), 230);
    auto* standings = new CInfoBox(69);
    standings->SetText("STANDARDGAME_INFO");
    standings->InitBox();
    EXPECT_EQ(standings->GetX(), 474);
    auto* end = new CEndBox(69, 5);
    end->SetText();
    end->InitBox();
    EXPECT_EQ(end->GetX(), 474);

    gpSettings->GetRecord().showHints = 0;
    EXPECT_EQ(Click(*start, start->GetButton()), kRemoveMe);
    // Outside a session the button leaves a single event of type 262; in the sessions of two below
    // it leaves type 263 instead.
    EXPECT_EQ(Types(TakePosted()), std::vector<int>{262});

    {
        // The session lives only in this block, so it is gone before the client's begins. The
        // host's event stays on its own machine and carries 1, the number set as _nLocalPlayer.
        event_world::CFakeSession session(true, true);
        session._nPlayers = 2;
        session._nLocalPlayer = 1;
        CStartupBox host(69);
        host.InitBox();
        EXPECT_EQ(Click(host, host.GetButton()), kRemoveMe);
        const std::vector<Posted> posted = TakePosted();
        ASSERT_EQ(Types(posted), std::vector<int>{263});
        EXPECT_FALSE(posted[0].global);
        EXPECT_EQ(posted[0].values, std::vector<int32_t>{1});
    }
    {
        event_world::CFakeSession session(true, false);
        session._nPlayers = 2;
        CStartupBox client(69);
        client.InitBox();
        EXPECT_EQ(Click(client, client.GetButton()), kRemoveMe);
        const std::vector<Posted> posted = TakePosted();
        ASSERT_EQ(Types(posted), std::vector<int>{263});
        // Unlike the host's, the client's event is marked for sending.
        EXPECT_TRUE(posted[0].global);
    }
}

TEST_F(GameBoxesTest, TheStandingsShowTheLeadingEightAndThePlayerNinthWhenOutside)
{
    // Country 12 is third and so already among the eight, which leaves the list at eight. Country
    // 90 is twelfth and is added behind them, giving nine.
    EXPECT_EQ(SortVP(12).size(), 8u);
    const std::vector<CQZCountryID> twelfth = SortVP(90);
    ASSERT_EQ(twelfth.size(), 9u);
    EXPECT_EQ(twelfth.back(), 90);
    CInfoBox box(69);
    box.InitBox();
    ASSERT_NE(box._pStandings, nullptr);
    // The player 69 is ninth, just outside the leading eight, so the box has the extra row too.
    EXPECT_EQ(box._pStandings->GetSize(), 9);
}

TEST_F(GameBoxesTest, APlayerRankedThirdSeesTheLeadingEightDrawn)
{
    MakePlayer(kCountries[2]);
    CInfoBox box(kCountries[2]);
    box.InitBox();
    // The rows get their positions when the box is drawn, so the draw must come before the checks
    // on _nY below.
    box.Draw(0);
    CNewListBox* rows = box._pStandings;
    ASSERT_EQ(rows->GetSize(), 8);
    int i = 0;
    // The rows must follow the ranking, which makes row i the country kCountries[i], and each must
    // lie wholly between the top and bottom of the list.
    for (CNewListBoxEntry* entry : *rows) {
        EXPECT_EQ(static_cast<CInfoEntry*>(entry)->_nCountry, kCountries[i]) << i;
        // Drawn: placed inside the list's area by its last drawing.
        EXPECT_GE(entry->_nY, box._nStandingsY) << i;
        EXPECT_LE(entry->_nY + entry->GetHeight(), box._nStandingsY + rows->GetHeight()) << i;
        ++i;
    }
}

TEST_F(GameBoxesTest, TheStandingsTextIsFormattedOnlyWithAllFiveParts)
{
    // Each of the first four parts holds a %s, but the fifth is set empty below. The incomplete
    // set is shown unformatted, so the %s is still there in part 1.
    for (int k = 1; k <= 4; ++k)
        SetText("STANDARDGAME_INFO_" + std::to_string(k), "p%s");
    SetText("STANDARDGAME_INFO_5", "");
    CInfoBox box(69);
    box.SetText("STANDARDGAME_INFO");
    EXPECT_EQ(box.GetPartText(1), "p%s");
}

TEST_F(GameBoxesTest, TheEndBoxIsGoodForTheWinnersAllyAndItsButtonsFinishAndExport)
{
    SetText("END_GOOD_HEADER", "good");
    SetText("END_BAD_HEADER", "bad");
    auto* ally = CQZCountry::ConstructCountry(5);
    // Frees the winner's country object, which this test made itself.
    std::unique_ptr<CQZCountry> owned(ally);
    player->_pDiplomacy->_Relations[5]._bAllied = true;
    // Checks the precondition, so that the good header below can be put down to the alliance and
    // not to anything else.
    ASSERT_TRUE(player->IsAllied(5));
    CEndBox box(69, 5);
    box.SetText();
    EXPECT_EQ(box.GetPartText(0), "good");
    // Country 9 has won here and is no ally of 69, so the same player gets the bad header.
    CEndBox lost(69, 9);
    lost.SetText();
    EXPECT_EQ(lost.GetPartText(0), "bad");

    box.InitBox();
    // Cancelled, then made.
    EXPECT_NE(Click(box, box._pExport), kRemoveMe);
    // The export button opens a dialog and leaves the box standing, unlike the box's own button,
    // which closes it.
    ASSERT_NE(box._pDialog, nullptr);
    box.Draw(0);
    Click(box, box._pDialog->_pCancel);
    // Cancelling has to take the dialog away, clear the box's pointer to it and leave no note of
    // an export.
    EXPECT_EQ(box._pDialog, nullptr);
    EXPECT_TRUE(NotesStartingWith("export").empty());
    Click(box, box._pExport);
    ASSERT_NE(box._pDialog, nullptr);
    box.Draw(0);
    // GetSelected hands over an array that the caller must free with delete[], so the name is
    // copied into a string first.
    char* chosen = box._pDialog->GetSelected();
    const std::string name = chosen;
    delete[] chosen;
    box._pDialog->_pList->_pSelected = nullptr; // not the parent folder's entry
    box._pDialog->_pOK->_bRectangleHit = true;
    // Removes a file left by an earlier run, so the one read below can only come from this click.
    std::remove(GetFixedFileName((name + ".qzg").c_str()).c_str());
    // The exporter's tables in the scratch folder.
    for (const auto& [path, text] : worldgen::ExportTableFiles())
        std::ofstream(path, std::ios::binary) << text;
    Click(box, box._pDialog->_pOK);
    // The scenario is written under the chosen name.
    std::ifstream exported(GetFixedFileName((name + ".qzg").c_str()), std::ios::binary);
    std::string first;
    std::getline(exported, first);
    EXPECT_EQ(first, "name = \"The Road to War (1936) Converted From Meridane\" saved = ENG "
                     "header = { ");

    EXPECT_EQ(Click(box, box.GetButton()), kRemoveMe);
    // Closing the box leaves one victory event, and it names the winner 5, not the player 69.
    const std::vector<Posted> posted = TakePosted();
    ASSERT_EQ(Types(posted), std::vector<int>{75});
    EXPECT_EQ(posted[0].values, std::vector<int32_t>{5});
    owned.reset();
}

TEST_F(GameBoxesTest, TheExportDialogStaysOverTheWindowsOpenedBeforeTheEnd)
{
    // Made before any window is opened, so the frame tiles are there for all the drawing in this
    // test.
    const WindowFrames frames;
    SetText("TRETEXP_HEADER", "Forces returning");
    SetText("TRETEXP_1", "The %s returns home from %s.");
    SetText("TRETEXP_BTN1", "close");
    // What the screen shows of the open dialog, with and without boxes left from the game.
    const auto exporting = [&](int boxes) {
        for (int i = 0; i < boxes; ++i)
            gMessageHandler.ShowMessage(74, 9, "First Army", "Land", 5);
        // Opened after the message boxes, so the end box is the later window and belongs in front
        // of them.
        OpenEndBox(5, 0);
        auto* box = Shown<CEndBox>();
        // A fatal assertion cannot be used in a lambda that returns a value, so the check is
        // followed by an early return of an empty vector, which the caller asserts against.
        EXPECT_NE(box, nullptr);
        if (box == nullptr)
            return std::vector<uint16_t>();
        Click(*box, box->_pExport);
        EXPECT_NE(box->_pDialog, nullptr);
        // Draws the whole interface and not just the box, because the order in which the windows
        // are painted is what is being checked.
        gpInterface->Draw(2);
        const CPoint at = box->_pBackdrop->GetPosition();
        std::vector<uint16_t> shown;
        // Reads only the rectangle of the backdrop, row by row, so the results of two runs can be
        // compared index by index.
        for (int y = at.y; y < at.y + box->_pBackdrop->GetHeight(); ++y)
            for (int x = at.x; x < at.x + box->_pBackdrop->GetWidth(); ++x)
                shown.push_back(Pixel(*CVideo::pBackBuffer, x, y));
        // Every window is removed before returning, so the next run begins with an empty screen.
        // The list is copied first, as in TearDown.
        std::vector<CDrawable*> windows;
        for (CDrawable* window : gpInterface->_Windows)
            windows.push_back(window);
        for (CDrawable* window : windows)
            delete window;
        return shown;
    };
    const std::vector<uint16_t> alone = exporting(0);
    ASSERT_FALSE(alone.empty());
    const std::vector<uint16_t> overBoxes = exporting(3);
    // The loop below indexes both images by the size of the first, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(overBoxes.size(), alone.size());
    int painted = 0;
    // Adds one for each pixel that differs between the two runs; a box painted over the dialog
    // would leave a count above zero.
    for (size_t i = 0; i < alone.size(); ++i)
        painted += overBoxes[i] != alone[i];
    EXPECT_EQ(painted, 0) << "pixels of the dialog painted by the boxes behind the end box";
}

TEST_F(GameBoxesTest, FOneOpensOneStandingsBox)
{
    CQZInputEvent f1(CQZEVT_KEYUP, 255, 0, CPoint());
    EXPECT_EQ(player->HandleKeyPress(&f1), kHandled);
    // The second press is still reported as handled, yet it must not open another box.
    EXPECT_EQ(player->HandleKeyPress(&f1), kHandled);
    int boxes = 0;
    for (CDrawable* window : gpInterface->_Windows)
        boxes += dynamic_cast<CInfoBox*>(window) != nullptr ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

// --- end of game ---

TEST_F(GameBoxesTest, TheHostAnnouncesTheEndOnceOnTheEndDateOrWithOneCountryLeft)
{
    gpGame->_isStarted = true;
    // A year before the end date nothing may be announced, even though the game has started.
    gpTimer->_Date = CDate(0, 0, 1935);
    player->CheckWinner();
    EXPECT_TRUE(TakePosted().empty());
    gpTimer->_Date = CDate(0, 0, 1936);
    player->CheckWinner();
    // The second check on the same date must add nothing: the player remembers that the end was
    // announced.
    player->CheckWinner();
    std::vector<Posted> posted = TakePosted();
    ASSERT_EQ(Types(posted), std::vector<int>{264});

    // A fresh player can announce again. The date is set far before the end, so only the game
    // queue, with a single object left in it, can cause the event.
    MakePlayer(69);
    gpGame->_isStarted = true;
    gpTimer->_Date = CDate(0, 0, 1900);
    gpGameQ = new CQZObjectList;
    CQZObj last("last");
    gpGameQ->Append(&last);
    player->CheckWinner();
    posted = TakePosted();
    ASSERT_EQ(Types(posted), std::vector<int>{264});
    // The object lives on the stack and is appended to another list later, so it is taken out
    // before the list is deleted.
    gpGameQ->RemoveAll();
    delete gpGameQ;
    gpGameQ = nullptr;

    MakePlayer(69);
    gpGame->_isStarted = true;
    gpTimer->_Date = CDate(0, 0, 1936);
    {
        // On a client the end date passes without an event, both in its own queue and in what the
        // session sent.
        event_world::CFakeSession client(true, false);
        player->CheckWinner();
        EXPECT_TRUE(TakePosted().empty());
        EXPECT_TRUE(client.sent.empty());
    }

    // A tutorial never ends in a victory, on the end date or with one country left.
    MakePlayer(69);
    gpGame->_isStarted = true;
    CQZScenarioInformation tutorial;
    tutorial._bTutorial = true;
    gGlobal._pScenarioInfo = &tutorial;
    // The timer still stands at 1936 here, so the end date and the single remaining object both
    // apply at the first check. The second check is made a year past the end.
    gpGameQ = new CQZObjectList;
    gpGameQ->Append(&last);
    player->CheckWinner();
    gpTimer->_Date = CDate(0, 0, 1937);
    player->CheckWinner();
    EXPECT_TRUE(TakePosted().empty());
    gpGameQ->RemoveAll();
    delete gpGameQ;
    gpGameQ = nullptr;
    // The scenario information is a local object, so the global pointer must be cleared before the
    // test returns.
    gGlobal._pScenarioInfo = nullptr;
}

TEST_F(GameBoxesTest, QuittingPostsTheOwnCountryAndTheLoserPageGetsTheQuitText)
{
    SetText("GAME_END_QUIT", "quit");
    SetText("GAME_END_ELIMINATED", "out");
    gpGame->_isStarted = true;
    gpGame->_bQuitting = true;
    player->CheckWinner();
    const std::vector<Posted> posted = TakePosted();
    ASSERT_EQ(Types(posted), std::vector<int>{75});
    // The quitter's own country is named in the event, not a winner.
    EXPECT_EQ(posted[0].values, std::vector<int32_t>{69});

    (new CInfoBox(69))->InitBox();
    gpClient->_nEndReason = 7; // no text of its own
    player->AreYouTheWinner();
    // Looks the page up anew each time, so no pointer to an old page is kept across a call to
    // AreYouTheWinner.
    auto loser = [] { return dynamic_cast<CFrontEndLoser*>(gFrontEnd.GetPage()); };
    ASSERT_NE(loser(), nullptr);
    EXPECT_STREQ(loser()->_szText, "quit");
    ASSERT_NE(loser()->_pEndGame, nullptr);
    EXPECT_EQ(loser()->_pEndGame->_nPlayer, 69);
    EXPECT_EQ(gFrontEnd.GetPageId(), 9);
    // The standings box opened above must be gone once the end page is up.
    EXPECT_TRUE(gpInterface->_Windows.IsEmpty());
    // Reason 1 has a text and replaces "quit" with "out". Going back to reason 7, which has none,
    // leaves the last text in place, so "out" is still shown.
    gpClient->_nEndReason = 1;
    player->AreYouTheWinner();
    EXPECT_STREQ(loser()->_szText, "out");
    gpClient->_nEndReason = 7;
    player->AreYouTheWinner();
    EXPECT_STREQ(loser()->_szText, "out");
    // The front end is a global that outlives the test, so the page is taken down again.
    gFrontEnd.Deactivate();
}

// --- console ---

class ConsoleTest : public GameBoxesTest {
protected:
    void SetUp() override
    {
        GameBoxesTest::SetUp();
        gpConsole = &console;
        // The console starts closed, so one toggle opens it and the tests can type at once.
        CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
        console.Update(&toggle);
    }
    void TearDown() override
    {
        // Cleared before the fixture goes, because the pointer leads to one of its members.
        gpConsole = nullptr;
        GameBoxesTest::TearDown();
    }
    // Sends one key-up event for each character. The cast to unsigned char keeps characters above
    // 127 from becoming negative key codes.
    void Type(const std::string& text)
    {
        for (char c : text) {
            CQZInputEvent key(CQZEVT_KEYUP, static_cast<unsigned char>(c), 0, CPoint());
            console.Update(&key);
        }
    }
    // The closing "\r" arrives as key code 13 and makes the console run the line.
    void Enter(const std::string& text)
    {
        Type(text);
        Type("\r");
    }
    // For keys without a letter: in these tests 8 deletes a character, 1 goes back through the
    // typed lines and 2 goes forward.
    void KeyCode(int code)
    {
        CQZInputEvent key(CQZEVT_KEYUP, code, 0, CPoint());
        console.Update(&key);
    }
    // The printed lines after the last typed one, oldest first.
    std::vector<std::string> Answer() const
    {
        std::vector<std::string> lines;
        // Entry 0 is the newest, so the walk goes back in time and stops at the first entry that
        // is not printed output, which is the typed line. Inserting at the front turns the order
        // round: after "nofog" the entries are "\n" and then the cheat line, and the result is the
        // cheat line followed by "\n".
        for (int i = 0; i < console.GetHistorySize() && console.GetEntry(i).kind == 1; ++i)
            lines.insert(lines.begin(), console.GetEntry(i).text);
        return lines;
    }

    CConsole console;
};

TEST_F(ConsoleTest, TheToggleThatClosesItEndsItsDrawingBeforeAnyOtherEvent)
{
    // SetUp has already opened the console. Each toggle has to reach its final height within its
    // own Update, with no further event needed.
    EXPECT_EQ(console._nHeight, CConsole::kOpenHeight);
    CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
    console.Update(&toggle);
    EXPECT_EQ(console._nHeight, 0);
    console.Update(&toggle);
    EXPECT_EQ(console._nHeight, CConsole::kOpenHeight);
}

TEST_F(ConsoleTest, TheInputLineKeepsAHundredAcceptedCharacters)
{
    // The 101st character is dropped. Deleting one then leaves 99, the colon and the percent sign
    // are refused, and "b" brings the line back to 100.
    Type(std::string(101, 'a'));
    EXPECT_EQ(std::string(console.GetInput()), std::string(100, 'a'));
    KeyCode(8);
    Type(":%b");
    EXPECT_EQ(std::string(console.GetInput()), std::string(99, 'a') + "b");
}

TEST_F(ConsoleTest, UpAndDownRecallTypedLinesAndTheOldestLineGoes)
{
    // With nothing typed yet, going back leaves the input line empty.
    KeyCode(1);
    EXPECT_STREQ(console.GetInput(), "");
    Enter("goto");
    Enter("at");
    Enter("help");
    // Two steps back from the empty line pass "help" and reach "at". One step forward gives
    // "help", and another stays there because it is the newest.
    KeyCode(1);
    KeyCode(1);
    EXPECT_STREQ(console.GetInput(), "at");
    KeyCode(2);
    EXPECT_STREQ(console.GetInput(), "help");
    KeyCode(2);
    EXPECT_STREQ(console.GetInput(), "help");
    Type("\r");

    // A typed line pushed out of the history is no longer recalled.
    CConsole pushed;
    // The global pointer follows the console in use and is set back to the fixture's one further
    // down.
    gpConsole = &pushed;
    CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
    pushed.Update(&toggle);
    auto send = [&](const std::string& text) {
        for (char c : text) {
            CQZInputEvent key(CQZEVT_KEYUP, static_cast<unsigned char>(c), 0, CPoint());
            pushed.Update(&key);
        }
    };
    send("oldest\r");
    send("newer\r");
    // Each unknown command leaves itself and two answer lines.
    for (int i = 0; i < CConsole::kHistory - 4; ++i)
        pushed.printf("%d\n", i);
    // The two commands leave six entries, and kHistory - 4 more make two too many, so "oldest" and
    // its first answer line fall out. The printed lines fill indexes 0 to kHistory - 5, the two
    // answers to "newer" come next, and "newer" itself is at kHistory - 2.
    EXPECT_EQ(pushed.GetEntry(CConsole::kHistory - 2).text, "newer");
    // "newer" is now the oldest typed line left, so going back again and again has to stay on it.
    for (int i = 0; i < 3; ++i) {
        send(std::string(1, char(1)));
        EXPECT_STREQ(pushed.GetInput(), "newer");
    }
    gpConsole = &console;

    CConsole fresh;
    for (int i = 0; i < CConsole::kHistory; ++i)
        fresh.printf("%d\n", i);
    // The history is already full with "0" up to kHistory - 1, so this line pushes out "0" and
    // leaves "1" as the oldest.
    fresh.printf("last\n");
    EXPECT_EQ(fresh.GetHistorySize(), CConsole::kHistory);
    EXPECT_EQ(fresh.GetEntry(0).text, "last\n");
    EXPECT_EQ(fresh.GetEntry(CConsole::kHistory - 1).text, "1\n");
}

TEST_F(ConsoleTest, CommandsAnswerWithTheirExactLines)
{
    // The teleport lines probe the limits: 0, -1, 2864 and a missing number give the usage text,
    // while 2863 is accepted. A file name with folders in it is answered with the usage text as
    // well. Some commands answer with one line and others with two, so each case lists its answer
    // in full.
    struct Case {
        const char* line;
        std::vector<std::string> answer;
    } cases[] = {
        {"", {"\n"}},
        {"teleport 0", {"\n%007Usage :  %077teleport %077prov\n", "\n"}},
        {"teleport -1", {"\n%007Usage :  %077teleport %077prov\n", "\n"}},
        {"teleport 2864", {"\n%007Usage :  %077teleport %077prov\n", "\n"}},
        {"teleport", {"\n%007Usage :  %077teleport %077prov\n", "\n"}},
        {"teleport 2863", {"\n%777Ok\n", "\n"}},
        {"save ../../x", {"\n%007Usage :  %077save %077filename\n", "\n"}},
        {"load /etc/x", {"\n%007Usage :  %077load %077filename\n", "\n"}},
        {"messall a b", {"%007Not A Network Game\n"}},
        {"frobnicate", {"%007?unknown %006command %005error\n", "\n"}},
        {"nofog", {"[CHEAT ON] The fog of war is now gone!\n", "\n"}},
    };
    for (const Case& c : cases) {
        Enter(c.line);
        // The newest entry has index 0, so the typed line stands directly behind its answer, at an
        // index equal to the number of answer lines.
        EXPECT_EQ(console.GetEntry(int(c.answer.size())).text, c.line);
        EXPECT_EQ(Answer(), c.answer) << c.line;
    }
    // Shows that the last command changed the game state and did not merely print its answer.
    EXPECT_TRUE(CQZCheats::_isNoFOW);
}

// A plan aimed at a province, as the console's dump shows it.
class AimedPlan : public CAIMilitaryPlan {
public:
    // The target and the priority are set so that the dump has a province name and a number to
    // show, which sets this plan apart from the king's own.
    AimedPlan(CAIKing& king, CProvince& target) : CAIMilitaryPlan(king)
    {
        _pTargetProvince = &target;
        SetPriority(2.5f);
    }
    // With this type the dump names the plan _CAI_PLAN_CONQUER_.
    int GetPlanType() const override { return 11; }
};

TEST_F(ConsoleTest, TheAIDumpListsTheKingsRunningAgents)
{
    constexpr CQZCountryID kComputer = 12;
    auto* ai = new CQZAI(kComputer);
    CQZCountry::_pCountry[kComputer] = ai;
    ai->Init();
    test_support::ProvinceRecords records;
    CProvince& target = records[7];
    target._Name = "Target";
    auto* aimed = new AimedPlan(*ai->GetKing(), target);
    // A plan is created, added to the king and then started. The idle plan below goes through the
    // first two steps only, so the dump must hold one conquering plan and not two.
    aimed->Create(*ai->GetKing());
    ai->GetKing()->AddAgent(*aimed);
    aimed->Start();
    // A plan made but not started is no running agent.
    auto* idle = new AimedPlan(*ai->GetKing(), target);
    idle->Create(*ai->GetKing());
    ai->GetKing()->AddAgent(*idle);

    // Removes an old dump, so the lines read below were written by this command.
    std::remove("ai_info.txt");
    Enter(std::string("ai ") + CCountryDB::IDToTag(kComputer));
    std::vector<std::string> lines;
    {
        std::ifstream in("ai_info.txt", std::ios::binary);
        // Only the agents' lines begin with an asterisk. The file is read as binary, so the "\r"
        // before each line end is kept and appears in the expected lines.
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '*')
                lines.push_back(line);
    }
    std::remove("ai_info.txt");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "* (Admiral) for    (Prio 0.00)\r",
                         "* (Reinforcements) for    (Prio 0.00)\r",
                         "* (Architect) for    (Prio 0.00)\r",
                         "* (Foreign Minister) for    (Prio 0.00)\r",
                         "* (Armament Minister) for    (Prio 0.00)\r",
                         // The garrison and the colonial warfare minister start at 100.
                         "* (_CAI_PLAN_DEFEND_) for    (Prio 100.00)\r",
                         "* (_CAI_PLAN_DEFEND_) for    (Prio 100.00)\r",
                         "* (_CAI_PLAN_CONQUER_) for Target   (Prio 2.50)\r",
                     }));
    ai->Shutdown();
    delete ai;
    // Drops whatever events are still queued now that the computer country has been deleted.
    gEventScheduler.Erase();
}

TEST_F(ConsoleTest, AGoodsKeywordAloneAddsAHundred)
{
    const int coal = CGoods::FindType("coal");
    ASSERT_NE(coal, 0);
    const float before = player->_vResources[coal];
    Enter("coal");
    EXPECT_EQ(Answer(), (std::vector<std::string>{"[CHEAT] Resources added,\n", "\n"}));
    // The difference is compared, so the test does not depend on the stock the player starts with.
    EXPECT_FLOAT_EQ(player->_vResources[coal] - before, 100.0f);
}

TEST_F(ConsoleTest, ASessionOfTwoRefusesCheatsAndLoadingButHelpsAndSaves)
{
    // With two players in the session, cheats and loading are answered exactly like a command that
    // does not exist.
    event_world::CFakeSession session(true, true);
    session._nPlayers = 2;
    for (const char* line : {"nofog", "load x", "coal"}) {
        Enter(line);
        EXPECT_EQ(Answer(),
                  (std::vector<std::string>{"%007?unknown %006command %005error\n", "\n"}))
            << line;
    }
    Enter("help");
    EXPECT_EQ(Answer().back(), "%070READY.\n");
    Enter("save x");
    EXPECT_EQ(Answer(), std::vector<std::string>{"\n"});
    Enter("messall a b");
    EXPECT_EQ(Answer(), std::vector<std::string>{"%070 Message sent to all players\n"});
    bool chat = false;
    while (CQZEvent* event = gEventScheduler.Pop()) {
        // The message "a b" is sent on as the text "a": only the first word is taken. The loop
        // runs on to the end, so the queue is left empty.
        if (auto* line = dynamic_cast<CQZChatEvent*>(event))
            chat = std::string(line->GetText()) == "a";
        delete event;
    }
    EXPECT_TRUE(chat);
    // The refused cheat must not have taken effect behind its answer.
    EXPECT_FALSE(CQZCheats::_isNoFOW);
}

TEST_F(ConsoleTest, TheLanguageTextIsPrintedAsItStands)
{
    Enter("language 0");
    const std::vector<std::string> answer = Answer();
    ASSERT_EQ(answer.size(), 1u);
    // The whole answer must equal the stored text, so nothing in it may be formatted or coloured
    // on the way.
    EXPECT_EQ(answer[0], TextStrings.GetString("LANGUAGE"));
}

// --- event windows ---

TEST_F(GameBoxesTest, TheEventWindowWidensWithItsDescription)
{
    // The lengths lie at the steps: 1500 characters still give a text width of 400, one more gives
    // 500, and 2001 give 600.
    for (auto [length, width] : {std::pair{1500, 400}, {1501, 500}, {2001, 600}}) {
        CQZGameEvent event;
        event._sDescription = std::string(size_t(length), 'a');
        event._Choices[0].Append(new CQZCommand);
        event._sButtons[0] = "ok";
        CEventWindow window(&event);
        window.Init();
        EXPECT_EQ(window.GetTextWidth(), width);
        // The window adds 64 to the text width and rounds down to a multiple of 16: 400 gives 464,
        // 500 gives 564 and so 560, and 600 gives 664 and so 656.
        EXPECT_EQ(window.GetWidth(), (width + 64) / 16 * 16);
    }
}

TEST_F(GameBoxesTest, OneChoiceShowsItsEffectsAndReturnTakesIt)
{
    CQZGameEvent event;
    event._sDescription = "d";
    for (int i = 0; i < 3; ++i) {
        auto* command = new CQZCommand;
        command->_nType = CQZCommand::GetCommandType("prestige");
        event._Choices[0].Append(command);
    }
    auto* window = new CEventWindow(&event);
    window->Init();
    // An open event window holds the player's pause flag, and it is the window's deletion that
    // lets it go, as the end of this test checks.
    EXPECT_TRUE(player->_bWindowPause);
    // With a single choice, each of its three commands has a row in this part.
    EXPECT_EQ(window->GetPart(3)->GetSize(), 3);
    // Return only reports that the window should go; the test still owns it and deletes it below.
    EXPECT_EQ(Key(*window, 13), kRemoveMe);
    // The choice goes to every machine as the selection event.
    const std::vector<Posted> posted = TakePosted();
    ASSERT_EQ(Types(posted), std::vector<int>{114});
    EXPECT_TRUE(posted[0].global);
    delete window;
    EXPECT_FALSE(player->_bWindowPause);
}

TEST_F(GameBoxesTest, TwoChoicesShowTheInfoTextAndReturnTakesNeither)
{
    SetText("EVENTBUTTON_INFO", "point at a choice");
    CQZGameEvent event;
    event._sDescription = "d";
    for (int c = 0; c < 2; ++c) {
        auto* command = new CQZCommand;
        command->_nType = CQZCommand::GetCommandType("prestige");
        event._Choices[c].Append(command);
        event._sButtons[c] = c == 0 ? "yes" : "no";
    }
    auto* window = new CEventWindow(&event);
    window->Init();
    CNewListBox* info = window->GetPart(3);
    // With two choices this part holds one row of general text, since the effects depend on which
    // button is pointed at.
    ASSERT_EQ(info->GetSize(), 1);
    EXPECT_STREQ(static_cast<CNewListBoxString*>(*info->Head())->GetFullText(),
                 "point at a choice");
    EXPECT_NE(Key(*window, 13), kRemoveMe);
    // Other events may be in the queue, but none may be a selection.
    for (const Posted& p : TakePosted())
        EXPECT_NE(p.type, 114);
    delete window;
}

TEST_F(GameBoxesTest, TheEventRolloverGrowsWithManyLongCommands)
{
    CQZGameEvent event;
    // Forty commands of 1000 characters make a text of over 40,000, so the rollover has to grow to
    // the length it needs.
    for (int i = 0; i < 40; ++i) {
        auto* command = new CQZCommand;
        command->_Text = std::string(1000, 'x');
        event._Choices[1].Append(command);
    }
    CEventWindow window(&event);
    const std::string text = window.GetButtonRollover(1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
    // No command was added for this button, and the answer is an empty string, not a null pointer.
    EXPECT_STREQ(window.GetButtonRollover(7), "");
}

TEST_F(GameBoxesTest, TheEventRolloverShowsOneLinePerCommand)
{
    // One text ends with a line break and the other does not, yet in the result each stands on a
    // line of its own, with no blank line between.
    SetText("EE_CASH", "Money %s%d\n");
    SetText("EE_PRESTIGE", "Prestige %s%d");
    CQZGameEvent event;
    const std::pair<const char*, float> commands[] = {
        {"treasury", 5}, {"change_ai_chance", 1}, {"prestige", 2}, {"setflag", 1}};
    for (const auto& [keyword, value] : commands) {
        auto* command = new CQZCommand;
        command->_nType = CQZCommand::GetCommandType(keyword);
        command->_vValue = value;
        event._Choices[0].Append(command);
    }
    CEventWindow window(&event);
    // Four commands give three lines. Treasury and prestige use their own texts, with a plus sign
    // for a positive value, and the note about unknown effects appears once, at the end.
    EXPECT_STREQ(window.GetButtonRollover(0), "Money +5\nPrestige +2\nEffects are unknown!\n");
}

// Lent forces going home, told as the unit code tells them, pile up around a wide historical
// event's window: every box stays on the screen, and the window that holds back the keys comes
// to the front with the first of them, where Return answers it.
TEST_F(GameBoxesTest, ABuriedEventWindowStaysOnTheScreenAndComesToTheFrontForItsKeys)
{
    const WindowFrames frames;
    constexpr MessageType kForcesReturnAbroad = 74;
    SetText("TRETEXP_HEADER", "Forces returning");
    SetText("TRETEXP_1", "The %s returns home from %s.");
    SetText("TRETEXP_BTN1", "close");
    SetText("TRETEXP_BTN2", "go");
    const auto boxes = [](int count) {
        for (int i = 0; i < count; ++i)
            gMessageHandler.ShowMessage(kForcesReturnAbroad, 9, "First Army", "Land", 5);
    };
    boxes(12);
    CQZGameEvent event;
    std::string description;
    // Goes past 2000 characters, so the window takes its widest form and has the least room on the
    // screen.
    while (description.size() <= 2000)
        description += "words of a long story ";
    event._sDescription = description;
    event._Choices[0].Append(new CQZCommand);
    event._sButtons[0] = "ok";
    gPlayerView.OpenEventWindow(&event);
    auto* window = Shown<CEventWindow>();
    ASSERT_NE(window, nullptr);
    boxes(12);
    // Twelve boxes before the event window and twelve after it, plus the window itself.
    ASSERT_EQ(gpInterface->_Windows.GetSize(), 25);

    const int width = CVideo::GetBackBufferWidth(), height = CVideo::GetBackBufferHeight();
    for (CDrawable* drawable : gpInterface->_Windows) {
        const auto* shown = dynamic_cast<CWindow*>(drawable);
        ASSERT_NE(shown, nullptr);
        EXPECT_GE(shown->GetX(), 0);
        EXPECT_GE(shown->GetY(), 0);
        // Windows never paint the screen's last column and row.
        EXPECT_LT(shown->GetX() + shown->GetWidth(), width)
            << shown->GetWidth() << " wide at x " << shown->GetX();
        EXPECT_LT(shown->GetY() + shown->GetHeight(), height);
    }

    // The keys of the settings button, the next army and the unit groups, and a click on the
    // map beside the boxes, as a running game routes them.
    struct Running {
        // Clears the flag in its destructor, so a failed assertion that leaves the test early
        // cannot leave the game marked as running.
        Running() { CQZGame::_inGame = true; }
        ~Running() { CQZGame::_inGame = false; }
    } running;
    struct Case {
        CQZEvtType type;
        int code;
        const char* name;
    };
    const CPoint map(300, 700);
    for (const Case& c : {Case{CQZEVT_KEYUP, 14, "Esc"},
                          {CQZEVT_KEYUP, 267, "Tab"},
                          {CQZEVT_KEYUP, '/', "slash"},
                          {CQZEVT_MOUSELBDOWN, 0, "click"}}) {
        // The input before this one brought the window to the front, so a new box is opened to
        // bury it again. The assertion makes sure it really is buried before the input is sent.
        boxes(1);
        ASSERT_NE(*gpInterface->_Windows.Tail(), window) << c.name;
        CInput::_ClippedPos = map;
        CQZInputEvent input(c.type, c.code, 0, map);
        // Goes through the interface and not to the window directly, because the routing of the
        // input is what is being checked.
        gpInterface->HandleInput(&input);
        EXPECT_EQ(*gpInterface->_Windows.Tail(), window) << c.name << " left it buried";
    }
    // In front it is drawn whole and Return takes its one choice.
    gpInterface->Draw(2);
    // Pixels of this colour in the window's own image are left out of the comparison, so the
    // screen may differ from them.
    const uint16_t shadow = CVideo::TrueToHigh(35, 35, 35);
    // The middle third holds the description, drawn into the window's own image.
    int otherwise = 0;
    for (int y = window->GetHeight() / 3; y < window->GetHeight() * 2 / 3; ++y)
        for (int x = 0; x < window->GetWidth(); ++x) {
            const uint16_t own = Pixel(*window->GetSurface(), x, y);
            otherwise += own != shadow &&
                         Pixel(*CVideo::pBackBuffer, window->GetX() + x, window->GetY() + y) != own;
        }
    EXPECT_EQ(otherwise, 0) << "pixels of the window painted by others";
    // Empties the queue, so the last check sees only what Return causes.
    TakePosted();
    CQZInputEvent enter(CQZEVT_KEYUP, 13, 0, CPoint());
    gpInterface->HandleInput(&enter);
    // The interface removes the window after Return, so the pointer to it must not be used from
    // here on.
    EXPECT_EQ(Shown<CEventWindow>(), nullptr);
    EXPECT_EQ(Types(TakePosted()), std::vector<int>{114});
}

TEST_F(GameBoxesTest, TheEventMessagePagesByTenLines)
{
    auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "line\n";
        return text;
    };
    // Pages count from 0 and hold ten lines: ten lines end on page 0, and the eleventh opens page
    // 1.
    auto* ten = new CEventMessage("t", "s", lines(10).c_str(), 0);
    EXPECT_EQ(ten->GetLastPage(), 0);
    auto* eleven = new CEventMessage("t", "s", lines(11).c_str(), 0);
    EXPECT_EQ(eleven->GetLastPage(), 1);
    eleven->Draw(0);
    Click(*eleven, eleven->_pScroll);
    // The first click opens the scroll; the paging button is used only after that and after
    // another draw.
    EXPECT_FALSE(eleven->IsScrollClosed());
    eleven->Draw(0);
    Click(*eleven, eleven->_pNext);
    // The second click on the last page has no effect, so the page stays at 1.
    Click(*eleven, eleven->_pNext);
    EXPECT_EQ(eleven->GetPage(), 1);
}

// --- goto box and hints ---

TEST_F(GameBoxesTest, TheGotoBoxResolvesNumbersThenProvinceNamesThenCapitals)
{
    // This number is taken as a province by itself, with no name looked up. A text that matches
    // nothing gives -1.
    EXPECT_EQ(CQZGotoBox::Resolve("2862"), 2862);
    EXPECT_EQ(CQZGotoBox::Resolve("nowhere at all"), -1);
    CQZGotoBox box;
    CQZInputEvent open(CQZEVT_KEYUP, 63, 0, CPoint());
    EXPECT_EQ(box.Update(&open), kHandled);
    EXPECT_TRUE(box.IsOpen());
    // The open box holds the player's pause flag and releases it when it closes.
    EXPECT_TRUE(player->_bWindowPause);
    CQZInputEvent escape(CQZEVT_KEYUP, 14, 0, CPoint());
    EXPECT_EQ(box.Update(&escape), kHandled);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_FALSE(player->_bWindowPause);
}

TEST_F(GameBoxesTest, NumbersOutsideTheProvincesAreNamesAndAProvinceNameGoesFirst)
{
    auto provinces = std::make_unique<CProvince[]>(CProvince::kRecords);
    // The test's own records stand in the global only while this array lives, and the pointer is
    // set back to null at the end.
    CProvince::_pRecords = provinces.get();
    const std::string country = CCountryDB::IDToName(69);
    // These names look like numbers but lie outside the accepted range, so they are found by name:
    // "2863" gives province 100 and "0" gives 101, while "2862" is still read as a number.
    provinces[100]._Name = "2863";
    provinces[101]._Name = "0";
    // Named after a country, so the text could mean this province or the country's capital; the
    // province has to win.
    provinces[102]._Name = country;
    struct Case {
        const char* text;
        int province;
    } cases[] = {{"2862", 2862}, {"2863", 100}, {"0", 101}, {country.c_str(), 102}};
    for (const Case& c : cases)
        EXPECT_EQ(CQZGotoBox::Resolve(c.text), c.province) << c.text;
    provinces[101]._Name = "elsewhere";
    // Once no province is called "0", it is neither a valid number nor a name, and nothing is
    // found.
    EXPECT_EQ(CQZGotoBox::Resolve("0"), -1);
    CProvince::_pRecords = nullptr;
}

TEST_F(GameBoxesTest, TheHintsStepBothWaysAndWrap)
{
    for (int i = 1; i <= 40; ++i)
        SetText("HINT_" + std::to_string(i), "hint " + std::to_string(i));
    // The saved setting decides which hint is shown first.
    gpSettings->GetRecord().nextHint = 1;
    auto* hints = new CHints;
    EXPECT_EQ(hints->GetShown(), 1);
    // Three steps from 1 lead to 4, one step back gives 3, and going forward again returns to 4.
    for (int i = 0; i < 3; ++i)
        hints->Forward();
    EXPECT_EQ(hints->GetShown(), 4);
    hints->Backward();
    EXPECT_EQ(hints->GetShown(), 3);
    hints->Forward();
    EXPECT_EQ(hints->GetShown(), 4);

    // Only 40 hints have a text here, so the step after the last wraps to 1, and the step back
    // from 1 returns to 40.
    gpSettings->GetRecord().nextHint = 40;
    CHints wrap;
    EXPECT_EQ(wrap.GetShown(), 40);
    wrap.Forward();
    EXPECT_EQ(wrap.GetShown(), 1);
    wrap.Backward();
    EXPECT_EQ(wrap.GetShown(), 40);
    delete hints;
}

TEST_F(GameBoxesTest, WithoutAnyHintTheBackwardStepStopsAtZero)
{
    for (int i = 1; i <= 100; ++i)
        SetText("HINT_" + std::to_string(i), "");
    gpSettings->GetRecord().nextHint = 5;
    CHints hints;
    // The search for an earlier hint finds no text at all, so it must come to an end at 0 instead
    // of wrapping round for ever.
    hints.Backward();
    EXPECT_EQ(hints.GetShown(), 0);
}
