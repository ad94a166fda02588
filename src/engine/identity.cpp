#include "engine/identity.h"

#include "engine/dynamic_object.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "world/province.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

CQZID CIdentity::CurrentID;
CHashTable<CQZID, CIdentity, true>* CIdentity::_pHashTable = nullptr;
bool CIdentity::_bIsInited = false;
std::vector<CIdentity*> CIdentity::_AgentIndex;
uint32_t CIdentity::SharedNumber = CIdentity::kSharedBase;

namespace {

// GetMaxID's table while the registries are walked.
CQZID* gMaxTable = nullptr;
int gMaxCount = 0;
bool gMaxBelowShared = false;

// Once every object has left them.
const CResetRegistration kResetIdentities(ResetStage::kRegistries, "identities",
                                          [] { CIdentity::TotalCleanup(); });

void RaiseMax(const CQZID& id)
{
    const int entry = int{id.type} - kFirstDynamicKind;
    if (gMaxBelowShared && entry == 0 && id.number >= CIdentity::kSharedBase)
        return;
    if (entry >= 0 && entry < gMaxCount && id.number > gMaxTable[entry].number)
        gMaxTable[entry].number = id.number;
}

// The pops, divisions and units of a full world run to some hundred thousand: chains stay short
// with this many buckets. Only the walk for the highest numbers visits them all, and its answer
// does not depend on their order.
constexpr unsigned long kDynamicBuckets = 131071;

void ForEachIdentity(CIdentity* object)
{
    RaiseMax(object->GetID());
}

void ForEachDynamic(CQZDynamicObject* object)
{
    RaiseMax(object->GetID());
}

} // namespace

CIdentity::~CIdentity()
{
    CIdentity::Destroy();
}

bool CIdentity::IsRegisteredKind(uint16_t kind)
{
    return kind == kRegisteredKind6 || kind == kGameEventKind || kind == kPartyKind ||
           kind == kTechnologyKind || kind >= kFirstDynamicKind;
}

void CIdentity::SetUpRegistries()
{
    if (_pHashTable == nullptr) {
        _pHashTable = new CHashTable<CQZID, CIdentity, true>(kRegistryBuckets);
        delete CQZDynamicObject::_pHashTable;
        CQZDynamicObject::_pHashTable =
            new CHashTable<DynamicID, CQZDynamicObject, true>(kDynamicBuckets);
        CQZDynamicObject::_nUnmintedKinds = 0;
    }
    // Also when a reset kept the emptied registries' memory for the next game.
    _bIsInited = true;
}

void CIdentity::TotalInit(const CQZID& id, int player)
{
    if (id == NOID) {
        if (_bIsInited)
            TotalCleanup();
        CurrentID = CQZID(kFirstDynamicKind + player, 0);
        SharedNumber = kSharedBase;
    } else if (CurrentID.type == kNoKind) {
        // A header read before any game started the counter: started as a new game's is, so
        // that the entry resumes it whatever the process read before.
        CurrentID = CQZID(kFirstDynamicKind + player, 0);
    }
    SetUpRegistries();
    if (id.type == kFirstDynamicKind && id.number >= kSharedBase && id.number != kAllNumbers)
        SharedNumber = id.number;
    else if (id.type == CurrentID.type)
        CurrentID.number = id.number;
}

void CIdentity::IndexAgent(const CQZID& id, CIdentity* object)
{
    if (id.type != kAIAgentKind || id.number >= kIndexedAgents)
        return;
    if (id.number >= _AgentIndex.size())
        _AgentIndex.resize(std::max<size_t>(2 * _AgentIndex.size(), id.number + 1u), nullptr);
    _AgentIndex[id.number] = object;
}

void CIdentity::UnindexAgent(const CQZID& id, const CIdentity* object)
{
    // Only its own entry: an object that outlived a clean-up leaves a newer one's alone.
    if (id.type == kAIAgentKind && id.number < _AgentIndex.size() &&
        _AgentIndex[id.number] == object)
        _AgentIndex[id.number] = nullptr;
}

void CIdentity::TotalCleanup()
{
    delete _pHashTable;
    _pHashTable = nullptr;
    std::fill(_AgentIndex.begin(), _AgentIndex.end(), nullptr);
    delete CQZDynamicObject::_pHashTable;
    CQZDynamicObject::_pHashTable = nullptr;
    CQZDynamicObject::_nUnmintedKinds = 0;
    CurrentID = NOID;
    SharedNumber = kSharedBase;
    _bIsInited = false;
}

CQZID CIdentity::GetSharedID()
{
    return CQZID(kFirstDynamicKind, ++SharedNumber);
}

void CIdentity::RaiseShared(const CQZID& id)
{
    if (id.type == kFirstDynamicKind && id.number >= kSharedBase && id.number > SharedNumber &&
        id.number != kAllNumbers)
        SharedNumber = id.number;
}

CQZID CIdentity::GetRandomID()
{
    ++CurrentID.number;
    return CurrentID;
}

bool CIdentity::Create()
{
    return Create(GetRandomID());
}

bool CIdentity::Create(unsigned long kind, unsigned long number)
{
    return Create(CQZID(kind, number));
}

bool CIdentity::Create(const CQZID& id)
{
    // The destroyed kind is only ever a mark: an object registered under it could never leave
    // the registry again.
    if (!IsRegisteredKind(id.type) || id.type == kDestroyedKind) {
        // An object leaving a registered identity for an unregistered one leaves the registry
        // too, so that no entry outlives it.
        Unregister();
        _ID = id;
        return true;
    }
    if (GetObjectFromID(id) != nullptr)
        AssertRelease("( type = %d / id = %d ) does already exist.", int{id.type},
                      static_cast<int>(id.number));
    if (_ID != NOID && _ID.type != kDestroyedKind)
        Destroy();
    SetUpRegistries();
    _ID = id;
    _pHashTable->Add(this);
    IndexAgent(id, this);
    RaiseShared(id);
    return true;
}

bool CIdentity::Unregister()
{
    if (!IsRegisteredKind(_ID.type) || _ID.type == kDestroyedKind || _pHashTable == nullptr)
        return false;
    // By the object itself, not by its key: an object that outlived a clean-up must not take
    // the entry of a newer object with the same identity.
    if (_pHashTable->Remove(this))
        UnindexAgent(_ID, this);
    return true;
}

bool CIdentity::Destroy()
{
    if (IsRegisteredKind(_ID.type)) {
        if (_pHashTable == nullptr || _ID.type == kDestroyedKind)
            return false;
        Unregister();
    }
    _ID.type = kDestroyedKind;
    return true;
}

CQZReturnType CIdentity::Update(CQZEvent*)
{
    return kNotHandled;
}

CIdentity* CIdentity::GetObjectFromID(const CQZID& id)
{
    if (id.type == kAIAgentKind && id.number < kIndexedAgents) {
        CIdentity* agent = id.number < _AgentIndex.size() ? _AgentIndex[id.number] : nullptr;
        assert(agent == (_pHashTable != nullptr ? _pHashTable->Find(id) : nullptr));
        return agent;
    }
    if (IsRegisteredKind(id.type))
        return _pHashTable != nullptr ? _pHashTable->Find(id) : nullptr;
    if (id.type == kProvinceKind) {
        // Identities come from saves and the network: only numbers of existing records.
        if (id.number >= static_cast<uint32_t>(CProvince::kRecords))
            return nullptr;
        return CProvince::GetProvince(static_cast<int>(id.number));
    }
    return nullptr;
}

void CIdentity::GetMaxID(CQZID* table, int count)
{
    if (table == nullptr || count <= 0)
        return;
    // Every save asks for all 4,711 kinds: the empty table is copied from one made once.
    static std::vector<CQZID> fresh;
    while (fresh.size() < static_cast<size_t>(count))
        fresh.emplace_back(kFirstDynamicKind + fresh.size(), 0);
    std::memcpy(static_cast<void*>(table), fresh.data(),
                sizeof(CQZID) * static_cast<size_t>(count));
    gMaxTable = table;
    gMaxCount = count;
    // Every save asks, and walking an empty registry still visits all its buckets.
    if (_pHashTable != nullptr && _pHashTable->GetSize() > 0)
        _pHashTable->ForEach(ForEachIdentity);
    if (CQZDynamicObject::_pHashTable != nullptr && CQZDynamicObject::_pHashTable->GetSize() > 0)
        CQZDynamicObject::_pHashTable->ForEach(ForEachDynamic);
    gMaxTable = nullptr;
    gMaxCount = 0;
}

CQZID CIdentity::GetCounters(CQZID* table, int count)
{
    gMaxBelowShared = true;
    GetMaxID(table, count);
    gMaxBelowShared = false;
    return CQZID(kFirstDynamicKind, SharedNumber);
}
