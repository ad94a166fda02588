/*
 * Maps the game's window, cursor and message box calls onto the one game window object. Most calls
 * reach it through Korva::getGameWindowWrapper and ignore the handle they are given, and several
 * only return a fixed value. MessageBoxA changes the window mode and the cursor for the time of
 * the alert and puts both back before it answers.
 */
#include "platform/win32/window_calls.h"

#include "platform/host/alert.h"
#include "platform/host/application.h"
#include "platform/host/window.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_view.h"
#include "platform/shell/game_window.h"
#include "platform/shell/game_wrapper_strings.h"
#include "platform/shell/shell_services.h"

#include <string>

namespace Windows {

std::vector<const WNDCLASSEXA*> gWindowClasses;

namespace {

// Uses the real window's frame when there is one; before that, only the size held by the wrapper
// is known and the position keeps its default.
host::Rect frameOf(BasicHWNDImpOBJC* wrapper)
{
    if (wrapper == nullptr)
        return host::Rect();
    if (host::Window* window = wrapper->getWindow())
        return window->frame();
    host::Rect size;
    size.width = wrapper->getWidth();
    size.height = wrapper->getHeight();
    return size;
}

} // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    // The list holds the caller's pointer, not a copy, so the record must live as long as the list
    // is read.
    gWindowClasses.push_back(windowClass);
    return 1;
}

BOOL UnregisterClassA(LPCSTR, HINSTANCE)
{
    return 0;
}

HWND CreateWindowExA(DWORD, LPCSTR, LPCSTR windowName, DWORD, int, int, int width, int height, HWND,
                     HMENU, HINSTANCE, LPVOID)
{
    if (Korva::getGameWindowWrapper() != nullptr)
        return nullptr;
    // The handle is the wrapper's own address under another type, so it must be cast back to
    // BasicHWNDImpOBJC before use.
    return reinterpret_cast<HWND>(new BasicHWNDImpOBJC(windowName, width, height));
}

BOOL ShowWindow(HWND, int)
{
    return 0;
}
BOOL UpdateWindow(HWND)
{
    return 0;
}
HWND SetFocus(HWND)
{
    return nullptr;
}
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}
int GetSystemMetrics(int)
{
    return 0;
}

HWND GetDesktopWindow()
{
    return desktopHandle();
}

BOOL GetWindowRect(HWND, RECT* rect)
{
    if (rect == nullptr)
        return TRUE;
    host::Rect frame = frameOf(Korva::getGameWindowWrapper());
    rect->left = static_cast<LONG>(frame.x);
    rect->top = static_cast<LONG>(frame.y);
    rect->right = static_cast<LONG>(frame.x + frame.width);
    rect->bottom = static_cast<LONG>(frame.y + frame.height);
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return TRUE;
    host::Rect frame = frameOf(Korva::getGameWindowWrapper());
    // The centre is half the size without the frame's position, so it is relative to the window,
    // not to the screen.
    if (!Korva::gIsGameFrontmost) {
        point->x = static_cast<LONG>(frame.width / 2);
        point->y = static_cast<LONG>(frame.height / 2);
        return TRUE;
    }
    host::Application* app = host::Application::shared();
    point->x = app != nullptr ? static_cast<LONG>(app->mouseX()) : 0;
    point->y = app != nullptr ? static_cast<LONG>(app->mouseY()) : 0;
    return TRUE;
}

BOOL SetCursorPos(int, int)
{
    return 0;
}

int ShowCursor(BOOL show)
{
    // Without a window or a view the call has no effect, and the wish is not remembered for later.
    if (BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper())
        if (GameOpenGLView* view = wrapper->getTheView())
            view->setCursorVisible(show != 0);
    return 0;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper();
    GameOpenGLView* view = wrapper != nullptr ? wrapper->getTheView() : nullptr;
    if (wrapper != nullptr)
        wrapper->startTemporaryWindowedMode();
    // The state has to be read before the cursor is forced visible, or the restoring step at the
    // end would put back the wrong one.
    const bool cursorWasVisible = view == nullptr || view->cursorVisible();
    if (view != nullptr)
        view->setCursorVisible(true);

    // The two lists run in parallel: the button at index i gives answers[i].
    std::vector<std::string> keys;
    std::vector<int> answers;
    // The mask drops the icon bits: MB_YESNO | MB_ICONSTOP is 0x14, and 0x14 & 0xF is 4, which is
    // MB_YESNO again.
    switch (type & 0xF) {
    case MB_OK:
        keys = {"ok"};
        answers = {IDOK};
        break;
    case MB_YESNOCANCEL:
        keys = {"yes", "no", "cancel"};
        answers = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        keys = {"yes", "no"};
        answers = {IDYES, IDNO};
        break;
    default:
        break;
    }
    std::vector<std::string> labels;
    for (const std::string& key : keys)
        labels.push_back(Korva::gameWrapperString(key).value_or(key));
    // A kind without a case above still needs a button to close the alert; its answer is 0.
    if (labels.empty()) {
        labels = {"unsupported"};
        answers = {0};
    }

    int pressed =
        host::runAlertPanel(caption != nullptr ? caption : "", text != nullptr ? text : "", labels);
    // The index is checked first, as the panel may report something other than a button: with
    // yes/no, 1 gives IDNO, and -1 gives 0.
    int answer = pressed >= 0 && pressed < static_cast<int>(answers.size()) ? answers[pressed] : 0;

    if (wrapper != nullptr)
        wrapper->doneTemporaryWindowedMode();
    if (view != nullptr)
        view->setCursorVisible(cursorWasVisible);
    return answer;
}

} // namespace Windows
