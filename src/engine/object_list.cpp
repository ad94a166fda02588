#include "engine/object_list.h"

CQZObjectList::~CQZObjectList()
{
    DeleteAll(*this);
}

CQZReturnType CQZObjectList::Update(CQZEvent* event)
{
    // The position moves to the previous node before the object is asked.
    for (Iterator it = Tail(); it;) {
        CQZObj* object = *it--;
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
