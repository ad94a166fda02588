#pragma once

#include "platform/win32/windows_types.h"

#include <deque>
#include <mutex>
#include <vector>

// The one message queue of the process, under the Windows names. Any thread may post; the
// main thread reads and dispatches.
namespace Windows {

extern std::deque<tagMSG> gWindowMessageQ;
extern std::mutex gQueueMutex;
extern bool gQuitRaised;

// Appends a message with time and point zero.
void addWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Discards what start-up left in the queue.
void clearWindowMessages();

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Raises the quit flag and queues the quit message; the exit code is not carried.
void PostQuitMessage(int exitCode);
// FALSE once after a quit was posted; otherwise takes the oldest message, or answers FALSE at
// once on an empty queue. The filters are ignored.
BOOL GetMessageA(tagMSG* msg, HWND hwnd, UINT first, UINT last);
// Copies the oldest message; removes it only when `flags` is exactly PM_REMOVE.
BOOL PeekMessageA(tagMSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL TranslateMessage(const tagMSG* msg);

} // namespace Windows

namespace Korva {

// Held by whoever needs the game thread to stop at its next suspension point; made with the
// first window object.
extern std::mutex* gSuspendLock;

// Where the game thread could be held while another thread works on the display. Nothing
// ever holds it there, so it answers false at once.
bool goodSuspendPoint();

} // namespace Korva
