#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>
#include <vector>

// An event whose blocks serve the next events of its class, for the kinds the day makes by the
// hundred. It is the class itself to every reader. A kept block stays poisoned, so the
// sanitizer still sees an event used after it ran.
template <class Event>
class CKeptEvent final : public Event {
public:
    using Event::Event;

    static void* operator new(std::size_t size)
    {
        std::vector<void*>& free = Free();
        if (size != sizeof(CKeptEvent) || free.empty())
            return ::operator new(size);
        void* block = free.back();
        free.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(CKeptEvent));
        return block;
    }
    static void operator delete(void* block, std::size_t size)
    {
        if (block == nullptr)
            return;
        if (size != sizeof(CKeptEvent)) {
            ::operator delete(block);
            return;
        }
        ASAN_POISON_MEMORY_REGION(block, sizeof(CKeptEvent));
        Free().push_back(block);
    }

private:
    static std::vector<void*>& Free()
    {
        static auto* free = new std::vector<void*>; // outlives every static object
        return *free;
    }
};
