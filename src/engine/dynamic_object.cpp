/*
 * Keeps objects findable by identity: Create enters an object in a shared hash table, Destroy
 * takes it out, and GetObjectFromID looks it up. The table is keyed by the object's own _ID, so
 * the identity may change only while the object is outside the table. A separate count of entries
 * with kinds from kAIAgentKind up lets lookups of such kinds end early.
 */
#include "engine/dynamic_object.h"

#include "engine/identity.h"
#include "engine/log.h"

CHashTable<DynamicID, CQZDynamicObject, true>* CQZDynamicObject::_pHashTable = nullptr;
int CQZDynamicObject::_nUnmintedKinds = 0;

CQZDynamicObject::CQZDynamicObject(const DynamicID& id)
{
    Create(id);
}

CQZDynamicObject::~CQZDynamicObject()
{
    // The derived parts are already gone here, so this class's own version is named outright.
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
    // The table pointer starts out null, so this must precede Add.
    CIdentity::SetUpRegistries();
    _pHashTable->Add(this);
    if (id.type >= kAIAgentKind)
        ++_nUnmintedKinds;
    CIdentity::RaiseShared(id);
    return true;
}

bool CQZDynamicObject::Destroy()
{
    if (_pHashTable == nullptr || _ID == NOID || _ID.type == kDestroyedKind)
        return false;
    // Counted down only when Remove reports success, and before _ID loses its kind.
    if (_pHashTable->Remove(this) && _ID.type >= kAIAgentKind)
        --_nUnmintedKinds;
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
    if (_pHashTable == nullptr || (id.type >= kAIAgentKind && _nUnmintedKinds == 0))
        return nullptr;
    return _pHashTable->Find(id);
}
