#pragma once

#include "engine/list.h"
#include "engine/return_type.h"
#include "events/event_data.h"

#include <cstdint>

class CIdentity;
class CQZStaticObject;
class CQZDynamicObject;

// The unit of every change to the game and of all multiplayer traffic. An event owns one data
// record that begins with the base record (type, due date, target); the class that allocated the
// record frees it. Events are built with new, handed to exactly one posting function and deleted
// by whatever processes them.
class CQZEvent {
public:
    CQZEvent(const CQZEvent&) = delete;
    CQZEvent& operator=(const CQZEvent&) = delete;
    // Frees nothing: the record belongs to the class that allocated it.
    virtual ~CQZEvent() = default;

    // Size of the data record in bytes.
    virtual uint16_t GetDataSize() const;
    virtual CQZEvtType GetType() const;
    // The catalogue's name of the event's type code.
    const char* GetName() const;
    // The object the event comes from; NOID unless a class knows better.
    virtual CQZID GetSender() const;

    // Hand the event to the object's own Update, through the registry base that found it.
    virtual CQZReturnType UpdateObject(CIdentity* object);
    virtual CQZReturnType UpdateObject(CQZStaticObject* object);
    virtual CQZReturnType UpdateObject(CQZDynamicObject* object);

    // Makes the network copy when the event is marked for the network and delivers the event
    // to its target when it is marked for this machine. An event aimed at NOID is cancelled.
    virtual CQZReturnType Process();

    CQZEventData* GetData() const { return _pData; }

    const CQZID& GetTarget() const { return _pData->target; }
    // Retargeting to NOID cancels a queued event.
    void SetTarget(const CQZID& target) { _pData->target = target; }

    CDate GetDueDate() const { return _pData->dueDate.Get(); }
    void SetDueDate(const CDate& date) { _pData->dueDate.Set(date); }

    // Processing first queues a network copy of the event.
    bool _bSendToNetwork = false;
    // Processing dispatches the event to its target on this machine.
    bool _bProcessLocally = true;
    // The player on whose machine the event was made: this machine's player when posted here;
    // for a received event, the sender the transport reports. Never sent.
    int32_t _nOriginPlayer;

protected:
    // The origin is this machine's player.
    CQZEvent();

    // Set by the class that allocates the record.
    CQZEventData* _pData = nullptr;
};

// Order by due date only: type, target and order of creation take no part, so two events of
// one date are neither before nor after each other.
bool operator<(const CQZEvent& a, const CQZEvent& b);
bool operator<=(const CQZEvent& a, const CQZEvent& b);

// Offers the event to each element's Update in list order; the first non-zero answer ends the
// walk and is the result. 0 for an empty list or when nobody answered.
template <class T>
CQZReturnType UpdateList(CList<T*>& list, CQZEvent* event)
{
    for (auto it = list.Head(); it;) {
        T* element = *it++;
        if (element == nullptr)
            continue;
        if (const CQZReturnType answer = element->Update(event); answer != kNotHandled)
            return answer;
    }
    return kNotHandled;
}
