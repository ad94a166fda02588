#pragma once

#include "platform/dx7/direct_draw_standard_surface_imp7.h"
#include "platform/dx7/native_bitmap_render.h"

// The primary, video-memory and compressed surfaces and the clipper.

namespace Korva {

// The primary surface: Flip shows its pixels (or its back buffer's) over the whole window.
class IDirectDrawFrontSurfaceImp7 : public IDirectDrawStandardSurfaceImp7 {
public:
    ~IDirectDrawFrontSurfaceImp7() override;

    HRESULT Blt(RECT* destRect, Windows::IDirectDrawSurface7* source, RECT* sourceRect,
                uint32_t flags, Windows::DDBLTFX* effects) override;
    HRESULT Flip(Windows::IDirectDrawSurface7* target, uint32_t flags) override;
    HRESULT GetAttachedSurface(Windows::DDSCAPS2* caps,
                               Windows::IDirectDrawSurface7** out) override;

private:
    IDirectDrawStandardSurfaceImp7* mBackBuffer = nullptr; // one reference held
};

// The video-memory surface: a system-memory surface that also draws itself, a colour fill or
// what was drawn through its device context straight into the window.
class IDirectDrawGLSurfaceImp7 : public IDirectDrawStandardSurfaceImp7,
                                 public SurfaceLockNotification {
public:
    // The caller's description gets DDPF_ALPHAPIXELS.
    void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description) override;
    HRESULT Blt(RECT* destRect, Windows::IDirectDrawSurface7* source, RECT* sourceRect,
                uint32_t flags, Windows::DDBLTFX* effects) override;
    HRESULT GetDC(void** outDC) override;
    virtual HRESULT DrawRectGL(RECT* rect, uint32_t flags, Windows::DDBLTFX* effects);

    void WillLock() override;
    void DoneUnlock(const DRect& rect) override;
    // Puts what was drawn through the device context on the screen.
    void PushDirect();

    const DRect& DirtyRect() const { return mDirty; }

private:
    DRect mDirty;
};

// DXT1 texture data for Direct3D, loaded into GL once per context.
class IDirectDrawCompressedSurfaceImp7 : public IDirectDrawSurfaceImp7 {
public:
    ~IDirectDrawCompressedSurfaceImp7() override;

    // Throws unless the description asks for DXT1.
    void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description) override;
    HRESULT Lock(RECT* rect, Windows::DDSURFACEDESC2* description, uint32_t flags,
                 void* event) override;
    HRESULT Unlock(RECT* rect) override;
    void Upload(const OurContext& context) override;

    uint32_t DataSize() const { return mDataSize; }
    void* Data() const { return mData; }

private:
    void* mData = nullptr;
    uint32_t mDataSize = 0;
    int32_t mLockCount = 0;
    uint32_t mInternalFormat = 0x83F1; // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
};

class IDirectDrawClipperImp : public Windows::IDirectDrawClipper, public IUnknownImp {
    using HRESULT = Windows::HRESULT;

public:
    HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
    uint32_t AddRef() override { return IUnknownImp::AddRef(); }
    uint32_t Release() override { return IUnknownImp::Release(); }
    HRESULT GetClipList(Windows::RECT*, void*, uint32_t*) override { return 0; }
    HRESULT GetHWnd(void**) override { return 0; }
    HRESULT Initialize(void*, uint32_t) override { return 0; }
    HRESULT IsClipListChanged(int32_t*) override { return 0; }
    HRESULT SetClipList(void*, uint32_t) override { return 0; }
    HRESULT SetHWnd(uint32_t, void*) override { return 0; }
};

} // namespace Korva
