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
        if (result == 0)
            continue;
        if (result == 1) {
            Delete(object);
        } else if (result == 2) {
            Remove(object);
            Append(object);
        }
        return 3;
    }
    return 0;
}

void CQZObjectList::Delete(CQZObj* object)
{
    if (object == nullptr)
        return;
    Remove(object);
    delete object;
}
