/*
 * Holds the plain records, flag bits and results with which DirectDraw calls describe surfaces,
 * pixel formats and fills. A caller puts the record's size in dwSize and the bits for its filled
 * fields in dwFlags; CreateSurface checks the size before it reads the capabilities near the end.
 * The two surface descriptions share one layout up to those capabilities, so code can read either
 * through the same offsets. Layout is the contract here: a moved or resized field changes what
 * both sides of a call see.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/windows_types.h"

// The DirectDraw records, flags and results that the game and the emulation share. Records keep
// the published field order; pointers are 64 bits here, so the sizes are this build's own.

namespace Windows {

// Failures are negative, so zero is the value to compare with, as CreateSurface does with the
// result of SetDisplayMode.
constexpr HRESULT DD_OK = 0;
// The one failure result of every emulated DirectDraw and Direct3D call.
constexpr HRESULT DDERR_EMULATION_FAILED = -2020;

// A range of colour values with both ends included; a key of one colour has the same value in both
// fields.
struct DDCOLORKEY {
    uint32_t dwColorSpaceLowValue;
    uint32_t dwColorSpaceHighValue;
};

struct DDPIXELFORMAT {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwFourCC;
    // For a depth format this holds the bits of depth, as EnumZBufferFormats fills it.
    uint32_t dwRGBBitCount;
    // A mask marks the bits of one channel within a pixel: 0xF00 puts red in bits 8 to 11.
    uint32_t dwRBitMask;
    uint32_t dwGBitMask;
    uint32_t dwBBitMask;
    uint32_t dwRGBAlphaBitMask;
};
// The format tables write the size as a literal 32, eight fields of four bytes; an added field
// stops the build here instead of making those tables wrong.
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDSCAPS {
    uint32_t dwCaps;
};

struct DDSCAPS2 {
    uint32_t dwCaps;
    uint32_t dwCaps2;
    uint32_t dwCaps3;
    uint32_t dwCaps4;
};

// The full surface description.
struct DDSURFACEDESC2 {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwHeight;
    uint32_t dwWidth;
    int32_t lPitch;
    uint32_t dwBackBufferCount;
    uint32_t dwRefreshRate;
    uint32_t dwAlphaBitDepth;
    uint32_t dwReserved;
    // Nine 32-bit fields come before it, 36 bytes, so four bytes of padding put this pointer at
    // offset 40. EnumDisplayModes passes a surface object in it, not pixel memory.
    void* lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    uint32_t dwTextureStage;
};

// The older description: the same fields up to its one-word capabilities, so it is a prefix of
// the full one.
struct DDSURFACEDESC {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwHeight;
    uint32_t dwWidth;
    int32_t lPitch;
    uint32_t dwBackBufferCount;
    uint32_t dwRefreshRate;
    uint32_t dwAlphaBitDepth;
    uint32_t dwReserved;
    void* lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};
// Code that is handed either record reads ddsCaps.dwCaps at this one offset, so the shared fields
// must change in both records together.
static_assert(offsetof(DDSURFACEDESC, ddsCaps) == offsetof(DDSURFACEDESC2, ddsCaps));

// Room for a description of any known size.
constexpr uint32_t kSurfaceDescBytes = sizeof(DDSURFACEDESC2);
// Not sizeof, which the 8-byte pointer rounds up: the capabilities start at 112 and take 4 bytes,
// so this is 116 where sizeof gives 120.
constexpr uint32_t kOldSurfaceDescBytes = offsetof(DDSURFACEDESC, ddsCaps) + sizeof(DDSCAPS);

// The effects record of Blt; the colour fills read its fill colour.
struct DDBLTFX {
    uint32_t dwSize;
    uint32_t dwDDFX;
    uint32_t dwROP;
    uint32_t dwDDROP;
    uint32_t dwRotationAngle;
    uint32_t dwZBufferOpCode;
    uint32_t dwZBufferLow;
    uint32_t dwZBufferHigh;
    uint32_t dwZBufferBaseDest;
    uint32_t dwZDestConstBitDepth;
    union {
        uint32_t dwZDestConst;
        void* lpDDSZBufferDest;
    };
    uint32_t dwZSrcConstBitDepth;
    union {
        uint32_t dwZSrcConst;
        void* lpDDSZBufferSrc;
    };
    uint32_t dwAlphaEdgeBlendBitDepth;
    uint32_t dwAlphaEdgeBlend;
    uint32_t dwReserved;
    uint32_t dwAlphaDestConstBitDepth;
    union {
        uint32_t dwAlphaDestConst;
        void* lpDDSAlphaDest;
    };
    uint32_t dwAlphaSrcConstBitDepth;
    union {
        uint32_t dwAlphaSrcConst;
        void* lpDDSAlphaSrc;
    };
    // The members share one storage, and the flags given to Blt decide which is meant. The pointer
    // makes it 8 bytes wide, so writing dwFillColor leaves the upper four as they were.
    union {
        uint32_t dwFillColor;
        uint32_t dwFillDepth;
        uint32_t dwFillPixel;
        void* lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};

// Incomplete here: pointers to these can be passed on, but nothing can be read through them.
struct DDDEVICEIDENTIFIER2;
struct DDCAPS;

// Surface description flags.
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDSD_BACKBUFFERCOUNT = 0x20;
constexpr uint32_t DDSD_LPSURFACE = 0x800;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSD_CKDESTOVERLAY = 0x2000;
constexpr uint32_t DDSD_CKDESTBLT = 0x4000;
constexpr uint32_t DDSD_CKSRCOVERLAY = 0x8000;
constexpr uint32_t DDSD_CKSRCBLT = 0x10000;
constexpr uint32_t DDSD_REFRESHRATE = 0x40000;

// Capabilities.
constexpr uint32_t DDSCAPS_BACKBUFFER = 0x4;
constexpr uint32_t DDSCAPS_COMPLEX = 0x8;
constexpr uint32_t DDSCAPS_FLIP = 0x10;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDSCAPS_3DDEVICE = 0x2000;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr uint32_t DDSCAPS_ZBUFFER = 0x20000;
constexpr uint32_t DDSCAPS_LOCALVIDMEM = 0x10000000;

// Pixel format flags.
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_ZBUFFER = 0x400;

// Colour keys.
constexpr uint32_t DDCKEY_COLORSPACE = 0x1;
constexpr uint32_t DDCKEY_DESTBLT = 0x2;
constexpr uint32_t DDCKEY_DESTOVERLAY = 0x4;
constexpr uint32_t DDCKEY_SRCBLT = 0x8;
constexpr uint32_t DDCKEY_SRCOVERLAY = 0x10;

// BltFast, Blt, Lock, Flip, cooperative level.
constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0x0;
constexpr uint32_t DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr uint32_t DDBLTFAST_DESTCOLORKEY = 0x2;
constexpr uint32_t DDBLTFAST_WAIT = 0x10;
constexpr uint32_t DDBLT_COLORFILL = 0x400;
constexpr uint32_t DDBLT_DDROPS = 0x1000;
constexpr uint32_t DDBLT_KEYSRC = 0x8000;
constexpr uint32_t DDBLT_WAIT = 0x1000000;
// Values repeat between the groups, such as 0x1 for DDLOCK_WAIT, DDFLIP_WAIT and DDSCL_FULLSCREEN;
// a flag has its meaning only in the argument of its own call.
constexpr uint32_t DDLOCK_WAIT = 0x1;
constexpr uint32_t DDLOCK_READONLY = 0x10;
constexpr uint32_t DDLOCK_WRITEONLY = 0x20;
constexpr uint32_t DDFLIP_WAIT = 0x1;
constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_ALLOWREBOOT = 0x2;
constexpr uint32_t DDSCL_NOWINDOWCHANGES = 0x4;
constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;

// "DXT1" as a four-character code.
constexpr uint32_t FOURCC_DXT1 = 0x31545844;

// Interface ids.
extern const GUID IID_IDirectDraw7;
extern const GUID IID_IDirectDraw2;
extern const GUID IID_IDirect3D7;

class IDirectDrawSurface7;
class IDirectDrawClipper;
class IDirectDrawPalette;

using LPDDENUMMODESCALLBACK2 = HRESULT (*)(DDSURFACEDESC2*, void*);
using LPDDENUMSURFACESCALLBACK7 = HRESULT (*)(IDirectDrawSurface7*, DDSURFACEDESC2*, void*);

} // namespace Windows
