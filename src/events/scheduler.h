#pragma once

#include "engine/heap.h"
#include "engine/list.h"
#include "engine/queue.h"
#include "events/event.h"

class CQZNetEvent;
class CQZInputEvent;

// Every event waiting to be processed and every network copy waiting to be sent. The base heap
// holds the events due on a later date, earliest on top; the immediate queue holds every other
// queued event and is always served first. Events of one date leave the heap in the heap's own
// order (see CDynamicHeap): that order decides what every machine does next, so nothing else
// breaks ties.
//
// The containers hold the events without owning them in the destructor's sense: processing
// deletes an event, Erase deletes what is left at the end of a game.
class CScheduler : public CDynamicHeap<CQZEvent> {
public:
    CScheduler() = default;
    // Deletes the pending input events; events still queued, scheduled or outgoing are left.
    ~CScheduler() override;

    // The next event to process, taken out of its container: the immediate queue's head, else
    // the heap's top once the game date has reached its due date, else none.
    CQZEvent* Pop() override;
    // Deletes every queued, scheduled and outgoing event; pending input is left alone.
    void Erase() override;
    // Every event of the immediate queue, head first, then every heap event in pre-order. The
    // input and outgoing lists are not visited.
    void ForEach(void (*function)(CQZEvent*)) override;

    // The immediate queue's head, else the heap's top whether due or not; removes nothing.
    // These override the heap's own so that a caller holding the heap sees the immediate queue
    // too.
    CQZEvent* Peek() const override;
    // Heap and immediate queue together.
    uint32_t GetSize() const override;
    bool IsEmpty() const override;

    virtual CQZEvent* PeekHeap() const;
    virtual bool IsQueueEmpty() const;
    // Onto the heap when not immediate and the due date's day count is positive; otherwise onto
    // the immediate queue.
    virtual void Push(CQZEvent* event, bool immediate);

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

    // Only CQZEvent::Process adds copies.
    void AddExternalEvent(CQZNetEvent* copy);
    // Sends every copy in order while a session is connected and deletes it, sent or not.
    void EmptyExternalList();

    int GetInputCount() const { return _InputList.GetSize(); }
    int GetExternalCount() const { return _ExternalList.GetSize(); }

private:
    CQueue<CQZEvent*> _Queue;
    CList<CQZNetEvent*> _ExternalList;
    CList<CQZInputEvent*> _InputList;
};

extern CScheduler gEventScheduler;

// Appends an input event to the scheduler's input list.
void PostInputEvent(CQZInputEvent* event);
