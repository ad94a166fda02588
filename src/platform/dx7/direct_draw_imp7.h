/*
 * Presents the DirectDraw 7 interface as a reference-counted object whose display state lives in
 * static members, so every instance sees the same values. Surface and clipper creation, mode
 * enumeration, mode setting, the cooperative level and the video memory query are declared here
 * without a body. Apart from the reference counting, the inline methods ignore their arguments and
 * return 0, the DirectDraw success code. They write to no out parameter, so after such a call the
 * caller's variable still holds what it held before.
 */
#pragma once

#include "platform/dx7/ddraw.h"
#include "platform/support/iunknown_imp.h"

namespace Korva {

// The DirectDraw object: a thin handle; the display state is process-wide.
class IDirectDrawImp7 : public Windows::IDirectDraw7, public IUnknownImp {
    using HRESULT = Windows::HRESULT;

public:
    HRESULT QueryInterface(Windows::REFIID iid, void** out) override;
    // The qualified name makes this a direct call to the base. A plain AddRef() would resolve to
    // this override and recurse; the same holds for Release.
    uint32_t AddRef() override { return IUnknownImp::AddRef(); }
    uint32_t Release() override { return IUnknownImp::Release(); }
    HRESULT Compact() override { return 0; }
    HRESULT CreateClipper(uint32_t flags, Windows::IDirectDrawClipper** out, void* outer) override;
    HRESULT CreatePalette(uint32_t, void*, Windows::IDirectDrawPalette**, void*) override
    {
        return 0;
    }
    HRESULT CreateSurface(Windows::DDSURFACEDESC2* description, Windows::IDirectDrawSurface7** out,
                          void* outer) override;
    HRESULT DuplicateSurface(Windows::IDirectDrawSurface7*, Windows::IDirectDrawSurface7**) override
    {
        return 0;
    }
    HRESULT EnumDisplayModes(uint32_t flags, Windows::DDSURFACEDESC2* description, void* context,
                             Windows::LPDDENUMMODESCALLBACK2 callback) override;
    HRESULT EnumSurfaces(uint32_t, Windows::DDSURFACEDESC2*, void*,
                         Windows::LPDDENUMSURFACESCALLBACK7) override
    {
        return 0;
    }
    HRESULT FlipToGDISurface() override { return 0; }
    HRESULT GetCaps(Windows::DDCAPS*, Windows::DDCAPS*) override { return 0; }
    HRESULT GetDisplayMode(Windows::DDSURFACEDESC2*) override { return 0; }
    HRESULT GetFourCCCodes(uint32_t*, uint32_t*) override { return 0; }
    HRESULT GetGDISurface(Windows::IDirectDrawSurface7**) override { return 0; }
    HRESULT GetMonitorFrequency(uint32_t*) override { return 0; }
    HRESULT GetScanLine(uint32_t*) override { return 0; }
    HRESULT GetVerticalBlankStatus(int32_t*) override { return 0; }
    HRESULT Initialize(Windows::GUID*) override { return 0; }
    HRESULT RestoreDisplayMode() override { return 0; }
    HRESULT SetCooperativeLevel(void* window, uint32_t flags) override;
    HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                           uint32_t refreshRate, uint32_t flags) override;
    HRESULT WaitForVerticalBlank(uint32_t, void*) override { return 0; }
    HRESULT GetAvailableVidMem(Windows::DDSCAPS2* caps, uint32_t* total, uint32_t* free) override;
    HRESULT GetSurfaceFromDC(void*, Windows::IDirectDrawSurface7**) override { return 0; }
    HRESULT RestoreAllSurfaces() override { return 0; }
    // Zero tells a polling caller that it may go on using its surfaces, so it has no cause to call
    // RestoreAllSurfaces.
    HRESULT TestCooperativeLevel() override { return 0; }
    HRESULT GetDeviceIdentifier(Windows::DDDEVICEIDENTIFIER2*, uint32_t) override { return 0; }
    HRESULT StartModeTest(void*, uint32_t, uint32_t) override { return 0; }
    HRESULT EvaluateMode(uint32_t, uint32_t*) override { return 0; }

    // Shared by all instances and not atomic: a write through one object changes what the others
    // read, and threads need their own ordering. Being non-inline statics, these members need
    // exactly one definition in the program.
    static bool gFullscreenReq;
    static bool gIsFullscreen;
    static uint32_t gDisplaySizeX;
    static uint32_t gDisplaySizeY;
    static bool gWindowOpen;

    // Back to the state before any display mode was set (tests).
    static void ResetDisplayState();
};

} // namespace Korva
