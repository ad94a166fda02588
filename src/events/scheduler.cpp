#include "events/scheduler.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "events/input_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "net/network.h"

CScheduler gEventScheduler;

namespace {
const CResetRegistration kResetScheduler(ResetStage::kEvents, "scheduler", [] {
    gEventScheduler.Erase();
    gEventScheduler.EmptyInputList();
    gEventScheduler.EmptyExternalList();
});
}

CScheduler::~CScheduler()
{
    EmptyInputList();
}

CQZEvent* CScheduler::DueHeapTop() const
{
    if (CDynamicHeap::IsEmpty())
        return nullptr;
    // Without a clock no date has come.
    const CDate* today = CQZGame::GetCurrentDate();
    // The kept key orders as the date does: the top event's record is left unread.
    return today != nullptr && CHeapKey<CQZEvent>::Of(*today) >= PeekKey() ? CDynamicHeap::Peek()
                                                                           : nullptr;
}

CQZEvent* CScheduler::Pop()
{
    if (!_Queue.IsEmpty())
        return *_Queue.Pop();
    if (DueHeapTop() != nullptr)
        return CDynamicHeap::Pop();
    if (!_SharedQueue.IsEmpty())
        return *_SharedQueue.Pop();
    return nullptr;
}

void CScheduler::Erase()
{
    while (!_Queue.IsEmpty())
        delete *_Queue.Pop();
    while (!_SharedQueue.IsEmpty())
        delete *_SharedQueue.Pop();
    while (CQZEvent* event = PopTail())
        delete event;
    while (!_ExternalList.IsEmpty()) {
        delete *_ExternalList.Head();
        _ExternalList.RemoveHead();
    }
}

void CScheduler::ForEach(void (*function)(CQZEvent*))
{
    _Queue.ForEach(function);
    _SharedQueue.ForEach(function);
    CDynamicHeap::ForEach(function);
}

CQZEvent* CScheduler::Peek() const
{
    if (!_Queue.IsEmpty())
        return *_Queue.Peek();
    if (CQZEvent* due = DueHeapTop())
        return due;
    if (!_SharedQueue.IsEmpty())
        return *_SharedQueue.Peek();
    return CDynamicHeap::Peek();
}

CQZEvent* CScheduler::PeekHeap() const
{
    return CDynamicHeap::Peek();
}

uint32_t CScheduler::GetSize() const
{
    return CDynamicHeap::GetSize() + static_cast<uint32_t>(_Queue.GetSize()) +
           static_cast<uint32_t>(_SharedQueue.GetSize());
}

bool CScheduler::IsEmpty() const
{
    return CDynamicHeap::IsEmpty() && IsQueueEmpty();
}

bool CScheduler::IsQueueEmpty() const
{
    return _Queue.IsEmpty() && _SharedQueue.IsEmpty();
}

void CScheduler::Push(CQZEvent* event, bool immediate)
{
    if (!immediate && event->GetData()->dueDate.GetDayNumber() > 0)
        CDynamicHeap::Push(event);
    else
        _Queue.Push(event);
}

void CScheduler::PushShared(CQZEvent* event)
{
    _SharedQueue.Push(event);
}

bool CScheduler::ProcessNext()
{
    CQZEvent* event = Pop();
    if (event == nullptr)
        return false;
    ProcessLocalEvent(event);
    return true;
}

void CScheduler::ProcessAll()
{
    while (CQZEvent* event = Pop())
        ProcessLocalEvent(event);
}

void CScheduler::AddInputEvent(CQZInputEvent* event)
{
    _InputList.Append(event);
}

void CScheduler::ProcessInput()
{
    // Taking the head each time also serves (and frees) input posted while the list is served.
    while (!_InputList.IsEmpty()) {
        CQZInputEvent* event = *_InputList.Head();
        _InputList.RemoveHead();
        ProcessLocalEvent(event);
    }
}

void CScheduler::EmptyInputList()
{
    DeleteAll(_InputList);
}

void CScheduler::AddExternalEvent(CQZNetEvent* copy)
{
    _ExternalList.Append(copy);
}

void CScheduler::EmptyExternalList()
{
    while (!_ExternalList.IsEmpty()) {
        CQZNetEvent* copy = *_ExternalList.Head();
        _ExternalList.RemoveHead();
        if (CNetwork::IsConnected())
            SendEvent(copy);
        delete copy;
    }
}

void PostInputEvent(CQZInputEvent* event)
{
    if (event != nullptr)
        gEventScheduler.AddInputEvent(event);
}
