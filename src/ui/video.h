#pragma once

#include "engine/rect.h"
#include "platform/dx7/ddraw.h"

#include <cstdint>

class CImage;
class CPalette;

// One display mode.
struct ModeStruct {
    uint32_t width;
    uint32_t height;
    uint32_t bpp;
};

// What every DirectX wrapper carries: the screen size and the error reporter.
class CDirectX {
public:
    virtual ~CDirectX() = default;

    // Reports to the debug print, which is silent in this build.
    static void ReportError(const char* file, int line, long code);

    int _nHeight = 0;
    int _nWidth = 0;
    int _nBpp = 0;
};

// The game's hold on the DirectDraw object: the primary surface, surface creation, locks, the
// mode list and the cursor blit. Results of the emulated calls: 0 is success.
class CDirectDraw : public CDirectX {
public:
    ~CDirectDraw() override;

    bool CreateObject();
    bool SetLevel(bool fullScreen);
    bool SetMode(int w, int h, int bpp, bool fullScreen);
    bool CreatePrimarySurface();
    void DeletePrimarySurface();
    bool LockPrimarySurface();
    bool UnlockPrimarySurface();
    bool Flip();
    void ShutDown();

    Windows::IDirectDrawSurface* CreateSurface1(Windows::DDSURFACEDESC2* description);
    bool SetColorKey(Windows::IDirectDrawSurface* surface);
    // The pixels, or null when the surface cannot be locked.
    void* LockSurface(Windows::IDirectDrawSurface* surface);
    bool UnlockSurface(Windows::IDirectDrawSurface* surface);

    int GetNumOfVideoModes();
    void GetVideoModes(ModeStruct* modes);
    // The modes of one depth, packed at the front; the array must hold every mode.
    int GetVideoModes(ModeStruct* modes, int bpp);

    void BlitCursor(CImage* cursor, CImage* saveUnder, bool first);

    // How often a lock is tried before it fails for good.
    static constexpr int kLockAttempts = 26;

    Windows::HWND _hWnd = nullptr;
    Windows::IDirectDraw7* _pDD = nullptr;  // from DirectDrawCreateEx
    Windows::IDirectDraw2* _pDD2 = nullptr; // the interface every call goes to
    Windows::IDirectDrawSurface* _pPrimary = nullptr;
    Windows::DDSURFACEDESC2 _PrimaryDesc{}; // refreshed by each primary lock
    Windows::DDPIXELFORMAT _PixelFormat{};  // the primary's
    int _nNumOfModes = 0;
    Windows::DDSURFACEDESC2* _pModeDescs = nullptr;
    bool _bCursorDrawn = true;
};

// The video front. Its state is static: images, fonts and drawables derive from it to reach the
// back buffer, the colour format and the DirectDraw wrapper.
class CVideo {
public:
    CVideo() = default;
    explicit CVideo(int method);
    virtual ~CVideo() = default;

    static bool CreateVideo(int method);
    static void QueryVideoModes(int bpp);
    static bool SetMode(int width, int height, int bpp, int type);
    static bool SetModeFront(int width, int height, int bpp, int type);
    static void RestoreFront();
    static void RestoreAll();
    static void Update();
    static void Update(CRect* rect);
    static uint16_t TrueToHigh(int r, int g, int b);
    static int RegisterCursor(const char* file);
    static void SetCursor(int cursor) { CurrentCursor = cursor; }
    static void RemoveCursors();
    static void SetPalette(const char* name);
    static void SetWindowRect(CRect* rect);
    static int GetBackBufferWidth();
    static int GetBackBufferHeight();
    static int GetBackBufferPitch();
    static bool SaveScreen(const char* unused);
    static void ShutDown();

    static constexpr int kCursorSlots = 17;

    static CDirectDraw* pDD;
    static CImage* pBackBuffer;
    static CImage* pFrontBuffer;
    static CPalette* pPalette;
    static int _RGBFormat; // 0 = 5-6-5, 1 = 5-5-5, 2 = unsupported
    static bool Initialized;
    static CRect FrontClipper;
    static ModeStruct* VideoModes;
    static int NumOfModes;
    static CImage* Cursor[kCursorSlots];
    static int Cursors;
    static int CurrentCursor;

private:
    static bool CreateDirectDraw();
    static bool MakeBuffers(int width, int height, int bpp, int type, bool back);
};

extern CVideo* gpVideo;
