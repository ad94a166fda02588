/*
 * Declares the Direct3D object, the device and the vertex buffer that stand behind the game's
 * interface pointers. The object makes the other two; the device joins transforms, texture stages
 * and primitives around one GL context, and a draw uses them together; the vertex buffer is both
 * an interface and the storage that the primitives read. The interface methods answered here with
 * a plain 0 report DD_OK and touch none of their arguments, so an output argument keeps the value
 * the caller gave it.
 */
#pragma once

#include "platform/dx7/d3d.h"
#include "platform/dx7/primitives.h"
#include "platform/dx7/texture_stages.h"
#include "platform/dx7/transforms.h"
#include "platform/dx7/vertex_buffer.h"
#include "platform/render/our_context.h"
#include "platform/support/iunknown_imp.h"

namespace Korva {

class IDirectDrawStandardSurfaceImp7;

// The Direct3D object. It is never deleted through Release.
class IDirect3DImp7 : public Windows::IDirect3D7, public IUnknownImp {
    using HRESULT = Windows::HRESULT;

public:
    HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
    Windows::ULONG AddRef() override { return 0; }
    // No count is kept for this object, so the 0 does not tell the caller that it has been
    // destroyed.
    Windows::ULONG Release() override { return 0; }
    HRESULT EnumDevices(Windows::LPD3DENUMDEVICESCALLBACK7 callback, void* context) override;
    // The surface must be a standard surface, because the device draws with the context of one.
    // The class id is not looked at, and on failure the output pointer is not written.
    HRESULT CreateDevice(Windows::REFIID classId, Windows::IDirectDrawSurface7* surface,
                         Windows::IDirect3DDevice7** out) override;
    // Unlike CreateDevice, it sets the output pointer to null before the work starts, so a failure
    // leaves null there. A format without size or a total above 0x7FFFFFFF bytes fails.
    HRESULT CreateVertexBuffer(Windows::D3DVERTEXBUFFERDESC* description,
                               Windows::IDirect3DVertexBuffer7** out, uint32_t flags) override;
    HRESULT EnumZBufferFormats(Windows::REFIID deviceId,
                               Windows::LPD3DENUMPIXELFORMATSCALLBACK callback,
                               void* context) override;
    HRESULT EvictManagedTextures() override { return 0; }
};

// The Direct3D device: draws with the GL context of its render target.
class IDirect3DDeviceImp7 : public Windows::IDirect3DDevice7, public IUnknownImp {
    using HRESULT = Windows::HRESULT;
    using IDirectDrawSurface7 = Windows::IDirectDrawSurface7;

public:
    // Keeps a bare pointer to the surface and adds no reference to it.
    explicit IDirect3DDeviceImp7(IDirectDrawSurface7* surface);
    ~IDirect3DDeviceImp7() override;

    HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
    // Both the interface and IUnknownImp have this method; forwarding to the second by its full
    // name makes calls through the interface reach its count.
    Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
    Windows::ULONG Release() override { return IUnknownImp::Release(); }
    // Call it ahead of EnumTextureFormats: it also finds out whether DXT1 can be offered.
    HRESULT GetCaps(Windows::D3DDEVICEDESC7* description) override;
    // Stops as soon as the callback answers something other than D3DENUMRET_OK, and still returns
    // DD_OK.
    HRESULT EnumTextureFormats(Windows::LPD3DENUMPIXELFORMATSCALLBACK callback,
                               void* context) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT GetDirect3D(Windows::IDirect3D7**) override { return 0; }
    HRESULT SetRenderTarget(IDirectDrawSurface7* surface, uint32_t flags) override;
    // Adds no reference, so the caller has none to give back for this pointer.
    HRESULT GetRenderTarget(IDirectDrawSurface7** out) override;
    // The colour and the depth are cleared together; the count, rectangles, flags and stencil
    // value have no effect.
    HRESULT Clear(uint32_t count, Windows::D3DRECT* rects, uint32_t flags, Windows::D3DCOLOR colour,
                  Windows::D3DVALUE z, uint32_t stencil) override;
    HRESULT SetTransform(uint32_t type, Windows::D3DMATRIX* matrix) override;
    HRESULT GetTransform(uint32_t type, Windows::D3DMATRIX* matrix) override;
    HRESULT SetViewport(Windows::D3DVIEWPORT7*) override { return 0; }
    HRESULT MultiplyTransform(uint32_t, Windows::D3DMATRIX*) override { return 0; }
    HRESULT GetViewport(Windows::D3DVIEWPORT7*) override { return 0; }
    HRESULT SetMaterial(Windows::D3DMATERIAL7*) override { return 0; }
    HRESULT GetMaterial(Windows::D3DMATERIAL7*) override { return 0; }
    HRESULT SetLight(uint32_t, Windows::D3DLIGHT7*) override { return 0; }
    HRESULT GetLight(uint32_t, Windows::D3DLIGHT7*) override { return 0; }
    HRESULT SetRenderState(uint32_t state, uint32_t value) override;
    HRESULT GetRenderState(uint32_t, uint32_t*) override { return 0; }
    HRESULT BeginStateBlock() override { return 0; }
    HRESULT EndStateBlock(uint32_t*) override { return 0; }
    HRESULT PreLoad(IDirectDrawSurface7*) override { return 0; }
    // A count of 0 is a request to send the state again and needs no vertices. For other counts,
    // null vertices fail.
    HRESULT DrawPrimitive(uint32_t type, uint32_t fvf, void* vertices, uint32_t count,
                          uint32_t flags) override;
    HRESULT DrawIndexedPrimitive(uint32_t, uint32_t, void*, uint32_t, uint16_t*, uint32_t,
                                 uint32_t) override
    {
        return 0;
    }
    HRESULT SetClipStatus(Windows::D3DCLIPSTATUS*) override { return 0; }
    HRESULT GetClipStatus(Windows::D3DCLIPSTATUS*) override { return 0; }
    HRESULT DrawPrimitiveStrided(uint32_t, uint32_t, Windows::D3DDRAWPRIMITIVESTRIDEDDATA*,
                                 uint32_t, uint32_t) override
    {
        return 0;
    }
    HRESULT DrawIndexedPrimitiveStrided(uint32_t, uint32_t, Windows::D3DDRAWPRIMITIVESTRIDEDDATA*,
                                        uint32_t, uint16_t*, uint32_t, uint32_t) override
    {
        return 0;
    }
    // The range from start to start + count must lie within the buffer; otherwise the call fails
    // and draws nothing.
    HRESULT DrawPrimitiveVB(uint32_t type, Windows::IDirect3DVertexBuffer7* buffer, uint32_t start,
                            uint32_t count, uint32_t flags) override;
    // start is added to each index before the test against the storage, and one index outside it
    // makes the whole call fail.
    HRESULT DrawIndexedPrimitiveVB(uint32_t type, Windows::IDirect3DVertexBuffer7* buffer,
                                   uint32_t start, uint32_t count, uint16_t* indices,
                                   uint32_t indexCount, uint32_t flags) override;
    HRESULT ComputeSphereVisibility(Windows::D3DVECTOR*, float*, uint32_t, uint32_t,
                                    uint32_t*) override
    {
        return 0;
    }
    HRESULT GetTexture(uint32_t stage, IDirectDrawSurface7** out) override;
    // Null is accepted and passed to the stage; a surface that is not one of the emulation's own
    // fails.
    HRESULT SetTexture(uint32_t stage, IDirectDrawSurface7* surface) override;
    HRESULT GetTextureStageState(uint32_t, uint32_t, uint32_t*) override { return 0; }
    HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
    HRESULT ValidateDevice(uint32_t*) override { return 0; }
    HRESULT ApplyStateBlock(uint32_t) override { return 0; }
    HRESULT CaptureStateBlock(uint32_t) override { return 0; }
    HRESULT DeleteStateBlock(uint32_t) override { return 0; }
    HRESULT CreateStateBlock(uint32_t, uint32_t*) override { return 0; }
    HRESULT Load(IDirectDrawSurface7*, Windows::POINT*, IDirectDrawSurface7*, Windows::RECT*,
                 uint32_t) override
    {
        return 0;
    }
    HRESULT LightEnable(uint32_t, Windows::BOOL) override { return 0; }
    HRESULT GetLightEnable(uint32_t, Windows::BOOL*) override { return 0; }
    HRESULT SetClipPlane(uint32_t, float*) override { return 0; }
    HRESULT GetClipPlane(uint32_t, float*) override { return 0; }
    HRESULT GetInfo(uint32_t, void*, uint32_t) override { return 0; }

    // The emulation's own.
    HRESULT Reset(IDirectDrawSurface7* surface);
    // Hands one context to the device, its transforms and its stages together, so that they do not
    // keep different ones. Reset calls it, and so does use3D when the target was not yet set up.
    void SetupRenderTargets(const OurContext& context);
    // Does nothing while there is no render target.
    void use3D();

    const OurContext& GetContext() const { return mContext; }
    IDirectDrawStandardSurfaceImp7* RenderTarget() const { return mRenderTarget; }
    // A reference into the device itself: changes through it affect later draws, and it ends with
    // the device.
    dxTransforms& Transforms() { return mTransforms; }
    dxTextureStages& TextureStages() { return mStages; }

    // Every texture format is offered again (tests).
    static void ResetTextureFormats();

    // Set by BeginScene and Clear; the primary surface's Flip reads and clears it.
    bool mScene = false;

private:
    // Made current at the start of each draw. It changes in SetupRenderTargets, along with the
    // context of the stages.
    OurContext mContext;
    dxTransforms mTransforms;
    dxPrimitives mPrimitives;
    dxTextureStages mStages;
    // The same surface as mRenderTarget, seen through its interface; the two are assigned together
    // and neither holds a reference.
    IDirectDrawSurface7* mSurface = nullptr;
    // Null if no surface of the right class was ever given; use3D and EndScene test for that.
    IDirectDrawStandardSurfaceImp7* mRenderTarget = nullptr;
};

// The stage device: the device of the game window, made by every SetDisplayMode.
extern IDirect3DDeviceImp7* gStage;

// A vertex buffer: vertices of one format in storage that GL reads in place.
class IDirect3DVertexBufferImp7 : public Windows::IDirect3DVertexBuffer7,
                                  public IUnknownImp,
                                  public VertexBuffer {
    using HRESULT = Windows::HRESULT;

public:
    HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
    Windows::ULONG AddRef() override { return IUnknownImp::AddRef(); }
    Windows::ULONG Release() override { return IUnknownImp::Release(); }
    // Hands out the address that the storage's own Lock returns. The flags are not used and the
    // size is not written, so the caller must know the size from the description.
    HRESULT Lock(uint32_t flags, void** data, uint32_t* size) override;
    HRESULT Unlock() override;
    HRESULT ProcessVertices(uint32_t, uint32_t, uint32_t, Windows::IDirect3DVertexBuffer7*,
                            uint32_t, Windows::IDirect3DDevice7*, uint32_t) override
    {
        return 0;
    }
    // Copies out the values that Init recorded, not the caller's original record.
    HRESULT GetVertexBufferDesc(Windows::D3DVERTEXBUFFERDESC* description) override;
    HRESULT Optimize(Windows::IDirect3DDevice7*, uint32_t) override { return 0; }
    HRESULT ProcessVerticesStrided(uint32_t, uint32_t, uint32_t,
                                   Windows::D3DDRAWPRIMITIVESTRIDEDDATA*, uint32_t,
                                   Windows::IDirect3DDevice7*, uint32_t) override
    {
        return 0;
    }

    // Throws std::exception when the format has no size or the storage cannot be had.
    void Init(const Windows::D3DVERTEXBUFFERDESC& description);
    // Gives 0 for a format in which it finds no part, and Init refuses that. It needs no buffer,
    // so a size can be worked out beforehand.
    static uint32_t BytesPerFVFVertex(uint32_t fvf);

    // Null until Init has run. The draws read through it without a test, so a buffer must be
    // initialised before it is handed out, as CreateVertexBuffer does.
    const dxVertexHandler::Entry* Handler() const { return mHandler; }
    // This object's own base part and not a copy, so what is done through the reference is done to
    // the buffer.
    VertexBuffer& Storage() { return *this; }

private:
    const dxVertexHandler::Entry* mHandler = nullptr;
    Windows::D3DVERTEXBUFFERDESC mDesc{};
};

} // namespace Korva
