#pragma once

#include "engine/hash_table.h"
#include "engine/object_id.h"
#include "engine/return_type.h"

#include <vector>

class CQZEvent;

// Base of the objects found by a CQZID: provinces, leaders, parties, technologies, scripted game
// events, the game client, the leader server. Only objects of the kinds 6, 7, 9 and 17 and of the
// dynamic kinds (from 4712) are entered in the identity registry; provinces are found through their array.
class CIdentity {
public:
    // Starts as NOID, not registered.
    CIdentity() = default;
    CIdentity(const CIdentity&) = delete;
    CIdentity& operator=(const CIdentity&) = delete;
    // Unregisters the object.
    virtual ~CIdentity();

    // Takes the next identity of this machine's counter.
    virtual bool Create();
    virtual bool Create(unsigned long kind, unsigned long number);
    // Takes the identity and, for a registered kind, enters the object in the registry under it
    // (leaving its old entry first). An identity already held by another object is fatal.
    virtual bool Create(const CQZID& id);
    // Leaves the registry and marks the identity's kind as destroyed (-2), keeping the number.
    virtual bool Destroy();
    virtual CQZReturnType Update(CQZEvent* event);

    const CQZID& GetID() const { return _ID; }

    // Whether objects of this kind live in the identity registry.
    static bool IsRegisteredKind(uint16_t kind);

    // Resets the registries and the counter. NOID starts a game for the player's number;
    // another identity of the counter's kind resumes the counter after its number (a loaded
    // header's entry), one of the game-wide range resumes the game-wide counter there.
    static void TotalInit(const CQZID& id, int player);
    // Frees both registries (never the objects) and clears the counter.
    static void TotalCleanup();

    // The next identity of the counter: the same sequence serves identity and dynamic objects.
    static CQZID GetRandomID();

    // The next identity of the game-wide counter, for what every machine makes itself (blocks
    // read without an identity, objects a handler makes everywhere): kind 4712 and numbers from
    // kSharedBase, so that they never meet what the host's own counter mints.
    static CQZID GetSharedID();
    // Raises the game-wide counter past an identity of its range (one read from a game).
    static void RaiseShared(const CQZID& id);
    static constexpr uint32_t kSharedBase = 0x40000000;
    static uint32_t SharedNumber;

    // The object of a registered kind, or the province of kind 4; null for anything else,
    // including a province number outside the province records.
    static CIdentity* GetObjectFromID(const CQZID& id);

    // Fills table[i] with (4712 + i, highest number of that kind in either registry), 0 where
    // there is none.
    static void GetMaxID(CQZID* table, int count);
    // What a save keeps of the numbering, alike on every machine: GetMaxID's table without the
    // game-wide range, which is no machine's own, and, as the answer, the game-wide counter, which
    // goes on after its last number rather than after the highest still in use.
    static CQZID GetCounters(CQZID* table, int count);

    // This machine's minting counter: its kind and the last number handed out.
    static CQZID CurrentID;
    // An object leaves the table before it takes another identity, so the entries keep the
    // keys: a search reads none of the objects it passes (the agents' ticks search every day).
    static CHashTable<CQZID, CIdentity, true>* _pHashTable;
    static bool _bIsInited;

    static constexpr unsigned long kRegistryBuckets = 8191;
    // The agents' numbers come from one counter from 1: below this they are also found by
    // number, without the registry's search (their ticks look them up every day).
    static constexpr uint32_t kIndexedAgents = 1u << 20;

protected:
    CQZID _ID;

private:
    friend class CQZDynamicObject;
    // Both registries, made on first use when no game has set them up.
    static void SetUpRegistries();
    // Leaves the identity registry without the derived classes' Destroy.
    bool Unregister();
    // The registered agents by number, beside the registry; null where none is.
    static std::vector<CIdentity*> _AgentIndex;
    static void IndexAgent(const CQZID& id, CIdentity* object);
    static void UnindexAgent(const CQZID& id, const CIdentity* object);
};

// The registry's key of an identity object.
inline const CQZID& HashKeyOf(const CIdentity& object)
{
    return object.GetID();
}
