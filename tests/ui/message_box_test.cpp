/*
 * Checks the message boxes from construction to removal: splitting text into parts, layout,
 * closing by key or by time, and what a closed box leaves behind. Boxes enter themselves in the
 * interface's window list, so the fixture makes an interface before any test builds one. Some
 * tests send a key through that list, which then deletes the box itself, while others call the box
 * directly and must delete it. Questions and pausing boxes also touch the player's pause flag. The
 * last test checks that the art and texts the windows draw on can be loaded.
 */
#include "window_fixture.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/trace_notes.h"
#include "events/event_classes_general.h"
#include "events/scheduler.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "ui/button.h"
#include "ui/confirm_dialog.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "worldgen/ui_windows.h"

#include <string>
#include <vector>

namespace {

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // This has to exist before the first box is built, as the boxes register with it.
        gpInterface = new CInterface;
    }

    static std::vector<std::string> Lines(CNewListBox* part)
    {
        std::vector<std::string> lines;
        // The cast is unchecked, so the part may hold text entries only.
        for (CNewListBoxEntry* entry : *part)
            lines.push_back(static_cast<CNewListBoxString*>(entry)->GetFullText());
        return lines;
    }

    // The boxes react to the release of a key, so one event stands for a whole key press.
    static CQZInputEvent Key(int code) { return CQZInputEvent(CQZEVT_KEYUP, code, 0, CPoint()); }
};

TEST_F(MessageBoxTest, InsertedTextFillsThePartsAndTheBoxRegistersItself)
{
    auto* box = new CNiceMsgBoxBase(0);
    EXPECT_EQ(gpInterface->_Windows.GetSize(), 1);
    EXPECT_STREQ(box->_szBanner, "dip");
    // Semicolons divide the text among the parts in order. The fourth piece comes out in capitals,
    // and parts without a piece stay empty.
    box->InsertText("a;b;c;d");
    EXPECT_EQ(Lines(box->GetPart(0)), std::vector<std::string>{"a"});
    EXPECT_EQ(Lines(box->GetPart(1)), std::vector<std::string>{"b"});
    EXPECT_EQ(Lines(box->GetPart(2)), std::vector<std::string>{"c"});
    EXPECT_EQ(Lines(box->GetPart(3)), std::vector<std::string>{"D"});
    EXPECT_TRUE(box->GetPart(4)->IsEmpty());

    // The layout: 86 pixels, and for parts 1 to 7 their lines and 5 each.
    box->Init();
    int expected = 86;
    for (int i = 1; i < 8; ++i)
        expected += box->GetPart(i)->GetSize() * box->GetPart(i)->GetFont()->GetCellHeight() + 5;
    EXPECT_EQ(box->GetHeight(), expected / 16 * 16);
    EXPECT_EQ(box->GetWidth(), 320);
    ASSERT_NE(box->_pShield, nullptr);
    EXPECT_EQ(box->_pShield->_nTotalFrames, 4);

    // The destructor takes the box out of the window list, so no pointer to it remains there.
    delete box;
    EXPECT_TRUE(gpInterface->_Windows.IsEmpty());
}

TEST_F(MessageBoxTest, ALongerPieceIsCutAndTextAfterTheSeventhSemicolonIgnored)
{
    CNiceMsgBoxBase box(0);
    const std::string piece(3000, 'q');
    box.InsertText((piece + ";1;2;3;4;5;6;7;8").c_str());
    size_t first = 0;
    for (const std::string& line : Lines(box.GetPart(0)))
        first += line.size();
    // The excess of the long piece is dropped and does not run on into the next part, so the later
    // pieces keep their places.
    EXPECT_EQ(first, CNiceMsgBoxBase::kPieceChars);
    EXPECT_EQ(Lines(box.GetPart(6)), std::vector<std::string>{"6"});
    // The seventh semicolon stands before the 7, so both 7 and 8 are left out.
    EXPECT_TRUE(box.GetPart(7)->IsEmpty());
}

TEST_F(MessageBoxTest, AddCountryListJoinsTheOthersWithTheTextOfInvand)
{
    std::vector<std::unique_ptr<CQZCountry>> made;
    for (int number : {5, 6, 7, 8})
        made.push_back(std::make_unique<CQZCountry>(number));
    // The table gets plain pointers while the vector owns the countries. The entries must be
    // cleared at the end, before the vector frees them.
    for (auto& country : made)
        CQZCountry::_pCountry[country->GetNumber()] = country.get();
    CQZCountryList list;
    for (int number : {5, 9, 6, 7}) // 9 does not exist
        list.Append(number);
    std::string out;
    // Of the four numbers three give a name: 5 and 6 are joined by a comma, and the last, 7, by
    // the joining text. The answer is false for several names and true for the single one below.
    EXPECT_FALSE(CNiceMsgBoxBase::AddCountryList(out, &list, 1, 2));
    EXPECT_EQ(out, std::string(CCountryDB::IDToName(5)) + ", " + CCountryDB::IDToName(6) +
                       TextStrings.GetString("INVAND") + CCountryDB::IDToName(7));
    EXPECT_STREQ(TextStrings.GetString("INVAND"), " and ");

    CQZCountryList one;
    one.Append(8);
    one.Append(2);
    // Emptied so that the comparison sees the second call's text alone.
    out.clear();
    EXPECT_TRUE(CNiceMsgBoxBase::AddCountryList(out, &one, 1, 2));
    EXPECT_EQ(out, CCountryDB::IDToName(8));
    for (int number : {5, 6, 7, 8})
        CQZCountry::_pCountry[number] = nullptr;
}

TEST_F(MessageBoxTest, AQuestionShowsItsLinesUpToTheFirstEmptyOneAndReturnSaysYes)
{
    gCountryControl[12] = kControlLocal;
    CLexer::InitTokens();
    // The player must exist before the box. It is not passed in, yet the box sets the pause flag
    // on it.
    CQZPlayer player(12);
    auto* box = new CQuestionBox("QUESTION_LEAVE", 42);
    EXPECT_TRUE(player._bWindowPause);
    EXPECT_EQ(Lines(box->GetPart(0)), std::vector<std::string>{"Leave"});
    EXPECT_FALSE(box->GetPart(1)->IsEmpty());
    EXPECT_TRUE(box->GetPart(2)->IsEmpty()); // "_3" has text but comes after the empty "_2"
    EXPECT_STREQ(box->_pYes->GetName(), "Yes");
    EXPECT_STREQ(box->_pNo->GetName(), "No");
    // Yes left of the centre, no right of it, both above the bottom.
    EXPECT_LT(box->_pYes->_nX, box->GetX() + 160);
    EXPECT_GT(box->_pNo->_nX, box->GetX() + 160);

    CQZInputEvent enter = Key(13);
    // Sent through the window list and not to the box, because removal is the list's work. The
    // pointer to the box must not be used after this.
    EXPECT_EQ(gpInterface->_Windows.Update(&enter), kHandled);
    EXPECT_TRUE(gpInterface->_Windows.IsEmpty()); // answered 1: the list deleted it
    EXPECT_FALSE(player._bWindowPause);
    // The answer arrives as a posted event. The 42 given to the constructor comes back in it,
    // which tells the receiver which question was answered, and the target is the player's country
    // 12.
    auto* posted = dynamic_cast<CQZQuestionEvent*>(gEventScheduler.Peek());
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->GetType(), 266);
    EXPECT_EQ(posted->GetRecord()->int20, 42);
    EXPECT_EQ(posted->GetTarget(), CQZID(kCountryKind, 12));
    // Peek leaves the event in the queue, so it is taken out here and does not reach a later test.
    gEventScheduler.Erase();
}

TEST_F(MessageBoxTest, APlainBoxClosesByItselfWhenItsTimeIsUp)
{
    // The box counts from the tick at which it is made, so the clock is set first. Its 666 units
    // last 70 ticks each: 666 * 70 = 46620, and one tick earlier it must still stay.
    gpTimer->_nRealTicks = 0;
    auto* box = new CMessageBox("Title", "Some words to show in the box", 666);
    ASSERT_NE(box->_pOK, nullptr);
    EXPECT_EQ(box->GetWidth(), 352);
    gpTimer->_nRealTicks = 46619;
    EXPECT_NE(Tick(*box), kRemoveMe);
    gpTimer->_nRealTicks = 46620;
    EXPECT_EQ(Tick(*box), kRemoveMe);
    // Tick was called directly, so the list has not deleted the box and the test has to.
    delete box;

    // The OK button closes one before its time; a text without a word makes a small box.
    auto* quick = new CMessageBox("", 5);
    EXPECT_EQ(quick->GetHeight(), 64);
    CVideo::pBackBuffer->Fill16Bit(0);
    CWindow::ClearSBuffer();
    quick->Draw(2);
    CQZBtn& ok = *quick->_pOK;
    // The button's middle falls on the middle of the box, give or take the rounding of the halves.
    EXPECT_EQ(ok._nX, quick->GetX() + quick->GetWidth() / 2 - ok.GetWidth() / 2);
    CQZInputEvent enter = Key(13);
    EXPECT_EQ(quick->Update(&enter), kRemoveMe);
    delete quick;
}

TEST_F(MessageBoxTest, APlainBoxRendersItsTextThroughTheOlderList)
{
    CFont* font = Regular();
    const char* text = "one two three four five six seven eight nine ten eleven twelve "
                       "thirteen fourteen fifteen sixteen";
    const int lines = font->GetLineBreaks(text, 300);
    ASSERT_GE(lines, 1);
    CMessageBox box(text, 5);
    // One line more than the text needs is reserved, plus 80 pixels, rounded down to a multiple of
    // 16. Two lines of 14 would give 3 * 14 + 80 = 122, so 112.
    EXPECT_EQ(box.GetHeight(), ((lines + 1) * font->GetCellHeight() + 80) / 16 * 16);
    // The lines' code "%777" draws them in (224, 224, 224).
    int lit = 0;
    for (int y = 0; y < box.GetHeight(); ++y)
        for (int x = 16; x < 316; ++x)
            lit += Pixel(*box.GetSurface(), x, y) == Rgb(224, 224, 224);
    EXPECT_GT(lit, 20);
}

TEST_F(MessageBoxTest, TheConfirmationDialogPerformsItsActionOnce)
{
    CLexer::InitTokens();
    CQZPlayer player;
    // A unit of one division, whose disbanding ends on the military overview.
    auto* unit = new CQZLandUnit();
    unit->Create();
    auto* division = new CLandDivision();
    division->Create();
    division->_pUnit = unit;
    unit->_Divisions.Append(division);
    // The dialog is given no division. It finds the one to disband through this ID on the player.
    player._DisbandDivision = division->GetID();
    auto dialog = std::make_unique<CConfirmDialog>("Disband the army?", 0, &player);
    EXPECT_EQ(dialog->_nX, 1024 / 2 - 160);
    CVideo::pBackBuffer->Fill16Bit(0);
    dialog->Draw(0);
    EXPECT_NE(Back(dialog->_nX + 2, dialog->_nY + 2), 0);
    CQZBtn& ok = *dialog->_pOK;
    // The dialog is 320 wide, centred on a screen of 1024, so 512 - 160 = 352. The OK button is
    // centred at three quarters of that width.
    EXPECT_EQ(ok._nX + ok.GetWidth() / 2, dialog->_nX + 240);
    CQZInputEvent enter = Key(13);
    EXPECT_EQ(dialog->Update(&enter), kRemoveMe);
    dialog.reset();
    // Read after the dialog is gone, so the new state must also outlast its destruction.
    EXPECT_EQ(static_cast<int>(player._nState), 26);
    delete unit;
}

TEST_F(MessageBoxTest, PausingBoxesHoldTheClockOnlyForAPausingType)
{
    CQZGame::_inGame = true;
    CLexer::InitTokens();
    CQZPlayer player;
    auto* box = new CNiceMsgBoxBasePause(10, 0);
    // The sample settings pause for no type.
    EXPECT_FALSE(player._bWindowPause);
    // Stands for a pause held by somebody else. The box took no hold when it was made, so deleting
    // it must leave this flag alone.
    player._bWindowPause = true;
    auto game = std::make_unique<CQZGame>();
    // The game is in place while the box is destroyed, and the global is cleared again before the
    // local owner frees it.
    gpGame = game.get();
    delete box;
    EXPECT_TRUE(player._bWindowPause) << "a box that held nothing releases no other's hold";
    gpGame = nullptr;
    CQZGame::_inGame = false;
}

TEST_F(MessageBoxTest, TheGeneratedArtAndTextsLoad)
{
    for (const char* key : {"DROPDOWN_NO_SELECTION", "DWMLORD", "DWAREYOUSURE1", "DWAREYOUSURE2",
                            "INVAND", "QUESTION_LEAVE_HEADER", "QUESTION_LEAVE_BTN1"})
        EXPECT_STRNE(TextStrings.GetString(key), "UNKNOWN STRING WANTED\n") << key;
    EXPECT_STREQ(TextStrings.GetString("QUESTION_LEAVE_2"), "");
    for (const char* file :
         {"gfx\\interface\\btn_pil_up.bmp", "GFX\\interface\\btn_pil_down_noshadow.bmp",
          "GFX\\interface\\btn_slider_noshadow.bmp", "gfx\\interface\\btn_dropdown_dark.bmp",
          "gfx\\interface\\mincap.bmp", "gfx\\interface\\menu\\scrollbar_bar.bmp",
          "gfx\\map\\shields\\ENG.bmp"}) {
        CSprite sprite(file);
        EXPECT_GT(sprite.GetWidth(), 0) << file;
    }
    CSprite shield("gfx\\map\\shields\\ENG.bmp");
    // The four frames lie side by side, each 24 wide, making 96. This agrees with the frame count
    // checked on the box's shield.
    EXPECT_EQ(shield._pImage->GetWidth(), 4 * 24);
    CPalette* dialogue = CPalette::FindPalette("dialogue.act");
    // Ties the palette file to the colour constant of the generator: entry 10 must hold the window
    // corner's red.
    EXPECT_EQ(dialogue->_Entries[10].r, worldgen::kWindowCorner.r);
}

} // namespace
