#pragma once

#include "engine/point.h"
#include "engine/rect.h"
#include "platform/dx7/ddraw.h"
#include "ui/bitmap.h"
#include "ui/video.h"

#include <cstdint>

class CPalette;
class CImage;

// How an image keeps its pixels and how it is drawn.
enum ImageType : int {
    IMAGE_VIDEO = 0,       // offscreen surface, drawn with a keyed blit
    IMAGE_SYSTEM = 1,      // system-memory surface, drawn by copying pixels
    IMAGE_SCREEN = 2,      // bound to the primary surface; only a destination
    IMAGE_ALPHA = 3,       // run-length, lightens what lies below
    IMAGE_OPACITY = 4,     // run-length, blended with the image's opacity
    IMAGE_MULTIPLY = 5,    // run-length, multiplies what lies below
    IMAGE_LOCKED_VIDEO = 6 // offscreen surface, drawn by locking and copying
};

// One frame of a run-length image.
struct CRLEFrame {
    int count = 0;            // code bytes
    uint8_t* codes = nullptr; // owned
};

// The run-length form of an image: its frames side by side.
struct CRLEData {
    int16_t frames = 0;
    int16_t currentFrame = 0;
    int16_t frameWidth = 0;
    int16_t height = 0;
    CRLEFrame** table = nullptr; // one record per frame

    ~CRLEData();
};

// The one picture type: a BMP file or blank canvas in a surface, the screen, or run-length
// sprite data.
class CImageBase : public CBitmap, public CVideo {
public:
    CImageBase(const char* file, int type, bool encoded);
    CImageBase(int width, int height, int bpp, int type);
    ~CImageBase() override;

    unsigned char* Lock() override;
    unsigned char* Lock(int x, int y) override;
    void Unlock() override;

    void Init(const char* file, int type);
    bool Create(const char* file, int type);
    bool CreateSystemType(const char* file);
    bool CreateVideoType(const char* file);

    void* LockImageSurface();
    void UnlockImageSurface();
    void SetScreenSurface(Windows::IDirectDrawSurface* surface, Windows::DDSURFACEDESC2* desc);

    bool Draw(int x, int y, CRect src, CRect* clip, CImage* dest, CRect* covered);
    bool Draw(int x, int y, CImage* dest);
    bool ClipImage(int* x, int* y, CRect* src, CRect* clip) const;
    void BlitScroll(int x, int y, int column, int row, CImage* dest);
    void BlitToScreen(CImage* dest, CRect* src, CRect* clip);

    void SetScrollOffset(int x, int y);
    void SetScrollOffsetRelative(int dx, int dy);

    void Fill8Bit(unsigned char value);
    void Fill16Bit(unsigned short value);
    void Clear();
    bool IsPixelTransparent(int x, int y);
    bool ScanTransparency();

    // Run-length form.
    bool Encode(int frames);
    static int CheckNotEqual(const unsigned char* row, int x, int frameWidth);
    void DrawRLE(CImage* dest, int x, int y, CRect src);

    static void InitAlpha();

    int GetWidth() const { return _nWidth; }
    int GetHeight() const { return _nHeight; }
    const char* GetImageName() const { return _szName; }

    Windows::IDirectDrawSurface* _pSurface = nullptr;
    int _nOpacity = 31;
    CRLEData* _pRLE = nullptr;
    char _szName[512] = {};
    int _nImageType = IMAGE_SYSTEM;
    bool _bSurfaceLocked = false;
    int _nScale = 0;
    CPalette* _pPalette = nullptr;
    int _nScrollX = 0;
    int _nScrollY = 0;
    int _nPaletteVariant = 0;
    bool _bHasTransparency = false;
    bool _bEncoded = false;
    int _nLockCount = 0;
    uint16_t _nPenColor = 0;

    static uint16_t Transparent16Bit;
    static uint8_t _Multiplytab[32 * 32];
    static uint8_t _Transtab[32 * 32];
    static uint8_t _Alphatab[32 * 32];

protected:
    void SetName(const char* name);
    bool MakeBlank(int width, int height, int bpp, int type);
    void ReleaseSurface();
    void PixelCopy(int x, int y, const CRect& src, CImage* dest);
    void PaletteCopy(int x, int y, const CRect& src, CImage* dest);
};

// The image with the drawing operations.
class CImage : public CImageBase {
public:
    CImage(const char* file, int type, bool encoded = false) : CImageBase(file, type, encoded) {}
    CImage(int width, int height, int bpp, int type) : CImageBase(width, height, bpp, type) {}

    void GammaRect(CRect* rect, int k);
    void ColorRect(CRect* rect, float r, float g, float b);
    void HalfIntensity(CRect* rect);
    void DrawLine16(CPoint from, CPoint to);
    void DrawLine16Aliased(CPoint from, CPoint to);
    void FloodFill(int x, int y, unsigned short colour);
    void FlatTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned char index);
    void DrawGouraudTriangle(CPoint& p1, CPoint& p2, CPoint& p3, int i1, int i2, int i3,
                             unsigned short* ramp, CPoint offset);

    struct ScanlineData {
        int x;
        int intensity; // 16.16 index into the colour ramp
    };
    static constexpr int kScanlineRows = 1280;

private:
    void SetupGouraudLine(ScanlineData* table, CPoint a, CPoint b, int ia, int ib);
    void FillScanlineBuffer(int top, int bottom, unsigned short* ramp);
    void ShadowScanlineBuffer(int top, int bottom);
    // The rectangle clamped to the back buffer and to this image: false when nothing is left.
    bool ClampRect(CRect* rect, int inset) const;

    static ScanlineData _Left[kScanlineRows];
    static ScanlineData _Right[kScanlineRows];
};

// The key of the image cache: the file name, compared without case.
class CImageDescriptor {
public:
    CImageDescriptor() = default;
    explicit CImageDescriptor(const char* name);

    unsigned long GetHashValue(unsigned long size) const;
    bool operator==(const CImageDescriptor& other) const;

    char _szName[256] = {};
};

// An image as kept in the shared image cache.
class CImageNode : public CImage {
public:
    CImageNode(const char* file, bool encoded);
    CImageNode(int width, int height, int bpp);

    CImageDescriptor _Descriptor;
    int _nRefCount = 1;
};

inline const CImageDescriptor& HashKeyOf(const CImageNode& node)
{
    return node._Descriptor;
}
