/*
 * Implements the script tree's general list, whose rule is one counted reference per non-null
 * entry. Append takes that reference, Delete and DestroyAll give it back, and Merge moves it from
 * list to list without touching the count. Code that calls the CList base directly bypasses the
 * counting and must balance it itself.
 */
#include "script/cl_list.h"

#include "script/parser.h"

#include <vector>

CLSList::CLSList(CLSList* other) : CLList(CL_SLIST)
{
    if (other == nullptr)
        return;
    for (CLScript* item : static_cast<CList<CLScript*>&>(*other))
        Append(item);
}

// The copy is shallow: both lists share the same nodes, so a change made inside an item shows in
// both.
CLScript* CLSList::Copy() const
{
    return new CLSList(const_cast<CLSList*>(this));
}

void CLSList::Append(CLScript* item)
{
    CList<CLScript*>::Append(CLScript::AddRef(item));
}

void CLSList::Delete(CLScript* item)
{
    // Releases only if something was removed; otherwise a node that was never in the list would
    // lose someone else's reference.
    if (Remove(Find(item)))
        CLScript::Release(item);
}

bool CLSList::Contains(CLScript* item) const
{
    return CList<CLScript*>::Contains(item);
}

void CLSList::ForEach(CLSList* actions)
{
    if (actions == nullptr)
        return;
    for (CLScript* item : static_cast<CList<CLScript*>&>(*this)) {
        for (CLScript* action : static_cast<CList<CLScript*>&>(*actions)) {
            if (action != nullptr)
                action->Execute(item != nullptr ? item->GetObjectA() : nullptr);
        }
    }
}

void CLSList::Merge(CLScript* node)
{
    // Merging a list into itself would append to it during its own walk and then release it.
    if (node == nullptr || node == this)
        return;
    CLSList* other = node->GetType() == CL_SLIST ? node->GetSList() : nullptr;
    if (other == nullptr) {
        Append(node);
        return;
    }
    // The items move with their references.
    for (CLScript* item : static_cast<CList<CLScript*>&>(*other))
        CList<CLScript*>::Append(item);
    // Must come before the release, or the other list's destructor would release items that now
    // belong here.
    other->CList<CLScript*>::RemoveAll();
    CLScript::Release(other);
}

void CLSList::DestroyAll()
{
    // Detach first: releasing an item may free nodes that refer back here only through it.
    std::vector<CLScript*> items;
    items.reserve(static_cast<size_t>(CList<CLScript*>::GetSize()));
    for (CLScript* item : static_cast<CList<CLScript*>&>(*this))
        items.push_back(item);
    CList<CLScript*>::RemoveAll();
    for (CLScript* item : items)
        CLScript::Release(item);
}

int CLSList::Write(CQZParser& parser, int depth)
{
    const CList<CLScript*>& items = *this;
    CLScript* first = items.Head() ? *items.Head() : nullptr;
    // Four statements at depth 2 get a line each; three statements, a list starting with a
    // literal, or anything at depth 3 stays on one line.
    const bool lines = depth <= 2 && items.GetSize() > 3 && first != nullptr && !first->IsLiteral();

    if (int result = parser.Write(TOK_LBRACE); result != 0)
        return result;
    auto newline = [&]() {
        int result = parser.Write(TOK_NEWLINE);
        return result != 0 ? result : parser.WriteMany(TOK_INDENT, depth + 1);
    };
    if (lines) {
        if (int result = newline(); result != 0)
            return result;
    }
    for (CLScript* item : items) {
        if (item != nullptr) {
            if (int result = item->Write(parser, depth + 1); result != 0)
                return result;
        }
        if (lines) {
            if (int result = newline(); result != 0)
                return result;
        }
    }
    return parser.Write(TOK_RBRACE);
}
