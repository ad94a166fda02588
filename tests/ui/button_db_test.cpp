/*
 * Reads button scripts into a CQZButtonDB and checks the buttons that come out: their kinds, hot
 * keys, up lists and their answers to mouse and timer events. The database creates the buttons and
 * enters them in gpInterface, and deleting it takes them out again, which several tests count.
 * Events go straight to a button's Update, so the tests set the mouse state and the clock by hand.
 * The last test lets the parser's fatal errors out as exceptions.
 */
#include "ui_fixture.h"

#include "engine/log.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "infowin/button_handler.h"
#include "script/lexer.h"
#include "ui/button_db.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "script/new_text.h"
#include "worldgen/ui_files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Keeps the ids in the order of the calls, so a test can check both how often and for which
// button. Buttons point to it, so the tests delete the database while the handler still lives.
class CCountingHandler : public CButtonHandler {
public:
    void HandleButtonPressed(int id) override { pressed.push_back(id); }
    std::vector<int> pressed;
};

class ButtonDBTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        // The files must be there before the strings and fonts are read from them, and the timer,
        // the interface and the lexer's tokens before a script is read.
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        TextStrings.Init(0);
        InitFonts();
        gpTimer = new CQZTimer(15);
        gpInterface = new CInterface;
        CLexer::InitTokens();
        std::filesystem::create_directories("gfx/interface/button area");
        // Four frames of 40 x 10.
        Write8("gfx/interface/button area/btn.bmp", 160, 10, std::vector<uint8_t>(1600, 5));
    }

    // Writes the script over the last one and parses it. The caller owns the result and deletes
    // it.
    static CQZButtonDB* Read(const std::string& script)
    {
        std::filesystem::create_directories("db");
        // The stream is a temporary and closes at the end of this statement, so the whole script
        // is on disk before the parser opens it.
        std::ofstream("db/buttons.txt", std::ios::binary) << script;
        return new CQZButtonDB("db\\buttons.txt");
    }

    static CQZReturnType Send(CQZBtn* button, CQZEvtType type, int x, int y)
    {
        // The event lives on the stack for this one call and bypasses the interface, so the result
        // is the button's own answer.
        CQZInputEvent event(type, 0, 0, CPoint(x, y));
        return button->Update(&event);
    }

    static void Tick(CQZBtn* button)
    {
        // The clock moves before the event, so the button sees the new time while it handles the
        // tick.
        ++gpTimer->_nRealTicks;
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        button->Update(&tick);
    }

    static std::vector<int> List(CQZInterfaceBaseBtn* button)
    {
        std::vector<int> ids;
        for (int id : button->_UpList)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(ButtonDBTest, TheGeneratedScriptGivesTheSampleWorldsButtons)
{
    CQZButtonDB db("db\\buttons.txt");
    for (int id : {0, 1, 2, 3, 4, 17, 19, 20, 21, 22, 23, 24, 27})
        EXPECT_NE(db.GetButton(id), nullptr) << id;
    EXPECT_TRUE(db.GetButton(0)->IsLighted());
    EXPECT_TRUE(db.GetButton(17)->IsGeneric());
    EXPECT_NE(dynamic_cast<CQZInterfaceHoldButton*>(db.GetButton(3)), nullptr);
    EXPECT_EQ(db.GetButton(27)->_nHotKey, 'p');
    // The map modes put each other up: each list holds the rest of 20 to 24 without the button
    // itself.
    EXPECT_EQ(List(db.GetButton(21)), (std::vector<int>{20, 22, 23, 24}));
    EXPECT_EQ(List(db.GetButton(20)), (std::vector<int>{21, 22, 23, 24}));
    EXPECT_GT(db.GetButton(27)->GetWidth(), 0);
    EXPECT_STREQ(db.GetButton(27)->_szUpper, "Pause");
}

// A button's hot key the player's own key handling also takes opens two things at once: F1 is the
// standings, F11 the screenshot, Home, Page Up and Down, "*", "/", Tab and the digits move, pause,
// chat and recall groups.
TEST_F(ButtonDBTest, TheGeneratedScriptLeavesThePlayersOwnKeysFree)
{
    CQZButtonDB db("db\\buttons.txt");
    std::vector<int> taken = {255, 266, 267, 16, 260, 261, '*', '/'};
    for (int digit = '0'; digit <= '9'; ++digit)
        taken.push_back(digit);
    // Ids without a button in the script answer null and are passed over.
    for (int id = 0; id < 34; ++id)
        if (CQZInterfaceBaseBtn* button = db.GetButton(id); button != nullptr)
            for (int key : taken)
                EXPECT_NE(button->_nHotKey, key) << "button " << id;
    EXPECT_EQ(db.GetButton(19)->_nHotKey, 254);
}

// Seven blocks with a known id make seven buttons, and the last block makes none. Commas in an up
// list may be left out, the case of an id does not matter, and the unknown name in an up list is
// dropped, which leaves button 21 with 20 and 22.
const char* const kScript =
    "press = { id = BUTTON_MAPMODE_POLITICAL background = btn.bmp shortcut = F5\n"
    "          up = { BUTTON_MAPMODE_NORMAL, BUTTON_MAPMODE_D } }\n"
    "press = { id = BUTTON_MAPMODE_NORMAL background = btn.bmp shortcut = p\n"
    "          up = { BUTTON_MAPMODE_POLITICAL BUTTON_MAPMODE_D NOT_A_BUTTON } }\n"
    "press = { id = BUTTON_MAPMODE_D background = btn.bmp shortcut = esc }\n"
    "press = { id = BUTTON_VIEW_STATISTICS background = btn.bmp upper = \"\" }\n"
    "hold = { id = button_exit_veldra background = btn.bmp }\n"
    "generic = { id = BUTTON_GAME_SETTING bitmap = OK }\n"
    "lighted = { id = BUTTON_STATES }\n"
    "press = { id = NO_SUCH_BUTTON }\n";

TEST_F(ButtonDBTest, TheScriptGivesButtonsOfFourKindsWithHotKeysAndUpLists)
{
    CQZButtonDB* db = Read(kScript);
    EXPECT_EQ(ButtonIdOf("BUTTON_EXIT_VELDRA"), 18);
    EXPECT_EQ(ButtonIdOf("button_exit_veldra"), 18);
    EXPECT_EQ(ButtonIdOf("BUTTON_NONE"), -1);
    ASSERT_NE(db->GetButton(20), nullptr);
    // Function keys and esc have codes of their own, 251 for F5 and 14 for esc, while a letter is
    // its character: 'p' is 112.
    EXPECT_EQ(db->GetButton(20)->_nHotKey, 251);
    EXPECT_EQ(db->GetButton(21)->_nHotKey, 112);
    EXPECT_EQ(db->GetButton(22)->_nHotKey, 14);
    EXPECT_EQ(List(db->GetButton(20)), (std::vector<int>{21, 22}));
    EXPECT_EQ(List(db->GetButton(21)), (std::vector<int>{20, 22}));
    EXPECT_NE(dynamic_cast<CQZInterfaceHoldButton*>(db->GetButton(18)), nullptr);
    EXPECT_TRUE(db->GetButton(17)->IsGeneric());
    EXPECT_TRUE(db->GetButton(0)->IsLighted());
    EXPECT_FALSE(db->GetButton(20)->IsGeneric() || db->GetButton(20)->IsLighted());
    // The picture is 160 wide and holds four frames, so a button is 160 / 4 = 40 wide.
    EXPECT_EQ(db->GetButton(20)->GetWidth(), 40);
    // Every button starts parked; the block without a known id left nothing behind.
    EXPECT_EQ(db->GetButton(20)->GetPosition().x, -1000);
    EXPECT_EQ(gpInterface->_Buttons.GetSize(), 7);
    EXPECT_EQ(db->GetButton(5), nullptr);
    // Neither id has a button here, and both calls must do nothing.
    db->Enable(5);
    db->Hide(40);
    delete db;
    EXPECT_EQ(gpInterface->_Buttons.GetSize(), 0);
}

TEST_F(ButtonDBTest, AHeldButtonCallsItsHandlerByTheHoldCountAndOnceMoreOnRelease)
{
    CQZButtonDB* db = Read(kScript);
    CCountingHandler handler;
    CQZInterfaceBaseBtn* hold = db->GetButton(18);
    hold->_pHandler = &handler;
    hold->MoveTo(100, 100);
    // No window procedure runs here, so the state of the mouse button is set by hand to match the
    // event.
    CInput::_isLeftButton = true;
    EXPECT_EQ(Send(hold, CQZEVT_MOUSELBDOWN, 105, 105), kHandled);
    std::vector<size_t> calls;
    for (int tick = 1; tick <= 20; ++tick) {
        Tick(hold);
        calls.push_back(handler.pressed.size());
    }
    // Nothing for six ticks, then one call a tick from 7 to 13, which makes 7, then two a tick
    // from 14 to 20: 7 + 14 = 21. The release adds one.
    EXPECT_EQ(calls[5], 0u);  // tick 6
    EXPECT_EQ(calls[6], 1u);  // tick 7
    EXPECT_EQ(calls[12], 7u); // tick 13
    EXPECT_EQ(calls[13], 9u); // tick 14
    EXPECT_EQ(handler.pressed.size(), 21u);
    CInput::_isLeftButton = false;
    EXPECT_EQ(Send(hold, CQZEVT_MOUSELBUP, 105, 105), kHandled);
    EXPECT_EQ(handler.pressed.size(), 22u);
    EXPECT_EQ(handler.pressed.back(), 18);
    EXPECT_TRUE(hold->isUp());
    delete db;
}

TEST_F(ButtonDBTest, AReleaseOutsideLeavesTheButtonDownAndTheNextClickOnlyPutsItUp)
{
    CQZButtonDB* db = Read(kScript);
    CCountingHandler handler;
    CQZInterfaceBaseBtn* button = db->GetButton(19);
    button->_pHandler = &handler;
    button->MoveTo(100, 100);
    Send(button, CQZEVT_MOUSELBDOWN, 105, 105);
    // The button does not take a release outside itself and stays down, even over the next tick.
    EXPECT_EQ(Send(button, CQZEVT_MOUSELBUP, 300, 300), kNotHandled);
    Tick(button);
    EXPECT_TRUE(button->isDown());
    Send(button, CQZEVT_MOUSELBDOWN, 105, 105);
    Send(button, CQZEVT_MOUSELBUP, 105, 105);
    EXPECT_TRUE(button->isUp());
    // Neither the release outside nor the click that put the button up has called the handler.
    EXPECT_TRUE(handler.pressed.empty());

    // A press with an up list stays down and puts its group up.
    CQZInterfaceBaseBtn* political = db->GetButton(20);
    CQZInterfaceBaseBtn* normal = db->GetButton(21);
    political->_pHandler = &handler;
    political->MoveTo(200, 100);
    // Put down first, so that finding it up afterwards shows the work of the other button's up
    // list.
    normal->Down();
    Send(political, CQZEVT_MOUSELBDOWN, 205, 105);
    Send(political, CQZEVT_MOUSELBUP, 205, 105);
    EXPECT_TRUE(political->isDown());
    EXPECT_TRUE(normal->isUp());
    EXPECT_EQ(handler.pressed, std::vector<int>{20});
    delete db;
}

TEST_F(ButtonDBTest, ASecondBlockOfAnIdReplacesTheFirstButtonEverywhere)
{
    CQZButtonDB* db = Read("press = { id = BUTTON_PAUSE background = btn.bmp shortcut = a }\n"
                           "press = { id = BUTTON_PAUSE background = btn.bmp shortcut = b }\n");
    EXPECT_EQ(db->GetButton(27)->_nHotKey, 'b');
    EXPECT_EQ(gpInterface->_Buttons.GetSize(), 1);
    // At (10, 10) the 40 x 10 button covers the click at (15, 15) below, so one left in the
    // interface after the delete would be reached.
    db->GetButton(27)->MoveTo(10, 10);
    delete db;
    EXPECT_EQ(gpInterface->_Buttons.GetSize(), 0);
    // Nothing of either button is left for a click to reach.
    CQZInputEvent click(CQZEVT_MOUSELBUP, 0, 0, CPoint(15, 15));
    gpInterface->_Buttons.Update(&click);
}

} // namespace

namespace {

// A type of its own, so the catch below takes the parser's stop and nothing else. The text is
// copied because the handler only gets a pointer.
struct ParseStop {
    std::string message;
};

[[noreturn]] void ThrowStop(const char* message)
{
    throw ParseStop{message};
}

TEST_F(ButtonDBTest, AFaultyScriptStopsWithTheParsersMessageAndLeavesNoButton)
{
    // An unknown block word, a missing brace, an unknown field, the file's end inside a block and
    // inside an up list, and a brace within an up list.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"button = { id = BUTTON_STATES }", "(Unexpected field)"},
        {"press = BUTTON_STATES\n", "(No Left Curly)"},
        {"press = { id = BUTTON_STATES colour = red }", "(InterfaceButton : Unexpected Field)"},
        {"press = { id = BUTTON_STATES", "(Unexpected end of file)"},
        {"press = { id = BUTTON_STATES up = { BUTTON_COUNTRY", "(Unexpected end of file)"},
        {"press = { up = { { } } }", "(InterfaceButton : Unexpected Field)"},
    };
    const FatalHandler previous = SetFatalHandler(ThrowStop);
    for (const auto& c : cases) {
        try {
            // The error leaves through the constructor, so the delete is reached only when no
            // error came. A half-built object's destructor does not run, yet the buttons made so
            // far must still leave the interface, which the size check shows.
            delete Read(c.script);
            ADD_FAILURE() << c.script;
        } catch (const ParseStop& stop) {
            EXPECT_NE(stop.message.find(c.error), std::string::npos) << stop.message;
        }
        EXPECT_EQ(gpInterface->_Buttons.GetSize(), 0) << c.script;
    }
    // Puts the earlier handler back, so that a fatal error in a later test does not throw
    // ParseStop.
    SetFatalHandler(previous);
}

} // namespace
