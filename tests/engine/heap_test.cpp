#include "engine/heap.h"
#include "engine/queue.h"
#include "engine/stack.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A dated value: ordered by day only, the name tells equal-dated values apart.
struct Dated {
    int day;
    char name;
};
bool operator<(const Dated& a, const Dated& b)
{
    return a.day < b.day;
}
bool operator<=(const Dated& a, const Dated& b)
{
    return a.day <= b.day;
}

class TestHeap : public CDynamicHeap<Dated> {
public:
    uint32_t Level() const { return level_; }
    uint32_t Spares() const { return spares_; }
};

std::string gOrder;
void Note(Dated* d)
{
    gOrder += d->name;
}

std::string PreOrder(CDynamicHeap<Dated>& heap)
{
    gOrder.clear();
    heap.ForEach(Note);
    return gOrder;
}

std::string PopAll(CDynamicHeap<Dated>& heap)
{
    std::string out;
    while (Dated* d = heap.Pop())
        out += d->name;
    return out;
}

TEST(DynamicHeap, PopAndForEachOrders)
{
    struct Case {
        const char* name;
        std::vector<Dated> pushed;
        const char* preOrder; // the tree after all pushes
        const char* popped;
    };
    const Case cases[] = {
        // equal dates: root, left, right; the right one pops second, as the sinking value
        // never passes an equal child
        {"three equal dates", {{1, 'a'}, {1, 'b'}, {1, 'c'}}, "abc", "acb"},
        {"days 5, 3, 4, 1", {{5, '5'}, {3, '3'}, {4, '4'}, {1, '1'}}, "1354", "1345"},
        // a value rises only past strictly later ancestors; equal dates then leave out of
        // the order of pushing
        {"ties across levels", {{1, 'a'}, {1, 'b'}, {0, 'c'}, {1, 'd'}}, "cbda", "cdab"},
        // a sinking value with two equal, earlier children: the left one moves up
        {"equal children", {{0, 'a'}, {1, 'b'}, {1, 'c'}, {2, 'd'}}, "abdc", "abcd"},
        {"one value", {{7, 'x'}}, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Dated> values = c.pushed;
        CDynamicHeap<Dated> heap;
        for (Dated& v : values)
            heap.Push(&v);
        EXPECT_EQ(heap.GetSize(), values.size());
        EXPECT_EQ(PreOrder(heap), c.preOrder);
        EXPECT_EQ(PopAll(heap), c.popped);
        EXPECT_TRUE(heap.IsEmpty());
    }
}

// A popped node serves the next push: a heap refilled to the same size takes no new node, and
// what it then holds and pops is what it held and popped when its nodes were new.
TEST(DynamicHeap, PoppedNodesServeTheNextPushesInTheSameOrders)
{
    std::vector<Dated> values = {{1, 'a'}, {1, 'b'}, {0, 'c'}, {1, 'd'}, {2, 'e'}, {0, 'f'}};
    TestHeap heap;
    std::string tree, order;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(heap.Spares(), round == 0 ? 0u : values.size());
        for (Dated& v : values)
            heap.Push(&v);
        EXPECT_EQ(heap.Spares(), 0u);
        // Two out and back in: the tail nodes go round while the deeper ones stay.
        Dated* first = heap.Pop();
        Dated* second = heap.Pop();
        EXPECT_EQ(heap.Spares(), 2u);
        heap.Push(second);
        heap.Push(first);
        EXPECT_EQ(heap.Spares(), 0u);
        const std::string held = PreOrder(heap);
        const std::string popped = PopAll(heap);
        if (round == 0) {
            tree = held;
            order = popped;
        }
        EXPECT_EQ(held, tree);
        EXPECT_EQ(popped, order);
    }
    heap.Push(&values[0]);
    heap.Erase();
    EXPECT_EQ(heap.Spares(), 0u);
    EXPECT_TRUE(heap.IsEmpty());
}

TEST(DynamicHeap, EmptyHeapGivesNullAndRestartsAtANewRoot)
{
    TestHeap heap;
    EXPECT_EQ(heap.Peek(), nullptr);
    EXPECT_EQ(heap.Pop(), nullptr);
    EXPECT_EQ(heap.PopTail(), nullptr);

    Dated a{1, 'a'}, b{2, 'b'};
    heap.Push(&a);
    EXPECT_EQ(heap.Level(), 1u);
    EXPECT_EQ(heap.Pop(), &a);
    EXPECT_EQ(heap.GetSize(), 0u);
    EXPECT_EQ(heap.Level(), 0u);
    heap.Push(&b);
    EXPECT_EQ(heap.Peek(), &b);
    EXPECT_EQ(heap.GetSize(), 1u);
    EXPECT_EQ(heap.Level(), 1u);
}

TEST(DynamicHeap, LevelFollowsTheLastPosition)
{
    std::vector<Dated> values(9, Dated{0, 'v'});
    TestHeap heap;
    const uint32_t levels[] = {1, 2, 2, 4, 4, 4, 4, 8, 8};
    for (size_t i = 0; i < values.size(); ++i) {
        heap.Push(&values[i]);
        EXPECT_EQ(heap.Level(), levels[i]) << "size " << i + 1;
    }
    for (size_t i = values.size(); i-- > 1;) {
        EXPECT_NE(heap.PopTail(), nullptr);
        EXPECT_EQ(heap.Level(), levels[i - 1]) << "size " << i;
    }
}

TEST(DynamicHeap, PopTailTakesTheLastPositionAndEraseKeepsTheValues)
{
    std::vector<Dated> values = {{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}};
    CDynamicHeap<Dated> heap;
    for (Dated& v : values)
        heap.Push(&v);
    EXPECT_EQ(heap.PopTail(), &values[3]); // position 4, no reordering
    EXPECT_EQ(PreOrder(heap), "abc");
    heap.Erase();
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_EQ(heap.Peek(), nullptr);
    EXPECT_EQ(values[0].name, 'a');
}

TEST(DynamicHeap, InterleavedPushesAndPopsLeaveInDateOrder)
{
    std::mt19937 random(7);
    std::vector<std::unique_ptr<Dated>> owned;
    std::multiset<int> model;
    CDynamicHeap<Dated> heap;
    for (int step = 0; step < 5000; ++step) {
        if (model.empty() || random() % 3 != 0) {
            owned.push_back(std::make_unique<Dated>(Dated{static_cast<int>(random() % 50), 'v'}));
            heap.Push(owned.back().get());
            model.insert(owned.back()->day);
        } else {
            Dated* d = heap.Pop();
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->day, *model.begin());
            model.erase(model.begin());
        }
        ASSERT_EQ(heap.GetSize(), model.size());
    }
}

// The same days as Dated, with the day kept in the heap beside each value as its key. It has no
// comparisons of its own: the heap orders it by the keys alone.
struct KeyedDated {
    int day;
    int id;
};

} // namespace

template <>
struct CHeapKey<KeyedDated> {
    static constexpr bool kKept = true;
    static int Of(const KeyedDated& value) { return value.day; }
};

namespace {

// A heap keeping the keys puts every value where the heap comparing values puts it, ties and
// reused nodes included.
TEST(DynamicHeap, KeptKeysGiveTheOrdersOfTheValuesOwnComparisons)
{
    for (const int days : {1, 3, 40}) {
        SCOPED_TRACE(days);
        std::mt19937 random(static_cast<unsigned>(days));
        std::vector<std::unique_ptr<Dated>> plainValues;
        std::vector<std::unique_ptr<KeyedDated>> keyedValues;
        CDynamicHeap<Dated> plain;
        CDynamicHeap<KeyedDated> keyed;
        std::map<const Dated*, int> plainIds;
        for (int step = 0; step < 3000; ++step) {
            if (plain.IsEmpty() || random() % 5 < 3) {
                const int day = static_cast<int>(random() % static_cast<unsigned>(days));
                const int id = static_cast<int>(plainValues.size());
                plainValues.push_back(std::make_unique<Dated>(Dated{day, 'v'}));
                keyedValues.push_back(std::make_unique<KeyedDated>(KeyedDated{day, id}));
                plainIds[plainValues.back().get()] = id;
                plain.Push(plainValues.back().get());
                keyed.Push(keyedValues.back().get());
            } else {
                Dated* p = plain.Pop();
                KeyedDated* k = keyed.Pop();
                ASSERT_NE(k, nullptr);
                ASSERT_EQ(k->id, plainIds.at(p)) << "step " << step;
            }
        }
        // And what is left, popped to the end.
        std::vector<int> plainLeft, keyedLeft;
        while (Dated* p = plain.Pop())
            plainLeft.push_back(plainIds.at(p));
        while (KeyedDated* k = keyed.Pop())
            keyedLeft.push_back(k->id);
        EXPECT_EQ(keyedLeft, plainLeft);
    }
}

TEST(Heap, DefaultPriorityPopsTheLargestFirst)
{
    CHeap<int> heap(8);
    for (int v : {3, 9, 1, 7, 9})
        EXPECT_TRUE(heap.Push(v));
    std::vector<int> out;
    while (!heap.IsEmpty())
        out.push_back(heap.Pop());
    EXPECT_EQ(out, (std::vector<int>{9, 9, 7, 3, 1}));
    EXPECT_EQ(heap.Pop(), 0);
}

// Lower cost first, as the path search orders its provinces.
class CostHeap : public CHeap<const Dated*> {
public:
    using CHeap::CHeap;
    bool HasPriority(const Dated* a, const Dated* b) override { return a->day < b->day; }
};

TEST(Heap, TiesMoveTheChildUpAndPreferTheLeft)
{
    std::vector<Dated> values = {{1, 'a'}, {1, 'b'}, {1, 'c'}, {1, 'd'}, {0, 'e'}};
    CostHeap heap(8);
    for (const Dated& v : values)
        heap.Push(&v);
    std::string out;
    while (const Dated* d = heap.Pop())
        out += d->name;
    // e rises to the top; then each sinking value passes equal children
    EXPECT_EQ(out, "eadbc");
}

TEST(Heap, AFullHeapRefusesMore)
{
    CHeap<int> heap(2);
    EXPECT_TRUE(heap.Push(1));
    EXPECT_TRUE(heap.Push(2));
    EXPECT_FALSE(heap.Push(3));
    EXPECT_EQ(heap.GetSize(), 2);
    EXPECT_EQ(heap.Pop(), 2);
    EXPECT_EQ(heap.Pop(), 1);
    EXPECT_TRUE(heap.IsEmpty());

    CHeap<int> none(0);
    EXPECT_FALSE(none.Push(1));
    EXPECT_EQ(none.Pop(), 0);
}

std::string gQueued;
void NoteInt(int v)
{
    gQueued += std::to_string(v);
}

TEST(Queue, FirstInFirstOut)
{
    CQueue<int> queue;
    EXPECT_FALSE(queue.Pop());
    EXPECT_FALSE(queue.Peek());
    for (int v : {1, 2, 3})
        queue.Push(v);
    EXPECT_EQ(*queue.Peek(), 1);
    gQueued.clear();
    queue.ForEach(NoteInt);
    EXPECT_EQ(gQueued, "123");

    auto first = queue.Pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(*queue.Pop(), 2);
    EXPECT_EQ(*queue.Pop(), 3);
    EXPECT_FALSE(queue.Pop());
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(Stack, LastInFirstOut)
{
    int a = 1, b = 2, c = 3;
    CStack<int*> stack;
    stack.Insert(&a);
    stack.Insert(&b);
    stack.Insert(&c);
    EXPECT_EQ(stack.Pop(), &c);
    EXPECT_EQ(stack.Pop(), &b);
    stack.Insert(&c);
    EXPECT_EQ(stack.Pop(), &c);
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), nullptr); // empty: null, nothing read
}

} // namespace
