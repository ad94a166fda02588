/*
 * Runs the display. CDirectDraw wraps the DirectDraw objects and the primary surface, while static
 * members of CVideo hold the buffers, video modes, cursors and pixel format. CreateVideo must
 * succeed before SetMode, which builds the buffers and learns the 16-bit colour layout. After that
 * the picture is composed in the back buffer, and the full Update copies it to the front buffer,
 * adds the cursor and flips. ShutDown releases the buffers and cursors before the DirectDraw
 * objects.
 */
#include "ui/video.h"

#include "app/frame.h"
#include "engine/byte_io.h"
#include "engine/file.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "frontend/front_end_page_base.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/window_calls.h"
#include "script/saved_extras.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/palette.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Windows;

CVideo* gpVideo = nullptr;

CDirectDraw* CVideo::pDD = nullptr;
CImage* CVideo::pBackBuffer = nullptr;
CImage* CVideo::pFrontBuffer = nullptr;
CPalette* CVideo::pPalette = nullptr;
// 0 means 5-6-5 pixels, 1 means 5-5-5 and 2 means no usable layout, in which case TrueToHigh
// returns 0 and SaveScreen fails.
int CVideo::_RGBFormat = 2;
bool CVideo::Initialized = false;
CRect CVideo::FrontClipper;
ModeStruct* CVideo::VideoModes = nullptr;
int CVideo::NumOfModes = 0;
// Slot 0 holds the pixels saved from under the cursor; real cursors start at slot 1.
CImage* CVideo::Cursor[CVideo::kCursorSlots] = {};
int CVideo::Cursors = 0;
int CVideo::CurrentCursor = 0;

namespace {

// ShutDown leaves the palette pointer, pixel format, clipper, current cursor and transparent
// colour alone, so they are put back by hand.
const CResetRegistration kResetVideo(ResetStage::kObjects, "video front", [] {
    CVideo::ShutDown();
    delete gpVideo;
    gpVideo = nullptr;
    CVideo::pPalette = nullptr;
    CVideo::_RGBFormat = 2;
    CVideo::FrontClipper = CRect();
    CVideo::CurrentCursor = 0;
    CImageBase::Transparent16Bit = 0x3E0;
});

constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);
constexpr HRESULT kInvalidObject = HRESULT(0x88760082);
constexpr HRESULT kInvalidArg = HRESULT(0x80070057);
constexpr HRESULT kOutOfMemory = HRESULT(0x8007000E);

// Errors that trying again will not cure. The lock loops stop on these, restore the surface when
// it is lost, and simply repeat on other failures.
bool GivesUp(HRESULT result)
{
    return result == kInvalidObject || result == kInvalidArg || result == kOutOfMemory;
}

HRESULT CountMode(DDSURFACEDESC2*, void* context)
{
    ++*static_cast<int*>(context);
    // DirectDraw carries on enumerating while the callback returns 1; 0 would stop it.
    return 1;
}

struct ModeCopy {
    DDSURFACEDESC2* modes;
    int capacity;
    int count;
};

HRESULT CopyMode(DDSURFACEDESC2* description, void* context)
{
    auto* copy = static_cast<ModeCopy*>(context);
    // The modes are enumerated twice, and the second pass may report more than the first one
    // counted, so any excess is dropped.
    if (copy->count < copy->capacity)
        copy->modes[copy->count++] = *description;
    return 1;
}

// Orders by depth, then by area: 1024x768 at 16 bits comes before 640x480 at 32. The products are
// 64-bit because 65536 by 65536 would wrap to 0 in 32 bits.
int CompareModes(const ModeStruct& a, const ModeStruct& b)
{
    if (a.bpp != b.bpp)
        return a.bpp < b.bpp ? -1 : 1;
    const uint64_t areaA = uint64_t(a.width) * a.height, areaB = uint64_t(b.width) * b.height;
    return areaA < areaB ? -1 : areaA > areaB ? 1 : 0;
}

} // namespace

void CDirectX::ReportError(const char* file, int line, long code)
{
    mydebug("\nError Reported in %s (%d)", file, line);
    mydebug("DirectX: Unknown Error (%d)", int(code));
}

CDirectDraw::~CDirectDraw()
{
    ShutDown();
}

bool CDirectDraw::CreateObject()
{
    // Marked as drawn so that BlitCursor does nothing until the first Flip clears the flag.
    _bCursorDrawn = true;
    _pPrimary = nullptr;
    for (int attempt = 0; attempt < 20 && _pDD == nullptr; ++attempt) {
        void* out = nullptr;
        if (DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr) == DD_OK)
            _pDD = static_cast<IDirectDraw7*>(out);
    }
    if (_pDD == nullptr) {
        superdebug("Failed to create DirectDraw object! ");
        return false;
    }
    if (_pDD->SetCooperativeLevel(_hWnd, DDSCL_NORMAL) != DD_OK) {
        superdebug("Failed to set cooperative level! ");
        return false;
    }
    void* second = nullptr;
    if (_pDD->QueryInterface(IID_IDirectDraw2, &second) != DD_OK || second == nullptr) {
        superdebug("Failed to create DirectDraw2 object! ");
        return false;
    }
    _pDD2 = static_cast<IDirectDraw2*>(second);
    CreatePrimarySurface();

    // A filter with a surface of its own keeps the enumeration from making one per mode.
    DDSURFACEDESC2 filter{};
    filter.dwSize = sizeof filter;
    filter.lpSurface = &filter;
    int count = 0;
    _pDD2->EnumDisplayModes(0, &filter, &count, CountMode);
    delete[] _pModeDescs;
    _pModeDescs = new DDSURFACEDESC2[size_t(std::max(count, 1))]();
    ModeCopy copy{_pModeDescs, count, 0};
    _pDD2->EnumDisplayModes(0, &filter, &copy, CopyMode);
    _nNumOfModes = copy.count;
    superdebug(" DirectDraw object created ");
    return true;
}

// Exclusive full screen needs both the request and gWindowedMode off; otherwise the normal level
// is set. Success implies that _pDD2 is not null, which SetMode relies on.
bool CDirectDraw::SetLevel(bool fullScreen)
{
    const uint32_t level = fullScreen && !gWindowedMode
                               ? DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE
                               : DDSCL_NORMAL | DDSCL_NOWINDOWCHANGES;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (_pDD2 != nullptr && _pDD2->SetCooperativeLevel(_hWnd, level) == DD_OK)
            return true;
    }
    return false;
}

bool CDirectDraw::SetMode(int w, int h, int depth, bool fullScreen)
{
    if (!SetLevel(fullScreen))
        return false;
    // The primary surface belongs to the old mode, so it is released before the change and made
    // again after it.
    DeletePrimarySurface();
    if (fullScreen) {
        bool set = false;
        for (int attempt = 0; attempt < 20 && !set; ++attempt)
            set = _pDD2->SetDisplayMode(uint32_t(w), uint32_t(h), uint32_t(depth), 0, 0) == DD_OK;
        if (!set)
            return false;
    }
    CreatePrimarySurface();
    TickleQTSoundtrack();
    // The size comes from the surface as locked by CreatePrimarySurface, so it can differ from the
    // size asked for.
    _nWidth = int(_PrimaryDesc.dwWidth);
    _nHeight = int(_PrimaryDesc.dwHeight);
    _nBpp = depth;
    return true;
}

bool CDirectDraw::CreatePrimarySurface()
{
    if (_pDD2 == nullptr)
        return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    const HRESULT result = _pDD2->CreateSurface(&desc, &_pPrimary, nullptr);
    if (result != DD_OK || _pPrimary == nullptr) {
        _pPrimary = nullptr;
        ReportError(__FILE__, __LINE__, result);
        return false;
    }
    bool read = false;
    for (int attempt = 0; attempt < 10 && !read; ++attempt) {
        _PixelFormat = DDPIXELFORMAT{};
        _PixelFormat.dwSize = sizeof _PixelFormat;
        read = _pPrimary->GetPixelFormat(&_PixelFormat) == DD_OK;
    }
    // Locking and at once unlocking serves to fill _PrimaryDesc, from which SetMode and
    // MakeBuffers take the real width and height. The pixel format read just before supplies the
    // green mask for CVideo::SetMode.
    if (!read || !LockPrimarySurface()) {
        ReportError(__FILE__, __LINE__, -1);
        return false;
    }
    return UnlockPrimarySurface();
}

void CDirectDraw::DeletePrimarySurface()
{
    if (_pPrimary != nullptr)
        _pPrimary->Release();
    _pPrimary = nullptr;
}

bool CDirectDraw::LockPrimarySurface()
{
    if (_pPrimary == nullptr)
        return false;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        _PrimaryDesc = DDSURFACEDESC2{};
        _PrimaryDesc.dwSize = sizeof _PrimaryDesc;
        const HRESULT result =
            _pPrimary->Lock(nullptr, &_PrimaryDesc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
        if (result == DD_OK)
            return true;
        if (result == kSurfaceLost) {
            _pPrimary->Restore();
        } else if (GivesUp(result)) {
            ReportError(__FILE__, __LINE__, result);
            return false;
        }
    }
    return false;
}

bool CDirectDraw::UnlockPrimarySurface()
{
    return _pPrimary != nullptr && _pPrimary->Unlock(nullptr) == DD_OK;
}

bool CDirectDraw::Flip()
{
    HRESULT result = DDERR_EMULATION_FAILED;
    if (_pPrimary != nullptr)
        result = _pPrimary->Flip(nullptr, DDFLIP_WAIT);
    _bCursorDrawn = false;
    return result == DD_OK;
}

void CDirectDraw::ShutDown()
{
    delete[] _pModeDescs;
    _pModeDescs = nullptr;
    _nNumOfModes = 0;
    DeletePrimarySurface();
    if (_pDD2 != nullptr)
        _pDD2->Release();
    _pDD2 = nullptr;
    if (_pDD != nullptr)
        _pDD->Release();
    _pDD = nullptr;
}

// Plain offscreen surfaces not tied to system memory are tried in video memory first and fall back
// to system memory. The caps are changed in the caller's own description, so after a success it
// tells which kind was made. Other surfaces get one attempt as described.
IDirectDrawSurface* CDirectDraw::CreateSurface1(DDSURFACEDESC2* description)
{
    if (_pDD2 == nullptr || description == nullptr)
        return nullptr;
    IDirectDrawSurface* surface = nullptr;
    uint32_t& caps = description->ddsCaps.dwCaps;
    if ((caps & DDSCAPS_OFFSCREENPLAIN) && !(caps & DDSCAPS_SYSTEMMEMORY)) {
        caps |= DDSCAPS_VIDEOMEMORY;
        if (_pDD2->CreateSurface(description, &surface, nullptr) == DD_OK && surface != nullptr)
            return surface;
        caps = (caps & ~DDSCAPS_VIDEOMEMORY) | DDSCAPS_SYSTEMMEMORY;
    }
    surface = nullptr;
    const HRESULT result = _pDD2->CreateSurface(description, &surface, nullptr);
    if (result != DD_OK) {
        ReportError(__FILE__, __LINE__, result);
        return nullptr;
    }
    return surface;
}

bool CDirectDraw::SetColorKey(IDirectDrawSurface* surface)
{
    if (surface == nullptr)
        return false;
    if (CVideo::_RGBFormat == 2)
        AssertRelease("Grafix mode is NOT supported");
    // Both ends of the range are equal, so exactly one colour is transparent: the full green that
    // SetMode picked for the pixel layout.
    DDCOLORKEY key{CImageBase::Transparent16Bit, CImageBase::Transparent16Bit};
    if (surface->SetColorKey(DDCKEY_SRCBLT, &key) != DD_OK) {
        mydebug(" \nColor key failure!\n ");
        return false;
    }
    return true;
}

// Returns the address of the pixels, or null when the surface cannot be locked. The pitch is not
// passed on, and each success must be paired with UnlockSurface.
void* CDirectDraw::LockSurface(IDirectDrawSurface* surface)
{
    if (surface == nullptr)
        return nullptr;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        const HRESULT result =
            surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
        if (result == DD_OK)
            return desc.lpSurface;
        if (result == kSurfaceLost)
            surface->Restore();
        else if (GivesUp(result))
            return nullptr;
    }
    return nullptr;
}

bool CDirectDraw::UnlockSurface(IDirectDrawSurface* surface)
{
    return surface != nullptr && surface->Unlock(nullptr) == DD_OK;
}

int CDirectDraw::GetNumOfVideoModes()
{
    return _nNumOfModes;
}

void CDirectDraw::GetVideoModes(ModeStruct* modes)
{
    for (int i = 0; i < _nNumOfModes; ++i)
        modes[i] = {_pModeDescs[i].dwWidth, _pModeDescs[i].dwHeight,
                    _pModeDescs[i].ddpfPixelFormat.dwRGBBitCount};
}

// Writes out the modes of every depth before picking, so the array needs room for
// GetNumOfVideoModes entries, not just for the matches. Depths 8, 16, 8, 16 asked for 16 become
// 16, 16, 8, 8 and the answer is 2.
int CDirectDraw::GetVideoModes(ModeStruct* modes, int depth)
{
    GetVideoModes(modes);
    std::stable_partition(modes, modes + _nNumOfModes,
                          [depth](const ModeStruct& m) { return int(m.bpp) == depth; });
    return int(std::count_if(modes, modes + _nNumOfModes,
                             [depth](const ModeStruct& m) { return int(m.bpp) == depth; }));
}

void CDirectDraw::BlitCursor(CImage* cursor, CImage* saveUnder, bool)
{
    if (_bCursorDrawn || cursor == nullptr || cursor->_pSurface == nullptr || _pPrimary == nullptr)
        return;
    POINT at{};
    GetCursorPos(&at);
    int x = std::max<int>(at.x, 0), y = std::max<int>(at.y, 0);
    int w = cursor->_nWidth, h = cursor->_nHeight;
    // BltFast does not clip, so the cursor is cut at the screen edge: at x 1910 on a screen 1920
    // wide, a 32-pixel cursor is drawn 10 wide. Past the edge it shrinks to the last column, so
    // the width stays at least 1.
    if (x + w > _nWidth) {
        w = _nWidth - x;
        if (w < 1) {
            x = _nWidth - 1;
            w = 1;
        }
    }
    if (y + h > _nHeight) {
        h = _nHeight - y;
        if (h < 1) {
            y = _nHeight - 1;
            h = 1;
        }
    }
    _bCursorDrawn = true;
    if (saveUnder != nullptr && saveUnder->_pSurface != nullptr) {
        RECT under{x, y, x + w, y + h};
        saveUnder->_pSurface->BltFast(0, 0, _pPrimary, &under, DDBLTFAST_WAIT);
    }
    RECT r{0, 0, w, h};
    _pPrimary->BltFast(uint32_t(x), uint32_t(y), cursor->_pSurface, &r,
                       DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

CVideo::CVideo(int method)
{
    CreateVideo(method);
}

bool CVideo::CreateDirectDraw()
{
    delete pDD;
    pDD = new CDirectDraw;
    return pDD->CreateObject();
}

bool CVideo::CreateVideo(int method)
{
    for (CImage*& slot : Cursor)
        slot = nullptr;
    // Other methods leave pDD and Initialized as they were.
    if (method == 0)
        Initialized = CreateDirectDraw();
    pPalette = CPalette::FindPalette("pol.bmp");
    NumOfModes = pDD != nullptr ? pDD->GetNumOfVideoModes() : 0;
    delete[] VideoModes;
    VideoModes = new ModeStruct[size_t(std::max(NumOfModes, 1))]();
    QueryVideoModes(0);
    return Initialized;
}

void CVideo::QueryVideoModes(int depth)
{
    if (pDD == nullptr || VideoModes == nullptr)
        return;
    if (depth == 0) {
        pDD->GetVideoModes(VideoModes);
        NumOfModes = pDD->GetNumOfVideoModes();
    } else {
        // The matching modes stand at the front of VideoModes; the rest remain behind them,
        // outside NumOfModes and the sort.
        NumOfModes = pDD->GetVideoModes(VideoModes, depth);
    }
    std::stable_sort(
        VideoModes, VideoModes + NumOfModes,
        [](const ModeStruct& a, const ModeStruct& b) { return CompareModes(a, b) < 0; });
}

// The caller must have deleted the buffers to be replaced, as their pointers are simply
// overwritten. The front buffer is given the primary surface, so it is made after pDD->SetMode has
// created that surface. With back false the existing back buffer and its picture stay.
bool CVideo::MakeBuffers(int width, int height, int depth, int type, bool back)
{
    if (!pDD->SetMode(width, height, depth, true))
        return false;
    TickleQTSoundtrack();
    if (back)
        pBackBuffer = new CImage(width, height, depth, IMAGE_SYSTEM);
    TickleQTSoundtrack();
    (void)type;
    pFrontBuffer = new CImage(width, height, depth, IMAGE_SCREEN);
    pFrontBuffer->SetScreenSurface(pDD->_pPrimary, &pDD->_PrimaryDesc);
    FrontClipper = CRect(0, 0, int(pDD->_PrimaryDesc.dwWidth), int(pDD->_PrimaryDesc.dwHeight));
    superdebug("Mode Set.\n");
    return true;
}

bool CVideo::SetMode(int width, int height, int depth, int type)
{
    if (!Initialized) {
        superdebug("DD Is not initialized properly.\n");
        return false;
    }
    // The front buffer refers to the primary surface that pDD->SetMode releases, so it goes first.
    // If the mode cannot be set, both buffers stay null and Update returns without drawing.
    delete pBackBuffer;
    pBackBuffer = nullptr;
    delete pFrontBuffer;
    pFrontBuffer = nullptr;
    superdebug("Setting Mode.\n");
    TickleQTSoundtrack();
    // A mode the wrapper could not set is a failure the caller must hear of.
    if (!MakeBuffers(width, height, depth, type, true))
        return false;
    // A green mask of 0x7E0 covers six bits, which means 5-6-5; other masks are taken as 5-5-5.
    // Pure green becomes the transparent colour, and the palettes are recalculated once both
    // values are settled.
    if (pDD->_PixelFormat.dwGBitMask == 0x7E0) {
        _RGBFormat = 0;
        CImageBase::Transparent16Bit = 0x7E0;
    } else {
        _RGBFormat = 1;
        CImageBase::Transparent16Bit = 0x3E0;
    }
    superdebug("Palette Recalc Started.\n");
    CPalette::RecalcPalettes();
    superdebug("Palette Recalc Finished.\n");
    return true;
}

bool CVideo::SetModeFront(int width, int height, int depth, int type)
{
    if (!Initialized)
        return false;
    delete pFrontBuffer;
    pFrontBuffer = nullptr;
    if (!MakeBuffers(width, height, depth, type, false))
        return false;
    const uint32_t green = pDD->_PixelFormat.dwGBitMask;
    // Stricter than SetMode: a mask that fits neither layout marks the format unusable and fails.
    if (green != 0x7E0 && green != 0x3E0) {
        _RGBFormat = 2;
        return false;
    }
    _RGBFormat = green == 0x7E0 ? 0 : 1;
    CImageBase::Transparent16Bit = uint16_t(green);
    CPalette::RecalcPalettes();
    return true;
}

void CVideo::RestoreFront()
{
    if (pBackBuffer == nullptr)
        return;
    SetModeFront(pBackBuffer->_nWidth, pBackBuffer->_nHeight, 16, 0);
    // Starting again at 0 lets RegisterCursor refill the table, where it deletes the old image of
    // a slot before storing the new one.
    Cursors = 0;
    if (gpInterface != nullptr)
        gpInterface->InitCursors();
    CurrentCursor = gSelectCursor;
}

void CVideo::RestoreAll()
{
    CFrontEndPageBase::Destroy();
    if (pBackBuffer == nullptr)
        return;
    // The size is passed by value, so SetMode may delete the back buffer it was read from.
    SetMode(pBackBuffer->_nWidth, pBackBuffer->_nHeight, 16, 0);
    Cursors = 0;
    if (gpInterface != nullptr)
        gpInterface->InitCursors();
    CurrentCursor = gSelectCursor;
}

void CVideo::Update()
{
    if (!isActive || pBackBuffer == nullptr || pFrontBuffer == nullptr || pDD == nullptr)
        return;
    FrontClipper = CRect(0, 0, pBackBuffer->_nWidth, pBackBuffer->_nHeight);
    pBackBuffer->Draw(FrontClipper.left, FrontClipper.top,
                      CRect(0, 0, pBackBuffer->_nWidth, pBackBuffer->_nHeight), &FrontClipper,
                      pFrontBuffer, nullptr);
    // The cursor goes on after the picture, which would otherwise cover it, and before the flip.
    // Index 0 is skipped because it is the save-under slot.
    if (CurrentCursor > 0 && CurrentCursor < Cursors)
        pDD->BlitCursor(Cursor[CurrentCursor], Cursor[0], true);
    pDD->Flip();
}

// Copies one part of the back buffer to the same place in front, without drawing the cursor. The
// clip is a copy, so Draw cannot change the caller's rectangle through it.
void CVideo::Update(CRect* rect)
{
    if (!isActive || rect == nullptr || pBackBuffer == nullptr || pFrontBuffer == nullptr ||
        pDD == nullptr)
        return;
    FrontClipper = CRect(0, 0, pBackBuffer->_nWidth, pBackBuffer->_nHeight);
    TickleQTSoundtrack();
    CRect clip = *rect;
    pBackBuffer->Draw(rect->left, rect->top, *rect, &clip, pFrontBuffer, nullptr);
    pDD->Flip();
}

// Clamps each channel to 0 to 255, then drops low bits to fit. Red 255, green 128, blue 0 gives
// 0xFC00 in 5-6-5 (31, 32, 0) and 0x7E00 in 5-5-5 (31, 16, 0).
uint16_t CVideo::TrueToHigh(int r, int g, int b)
{
    if (_RGBFormat == 2)
        return 0;
    r = std::max(r, 0);
    g = std::max(g, 0);
    b = std::max(b, 0);
    const int r5 = r < 256 ? r >> 3 : 31, b5 = b < 256 ? b >> 3 : 31, g8 = g < 256 ? g : 255;
    if (_RGBFormat == 0)
        return uint16_t((r5 << 11) | ((g8 >> 2) << 5) | b5);
    return uint16_t((r5 << 10) | ((g8 >> 3) << 5) | b5);
}

int CVideo::RegisterCursor(const char* file)
{
    // The table has room for sixteen cursors besides the save-under slot.
    if (Cursors < 0 || Cursors >= kCursorSlots)
        return 0;
    delete Cursor[Cursors];
    Cursor[Cursors] = nullptr;
    // The first registration also fills slot 0 from the same file, so the save-under image matches
    // that cursor's size. The first cursor therefore gets index 1 and the second 2, which leaves 0
    // free to mean that the table is full.
    if (Cursors == 0) {
        Cursor[0] = new CImage(file, IMAGE_VIDEO);
        Cursors = 1;
        delete Cursor[1];
        Cursor[1] = nullptr;
    }
    Cursor[Cursors] = new CImage(file, IMAGE_VIDEO);
    if (pDD != nullptr)
        pDD->SetColorKey(Cursor[Cursors]->_pSurface);
    return Cursors++;
}

void CVideo::RemoveCursors()
{
    for (CImage*& slot : Cursor) {
        delete slot;
        slot = nullptr;
    }
    Cursors = 0;
}

void CVideo::SetPalette(const char* name)
{
    pPalette = CPalette::FindPalette(name);
}

void CVideo::SetWindowRect(CRect* rect)
{
    if (rect != nullptr)
        FrontClipper = CRect(0, 0, rect->right - rect->left, rect->bottom - rect->top);
}

int CVideo::GetBackBufferWidth()
{
    return pBackBuffer != nullptr ? pBackBuffer->_nWidth : 0;
}
int CVideo::GetBackBufferHeight()
{
    return pBackBuffer != nullptr ? pBackBuffer->_nHeight : 0;
}
int CVideo::GetBackBufferPitch()
{
    return pBackBuffer != nullptr ? pBackBuffer->_nPitch : 0;
}

bool CVideo::SaveScreen(const char*)
{
    if (pBackBuffer == nullptr)
        return false;
    char name[64];
    // Counts up until a name cannot be opened for reading, so an earlier shot that opens is not
    // overwritten.
    for (int n = 0;; ++n) {
        std::snprintf(name, sizeof name, "ScreenSave%d.bmp", n);
        FILE* existing = fopen_fixed(name, "rb");
        if (existing == nullptr)
            break;
        std::fclose(existing);
    }
    const int w = pBackBuffer->_nWidth, h = pBackBuffer->_nHeight;
    // Written aside and renamed into place: a shot that fails leaves no half a file.
    CAtomicFile out(name);
    if (!out.IsOpen())
        return false;
    uint8_t header[kBitmapHeadersSize] = {};
    CByteWriter fields(header, sizeof header);
    fields.U16(kBitmapType);
    fields.U32(uint32_t(54 + w * h * 3));
    fields.U32(0);
    fields.U32(54);
    fields.U32(40);
    fields.I32(w);
    // A positive height means the rows are stored from the bottom up, which is why the loop below
    // starts at h - 1. The pixels begin at 54, after 14 bytes of file header and 40 of picture
    // header.
    fields.I32(h);
    fields.U16(1);
    fields.U16(24);
    for (uint32_t value : {0u, 0u, 2834u, 2834u, 0u, 0u})
        fields.U32(value);
    bool ok = out.Write(header, kBitmapHeadersSize);
    const unsigned char* pixels = pBackBuffer->Lock();
    if (_RGBFormat == 2 || pixels == nullptr) {
        pBackBuffer->Unlock();
        return false;
    }
    // Rows are read at the buffer's own pitch, which may be wider than the picture.
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = h - 1; y >= 0 && ok; --y) {
        for (int x = 0; x < w; ++x) {
            uint16_t p;
            std::memcpy(&p, pixels + size_t(y) * size_t(pBackBuffer->_nPitch) + size_t(x) * 2, 2);
            uint8_t* bgr = row.data() + size_t(x) * 3;
            // BMP stores blue first. Channels are shifted back to eight bits with zeros below, so
            // full red 31 becomes 248.
            bgr[0] = uint8_t((p & 0x1F) << 3);
            if (_RGBFormat == 0) {
                bgr[1] = uint8_t(((p >> 5) & 0x3F) << 2);
                bgr[2] = uint8_t(((p >> 11) & 0x1F) << 3);
            } else {
                bgr[1] = uint8_t(((p >> 5) & 0x1F) << 3);
                bgr[2] = uint8_t(((p >> 10) & 0x1F) << 3);
            }
        }
        ok = out.Write(row.data(), row.size());
    }
    pBackBuffer->Unlock();
    return ok && out.Commit();
}

// Buffers and cursors go before pDD, since the front buffer uses its primary surface. Pointers are
// nulled after their delete, so a second call, such as the reset after an ordinary shutdown, finds
// nothing to free.
void CVideo::ShutDown()
{
    delete[] VideoModes;
    VideoModes = nullptr;
    NumOfModes = 0;
    delete pBackBuffer;
    pBackBuffer = nullptr;
    delete pFrontBuffer;
    pFrontBuffer = nullptr;
    RemoveCursors();
    if (pDD != nullptr)
        pDD->ShutDown();
    delete pDD;
    pDD = nullptr;
    Initialized = false;
}
