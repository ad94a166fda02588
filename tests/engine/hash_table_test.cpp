/*
 * Pins the behaviour of a hash table that holds pointers to elements it does not own, reading an
 * element's key through a HashKeyOf overload and choosing the bucket with the key's own
 * GetHashValue. New elements go to the front of their bucket's chain, which decides which of
 * several equal keys is found, removed or walked first. The walk tests share one global vector,
 * filled by a callback, that has to be cleared before a walk. Only DeleteAll frees elements;
 * removal, clearing and the table's destructor leave them to the caller.
 */
#include "engine/hash_table.h"

#include <cstdint>
#include <cstring>
#include <strings.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// An identity-like key: (kind << 16) + number in 32 bits.
struct Key {
    uint16_t kind;
    uint32_t number;

    unsigned long GetHashValue(unsigned long buckets) const
    {
        // The cast keeps the shift in unsigned 32-bit arithmetic, and a sum past 32 bits wraps
        // before the remainder is taken. buckets must not be 0 here, as the remainder would be
        // undefined.
        return ((static_cast<uint32_t>(kind) << 16) + number) % buckets;
    }
    bool operator==(const Key&) const = default;
};

struct Element {
    explicit Element(Key k) : key(k) {}
    virtual ~Element() = default;
    Key key;
};

const Key& HashKeyOf(const Element& e)
{
    return e.key;
}

using Table = CHashTable<Key, Element>;

TEST(HashTable, EqualKeysAreKeptAndTheNewestIsFoundFirst)
{
    Table table(8191);
    Element older{{4712, 3}}, newer{{4712, 3}};
    table.Add(&older);
    table.Add(&newer);
    EXPECT_EQ(table.GetSize(), 2);
    EXPECT_EQ(table.Find({4712, 3}), &newer);

    // Removal by key takes the first match in the chain, so newer goes and older becomes visible
    // again; a third removal finds nothing and returns false.
    EXPECT_TRUE(table.Remove(Key{4712, 3}));
    EXPECT_EQ(table.Find({4712, 3}), &older);
    EXPECT_TRUE(table.Remove(Key{4712, 3}));
    EXPECT_EQ(table.Find({4712, 3}), nullptr);
    EXPECT_FALSE(table.Remove(Key{4712, 3}));
    EXPECT_EQ(table.GetSize(), 0);
}

TEST(HashTable, MissingKeysChangeNothing)
{
    Table table(8191);
    Element e{{6, 1}};
    table.Add(&e);
    // With 8191 buckets the stored key falls in bucket 49 and the two missing ones in 50 and 57,
    // as 65536 % 8191 is 8.
    EXPECT_EQ(table.Find({6, 2}), nullptr);
    EXPECT_EQ(table.Find({7, 1}), nullptr);
    EXPECT_FALSE(table.Remove(Key{6, 2}));
    EXPECT_EQ(table.GetSize(), 1);
}

TEST(HashTable, TwoKeysInOneBucketAreBothFound)
{
    // The numbers differ by exactly 8191, so both keys leave the same remainder, 4933.
    const Key a{4712, 1}, b{4712, 8192};
    ASSERT_EQ(a.GetHashValue(8191), b.GetHashValue(8191)); // the same chain

    Table table(8191);
    Element ea{a}, eb{b};
    table.Add(&ea);
    table.Add(&eb);
    EXPECT_EQ(table.Find(a), &ea); // behind eb in the chain
    EXPECT_EQ(table.Find(b), &eb);

    EXPECT_TRUE(table.Remove(a)); // unlinks from behind the chain's head
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Find(b), &eb);
    EXPECT_TRUE(table.Remove(b));
    EXPECT_EQ(table.GetSize(), 0);
}

TEST(HashTable, RemovingAnElementTakesThatVeryElement)
{
    Table table(8191);
    Element first{{17, 5}}, second{{17, 5}}, stranger{{17, 5}};
    table.Add(&first);
    table.Add(&second);
    // stranger has an equal key but was never added, so a match on the key alone is not enough:
    // removal by pointer goes by the element's address.
    EXPECT_FALSE(table.Remove(&stranger));
    EXPECT_TRUE(table.Remove(&first)); // not the newer one with the same key
    EXPECT_EQ(table.Find({17, 5}), &second);
    EXPECT_FALSE(table.Remove(&first));
    EXPECT_EQ(table.GetSize(), 1);
}

// A key that returns its whole hash, unreduced; the table reduces it.
struct WideKey {
    uint32_t value;
    unsigned long GetHashValue(unsigned long) const { return value; }
    bool operator==(const WideKey&) const = default;
};
struct WideElement {
    WideKey key;
};
const WideKey& HashKeyOf(const WideElement& e)
{
    return e.key;
}

TEST(HashTable, BucketIndexStaysInRange)
{
    struct Case {
        unsigned long buckets;
        uint32_t value;
    };
    // 8191 is the first index past the end of 8191 buckets. A table asked for 0 buckets must still
    // add, find and remove.
    const Case cases[] = {{511, 0xFFFFFFFFu}, {8191, 8191}, {8191, 0xFFFEFFFFu}, {0, 12345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buckets);
        CHashTable<WideKey, WideElement> table(c.buckets);
        WideElement e{{c.value}};
        table.Add(&e);
        EXPECT_EQ(table.Find({c.value}), &e);
        EXPECT_TRUE(table.Remove(WideKey{c.value}));
    }
}

// Image names: equal ignoring case, hashed by the sum of their characters.
struct Name {
    const char* text;
    unsigned long GetHashValue(unsigned long buckets) const
    {
        // Characters are added as signed values, so one above 127 lowers the sum: byte 0xE4 counts
        // as -28. Unsigned arithmetic keeps the wrap defined.
        uint32_t sum = 0;
        for (const char* p = text; *p; ++p)
            sum += static_cast<uint32_t>(static_cast<signed char>(*p));
        return sum % buckets;
    }
    bool operator==(const Name& other) const { return strcasecmp(text, other.text) == 0; }
};
struct Image {
    Name name;
};
const Name& HashKeyOf(const Image& i)
{
    return i.name;
}

TEST(HashTable, OnlyTheKeysBucketIsSearched)
{
    CHashTable<Name, Image> table(511);
    Image image{{"Flag.bmp"}};
    table.Add(&image);
    EXPECT_EQ(table.Find({"Flag.bmp"}), &image);
    // Equal ignoring case but another bucket: not found.
    ASSERT_NE(Name{"FLAG.BMP"}.GetHashValue(511), Name{"Flag.bmp"}.GetHashValue(511));
    // "Flag.bmp" sums to 743, bucket 232; "FLAG.BMP" has six letters that are 32 lower, giving
    // 551, bucket 40. The lookup searches only bucket 40 and never gets to compare the two names.
    EXPECT_EQ(table.Find({"FLAG.BMP"}), nullptr);
}

std::vector<const Element*> gSeen;
void See(Element* e)
{
    gSeen.push_back(e);
}

TEST(HashTable, ForEachWalksBucketsInOrderAndChainsNewestFirst)
{
    Table table(8);
    // The numbers modulo 8 give buckets 3, 1, 1 and 0; b1again is added after b1 and so stands
    // ahead of it.
    Element b3{{0, 3}}, b1{{0, 1}}, b1again{{0, 9}}, b0{{0, 8}};
    table.Add(&b3);
    table.Add(&b1);
    table.Add(&b1again);
    table.Add(&b0);
    gSeen.clear();
    table.ForEach(See);
    EXPECT_EQ(gSeen, (std::vector<const Element*>{&b0, &b1again, &b1, &b3}));
}

// Buckets emptied and filled again, on both sides of a 64-bucket boundary and at the last
// bucket, are walked exactly while they hold something; so is a table cleared and refilled.
TEST(HashTable, AWalkSeesEveryBucketThatHoldsSomethingAndNoneThatWasEmptied)
{
    Table table(130);
    Element first{{0, 0}}, low{{0, 63}}, high{{0, 64}}, last{{0, 129}}, again{{0, 63}};
    for (Element* e : {&first, &low, &high, &last})
        table.Add(e);
    const auto walked = [&] {
        gSeen.clear();
        table.ForEach(See);
        return gSeen;
    };
    EXPECT_EQ(walked(), (std::vector<const Element*>{&first, &low, &high, &last}));
    EXPECT_TRUE(table.Remove(&low));
    EXPECT_TRUE(table.Remove(Key{0, 129}));
    EXPECT_EQ(walked(), (std::vector<const Element*>{&first, &high}));
    table.Add(&again);
    table.Add(&last);
    EXPECT_EQ(walked(), (std::vector<const Element*>{&first, &again, &high, &last}));
    table.RemoveAll();
    EXPECT_TRUE(walked().empty());
    table.Add(&high);
    EXPECT_EQ(walked(), std::vector<const Element*>{&high});
}

// A table that keeps each entry's key answers every question as one that reads the elements:
// the same finds, removals, sizes and walk, with equal keys, shared buckets and misses.
TEST(HashTable, ATableKeepingItsKeysAnswersAsOneReadingTheElements)
{
    Table reading(7);
    CHashTable<Key, Element, true> keeping(7);
    std::vector<Element> elements;
    // Forty elements in seven buckets force shared chains. The vector is filled completely before
    // an address is taken, because its growth moves the elements.
    for (uint32_t n = 0; n < 40; ++n)
        elements.emplace_back(Key{static_cast<uint16_t>(n % 3), n % 17});
    for (Element& e : elements) {
        reading.Add(&e);
        keeping.Add(&e);
    }
    const auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(keeping.GetSize(), reading.GetSize());
        // Kind 3 and the numbers from 17 up were never stored, so the grid asks for misses as well
        // as hits.
        for (uint16_t kind = 0; kind < 4; ++kind)
            for (uint32_t n = 0; n < 20; ++n)
                EXPECT_EQ(keeping.Find({kind, n}), reading.Find({kind, n})) << kind << " " << n;
        gSeen.clear();
        reading.ForEach(See);
        const std::vector<const Element*> walked = gSeen;
        gSeen.clear();
        keeping.ForEach(See);
        EXPECT_EQ(gSeen, walked);
    };
    same("after adding");
    for (const Key key : {Key{0, 0}, Key{1, 1}, Key{1, 1}, Key{2, 5}, Key{3, 3}})
        EXPECT_EQ(keeping.Remove(key), reading.Remove(key));
    same("after removing by key");
    for (size_t i = 0; i < elements.size(); i += 3)
        EXPECT_EQ(keeping.Remove(&elements[i]), reading.Remove(&elements[i]));
    same("after removing by element");
}

struct Counted : Element {
    static int destroyed;
    explicit Counted(uint32_t n) : Element(Key{4712, n}) {}
    ~Counted() override { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(HashTable, RemoveAllKeepsElementsDeleteAllDeletesThem)
{
    Counted::destroyed = 0;
    Counted kept(1);
    {
        Table table(8191);
        table.Add(&kept);
        table.RemoveAll();
        EXPECT_EQ(table.GetSize(), 0);
        EXPECT_EQ(table.Find({4712, 1}), nullptr);
        table.Add(&kept); // the destructor must not delete it either
    }
    // Read after the table's destructor has run but while kept still lives, so its own destruction
    // is not counted.
    EXPECT_EQ(Counted::destroyed, 0);

    Table owning(511);
    // 1000 consecutive numbers over 511 buckets leave 489 chains of two, so DeleteAll has to go
    // past the chain heads.
    for (uint32_t n = 0; n < 1000; ++n)
        owning.Add(new Counted(n));
    owning.DeleteAll();
    EXPECT_EQ(Counted::destroyed, 1000);
    EXPECT_EQ(owning.GetSize(), 0);
    EXPECT_EQ(owning.Find({4712, 5}), nullptr);
}

} // namespace
