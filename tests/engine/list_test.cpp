/*
 * Exercises a doubly linked list that stores values, pointers or references, walked with iterators
 * that test false once past either end. Results are often compared forwards and backwards, since a
 * link broken in one direction shows only there. Under Lock a removal only marks its node, which
 * stays counted, findable and walkable until Unlock unlinks it; several tests rest on that delay.
 * Other tests replace the equality used by searches, check who deletes the values, and follow the
 * stamps that mark a change to one list or to the lists of one type.
 */
#include "engine/list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace {

template <class T>
std::vector<T> Values(const CList<T>& list)
{
    std::vector<T> out;
    for (auto it = list.Head(); it;)
        out.push_back(*it++);
    return out;
}

template <class T>
std::vector<T> ValuesBackwards(const CList<T>& list)
{
    std::vector<T> out;
    for (auto it = list.Tail(); it;)
        out.push_back(*it--);
    return out;
}

void Fill(CList<int>& list, std::initializer_list<int> values)
{
    for (int v : values)
        list.Append(v);
}

using Ints = std::vector<int>;

TEST(List, AppendInsertAndEndRemovalsKeepBothDirectionsLinked)
{
    CList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    list.Append(2);
    list.Append(3);
    list.Insert(1);
    EXPECT_EQ(Values(list), (Ints{1, 2, 3}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{3, 2, 1}));
    EXPECT_EQ(list.GetSize(), 3);

    EXPECT_TRUE(list.RemoveHead());
    EXPECT_TRUE(list.RemoveTail());
    EXPECT_EQ(Values(list), (Ints{2}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{2}));

    // The last node is head and tail at once, so both ends have to become null.
    EXPECT_TRUE(list.RemoveTail());
    EXPECT_FALSE(list.Head());
    EXPECT_FALSE(list.Tail());
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_FALSE(list.RemoveHead());
    EXPECT_FALSE(list.RemoveTail());

    list.Append(7); // the emptied list is whole again
    EXPECT_EQ(Values(list), (Ints{7}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{7}));
}

TEST(List, RemovalByValueAndPosition)
{
    CList<int> list;
    Fill(list, {1, 2, 3, 2});

    EXPECT_FALSE(list.Remove(9));
    // A default iterator stands at no position, and removing there changes nothing and returns
    // false.
    EXPECT_FALSE(list.Remove(CList<int>::Iterator()));
    EXPECT_EQ(Values(list), (Ints{1, 2, 3, 2}));

    EXPECT_TRUE(list.Remove(2)); // the first of two equal values
    EXPECT_EQ(Values(list), (Ints{1, 3, 2}));
    EXPECT_TRUE(list.Remove(list.Tail()));
    EXPECT_TRUE(list.Remove(list.Head()));
    EXPECT_EQ(Values(list), (Ints{3}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{3}));
}

TEST(List, FindNextStartsAtTheGivenPosition)
{
    CList<int> list;
    Fill(list, {5, 6, 5});
    auto first = list.Find(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, list.Head());
    // The search includes its starting position; a caller looking for the next match has to step
    // past the current one first, or it gets the same node again.
    EXPECT_EQ(list.FindNext(first, 5), first);

    auto after = first;
    ++after;
    auto second = list.FindNext(after, 5);
    EXPECT_EQ(second, list.Tail());
    ++second;
    EXPECT_FALSE(list.FindNext(second, 5));
    EXPECT_FALSE(list.Find(4));
    EXPECT_TRUE(list.Contains(6));
    EXPECT_FALSE(list.Contains(4));
}

TEST(List, InsertBefore)
{
    struct Case {
        const char* name;
        Ints start;
        int before; // value to insert before; not present means "not found"
        Ints expected;
    };
    const Case cases[] = {
        {"at the head", {1, 2, 3}, 1, {0, 1, 2, 3}},
        {"in the middle", {1, 2, 3}, 3, {1, 2, 0, 3}},
        {"empty list, other not found", {}, 9, {0}},
        {"other not found: past the end", {1, 2}, 9, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CList<int> list;
        for (int v : c.start)
            list.Append(v);
        // A missing value falls back to appending: 9 is not in {1, 2}, so 0 goes to the end.
        list.InsertBefore(0, c.before);
        EXPECT_EQ(Values(list), c.expected);
        Ints reversed(c.expected.rbegin(), c.expected.rend());
        EXPECT_EQ(ValuesBackwards(list), reversed);
        EXPECT_EQ(list.GetSize(), static_cast<int>(c.expected.size()));
    }
}

TEST(List, MergeAppendsTheOtherListUnchanged)
{
    CList<int> list;
    CList<int> other;
    Fill(list, {1, 2});
    list.Merge(other);
    EXPECT_EQ(Values(list), (Ints{1, 2}));

    Fill(other, {3, 4});
    list.Merge(other);
    EXPECT_EQ(Values(list), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(Values(other), (Ints{3, 4}));

    // The end must be fixed before the first append: a walk running until the links end would keep
    // meeting the nodes it had just added.
    other.Merge(other); // a list merged into itself doubles, and the merge ends
    EXPECT_EQ(Values(other), (Ints{3, 4, 3, 4}));
}

CList<int>* gWalked = nullptr;
Ints gVisited;

void RemoveEachVisited(int v)
{
    gVisited.push_back(v);
    // ForEach must have moved on to the next node before it calls this function, as the node of v
    // leaves the list here.
    gWalked->Remove(v);
}

TEST(List, ForEachSurvivesRemovalOfTheCurrentValue)
{
    CList<int> list;
    Fill(list, {1, 2, 3});
    gWalked = &list;
    gVisited.clear();
    list.ForEach(RemoveEachVisited);
    EXPECT_EQ(gVisited, (Ints{1, 2, 3}));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Head());
}

TEST(List, LockedRemovalsAreDeferredUntilUnlock)
{
    CList<int> list;
    Fill(list, {1, 2, 3, 4});
    list.Lock();
    // Marks nodes only: 2, then the head 1 and the tail 4, leaving 3 as the survivor once Unlock
    // runs.
    EXPECT_TRUE(list.Remove(2));
    EXPECT_TRUE(list.Remove(2)); // the same node, marked again
    EXPECT_TRUE(list.RemoveHead());
    EXPECT_TRUE(list.RemoveTail());
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_TRUE(list.Contains(2));
    EXPECT_EQ(list.Find(2), ++list.Head());
    EXPECT_EQ(Values(list), (Ints{1, 2, 3, 4})); // a walk still visits marked nodes

    list.Unlock();
    EXPECT_FALSE(list.IsLocked());
    EXPECT_EQ(Values(list), (Ints{3}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{3}));
    EXPECT_EQ(list.GetSize(), 1);

    list.Unlock(); // nothing marked: only the flag
    EXPECT_EQ(Values(list), (Ints{3}));
}

TEST(List, LockedWalkWithHandlersRemovingFromTheWalkedList)
{
    CList<int> list;
    Fill(list, {10, 20, 30, 40});
    Ints visited;
    list.Lock();
    for (auto it = list.Head(); it;) {
        // The step comes before the handlers run, so the iterator already stands on the next node:
        // at 30 it is on 40, and the 50 appended then still lies ahead.
        int v = *it++;
        visited.push_back(v);
        if (v == 10)
            list.Remove(30); // a later value: still visited by this walk
        if (v == 30) {
            list.Remove(30); // removed twice while locked
            list.Append(50); // reached, the walk has not passed the old tail
        }
        if (v == 40)
            list.Remove(40); // the current value
    }
    EXPECT_EQ(visited, (Ints{10, 20, 30, 40, 50}));
    EXPECT_EQ(list.GetSize(), 5);
    list.Unlock();
    EXPECT_EQ(Values(list), (Ints{10, 20, 50}));
    EXPECT_EQ(ValuesBackwards(list), (Ints{50, 20, 10}));
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(List, LockedRemovalOfADuplicatedValueMarksOnlyTheFirstNode)
{
    CList<int> list;
    Fill(list, {7, 1, 7});
    list.Lock();
    // A marked node is still found by value, so both calls reach the first 7 and the last one
    // stays. Without the lock they would remove both.
    list.Remove(7);
    list.Remove(7);
    list.Unlock();
    EXPECT_EQ(Values(list), (Ints{1, 7}));
}

TEST(List, RemoveAllFreesMarkedNodesAndKeepsTheFlag)
{
    CList<int> list;
    Fill(list, {1, 2});
    list.Lock();
    list.Remove(1);
    // Clearing does not wait for Unlock, even while locked; the later Unlock must not look for the
    // node marked here.
    list.Erase();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Head());
    EXPECT_TRUE(list.IsLocked());
    list.Append(3);
    list.Unlock();
    EXPECT_EQ(Values(list), (Ints{3}));
}

TEST(List, FloatNaNEqualsNothing)
{
    CList<float> list;
    list.Append(1.5f);
    list.Append(std::nanf(""));
    EXPECT_TRUE(list.Contains(1.5f));
    // Default equality follows the value's own ==, and NaN is unequal even to itself, so it can be
    // stored but neither found nor removed by value.
    EXPECT_FALSE(list.Contains(std::nanf("")));
    EXPECT_FALSE(list.Remove(std::nanf("")));
    EXPECT_EQ(list.GetSize(), 2);
}

// A record whose second field does not take part in list equality.
struct Weighted {
    int id;
    int weight;
};

} // namespace

// The unnamed namespace is closed for this, as a specialisation has to be declared in a namespace
// enclosing its template, and before CList<Weighted> is first used.
template <>
struct CListEqual<Weighted> {
    static bool Equal(const Weighted& a, const Weighted& b) { return a.id == b.id; }
};

namespace {

TEST(List, SpecialisedEqualityComparesOnlyTheKeyField)
{
    CList<Weighted> list;
    list.Append({1, 10});
    list.Append({2, 20});
    auto found = list.Find({2, 99});
    ASSERT_TRUE(found);
    EXPECT_EQ((*found).weight, 20);
    EXPECT_TRUE(list.Remove({1, 0}));
    EXPECT_EQ(list.GetSize(), 1);
}

// Derived lists may redefine equality; every search goes through it.
class ModuloList : public CList<int> {
public:
    bool IsEqual(int a, int b) const override { return a % 10 == b % 10; }
};

TEST(List, SearchesUseTheOverriddenEquality)
{
    ModuloList list;
    list.Append(11);
    list.Append(22);
    // Only last digits count: 32 matches 22, 21 matches 11, and removing 2 takes out 22.
    EXPECT_TRUE(list.Contains(32));
    EXPECT_EQ(*list.Find(21), 11);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(Values<int>(list), (Ints{11}));
}

struct Province {
    int id;
};

TEST(List, ListOfReferencesHoldsTheObjectsThemselves)
{
    Province a{1}, b{2};
    // Elements are compared by address, not by content, and a change through an iterator reaches
    // the original object.
    CList<Province&> list;
    list.Append(a);
    list.Append(b);
    (*list.Head()).id = 5;
    EXPECT_EQ(a.id, 5);
    Province copyOfB = b;
    EXPECT_TRUE(list.Contains(b));
    EXPECT_FALSE(list.Contains(copyOfB)); // same content, another object
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(&*list.Head(), &b);
}

TEST(List, ReferenceHoldsACopyOrNothing)
{
    CList<int> list;
    list.Append(4);
    // Takes a copy of the value, so it outlives the node that RemoveHead takes away.
    CList<int>::Reference held(list.Head());
    list.RemoveHead();
    ASSERT_TRUE(held);
    EXPECT_EQ(*held, 4);
    EXPECT_FALSE(CList<int>::Reference(list.Head()));
}

struct Counted {
    static int destroyed;
    virtual ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;
struct CountedChild : Counted {
    // Destroying a child runs both destructors and counts 2; with the plain Counted that makes 3,
    // and null adds nothing.
    ~CountedChild() override { ++destroyed; }
};

TEST(List, DeleteAllDeletesTheValuesAndSkipsNull)
{
    Counted::destroyed = 0;
    CList<Counted*> list;
    list.Append(new Counted);
    list.Append(nullptr);
    list.Append(new CountedChild);
    list.Lock();
    // Only marked because of the lock, so the value is still in the list when DeleteAll runs and
    // must be deleted exactly once.
    list.Remove(list.Head());
    DeleteAll(list);
    EXPECT_EQ(Counted::destroyed, 3); // the child through the virtual destructor
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Head());

    CList<char*> texts;
    // Allocated with new[], which has to be matched by delete[]; hence DeleteAllArrayed and not
    // DeleteAll.
    texts.Append(new char[8]);
    texts.Append(nullptr);
    DeleteAllArrayed(texts);
    EXPECT_TRUE(texts.IsEmpty());
}

TEST(List, ClearingNeverTouchesTheValues)
{
    Counted::destroyed = 0;
    Counted kept;
    {
        CList<Counted*> list;
        list.Append(&kept);
        list.RemoveAll();
        // Added again so that the list's destructor, too, meets a value it must leave alone.
        list.Append(&kept);
    }
    EXPECT_EQ(Counted::destroyed, 0);
}

TEST(List, EveryChangeTakesAStampNoOtherChangeShares)
{
    CList<int> a;
    CList<int> b;
    EXPECT_EQ(a.GetStamp(), 0u);
    std::vector<uint64_t> seen;
    // Takes the list's current stamp and fails if either list has shown it before, so a stamp
    // identifies one state of one list.
    auto changed = [&](const CList<int>& list) {
        const uint64_t stamp = list.GetStamp();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << stamp;
        seen.push_back(stamp);
    };
    a.Append(1);
    changed(a);
    b.Append(1);
    changed(b);
    a.Insert(0);
    changed(a);
    // Here a goes from {0, 1} to {0, 5, 1}, and the next removal takes the 5 out again.
    a.InsertBefore(5, a.Tail());
    changed(a);
    a.Remove(5);
    changed(a);
    // A marked node stays a member, so the stamp holds until Unlock unlinks it.
    a.Lock();
    const uint64_t before = a.GetStamp();
    a.RemoveHead();
    EXPECT_EQ(a.GetStamp(), before);
    a.Unlock();
    changed(a);
    a.RemoveTail();
    changed(a);
    b.RemoveAll();
    changed(b);
    // Reading, finding and walking change nothing.
    const uint64_t still = b.GetStamp();
    b.Contains(1);
    for (int value : b)
        (void)value;
    EXPECT_EQ(b.GetStamp(), still);
}

// The latest stamp of a type's lists is that of its last changed list, whatever other types'
// lists do in between: a tally of those lists holds while it stands.
TEST(List, TheTypesStampIsItsLastChangedListsAndNoOtherTypesMoveIt)
{
    // Local to this test, so that the lists of other tests cannot move the stamp of Item*.
    struct Item {};
    Item one;
    Item two;
    CList<Item*> a;
    CList<Item*> b;
    CList<int> other;
    // Each step works on the lists as the earlier ones left them and returns the one changed last,
    // whose stamp the type's must equal.
    const std::function<const CList<Item*>*()> changes[] = {
        [&] {
            a.Append(&one);
            return &a;
        },
        [&] {
            b.Insert(&two);
            return &b;
        },
        [&] {
            a.InsertBefore(&two, a.Head());
            return &a;
        },
        [&] {
            a.Remove(&one);
            return &a;
        },
        [&] {
            b.RemoveHead();
            return &b;
        },
        [&] {
            a.Lock();
            a.RemoveTail();
            // Unlock unlinks the marked tail and takes the stamp; RemoveTail alone would leave it
            // unchanged.
            a.Unlock();
            return &a;
        },
        [&] {
            a.Append(&one);
            a.Append(&two);
            a.RemoveAll();
            return &a;
        },
        // A list of the type made and gone between takes stamps too, then b takes the latest.
        [&] {
            {
                CList<Item*> gone;
                gone.Append(&one);
            }
            b.Append(&two);
            return &b;
        },
    };
    int step = 0;
    for (const auto& change : changes) {
        const CList<Item*>* changed = change();
        EXPECT_EQ(gListStampOf<Item*>.load(), changed->GetStamp()) << step;
        const uint64_t held = gListStampOf<Item*>.load();
        other.Append(step);
        other.RemoveHead();
        a.Contains(&one);
        EXPECT_EQ(gListStampOf<Item*>.load(), held) << step;
        EXPECT_EQ(gListStampOf<int>.load(), other.GetStamp()) << step;
        ++step;
    }
    // A list of the type that goes away with values changes the type's stamp; an empty one, or
    // emptying an empty list, changes nothing and leaves it.
    uint64_t before = gListStampOf<Item*>.load();
    {
        CList<Item*> gone;
        gone.RemoveAll();
    }
    EXPECT_EQ(gListStampOf<Item*>.load(), before);
    {
        CList<Item*> gone;
        gone.Append(&one);
        // Read while gone still holds a value, so the comparison below sees the effect of the
        // destructor alone.
        before = gListStampOf<Item*>.load();
    }
    EXPECT_GT(gListStampOf<Item*>.load(), before);
}

} // namespace
