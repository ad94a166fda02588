#include "screen_fixture.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "events/anim_tick_event.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/records_military.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "frontend/chat.h"
#include "infowin/battle_windows.h"
#include "infowin/country_window.h"
#include "infowin/division_window.h"
#include "infowin/information_window.h"
#include "infowin/leader_window.h"
#include "infowin/multi_unit_window.h"
#include "infowin/reorg_window.h"
#include "infowin/unit_window.h"
#include "mapscreen/answer_dialogs.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_log.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/player.h"
#include "military/diplomacy_server.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "recording_window.h"
#include "script/lexer.h"
#include "script/scenario_info.h"
#include "support/event_recorder.h"
#include "support/province_records.h"
#include "ui/button_db.h"
#include "ui/display_list.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/countries.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A pair can be compared and printed by the EXPECT macros, so a mismatch shows both coordinates.
std::pair<int, int> XY(CPoint p)
{
    return {p.x, p.y};
}

// A client's session: connected, not the host.
class CClientSession : public CDirectPlay {
public:
    // Installing itself in CNetwork::pDP makes the session visible to the code under test for
    // exactly as long as the object lives.
    CClientSession()
    {
        _bConnected = true;
        _bHost = false;
        CNetwork::pDP = this;
    }
    // Sets the pointer to null instead of restoring an earlier one, so two sessions must not
    // overlap.
    ~CClientSession() override { CNetwork::pDP = nullptr; }
};

// Answers what it is told and notes that it saw the event.
class CCountryAfter : public CQZObj {
public:
    CCountryAfter() : CQZObj("after") {}
    CQZReturnType Update(CQZEvent* event) override
    {
        seen.push_back(event->GetType());
        // Zero is an answer other than kHandled, so this object does not claim the event it has
        // noted.
        return 0;
    }
    std::vector<int> seen;
};

// A local player on a screen with its interface root, display list, settings and game.
class PlayerTest : public ScreenTest {
protected:
    // The globals come before any player: its constructor reads the settings and registers in the
    // display list and interface. A test that needs a player calls Make itself, so it can first
    // choose a screen mode or session.
    void SetUp() override
    {
        ScreenTest::SetUp();
        CLexer::InitTokens();
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpLogHistory = new CMessageHistoryList;
        gpGame = new CQZGame;
    }
    void TearDown() override
    {
        // The player is destroyed while the display list and interface still exist, because its
        // teardown takes its entries out of them.
        player.reset();
        ScreenTest::TearDown();
    }

    CQZPlayer& Make(int autosave = 1)
    {
        // Written before construction, since the constructor takes the starting autosave countdown
        // from this setting.
        gpSettings->GetRecord().autosave = autosave;
        // The old player must go first. Assigning directly would construct the new one while the
        // old one is still registered, and the old teardown would then run last, on globals such
        // as gpPlayer that already belong to the new player.
        player.reset();
        player = std::make_unique<CQZPlayer>();
        return *player;
    }

    // Taking an rvalue lets a test pass a temporary; it stays alive until Update returns, which is
    // long enough for the pointer.
    CQZReturnType Send(CQZEvent&& event) { return player->Update(&event); }
    CQZReturnType Month() { return Send(CQZTimerEvent(CQZEVT_TIMER_MONTH, ALLID, CDate())); }
    CQZReturnType TickLoop() { return Send(CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID)); }
    // Enters at HandleInput directly, so the event does not pass through Update's dispatch first.
    CQZReturnType Input(CQZEvtType type, int x, int y, int value = 0)
    {
        CQZInputEvent event(type, value, 0, CPoint(x, y));
        return player->HandleInput(&event);
    }

    // The month events (counted from 1) at which a save was asked for.
    std::vector<int> SavingMonths(int months)
    {
        std::vector<int> saving;
        for (int m = 1; m <= months; ++m) {
            // Cleared for each month, so a request left from one month is not counted again in the
            // next.
            gpGame->_bSaveRequested = false;
            // The tick precedes the month because a lowered autosave setting is applied to the
            // countdown at a tick. With the order swapped, such a change would show one month
            // later.
            TickLoop();
            Month();
            if (gpGame->_bSaveRequested)
                saving.push_back(m);
        }
        return saving;
    }

    // The player's display-list registrations, (priority, type), in list order.
    static std::vector<std::pair<int, int>> Entries(const CDrawable* drawable)
    {
        std::vector<std::pair<int, int>> found;
        for (const CDrawEntry* entry : *gpDisplayList)
            if (entry->drawable == drawable)
                found.emplace_back(entry->priority, entry->type);
        // Sorting by priority and then type makes the result independent of insertion order, so
        // expected lists are written in ascending priority.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Binary mode keeps the bytes as they are on disk, so the comparison is not affected by
    // line-end translation.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Owned by the fixture and therefore alive after a test body ends; locals that the player
    // still points to must be detached before they go out of scope.
    std::unique_ptr<CQZPlayer> player;
};

TEST_F(PlayerTest, ConstructionSetsUpTheScreenAndTeardownTakesAllOfItBack)
{
    CQZPlayer& p = Make();
    EXPECT_EQ(gpPlayer, &p);
    EXPECT_EQ(CQZEndOfYearReport::_pCountry, &p);
    EXPECT_EQ(p._nState, 0);
    EXPECT_TRUE(p._BackStack.IsEmpty());
    // With no other country chosen, the diplomacy target is the player's own number.
    EXPECT_EQ(p._nDiplomacyTarget, p.GetNumber());
    EXPECT_EQ(p._nLastGroup, -1);
    EXPECT_EQ(p._pChatDisplay, nullptr);

    // One window a state, each its own: the battle, unit, multi-unit and reorganisation
    // windows of their own classes; the country's keeps
    // its graphs.
    for (int state = 0; state < kPlayerWindows; ++state) {
        ASSERT_NE(p._pWindows[state], nullptr) << state;
        // Comparing with the earlier states alone covers each pair once and proves that no window
        // object serves two states.
        for (int other = 0; other < state; ++other)
            EXPECT_NE(p._pWindows[state], p._pWindows[other]) << state;
        // Comparing the cast's success with the state number checks both directions: state 3 has a
        // land battle window, and no other state has one. The checks below work the same way.
        EXPECT_EQ(dynamic_cast<CLandBattleWindow*>(p._pWindows[state]) != nullptr, state == 3)
            << state;
        EXPECT_EQ(dynamic_cast<CNavalBattleWindow*>(p._pWindows[state]) != nullptr, state == 4)
            << state;
        EXPECT_EQ(dynamic_cast<CCountryWindow*>(p._pWindows[state]) != nullptr, state == 32)
            << state;
        EXPECT_EQ(dynamic_cast<CUnitWindow*>(p._pWindows[state]) != nullptr, state == 8) << state;
        EXPECT_EQ(dynamic_cast<CMultiUnitWindow*>(p._pWindows[state]) != nullptr, state == 9)
            << state;
        EXPECT_EQ(dynamic_cast<CReorgWindow*>(p._pWindows[state]) != nullptr, state == 10) << state;
        EXPECT_EQ(dynamic_cast<CLeaderWindow*>(p._pWindows[state]) != nullptr, state == 11)
            << state;
        EXPECT_EQ(dynamic_cast<CDivisionWindow*>(p._pWindows[state]) != nullptr, state == 36)
            << state;
    }

    // One player is in the list six times, once for each drawing type from 0 to 6 except 1, each
    // at its own priority.
    EXPECT_EQ(Entries(&p), (std::vector<std::pair<int, int>>{
                               {400, 3}, {500, 6}, {1250, 0}, {2202, 2}, {2400, 4}, {9000, 5}}));
    CShowDots* dots = gpInterface->_pShowDots;
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(Entries(dots), (std::vector<std::pair<int, int>>{{2152, 0}}));
    EXPECT_EQ(p._pButtonDB->GetButton(kPauseButton)->_pHandler, &p);

    // From here p and dots refer to destroyed objects, so what follows looks at the globals and
    // the list.
    player.reset();
    EXPECT_EQ(gpPlayer, nullptr);
    EXPECT_EQ(gpInterface->_pShowDots, nullptr);
    // The dots' entry is searched for by its priority, 2152, as the object itself is gone.
    for (const CDrawEntry* entry : *gpDisplayList)
        EXPECT_NE(entry->priority, 2152);
    EXPECT_TRUE(Entries(&p).empty());
}

// The index is the autosave setting and the value the months to count down: setting 2 starts at 3,
// setting 4 at 10, and setting 0 gives -1, with which no save ever comes due in the next test.
TEST_F(PlayerTest, TheAutosaveCountdownStartsAtTheSettingsInterval)
{
    const int expected[] = {-1, 1, 3, 5, 10};
    for (int setting = 0; setting < 5; ++setting) {
        Make(setting);
        EXPECT_EQ(player->_nAutosaveCountdown, expected[setting]) << setting;
        player.reset();
    }
}

TEST_F(PlayerTest, MonthEventsSaveByTheSettingOnlyOnTheHostOutsideATutorial)
{
    // Indexed by setting. The first save comes one month after the interval has run out, and later
    // ones an interval apart: setting 2 counts 3 months, so it saves in months 4, 7 and 10, and
    // the next, 13, is past the twelve played.
    const std::vector<std::vector<int>> hostSaves = {
        {}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {4, 7, 10}, {6, 11}, {11}};
    CQZScenarioInformation tutorial;
    tutorial._bTutorial = true;
    for (int role = 0; role < 3; ++role) {
        // Scoped to one role: the client session of role 1 ends with that pass and clears
        // CNetwork::pDP, so the tutorial of role 2 runs with no session.
        std::unique_ptr<CClientSession> client;
        if (role == 1)
            client = std::make_unique<CClientSession>();
        gGlobal._pScenarioInfo = role == 2 ? &tutorial : nullptr;
        for (int setting = 0; setting < 5; ++setting) {
            Make(setting);
            const int start = player->_nAutosaveCountdown;
            const std::vector<int> saves = SavingMonths(12);
            EXPECT_EQ(saves, role == 0 ? hostSaves[setting] : std::vector<int>{})
                << "role " << role << " setting " << setting;
            // Where saving is barred the countdown must stand still as well, not merely run out
            // without a save.
            if (role != 0)
                EXPECT_EQ(player->_nAutosaveCountdown, start);
            player.reset();
        }
    }
    // The tutorial record lives on this function's stack, so the global must let go of it before
    // the function returns.
    gGlobal._pScenarioInfo = nullptr;
}

TEST_F(PlayerTest, ASettingChangedDuringTheGameTakesEffectAtTheNextTickOrAfterTheNextSave)
{
    // Lowered from 4 to 1: clamped at the next tick, so the second month saves.
    Make(4);
    gpSettings->GetRecord().autosave = 1;
    // The countdown stood at 10. The first tick brings it down to 1, month 1 uses that up, and
    // months 2 and 3 save.
    EXPECT_EQ(SavingMonths(3), (std::vector<int>{2, 3}));
    // Raised from 1 to 4: the save due next month still comes, then every ten months.
    Make(1);
    // Sent without a tick, this uses up the one-month countdown and leaves a save due in the next
    // month.
    Month();
    gpSettings->GetRecord().autosave = 4;
    // A raised setting does not lengthen the countdown already running, so counted month 1 still
    // saves. The new interval of 10 starts there, giving month 11; month 21 lies outside the run.
    EXPECT_EQ(SavingMonths(12), (std::vector<int>{1, 11}));
}

TEST_F(PlayerTest, TheAutosaveKeepsThePreviousFileAndAFailedCopyLosesNothing)
{
    fs::create_directories("scenarios/save games");
    const fs::path autosave = "scenarios/save games/autosave.qzg";
    const fs::path old = "scenarios/save games/oldautosave.qzg";
    Make(1);
    // At setting 1 the first save falls in month 2, so two months give exactly one save. No
    // autosave file exists yet, which is why no older copy appears.
    SavingMonths(2);
    EXPECT_TRUE(player->_bAutosaveNotice);
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\autosave.qzg");
    EXPECT_FALSE(fs::exists(old));

    // The test writes the file itself, so the next save finds known contents to keep as the older
    // copy.
    std::ofstream(autosave, std::ios::binary) << "first save";
    SavingMonths(1);
    EXPECT_EQ(ReadFile(old), "first save");

    // An autosave that cannot be read leaves the older copy as it was.
    fs::remove(autosave);
    // A directory of the same name exists but cannot be read as a file, which makes the copy fail.
    fs::create_directory(autosave);
    SavingMonths(1);
    EXPECT_EQ(ReadFile(old), "first save");
    // A failed copy must not leave its temporary file behind either.
    EXPECT_FALSE(fs::exists("scenarios/save games/oldautosave.qzg.tmp"));
}

TEST_F(PlayerTest, TickLoopsTrimTheLogAndReachTheWindowTwiceAnAnimationTickOnce)
{
    Make();
    // Three lines more than the 100 the log is held to. Three ticks are allowed to bring it down,
    // and a fourth must not take it below 100.
    for (int i = 0; i < 103; ++i)
        gpLogHistory->LogText(new CHistoryLog("line"), -1);
    for (int i = 0; i < 3; ++i)
        TickLoop();
    EXPECT_EQ(gpLogHistory->GetSize(), 100);
    TickLoop();
    EXPECT_EQ(gpLogHistory->GetSize(), 100);

    CRecordingWindow& window = Recorder(*player, 0);
    window._bPrevNext = true;
    // Emptied just before the tick, so calls made while the window was set up are not counted.
    window._Calls.clear();
    TickLoop();
    // Counting leaves the order and any other calls open; the animation tick below is held to an
    // exact list, with the paging buttons served before the window.
    EXPECT_EQ(std::count(window._Calls.begin(), window._Calls.end(), "update 26"), 2);
    EXPECT_EQ(std::count(window._Calls.begin(), window._Calls.end(), "prevnext 26"), 2);
    window._Calls.clear();
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    player->Update(&tick);
    EXPECT_EQ(window._Calls, (std::vector<std::string>{"prevnext 27", "update 27"}));
}

TEST_F(PlayerTest, TheZoomButtonsFollowTheZoomLevelAndTheScreenWidth)
{
    struct Case {
        int width, zoom;
        bool in, out;
    };
    // Zooming in is barred at level 0 on both widths tested by name of level, while zooming out
    // stops at level 3 on a 1024 screen and already at level 2 on a 1280 one.
    const Case cases[] = {{1024, 0, false, true}, {1024, 1, true, true},  {1024, 2, true, true},
                          {1024, 3, true, false}, {1280, 2, true, false}, {1280, 1, true, true}};
    for (const Case& c : cases) {
        // The mode is set before Make, so the player is laid out for the width under test.
        ASSERT_TRUE(CVideo::SetMode(c.width, c.width == 1024 ? 768 : 1024, 16, 0));
        Make();
        CGameMapBase::nZoomLevel = c.zoom;
        // The level was written directly, past the buttons, so a tick gives the player the chance
        // to bring them in line.
        TickLoop();
        EXPECT_EQ(!player->_pButtonDB->GetButton(3)->_bDisabled, c.in) << c.width << " " << c.zoom;
        EXPECT_EQ(!player->_pButtonDB->GetButton(4)->_bDisabled, c.out) << c.width << " " << c.zoom;
        player.reset();
    }
    // The level is static and would otherwise carry over into later tests.
    CGameMapBase::nZoomLevel = 0;
}

TEST_F(PlayerTest, GameStartedShowsTheCountryWindowOnlyFromThePlainPanel)
{
    Make();
    Send(CQZGenericEvent(CQZEVT_GAME_STARTED, ALLID));
    EXPECT_EQ(player->_nState, 32);
    EXPECT_TRUE(player->_BackStack.IsEmpty());
    EXPECT_TRUE(player->IsInitialised());
    // Kept to compare after the second start: a rebuilt book would have a different first page.
    const CQZPage* first = player->GetPage(0);
    EXPECT_NE(first, nullptr);

    // Passing false puts the state being left, 32, on the back stack. The second game start must
    // then change neither the state nor the stack.
    player->SwitchState(20, false);
    ASSERT_EQ(player->_BackStack.GetSize(), 1);
    Send(CQZGenericEvent(CQZEVT_GAME_STARTED, ALLID));
    EXPECT_EQ(player->_nState, 20);
    EXPECT_EQ(player->_BackStack.GetSize(), 1);
    // The book is built once.
    EXPECT_EQ(player->GetPage(0), first);
}

TEST_F(PlayerTest, EventsForEveryCountryGoOnToTheCountriesAfterThePlayer)
{
    Make();
    CRecordingWindow& window = Recorder(*player, 0);
    // The window claims the event under test. The player must not pass that answer on for these
    // types, or the list would stop before reaching the next country.
    window._nAnswer = kHandled;
    CCountryAfter after;
    CQZObjectList countries;
    // The list offers from its tail: the player first.
    countries.Append(&after);
    // The player is a CQZObj both as a drawable and as a country; the cast chooses the country
    // side for the list.
    countries.Append(static_cast<CQZCountry*>(player.get()));
    for (CQZEvtType type :
         {CQZEVT_TIMER_DAY, CQZEVT_TIMER_MONTH, CQZEVT_TIMER_YEAR, CQZEVT_GAME_STARTED}) {
        window._nAnswerType = type;
        if (type == CQZEVT_GAME_STARTED) {
            CQZGenericEvent event(type, ALLID);
            countries.Update(&event);
        } else {
            CQZTimerEvent event(type, ALLID, CDate());
            countries.Update(&event);
        }
    }
    EXPECT_EQ(after.seen, (std::vector<int>{CQZEVT_TIMER_DAY, CQZEVT_TIMER_MONTH, CQZEVT_TIMER_YEAR,
                                            CQZEVT_GAME_STARTED}));
    // Game end stays the player's.
    CQZGenericEvent end(CQZEVT_GAME_END, ALLID);
    EXPECT_EQ(countries.Update(&end), kHandled);
    // Still four: the player's kHandled ended the walk, so the country behind it did not see the
    // game end.
    EXPECT_EQ(after.seen.size(), 4u);
    // The list's members belong to the stack and the fixture, so they are taken out before the
    // list is destroyed.
    countries.RemoveAll();
}

// The answers to peace offers that reach the host's diplomacy server.
class CHeardPeaceAnswers : public CQZDiplomacyServer {
public:
    // A plain copy of the event's values, so it stays usable after the event is gone; the
    // defaulted comparison lets whole vectors be checked at once.
    struct Answer {
        int type;
        CQZCountryID answering;
        CQZCountryID offering;
        CQZID offer;
        bool operator==(const Answer&) const = default;
    };
    CQZReturnType Update(CQZEvent* event) override
    {
        // Events of other classes are ignored, so heard holds nothing but peace answers, in order
        // of arrival.
        if (const auto* e = dynamic_cast<const CQZPeaceOfferEvent*>(event))
            heard.push_back({event->GetType(), e->GetRecord()->actingCountry,
                             e->GetRecord()->otherCountry, e->GetRecord()->offerOrWar});
        return 0;
    }
    std::vector<Answer> heard;
};

TEST_F(PlayerTest, APeaceOfferWaitsInThePopupColumnUnlessThePlayerHoldsNoLand)
{
    Make();
    // The dialog's box shows the offerer's shield through its palette.
    worldgen::Palette colours{};
    ASSERT_TRUE(worldgen::WriteBinaryFile("gfx/palette/shield palette.bmp",
                                          worldgen::EncodeBmp8(2, 1, {1, 1}, colours)));
    CQZServer basic;
    gpServer = &basic;
    CHeardPeaceAnswers server;
    // This and the other globals set here point at locals, which is why the end of the test clears
    // them by hand.
    gGlobal._pDiplomacyServer = &server;
    constexpr CQZCountryID kOfferer = 9;
    CQZCountry offerer(kOfferer);
    CQZCountry::_pCountry[kOfferer] = &offerer;
    const CQZCountryID self = player->GetNumber();
    const DynamicID offerID(4712, 31);
    // Each call sends a fresh event with the same offer identity, so the three cases differ only
    // in the state of the player.
    auto offer = [&] {
        CQZPeaceOfferEvent event(CQZEVT_OFFER_PEACE, player->GetID(), offerID, kOfferer);
        return player->Update(&event);
    };
    using Answer = CHeardPeaceAnswers::Answer;

    // Without land the peace is taken at once and nothing waits.
    const int sprites = player->_ScreenSprites.GetSize();
    EXPECT_EQ(offer(), kHandled);
    EXPECT_EQ(player->_ScreenSprites.GetSize(), sprites);
    EXPECT_EQ(server.heard,
              (std::vector<Answer>{{CQZEVT_REQ_ACCEPT_PEACE, self, kOfferer, offerID}}));

    // With a province the offer waits for the player in one popup that knows offer and offerer.
    server.heard.clear();
    // A single controlled province is enough to make the player hold land; which one does not
    // matter here.
    player->_ControlledProvinces.Append(12);
    EXPECT_EQ(offer(), kHandled);
    EXPECT_TRUE(server.heard.empty());
    ASSERT_EQ(player->_ScreenSprites.GetSize(), sprites + 1);
    auto* dialog = dynamic_cast<CQZAnswerOfferPeaceWindow*>(*player->_ScreenSprites.Tail());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_Offer, offerID);
    EXPECT_EQ(dialog->_nOfferer, kOfferer);
    // Calling both handlers directly sends both answers while the dialog stays in the column, so
    // it can be used again below.
    dialog->OnOk();
    dialog->OnCancel();
    EXPECT_EQ(server.heard,
              (std::vector<Answer>{{CQZEVT_REQ_ACCEPT_PEACE, self, kOfferer, offerID},
                                   {CQZEVT_REQ_DECLINE_PEACE, self, kOfferer, offerID}}));

    // An offer that no longer stands declines itself at the next input and leaves the column.
    server.heard.clear();
    EXPECT_FALSE(dialog->IsValid());
    // Any input makes the player look through its popups. The dialog leaves the column here, so
    // the pointer is not used afterwards.
    Input(CQZEVT_MOUSELBUP, 5, 5);
    EXPECT_EQ(player->_ScreenSprites.GetSize(), sprites);
    EXPECT_EQ(server.heard,
              (std::vector<Answer>{{CQZEVT_REQ_DECLINE_PEACE, self, kOfferer, offerID}}));

    // A dialog still waiting when the player goes leaves with it.
    EXPECT_EQ(offer(), kHandled);
    EXPECT_EQ(player->_ScreenSprites.GetSize(), sprites + 1);
    // Destroyed before the globals are cleared, so the waiting dialog goes while the offerer and
    // the server still exist.
    player.reset();
    CQZCountry::_pCountry[kOfferer] = nullptr;
    gGlobal._pDiplomacyServer = nullptr;
    gpServer = nullptr;
}

TEST_F(PlayerTest, ThePlayerOnScreenAndInTheGameAnswersToOneName)
{
    Make();
    player->SetName("Us");
    // The two base classes lead to the CQZObj interface by separate paths, and a name set once has
    // to be seen through both.
    const CQZObj& drawn = static_cast<const CDrawable&>(*player);
    const CQZObj& country = static_cast<const CQZCountry&>(*player);
    EXPECT_STREQ(drawn.GetName(), "Us");
    EXPECT_STREQ(country.GetName(), "Us");
}

TEST_F(PlayerTest, TheBackStackGoesBackAndAPressedEntryDropsItselfAndEverythingNewer)
{
    CQZPlayer& p = Make();
    // True starts with an empty back stack, while false pushes the state being left. After these
    // three calls the stack holds 12 and 13, and 20 is showing.
    p.SwitchState(12, true);
    p.SwitchState(13, false);
    p.SwitchState(20, false);
    ASSERT_EQ(p._BackStack.GetSize(), 2);
    // Asking for state 0 with entries on the stack means going back: 20 gives 13, then 12. Only
    // when the stack is empty does the same call reach state 0.
    p.SwitchState(0, false);
    EXPECT_EQ(p._nState, 13);
    p.SwitchState(0, false);
    EXPECT_EQ(p._nState, 12);
    EXPECT_TRUE(p._BackStack.IsEmpty());
    p.SwitchState(0, false);
    EXPECT_EQ(p._nState, 0);

    // A, B and C stand for states 12, 13 and 14, each with the identity its window showed.
    CRecordingWindow* recorders[] = {&Recorder(p, 12), &Recorder(p, 13), &Recorder(p, 14)};
    p.SwitchState(12, true);
    const CQZID ids[] = {CQZID(kProvinceKind, 1), CQZID(kProvinceKind, 2), CQZID(kProvinceKind, 3)};
    for (int i = 0; i < 3; ++i) {
        // The identity is set before the switch, because the entry pushed by the switch remembers
        // what the window was showing. The loop ends in state 15 with 12, 13 and 14 on the stack.
        recorders[i]->_UsedID = ids[i];
        p.SwitchState(13 + i, false);
    }
    ASSERT_EQ(p._BackStack.GetSize(), 3);
    // Drawn first, so that the entries have their places on screen before one is read and clicked.
    p.Draw(0);
    // The head is the oldest entry, so the one after it is state 13 with the second identity.
    auto second = p._BackStack.Head();
    ++second;
    CStateSelection* b = *second;
    const CPoint at = b->GetPosition();
    EXPECT_EQ(Input(CQZEVT_MOUSELBUP, at.x + 2, at.y + 2), kHandled);
    EXPECT_EQ(p._nState, 13);
    // Pressing 13 removed it and the newer 14, leaving 12 alone.
    ASSERT_EQ(p._BackStack.GetSize(), 1);
    EXPECT_EQ((*p._BackStack.Head())->_nState, 12);
    EXPECT_EQ(recorders[1]->_InitID, ids[1]);
    // The identity is handed to the window's initialisation and then cleared, so a later switch
    // does not pick it up again.
    EXPECT_EQ(p._UsedID, NOID);
}

TEST_F(PlayerTest, TheUnitStatesKeepTheSelectionAndOthersEmptyIt)
{
    CQZPlayer& p = Make();
    CQZLandUnit unit;
    p._pSelection->SelectUnit(&unit);
    p.SwitchState(8, true);
    p.SwitchState(10, false);
    EXPECT_EQ(p._pSelection->GetSize(), 1);
    // Going from 10 to 8 stays among the unit states; it is the step to 5 that empties the
    // selection. That also releases the unit, a local that is destroyed before the player.
    p.SwitchState(8, false);
    p.SwitchState(5, false);
    EXPECT_TRUE(p._pSelection->IsEmpty());
    EXPECT_FALSE(unit._bSelected);
}

TEST_F(PlayerTest, TheTopBarCentresOnWideScreensAndTheIconsStay)
{
    for (int width : {1024, 1280}) {
        ASSERT_TRUE(CVideo::SetMode(width, width == 1024 ? 768 : 1024, 16, 0));
        CQZPlayer& p = Make();
        p._Problems._bBudget = true;
        p._Problems._bRevoltRisk = true;
        p.Draw(5);
        // The bar moves by half the added width: (1280 - 1024) / 2 = 128, and 244 + 128 = 372. The
        // icons below keep the same positions at both widths.
        EXPECT_EQ(p._pTopBar->GetPosition().x, width == 1024 ? 244 : 372);
        auto at = [&](int k) {
            const CPoint q = p._pProblemIcons[k]->GetPosition();
            return std::make_pair(q.x, q.y);
        };
        EXPECT_EQ(at(0), std::make_pair(248, 54));
        EXPECT_EQ(at(4), std::make_pair(288, 54));
        // Icons of problems that are not present are parked far off screen.
        for (int k : {1, 2, 3, 5})
            EXPECT_EQ(at(k), std::make_pair(-1000, -1000)) << k;
        // The top bar's picture reaches the back buffer at its place.
        EXPECT_NE(Pixel(*CVideo::pBackBuffer, p._pTopBar->GetPosition().x + 5, 5),
                  Pixel(*CVideo::pBackBuffer, p._pTopBar->GetPosition().x - 5, 5));
        player.reset();
    }
}

TEST_F(PlayerTest, TheHelpBoxIsAtMost320WideAndIsCutAt590)
{
    CQZPlayer& p = Make();
    CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp");
    ASSERT_NE(font, nullptr);
    std::string wide = "w";
    // Grows one unbroken word until it is just wider than 297 pixels, enough to bring the box to
    // its full width of 320.
    while (font->Length(wide.c_str()) <= 297)
        wide += "w";
    p._szInstantHelp = wide;
    p.Draw(5);
    ASSERT_NE(p._pHelpWindow, nullptr);
    EXPECT_EQ(p._nHelpWidth, 320);

    // Eight hundred words wrap to far more lines than fit, so the height has to stop at the limit.
    std::string tall;
    for (int i = 0; i < 80; ++i)
        tall += "line line line line line line line line line line ";
    p._szInstantHelp = tall;
    p.Draw(5);
    EXPECT_EQ(p._nHelpHeight, 590);
}

TEST_F(PlayerTest, TheAutosaveNoticeIsPaintedInExactlyOneFrame)
{
    Make(1);
    SavingMonths(2);
    CFont* bold = gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp");
    ASSERT_NE(bold, nullptr);
    // The middle of the area to the right of the 244-pixel side panel: 390 + 244 = 634.
    const int centre = (1024 - 244) / 2 + 244;
    // Counts pure white pixels in a strip 120 wide and one line of the bold font high, starting at
    // row 88, where the notice is written.
    auto lit = [&] {
        int count = 0;
        for (int y = 88; y < 88 + bold->GetCellHeight(); ++y)
            for (int x = centre - 60; x < centre + 60; ++x)
                count += Pixel(*CVideo::pBackBuffer, x, y) == CVideo::TrueToHigh(255, 255, 255);
        return count;
    };
    gpGame->_bSaveRequested = false;
    CVideo::pBackBuffer->Fill16Bit(0);
    player->Draw(2);
    EXPECT_GT(lit(), 0);
    // Blanked again, so text left from the first frame cannot be taken for a second painting.
    CVideo::pBackBuffer->Fill16Bit(0);
    player->Draw(2);
    EXPECT_EQ(lit(), 0);
}

TEST_F(PlayerTest, TheRolloversNameTheIconsAndTheWarBetweenTwoCountries)
{
    CQZPlayer& p = Make();
    p._Problems._bForcePool = true;
    // Places the icons, so the position read next is the one the rollover test will hit.
    p.DrawDeBuffIcons();
    const CPoint at = p._pProblemIcons[5]->GetPosition();
    ASSERT_NE(p.GetDebuffInstantRollover(CPoint(at.x + 2, at.y + 2)), nullptr);
    EXPECT_STREQ(p.GetDebuffInstantRollover(CPoint(at.x + 2, at.y + 2)),
                 TextStrings.GetString("DEBUFF_FORCEPOOL"));
    EXPECT_EQ(p.GetDebuffInstantRollover(CPoint(600, 600)), nullptr);

    SetText("ALR_WAR", "%s fights %s %d%%");
    CQZCountry other(7);
    other.SetName("Other");
    p.SetName("Us");
    // A null first country stands for the player. Without a war there is no text, and the same
    // goes for a country paired with itself.
    EXPECT_STREQ(p.GetAlliancesRollover(nullptr, &other), "");
    p._pDiplomacy->_Relations[7]._bAtWar = true;
    // The names are filled in and %% becomes a single percent sign, but the %d stays in the text
    // as it is.
    EXPECT_STREQ(p.GetAlliancesRollover(nullptr, &other), "Us fights Other %d%");
    EXPECT_STREQ(p.GetAlliancesRollover(&p, &p), "");
}

// The game-message boxes, made as the message handler makes them.
class MessageBoxesTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // The country files are written before Make, so they are in place when the player is
        // constructed.
        ASSERT_TRUE(worldgen::WriteCountries("."));
        Make();
        // A box from (4000, 2000) to (6000, 4000) has its centre at (5000, 3000), the focus
        // expected when a message leads to province 12.
        CGameMap::_Boxes[12] = {4000, 2000, 6000, 4000};
    }
    void TearDown() override
    {
        CGameMap::_Boxes[12] = {};
        PlayerTest::TearDown();
    }

    static CQZReturnType Offer(CGameMessageBox& box, CQZEvtType type, CPoint at, int key = 0)
    {
        CQZInputEvent event(type, key, 0, at);
        return box.Update(&event);
    }
    // The middle of a button is a hit whatever the size of its picture.
    static CPoint Centre(CQZBtn* button)
    {
        const CPoint p = button->GetPosition();
        return CPoint(p.x + button->GetWidth() / 2, p.y + button->GetHeight() / 2);
    }
};

TEST_F(MessageBoxesTest, ReturnClosesAndSpaceGoesToTheProvinceUnlessAChatLineIsOpen)
{
    auto* box = new CMessageBoxGoto(0, 5);
    box->InsertText("head;one;two");
    box->InitBox("close", "go", 12);
    // Moved away first, so the focus on the province can only come from the key.
    CGameMapBase::SetFocus(0, 0);
    EXPECT_EQ(Offer(*box, CQZEVT_KEYUP, CPoint(), 32), kHandled);
    EXPECT_EQ(CGameMapBase::nFocusX, 5000);
    EXPECT_EQ(CGameMapBase::nFocusY, 3000);

    // In a multiplayer game with the chat line open, both keys go to the chat.
    CClientSession session;
    // Two players make the game multiplayer; together with an open chat line, this is the
    // condition under which the box leaves the keys alone.
    session._nPlayers = 2;
    player->_pChat = new CChat(252, 728);
    CGameMapBase::SetFocus(0, 0);
    EXPECT_NE(Offer(*box, CQZEVT_KEYUP, CPoint(), 13), kRemoveMe);
    Offer(*box, CQZEVT_KEYUP, CPoint(), 32);
    EXPECT_NE(CGameMapBase::nFocusX, 5000);
    delete player->_pChat;
    // Cleared after the delete, so the player does not hold a pointer to a destroyed chat.
    player->_pChat = nullptr;
    session._nPlayers = 1;

    EXPECT_EQ(Offer(*box, CQZEVT_KEYUP, CPoint(), 13), kRemoveMe);
    // kRemoveMe only asks for removal. The box does not delete itself, so the code that offered
    // the event has to.
    delete box;
}

TEST_F(MessageBoxesTest, GoToTwiceCentresTwiceAndTheBoxStays)
{
    auto* box = new CMessageBoxGoto(0, 5);
    box->InsertText("head;one");
    box->InitBox("close", "go", 12);
    for (int i = 0; i < 2; ++i) {
        CGameMapBase::SetFocus(0, 0);
        // Reset in each pass, so the second click must ask for a redraw of its own.
        CGameMap::InvalidMap = false;
        EXPECT_EQ(Offer(*box, CQZEVT_MOUSELBUP, Centre(box->_pGoto)), kHandled);
        EXPECT_EQ(CGameMapBase::nFocusX, 5000);
        EXPECT_TRUE(CGameMap::InvalidMap);
    }
    // Neither click closed the box or opened another.
    EXPECT_EQ(CGameMessageBox::Live().size(), 1u);
    EXPECT_EQ(Offer(*box, CQZEVT_MOUSELBUP, Centre(box->_pClose)), kRemoveMe);
    delete box;
}

TEST_F(MessageBoxesTest, ARightClickOpensOnePropertyWindowPerClick)
{
    auto* box = new CMessageBoxNormal(0, 9);
    box->InsertText("head;one");
    box->InitBox("close");
    const CPoint inside(box->GetX() + 20, box->GetY() + 20);
    EXPECT_EQ(Offer(*box, CQZEVT_MOUSERBUP, inside), kHandled);
    EXPECT_EQ(Offer(*box, CQZEVT_MOUSERBUP, inside), kHandled);
    ASSERT_EQ(CMessageProp::Live().size(), 2u);
    for (CMessageProp* window : CMessageProp::Live())
        EXPECT_EQ(window->_pRecord->type, 9);
    // Five pixels outside the box's corner the click is not its own, so the count stays at two.
    Offer(*box, CQZEVT_MOUSERBUP, CPoint(box->GetX() - 5, box->GetY() - 5));
    EXPECT_EQ(CMessageProp::Live().size(), 2u);
    delete box;
}

TEST_F(MessageBoxesTest, ADetailBoxClearsTheBackStackAndTheEventBoxKeepsIt)
{
    player->SwitchState(12, true);
    player->SwitchState(13, false);
    ASSERT_EQ(player->_BackStack.GetSize(), 1);
    auto* event = new CMessageBoxDEvent(0, "h", "f", 9);
    event->InsertText("head;one");
    event->InitBox("close", "details", 33);
    EXPECT_EQ(Offer(*event, CQZEVT_MOUSELBUP, Centre(event->_pDetail)), kHandled);
    EXPECT_EQ(player->_nState, 33);
    // The stack is neither emptied nor grown: it had one entry before the press, and state 13,
    // left by it, is not added.
    EXPECT_EQ(player->_BackStack.GetSize(), 1);

    auto* detail = new CMessageBoxDetail(0, 9);
    detail->InsertText("head;one");
    detail->InitBox("close", "details", CQZPlayerState(18));
    EXPECT_EQ(Offer(*detail, CQZEVT_MOUSELBUP, Centre(detail->_pDetail)), kHandled);
    EXPECT_EQ(player->_nState, 18);
    EXPECT_TRUE(player->_BackStack.IsEmpty());
    delete event;
    delete detail;
}

// The side panel's plain window and the aids every window shares.
using InformationWindowTest = PlayerTest;

TEST_F(InformationWindowTest, TheDirectionArrowShowsTheSignAndSizeOfAChange)
{
    CInformationWindow& window = *Make()._pWindows[0];
    // The frame is 15 - 14 × change, held between 0 and 29. A change of 0.5 gives 15 - 7 = 8, 2.0
    // would give -13 and stops at 0, and -5.0 would give 85 and stops at 29.
    const std::pair<float, int> cases[] = {{0.0f, 15},  {0.5f, 8},   {1.0f, 1},  {2.0f, 0},
                                           {-0.5f, 22}, {-1.0f, 29}, {-5.0f, 29}};
    for (auto [change, frame] : cases) {
        EXPECT_EQ(CInformationWindow::DirectionFrame(change), frame) << change;
        window.ShowDirection(30, 40, change);
        EXPECT_EQ(window._pDirectionArrow->_nCurrentFrame, frame) << change;
        EXPECT_EQ(XY(window._pDirectionArrow->GetPosition()), XY(CPoint(30, 40)));
    }
}

TEST_F(InformationWindowTest, SortListPutsTheLargestValueFirst)
{
    // Checking types as well as a value shows that whole entries are moved and a value keeps its
    // type.
    CPopStat items[] = {{1, 0.2f}, {2, 0.7f}, {3, 0.1f}};
    CInformationWindow::SortList(items, 3);
    EXPECT_EQ(items[0]._nType, 2);
    EXPECT_EQ(items[1]._nType, 1);
    EXPECT_EQ(items[2]._nType, 3);
    EXPECT_FLOAT_EQ(items[0]._vValue, 0.7f);
}

TEST_F(InformationWindowTest, TheEditorsButtonsAreDroppedAndTheRestReachThePlayer)
{
    CQZPlayer& player = Make();
    CInformationWindow& window = *player._pWindows[0];
    // Ids 28 to 33 must not reach the player, whose state would show it; button 1 afterwards
    // proves that the path to the player works.
    for (int id = 28; id <= 33; ++id)
        window.HandleButtonPressed(id);
    EXPECT_EQ(static_cast<int>(player._nState), 0);
    window.HandleButtonPressed(1);
    EXPECT_EQ(static_cast<int>(player._nState), 32);
}

TEST_F(InformationWindowTest, ThePagingButtonsCallNextAndPrevious)
{
    struct CPaging : CInformationWindow {
        using CInformationWindow::CInformationWindow;
        void OnNext() override { calls.push_back("next"); }
        void OnPrev() override { calls.push_back("prev"); }
        std::vector<std::string> calls;
    };
    CQZPlayer& p = Make();
    CPaging window(&p);
    window.MoveTo(0, 100);
    window.DrawPrevNext(0, 200);
    // Both buttons stand two pixels below the 200 passed in; the window's own y of 100 is not
    // added.
    EXPECT_EQ(XY(window._pForward->GetPosition()), XY(CPoint(226, 202)));
    EXPECT_EQ(XY(window._pBack->GetPosition()), XY(CPoint(11, 202)));
    EXPECT_EQ(window._pForward->_nHotKey, '.');
    EXPECT_EQ(window._pBack->_nHotKey, ',');
    CQZInputEvent key(CQZEVT_KEYUP, ',', 0, CPoint());
    window.UpdatePrevNext(&key);
    CQZInputEvent other(CQZEVT_KEYUP, '.', 0, CPoint());
    window.UpdatePrevNext(&other);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"prev", "next"}));
}

TEST_F(InformationWindowTest, TheOrdinalTextOfARank)
{
    SetText("1ST", "st");
    SetText("1TH", "th");
    // The suffix texts differ by key, so the result reveals which key was looked up. Ranks ending
    // in 11, 12 or 13 take the TH form of their last digit, which is why 21 gives "21st" but 111
    // gives "111th".
    SetText("2TH", "th-twelve");
    SetText("3TH", "th-thirteen");
    SetText("0TH", "th-zero");
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},          {21, "21st"},          {11, "11th"},          {111, "111th"},
        {12, "12th-twelve"}, {112, "112th-twelve"}, {13, "13th-thirteen"}, {0, "0th-zero"}};
    for (auto [rank, text] : cases) {
        char out[64];
        CInformationWindow::GetRankName(rank, out);
        EXPECT_STREQ(out, text) << rank;
    }
}

// The requests a client sends, as (type, first identity, second identity).
std::vector<std::tuple<int, CQZID, CQZID>> Sent(test_support::EventRecorder& recorder)
{
    // Scheduled events reach the recorder only when processed, so this comes before the records
    // are taken.
    gEventScheduler.ProcessAll();
    std::vector<std::tuple<int, CQZID, CQZID>> sent;
    for (const test_support::RecordedEvent& event : recorder.TakeProcessed()) {
        // Other event types are skipped. A merge carries two identities, a disband one, with NOID
        // filling the second place.
        if (event.type == CQZEVT_REQUEST_MERGE) {
            const auto r = event.As<CQZUnitMergeEventData>();
            sent.emplace_back(event.type, r.id20, r.id28);
        } else if (event.type == CQZEVT_REQUEST_DISBAND_UNIT) {
            sent.emplace_back(event.type, event.As<CQZUnitEventData>().id20, NOID);
        }
    }
    return sent;
}

TEST_F(InformationWindowTest, EmptyUnitsJoinTheirLargestPartnerOrAreDisbanded)
{
    test_support::ProvinceRecords records;
    CQZPlayer& p = Make();
    test_support::EventRecorder recorder;
    // The recorder acts as a client, so the orders are seen as requests.
    recorder._bHost = false;
    constexpr int kHere = 3;
    uint32_t next = 500;
    std::vector<std::unique_ptr<CQZUnit>> made;
    // Creates a unit with a fresh identity and enters it in the province and in the player's list.
    // Both hold plain pointers while made owns the unit, so it must leave both before made lets it
    // go.
    auto unit = [&](bool land, int divisions) {
        made.push_back(land ? std::unique_ptr<CQZUnit>(std::make_unique<CQZLandUnit>())
                            : std::unique_ptr<CQZUnit>(std::make_unique<CQZNavalUnit>()));
        CQZUnit* u = made.back().get();
        u->Create(DynamicID(CQZID(kFirstDynamicKind, next++)));
        u->_nOwner = p.GetNumber();
        for (int i = 0; i < divisions; ++i)
            u->_Divisions.Append(land ? static_cast<CDivision*>(new CLandDivision)
                                      : static_cast<CDivision*>(new CNavalDivision));
        u->_nLocation = kHere;
        records[kHere]._Units.Append(u);
        p._UnitList.Append(u);
        return u;
    };
    CQZUnit* empty = unit(true, 0);
    // The fleet has the most divisions here but is no partner for an army, so it must be passed
    // over.
    unit(false, 5);
    // Ties with the next army at two divisions; the first one found wins and appears first in the
    // request as the unit that is joined.
    CQZUnit* first = unit(true, 2);
    unit(true, 2);
    unit(true, 1);
    // Drops whatever creating the units has scheduled, so only the cleanup's own requests are
    // recorded.
    gEventScheduler.Erase();
    CInformationWindow::KillEmptyUnitsAt(&p, kHere);
    EXPECT_EQ(Sent(recorder), (std::vector<std::tuple<int, CQZID, CQZID>>{
                                  {CQZEVT_REQUEST_MERGE, first->GetID(), empty->GetID()}}));

    // Inside a locked walk nothing is done.
    p._UnitList.Lock();
    CInformationWindow::KillEmptyUnitsAt(&p, kHere);
    p._UnitList.Unlock();
    EXPECT_TRUE(Sent(recorder).empty());

    // An empty army beside an empty fleet alone is disbanded; so is the fleet.
    for (auto& u : made) {
        records[kHere]._Units.Remove(u.get());
        p._UnitList.Remove(u.get());
    }
    made.clear();
    // An army and a fleet cannot join each other, so neither has a partner and both are disbanded.
    CQZUnit* army = unit(true, 0);
    CQZUnit* fleet = unit(false, 0);
    CInformationWindow::KillEmptyUnitsAt(&p, kHere);
    EXPECT_EQ(Sent(recorder), (std::vector<std::tuple<int, CQZID, CQZID>>{
                                  {CQZEVT_REQUEST_DISBAND_UNIT, army->GetID(), NOID},
                                  {CQZEVT_REQUEST_DISBAND_UNIT, fleet->GetID(), NOID}}));
    for (auto& u : made) {
        records[kHere]._Units.Remove(u.get());
        p._UnitList.Remove(u.get());
    }
}

TEST_F(InformationWindowTest, TheOccupationLineNamesWhoTakesTheProvince)
{
    test_support::ProvinceRecords records;
    CInformationWindow& window = *Make()._pWindows[0];
    // The flags take their palette.
    worldgen::Palette colours{};
    ASSERT_TRUE(worldgen::WriteBinaryFile("gfx/palette/flag palette.bmp",
                                          worldgen::EncodeBmp8(2, 1, {1, 1}, colours)));
    SetText("UNDEROCCUPATION", "UNDEROCCUPATION %.0f");
    SetText("FULLOCCUPIED", "FULLOCCUPIED %s");
    std::unique_ptr<CQZCountry> owner(CQZCountry::ConstructCountry(5));
    std::unique_ptr<CQZCountry> enemy(CQZCountry::ConstructCountry(6));
    owner->SetName("Owner");
    enemy->SetName("Enemy");
    CProvince& province = records[3];
    province._nOwner = 5;
    province._nController = 5;
    window.ShowOccupation(3, CPoint(0, 0));
    // Owner and controller are the same and nothing is being taken, so there is no line to show.
    EXPECT_EQ(window._szOccupation, "");

    // Taken, with no enemy standing there: the occupier is asked for with no attacker.
    province._vOccupation = 0.5f;
    EXPECT_EQ(CInformationWindow::OccupationAttacker(province), nullptr);
    window.ShowOccupation(3, CPoint(0, 0));
    // The share is shown as a whole percentage: 0.5 becomes 50.
    EXPECT_EQ(window._szOccupation, "UNDEROCCUPATION 50");

    // Held by another, nobody taking it.
    province._vOccupation = 0;
    province._nController = 6;
    window.ShowOccupation(3, CPoint(0, 0));
    // The name comes from the controller, country 6, and not from the owner.
    EXPECT_EQ(window._szOccupation, "FULLOCCUPIED Enemy");
}

} // namespace
