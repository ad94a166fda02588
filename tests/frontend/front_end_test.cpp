// The front end on the real start-up: the controller's page switches, the main menu and
// tutorial pages, the single-player page with its lists, shields, options and panels.

#include "front_end_fixture.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "events/event_classes_general.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_single_player.h"
#include "frontend/front_end_widgets.h"
#include "frontend/frontend_info.h"
#include "frontend/frontend_options.h"
#include "frontend/frontend_scenario.h"
#include "net/network.h"
#include "platform/win32/message_queue.h"
#include "script/scenario_info.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The cast gives null when another page or no page is open, so callers assert the result before
// they use it.
CFrontEndSinglePlayer* SinglePlayer()
{
    return dynamic_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
}

// Empties the whole queue and does not stop at the first hit. A call therefore also serves as a
// reset: the next one reports only what was posted in between.
bool PostedDestroy()
{
    Windows::tagMSG message;
    bool found = false;
    while (Windows::PeekMessageA(&message, nullptr, 0, 0, Windows::PM_REMOVE))
        found = found || message.message == Windows::WM_DESTROY;
    return found;
}

} // namespace

TEST_F(FrontEndRun, PagesSettleSwitchByIdKeepTheBackStackAndSaveOnTheWayBack)
{
    Start();
    ASSERT_EQ(gFrontEnd.GetPageId(), 0);
    EXPECT_TRUE(CQZGame::InFrontEnd());

    // Five events after a switch do nothing, the sixth works the button.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Key('s'), kHandled);
        EXPECT_EQ(gFrontEnd.GetPageId(), 0);
    }
    EXPECT_EQ(Key('s'), kHandled);
    ASSERT_EQ(gFrontEnd.GetPageId(), 2);
    // Switching to page 2 pushed the page that was left, and Back relies on that entry to find its
    // way to page 0.
    EXPECT_EQ(gFrontEnd._nStackCount, 1);
    EXPECT_EQ(gFrontEnd._nStack[0], 0);
    // The settling count starts over with each switch, so the new page swallows five events of its
    // own, even when they land right on Back.
    for (int i = 0; i < 5; ++i)
        Send(CQZEVT_MOUSELBUP, 584, 738);
    EXPECT_EQ(gFrontEnd.GetPageId(), 2) << "the settling events never reach Back";

    // The old file has to go first, or its presence afterwards would not prove that going back
    // wrote it.
    fs::remove("config.qz");
    Click(584, 738);
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
    EXPECT_EQ(gFrontEnd._nStackCount, 0);
    ASSERT_TRUE(fs::exists("config.qz")) << "going back saves the settings";
    EXPECT_EQ(fs::file_size("config.qz"), 692u);

    // 10 builds nothing; the page stays.
    CFrontEndPageBase* page = gFrontEnd.GetPage();
    gFrontEnd.Activate(10);
    // The pointer is compared and not just the id, since a page rebuilt under the same id would
    // also count as a change.
    EXPECT_EQ(gFrontEnd.GetPage(), page);
    EXPECT_TRUE(gFrontEnd.IsActive());

    // Esc on the main menu asks the window to close and leaves the page open.
    Settle();
    // Throws away whatever is already queued, so that the check after Esc can only see a message
    // that Esc caused.
    PostedDestroy();
    Key(kKeyEscape);
    EXPECT_TRUE(PostedDestroy());
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
}

TEST_F(FrontEndRun, TheThirdTutorialChapterHandsOverItsFileWithCountryThirtyTheOnlyHuman)
{
    Start();
    // With the main menu closed first, page 1 opens with nothing beneath it and the back stack
    // stays empty.
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(1);
    Settle();
    // The buttons start at y 160 and stand 40 apart. The third is at 160 + 2 * 40 = 240, and 10
    // more lands inside it; the seventh, further down, is at 160 + 6 * 40.
    Click(400, 160 + 80 + 10);
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
    EXPECT_FALSE(gFrontEnd.IsActive());
    EXPECT_FALSE(CQZGame::InFrontEnd());
    EXPECT_STREQ(gFrontEnd._szScenario, "Tutorial\\Chapter3");
    EXPECT_EQ(gFrontEnd._nStackCount, 0);
    EXPECT_EQ(CQZGame::_nEndYear, 1936);
    for (int c = 0; c < kCountryCount; ++c) {
        // The hand-over sets the whole table: 30 is local, 296 belongs to the rebels and the
        // remaining slots, slot 0 included, are 0.
        const int32_t expected = c == 30 ? kControlLocal : (c == 296 ? kControlRebels : 0);
        EXPECT_EQ(gCountryControl[c], expected) << "country " << c;
    }
    ASSERT_NE(CNetwork::pDP, nullptr);

    // The seventh button goes back to an empty stack.
    gFrontEnd.Activate(1);
    Settle();
    Click(400, 160 + 240 + 10);
    // With nothing on the stack to return to, the button falls back to page 0.
    EXPECT_EQ(gFrontEnd.GetPageId(), 0);
    EXPECT_EQ(gFrontEnd._nStackCount, 0);
}

TEST_F(FrontEndRun, SinglePlayerListsFilesShowsShieldsAndPanelsAndStartsTheChosenNation)
{
    // The dot inside the name checks that only the final extension is cut from the key. The file
    // after it is valid while the list is built and is spoiled later in the test.
    Write("scenarios/my.game.qzg", Sample());
    Write("scenarios/changed.qzg", Sample());
    Write("scenarios/broken name.qzg", "name \"BROKEN\"\n");
    std::string broken = Sample();
    // 13 is the length of the text tag = "S1836", so the replacement keeps the tag and adds a word
    // that makes the header fail to parse.
    broken.replace(broken.find("tag = \"S1836\""), 13, "tag = \"S1836\" nonsense = 3");
    // Files that are no scenario: each is left out of the list with a log line, and none of
    // what they hold takes effect.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"broken header", broken},
        {"no header", "name = \"NO HEADER\"\nprovince = { id = 1 }\n"},
        {"country first", "name = \"COUNTRY\"\ncountry = { tag = ENG cash = 7 }\n"},
        {"header not a block", "name = \"PLAIN\"\nheader = 5\n"},
        {"header unclosed", "name = \"OPEN\"\nheader = { tag = \"X\"\n"},
        {"name missing", "header = { tag = \"X\" }\n"},
        {"empty", ""},
    };
    for (const auto& [name, text] : refused)
        Write("scenarios/" + name + ".qzg", text);
    // This one goes in the folder of the second list, under a name that is also refused in the
    // first, so both lists are tested for leaving it out.
    Write("scenarios/save games/no header.qzg", "name = \"SAVED\"\n");
    Start();
    gFrontEnd.Deactivate();
    // The capture has to begin before the page opens, because the refused files are logged while
    // its lists are being built.
    testing::internal::CaptureStderr();
    gFrontEnd.Activate(2);
    Settle();
    const std::string log = testing::internal::GetCapturedStderr();
    CFrontEndSinglePlayer* page = SinglePlayer();
    ASSERT_NE(page, nullptr);

    std::set<std::string> keys;
    for (CNewListBoxEntry* entry : *page->_pLists[0])
        keys.insert(static_cast<CFrontEndEntry*>(entry)->GetKey());
    EXPECT_EQ(keys, (std::set<std::string>{"sample", "full", "my.game", "changed"}))
        << "a file without a name and a header that parse is left out";
    for (const auto& [name, text] : refused)
        EXPECT_NE(log.find("Left out of the list: scenarios/" + name + ".qzg"), std::string::npos)
            << name << "\n"
            << log;
    for (CNewListBoxEntry* entry : *page->_pLists[1])
        EXPECT_STRNE(static_cast<CFrontEndEntry*>(entry)->GetKey(), "no header");
    // One refused file held an ENG block with cash in it. A country object here would mean that
    // the block had been carried out before the file was turned down.
    EXPECT_EQ(CQZCountry::_pCountry[CCountryDB::TagToID("ENG")], nullptr);
    ASSERT_NE(Row(page->_pLists[0], "sample"), nullptr);
    EXPECT_STREQ(Row(page->_pLists[0], "sample")->GetShownText(), "SAMPLE");
    ASSERT_NE(Row(page->_pLists[0], "full"), nullptr);
    EXPECT_STREQ(Row(page->_pLists[0], "full")->GetShownText(), "FULL");

    // A file that no longer parses when it is chosen: a message box, a log line and no panel.
    Write("scenarios/changed.qzg", broken);
    // Counted before the click, so that the message box shows up as exactly one window more.
    const int windows = gpInterface->_Windows.GetSize();
    testing::internal::CaptureStderr();
    // The row was listed while its file was still good. Choosing it reads the file again, which is
    // why the spoiled text is noticed only now.
    ClickRow(Row(page->_pLists[0], "changed"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Not read: "), std::string::npos);
    EXPECT_EQ(page->_pScenario, nullptr);
    EXPECT_EQ(gpInterface->_Windows.GetSize(), windows + 1);

    // The full-size scenario offers its great powers.
    ClickRow(Row(page->_pLists[0], "full"));
    ASSERT_NE(page->_pScenario, nullptr);
    EXPECT_EQ(page->_pScenario->GetCount(), 8);

    ClickRow(Row(page->_pLists[0], "sample"));
    ASSERT_NE(page->_pScenario, nullptr);
    EXPECT_STREQ(page->GetScenario(), "scenarios\\sample");
    ASSERT_EQ(page->_pScenario->GetCount(), 4);
    for (int j = 0; j < 4; ++j) {
        const CPoint at = page->_pScenario->GetShield(j)->GetPosition();
        // The four shields stand 64 pixels apart, at x 296, 360, 424 and 488.
        EXPECT_EQ(at.x, 296 + 64 * j);
        EXPECT_EQ(at.y, 22);
    }
    EXPECT_EQ(page->_pScenario->GetSelected(), -1) << "the start date shows";
    // Without a chosen nation there is nothing to start with, so the button stays disabled.
    EXPECT_TRUE(page->_pButtons[CFrontEndSinglePlayer::kStart]->_bDisabled);

    ClickShield(0);
    EXPECT_EQ(page->_pScenario->GetSelected(), 0);
    EXPECT_EQ(page->_nChosenNation, 0);
    ASSERT_NE(page->_pInfo, nullptr);
    const CQZCountryID nation = page->_pScenario->GetNation(0);
    EXPECT_EQ(page->_pInfo->GetCountry(), nation);
    // A harmless mouse move passes through the page before the button is read, so that its state
    // has had an event on which to follow the new choice.
    Send(CQZEVT_MOUSEMOVE, 10, 10);
    EXPECT_FALSE(page->_pButtons[CFrontEndSinglePlayer::kStart]->_bDisabled);

    // Pressing the chosen shield again leaves none chosen.
    ClickShield(0);
    EXPECT_EQ(page->_pScenario->GetSelected(), -1);
    EXPECT_EQ(page->_nChosenNation, -1);
    EXPECT_EQ(page->_pInfo, nullptr);

    // A country change from elsewhere naming no real country changes nothing.
    for (const auto& [to, from] : {std::pair{0, nation}, std::pair{297, nation},
                                   std::pair{-5, nation}, std::pair{nation, 1000}}) {
        // The pairs name the new country first: 0, 297 and -5 are no valid targets, and in the
        // last pair 1000 is no valid source. The event still counts as handled, but the shield
        // keeps its nation.
        CQZTwoCountryEvent change(CQZEVT_FRONTEND_COUNTRY_CHANGE, ALLID, to, from, true, true);
        EXPECT_EQ(page->_pScenario->Update(&change), kHandled);
        EXPECT_EQ(page->_pScenario->GetNation(0), nation);
    }

    ClickShield(1);
    Send(CQZEVT_MOUSEMOVE, 10, 10);
    // Removed so that the file found at the end must have been written by Start.
    fs::remove("config.qz");
    Click(828, 738);
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
    EXPECT_STREQ(gFrontEnd._szScenario, "scenarios\\sample");
    // The scenario's own order gives the country behind the second shield. It alone becomes local;
    // the first and last slots of the table are left out of the comparison.
    const CQZCountryID second = gGlobal._pScenarioInfo->_NationOrder[1];
    for (int c = 1; c < kCountryCount - 1; ++c)
        EXPECT_EQ(gCountryControl[c], c == second ? kControlLocal : kControlComputer);
    EXPECT_TRUE(fs::exists("config.qz"));
}

TEST_F(FrontEndRun, OptionsFixedByTheHeaderAndAChangedSpeedReported)
{
    std::string fixed = Sample();
    // The same 13 characters are replaced, this time by valid keys: optionmode = 1 fixes options
    // and set_gamespeed = 3 gives the fixed value.
    fixed.replace(fixed.find("tag = \"S1836\""), 13,
                  "tag = \"S1836\" optionmode = 1 set_gamespeed = 3");
    Write("scenarios/fixed.qzg", fixed);
    Start();
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(2);
    Settle();
    CFrontEndSinglePlayer* page = SinglePlayer();
    ASSERT_NE(page, nullptr);

    ClickRow(Row(page->_pLists[0], "fixed"));
    ASSERT_NE(page->_pScenario, nullptr);
    Click(340, 738);
    ASSERT_TRUE(page->_bOptionsOpen);
    // The header's 3 is a position in the list of speeds and not the speed itself: position 3 has
    // the key FEOPT_GAMESPEED5, so the record holds 5.
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 5);
    // Walks the list to the wanted position and returns null past its end. It looks through page
    // at each call, so it also works for a dialog opened later.
    auto rowAt = [&](int index) {
        int i = 0;
        for (CNewListBoxEntry* entry : *page->_pOptions->_pList)
            if (i++ == index)
                return static_cast<COptionEntry*>(entry);
        return static_cast<COptionEntry*>(nullptr);
    };
    ASSERT_NE(rowAt(2), nullptr);
    EXPECT_FALSE(rowAt(2)->_bEnabled);
    EXPECT_EQ(rowAt(2)->GetValue(), 3);
    EXPECT_STREQ(gSpeedKeys[rowAt(2)->GetValue()], "FEOPT_GAMESPEED5");
    // Only options the header names are locked, and it says nothing about this one.
    EXPECT_TRUE(rowAt(0)->_bEnabled);
    Click(394, 419);
    EXPECT_FALSE(page->_bOptionsOpen);
    // The dialog took the header's speed: one line for it.
    EXPECT_EQ(page->_pDescription->GetSize(), 1);

    // The plain scenario: open the speed row, take speed 6, accept: one green line.
    ClickRow(Row(page->_pLists[0], "sample"));
    // Set before the dialog opens, so that taking speed 6 is a real change from the value the
    // dialog started with.
    gpSettings->GetRecord().gameSpeed = 2;
    Click(340, 738);
    ASSERT_TRUE(page->_bOptionsOpen);
    CQZInputEvent tick(CQZEVT_TIMER_TICK_LOOP, 0, 0, CPoint(0, 0));
    // The list gets a tick first, since the click below relies on the positions stored in its
    // rows.
    page->_pOptions->_pList->Update(&tick);
    COptionEntry* speed = rowAt(2);
    Click(speed->_nX + 4, speed->_nY + 4);
    EXPECT_TRUE(speed->_bClicked) << "the row opened";
    // The choices start at y 176, 24 apart, so position 4 is at 272 and the extra 8 lands inside
    // it. Position 4 stands for speed 6, which the record shows after the dialog is accepted.
    Click(634 + 8, 176 + 24 * 4 + 8);
    EXPECT_EQ(speed->GetValue(), 4);
    EXPECT_EQ(CNetwork::IsConnected(), false);
    Click(394, 419);
    EXPECT_FALSE(page->_bOptionsOpen);
    EXPECT_EQ(gpSettings->GetRecord().gameSpeed, 6);
    ASSERT_EQ(page->_pDescription->GetSize(), 2);
    // Stepping once past the head reaches the second line, the one added when the changed speed
    // was accepted.
    auto* line = static_cast<CNewListBoxString*>(*++page->_pDescription->Head());
    EXPECT_EQ(line->_nColour, CVideo::TrueToHigh(0, 255, 0));
    EXPECT_NE(std::string(line->GetFullText()).find("Speed 6"), std::string::npos)
        << line->GetFullText();

    // Opening and cancelling reports nothing.
    Click(340, 738);
    ASSERT_TRUE(page->_bOptionsOpen);
    Click(684, 419);
    EXPECT_FALSE(page->_bOptionsOpen);
    EXPECT_EQ(page->_pDescription->GetSize(), 2);
}

TEST_F(FrontEndRun, ASavedGameOfTheConfiguredPlayerLeavesOnlyHisNationToTake)
{
    std::string saved = Sample();
    saved.replace(saved.find("tag = \"S1836\""), 13, "tag = \"S1836\" saved = yes");
    // 12 is the length of ENG = { desc, so the player name goes in as the first entry of the block
    // and the description follows it unchanged.
    saved.replace(saved.find("ENG = { desc"), 12, "ENG = { playername = \"England : Player\" desc");
    Write("scenarios/save games/mine.qzg", saved);
    Start();
    // The save records "Player" and the setting is "player": the match has to ignore case.
    gpSettings->SetPlayerName("player");
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(2);
    Settle();
    CFrontEndSinglePlayer* page = SinglePlayer();
    ASSERT_NE(page, nullptr);
    ClickRow(Row(page->_pLists[1], "mine"));
    EXPECT_STREQ(page->GetScenario(), "scenarios\\save games\\mine");
    ASSERT_NE(page->_pScenario, nullptr);
    const CQZCountryID england = CCountryDB::TagToID("ENG");
    int index = -1;
    for (int i = 0; i < page->_pScenario->GetCount(); ++i) {
        const bool his = page->_pScenario->GetNation(i) == england;
        // Locking is what keeps the other nations from being taken; the recorded player's own
        // shield is the one left open.
        EXPECT_EQ(page->_pScenario->GetShield(i)->_bLocked, !his) << i;
        if (his)
            index = i;
    }
    ASSERT_GE(index, 0);
    // No shield was clicked: opening the save chose the nation itself, with its panel and the
    // Start button following as they would after a click.
    EXPECT_EQ(page->_pScenario->GetSelected(), index);
    EXPECT_EQ(page->_nChosenNation, index);
    ASSERT_NE(page->_pInfo, nullptr);
    EXPECT_EQ(page->_pDescription->GetSize(), 1) << "the recorded player line";
    Send(CQZEVT_MOUSEMOVE, 10, 10);
    EXPECT_FALSE(page->_pButtons[CFrontEndSinglePlayer::kStart]->_bDisabled);
}

TEST_F(FrontEndRun, TheFileListKeysAFileByItsNameLessItsFinalExtension)
{
    // Two of these six must be listed. The others fall out for having no name before the
    // extension, another extension, a folder in place of a file, and a name of 264 characters.
    Write("listing/1836.qzg", Sample());
    Write("listing/my.game.qzg", Sample());
    Write("listing/.qzg", Sample());
    Write("listing/readme.txt", "");
    Write("listing/old.qzg/inside.qzg", Sample());
    Write("listing/" + std::string(260, 'x') + ".qzg", Sample());
    Start();
    CFEListBox list(202, 220, LISTBOX_NOSHADOW);
    EXPECT_EQ(list.GetDir("listing", "qzg", false), 1);
    std::set<std::string> keys;
    for (CNewListBoxEntry* entry : list) {
        auto* row = static_cast<CFrontEndEntry*>(entry);
        keys.insert(row->GetKey());
        EXPECT_STREQ(row->GetFolder(), "listing");
        // In this listing the rows carry just key and folder, and the shown text stays null until
        // something fills it, so code that reads it must allow for null.
        EXPECT_EQ(row->GetShownText(), nullptr);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"1836", "my.game"}));
    // A missing folder gives the same answer, 1, as one that was read, and the rows already in the
    // list stay. The return value cannot tell the two cases apart.
    EXPECT_EQ(list.GetDir("no such folder", "qzg", true), 1);
    EXPECT_EQ(list.GetSize(), 2);

    // Choosing "my.game" opens "my.game.qzg".
    CFrontendScenario panel("listing\\my.game");
    EXPECT_TRUE(panel.IsRead()) << panel.GetError();
    EXPECT_EQ(panel.GetCount(), 4);
}
