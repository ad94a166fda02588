/*
 * Declares the abstract DirectDraw 7 interfaces for the display, its surfaces and their clippers.
 * DirectDrawCreateEx hands out the main object; the caller sets its cooperative level and display
 * mode, creates surfaces from it, fills them by Blt or through Lock, and shows them with Flip.
 * Methods are reached by their position in the table, so even an unused one must keep its place
 * and its signature.
 */
#pragma once

#include "platform/dx7/ddraw_types.h"
#include "platform/win32/iunknown.h"

// The DirectDraw 7 interfaces as the game calls them: the published methods in the published
// slot order. The older IDirectDraw2 is the first 24 slots of IDirectDraw7 and the older
// description is a prefix of the full one, so one declaration serves both.

namespace Windows {

// Access to the pixels comes in pairs: Lock with Unlock, GetDC with ReleaseDC. A surface left
// locked or with its DC still out cannot be blitted or flipped as usual.
class IDirectDrawSurface7 : public IUnknown {
public:
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* surface) = 0;
    virtual HRESULT AddOverlayDirtyRect(RECT* rect) = 0;
    // Rectangles of different sizes stretch the image: a 32 by 32 source into a 64 by 64
    // destination doubles it each way.
    virtual HRESULT Blt(RECT* destRect, IDirectDrawSurface7* source, RECT* sourceRect,
                        uint32_t flags, DDBLTFX* effects) = 0;
    virtual HRESULT BltBatch(void* batch, uint32_t count, uint32_t flags) = 0;
    // Takes the destination as its top left corner alone, so the copy keeps the source rectangle's
    // size, and it does not work with a clipper attached.
    virtual HRESULT BltFast(uint32_t x, uint32_t y, IDirectDrawSurface7* source, RECT* sourceRect,
                            uint32_t flags) = 0;
    virtual HRESULT DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface7* surface) = 0;
    virtual HRESULT EnumAttachedSurfaces(void* context, LPDDENUMSURFACESCALLBACK7 callback) = 0;
    virtual HRESULT EnumOverlayZOrders(uint32_t flags, void* context,
                                       LPDDENUMSURFACESCALLBACK7 callback) = 0;
    // Exchanges the memory behind the surfaces of a flipping chain while the objects keep their
    // roles, so a caller goes on drawing to the same back buffer pointer.
    virtual HRESULT Flip(IDirectDrawSurface7* target, uint32_t flags) = 0;
    // Finds an attached surface by the wanted capabilities. The one handed out carries a reference
    // that the caller must release.
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) = 0;
    virtual HRESULT GetBltStatus(uint32_t flags) = 0;
    virtual HRESULT GetCaps(DDSCAPS2* caps) = 0;
    virtual HRESULT GetClipper(IDirectDrawClipper** out) = 0;
    virtual HRESULT GetColorKey(uint32_t flags, DDCOLORKEY* key) = 0;
    virtual HRESULT GetDC(void** outDC) = 0;
    virtual HRESULT GetFlipStatus(uint32_t flags) = 0;
    virtual HRESULT GetOverlayPosition(int32_t* x, int32_t* y) = 0;
    virtual HRESULT GetPalette(IDirectDrawPalette** out) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) = 0;
    virtual HRESULT Initialize(void* directDraw, DDSURFACEDESC2* description) = 0;
    virtual HRESULT IsLost() = 0;
    // The description receives the address of the pixels and the pitch, the byte distance between
    // rows. Rows must be stepped by the pitch, not by the width: 100 pixels of 16 bits fill 200
    // bytes, yet the pitch may be 256.
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, uint32_t flags, void* event) = 0;
    virtual HRESULT ReleaseDC(void* dc) = 0;
    // Brings back a lost surface's memory but not its picture, so the caller has to draw the
    // contents again.
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    virtual HRESULT SetColorKey(uint32_t flags, DDCOLORKEY* key) = 0;
    virtual HRESULT SetOverlayPosition(int32_t x, int32_t y) = 0;
    virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;
    virtual HRESULT Unlock(RECT* rect) = 0;
    virtual HRESULT UpdateOverlay(RECT* sourceRect, IDirectDrawSurface7* dest, RECT* destRect,
                                  uint32_t flags, void* effects) = 0;
    virtual HRESULT UpdateOverlayDisplay(uint32_t flags) = 0;
    virtual HRESULT UpdateOverlayZOrder(uint32_t flags, IDirectDrawSurface7* reference) = 0;
    virtual HRESULT GetDDInterface(void** out) = 0;
    virtual HRESULT PageLock(uint32_t flags) = 0;
    virtual HRESULT PageUnlock(uint32_t flags) = 0;
    virtual HRESULT SetSurfaceDesc(DDSURFACEDESC2* description, uint32_t flags) = 0;
    virtual HRESULT SetPrivateData(REFIID tag, void* data, uint32_t size, uint32_t flags) = 0;
    virtual HRESULT GetPrivateData(REFIID tag, void* data, uint32_t* size) = 0;
    virtual HRESULT FreePrivateData(REFIID tag) = 0;
    // The value changes with the surface's contents, so a caller that keeps a derived copy can
    // compare it with the stored value to see whether the copy is stale.
    virtual HRESULT GetUniquenessValue(uint32_t* value) = 0;
    virtual HRESULT ChangeUniquenessValue() = 0;
    virtual HRESULT SetPriority(uint32_t priority) = 0;
    virtual HRESULT GetPriority(uint32_t* priority) = 0;
    virtual HRESULT SetLOD(uint32_t lod) = 0;
    virtual HRESULT GetLOD(uint32_t* lod) = 0;

protected:
    ~IDirectDrawSurface7() = default;
};
using IDirectDrawSurface = IDirectDrawSurface7;

class IDirectDrawClipper : public IUnknown {
public:
    virtual HRESULT GetClipList(RECT* rect, void* clipList, uint32_t* size) = 0;
    virtual HRESULT GetHWnd(void** window) = 0;
    virtual HRESULT Initialize(void* directDraw, uint32_t flags) = 0;
    virtual HRESULT IsClipListChanged(int32_t* changed) = 0;
    virtual HRESULT SetClipList(void* clipList, uint32_t flags) = 0;
    // Ties the clipper to a window, whose visible area then serves as the clip list in place of
    // one given through SetClipList.
    virtual HRESULT SetHWnd(uint32_t flags, void* window) = 0;

protected:
    ~IDirectDrawClipper() = default;
};

class IDirectDraw7 : public IUnknown {
public:
    virtual HRESULT Compact() = 0;
    virtual HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** out, void* outer) = 0;
    virtual HRESULT CreatePalette(uint32_t flags, void* entries, IDirectDrawPalette** out,
                                  void* outer) = 0;
    // The description selects the kind of surface as well as its size, so its flags must name the
    // fields that are filled in.
    virtual HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** out,
                                  void* outer) = 0;
    virtual HRESULT DuplicateSurface(IDirectDrawSurface7* surface, IDirectDrawSurface7** out) = 0;
    virtual HRESULT EnumDisplayModes(uint32_t flags, DDSURFACEDESC2* description, void* context,
                                     LPDDENUMMODESCALLBACK2 callback) = 0;
    virtual HRESULT EnumSurfaces(uint32_t flags, DDSURFACEDESC2* description, void* context,
                                 LPDDENUMSURFACESCALLBACK7 callback) = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* helCaps) = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* description) = 0;
    virtual HRESULT GetFourCCCodes(uint32_t* count, uint32_t* codes) = 0;
    virtual HRESULT GetGDISurface(IDirectDrawSurface7** out) = 0;
    virtual HRESULT GetMonitorFrequency(uint32_t* frequency) = 0;
    virtual HRESULT GetScanLine(uint32_t* line) = 0;
    virtual HRESULT GetVerticalBlankStatus(int32_t* inBlank) = 0;
    virtual HRESULT Initialize(GUID* driver) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    // Has to come before SetDisplayMode and CreateSurface, which DirectDraw refuses while no
    // cooperative level is set.
    virtual HRESULT SetCooperativeLevel(void* window, uint32_t flags) = 0;
    virtual HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                                   uint32_t refreshRate, uint32_t flags) = 0;
    virtual HRESULT WaitForVerticalBlank(uint32_t flags, void* event) = 0;
    // The last slot shared with IDirectDraw2: 3 from IUnknown and 21 here make its 24. The methods
    // after this one exist in the newer interface alone, so additions between the two groups would
    // break both.
    virtual HRESULT GetAvailableVidMem(DDSCAPS2* caps, uint32_t* total, uint32_t* free) = 0;
    virtual HRESULT GetSurfaceFromDC(void* dc, IDirectDrawSurface7** out) = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, uint32_t flags) = 0;
    // Starts a test of display modes that the caller then carries on by calling EvaluateMode
    // repeatedly.
    virtual HRESULT StartModeTest(void* modes, uint32_t count, uint32_t flags) = 0;
    virtual HRESULT EvaluateMode(uint32_t flags, uint32_t* timeout) = 0;

protected:
    ~IDirectDraw7() = default;
};
using IDirectDraw2 = IDirectDraw7;

// Creates the DirectDraw object; only IID_IDirectDraw7 is offered.
HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, void* outer);

} // namespace Windows
