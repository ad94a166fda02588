/*
 * Keeps what is on the screen in one ordered list, painted from head to tail and offered events
 * from tail to head, so the thing painted last gets the first chance at an event. Both walks run
 * over a copy of the order, because a drawable may add or remove entries while it is being called.
 * Removed entries are marked by a null drawable, which the walks skip.
 */
#include "ui/display_list.h"

#include "engine/reset.h"
#include "events/event_holders.h"

CDisplayList* gpDisplayList = nullptr;

namespace {

const CHolderRegistration kAnimationHolder("animations", [] {
    gEventHolders.animations = [](CQZEvent* event) {
        return gpDisplayList != nullptr ? gpDisplayList->Update(event) : kNotHandled;
    };
});

// The drawables belong to their owners, not to the list.
const CResetRegistration kResetDisplayList(ResetStage::kObjects, "display list", [] {
    delete gpDisplayList;
    gpDisplayList = nullptr;
});

} // namespace

CDisplayList::~CDisplayList()
{
    for (CDrawEntry* entry : *this)
        delete entry;
    RemoveAll();
    for (CDrawEntry* entry : _Discarded)
        delete entry;
}

// Goes in before the first entry of equal or higher priority: adding 20 to 10, 20, 30 puts it
// between 10 and the old 20, so it is painted behind that one.
void CDisplayList::Add(CDrawable* drawable, int priority, CQZDrawType type)
{
    auto* entry = new CDrawEntry{drawable, type, priority};
    for (Iterator it = Head(); it; ++it) {
        if ((*it)->priority >= priority) {
            InsertBefore(entry, it);
            return;
        }
    }
    Append(entry);
}

void CDisplayList::Discard(CDrawEntry* entry)
{
    CList::Remove(entry);
    entry->drawable = nullptr;
    if (_nWalking > 0)
        _Discarded.push_back(entry);
    else
        delete entry;
}

void CDisplayList::RemoveThis(CDrawable* drawable)
{
    for (Iterator it = Head(); it;) {
        // Steps on before Discard, which takes the current node out of the list.
        CDrawEntry* entry = *it++;
        if (entry->drawable == drawable)
            Discard(entry);
    }
}

int CDisplayList::RemoveThis(CDrawable* drawable, CQZDrawType type)
{
    for (CDrawEntry* entry : *this) {
        if (entry->drawable == drawable && entry->type == type) {
            Discard(entry);
            return 1;
        }
    }
    return 0;
}

int CDisplayList::Delete(CDrawable* drawable, CQZDrawType type)
{
    // A drawable without a matching entry is not deleted.
    if (RemoveThis(drawable, type) == 0)
        return 0;
    delete drawable;
    return 1;
}

void CDisplayList::EndWalk()
{
    // Walks can nest when a drawable starts another one; only the outermost may free the entries,
    // as the outer copies still point to them.
    if (--_nWalking > 0)
        return;
    for (CDrawEntry* entry : _Discarded)
        delete entry;
    _Discarded.clear();
}

CQZReturnType CDisplayList::Update(CQZEvent* event)
{
    std::vector<CDrawEntry*> order;
    // Entries added during the walk are not in this copy and wait for the next event.
    for (Iterator it = Tail(); it; --it)
        order.push_back(*it);
    ++_nWalking;
    CQZReturnType result = kNotHandled;
    for (CDrawEntry* entry : order) {
        if (entry->drawable == nullptr || entry->type != 0)
            continue;
        if (entry->drawable->Update(event) == kRemoveMe) {
            // The drawable may have gone from the list during its own Update.
            if (entry->drawable != nullptr)
                Delete(entry->drawable, 0);
            result = kHandled;
            break;
        }
    }
    EndWalk();
    return result;
}

int CDisplayList::Draw()
{
    std::vector<CDrawEntry*> order;
    for (CDrawEntry* entry : *this)
        order.push_back(entry);
    ++_nWalking;
    for (CDrawEntry* entry : order) {
        if (entry->drawable != nullptr)
            entry->drawable->Draw(entry->type);
    }
    EndWalk();
    return 0;
}
