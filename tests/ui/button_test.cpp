/*
 * Tests single buttons and then one whole click. Most tests build a button on the stack, make it
 * the current one with Last, and feed it mouse, key and timer events whose times come from
 * gpTimer. Text buttons are compared pixel by pixel, since they share drawn tiles. The last test
 * takes a click the long way: host event, window message, input event, interface, button and at
 * last the shown frame.
 */
#include "ui_fixture.h"

#include "engine/game.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "platform/host/application.h"
#include "platform/host/frame_tap.h"
#include "platform/host/scripted_input.h"
#include "platform/shell/game_sub_window.h"
#include "platform/win32/message_queue.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "worldgen/ui_files.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ButtonTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitFiles("."));
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        TextStrings.Init(0);
        InitFonts();
        // A new clock for each test; the repeat times are read from its ticks.
        gpTimer = new CQZTimer(15);
    }

    // Goes to the button last put in Last, so a test must set that before its first Send or Tick.
    static CQZReturnType Send(CQZEvtType type, int x, int y, int value = 0)
    {
        CQZInputEvent event(type, value, 0, CPoint(x, y));
        return Last()->Update(&event);
    }
    static CQZReturnType Tick()
    {
        ++gpTimer->_nRealTicks;
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        return Last()->Update(&tick);
    }
    // Returns a reference, so that a test can assign to it. The pointer is static and not owned:
    // it outlives the test's button and has to be set anew in the next test.
    static CQZBtn*& Last()
    {
        static CQZBtn* button = nullptr;
        return button;
    }
};

TEST_F(ButtonTest, AHeldButtonRepeatsAfterEightTicksThenFourThenTwo)
{
    CQZBtn button(40, 10, 16);
    button._bRectangleHit = true;
    button.MoveTo(10, 10);
    Last() = &button;
    CInput::_isLeftButton = true;
    std::vector<int> repeats;
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOWN, 12, 12), kHandled);
    EXPECT_TRUE(button.isDown());
    // The press itself counts as the first repeat, at tick 0.
    if (button._bRepeat)
        repeats.push_back(gpTimer->_nRealTicks);
    for (int i = 0; i < 21; ++i) {
        Tick();
        if (button._bRepeat)
            repeats.push_back(gpTimer->_nRealTicks);
    }
    // The waits are whole ticks between two repeats: eight put the next on tick 9, four more on
    // 14, and then two each time on 17 and 20. The next would be 23, after the loop's 21 ticks.
    EXPECT_EQ(repeats, (std::vector<int>{0, 9, 14, 17, 20}));
    // Let go: the next tick brings it up.
    CInput::_isLeftButton = false;
    EXPECT_EQ(Send(CQZEVT_MOUSELBUP, 12, 12), kHandled);
    // The release only marks the button as pressed; it comes up on the tick after, so the mark can
    // be read in between.
    EXPECT_TRUE(button._bPressed);
    Tick();
    EXPECT_TRUE(button.isUp());
}

TEST_F(ButtonTest, HotKeysHiddenAndDisabledButtons)
{
    CQZBtn plus(40, 10, 16);
    plus._nHotKey = '+';
    Last() = &plus;
    // A '+' hot key also answers to '=', but not the other way round.
    EXPECT_EQ(Send(CQZEVT_KEYUP, 0, 0, '='), kHandled);
    EXPECT_TRUE(plus._bPressed);
    CQZBtn equals(40, 10, 16);
    equals._nHotKey = '=';
    Last() = &equals;
    EXPECT_EQ(Send(CQZEVT_KEYUP, 0, 0, '+'), kNotHandled);
    EXPECT_FALSE(equals._bPressed);

    CQZBtn hidden(40, 10, 16);
    hidden._bRectangleHit = true;
    hidden.MoveTo(-1000, -1000);
    Last() = &hidden;
    // (-995, -995) lies inside the parked button's rectangle. The press is taken but does not put
    // the button down, and a move there is not taken at all.
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOWN, -995, -995), kHandled);
    EXPECT_TRUE(hidden.isUp());
    EXPECT_EQ(Send(CQZEVT_MOUSEMOVE, -995, -995), kNotHandled);

    CQZBtn disabled(40, 10, 16);
    disabled._nHotKey = 'x';
    disabled.Disable();
    Last() = &disabled;
    EXPECT_EQ(Send(CQZEVT_KEYUP, 0, 0, 'x'), kNotHandled);
    // Frame 3 is the last of the four, the disabled look.
    EXPECT_EQ(disabled._nCurrentFrame, 3);

    CQZBtn toggle(40, 10, 16);
    toggle._bReleaseOnMouseUp = false;
    toggle.Down();
    toggle.Disable();
    // A button that does not come up on release keeps its down state through Disable.
    EXPECT_TRUE(toggle.isDown());
}

TEST_F(ButtonTest, TextButtonsAreCutToTheirBuffer)
{
    const std::string text(400, 'w');
    CQZGenericButton button(text.c_str(), &BoldFont, 100);
    // 400 letters are cut to kMaxText, and the width asked for holds whatever the text's length.
    EXPECT_EQ(std::string(button.GetName()).size(), size_t(CQZGenericButton::kMaxText));
    EXPECT_EQ(button.GetWidth(), 100);
}

// Text buttons share their drawn tiles by set, count and width: whatever was built before, a
// button shows what one built first shows.
TEST_F(ButtonTest, TextButtonsLookAlikeWhateverWasBuiltBefore)
{
    auto pixels = [](CQZGenericButton& button) {
        std::vector<uint16_t> all;
        CImage& image = *button._pImage;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                all.push_back(Pixel(image, x, y));
        return all;
    };
    struct Case {
        const char* text;
        CFont* font;
        int width;
    };
    // The same text comes in two fonts and at widths one pixel apart, so tiles kept under too
    // coarse a key would show up as a difference.
    const Case cases[] = {{"Accept", &BoldFont, 0},  {"Accept", &BoldFont, 120},
                          {"Decline", &BoldFont, 0}, {"A much longer label", &BoldFont, 0},
                          {"Accept", &LargeFont, 0}, {"Accept", &BoldFont, 121}};
    std::vector<std::vector<uint16_t>> first;
    for (const Case& c : cases) {
        // Drops the shared tiles before each button, so each picture recorded here is that of a
        // button built first.
        CQZGenericButton::DeInitSprites();
        CQZGenericButton button(c.text, c.font, c.width);
        first.push_back(pixels(button));
    }
    // Now every strip is known, in the reverse order, and once more.
    for (int round = 0; round < 2; ++round)
        for (size_t i = std::size(cases); i-- > 0;) {
            // The tiles now stay from button to button. The index runs down from 5 to 0, so each
            // strip meets others drawn before it than in the first loop.
            CQZGenericButton button(cases[i].text, cases[i].font, cases[i].width);
            EXPECT_EQ(pixels(button), first[i]) << cases[i].text << " " << cases[i].width;
        }
}

// The window procedure's part for the mouse: button messages become input events.
void DispatchMouseMessages()
{
    Windows::tagMSG msg;
    // Empties the queue; messages other than the two below are taken out and dropped.
    while (Windows::PeekMessageA(&msg, nullptr, 0, 0, Windows::PM_REMOVE)) {
        // The low 16 bits are x and the next 16 are y: 209 * 65536 + 338 is the point (338, 209).
        const CPoint at(int(msg.lParam & 0xFFFF), int((msg.lParam >> 16) & 0xFFFF));
        if (msg.message == Windows::WM_LBUTTONDOWN) {
            // The state is set before the event is posted, so it already holds when the button
            // gets the event.
            CInput::_isLeftButton = true;
            PostInputEvent(new CQZInputEvent(CQZEVT_MOUSELBDOWN, 0, 0, at));
        } else if (msg.message == Windows::WM_LBUTTONUP) {
            CInput::_isLeftButton = false;
            PostInputEvent(new CQZInputEvent(CQZEVT_MOUSELBUP, 0, 0, at));
        }
    }
}

TEST_F(ButtonTest, AnOKButtonIsPressedByAClickThroughTheInterfaceAndByReturn)
{
    auto* ok = new CQZOKButton;
    EXPECT_EQ(ok->GetWidth(), 76);
    EXPECT_STREQ(ok->GetName(), "OK");
    EXPECT_EQ(ok->_nHotKey, 13);
    ok->MoveTo(300, 200);
    gpInterface = new CInterface;
    gpInterface->AddButton(ok);
    CQZGame::_inGame = true;

    host::Application app;
    // Half of the width of 76 and 9 down, a point well inside the button.
    host::script::feed(host::script::mouse(host::EventType::LeftMouseDown, 300 + 38, 200 + 9, 1, 0,
                                           gLastWind->getGameWindow()));
    host::Event event;
    // Each stage must run before the next has anything to read: the host events become window
    // messages, those become input events, and ProcessInput hands them to the button.
    while (app.nextEvent(event))
        app.sendEvent(event);
    DispatchMouseMessages();
    gEventScheduler.ProcessInput();
    EXPECT_TRUE(ok->isDown());

    // The frame shows the down look: the down tile's colour left of the text.
    CVideo::pBackBuffer->Fill16Bit(0);
    ok->Draw(0);
    // The tap is on for this one update, so lastFrame is the frame with the button in it.
    host::frameTap::setOn(true);
    CVideo::Update();
    host::frameTap::setOn(false);
    const worldgen::Rgb down = worldgen::ScreenPalette()[worldgen::kLookColours[2]];
    // A shown pixel has red in its top byte, then green, then blue.
    const uint32_t shown = host::frameTap::lastFrame().at(300 + 8, 200 + 4);
    // The screen is 16-bit, with five bits for red, so 255 may come back as 248: up to 7 is lost,
    // hence the tolerance of 8.
    EXPECT_NEAR(int(shown >> 24), down.r, 8);
    EXPECT_NEAR(int((shown >> 16) & 0xFF), down.g, 8);
    EXPECT_NEAR(int((shown >> 8) & 0xFF), down.b, 8);

    // Return presses it too.
    ok->Up();
    // Key 13 is the button's hot key. Up was called first, so being down afterwards is the work of
    // the key.
    CQZInputEvent key(CQZEVT_KEYUP, 13, 0, CPoint());
    EXPECT_EQ(gpInterface->HandleInput(&key), kHandled);
    EXPECT_TRUE(ok->_bPressed);
    EXPECT_TRUE(ok->isDown());
    // The flag is global and would carry over into later tests.
    CQZGame::_inGame = false;
}

} // namespace
