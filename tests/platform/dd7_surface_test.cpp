/*
 * Drives the 16-bit standard surface through locking, whole and clipped copies, rectangle drawing,
 * descriptions of two sizes and colour keys. Test bodies build surfaces with makeSurface and give
 * them up with Release, or put them on the stack where Init itself is under test. fill writes
 * through Lock and Unlock, while pixel and setPixel go straight to the memory by Pixels() and
 * Pitch(), so results can be read without taking the lock. Because locks do not nest, a surface
 * must be unlocked again before the next fill or copy touches it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dx7/direct_draw_imp7.h"
#include "platform/dx7/direct_draw_standard_surface_imp7.h"

using namespace Windows;
using Korva::IDirectDrawStandardSurfaceImp7;

namespace {

// The value expected from each refused call in these tests; success is 0.
constexpr HRESULT kFail = -2020;

// A 16-bit system-memory surface made the way the game makes its images.
IDirectDrawStandardSurfaceImp7* makeSurface(uint32_t w, uint32_t h)
{
    // No pixel format is passed, so the surface has to settle on its own; the first test pins that
    // choice to 16-bit RGB. The caller owns the result and must Release it.
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = w;
    d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    auto* s = new IDirectDrawStandardSurfaceImp7;
    s->Init(nullptr, &d);
    return s;
}

// A failed ASSERT only returns from fill, so the calling test goes on with the failure recorded.
void fill(IDirectDrawStandardSurfaceImp7* s, uint16_t value)
{
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), 0);
    // Rows are stepped by lPitch, which follows the texture's width and not the surface's, so x *
    // 2 alone could not find the next row.
    for (uint32_t y = 0; y < d.dwHeight; ++y)
        for (uint32_t x = 0; x < d.dwWidth; ++x)
            std::memcpy(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + x * 2, &value, 2);
    ASSERT_EQ(s->Unlock(nullptr), 0);
}

// Takes no lock and checks no range: x and y must lie inside the surface.
uint16_t pixel(IDirectDrawStandardSurfaceImp7* s, uint32_t x, uint32_t y)
{
    uint16_t p;
    std::memcpy(&p, static_cast<uint8_t*>(s->Pixels()) + y * s->Pitch() + x * 2, 2);
    return p;
}

// Has the same limits as pixel.
void setPixel(IDirectDrawStandardSurfaceImp7* s, uint32_t x, uint32_t y, uint16_t v)
{
    std::memcpy(static_cast<uint8_t*>(s->Pixels()) + y * s->Pitch() + x * 2, &v, 2);
}

} // namespace

TEST(DD7Surface, FirstLockGives16BitRgbWithZeroMasksAndTexturePitch)
{
    auto* s = makeSurface(100, 50);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    ASSERT_EQ(s->Lock(nullptr, &d, 0, nullptr), 0);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_EQ(d.ddpfPixelFormat.dwFlags, DDPF_RGB);
    // The mask is zero even though the flags say RGB, so a caller cannot work out the channel
    // layout from it.
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, 0u);
    EXPECT_EQ(uint32_t(d.lPitch), 2 * s->TextureWidth());
    EXPECT_NE(d.lpSurface, nullptr);
    EXPECT_EQ(s->Unlock(nullptr), 0);
    s->Release();
}

TEST(DD7Surface, LocksDoNotNestAndUnlockOfUnlockedFails)
{
    auto* s = makeSurface(16, 16);
    // The description may be null. The refused second Lock leaves the first in force, so one
    // Unlock succeeds and the next finds nothing to undo.
    EXPECT_EQ(s->Lock(nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(s->Lock(nullptr, nullptr, 0, nullptr), kFail);
    EXPECT_EQ(s->Unlock(nullptr), 0);
    EXPECT_EQ(s->Unlock(nullptr), kFail);
    EXPECT_FALSE(s->IsLocked());
    s->Release();
}

TEST(DD7Surface, FailedCallsAnswerMinus2020)
{
    auto* s = makeSurface(8, 8);
    auto* t = makeSurface(8, 8);
    RECT r{0, 0, 8, 8};
    // Only a non-null pointer is wanted. It really points at a RECT, so Blt has to refuse it
    // without reading it as a DDBLTFX.
    DDBLTFX* effects = reinterpret_cast<DDBLTFX*>(&r);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, 0, nullptr), kFail); // no source
    EXPECT_EQ(s->Blt(&r, t, nullptr, 0, nullptr), kFail);            // destination rectangle
    EXPECT_EQ(s->Blt(nullptr, t, nullptr, 0, effects), kFail);       // effects record
    // The accepted form: a source, no rectangles and no effects.
    EXPECT_EQ(s->Blt(nullptr, t, nullptr, 0, nullptr), 0);

    Korva::IDirectDrawSurfaceImp7 plain;
    EXPECT_EQ(plain.Lock(nullptr, nullptr, 0, nullptr), kFail); // no pixels

    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = d.dwHeight = 4;
    d.ddpfPixelFormat.dwFlags = DDPF_FOURCC; // not RGB
    // Init's result is not looked at; the unsupported format has to show up as a failing Lock.
    IDirectDrawStandardSurfaceImp7 odd;
    odd.Init(nullptr, &d);
    EXPECT_EQ(odd.Lock(nullptr, nullptr, 0, nullptr), kFail);

    void* out = nullptr;
    // Direct3D's identifier is refused here and the out pointer stays null; the same call with
    // IID_IDirectDraw7 succeeds.
    EXPECT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirect3D7, nullptr), kFail);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr), 0);
    auto* dd = static_cast<IDirectDraw7*>(out);
    void* other = nullptr;
    GUID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(dd->QueryInterface(unknown, &other), kFail);
    dd->Release();
    s->Release();
    t->Release();
}

TEST(DD7Surface, KeyedBltFastLeavesKeyPixelsAndClipsAtTheEdges)
{
    auto* dest = makeSurface(64, 32);
    auto* src = makeSurface(16, 16);
    fill(dest, 0x1111);
    fill(src, 0x7C00);
    ASSERT_EQ(src->Lock(nullptr, nullptr, 0, nullptr), 0);
    setPixel(src, 0, 0, 992);
    setPixel(src, 5, 3, 992);
    src->Unlock(nullptr);
    // Low and high are equal, so the key range holds the single value 992.
    DDCOLORKEY key{992, 992};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), 0);

    RECT all{0, 0, 16, 16};
    // At (56, 24) only 8 x 8 fit.
    ASSERT_EQ(dest->BltFast(56, 24, src, &all, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY), 0);
    // Source (0, 0) lands on (56, 24) and source (5, 3) on (56 + 5, 24 + 3) = (61, 27), the two
    // places where the key must let the old 0x1111 show.
    EXPECT_EQ(pixel(dest, 56, 24), 0x1111); // key pixel left alone
    EXPECT_EQ(pixel(dest, 61, 27), 0x1111);
    EXPECT_EQ(pixel(dest, 57, 24), 0x7C00);
    EXPECT_EQ(pixel(dest, 63, 31), 0x7C00);
    EXPECT_EQ(pixel(dest, 55, 24), 0x1111);
    EXPECT_EQ(pixel(dest, 56, 23), 0x1111);

    // Without the flag every pixel is copied.
    ASSERT_EQ(dest->BltFast(0, 0, src, &all, DDBLTFAST_WAIT), 0);
    EXPECT_EQ(pixel(dest, 0, 0), 992);
    EXPECT_EQ(pixel(dest, 1, 0), 0x7C00);

    // A source rectangle past the source's edges copies only what the source holds.
    fill(dest, 0x1111);
    // Cutting 4 off the left and top also moves the target by 4: source (0, 0) lands on (14, 14)
    // and source (15, 15) on (29, 29), so 13 and 30 stay as filled.
    RECT beyond{-4, -4, 40, 40};
    ASSERT_EQ(dest->BltFast(10, 10, src, &beyond, DDBLTFAST_WAIT), 0);
    EXPECT_EQ(pixel(dest, 13, 13), 0x1111);
    EXPECT_EQ(pixel(dest, 14, 14), 992);
    EXPECT_EQ(pixel(dest, 29, 29), 0x7C00);
    EXPECT_EQ(pixel(dest, 30, 30), 0x1111);

    // A point outside the destination copies nothing; an empty rectangle locks nothing.
    fill(dest, 0x1111);
    // Column 64 is one past the last column, 63.
    ASSERT_EQ(dest->BltFast(64, 0, src, &all, DDBLTFAST_WAIT), 0);
    RECT empty{3, 3, 3, 9};
    // The destination is held locked on purpose: a BltFast that tried to lock it would fail, so 0
    // proves that the empty rectangle returns earlier.
    ASSERT_EQ(dest->Lock(nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(dest->BltFast(0, 0, src, &empty, DDBLTFAST_WAIT), 0);
    dest->Unlock(nullptr);
    for (uint32_t x = 0; x < 64; ++x)
        EXPECT_EQ(pixel(dest, x, 0), 0x1111);
    src->Release();
    dest->Release();
}

TEST(DD7Surface, BltFastCopiesFourteenColumnsAt1010OnA1024WideSurface)
{
    auto* dest = makeSurface(1024, 64);
    auto* src = makeSurface(32, 32);
    fill(dest, 0);
    fill(src, 0x0042);
    RECT r{0, 0, 32, 32};
    // 1024 - 1010 leaves 14 of the 32 columns. Row 20, counted below, lies within the copied rows
    // 10 to 41.
    ASSERT_EQ(dest->BltFast(1010, 10, src, &r, DDBLTFAST_WAIT), 0);
    int copied = 0;
    for (uint32_t x = 0; x < 1024; ++x)
        copied += pixel(dest, x, 20) == 0x0042;
    EXPECT_EQ(copied, 14);
    src->Release();
    dest->Release();
}

TEST(DD7Surface, DrawRectWritesPairsOfPixelsAndStaysInside)
{
    auto* s = makeSurface(16, 4);
    fill(s, 0);
    // Right and bottom are exclusive, so columns 2 to 6 of row 1 are asked for; the odd fifth one,
    // column 6, is dropped.
    s->DrawRect(0x1234, RECT{2, 1, 7, 2}); // five wide: four written
    EXPECT_EQ(pixel(s, 2, 1), 0x1234);
    EXPECT_EQ(pixel(s, 5, 1), 0x1234);
    EXPECT_EQ(pixel(s, 6, 1), 0);
    EXPECT_EQ(pixel(s, 2, 0), 0);
    // 0x1234 XOR 0x8000 is 0x9234.
    s->OpRectXOR(0x8000, RECT{2, 1, 4, 2});
    EXPECT_EQ(pixel(s, 2, 1), 0x9234);
    s->DrawRect(0x5555, RECT{-8, -8, 100, 100}); // clipped, no write outside the memory
    EXPECT_EQ(pixel(s, 15, 3), 0x5555);
    s->Release();
}

TEST(DD7Surface, DescriptionsAreNeverReadOrWrittenPastTheirSize)
{
    // An older, smaller description: only its own bytes are read.
    std::vector<uint8_t> buffer(kOldSurfaceDescBytes + 16, 0xAB);
    auto* old = reinterpret_cast<DDSURFACEDESC*>(buffer.data());
    std::memset(old, 0, kOldSurfaceDescBytes);
    old->dwSize = kOldSurfaceDescBytes;
    old->dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    old->dwWidth = 8;
    old->dwHeight = 8;
    IDirectDrawStandardSurfaceImp7 s;
    s.Init(nullptr, reinterpret_cast<DDSURFACEDESC2*>(old));
    // The bytes behind the record hold 0xAB, so reading past its end would show up here as a
    // non-zero value.
    EXPECT_EQ(s.Desc().dwTextureStage, 0u); // not taken from the bytes after the record

    for (uint32_t callerSize : {0u, kOldSurfaceDescBytes}) {
        std::fill(buffer.begin(), buffer.end(), 0xCD);
        // Must follow the fill, which overwrites dwSize as well. A size of 0 is also accepted,
        // handed back unchanged, and still bounds the write to the older record.
        old->dwSize = callerSize;
        ASSERT_EQ(s.GetSurfaceDesc(reinterpret_cast<DDSURFACEDESC2*>(old)), 0);
        EXPECT_EQ(old->dwSize, callerSize);
        EXPECT_EQ(old->dwWidth, 8u);
        for (size_t i = kOldSurfaceDescBytes; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0xCD);
    }

    // A full-size surface asked with the older record's size writes no more than that.
    IDirectDrawStandardSurfaceImp7 full;
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwWidth = d.dwHeight = 4;
    full.Init(nullptr, &d);
    std::fill(buffer.begin(), buffer.end(), 0xCD);
    old->dwSize = kOldSurfaceDescBytes;
    full.GetSurfaceDesc(reinterpret_cast<DDSURFACEDESC2*>(old));
    for (size_t i = kOldSurfaceDescBytes; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0xCD);
}

TEST(DD7Surface, ColourKeysSelectTheirSlot)
{
    auto* s = makeSurface(4, 4);
    DDCOLORKEY k{7, 9}, out{};
    s->GetColorKey(DDCKEY_SRCBLT, &out); // never set: zero, logged
    EXPECT_EQ(out.dwColorSpaceLowValue, 0u);
    s->SetColorKey(DDCKEY_DESTBLT, &k);
    // Storing a key also raises its flag in the description.
    EXPECT_TRUE(s->Desc().dwFlags & DDSD_CKDESTBLT);
    s->GetColorKey(DDCKEY_DESTBLT, &out);
    EXPECT_EQ(out.dwColorSpaceHighValue, 9u);
    EXPECT_EQ(s->SetColorKey(0, &k), 0); // no slot: nothing stored
    s->Release();
}
