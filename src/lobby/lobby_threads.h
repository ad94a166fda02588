#pragma once

#include "platform/win32/windows_types.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>

// The lobby's small threading kit: a thread bound to a member function, a named mutex, a
// polling counting semaphore, lists that carry their own lock and a lock object over a
// critical section.

class PThreadBase {
public:
    virtual ~PThreadBase() = default;
};

// Starts the platform thread that runs the bound function; the finished mark is set by that
// thread alone, after the function returned.
// Starts a platform thread running body(argument); null when it cannot be made.
Windows::HANDLE StartLobbyThread(Windows::DWORD (*body)(void*), void* argument);

// "void* PThread::run() was called. Should not happen" to the error hook.
void ReportStrayThread();

template <class T>
class PThread : public PThreadBase {
public:
    enum class State {
        kCreated,
        kRunning,
        kJoined
    };
    using Function = void* (T::*)(PThread<T>*);

    PThread(T* object, const std::string& name, int priority, Function function)
        : _pObject(object), _sName(name), _nPriority(priority), _pFunction(function)
    {
    }

    bool start()
    {
        _eState = State::kRunning;
        _hThread = StartLobbyThread(&PThread::threadDispatcher, this);
        if (_hThread == nullptr) {
            _eState = State::kCreated;
            return false;
        }
        return true;
    }

    static Windows::DWORD threadDispatcher(void* self)
    {
        auto* thread = static_cast<PThread*>(self);
        if (thread->_pObject != nullptr && thread->_pFunction != nullptr)
            (thread->_pObject->*(thread->_pFunction))(thread);
        else
            ReportStrayThread();
        thread->_bFinished.store(true);
        return 0;
    }

    bool isRunning() const { return _eState.load() == State::kRunning; }
    bool isFinished() const { return _bFinished.load(); }
    void markJoined() { _eState = State::kJoined; }

private:
    T* _pObject;
    std::string _sName;
    int _nPriority;
    Function _pFunction;
    Windows::HANDLE _hThread = nullptr;
    std::atomic<State> _eState{State::kCreated};
    std::atomic<bool> _bFinished{false};
};

class Mutex {
public:
    explicit Mutex(const std::string& name) : _sName(name) {}
    virtual ~Mutex() = default;
    void lock() { _Mutex.lock(); }
    void unlock() { _Mutex.unlock(); }

private:
    std::string _sName;
    std::mutex _Mutex;
};

class PSemaphore {
public:
    PSemaphore(int start, const std::string& name);
    virtual ~PSemaphore();
    PSemaphore(const PSemaphore&) = delete;
    PSemaphore& operator=(const PSemaphore&) = delete;
    void up();
    // Waits for a unit (polling every millisecond); 0 when one was taken. A non-zero timeout
    // gives up after that many milliseconds of the host clock and answers 1; so does a wait
    // that `giveUp` ends.
    int down(unsigned timeout, const std::atomic<bool>* giveUp = nullptr);
    int value();

private:
    std::string _sName;
    int _nValue = 0;
    Windows::CRITICAL_SECTION _Section{};
};

template <class T>
class ThreadSafeList : public std::list<T>, public Mutex {
public:
    ThreadSafeList() : Mutex("ThreadSafeList Mutex") {}
};

template <class T>
class PSemaphoreList : public ThreadSafeList<T>, public PSemaphore {
public:
    PSemaphoreList() : PSemaphore(0, "Noname semaphore") {}
};

class CThreadSafeObject {
public:
    virtual ~CThreadSafeObject() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Re-entrant for the thread that holds it.
class CWindowsThreadSafeObject : public CThreadSafeObject {
public:
    CWindowsThreadSafeObject();
    ~CWindowsThreadSafeObject() override;
    CWindowsThreadSafeObject(const CWindowsThreadSafeObject&) = delete;
    CWindowsThreadSafeObject& operator=(const CWindowsThreadSafeObject&) = delete;
    void Lock() override;
    void Unlock() override;

private:
    Windows::CRITICAL_SECTION _Section{};
};

// Holds a lock object for a scope.
class CScopedLock {
public:
    explicit CScopedLock(CThreadSafeObject& lock) : _Lock(lock) { _Lock.Lock(); }
    ~CScopedLock() { _Lock.Unlock(); }
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    CThreadSafeObject& _Lock;
};
