/*
 * Checks how objects are found by identity, a kind with a number. Identity objects and dynamic
 * objects have a hash table each; provinces are reached through their records, countries and the
 * server through global pointers. Create enters an object under its new identity and takes the old
 * entry out, while Destroy and the destructor remove it. TotalInit starts new tables and
 * TotalCleanup drops them even while objects live on, so several tests check that such a leftover
 * object does no harm to newer entries.
 */
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/static_object.h"
#include "world/province.h"

#include "printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A leader, a party or a scripted event: an identity object of any kind.
class Leader : public CIdentity {
public:
    using CIdentity::Create;
};

// A unit, a war or a pop.
class Unit : public CQZDynamicObject {
public:
    Unit() = default;
    explicit Unit(const DynamicID& id) : CQZDynamicObject(id) {}
};

class Registries : public testing::Test {
protected:
    // With 2 as the second argument, identities minted by Create() have the kind 4714.
    void SetUp() override { CIdentity::TotalInit(NOID, 2); }
    void TearDown() override { CIdentity::TotalCleanup(); }
};

using RegistriesDeathTest = Registries;

TEST_F(RegistriesDeathTest, TakingAnIdentityThatIsHeldStopsTheProgram)
{
    // Stays alive in the parent; the child process of the death test starts with this entry and
    // stops when taker asks for the same one.
    Unit holder(DynamicID(4713, 5));
    EXPECT_EXIT({ Unit taker{DynamicID(4713, 5)}; }, testing::ExitedWithCode(EXIT_FAILURE),
                "\\( type = 4713 / id = 5 \\) does already exist\\.");

    Leader leader;
    leader.Create(4714, 9);
    Leader other;
    EXPECT_EXIT(other.Create(CQZID(4714, 9)), testing::ExitedWithCode(EXIT_FAILURE),
                "\\( type = 4714 / id = 9 \\) does already exist\\.");
    // Even the identity the object already has: the test comes before the old entry leaves.
    EXPECT_EXIT(leader.Create(CQZID(4714, 9)), testing::ExitedWithCode(EXIT_FAILURE),
                "\\( type = 4714 / id = 9 \\) does already exist\\.");
    // The kind is printed unsigned.
    Leader all;
    // The message prints the number signed, unlike the kind, so ALLID shows up as -1.
    all.Create(ALLID);
    EXPECT_EXIT(other.Create(ALLID), testing::ExitedWithCode(EXIT_FAILURE),
                "\\( type = 65535 / id = -1 \\) does already exist\\.");
}

TEST_F(Registries, TwoIdentitiesInOneBucketAreBothFound)
{
    // The two numbers differ by 8191, the table size given here, so both land in one bucket and a
    // lookup has to compare the full identity along the chain.
    ASSERT_EQ(CQZID(4712, 1).GetHashValue(8191), CQZID(4712, 8192).GetHashValue(8191));
    Unit first(DynamicID(4712, 1));
    Unit second(DynamicID(4712, 8192));
    Leader third;
    third.Create(4712, 1 + 2 * 8191); // a third one of the same bucket
    Leader fourth;
    // The same identity as first, but in the other table: the two registries do not collide.
    fourth.Create(4712, 1);
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 1)), &first);
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 8192)), &second);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4712, 1)), &fourth);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4712, 16383)), &third);
    // Number 16383 shares the bucket but is held by the identity registry, so the dynamic one must
    // answer null.
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 16383)), nullptr);
}

TEST_F(Registries, MintedObjectsAreRegisteredUnderTheNextNumbers)
{
    Unit unit;
    Leader leader;
    EXPECT_TRUE(unit.Create());
    EXPECT_TRUE(leader.Create());
    // Both kinds of object draw from one counter: the unit takes number 1 and the leader 2.
    EXPECT_EQ(unit.GetID(), CQZID(4714, 1));
    EXPECT_EQ(leader.GetID(), CQZID(4714, 2));
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(unit.GetID()), &unit);
    EXPECT_EQ(CIdentity::GetObjectFromID(leader.GetID()), &leader);
}

TEST_F(Registries, ANewIdentityReplacesTheOldRegistration)
{
    Unit unit(DynamicID(4712, 3));
    unit.Create(DynamicID(4712, 9));
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 9)), &unit);
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 3)), nullptr);

    Leader leader;
    leader.Create(17, 40);
    leader.Create(9, 41);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(9, 41)), &leader);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(17, 40)), nullptr);
    // The size shows that the old entry has really gone, not merely that it is no longer found.
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 1);
}

TEST_F(Registries, OnlyTheRegisteredKindsEnterTheIdentityRegistry)
{
    struct Case {
        unsigned kind;
        bool registered;
    };
    const Case cases[] = {{1, false},   {2, false},   {3, false},   {5, false}, {6, true},
                          {7, true},    {8, false},   {9, true},    {17, true}, {4711, false},
                          {4712, true}, {9422, true}, {65535, true}};
    // Held by pointer, so the objects keep their addresses while the vector grows and stay
    // registered until the test ends.
    std::vector<std::unique_ptr<Leader>> leaders;
    for (const Case& c : cases) {
        leaders.push_back(std::make_unique<Leader>());
        // Create succeeds and sets the identity for an unregistered kind as well; the lookup alone
        // tells the two groups apart.
        EXPECT_TRUE(leaders.back()->Create(c.kind, 77));
        EXPECT_EQ(leaders.back()->GetID(), CQZID(c.kind, 77));
        EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(c.kind, 77)),
                  c.registered ? leaders.back().get() : nullptr)
            << c.kind;
    }
}

TEST_F(Registries, DestroyMarksIdentityObjectsAndClearsDynamicOnes)
{
    Leader leader;
    leader.Create(7, 12);
    EXPECT_TRUE(leader.Destroy());
    // The number survives and the kind becomes 0xFFFE, which is how the second Destroy knows there
    // is nothing left to do.
    EXPECT_EQ(leader.GetID(), CQZID(0xFFFE, 12));
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(7, 12)), nullptr);
    EXPECT_FALSE(leader.Destroy());
    // A destroyed object is registered again without a second removal.
    leader.Create(7, 13);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(7, 13)), &leader);

    Leader unregistered;
    // Kind 5 has no entry to remove, yet Destroy still succeeds and marks the object.
    unregistered.Create(5, 1);
    EXPECT_TRUE(unregistered.Destroy());
    EXPECT_EQ(unregistered.GetID(), CQZID(0xFFFE, 1));

    Unit unit(DynamicID(4714, 4));
    EXPECT_TRUE(unit.Destroy());
    // A dynamic object loses its whole identity instead of being marked.
    EXPECT_EQ(unit.GetID(), NOID);
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4714, 4)), nullptr);
    EXPECT_FALSE(unit.Destroy());
}

TEST_F(Registries, DestroyedObjectsLeaveTheRegistry)
{
    auto unit = std::make_unique<Unit>(DynamicID(4714, 4));
    auto leader = std::make_unique<Leader>();
    leader->Create(6, 2);
    unit.reset();
    leader.reset();
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4714, 4)), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(6, 2)), nullptr);
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 0);
    EXPECT_EQ(CQZDynamicObject::_pHashTable->GetSize(), 0);
}

TEST_F(Registries, LeavingForAnUnregisteredKindLeavesTheRegistry)
{
    auto leader = std::make_unique<Leader>();
    leader->Create(4714, 20);
    // The old entry has to go although the new kind gets none. Were removal decided by the new
    // kind, the table would keep a pointer to a deleted object.
    leader->Create(5, 20); // a leader block may carry a kind of its own
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4714, 20)), nullptr);
    leader.reset(); // no entry may outlive the object
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 0);
}

TEST_F(Registries, NeitherNoIdNorTheDestroyedKindIsEverRegistered)
{
    {
        Unit unit(DynamicID(4714, 1));
        // Taking NOID gives up the entry for (4714, 1) without making another.
        unit.Create(DynamicID(NOID));
        EXPECT_EQ(unit.GetID(), NOID);
        Unit marked;
        marked.Create(DynamicID(0xFFFE, 3));
        Leader leader;
        leader.Create(0xFFFE, 3);
        EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(0xFFFE, 3)), nullptr);
    }
    // The objects are destroyed by now, so a size of 0 also shows that their destructors did not
    // upset the count.
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 0);
    EXPECT_EQ(CQZDynamicObject::_pHashTable->GetSize(), 0);
}

TEST_F(Registries, HighestNumbersInUsePerDynamicKind)
{
    Unit a(DynamicID(4713, 5));
    // Read as signed, 0x90000000 would be negative and lose to 5.
    Unit b(DynamicID(4713, 0x90000000)); // numbers compare unsigned
    Leader c;
    c.Create(4713, 7);
    Leader d;
    // Index 0 stands for kind 4712, so the last of the 4711 entries is kind 9422; this kind is
    // 9423 and must not be written behind the table.
    d.Create(4712 + 4711, 3); // just beyond a table of 4711
    Leader e;
    e.Create(9, 500); // not a dynamic kind
    // Filled with (1, 1) so that an entry GetMaxID skipped would show: kinds without objects must
    // come back with number 0.
    std::vector<CQZID> table(4711, CQZID(1, 1));
    CIdentity::GetMaxID(table.data(), static_cast<int>(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].type, 4712 + i);
        EXPECT_EQ(table[i].number, i == 1 ? 0x90000000u : 0u) << i;
    }
}

// Adds province records to the registries. The fixture owns the array and lends CProvince a plain
// pointer to it.
class Lookups : public Registries {
protected:
    void SetUp() override
    {
        Registries::SetUp();
        CProvince::_pRecords = records_.get();
    }
    void TearDown() override { ResetGame(); }

    std::unique_ptr<CProvince[]> records_ = std::make_unique<CProvince[]>(CProvince::kRecords);
};

TEST_F(Lookups, ProvincesAreFoundThroughTheirRecordsNotTheRegistry)
{
    CProvince* province = CProvince::GetProvince(17);
    province->Create(4, 17);
    // The table is empty, so the hit that follows can only come from the records.
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 0);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 17)), province);
    // This record was not given an identity; the number alone picks it, and 2867 is the last one
    // accepted.
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 2867)), CProvince::GetProvince(2867));
    // Numbers from saves and the network beyond the records are refused.
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 2868)), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 0xFFFFFFFF)), nullptr);
    CProvince::_pRecords = nullptr;
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 17)), nullptr);
}

TEST_F(Lookups, CountriesAndTheServerAreStaticObjects)
{
    CQZCountry country;
    country.Create(StaticID(3, 42));
    // The static lookup reads this slot, so it is filled by hand.
    CQZCountry::_pCountry[42] = &country;
    CQZServer server;
    gpServer = &server;

    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(3, 42)), &country);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(3, 42)), nullptr);
    // An empty slot gives null, and a number like 0xFFFFFFFF has to be refused before it is used
    // as an index.
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(3, 43)), nullptr);
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(3, 297)), nullptr);
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(3, 0xFFFFFFFF)), nullptr);
    // Both server identities lead to whatever gpServer points at, and to null once it is cleared.
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(EVENT_SERVER)), &server);
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(BASIC_SERVER)), &server);
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(4, 1)), nullptr);
    gpServer = nullptr;
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(BASIC_SERVER)), nullptr);

    EXPECT_TRUE(country.Destroy());
    EXPECT_EQ(country.GetID(), NOID);
}

TEST_F(Lookups, AfterCleanUpOnlyTheFixedObjectsAreFound)
{
    auto unit = std::make_unique<Unit>(DynamicID(4714, 1));
    auto leader = std::make_unique<Leader>();
    leader->Create(7, 1);
    CQZCountry country;
    CQZCountry::_pCountry[1] = &country;
    CQZServer server;
    gpServer = &server;
    CProvince::GetProvince(5)->Create(4, 5);

    // The unit and the leader are still alive here; only their entries go.
    CIdentity::TotalCleanup();
    EXPECT_EQ(CIdentity::_pHashTable, nullptr);
    EXPECT_EQ(CQZDynamicObject::_pHashTable, nullptr);
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4714, 1)), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(7, 1)), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(4, 5)), CProvince::GetProvince(5));
    // The country was found by its slot: it was not given an identity in this test.
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(3, 1)), &country);
    EXPECT_EQ(CQZStaticObject::GetObjectFromID(StaticID(2, 3)), &server);
    // With its entry gone, the leader reports that there was nothing to destroy.
    EXPECT_FALSE(leader->Destroy());
    unit.reset(); // finds no registry and does nothing
    leader.reset();
}

TEST_F(Registries, AnObjectThatOutlivedACleanUpDoesNotTakeANewerObjectsEntry)
{
    auto old = std::make_unique<Unit>(DynamicID(4714, 1));
    // The new tables know nothing of old, so fresh can take the same identity without stopping the
    // program.
    CIdentity::TotalInit(NOID, 2);
    Unit fresh(DynamicID(4714, 1));
    // The destructor must check that the entry points to this very object; going by identity
    // alone, it would remove the entry of fresh.
    old.reset();
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4714, 1)), &fresh);
}

// The dynamic registry passes over the kinds from the agents' up while it holds none of them.
TEST_F(Registries, DynamicObjectsOfKindsNoMachineMintsAreFoundWhileHeld)
{
    auto Find = [](unsigned kind, unsigned number) {
        return CQZDynamicObject::GetObjectFromID(DynamicID(kind, number));
    };
    auto old = std::make_unique<Unit>(DynamicID(0xFFF0, 1));
    CIdentity::TotalInit(NOID, 2);
    EXPECT_EQ(Find(0xFFF0, 1), nullptr);
    Unit first(DynamicID(0xFFF0, 1));
    Unit second(DynamicID(0xFFFD, 2));
    old.reset(); // it had no entry in the new registry: nothing of the new ones is forgotten
    EXPECT_EQ(Find(0xFFF0, 1), &first);
    EXPECT_EQ(Find(0xFFFD, 2), &second);
    // One of the two high kinds leaves for an ordinary one. The other is still held, so lookups
    // for such kinds must go on.
    second.Create(DynamicID(4712, 2));
    EXPECT_EQ(Find(0xFFF0, 1), &first);
    EXPECT_EQ(Find(0xFFFD, 2), nullptr);
    EXPECT_EQ(Find(4712, 2), &second);
    first.Destroy();
    EXPECT_EQ(Find(0xFFF0, 1), nullptr);
    // After the last one went, a new one has to switch these lookups on again.
    Unit again(DynamicID(0xFFF0, 1));
    EXPECT_EQ(Find(0xFFF0, 1), &again);

    // An agent lives in the identity registry.
    Leader agent;
    agent.Create(0xFFF0, 5);
    // The identity is held, but in the other registry, so the dynamic lookup must not report it.
    EXPECT_EQ(Find(0xFFF0, 5), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(0xFFF0, 5)), &agent);
}

// The agents are also found by number: the answers must stay the registry's through every way
// an agent enters and leaves it.
TEST_F(Registries, AgentsAreFoundByNumberAsTheRegistryHoldsThem)
{
    auto Find = [](uint32_t number) {
        return CIdentity::GetObjectFromID(CQZID(kAIAgentKind, number));
    };
    // Lies past the numbers the index covers, so that agents outside it are tested along with
    // those inside.
    const uint32_t beyond = CIdentity::kIndexedAgents + 3;
    auto old = std::make_unique<Leader>();
    old->Create(kAIAgentKind, 7);
    CIdentity::TotalInit(NOID, 2);
    EXPECT_EQ(Find(7), nullptr); // the clean-up forgets it

    std::vector<std::unique_ptr<Leader>> agents;
    // Positions 0 to 5 in the vector hold these numbers in order, so agents[2] is agent 7 and
    // agents[4] is agent 5000.
    for (uint32_t number : {1u, 2u, 7u, 300u, 5000u, beyond}) {
        agents.push_back(std::make_unique<Leader>());
        agents.back()->Create(kAIAgentKind, number);
    }
    old.reset(); // no entry in the new registry: the newer agent 7 stays
    EXPECT_EQ(Find(7), agents[2].get());
    EXPECT_EQ(Find(5000), agents[4].get());
    EXPECT_EQ(Find(beyond), agents[5].get());
    EXPECT_EQ(Find(3), nullptr);
    EXPECT_EQ(Find(4999), nullptr);
    // A large number that nobody holds must give null, whatever the size of the index.
    EXPECT_EQ(Find(1u << 30), nullptr);

    // From here on agents leave by each route in turn: a new number, a new kind, Destroy and the
    // destructor. The index has to forget the old number each time.
    agents[0]->Create(kAIAgentKind, 3); // takes another number
    EXPECT_EQ(Find(1), nullptr);
    EXPECT_EQ(Find(3), agents[0].get());
    agents[1]->Create(CQZID(7, 2)); // another kind
    EXPECT_EQ(Find(2), nullptr);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(7, 2)), agents[1].get());
    agents[3]->Destroy();
    EXPECT_EQ(Find(300), nullptr);
    agents[4].reset();
    EXPECT_EQ(Find(5000), nullptr);
    agents[5]->Destroy();
    EXPECT_EQ(Find(beyond), nullptr);
    Leader again;
    // A number given up by a destroyed agent can be taken again, and the lookup must return the
    // new holder.
    again.Create(kAIAgentKind, 300);
    EXPECT_EQ(Find(300), &again);
    // Left are agent 3, the object now at (7, 2), agent 7 and the new agent 300.
    EXPECT_EQ(CIdentity::_pHashTable->GetSize(), 4);

    // Agents 3 and 300 are still alive, so an index not cleared with the table would go on
    // returning them.
    CIdentity::TotalCleanup();
    EXPECT_EQ(Find(3), nullptr);
    EXPECT_EQ(Find(300), nullptr);
}

TEST(RegistriesAbsent, RegistrationSetsThemUpOnDemand)
{
    // There is no fixture here to call TotalInit; this clears what an earlier test may have left,
    // so that the constructor below meets no registry.
    CIdentity::TotalCleanup();
    {
        Unit unit(DynamicID(4712, 1));
        EXPECT_TRUE(CIdentity::_bIsInited);
        EXPECT_EQ(CQZDynamicObject::GetObjectFromID(DynamicID(4712, 1)), &unit);
    }
    // Comes after the inner block, so the unit could still take itself out of the registry it had
    // set up.
    CIdentity::TotalCleanup();
}

} // namespace
