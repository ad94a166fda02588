/*
 * Tests the diplomacy window of the side panel together with the parts of the player's screen
 * around it: answer dialogs, help texts, list rows and the confirmation popup. The fixture opens a
 * screen for the local player, gives him one province and a foreign country another, and keeps the
 * window found in slot 2. The tests write state straight into relations, provinces and the clock,
 * drive the screen by events or direct calls, and read back rows, modes and targets. Requests to
 * the host's servers land in one shared list, which is emptied just before a step whose requests
 * are checked. Global settings such as the default message type outlive a test and are put back in
 * the teardown.
 */
#include "side_panel_fixture.h"

#include "engine/game.h"
#include "engine/object_list.h"
#include "engine/server.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/event.h"
#include "events/input_event.h"
#include "frontend/options_menu.h"
#include "infowin/alliance_menu.h"
#include "infowin/diplomacy_window.h"
#include "mapscreen/cheats.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player_view.h"
#include "mapscreen/popup_dialog.h"
#include "mapscreen/province_sprites.h"
#include "mapscreen/province_view.h"
#include "mapscreen/right_click_menu.h"
#include "mapscreen/unit_view.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/button_db.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/window.h"
#include "world/construction.h"
#include "world/pop.h"
#include "world/province_project.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The local player, the owner of the foreign province, and a country that serves as a further name
// in lists and as a war partner.
constexpr CQZCountryID kMe = 5;
constexpr CQZCountryID kOther = 6;
constexpr CQZCountryID kThird = 7;

// The requests that reach the host's servers: their event codes.
std::vector<int> gRequests;

// Stands in the place of the host's server and notes the type of each event addressed to a server
// other than BASIC_SERVER. Events for other kinds of target pass through unrecorded, so an empty
// gRequests means that no request was sent on.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZID target = event->GetTarget();
        if (target.type == kServerKind && target != BASIC_SERVER)
            gRequests.push_back(event->GetType());
        // The event is reported as unhandled whether or not it was recorded.
        return kNotHandled;
    }
};

// An answer dialog that counts its answers.
class CTestDialog : public CPopupDialog {
public:
    explicit CTestDialog(CQZPlayer* player) : CPopupDialog(player, 240, 77) {}
    void OnOk() override { ++*accepted; }
    void OnCancel() override { ++*declined; }
    const char* GetRollover() override { return "proposal"; }
    bool IsValid() override { return valid; }

    // Cleared by a test to act out a proposal that no longer stands.
    bool valid = true;
    // The counters are reached through pointers because a dialog may be deleted before its answers
    // are read. By default they point at the dialog's own counts; a test that makes several
    // dialogs points them at locals that outlive each one.
    int* accepted = &ownAccepted;
    int* declined = &ownDeclined;
    int ownAccepted = 0;
    int ownDeclined = 0;
};

using side_panel::Text;

// Builds an expected text from the same string table and formatter as the game, so the tests hold
// whatever the wording of a key is. The result has to fit the 1024 characters of the buffer.
std::string Format(const char* key, std::initializer_list<FormatArg> args)
{
    char line[1024];
    FormatText(line, TextStrings.GetString(key), args);
    return line;
}

// The texts of a list's rows, one per row; sentence rows give their first line.
std::vector<std::string> Rows(CNewListBox& list)
{
    std::vector<std::string> rows;
    for (CNewListBoxEntry* entry : list) {
        // The kind of a row is found by casting, and a row of none of the three kinds is left out,
        // so the result can be shorter than the list. A sentence without lines gives an empty
        // string, since its Head() has nothing to point at.
        if (auto* sentence = dynamic_cast<CQZAllianceEntry*>(entry))
            rows.emplace_back(sentence->IsEmpty() ? "" : *sentence->Head());
        else if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
            rows.emplace_back(line->GetFullText());
        else if (auto* relation = dynamic_cast<CQZIWRelationEntry*>(entry))
            rows.emplace_back(relation->_szName);
    }
    return rows;
}

// Puts the rows together without a separator, so that a sentence can be looked for without knowing
// which row holds it.
std::string Joined(CNewListBox& list)
{
    std::string all;
    for (const std::string& row : Rows(list))
        all += row;
    return all;
}

// The local player on the sample world's map, with a foreign neighbour.
class DiplomacyTest : public side_panel::PanelScreen {
protected:
    void SetUp() override
    {
        // The list is a global shared by the tests, so what an earlier one recorded must go before
        // the screen opens.
        gRequests.clear();
        me = OpenScreen(new CRecordingServer, kMe);
        CGameMapBase::nZoomLevel = 0;
        CGameMapBase::MapMode.coding = 0;
        CGameMapBase::MapMode.flags |= 1;
        other = MakeCountry(kOther);
        third = MakeCountry(kThird);
        other->SetName("Otherland");
        third->SetName("Thirdland");
        me->SetName("Homeland");
        own = Find({3});
        // The second search starts one past the first hit, so the two provinces cannot be the same
        // one.
        foreign = Find({3}, own + 1);
        // A result of 0 or less means no second province was found; stopping here keeps the test
        // body from running on a meaningless index.
        ASSERT_GT(foreign, 0);
        P(own).SetOwner(kMe);
        P(own).SetController(kMe);
        P(foreign).SetOwner(kOther);
        P(foreign).SetController(kOther);
        other->_nCapital = foreign;
        // With the fog cheat on, the foreign province can be looked at like an own one. The flag
        // is set before the fog is generated so that the new fog takes it into account.
        CQZCheats::_isNoFOW = true;
        me->GenerateFogOfWar();
        // Slot 2 holds the diplomacy window, the same number as the state that OpenOn switches to.
        // The window belongs to the player's screen, so the pointer kept here is borrowed.
        window = static_cast<CDiplomacyWindow*>(me->_pWindows[2]);
        // The side panel as wide as the game's.
        Solid(window, 244, 120);
        Solid(me->_pTopBar, 780, 48);
        for (CSprite* icon : me->_pResourceIcons)
            Solid(icon, 24, 24);
        // With box at 0 a new answer dialog starts as a small icon instead of an open window. The
        // entry is global, so the whole of it is copied first and written back in TearDown.
        SMessType& type = CMessageHandler::_MessType[CPopupDialog::kDefaultType];
        savedType = type;
        type.box = 0;
    }
    // Puts back what outlives a test, also when the test stopped halfway. The menu is deleted and
    // its pointer cleared while the screen still exists; CloseScreen therefore comes last.
    void TearDown() override
    {
        CQZCheats::_isNoFOW = false;
        // A test may have left this pointing at a menu on its own stack.
        gpOptions = nullptr;
        CMessageHandler::_MessType[CPopupDialog::kDefaultType] = savedType;
        delete me->_pRightClickMenu;
        me->_pRightClickMenu = nullptr;
        gCountryControl[kOther] = kControlComputer;
        CloseScreen(kMe);
    }

    // This fixture loads no pictures: a sprite that must be hit gets a surface of its own.
    static void Solid(CSprite* sprite, int width, int height)
    {
        // One frame spans the whole new surface, and the hit test is set to go by the rectangle,
        // because the surface holds no picture whose pixels could be asked.
        sprite->Create(width, height, 16);
        sprite->_nTotalFrames = 1;
        sprite->_nFrameWidth = width;
        sprite->_bRectangleHit = true;
    }
    // Sends a key release straight to the window, past the screen's own input handling. The tests
    // use 13 for Return and 14 for Escape.
    CQZReturnType Key(int value)
    {
        CQZInputEvent event(CQZEVT_KEYUP, value, 0, CPoint(0, 0));
        return window->Update(&event);
    }

    // The help texts with the pointer at the point.
    void Hover(CPoint p)
    {
        // SetHelpText takes no point: it has to find the pointer in CInput, so the position must
        // be written there first.
        CInput::_ClippedPos = p;
        me->SetHelpText();
    }
    CQZReturnType Click(CQZEvtType type, CPoint p, int value = 0)
    {
        // The point is given twice, in CInput and in the event, so that a handler sees the same
        // place whichever of the two it reads.
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, value, 0, p);
        return window->Update(&event);
    }
    // The province is selected before the switch because the window picks its target on entry from
    // the selection: a foreign province gives its owner, an own one gives no target.
    void OpenOn(int province)
    {
        CGameMap::Select(province);
        me->SwitchState(2, true);
    }
    void Day() { gpTimer->_Date.AddDays(1); }
    std::vector<int> Actions()
    {
        // The action numbers in row order. A window without a target has no action list and gives
        // an empty vector, just as an empty list would.
        std::vector<int> actions;
        if (window->_pActions != nullptr)
            for (CNewListBoxEntry* entry : *window->_pActions)
                actions.push_back(static_cast<CDiplomaticAction*>(entry)->_nAction);
        return actions;
    }

    CQZPlayer* me = nullptr;
    CQZCountry* other = nullptr;
    CQZCountry* third = nullptr;
    CDiplomacyWindow* window = nullptr;
    // The default message type as it stood before SetUp changed it.
    SMessType savedType{};
    // Province indices, not pointers; 0 stands for none.
    int own = 0;
    int foreign = 0;
};

// --- the answer dialogs' base ---

TEST_F(DiplomacyTest, PendingDialogsStackInTheColumnAndBlinkInTheirLastWeek)
{
    // The three dialogs start as icons, and each icon gets a surface so that it can be placed and
    // clicked.
    std::vector<CTestDialog*> dialogs;
    for (int i = 0; i < 3; ++i) {
        dialogs.push_back(new CTestDialog(me));
        Solid(dialogs.back()->_pIcon, 36, 24);
    }
    me->_nPopupX = CVideo::GetBackBufferWidth() - 64;
    me->_nPopupY = 42;
    std::vector<std::pair<int, int>> places;
    for (CTestDialog* dialog : dialogs) {
        // The dialogs share the player's _nPopupY, which each Draw moves on. From 42 the icons
        // land at 68, 94 and 120: steps of 26, two more than the icon's height of 24. The order of
        // drawing is therefore the order in the column.
        dialog->Draw(0);
        places.emplace_back(dialog->_pIcon->_nX, dialog->_pIcon->_nY);
    }
    const int x = CVideo::GetBackBufferWidth() - 64;
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{x, 68}, {x, 94}, {x, 120}}));

    // The strip's level follows the counter up and down again.
    const std::pair<int, int> levels[] = {{0, 31}, {16, 16}, {40, 24}, {72, 8}, {32, 32}, {33, 31}};
    // The level is a ramp with a period of 64: it rises to 32 and falls again. Counter 40 gives 64
    // - 40 = 24, and 72 is 8 into the second round, so 8. Counter 0 stands apart: the ramp would
    // give 0, but 31 is expected.
    for (const auto& [counter, level] : levels)
        EXPECT_EQ(CPopupDialog::StripLevel(counter), level) << counter;

    // An unencoded strip cannot fade: it is skipped while bit 3 of the counter is set.
    CTestDialog& first = *dialogs[0];
    // The next lines write through this pointer, so the test must stop here if the strip has no
    // image.
    ASSERT_NE(first._pStrip->_pImage, nullptr);
    const bool encoded = first._pStrip->_pImage->_bEncoded;
    first._pStrip->_pImage->_bEncoded = false;
    // The position serves as a marker: Draw places the strip when it shows it, so an X still at -5
    // afterwards proves that the strip was skipped. The counter is 8 because that is bit 3 alone.
    first._pStrip->MoveTo(-5, -5);
    first._nBlinkCounter = 8;
    // Each Draw advances _nPopupY, so it is set back to 42 to put the dialog in the first slot
    // again.
    me->_nPopupY = 42;
    first.Draw(0);
    EXPECT_EQ(first._pStrip->_nX, -5);
    first._pStrip->_pImage->_bEncoded = encoded;
    first._nBlinkCounter = 0;
    me->_nPopupY = 42;
    first.Draw(0);
    // The strip stands to the right of its icon, 38 pixels from the icon's left edge, which leaves
    // 2 pixels after the 36 of the icon.
    EXPECT_EQ(first._pStrip->_nX, x + 38);

    // An icon never expires: in its last week the animation ticks count, and past the deadline
    // it stays.
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 5);
    // The date is still far from the deadline, so the tick is not counted.
    EXPECT_EQ(first.Update(&tick), kNotHandled);
    EXPECT_EQ(first._nBlinkCounter, 0);
    gpTimer->_Date = first._Deadline;
    gpTimer->_Date.AddDays(-3);
    first.Update(&tick);
    // Three days before the deadline the tick adds its own value, 5, to the counter rather than 1.
    EXPECT_EQ(first._nBlinkCounter, 5);
    gpTimer->_Date = first._Deadline;
    // Ten days past the deadline the icon goes on counting, 5 + 5 = 10, and no answer is given.
    gpTimer->_Date.AddDays(10);
    EXPECT_EQ(first.Update(&tick), kNotHandled);
    EXPECT_EQ(first._nBlinkCounter, 10);
    EXPECT_EQ(first.ownDeclined, 0);

    // Opened past its deadline, it declines at its next event.
    const CPoint icon(x + 1, 69);
    // One pixel inside the first icon, whose corner was last drawn at (x, 68).
    CInput::_ClippedPos = icon;
    CQZInputEvent click(CQZEVT_MOUSELBUP, 0, 0, icon);
    // The click opens the dialog although the date lies past the deadline. The expiry is applied
    // to an open dialog, and not before the event after the click.
    EXPECT_EQ(first.Update(&click), kHandled);
    EXPECT_EQ(first._bSmall, 0);
    EXPECT_TRUE(gpInterface->_Windows.Contains(&first));
    EXPECT_EQ(first.Update(&tick), kRemoveMe);
    EXPECT_EQ(first.ownDeclined, 1);
    // The events went straight to the dialogs, so nobody acted on kRemoveMe and the test deletes
    // them itself. Deleting also has to take their sprites off the screen and the opened one out
    // of the interface's windows.
    for (CTestDialog* dialog : dialogs)
        delete dialog;
    EXPECT_TRUE(me->_ScreenSprites.IsEmpty());
    EXPECT_FALSE(gpInterface->_Windows.Contains(dialogs[0]));
}

TEST_F(DiplomacyTest, AnOpenDialogAnswersByKeysAndAWithdrawnOneDeclinesAndDrawsNothing)
{
    // Both counts run on over all the dialogs of this test, so the expected numbers add up: the
    // Escape is decline 1, the withdrawn proposal decline 2.
    int accepted = 0;
    int declined = 0;
    // Init is called here and not by the constructor; the tests that need just the icon leave it
    // out.
    const auto make = [&] {
        auto* dialog = new CTestDialog(me);
        dialog->accepted = &accepted;
        dialog->declined = &declined;
        dialog->Init();
        return dialog;
    };
    const auto key = [](CTestDialog* dialog, int value) {
        CQZInputEvent event(CQZEVT_KEYUP, value, 0, CPoint(0, 0));
        return dialog->Update(&event);
    };

    // Closed, keys do nothing; opened, Return accepts and Escape declines.
    CTestDialog* dialog = make();
    EXPECT_EQ(dialog->_bSmall, 1);
    EXPECT_FALSE(gpInterface->_Windows.Contains(dialog));
    EXPECT_EQ(key(dialog, 13), kNotHandled);
    // Opened by its flag, without a click on the icon, since only the answer to the key matters
    // here.
    dialog->_bSmall = 0;
    EXPECT_EQ(key(dialog, 13), kRemoveMe);
    EXPECT_EQ(accepted, 1);
    delete dialog;
    dialog = make();
    dialog->_bSmall = 0;
    EXPECT_EQ(key(dialog, 14), kRemoveMe);
    EXPECT_EQ(declined, 1);
    delete dialog;

    // A right click inside the open window opens the settings of its message type.
    dialog = make();
    dialog->_bSmall = 0;
    // Other settings windows may be alive already, so the test compares with the count before the
    // click.
    const size_t props = CMessageProp::Live().size();
    CPoint inside(dialog->GetX() + 10, dialog->GetY() + 10);
    CInput::_ClippedPos = inside;
    CQZInputEvent right(CQZEVT_MOUSERBUP, 0, 0, inside);
    EXPECT_EQ(dialog->Update(&right), kHandled);
    EXPECT_EQ(CMessageProp::Live().size(), props + 1);
    // The window just opened is the last in the list; it is deleted so that it does not stay alive
    // for later tests.
    delete CMessageProp::Live().back();
    delete dialog;

    // A proposal that no longer stands draws nothing and declines at the next update.
    dialog = make();
    dialog->valid = false;
    // Again a marker position: Draw would move the icon into the column, so an X still at -7 shows
    // that nothing was drawn.
    dialog->_pIcon->MoveTo(-7, -7);
    me->_nPopupY = 42;
    dialog->Draw(0);
    EXPECT_EQ(dialog->_pIcon->_nX, -7);
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    EXPECT_EQ(dialog->Update(&tick), kRemoveMe);
    EXPECT_EQ(declined, 2);
    delete dialog;

    // A message type set to open as a box opens at once.
    SMessType& type = CMessageHandler::_MessType[CPopupDialog::kDefaultType];
    // The name type refers to the global entry while saved is a copy of it. The entry must be
    // changed before make(), because the choice between icon and box is made when the dialog is
    // set up.
    const SMessType saved = type;
    type.kind = MESSAGE_ANSWER;
    type.box = 1;
    dialog = make();
    EXPECT_EQ(dialog->_bSmall, 0);
    EXPECT_TRUE(gpInterface->_Windows.Contains(dialog));
    delete dialog;
    type = saved;
    EXPECT_FALSE(me->_ScreenSprites.Contains(dialog));
}

// --- help texts ---

TEST_F(DiplomacyTest, HelpTextsFollowTheCursor)
{
    // The border between provinces.
    CPoint border(-1, -1);
    // The result is dropped: the call is made for what it does to the map view before the search.
    PointIn(own);
    // Looks for a point whose selection code is 0, the border. The scan starts right of the
    // 244-pixel panel and below the top bar. The break leaves the inner loop, and the outer one
    // ends because border.x is no longer negative.
    for (int y = 100; y < 700 && border.x < 0; ++y)
        for (int x = 260; x < 1000; ++x)
            if (me->GetSelectionAt(x, y) == 0) {
                border = CPoint(x, y);
                break;
            }
    ASSERT_GE(border.x, 0);
    // Fills both lines first, so that finding them empty afterwards proves that hovering cleared
    // them.
    me->SetTextInformationArea("a", "b");
    Hover(border);
    EXPECT_EQ(me->_szInstantHelp, Text("BORDER"));
    EXPECT_EQ(me->_szInformationArea[0], "");
    EXPECT_EQ(me->_szInformationArea[1], "");

    // With the in-game menu open nothing tells anything.
    COptMain options;
    // A pointer that is not null counts as an open menu. It refers to a local object, so it must
    // be cleared again before the test ends.
    gpOptions = &options;
    Hover(border);
    EXPECT_EQ(me->_szInstantHelp, "");
    EXPECT_EQ(me->_szDelayedHelp, "");
    gpOptions = nullptr;

    // A foreign stack: what the player sees of it, no shield; an own unit: its owner's shield.
    CQZLandUnit* theirs = Army(other, foreign);
    const CPoint at = CGameMapBase::WorldToScreen(P(foreign)._UnitPoint);
    PointIn(foreign);
    // The screen point is worked out after PointIn, because it depends on where the map view then
    // stands.
    const CPoint theirsAt = CGameMapBase::WorldToScreen(P(foreign)._UnitPoint);
    Hover(theirsAt);
    EXPECT_EQ(me->_szInstantHelp, std::string(theirs->GetProvinceUnitList()->GetDetectedInfo(me)));
    EXPECT_EQ(me->_nHelpShield, 0);
    (void)at;
    Army(me, own);
    PointIn(own);
    Hover(CGameMapBase::WorldToScreen(P(own)._UnitPoint));
    EXPECT_EQ(me->_nHelpShield, kMe);

    // The pause button and a main-screen button give their texts with their help value.
    ASSERT_NE(me->_pButtonDB, nullptr);
    CQZInterfaceBaseBtn* pause = me->_pButtonDB->GetButton(kPauseButton);
    ASSERT_NE(pause, nullptr);
    Solid(pause, 32, 16);
    // Placed away from the panel and the top bar, with the pointer one pixel inside its corner.
    // The help value 4 replaces the %d in both texts, which gives "pause 4" and "resume 4".
    pause->MoveTo(600, 300);
    pause->SetTexts("pause %d", "resume %d");
    pause->_nHelpValue = 4;
    Hover(CPoint(601, 301));
    EXPECT_EQ(me->_szInstantHelp, "pause 4");
    EXPECT_EQ(me->_szDelayedHelp, "resume 4");
    // Hidden again so that it cannot answer for a later hover.
    pause->Hide();
    CQZInterfaceBaseBtn* zoom = me->_pButtonDB->GetButton(3);
    ASSERT_NE(zoom, nullptr);
    Solid(zoom, 32, 16);
    zoom->MoveTo(600, 400);
    // These texts have no placeholder, so they must come through unchanged.
    zoom->SetTexts("zoom in", "closer");
    Hover(CPoint(601, 401));
    EXPECT_EQ(me->_szInstantHelp, "zoom in");
    EXPECT_EQ(me->_szDelayedHelp, "closer");
    zoom->Hide();

    // Each top-bar icon.
    me->_pTopBar->MoveTo(244, 0);
    const struct {
        int icon;
        const char* instant;
    } icons[] = {{1, "LEADERSHIP_IRO"},
                 {2, "MANPOWER_IRO"},
                 {3, "CASH_IRO"},
                 {4, "RESEARCH_IRO"},
                 {5, "PRESTIGE_IRO"}};
    // All six icons are moved away first. After that one icon at a time is put under the pointer,
    // so the text can come from no other.
    for (int i = 0; i < 6; ++i)
        me->_pResourceIcons[i]->MoveTo(-100, -100);
    for (const auto& icon : icons) {
        me->_pResourceIcons[icon.icon]->MoveTo(300, 10);
        Hover(CPoint(302, 12));
        EXPECT_EQ(me->_szInstantHelp, Text(icon.instant)) << icon.instant;
        EXPECT_FALSE(me->_szDelayedHelp.empty()) << icon.instant;
        me->_pResourceIcons[icon.icon]->MoveTo(-100, -100);
    }
    // Icon 0 is tested apart from the others because its short text is built from a computed
    // value, the daily figure times 360, and is not a fixed string.
    me->_pResourceIcons[0]->MoveTo(300, 10);
    Hover(CPoint(302, 12));
    EXPECT_EQ(me->_szInstantHelp, Format("MONTHLY_DI", {me->CalcDailyDI() * 360}));
    me->_pResourceIcons[0]->MoveTo(-100, -100);
    // Over the bar but over none of its icons there is nothing to tell.
    Hover(CPoint(302, 12));
    EXPECT_EQ(me->_szInstantHelp, "");
    // Taken away so that the bar does not cover the next hover.
    me->_pTopBar->MoveTo(-2000, -2000);

    // The mini-map.
    Hover(CPoint(CMiniMap::kLeft + 2, CMiniMap::kTop + 2));
    EXPECT_EQ(me->_szInstantHelp, "");
    EXPECT_EQ(me->_szDelayedHelp, Text("MINIMAP_DRO"));
}

// The tooltip of an answer's icon over the map, then the map's own text on a line of its own.
TEST_F(DiplomacyTest, AnIconsTooltipStandsOnItsOwnLineAboveTheMapsText)
{
    for (int coding : {0, 1}) {
        SCOPED_TRACE(coding);
        CGameMapBase::MapMode.coding = coding;
        const CPoint p = PointIn(own);
        Hover(p);
        // The map's own text is taken before the dialog exists and then serves as the expected
        // second line. It must not be empty, or the line break would separate nothing.
        const std::string map = me->_szInstantHelp;
        ASSERT_FALSE(map.empty());
        // The dialog lives on the stack, so its destructor takes the icon off the screen before
        // the next coding is tried.
        CTestDialog dialog(me);
        Solid(dialog._pIcon, 36, 24);
        // Four pixels up and left, so that the pointer falls inside the 36 by 24 icon.
        dialog._pIcon->MoveTo(p.x - 4, p.y - 4);
        Hover(p);
        EXPECT_EQ(me->_szInstantHelp, "proposal\n" + map);
        // Away from the icon only the map speaks.
        dialog._pIcon->MoveTo(-200, -200);
        Hover(p);
        EXPECT_EQ(me->_szInstantHelp, map);
    }
    CGameMapBase::MapMode.coding = 0;
}

// Works under way: the cogwheel of a province's project tells its end; a construction marker,
// also one standing over the next province, its time left.
TEST_F(DiplomacyTest, WorksAndConstructionMarkersTellWhenTheyEnd)
{
    CProvince& province = P(own);
    PointIn(own);
    // Kept to undo the changes to the map's flags at the end, as they are shared by the whole map.
    const uint32_t flags = CGameMapBase::MapMode.flags;
    CGameMapBase::MapMode.flags |= CQZMapMode::kShowProjects | (1u << 4);
    // Returns the first screen point, row by row, that satisfies the condition, or (-1, -1) if
    // none does. Callers must check for the negative result before using it.
    const auto find = [](auto&& hit) {
        for (int y = 60; y < 740; ++y)
            for (int x = 250; x < 1020; ++x)
                if (hit(x, y))
                    return CPoint(x, y);
        return CPoint(-1, -1);
    };

    // The province owns its project through the pointer; resetting it further down removes the
    // project before the marker is tested.
    province._pProject = std::make_unique<CProvinceProject>(PP_RAILROAD, CDate(10, 5, 1837));
    CSpriteWorld& cogwheel = CProvinceView::Sprites(province).build;
    Solid(&cogwheel, 16, 16);
    // The origin is the middle of the 16 by 16 surface, so the cogwheel is centred on the city
    // point.
    cogwheel.SetOrgin(8, 8);
    cogwheel.MoveTo(province._CityPoint.x, province._CityPoint.y);
    // Both conditions are needed: the point must lie on the sprite, and the map must answer 6 for
    // it, the code of the cogwheel, instead of something else at the same place.
    const CPoint onCogwheel =
        find([&](int x, int y) { return cogwheel.Within(x, y) && me->GetSelectionAt(x, y) == 6; });
    ASSERT_GE(onCogwheel.x, 0);
    char date[128];
    ConvertToLocaleDate(date, CDate(10, 5, 1837));
    Hover(onCogwheel);
    EXPECT_EQ(me->_szInstantHelp, Format("COGWHEEL_IRO", {province.GetName(), date}));
    // Where the map shows no works the cogwheel tells nothing.
    CGameMapBase::MapMode.flags &= ~CQZMapMode::kShowProjects;
    Hover(onCogwheel);
    // Some other text may well stand here, so the test looks for the date alone.
    EXPECT_EQ(me->_szInstantHelp.find(date), std::string::npos);
    CGameMapBase::MapMode.flags |= CQZMapMode::kShowProjects;
    province._pProject.reset();

    // A neighbour's construction marker drawn over the province.
    ASSERT_GT(province._nNeighborCount, 0);
    CProvince& neighbour = P(province._pNeighbors[0].province);
    // Both provinces are made viewable, the one that owns the marker and the one it is drawn over.
    neighbour._bViewable = province._bViewable = true;
    // The work belongs to the neighbour but is placed at this province's city point. That is the
    // case under test: the marker must be found by where it is drawn and not by the province
    // beneath the pointer.
    auto* work = new CQZConstruction;
    work->_StartDate = CDate(1, 1, 1836);
    work->_EndDate = CDate(1, 4, 1836);
    work->MoveTo(province._CityPoint.x, province._CityPoint.y);
    neighbour._Constructions.Append(work);
    const CPoint onMarker = find([&](int x, int y) {
        return CConstructionView::Within(*work, x, y) && me->GetSelectionAt(x, y) == 11;
    });
    // Taken out of the list before the result is looked at, so that neither branch leaves it
    // behind. The successful branch puts it back for just the one hover.
    neighbour._Constructions.Remove(work);
    if (onMarker.x >= 0) {
        neighbour._Constructions.Append(work);
        Hover(onMarker);
        EXPECT_NE(me->_szInstantHelp.find(Format("CONSTRUCTIONREMAIN", {3})), std::string::npos)
            << me->_szInstantHelp;
        neighbour._Constructions.Remove(work);
    } else {
        // Reports the failure without leaving the test, so that the work is still deleted and the
        // flags are still put back.
        ADD_FAILURE() << "no point on the marker";
    }
    delete work;
    CGameMapBase::MapMode.flags = flags;
}

TEST_F(DiplomacyTest, CashTextTakesItsSevenValuesOfTheirKinds)
{
    // Each amount differs in value or sign from its neighbours in the text, so that values in the
    // wrong order show up.
    me->_pLedger->_vLastDayIncomeTotal = 10;
    me->_pLedger->_vLastDayExpenseTotal = 4;
    me->_pLedger->_vLastDayExpense[EXPENSE_IMPORT] = 1.5f;
    me->_pLedger->_vLastDayIncome[INCOME_EXPORT] = 2;
    me->_pLedger->_vLastDayIncome[INCOME_TARIFF] = 3;
    me->_pLedger->_vLastDayExpense[EXPENSE_TARIFF] = 1;
    me->_pTopBar->MoveTo(244, 0);
    for (int i = 0; i < 6; ++i)
        me->_pResourceIcons[i]->MoveTo(-100, -100);
    me->_pResourceIcons[3]->MoveTo(300, 10);
    Hover(CPoint(302, 12));
    // Worked through: the balance is 10 - 4 = 6, then income 10 and expense 4. Imports are shown
    // as a loss, -1.5, and exports as 2. The tariff is income less expense, 3 - 1 = 2, with its
    // sign passed as a text of its own.
    EXPECT_EQ(me->_szDelayedHelp, Format("CASH_DRO", {6.0f, 10.0f, 4.0f, -1.5f, 2.0f, "+", 2.0f}));
    EXPECT_NE(me->_szDelayedHelp.find("+2.00"), std::string::npos) << me->_szDelayedHelp;
    // A percent sign left over would mean a placeholder that was not filled, for instance because
    // its argument was of the wrong kind.
    EXPECT_EQ(me->_szDelayedHelp.find('%'), std::string::npos) << me->_szDelayedHelp;
}

TEST_F(DiplomacyTest, ProvinceTextsTellPopulationFortsRailroadsAndSeas)
{
    // An own province without pops, with a fort of 3 and no railroad.
    CProvince& province = P(own);
    // The pops are taken out of the list but not deleted, and they go back in after the population
    // cases.
    std::vector<CPop*> kept;
    for (CPop* pop : province._Pops)
        kept.push_back(pop);
    province._Pops.RemoveAll();
    province._nLandFortressLevel = 3;
    province._nRailroadLevel = 0;
    const std::string text = me->GetProvinceInformation(province, 1);
    // The province part opens with a line break because it is added below other text.
    ASSERT_EQ(text[0], '\n');
    // No pops average to 0, not a division by zero.
    EXPECT_NE(text.find(Format("RINFO_AVMIL", {0.0f})), std::string::npos) << text;
    EXPECT_NE(text.find(Text("FORT_IRO3")), std::string::npos) << text;
    EXPECT_NE(text.find(Text("TRAIN_IRO0")), std::string::npos) << text;
    // Levels above the highest text are capped: fort 9 uses text 6 and railroad 7 uses text 5.
    province._nLandFortressLevel = 9;
    province._nRailroadLevel = 7;
    const std::string high = me->GetProvinceInformation(province, 1);
    EXPECT_NE(high.find(Text("FORT_IRO6")), std::string::npos);
    EXPECT_NE(high.find(Text("TRAIN_IRO5")), std::string::npos);
    // The second argument is the map coding. In 11 the revolt risk is told and the fort is left
    // out.
    const std::string risk = me->GetProvinceInformation(province, 11);
    EXPECT_NE(risk.find(Format("RINFO_REVRISK", {province.GetRevoltRisk()})), std::string::npos);
    EXPECT_EQ(risk.find(Text("FORT_IRO6")), std::string::npos);

    // The population text as the game writes it.
    const struct {
        float total;
        const char* shown;
    } populations[] = {{1.5f, "0, 600 000"}, {0.25f, "0, 100 000"}, {2.5f, "1, 000 000"}};
    // The number shown is the total size times 400 000: 1.5 gives 600 000, 0.25 gives 100 000 and
    // 2.5 gives 1 000 000. The millions stand before the comma, also when they are 0.
    for (const auto& population : populations) {
        auto* pop = new CPop(WF_LABOURERS);
        pop->_vSize = population.total;
        // With a single pop in the province the average militancy is that pop's own, 3.
        pop->_vMilitancy = 3;
        province._Pops.Append(pop);
        const std::string shown = me->GetProvinceInformation(province, 1);
        EXPECT_NE(shown.find(Format("RINFO_POP", {population.shown})), std::string::npos) << shown;
        EXPECT_NE(shown.find(Format("RINFO_AVMIL", {3.0f})), std::string::npos) << shown;
        // Removed before it is deleted, so the list holds no dead pointer and the next case again
        // has just one pop.
        province._Pops.Remove(pop);
        delete pop;
    }
    for (CPop* pop : kept)
        province._Pops.Append(pop);

    // Over the own province in the terrain coding the long text holds the province part.
    CGameMapBase::MapMode.coding = 1;
    Hover(PointIn(own));
    EXPECT_EQ(me->_szInstantHelp, Format("RINFO", {province.GetName()}));
    // The fort is still at 9 from above, hence the capped text 6.
    EXPECT_NE(me->_szDelayedHelp.find(Text("FORT_IRO6")), std::string::npos);

    // A sea province: its name in codings 0 and 1, nothing in 2.
    const int sea = Find({5, 6, 7});
    ASSERT_GT(sea, 0);
    for (int coding : {0, 1, 2}) {
        CGameMapBase::MapMode.coding = coding;
        const CPoint p = PointIn(sea);
        CInput::_ClippedPos = p;
        // Something else may lie at the chosen point. A coding in which the map does not answer
        // 10, the code of a sea province, is passed over without a check.
        if (me->GetSelectionAt(p.x, p.y) != 10)
            continue;
        me->SetHelpText();
        EXPECT_EQ(me->_szInstantHelp, coding == 2 ? "" : P(sea).GetName()) << coding;
    }
    CGameMapBase::MapMode.coding = 0;

    // The help window is asked for at a multiple of 8 plus 1 and made once per size, though
    // the window itself keeps to whole frame tiles.
    me->SetHelpWindow(64, 17);
    ASSERT_NE(me->_pHelpWindow, nullptr);
    EXPECT_EQ(me->_HelpWindowSize.x, 65);
    EXPECT_EQ(me->_HelpWindowSize.y, 17);
    CWindow* made = me->_pHelpWindow;
    me->SetHelpWindow(64, 17);
    EXPECT_EQ(me->_pHelpWindow, made);
    me->SetHelpWindow(70, 23);
    EXPECT_EQ(me->_pHelpWindow, made);
    me->SetHelpWindow(72, 23);
    EXPECT_EQ(me->_HelpWindowSize.x, 73);
}

TEST_F(DiplomacyTest, UnitInfoListsOwnUnitsAndManpowerSortsByCulture)
{
    CQZLandUnit* army = Army(me, own);
    army->SetName("First Army");
    auto* leader = new CQZLeader();
    leader->SetName("Hale");
    army->_pCommander = leader;
    // Shown as a whole number: 2.4 appears as 2 in the expected text.
    army->_vDigIn = 2.4f;
    auto* division = new CLandDivision();
    division->SetName("1st");
    division->_nType = DIV_INFANTRY;
    division->_nExtra = TARQDivisionExtra(1);
    // The strength is a fraction and the elan is already on a scale of 100, so 0.5 and 80 are both
    // shown as in (50/80).
    division->_vStrength = 0.5f;
    division->_vElan = 80;
    army->_Divisions.Append(division);
    CQZLandUnit* foreignArmy = Army(other, foreign);
    foreignArmy->SetName("Their Army");
    CQZUnitList list;
    list.Append(army);
    // The foreign army is in the list but must not appear in the text, which tells of the player's
    // own units.
    list.Append(foreignArmy);
    std::string out;
    me->BuildUnitInfoString(list, out);
    std::string expected = "First Army (Hale)      (50/80)";
    expected += Format("DIGIN_MSG", {2});
    expected += std::string("\n- 1st (50/80)  ") + CDivision::GetShortName(DIV_INFANTRY) + "-" +
                CDivision::GetShortName(TARQDivisionExtra(1));
    EXPECT_EQ(out, expected);
    // The list merely refers to the units, which go on standing in their provinces.
    list.RemoveAll();
    // The army lets go of its commander before he is deleted, or it would keep a dead pointer.
    army->_pCommander = nullptr;
    delete leader;

    // More existing divisions first, then more that can be raised; ties keep no order.
    std::fill(std::begin(CQZPlayer::_nCurrentDivisions), std::end(CQZPlayer::_nCurrentDivisions),
              0);
    std::fill(std::begin(CQZPlayer::_vAvailableDivisions),
              std::end(CQZPlayer::_vAvailableDivisions), 0.0f);
    CQZPlayer::_nCurrentDivisions[3] = 2;
    CQZPlayer::_nCurrentDivisions[1] = 5;
    CQZPlayer::_vAvailableDivisions[7] = 4;
    CQZPlayer::_vAvailableDivisions[3] = 1;
    CQZPlayer::_nCurrentDivisions[9] = 2;
    CQZPlayer::_vAvailableDivisions[9] = 3;
    int cultures[] = {3, 7, 9, 1};
    // Culture 1 has 5 divisions and comes first. Cultures 3 and 9 have 2 each, so the divisions
    // that can be raised decide: 3 against 1 puts 9 ahead. Culture 7 can raise 4, the most of all,
    // but has none and comes last.
    std::qsort(cultures, 4, sizeof cultures[0], CQZPlayer::SortCulturesDivs);
    EXPECT_EQ(std::vector<int>(std::begin(cultures), std::end(cultures)),
              (std::vector<int>{1, 9, 3, 7}));
}

// --- the diplomatic rows ---

TEST_F(DiplomacyTest, RowsJoinNamesWrapSentencesAndColourRelations)
{
    CQZCountryList list;
    list.Append(kMe);
    list.Append(kOther);
    list.Append(kThird);
    std::string text;
    // The country given as the third argument is left out. With two names remaining they are
    // joined by the DIAND text alone, without a comma.
    CAllianceMenu::AddCountryList(text, &list, kOther, 99999);
    EXPECT_EQ(text, std::string("Homeland") + Text("DIAND") + "Thirdland");
    text.clear();
    // With 0 nobody is left out: commas separate the names up to the last, which DIAND introduces.
    CAllianceMenu::AddCountryList(text, &list, 0, 99999);
    EXPECT_EQ(text, std::string("Homeland, Otherland") + Text("DIAND") + "Thirdland");
    CQZCountryList empty;
    text.clear();
    // An empty list must add nothing at all, not even a joining word.
    CAllianceMenu::AddCountryList(text, &empty, kMe, 99999);
    EXPECT_EQ(text, "");

    CAllianceMenu menu(194, 78, me);
    menu.AddSentence("A sentence that is much longer than one hundred and sixty five pixels of "
                     "the small font can ever hold on one line",
                     ALLIANCE_ENTRY_ALLIANCE);
    ASSERT_GT(menu.GetSize(), 1);
    bool first = true;
    for (CNewListBoxEntry* entry : menu) {
        auto* row = static_cast<CQZAllianceEntry*>(entry);
        // A long sentence is split into entries of one line each. The first carries the type asked
        // for and the others are marked as continuations, so the start of each sentence can still
        // be told.
        EXPECT_EQ(row->GetSize(), 1);
        EXPECT_EQ(row->_nType, first ? ALLIANCE_ENTRY_ALLIANCE : ALLIANCE_ENTRY_CONTINUATION);
        first = false;
    }

    const struct {
        int value, r, g, b;
    } bands[] = {{175, 0, 96, 0},   {174, 0, 164, 0},   {125, 0, 164, 0},   {75, 128, 255, 0},
                 {74, 224, 224, 0}, {-73, 224, 224, 0}, {-74, 224, 128, 0}, {-124, 160, 64, 0},
                 {-174, 128, 0, 0}, {-175, 128, 0, 0}};
    // The values sit on the edges of the bands: 175 and 174 differ, while 74 and -73 share the
    // middle colour and -74 begins the next one. Both ends are covered, so a limit moved by one is
    // noticed.
    for (const auto& band : bands) {
        // Starts at -1, which is no colour value, so a channel that is not set shows up in the
        // comparison.
        int r = -1;
        int g = -1;
        int b = -1;
        CQZIWRelationEntry::ValueColour(band.value, r, g, b);
        EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({band.r, band.g, band.b}))
            << band.value;
    }
    // A name longer than the row keeps is cut, never overrun.
    const std::string longName(400, 'x');
    CQZIWRelationEntry row(longName.c_str(), 3, true, kOther);
    // Reading the name back as a string also checks that the cut name still has its terminator.
    EXPECT_EQ(std::string(row._szName), std::string(255, 'x'));

    // War rows: a side alone uses the ALONE keys and names no partner.
    CQZAlliance ours(true);
    ours._Participants.Append(kMe);
    CQZCountryList enemies;
    enemies.Append(kOther);
    CAllianceMenu wars(194, 78, me);
    wars.AddWarAlliance(me, &ours, &enemies, false, false);
    wars.AddWarAlliance(me, &ours, &enemies, true, false);
    wars.AddWarAlliance(me, &ours, &enemies, false, true);
    // The other country takes no part in this alliance, so the call must add no row; three kinds
    // are expected from four calls.
    wars.AddWarAlliance(other, &ours, &enemies, false, false);
    std::string sentences;
    std::vector<int> kinds;
    for (CNewListBoxEntry* entry : wars) {
        auto* row = static_cast<CQZAllianceEntry*>(entry);
        sentences += *row->Head();
        // Continuation rows belong to the sentence before them. Skipping them leaves one kind for
        // each war, however the text wraps.
        if (row->_nType != ALLIANCE_ENTRY_CONTINUATION)
            kinds.push_back(row->_nType);
    }
    EXPECT_EQ(sentences, Text("DIWARALONE") + Text("DIAGAINST") + "Otherland" +
                             Text("DICWARALONE") + Text("DIAGAINST") + "Otherland" +
                             Text("DIGWARALONE") + Text("DIAGAINST") + "Otherland");
    EXPECT_EQ(kinds, (std::vector<int>{ALLIANCE_ENTRY_WAR, ALLIANCE_ENTRY_COLONIAL_WAR,
                                       ALLIANCE_ENTRY_GREAT_WAR}));
    // With a partner the text changes from DIWARALONE to DIWAR and names him. The player himself
    // is left out of the names.
    ours._Participants.Append(kThird);
    wars.Clear();
    wars.AddWarAlliance(me, &ours, &enemies, false, false);
    ASSERT_FALSE(wars.IsEmpty());
    EXPECT_EQ(static_cast<CQZAllianceEntry*>(*wars.Head())->_nType, ALLIANCE_ENTRY_WAR);
    std::string whole;
    // The rows are put together before comparing, since the longer sentence may have been wrapped.
    for (const std::string& row : Rows(wars))
        whole += row;
    EXPECT_EQ(whole, Text("DIWAR") + "Thirdland" + Text("DIAGAINST") + "Otherland");
}

// --- the diplomacy window ---

TEST_F(DiplomacyTest, TheWindowShowsTheActiveCountryAndTakesItsTargetFromTheMap)
{
    // Own province selected: no target, the relations list and the vassal button.
    OpenOn(own);
    EXPECT_EQ(me->_nState, 2);
    EXPECT_STREQ(me->_szHeader, Text("HEAD_DIP").c_str());
    EXPECT_EQ(window->_nTarget, 0);
    EXPECT_EQ(window->_pActions, nullptr);
    EXPECT_EQ(CGameMap::_pActiveCountry, me);
    EXPECT_EQ(CGameMapBase::MapMode.coding, 2);
    EXPECT_FALSE(me->CanLiberateVassals());
    // The button is looked at after a Draw, when its state has been brought in line with
    // CanLiberateVassals().
    window->Draw(0);
    EXPECT_TRUE(window->_pVassalButton->_bDisabled);
    // A list with nothing to tell holds one row that says so, and does not stay empty.
    EXPECT_EQ(Rows(*window->_pWars), (std::vector<std::string>{Text("DIPLO_NOWARS")}));
    EXPECT_EQ(Rows(*window->_pAlliances), (std::vector<std::string>{Text("DIPLO_NOALLIANCES")}));
    EXPECT_EQ(Rows(*window->_pOther), (std::vector<std::string>{Text("DIPLO_NOOTHER")}));

    // A click on a foreign province makes its owner the target.
    me->GetRelation(kOther).SetValue(0.9f);
    // The access is entered on the player's side of the relation but must be told in the other
    // country's list, where it names the player.
    me->_pDiplomacy->_Relations[kOther]._bAccess = true;
    EXPECT_EQ(Click(CQZEVT_MOUSELBUP, PointIn(foreign)), kHandled);
    EXPECT_EQ(window->_nTarget, kOther);
    EXPECT_EQ(CGameMap::_pActiveCountry, other);
    ASSERT_NE(window->_pActions, nullptr);
    EXPECT_NE(Joined(*window->_pOther).find(Text("DIACCESS2") + "Homeland"), std::string::npos)
        << Joined(*window->_pOther);
    EXPECT_EQ(Format("DW_OURREL", {"+", 0}), Format("DW_OURREL", {"+", int(0.9f)}));
    window->Draw(0);

    // A click on an own province clears it again.
    EXPECT_EQ(Click(CQZEVT_MOUSELBUP, PointIn(own)), kHandled);
    // Dropping the target also drops the action list and makes the player the active country
    // again.
    EXPECT_EQ(window->_nTarget, 0);
    EXPECT_EQ(window->_pActions, nullptr);
    EXPECT_EQ(CGameMap::_pActiveCountry, me);
    me->SwitchState(0, true);
}

TEST_F(DiplomacyTest, RelationsListGreatPowersOnlyNeverTheRebelsOrItself)
{
    // The country is created so that slot 296 is filled: the row checks read its name, and leaving
    // it out of the list means something only if it exists.
    CQZCountry* rebels = MakeCountry(296);
    (void)rebels;
    OpenOn(own);
    const std::vector<std::string> rows = Rows(*window->_pRelations);
    for (const std::string& row : rows) {
        EXPECT_NE(row, "Homeland");
        EXPECT_NE(row, std::string(CQZCountry::_pCountry[296]->GetName()));
    }
    for (CNewListBoxEntry* entry : *window->_pRelations) {
        // The check goes by country number as well as by name, because two countries could bear
        // the same name.
        auto* relation = static_cast<CQZIWRelationEntry*>(entry);
        EXPECT_TRUE(CQZCountry::_pCountry[relation->_nCountry]->IsGreatPower());
        EXPECT_NE(relation->_nCountry, 296);
    }
    me->SwitchState(0, true);
}

TEST_F(DiplomacyTest, ActionListsFollowWarAlliancesPrestigeControlAndCoolDown)
{
    OpenOn(foreign);
    ASSERT_EQ(window->_nTarget, kOther);
    // With no alliance and no war. The order counts too, as these are the rows from top to bottom.
    EXPECT_EQ(Actions(), (std::vector<int>{0, 19, 1, 4, 12, 5, 8, 20, 13, 21}));

    // A human target can be asked for military control; allied, the alliance can be left.
    gCountryControl[kOther] = kControlLocal + 1;
    me->_pDiplomacy->_Relations[kOther]._bAllied = true;
    // The relation was written directly, which tells the window nothing, so the list has to be
    // rebuilt by hand after each change.
    window->ReInitDRW(other);
    EXPECT_EQ(Actions(), (std::vector<int>{0, 19, 3, 4, 11, 12, 5, 8, 20, 13, 21}));
    gCountryControl[kOther] = kControlComputer;
    me->_pDiplomacy->_Relations[kOther]._bAllied = false;

    // Negative prestige: no trade.
    me->_vPrestige = -1;
    window->ReInitDRW(other);
    // The row that goes is 21, the last one; the others keep their order.
    EXPECT_EQ(Actions(), (std::vector<int>{0, 19, 1, 4, 12, 5, 8, 20, 13}));
    me->_vPrestige = 0;

    // At war the one row sues for peace and opens state 44.
    me->_pDiplomacy->_Relations[kOther]._bAtWar = true;
    window->ReInitDRW(other);
    EXPECT_EQ(Actions(), (std::vector<int>{18}));
    // The return value is the state to switch to; the call is made directly and the test itself
    // does not switch.
    EXPECT_EQ(window->DoDiplomaticActionFromNormal(other, TARQDiplomacyAction(18)), 44);
    me->_pDiplomacy->_Relations[kOther]._bAtWar = false;

    // During the cool-down every row is grey, choosing one does nothing and the long tooltip
    // names the date.
    window->ReInitDRW(other);
    me->_DiplomaticDates[kOther] = gpTimer->_Date;
    me->_DiplomaticDates[kOther].AddDays(40);
    // The list is placed and drawn first: drawing brings the rows up to date with the cool-down,
    // and the position is needed for the tooltip point below.
    window->_pActions->MoveTo(20, window->GetPosition().y + 384);
    window->_pActions->Draw(0);
    for (CNewListBoxEntry* entry : *window->_pActions)
        EXPECT_FALSE(static_cast<CDiplomaticAction*>(entry)->_bEnabled);
    gRequests.clear();
    window->_pActions->OnSelected(window->_pActions->FindAction(TARQDiplomacyAction(13)));
    EXPECT_TRUE(gRequests.empty());
    EXPECT_EQ(window->_nMode, DIPMODE_NORMAL);
    // A reference into the player's table, so it must be read before the entry is reset.
    const CDate& until = me->_DiplomaticDates[kOther];
    const CPoint inList(window->_pActions->GetX() + 5, window->_pActions->GetY() + 5);
    // The day shown is one more than GetJulianDays() returns, and the month's name is found
    // through its text key.
    EXPECT_EQ(std::string(window->GetDelayedRollover(inList.x, inList.y)),
              Format("DIPROL_NO_DELAYED",
                     {until.GetJulianDays() + 1, TextStrings.GetString(pMonthIDs[until.month]),
                      int(until.year)}));
    EXPECT_EQ(std::string(window->GetInstantRollover(inList.x, inList.y)),
              Text("DIPROL_NO_INSTANT"));
    me->_DiplomaticDates[kOther] = CDate();

    // Cancelling military access costs no money: no cost line.
    me->_pDiplomacy->_Relations[kOther]._bAccess = true;
    const std::string cancel = window->GetCurrentRollover(TARQDiplomacyAction(6));
    // Compared as a whole and not searched, so that any additional line, such as a cost, would
    // make it fail.
    EXPECT_EQ(cancel, Format("DIPROL_CANACC", {"Otherland"}));
    me->_pDiplomacy->_Relations[kOther]._bAccess = false;
    me->SwitchState(0, true);
}

TEST_F(DiplomacyTest, DeclaringWarGoesThroughTheConfirmationPopup)
{
    OpenOn(foreign);
    ASSERT_EQ(window->_nTarget, kOther);
    // The first choice opens the popup and performs nothing.
    gRequests.clear();
    window->DoDiplomaticAction(other, TARQDiplomacyAction(0));
    EXPECT_EQ(window->_nMode, DIPMODE_CONFIRM);
    EXPECT_TRUE(gRequests.empty());
    EXPECT_NE(window->GetConfirmText().find(Format("AWDW1", {"Otherland"})), std::string::npos);
    // The prestige loss is rounded to the nearest whole number, not cut off, and the popup has to
    // name the same figure.
    EXPECT_NE(window->GetConfirmText().find(Format(
                  "DIPRESTCOST", {int(std::lround(me->CalcDeclareWarPrestigeLoss(kOther)))})),
              std::string::npos)
        << window->GetConfirmText();
    // Cancel with the menu flag clear: back to the list, which stays.
    me->_bMenuOpenAtSwitch = false;
    window->Draw(0);
    EXPECT_EQ(Key(14), kHandled);
    EXPECT_EQ(window->_nMode, DIPMODE_NORMAL);
    EXPECT_NE(window->_pActions, nullptr);

    // A truce: the popup names its cost.
    auto* treaty = new CQZTreaty(kTreatyPeace);
    treaty->_nFirst = kOther;
    treaty->_nSecond = kMe;
    gGlobal._Treaties.Append(treaty);
    window->DoDiplomaticAction(other, TARQDiplomacyAction(0));
    // Just the first eight characters are looked for, because the rest of the text can hold values
    // filled in by the formatter.
    EXPECT_NE(window->GetConfirmText().find(Text("DIPTPRESTCOST").substr(0, 8)), std::string::npos)
        << window->GetConfirmText();
    // The global list would otherwise keep a dead pointer, and the truce would still hold for the
    // declaration that follows.
    gGlobal._Treaties.Remove(treaty);
    delete treaty;
    window->ChangeMode(DIPMODE_NORMAL);

    // OK declares the war when the test still holds and enters the window again.
    window->DoDiplomaticAction(other, TARQDiplomacyAction(0));
    window->Draw(0);
    // Emptied after the popup is open, so that what is recorded comes from the confirmation alone.
    gRequests.clear();
    EXPECT_EQ(Key(13), kHandled);
    // Exactly one request goes out, the declaration; a second one would fail here as well.
    EXPECT_EQ(gRequests, (std::vector<int>{195}));
    EXPECT_EQ(me->_nState, 2);
    EXPECT_EQ(window->_nMode, DIPMODE_NORMAL);
    me->SwitchState(0, true);
}

TEST_F(DiplomacyTest, TheConfirmationPopupCoversTheMapItStandsOver)
{
    // The panel as high as the game's: the popup stands by its middle.
    Solid(window, 244, 688);
    OpenOn(foreign);
    ASSERT_EQ(window->_nTarget, kOther);
    window->DoDiplomaticAction(other, TARQDiplomacyAction(0));
    ASSERT_EQ(window->_nMode, DIPMODE_CONFIRM);
    // The popup, where its empty picture placed it (this fixture loads no pictures), gets a
    // surface of the sample picture's size.
    Solid(window->_pPopup, 300, 240);
    window->Draw(0);
    CSprite* popup = window->_pPopup;
    // The part of the popup right of 244, the panel's width, is the part that lies over the map.
    // Without it there would be nothing to test.
    const int right = popup->_nX + popup->GetWidth();
    ASSERT_GT(right, 244);
    // The own province under the popup's part over the map, above its buttons.
    const CPoint centre = CGameMap::GetCenterPoint(own);
    // Halfway between the panel and the popup's right edge, 100 pixels below its top.
    const CPoint aim((244 + right) / 2, popup->_nY + 100);
    // Moves the view by the distance between the province's centre and the world point under the
    // aim. The second round takes up whatever offset the first one left.
    for (int step = 0; step < 2; ++step) {
        const CPoint under = CGameMapBase::ScreenToWorld(aim);
        CGameMapBase::SetFocusRelative(centre.x - under.x, centre.y - under.y);
    }
    CPoint on(-1, -1);
    // Looks for a point that belongs both to the own province and to the popup. It keeps a few
    // pixels off the edges and ends 200 below the top, short of the buttons. Both loops test on.x,
    // so the first hit ends the search.
    for (int y = std::max(popup->_nY + 40, 0); y < popup->_nY + 200 && on.x < 0; y += 2)
        for (int x = 248; x < right - 4 && on.x < 0; x += 2)
            if (IdAt(CPoint(x, y)) == own && popup->Within(x, y))
                on = CPoint(x, y);
    ASSERT_GE(on.x, 0) << "no point of province " << own << " under the popup";
    // Sends through the player's own input handling, unlike Click, because the question is whether
    // the screen lets an event through to the map beneath the popup.
    const auto send = [&](CQZEvtType type, CPoint p) {
        CInput::_ClippedPos = p;
        CQZInputEvent event(type, 0, 0, p);
        me->HandleInput(&event);
    };

    // The help texts over the popup are the window's, not the map's.
    Hover(on);
    EXPECT_EQ(me->_szInstantHelp.find(P(own).GetName()), std::string::npos) << me->_szInstantHelp;
    // A right click there opens no menu for the province beneath; a left click neither selects
    // it nor makes its owner the target.
    send(CQZEVT_MOUSERBUP, on);
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
    // Press and release are both sent, so that neither half of a click can reach the map.
    send(CQZEVT_MOUSELBDOWN, on);
    send(CQZEVT_MOUSELBUP, on);
    EXPECT_EQ(CGameMapProvince::nSelected, foreign);
    EXPECT_EQ(me->_nDiplomacyTarget, kOther);
    EXPECT_EQ(window->_nMode, DIPMODE_CONFIRM);

    // Cancelled, the popup is gone and the same right click opens the province's menu.
    EXPECT_EQ(Key(14), kHandled);
    ASSERT_EQ(window->_nMode, DIPMODE_NORMAL);
    // With the popup gone the same point counts as map again; it lies right of the panel.
    EXPECT_FALSE(me->IsOverSideBar(on));
    send(CQZEVT_MOUSERBUP, on);
    EXPECT_NE(me->_pRightClickMenu, nullptr);
    // Deleted and cleared together, since TearDown deletes the same pointer again.
    delete me->_pRightClickMenu;
    me->_pRightClickMenu = nullptr;

    // The extras' picture waits off screen after the switch.
    me->SwitchState(0, true);
    EXPECT_EQ(me->_pExtraPicture->GetPosition().x, CQZPlayer::kParked);
    EXPECT_EQ(me->_pExtraPicture->GetPosition().y, CQZPlayer::kParked);
    EXPECT_FALSE(me->IsOverSideBar(on));
}

// --- the mends ---

TEST_F(DiplomacyTest, TargetsAreNumbersThatClearWhenTheirCountryGoes)
{
    const struct {
        const char* name;
        bool capital;
    } cases[] = {{"with a capital", true}, {"without a capital", false}};
    // Action 20 makes the country the target and goes to its capital. With a capital of 0 there is
    // no province to go to, so the selection stays on the own province while the target is set all
    // the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn(own);
        CGameMap::Select(own);
        other->_nCapital = c.capital ? foreign : 0;
        window->DoDiplomaticAction(other, TARQDiplomacyAction(20));
        EXPECT_EQ(me->_nDiplomacyTarget, kOther);
        EXPECT_EQ(CGameMapProvince::nSelected, c.capital ? foreign : own);
        me->SwitchState(2, true);
    }
    // The country goes: both targets clear themselves on their next use.
    OpenOn(foreign);
    // The player and the window each keep a target of their own, so both are set and both are
    // checked.
    me->SetDiplomacyTarget(other);
    ASSERT_EQ(window->_nTarget, kOther);
    // Just the table entry is cleared; the country object lives on. As the targets are country
    // numbers, each use looks the country up, finds nothing and sets the number back to 0 instead
    // of following a dead pointer.
    CQZCountry::_pCountry[kOther] = nullptr;
    EXPECT_EQ(me->GetDiplomacyTarget(), nullptr);
    EXPECT_EQ(me->_nDiplomacyTarget, 0);
    EXPECT_EQ(window->GetTarget(), nullptr);
    EXPECT_EQ(window->_nTarget, 0);
    // The window's action list was made for the lost target and has to go with it.
    EXPECT_EQ(window->_pActions, nullptr);
    // Put back before the state changes and the screen closes, so that both find the country in
    // its place.
    CQZCountry::_pCountry[kOther] = other;
    me->SwitchState(0, true);
}

} // namespace
