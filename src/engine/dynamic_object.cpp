#include "engine/dynamic_object.h"

#include "engine/identity.h"
#include "engine/log.h"

CHashTable<DynamicID, CQZDynamicObject, true>* CQZDynamicObject::_pHashTable = nullptr;

CQZDynamicObject::CQZDynamicObject(const DynamicID& id)
{
    Create(id);
}

CQZDynamicObject::~CQZDynamicObject()
{
    CQZDynamicObject::Destroy();
}

bool CQZDynamicObject::Create()
{
    return Create(GetUniqueDynamicID());
}

bool CQZDynamicObject::Create(const DynamicID& id)
{
    if (GetObjectFromID(id) != nullptr)
        AssertRelease("( type = %d / id = %d ) does already exist.", int{id.type},
                      static_cast<int>(id.number));
    if (_ID != NOID && _ID.type != kDestroyedKind)
        Destroy();
    _ID = id;
    // Neither NOID nor the destroyed kind can ever leave the registry again (Destroy refuses
    // both), so they are taken without an entry.
    if (id == NOID || id.type == kDestroyedKind)
        return true;
    CIdentity::SetUpRegistries();
    _pHashTable->Add(this);
    CIdentity::RaiseShared(id);
    return true;
}

bool CQZDynamicObject::Destroy()
{
    if (_pHashTable == nullptr || _ID == NOID || _ID.type == kDestroyedKind)
        return false;
    _pHashTable->Remove(this);
    _ID = DynamicID(NOID);
    return true;
}

CQZReturnType CQZDynamicObject::Update(CQZEvent*)
{
    return kNotHandled;
}

DynamicID CQZDynamicObject::GetUniqueDynamicID()
{
    return DynamicID(CIdentity::GetRandomID());
}

CQZDynamicObject* CQZDynamicObject::GetObjectFromID(const DynamicID& id)
{
    return _pHashTable != nullptr ? _pHashTable->Find(id) : nullptr;
}
