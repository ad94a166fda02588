#pragma once

#include "engine/hash_table.h"
#include "engine/object_id.h"
#include "engine/return_type.h"

class CQZEvent;

// Base of the objects created during play (units, divisions, pops, buildings, wars, treaties,
// ...). Every one with an identity is in the dynamic registry.
class CQZDynamicObject {
public:
    CQZDynamicObject() = default;
    explicit CQZDynamicObject(const DynamicID& id);
    CQZDynamicObject(const CQZDynamicObject&) = delete;
    CQZDynamicObject& operator=(const CQZDynamicObject&) = delete;
    virtual ~CQZDynamicObject();

    // Takes the next identity of this machine's counter.
    virtual bool Create();
    // Takes the identity and enters the object in the registry under it (leaving its old entry
    // first). An identity already held by another object is fatal.
    virtual bool Create(const DynamicID& id);
    // Leaves the registry; the identity becomes NOID.
    virtual bool Destroy();
    virtual CQZReturnType Update(CQZEvent* event);

    const DynamicID& GetID() const { return _ID; }

    static DynamicID GetUniqueDynamicID();
    static CQZDynamicObject* GetObjectFromID(const DynamicID& id);

    // An object leaves the table before it takes another identity.
    static CHashTable<DynamicID, CQZDynamicObject, true>* _pHashTable;
    // How many of the table's entries have a kind from kAIAgentKind up, which no machine mints:
    // the agents' ticks, about two hundred a day, look here first and find none.
    static int _nUnmintedKinds;

protected:
    DynamicID _ID;
};

inline const DynamicID& HashKeyOf(const CQZDynamicObject& object)
{
    return object.GetID();
}
