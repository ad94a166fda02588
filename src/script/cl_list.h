#pragma once

#include "engine/list.h"
#include "script/cl_literals.h"

// Base of the lists of the value tree.
class CLList : public CLLiteral {
public:
    explicit CLList(CLType type) : CLLiteral(type) {}
    CLList* GetList() override { return this; }
    virtual CLScript* GetStatementList() { return nullptr; }
};

// A list of items in order; it holds one reference on each. Items are walked with the list's
// iterators; adding and removing go through Append, Merge and Delete, which keep the counts.
class CLSList : public CLList, public CList<CLScript*> {
public:
    CLSList() : CLList(CL_SLIST) {}
    // A new list holding the same items in the same order.
    explicit CLSList(CLSList* other);
    ~CLSList() override { DestroyAll(); }

    CLSList* GetSList() override { return this; }
    CLScript* Copy() const override;
    int Write(CQZParser& parser, int depth) override;

    // Takes a reference and appends; a null item is kept as it is.
    virtual void Append(CLScript* item);
    int GetSize() const override { return CList<CLScript*>::GetSize(); }
    // Removes the first occurrence and releases it.
    virtual void Delete(CLScript* item);
    // Whether the list holds that very node.
    bool Contains(CLScript* item) const override;
    // Calls each action's Execute with each item's GetObjectA().
    virtual void ForEach(CLSList* actions);
    using CList<CLScript*>::ForEach;

    // A list's items move to the end of this one (the other list is emptied and released);
    // any other node is appended; null changes nothing.
    void Merge(CLScript* node);
    // Releases every item and empties the list.
    void DestroyAll();
};
