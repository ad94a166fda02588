/*
 * Provides the entry to DirectDraw: it makes the interface objects, changes the display mode and
 * chooses a class for each requested surface. SetDisplayMode opens the game window and then builds
 * the stage, a surface and a device on the stage's GL context, which the 3D code finds through
 * gStage. Window state and size are static, so separate DirectDraw objects see the same display. A
 * primary surface needs an open window, so CreateSurface calls SetDisplayMode itself when there is
 * none.
 */
#include "platform/dx7/direct_draw_imp7.h"

#include <cstring>
#include <exception>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/later_surfaces.h"
#include "platform/host/display_modes.h"
#include "platform/shell/game_window.h"
#include "platform/shell/settings_file.h"
#include "platform/support/logging.h"

namespace Windows {

const GUID IID_IDirectDraw7 = {
    0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};
const GUID IID_IDirectDraw2 = {
    0xb3a6f3e0, 0x2b43, 0x11cf, {0xa2, 0xde, 0x00, 0xaa, 0x00, 0xb9, 0x33, 0x56}};
const GUID IID_IDirect3D7 = {
    0xf5049e77, 0x4861, 0x11d2, {0xa4, 0x07, 0x00, 0xa0, 0xc9, 0x06, 0x29, 0xa8}};

namespace {
bool sameGUID(const GUID& a, const GUID& b)
{
    // Comparing bytes is enough, because a GUID's fields of 4, 2, 2 and 8 bytes leave no padding
    // between them.
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
} // namespace

HRESULT DirectDrawCreateEx(GUID*, void** out, REFIID iid, void*)
{
    // Both tests come before the allocation, so a refused call creates nothing.
    if (!sameGUID(iid, IID_IDirectDraw7) || !out)
        return DDERR_EMULATION_FAILED;
    *out = static_cast<IDirectDraw7*>(new Korva::IDirectDrawImp7);
    return DD_OK;
}

} // namespace Windows

namespace Korva {

using namespace Windows;

namespace {

KORVA_FILE_LOGGER(gLog);

bool sameGUID(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

} // namespace

// What SetCooperativeLevel asked for, while gIsFullscreen is what the last opened window got. A
// difference between them makes SetDisplayMode act even when the size stays the same.
bool IDirectDrawImp7::gFullscreenReq = false;
bool IDirectDrawImp7::gIsFullscreen = false;
uint32_t IDirectDrawImp7::gDisplaySizeX = 0;
uint32_t IDirectDrawImp7::gDisplaySizeY = 0;
bool IDirectDrawImp7::gWindowOpen = false;

namespace {

// Holds the stage surface's reference until releaseStage gives it back; the device beside it has
// only a bare pointer to this surface.
IDirectDrawStandardSurfaceImp7* gStageSurface = nullptr;

// The stage device and surface of an earlier mode: nothing refers to them any more.
void releaseStage()
{
    // The device goes first, since it points to the surface. Both pointers are cleared, so a
    // second call finds nothing to release.
    if (gStage)
        gStage->Release();
    gStage = nullptr;
    if (gStageSurface)
        gStageSurface->Release();
    gStageSurface = nullptr;
}

} // namespace

void IDirectDrawImp7::ResetDisplayState()
{
    gFullscreenReq = gIsFullscreen = gWindowOpen = false;
    gDisplaySizeX = gDisplaySizeY = 0;
    releaseStage();
}

HRESULT IDirectDrawImp7::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return DDERR_EMULATION_FAILED;
    // The new object is cast to the requested interface before it is stored as void*: in a class
    // with several bases their addresses can differ, and the caller will use the pointer as
    // exactly that interface.
    if (sameGUID(iid, IID_IDirect3D7)) {
        *out = static_cast<IDirect3D7*>(new IDirect3DImp7);
        return DD_OK;
    }
    // The older interface comes from a new object, not from this one; the two still agree because
    // the display state is static.
    if (sameGUID(iid, IID_IDirectDraw2)) {
        *out = static_cast<IDirectDraw2*>(new IDirectDrawImp7);
        return DD_OK;
    }
    return DDERR_EMULATION_FAILED;
}

HRESULT IDirectDrawImp7::SetCooperativeLevel(void*, uint32_t flags)
{
    // Only noted here; the window changes at the next SetDisplayMode.
    gFullscreenReq = (flags & DDSCL_FULLSCREEN) != 0;
    return DD_OK;
}

HRESULT IDirectDrawImp7::SetDisplayMode(uint32_t width, uint32_t height, uint32_t, uint32_t,
                                        uint32_t)
{
    // Without this, a repeated request would open the window again and replace the stage device.
    // After 640 by 480 in a window, the same size with full screen requested gets past this test.
    if (width == gDisplaySizeX && height == gDisplaySizeY && gFullscreenReq == gIsFullscreen)
        return DD_OK;

    BasicHWNDImpOBJC* window = getGameWindowWrapper();
    // A window that could not be opened is a failure the game must hear of.
    if (!window || !window->openOnAdapter(host::mainDisplayID(), double(width), double(height), 32,
                                          gFullscreenReq, 0, true, 0, gUseStretchedVideoModes))
        return DDERR_EMULATION_FAILED;

    DDSURFACEDESC2 d{};
    d.dwSize = kSurfaceDescBytes;
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    d.dwWidth = width;
    d.dwHeight = height;
    auto* stage = new IDirectDrawStandardSurfaceImp7;
    stage->Init(this, &d);
    // Must come before the device is built, because its constructor reads the context from the
    // surface.
    stage->Set3DContext(GetStageContext());
    // Waits until the window is open and the new surface is ready, so a failure to open keeps the
    // old stage. It comes before the new device, whose Reset must find gStage null here.
    releaseStage();
    gStageSurface = stage;
    gStage = new IDirect3DDeviceImp7(stage);
    stage->Lock(nullptr, nullptr, 0, nullptr);
    stage->Unlock(nullptr);

    // Recorded last, so that after a failure the old values stand and the same request is tried
    // again.
    gWindowOpen = true;
    gDisplaySizeX = width;
    gDisplaySizeY = height;
    gIsFullscreen = gFullscreenReq;
    return DD_OK;
}

HRESULT IDirectDrawImp7::EnumDisplayModes(uint32_t, DDSURFACEDESC2* description, void* context,
                                          LPDDENUMMODESCALLBACK2 callback)
{
    // The display's current mode is the one mode reported.
    const host::DisplayMode mode = host::mainDisplay().currentMode();
    DDSURFACEDESC2 reported{};
    reported.dwSize = kSurfaceDescBytes;
    reported.dwFlags = 0;
    reported.dwHeight = uint32_t(mode.height);
    reported.dwWidth = uint32_t(mode.width);
    reported.lPitch = 0;
    reported.dwBackBufferCount = 1;
    reported.dwRefreshRate = uint32_t(mode.refreshRate);
    DDPIXELFORMAT& pf = reported.ddpfPixelFormat;
    pf.dwSize = sizeof(DDPIXELFORMAT);
    switch (mode.bitsPerPixel) {
    case 16:
        pf = {32, DDPF_RGB, 0, 16, 5, 6, 5, 0};
        break;
    case 32:
        pf = {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, 8, 8, 8, 8};
        break;
    case 8:
        pf = {32, DDPF_RGB | DDPF_ALPHAPIXELS, 0, 3, 3, 2, 0, 0};
        break;
    // A depth other than 8, 16 or 32 ends the call before a surface is made or the callback runs.
    default:
        return DDERR_EMULATION_FAILED;
    }
    // A surface given by the caller is passed on. Otherwise one is made from the reported record,
    // whose dwFlags of 0 leads CreateSurface to its last branch; if that fails, the pointer stays
    // null.
    if (description && description->lpSurface) {
        reported.lpSurface = description->lpSurface;
    } else {
        IDirectDrawSurface7* surface = nullptr;
        CreateSurface(&reported, &surface, nullptr);
        reported.lpSurface = surface;
    }
    if (callback)
        callback(&reported, context);
    return DD_OK;
}

HRESULT IDirectDrawImp7::CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** out,
                                       void*)
{
    if (!description || !out)
        return DDERR_EMULATION_FAILED;
    const uint32_t flags = description->dwFlags;
    // The capabilities are read only when the record is long enough to have them. They start at
    // offset 112, so the older record with its 116 bytes passes too.
    const uint32_t caps =
        description->dwSize > offsetof(DDSURFACEDESC2, ddsCaps) ? description->ddsCaps.dwCaps : 0;
    IDirectDrawSurfaceImp7* surface = nullptr;
    try {
        // The order decides when several capabilities are set: a depth buffer in video memory gets
        // the base class here and not the GL surface.
        if ((flags & DDSD_CAPS) && (caps & DDSCAPS_ZBUFFER)) {
            surface = new IDirectDrawSurfaceImp7;
            surface->Init(this, description);
        } else if ((flags & DDSD_CAPS) && (caps & DDSCAPS_PRIMARYSURFACE)) {
            const bool emptySize = description->dwWidth == 0 || description->dwHeight == 0;
            // A game that has set no mode gets its window now, at the size it asks for, or 800 by
            // 600 if a side is 0. The size chosen is written into the caller's description. The
            // early return leaks nothing, since no surface has been made yet.
            if (!gWindowOpen) {
                if (emptySize) {
                    description->dwWidth = 800;
                    description->dwHeight = 600;
                }
                if (SetDisplayMode(description->dwWidth, description->dwHeight, 16, 0, 0) != DD_OK)
                    return DDERR_EMULATION_FAILED;
            } else if (emptySize) {
                // With a window already open, a primary surface without a size takes the window's.
                description->dwWidth = gDisplaySizeX;
                description->dwHeight = gDisplaySizeY;
            }
            surface = new IDirectDrawFrontSurfaceImp7;
            surface->Init(this, description);
        } else if ((flags & DDSD_CAPS) && (caps & DDSCAPS_VIDEOMEMORY)) {
            surface = new IDirectDrawGLSurfaceImp7;
            surface->Init(this, description);
        } else {
            // Tries the compressed class first and lets its Init decide: if that throws, a
            // standard surface takes the description. The separate pointer keeps the deleted
            // object out of `surface`, which the outer handler would delete again.
            auto* compressed = new IDirectDrawCompressedSurfaceImp7;
            try {
                compressed->Init(this, description);
                surface = compressed;
            } catch (const std::exception&) {
                delete compressed;
                surface = new IDirectDrawStandardSurfaceImp7;
                surface->Init(this, description);
            }
        }
    } catch (const std::exception& e) {
        gLog.error(e);
        // Either null or an object whose Init threw; both may be deleted. The caller's pointer has
        // not been written.
        delete surface;
        return DDERR_EMULATION_FAILED;
    }
    *out = surface;
    return DD_OK;
}

HRESULT IDirectDrawImp7::CreateClipper(uint32_t, IDirectDrawClipper** out, void*)
{
    if (!out)
        return DDERR_EMULATION_FAILED;
    *out = new IDirectDrawClipperImp;
    return DD_OK;
}

HRESULT IDirectDrawImp7::GetAvailableVidMem(DDSCAPS2*, uint32_t* total, uint32_t* free)
{
    // Fixed figures, not measured: 128 MiB in total and 100 MiB free. Either pointer may be null
    // when the caller wants just the other.
    if (total)
        *total = 134217728;
    if (free)
        *free = 104857600;
    return DD_OK;
}

} // namespace Korva
