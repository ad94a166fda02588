/*
 * Hands out fixed-size slots cut from aligned blocks, preferring returned slots, which form a
 * linked list through their own first bytes. When the last slot comes back, every block but the
 * first is freed.
 */
#include "world/pop_pool.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

// Starting used_ at the full count makes the first Take allocate a block.
CPopPool::CPopPool(size_t slotSize, size_t slotsPerBlock)
    : slotSize_((std::max(slotSize, sizeof(void*)) + kAlign - 1) / kAlign * kAlign),
      slotsPerBlock_(slotsPerBlock > 0 ? slotsPerBlock : 1), used_(slotsPerBlock_)
{
}

CPopPool::~CPopPool()
{
    Release(0);
}

void* CPopPool::Take()
{
    void* slot = nullptr;
    if (free_ != nullptr) {
        slot = free_;
        std::memcpy(&free_, slot, sizeof(void*));
    } else {
        if (used_ == slotsPerBlock_) {
            // The slot size is a whole number of lines, as the call needs.
            auto* block =
                static_cast<char*>(std::aligned_alloc(kAlign, slotSize_ * slotsPerBlock_));
            if (block == nullptr)
                throw std::bad_alloc();
            blocks_.push_back(block);
            used_ = 0;
        }
        slot = blocks_.back() + slotSize_ * used_++;
    }
    ++taken_;
    return slot;
}

void CPopPool::Give(void* slot)
{
    if (slot == nullptr)
        return;
    assert(taken_ > 0);
    std::memcpy(slot, &free_, sizeof(void*));
    free_ = slot;
    // The first block stays for the next world.
    if (--taken_ == 0)
        Release(1);
}

void CPopPool::Release(size_t kept)
{
    while (blocks_.size() > kept) {
        std::free(blocks_.back());
        blocks_.pop_back();
    }
    // With a block kept, carving restarts at slot 0; with none, the full count forces an
    // allocation.
    used_ = blocks_.empty() ? slotsPerBlock_ : 0;
    // Old links may point into freed blocks or at slots about to be carved again.
    free_ = nullptr;
}
