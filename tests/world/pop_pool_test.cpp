#include "world/pop_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uintptr_t At(void* slot)
{
    return reinterpret_cast<uintptr_t>(slot);
}

// Slots of 100 bytes take two cache lines each; blocks of three.
TEST(PopPool, SlotsFollowEachOtherInTheOrderAskedForAcrossBlocks)
{
    CPopPool pool(100, 3);
    std::vector<void*> slots;
    for (int i = 0; i < 7; ++i)
        slots.push_back(pool.Take());
    EXPECT_EQ(pool.Blocks(), 3u);
    EXPECT_EQ(pool.Taken(), 7u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(At(slots[i]) % CPopPool::kAlign, 0u) << i;
        // Each slot holds its own bytes.
        std::memset(slots[i], static_cast<int>(i), 100);
        if (i % 3 != 0)
            EXPECT_EQ(At(slots[i]), At(slots[i - 1]) + 128) << i;
    }
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(slots[i])[99], i) << i;
    for (void* slot : slots)
        pool.Give(slot);
}

TEST(PopPool, FreedSlotsComeBackBeforeNewRoom)
{
    CPopPool pool(sizeof(void*), 4);
    void* a = pool.Take();
    void* b = pool.Take();
    void* c = pool.Take();
    pool.Give(b);
    pool.Give(a);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), b);
    void* d = pool.Take();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(pool.Taken(), 4u);
    for (void* slot : {a, b, c, d})
        pool.Give(slot);
}

// Once every slot is back, as after a reset, the next world starts again at the first slot of
// the one block kept, in order, with no freed slot out of order in between.
TEST(PopPool, AnEmptyPoolStartsAgainAtItsFirstSlot)
{
    CPopPool pool(64, 2);
    std::vector<void*> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(pool.Take());
    for (void* slot : first)
        pool.Give(slot);
    EXPECT_EQ(pool.Taken(), 0u);
    EXPECT_EQ(pool.Blocks(), 1u);
    void* again = pool.Take();
    EXPECT_EQ(again, first[0]);
    EXPECT_EQ(At(pool.Take()), At(again) + 64);
    pool.Give(nullptr);
    EXPECT_EQ(pool.Taken(), 2u);
}

} // namespace
