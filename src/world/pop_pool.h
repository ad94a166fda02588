#pragma once

#include <cstddef>
#include <vector>

// Room for objects of one size, handed out in the order asked for from large blocks: the daily
// walks visit pops about in the order they were made, so they read memory in sequence. A freed
// slot is handed out again before new room; once no slot is taken, as after a reset, the next
// object starts again at the first slot of the first block and the other blocks go.
class CPopPool {
public:
    // Slots are aligned to a cache line.
    static constexpr size_t kAlign = 64;

    CPopPool(size_t slotSize, size_t slotsPerBlock);
    ~CPopPool();
    CPopPool(const CPopPool&) = delete;
    CPopPool& operator=(const CPopPool&) = delete;

    void* Take();
    // A slot this pool handed out and not yet taken back.
    void Give(void* slot);
    size_t Taken() const { return taken_; }
    size_t Blocks() const { return blocks_.size(); }

private:
    // Frees all blocks past the first kept ones and forgets the freed slots.
    void Release(size_t kept);

    size_t slotSize_;
    size_t slotsPerBlock_;
    std::vector<char*> blocks_;
    // The next never-used slot of the last block.
    size_t used_ = 0;
    // Freed slots, each holding the next one's address.
    void* free_ = nullptr;
    size_t taken_ = 0;
};
