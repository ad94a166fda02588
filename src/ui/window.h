#pragma once

#include "engine/point.h"
#include "ui/drawable.h"

#include <vector>

class CImage;
class CSprite;
class CSpriteList;

// One screen row of the span buffer: the columns [start, end) no window has painted yet this
// frame, left to right.
class CSBuffer {
public:
    struct Span {
        int start;
        int end;
    };
    std::vector<Span> _vSpans;
};

// The nine frame tiles of one size, in the order bottom, bottom-left, bottom-right, centre,
// left, right, top, top-left, top-right.
class CWindowsTiles {
public:
    enum Tile {
        kB,
        kBL,
        kBR,
        kC,
        kL,
        kR,
        kT,
        kTL,
        kTR,
        kTiles
    };

    // 16 and 8 load "win_*" and "win8_*", 7 the "tt*" set; any other type loads the 16 set.
    explicit CWindowsTiles(int type);
    ~CWindowsTiles();
    CWindowsTiles(const CWindowsTiles&) = delete;
    CWindowsTiles& operator=(const CWindowsTiles&) = delete;

    CSprite* _pTiles[kTiles] = {};
};

extern CWindowsTiles* gpWindowsTiles16;
extern CWindowsTiles* gpWindowsTiles8;
extern CWindowsTiles* gpWindowsTiles7;

// A movable framed panel with its own 16-bit surface. Windows are painted front to back through
// the span buffer, so each screen pixel is written by the front-most window only.
class CWindow : public CDrawable {
public:
    static constexpr int kSBufferRows = 1024;

    CWindow();
    CWindow(CPoint* position, CPoint size, int type);
    ~CWindow() override;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    virtual void Redraw();
    virtual const char* GetWindowInstantRollover(CPoint&) { return nullptr; }
    virtual const char* GetWindowDelayedRollover(CPoint&) { return nullptr; }

    void Init(CPoint* position, CPoint size, int type);
    bool isWithin(int px, int py) const;
    void SetWithinScreen();

    int GetX() const { return _nX; }
    int GetY() const { return _nY; }
    int GetWidth() const { return _nWidth; }
    int GetHeight() const { return _nHeight; }
    CImage* GetSurface() const { return _pSurface; }

    static void InitClass();
    static void ClearSBuffer();
    static void ShutdownClass();
    // Whether the point lies under a window painted since the last ClearSBuffer.
    static bool IsCovered(int x, int y);
    // Marks [left, right) x [top, bottom) as painted, so windows further back leave what a
    // drawable painted there straight into the back buffer.
    static void CoverSBuffer(int left, int top, int right, int bottom);

    CSpriteList* _pChildren = nullptr;
    CImage* _pSurface = nullptr;
    CWindowsTiles* _pTiles = nullptr;
    int _nWidth = 0;
    int _nHeight = 0;
    int _nX = 0;
    int _nY = 0;
    bool _bDragging = false;
    int _nTileSize = 16;
    int _nGrabX = 0;
    int _nGrabY = 0;

    static CSBuffer* _SBuffer;
    static CPoint _CenterPos;
    static CWindow* _pLastWindow;
    static constexpr int kFirstCascadeX = 600;
    static constexpr int kFirstCascadeY = 100;
};
