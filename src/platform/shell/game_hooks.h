#pragma once

#include "platform/win32/windows_types.h"

// What the game gives the shell: the five hooks of its life and its window procedure.
bool gameSystemInits();    // once during launch, before anything else of the game
void gameMainEntryPoint(); // the game's start-up (WinMain)
bool gameMainTick();       // one tick; false ends the main loop
void gameMainShutdown();   // once, after the main loop
Windows::LRESULT MessageHandlingProcedure(Windows::HWND hwnd, Windows::UINT message,
                                          Windows::WPARAM wParam, Windows::LPARAM lParam);

// The base edition's further hooks. The game is asked before the application terminates
// (`alreadyTerminating`: the application is on its way out already) and answers whether it
// agrees; the base edition's handler ends the process instead of answering.
bool gameQuitRequested(bool alreadyTerminating);
[[noreturn]] void defaultGameQuitHandler(bool alreadyTerminating);
void gameSystemCleanup(); // once, when the application terminates after the game loop

// The game's windowed-mode setting (true unless the settings file asks for full screen).
extern bool gWindowedMode;

// What the shell gives back: the window procedure that DispatchMessageA calls, which hands
// every message to the game's.
Windows::LRESULT gameWindProc(Windows::HWND hwnd, Windows::UINT message, Windows::WPARAM wParam,
                              Windows::LPARAM lParam);
// Drawing while the game thread is held; the game thread is never held here.
void gameSuspendedRender();
