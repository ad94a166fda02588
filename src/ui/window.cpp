/*
 * Draws framed, movable windows into the back buffer and lets the mouse drag them. Init builds a
 * window's own surface, places it and has Redraw tile the frame onto it; Draw copies that surface
 * to the screen. The windows share one table of unpainted column spans per screen row, which
 * InitClass allocates, ClearSBuffer must refill before each frame and Draw uses up. So the
 * front-most window has to draw first, because later ones fill only what is left.
 */
#include "ui/window.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "events/event.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/sprite.h"

#include <algorithm>
#include <cstdint>
#include <string>

CWindowsTiles* gpWindowsTiles16 = nullptr;
CWindowsTiles* gpWindowsTiles8 = nullptr;
CWindowsTiles* gpWindowsTiles7 = nullptr;

CSBuffer* CWindow::_SBuffer = nullptr;
CPoint CWindow::_CenterPos(CWindow::kFirstCascadeX, CWindow::kFirstCascadeY);
CWindow* CWindow::_pLastWindow = nullptr;

namespace {

constexpr int kSidePanelWidth = 244;
constexpr int kCascadeStep = 8;
constexpr int kCascadeRestartX = 310;
constexpr int kCascadeRestartY = 100;
constexpr int kCascadeBottom = 500;
constexpr int kTopMargin = 32;

const CResetRegistration kResetCascade(ResetStage::kValues, "window cascade", [] {
    CWindow::_CenterPos = CPoint(CWindow::kFirstCascadeX, CWindow::kFirstCascadeY);
    CWindow::_pLastWindow = nullptr;
});

// Windows only borrow these sets through _pTiles, so a window must not be redrawn with one of them
// after this has run.
const CResetRegistration kResetTiles(ResetStage::kObjects, "window tiles", [] {
    delete gpWindowsTiles16;
    delete gpWindowsTiles8;
    delete gpWindowsTiles7;
    gpWindowsTiles16 = gpWindowsTiles8 = gpWindowsTiles7 = nullptr;
    CWindow::ShutdownClass();
});

uint16_t* Row(CImage* image, unsigned char* pixels, int y)
{
    return reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(y) * image->_nPitch);
}

} // namespace

// Both name lists follow the order of the Tile enum, since Redraw picks tiles by that number. For
// i = 7, the top-left tile, type 7 loads tt11.bmp, type 8 win8_tl.bmp and any other type
// win_tl.bmp.
CWindowsTiles::CWindowsTiles(int type)
{
    static const char* const kWin[kTiles] = {"b", "bl", "br", "c", "cl", "cr", "t", "tl", "tr"};
    static const char* const kTT[kTiles] = {"32", "31", "33", "22", "21", "23", "12", "11", "13"};
    CPalette* palette = CPalette::FindPalette("dialogue.act");
    for (int i = 0; i < kTiles; ++i) {
        std::string file = "gfx\\interface\\";
        if (type == 7)
            file += std::string("tt") + kTT[i];
        else
            file += std::string(type == 8 ? "win8_" : "win_") + kWin[i];
        file += ".bmp";
        _pTiles[i] = new CSprite(file.c_str());
        _pTiles[i]->SetLocalPalette(palette);
    }
}

CWindowsTiles::~CWindowsTiles()
{
    for (CSprite*& tile : _pTiles) {
        delete tile;
        tile = nullptr;
    }
}

// A repeated call keeps the existing table. New rows hold no spans, which reads as fully covered,
// so windows paint nothing until the first ClearSBuffer.
void CWindow::InitClass()
{
    if (_SBuffer == nullptr)
        _SBuffer = new CSBuffer[kSBufferRows];
}

void CWindow::ClearSBuffer()
{
    if (_SBuffer == nullptr)
        return;
    // Span ends are exclusive, so the screen's last column is left out: at a width of 800 the span
    // is [0, 799) and windows paint columns 0 to 798.
    const int end = std::max(GetBackBufferWidth() - 1, 0);
    for (int r = 0; r < kSBufferRows; ++r) {
        _SBuffer[r]._vSpans.clear();
        _SBuffer[r]._vSpans.push_back({0, end});
    }
}

void CWindow::ShutdownClass()
{
    delete[] _SBuffer;
    _SBuffer = nullptr;
}

bool CWindow::IsCovered(int x, int y)
{
    if (x < 0 || y < 0 || x >= GetBackBufferWidth() || y >= GetBackBufferHeight())
        return false;
    if (_SBuffer == nullptr || y >= kSBufferRows)
        return false;
    for (const CSBuffer::Span& span : _SBuffer[y]._vSpans)
        if (span.start <= x && x <= span.end)
            return false;
    return true;
}

void CWindow::CoverSBuffer(int left, int top, int right, int bottom)
{
    if (_SBuffer == nullptr || left >= right)
        return;
    std::vector<CSBuffer::Span> kept;
    for (int r = std::max(top, 0); r < std::min(bottom, kSBufferRows); ++r) {
        std::vector<CSBuffer::Span>& spans = _SBuffer[r]._vSpans;
        kept.clear();
        // A span is kept whole, trimmed, split or dropped. Covering [100, 300) of [0, 799) leaves
        // [0, 100) and [300, 799). The pieces are added left to right, so the row stays sorted.
        for (const CSBuffer::Span& span : spans) {
            if (span.end <= left || span.start >= right) {
                kept.push_back(span);
                continue;
            }
            if (span.start < left)
                kept.push_back({span.start, left});
            if (right < span.end)
                kept.push_back({right, span.end});
        }
        spans.swap(kept);
    }
}

CWindow::CWindow() = default;

// Clamps the caller's own point. On an 800-wide screen x is first held to 556, then a 300-wide
// window moves on to 500. The bottom limit comes after the top margin and wins: on a 600-high
// screen a height of 580 gives y = 20, not 32.
CWindow::CWindow(CPoint* position, CPoint size, int type)
{
    if (position != nullptr) {
        const int w = GetBackBufferWidth(), h = GetBackBufferHeight();
        position->x = std::min(position->x, w - kSidePanelWidth);
        if (position->x + size.x > w)
            position->x = w - size.x;
        position->y = std::max(position->y, kTopMargin);
        if (position->y + size.y > h)
            position->y = h - size.y;
    }
    Init(position, size, type);
}

CWindow::~CWindow()
{
    delete _pChildren;
    delete _pSurface;
    if (_pLastWindow == this)
        _pLastWindow = nullptr;
}

void CWindow::Init(CPoint* position, CPoint size, int type)
{
    _bDragging = false;
    // An unknown type would leave the tile size unset, and Redraw divides by it.
    if (type == 8) {
        _pTiles = gpWindowsTiles8;
        _nTileSize = 8;
    } else if (type == 7) {
        _pTiles = gpWindowsTiles7;
        _nTileSize = 8;
    } else {
        _pTiles = gpWindowsTiles16;
        _nTileSize = 16;
    }
    delete _pChildren;
    _pChildren = new CSpriteList;
    const int tile = _nTileSize;
    // Sizes round down to whole tiles, with three as the least so that both borders and a centre
    // fit. With 16-pixel tiles 200 becomes 192 and 10 becomes 48.
    _nWidth = std::max(size.x, 3 * tile) / tile * tile;
    _nHeight = std::max(size.y, 3 * tile) / tile * tile;
    delete _pSurface;
    _pSurface = new CImage(_nWidth, _nHeight, 16, IMAGE_SYSTEM);
    if (position != nullptr) {
        _nX = position->x;
        _nY = position->y;
    } else {
        const CPoint at = CQZGame::IsTutorial() ? CPoint(8, 50) : _CenterPos;
        _nX = at.x;
        _nY = at.y;
        // The cascade moves on even when the tutorial position was used. The first window takes
        // (600, 100); 608 passes the limit, so the next takes (310, 100), then (318, 108), up to x
        // = 598 before it restarts.
        _CenterPos = CPoint(_CenterPos.x + kCascadeStep, _CenterPos.y + kCascadeStep);
        if (_CenterPos.x > kFirstCascadeX)
            _CenterPos = CPoint(kCascadeRestartX, kCascadeRestartY);
        if (_nY + size.y > kCascadeBottom)
            _nY = kCascadeBottom - size.y;
        // A wide window late in the cascade would reach past the screen's right edge; it
        // keeps the pixel off the edges that a drag keeps, which windows never paint.
        const int w = GetBackBufferWidth(), h = GetBackBufferHeight();
        if (w > 0 && _nX + _nWidth > w - 1)
            _nX = std::max(w - _nWidth - 1, 0);
        if (h > 0 && _nY + _nHeight > h - 1)
            _nY = std::max(h - _nHeight - 1, 0);
        // Lifting a tall window to end at 500 can give a negative y: a height of 560 at y = 100
        // gives -60.
        _nY = std::max(_nY, 0);
    }
    // When reached from the constructor, this runs CWindow's own Redraw, because a derived class's
    // override is not yet active.
    Redraw();
    _pLastWindow = this;
}

void CWindow::Redraw()
{
    if (_pSurface == nullptr || _pTiles == nullptr)
        return;
    const int tile = _nTileSize;
    const int columns = _nWidth / tile, rows = _nHeight / tile;
    auto put = [&](int which, int x, int y) {
        CSprite* sprite = _pTiles->_pTiles[which];
        if (sprite == nullptr)
            return;
        sprite->SetDestinationImage(_pSurface);
        sprite->MoveTo(x, y);
        sprite->Draw(0);
    };
    const int right = _nWidth - tile, bottom = _nHeight - tile;
    put(CWindowsTiles::kTL, 0, 0);
    put(CWindowsTiles::kTR, right, 0);
    for (int i = 1; i <= columns - 2; ++i)
        put(CWindowsTiles::kT, i * tile, 0);
    put(CWindowsTiles::kBL, 0, bottom);
    put(CWindowsTiles::kBR, right, bottom);
    for (int i = 1; i <= columns - 2; ++i)
        put(CWindowsTiles::kB, i * tile, bottom);
    for (int j = 1; j <= rows - 2; ++j) {
        put(CWindowsTiles::kL, 0, j * tile);
        put(CWindowsTiles::kR, right, j * tile);
        for (int i = 1; i <= columns - 2; ++i)
            put(CWindowsTiles::kC, i * tile, j * tile);
    }
}

bool CWindow::isWithin(int px, int py) const
{
    return _nX <= px && px <= _nX + _nWidth && _nY <= py && py <= _nY + _nHeight;
}

// The upper limits come last, so a window larger than the screen gets a negative origin. The spare
// pixel matches what Draw can paint: 192 wide on an 800-wide screen stops at x = 607 and ends with
// column 798.
void CWindow::SetWithinScreen()
{
    _nX = std::max(_nX, 0);
    _nY = std::max(_nY, 0);
    _nX = std::min(_nX, GetBackBufferWidth() - _nWidth - 1);
    _nY = std::min(_nY, GetBackBufferHeight() - _nHeight - 1);
}

CQZReturnType CWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = kNotHandled;
    if (_pChildren != nullptr)
        answer = _pChildren->Update(event);
    if (answer == kNotHandled && event != nullptr) {
        const CQZEvtType type = event->GetType();
        const CPoint mouse = CInput::GetMousePosition();
        // Tested outside isWithin because a quick mouse can leave the window between events.
        // Grabbed at 130 with x = 100, the offset is 30, so a mouse at 250 gives x = 220.
        if (type == CQZEVT_MOUSELBHELD && _bDragging && CInput::_isLeftButton) {
            _nX = mouse.x - _nGrabX;
            _nY = mouse.y - _nGrabY;
            SetWithinScreen();
            answer = kHandled;
        }
        if (isWithin(mouse.x, mouse.y)) {
            if (type == CQZEVT_MOUSELBUP) {
                _bDragging = false;
                answer = kHandled;
            } else if (type == CQZEVT_MOUSELBDOWN && CInput::_isLeftButton) {
                _bDragging = true;
                _nGrabX = mouse.x - _nX;
                _nGrabY = mouse.y - _nY;
                answer = kMoveMeBack;
            } else if (type == CQZEVT_MOUSEMOVE || type == CQZEVT_MOUSELBDOUBLECLICK) {
                answer = kHandled;
            }
        }
    }
    // Runs whatever the event or answer, so a drag also ends when the button was released outside
    // the window or a child took the release.
    if (!CInput::_isLeftButton)
        _bDragging = false;
    return answer;
}

int CWindow::Draw(CQZDrawType type)
{
    CImage* screen = pBackBuffer;
    if (screen == nullptr || _pSurface == nullptr || _SBuffer == nullptr)
        return 0;
    const int screenHeight = GetBackBufferHeight();
    if (_nY >= screenHeight - 1 || _nY + _nHeight <= 0)
        return 0;
    const int y0 = std::max(_nY, 0);
    const int y1 = std::min({_nY + _nHeight, screenHeight - 1, kSBufferRows});
    unsigned char* to = screen->Lock();
    unsigned char* from = _pSurface->Lock();
    if (to != nullptr && from != nullptr) {
        const uint16_t shadow = TrueToHigh(35, 35, 35);
        const uint16_t quarter = TrueToHigh(63, 63, 63);
        const int left = _nX, right = _nX + _nWidth;
        const int screenWidth = std::min(GetBackBufferWidth(), screen->_nWidth);
        static std::vector<CSBuffer::Span> kept;
        for (int r = y0; r < y1; ++r) {
            std::vector<CSBuffer::Span>& spans = _SBuffer[r]._vSpans;
            uint16_t* dst = Row(screen, to, r);
            const uint16_t* src = Row(_pSurface, from, r - _nY);
            kept.clear();
            for (const CSBuffer::Span& span : spans) {
                const int a = std::max(span.start, left);
                const int b = std::min({span.end, right, screenWidth});
                if (a >= b || span.end <= left || span.start >= right) {
                    kept.push_back(span);
                    continue;
                }
                for (int c = a; c < b; ++c) {
                    // A pixel of the shadow colour darkens the screen to about a quarter; the mask
                    // drops bits the shift carried into the next colour channel. The column still
                    // counts as painted, so the shadow falls on what the back buffer held before,
                    // and windows further back do not show through it.
                    const uint16_t p = src[c - left];
                    dst[c] = p == shadow ? uint16_t((dst[c] >> 2) & quarter) : p;
                }
                if (span.start < left)
                    kept.push_back({span.start, left});
                if (right < span.end)
                    kept.push_back({right, span.end});
            }
            spans.swap(kept);
        }
    }
    if (_pChildren != nullptr)
        _pChildren->Draw(type);
    _pSurface->Unlock();
    screen->Unlock();
    return 0;
}
