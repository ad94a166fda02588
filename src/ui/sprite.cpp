/*
 * Shows pictures one frame at a time, at screen positions or at points on the world map. Sprites
 * that name the same file share one counted image from _ImageDB, so scale, palette variant and
 * opacity are written to the image again just before it is drawn. Setting a picture fixes the
 * frame width, which then drives the source rectangle, hit tests and centring. Animation ticks
 * arrive through Update, while CSpriteList passes events from the top of its stack down and
 * deletes drawables that ask to be removed.
 */
#include "ui/sprite.h"

#include "engine/reset.h"
#include "engine/text_copy.h"
#include "events/anim_tick_event.h"
#include "platform/shell/simple_sound.h"
#include "platform/support/local_random.h"
#include "platform/win32/stricmp.h"
#include "script/parser.h"
#include "script/token.h"
#include "ui/palette.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int CSprite::Reference = 0;
CHashTable<CImageDescriptor, CImageNode> CSprite::_ImageDB(511);

namespace {

constexpr CQZDrawType kStaticDraw = 7;

// The cache holds only images some sprite refers to; a reset finds it empty unless a test
// leaked a sprite, whose images it then drops.
const CResetRegistration kReset(ResetStage::kValues, "sprite images",
                                [] { CSprite::_ImageDB.RemoveAll(); });

} // namespace

CSprite::CSprite() : CSprite("gfx\\dummy.bmp") {}

CSprite::CSprite(const char* file)
{
    // Virtual calls made while this constructor runs reach the CSprite versions, even when a
    // CSpriteWorld is being built.
    SetBitmap(file);
    Init();
}

CSprite::CSprite(int width, int height, int bitsPerPixel)
{
    _pImage = new CImageNode(width, height, bitsPerPixel);
    Init();
    _pImage->Clear();
}

CSprite::~CSprite()
{
    Deallocate();
    --Reference;
}

void CSprite::Init()
{
    TickleQTSoundtrack();
    _bStopAtEnd = false;
    _bRectangleHit = false;
    _nScale = 0;
    _nPaletteVariant = 0;
    _nTickCount = 0;
    _nTicksPerFrame = 0;
    _bRemoveWhenDone = false;
    _bFinished = false;
    _ClipRect = CRect(0, 0, GetBackBufferWidth(), GetBackBufferHeight());
    _pDest = pBackBuffer;
    MoveTo(0, 0);
    _nOriginX = 0;
    _nOriginY = 0;
    SetTotalFrames(1);
    ++Reference;
}

// Gives up the current image before looking for the new one, so the last holder of an image that
// asks for the same file deletes it and loads it afresh. A hit raises the count; a miss enters a
// new node for later sprites to find.
bool CSprite::AllocateBitmap(const char* file)
{
    if (_pImage != nullptr)
        Deallocate();
    _pImage = nullptr;
    const CImageDescriptor key(file != nullptr ? file : "");
    if (CImageNode* shared = _ImageDB.Find(key)) {
        ++shared->_nRefCount;
        _pImage = shared;
        return true;
    }
    _pImage = new CImageNode(file, false);
    _ImageDB.Add(_pImage);
    return true;
}

bool CSprite::SetBitmap(const char* file)
{
    _nOriginX = 0;
    _nOriginY = 0;
    const bool result = AllocateBitmap(file);
    SetTotalFrames(1);
    return result;
}

// Drops one reference. While other sprites still hold the image, _pImage keeps its value, so a
// caller that goes on with this sprite must store another pointer there, as AllocateBitmap, Create
// and Individualize do.
bool CSprite::Deallocate()
{
    if (_pImage == nullptr)
        return false;
    if (--_pImage->_nRefCount <= 0) {
        _ImageDB.Remove(_pImage);
        delete _pImage;
        _pImage = nullptr;
    }
    return true;
}

// Swaps the shared image for a private one loaded from the same file and not entered in _ImageDB,
// so changes such as SetLocalPalette no longer reach other sprites. Answers false when there is no
// file name to load from.
bool CSprite::Individualize()
{
    const char* name = GetFileName();
    if (name == nullptr || *name == '\0')
        return false;
    char file[sizeof _pImage->_szName];
    // The name belongs to the image that Deallocate may delete, so it is copied out first.
    CopyText(file, name);
    Deallocate();
    _pImage = new CImageNode(file, false);
    return true;
}

void CSprite::Create(int width, int height, int bitsPerPixel)
{
    Deallocate();
    _pImage = new CImageNode(width, height, bitsPerPixel);
}

const char* CSprite::GetFileName() const
{
    return _pImage != nullptr ? _pImage->GetImageName() : "";
}

void CSprite::SetLocalPalette(CPalette* palette)
{
    if (_pImage != nullptr)
        _pImage->_pPalette = palette;
}

CPalette* CSprite::GetLocalPalette() const
{
    return _pImage != nullptr ? _pImage->_pPalette : nullptr;
}

void CSprite::MoveTo(int x, int y)
{
    _nX = x;
    _nY = y;
}

void CSprite::MoveRel(int dx, int dy)
{
    _nX += dx;
    _nY += dy;
}

CPoint CSprite::GetPosition()
{
    return CPoint(_nX + _nParentX, _nY + _nParentY);
}

// Each step of scale halves the size: a frame 64 pixels wide at scale 2 reports 16.
int CSprite::GetWidth() const
{
    return _nFrameWidth >> std::clamp(_nScale, 0, 31);
}

int CSprite::GetHeight() const
{
    return _pImage != nullptr ? _pImage->GetHeight() >> std::clamp(_nScale, 0, 31) : 0;
}

// With no image GetHeight is 0, so the bounds test fails before the image is touched. Frames lie
// side by side in the picture: column 5 of frame 2 in a strip of 40-pixel frames is picture column
// 85.
bool CSprite::Within(int px, int py)
{
    const int lx = px - _nParentX - _nX - _nOriginX;
    const int ly = py - _nParentY - _nY - _nOriginY;
    if (lx < 0 || lx >= GetWidth() || ly < 0 || ly >= GetHeight())
        return false;
    if (_bRectangleHit)
        return true;
    return !_pImage->IsPixelTransparent(lx + _nFrameWidth * _nCurrentFrame, ly);
}

void CSprite::SetTotalFrames(int frames)
{
    // A script's "frames = 0" would divide by zero.
    _nTotalFrames = std::max(frames, 1);
    _nFrameWidth = _pImage != nullptr ? _pImage->GetWidth() / _nTotalFrames : 0;
    _nCurrentFrame = 0;
    SetFrame(0);
}

// A frame out of range is ignored and the current one stays. Otherwise the source rectangle slides
// along the strip: frame 3 of 64-pixel frames covers columns 192 up to 256.
void CSprite::SetFrame(int frame)
{
    if (frame < 0 || frame >= _nTotalFrames)
        return;
    if (_pImage != nullptr)
        _SrcRect = CRect(frame * _nFrameWidth, 0, frame * _nFrameWidth + _nFrameWidth,
                         _pImage->GetHeight());
    _nCurrentFrame = frame;
}

void CSprite::NextFrame()
{
    ++_nTickCount;
    if (_nTicksPerFrame != 0 && _nTickCount >= _nTicksPerFrame) {
        const int next = (_nCurrentFrame + 1) % _nTotalFrames;
        SetFrame(next);
        _nTickCount = 0;
        if (next == 0)
            _bFinished = true;
    }
}

// Advances many ticks at once and keeps the remainder. With 3 ticks per frame, a count of 2 and 5
// more ticks, t is 7: two frames forward and 1 tick left. From frame 1 of 4 that shows frame 3;
// from frame 3 the target is 5, which marks the end and wraps to frame 1.
void CSprite::FastForward(int ticks)
{
    if (_nTicksPerFrame == 0)
        return;
    const int t = _nTickCount + ticks;
    const int steps = t / _nTicksPerFrame;
    _nTickCount = t % _nTicksPerFrame;
    const int target = _nCurrentFrame + steps;
    if (target >= _nTotalFrames) {
        _bFinished = true;
        if (_bStopAtEnd) {
            SetFrame(0);
            _nTickCount = 0;
            // Zero turns the animation off, so Update ignores further ticks until a speed is set
            // again.
            _nTicksPerFrame = 0;
            return;
        }
    }
    SetFrame(target % _nTotalFrames);
}

CQZReturnType CSprite::Update(CQZEvent* event)
{
    if (event == nullptr || event->GetType() != CQZEVT_TICK_ANIMATIONS || !IsAnimating())
        return kNotHandled;
    FastForward(static_cast<CQZAnimTickEvent*>(event)->GetTicks());
    // kNotHandled lets the tick travel on to other drawables in a list. The removal test follows
    // FastForward, so the tick that ends the animation can also remove the sprite.
    return _bRemoveWhenDone && _bFinished ? kRemoveMe : kNotHandled;
}

// Replaces the type and opacity that another sprite sharing the image may have left. Values above
// 31 count as opaque, and images that are not encoded keep their type. The caller must have
// checked that _pImage is set.
void CSprite::ApplyOpacity()
{
    if (_pImage->_nImageType == IMAGE_ALPHA || _pImage->_nImageType == IMAGE_MULTIPLY)
        return;
    if (_pImage->_bEncoded) {
        if (_nOpacity > 31) {
            _pImage->_nImageType = IMAGE_SYSTEM;
            _pImage->_nOpacity = 0;
        } else {
            _pImage->_nImageType = IMAGE_OPACITY;
            _pImage->_nOpacity = _nOpacity;
        }
    }
}

int CSprite::Draw(CQZDrawType)
{
    if (_bHidden || _pImage == nullptr)
        return 0;
    ApplyOpacity();
    _pImage->_nScale = std::clamp(_nScale, 0, 4);
    _pImage->_nPaletteVariant = _nPaletteVariant;
    _pImage->Draw(_nX - _nOriginX + _nParentX, _nY - _nOriginY + _nParentY, _SrcRect, &_ClipRect,
                  _pDest, nullptr);
    return 0;
}

CSpriteList::~CSpriteList()
{
    DeleteAll(*static_cast<CList<CDrawable*>*>(this));
}

CQZReturnType CSpriteList::Update(CQZEvent* event)
{
    // Draw paints the tail last, so walking from the tail offers input to the topmost drawable
    // first. The first answer other than kNotHandled ends the walk, and the iterator is not used
    // again after Remove.
    for (auto it = Tail(); it; --it) {
        CDrawable* drawable = *it;
        const CQZReturnType answer = drawable->Update(event);
        if (answer == kNotHandled)
            continue;
        if (answer == kRemoveMe) {
            Remove(it);
            delete drawable;
        } else if (answer == kMoveMeBack) {
            Remove(it);
            Append(drawable);
        }
        return kHandled;
    }
    return kNotHandled;
}

int CSpriteList::Draw(CQZDrawType type)
{
    for (CDrawable* drawable : *static_cast<CList<CDrawable*>*>(this))
        drawable->Draw(type);
    return 0;
}

int CSpriteList::DrawFrontToBack(CQZDrawType type)
{
    for (auto it = Tail(); it; --it)
        (*it)->Draw(type);
    return 0;
}

void CSpriteList::Delete(CDrawable* drawable)
{
    Remove(drawable);
    delete drawable;
}

CSpriteWorld::CSpriteWorld() : CSprite()
{
    Centre();
    MakeNonStatic();
}

CSpriteWorld::CSpriteWorld(const char* file) : CSprite(file)
{
    Centre();
    MakeNonStatic();
}

CSpriteWorld::CSpriteWorld(int width, int height, int bitsPerPixel)
    : CSprite(width, height, bitsPerPixel)
{
    Centre();
    MakeNonStatic();
}

// Works from one frame at the current scale, so it must run again whenever the frame width
// changes.
void CSpriteWorld::Centre()
{
    _nOriginX = GetWidth() / 2;
    _nOriginY = GetHeight() / 2;
}

bool CSpriteWorld::SetBitmap(const char* file)
{
    const bool result = AllocateBitmap(file);
    SetTotalFrames(1);
    return result;
}

// Starts on a random frame, so sprites sharing a strip need not animate in step. LocalRand is
// called even for a single frame, and the lower limit of 1 keeps the remainder from dividing by
// zero.
void CSpriteWorld::SetTotalFrames(int frames)
{
    _nTotalFrames = std::max(frames, 1);
    _nFrameWidth = _pImage != nullptr ? _pImage->GetWidth() / _nTotalFrames : 0;
    SetFrame(LocalRand() % _nTotalFrames);
    Centre();
}

void CSpriteWorld::SetStrip(const char* file, int frames)
{
    AllocateBitmap(file);
    _nTotalFrames = std::max(frames, 1);
    _nFrameWidth = _pImage != nullptr ? _pImage->GetWidth() / _nTotalFrames : 0;
    SetFrame(0);
    Centre();
}

void CSpriteWorld::MoveTo(int x, int y)
{
    _nWorldX = x;
    _nWorldY = y;
}

void CSpriteWorld::MoveRel(int dx, int dy)
{
    _nWorldX += dx;
    _nWorldY += dy;
}

void CSpriteWorld::MakeNonStatic()
{
    _ClipRect = MapWindow;
    _pDest = pBackBuffer;
    _bStatic = false;
}

void CSpriteWorld::MakeStatic()
{
    _ClipRect = MapSurface != nullptr ? CRect(0, 0, MapSurface->GetWidth(), MapSurface->GetHeight())
                                      : CRect();
    _pDest = MapSurface;
    _bStatic = true;
}

CPoint CSpriteWorld::ScreenCorner() const
{
    return WorldToScreen(CPoint(_nWorldX - _nOriginX, _nWorldY - _nOriginY));
}

int CSpriteWorld::Draw(CQZDrawType type)
{
    if (_bHidden || _pImage == nullptr)
        return 0;
    ApplyOpacity();
    if (type == kStaticDraw) {
        _nX = _nWorldX;
        _nY = _nWorldY;
        return CSprite::Draw(type);
    }
    _pImage->_nScale = std::clamp(nZoomLevel + _nScale, 0, 4);
    _pImage->_nPaletteVariant = _nPaletteVariant;
    // These replace the target and clip that MakeStatic set, so it must be called again before a
    // kStaticDraw can reach the map surface.
    _pDest = pBackBuffer;
    _ClipRect = CRect(MapWindow.left, MapWindow.top, MapWindow.right, GetBackBufferHeight());
    const CPoint s = ScreenCorner();
    _pImage->Draw(s.x, s.y, _SrcRect, &_ClipRect, _pDest, nullptr);
    return 0;
}

// Screen distances are shifted back up to picture pixels: at zoom 1 a point 10 pixels right of the
// corner tests column 20 of the frame.
bool CSpriteWorld::Within(int px, int py)
{
    const CPoint s = ScreenCorner();
    const int w = GetWidth() >> nZoomLevel;
    const int h = GetHeight() >> nZoomLevel;
    if (!(s.x <= px && px < s.x + w && s.y <= py && py < s.y + h))
        return false;
    return _bRectangleHit ||
           !_pImage->IsPixelTransparent(((px - s.x) << nZoomLevel) + _nFrameWidth * _nCurrentFrame,
                                        (py - s.y) << nZoomLevel);
}

// Takes screen coordinates. The comparisons are strict, so edges that merely touch count as
// intersecting: a sprite ending at 140 meets a rectangle starting at 140.
bool CSpriteWorld::Intersecting(int left, int top, int right, int bottom)
{
    const CPoint s = ScreenCorner();
    const int w = GetWidth() >> nZoomLevel;
    const int h = GetHeight() >> nZoomLevel;
    return !(s.x + w < left || right < s.x || s.y + h < top || bottom < s.y);
}

int CSpriteWorld::ParseFields(CQZParser& parser)
{
    _nFrequency = 25;
    MakeNonStatic();
    if (parser.ParseSimpleStatement() != 1 || stricmp(parser.GetNameToken().text, "sprite") != 0)
        parser.ParseError("Sprite keyword not found..");
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No left curly");

    char bitmap[256] = {};
    char palette[256] = {};
    CPoint origin;
    int frames = 1;
    int transparency = 0;
    int opacity = 0;
    bool makeStatic = false;
    parser.ParseStatements([&](int, const CToken& value) {
        const char* name = parser.GetNameToken().text;
        if (stricmp(name, "bitmap") == 0) {
            CopyText(bitmap, value.text);
        } else if (stricmp(name, "origin") == 0) {
            if (value.type != TOK_LBRACE)
                parser.ParseError("No left curly");
            origin.ParseFields(parser);
        } else if (stricmp(name, "frames") == 0) {
            frames = ScriptAtoi(value.text);
        } else if (stricmp(name, "speed") == 0) {
            _nFrequency = ScriptAtoi(value.text);
        } else if (stricmp(name, "static") == 0) {
            makeStatic = stricmp(value.text, "yes") == 0;
        } else if (stricmp(name, "palette") == 0) {
            CopyText(palette, value.text);
        } else if (stricmp(name, "transparency") == 0) {
            transparency = ScriptAtoi(value.text);
        } else if (stricmp(name, "opacity") == 0) {
            opacity = ScriptAtoi(value.text);
        } else {
            parser.ParseError("SpriteWorld : Unexpected field");
        }
    });
    if (makeStatic)
        MakeStatic();

    char path[512];
    std::snprintf(path, sizeof path, "gfx\\map\\units\\bmp\\%s", bitmap);
    SetBitmap(path);
    SetTotalFrames(frames);
    // SetTotalFrames centres the sprite, so the script's origin has to come after it.
    SetOrgin(origin.x, origin.y);
    if (palette[0] != '\0')
        SetLocalPalette(CPalette::FindPalette(palette));
    if (_pImage == nullptr)
        return 0;
    // Encoding comes first because the choice below depends on _bEncoded. For an encoded image
    // with transparency 1, opacity 0 picks alpha, 16 picks IMAGE_OPACITY at 16 and 40 picks the
    // opaque IMAGE_SYSTEM. The opacity is also kept in the sprite, since ApplyOpacity sets the
    // image from it when drawing.
    _pImage->Encode(std::max(frames, 1));
    if (transparency == 1 && opacity == 0) {
        _pImage->_nImageType = IMAGE_ALPHA;
    } else if (transparency == 1 && opacity > 0) {
        _nOpacity = opacity;
        if (_pImage->_bEncoded) {
            if (opacity >= 32) {
                _pImage->_nImageType = IMAGE_SYSTEM;
                _pImage->_nOpacity = 0;
            } else {
                _pImage->_nImageType = IMAGE_OPACITY;
                _pImage->_nOpacity = opacity;
            }
        }
    } else if (transparency == 2 && opacity == 0) {
        _pImage->_nImageType = IMAGE_MULTIPLY;
    }
    return 0;
}
