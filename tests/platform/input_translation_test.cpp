/*
 * Feeds host events straight into a GameOpenGLView and compares the window messages it puts in
 * gWindowMessageQ, number by number. Each check calls drain, which copies and empties that shared
 * queue under its mutex, so an expectation covers just the messages since the previous drain. The
 * view remembers held modifiers and buttons between calls, which makes the order of the calls
 * within a test part of what is tested. The last test needs no view and checks the static code
 * tables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/event.h"
#include "platform/shell/game_view.h"
#include "platform/win32/message_queue.h"

using namespace Windows;

namespace {

// Holds the parts of a message that tests compare; the window handle is left out because drain
// checks it for each message.
struct Msg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Msg&) const = default;
};

std::vector<Msg> drain()
{
    std::vector<Msg> out;
    std::lock_guard<std::mutex> lock(gQueueMutex);
    for (const tagMSG& m : gWindowMessageQ) {
        EXPECT_EQ(m.hwnd, gameViewHandle());
        out.push_back({m.message, m.wParam, m.lParam});
    }
    gWindowMessageQ.clear();
    return out;
}

// Takes the key's plain and typed character separately, one of each; key events with several
// characters are not built here.
host::Event key(host::EventType type, char32_t plain, char32_t typed, uint32_t flags = 0)
{
    host::Event e;
    e.type = type;
    e.charactersIgnoringModifiers = std::u32string(1, plain);
    e.characters = std::u32string(1, typed);
    e.modifierFlags = flags;
    return e;
}

class InputTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setBounds(640, 480);
        // Replaces the query for the modifiers held right now, so a key pressed on the real
        // keyboard cannot change a result.
        view.currentModifierFlags = [] { return 0u; };
        // The queue is global and may hold messages from an earlier test or from setBounds.
        drain();
    }
    GameOpenGLView view;
};

} // namespace

TEST_F(InputTranslation, KeysBecomeCharacterAndKeyMessages)
{
    struct Case {
        const char* name;
        char32_t plain, typed;
        uint32_t flags;
        std::vector<Msg> down;
        std::vector<Msg> up;
    };
    // A key that types sends 258 with the character and then 256 with the key code: 97 and 65 for
    // the letter a. Arrows and F5 send only the key message, and F13 sends nothing. The keypad
    // flag changes the code, so 7 gives 103 and the point gives 46 as character but 110 as key.
    const std::vector<Case> cases = {
        {"letter", U'a', U'a', 0, {{258, 97, 0}, {256, 65, 0}}, {{257, 65, 0}}},
        {"arrow", 0xF700, 0xF700, 0, {{256, 38, 0}}, {{257, 38, 0}}},
        {"F5", 0xF708, 0xF708, 0, {{256, 116, 0}}, {{257, 116, 0}}},
        {"enter", 3, 3, 0, {{258, 13, 0}, {256, 13, 0}}, {{257, 13, 0}}},
        {"delete", 127, 127, 0, {{258, 8, 0}, {256, 8, 0}}, {{257, 8, 0}}},
        {"keypad 7",
         U'7',
         U'7',
         host::kNumericPadKey,
         {{258, 103, 0}, {256, 103, 0}},
         {{257, 103, 0}}},
        {"keypad .",
         U'.',
         U'.',
         host::kNumericPadKey,
         {{258, 46, 0}, {256, 110, 0}},
         {{257, 110, 0}}},
        {"F13", 0xF710, 0xF710, 0, {}, {}},
        {"backslash", U'\\', U'\\', 0, {{258, 92, 0}, {256, 220, 0}}, {{257, 220, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.keyDown(key(host::EventType::KeyDown, c.plain, c.typed, c.flags));
        EXPECT_EQ(drain(), c.down);
        view.keyUp(key(host::EventType::KeyUp, c.plain, c.typed, c.flags));
        EXPECT_EQ(drain(), c.up);
    }
}

TEST_F(InputTranslation, ModifiersAreReportedBeforeTheKey)
{
    view.keyDown(key(host::EventType::KeyDown, U'!', U'!', host::kShiftKey));
    // Shift was never reported by itself, so the key press has to bring its message, 16, ahead of
    // the key's own 33. The character still comes first.
    EXPECT_EQ(drain(), (std::vector<Msg>{{258, 33, 0}, {256, 16, 0}, {256, 33, 0}}));
    host::Event option;
    option.type = host::EventType::FlagsChanged;
    option.modifierFlags = host::kOptionKey;
    view.flagsChanged(option);
    option.modifierFlags = 0;
    view.flagsChanged(option);
    // The view compares the new flags with those it remembers: Option without Shift releases 16
    // and presses 18, and empty flags then release 18.
    EXPECT_EQ(drain(), (std::vector<Msg>{{257, 16, 0}, {256, 18, 0}, {257, 18, 0}}));
}

TEST_F(InputTranslation, WheelTurnBecomesWheelMessage)
{
    host::Event wheel;
    wheel.type = host::EventType::ScrollWheel;
    wheel.x = 30;
    wheel.y = 40;
    wheel.deltaY = 1.0;
    view.scrollWheel(wheel);
    wheel.deltaY = -2.0;
    view.scrollWheel(wheel);
    // Positions are packed with x in the low and y in the high 16 bits.
    const LPARAM at = 30 | (40 << 16);
    // One unit of turn counts 20 in the high word. Two units the other way are -40, which as 16
    // bits is 0x10000 - 40 = 0xFFD8.
    EXPECT_EQ(drain(), (std::vector<Msg>{{522, 20u << 16, at}, {522, 0xFFD8u << 16, at}}));
}

TEST_F(InputTranslation, ControlClickIsARightClick)
{
    host::Event down;
    down.type = host::EventType::LeftMouseDown;
    down.x = 10;
    down.y = 20;
    down.clickCount = 1;
    down.modifierFlags = host::kControlKey;
    view.mouseDown(down);
    auto msgs = drain();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[1], (Msg{516, 2, 10 | (20 << 16)}));
    host::Event move;
    move.type = host::EventType::MouseMoved;
    view.mouseMoved(move);
    // The move carries no button itself; the 2 comes from the right button that the view holds as
    // pressed since the control click.
    EXPECT_EQ(drain().back().wParam, 2u);
    host::Event up = down;
    up.type = host::EventType::LeftMouseUp;
    view.mouseUp(up);
    // The release must match the press, so it ends the right button too and the button state goes
    // back to 0.
    EXPECT_EQ(drain().back(), (Msg{517, 0, 10 | (20 << 16)}));
    view.mouseMoved(move);
    EXPECT_EQ(drain().back().wParam, 0u);
    // A double click.
    down.modifierFlags = 0;
    down.clickCount = 2;
    view.mouseDown(down);
    EXPECT_EQ(drain().back().message, 515u);
}

TEST_F(InputTranslation, PointerOutsideTheGameReportsTheCentre)
{
    // No key window: the pointer update reports the centre of the view.
    view.updateMouseTo(5, 5, false);
    // The given 5, 5 is ignored: half of 640 by 480 is 320, 240.
    EXPECT_EQ(drain(), (std::vector<Msg>{{512, 0, 320 | (240 << 16)}}));
    EXPECT_FALSE(view.ownMouse());
}

TEST(DirectInputCodes, TablesGiveTheScanCodes)
{
    using V = GameOpenGLView;
    EXPECT_EQ(V::DInputScanCodeFromUnicode(U'a', false), 30);
    EXPECT_EQ(V::DInputScanCodeFromUnicode(U'Z', false), 44);
    EXPECT_EQ(V::DInputScanCodeFromUnicode(U'0', false), 11);
    // The flag tells the two zeros apart: the same character gives 11 without it and 82 with it.
    EXPECT_EQ(V::DInputScanCodeFromUnicode(U'0', true), 82);
    EXPECT_EQ(V::DInputScanCodeFromUnicode(0xF70E, false), 87);
    EXPECT_EQ(V::DInputScanCodeFromUnicode(0xF705, false), 60);
    // A character that is in no table gives 0.
    EXPECT_EQ(V::DInputScanCodeFromUnicode(0x263A, false), 0);
    EXPECT_EQ(V::convertModifiers(host::kShiftKey | host::kCommandKey), 5);
}
