// The in-game dialogs on the real start-up: the chat line and the chat shown over the map, the
// lagging-players dialog, the in-game menu with its settings, the end-of-game page and the
// credits.

#include "front_end_fixture.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/settings.h"
#include "engine/text_helpers.h"
#include "events/anim_tick_event.h"
#include "events/event_classes_variable.h"
#include "events/event_holders.h"
#include "frontend/chat.h"
#include "frontend/front_end_credits.h"
#include "frontend/front_end_end_game.h"
#include "frontend/game_settings.h"
#include "frontend/lag_message.h"
#include "frontend/options_menu.h"
#include "mapscreen/cheats.h"
#include "mapscreen/message_handler.h"
#include "military/diplomacy.h"
#include "net/network.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/edit_box.h"
#include "ui/file_dialog.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/slider.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Four different country ids. World makes country objects for the first three only, so the row
// with kNobody leads to a null entry in _pCountry.
constexpr CQZCountryID kMe = 69, kFriend = 72, kFoe = 30, kNobody = 5;

// A connected session this test owns; the start-up's own comes back afterwards.
class CTestSession : public CDirectPlay {
public:
    // The previous session is saved in the initialiser, before the body replaces the global
    // pointer. Nested sessions therefore have to end in the reverse order of their creation.
    explicit CTestSession(bool host) : _pPrevious(CNetwork::pDP)
    {
        _bConnected = true;
        _bHost = host;
        CNetwork::pDP = this;
    }
    // Only the pointer goes back; the previous session is neither deleted nor changed while this
    // one stands in for it.
    ~CTestSession() override { CNetwork::pDP = _pPrevious; }
    // Fills one row but does not count it: _nPlayers is set separately. The booted flag matters to
    // the lag dialog, which passes over rows that lack it.
    void Row(int row, Windows::DPID id, const char* name, int32_t country)
    {
        _Players[row].dpid = id;
        _Players[row].name = name;
        _Players[row].country = country;
        _Players[row].booted = true;
    }
    CDirectPlay* _pPrevious;
};

CQZReturnType Offer(CDrawable& drawable, CQZEvtType type, int x = 0, int y = 0, int value = 0)
{
    // The event goes straight to the drawable, past the interface and its window order, so the
    // answer is that drawable's own.
    CQZInputEvent event(type, value, 0, CPoint(x, y));
    return drawable.Update(&event);
}

// A left click inside the button: press and release; the release's answer.
CQZReturnType ClickOn(CDrawable& drawable, CQZBtn* button)
{
    // The position is read once, before the press, because the release may destroy the button, as
    // Cancel does with its dialog. The 3 pixels move the point inside the corner.
    const CPoint at = button->GetPosition();
    Offer(drawable, CQZEVT_MOUSELBDOWN, at.x + 3, at.y + 3);
    return Offer(drawable, CQZEVT_MOUSELBUP, at.x + 3, at.y + 3);
}

CQZReturnType AnimationTick(CDrawable& drawable, int ticks)
{
    // The ticks travel as a count in a single event, so a long wait such as 989 ticks is one call.
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, ticks);
    return drawable.Update(&tick);
}

// Three players and a row whose country has no object: us, an ally and neighbour, an enemy.
class DialogsRun : public FrontEndRun {
protected:
    void World(bool host)
    {
        Start();
        // The start-up has to run first: it makes a session of its own, which this one then
        // remembers and replaces.
        session_ = std::make_unique<CTestSession>(host);
        session_->Row(0, 11, "Me", kMe);
        session_->Row(1, 12, "Anna", kFriend);
        session_->Row(2, 13, "Bo", kFoe);
        session_->Row(3, 14, "Cy", kNobody);
        // Row alone does not make a player visible: the count, the local row and the local id must
        // agree with the rows above, and id 11 is the one given to row 0.
        session_->_nPlayers = 4;
        session_->_nLocalPlayer = 0;
        session_->_LocalDPID = 11;
        for (CQZCountryID c : {kMe, kFriend, kFoe}) {
            // The fixture keeps its own list of these objects, so that it can free them even if a
            // slot of _pCountry is changed during a test.
            countries_.push_back(new CQZCountry(c));
            CQZCountry::_pCountry[c] = countries_.back();
        }
        CQZGlobal::ClearCountryControl();
        gCountryControl[kMe] = kControlLocal;
        CQZCountry* me = CQZCountry::_pCountry[kMe];
        // The relations are entered on our side only. The ally and the enemy hold no matching
        // entry, so the tests rest on how things look from the local country.
        me->GetRelation(kFriend)._bAllied = true;
        me->GetRelation(kFoe)._bAtWar = true;
        me->_bNeighbour[kFriend] = 1;
    }
    void TearDown() override
    {
        // Ending the session first brings the start-up's own back before the base class takes the
        // rest down.
        session_.reset();
        for (CQZCountry* country : countries_) {
            // The whole table is searched, since the object may by now stand in another slot than
            // its own. A pointer left behind would outlive the object deleted below.
            for (CQZCountry*& slot : CQZCountry::_pCountry)
                if (slot == country)
                    slot = nullptr;
            delete country;
        }
        FrontEndRun::TearDown();
    }
    std::unique_ptr<CTestSession> session_;
    std::vector<CQZCountry*> countries_;
};

// Builds the form in which a received line is shown, with a space before the colon and none after
// it: Name (Country) :text.
std::string Prefixed(const char* name, CQZCountryID country, const std::string& text)
{
    return std::string(name) + " (" + CCountryDB::IDToName(country) + ") :" + text;
}

} // namespace

TEST_F(DialogsRun, TheChatChoosesItsRecipientsByPlayerAndByGroup)
{
    World(true);
    auto chat = std::make_unique<CChat>(252, 728);
    ASSERT_EQ(chat->_vPlayers.size(), 4u);
    EXPECT_EQ(chat->_vPlayers[3], nullptr) << "a country without an object has no button";
    ASSERT_NE(chat->_vPlayers[0], nullptr);
    EXPECT_TRUE(chat->_vPlayers[0]->_bDisabled) << "the local player's own button";
    for (int row = 1; row < 3; ++row)
        EXPECT_TRUE(chat->_vPlayers[size_t(row)]->isDown()) << "every row starts as a recipient";

    struct Case {
        const char* name;
        // A pointer to member lets a case name its button without holding a chat, so the table
        // does not depend on a particular window.
        CQZGenericButton* CChat::*button;
        bool before1, before2, after1, after2;
    };
    // The group buttons replace the choice and do not add to it: with allies, the ally goes from
    // off to on while the enemy goes from on to off. All and none set both rows alike.
    const Case cases[] = {
        {"all only switches on", &CChat::_pAll, false, true, true, true},
        {"all keeps what is on", &CChat::_pAll, true, true, true, true},
        {"none only switches off", &CChat::_pNone, true, false, false, false},
        {"allies: the ally", &CChat::_pAllies, false, true, true, false},
        {"enemies: the enemy", &CChat::_pEnemies, true, false, false, true},
        {"neighbours: the neighbour", &CChat::_pNeighbours, false, true, true, false},
    };
    for (const Case& c : cases) {
        // Our own row is switched on before each click, so that a group button which cleared it
        // would be caught further down.
        session_->_Players[0].recipient = true;
        session_->_Players[1].recipient = c.before1;
        session_->_Players[2].recipient = c.before2;
        EXPECT_NE(ClickOn(*chat, (*chat).*(c.button)), kNotHandled) << c.name;
        EXPECT_EQ(session_->_Players[1].recipient, c.after1) << c.name;
        EXPECT_EQ(session_->_Players[2].recipient, c.after2) << c.name;
        EXPECT_EQ(chat->_vPlayers[1]->isDown(), c.after1) << c.name;
        EXPECT_EQ(chat->_vPlayers[2]->isDown(), c.after2) << c.name;
        EXPECT_TRUE(session_->_Players[0].recipient) << c.name << ": the own row is untouched";
        EXPECT_TRUE(chat->_vPlayers[0]->_bDisabled) << c.name;
    }

    // A player's own button toggles its row.
    session_->_Players[2].recipient = true;
    // A new chat takes its button states from the session's rows as it is built, so the row is set
    // before this line.
    chat = std::make_unique<CChat>(252, 728);
    EXPECT_EQ(ClickOn(*chat, chat->_vPlayers[2]), kHandled);
    EXPECT_FALSE(session_->_Players[2].recipient);

    // Escape closes without sending; the choices stay for the next chat.
    EXPECT_EQ(Offer(*chat, CQZEVT_KEYUP, 0, 0, kKeyEscape), kRemoveMe);
    // The new chat is built while the old one still exists, and only then is the old one
    // destroyed. The check on _pOpen below holds only if that destructor leaves the pointer alone
    // when it already names another chat.
    chat = std::make_unique<CChat>(252, 728);
    EXPECT_FALSE(chat->_vPlayers[2]->isDown());
    EXPECT_TRUE(chat->_vPlayers[1]->isDown());
    EXPECT_EQ(CChat::_pOpen, chat.get());
    // Closing the last chat must clear the pointer, or later code would follow it to a destroyed
    // window.
    chat.reset();
    EXPECT_EQ(CChat::_pOpen, nullptr);
}

TEST_F(DialogsRun, ReceivedLinesNameTheirSenderAndLeaveAfterTheirTime)
{
    World(false);
    CChatShowText shown;
    const std::string longText(400, 'x');
    struct Case {
        const char* name;
        int sender, origin;
        std::string text, expected;
    };
    // The sender is what the message claims, the origin is the row it came from. Where they
    // disagree the origin wins: sender 2 with origin 1 is shown as Anna and not as Bo. The long
    // line is cut to 327 characters, prefix included.
    const Case cases[] = {
        {"the session layer's own line", -1, 0, "joined", "joined"},
        {"a player's line", 1, 1, "hello", Prefixed("Anna", kFriend, "hello")},
        {"a row beyond the players", 9, 1, "hi", Prefixed("Anna", kFriend, "hi")},
        {"another player's row", 2, 1, "hi", Prefixed("Anna", kFriend, "hi")},
        {"a nameless row from elsewhere", -1, 2, "hi", Prefixed("Bo", kFoe, "hi")},
        {"a long line", 1, 1, longText, Prefixed("Anna", kFriend, longText).substr(0, 327)},
    };
    // The clock is set by hand, so that all six lines arrive at the same tick and later leave
    // together.
    gpTimer->_nRealTicks = 5000;
    for (const Case& c : cases) {
        CQZChatEvent line(c.text.c_str(), c.sender, ALLID);
        // The constructor takes only the claimed sender, so the origin has to be filled in before
        // the event is offered.
        line._nOriginPlayer = c.origin;
        // The line is stored, yet the answer is not handled, so the event remains free to go on to
        // others.
        EXPECT_EQ(shown.Update(&line), kNotHandled) << c.name;
        ASSERT_FALSE(shown._vLines.empty()) << c.name;
        EXPECT_EQ(shown._vLines.back().text, c.expected) << c.name;
    }

    // 1260 ticks after it came, at the next animation tick.
    const size_t count = shown._vLines.size();
    gpTimer->_nRealTicks = 5000 + 1259;
    // At 6259 the lines are 1259 ticks old and stay. One tick later they reach 1260, but they
    // leave only when an animation tick comes to look.
    AnimationTick(shown, 1);
    EXPECT_EQ(shown._vLines.size(), count);
    gpTimer->_nRealTicks = 5000 + 1260;
    EXPECT_EQ(shown._vLines.size(), count) << "nothing leaves between ticks";
    AnimationTick(shown, 1);
    EXPECT_TRUE(shown._vLines.empty());
}

TEST_F(DialogsRun, TheLagDialogListsTheLaggingAndLetsTheHostDropThemAfterAWait)
{
    World(true);
    gpTimer->_nRealTicks = 700;
    gpTimer->_nLastPoll = 690; // ten ticks since the last check
    CLagMessage probe;
    struct Case {
        int row, lag;
        bool booted, lagging;
    };
    // The ticks since the last check are added to the stored lag, and 1000 is the limit: 989 + 10
    // = 999 is still in time, 990 + 10 = 1000 is not. A row that has not booted and the local row
    // never count, however high their lag.
    const Case cases[] = {
        {1, 989, true, false},
        {1, 990, true, true},
        {1, 2000, false, false},
        {0, 5000, true, false},
    };
    for (const Case& c : cases) {
        // The changes are made to a copy, which leaves the session's rows as they were for the
        // dialog below.
        DPPLAYER row = session_->_Players[c.row];
        row.lag = c.lag;
        row.booted = c.booted;
        EXPECT_EQ(probe.IsPlayerLagging(row), c.lagging) << c.row << " " << c.lag;
    }

    // With the last check set to now nothing is added, and the stored lag alone decides from here
    // on.
    gpTimer->_nLastPoll = 700;
    session_->_Players[1].lag = 999;
    session_->_Players[2].lag = 1000;
    session_->_Players[3].lag = 4000;
    // With 4000 this row would be far over the limit; the missing flag keeps it off the list.
    session_->_Players[3].booted = false;
    // Running on purpose, so that the stop made by Init can be seen.
    gpTimer->_bRunning = true;
    auto* dialog = new CLagMessage;
    dialog->Init();
    // The flag says that the main loop still wants the dialog. With it unset the next tick would
    // close the dialog, so a test that drives the dialog directly has to set it.
    dialog->_bActive = true;
    ASSERT_EQ(dialog->_nLagging, 1) << "999 is not lagging, 1000 is";
    EXPECT_EQ(dialog->_Lagging[0].dpid, 13u);
    EXPECT_EQ(dialog->_pList->GetSize(), 1);
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_EQ(dialog->GetHeight(), 82 * 4 + 40);

    EXPECT_TRUE(dialog->_pDropContinue->_bDisabled);
    // The wait adds up over separate events: 989 leaves the button disabled and a single tick more
    // reaches 990.
    AnimationTick(*dialog, 989);
    EXPECT_TRUE(dialog->_pDropContinue->_bDisabled);
    AnimationTick(*dialog, 1);
    EXPECT_FALSE(dialog->_pDropContinue->_bDisabled) << "the host may drop after 990 ticks";

    // The third button closes it and starts the wait over: lag counters of the listed reset.
    EXPECT_EQ(ClickOn(*dialog, dialog->_pWait), kRemoveMe);
    EXPECT_EQ(session_->_Players[2].lag, 0);
    EXPECT_EQ(session_->_Players[1].lag, 999) << "only the listed rows";
    // kRemoveMe is only a request. Whoever holds the dialog deletes it, which here is the test.
    delete dialog;
}

TEST_F(DialogsRun, AClientNeverDropsAndSaveAndQuitEndsTheGameWithoutAWinner)
{
    World(false);
    // The save is left as a request in the game object, so one has to exist before the button is
    // pressed.
    gpGame = new CQZGame;
    gpTimer->_Date = CDate(0, 0, 1850);
    gpTimer->_nLastPoll = gpTimer->_nRealTicks;
    session_->_Players[1].lag = 1500;
    auto* dialog = new CLagMessage;
    dialog->Init();
    dialog->_bActive = true;
    // 2000 ticks are well past the host's 990, so it is the role and not the time that keeps the
    // button disabled.
    AnimationTick(*dialog, 2000);
    EXPECT_TRUE(dialog->_pDropContinue->_bDisabled);
    // The answer is handled and not yet removal: the dialog stays for one more update, after the
    // save has been requested, and ends the game then.
    EXPECT_EQ(ClickOn(*dialog, dialog->_pSaveQuit), kHandled);
    // The year of the current date goes into the name, here 1850.
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\playerdrop1850.qzg");
    EXPECT_TRUE(gpGame->_bSaveRequested);
    gEventScheduler.Erase();
    EXPECT_EQ(AnimationTick(*dialog, 1), kRemoveMe) << "the next update ends the game";
    delete dialog;
    delete gpGame;
    // Cleared after the delete, so that later tests do not find a pointer to a destroyed game.
    gpGame = nullptr;
}

TEST_F(DialogsRun, TheLagDialogClosesOnAChangeOfPlayersAndKeepsTheClockOnTheStartDate)
{
    World(true);
    gpTimer->_nLastPoll = gpTimer->_nRealTicks;
    session_->_Players[1].lag = 1500;
    // The start date and the current date are made equal, which is the one difference from the
    // second half of the test, where the clock does start again.
    gGlobal._StartDate = CDate(0, 0, 1836);
    gpTimer->_Date = CDate(0, 0, 1836);
    gFrontEnd.Deactivate();
    CQZGame::_inGame = true;

    auto* dialog = new CLagMessage;
    dialog->Init();
    dialog->_bActive = true;
    // With the same players and the flag set, a tick leaves the dialog open. This rules out that
    // it would have closed anyway in the next step.
    EXPECT_EQ(AnimationTick(*dialog, 1), kNotHandled);
    session_->_nPlayers = 3; // someone left
    EXPECT_EQ(AnimationTick(*dialog, 1), kRemoveMe);
    // Closing resets the lag of the listed row, as the wait button does, so the same player is not
    // reported again at once.
    EXPECT_EQ(session_->_Players[1].lag, 0);
    delete dialog;
    // The clock is looked at only after the delete, when the dialog is completely gone.
    EXPECT_FALSE(gpTimer->_bRunning) << "closed on the start date: the clock stays stopped";

    // The first half changed both the player count and the lag, and a new dialog needs both to
    // list someone again.
    session_->_nPlayers = 4;
    session_->_Players[1].lag = 1500;
    // Three days past the start date, so this time closing the dialog sets the clock going.
    gpTimer->_Date = CDate(3, 0, 1836);
    dialog = new CLagMessage;
    dialog->Init();
    EXPECT_EQ(AnimationTick(*dialog, 1), kRemoveMe) << "the main tick cleared its flag";
    delete dialog;
    EXPECT_TRUE(gpTimer->_bRunning);
    // The flag is static and would otherwise carry over into the next test.
    CQZGame::_inGame = false;
}

TEST_F(DialogsRun, TheMenuStopsASinglePlayerClockProposesANameAndSaves)
{
    Start();
    gFrontEnd.Deactivate();
    CQZGame::_inGame = true;
    gpGame = new CQZGame;
    gpTimer->_bRunning = true;
    // The menu stops the clock only in single player, so the checks that follow depend on this.
    ASSERT_FALSE(CQZGame::IsMultiPlayer());

    auto* menu = new COptMain;
    gpOptions = menu;
    EXPECT_FALSE(gpTimer->_bRunning) << "single player: the clock stops";
    const int width = menu->_pBackground->GetWidth(), height = menu->_pBackground->GetHeight();
    // The menu is centred in the 780 pixels to the right of a strip 244 wide: a background 400
    // wide would start at 390 - 200 + 244 = 434. The height is centred on the full 768.
    EXPECT_EQ(COptMain::_nXPos, (1024 - 244) / 2 - width / 2 + 244);
    EXPECT_EQ(COptMain::_nYPos, (768 - height) / 2);
    const int left = COptMain::_nXPos, top = COptMain::_nYPos;
    // The outermost row and column on each side do not count as inside, so the first point that
    // does is one pixel in from the corner.
    for (CPoint p :
         {CPoint(left, top + 10), CPoint(left + 10, top), CPoint(left + width - 1, top + 10),
          CPoint(left + 10, top + height - 1), CPoint(left - 5, top + 10)})
        EXPECT_FALSE(menu->IsOver(p)) << p.x << "," << p.y;
    CPoint inside(left + 1, top + 1);
    EXPECT_TRUE(menu->IsOver(inside));
    EXPECT_EQ(menu->_pSave->GetPosition().y, top + 110);
    EXPECT_EQ(menu->_pBack->GetPosition().y, top + 398);

    // 5 March 1840: the calendar day is the game day's Julian day plus one.
    CDate march(0, 2, 1840);
    while (march.GetJulianDays() + 1 < 5)
        ++march.day;
    gpTimer->_Date = march;
    const std::string expected = std::string(CCountryDB::IDToName(GetLocalPlayerCountry())) +
                                 "_1840_" + TextStrings.GetString("MARCH") + "_5";
    EXPECT_EQ(COptMain::DefaultName(), expected);

    ClickOn(*menu, menu->_pSave);
    ASSERT_NE(menu->_pFileDialog, nullptr);
    EXPECT_STREQ(menu->_pFileDialog->_pName->GetString(), expected.c_str());
    // The click goes to the menu, which passes it on to its file dialog. Cancel destroys that
    // dialog, so the pointer must be read again and not kept.
    ClickOn(*menu, menu->_pFileDialog->_pCancel);
    EXPECT_EQ(menu->_pFileDialog, nullptr) << "Cancel shows the six buttons again";
    EXPECT_FALSE(menu->_bDone);
    ClickOn(*menu, menu->_pSave);
    ASSERT_NE(menu->_pFileDialog, nullptr);
    // Only the bare name is typed; the folder and the extension are added when the dialog is
    // accepted.
    menu->_pFileDialog->_pName->StoreString("menu road");
    ClickOn(*menu, menu->_pFileDialog->_pOK);
    EXPECT_TRUE(menu->_bDone);
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\menu road.qzg");
    EXPECT_TRUE(gpGame->_bSaveRequested);
    // The request is withdrawn so that nothing running later in the test acts on it.
    gpGame->_bSaveRequested = false;

    // The events for all never end at the menu.
    CQZInputEvent day(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint());
    // Once the menu is done, the holder clears gpOptions and lets the event pass. It does not
    // delete the menu, which still answers the same event below and is then freed by the test.
    EXPECT_EQ(gEventHolders.options(&day), kNotHandled);
    EXPECT_EQ(gpOptions, nullptr);
    EXPECT_EQ(menu->Update(&day), kRemoveMe);
    delete menu;
    EXPECT_TRUE(gpTimer->_bRunning) << "Back restarts the clock";

    // In multiplayer the clock runs on; a client's quit asks QUITCLIENT.
    {
        // The inner block ends this session before the tutorial part, which goes on with the
        // previous one.
        CTestSession session(false);
        session._nPlayers = 2;
        menu = new COptMain;
        EXPECT_TRUE(gpTimer->_bRunning);
        EXPECT_EQ(ClickOn(*menu, menu->_pQuit), kRemoveMe);
        bool asked = false;
        for (CDrawable* window : gpInterface->_Windows)
            if (auto* question = dynamic_cast<CQuestionBox*>(window))
                asked = asked || question->_sKey == "QUITCLIENT";
        EXPECT_TRUE(asked);
        delete menu;
        EXPECT_TRUE(gpTimer->_bRunning);
    }

    // In the tutorial Save is greyed out.
    const bool hadInfo = gGlobal._pScenarioInfo != nullptr;
    // Made only when the start-up left none, and deleted at the end under the same condition, so
    // information owned elsewhere is left in place.
    if (!hadInfo)
        gGlobal._pScenarioInfo = new CQZScenarioInformation;
    gGlobal._pScenarioInfo->_bTutorial = true;
    menu = new COptMain;
    // The menu needs one update before it greys the button out, so the state is read after a tick.
    AnimationTick(*menu, 1);
    EXPECT_TRUE(menu->_pSave->_bDisabled);
    EXPECT_FALSE(menu->_pOptions->_bDisabled);
    // A disabled button still swallows the click, so the answer is handled although no dialog
    // opens.
    EXPECT_EQ(ClickOn(*menu, menu->_pSave), kHandled);
    EXPECT_EQ(menu->_pFileDialog, nullptr);
    delete menu;
    gGlobal._pScenarioInfo->_bTutorial = false;
    if (!hadInfo) {
        delete gGlobal._pScenarioInfo;
        gGlobal._pScenarioInfo = nullptr;
    }
    CQZGame::_inGame = false;
    delete gpGame;
    gpGame = nullptr;
}

TEST_F(DialogsRun, TheSettingsWriteTheRecordAndInMultiplayerOnlyCountersAndVolumes)
{
    Start();
    gFrontEnd.Deactivate();
    CQZGame::_inGame = true;
    // Known starting values, so that the later checks can tell what was written from what was left
    // alone.
    gpSettings->GetRecord().gameSpeed = 3;
    gpSettings->GetRecord().fogOfWar = 1;
    gpSettings->GetRecord().musicVolume = 40;
    auto* menu = new COptMain;
    ClickOn(*menu, menu->_pOptions);
    ASSERT_NE(menu->_pSettings, nullptr);
    CGameSettings* settings = menu->_pSettings;
    CQZInputEvent tick(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint());
    // The rows need one update before their stored positions can be used for clicking.
    settings->_pRows->Update(&tick);
    // Menu and settings are captured by reference, so both helpers go on working after the menu is
    // built anew. Clicks go in through the menu, which hands them to the open settings.
    auto click = [&](CFrontEndEntry* row) {
        return Offer(*menu, CQZEVT_MOUSELBUP, row->_nX + 3, row->_nY + 3);
    };
    auto choice = [&](int row, int i) {
        // The cast holds only for rows with choice buttons; rows 4 and 5 are sliders and are
        // handled separately. The row must be opened by a click first.
        auto* entry = static_cast<CSettingBtnEntry*>(settings->_pRowAt[row]);
        const CPoint at = entry->_pChoiceButtons[i]->GetPosition();
        Offer(*menu, CQZEVT_MOUSELBDOWN, at.x + 3, at.y + 3);
        Offer(*menu, CQZEVT_MOUSELBUP, at.x + 3, at.y + 3);
    };

    // The fog row: open it, choose "off", OK.
    click(settings->_pRowAt[1]);
    EXPECT_EQ(settings->_pActive, settings->_pRowAt[1]);
    const CPoint first =
        static_cast<CSettingBtnEntry*>(settings->_pRowAt[1])->_pChoiceButtons[0]->GetPosition();
    EXPECT_EQ(first.x, COptMain::_nXPos + 128);
    EXPECT_EQ(first.y, COptMain::_nYPos + 202);
    choice(1, 0);
    // The choice is held in the settings window for now. The record changes only with OK, which is
    // checked further down.
    EXPECT_EQ(settings->_nFogOfWar, 0);
    // Clicking the active row again changes nothing.
    click(settings->_pRowAt[1]);
    EXPECT_EQ(settings->_pActive, settings->_pRowAt[1]);
    EXPECT_TRUE(settings->_pRowAt[1]->_bClicked);
    // Messages and back keep the active row.
    ClickOn(*menu, settings->_pMessages);
    EXPECT_TRUE(settings->_bMessagesOpen);
    // The message settings are a shared object and not part of this window, yet their Cancel is
    // reached through the menu as well.
    ClickOn(*menu, gMessageHandler._pCancel);
    EXPECT_FALSE(settings->_bMessagesOpen);
    EXPECT_EQ(settings->_pActive, settings->_pRowAt[1]);
    EXPECT_TRUE(settings->_pRowAt[1]->_bClicked);

    fs::remove("config.qz");
    // Set to false, so that OK has to carry the fog choice over: fog 0 turns the flag to true.
    CQZCheats::_isNoFOW = false;
    ClickOn(*menu, settings->_pOK);
    EXPECT_EQ(menu->_pSettings, nullptr) << "OK closes the settings, the menu shows again";
    EXPECT_EQ(gpSettings->GetRecord().fogOfWar, 0);
    EXPECT_TRUE(CQZCheats::_isNoFOW);
    EXPECT_TRUE(fs::exists("config.qz"));
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 3);

    // Moving the music slider and Cancel: the record keeps its volume.
    ClickOn(*menu, menu->_pOptions);
    // OK destroyed the former settings window, so the pointer is fetched again and the new rows
    // need a tick of their own.
    settings = menu->_pSettings;
    settings->_pRows->Update(&tick);
    click(settings->_pRowAt[5]);
    auto* music = static_cast<CSettingSliderEntry*>(settings->_pRowAt[5]);
    ClickOn(*menu, music->_pSlider->_pRightArrow);
    // One step on the arrow moves the value from 40 to 41 in the window. Cancel drops it, and the
    // record still says 40.
    EXPECT_EQ(settings->_nMusicVolume, 41);
    ClickOn(*menu, settings->_pCancel);
    EXPECT_EQ(menu->_pSettings, nullptr);
    EXPECT_EQ(gpSettings->GetRecord().musicVolume, 40);
    delete menu;

    // In multiplayer the speed's choices are disabled, the counters' are not.
    CTestSession session(true);
    session._nPlayers = 2;
    menu = new COptMain;
    ClickOn(*menu, menu->_pOptions);
    settings = menu->_pSettings;
    settings->_pRows->Update(&tick);
    click(settings->_pRowAt[0]);
    choice(0, 6);
    // The click on speed choice 6 had no effect and the value is still the 3 set at the start.
    EXPECT_EQ(settings->_nGameSpeed, 3);
    EXPECT_TRUE(
        static_cast<CSettingBtnEntry*>(settings->_pRowAt[0])->_pChoiceButtons[6]->_bDisabled);
    click(settings->_pRowAt[2]);
    choice(2, 1);
    EXPECT_EQ(settings->_nCounters, 1);
    click(settings->_pRowAt[4]);
    auto* effects = static_cast<CSettingSliderEntry*>(settings->_pRowAt[4]);
    // Read and not assumed, since the test sets the music volume but not this one.
    const int before = settings->_nEffectsVolume;
    ClickOn(*menu, effects->_pSlider->_pLeftArrow);
    EXPECT_EQ(settings->_nEffectsVolume, before - 1);
    delete menu;
    CQZGame::_inGame = false;
}

TEST_F(DialogsRun, TheEndPageShowsTheTopEightAndThePlayersLines)
{
    // One unit of population stands for 100 000 people, and parts below a thousand are dropped:
    // 123.4375 is 12 343 thousand, shown as 12 million and 343 000. Smaller counts are padded with
    // zeros to three digits, so 7 thousand reads 007 000.
    struct Case {
        float population;
        const char* expected;
    };
    // Values a float holds exactly.
    const Case cases[] = {{0.0703125f, "Pop: 0, 007 000"},
                          {0.453125f, "Pop: 0, 045 000"},
                          {4.5f, "Pop: 0, 450 000"},
                          {123.4375f, "Pop: 12, 343 000"}};
    for (const Case& c : cases)
        EXPECT_EQ(CFEEndGame::PopulationText("Pop", c.population), c.expected);
    // A picture number beyond the frames, or a picture under a frame wide, shows frame 0.
    EXPECT_EQ(CFEEndGame::LeaderFrame(3, 800), 3);
    EXPECT_EQ(CFEEndGame::LeaderFrame(8, 800), 0);
    EXPECT_EQ(CFEEndGame::LeaderFrame(-1, 800), 0);
    EXPECT_EQ(CFEEndGame::LeaderFrame(0, 60), 0);

    World(true);
    // The scores fall by 10 from 800.5, and place 2 goes to us with 780.5, which the page shows as
    // 780. The others take ids from 100 up, which do not meet ours.
    for (int k = 0; k < 8; ++k)
        gGlobal._Ranks[kRankOverall][k] = CRankInfo{k == 2 ? kMe : 100 + k, 800.5f - 10 * k};
    // A ninth entry, below the eight that the page lists.
    gGlobal._Ranks[kRankOverall][8] = CRankInfo{kFriend, 1};
    CFEEndGame panel(kMe);
    EXPECT_EQ(panel._nTopCountries[2], kMe);
    EXPECT_EQ(panel._nTopScores[2], 780);
    EXPECT_EQ(panel._nPlayerScore, 780) << "the player among the eight shows in both places";
    EXPECT_STREQ(panel._szTexts[15], "") << "no ruling party";
    EXPECT_STREQ(panel._szTexts[16], "");
    // The unowned province window shares the key; its caption must read as a count's label.
    EXPECT_STREQ(panel._szTexts[6], "Provinces: 0");

    // The page: Return is OK, back to the main page.
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(9);
    auto* loser = dynamic_cast<CFrontEndLoser*>(gFrontEnd.GetPage());
    ASSERT_NE(loser, nullptr);
    // Activate knows just the page number, so the country has to be passed in afterwards.
    loser->Init(kMe);
    Settle();
    EXPECT_EQ(loser->_pOK->GetPosition().y, 700);
    Key(kKeyReturn);
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
}

TEST_F(DialogsRun, TheCreditsScrollEveryLineOnceThenABlankAndLeaveOnAClick)
{
    const std::string longLine(300, 'w');
    // Covers the forms a line can take: a leading dash is a comment and makes no row, # with a
    // digit picks the font and is cut from the text, and -END stops the reading even though more
    // text follows.
    Write("db/credits.txt", "-a comment\n#3Title\nFirst name\n!\n#9Odd font\n" + longLine +
                                "\n-END\nafter the end\n");
    Start();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(12);
    auto* credits = dynamic_cast<CFrontCredits*>(gFrontEnd.GetPage());
    ASSERT_NE(credits, nullptr);
    // This page runs in a smaller screen mode, and leaving it has to bring back 1024 by 768, as
    // checked at the end.
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 640);
    EXPECT_EQ(CVideo::GetBackBufferHeight(), 480);
    std::vector<std::string> texts;
    for (CNewListBoxEntry* row : credits->_vRows)
        texts.push_back(static_cast<CNewListBoxString*>(row)->GetFullText());
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Title");
    EXPECT_EQ(texts[1], "First name");
    EXPECT_EQ(texts[2], "!");
    EXPECT_EQ(texts[3], "Odd font");
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("after the end"), std::string::npos);
    // The long line is broken over several rows from index 4 on, so their lengths are added up
    // before comparing.
    size_t cut = 0;
    for (size_t i = 4; i < texts.size(); ++i)
        cut += texts[i].size();
    EXPECT_EQ(cut, 254u) << "a long line is cut to 254 characters";
    auto fontOf = [&](size_t i) {
        return static_cast<CNewListBoxString*>(credits->_vRows[i])->_pFont;
    };
    EXPECT_EQ(fontOf(0), gpFontDB->GetFont("gfx\\fonts\\Quenterre30.bmp"));
    // The font chosen by #3 lasted for its own line only; the next line is back to the base font.
    EXPECT_EQ(fontOf(1), credits->_pBaseFont);
    EXPECT_EQ(fontOf(3), credits->_pBaseFont) << "a digit outside 0 to 4 is the base font";

    // The rows enter in order, one blank row, then the first again.
    std::vector<CNewListBoxEntry*> entered;
    // The count of ticks puts an end to the loop should nothing ever enter. Two more than the rows
    // makes room for the blank and for the first row coming round again.
    for (int tick = 0; tick < 4000 && entered.size() < credits->_vRows.size() + 2; ++tick) {
        CNewListBoxEntry* before = credits->_pWindow[CFrontCredits::kWindowRows - 1];
        int left = credits->_nPixelsLeft;
        Send(CQZEVT_TIMER_TICK_LOOP);
        // A row enters when the pixels of the last one are used up. The pointer alone is not
        // enough, since it would miss a row followed by itself.
        if (left == 0 || credits->_pWindow[CFrontCredits::kWindowRows - 1] != before)
            entered.push_back(credits->_pWindow[CFrontCredits::kWindowRows - 1]);
    }
    ASSERT_EQ(entered.size(), credits->_vRows.size() + 2);
    for (size_t i = 0; i < credits->_vRows.size(); ++i)
        EXPECT_EQ(entered[i], credits->_vRows[i]) << i;
    EXPECT_EQ(entered[credits->_vRows.size()], credits->_pBlank);
    EXPECT_EQ(entered.back(), credits->_vRows[0]);
    Click(10, 10);
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);
    EXPECT_EQ(CVideo::GetBackBufferHeight(), 768);
}

TEST_F(DialogsRun, CreditsWithoutTheirFileScrollBlankRowsAndASettlingClickDoesNothing)
{
    Start();
    // Removed after the start-up and before the page opens, because the page reads the file when
    // it is activated.
    fs::remove("db/credits.txt");
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(12);
    auto* credits = dynamic_cast<CFrontCredits*>(gFrontEnd.GetPage());
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->_vRows.empty());
    for (int i = 0; i < 5; ++i)
        Send(CQZEVT_MOUSELBUP, 10, 10);
    EXPECT_EQ(gFrontEnd.GetPageId(), 12) << "the first five events settle";
    for (int i = 0; i < 100; ++i)
        Send(CQZEVT_TIMER_TICK_LOOP);
    // With no rows to take from, the scrolling has to keep feeding the blank row.
    EXPECT_EQ(credits->_pWindow[CFrontCredits::kWindowRows - 1], credits->_pBlank);
    // After settling, a plain letter key leaves the page just as a click does.
    Key('x');
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
}
