#pragma once

#include <cstdint>

// The GL extensions the emulation asks for by their Apple names, over what Mesa offers: vertex
// array objects are the ARB ones, fences are ARB sync objects, and texture range, client
// storage and vertex-array range are hints that cost nothing here.

namespace Korva {

// True when the current context offers the extension; the Apple vertex-array-object and fence
// extensions count as offered when their standard equivalents are.
bool hasGLExtension(const char* name);

namespace appleGL {

void GenVertexArrays(int count, unsigned* names);
void BindVertexArray(unsigned name);
void DeleteVertexArrays(int count, const unsigned* names);

void GenFences(int count, unsigned* names);
void DeleteFences(int count, const unsigned* names);
// Sets the fence after the commands issued so far.
void SetFence(unsigned fence);
// Waits until the commands before the fence's last setting are done; at once when it was
// never set.
void FinishFence(unsigned fence);

// Notes that the commands issued so far use the object (a texture), so that `FinishObject`
// waits for exactly them.
void MarkObject(uint32_t objectType, unsigned name);
// Waits until GL is done with the object: on the sync of its last `MarkObject`, else on all.
void FinishObject(uint32_t objectType, unsigned name);

// The vertex-array range is a hint: GL reads client memory in place either way.
inline void VertexArrayRange(int, void*) {}
inline void FlushVertexArrayRange(int, void*) {}

// The largest vertex count a vertex-array range may hold: a setting, none by default.
int MaxVertexArrayRangeElements();
void SetMaxVertexArrayRangeElements(int limit); // 0: no limit

} // namespace appleGL

} // namespace Korva
