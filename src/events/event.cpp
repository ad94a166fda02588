/*
 * Supplies the base event's defaults and the ordering by due date. UpdateObject is the second half
 * of a double dispatch: the overload fits the registry base that found the object, and the
 * object's own Update then gets the event. Type, name and due date are read through _pData, which
 * is null until the allocating class sets it, so none of them may be asked for before that.
 */
#include "events/event.h"

#include "events/event_catalogue.h"

#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/static_object.h"
#include "net/network.h"

CQZEvent::CQZEvent() : _nOriginPlayer(CNetwork::GetLocalPlayer()) {}

uint16_t CQZEvent::GetDataSize() const
{
    // Covers the base fields only; a class with a longer record has to answer with its own size.
    return sizeof(CQZEventData);
}

CQZEvtType CQZEvent::GetType() const
{
    return _pData->type;
}

CQZID CQZEvent::GetSender() const
{
    return NOID;
}

CQZReturnType CQZEvent::UpdateObject(CIdentity* object)
{
    return object->Update(this);
}

CQZReturnType CQZEvent::UpdateObject(CQZStaticObject* object)
{
    return object->Update(this);
}

CQZReturnType CQZEvent::UpdateObject(CQZDynamicObject* object)
{
    return object->Update(this);
}

namespace {

// Year, then month, then day, as signed numbers: -1, 0 or 1.
int CompareDueDates(const CQZEvent& a, const CQZEvent& b)
{
    const CQZRecordDate& x = a.GetData()->dueDate;
    const CQZRecordDate& y = b.GetData()->dueDate;
    // The first part that differs decides: 31 December 1850 comes before 1 January 1851 on the
    // year alone.
    if (x.year != y.year)
        return x.year < y.year ? -1 : 1;
    if (x.month != y.month)
        return x.month < y.month ? -1 : 1;
    if (x.day != y.day)
        return x.day < y.day ? -1 : 1;
    return 0;
}

} // namespace

bool operator<(const CQZEvent& a, const CQZEvent& b)
{
    return CompareDueDates(a, b) < 0;
}

bool operator<=(const CQZEvent& a, const CQZEvent& b)
{
    return CompareDueDates(a, b) <= 0;
}

const char* CQZEvent::GetName() const
{
    return GetEventName(static_cast<int32_t>(GetType()));
}
