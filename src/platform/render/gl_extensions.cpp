/*
 * Answers extension queries made under Apple names and carries out the matching calls with
 * standard GL objects. `hasGLExtension` reads the current context's version and extension strings,
 * so a context must be current. Fences and marked objects are kept in two maps that own their sync
 * objects: setting or marking replaces the old sync, and finishing waits on it and deletes it. The
 * maps are shared by every caller and are not guarded by a lock.
 */
#include "platform/render/gl_extensions.h"

// Must come before the GL headers, which declare the prototypes of the newer entry points only
// when it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <climits>
#include <cstring>
#include <map>
#include <utility>

namespace Korva {

namespace {

// Matches whole names only: a hit counts when it is bounded by spaces or the ends of the list.
// Searching for GL_ARB_sync thus passes over a longer name that merely starts with it, and the
// search goes on behind that hit.
bool inExtensionString(const char* all, const char* name)
{
    if (!all || !name || !*name)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == all || p[-1] == ' ') && (p[n] == '\0' || p[n] == ' '))
            return true;
    return false;
}

int majorVersion()
{
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? (*v - '0') : 0;
}

// Waits for a sync object and deletes it.
void waitAndDelete(GLsync sync)
{
    if (!sync)
        return;
    // Each wait lasts at most one second (1000000000 ns), and only a timeout repeats it. A failed
    // wait also leaves the loop, so an error cannot hang the caller.
    for (;;) {
        const GLenum r = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        if (r != GL_TIMEOUT_EXPIRED)
            break;
    }
    glDeleteSync(sync);
}

// A null sync marks a fence that has been generated but not set, or already waited for.
std::map<unsigned, GLsync> gFences;
unsigned gNextFence = 1;
std::map<std::pair<uint32_t, unsigned>, GLsync> gObjectSyncs;
int gRangeLimit = 0;

} // namespace

bool hasGLExtension(const char* name)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!name)
        return false;
    if (std::strcmp(name, "GL_APPLE_vertex_array_object") == 0)
        return inExtensionString(all, "GL_ARB_vertex_array_object") || majorVersion() >= 3;
    if (std::strcmp(name, "GL_APPLE_fence") == 0)
        return inExtensionString(all, "GL_ARB_sync") || majorVersion() >= 4;
    return inExtensionString(all, name);
}

namespace appleGL {

void GenVertexArrays(int count, unsigned* names)
{
    glGenVertexArrays(count, names);
}
void BindVertexArray(unsigned name)
{
    glBindVertexArray(name);
}
void DeleteVertexArrays(int count, const unsigned* names)
{
    glDeleteVertexArrays(count, names);
}

void GenFences(int count, unsigned* names)
{
    for (int i = 0; i < count; ++i) {
        names[i] = gNextFence++;
        gFences[names[i]] = nullptr;
    }
}

void DeleteFences(int count, const unsigned* names)
{
    for (int i = 0; i < count; ++i) {
        auto it = gFences.find(names[i]);
        if (it == gFences.end())
            continue;
        if (it->second)
            glDeleteSync(it->second);
        gFences.erase(it);
    }
}

void SetFence(unsigned fence)
{
    auto it = gFences.find(fence);
    if (it == gFences.end())
        return;
    if (it->second)
        glDeleteSync(it->second);
    it->second = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// The fence name stays valid after the wait. With its sync back to null, a second finish returns
// at once until `SetFence` is called again.
void FinishFence(unsigned fence)
{
    auto it = gFences.find(fence);
    if (it == gFences.end() || !it->second)
        return;
    waitAndDelete(it->second);
    it->second = nullptr;
}

void MarkObject(uint32_t objectType, unsigned name)
{
    GLsync& sync = gObjectSyncs[{objectType, name}];
    if (sync)
        glDeleteSync(sync);
    sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// The entry is used up by the wait, so finishing the same object again without a new `MarkObject`
// takes the slower `glFinish` path.
void FinishObject(uint32_t objectType, unsigned name)
{
    auto it = gObjectSyncs.find({objectType, name});
    if (it == gObjectSyncs.end() || !it->second) {
        glFinish();
        return;
    }
    waitAndDelete(it->second);
    gObjectSyncs.erase(it);
}

int MaxVertexArrayRangeElements()
{
    // Zero and negative settings both mean no limit.
    return gRangeLimit > 0 ? gRangeLimit : INT_MAX;
}
void SetMaxVertexArrayRangeElements(int limit)
{
    gRangeLimit = limit;
}

} // namespace appleGL

} // namespace Korva
