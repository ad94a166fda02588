#include "ui/image.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "script/stand_ins.h"
#include "ui/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace Windows;

uint16_t CImageBase::Transparent16Bit = 0x3E0;
uint8_t CImageBase::_Multiplytab[32 * 32];
uint8_t CImageBase::_Transtab[32 * 32];
uint8_t CImageBase::_Alphatab[32 * 32];

namespace {

constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);
constexpr HRESULT kInvalidObject = HRESULT(0x88760082);
constexpr HRESULT kInvalidArg = HRESULT(0x80070057);
constexpr HRESULT kOutOfMemory = HRESULT(0x8007000E);

int Wrap(int v, int size)
{
    if (size <= 0)
        return 0;
    v %= size;
    return v < 0 ? v + size : v;
}

int RoundUp8(int n)
{
    return (n + 7) / 8 * 8;
}

// Locks an image for one operation and lets go only of a lock it took itself.
class PixelLock {
public:
    explicit PixelLock(CImageBase* image) : image_(image)
    {
        held_ = image != nullptr && image->m_nLockCount == 1;
        pixels_ = image != nullptr ? image->Lock() : nullptr;
    }
    ~PixelLock()
    {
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
    m_bEncoded = encoded;
    Init(file, type);
}

CImageBase::CImageBase(int width, int height, int bpp, int type)
{
    SetName("sized image");
    m_pPalette = pPalette;
    MakeBlank(width, height, bpp, type);
}

CImageBase::~CImageBase()
{
    delete m_pRLE;
    m_pRLE = nullptr;
    ReleaseSurface();
}

void CImageBase::SetName(const char* name)
{
    // Longer names are cut to the field.
    CopyText(m_szName, name);
}

void CImageBase::ReleaseSurface()
{
    Unlock();
    if (m_pSurface != nullptr && m_nImageType != IMAGE_SCREEN &&
        (pDD == nullptr || m_pSurface != pDD->lpPrimary))
        m_pSurface->Release();
    m_pSurface = nullptr;
}

void CImageBase::Init(const char* file, int type)
{
    standin::TickleQTSoundtrack();
    SetName(file);
    m_nScrollX = m_nScrollY = 0;
    m_nPaletteVariant = 0;
    m_pPalette = pPalette;
    if (!Create(file, type)) {
        Create("gfx\\dummy.bmp", type);
        mydebug(" \nCImageBase FAILED to created surface %s \n", file);
        SetName("gfx\\dummy.bmp");
    }
}

bool CImageBase::Create(const char* file, int type)
{
    switch (type) {
    case IMAGE_SYSTEM:
        return CreateSystemType(file);
    case IMAGE_SCREEN:
        m_nImageType = IMAGE_SCREEN;
        return true;
    case IMAGE_VIDEO:
        return CreateVideoType(file) || CreateSystemType(file);
    default:
        return true;
    }
}

bool CImageBase::CreateSystemType(const char* file)
{
    m_nWidth = m_nHeight = m_nPitch = 0;
    if (pDD == nullptr)
        return false;
    CFile in(file);
    BitmapInfoHeader info;
    if (in.ErrorFlag() || !GetBitmapInfo(&in, &info))
        return false;
    standin::TickleQTSoundtrack();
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
    m_nBytesPerPixel = wide ? 2 : 1;
    m_nBitsPerPixel = m_nBytesPerPixel * 8;
    m_nPitch = RoundUp8(info.width * m_nBytesPerPixel);
    ReleaseSurface();
    m_pSurface = pDD->CreateSurface1(&desc);
    if (m_pSurface == nullptr)
        return false;
    m_nImageType = IMAGE_SYSTEM;
    unsigned char* pixels = Lock();
    bool ok = pixels != nullptr && m_nPitch >= info.width * m_nBytesPerPixel &&
              Load(&in, pixels, m_nPitch, size_t(m_nPitch) * size_t(info.height));
    Unlock();
    if (!ok) {
        ReleaseSurface();
        m_nWidth = m_nHeight = 0;
        return false;
    }
    m_bHasTransparency = ScanTransparency();
    standin::TickleQTSoundtrack();
    return true;
}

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
    m_pSurface = pDD->CreateSurface1(&desc);
    if (m_pSurface == nullptr)
        return false;
    auto* pixels = static_cast<unsigned char*>(pDD->LockSurface(m_pSurface));
    if (pixels == nullptr) {
        ReleaseSurface();
        return false;
    }
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    m_pSurface->GetSurfaceDesc(&locked);
    const int pitch = locked.lPitch;
    const bool ok =
        pitch >= info.width * 2 && Load(&in, pixels, pitch, size_t(pitch) * size_t(info.height));
    pDD->UnlockSurface(m_pSurface);
    if (!ok) {
        ReleaseSurface();
        m_nWidth = m_nHeight = 0;
        return false;
    }
    m_nPitch = pitch;
    m_nImageType = IMAGE_VIDEO;
    return true;
}

bool CImageBase::MakeBlank(int width, int height, int bpp, int type)
{
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bpp;
    m_nBytesPerPixel = bpp / 8;
    m_nColorsUsed = bpp > 0 && bpp < 31 ? 1 << bpp : 0;
    m_nOpacity = 31;
    m_nScale = 0;
    m_nScrollX = m_nScrollY = 0;
    m_nImageType = type;
    if (type == IMAGE_SCREEN)
        return true;
    if (type != IMAGE_VIDEO && type != IMAGE_SYSTEM && type != IMAGE_LOCKED_VIDEO)
        return true;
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
    m_pSurface = sane && pDD != nullptr ? pDD->CreateSurface1(&desc) : nullptr;
    if (m_pSurface != nullptr) {
        if (unsigned char* pixels = Lock()) {
            for (int y = 0; y < height; ++y)
                std::memset(pixels + size_t(y) * size_t(m_nPitch), 0,
                            size_t(width) * size_t(m_nBytesPerPixel));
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

unsigned char* CImageBase::Lock()
{
    if (m_nLockCount == 1)
        return m_pPixels;
    if (m_pSurface == nullptr)
        return m_pPixels;
    // Every other failure is tried again, but not for ever.
    for (int attempt = 0; attempt < CDirectDraw::kLockAttempts; ++attempt) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        const HRESULT result = m_pSurface->Lock(nullptr, &desc, 0, nullptr);
        if (result == DD_OK && desc.lpSurface != nullptr) {
            m_pPixels = static_cast<unsigned char*>(desc.lpSurface);
            m_nPitch = desc.lPitch;
            m_nLockCount = 1;
            return m_pPixels;
        }
        if (result == DD_OK)
            m_pSurface->Unlock(nullptr);
        if (result == kSurfaceLost)
            m_pSurface->Restore();
        else if (result == kInvalidObject || result == kInvalidArg || result == kOutOfMemory)
            return nullptr;
    }
    return nullptr;
}

unsigned char* CImageBase::Lock(int x, int y)
{
    unsigned char* pixels = Lock();
    return pixels == nullptr ? nullptr
                             : pixels + ptrdiff_t(y) * m_nPitch + ptrdiff_t(x) * m_nBytesPerPixel;
}

void CImageBase::Unlock()
{
    if (m_nLockCount == 0)
        return;
    if (m_pSurface != nullptr) {
        m_pSurface->Unlock(nullptr);
        m_pPixels = nullptr;
    }
    m_nLockCount = 0;
}

void* CImageBase::LockImageSurface()
{
    if (m_pSurface == nullptr || pDD == nullptr)
        return nullptr;
    void* pixels = pDD->LockSurface(m_pSurface);
    m_bSurfaceLocked = pixels != nullptr;
    return pixels;
}

void CImageBase::UnlockImageSurface()
{
    if (m_bSurfaceLocked && pDD != nullptr)
        pDD->UnlockSurface(m_pSurface);
    m_bSurfaceLocked = false;
}

void CImageBase::SetScreenSurface(IDirectDrawSurface* surface, DDSURFACEDESC2* desc)
{
    m_pSurface = surface;
    if (desc != nullptr)
        m_nPitch = desc->lPitch;
    m_nImageType = IMAGE_SCREEN;
}

bool CImageBase::ClipImage(int* x, int* y, CRect* src, CRect* clip) const
{
    const int s = m_nScale;
    const int x0 = *x, y0 = *y, left0 = src->left, top0 = src->top;
    if (*x < clip->left) {
        src->left += (clip->left - *x) << s;
        *x = clip->left;
    }
    if (*y < clip->top) {
        src->top += (clip->top - *y) << s;
        *y = clip->top;
    }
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
    return Draw(x, y, CRect(0, 0, m_nWidth, m_nHeight), nullptr, dest, nullptr);
}

bool CImageBase::Draw(int x, int y, CRect src, CRect* clip, CImage* dest, CRect* covered)
{
    if (dest == nullptr || m_nScale < 0 || m_nScale > 30)
        return false;
    const int unroundedX = x, unroundedY = y;
    x &= ~1;
    src.left &= ~1;
    src.right &= ~1;
    CRect area(0, 0, dest->m_nWidth, dest->m_nHeight);
    if (clip != nullptr) {
        clip->left &= ~1;
        clip->right &= ~1;
        area = *clip;
    }
    if (!ClipImage(&x, &y, &src, &area))
        return false;
    const int s = m_nScale;
    if (covered != nullptr) {
        const int r = x + ((src.right - src.left) >> s), b = y + ((src.bottom - src.top) >> s);
        if (x >= covered->left && y >= covered->top && r <= covered->right && b <= covered->bottom)
            return false;
    }
    if (m_pRLE != nullptr) {
        const int fw = m_pRLE->frameWidth;
        const int frame = fw > 0 ? src.left / fw : -1;
        if (frame < 0 || frame >= m_pRLE->frames)
            return true; // no such frame: nothing to draw
        src.left -= frame * fw;
        src.right -= frame * fw;
        m_pRLE->currentFrame = int16_t(frame);
        DrawRLE(dest, unroundedX, unroundedY, src);
        return true;
    }
    // The destination may be a ring: the point is wrapped fully into it.
    x = Wrap(x + dest->m_nScrollX, dest->m_nWidth);
    y = Wrap(y + dest->m_nScrollY, dest->m_nHeight);
    switch (m_nImageType) {
    case IMAGE_SYSTEM:
        if (dest->m_nImageType == IMAGE_SYSTEM) {
            if (m_nBytesPerPixel == 2 && dest->m_nBytesPerPixel == 2)
                PixelCopy(x, y, src, dest);
            else if (m_nBytesPerPixel == 1 && dest->m_nBytesPerPixel == 2 && s <= 4)
                PaletteCopy(x, y, src, dest);
        } else if (dest->m_nImageType == IMAGE_SCREEN) {
            BlitToScreen(dest, &src, &area);
        }
        break;
    case IMAGE_VIDEO:
        if ((dest->m_nImageType == IMAGE_VIDEO || dest->m_nImageType == IMAGE_SYSTEM ||
             dest->m_nImageType == IMAGE_SCREEN) &&
            dest->m_pSurface != nullptr && m_pSurface != nullptr) {
            // The blit locks both surfaces itself.
            Unlock();
            dest->Unlock();
            RECT r{src.left, src.top, src.right, src.bottom};
            dest->m_pSurface->BltFast(uint32_t(x), uint32_t(y), m_pSurface, &r,
                                      DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        }
        break;
    case IMAGE_LOCKED_VIDEO:
        if (m_pSurface != nullptr && LockImageSurface() != nullptr) {
            UnlockImageSurface();
            PixelCopy(x, y, src, dest);
        }
        break;
    default:
        break;
    }
    return true;
}

void CImageBase::PixelCopy(int x, int y, const CRect& source, CImage* dest)
{
    const int s = m_nScale;
    int left = source.left & ~1, right = source.right & ~1, top = source.top,
        bottom = source.bottom;
    x &= ~1;
    // Never outside the source.
    if (left < 0) {
        x += (-left) >> s;
        left = 0;
    }
    if (top < 0) {
        y += (-top) >> s;
        top = 0;
    }
    right = std::min(right, m_nWidth);
    bottom = std::min(bottom, m_nHeight);
    if (right <= left || bottom <= top || x < 0 || y < 0)
        return;
    int width = (right - left) >> s, height = (bottom - top) >> s;
    width = std::min(width, dest->m_nWidth - x);
    height = std::min(height, dest->m_nHeight - y);
    if (width <= 0 || height <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    const uint16_t key = Transparent16Bit;
    const bool keyed = m_bHasTransparency || s > 0;
    for (int j = 0; j < height; ++j) {
        const unsigned char* srow =
            sp + size_t(top + (j << s)) * size_t(m_nPitch) + size_t(left) * 2;
        unsigned char* drow = dp + size_t(y + j) * size_t(dest->m_nPitch) + size_t(x) * 2;
        if (!keyed) {
            std::memmove(drow, srow, size_t(width) * 2);
            continue;
        }
        for (int i = 0; i < width; ++i) {
            uint16_t p;
            std::memcpy(&p, srow + (size_t(i) << s) * 2, 2);
            if (p != key)
                std::memcpy(drow + size_t(i) * 2, &p, 2);
        }
    }
}

void CImageBase::PaletteCopy(int x, int y, const CRect& source, CImage* dest)
{
    const int s = m_nScale;
    const int step = 2 << s;
    int left = source.left & ~1, top = source.top, bottom = source.bottom;
    int width = source.right - left;
    if (left < 0 || top < 0)
        return;
    width = std::min(width, m_nWidth - left);
    bottom = std::min(bottom, m_nHeight);
    width -= width % step;
    const int height = bottom - top;
    if (width < step || height < step || m_pPalette == nullptr)
        return;
    const int dw = dest->m_nWidth, dh = dest->m_nHeight;
    if (dw <= 0 || dh <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    const uint32_t* table = m_pPalette->Table(m_nPaletteVariant);
    const uint16_t shadow = _RGBFormat == 0 ? 0x7BEF : 0x3DEF;
    const int rows = height >> s, cols = width >> s;
    for (int j = 0; j < rows; ++j) {
        const unsigned char* srow = sp + size_t(top + (j << s)) * size_t(m_nPitch) + size_t(left);
        auto* drow =
            reinterpret_cast<uint16_t*>(dp + size_t((y + j) % dh) * size_t(dest->m_nPitch));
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

void CImageBase::BlitToScreen(CImage* dest, CRect* source, CRect* clip)
{
    if (dest == nullptr || dest->m_nImageType != IMAGE_SCREEN || pDD == nullptr ||
        dest->m_pSurface == nullptr)
        return;
    int left = std::max(source->left, 0), top = std::max(source->top, 0);
    const int right = std::min(source->right, m_nWidth),
              bottom = std::min(source->bottom, m_nHeight);
    const int dx = clip->left + (left - source->left), dy = clip->top + (top - source->top);
    if (dx < 0 || dy < 0)
        return;
    const int cols = std::min(right - left, dest->m_nWidth - dx);
    const int rows = std::min(bottom - top, dest->m_nHeight - dy);
    if (cols <= 0 || rows <= 0)
        return;
    auto* dp = static_cast<unsigned char*>(pDD->LockSurface(dest->m_pSurface));
    if (dp == nullptr)
        return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    dest->m_pSurface->GetSurfaceDesc(&desc);
    const int dpitch = desc.lPitch > 0 ? desc.lPitch : dest->m_nPitch;
    const int bytes = m_nBytesPerPixel;
    const int screenRows = std::min(rows, int(desc.dwHeight) - dy);
    if (unsigned char* sp = Lock()) {
        for (int j = 0; j < screenRows; ++j)
            std::memcpy(dp + size_t(dy + j) * size_t(dpitch) + size_t(dx) * 2,
                        sp + size_t(top + j) * size_t(m_nPitch) + size_t(left) * size_t(bytes),
                        size_t(std::min(cols * bytes, (int(desc.dwWidth) - dx) * 2)));
    }
    Unlock();
    pDD->UnlockSurface(dest->m_pSurface);
}

void CImageBase::BlitScroll(int x, int y, int column, int row, CImage* dest)
{
    if (dest == nullptr || m_nBytesPerPixel != dest->m_nBytesPerPixel || x < 0 || y < 0 ||
        m_nWidth <= 0 || m_nHeight <= 0)
        return;
    column = Wrap(column, m_nWidth);
    row = Wrap(row, m_nHeight);
    const int bytes = m_nBytesPerPixel;
    const int rows = std::min(m_nHeight, dest->m_nHeight - y);
    const int avail = (dest->m_nWidth - x) * bytes;
    if (rows <= 0 || avail <= 0)
        return;
    PixelLock from(this), to(dest);
    unsigned char* sp = from.get();
    unsigned char* dp = to.get();
    if (sp == nullptr || dp == nullptr)
        return;
    const int tail = (m_nWidth - column) * bytes, head = column * bytes;
    for (int j = 0; j < rows; ++j) {
        const unsigned char* srow = sp + size_t((row + j) % m_nHeight) * size_t(m_nPitch);
        unsigned char* drow =
            dp + size_t(y + j) * size_t(dest->m_nPitch) + size_t(x) * size_t(bytes);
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
        x += m_nWidth;
    else if (x >= m_nWidth)
        x -= m_nWidth;
    if (y < 0)
        y += m_nHeight;
    else if (y >= m_nHeight)
        y -= m_nHeight;
    m_nScrollX = x;
    m_nScrollY = y;
}

void CImageBase::SetScrollOffsetRelative(int dx, int dy)
{
    SetScrollOffset(m_nScrollX + dx, m_nScrollY + dy);
}

void CImageBase::Fill8Bit(unsigned char value)
{
    PixelLock lock(this);
    if (unsigned char* p = lock.get()) {
        for (int y = 0; y < m_nHeight; ++y)
            std::memset(p + size_t(y) * size_t(m_nPitch), value, size_t(m_nWidth));
    }
}

void CImageBase::Fill16Bit(unsigned short value)
{
    if (m_nBytesPerPixel != 2)
        return;
    PixelLock lock(this);
    if (unsigned char* p = lock.get()) {
        for (int y = 0; y < m_nHeight; ++y) {
            auto* row = reinterpret_cast<uint16_t*>(p + size_t(y) * size_t(m_nPitch));
            std::fill(row, row + m_nWidth, value);
        }
    }
}

void CImageBase::Clear()
{
    if (m_nBytesPerPixel == 1)
        Fill8Bit(0);
    else if (m_nBytesPerPixel == 2)
        Fill16Bit(Transparent16Bit);
}

bool CImageBase::IsPixelTransparent(int x, int y)
{
    if (m_pRLE != nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return false;
    PixelLock lock(this);
    const unsigned char* p = lock.get();
    if (p == nullptr)
        return false;
    if (m_nBitsPerPixel == 8) {
        const unsigned char v = p[size_t(y) * size_t(m_nPitch) + size_t(x)];
        return v == 0 || v == 1;
    }
    if (m_nBitsPerPixel == 16) {
        uint16_t v;
        std::memcpy(&v, p + size_t(y) * size_t(m_nPitch) + size_t(x) * 2, 2);
        return v == Transparent16Bit;
    }
    return false;
}

bool CImageBase::ScanTransparency()
{
    if (m_nBitsPerPixel != 16)
        return false;
    const uint16_t key = _RGBFormat == 1 ? 0x3E0 : 0x7E0;
    bool found = false;
    {
        PixelLock lock(this);
        if (const unsigned char* p = lock.get()) {
            const size_t n = size_t(m_nPitch) * size_t(m_nHeight) / 2;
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
    CopyText(m_szName, name);
}

unsigned long CImageDescriptor::GetHashValue(unsigned long size) const
{
    uint32_t sum = 0;
    for (const char* p = m_szName; *p != '\0'; ++p)
        sum += uint32_t(int32_t(static_cast<signed char>(*p)));
    return size == 0 ? 0 : sum % size;
}

bool CImageDescriptor::operator==(const CImageDescriptor& other) const
{
    for (size_t i = 0;; ++i) {
        char a = m_szName[i], b = other.m_szName[i];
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

CImageNode::CImageNode(const char* file, bool encoded)
    : CImage(file, IMAGE_SYSTEM, encoded), m_Descriptor(file)
{
}

CImageNode::CImageNode(int width, int height, int bpp) : CImage(width, height, bpp, IMAGE_SYSTEM) {}
