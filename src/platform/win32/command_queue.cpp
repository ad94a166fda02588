/*
 * Keeps callbacks in arrival order; the lockable overrides take the mutex, then call the base
 * version.
 */
#include "platform/win32/command_queue.h"

namespace Korva {

CommandQueue_MainThread gDefaultQueue;

bool CommandQueue::pop(Command& command)
{
    // Asks the deque directly: the virtual empty() would lock the mutex that the lockable pop
    // already holds.
    if (commands_.empty())
        return false;
    command = std::move(commands_.front());
    commands_.pop_front();
    return true;
}

void CommandQueue_Lockable::push(Command command)
{
    std::lock_guard<std::mutex> lock(mutex_);
    CommandQueue::push(std::move(command));
}

bool CommandQueue_Lockable::pop(Command& command)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return CommandQueue::pop(command);
}

bool CommandQueue_Lockable::empty() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return CommandQueue::empty();
}

} // namespace Korva
