#pragma once

#include <cstdint>

namespace Korva {

class IDirect3DDeviceImp7;
class VertexBuffer;

// The handlers of the vertex layouts that can be drawn, by flexible vertex format code.
namespace dxVertexHandler {

// Draws the vertices named by 16-bit indices.
using IndexedFn = void (*)(uint32_t primitive, uint32_t count, const uint16_t* indices,
                           const uint8_t* vertices, uint32_t stride, IDirect3DDeviceImp7* device);
// Draws vertices in order.
using DirectFn = void (*)(uint32_t primitive, uint32_t count, const uint8_t* vertices,
                          uint32_t stride, IDirect3DDeviceImp7* device);
// Points GL's vertex arrays at the vertex memory.
using ArrayFn = void (*)(const uint8_t* vertices, uint32_t stride, IDirect3DDeviceImp7* device);

struct Entry {
    uint32_t fvf; // 0 ends the table
    IndexedFn indexed;
    DirectFn direct;
    ArrayFn arrays;
    uint32_t stride;    // the layout's own size
    uint32_t readBytes; // bytes of each vertex the functions read, from its start
};

extern const Entry gHandlers[];
// Formats not in the table: a pulsing green wireframe.
extern const Entry gWireframe;

const Entry* getEntryForFVF(uint32_t fvf);

// The wireframe's brightness above 0.5 (tests).
float WireframeLevel();

} // namespace dxVertexHandler

// Turns Direct3D draw calls into GL.
class dxPrimitives {
public:
    // Throws osExcept "unknown primitive type" outside 1 to 5.
    static uint32_t DXPrim2GLPrim(uint32_t type);

    // The three draws throw std::exception when the handler lacks the function they need.
    void Render(uint32_t type, const dxVertexHandler::Entry* handler, const void* vertices,
                uint32_t count, IDirect3DDeviceImp7* device);
    void Render(uint32_t type, const dxVertexHandler::Entry* handler, VertexBuffer& storage,
                uint32_t first, uint32_t count, IDirect3DDeviceImp7* device);
    void Render(uint32_t type, const dxVertexHandler::Entry* handler, VertexBuffer& storage,
                uint32_t first, uint32_t count, const uint16_t* indices, uint32_t indexCount,
                IDirect3DDeviceImp7* device);
};

} // namespace Korva
