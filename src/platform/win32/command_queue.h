#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Korva {

// A first-in first-out queue of commands. Nothing in the game feeds one yet.
class CommandQueue {
public:
    using Command = std::function<void()>;
    virtual ~CommandQueue() = default;

    virtual void push(Command command) { commands_.push_back(std::move(command)); }
    // Takes the oldest command; false when there is none.
    virtual bool pop(Command& command);
    virtual bool empty() const { return commands_.empty(); }

protected:
    std::deque<Command> commands_;
};

// The same, safe to use from several threads.
class CommandQueue_Lockable : public CommandQueue {
public:
    void push(Command command) override;
    bool pop(Command& command) override;
    bool empty() const override;

private:
    mutable std::mutex mutex_;
};

// The main thread's queue, with an idle hook and four settings of no use yet.
class CommandQueue_MainThread : public CommandQueue_Lockable {
public:
    virtual void idle() {}

    int mSetting0 = 0;
    double mSetting1 = 5.0;
    double mSetting2 = 2.0;
    int mSetting3 = 0;
};

extern CommandQueue_MainThread gDefaultQueue;

} // namespace Korva
