#include "engine/object_list.h"

#include <cstddef>

CQZObjectList::~CQZObjectList()
{
    DeleteAll(*this);
}

CQZReturnType CQZObjectList::Took(CQZObj* object, CQZReturnType result)
{
    if (result == kRemoveMe) {
        Delete(object);
    } else if (result == kMoveMeBack) {
        Remove(object);
        Append(object);
    }
    return kHandled;
}

CQZReturnType CQZObjectList::UpdateFrom(Iterator it, CQZEvent* event)
{
    // The position moves to the previous node before the object is asked. The next object
    // asked is called for while this one answers.
    while (it) {
        CQZObj* object = *it--;
        if (it)
            __builtin_prefetch(*it);
        const CQZReturnType result = object->Update(event);
        if (result != kNotHandled)
            return Took(object, result);
    }
    return kNotHandled;
}

CQZReturnType CQZObjectList::Update(CQZEvent* event)
{
    if (!_bRowKnown || _nRowStamp != GetStamp()) {
        _Row.clear();
        for (Iterator it = Head(); it; ++it)
            _Row.push_back({*it, it});
        _nRowStamp = GetStamp();
        _bRowKnown = true;
    }
    // Most objects answer nothing: without the nodes to chase, the objects a few ahead are
    // asked for while one answers.
    constexpr std::size_t kAhead = 2;
    for (std::size_t i = _Row.size(); i-- > 0;) {
        if (i >= kAhead)
            __builtin_prefetch(_Row[i - kAhead].object);
        CQZObj* object = _Row[i].object;
        const CQZReturnType result = object->Update(event);
        if (result != kNotHandled)
            return Took(object, result);
        // An object that changed the list: the walk goes on from the node before it, as the
        // node walk would, and the copy is made again next time.
        if (_nRowStamp != GetStamp())
            return i > 0 ? UpdateFrom(_Row[i - 1].position, event) : kNotHandled;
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
