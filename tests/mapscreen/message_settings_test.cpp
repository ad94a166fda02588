/*
 * Tests the two ways a player changes how a message type is displayed: the setup page inside the
 * settings dialog, and the property window of a single type. Both write straight into the static
 * type table, so the cases compare its flags before and after each click. On the page the order is
 * Open, Select a row, then Choose a mode; a property window is created and drawn by Prop and gets
 * its events through the interface's window list. Cancel has to put back older flags, and the
 * page's OK copies the table into the settings record.
 */
#include "screen_fixture.h"

#include "engine/settings.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/message_prop.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/input_codes.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr MessageType kGoto = 5;      // box by default
constexpr MessageType kDetail = 9;    // box by default
constexpr MessageType kProposal = 24; // kind 4
// The setup list has no row for this type, so in these cases its flags change only through a
// property window.
constexpr MessageType kNoRow = 0;     // NEWMON

// Holds the three flags together, so that one comparison checks them all and a change to the wrong
// flag is noticed too.
struct Flags {
    int log, box, pause;
    bool operator==(const Flags&) const = default;
};

// Returns a copy, which keeps its values while the table changes and so can serve as the state
// before a step.
Flags FlagsOf(MessageType type)
{
    const SMessType& e = CMessageHandler::_MessType[type];
    return {e.log, e.box, e.pause};
}

CPoint Centre(CQZBtn* button)
{
    const CPoint p = button->GetPosition();
    return CPoint(p.x + button->GetWidth() / 2, p.y + button->GetHeight() / 2);
}

// Goes through the rectangle row by row, so two results of the same size can be compared pixel for
// pixel.
std::vector<uint16_t> Pixels(CImage& image, int x, int y, int w, int h)
{
    std::vector<uint16_t> pixels;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            pixels.push_back(VideoTest::Pixel(image, i, j));
    return pixels;
}

// Whether anything was drawn into the rectangle of the image since it was cleared.
bool Inked(CImage& image, int x, int y, int w, int h)
{
    // Zero counts as untouched, so the image must have been filled with 0 before the drawing under
    // test.
    for (uint16_t pixel : Pixels(image, x, y, w, h))
        if (pixel != 0)
            return true;
    return false;
}

} // namespace

// The in-game settings dialog's part: its picture, the events it hands on, the page's answer.
class MessageSettingsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        picture = std::make_unique<CSprite>("gfx\\settings\\setupscreen_bg.bmp");
        // The tests count label positions on the screen from this corner.
        picture->MoveTo(272, 174);
        // A picture without height would mean that its bitmap was not loaded, and the cases could
        // not place anything on it.
        ASSERT_GT(picture->GetHeight(), 0);
    }
    void TearDown() override
    {
        // The page was given a plain pointer to the picture, so it is removed before the picture
        // is freed. Some cases have already removed it or never opened it, so the call must also
        // work with no page open.
        gMessageHandler.RemoveSetup();
        picture.reset();
        ScreenTest::TearDown();
    }

    void Open() { gMessageHandler.InitSetup(picture.get()); }

    static CQZReturnType Page(CQZEvtType type, CPoint at = CPoint(), int value = 0)
    {
        // The position goes into the shared input state as well as into the event, so both agree
        // whichever of them a control reads.
        CInput::_ClippedPos = at;
        CQZInputEvent event(type, value, 0, at);
        return gMessageHandler.Update(&event);
    }
    static CQZReturnType Tick()
    {
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        return gMessageHandler.Update(&tick);
    }
    // Press and release at the same point make up a click; the answer returned is the one to the
    // release.
    static CQZReturnType PageClick(CPoint at)
    {
        Page(CQZEVT_MOUSELBDOWN, at);
        return Page(CQZEVT_MOUSELBUP, at);
    }
    static CQZReturnType PageKey(int key) { return Page(CQZEVT_KEYUP, CPoint(), key); }

    static CMessageHandEntry* Row(MessageType type)
    {
        // Headings are passed over before the cast, so only selectable rows are read as type rows.
        // A type without a row gives null.
        for (CNewListBoxEntry* entry : *gMessageHandler._pSetupListBox)
            if (entry->IsSelectable() && static_cast<CMessageHandEntry*>(entry)->_nValue == type)
                return static_cast<CMessageHandEntry*>(entry);
        return nullptr;
    }

    // Scrolls the row into view with the wheel, clicks it and lets a frame pass.
    static void Select(MessageType type)
    {
        CMessageHandEntry* row = Row(type);
        ASSERT_NE(row, nullptr);
        CNewListBox* list = gMessageHandler._pSetupListBox;
        const CPoint inList(list->GetX() + 20, list->GetY() + 20);
        // The number of turns is limited, so a row that never comes into view ends in a failed
        // check below instead of an endless loop.
        for (int i = 0; i < kMessageTypes; ++i) {
            // Drawing places every row from the first shown one on.
            gMessageHandler.Draw(0);
            // A row above the list's top edge needs the wheel forward, one that sticks out below
            // its bottom edge needs it backward. The loop ends when the whole row is visible.
            if (row->_nY < list->GetY())
                Page(CQZEVT_MOUSEWHEEL, inList, 1);
            else if (row->_nY + row->GetHeight() > list->GetY() + list->GetHeight())
                Page(CQZEVT_MOUSEWHEEL, inList, -1);
            else
                break;
        }
        Tick();
        ASSERT_EQ(PageClick(CPoint(row->_nX + 30, row->_nY + 2)), kHandled);
        // The selected type is read only after this tick has let the page take over the click.
        Tick();
        ASSERT_EQ(gMessageHandler.GetSelectedType(), type);
    }
    // Modes are numbered from 1 and the entries from 0, so mode 1, which displays nothing, is
    // entry 0.
    static void Choose(int mode)
    {
        CQZMenuBtn* entry = gMessageHandler._pModeEntries[mode - 1];
        ASSERT_NE(entry, nullptr);
        PageClick(Centre(entry));
    }

    // Property windows live in the interface's window list, which deletes them on 1.
    static void Windows(CQZEvtType type, CPoint at = CPoint(), int value = 0)
    {
        CInput::_ClippedPos = at;
        CQZInputEvent event(type, value, 0, at);
        gpInterface->_Windows.Update(&event);
    }
    static void WindowClick(CPoint at)
    {
        Windows(CQZEVT_MOUSELBDOWN, at);
        Windows(CQZEVT_MOUSELBUP, at);
    }
    static CMessageProp* Prop(MessageType type, CPoint at)
    {
        // The window enters itself into the interface's list, which later deletes it, so callers
        // must not. The address of the parameter is valid only until this function returns.
        // Drawing follows at once, before a caller asks where the buttons are.
        auto* window = new CMessageProp(type, &at);
        window->Draw(0);
        return window;
    }

    std::unique_ptr<CSprite> picture;
};

TEST_F(MessageSettingsTest, TheListHoldsEveryTypeWithARowOnceUnderFourHeadings)
{
    std::set<int> rows;
    int headings = 0;
    const SSetupRecord* last = nullptr;
    for (const SSetupRecord& record : CMessageHandler::_SetupList) {
        last = &record;
        if (record.kind == SSetupRecord::kHeading)
            ++headings;
        else if (record.kind == SSetupRecord::kType)
            EXPECT_TRUE(rows.insert(record.type).second) << record.type;
    }
    EXPECT_EQ(headings, 4);
    // The last record visited must be the end marker, so a reader that stops there sees the
    // complete list.
    EXPECT_EQ(last->kind, SSetupRecord::kEnd);
    for (int type = 0; type < kMessageTypes; ++type) {
        // Twelve types have no row: 0 to 2, 46, 60, 61, 117, 118 and 126 to 129. A type added to
        // the table without a row would fail here.
        const bool rowless = type <= 2 || type == 46 || type == 60 || type == 61 || type == 117 ||
                             type == 118 || (type >= 126 && type <= 129);
        EXPECT_EQ(rows.count(type), rowless ? 0u : 1u) << type;
    }

    Open();
    // Each record becomes one entry of the list box, headings included, except for the end marker.
    EXPECT_EQ(gMessageHandler._pSetupListBox->GetSize(), CMessageHandler::kSetupRecords - 1);
    // A row shows its type's mode; a heading is no type.
    CMessageHandler::_MessType[kDetail].log = 0;
    // The flag was changed behind the page's back, so the page is closed and built anew to show
    // it.
    gMessageHandler.RemoveSetup();
    Open();
    // With the log flag at 0 the type displays nothing, and its row has no icon.
    EXPECT_EQ(Row(kDetail)->_pIcon, nullptr);
    EXPECT_NE(Row(kGoto)->_pIcon, nullptr);
    CNewListBoxEntry* heading = *gMessageHandler._pSetupListBox->Head();
    Tick();
    PageClick(CPoint(heading->_nX + 30, heading->_nY + 2));
    Tick();
    EXPECT_EQ(gMessageHandler.GetSelectedType(), -1);
}

TEST_F(MessageSettingsTest, AProposalOffersNoNoneAndShowsTheTabLabel)
{
    // The log label is emptied, so that ink in the rectangle checked below can come only from the
    // tab label.
    SetText("DISPLAY_IN_LOG", "");
    SetText("DISPLAY_IN_TAB", "TAB TAB");
    Open();
    CImage& screen = *CVideo::pBackBuffer;
    const int labelX = 272 + 48, labelY = 174 + 354;
    // Clears the screen, draws the page and looks for ink in the label's place; without the
    // clearing, ink from an earlier drawing would count.
    auto labelShown = [&] {
        screen.Fill16Bit(0);
        gMessageHandler.Draw(0);
        return Inked(screen, labelX, labelY, 60, 12);
    };
    EXPECT_FALSE(labelShown()); // nothing selected, no labels
    Select(kProposal);
    // Entry 0 is the mode that displays nothing, which is not on offer for this kind of message.
    EXPECT_TRUE(gMessageHandler._pModeEntries[0]->_bDisabled);
    EXPECT_TRUE(labelShown());
    // A click on the disabled entry changes nothing.
    const Flags before = FlagsOf(kProposal);
    Choose(1);
    EXPECT_EQ(FlagsOf(kProposal), before);
    Select(kGoto);
    EXPECT_FALSE(gMessageHandler._pModeEntries[0]->_bDisabled);
    EXPECT_FALSE(labelShown());
}

TEST_F(MessageSettingsTest, NoneKeepsTheBoxFlagAndEachModeReadsBack)
{
    Open();
    // A mode chosen before any type is selected changes nothing.
    Choose(1);
    EXPECT_EQ(FlagsOf(kGoto), (Flags{1, 1, 0}));
    Select(kGoto);
    EXPECT_EQ(gMessageHandler._pModes->GetSelected(), 3);
    // Mode 1 clears the log flag and leaves the box flag alone, so the first step turns {1, 1, 0}
    // into {0, 1, 0}. Mode 2 is log only, mode 3 adds the box, mode 4 the pause. The last step
    // comes from mode 4 and shows that mode 1 clears the pause flag too.
    struct Step {
        int mode;
        Flags flags;
    } steps[] = {
        {1, {0, 1, 0}}, {2, {1, 0, 0}}, {3, {1, 1, 0}}, {4, {1, 1, 1}}, {1, {0, 1, 0}},
    };
    for (const Step& step : steps) {
        Choose(step.mode);
        EXPECT_EQ(FlagsOf(kGoto), step.flags) << step.mode;
        // The mode is worked out from the flags: log at 0 reads as mode 1 even though the box flag
        // is still 1.
        EXPECT_EQ(GetDisplayMode(CMessageHandler::_MessType[kGoto]), step.mode);
        EXPECT_EQ(Row(kGoto)->_pIcon == nullptr, step.mode == 1) << step.mode;
    }
    // Back on the type, the group reads its mode from the flags.
    Select(kDetail);
    Select(kGoto);
    EXPECT_EQ(gMessageHandler._pModes->GetSelected(), 1);
}

TEST_F(MessageSettingsTest, CancelRestoresEveryTypeChangedSinceOpeningPropertyWindowsIncluded)
{
    CMessageProp* before = Prop(kNoRow, CPoint(100, 100));
    Open();
    // Taken after the page has opened and before anything is changed, so these are the values that
    // cancelling has to bring back.
    const Flags goto0 = FlagsOf(kGoto), detail0 = FlagsOf(kDetail), noRow0 = FlagsOf(kNoRow),
                proposal0 = FlagsOf(kProposal);
    Select(kGoto);
    Choose(1);
    Select(kDetail);
    Choose(4);
    // A window opened before the page and one opened while it is open.
    WindowClick(Centre(before->_pModeEntries[3]));
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 1, 1}));
    CMessageProp* during = Prop(kProposal, CPoint(500, 300));
    WindowClick(Centre(during->_pModeEntries[1]));
    EXPECT_EQ(FlagsOf(kProposal), (Flags{1, 0, 0}));
    // Key code 13 acts as OK: it closes one of the two windows and keeps the change made there.
    // The page's cancel must undo that change all the same.
    Windows(CQZEVT_KEYUP, CPoint(), 13);
    EXPECT_EQ(CMessageProp::Live().size(), 1u);

    // Key code 14 acts as cancel. The page restores the flags and answers that it wants to be
    // removed, but it stays open until RemoveSetup is called.
    EXPECT_EQ(PageKey(14), kRemoveMe);
    EXPECT_EQ(FlagsOf(kGoto), goto0);
    EXPECT_EQ(FlagsOf(kDetail), detail0);
    EXPECT_EQ(FlagsOf(kNoRow), noRow0);
    EXPECT_EQ(FlagsOf(kProposal), proposal0);
    gMessageHandler.RemoveSetup();
    EXPECT_FALSE(gMessageHandler.IsSetupOpen());
    // With no page open, Update must return before it looks at the event, so even null is
    // accepted.
    EXPECT_EQ(gMessageHandler.Update(nullptr), kNotHandled);
}

TEST_F(MessageSettingsTest, OkWritesEveryTypesFlagsIntoTheRecordOnlyOnceATypeIsSelected)
{
    CSettingsRecord& record = gpSettings->GetRecord();
    // The value 7 is no flag value, so finding it again proves that OK without a selected type
    // wrote nothing.
    std::memset(record.messageLog, 7, sizeof record.messageLog);
    Open();
    EXPECT_EQ(PageKey(13), kRemoveMe);
    EXPECT_EQ(record.messageLog[kGoto], 7);

    CMessageProp* window = Prop(kNoRow, CPoint(100, 100));
    // Changes a type outside the page, to show that OK later writes the whole table and not just
    // what was changed on the page.
    WindowClick(Centre(window->_pModeEntries[1]));
    Windows(CQZEVT_KEYUP, CPoint(), 13);
    EXPECT_TRUE(CMessageProp::Live().empty());
    Open();
    Select(kGoto);
    Choose(4);
    EXPECT_EQ(PageKey(13), kRemoveMe);
    for (int type = 0; type < kMessageTypes; ++type) {
        const SMessType& e = CMessageHandler::_MessType[type];
        EXPECT_EQ(
            (Flags{record.messageLog[type], record.messageBox[type], record.messagePause[type]}),
            (Flags{e.log, e.box, e.pause}))
            << type;
    }
    EXPECT_EQ(record.messagePause[kGoto], 1);
    // Mode 2, chosen in the property window, cleared the box flag, and the page's OK carried it
    // into the record.
    EXPECT_EQ(record.messageBox[kNoRow], 0);
}

TEST_F(MessageSettingsTest, DefaultRestoresTheSelectedTypeOnly)
{
    Open();
    EXPECT_EQ(PageKey('d'), kHandled); // nothing selected: nothing changes
    Select(kGoto);
    // Moves a second type away from its defaults; it has to stay there when Default is used on the
    // other one.
    Choose(2);
    Select(kDetail);
    Choose(1);
    PageClick(Centre(gMessageHandler._pDefault));
    // The defaults of this type are log and box without pause, which reads back as mode 3 and
    // brings the row's icon back.
    EXPECT_EQ(FlagsOf(kDetail), (Flags{1, 1, 0}));
    EXPECT_EQ(gMessageHandler._pModes->GetSelected(), 3);
    EXPECT_NE(Row(kDetail)->_pIcon, nullptr);
    EXPECT_EQ(FlagsOf(kGoto), (Flags{1, 0, 0}));
}

TEST_F(MessageSettingsTest, APropertyWindowSetsItsTypeAndCancelTakesBackItsOwnChanges)
{
    CMessageProp* first = Prop(kNoRow, CPoint(200, 150));
    ASSERT_TRUE(gpInterface->_Windows.Contains(first));
    EXPECT_EQ(first->_pModes->GetSelected(), 3);
    // The entries take input where the window puts them on the screen.
    const CPoint fourth = first->_pModeEntries[3]->GetPosition();
    EXPECT_EQ(fourth.x, first->GetX() + 16);
    EXPECT_EQ(fourth.y, first->GetY() + 107);
    WindowClick(Centre(first->_pModeEntries[1]));
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 0, 0}));

    // A second window on the same type keeps its own copy.
    CMessageProp* second = Prop(kNoRow, CPoint(600, 400));
    WindowClick(Centre(second->_pModeEntries[3]));
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 1, 1}));
    WindowClick(Centre(second->_pDefault));
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 1, 0}));
    WindowClick(Centre(second->_pModeEntries[0]));
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{0, 1, 0}));
    // The key reaches the second window: three changes are undone in one step, back to {1, 0, 0},
    // and the first window stays open.
    Windows(CQZEVT_KEYUP, CPoint(), 14);
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 0, 0}));
    ASSERT_EQ(CMessageProp::Live().size(), 1u);
    // The window list has deleted this window, so the pointer is cleared and cannot be used by
    // mistake.
    second = nullptr;

    // The remaining window is dragged by its frame and answers where it now stands.
    const CPoint grab(first->GetX() + 4, first->GetY() + 4);
    // The events here do not come from real input, so the button state that goes with a drag is
    // set and cleared by hand.
    CInput::_isLeftButton = true;
    Windows(CQZEVT_MOUSELBDOWN, grab);
    Windows(CQZEVT_MOUSELBHELD, CPoint(grab.x + 40, grab.y + 30));
    CInput::_isLeftButton = false;
    Windows(CQZEVT_MOUSELBUP, CPoint(grab.x + 40, grab.y + 30));
    // The grab point lay 4 pixels inside the old left edge, so grab.x - 4 is where the window
    // stood; the drag moved it by 40.
    EXPECT_EQ(first->GetX(), grab.x - 4 + 40);
    first->Draw(0);
    WindowClick(Centre(first->_pCancel));
    // The first window goes back to what it found when it opened, {1, 1, 0}, whatever the second
    // one did in between.
    EXPECT_EQ(FlagsOf(kNoRow), (Flags{1, 1, 0}));
    EXPECT_TRUE(CMessageProp::Live().empty());
}

TEST_F(MessageSettingsTest, AProposalsWindowOffersThreeModesAndTheTabLabel)
{
    SetText("DISPLAY_IN_LOG", "");
    SetText("DISPLAY_TAB", "TAB TAB");
    SetText("DO_NOT_DISPLAY", "NONE NONE");
    CMessageProp* proposal = Prop(kProposal, CPoint(200, 150));
    // The entry that displays nothing is not created for this kind, so its place stays null and
    // the group holds three modes. Code that walks the entries must expect that.
    EXPECT_EQ(proposal->_pModeEntries[0], nullptr);
    EXPECT_EQ(proposal->_pModes->GetSize(), 3);
    CMessageProp* plain = Prop(kGoto, CPoint(600, 150));
    // A label shows as what changes with its text.
    auto labels = [&](CMessageProp* window) {
        window->GetSurface()->Fill16Bit(0);
        window->Draw(0);
        return std::pair{Pixels(*window->GetSurface(), 38, 59, 50, 12),
                         Pixels(*window->GetSurface(), 38, 76, 50, 12)};
    };
    // Each window is drawn with the label texts set and again with them empty, and a row differs
    // only if its label is used. The upper row changes for the plain type alone, the lower one for
    // the proposal alone.
    const auto proposalWith = labels(proposal), plainWith = labels(plain);
    SetText("DISPLAY_TAB", "");
    SetText("DO_NOT_DISPLAY", "");
    const auto proposalWithout = labels(proposal), plainWithout = labels(plain);
    EXPECT_EQ(proposalWith.first, proposalWithout.first);
    EXPECT_NE(proposalWith.second, proposalWithout.second);
    EXPECT_NE(plainWith.first, plainWithout.first);
    EXPECT_EQ(plainWith.second, plainWithout.second);
}

TEST_F(MessageSettingsTest, ARightClickOnALogLineOpensItsTypesWindow)
{
    gpLogHistory = new CMessageHistoryList;
    auto* record = new CHistoryLog("a line");
    gpLogHistory->LogText(record, kDetail);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    // The entry gets its position from this tick, which the click point below is calculated from.
    gpLogHistory->Update(&tick);
    auto* line = static_cast<CGameLogEntry*>(*gpLogHistory->_pListBox->Head());
    CQZInputEvent right(CQZEVT_MOUSERBUP, 0, 0, CPoint(line->_nX + 30, line->_nY + 2));
    EXPECT_EQ(gpLogHistory->Update(&right), kHandled);
    ASSERT_EQ(CMessageProp::Live().size(), 1u);
    CMessageProp* window = CMessageProp::Live()[0];
    EXPECT_TRUE(gpInterface->_Windows.Contains(window));
    // Drawn before the buttons' positions are read, as Prop does for the windows it creates.
    window->Draw(0);
    WindowClick(Centre(window->_pModeEntries[1]));
    WindowClick(Centre(window->_pOK));
    EXPECT_TRUE(CMessageProp::Live().empty());
    // OK closed the window and left mode 2 in the table: log only, without box or pause.
    EXPECT_EQ(FlagsOf(kDetail), (Flags{1, 0, 0}));
}
