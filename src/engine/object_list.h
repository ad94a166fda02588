#pragma once

#include "engine/list.h"
#include "engine/object.h"

#include <vector>

// A list of game objects that owns them and offers an event to them, tail first, until one
// takes it.
class CQZObjectList : public CList<CQZObj*> {
public:
    CQZObjectList() = default;
    // Deletes every object still in the list.
    ~CQZObjectList() override;

    // The first object (from the tail) that answers non-zero takes the event: 1 deletes it,
    // 2 moves it to the tail, so that it is asked first next time. Answers 3 when an object
    // took the event, 0 when none did.
    virtual CQZReturnType Update(CQZEvent* event);

    // Removes the object from the list and deletes it, even when it was not in the list.
    void Delete(CQZObj* object);

private:
    // The node walk from a position, toward the head.
    CQZReturnType UpdateFrom(Iterator it, CQZEvent* event);
    CQZReturnType Took(CQZObj* object, CQZReturnType result);

    // The objects and their positions side by side, copied again once the list has changed:
    // the walk asks for the objects ahead instead of waiting on each node in turn.
    struct Entry {
        CQZObj* object;
        Iterator position;
    };
    std::vector<Entry> _Row;
    uint64_t _nRowStamp = 0;
    bool _bRowKnown = false;
};
