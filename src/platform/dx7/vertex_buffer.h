#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/our_context.h"

namespace Korva {

// Vertex storage that GL reads in place: memory, a vertex-array object that keeps the array
// set-up, and a fence that the processor waits on before writing again.
class VertexBuffer {
public:
    VertexBuffer() = default;
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Throws std::exception when the memory cannot be had.
    void Init(uint32_t size, uint32_t stride);
    uint8_t* Lock();
    void Unlock();
    // Binds the vertex arrays; true while they still have to be set up.
    bool RenderLock_Part1();
    void RenderLock_Part2(bool arraysSetUpNow);
    void RenderUnlock();

    static void envCheck();

    uint8_t* Memory() const { return static_cast<uint8_t*>(mStore.memory); }
    uint32_t Size() const { return mSize; }
    uint32_t Stride() const { return mStride; }
    uint32_t VertexCount() const { return mCount; }
    int LockDepth() const { return mLockDepth; }
    bool UsesRange() const { return mUseRange; }

    // Largest vertex count a range may hold, 0 until read.
    static int mMaxDMALen;
    // Vertex-array objects and fences are offered.
    static bool mUseAbilities;
    // Where the storage's memory comes from (tests make it fail).
    static void* (*gAllocate)(size_t);

private:
    // The one store: a second, never selected, would only cost memory.
    struct Store {
        void* memory = nullptr;
        unsigned vertexArray = 0;
        unsigned fence = 0;
        bool arraysSetUp = false;
        bool dirty = false;
        bool used = false;
    };

    Store mStore;
    uint32_t mSize = 0;
    uint32_t mStride = 0;
    uint32_t mCount = 0;
    int mLockDepth = 0;
    uint32_t mExtent = 0;
    bool mUnlocked = true;
    bool mUseRange = false;
    OurContext mContext; // where the vertex-array object lives
};

} // namespace Korva
