/*
 * Draws Direct3D vertices with immediate-mode OpenGL or vertex arrays, choosing the routine by the
 * vertex format code. getEntryForFVF finds a table entry, and a Render overload translates the
 * primitive type and calls the entry's indexed, direct or arrays routine. The routines read fixed
 * byte offsets, so each is tied to the one layout its entry names. Drawing from a vertex buffer is
 * bracketed by RenderLock_Part1, RenderLock_Part2 and RenderUnlock, and the unlock also happens
 * when drawing throws. Unknown formats fall back to a green wireframe that needs positions only.
 */
#include "platform/dx7/primitives.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <exception>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/recorder.h"
#include "platform/dx7/vertex_buffer.h"
#include "platform/render/gl_errors.h"
#include "platform/support/os_except.h"

namespace Korva {

namespace dxVertexHandler {

namespace {

// Vertex memory need not be aligned for floats.
inline float f(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void colour(const uint8_t* p)
{
    // The packed colour is alpha, red, green, blue from the top byte down, while GL wants red
    // first: 0x80FF4020 becomes red FF, green 40, blue 20, alpha 80.
    uint32_t c;
    std::memcpy(&c, p, 4);
    glColor4ub(GLubyte(c >> 16), GLubyte(c >> 8), GLubyte(c), GLubyte(c >> 24));
}

inline void position(const uint8_t* p)
{
    glVertex3f(f(p), f(p + 4), f(p + 8));
}
inline void normal(const uint8_t* p)
{
    glNormal3f(f(p), f(p + 4), f(p + 8));
}
inline void texCoord(const uint8_t* p)
{
    glTexCoord2f(f(p), f(p + 4));
}
inline void texCoord(GLenum unit, const uint8_t* p)
{
    glMultiTexCoord2fARB(unit, f(p), f(p + 4));
}

// One glBegin ... glEnd over the indexed vertices, each drawn by `vertex`.
template <uint32_t Stride, typename Vertex>
void indexed(uint32_t primitive, uint32_t count, const uint16_t* indices, const uint8_t* vertices,
             uint32_t stride, Vertex vertex)
{
    // Zero stands for tightly packed vertices, and the layout's own size is used.
    if (stride == 0)
        stride = Stride;
    glBegin(primitive);
    // The index is widened before the multiplication, so the byte offset is computed in size_t:
    // index 3 with stride 24 reads at byte 72.
    for (uint32_t i = 0; i < count; ++i)
        vertex(vertices + size_t(indices[i]) * stride);
    glEnd();
}

template <uint32_t Stride, typename Vertex>
void direct(uint32_t primitive, uint32_t count, const uint8_t* vertices, uint32_t stride,
            Vertex vertex)
{
    // The Render overload for plain memory passes 0 here, having no stride of its own to give.
    if (stride == 0)
        stride = Stride;
    glBegin(primitive);
    for (uint32_t i = 0; i < count; ++i)
        vertex(vertices + size_t(i) * stride);
    glEnd();
}

// Pre-transformed vertices are in pixels of the render target.
struct PixelCoords {
    // Switches to pixel coordinates for the lifetime of the object, so the routine's drawing must
    // happen while it is in scope. Without a device the transforms stay as they are.
    explicit PixelCoords(IDirect3DDeviceImp7* device)
        : transforms(device ? &device->Transforms() : nullptr)
    {
        if (transforms) {
            transforms->Push();
            transforms->SetPixelCoordsTL();
        }
    }
    // Pops only what the constructor pushed, which keeps the transform stack balanced even if
    // drawing throws.
    ~PixelCoords()
    {
        if (transforms)
            transforms->Pop();
    }
    dxTransforms* transforms;
};

// Layouts without a diffuse colour need this, because GL would otherwise keep using the colour of
// the last vertex drawn before.
void white()
{
    glColor4f(1, 1, 1, 1);
}

// 0x112: position, normal, texture.
void idx112(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    white();
    // The position goes last here and in the other routines: glVertex emits the vertex with the
    // attributes current at that moment, so anything set after it would belong to the next vertex.
    indexed<32>(p, n, ix, v, s, [](const uint8_t* x) {
        texCoord(x + 24);
        normal(x + 12);
        position(x);
    });
}

// 0x142: position, diffuse, texture.
void idx142(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    indexed<24>(p, n, ix, v, s, [](const uint8_t* x) {
        texCoord(x + 16);
        colour(x + 12);
        position(x);
    });
}
void arr142(const uint8_t* v, uint32_t s, IDirect3DDeviceImp7*)
{
    // Only records where the arrays are; the drawing is done by glDrawArrays in Render. The memory
    // must therefore stay in place until then. The texture pair starts at byte 16, after 12 bytes
    // of position and 4 of colour.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, GLsizei(s), v);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, GLsizei(s), v + 16);
}

// 0x102: position, texture.
void idx102(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    white();
    indexed<20>(p, n, ix, v, s, [](const uint8_t* x) {
        texCoord(x + 12);
        position(x);
    });
}
void arr102(const uint8_t* v, uint32_t s, IDirect3DDeviceImp7*)
{
    white();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, GLsizei(s), v);
    // Texture coordinate pointers belong to the active client unit, so the unit is chosen before
    // the array is enabled and set.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, GLsizei(s), v + 12);
}

// 0x144: pre-transformed position, diffuse, texture.
void dir144(uint32_t p, uint32_t n, const uint8_t* v, uint32_t s, IDirect3DDeviceImp7* d)
{
    PixelCoords pixels(d);
    direct<28>(p, n, v, s, [](const uint8_t* x) {
        texCoord(x + 20);
        colour(x + 16);
        // Only x and y are used, with depth fixed at 0. The position takes 16 bytes here, its
        // fourth float being skipped, so the colour starts at 16 and the texture pair at 20.
        glVertex3f(f(x), f(x + 4), 0.0f);
    });
}

// 0x212: position, normal, two textures.
void idx212(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    white();
    indexed<40>(p, n, ix, v, s, [](const uint8_t* x) {
        texCoord(GL_TEXTURE0_ARB, x + 24);
        texCoord(GL_TEXTURE1_ARB, x + 32);
        normal(x + 12);
        position(x);
    });
}

// 0x44: pre-transformed position, diffuse.
void pixelVertex44(const uint8_t* x)
{
    // Shared by the indexed and direct routines; both must set up PixelCoords before it runs.
    colour(x + 16);
    glVertex3f(f(x), f(x + 4), 0.0f);
}
void idx44(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
           IDirect3DDeviceImp7* d)
{
    PixelCoords pixels(d);
    indexed<20>(p, n, ix, v, s, pixelVertex44);
}
void dir44(uint32_t p, uint32_t n, const uint8_t* v, uint32_t s, IDirect3DDeviceImp7* d)
{
    PixelCoords pixels(d);
    direct<20>(p, n, v, s, pixelVertex44);
}

// 0x152: position, normal, diffuse, texture. The layout has one texture pair, so the second
// unit takes the same one: a pair after it would lie in the next vertex, or past the buffer.
void idx152(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    indexed<36>(p, n, ix, v, s, [](const uint8_t* x) {
        texCoord(GL_TEXTURE0_ARB, x + 28);
        texCoord(GL_TEXTURE1_ARB, x + 28);
        normal(x + 12);
        colour(x + 24);
        position(x);
    });
}

// 0x52: position, normal, diffuse.
void idx52(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
           IDirect3DDeviceImp7*)
{
    indexed<28>(p, n, ix, v, s, [](const uint8_t* x) {
        normal(x + 12);
        colour(x + 24);
        position(x);
    });
}

// 0x2: position.
void idx2(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
          IDirect3DDeviceImp7*)
{
    indexed<12>(p, n, ix, v, s, position);
}

// 0x12: position, normal.
void idx12(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
           IDirect3DDeviceImp7*)
{
    indexed<24>(p, n, ix, v, s, [](const uint8_t* x) {
        normal(x + 12);
        position(x);
    });
}

// 0x1C2: position, diffuse, specular (unused), texture.
void idx1C2(uint32_t p, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
            IDirect3DDeviceImp7*)
{
    indexed<28>(p, n, ix, v, s, [](const uint8_t* x) {
        // The specular colour takes bytes 16 to 19, so the texture pair starts at 20.
        texCoord(x + 20);
        colour(x + 12);
        position(x);
    });
}

// 0x42: position, diffuse.
void dir42(uint32_t p, uint32_t n, const uint8_t* v, uint32_t s, IDirect3DDeviceImp7*)
{
    direct<16>(p, n, v, s, [](const uint8_t* x) {
        colour(x + 12);
        position(x);
    });
}

// Shared by all wireframe drawing and carried over from one call to the next.
float gLevel = 0.0f;

void wireframe(uint32_t, uint32_t n, const uint16_t* ix, const uint8_t* v, uint32_t s,
               IDirect3DDeviceImp7*)
{
    // Green rises from 0.5 by 0.001 a call and starts again once the level passes 0.5, so
    // wireframes pulse over roughly 500 calls.
    glColor3f(0.0f, 0.5f + gLevel, 0.0f);
    gLevel += 0.001f;
    if (gLevel > 0.5f)
        gLevel = 0.0f;
    // The requested primitive type is ignored in favour of a line strip. Just the first 12 bytes
    // of a vertex are read, and the caller's stride steps over the rest, which lets this serve
    // layouts it does not know.
    indexed<12>(GL_LINE_STRIP, n, ix, v, s, position);
    white();
}

} // namespace

// After the format code come the indexed, direct and arrays routines, null where a layout has
// none. The size given here must agree with the template argument in the routine. The entry with
// code 0 ends the search and must stay last.
const Entry gHandlers[] = {
    {0x112, idx112, nullptr, nullptr, 32, 32}, {0x142, idx142, nullptr, arr142, 24, 24},
    {0x102, idx102, nullptr, arr102, 20, 20},  {0x144, nullptr, dir144, nullptr, 28, 28},
    {0x212, idx212, nullptr, nullptr, 40, 40}, {0x44, idx44, dir44, nullptr, 20, 20},
    {0x152, idx152, nullptr, nullptr, 36, 36}, {0x52, idx52, nullptr, nullptr, 28, 28},
    {0x2, idx2, nullptr, nullptr, 12, 12},     {0x12, idx12, nullptr, nullptr, 24, 24},
    {0x1C2, idx1C2, nullptr, nullptr, 28, 28}, {0x42, nullptr, dir42, nullptr, 16, 16},
    {0, nullptr, nullptr, nullptr, 0, 0},
};

// It has an indexed routine only, so the Render overload for plain memory throws for an unknown
// format.
const Entry gWireframe = {0x2, wireframe, nullptr, nullptr, 12, 12};

// Never returns null: a code that is not in the table, 0 included, gets the wireframe entry.
const Entry* getEntryForFVF(uint32_t fvf)
{
    for (const Entry* e = gHandlers; e->fvf != 0; ++e)
        if (e->fvf == fvf)
            return e;
    return &gWireframe;
}

float WireframeLevel()
{
    return gLevel;
}

} // namespace dxVertexHandler

uint32_t dxPrimitives::DXPrim2GLPrim(uint32_t type)
{
    switch (type) {
    case 1:
        return GL_POINTS;
    case 2:
        return GL_LINES;
    case 3:
        return GL_LINE_STRIP;
    case 4:
        return GL_TRIANGLES;
    case 5:
        return GL_TRIANGLE_STRIP;
    default:
        // Only types 1 to 5 are translated; any other value, such as a triangle fan, ends here.
        throw osExcept("unknown primitive type", int(type), __FILE__, __LINE__);
    }
}

void dxPrimitives::Render(uint32_t type, const dxVertexHandler::Entry* handler,
                          const void* vertices, uint32_t count, IDirect3DDeviceImp7* device)
{
    // Of the table's layouts, 0x144, 0x44 and 0x42 can be drawn from plain memory.
    if (!handler->direct)
        throw std::exception();
    const uint32_t primitive = DXPrim2GLPrim(type);
    handler->direct(primitive, count, static_cast<const uint8_t*>(vertices), 0, device);
}

void dxPrimitives::Render(uint32_t type, const dxVertexHandler::Entry* handler,
                          VertexBuffer& storage, uint32_t first, uint32_t count,
                          IDirect3DDeviceImp7* device)
{
    if (!handler->indexed)
        throw std::exception();
    // Translated before the lock is taken, so an unknown type throws with nothing to unlock.
    const uint32_t primitive = DXPrim2GLPrim(type);
    const bool needsArrays = storage.RenderLock_Part1();
    try {
        bool setUpNow = false;
        // The pointers are set only when the first lock step asks for it, and the second step is
        // told whether that was done now.
        if (handler->arrays && needsArrays) {
            handler->arrays(storage.Memory(), storage.Stride(), device);
            getGLErrors("mPrepLists");
            setUpNow = true;
        }
        // The second lock step has to come between setting the pointers and drawing.
        storage.RenderLock_Part2(setUpNow);
        // The array pointers start at the buffer's beginning, so the first vertex goes to
        // glDrawArrays. The direct routine takes a moved pointer instead: first 10 with stride 24
        // starts at byte 240.
        if (handler->arrays)
            glDrawArrays(primitive, GLint(first), GLsizei(count));
        else if (handler->direct)
            handler->direct(primitive, count, storage.Memory() + size_t(first) * storage.Stride(),
                            storage.Stride(), device);
    } catch (...) {
        // The buffer must not stay locked when drawing fails. Callers see a plain std::exception,
        // whatever was thrown inside.
        storage.RenderUnlock();
        throw std::exception();
    }
    storage.RenderUnlock();
}

void dxPrimitives::Render(uint32_t type, const dxVertexHandler::Entry* handler,
                          VertexBuffer& storage, uint32_t first, uint32_t, const uint16_t* indices,
                          uint32_t indexCount, IDirect3DDeviceImp7* device)
{
    if (!handler->indexed)
        throw std::exception();
    const uint32_t primitive = DXPrim2GLPrim(type);
    storage.RenderLock_Part1();
    try {
        // This path reads the vertices from memory and sets no array pointers, hence false.
        storage.RenderLock_Part2(false);
        // Indices count from the first vertex, not from the start of the buffer: with first 100,
        // index 3 draws vertex 103.
        const uint8_t* vertices = storage.Memory() + size_t(first) * storage.Stride();
        handler->indexed(primitive, indexCount, indices, vertices, storage.Stride(), device);
        // The recorder, when there is one, gets the same moved pointer and the GL primitive type.
        // It runs before the unlock, while the vertex memory is still held.
        if (Recorder::me)
            Recorder::me->recIndexedPrimitive(primitive, indexCount, indices, vertices,
                                              storage.Stride());
    } catch (...) {
        storage.RenderUnlock();
        throw std::exception();
    }
    storage.RenderUnlock();
}

} // namespace Korva
