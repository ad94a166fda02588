/*
 * Follows events from two sources, host::script::feed and SDL's own queue, through Application's
 * nextEvent and sendEvent to responders and a delegate that write down what reached them as short
 * strings. The run loop tests swap in a manual clock, because timers fire on the polls made by
 * nextEvent and so depend only on how far the test has moved the time. SDL translation is checked
 * on hand-filled SDL_Event records first, then through the real queue once startSdl has been
 * called. Clock, timers and dialog script outlive a single test, so the tests that change them
 * undo it before they end.
 */
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/dialog_widgets.h"
#include "platform/host/run_loop.h"
#include "platform/host/scripted_input.h"
#include "platform/host/sdl_events.h"
#include "platform/host/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using host::Event;
using host::EventType;

namespace {

// Remembers what reached it.
class RecordingView : public host::Responder {
public:
    // Records the typed characters rather than charactersIgnoringModifiers, so the A key with
    // Shift shows as "key down A" and a mix-up of the two fields would be noticed.
    void keyDown(const Event& e) override { seen.push_back("key down " + text(e)); }
    void keyUp(const Event& e) override { seen.push_back("key up " + text(e)); }
    void flagsChanged(const Event&) override { seen.push_back("flags"); }
    void mouseDown(const Event& e) override
    {
        // The click count is kept so that a double click, "mouse down 2", differs from a single
        // one.
        seen.push_back("mouse down " + std::to_string(e.clickCount));
    }
    void mouseUp(const Event&) override { seen.push_back("mouse up"); }
    void rightMouseDown(const Event&) override { seen.push_back("right down"); }
    void scrollWheel(const Event& e) override
    {
        // The cast cuts towards zero: a delta of -1.0 reads "wheel -1", one of 0.5 reads "wheel
        // 0".
        seen.push_back("wheel " + std::to_string(static_cast<int>(e.deltaY)));
    }

    // Narrows UTF-32 text to one byte per character. ASCII passes unchanged and anything from 0x80
    // up becomes a question mark, so 0xE9 gives "?".
    static std::string text(const Event& e)
    {
        std::string out;
        for (char32_t c : e.characters)
            out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }

    std::vector<std::string> seen;
};

class RecordingDelegate : public host::ApplicationDelegate {
public:
    void applicationDidBecomeActive() override { seen.push_back("active"); }
    void applicationWillResignActive() override { seen.push_back("inactive"); }
    void applicationWillHide() override { seen.push_back("will hide"); }
    void applicationDidUnhide() override { seen.push_back("did unhide"); }
    bool applicationQuitRequested() override
    {
        seen.push_back("quit");
        return true;
    }
    // All callbacks share one list, so a comparison checks their order and their number at once;
    // an extra call fails the test just as a lost one does.
    std::vector<std::string> seen;
};

// Builds a key press or release as SDL would deliver it. The modifiers go in as given and are not
// worked out from the key, so a test of Shift has to pass both SDLK_LSHIFT and KMOD_LSHIFT.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                   SDL_Scancode code = SDL_SCANCODE_UNKNOWN)
{
    SDL_Event raw;
    // SDL_Event is a union; clearing all of it leaves no stack garbage in fields that are not set
    // below, such as the window id or the repeat count.
    std::memset(&raw, 0, sizeof raw);
    raw.type = type;
    raw.key.type = type;
    raw.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    raw.key.keysym.sym = sym;
    raw.key.keysym.mod = mod;
    raw.key.keysym.scancode = code;
    return raw;
}

// Starts SDL's event subsystem for each test and shuts it down again, which also empties SDL's
// queue between tests. A failed start is a fatal assertion in SetUp, so the test body is then not
// run.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
    // As a member it is built before SetUp starts SDL and destroyed after TearDown has quit it. It
    // also outlives the locals of a test body, so windows and delegates registered with it must be
    // taken out before the body returns.
    host::Application app;
};

} // namespace

TEST(RunLoop, TimersFireOnPollsAndSkipWhatWasMissed)
{
    // The argument is what each poll costs in milliseconds; with zero the time moves only through
    // advanceMs.
    host::clock::useManual(0.0);
    host::Application app;
    int fired = 0;
    auto timer = std::make_shared<host::RepeatingTimer>(15.0, 15.0, [&] { ++fired; });
    host::RunLoop::main().addTimer(timer);
    Event ignored;
    struct Step {
        double advance;
        int firedAfter;
    };
    // The running times are 10, 15, 29, 30, 130, 132 and 147 ms. The jump of 100 passes several
    // due times but gives a single firing, from 2 to 3; the poll at 132 adds none, and the one at
    // 147 brings the next.
    const Step steps[] = {{10, 0}, {5, 1}, {14, 1}, {1, 2}, {100, 3}, {2, 3}, {15, 4}};
    for (const Step& step : steps) {
        host::clock::advanceMs(step.advance);
        app.nextEvent(ignored);
        EXPECT_EQ(fired, step.firedAfter) << "after " << host::clock::nowMs() << " ms";
    }
    // An invalidated timer must stay silent even when the clock runs far past its next due time:
    // after another 1000 ms the count is still 4.
    timer->invalidate();
    host::clock::advanceMs(1000);
    app.nextEvent(ignored);
    EXPECT_EQ(fired, 4);
    host::clock::useReal();
}

TEST(RunLoop, AThousandGameTicksRunOnTheManualClock)
{
    // Here a poll takes one millisecond, so a pass of 14 ms sleep and one poll makes exactly the
    // 15 ms of the timer's interval.
    host::clock::useManual(1.0);
    host::Application app;
    int ticks = 0;
    auto timer = std::make_shared<host::RepeatingTimer>(15.0, 15.0, [&] { ++ticks; });
    host::RunLoop::main().addTimer(timer);
    Event ignored;
    for (int pass = 0; pass < 1000; ++pass) {
        host::clock::sleepMs(14.0);
        app.nextEvent(ignored); // each poll costs a millisecond
    }
    // 1000 passes of 14 + 1 ms are 15000 ms. For all 1000 ticks to arrive, the poll's own
    // millisecond has to count before the timers are looked at; otherwise the first pass would see
    // 14 ms and the total would end at 999.
    EXPECT_EQ(host::clock::nowMs(), 15000.0);
    EXPECT_EQ(ticks, 1000);
    // The main run loop is shared and the callback refers to a local counter, so the timer must be
    // stopped before this function returns.
    timer->invalidate();
    host::clock::useReal();
}

TEST(Application, TheStandardPathSendsKeysToTheKeyWindowAndMiceToTheirWindow)
{
    host::Application app;
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    host::Window keyWindow(100, 100);
    host::Window other(100, 100);
    RecordingView keyView;
    RecordingView otherView;
    RecordingView firstResponder;
    keyWindow.setContentView(&keyView);
    other.setContentView(&otherView);
    keyWindow.makeKeyAndOrderFront();
    EXPECT_TRUE(keyWindow.isKeyWindow());

    // Keys carry no window and go to the key window, while a mouse event goes to the window named
    // in it, even when that one is not key. Application events pass by both views and end at the
    // delegate.
    host::script::feed({
        host::script::key(true, U'a', U'A', host::kShiftKey),
        host::script::mouse(EventType::LeftMouseDown, 3, 4, 2, 0, &other),
        host::script::mouse(EventType::LeftMouseUp, 3, 4, 1, 0, nullptr), // no window: dropped
        host::script::application(EventType::AppDeactivated),
        host::script::application(EventType::AppActivated),
    });
    Event event;
    // nextEvent returns false once nothing is waiting, which ends the loop; sendEvent does the
    // delivery, so an event that is only fetched reaches no view.
    while (app.nextEvent(event))
        app.sendEvent(event);
    // The whole list is compared, so this also proves that the key window saw none of the mouse
    // events.
    EXPECT_EQ(keyView.seen, std::vector<std::string>{"key down A"});
    EXPECT_EQ(otherView.seen, std::vector<std::string>{"mouse down 2"});
    EXPECT_EQ(delegate.seen, (std::vector<std::string>{"inactive", "active"}));
    EXPECT_TRUE(app.isActive());

    // A first responder takes the keys, the content view keeps the mouse.
    keyWindow.setFirstResponder(&firstResponder);
    host::script::feed(host::script::key(false, U'a', U'a'));
    host::script::feed(host::script::mouse(EventType::RightMouseDown, 1, 1, 1, 0, &keyWindow));
    while (app.nextEvent(event))
        app.sendEvent(event);
    EXPECT_EQ(firstResponder.seen, std::vector<std::string>{"key up a"});
    // Only the last entry is looked at, because the view still holds "key down A" from the first
    // round.
    EXPECT_EQ(keyView.seen.back(), "right down");

    // The second call finds the application already hidden and must not notify the delegate again,
    // so "will hide" is expected once.
    app.hide();
    app.hide();
    host::script::feed(host::script::application(EventType::AppUnhidden));
    while (app.nextEvent(event))
        app.sendEvent(event);
    EXPECT_EQ(delegate.seen,
              (std::vector<std::string>{"inactive", "active", "will hide", "did unhide"}));
}

TEST(Application, PendingMouseButtonsCanBeDropped)
{
    host::Application app;
    host::script::feed({
        host::script::mouse(EventType::LeftMouseDown, 1, 1),
        host::script::key(true, U'x', U'x'),
        host::script::mouse(EventType::RightMouseUp, 1, 1),
        host::script::mouse(EventType::MouseMoved, 9, 8),
    });
    // Takes out button presses and releases of either side that are still waiting. The key and the
    // plain movement stay, in their old order.
    app.discardMouseButtonEvents();
    std::vector<EventType> left;
    Event event;
    while (app.nextEvent(event))
        left.push_back(event.type);
    EXPECT_EQ(left, (std::vector<EventType>{EventType::KeyDown, EventType::MouseMoved}));
    // The pointer position follows the movement event although nothing here calls sendEvent;
    // fetching the events is enough.
    EXPECT_EQ(app.mouseX(), 9.0);
    EXPECT_EQ(app.mouseY(), 8.0);
}

// Each case gives the translator one raw key and, where SDL would send one, the text event
// belonging to it. The translator looks for that text in SDL's queue, so it has to be pushed
// before the call.
TEST_F(SdlEvents, KeysBecomeCharactersAsTheGameViewReadsThem)
{
    struct Case {
        const char* what;
        SDL_Event raw;
        const char* text; // text-input event queued behind it, or null
        EventType type;
        // The character of the key alone, compared with charactersIgnoringModifiers; typed below
        // is what the modifiers and the text event make of it. For Shift and 1 they are U'1' and
        // U'!'.
        char32_t plain;
        char32_t typed;
        uint32_t flags;
    };
    // Without text the typed character falls back on the key: Control with c gives 3, since c is
    // the third letter, and Command with q stays q. F12 is counted from F1, eleven places on. The
    // bytes C3 A9 are UTF-8 for 0xE9, so the accented case shows that text is decoded and not
    // taken byte by byte.
    const Case cases[] = {
        {"letter", keyEvent(SDL_KEYDOWN, SDLK_a), "a", EventType::KeyDown, U'a', U'a', 0},
        {"shifted digit", keyEvent(SDL_KEYDOWN, SDLK_1, KMOD_LSHIFT), "!", EventType::KeyDown, U'1',
         U'!', host::kShiftKey},
        {"release has no text", keyEvent(SDL_KEYUP, SDLK_a), nullptr, EventType::KeyUp, U'a', U'a',
         0},
        {"control letter", keyEvent(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL), nullptr, EventType::KeyDown,
         U'c', 3, host::kControlKey},
        {"return", keyEvent(SDL_KEYDOWN, SDLK_RETURN), "\r", EventType::KeyDown, U'\r', U'\r', 0},
        {"keypad enter", keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), nullptr, EventType::KeyDown, 3, 3,
         host::kNumericPadKey},
        {"backspace sends delete", keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), nullptr,
         EventType::KeyDown, 127, 127, 0},
        {"keypad seven", keyEvent(SDL_KEYDOWN, SDLK_KP_7), "7", EventType::KeyDown, U'7', U'7',
         host::kNumericPadKey},
        {"keypad point", keyEvent(SDL_KEYDOWN, SDLK_KP_PERIOD), ".", EventType::KeyDown, U'.', U'.',
         host::kNumericPadKey},
        {"arrow", keyEvent(SDL_KEYDOWN, SDLK_UP), nullptr, EventType::KeyDown, host::key::kUpArrow,
         host::key::kUpArrow, 0},
        {"F12", keyEvent(SDL_KEYDOWN, SDLK_F12), nullptr, EventType::KeyDown, host::key::kF1 + 11,
         host::key::kF1 + 11, 0},
        {"insert is help", keyEvent(SDL_KEYDOWN, SDLK_INSERT), nullptr, EventType::KeyDown,
         host::key::kHelp, host::key::kHelp, 0},
        {"forward delete", keyEvent(SDL_KEYDOWN, SDLK_DELETE), nullptr, EventType::KeyDown,
         host::key::kDelete, host::key::kDelete, 0},
        {"accented text", keyEvent(SDL_KEYDOWN, SDLK_e), "\xC3\xA9", EventType::KeyDown, U'e', 0xE9,
         0},
        {"command", keyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LGUI), nullptr, EventType::KeyDown, U'q',
         U'q', host::kCommandKey},
    };
    for (const Case& c : cases) {
        if (c.text != nullptr) {
            SDL_Event text;
            std::memset(&text, 0, sizeof text);
            text.type = SDL_TEXTINPUT;
            // One byte less than the array is copied, and the cleared record supplies the
            // terminator.
            std::strncpy(text.text.text, c.text, sizeof text.text.text - 1);
            ASSERT_EQ(SDL_PushEvent(&text), 1);
        }
        Event event;
        ASSERT_TRUE(host::translateSdlEvent(c.raw, event, app)) << c.what;
        EXPECT_EQ(event.type, c.type) << c.what;
        EXPECT_EQ(event.charactersIgnoringModifiers, std::u32string(1, c.plain)) << c.what;
        EXPECT_EQ(event.characters, std::u32string(1, c.typed)) << c.what;
        EXPECT_EQ(event.modifierFlags, c.flags) << c.what;
        // Drops text that the translation did not take, so that it cannot be read as the text of
        // the next case's key.
        SDL_FlushEvent(SDL_TEXTINPUT);
    }

    Event event;
    // The scan code matters only here: Tab is also recognised by keyCode, which the table above
    // does not check.
    EXPECT_TRUE(host::translateSdlEvent(
        keyEvent(SDL_KEYDOWN, SDLK_TAB, KMOD_LGUI, SDL_SCANCODE_TAB), event, app));
    EXPECT_EQ(event.keyCode, host::key::kCodeTab);
    EXPECT_TRUE(
        host::translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), event, app));
    // A modifier key pressed by itself is no key press but a change of flags, carrying the new
    // state.
    EXPECT_EQ(event.type, EventType::FlagsChanged);
    EXPECT_EQ(event.modifierFlags, host::kShiftKey);
    // A key with no counterpart gives false, and the caller has no event to send.
    EXPECT_FALSE(host::translateSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_F13), event, app));
}

TEST_F(SdlEvents, MiceWheelsWindowsAndQuitTranslate)
{
    SDL_Event raw;
    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_MOUSEBUTTONDOWN;
    raw.button.button = SDL_BUTTON_LEFT;
    raw.button.clicks = 2;
    raw.button.x = 40;
    raw.button.y = 30;
    Event event;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::LeftMouseDown);
    EXPECT_EQ(event.clickCount, 2);
    EXPECT_EQ(event.x, 40.0);
    EXPECT_EQ(event.y, 30.0);

    // Clicks and position are left over from the press; only type and button change between these
    // calls.
    raw.type = SDL_MOUSEBUTTONUP;
    raw.button.button = SDL_BUTTON_RIGHT;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::RightMouseUp);
    raw.button.button = SDL_BUTTON_MIDDLE;
    // The middle button has no event type of its own and is refused.
    EXPECT_FALSE(host::translateSdlEvent(raw, event, app));

    // The members of the union overlap, so button data left in the record would be read as motion
    // fields.
    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_MOUSEMOTION;
    // A button held during the motion turns the move into a drag of that button.
    raw.motion.state = SDL_BUTTON_RMASK;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::RightMouseDragged);

    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_MOUSEWHEEL;
    // The whole-number wheel field stays zero, so the result can only come from the precise one.
    // The flipped direction reverses its sign, 1.0 becoming -1.0.
    raw.wheel.preciseY = 1.0f;
    raw.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::ScrollWheel);
    EXPECT_EQ(event.deltaY, -1.0);

    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_WINDOWEVENT;
    raw.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::AppDeactivated);

    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_QUIT;
    ASSERT_TRUE(host::translateSdlEvent(raw, event, app));
    EXPECT_EQ(event.type, EventType::QuitRequested);
}

TEST_F(SdlEvents, SdlsQueueFeedsTheApplicationLikeTheScript)
{
    app.startSdl();
    host::Window window(640, 480);
    RecordingView view;
    window.setContentView(&view);
    window.makeKeyAndOrderFront();
    SDL_Event press = keyEvent(SDL_KEYDOWN, SDLK_z);
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "z");
    // The text follows its press in the queue, as in real typing. The pair yields one key down
    // with "z", not two events.
    SDL_PushEvent(&press);
    SDL_PushEvent(&text);
    host::script::feed(host::script::key(false, U'z', U'z'));
    Event event;
    while (app.nextEvent(event))
        app.sendEvent(event);
    // The scripted release was queued first; SDL's press arrives with the next gathering.
    EXPECT_EQ(view.seen, (std::vector<std::string>{"key up z", "key down z"}));
}

TEST_F(SdlEvents, TheGameWindowsCloseAsksToQuitAndAPanelsCloseDoesNot)
{
    app.startSdl();
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    host::Window game(640, 480);
    // Far from the ids SDL hands out.
    constexpr Uint32 kGameId = 0x7FFF0007, kPanelId = 0x7FFF0008;
    // The id ties raw window events to this window. kPanelId is never registered, so its close
    // finds no game window and must not ask to quit.
    app.registerSdlWindow(kGameId, &game);

    struct Case {
        Uint32 windowId;
        Uint8 what;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {kPanelId, SDL_WINDOWEVENT_CLOSE, {}},
        {kGameId, SDL_WINDOWEVENT_CLOSE, {"quit"}},
        {kGameId, SDL_WINDOWEVENT_HIDDEN, {}},
    };
    for (const Case& c : cases) {
        delegate.seen.clear();
        SDL_Event raw;
        std::memset(&raw, 0, sizeof raw);
        raw.type = SDL_WINDOWEVENT;
        raw.window.windowID = c.windowId;
        raw.window.event = c.what;
        SDL_PushEvent(&raw);
        Event event;
        while (app.nextEvent(event)) {
            // The request names the window it came from, so a handler can tell which one was
            // closed.
            if (event.type == EventType::QuitRequested)
                EXPECT_EQ(event.window, &game);
            app.sendEvent(event);
        }
        // The cast makes the event code print as a number; a Uint8 would be streamed as a
        // character.
        EXPECT_EQ(delegate.seen, c.seen) << c.windowId << " " << int(c.what);
    }
    // The window and the delegate are locals while app belongs to the fixture, so both pointers
    // are withdrawn before they dangle.
    app.registerSdlWindow(kGameId, nullptr);
    app.setDelegate(nullptr);
}

TEST_F(SdlEvents, APanelsCloseEndsThatPanelAlone)
{
    app.startSdl();
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    host::Window game(640, 480);
    constexpr Uint32 kGameId = 0x7FFF0007; // far from the ids SDL hands out
    app.registerSdlWindow(kGameId, &game);

    host::DialogPanel panel("Panel", 200, 100);
    // Zero is SDL's mark for no window. The close event below is addressed by this id, so without
    // a real one the test could not go on.
    ASSERT_NE(panel.windowID(), 0u) << SDL_GetError();
    std::vector<std::string> pressed;
    host::DialogPanel::Control button;
    button.kind = host::DialogPanel::Control::Button;
    button.title = "OK";
    button.action = [&] {
        pressed.push_back("ok");
        panel.stopModal();
    };
    panel.add(button);
    button.title = "Cancel";
    button.action = [&] {
        pressed.push_back("cancel");
        panel.stopModal();
    };
    // The value returned by add identifies the control, and runModal takes it as the one a close
    // should press.
    const int cancel = panel.add(button);
    bool sent = false;
    host::DialogPanel::setScript([&](host::DialogPanel& shown) {
        // Makes sure the close is pushed once, however often the script is called during the modal
        // run.
        if (sent)
            return;
        sent = true;
        SDL_Event raw;
        std::memset(&raw, 0, sizeof raw);
        raw.type = SDL_WINDOWEVENT;
        raw.window.windowID = shown.windowID();
        raw.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&raw);
    });
    // Returns because the close runs the Cancel action, which calls stopModal; "ok" in the list
    // would mean the wrong control was pressed.
    panel.runModal(cancel);
    // The script refers to the local sent, so it must not stay installed after this test.
    host::DialogPanel::setScript(nullptr);
    EXPECT_EQ(pressed, std::vector<std::string>{"cancel"});

    // Nothing of the close is left for the application.
    SDL_Event raw;
    std::memset(&raw, 0, sizeof raw);
    raw.type = SDL_WINDOWEVENT;
    raw.window.windowID = panel.windowID();
    raw.window.event = SDL_WINDOWEVENT_CLOSE;
    // A second close, now outside the modal run, goes through the application's own loop. The
    // panel's id is not the game's, so the delegate must hear nothing.
    SDL_PushEvent(&raw);
    Event event;
    while (app.nextEvent(event))
        app.sendEvent(event);
    EXPECT_EQ(delegate.seen, std::vector<std::string>{});
    app.registerSdlWindow(kGameId, nullptr);
    app.setDelegate(nullptr);
}
