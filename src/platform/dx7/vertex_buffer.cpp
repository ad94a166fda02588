/*
 * Keeps vertex memory that GL reads in place and stops the processor from writing it while a draw
 * still uses it. Init gets the memory and ties it to a vertex-array object, so a GL context must
 * be current by then. A writer brackets its changes with Lock and Unlock; a draw runs
 * RenderLock_Part1, RenderLock_Part2 and RenderUnlock in that order. Two pieces of state link both
 * sides: the dirty flag set by Lock makes the next RenderLock_Part2 flush, and the fence set by
 * RenderUnlock is what the next Lock waits for.
 */
#include "platform/dx7/vertex_buffer.h"

#include <GL/gl.h>

#include <cstdlib>
#include <exception>

#include "platform/host/gl_context.h"
#include "platform/render/gl_errors.h"
#include "platform/render/gl_extensions.h"
#include "platform/support/logging.h"

namespace Korva {

namespace {

KORVA_FILE_LOGGER(gLog);

bool contextAlive(const OurContext& c)
{
    return c.mCocoa && host::GLContext::alive(c.mCocoa);
}

} // namespace

int VertexBuffer::mMaxDMALen = 0;
bool VertexBuffer::mUseAbilities = false;
void* (*VertexBuffer::gAllocate)(size_t) = std::malloc;

void VertexBuffer::envCheck()
{
    mMaxDMALen = appleGL::MaxVertexArrayRangeElements();
    gLog.info("Max Verts for array range:%d", mMaxDMALen);
    if (hasGLExtension("GL_APPLE_vertex_array_object") && hasGLExtension("GL_APPLE_fence")) {
        mUseAbilities = true;
        gLog.info("GL_APPLE_vertex_array_object and GL_APPLE_fence available.");
    }
}

void VertexBuffer::Init(uint32_t size, uint32_t stride)
{
    if (stride == 0)
        throw std::exception();
    mSize = size;
    mStride = stride;
    // Whole vertices: 100 bytes at a stride of 32 give 3, and the last 4 bytes are not counted.
    mCount = size / stride;
    mExtent = 0;
    if (mMaxDMALen == 0)
        envCheck();
    if (!mStore.memory) {
        // malloc(0) may answer null, which would look like a failed allocation, so an empty buffer
        // asks for one byte.
        mStore.memory = gAllocate(size ? size : 1);
        if (!mStore.memory)
            throw std::exception();
    }
    mContext = GetCurrentContext();
    appleGL::GenVertexArrays(1, &mStore.vertexArray);
    getGLErrors("glGenVertexArraysAPPLE");
    appleGL::BindVertexArray(mStore.vertexArray);
    getGLErrors("glBindVertexArrayAPPLE");
    if (mUseAbilities) {
        // The limit counts vertices, not bytes. A buffer above it still works, but without a
        // range, and RenderLock_Part2 repeats the test to skip its flush.
        if (mCount > uint32_t(mMaxDMALen)) {
            gLog.info("abilities disabled - buffer too big (%d, max %d)", int(mCount), mMaxDMALen);
        } else {
            appleGL::VertexArrayRange(int(size), mStore.memory);
            mUseRange = true;
            getGLErrors("glEnable(GL_VERTEX_ARRAY_RANGE_APPLE)");
        }
    }
    appleGL::BindVertexArray(0);
}

VertexBuffer::~VertexBuffer()
{
    if (mStore.vertexArray && contextAlive(mContext)) {
        // The vertex-array object belongs to the context Init ran in, so that one is switched in
        // for the deletes and the caller's is put back.
        const OurContext saved = GetCurrentContext();
        mContext.use(false);
        appleGL::BindVertexArray(mStore.vertexArray);
        appleGL::VertexArrayRange(0, nullptr);
        appleGL::BindVertexArray(0);
        appleGL::DeleteVertexArrays(1, &mStore.vertexArray);
        if (mStore.fence)
            appleGL::DeleteFences(1, &mStore.fence);
        UseSavedContext(saved);
    } else if (mStore.fence) {
        appleGL::DeleteFences(1, &mStore.fence);
    }
    // Freed last, after GL has let go of the range. Whatever gAllocate points to must therefore
    // return memory that std::free accepts.
    std::free(mStore.memory);
}

uint8_t* VertexBuffer::Lock()
{
    if (mStore.fence && mUseAbilities) {
        // Without this wait the caller could overwrite vertices that an earlier draw is still
        // reading.
        appleGL::FinishFence(mStore.fence);
        while (glGetError() != GL_NO_ERROR) {}
    }
    mStore.dirty = true;
    ++mLockDepth;
    mUnlocked = false;
    return Memory();
}

void VertexBuffer::Unlock()
{
    if (mLockDepth > 0)
        --mLockDepth;
    mUnlocked = true;
    // The writer does not say what it changed, so the whole buffer counts as changed.
    mExtent = mSize;
}

bool VertexBuffer::RenderLock_Part1()
{
    appleGL::BindVertexArray(mStore.vertexArray);
    mStore.used = true;
    return !mStore.arraysSetUp;
}

void VertexBuffer::RenderLock_Part2(bool arraysSetUpNow)
{
    // One flush serves all draws until the next Lock sets the flag again.
    if (mStore.dirty && mCount <= uint32_t(mMaxDMALen) && mUseAbilities) {
        appleGL::FlushVertexArrayRange(int(mExtent), mStore.memory);
        mStore.dirty = false;
        mExtent = 0;
    }
    if (arraysSetUpNow)
        mStore.arraysSetUp = true;
}

void VertexBuffer::RenderUnlock()
{
    if (mUseAbilities) {
        // Made at the first draw and reused from then on; until then Lock has nothing to wait for.
        if (!mStore.fence)
            appleGL::GenFences(1, &mStore.fence);
        appleGL::SetFence(mStore.fence);
    }
    appleGL::BindVertexArray(0);
}

} // namespace Korva
