/*
 * Forwards window messages to MessageHandlingProcedure unchanged; the suspended render hook does
 * nothing.
 */
#include "platform/shell/game_hooks.h"

Windows::LRESULT gameWindProc(Windows::HWND hwnd, Windows::UINT message, Windows::WPARAM wParam,
                              Windows::LPARAM lParam)
{
    return MessageHandlingProcedure(hwnd, message, wParam, lParam);
}

void gameSuspendedRender() {}
