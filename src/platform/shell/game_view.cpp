/*
 * Turns host mouse, wheel and key events into Windows messages and decides whether the game owns
 * the pointer. Motion and left-button handlers pass through updateMouseTo, which settles
 * ownership, the system cursor and a WM_MOUSEMOVE. Key handlers pass through handleKey, which
 * brings the modifiers up to date before the key. A repeating timer calls watchMouse, which feeds
 * polled state into the same paths, so changes that brought no event are still noticed.
 * viewDidMoveToWindow starts that timer, and ownership also needs setBounds, since a view without
 * size contains no point.
 */
#include "platform/shell/game_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/host/application.h"
#include "platform/host/run_loop.h"
#include "platform/host/window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_queue.h"

namespace {

using Windows::UINT;

constexpr char32_t kFunctionFirst = 0xF700;
constexpr char32_t kFunctionLast = 0xF7FF;

bool isFunctionKey(char32_t c)
{
    return c >= kFunctionFirst && c <= kFunctionLast;
}

// Key character to Windows key code; anything not here stays itself.
char32_t keyCodeFor(char32_t k)
{
    switch (k) {
    case 3:
        return 13;
    // The backslash key's own code: as a character (92) it would be no key the game knows.
    case U'\\':
        return 220;
    case 127:
        return 8;
    case 0xF700:
        return 38;
    case 0xF701:
        return 40;
    case 0xF702:
        return 37;
    case 0xF703:
        return 39;
    case 0xF727:
    case 0xF746:
        return 45;
    case 0xF728:
        return 46;
    case 0xF729:
        return 36;
    case 0xF72B:
        return 35;
    case 0xF72C:
        return 33;
    case 0xF72D:
        return 34;
    default:
        break;
    }
    // Twelve characters in a row map to twelve codes in a row: 0xF704 gives 112 and 0xF70F gives
    // 123. Higher ones without a case, such as 0xF710, come back unchanged, and handleKey then
    // posts no key message for them.
    if (k >= 0xF704 && k <= 0xF70F)
        return 112 + (k - 0xF704);
    return k;
}

Windows::LPARAM position(double x, double y)
{
    // Negative coordinates become 0 first, because converting a negative double to an unsigned
    // integer is undefined. Fractions are cut off: (400.7, 300) gives 300 * 65536 + 400 =
    // 19661200.
    const uint32_t px = static_cast<uint32_t>(std::max(x, 0.0));
    const uint32_t py = static_cast<uint32_t>(std::max(y, 0.0));
    return static_cast<Windows::LPARAM>((px & 0xFFFF) | ((py & 0xFFFF) << 16));
}

void post(UINT message, uint32_t wParam, Windows::LPARAM lParam)
{
    Windows::addWindowMessage(Windows::gameViewHandle(), message, wParam, lParam);
}

uint32_t sdlModifierFlags()
{
    const SDL_Keymod m = SDL_GetModState();
    uint32_t f = 0;
    if (m & KMOD_SHIFT)
        f |= host::kShiftKey;
    if (m & KMOD_CTRL)
        f |= host::kControlKey;
    if (m & KMOD_ALT)
        f |= host::kOptionKey;
    if (m & KMOD_GUI)
        f |= host::kCommandKey;
    if (m & KMOD_CAPS)
        f |= host::kCapsLockKey;
    return f;
}

} // namespace

GameOpenGLView::GameOpenGLView()
{
    currentModifierFlags = [] { return SDL_WasInit(SDL_INIT_VIDEO) ? sdlModifierFlags() : 0u; };
    // Answers false unless the application places the mouse in this view's window; watchMouse then
    // hands the pointer back to the system.
    currentMouseLocation = [this](double& x, double& y) {
        host::Application* app = host::Application::shared();
        if (!app || !mWindow || app->mouseWindow() != mWindow)
            return false;
        x = app->mouseX();
        y = app->mouseY();
        return true;
    };
}

GameOpenGLView::~GameOpenGLView()
{
    // The timer callback captures this, so it must be stopped before the view goes away.
    if (mMouseTimer)
        mMouseTimer->invalidate();
}

void GameOpenGLView::viewDidMoveToWindow(host::Window* window)
{
    mWindow = window;
    mHardwareMouse = true;
    mWantVisible = true;
    mCurCursor = nullptr;
    mOwnMouse = false;
    mWasRightClick = false;
    mIsLeftDown = mIsRightDown = false;
    mSystemMouseVisible = true;
    mWinMsgKnownModifierKeys = 0;
    // Every system this runs on has large cursors.
    mBigMouse = true;
    // A second move to a window would otherwise leave the earlier timer running beside the new
    // one.
    if (mMouseTimer)
        mMouseTimer->invalidate();
    mMouseTimer = std::make_shared<host::RepeatingTimer>(0.0, 1000.0, [this] { watchMouse(); });
    host::RunLoop::main().addTimer(mMouseTimer);
}

void GameOpenGLView::showSystemCursor(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    // Recorded even when SDL video is not up, so the flag follows the last request.
    mSystemMouseVisible = show;
}

void GameOpenGLView::setCursorVisible(bool visible)
{
    mWantVisible = visible;
    // Applies the wish at once: (0, 0) lies inside a view of any size, so ownership rests on the
    // frontmost and key window tests.
    updateMouseTo(0.0, 0.0, false);
}

void GameOpenGLView::setCursor(const void* cursor)
{
    if (cursor != mCurCursor) {
        std::lock_guard<std::mutex> lock(mMouseLock);
        mCurCursor = cursor;
    }
    // Runs after the lock above is released, since updateMouseTo takes the same non-recursive
    // mutex and would deadlock.
    watchMouse();
}

// Ownership needs the game frontmost, the window key and the point inside the view; x equal to the
// width is already outside. While the pointer is not owned, the game is told the centre: an 800 by
// 600 view reports (400, 300). The system cursor is touched just when the wanted state differs
// from the recorded one. The third argument is ignored.
void GameOpenGLView::updateMouseTo(double x, double y, bool)
{
    double px, py;
    {
        std::lock_guard<std::mutex> lock(mMouseLock);
        mOwnMouse = false;
        const bool key = mWindow && mWindow->isKeyWindow();
        px = mWidth / 2.0;
        py = mHeight / 2.0;
        if (Korva::gIsGameFrontmost && key && x >= 0.0 && y >= 0.0 && x < mWidth && y < mHeight) {
            mOwnMouse = true;
            px = x;
            py = y;
        }
        if (!mOwnMouse) {
            if (!mSystemMouseVisible)
                showSystemCursor(true); // with the arrow cursor
        } else if (mHardwareMouse) {
            if (mWantVisible && !mSystemMouseVisible)
                showSystemCursor(true);
            else if (!mWantVisible && mSystemMouseVisible)
                showSystemCursor(false);
        } else if (mSystemMouseVisible) {
            showSystemCursor(false);
        }
    }
    const uint32_t buttons = (mIsLeftDown ? 1u : 0u) | (mIsRightDown ? 2u : 0u);
    post(Windows::WM_MOUSEMOVE, buttons, position(px, py));
}

void GameOpenGLView::watchMouse()
{
    // (-1, -1) fails the range test in updateMouseTo, so an unknown position counts as outside.
    double x = -1.0, y = -1.0;
    if (!currentMouseLocation || !currentMouseLocation(x, y))
        x = y = -1.0;
    updateMouseTo(x, y, false);
    if (currentModifierFlags)
        addWindowMessageForModifiers(currentModifierFlags());
}

void GameOpenGLView::mouseMoved(const host::Event& e)
{
    updateMouseTo(e.x, e.y, false);
}
void GameOpenGLView::mouseDragged(const host::Event& e)
{
    updateMouseTo(e.x, e.y, false);
}
void GameOpenGLView::rightMouseDragged(const host::Event& e)
{
    updateMouseTo(e.x, e.y, false);
}

// A Control click is sent as a right click. mWasRightClick remembers that choice, so mouseUp
// releases the same button even if Control was let go in between.
void GameOpenGLView::mouseDown(const host::Event& e)
{
    updateMouseTo(e.x, e.y, false);
    if (e.modifierFlags & host::kControlKey) {
        mWasRightClick = true;
        mIsLeftDown = false;
        mIsRightDown = true;
        post(e.clickCount >= 2 ? Windows::WM_RBUTTONDBLCLK : Windows::WM_RBUTTONDOWN, 2,
             position(e.x, e.y));
    } else {
        mWasRightClick = false;
        mIsLeftDown = true;
        mIsRightDown = false;
        post(e.clickCount >= 2 ? Windows::WM_LBUTTONDBLCLK : Windows::WM_LBUTTONDOWN, 1,
             position(e.x, e.y));
    }
}

void GameOpenGLView::mouseUp(const host::Event& e)
{
    updateMouseTo(e.x, e.y, false);
    if (mWasRightClick) {
        mIsRightDown = false;
        post(Windows::WM_RBUTTONUP, 0, position(e.x, e.y));
    } else {
        mIsLeftDown = false;
        post(Windows::WM_LBUTTONUP, 0, position(e.x, e.y));
    }
    mWasRightClick = false;
}

void GameOpenGLView::rightMouseDown(const host::Event& e)
{
    mIsRightDown = true;
    post(Windows::WM_RBUTTONDOWN, 2, position(e.x, e.y));
}

void GameOpenGLView::rightMouseUp(const host::Event& e)
{
    mIsRightDown = false;
    post(Windows::WM_RBUTTONUP, 0, position(e.x, e.y));
}

void GameOpenGLView::scrollWheel(const host::Event& e)
{
    // The signed amount sits in the high word: a deltaY of -1 gives -20, stored as 0xFFEC, so
    // wParam is 0xFFEC0000.
    const int amount = static_cast<int>(e.deltaY * 20.0);
    const uint32_t wParam = static_cast<uint32_t>(static_cast<uint16_t>(amount)) << 16;
    post(Windows::WM_MOUSEWHEEL, wParam, position(e.x, e.y));
}

void GameOpenGLView::keyDown(const host::Event& e)
{
    for (size_t i = 0; i < e.charactersIgnoringModifiers.size(); ++i) {
        // A key that types nothing at this position (a dead key) types its own character.
        const char32_t k = e.charactersIgnoringModifiers[i];
        const char32_t t = i < e.characters.size() ? e.characters[i] : k;
        handleKey(k, t, true, e.modifierFlags);
    }
}

void GameOpenGLView::keyUp(const host::Event& e)
{
    for (size_t i = 0; i < e.charactersIgnoringModifiers.size(); ++i) {
        const char32_t k = e.charactersIgnoringModifiers[i];
        const char32_t t = i < e.characters.size() ? e.characters[i] : k;
        handleKey(k, t, false, e.modifierFlags);
    }
}

void GameOpenGLView::flagsChanged(const host::Event& e)
{
    addWindowMessageForModifiers(e.modifierFlags);
}

// Sends typed text and key separately, text first: pressing a gives WM_CHAR 97, then WM_KEYDOWN
// 65, as letter key codes use capitals. A release sends no WM_CHAR.
void GameOpenGLView::handleKey(char32_t k, char32_t t, bool down, uint32_t flags)
{
    const bool numPad = (flags & host::kNumericPadKey) != 0;
    if (down) {
        char32_t c = t;
        if (c == 3)
            c = 13;
        else if (c == 127)
            c = 8;
        if (numPad && c >= U'0' && c <= U'9')
            c = 96 + (c - U'0');
        if (c != 0 && !isFunctionKey(c))
            post(Windows::WM_CHAR, static_cast<uint32_t>(c), 0);
    }
    char32_t v = keyCodeFor(k);
    // Number pad digits have codes of their own: 7 there is 96 + 7 = 103, while 7 in the main row
    // stays 55.
    if (numPad) {
        if (k == U'.')
            v = 110;
        else if (k >= U'0' && k <= U'9')
            v = 96 + (k - U'0');
    }
    if (k >= U'a' && k <= U'z')
        v = k - U'a' + U'A';
    if (!isFunctionKey(v)) {
        // Modifiers go first, so the game sees Control down before the key it modifies.
        addWindowMessageForModifiers(flags);
        post(down ? Windows::WM_KEYDOWN : Windows::WM_KEYUP, static_cast<uint32_t>(v), 0);
    }
}

// Posts just the differences from the last known set, so a repeated call with the same flags sends
// nothing. If Shift was known and now Control alone is held, it posts WM_KEYDOWN 17, then WM_KEYUP
// 16. Command and Caps Lock have no entry and cause no message.
void GameOpenGLView::addWindowMessageForModifiers(uint32_t flags)
{
    struct Modifier {
        uint32_t flag;
        uint32_t code;
    };
    static const Modifier order[] = {
        {host::kControlKey, 17}, {host::kShiftKey, 16}, {host::kOptionKey, 18}};
    for (const Modifier& m : order) {
        const bool now = flags & m.flag, before = mWinMsgKnownModifierKeys & m.flag;
        if (now && !before)
            post(Windows::WM_KEYDOWN, m.code, 0);
        else if (!now && before)
            post(Windows::WM_KEYUP, m.code, 0);
    }
    mWinMsgKnownModifierKeys = flags;
}

int GameOpenGLView::convertModifiers(uint32_t flags)
{
    int r = 0;
    if (flags & host::kCommandKey)
        r |= 1;
    if (flags & host::kControlKey)
        r |= 2;
    if (flags & host::kShiftKey)
        r |= 4;
    if (flags & host::kOptionKey)
        r |= 8;
    return r;
}

// Looks up by character, so both cases of a letter share a code: a and A give 30. The pad flag
// affects digits alone: 7 gives 8 in the main row and 71 on the pad. A character without a code
// gives 0.
int GameOpenGLView::DInputScanCodeFromUnicode(char32_t c, bool wasNumPad)
{
    static const uint8_t kNormal[128] = {
        0,  0,  0,  0,  0,  0,  0,  0,  0,  15, 0,  0,  0,  28, 0,  0,  // 0-15
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  // 16-31
        57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51, 12, 52, 53, // ' ' to '/'
        11, 2,  3,  4,  5,  6,  7,  8,  9,  10, 39, 39, 51, 13, 52, 53, // '0' to '?'
        3,  30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, // '@' to 'O'
        25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, 26, 43, 27, 7,  12, // 'P' to '_'
        41, 30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, // '`' to 'o'
        25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, 26, 43, 27, 41, 14, // 'p' to 127
    };
    if (c < 128) {
        if (wasNumPad && c >= U'0' && c <= U'9') {
            static const uint8_t kPad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
            return kPad[c - U'0'];
        }
        return kNormal[c];
    }
    switch (c) {
    case 0xF700:
        return 200;
    case 0xF701:
        return 208;
    case 0xF702:
        return 203;
    case 0xF703:
        return 205;
    case 0xF70E:
        return 87;
    case 0xF70F:
        return 88;
    case 0xF727:
    case 0xF746:
        return 210;
    case 0xF728:
        return 211;
    case 0xF729:
        return 199;
    case 0xF72B:
        return 207;
    case 0xF72C:
        return 201;
    case 0xF72D:
        return 209;
    default:
        break;
    }
    // Ten keys run in sequence, from 0xF704 as 59 to 0xF70D as 68; the next two leave the sequence
    // and have their own cases above.
    if (c >= 0xF704 && c <= 0xF70D)
        return 59 + int(c - 0xF704);
    return 0;
}
