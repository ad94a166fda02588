/*
 * Exercises the Win32-style message queue and the window, cursor and message box calls that go
 * with it. Messages go in through PostMessageA or PostQuitMessage and are read back with
 * PeekMessageA, GetMessageA or a whole game tick, whose dispatched messages testgame records. The
 * queue, the quit flag, the window object and the frontmost flag are globals, so the fixture
 * resets them around the tests. Tests that need a real window build it with openWindow and skip
 * when there is no video.
 */
#include "platform/host/application.h"
#include "platform/host/display_modes.h"
#include "platform/host/scripted_input.h"
#include "platform/host/window.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_view.h"
#include "platform/shell/game_window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_dispatch.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/window_calls.h"

#include "test_game.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace Windows;

namespace {

HWND handle(intptr_t value)
{
    return reinterpret_cast<HWND>(value);
}

class MessageQueue : public ::testing::Test {
protected:
    // Both the queue and the quit flag must be reset: a leftover message would be read as this
    // test's first one, and a leftover flag would make the first GetMessageA answer false.
    void SetUp() override
    {
        clearWindowMessages();
        gQuitRaised = false;
        testgame::reset();
    }
    void TearDown() override
    {
        clearWindowMessages();
        gQuitRaised = false;
        // CreateWindowExA refuses a second window object, so this one has to go before the next
        // test. Deleting null does nothing, which covers tests without a window. The destructor is
        // relied on to reset gLastWind, as the ShowCursor test deletes the object itself and may
        // skip before making another.
        delete gLastWind;
        // The pointer test sets this to false; left so, later pointer reads would answer the
        // window centre.
        Korva::gIsGameFrontmost = true;
        host::script::clearAlertAnswers();
    }

    // Creates the window object and builds its window, as the game's first display mode does.
    static bool openWindow(int width, int height)
    {
        // Video is started only when it is not already running, so repeated calls do not pile up
        // SDL's subsystem count. A false answer lets the caller skip its test.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // Has to come before openOnAdapter, which is called on the wrapper object made here. The
        // returned handle is not needed.
        CreateWindowExA(0, "c", "w", 0, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
        return Korva::getGameWindowWrapper()->openOnAdapter(host::mainDisplayID(), width, height,
                                                            32, false);
    }

    // Collects message numbers until GetMessageA answers false, which happens on an empty queue
    // but also once after a quit. With the quit still unanswered, this returns an empty list and
    // leaves the messages queued; the next call gets them, WM_QUIT included.
    static std::vector<UINT> drain()
    {
        std::vector<UINT> got;
        tagMSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0))
            got.push_back(msg.message);
        return got;
    }
};

} // namespace

TEST_F(MessageQueue, PeekRemovesOnlyWithExactlyTheRemoveFlag)
{
    PostMessageA(handle(-4), WM_KEYDOWN, 65, 0);
    PostMessageA(handle(-4), WM_KEYUP, 65, 0);
    struct Case {
        UINT flags;
        bool removes;
    };
    // The removing case stands last because the others must all find the same WM_KEYDOWN in front
    // with both messages queued. PM_REMOVE | PM_NOYIELD does not remove, so the flags are compared
    // as a whole value and not tested bit by bit.
    const Case cases[] = {{PM_NOREMOVE, false},
                          {PM_REMOVE | PM_NOYIELD, false},
                          {PM_NOYIELD, false},
                          {PM_REMOVE, true}};
    for (const Case& c : cases) {
        tagMSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, c.flags));
        EXPECT_EQ(msg.message, WM_KEYDOWN);
        EXPECT_EQ(gWindowMessageQ.size(), c.removes ? 1u : 2u) << c.flags;
        if (c.removes)
            break;
    }
    // With no structure to fill, the call still tells whether a message is waiting.
    EXPECT_TRUE(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(drain(), std::vector<UINT>{WM_KEYUP});
    tagMSG untouched{};
    // The marker 99 shows that a peek at an empty queue leaves the caller's structure alone.
    untouched.message = 99;
    EXPECT_FALSE(PeekMessageA(&untouched, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(untouched.message, 99u);
}

TEST_F(MessageQueue, MessagesKeepTheirFieldsWithTimeAndPointZero)
{
    // Mouse messages pack y into the high 16 bits and x into the low ones: y 200 and x 100 give
    // 13107300.
    PostMessageA(handle(-4), WM_LBUTTONDOWN, 1, (200 << 16) | 100);
    tagMSG msg;
    // Filled with non-zero bytes, so the zeros expected in time and pt must have been written by
    // GetMessageA.
    std::memset(&msg, 0xAB, sizeof msg);
    ASSERT_TRUE(GetMessageA(&msg, handle(-9), 600, 700)); // filters are ignored
    EXPECT_EQ(msg.hwnd, handle(-4));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.lParam, (200 << 16) | 100);
    EXPECT_EQ(msg.time, 0u);
    EXPECT_EQ(msg.pt.x, 0);
    EXPECT_EQ(msg.pt.y, 0);
}

TEST_F(MessageQueue, QuitAnswersFalseOnceThenTheOlderMessagesFollow)
{
    EXPECT_FALSE(GetMessageA(nullptr, nullptr, 0, 0)); // empty: at once
    PostMessageA(nullptr, WM_CHAR, 97, 0);
    PostMessageA(nullptr, WM_KEYUP, 65, 0);
    PostQuitMessage(3);
    tagMSG msg{};
    // The false answer uses up the quit flag but takes nothing from the queue: WM_CHAR, WM_KEYUP
    // and the WM_QUIT behind them make the three messages counted next.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(gWindowMessageQ.size(), 3u);
    EXPECT_EQ(drain(), (std::vector<UINT>{WM_CHAR, WM_KEYUP, WM_QUIT}));
}

TEST_F(MessageQueue, TheGamesTickDispatchesInOrderAndTheQuitMessageEndsThePump)
{
    PostMessageA(handle(-4), WM_KEYDOWN, 65, 0);
    PostMessageA(handle(-4), WM_CHAR, 97, 0);
    PostMessageA(handle(-4), WM_DESTROY, 0, 0); // the window procedure answers with a quit
    PostMessageA(handle(-4), WM_KEYUP, 65, 0);
    testgame::script().quitAfterTick = 0;
    // Dispatching WM_DESTROY raises the quit, so the pump stops after three messages. WM_KEYUP was
    // queued before that quit and therefore stays ahead of WM_QUIT.
    EXPECT_FALSE(gameMainTick());
    std::vector<UINT> seen;
    for (const tagMSG& msg : testgame::dispatched())
        seen.push_back(msg.message);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_DESTROY}));
    EXPECT_EQ(testgame::dispatched()[1].wParam, 97u);
    EXPECT_EQ(testgame::shutdowns(), 1);
    // What was behind the destroy message waits for the next pump, then the quit message.
    EXPECT_EQ(drain(), (std::vector<UINT>{WM_KEYUP, WM_QUIT}));
}

TEST_F(MessageQueue, DispatchAnswersTheWindowProceduresResult)
{
    tagMSG msg{};
    msg.hwnd = handle(-4);
    msg.message = WM_MOUSEWHEEL;
    // The wheel distance sits in the high word of wParam, and the window procedure must receive it
    // unshifted.
    msg.wParam = 20u << 16;
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    ASSERT_EQ(testgame::dispatched().size(), 1u);
    EXPECT_EQ(testgame::dispatched()[0].wParam, 20u << 16);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
    EXPECT_EQ(TranslateMessage(&msg), 0);
}

TEST_F(MessageQueue, AnyThreadMayPost)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> posters;
    // Each thread posts under its own message number, 1024 to 1027, which lets the reader sort the
    // mixed stream back into one list per thread. The number i in wParam records the posting
    // order.
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                PostMessageA(handle(-4), static_cast<UINT>(1024 + t), static_cast<WPARAM>(i), 0);
        });
    // The main thread reads while they post.
    std::vector<std::vector<WPARAM>> got(kThreads);
    size_t total = 0;
    while (total < kThreads * kEach) {
        tagMSG msg;
        // GetMessageA does not wait: false here only means the queue is empty for the moment, so
        // the loop asks again until all 4 * 2000 = 8000 messages have arrived.
        if (!GetMessageA(&msg, nullptr, 0, 0))
            continue;
        got[msg.message - 1024].push_back(msg.wParam);
        ++total;
    }
    for (std::thread& poster : posters)
        poster.join();
    for (const std::vector<WPARAM>& one : got) {
        ASSERT_EQ(one.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(one[i], static_cast<WPARAM>(i)); // each thread's order is kept
    }
}

TEST_F(MessageQueue, OneWindowObjectBehindTheOneWindowHandle)
{
    WNDCLASSEXA windowClass{};
    EXPECT_EQ(RegisterClassExA(&windowClass), 1);
    // The class list holds the caller's pointer itself, not a copy of the structure.
    EXPECT_EQ(gWindowClasses.back(), &windowClass);
    HWND first = CreateWindowExA(0, "c", "Meridane", 0, 10, 10, 800, 600, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(first, nullptr);
    // The handle is the wrapper object's address under another type, so casting it back must give
    // the same object.
    EXPECT_EQ(reinterpret_cast<BasicHWNDImpOBJC*>(first), Korva::getGameWindowWrapper());
    EXPECT_EQ(Korva::getGameWindowWrapper()->getName(), "Meridane");
    EXPECT_EQ(CreateWindowExA(0, "c", "again", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);

    // Starts with non-zero values so that the zeros below must have been written. Until the window
    // is built the rectangle is the requested size at the origin; the requested position 10, 10 is
    // not reported.
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(GetWindowRect(first, &rect), TRUE);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);

    EXPECT_EQ(GetDesktopWindow(), handle(-5));
    EXPECT_EQ(ShowWindow(first, 1), 0);
    EXPECT_EQ(UpdateWindow(first), 0);
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_EQ(DefWindowProcA(first, 1, 2, 3), 0);
    EXPECT_EQ(GetSystemMetrics(0), 0);
    EXPECT_EQ(UnregisterClassA("c", nullptr), 0);
}

TEST_F(MessageQueue, OnceBuiltTheWindowRectIsTheWindowsFrame)
{
    if (!openWindow(1024, 768))
        GTEST_SKIP() << "no video: " << SDL_GetError();
    const host::Rect frame = Korva::getGameWindowWrapper()->getWindow()->frame();
    RECT rect{};
    // The null handle does not matter, as there is only one window to ask about. Its position is
    // compared with the host frame because only the size was requested.
    EXPECT_EQ(GetWindowRect(nullptr, &rect), TRUE);
    EXPECT_EQ(rect.left, static_cast<LONG>(frame.x));
    EXPECT_EQ(rect.top, static_cast<LONG>(frame.y));
    EXPECT_EQ(rect.right - rect.left, 1024);
    EXPECT_EQ(rect.bottom - rect.top, 768);
}

TEST_F(MessageQueue, ThePointerIsTheWindowCentreWhileTheGameIsInTheBackground)
{
    host::Application app;
    CreateWindowExA(0, "c", "w", 0, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
    host::script::feed(host::script::mouse(host::EventType::MouseMoved, 300.7, 200.2));
    POINT point{};
    EXPECT_EQ(GetCursorPos(&point), TRUE);
    // The fraction is dropped, not rounded: 300.7 becomes 300.
    EXPECT_EQ(point.x, 300);
    EXPECT_EQ(point.y, 200);
    Korva::gIsGameFrontmost = false;
    GetCursorPos(&point);
    // In the background the real pointer position is ignored and half the window size is answered:
    // 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(point.x, 512);
    EXPECT_EQ(point.y, 384);
    EXPECT_EQ(SetCursorPos(5, 5), 0);
}

TEST_F(MessageQueue, ShowCursorSetsTheViewsWishAndAnswersZero)
{
    EXPECT_EQ(ShowCursor(FALSE), 0); // no window object: nothing to do
    CreateWindowExA(0, "c", "w", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(ShowCursor(FALSE), 0); // nor without its view
    // openWindow creates a window object of its own, which would be refused while this one exists.
    delete gLastWind;
    if (!openWindow(640, 480))
        GTEST_SKIP() << "no video: " << SDL_GetError();
    GameOpenGLView& view = *Korva::getGameWindowWrapper()->getTheView();
    EXPECT_EQ(ShowCursor(FALSE), 0);
    EXPECT_FALSE(view.cursorVisible());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(view.cursorVisible());
}

TEST_F(MessageQueue, MessageBoxesChooseButtonsByTheirKind)
{
    // Here pressed is the index of the button the scripted user chooses, counted from 0, and
    // answer is the Win32 result expected for it. Extra bits such as 0x30 do not change the
    // buttons, while an unsupported kind, a panel that fails and an index past the last button all
    // answer 0.
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        int pressed;
        int answer;
    };
    const std::vector<Case> cases = {
        {MB_OK, {"OK"}, 0, IDOK},
        {MB_OK | MB_ICONSTOP, {"OK"}, 0, IDOK},
        {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, 0, IDYES},
        {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, 1, IDNO},
        {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, 2, IDCANCEL},
        {MB_YESNO, {"Yes", "No"}, 1, IDNO},
        {MB_YESNO | 0x30, {"Yes", "No"}, 0, IDYES},
        {1, {"unsupported"}, 0, 0},
        {MB_OK, {"OK"}, -1, 0}, // the panel could not be shown
        {MB_YESNO, {"Yes", "No"}, 5, 0},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before MessageBoxA is called, since the call returns only
        // once the alert is answered.
        host::script::answerNextAlert(c.pressed);
        // The text contains %d to show that it reaches the alert as written and is not treated as
        // a format.
        EXPECT_EQ(MessageBoxA(nullptr, "Error Creating Window! %d", "Meridane", c.type), c.answer)
            << c.type;
        EXPECT_EQ(host::script::lastAlert().buttons, c.buttons);
        EXPECT_EQ(host::script::lastAlert().message, "Error Creating Window! %d");
        EXPECT_EQ(host::script::lastAlert().title, "Meridane");
    }
}

TEST_F(MessageQueue, AMessageBoxPutsBackTheGamesCursorWish)
{
    if (!openWindow(640, 480))
        GTEST_SKIP() << "no video: " << SDL_GetError();
    GameOpenGLView& view = *Korva::getGameWindowWrapper()->getTheView();
    // The wish is set to hidden first, so a box that left the cursor showing afterwards would be
    // noticed. Null text and title are accepted too.
    view.setCursorVisible(false);
    host::script::answerNextAlert(0);
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(host::script::lastAlert().message, "");
    EXPECT_FALSE(view.cursorVisible());
}
