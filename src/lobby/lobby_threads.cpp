/*
 * Backs the lobby's threading kit with Win32 threads and critical sections. The semaphore is a
 * counter guarded by its own section: up adds a unit, and down polls until it can take one, so no
 * signal wakes a waiter.
 */
#include "lobby/lobby_threads.h"

#include "platform/support/xj_assert.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/threads.h"
#include "platform/win32/win_time.h"

#include <cstdio>

Windows::HANDLE StartLobbyThread(Windows::DWORD (*body)(void*), void* argument)
{
    Windows::DWORD id = 0;
    return Windows::CreateThread(nullptr, 0, body, argument, 0, &id);
}

void ReportStrayThread()
{
    std::fputs("void* PThread::run() was called. Should not happen\n", stderr);
}

PSemaphore::PSemaphore(int start, const std::string& name) : _sName(name)
{
    // The count begins at its member initialiser, 0, so no other start is accepted.
    XJ_ASSERT(start == 0);
    Windows::InitializeCriticalSection(&_Section);
}

PSemaphore::~PSemaphore()
{
    Windows::DeleteCriticalSection(&_Section);
}

void PSemaphore::up()
{
    Windows::EnterCriticalSection(&_Section);
    XJ_ASSERT(_nValue >= 0);
    ++_nValue;
    Windows::LeaveCriticalSection(&_Section);
}

int PSemaphore::value()
{
    Windows::EnterCriticalSection(&_Section);
    const int value = _nValue;
    Windows::LeaveCriticalSection(&_Section);
    return value;
}

// A timeout of 0 sets no time limit. Both giveUp and the deadline are looked at only while the
// count is zero, so an available unit is still taken after either has come.
int PSemaphore::down(unsigned timeout, const std::atomic<bool>* giveUp)
{
    const double until = static_cast<double>(Windows::GetTickCount()) + timeout;
    for (;;) {
        while (value() == 0) {
            if (giveUp != nullptr && giveUp->load())
                return 1;
            if (timeout != 0 && static_cast<double>(Windows::GetTickCount()) >= until)
                return 1;
            Windows::Sleep(1);
        }
        // The count may have dropped since value() released the section, so it is tested again
        // here: with one unit and two waiters, the loser goes back to polling instead of taking
        // the count to -1.
        Windows::EnterCriticalSection(&_Section);
        if (_nValue > 0) {
            --_nValue;
            Windows::LeaveCriticalSection(&_Section);
            return 0;
        }
        Windows::LeaveCriticalSection(&_Section);
    }
}

CWindowsThreadSafeObject::CWindowsThreadSafeObject()
{
    Windows::InitializeCriticalSection(&_Section);
}

CWindowsThreadSafeObject::~CWindowsThreadSafeObject()
{
    Windows::DeleteCriticalSection(&_Section);
}

void CWindowsThreadSafeObject::Lock()
{
    Windows::EnterCriticalSection(&_Section);
}

void CWindowsThreadSafeObject::Unlock()
{
    Windows::LeaveCriticalSection(&_Section);
}
