/*
 * Declares the common base of the emulated DirectDraw 7 surfaces, one object that is at once the
 * COM interface the game calls, a reference-counted object and a texture the renderer can bind. A
 * surface is constructed empty and then given its owner and description through Init, which
 * derived surfaces extend with their own checks. The stored description is the state they share:
 * the primary surface takes the size of its back buffer from it, and the compressed one its format
 * check and data size. Derived classes replace the calls that depend on where the pixels live,
 * such as Blt, Lock, GetDC and Flip.
 */
#pragma once

#include "platform/dx7/ddraw.h"
#include "platform/render/basic_texture.h"
#include "platform/support/iunknown_imp.h"

namespace Korva {

class IDirectDrawImp7;

// The surface base: keeps the surface's description and does colour keys and BltFast.
class IDirectDrawSurfaceImp7 : public Windows::IDirectDrawSurface7,
                               public IUnknownImp,
                               public BasicTexture {
public:
    using HRESULT = Windows::HRESULT;
    using RECT = Windows::RECT;

    IDirectDrawSurfaceImp7();

    HRESULT QueryInterface(Windows::REFIID iid, void** out) override;
    // The interface and IUnknownImp both bring reference counting under these names. Overriding
    // them here gives the class a single AddRef and Release, where an unqualified call would
    // otherwise be ambiguous.
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT AddAttachedSurface(Windows::IDirectDrawSurface7* surface) override;
    HRESULT AddOverlayDirtyRect(RECT* rect) override;
    HRESULT Blt(RECT* destRect, Windows::IDirectDrawSurface7* source, RECT* sourceRect,
                uint32_t flags, Windows::DDBLTFX* effects) override;
    HRESULT BltBatch(void* batch, uint32_t count, uint32_t flags) override;
    HRESULT BltFast(uint32_t x, uint32_t y, Windows::IDirectDrawSurface7* source, RECT* sourceRect,
                    uint32_t flags) override;
    HRESULT DeleteAttachedSurface(uint32_t flags, Windows::IDirectDrawSurface7* surface) override;
    HRESULT EnumAttachedSurfaces(void* context, Windows::LPDDENUMSURFACESCALLBACK7 cb) override;
    HRESULT EnumOverlayZOrders(uint32_t flags, void* context,
                               Windows::LPDDENUMSURFACESCALLBACK7 cb) override;
    HRESULT Flip(Windows::IDirectDrawSurface7* target, uint32_t flags) override;
    HRESULT GetAttachedSurface(Windows::DDSCAPS2* caps,
                               Windows::IDirectDrawSurface7** out) override;
    HRESULT GetBltStatus(uint32_t flags) override;
    HRESULT GetCaps(Windows::DDSCAPS2* caps) override;
    HRESULT GetClipper(Windows::IDirectDrawClipper** out) override;
    HRESULT GetColorKey(uint32_t flags, Windows::DDCOLORKEY* key) override;
    HRESULT GetDC(void** outDC) override;
    HRESULT GetFlipStatus(uint32_t flags) override;
    HRESULT GetOverlayPosition(int32_t* x, int32_t* y) override;
    HRESULT GetPalette(Windows::IDirectDrawPalette** out) override;
    HRESULT GetPixelFormat(Windows::DDPIXELFORMAT* format) override;
    HRESULT GetSurfaceDesc(Windows::DDSURFACEDESC2* description) override;
    HRESULT Initialize(void* directDraw, Windows::DDSURFACEDESC2* description) override;
    HRESULT IsLost() override;
    HRESULT Lock(RECT* rect, Windows::DDSURFACEDESC2* description, uint32_t flags,
                 void* event) override;
    HRESULT ReleaseDC(void* dc) override;
    HRESULT Restore() override;
    HRESULT SetClipper(Windows::IDirectDrawClipper* clipper) override;
    HRESULT SetColorKey(uint32_t flags, Windows::DDCOLORKEY* key) override;
    HRESULT SetOverlayPosition(int32_t x, int32_t y) override;
    HRESULT SetPalette(Windows::IDirectDrawPalette* palette) override;
    HRESULT Unlock(RECT* rect) override;
    HRESULT UpdateOverlay(RECT* sourceRect, Windows::IDirectDrawSurface7* dest, RECT* destRect,
                          uint32_t flags, void* effects) override;
    HRESULT UpdateOverlayDisplay(uint32_t flags) override;
    HRESULT UpdateOverlayZOrder(uint32_t flags, Windows::IDirectDrawSurface7* reference) override;
    HRESULT GetDDInterface(void** out) override;
    HRESULT PageLock(uint32_t flags) override;
    HRESULT PageUnlock(uint32_t flags) override;
    HRESULT SetSurfaceDesc(Windows::DDSURFACEDESC2* description, uint32_t flags) override;
    HRESULT SetPrivateData(Windows::REFIID tag, void* data, uint32_t size, uint32_t flags) override;
    HRESULT GetPrivateData(Windows::REFIID tag, void* data, uint32_t* size) override;
    HRESULT FreePrivateData(Windows::REFIID tag) override;
    HRESULT GetUniquenessValue(uint32_t* value) override;
    HRESULT ChangeUniquenessValue() override;
    HRESULT SetPriority(uint32_t priority) override;
    HRESULT GetPriority(uint32_t* priority) override;
    HRESULT SetLOD(uint32_t lod) override;
    HRESULT GetLOD(uint32_t* lod) override;

    // The emulation's own operations.
    virtual HRESULT GetDesc(Windows::DDSURFACEDESC2* target);
    // Set-up is separate from the constructor because a virtual call made during construction
    // would not reach a derived override. Overrides may throw, as the compressed surface does for
    // a format other than DXT1, so callers must be ready to drop a half-made surface.
    virtual void Init(IDirectDrawImp7* owner, const Windows::DDSURFACEDESC2* description);
    ~IDirectDrawSurfaceImp7() override;
    // Declaring this name hides the functions of the same name in BasicTexture; the using line
    // after it makes the inherited overloads callable again.
    virtual void PrepareForUse();
    using BasicTexture::PrepareForUse;

    // Null until an owner has been set, so callers test it first, as the primary surface does
    // before it asks for a back buffer.
    IDirectDrawImp7* GetOwner() const { return mOwner; }
    // A reference to the live record, not a snapshot: it shows later changes and must not outlive
    // the surface.
    const Windows::DDSURFACEDESC2& Desc() const { return mDesc; }

protected:
    IDirectDrawImp7* mOwner = nullptr;
    // Zeroed at construction, so width, height and flags read as 0 until a description is stored.
    Windows::DDSURFACEDESC2 mDesc{};
};

// Copies a caller's description into `stored` without reading past the size that the caller's
// record declares; the rest is cleared.
void CopyDescriptionIn(Windows::DDSURFACEDESC2& stored, const Windows::DDSURFACEDESC2* given);

} // namespace Korva
