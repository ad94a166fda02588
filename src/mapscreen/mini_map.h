#pragma once

#include "engine/point.h"
#include "engine/rect.h"
#include "ui/drawable.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
class CImage;

// The small picture of the world at the bottom left of the screen, with a box that shows where
// the map window looks. Clicking it moves the map there.
class CMiniMap : public CDrawable {
public:
    static constexpr int kLeft = 36;
    static constexpr int kTop = 666;

    CMiniMap();
    ~CMiniMap() override;
    CMiniMap(const CMiniMap&) = delete;
    CMiniMap& operator=(const CMiniMap&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    static CPoint GetPosition() { return CPoint(kLeft, kTop); }
    bool Within(int x, int y) const;
    bool Locate(CPoint* p);
    void DrawLocator(int focusX, int focusY, int zoom, CRect* window);
    void Box(int left, int top, int right, int bottom);
    void EraseBox();
    void BltMiniMap();

    // The size of the bitmap made at start-up; 0 before.
    static CPoint WorldToMinimap(int x, int y);
    static CPoint MinimapToWorld(int x, int y);

    bool _bVisible = true;
    float _vScaleX = 0, _vScaleY = 0;
    int _nColumn = 0, _nRow = 0;
    CImage* _pImage = nullptr;
    CBitmap* _pSize = nullptr;
    CBitmap* _pPixels = nullptr;
    bool _bNeedsCopy = true;
    std::vector<uint8_t> _SaveBuffer;
    int _nBoxLeft = -1, _nBoxTop = 0, _nBoxRight = 0, _nBoxBottom = 0;

    static int nBitmapWidth, nBitmapHeight;
};
