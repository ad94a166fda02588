/*
 * Implements what surfaces have in common: the stored description, the colour keys and the clipped
 * 16-bit copy in BltFast. Init copies the caller's description into mDesc, and the getters and key
 * methods then work on that record. BltFast reaches pixels only through the virtual Lock and
 * Unlock, so it needs a derived class with memory behind it; the Lock here fails. Copies of
 * descriptions honour the size field that callers put in their records. Many of the remaining
 * interface calls simply return DD_OK.
 */
#include "platform/dx7/direct_draw_surface_imp7.h"

#include <algorithm>
#include <cstring>

#include "platform/dx7/texture_stages.h"
#include "platform/support/logging.h"
#include "platform/support/xj_assert.h"

namespace Korva {

using namespace Windows;

namespace {

// How many bytes of a record with this size field may be touched: never more than the record
// type holds.
uint32_t boundedSize(uint32_t declared, uint32_t limit)
{
    return std::min(declared, limit);
}

// The key slot and description flag selected by colour-key flags; null when none is.
struct KeySlot {
    DDCOLORKEY* key;
    uint32_t descFlag;
    const char* missingText;
};

// The tests run in order and the first match wins, so flags naming both the source and destination
// blit keys select only the source key. The returned pointer leads into d itself, which lets
// SetColorKey write straight into mDesc.
KeySlot selectKey(DDSURFACEDESC2& d, uint32_t flags)
{
    if (flags & DDCKEY_SRCBLT)
        return {&d.ddckCKSrcBlt, DDSD_CKSRCBLT, "mDesc.dwFlags & DDSD_CKSRCBLT"};
    if (flags & DDCKEY_DESTBLT)
        return {&d.ddckCKDestBlt, DDSD_CKDESTBLT, "mDesc.dwFlags & DDSD_CKDESTBLT"};
    if (flags & DDCKEY_SRCOVERLAY)
        return {&d.ddckCKSrcOverlay, DDSD_CKSRCOVERLAY, "mDesc.dwFlags & DDSD_CKSRCOVERLAY"};
    if (flags & DDCKEY_DESTOVERLAY)
        return {&d.ddckCKDestOverlay, DDSD_CKDESTOVERLAY, "mDesc.dwFlags & DDSD_CKDESTOVERLAY"};
    return {nullptr, 0, nullptr};
}

} // namespace

void CopyDescriptionIn(DDSURFACEDESC2& stored, const DDSURFACEDESC2* given)
{
    // Cleared first, so fields beyond a short caller record read as zero. A null description
    // leaves the whole record zero, its size included.
    std::memset(&stored, 0, sizeof(stored));
    if (!given)
        return;
    const uint32_t n = boundedSize(given->dwSize, kSurfaceDescBytes);
    std::memcpy(&stored, given, n);
    // Stores the number of bytes really taken, not the declared one, because the getters use it as
    // their copy limit.
    stored.dwSize = n;
}

IDirectDrawSurfaceImp7::IDirectDrawSurfaceImp7() = default;

IDirectDrawSurfaceImp7::~IDirectDrawSurfaceImp7()
{
    // The derived destructor has already run here, so virtual calls on this object reach no
    // further down than this class.
    dxTextureStages::warnTextureDelete(this);
    // The GL texture goes with the BasicTexture base.
}

HRESULT IDirectDrawSurfaceImp7::QueryInterface(REFIID iid, void** out)
{
    return IUnknownImp::QueryInterface(iid, out);
}
uint32_t IDirectDrawSurfaceImp7::AddRef()
{
    return IUnknownImp::AddRef();
}
uint32_t IDirectDrawSurfaceImp7::Release()
{
    return IUnknownImp::Release();
}

void IDirectDrawSurfaceImp7::Init(IDirectDrawImp7* owner, const DDSURFACEDESC2* description)
{
    mOwner = owner;
    CopyDescriptionIn(mDesc, description);
}

HRESULT IDirectDrawSurfaceImp7::GetSurfaceDesc(DDSURFACEDESC2* description)
{
    if (!description)
        return DDERR_EMULATION_FAILED;
    const uint32_t callerSize = description->dwSize;
    // A caller's size of 0 takes the stored size's worth; otherwise never more than the
    // caller's record holds.
    uint32_t n = callerSize == 0 ? mDesc.dwSize : std::min(callerSize, mDesc.dwSize);
    n = boundedSize(n, kSurfaceDescBytes);
    std::memcpy(description, &mDesc, n);
    // The copy has just overwritten dwSize with the stored size; the caller's own value is put
    // back, even when it was 0.
    description->dwSize = callerSize;
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::GetPixelFormat(DDPIXELFORMAT* format)
{
    if (!format)
        return DDERR_EMULATION_FAILED;
    const uint32_t callerSize = format->dwSize;
    // The nested format has a size field of its own, which may be zero when the description
    // carried no format. The full record size then stands in, so the caller still receives the
    // fields.
    const uint32_t storedSize = mDesc.ddpfPixelFormat.dwSize ? mDesc.ddpfPixelFormat.dwSize
                                                             : uint32_t(sizeof(DDPIXELFORMAT));
    uint32_t n = callerSize == 0 ? storedSize : std::min(callerSize, storedSize);
    n = boundedSize(n, sizeof(DDPIXELFORMAT));
    std::memcpy(format, &mDesc.ddpfPixelFormat, n);
    format->dwSize = callerSize;
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::GetDesc(DDSURFACEDESC2* target)
{
    if (!target)
        return DDERR_EMULATION_FAILED;
    // Copies the full record whatever target->dwSize says and replaces that field too, unlike
    // GetSurfaceDesc. The target must be a complete DDSURFACEDESC2.
    std::memcpy(target, &mDesc, sizeof(mDesc));
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::SetColorKey(uint32_t flags, DDCOLORKEY* key)
{
    if (flags & DDCKEY_COLORSPACE)
        XJ_assert_failed("!( dwFlags & DDCKEY_COLORSPACE )", __FILE__, __LINE__);
    KeySlot slot = selectKey(mDesc, flags);
    if (!slot.key) {
        XJ_assert_failed("false", __FILE__, __LINE__);
        return DD_OK;
    }
    if (key)
        *slot.key = *key;
    // This flag is what marks the key as present: GetColorKey checks it, and BltFast looks for
    // DDSD_CKSRCBLT in the source's description.
    mDesc.dwFlags |= slot.descFlag;
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::GetColorKey(uint32_t flags, DDCOLORKEY* key)
{
    if (flags & DDCKEY_COLORSPACE)
        XJ_assert_failed("!( dwFlags & DDCKEY_COLORSPACE )", __FILE__, __LINE__);
    KeySlot slot = selectKey(mDesc, flags);
    if (!slot.key) {
        XJ_assert_failed("false", __FILE__, __LINE__);
        return DD_OK;
    }
    if (!(mDesc.dwFlags & slot.descFlag))
        XJ_assert_failed(slot.missingText, __FILE__, __LINE__);
    if (key)
        *key = *slot.key;
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::BltFast(uint32_t x, uint32_t y, IDirectDrawSurface7* source,
                                        RECT* sourceRect, uint32_t flags)
{
    // Bad arguments and failed locks are reported through XJ_assert_failed while the result stays
    // DD_OK, so the return value does not tell a caller whether pixels were copied.
    if (!sourceRect) {
        XJ_assert_failed("rectFrom", __FILE__, __LINE__);
        return DD_OK;
    }
    if (!source) {
        XJ_assert_failed("src", __FILE__, __LINE__);
        return DD_OK;
    }
    // Held in 64 bits so that signed rectangle edges and unsigned sizes can be mixed without
    // wrapping.
    int64_t left = sourceRect->left, top = sourceRect->top;
    int64_t right = sourceRect->right, bottom = sourceRect->bottom;
    if (right - left == 0 || bottom - top == 0)
        return DD_OK;
    if (flags & DDBLTFAST_DESTCOLORKEY)
        XJ_assert_failed("!(dwFlags & DDBLTFAST_DESTCOLORKEY)", __FILE__, __LINE__);

    DDSURFACEDESC2 src{}, dst{};
    src.dwSize = dst.dwSize = kSurfaceDescBytes;
    source->GetSurfaceDesc(&src);
    GetSurfaceDesc(&dst);
    // Set again so that the Lock calls below are offered full-size records, whatever
    // GetSurfaceDesc left in the field.
    src.dwSize = dst.dwSize = kSurfaceDescBytes;

    const bool sameSurface = source == static_cast<IDirectDrawSurface7*>(this);
    if (Lock(nullptr, &dst, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr) != DD_OK || !dst.lpSurface) {
        XJ_assert_failed("dest", __FILE__, __LINE__);
        return DD_OK;
    }
    // One surface is locked only once, because a second Lock on a standard surface fails while the
    // first is held. The source then shares the destination's description and pixel pointer.
    if (sameSurface) {
        src = dst;
    } else if (source->Lock(nullptr, &src, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK ||
               !src.lpSurface) {
        XJ_assert_failed("src", __FILE__, __LINE__);
        Unlock(nullptr);
        return DD_OK;
    }

    // The source rectangle is kept inside the source surface; what is cut on the left or top
    // moves the destination point with it.
    int64_t dx = x, dy = y;
    // With left -3, right 10 and x 5, the destination moves to 8 and the width becomes 10. If the
    // destination is 12 wide, the width is then cut to 12 - 8 = 4.
    if (left < 0) {
        dx -= left;
        left = 0;
    }
    if (top < 0) {
        dy -= top;
        top = 0;
    }
    right = std::min<int64_t>(right, src.dwWidth);
    bottom = std::min<int64_t>(bottom, src.dwHeight);
    int64_t width = right - left;
    int64_t height = bottom - top;

    // Then to the destination's right and bottom edges; the point must lie inside.
    if (dx >= dst.dwWidth || dy >= dst.dwHeight)
        width = height = 0;
    if (dx + width > dst.dwWidth)
        width = dst.dwWidth - dx;
    if (dy + height > dst.dwHeight)
        height = dst.dwHeight - dy;

    // A rectangle wholly outside either surface, or one with its edges reversed, ends up with no
    // positive size. It skips the copy but still passes through the unlocks below.
    if (width > 0 && height > 0) {
        // Keying needs both sides: the source must have a source key set and the caller must ask
        // for it.
        const bool keyed = (src.dwFlags & DDSD_CKSRCBLT) && (flags & DDBLTFAST_SRCCOLORKEY);
        const uint32_t key = src.ddckCKSrcBlt.dwColorSpaceLowValue;
        // Offsets count two bytes per pixel, so both surfaces must hold 16-bit pixels.
        const uint8_t* srcBase =
            static_cast<const uint8_t*>(src.lpSurface) + top * src.lPitch + left * 2;
        uint8_t* dstBase = static_cast<uint8_t*>(dst.lpSurface) + dy * dst.lPitch + dx * 2;
        // On one surface a copy downward runs from the last row so rows are read before they
        // are overwritten.
        const bool upward = sameSurface && dy > top;
        for (int64_t i = 0; i < height; ++i) {
            const int64_t row = upward ? height - 1 - i : i;
            const uint8_t* s = srcBase + row * src.lPitch;
            uint8_t* d = dstBase + row * dst.lPitch;
            if (!keyed) {
                // memmove, because source and destination can overlap within a row when a surface
                // is copied onto itself sideways.
                std::memmove(d, s, static_cast<size_t>(width) * 2);
                continue;
            }
            for (int64_t c = 0; c < width; ++c) {
                uint16_t p;
                std::memcpy(&p, s + c * 2, 2);
                // The pixel is widened to 32 bits for this test, so a key above 0xFFFF matches
                // nothing and every pixel is copied.
                if (p != key)
                    std::memcpy(d + c * 2, &p, 2);
            }
        }
    }

    // On a standard surface this also marks the pixels dirty, which is how the copy reaches the
    // texture at the next PrepareForUse.
    Unlock(nullptr);
    if (!sameSurface)
        source->Unlock(nullptr);
    return DD_OK;
}

HRESULT IDirectDrawSurfaceImp7::Lock(RECT*, DDSURFACEDESC2*, uint32_t, void*)
{
    // There is no pixel memory at this level. A class that has some must override Lock together
    // with Unlock.
    return DDERR_EMULATION_FAILED;
}
HRESULT IDirectDrawSurfaceImp7::Unlock(RECT*)
{
    return DD_OK;
}
void IDirectDrawSurfaceImp7::PrepareForUse() {}

// From here to the end, each method ignores its arguments, changes no state and returns DD_OK.
// Pointers meant for results are left unwritten, so callers should initialise those variables
// themselves.
HRESULT IDirectDrawSurfaceImp7::AddAttachedSurface(IDirectDrawSurface7*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::AddOverlayDirtyRect(RECT*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::Blt(RECT*, IDirectDrawSurface7*, RECT*, uint32_t, DDBLTFX*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::BltBatch(void*, uint32_t, uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::DeleteAttachedSurface(uint32_t, IDirectDrawSurface7*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::EnumAttachedSurfaces(void*, LPDDENUMSURFACESCALLBACK7)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::EnumOverlayZOrders(uint32_t, void*, LPDDENUMSURFACESCALLBACK7)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::Flip(IDirectDrawSurface7*, uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7**)
{
    return DD_OK;
}
// DD_OK lets a caller that polls for completion go on at once; BltFast has finished its copy by
// the time it returns.
HRESULT IDirectDrawSurfaceImp7::GetBltStatus(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetCaps(DDSCAPS2*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetClipper(IDirectDrawClipper**)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetDC(void**)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetFlipStatus(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetOverlayPosition(int32_t*, int32_t*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetPalette(IDirectDrawPalette**)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::Initialize(void*, DDSURFACEDESC2*)
{
    return DD_OK;
}
// DD_OK says the surface memory is still there, so a caller that checks this has no reason to call
// Restore.
HRESULT IDirectDrawSurfaceImp7::IsLost()
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::ReleaseDC(void*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::Restore()
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::SetClipper(IDirectDrawClipper*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::SetOverlayPosition(int32_t, int32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::SetPalette(IDirectDrawPalette*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::UpdateOverlay(RECT*, IDirectDrawSurface7*, RECT*, uint32_t, void*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::UpdateOverlayDisplay(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::UpdateOverlayZOrder(uint32_t, IDirectDrawSurface7*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetDDInterface(void**)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::PageLock(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::PageUnlock(uint32_t)
{
    return DD_OK;
}
// mDesc keeps the values from Init; a new size or pixel pointer passed here does not reach it.
HRESULT IDirectDrawSurfaceImp7::SetSurfaceDesc(DDSURFACEDESC2*, uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::SetPrivateData(REFIID, void*, uint32_t, uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetPrivateData(REFIID, void*, uint32_t*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::FreePrivateData(REFIID)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetUniquenessValue(uint32_t*)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::ChangeUniquenessValue()
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::SetPriority(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetPriority(uint32_t*)
{
    return DD_OK;
}
// The level is not stored, so GetLOD has none to report.
HRESULT IDirectDrawSurfaceImp7::SetLOD(uint32_t)
{
    return DD_OK;
}
HRESULT IDirectDrawSurfaceImp7::GetLOD(uint32_t*)
{
    return DD_OK;
}

} // namespace Korva
