#pragma once

#include "engine/hash_table.h"
#include "engine/list.h"
#include "engine/point.h"
#include "engine/rect.h"
#include "mapscreen/map_base.h"
#include "ui/drawable.h"
#include "ui/image.h"

class CPalette;
class CQZParser;

// A picture shared by file name, shown one frame at a time at a position, clipped, with a hot
// spot and an optional animation.
class CSprite : public CDrawable {
public:
    CSprite();
    explicit CSprite(const char* file);
    CSprite(int width, int height, int bitsPerPixel);
    ~CSprite() override;

    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    virtual void MoveTo(int x, int y);
    virtual void MoveRel(int dx, int dy);
    virtual bool Within(int px, int py);
    virtual CPoint GetPosition();
    virtual bool SetBitmap(const char* file);
    virtual void Create(int width, int height, int bitsPerPixel);
    virtual void SetTotalFrames(int frames);
    virtual void SetFrame(int frame);
    virtual void NextFrame();
    virtual void FastForward(int ticks);
    virtual bool IsAnimating() { return _nTicksPerFrame != 0; }

    void Init();
    bool AllocateBitmap(const char* file);
    bool Deallocate();
    bool Individualize();

    const char* GetFileName() const;
    void SetLocalPalette(CPalette* palette);
    CPalette* GetLocalPalette() const;
    void SetDestinationImage(CImage* image) { _pDest = image; }
    CImage* GetDestinationImage() const { return _pDest; }
    void SetClippingArea(CRect* rect) { _ClipRect = *rect; }
    void SetClippingArea(int left, int top, int right, int bottom)
    {
        _ClipRect = CRect(left, top, right, bottom);
    }
    void SetOrgin(int x, int y)
    {
        _nOriginX = x;
        _nOriginY = y;
    }
    int GetWidth() const;
    int GetHeight() const;

    bool _bHidden = false;
    bool _bStopAtEnd = false;
    bool _bRectangleHit = false;
    int _nScale = 0;
    int _nX = 0;
    int _nY = 0;
    int _nOriginX = 0;
    int _nOriginY = 0;
    int _nTickCount = 0;
    int _nTicksPerFrame = 0;
    CImage* _pDest = nullptr;
    CRect _SrcRect;
    CRect _ClipRect;
    int _nTotalFrames = 1;
    int _nCurrentFrame = 0;
    int _nFrameWidth = 0;
    CImageNode* _pImage = nullptr;
    bool _bRemoveWhenDone = false;
    bool _bFinished = false;
    int _nPaletteVariant = 0;
    int _nParentX = 0;
    int _nParentY = 0;
    int _nOpacity = 32;

    static int Reference;
    static CHashTable<CImageDescriptor, CImageNode> _ImageDB;

protected:
    // The image type for the sprite's opacity, alpha and multiply kept.
    void ApplyOpacity();
};

// A stack of drawables: input front to back, paint back to front. Owns its drawables.
class CSpriteList : public CList<CDrawable*>, public CDrawable {
public:
    CSpriteList() = default;
    ~CSpriteList() override;

    virtual CQZReturnType Update(CQZEvent* event) override;
    virtual int Draw(CQZDrawType type) override;
    virtual int DrawFrontToBack(CQZDrawType type);
    void Delete(CDrawable* drawable);
};

class CWindowList : public CSpriteList {
public:
    int DrawFrontToBack(CQZDrawType type) override { return CSpriteList::DrawFrontToBack(type); }
};

// A sprite anchored in world-map coordinates, drawn through the map's zoom and scroll.
class CSpriteWorld : public CSprite, public CGameMapBase {
public:
    CSpriteWorld();
    explicit CSpriteWorld(const char* file);
    CSpriteWorld(int width, int height, int bitsPerPixel);

    int Draw(CQZDrawType type) override;
    void MoveTo(int x, int y) override;
    void MoveRel(int dx, int dy) override;
    bool Within(int px, int py) override;
    CPoint GetPosition() override { return CPoint(_nWorldX, _nWorldY); }
    bool SetBitmap(const char* file) override;
    void SetTotalFrames(int frames) override;
    // The picture as a strip of frames showing the first, centred. Unlike SetTotalFrames it
    // draws nothing from the shared generator.
    void SetStrip(const char* file, int frames);

    virtual bool Intersecting(int left, int top, int right, int bottom);
    virtual int GetFrequency() { return _nFrequency; }
    virtual void SetFrequency(int frequency) { _nFrequency = frequency; }

    void MakeNonStatic();
    void MakeStatic();
    // One sprite definition of a unit script; answers 0.
    int ParseFields(CQZParser& parser) override;

    int _nWorldX = 0;
    int _nWorldY = 0;
    int _nFrequency = 0;
    bool _bStatic = false;

private:
    void Centre();
    // The screen point of the frame's top-left corner, and the shown size.
    CPoint ScreenCorner() const;
};
