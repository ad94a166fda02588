// The engine containers over a million values each.
#include "engine/hash_table.h"
#include "engine/heap.h"
#include "engine/list.h"

#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Times the engine's list, hash table and two heaps on a million entries each. Filling and
// emptying are paused out of the timing where they are not what is measured, and the read-only
// benchmarks fill their container once before the loop. The hash table and the dynamic heap are
// given addresses of elements in a vector, so that vector must outlive them and must not be
// resized meanwhile.
constexpr int kValues = 1'000'000;

void FillList(CList<int>& list)
{
    for (int i = 0; i < kValues; ++i)
        list.Append(i);
}

void ListAppend(benchmark::State& state)
{
    for (auto _ : state) {
        CList<int> list;
        FillList(list);
        benchmark::DoNotOptimize(list.GetSize());
        state.PauseTiming();
        // Emptied while the clock is stopped, so the destructor that runs at the end of the timed
        // pass has no entries left to free.
        list.RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ListAppend)->Unit(benchmark::kMillisecond);

// Removal by position during a walk, as an unlocked object list drops its entries.
void ListRemoveWalking(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CList<int> list;
        FillList(list);
        state.ResumeTiming();
        for (auto it = list.Head(); it;)
            list.Remove(it++);
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ListRemoveWalking)->Unit(benchmark::kMillisecond);

// Every value marked during a locked walk, then purged by Unlock.
void ListRemoveLocked(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        CList<int> list;
        FillList(list);
        state.ResumeTiming();
        list.Lock();
        for (auto it = list.Head(); it;)
            list.Remove(it++);
        // Unlock stays inside the timed part, because that is where the marked entries are really
        // removed.
        list.Unlock();
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ListRemoveLocked)->Unit(benchmark::kMillisecond);

void ListWalk(benchmark::State& state)
{
    CList<int> list;
    FillList(list);
    for (auto _ : state) {
        // The values add up to 499,999,500,000, which does not fit in 32 bits.
        int64_t sum = 0;
        for (auto it = list.Head(); it;)
            sum += *it++;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ListWalk)->Unit(benchmark::kMillisecond);

// ForEach is given a plain function, which cannot capture a local, so the sum is kept here and set
// back to 0 before each walk.
int64_t gSum = 0;
void AddToSum(int v)
{
    gSum += v;
}

void ListForEach(benchmark::State& state)
{
    CList<int> list;
    FillList(list);
    for (auto _ : state) {
        gSum = 0;
        list.ForEach(AddToSum);
        benchmark::DoNotOptimize(gSum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ListForEach)->Unit(benchmark::kMillisecond);

// Identity-like keys in a registry-sized table of 8191 buckets.
struct Key {
    uint16_t kind;
    uint32_t number;
    // Places the kind above the low 16 bits and adds the number. Numbers from 65536 up run into
    // the next kind: kind 4712 with number 65536 hashes like kind 4713 with number 0. Equality
    // compares both fields, so such keys share a bucket but stay distinct. The cast to unsigned
    // keeps a kind of 32768 or more from shifting into the sign bit of an int.
    unsigned long GetHashValue(unsigned long buckets) const
    {
        return ((static_cast<uint32_t>(kind) << 16) + number) % buckets;
    }
    bool operator==(const Key&) const = default;
};
struct Element {
    Key key;
};
// Add receives only an element, so this supplies the key stored in it, by reference and without a
// copy.
const Key& HashKeyOf(const Element& e)
{
    return e.key;
}

std::vector<Element> MakeElements()
{
    std::vector<Element> elements(kValues);
    // Four kinds take turns over 250,000 numbers, so each pair occurs once: i = 5 gives kind 4713,
    // number 1.
    for (int i = 0; i < kValues; ++i)
        elements[i].key = {static_cast<uint16_t>(4712 + i % 4), static_cast<uint32_t>(i / 4)};
    return elements;
}

void HashTableAdd(benchmark::State& state)
{
    std::vector<Element> elements = MakeElements();
    for (auto _ : state) {
        // A million entries in 8191 buckets average about 122 to a bucket, so the cost of long
        // chains is part of the result.
        CHashTable<Key, Element> table(8191);
        for (Element& e : elements)
            table.Add(&e);
        benchmark::DoNotOptimize(table.GetSize());
        state.PauseTiming();
        table.RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(HashTableAdd)->Unit(benchmark::kMillisecond);

void HashTableFind(benchmark::State& state)
{
    std::vector<Element> elements = MakeElements();
    CHashTable<Key, Element> table(8191);
    for (Element& e : elements)
        table.Add(&e);
    for (auto _ : state) {
        // Each key looked up is in the table, so only successful searches are timed.
        for (const Element& e : elements)
            benchmark::DoNotOptimize(table.Find(e.key));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(HashTableFind)->Unit(benchmark::kMillisecond);

// Events by due date: few distinct days, many ties, as in the scheduler.
struct Dated {
    int day;
};
bool operator<(const Dated& a, const Dated& b)
{
    return a.day < b.day;
}
bool operator<=(const Dated& a, const Dated& b)
{
    return a.day <= b.day;
}

std::vector<Dated> MakeDated()
{
    std::mt19937 random(1);
    std::vector<Dated> values(kValues);
    // A million values over 3650 days give about 274 for each day. The fixed seed gives both heap
    // benchmarks the same order.
    for (Dated& v : values)
        v.day = static_cast<int>(random() % 3650);
    return values;
}

void DynamicHeapPush(benchmark::State& state)
{
    std::vector<Dated> values = MakeDated();
    for (auto _ : state) {
        CDynamicHeap<Dated> heap;
        for (Dated& v : values)
            heap.Push(&v);
        benchmark::DoNotOptimize(heap.Peek());
        state.PauseTiming();
        heap.Erase();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(DynamicHeapPush)->Unit(benchmark::kMillisecond);

void DynamicHeapPop(benchmark::State& state)
{
    std::vector<Dated> values = MakeDated();
    for (auto _ : state) {
        state.PauseTiming();
        CDynamicHeap<Dated> heap;
        for (Dated& v : values)
            heap.Push(&v);
        state.ResumeTiming();
        // Pop returns null once the heap is empty, which ends the loop.
        while (Dated* d = heap.Pop())
            benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(DynamicHeapPop)->Unit(benchmark::kMillisecond);

void ArrayHeapPushPop(benchmark::State& state)
{
    std::mt19937 random(2);
    std::vector<int> values(kValues);
    for (int& v : values)
        v = static_cast<int>(random());
    // Built once and reused. Each pass drains it fully, so it never holds more than the kValues it
    // was created with.
    CHeap<int> heap(kValues);
    for (auto _ : state) {
        for (int v : values)
            heap.Push(v);
        while (!heap.IsEmpty())
            benchmark::DoNotOptimize(heap.Pop());
    }
    // An item here is one push together with one pop.
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(ArrayHeapPushPop)->Unit(benchmark::kMillisecond);

} // namespace
