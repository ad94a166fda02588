/*
 * Implements the Windows message calls over one deque guarded by gQueueMutex, and a suspension
 * point for the game thread. Posting appends at the back, reading takes from the front, and no
 * read waits for a message to arrive. A quit is kept both as a flag and as a queued record.
 */
#include "platform/win32/message_queue.h"

namespace Windows {

std::deque<tagMSG> gWindowMessageQ;
std::mutex gQueueMutex;
bool gQuitRaised = false;

void addWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    tagMSG record{};
    record.hwnd = hwnd;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gWindowMessageQ.push_back(record);
}

void clearWindowMessages()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gWindowMessageQ.clear();
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    addWindowMessage(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQuitRaised = true;
    tagMSG record{};
    record.message = WM_QUIT;
    // PeekMessageA does not look at the flag, so a polling loop learns of the quit from this
    // record.
    gWindowMessageQ.push_back(record);
}

BOOL GetMessageA(tagMSG* msg, HWND, UINT, UINT)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    // The flag is answered ahead of older messages, leaving msg unwritten and the WM_QUIT record
    // still queued.
    if (gQuitRaised) {
        gQuitRaised = false;
        return FALSE;
    }
    if (gWindowMessageQ.empty())
        return FALSE;
    if (msg != nullptr)
        *msg = gWindowMessageQ.front();
    gWindowMessageQ.pop_front();
    return TRUE;
}

BOOL PeekMessageA(tagMSG* msg, HWND, UINT, UINT, UINT flags)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gWindowMessageQ.empty()) {
        // Runs with gQueueMutex held, so a thread holding gSuspendLock must not wait for the
        // queue, or both would block.
        Korva::goodSuspendPoint();
        return FALSE;
    }
    if (msg != nullptr)
        *msg = gWindowMessageQ.front();
    if (flags == PM_REMOVE)
        gWindowMessageQ.pop_front();
    return TRUE;
}

BOOL TranslateMessage(const tagMSG*)
{
    return 0;
}

} // namespace Windows

namespace Korva {

std::mutex* gSuspendLock = nullptr;

namespace {
bool gGameThreadAtSuspendPoint = false;
bool gGameThreadSuspended = false;
} // namespace

bool goodSuspendPoint()
{
    gGameThreadAtSuspendPoint = true;
    if (std::mutex* lock = gSuspendLock) {
        // Waits until the current holder lets go, without keeping the lock.
        lock->lock();
        lock->unlock();
    }
    gGameThreadAtSuspendPoint = false;
    bool wasSuspended = gGameThreadSuspended;
    gGameThreadSuspended = false;
    return wasSuspended;
}

} // namespace Korva
