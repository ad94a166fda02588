#include "engine/object_list.h"

CQZObjectList::~CQZObjectList()
{
    DeleteAll(*this);
}

CQZReturnType CQZObjectList::Update(CQZEvent* event)
{
    // The position moves to the previous node before the object is asked. The next object
    // asked is called for while this one answers: most answer nothing, and the walk would
    // otherwise wait on each node and each object in turn.
    for (Iterator it = Tail(); it;) {
        CQZObj* object = *it--;
        if (it)
            __builtin_prefetch(*it);
        const CQZReturnType result = object->Update(event);
        if (result == kNotHandled)
            continue;
        if (result == kRemoveMe) {
            Delete(object);
        } else if (result == kMoveMeBack) {
            Remove(object);
            Append(object);
        }
        return kHandled;
    }
    return kNotHandled;
}

void CQZObjectList::Delete(CQZObj* object)
{
    if (object == nullptr)
        return;
    Remove(object);
    delete object;
}
