#pragma once

#include "platform/win32/windows_types.h"

#include <atomic>
#include <pthread.h>

namespace Windows {

// The handle CreateThread answers. Thread objects are never freed (CloseHandle does nothing).
struct WindowsThread {
    DWORD threadId = 0; // also the id reported to the caller
    DWORD marker = 0x1001beef;
    std::atomic<bool> finished{false}; // the start routine returned or the thread was cancelled
    void* pool = nullptr;              // the thread's release pool while the routine runs
    LPTHREAD_START_ROUTINE startRoutine = nullptr;
    LPVOID argument = nullptr;
    pthread_t thread{};

    static void* MainProc(void* self);
    static void CleanupProc(void* self);
};

// Starts a thread at once (attributes, stack size and flags are ignored); null when it cannot
// be made. `threadId`, when given, receives its id.
HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, SIZE_T stackSize,
                    LPTHREAD_START_ROUTINE startRoutine, LPVOID argument, DWORD flags,
                    DWORD* threadId);

// Priorities have no effect.
BOOL SetThreadPriority(HANDLE thread, int priority);

// A reference-counted placeholder that locks nothing (the game makes one and never waits on it).
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, LPCSTR name);

// Release pools of threads: nothing collects in them here, but each thread keeps one while its
// routine runs.
void* startMemoryPool();
void cleanMemoryPool(void* pool);

} // namespace Windows
