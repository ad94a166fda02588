#pragma once

#include "platform/dx7/direct_draw_standard_surface_imp7.h"

// The primary, video-memory and compressed surfaces and the clipper. So far each is only what
// CreateSurface and CreateClipper need in order to hand it out.

namespace Korva {

class IDirectDrawFrontSurfaceImp7 : public IDirectDrawStandardSurfaceImp7 {
public:
    // Shows the pixels: for now only presents the game window.
    HRESULT Flip(Windows::IDirectDrawSurface7* target, uint32_t flags) override;
};

class IDirectDrawGLSurfaceImp7 : public IDirectDrawStandardSurfaceImp7 {
public:
    // The caller's description gets DDPF_ALPHAPIXELS.
    void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description) override;
};

class IDirectDrawCompressedSurfaceImp7 : public IDirectDrawSurfaceImp7 {
public:
    // Throws unless the description asks for DXT1.
    void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description) override;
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
