/*
 * Declares the records, constants and abstract interfaces through which a caller drives Direct3D 7
 * rendering. IDirect3D7 makes devices and vertex buffers; a device is given its state (transforms,
 * render states, texture stages) and then draws with it, from the caller's memory or from a vertex
 * buffer. The interface methods answer an HRESULT and hand their results back through pointers.
 * Callers reach methods by table position and fields by offset, so reordering or inserting either
 * changes the binary interface.
 */
#pragma once

#include <cstdint>

#include "platform/dx7/ddraw.h"

// The Direct3D 7 interfaces and records as the emulation offers them: the published methods in
// the published slot order.

namespace Windows {

using D3DCOLOR = uint32_t;
using D3DVALUE = float;

// Fourteen 32-bit fields, 56 bytes without padding. D3DDEVICEDESC7 embeds two of these, so a field
// added here shifts what follows them by twice its size.
struct D3DPRIMCAPS {
    uint32_t dwSize;
    uint32_t dwMiscCaps;
    uint32_t dwRasterCaps;
    uint32_t dwZCmpCaps;
    uint32_t dwSrcBlendCaps;
    uint32_t dwDestBlendCaps;
    uint32_t dwAlphaCmpCaps;
    uint32_t dwShadeCaps;
    uint32_t dwTextureCaps;
    uint32_t dwTextureFilterCaps;
    uint32_t dwTextureBlendCaps;
    uint32_t dwTextureAddressCaps;
    uint32_t dwStippleWidth;
    uint32_t dwStippleHeight;
};

// Unlike the two records inside it, this one has no size field of its own, so whoever fills it and
// whoever reads it must agree on the layout beforehand.
struct D3DDEVICEDESC7 {
    uint32_t dwDevCaps;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    uint32_t dwDeviceRenderBitDepth;
    uint32_t dwDeviceZBufferBitDepth;
    uint32_t dwMinTextureWidth;
    uint32_t dwMinTextureHeight;
    uint32_t dwMaxTextureWidth;
    uint32_t dwMaxTextureHeight;
    uint32_t dwMaxTextureRepeat;
    uint32_t dwMaxTextureAspectRatio;
    uint32_t dwMaxAnisotropy;
    D3DVALUE dvGuardBandLeft;
    D3DVALUE dvGuardBandTop;
    D3DVALUE dvGuardBandRight;
    D3DVALUE dvGuardBandBottom;
    D3DVALUE dvExtentsAdjust;
    uint32_t dwStencilCaps;
    uint32_t dwFVFCaps;
    uint32_t dwTextureOpCaps;
    // The two 16-bit fields share four bytes, which keeps the next 32-bit field aligned without
    // padding; the pair after deviceGUID does the same.
    uint16_t wMaxTextureBlendStages;
    uint16_t wMaxSimultaneousTextures;
    uint32_t dwMaxActiveLights;
    D3DVALUE dvMaxVertexW;
    GUID deviceGUID;
    uint16_t wMaxUserClipPlanes;
    uint16_t wMaxVertexBlendMatrices;
    uint32_t dwVertexProcessingCaps;
    uint32_t dwReserved1;
    uint32_t dwReserved2;
    uint32_t dwReserved3;
    uint32_t dwReserved4;
};
// The sum is 4 for dwDevCaps, 112 for the two cap records, 72 from dwDeviceRenderBitDepth to
// dwTextureOpCaps, 4 for the 16-bit pair, 8 up to dvMaxVertexW, 16 for the GUID, 4 for the second
// pair and 20 for the rest: 236. A changed field type or hidden padding stops the build here.
static_assert(sizeof(D3DDEVICEDESC7) == 236);

// The buffer's byte size follows from dwFVF and dwNumVertices: 100 vertices of 32 bytes need 3200.
struct D3DVERTEXBUFFERDESC {
    uint32_t dwSize;
    uint32_t dwCaps;
    uint32_t dwFVF;
    uint32_t dwNumVertices;
};

// Row-vector matrix, rows one after another.
struct D3DMATRIX {
    // Indexed as m[row][column]. With row vectors the translation sits in the last row, m[3][0] to
    // m[3][2], and in a product a x b the effect of a comes first.
    float m[4][4];
};

// Two corners, not a corner and a size: a 10 by 20 area at (5, 5) has x2 = 15 and y2 = 25.
struct D3DRECT {
    int32_t x1, y1, x2, y2;
};

struct D3DVECTOR {
    float x, y, z;
};

// Declared by name alone, which is enough for methods that take pointers. Code that creates one or
// reads a field needs the full definition.
struct D3DVIEWPORT7;
struct D3DMATERIAL7;
struct D3DLIGHT7;
struct D3DCLIPSTATUS;
struct D3DDRAWPRIMITIVESTRIDEDDATA;

// Bits of dwDevCaps, to be tested with a mask; a device with both hardware bits below has 0x90000
// set among others.
constexpr uint32_t D3DDEVCAPS_SEPARATETEXTUREMEMORIES = 0x4000;
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr uint32_t D3DDEVCAPS_HWRASTERIZATION = 0x80000;

// Answers of an enumeration callback, not error codes: D3DENUMRET_OK asks for the next item and
// D3DENUMRET_CANCEL ends the enumeration. Since CANCEL is 0, the same number as S_OK, a callback
// that returns the usual success code stops after its first item.
constexpr HRESULT D3DENUMRET_CANCEL = 0;
constexpr HRESULT D3DENUMRET_OK = 1;

// Clear takes these as a mask: 0x3 clears colour and depth in one call.
constexpr uint32_t D3DCLEAR_TARGET = 0x1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;

// Primitive types.
constexpr uint32_t D3DPT_POINTLIST = 1;
constexpr uint32_t D3DPT_LINELIST = 2;
// Each vertex after the first adds a line: 6 vertices make 5 lines, where a line list makes 3.
constexpr uint32_t D3DPT_LINESTRIP = 3;
constexpr uint32_t D3DPT_TRIANGLELIST = 4;
// Each vertex after the second adds a triangle: 6 vertices make 4, where a triangle list makes 2.
// The winding alternates from one triangle to the next, which Direct3D allows for when culling.
constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
// Gives as many triangles as a strip, but each one shares the first vertex.
constexpr uint32_t D3DPT_TRIANGLEFAN = 6;

// Transform types.
constexpr uint32_t D3DTRANSFORMSTATE_WORLD = 1;
// A vertex goes through world, view and projection in that order, so with row vectors the combined
// matrix is world x view x projection.
constexpr uint32_t D3DTRANSFORMSTATE_VIEW = 2;
constexpr uint32_t D3DTRANSFORMSTATE_PROJECTION = 3;

// Flexible vertex format bits.
constexpr uint32_t D3DFVF_XYZ = 0x2;
// Marks vertices already in screen space, with the reciprocal of w as a fourth float, so they skip
// transform and lighting. It stands in place of D3DFVF_XYZ, not beside it.
constexpr uint32_t D3DFVF_XYZRHW = 0x4;
constexpr uint32_t D3DFVF_NORMAL = 0x10;
constexpr uint32_t D3DFVF_DIFFUSE = 0x40;
constexpr uint32_t D3DFVF_SPECULAR = 0x80;
// This field holds a number, not separate flags: (0x212 & 0xF00) >> 8 = 2 sets of coordinates.
// Or-ing D3DFVF_TEX1 with D3DFVF_TEX2 therefore asks for 3 sets. With two floats per set, XYZ,
// NORMAL and TEX1 together (0x112) make a vertex of 12 + 12 + 8 = 32 bytes.
constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t D3DFVF_TEX1 = 0x100;
constexpr uint32_t D3DFVF_TEX2 = 0x200;

// Render states the emulation acts on.
constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr uint32_t D3DRENDERSTATE_ALPHATESTENABLE = 15;
// The source and destination factors take effect while D3DRENDERSTATE_ALPHABLENDENABLE is on; the
// result is source x its factor + destination x its factor.
constexpr uint32_t D3DRENDERSTATE_SRCBLEND = 19;
constexpr uint32_t D3DRENDERSTATE_DESTBLEND = 20;
constexpr uint32_t D3DRENDERSTATE_CULLMODE = 22;
constexpr uint32_t D3DRENDERSTATE_ZFUNC = 23;
// The alpha test compares the pixel's alpha with this value: with D3DCMP_GREATER and a reference
// of 8, alpha 9 is drawn and alpha 8 is dropped.
constexpr uint32_t D3DRENDERSTATE_ALPHAREF = 24;
constexpr uint32_t D3DRENDERSTATE_ALPHAFUNC = 25;
constexpr uint32_t D3DRENDERSTATE_ALPHABLENDENABLE = 27;
constexpr uint32_t D3DRENDERSTATE_TEXTUREFACTOR = 60;

// Texture-stage states.
constexpr uint32_t D3DTSS_COLOROP = 1;
constexpr uint32_t D3DTSS_COLORARG1 = 2;
constexpr uint32_t D3DTSS_COLORARG2 = 3;
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_ALPHAARG1 = 5;
constexpr uint32_t D3DTSS_ALPHAARG2 = 6;
constexpr uint32_t D3DTSS_ADDRESSU = 13;
constexpr uint32_t D3DTSS_ADDRESSV = 14;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;
// The bias is a float passed as its bit pattern in the 32-bit value: 0.5 goes in as 0x3F000000. A
// plain numeric conversion would pass 0.
constexpr uint32_t D3DTSS_MIPMAPLODBIAS = 19;

// Texture operations and arguments.
constexpr int32_t D3DTOP_DISABLE = 1;
constexpr int32_t D3DTOP_SELECTARG1 = 2;
constexpr int32_t D3DTOP_SELECTARG2 = 3;
constexpr int32_t D3DTOP_MODULATE = 4;
// Doubles the product and clamps it: 0.5 x 0.5 gives 0.5, and 0.8 x 0.8 gives 1 rather than 1.28.
constexpr int32_t D3DTOP_MODULATE2X = 5;
constexpr int32_t D3DTOP_ADD = 7;
constexpr int32_t D3DTOP_DOTPRODUCT3 = 24;
constexpr int32_t D3DTA_DIFFUSE = 0;
// The result of the stage before; in stage 0, where there is none, it means the diffuse colour.
constexpr int32_t D3DTA_CURRENT = 1;
constexpr int32_t D3DTA_TEXTURE = 2;
constexpr int32_t D3DTA_TFACTOR = 3;

// Blend values, comparisons, filters and address modes.
constexpr int32_t D3DBLEND_SRCALPHA = 5;
constexpr int32_t D3DBLEND_INVSRCALPHA = 6;
constexpr int32_t D3DCMP_GREATER = 5;
constexpr int32_t D3DTFG_POINT = 1;
constexpr int32_t D3DTFN_POINT = 1;
// The mip filter numbers differ from the other two: 1 is point sampling for D3DTFG and D3DTFN but
// no mipmapping here, so the families must not be mixed.
constexpr int32_t D3DTFP_NONE = 1;
constexpr int32_t D3DTFP_POINT = 2;
constexpr int32_t D3DTFP_LINEAR = 3;
constexpr int32_t D3DTADDRESS_WRAP = 1;
constexpr int32_t D3DTADDRESS_CLAMP = 3;

class IDirect3DDevice7;
class IDirect3DVertexBuffer7;

using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* description, char* name, D3DDEVICEDESC7* desc,
                                              void* context);
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);

class IDirect3D7 : public IUnknown {
public:
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) = 0;
    virtual HRESULT CreateDevice(REFIID classId, IDirectDrawSurface7* surface,
                                 IDirect3DDevice7** out) = 0;
    virtual HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* description,
                                       IDirect3DVertexBuffer7** out, uint32_t flags) = 0;
    virtual HRESULT EnumZBufferFormats(REFIID deviceId, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                       void* context) = 0;
    virtual HRESULT EvictManagedTextures() = 0;

protected:
    // Protected, so a holder cannot delete through the interface and gives its reference back with
    // Release instead. Declaring it virtual would add table entries that the published interface
    // does not have.
    ~IDirect3D7() = default;
};

class IDirect3DDevice7 : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC7* description) = 0;
    virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT GetDirect3D(IDirect3D7** out) = 0;
    virtual HRESULT SetRenderTarget(IDirectDrawSurface7* surface, uint32_t flags) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface7** out) = 0;
    virtual HRESULT Clear(uint32_t count, D3DRECT* rects, uint32_t flags, D3DCOLOR colour,
                          D3DVALUE z, uint32_t stencil) = 0;
    // Replaces the matrix of that type, whereas MultiplyTransform combines the given one with what
    // is already set.
    virtual HRESULT SetTransform(uint32_t type, D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(uint32_t type, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT MultiplyTransform(uint32_t type, D3DMATRIX* matrix) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT SetMaterial(D3DMATERIAL7* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL7* material) = 0;
    virtual HRESULT SetLight(uint32_t index, D3DLIGHT7* light) = 0;
    virtual HRESULT GetLight(uint32_t index, D3DLIGHT7* light) = 0;
    virtual HRESULT SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(uint32_t state, uint32_t* value) = 0;
    // State calls made from here to EndStateBlock are recorded into a block; the handle that
    // EndStateBlock hands back is what ApplyStateBlock and DeleteStateBlock take.
    virtual HRESULT BeginStateBlock() = 0;
    virtual HRESULT EndStateBlock(uint32_t* block) = 0;
    virtual HRESULT PreLoad(IDirectDrawSurface7* surface) = 0;
    // The count is of vertices, not primitives: four triangles as a list need 12. The layout
    // described by fvf must match the memory behind the untyped pointer, as the compiler cannot
    // check it.
    virtual HRESULT DrawPrimitive(uint32_t type, uint32_t fvf, void* vertices, uint32_t count,
                                  uint32_t flags) = 0;
    // Indices are 16 bits wide, so one call reaches vertices 0 to 65535 of the array.
    virtual HRESULT DrawIndexedPrimitive(uint32_t type, uint32_t fvf, void* vertices,
                                         uint32_t vertexCount, uint16_t* indices,
                                         uint32_t indexCount, uint32_t flags) = 0;
    virtual HRESULT SetClipStatus(D3DCLIPSTATUS* status) = 0;
    virtual HRESULT GetClipStatus(D3DCLIPSTATUS* status) = 0;
    virtual HRESULT DrawPrimitiveStrided(uint32_t type, uint32_t fvf,
                                         D3DDRAWPRIMITIVESTRIDEDDATA* data, uint32_t count,
                                         uint32_t flags) = 0;
    virtual HRESULT DrawIndexedPrimitiveStrided(uint32_t type, uint32_t fvf,
                                                D3DDRAWPRIMITIVESTRIDEDDATA* data,
                                                uint32_t vertexCount, uint16_t* indices,
                                                uint32_t indexCount, uint32_t flags) = 0;
    virtual HRESULT DrawPrimitiveVB(uint32_t type, IDirect3DVertexBuffer7* buffer, uint32_t start,
                                    uint32_t count, uint32_t flags) = 0;
    // Indices count from `start`: with start 100, index 2 names vertex 102 of the buffer.
    virtual HRESULT DrawIndexedPrimitiveVB(uint32_t type, IDirect3DVertexBuffer7* buffer,
                                           uint32_t start, uint32_t count, uint16_t* indices,
                                           uint32_t indexCount, uint32_t flags) = 0;
    virtual HRESULT ComputeSphereVisibility(D3DVECTOR* centres, float* radii, uint32_t count,
                                            uint32_t flags, uint32_t* results) = 0;
    virtual HRESULT GetTexture(uint32_t stage, IDirectDrawSurface7** out) = 0;
    virtual HRESULT SetTexture(uint32_t stage, IDirectDrawSurface7* surface) = 0;
    virtual HRESULT GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) = 0;
    virtual HRESULT ValidateDevice(uint32_t* passes) = 0;
    virtual HRESULT ApplyStateBlock(uint32_t block) = 0;
    virtual HRESULT CaptureStateBlock(uint32_t block) = 0;
    virtual HRESULT DeleteStateBlock(uint32_t block) = 0;
    virtual HRESULT CreateStateBlock(uint32_t type, uint32_t* block) = 0;
    virtual HRESULT Load(IDirectDrawSurface7* dest, POINT* point, IDirectDrawSurface7* source,
                         RECT* rect, uint32_t flags) = 0;
    virtual HRESULT LightEnable(uint32_t index, BOOL enable) = 0;
    virtual HRESULT GetLightEnable(uint32_t index, BOOL* enable) = 0;
    virtual HRESULT SetClipPlane(uint32_t index, float* plane) = 0;
    virtual HRESULT GetClipPlane(uint32_t index, float* plane) = 0;
    virtual HRESULT GetInfo(uint32_t id, void* info, uint32_t size) = 0;

protected:
    ~IDirect3DDevice7() = default;
};

// Vertices live in the buffer between draws: the caller writes them between Lock and Unlock, then
// passes the buffer to the device's VB draw calls. The buffer must be unlocked before it is drawn.
class IDirect3DVertexBuffer7 : public IUnknown {
public:
    virtual HRESULT Lock(uint32_t flags, void** data, uint32_t* size) = 0;
    virtual HRESULT Unlock() = 0;
    // Results go into this buffer from destIndex on; the input is read from `source` at
    // sourceIndex.
    virtual HRESULT ProcessVertices(uint32_t operation, uint32_t destIndex, uint32_t count,
                                    IDirect3DVertexBuffer7* source, uint32_t sourceIndex,
                                    IDirect3DDevice7* device, uint32_t flags) = 0;
    virtual HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description) = 0;
    // One-way in Direct3D 7: an optimized buffer can no longer be locked, so its contents must be
    // final first.
    virtual HRESULT Optimize(IDirect3DDevice7* device, uint32_t flags) = 0;
    virtual HRESULT ProcessVerticesStrided(uint32_t operation, uint32_t destIndex, uint32_t count,
                                           D3DDRAWPRIMITIVESTRIDEDDATA* data, uint32_t fvf,
                                           IDirect3DDevice7* device, uint32_t flags) = 0;

protected:
    ~IDirect3DVertexBuffer7() = default;
};

// out = a x b for row-order 4 x 4 matrices; `out` may be `a` or `b`.
D3DMATRIX* D3DXMatrixMultiply(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b);

} // namespace Windows
