#pragma once

#include "engine/heap.h"
#include "engine/list.h"
#include "events/event.h"

#include <cstddef>
#include <vector>

class CQZNetEvent;
class CQZInputEvent;

// The heap keeps a queued event's due date beside it as one number of the same order: year,
// then month, then day, signed. Nothing changes the date of an event once it is queued.
template <>
struct CHeapKey<CQZEvent> {
    static constexpr bool kKept = true;
    static int32_t Of(const CQZEvent& event)
    {
        const CQZRecordDate& date = event.GetData()->dueDate;
        return Of(date.day, date.month, date.year);
    }
    // The same for a date, in CDate's order.
    static int32_t Of(const CDate& date) { return Of(date.day, date.month, date.year); }
    static int32_t Of(int8_t day, int8_t month, int16_t year)
    {
        return int32_t{year} * 65536 + (int32_t{month} + 128) * 256 + (int32_t{day} + 128);
    }
};

// First in, first out on a ring that keeps its room: once it has grown to the busiest day's
// queue, queueing allocates nothing.
class CEventRing {
public:
    bool IsEmpty() const { return _nCount == 0; }
    size_t GetSize() const { return _nCount; }
    // The head; the ring is not empty.
    CQZEvent* Front() const { return _Slots[_nHead]; }
    void Push(CQZEvent* event);
    // Takes the head off; the ring is not empty.
    CQZEvent* Pop();
    // Head first; an event pushed meanwhile is visited too.
    void ForEach(void (*function)(CQZEvent*)) const;

private:
    void Grow();

    std::vector<CQZEvent*> _Slots; // a power of two of them, or none
    size_t _nHead = 0;
    size_t _nCount = 0;
};

// Every event waiting to be processed and every network copy waiting to be sent. The base heap
// holds the events due on a later date, earliest on top. Undated queued events wait in one of
// two queues: the local queue holds what this machine's own processing posts for itself, the
// shared queue what every machine applies (received events, global posts, requests to the host).
// The local queue is served first, then the due dated events, then the shared queue: so every
// machine has finished what an event set off, here and on its own, before it takes the next
// shared one, however the network batched them. Events of one date leave the heap in the heap's
// own order (see CDynamicHeap): that order decides what every machine does next, so nothing
// else breaks ties.
//
// The containers hold the events without owning them in the destructor's sense: processing
// deletes an event, Erase deletes what is left at the end of a game.
class CScheduler : public CDynamicHeap<CQZEvent> {
public:
    CScheduler() = default;
    // Deletes the pending input events; events still queued, scheduled or outgoing are left.
    ~CScheduler() override;

    // The next event to process, taken out of its container: the local queue's head, else the
    // heap's top once the game date has reached its due date, else the shared queue's head, else
    // none.
    CQZEvent* Pop() override;
    // Deletes every queued, scheduled and outgoing event; pending input is left alone.
    void Erase() override;
    // Every event of the local queue, then of the shared queue, head first, then every heap
    // event in pre-order. The input and outgoing lists are not visited.
    void ForEach(void (*function)(CQZEvent*)) override;

    // What Pop would give, else the heap's top whether due or not; removes nothing. These
    // override the heap's own so that a caller holding the heap sees the queues too.
    CQZEvent* Peek() const override;
    // Heap and both queues together.
    uint32_t GetSize() const override;
    bool IsEmpty() const override;

    virtual CQZEvent* PeekHeap() const;
    // True when neither queue holds an event.
    virtual bool IsQueueEmpty() const;
    // Onto the heap when not immediate and the due date's day count is positive; otherwise onto
    // the local queue.
    virtual void Push(CQZEvent* event, bool immediate);
    // Onto the shared queue, whatever the due date.
    virtual void PushShared(CQZEvent* event);

    // Processes (and deletes) the next event; false when none is ready.
    bool ProcessNext();
    // Processes until neither an immediate event nor a due dated event is left, including what
    // the processing itself posts.
    void ProcessAll();

    void AddInputEvent(CQZInputEvent* event);
    // Processes every pending input event in order, then empties the list.
    void ProcessInput();
    // Deletes every pending input event.
    void EmptyInputList();

    // Only CQZEvent::Process adds copies: a network copy of the event, made now.
    void AddExternalCopy(CQZEvent* event);
    // Sends every copy in order while a session is connected and drops it, sent or not.
    void EmptyExternalList();

    int GetInputCount() const { return _InputList.GetSize(); }
    int GetExternalCount() const { return static_cast<int>(_External.size()); }

private:
    CQZEvent* DueHeapTop() const;

    CEventRing _Queue;
    CEventRing _SharedQueue;
    // The outgoing copies in order, and the dropped ones kept for the next copies (each day
    // copies every global event, sent or not).
    std::vector<CQZNetEvent*> _External;
    std::vector<CQZNetEvent*> _SpareCopies;
    std::vector<CQZNetEvent*> _Sending;
    bool _bSendingCopies = false;
    CList<CQZInputEvent*> _InputList;
};

extern CScheduler gEventScheduler;

// Appends an input event to the scheduler's input list.
void PostInputEvent(CQZInputEvent* event);
