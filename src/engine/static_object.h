#pragma once

#include "engine/object_id.h"
#include "engine/return_type.h"

class CQZEvent;

// Base of the fixed objects: the host server and its parts, the countries. They are never
// registered; the look-up finds them by kind and number.
class CQZStaticObject {
public:
    CQZStaticObject() = default;
    CQZStaticObject(const CQZStaticObject&) = delete;
    CQZStaticObject& operator=(const CQZStaticObject&) = delete;
    virtual ~CQZStaticObject();

    virtual bool Create(const StaticID& id);
    virtual bool Destroy();
    virtual CQZReturnType Update(CQZEvent* event);

    const StaticID& GetID() const { return _ID; }

    // Kind 2, any number: the host server; kind 3: the country of that number; else null. A
    // country number outside the registry is refused.
    static CQZStaticObject* GetObjectFromID(const StaticID& id);

protected:
    StaticID _ID;
};
