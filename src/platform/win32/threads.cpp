/*
 * Runs Windows-style threads on POSIX ones. CreateThread fills a WindowsThread and starts
 * MainProc, which makes the pool, runs the start routine and leaves through CleanupProc, whether
 * the routine returns or the thread is cancelled. The object outlives its thread, so `finished`
 * can still be read through the handle afterwards.
 */
#include "platform/win32/threads.h"

#include "platform/support/iunknown_imp.h"

#include <mutex>
#include <vector>

namespace Windows {

namespace {

struct ReleasePool {};

class MutexPlaceholder : public Korva::IUnknownImp {};

std::atomic<DWORD> gNextThreadId{1};

// Every thread object ever made, so that they stay reachable after their threads end.
std::vector<WindowsThread*>& allThreads()
{
    // The vector is never destroyed, so the list remains usable while the program's static objects
    // are torn down.
    static auto* threads = new std::vector<WindowsThread*>;
    return *threads;
}
std::mutex gThreadsMutex;

} // namespace

void* startMemoryPool()
{
    return new ReleasePool;
}

void cleanMemoryPool(void* pool)
{
    delete static_cast<ReleasePool*>(pool);
}

void WindowsThread::CleanupProc(void* self)
{
    auto* thread = static_cast<WindowsThread*>(self);
    if (thread->pool != nullptr) {
        cleanMemoryPool(thread->pool);
        thread->pool = nullptr;
    }
    thread->finished = true;
}

void* WindowsThread::MainProc(void* self)
{
    auto* thread = static_cast<WindowsThread*>(self);
    thread->pool = startMemoryPool();
    pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, nullptr);
    DWORD result = 0;
    // Push and pop are macros that must stand as a pair in one block. The argument 1 makes the pop
    // run CleanupProc on a normal return too.
    pthread_cleanup_push(CleanupProc, thread);
    result = thread->startRoutine(thread->argument);
    pthread_cleanup_pop(1);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(result));
}

HANDLE CreateThread(SECURITY_ATTRIBUTES*, SIZE_T, LPTHREAD_START_ROUTINE startRoutine,
                    LPVOID argument, DWORD, DWORD* threadId)
{
    if (startRoutine == nullptr)
        return nullptr;
    auto* thread = new WindowsThread;
    thread->startRoutine = startRoutine;
    thread->argument = argument;
    thread->threadId = gNextThreadId++;
    // The fields above must be set before this call, since the new thread may read them at once.
    if (pthread_create(&thread->thread, nullptr, &WindowsThread::MainProc, thread) != 0) {
        delete thread;
        return nullptr;
    }
    // Nobody joins a thread: it gives its resources back itself when it ends.
    pthread_detach(thread->thread);
    {
        std::lock_guard<std::mutex> lock(gThreadsMutex);
        allThreads().push_back(thread);
    }
    if (threadId != nullptr)
        *threadId = thread->threadId;
    return thread;
}

BOOL SetThreadPriority(HANDLE, int)
{
    return 0;
}

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, BOOL, LPCSTR)
{
    // A void pointer loses the type, so the cast fixes which base address the handle holds:
    // whoever converts it back must use IUnknownImp.
    return static_cast<Korva::IUnknownImp*>(new MutexPlaceholder);
}

} // namespace Windows
