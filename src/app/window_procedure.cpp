// The main window's procedure. Alone in its file: the shell's tests bring their own.

#include "app/frame.h"
#include "app/start_up.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "platform/shell/game_hooks.h"
#include "platform/win32/window_calls.h"
#include "ui/input.h"
#include "ui/video.h"

#include <cstdint>

namespace {

using namespace Windows;

// These four are Win32 message numbers in decimal; 534, for example, is 0x216, WM_MOVING.
constexpr UINT kMoving = 534;
constexpr UINT kActivateApp = 28;
constexpr UINT kSysKeyUp = 261;
constexpr UINT kMciNotify = 953;

// The low 16 bits are x and the next 16 are y: 0x00640032 gives x 50 and y 100.
CPoint PointOf(LPARAM lParam)
{
    const auto bits = static_cast<uint32_t>(lParam);
    return CPoint(static_cast<int>(bits & 0xFFFF), static_cast<int>((bits >> 16) & 0xFFFF));
}

// The event is allocated here and handed to PostInputEvent; this function does not free it.
void PostButton(CQZEvtType type, WPARAM wParam, LPARAM lParam)
{
    PostInputEvent(new CQZInputEvent(type, 0, static_cast<int>(wParam), PointOf(lParam)));
}

// The mouse range starts at WM_LBUTTONDOWN, one above WM_MOUSEMOVE, so moves are not counted as
// input and reach DefWindowProcA.
bool IsInputMessage(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case kSysKeyUp:
    case WM_CHAR:
        return true;
    default:
        return message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL;
    }
}

bool IsMouseMessage(UINT message)
{
    return message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL;
}

// The early tests come before the switch so that shutdown and activation work even without a
// timer, while input is dropped.
LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool topLevel)
{
    if (message == WM_DESTROY || message == WM_QUIT) {
        // Inside a pass something else may still be using what ShutDown frees: the next pass
        // shuts down.
        if (!topLevel) {
            // Once shutdown has run, a late message must not ask for it again.
            if (!isShutDown)
                gShutDownPending = true;
            return 0;
        }
        ShutDownOnce();
        return 0;
    }
    if (message == kActivateApp) {
        isActive = static_cast<int>(wParam);
        if (gpTimer != nullptr) {
            if (wParam != 0) {
                gpTimer->RestartTimer();
                CVideo::RestoreFront();
            } else {
                // The clock stands still while another program is in front, and RestartTimer sets
                // it going on return.
                gpTimer->_bRunning = false;
            }
        }
        return 0;
    }
    if (message == kMoving) {
        RECT rect{};
        // Asks for the window's actual rectangle instead of using the one carried by the message.
        GetWindowRect(MainWindowsHwnd, &rect);
        CRect area(rect.left, rect.top, rect.right, rect.bottom);
        CVideo::SetWindowRect(&area);
        return 0;
    }
    if (message == kMciNotify)
        return 0;
    if (IsInputMessage(message)) {
        if (gpTimer == nullptr)
            return 0;
        // While _isMiddle is set, clicks and the wheel are dropped but keys pass, because a key
        // release is what clears the flag below.
        if (IsMouseMessage(message) && CInput::_isMiddle)
            return 0;
    }
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        CInput::SetSpecialKeys(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_KEYUP:
    case kSysKeyUp:
        // The released key goes where SetUpKeys reads it: a Shift left held turned F12 into
        // another key, and the console never closed.
        CInput::SetUpKeys(static_cast<int>(lParam), static_cast<int>(wParam));
        if (CInput::_isMiddle)
            CInput::_isMiddle = false;
        return 0;
    case WM_CHAR:
        CInput::GenerateKeyboardEvent(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        // The flag changes before the event is posted, so whoever handles the event sees the new
        // button state.
        CInput::_isLeftButton = true;
        PostButton(CQZEVT_MOUSELBDOWN, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        CInput::_isLeftButton = false;
        PostButton(CQZEVT_MOUSELBUP, wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        PostButton(CQZEVT_MOUSELBDOUBLECLICK, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        CInput::_isRightButton = true;
        PostButton(CQZEVT_MOUSERBDOWN, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        CInput::_isRightButton = false;
        PostButton(CQZEVT_MOUSERBUP, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL: {
        // The wheel movement is the signed upper half of wParam: 0x0078 is 120 and gives 1, 0xFF88
        // is -120 and gives -1. The size of the movement is dropped.
        const auto delta = static_cast<int16_t>((static_cast<uint32_t>(wParam) >> 16) & 0xFFFF);
        const int direction = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
        CPoint point = PointOf(lParam);
        // Windows reports wheel positions in screen coordinates, unlike button positions, so the
        // clipper's corner is subtracted: x 500 with left 200 becomes 300.
        point.x -= CVideo::FrontClipper.left;
        point.y -= CVideo::FrontClipper.top;
        PostInputEvent(
            new CQZInputEvent(CQZEVT_MOUSEWHEEL, direction, static_cast<int>(wParam), point));
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

// The flag is cleared while Handle runs and then restored. If Handle pumps messages, a nested
// WM_DESTROY sees false and only sets gShutDownPending, so nothing is freed under the outer call.
LRESULT MessageHandlingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the pass's own message step is top level; a pump inside this handler is not.
    const bool topLevel = gTopLevelDispatch;
    gTopLevelDispatch = false;
    const LRESULT result = Handle(hwnd, message, wParam, lParam, topLevel);
    gTopLevelDispatch = topLevel;
    return result;
}
