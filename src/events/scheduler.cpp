/*
 * Keeps waiting events and hands them out one at a time, with input events and outgoing network
 * copies held in lists of their own. Push sorts an event by its date between the heap and the
 * local queue, PushShared feeds the shared queue, and ProcessNext and ProcessAll pass what Pop
 * returns to ProcessLocalEvent. Network copies circulate from _External through _Sending to
 * _SpareCopies, from where AddExternalCopy refills them instead of allocating new ones.
 */
#include "events/scheduler.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "events/input_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "net/network.h"

CScheduler gEventScheduler;

namespace {
// More dropped copies than a busy day makes are freed.
constexpr size_t kKeptCopies = 512;

// Erase leaves pending input alone, so a reset has to empty that list with a call of its own.
const CResetRegistration kResetScheduler(ResetStage::kEvents, "scheduler", [] {
    gEventScheduler.Erase();
    gEventScheduler.EmptyInputList();
    gEventScheduler.EmptyExternalList();
});
} // namespace

void CEventRing::Grow()
{
    // Sizes run 64, 128, 256 and so on, which lets a mask stand in for a modulo: with 64 slots,
    // index 65 & 63 is slot 1.
    std::vector<CQZEvent*> slots(_Slots.empty() ? 64 : 2 * _Slots.size());
    // Copies oldest first, so a queue that had wrapped round the end lies straight again and the
    // head can restart at 0.
    for (size_t i = 0; i < _nCount; ++i)
        slots[i] = _Slots[(_nHead + i) & (_Slots.size() - 1)];
    _Slots.swap(slots);
    _nHead = 0;
}

void CEventRing::Push(CQZEvent* event)
{
    // A new ring has 0 events and 0 slots, so this test also makes the first allocation before the
    // mask below is used.
    if (_nCount == _Slots.size())
        Grow();
    _Slots[(_nHead + _nCount) & (_Slots.size() - 1)] = event;
    ++_nCount;
}

CQZEvent* CEventRing::Pop()
{
    CQZEvent* event = _Slots[_nHead];
    _nHead = (_nHead + 1) & (_Slots.size() - 1);
    --_nCount;
    return event;
}

void CEventRing::ForEach(void (*function)(CQZEvent*)) const
{
    for (size_t i = 0; i < _nCount; ++i)
        function(_Slots[(_nHead + i) & (_Slots.size() - 1)]);
}

CScheduler::~CScheduler()
{
    EmptyInputList();
    for (CQZNetEvent* copy : _SpareCopies)
        delete copy;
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
        return _Queue.Pop();
    // The heap's own Pop takes the top whatever its date, so the due test must come first or
    // future events would run today.
    if (DueHeapTop() != nullptr)
        return CDynamicHeap::Pop();
    if (!_SharedQueue.IsEmpty())
        return _SharedQueue.Pop();
    return nullptr;
}

void CScheduler::Erase()
{
    while (!_Queue.IsEmpty())
        delete _Queue.Pop();
    while (!_SharedQueue.IsEmpty())
        delete _SharedQueue.Pop();
    while (CQZEvent* event = PopTail())
        delete event;
    for (CQZNetEvent* copy : _External)
        delete copy;
    _External.clear();
    for (CQZNetEvent* copy : _SpareCopies)
        delete copy;
    _SpareCopies.clear();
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
        return _Queue.Front();
    if (CQZEvent* due = DueHeapTop())
        return due;
    if (!_SharedQueue.IsEmpty())
        return _SharedQueue.Front();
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
        // Taken off before it is processed, so a nested ProcessInput call cannot serve the same
        // event a second time.
        _InputList.RemoveHead();
        ProcessLocalEvent(event);
    }
}

void CScheduler::EmptyInputList()
{
    DeleteAll(_InputList);
}

void CScheduler::AddExternalCopy(CQZEvent* event)
{
    if (_SpareCopies.empty()) {
        _External.push_back(new CQZNetEvent(event));
        return;
    }
    CQZNetEvent* copy = _SpareCopies.back();
    _SpareCopies.pop_back();
    // As a new copy would be.
    copy->_bSendToNetwork = false;
    copy->_bProcessLocally = true;
    copy->_nOriginPlayer = CNetwork::GetLocalPlayer();
    copy->ConvertFrom(event);
    _External.push_back(copy);
}

void CScheduler::EmptyExternalList()
{
    // A call made while copies are being sent leaves them to the outer one, which also sends
    // what is added meanwhile, in order.
    if (_bSendingCopies)
        return;
    // Clears the flag on every way out, a throwing send included; if it stayed set, each later
    // call would return at once and copies would pile up.
    struct Sending {
        bool& flag;
        explicit Sending(bool& f) : flag(f) { flag = true; }
        ~Sending() { flag = false; }
        Sending(const Sending&) = delete;
        Sending& operator=(const Sending&) = delete;
    } const sending(_bSendingCopies);
    while (!_External.empty()) {
        // Left over only when a send threw: those copies are not sent again.
        _Sending.clear();
        // The swap gives the loop a vector that AddExternalCopy never touches, so a copy added
        // during a send cannot invalidate the iteration; the outer loop picks it up next.
        _Sending.swap(_External);
        for (CQZNetEvent* copy : _Sending) {
            if (CNetwork::IsConnected())
                SendEvent(copy);
            if (_SpareCopies.size() < kKeptCopies)
                _SpareCopies.push_back(copy);
            else
                delete copy;
        }
        _Sending.clear();
    }
}

void PostInputEvent(CQZInputEvent* event)
{
    if (event != nullptr)
        gEventScheduler.AddInputEvent(event);
}
