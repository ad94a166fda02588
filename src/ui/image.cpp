/*
 * Loads bitmap files into DirectDraw surfaces, makes blank ones, and copies pixels between them
 * with clipping, shrinking, a transparent key colour, palette lookup and wrap-around scrolling. A
 * load goes from Init through Create to one of the surface makers, with a placeholder picture when
 * that fails. A draw clips first and then picks a copy routine by the storage type and pixel size
 * of both images. Pixels are reachable only between Lock and Unlock, and locks do not nest, so the
 * copy routines mostly go through PixelLock, which leaves a caller's lock standing. The key colour
 * and the blending tables are shared by all images.
 */
#include "ui/image.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "platform/shell/simple_sound.h"
#include "script/saved_extras.h"
#include "ui/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace Windows;

// Pure green with 5 bits a channel. Clear writes this value, and PixelCopy and IsPixelTransparent
// compare against it.
uint16_t CImageBase::Transparent16Bit = 0x3E0;
// The three tables are indexed as first level * 32 + second level and hold zeros until InitAlpha
// has run.
uint8_t CImageBase::_Multiplytab[32 * 32];
uint8_t CImageBase::_Transtab[32 * 32];
uint8_t CImageBase::_Alphatab[32 * 32];

namespace {

constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);
constexpr HRESULT kInvalidObject = HRESULT(0x88760082);
constexpr HRESULT kInvalidArg = HRESULT(0x80070057);
constexpr HRESULT kOutOfMemory = HRESULT(0x8007000E);

// The % of C++ keeps the sign of the left side, so a negative rest needs one more size: -3 in a
// ring of 10 gives 7. An empty ring gives 0 instead of dividing by zero.
int Wrap(int v, int size)
{
    if (size <= 0)
        return 0;
    v %= size;
    return v < 0 ? v + size : v;
}

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays.
int RoundUp8(int n)
{
    return (n + 7) / 8 * 8;
}

// Locks an image for one operation and lets go only of a lock it took itself.
class PixelLock {
public:
    explicit PixelLock(CImageBase* image) : image_(image)
    {
        // Must be read before the Lock below, which sets the count to 1. When an image is copied
        // onto itself, the second PixelLock sees the first one's lock here and leaves the
        // unlocking to it.
        held_ = image != nullptr && image->_nLockCount == 1;
        pixels_ = image != nullptr ? image->Lock() : nullptr;
    }
    ~PixelLock()
    {
        // After a failed Lock the count is still 0, so this does nothing.
        if (image_ != nullptr && !held_)
            image_->Unlock();
    }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;
    unsigned char* get() const { return pixels_; }

private:
    CImageBase* image_;
    bool held_ = false;
    unsigned char* pixels_ = nullptr;
};

} // namespace

// Owns the table, its entries and their code arrays. Entries may be null, so a partly filled table
// can be destroyed too.
CRLEData::~CRLEData()
{
    if (table != nullptr) {
        for (int i = 0; i < frames; ++i) {
            if (table[i] != nullptr)
                delete[] table[i]->codes;
            delete table[i];
        }
    }
    delete[] table;
}

CImageBase::CImageBase(const char* file, int type, bool encoded)
{
    _bEncoded = encoded;
    Init(file, type);
}

// The result of MakeBlank is not passed on: without a surface the image still reports the size
// asked for.
CImageBase::CImageBase(int width, int height, int bpp, int type)
{
    SetName("sized image");
    _pPalette = pPalette;
    MakeBlank(width, height, bpp, type);
}

CImageBase::~CImageBase()
{
    delete _pRLE;
    _pRLE = nullptr;
    ReleaseSurface();
}

void CImageBase::SetName(const char* name)
{
    // Longer names are cut to the field.
    CopyText(_szName, name);
}

// Lets go of the surface, but calls Release only on one the image owns: the screen's and the
// primary surface belong elsewhere and just have their pointer dropped. Unlocking comes first
// because it needs the surface.
void CImageBase::ReleaseSurface()
{
    Unlock();
    if (_pSurface != nullptr && _nImageType != IMAGE_SCREEN &&
        (pDD == nullptr || _pSurface != pDD->_pPrimary))
        _pSurface->Release();
    _pSurface = nullptr;
}

// Tries the file, then the placeholder under the same type. After a failure the image carries the
// placeholder's name, so the name tells what is really shown.
void CImageBase::Init(const char* file, int type)
{
    TickleQTSoundtrack();
    SetName(file);
    _nScrollX = _nScrollY = 0;
    _nPaletteVariant = 0;
    _pPalette = pPalette;
    if (!Create(file, type)) {
        // Without a display nothing loads; with one, a picture that did not is the data's.
        if (pDD != nullptr)
            superdebug("picture %s not loaded: the placeholder is drawn\n", file);
        Create("gfx\\dummy.bmp", type);
        mydebug(" \nCImageBase FAILED to created surface %s \n", file);
        SetName("gfx\\dummy.bmp");
    }
}

// A video picture that cannot be made falls back to system memory, so the resulting _nImageType
// may differ from the type asked for. A screen image gets no surface here; SetScreenSurface
// supplies it.
bool CImageBase::Create(const char* file, int type)
{
    switch (type) {
    case IMAGE_SYSTEM:
        return CreateSystemType(file);
    case IMAGE_SCREEN:
        _nImageType = IMAGE_SCREEN;
        return true;
    case IMAGE_VIDEO:
        return CreateVideoType(file) || CreateSystemType(file);
    default:
        return true;
    }
}

// Loads into system memory, as 16-bit pixels for files of 16 bits or more and as 8-bit palette
// indices for the rest. The return value is false, and the size zero, if there is no display, the
// file is unreadable or the pixels do not fit the surface.
bool CImageBase::CreateSystemType(const char* file)
{
    _nWidth = _nHeight = _nPitch = 0;
    if (pDD == nullptr)
        return false;
    CFile in(file);
    BitmapInfoHeader info;
    if (in.ErrorFlag() || !GetBitmapInfo(&in, &info))
        return false;
    TickleQTSoundtrack();
    const bool wide = info.bitCount >= 16;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = uint32_t(info.width);
    desc.dwHeight = uint32_t(info.height);
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    // A 16-bit file needs two bytes a pixel as much as a 24-bit one.
    desc.ddpfPixelFormat.dwRGBBitCount = wide ? 16 : 8;
    _nBytesPerPixel = wide ? 2 : 1;
    _nBitsPerPixel = _nBytesPerPixel * 8;
    // Only a first value, since Lock replaces it with the surface's own pitch. A 24-bit file 101
    // wide needs 202 bytes a row, rounded to 208.
    _nPitch = RoundUp8(info.width * _nBytesPerPixel);
    ReleaseSurface();
    _pSurface = pDD->CreateSurface1(&desc);
    if (_pSurface == nullptr)
        return false;
    // Set only after the old surface is gone, because ReleaseSurface judges by the type whether
    // that one was owned.
    _nImageType = IMAGE_SYSTEM;
    unsigned char* pixels = Lock();
    // The pitch tested here is the one Lock has just reported; a row longer than it would run into
    // the next.
    bool ok = pixels != nullptr && _nPitch >= info.width * _nBytesPerPixel &&
              Load(&in, pixels, _nPitch, size_t(_nPitch) * size_t(info.height));
    Unlock();
    if (!ok) {
        ReleaseSurface();
        _nWidth = _nHeight = 0;
        return false;
    }
    // Needs the loaded pixels and the bit depth set above. The answer lets PixelCopy move whole
    // rows of pictures without key pixels.
    _bHasTransparency = ScanTransparency();
    TickleQTSoundtrack();
    return true;
}

// No pixel format is requested, so the surface takes the display's. Files under 16 bits are
// refused, which sends palette pictures to CreateSystemType by way of Create.
bool CImageBase::CreateVideoType(const char* file)
{
    if (pDD == nullptr)
        return false;
    CFile in(file);
    BitmapInfoHeader info;
    if (in.ErrorFlag() || !GetBitmapInfo(&in, &info) || info.bitCount < 16)
        return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = uint32_t(info.width);
    desc.dwHeight = uint32_t(info.height);
    ReleaseSurface();
    _pSurface = pDD->CreateSurface1(&desc);
    if (_pSurface == nullptr)
        return false;
    // Locked through the display object, so _nLockCount and _pPixels are not touched, and the
    // matching unlock below must go the same way.
    auto* pixels = static_cast<unsigned char*>(pDD->LockSurface(_pSurface));
    if (pixels == nullptr) {
        ReleaseSurface();
        return false;
    }
    // The lock returned only an address; the row length has to be asked of the surface.
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    _pSurface->GetSurfaceDesc(&locked);
    const int pitch = locked.lPitch;
    const bool ok =
        pitch >= info.width * 2 && Load(&in, pixels, pitch, size_t(pitch) * size_t(info.height));
    pDD->UnlockSurface(_pSurface);
    if (!ok) {
        ReleaseSurface();
        _nWidth = _nHeight = 0;
        return false;
    }
    // Pitch and type are recorded only on success, so a failed attempt leaves them for the
    // fallback to set.
    _nPitch = pitch;
    _nImageType = IMAGE_VIDEO;
    return true;
}

// Fills in the fields first and then makes a zeroed surface for the types that have one. The size
// stays set even when the surface fails, so false means an image with dimensions but no surface of
// its own, except that a video image tries the placeholder.
bool CImageBase::MakeBlank(int width, int height, int bpp, int type)
{
    _nWidth = width;
    _nHeight = height;
    _nBitsPerPixel = bpp;
    _nBytesPerPixel = bpp / 8;
    // 8 bits give 256 colours and 16 give 65536; the bounds keep the shift within an int.
    _nColorsUsed = bpp > 0 && bpp < 31 ? 1 << bpp : 0;
    _nOpacity = 31;
    _nScale = 0;
    _nScrollX = _nScrollY = 0;
    _nImageType = type;
    if (type == IMAGE_SCREEN)
        return true;
    if (type != IMAGE_VIDEO && type != IMAGE_SYSTEM && type != IMAGE_LOCKED_VIDEO)
        return true;
    // Other depths and sizes out of range never reach DirectDraw.
    const bool sane = (bpp == 8 || bpp == 16) && width > 0 && height > 0 &&
                      width <= kBitmapMaxSide && height <= kBitmapMaxSide;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwHeight = uint32_t(height);
    if (type == IMAGE_SYSTEM) {
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = uint32_t(bpp);
        // Two bytes of a 16-bit pixel hold two 8-bit ones; an odd width needs one more.
        desc.dwWidth = uint32_t(bpp == 8 ? (width + 1) / 2 : width);
    } else {
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        desc.dwWidth = uint32_t(width);
    }
    _pSurface = sane && pDD != nullptr ? pDD->CreateSurface1(&desc) : nullptr;
    if (_pSurface != nullptr) {
        if (unsigned char* pixels = Lock()) {
            // Row by row, since the pitch may be wider than the pixels. Zero is clear in an 8-bit
            // picture but black in a 16-bit one, which needs Clear to become see-through.
            for (int y = 0; y < height; ++y)
                std::memset(pixels + size_t(y) * size_t(_nPitch), 0,
                            size_t(width) * size_t(_nBytesPerPixel));
        }
        Unlock();
        return true;
    }
    if (type == IMAGE_VIDEO) {
        CreateSystemType("gfx\\dummy.bmp");
        mydebug(" \nCImageBase FAILED to created sized surface \n");
        SetName("gfx\\dummy.bmp");
    }
    return false;
}

// Returns the address of the first pixel, or null on failure, and refreshes _nPitch. A second call
// while locked returns the same address without counting, so one Unlock ends both.
unsigned char* CImageBase::Lock()
{
    if (_nLockCount == 1)
        return _pPixels;
    if (_pSurface == nullptr)
        return _pPixels;
    // Every other failure is tried again, but not for ever.
    for (int attempt = 0; attempt < CDirectDraw::kLockAttempts; ++attempt) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        const HRESULT result = _pSurface->Lock(nullptr, &desc, 0, nullptr);
        if (result == DD_OK && desc.lpSurface != nullptr) {
            _pPixels = static_cast<unsigned char*>(desc.lpSurface);
            _nPitch = desc.lPitch;
            _nLockCount = 1;
            return _pPixels;
        }
        // Success without an address is of no use, so the lock is undone before the next attempt.
        if (result == DD_OK)
            _pSurface->Unlock(nullptr);
        // A lost surface gets its memory back through Restore and is tried again; its former
        // contents are not reloaded here. The errors in the next branch would not change on a
        // retry and end the loop at once.
        if (result == kSurfaceLost)
            _pSurface->Restore();
        else if (result == kInvalidObject || result == kInvalidArg || result == kOutOfMemory)
            return nullptr;
    }
    return nullptr;
}

// The point is not checked against the size. With 2 bytes a pixel and a pitch of 208, point (3, 2)
// lies 2 * 208 + 3 * 2 = 422 bytes in.
unsigned char* CImageBase::Lock(int x, int y)
{
    unsigned char* pixels = Lock();
    return pixels == nullptr ? nullptr
                             : pixels + ptrdiff_t(y) * _nPitch + ptrdiff_t(x) * _nBytesPerPixel;
}

// Does nothing on an unlocked image, so it may be called freely. The address is forgotten because
// surface memory is valid only while locked.
void CImageBase::Unlock()
{
    if (_nLockCount == 0)
        return;
    if (_pSurface != nullptr) {
        _pSurface->Unlock(nullptr);
        _pPixels = nullptr;
    }
    _nLockCount = 0;
}

// A second way to lock, tracked by _bSurfaceLocked and apart from _nLockCount; it must be paired
// with UnlockImageSurface.
void* CImageBase::LockImageSurface()
{
    if (_pSurface == nullptr || pDD == nullptr)
        return nullptr;
    void* pixels = pDD->LockSurface(_pSurface);
    _bSurfaceLocked = pixels != nullptr;
    return pixels;
}

void CImageBase::UnlockImageSurface()
{
    if (_bSurfaceLocked && pDD != nullptr)
        pDD->UnlockSurface(_pSurface);
    _bSurfaceLocked = false;
}

// The surface is borrowed: the screen type set below keeps ReleaseSurface from releasing it.
void CImageBase::SetScreenSurface(IDirectDrawSurface* surface, DDSURFACEDESC2* desc)
{
    _pSurface = surface;
    if (desc != nullptr)
        _nPitch = desc->lPitch;
    _nImageType = IMAGE_SCREEN;
}

// Cuts the source rectangle to what lands inside the clip and moves the target point along. The
// point and the clip are in target pixels, the source in its own, and one target pixel spans 1 <<
// _nScale source pixels. At scale 1, with x -10, clip left 0 and source 0 to 100, the source
// starts at 20 and x becomes 0. Returns false when nothing is left.
bool CImageBase::ClipImage(int* x, int* y, CRect* src, CRect* clip) const
{
    const int s = _nScale;
    const int x0 = *x, y0 = *y, left0 = src->left, top0 = src->top;
    if (*x < clip->left) {
        src->left += (clip->left - *x) << s;
        *x = clip->left;
    }
    if (*y < clip->top) {
        src->top += (clip->top - *y) << s;
        *y = clip->top;
    }
    // Uses the values saved at the top, as the left cut may have moved both. In the example above
    // the right edge is -10 + 50 = 40.
    const int right = x0 + ((src->right - left0) >> s);
    if (right > clip->right)
        src->right -= (right - clip->right) << s;
    const int bottom = y0 + ((src->bottom - top0) >> s);
    if (bottom > clip->bottom)
        src->bottom -= (bottom - clip->bottom) << s;
    return src->left < src->right && src->top < src->bottom;
}

bool CImageBase::Draw(int x, int y, CImage* dest)
{
    return Draw(x, y, CRect(0, 0, _nWidth, _nHeight), nullptr, dest, nullptr);
}

// Returns false if the arguments are unusable, the clip leaves nothing or the target area is
// already covered. True does not promise pixels: a pair of image types with no copy routine also
// ends in true.
bool CImageBase::Draw(int x, int y, CRect src, CRect* clip, CImage* dest, CRect* covered)
{
    if (dest == nullptr || _nScale < 0 || _nScale > 30)
        return false;
    // DrawRLE is given the point as asked, before it is rounded to even and clipped.
    const int unroundedX = x, unroundedY = y;
    x &= ~1;
    src.left &= ~1;
    src.right &= ~1;
    CRect area(0, 0, dest->_nWidth, dest->_nHeight);
    if (clip != nullptr) {
        // This rounds the caller's own rectangle, which keeps the even edges after the call.
        clip->left &= ~1;
        clip->right &= ~1;
        area = *clip;
    }
    if (!ClipImage(&x, &y, &src, &area))
        return false;
    const int s = _nScale;
    if (covered != nullptr) {
        // Nothing is drawn if the whole target area lies inside the covered rectangle; a partial
        // overlap is drawn in full.
        const int r = x + ((src.right - src.left) >> s), b = y + ((src.bottom - src.top) >> s);
        if (x >= covered->left && y >= covered->top && r <= covered->right && b <= covered->bottom)
            return false;
    }
    if (_pRLE != nullptr) {
        const int fw = _pRLE->frameWidth;
        // Frames lie side by side, so the left edge tells which one is meant: 130 with frames 64
        // wide is frame 2, and taking off 128 leaves column 2 within it.
        const int frame = fw > 0 ? src.left / fw : -1;
        if (frame < 0 || frame >= _pRLE->frames)
            return true; // no such frame: nothing to draw
        src.left -= frame * fw;
        src.right -= frame * fw;
        _pRLE->currentFrame = int16_t(frame);
        DrawRLE(dest, unroundedX, unroundedY, src);
        return true;
    }
    // The destination may be a ring: the point is wrapped fully into it.
    x = Wrap(x + dest->_nScrollX, dest->_nWidth);
    y = Wrap(y + dest->_nScrollY, dest->_nHeight);
    switch (_nImageType) {
    case IMAGE_SYSTEM:
        if (dest->_nImageType == IMAGE_SYSTEM) {
            if (_nBytesPerPixel == 2 && dest->_nBytesPerPixel == 2)
                PixelCopy(x, y, src, dest);
            else if (_nBytesPerPixel == 1 && dest->_nBytesPerPixel == 2 && s <= 4)
                PaletteCopy(x, y, src, dest);
        } else if (dest->_nImageType == IMAGE_SCREEN) {
            BlitToScreen(dest, &src, &area);
        }
        break;
    case IMAGE_VIDEO:
        if ((dest->_nImageType == IMAGE_VIDEO || dest->_nImageType == IMAGE_SYSTEM ||
             dest->_nImageType == IMAGE_SCREEN) &&
            dest->_pSurface != nullptr && _pSurface != nullptr) {
            // The blit locks both surfaces itself.
            Unlock();
            dest->Unlock();
            RECT r{src.left, src.top, src.right, src.bottom};
            dest->_pSurface->BltFast(uint32_t(x), uint32_t(y), _pSurface, &r,
                                     DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        }
        break;
    case IMAGE_LOCKED_VIDEO:
        // Only a test that the surface can be locked; it is released again at once because
        // PixelCopy takes its own lock.
        if (_pSurface != nullptr && LockImageSurface() != nullptr) {
            UnlockImageSurface();
            PixelCopy(x, y, src, dest);
        }
        break;
    default:
        break;
    }
    return true;
}

// Copies 16-bit pixels and skips the key colour where needed. The source is cut to the picture and
// the size to the target's edges, so unlike PaletteCopy this does not wrap round a ring.
void CImageBase::PixelCopy(int x, int y, const CRect& source, CImage* dest)
{
    const int s = _nScale;
    int left = source.left & ~1, right = source.right & ~1, top = source.top,
        bottom = source.bottom;
    x &= ~1;
    // Never outside the source.
    if (left < 0) {
        // The target moves by what was cut from the source, counted in target pixels.
        x += (-left) >> s;
        left = 0;
    }
    if (top < 0) {
        y += (-top) >> s;
        top = 0;
    }
    right = std::min(right, _nWidth);
    bottom = std::min(bottom, _nHeight);
    if (right <= left || bottom <= top || x < 0 || y < 0)
        return;
    // From here the size is in target pixels: 100 source columns at scale 1 make 50.
    int width = (right - left) >> s, height = (bottom - top) >> s;
    width = std::min(width, dest->_nWidth - x);
    height = std::min(height, dest->_nHeight - y);
    if (width <= 0 || height <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    const uint16_t key = Transparent16Bit;
    // Shrinking needs the loop that steps over source pixels, and that loop tests the key, so a
    // scaled picture is treated as keyed in any case.
    const bool keyed = _bHasTransparency || s > 0;
    for (int j = 0; j < height; ++j) {
        const unsigned char* srow =
            sp + size_t(top + (j << s)) * size_t(_nPitch) + size_t(left) * 2;
        unsigned char* drow = dp + size_t(y + j) * size_t(dest->_nPitch) + size_t(x) * 2;
        if (!keyed) {
            // The source and target may be the same image with overlapping rows, which memcpy does
            // not allow.
            std::memmove(drow, srow, size_t(width) * 2);
            continue;
        }
        // Compared as integers, since the rows may belong to different surfaces and ordering
        // unrelated pointers is not defined. The fast loop below writes every target pixel back,
        // so it must not run on overlapping rows.
        const auto from = reinterpret_cast<uintptr_t>(srow), to = reinterpret_cast<uintptr_t>(drow);
        if (s == 0 && (from + size_t(width) * 2 <= to || to + size_t(width) * 2 <= from)) {
            // Rows apart, every pixel its own: a select the compiler turns into vector code.
            const auto* from16 = reinterpret_cast<const uint16_t*>(srow);
            auto* to16 = reinterpret_cast<uint16_t*>(drow);
            for (int i = 0; i < width; ++i) {
                const uint16_t p = from16[i];
                to16[i] = p != key ? p : to16[i];
            }
            continue;
        }
        // Shrunk or overlapping rows go pixel by pixel; at scale 1, target pixel i takes source
        // pixel 2 * i.
        for (int i = 0; i < width; ++i) {
            uint16_t p;
            std::memcpy(&p, srow + (size_t(i) << s) * 2, 2);
            if (p != key)
                std::memcpy(drow + size_t(i) * 2, &p, 2);
        }
    }
}

// Draws 8-bit pixels onto a 16-bit target: 0 leaves the target alone, 1 darkens it to half as a
// shadow, and other values are looked up in the palette table of the current variant. The target
// is a ring, and x and y must already lie inside it, as Draw makes sure with Wrap.
void CImageBase::PaletteCopy(int x, int y, const CRect& source, CImage* dest)
{
    const int s = _nScale;
    const int step = 2 << s;
    int left = source.left & ~1, top = source.top, bottom = source.bottom;
    int width = source.right - left;
    if (left < 0 || top < 0)
        return;
    width = std::min(width, _nWidth - left);
    bottom = std::min(bottom, _nHeight);
    // Cuts the width to whole steps: at scale 1 the step is 4, so 103 becomes 100. Areas smaller
    // than one step are not drawn.
    width -= width % step;
    const int height = bottom - top;
    if (width < step || height < step || _pPalette == nullptr)
        return;
    const int dw = dest->_nWidth, dh = dest->_nHeight;
    if (dw <= 0 || dh <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    const uint32_t* table = _pPalette->Table(_nPaletteVariant);
    // Halving by a shift pushes the lowest bit of one channel into the top of the next, and the
    // mask removes it. With 5-6-5 pixels, white 0xFFFF shifts to 0x7FFF and ends as 0x7BEF; the
    // other mask does the same for 5-5-5.
    const uint16_t shadow = _RGBFormat == 0 ? 0x7BEF : 0x3DEF;
    const int rows = height >> s, cols = width >> s;
    for (int j = 0; j < rows; ++j) {
        const unsigned char* srow = sp + size_t(top + (j << s)) * size_t(_nPitch) + size_t(left);
        auto* drow = reinterpret_cast<uint16_t*>(dp + size_t((y + j) % dh) * size_t(dest->_nPitch));
        if (s == 0 && x >= 0 && x + cols <= dw) {
            // The common case, a row that neither wraps nor skips: no checks per pixel.
            uint16_t* d = drow + x;
            auto put = [&](int k) {
                const unsigned char v = srow[k];
                if (v > 1)
                    d[k] = uint16_t(table[v]);
                else if (v == 1)
                    d[k] = uint16_t((d[k] >> 1) & shadow);
            };
            int k = 0;
            // Eight clear pixels at a time are passed over at once.
            for (; k + 8 <= cols; k += 8) {
                uint64_t eight;
                std::memcpy(&eight, srow + k, 8);
                if (eight != 0)
                    for (int i = k; i < k + 8; ++i)
                        put(i);
            }
            for (; k < cols; ++k)
                put(k);
            continue;
        }
        // Rows that cross the right edge go on at the left: with a target 640 wide, x 630 and 20
        // columns, the pixels fill 630 to 639 and then 0 to 9.
        int dc = x;
        for (int k = 0; k < cols; ++k) {
            const unsigned char v = srow[size_t(k) << s];
            if (v == 1)
                drow[dc] = uint16_t((drow[dc] >> 1) & shadow);
            else if (v != 0)
                drow[dc] = uint16_t(table[v]);
            if (++dc == dw)
                dc = 0;
        }
    }
}

// Copies rows as they are, with no key colour and no shrinking, for a screen of two bytes a pixel.
void CImageBase::BlitToScreen(CImage* dest, CRect* source, CRect* clip)
{
    if (dest == nullptr || dest->_nImageType != IMAGE_SCREEN || pDD == nullptr ||
        dest->_pSurface == nullptr)
        return;
    int left = std::max(source->left, 0), top = std::max(source->top, 0);
    const int right = std::min(source->right, _nWidth), bottom = std::min(source->bottom, _nHeight);
    // Whatever is cut off the source's left or top moves the target by the same amount.
    const int dx = clip->left + (left - source->left), dy = clip->top + (top - source->top);
    if (dx < 0 || dy < 0)
        return;
    const int cols = std::min(right - left, dest->_nWidth - dx);
    const int rows = std::min(bottom - top, dest->_nHeight - dy);
    if (cols <= 0 || rows <= 0)
        return;
    auto* dp = static_cast<unsigned char*>(pDD->LockSurface(dest->_pSurface));
    if (dp == nullptr)
        return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    dest->_pSurface->GetSurfaceDesc(&desc);
    const int dpitch = desc.lPitch > 0 ? desc.lPitch : dest->_nPitch;
    const int bytes = _nBytesPerPixel;
    // The surface may be lower than the screen image claims, so its own height is the final limit.
    const int screenRows = std::min(rows, int(desc.dwHeight) - dy);
    if (unsigned char* sp = Lock()) {
        for (int j = 0; j < screenRows; ++j)
            std::memcpy(dp + size_t(dy + j) * size_t(dpitch) + size_t(dx) * 2,
                        sp + size_t(top + j) * size_t(_nPitch) + size_t(left) * size_t(bytes),
                        size_t(std::min(cols * bytes, (int(desc.dwWidth) - dx) * 2)));
    }
    // No PixelLock is used here: the image ends up unlocked even if it was locked before the call.
    Unlock();
    pDD->UnlockSurface(dest->_pSurface);
}

// Copies the image as a ring whose top left corner is the given column and row, the counterpart of
// the wrapping that Draw does when it writes into one. Both images must have the same pixel size,
// and the target is cut at its right and bottom edges.
void CImageBase::BlitScroll(int x, int y, int column, int row, CImage* dest)
{
    if (dest == nullptr || _nBytesPerPixel != dest->_nBytesPerPixel || x < 0 || y < 0 ||
        _nWidth <= 0 || _nHeight <= 0)
        return;
    column = Wrap(column, _nWidth);
    row = Wrap(row, _nHeight);
    const int bytes = _nBytesPerPixel;
    const int rows = std::min(_nHeight, dest->_nHeight - y);
    const int avail = (dest->_nWidth - x) * bytes;
    if (rows <= 0 || avail <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    // Each row is copied in two pieces. With 100 columns of two bytes and a start at column 30,
    // the tail is 140 bytes from column 30 on and the head the 60 bytes before it. When the target
    // has less room, the tail is served first.
    const int tail = (_nWidth - column) * bytes, head = column * bytes;
    for (int j = 0; j < rows; ++j) {
        const unsigned char* srow = sp + size_t((row + j) % _nHeight) * size_t(_nPitch);
        unsigned char* drow =
            dp + size_t(y + j) * size_t(dest->_nPitch) + size_t(x) * size_t(bytes);
        const int first = std::min(tail, avail);
        std::memcpy(drow, srow + head, size_t(first));
        const int second = std::min(head, avail - first);
        if (second > 0)
            std::memcpy(drow + first, srow, size_t(second));
    }
}

void CImageBase::SetScrollOffset(int x, int y)
{
    // Once on each axis, as the ring's owners expect.
    if (x < 0)
        x += _nWidth;
    else if (x >= _nWidth)
        x -= _nWidth;
    if (y < 0)
        y += _nHeight;
    else if (y >= _nHeight)
        y -= _nHeight;
    // An offset more than one whole size outside stays out of range here; Draw still copes,
    // because it wraps the sum of point and offset in full.
    _nScrollX = x;
    _nScrollY = y;
}

void CImageBase::SetScrollOffsetRelative(int dx, int dy)
{
    SetScrollOffset(_nScrollX + dx, _nScrollY + dy);
}

// Writes one byte for each column, so it suits 8-bit pictures; the padding at the end of the rows
// keeps its contents.
void CImageBase::Fill8Bit(unsigned char value)
{
    PixelLock lock(this);
    if (unsigned char* p = lock.get()) {
        for (int y = 0; y < _nHeight; ++y)
            std::memset(p + size_t(y) * size_t(_nPitch), value, size_t(_nWidth));
    }
}

void CImageBase::Fill16Bit(unsigned short value)
{
    if (_nBytesPerPixel != 2)
        return;
    PixelLock lock(this);
    if (unsigned char* p = lock.get()) {
        for (int y = 0; y < _nHeight; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(p + size_t(y) * size_t(_nPitch));
            std::fill(row, row + _nWidth, value);
        }
    }
}

// Makes the picture see-through rather than black: 0 is what PaletteCopy skips, and the key colour
// is what a keyed PixelCopy skips.
void CImageBase::Clear()
{
    if (_nBytesPerPixel == 1)
        Fill8Bit(0);
    else if (_nBytesPerPixel == 2)
        Fill16Bit(Transparent16Bit);
}

// Points outside, encoded pictures and pictures that cannot be locked count as solid. In 8-bit
// pictures the shadow value 1 counts as transparent along with 0.
bool CImageBase::IsPixelTransparent(int x, int y)
{
    if (_pRLE != nullptr || x < 0 || y < 0 || x >= _nWidth || y >= _nHeight)
        return false;
    PixelLock lock(this);
    const unsigned char* p = lock.get();
    if (p == nullptr)
        return false;
    if (_nBitsPerPixel == 8) {
        const unsigned char v = p[size_t(y) * size_t(_nPitch) + size_t(x)];
        return v == 0 || v == 1;
    }
    if (_nBitsPerPixel == 16) {
        uint16_t v;
        std::memcpy(&v, p + size_t(y) * size_t(_nPitch) + size_t(x) * 2, 2);
        return v == Transparent16Bit;
    }
    return false;
}

// Looks for one pixel of pure green in the current format, 5-5-5 or 5-6-5, and stops at the first.
// Pictures of other depths report false.
bool CImageBase::ScanTransparency()
{
    if (_nBitsPerPixel != 16)
        return false;
    const uint16_t key = _RGBFormat == 1 ? 0x3E0 : 0x7E0;
    bool found = false;
    {
        PixelLock lock(this);
        if (const unsigned char* p = lock.get()) {
            // Runs over the full pitch, so padding is looked at too. A match there only costs
            // speed, as PixelCopy then tests each pixel for the key.
            const size_t n = size_t(_nPitch) * size_t(_nHeight) / 2;
            for (size_t i = 0; i < n && !found; ++i) {
                uint16_t v;
                std::memcpy(&v, p + i * 2, 2);
                found = v == key;
            }
        }
    }
    Unlock();
    return found;
}

// Fills the blending tables for levels 0 to 31 and has to run before they are used. For 16 and 16
// the product is 8 and the combined level 16 + 16 - 8 = 24. Rounding the product up in the last
// table keeps its results within 31: for 31 and 31, 30.03 becomes 31 and the result is 31.
void CImageBase::InitAlpha()
{
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            const float product = float(i * j) / 32.0f;
            _Multiplytab[i * 32 + j] = uint8_t(int(product));
            _Transtab[i * 32 + j] = uint8_t(int(product));
            _Alphatab[i * 32 + j] = uint8_t(i + j - int(std::ceil(product)));
        }
    }
}

CImageDescriptor::CImageDescriptor(const char* name)
{
    CopyText(_szName, name);
}

// Adds up the characters: "ab" is 97 + 98 = 195, which for size 100 gives 95. Going through signed
// char gives the same sum whether or not plain char is signed. A size of 0 gives 0 instead of a
// division by zero.
unsigned long CImageDescriptor::GetHashValue(unsigned long size) const
{
    uint32_t sum = 0;
    for (const char* p = _szName; *p != '\0'; ++p)
        sum += uint32_t(int32_t(static_cast<signed char>(*p)));
    return size == 0 ? 0 : sum % size;
}

// Ignores case for the letters A to Z only, whatever the locale. Names of different length part at
// the shorter one's end mark, so neither is read past its end.
bool CImageDescriptor::operator==(const CImageDescriptor& other) const
{
    for (size_t i = 0;; ++i) {
        char a = _szName[i], b = other._szName[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
        if (a == '\0')
            return true;
    }
}

// The descriptor keeps the name asked for even when loading failed and the image itself was
// renamed to the placeholder.
CImageNode::CImageNode(const char* file, bool encoded)
    : CImage(file, IMAGE_SYSTEM, encoded), _Descriptor(file)
{
}

CImageNode::CImageNode(int width, int height, int bpp) : CImage(width, height, bpp, IMAGE_SYSTEM) {}
