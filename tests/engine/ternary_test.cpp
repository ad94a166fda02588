/*
 * Tests a ternary search tree that finds data by text keys without regard to case. Each node holds
 * one character, and the data sits on the node of a key's last one. While the tree is locked, Add
 * only sets records aside; Unlock then inserts them sorted and median first, which keeps the tree
 * shallow. ShapeTree turns the links into text to check that balance, Walk lists the data in the
 * order of ForEach, and FlagTree counts deletions to show who owns the data.
 */
#include "engine/ternary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Exposes the tree's shape: "split(lower,higher)" along the lower and higher links of the
// first level, which is where a batch of one-character keys lands.
class ShapeTree : public CTernary<const char*> {
public:
    std::string Shape() const { return Shape(root_); }
    int Depth() const { return Depth(root_); }

private:
    // Writes no brackets for a node without side links and leaves the place of a single missing
    // side empty: "b(a,)" is a b with only a lower a. The equal link is not followed, so just the
    // first characters of the keys appear.
    static std::string Shape(const Node* n)
    {
        if (n == nullptr)
            return "";
        std::string s(1, n->split);
        if (n->lower != nullptr || n->higher != nullptr)
            s += "(" + Shape(n->lower) + "," + Shape(n->higher) + ")";
        return s;
    }
    // Follows the equal link as well as the side links, so a tree with one key of two characters
    // is 2 deep.
    static int Depth(const Node* n)
    {
        if (n == nullptr)
            return 0;
        return 1 + std::max({Depth(n->lower), Depth(n->higher), Depth(n->equal)});
    }
};

// Visit cannot see a test's locals and hands the data over through this list. Walk empties it
// first, so the result holds the visits of one walk only.
std::vector<std::string> gVisited;
void Visit(const char* data)
{
    gVisited.push_back(data);
}

std::vector<std::string> Walk(CTernary<const char*>& tree)
{
    gVisited.clear();
    tree.ForEach(Visit);
    return gVisited;
}

using Texts = std::vector<std::string>;

TEST(Ternary, LookUpIgnoresCaseAndNeedsTheWholeKey)
{
    CTernary<const char*> tree;
    tree.Add("Paris", "capital");
    const char* found[] = {"Paris", "PARIS", "paris", "pArIs"};
    for (const char* key : found)
        EXPECT_STREQ(tree.Get(key), "capital") << key;
    // "Par" and "P" end on nodes that exist but hold no data, "Pariss" goes on past the last node,
    // and "Rome" fails at its first letter.
    const char* missing[] = {"Par", "Pariss", "Rome", "P"};
    for (const char* key : missing)
        EXPECT_EQ(tree.Get(key), nullptr) << key;
}

TEST(Ternary, PrefixKeysKeepTheirOwnData)
{
    CTernary<const char*> tree;
    tree.Add("abc", "long");
    tree.Add("ab", "short");
    EXPECT_STREQ(tree.Get("ab"), "short");
    EXPECT_STREQ(tree.Get("ABC"), "long");
    EXPECT_EQ(tree.Get("a"), nullptr); // a node without data
    // A node's own data is visited before what hangs below its equal link, so the prefix comes
    // first although it was added last.
    EXPECT_EQ(Walk(tree), (Texts{"short", "long"}));
}

TEST(Ternary, ForEachIsInCaseInsensitiveKeyOrder)
{
    CTernary<const char*> tree;
    // Each key is its own datum, so the walk shows the spelling as added while the order follows
    // the folded text.
    const char* keys[] = {"b", "A", "c", "ba", "Ab", "a_", "B0"};
    for (const char* key : keys)
        tree.Add(key, key);
    // folded to lower case, then compared as bytes: '0' < '_' < 'a' < 'b'
    EXPECT_EQ(Walk(tree), (Texts{"A", "a_", "Ab", "b", "B0", "ba", "c"}));
}

TEST(Ternary, AddingAKeyAgainReplacesItsDataAndCountsAgain)
{
    CTernary<std::string*> tree;
    std::string first = "first", second = "second";
    tree.Add("Key", &first);
    tree.Add("KEY", &second);
    EXPECT_EQ(tree.Get("key"), &second);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(first, "first"); // replaced, not deleted
}

TEST(Ternary, EmptyKeysAreIgnored)
{
    CTernary<const char*> tree;
    tree.Add("", "nothing");
    tree.Add(nullptr, "nothing");
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.Get(""), nullptr);
    EXPECT_EQ(tree.Get(nullptr), nullptr);
    // Under the lock an empty key is dropped too: of the two adds only "x" is counted after
    // Unlock.
    tree.Lock();
    tree.Add("", "nothing");
    tree.Add("x", "x");
    tree.Unlock();
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_STREQ(tree.Get("X"), "x");
}

TEST(Ternary, LockedAddsAreFoundOnlyAfterUnlock)
{
    CTernary<const char*> tree;
    tree.Add("old", "old");
    tree.Lock();
    tree.Lock(); // does not nest
    char key[] = "New";
    tree.Add(key, "new");
    key[0] = 'X'; // the tree keeps its own copy
    EXPECT_EQ(tree.Get("new"), nullptr);
    EXPECT_STREQ(tree.Get("old"), "old");
    // Pending records are not counted yet; the 1 is "old".
    EXPECT_EQ(tree.GetCount(), 1);

    // One Unlock ends both calls of Lock and inserts the pending record.
    tree.Unlock();
    EXPECT_FALSE(tree.IsLocked());
    EXPECT_STREQ(tree.Get("NEW"), "new");
    // "Xew" would be found if the tree had kept the caller's buffer, whose first letter changed
    // after Add.
    EXPECT_EQ(tree.Get("Xew"), nullptr);
    EXPECT_EQ(tree.GetCount(), 2);

    tree.Unlock(); // nothing pending
    EXPECT_EQ(tree.GetCount(), 2);
}

TEST(Ternary, UnlockInsertsTheSortedBatchMedianFirst)
{
    struct Case {
        const char* adding; // one-character keys, in the order of adding
        const char* shape;
    };
    // The numbers are positions in the sorted batch. For "dcba" that batch is a, b, c, d: position
    // 2 makes c the root, 1 puts b on its lower side, 3 puts d on the higher side, and 0 puts a
    // below b, giving "c(b(a,),d)".
    const Case cases[] = {
        // n = 4: 2, 1, 3, then 0
        {"dcba", "c(b(a,),d)"},
        // n = 7: 3, 1, 5, 0, 2, 4, 6: perfectly balanced
        {"abcdefg", "d(b(a,c),f(e,g))"},
        // n = 10: 5, 2, 8, 1, 3, 7, 9, 0, 4, 6
        {"9081726354", "5(2(1(0,),3(,4)),8(7(6,),9))"},
        // sorted without case, each node keeps the case it was added in
        {"eCaDb", "C(b(a,),D(,e))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adding);
        ShapeTree tree;
        std::vector<std::string> keys;
        for (const char* p = c.adding; *p; ++p)
            keys.emplace_back(1, *p);
        // Without the lock "abcdefg" would become a chain, each key on the higher side of the one
        // before.
        tree.Lock();
        for (const std::string& key : keys)
            tree.Add(key.c_str(), "v");
        tree.Unlock();
        EXPECT_EQ(tree.Shape(), c.shape);
        EXPECT_EQ(tree.GetCount(), static_cast<int>(keys.size()));
        for (const std::string& key : keys)
            EXPECT_STREQ(tree.Get(key.c_str()), "v") << key;
    }
}

TEST(Ternary, BatchOfManyKeysStaysShallow)
{
    // All 676 pairs from "aa" to "zz", already sorted, which is the order that degrades a tree
    // filled key by key.
    std::vector<std::string> keys;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            keys.push_back(std::string{a, b});

    ShapeTree inOrder;
    for (const std::string& key : keys)
        inOrder.Add(key.c_str(), "v");

    ShapeTree batched;
    batched.Lock();
    for (const std::string& key : keys)
        batched.Add(key.c_str(), "v");
    batched.Unlock();

    // The longest path runs through 26 first letters to z and then through the 26 second letters
    // below it, 52 nodes in all.
    EXPECT_EQ(inOrder.Depth(), 26 + 26); // each level a chain
    // two perfectly balanced levels of 26 would be 5 + 5 deep
    EXPECT_LE(batched.Depth(), 14);
    EXPECT_STREQ(batched.Get("QZ"), "v");
}

TEST(Ternary, CmpLockDataComparesKeysWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // When one key is the start of the other, the shorter one sorts first, as "ab" before "AB_"
    // shows.
    const Case cases[] = {{"abc", "ABC", 0}, {"Abc", "abd", -1}, {"b", "A", 1}, {"ab", "AB_", -1}};
    for (const Case& c : cases) {
        CTernaryLockKey x{const_cast<char*>(c.a), false}, y{const_cast<char*>(c.b), false};
        const CTernaryLockKey* px = &x;
        const CTernaryLockKey* py = &y;
        // The arguments are pointers to pointers, the form in which qsort passes the elements of
        // an array of pointers.
        const int r = cmpLockData(&px, &py);
        // Only the sign of the result is part of the contract, so it is reduced to -1, 0 or 1
        // before comparing.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
}

// Counts in a static member, so a destruction can still be seen when the object is gone.
struct Flag {
    static int destroyed;
    ~Flag() { ++destroyed; }
};
int Flag::destroyed = 0;

class FlagTree : public CTernary<Flag*> {
public:
    int dataDeleted = 0;
    // Counts the call, then lets the base class delete the datum, so calls and real destructions
    // can be compared.
    void DeleteData(Flag* data) override
    {
        ++dataDeleted;
        CTernary<Flag*>::DeleteData(data);
    }
};

TEST(Ternary, ClearingFreesNodesAndPendingAndOnlyDeleteAllDeletesData)
{
    Flag::destroyed = 0;
    // Lives on the stack, so no tree may delete it.
    Flag kept;
    {
        FlagTree tree;
        tree.Add("kept", &kept);
        tree.Lock();
        tree.Add("pending", &kept);
        tree.Erase(); // pending records go too
        EXPECT_EQ(tree.GetCount(), 0);
        // Unlock must not bring back the record that Erase has thrown away.
        tree.Unlock();
        EXPECT_EQ(tree.Get("pending"), nullptr);
        // Gives the destructor at the end of the block a node to free, with a datum it has to
        // leave alone.
        tree.Add("kept", &kept);
    }
    EXPECT_EQ(Flag::destroyed, 0);

    FlagTree owning;
    owning.Add("one", new Flag);
    owning.Add("onetwo", new Flag);
    owning.Add("other", new Flag);
    owning.Lock();
    // This record is still pending and points to the stack object. DeleteAll has to free the
    // record without deleting its datum.
    owning.Add("never inserted", &kept);
    owning.DeleteAll();
    EXPECT_EQ(owning.dataDeleted, 3); // one per datum, none for data-less nodes
    EXPECT_EQ(Flag::destroyed, 3);
    EXPECT_EQ(owning.Get("one"), nullptr);
}

} // namespace
