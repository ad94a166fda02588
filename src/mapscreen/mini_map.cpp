/*
 * Shows a small picture of the world with an outline of the map's current view, and moves the map
 * when the mouse button is released over it. The constructor loads the bitmap and sets the static
 * size on which all coordinate conversions rest. Draw copies the pixels into a system image once
 * and then reuses it. The outline is painted straight into the back buffer: Box saves each pixel
 * it covers and EraseBox puts them back, so the two must visit the pixels in the same order.
 */
#include "mapscreen/mini_map.h"

#include "engine/log.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/input_event.h"
#include "mapscreen/game_map.h"
#include "platform/shell/simple_sound.h"
#include "ui/bitmap.h"
#include "ui/image.h"
#include "ui/video.h"

#include <algorithm>
#include <cstring>

int CMiniMap::nBitmapWidth = 0;
int CMiniMap::nBitmapHeight = 0;

namespace {

const char* const kFile = "gfx\\interface\\minimap.bmp";

const CResetRegistration kReset(ResetStage::kValues, "mini-map size", [] {
    CMiniMap::nBitmapWidth = 0;
    CMiniMap::nBitmapHeight = 0;
});

} // namespace

CMiniMap::CMiniMap()
{
    TickleQTSoundtrack();
    _pSize = new CBitmap(kFile);
    _pPixels = new CBitmap(kFile);
    nBitmapWidth = std::max(_pSize->_nWidth, 0);
    nBitmapHeight = std::max(_pSize->_nHeight, 0);
    _vScaleX = static_cast<float>(nBitmapWidth / 29941.0);
    _vScaleY = static_cast<float>(nBitmapHeight / 11516.0);
    // With no usable size _pImage stays null, and the drawing methods test for that.
    if (nBitmapWidth > 0 && nBitmapHeight > 0) {
        _pImage = new CImage(nBitmapWidth, nBitmapHeight, 16, IMAGE_SYSTEM);
        _pImage->_bHasTransparency = true;
    }
    // The second size covers the outline: two rows and two sides at 2 bytes a pixel. It matters
    // for thin pictures, where 100 by 1 has 200 bytes of pixels but gets 404 here, plus the 16
    // spare.
    _SaveBuffer.assign(std::max(size_t{2} * nBitmapWidth * nBitmapHeight,
                                size_t{4} * (nBitmapWidth + nBitmapHeight)) +
                           16,
                       0);
    _nBoxLeft = -1;
    TickleQTSoundtrack();
}

CMiniMap::~CMiniMap()
{
    delete _pImage;
    delete _pSize;
    delete _pPixels;
}

// Multiplying before dividing keeps the precision. With a bitmap 200 wide, world x 14976 becomes
// 100, plus 36 for the screen position, so 136.
CPoint CMiniMap::WorldToMinimap(int x, int y)
{
    return CPoint(x * nBitmapWidth / 29952 + kLeft, y * nBitmapHeight / 11520 + kTop);
}

CPoint CMiniMap::MinimapToWorld(int x, int y)
{
    // Guards the divisions below; before the bitmap is loaded the answer is a default point.
    if (nBitmapWidth <= 0 || nBitmapHeight <= 0)
        return CPoint();
    return CPoint((x - kLeft) * 29952 / nBitmapWidth, (y - kTop) * 11520 / nBitmapHeight);
}

CQZReturnType CMiniMap::Update(CQZEvent* event)
{
    const CQZEvtType type = event->GetType();
    // The cast below relies on this test, as only mouse events may be read as input events.
    if (type != CQZEVT_MOUSELBUP && type != CQZEVT_MOUSELBDOWN && type != CQZEVT_MOUSELBHELD &&
        type != CQZEVT_MOUSELBDOUBLECLICK)
        return 0;
    const auto* record = static_cast<CQZInputEvent*>(event)->GetRecord();
    CPoint p(record->x, record->y);
    // Only the release moves the map. A press, hold or double click inside is merely claimed.
    if (type == CQZEVT_MOUSELBUP)
        return _bVisible && Locate(&p) ? 3 : 0;
    return Within(p.x, p.y) ? 3 : 0;
}

bool CMiniMap::Within(int x, int y) const
{
    const int w = _pImage != nullptr ? _pImage->GetWidth() : 0;
    const int h = _pImage != nullptr ? _pImage->GetHeight() : 0;
    return x - kLeft >= 0 && x - kLeft <= w && y - kTop >= 0 && y - kTop <= h;
}

bool CMiniMap::Locate(CPoint* p)
{
    const int a = p->x - kLeft;
    const int b = p->y - kTop;
    // With a width or height of 0 this rejects every point, so the divisions below cannot be by
    // zero.
    if (a < 0 || a > nBitmapWidth - 1 || b < 0 || b > nBitmapHeight - 1)
        return false;
    CGameMap::InvalidateMap();
    CGameMapBase::SetFocus(a * 29952 / nBitmapWidth, b * 11520 / nBitmapHeight);
    return true;
}

void CMiniMap::BltMiniMap()
{
    if (_pImage == nullptr)
        return;
    if (_pPixels->_nBytesPerPixel != 2 || _pPixels->_pPixels == nullptr) {
        // The copy takes 2 bytes a pixel: a picture of another depth leaves the mini-map blank.
        superdebug("%s is not a 16- or 24-bit picture: the mini-map stays blank\n", kFile);
        return;
    }
    uint8_t* dest = _pImage->Lock();
    if (dest == nullptr)
        return;
    const int rows = std::min(_pImage->GetHeight(), _pPixels->_nHeight);
    const size_t bytes = static_cast<size_t>(std::min(_pImage->GetWidth(), _pPixels->_nWidth)) * 2;
    // Rows are copied one by one because the two pitches may differ. The smaller width and height
    // keep the copy inside both buffers.
    for (int row = 0; row < rows; ++row)
        std::memcpy(dest + static_cast<size_t>(row) * _pImage->_nPitch,
                    _pPixels->_pPixels + static_cast<size_t>(row) * _pPixels->_nPitch, bytes);
    _pImage->Unlock();
}

int CMiniMap::Draw(CQZDrawType)
{
    if (!_bVisible || _pImage == nullptr)
        return 0;
    // The picture does not change, so it is copied on the first visible draw only.
    if (_bNeedsCopy) {
        BltMiniMap();
        _bNeedsCopy = false;
    }
    _pImage->Draw(kLeft, kTop, CRect(0, 0, nBitmapWidth, nBitmapHeight), nullptr, pBackBuffer,
                  nullptr);
    return 0;
}

void CMiniMap::DrawLocator(int focusX, int focusY, int zoom, CRect* window)
{
    if (!_bVisible)
        return;
    // Half the view's width in mini-map pixels, doubled per zoom step. At a scale of 1/128 a
    // window 1024 wide gives 4, and zoom 2 makes it 16. The fraction is cut off before the shift.
    const int hw =
        static_cast<int>(static_cast<float>(window->right - window->left) * _vScaleX * 0.5f)
        << zoom;
    const int hh =
        static_cast<int>(static_cast<float>(window->bottom - window->top) * _vScaleY * 0.5f)
        << zoom;
    const int cx = static_cast<int>(_vScaleX * static_cast<float>(focusX)) + kLeft;
    const int cy = static_cast<int>(_vScaleY * static_cast<float>(focusY)) + kTop;
    // The old outline must go first, or Box would save its white pixels as if they were the
    // picture.
    if (_nBoxLeft > 0)
        EraseBox();
    Box(cx - hw, cy - hh, cx + hw, cy + hh);
}

void CMiniMap::Box(int l, int t, int r, int b)
{
    l = std::max(l, kLeft);
    t = std::max(t, kTop);
    r = std::min(r, nBitmapWidth + kLeft - 1);
    b = std::min(b, nBitmapHeight + kTop - 1);
    // Also within the back buffer: a mini-map that reaches below the screen stops at its edge.
    r = std::min(r, GetBackBufferWidth() - 1);
    b = std::min(b, GetBackBufferHeight() - 1);
    // Stays -1 on the early returns below, which tells EraseBox that there is nothing to restore.
    _nBoxLeft = -1;
    if (l > r || t > b || pBackBuffer == nullptr)
        return;
    uint8_t* pixels = pBackBuffer->Lock();
    if (pixels == nullptr)
        return;
    const int pitch = pBackBuffer->_nPitch;
    // The edges are kept as byte offsets: x times 2 and y times the pitch. Column 40 is stored as
    // 80, and EraseBox divides by the same factors.
    _nBoxLeft = l * 2;
    _nBoxRight = r * 2;
    _nBoxTop = t * pitch;
    _nBoxBottom = b * pitch;
    uint8_t* save = _SaveBuffer.data();
    const uint8_t* end = save + _SaveBuffer.size();
    auto take = [&](int x, int y) {
        auto* pixel = reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(y) * pitch) + x;
        if (save + 2 <= end) {
            std::memcpy(save, pixel, 2);
            save += 2;
        }
        *pixel = 0xFFFF;
    };
    for (int x = l; x <= r; ++x) {
        take(x, t);
        take(x, b);
    }
    // The rows above already took the corners, so the sides start one below the top and end one
    // above the bottom.
    for (int row = t + 1; row <= b - 1; ++row) {
        take(l, row);
        take(r, row);
    }
    pBackBuffer->Unlock();
}

void CMiniMap::EraseBox()
{
    if (_nBoxLeft < 0 || pBackBuffer == nullptr)
        return;
    uint8_t* pixels = pBackBuffer->Lock();
    if (pixels == nullptr)
        return;
    const int pitch = pBackBuffer->_nPitch;
    const int l = _nBoxLeft / 2, r = _nBoxRight / 2;
    const int t = _nBoxTop / pitch, b = _nBoxBottom / pitch;
    const uint8_t* save = _SaveBuffer.data();
    const uint8_t* end = save + _SaveBuffer.size();
    // Mirrors take in Box, with the same limit on the buffer. A change to the order of one loop
    // must be made in both methods.
    auto put = [&](int x, int y) {
        auto* pixel = reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(y) * pitch) + x;
        if (save + 2 <= end) {
            std::memcpy(pixel, save, 2);
            save += 2;
        }
    };
    for (int x = l; x <= r; ++x) {
        put(x, t);
        put(x, b);
    }
    for (int row = t + 1; row <= b - 1; ++row) {
        put(l, row);
        put(r, row);
    }
    pBackBuffer->Unlock();
    // Marks the outline as gone, so a second call does not paint old pixels over newer ones.
    _nBoxLeft = -1;
}
