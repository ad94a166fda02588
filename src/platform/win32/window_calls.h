#pragma once

#include "platform/win32/windows_types.h"

#include <vector>

// The window calls of the game's start-up, the cursor and the message box.
namespace Windows {

extern std::vector<const WNDCLASSEXA*> gWindowClasses;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Makes the one window object (the game's window handle); null when one exists already.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);

BOOL ShowWindow(HWND hwnd, int showCode);
BOOL UpdateWindow(HWND hwnd);
HWND SetFocus(HWND hwnd);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int GetSystemMetrics(int index);
HWND GetDesktopWindow();
BOOL GetWindowRect(HWND hwnd, RECT* rect);

// The pointer in the game window's content, y downward; the window's centre while the
// program is in the background.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Sets the game view's wish to show the cursor; answers 0, not a display counter.
int ShowCursor(BOOL show);

// A modal alert with OK, yes/no or yes/no/cancel buttons (by the low four bits of `type`);
// answers IDOK, IDYES, IDNO or IDCANCEL, and 0 for any other kind or outcome.
int MessageBoxA(HWND hwnd, LPCSTR text, LPCSTR caption, UINT type);

} // namespace Windows
