/*
 * Declares the buttons that owners feed with events and then poll. CQZBtn keeps the state and
 * handles input, while the subclasses vary the look: they build the picture from tiles or override
 * the Set...Frame methods, through which Update shows the state. After each Update the owner reads
 * _bPressed or _bRepeat, which the next call clears; a subclass can react in OnUp and OnDown
 * instead.
 */
#pragma once

#include "ui/input.h"
#include "ui/sprite.h"

class CFont;
class CQZInputEvent;

// The push button: a sprite of four frames (up, over, down, disabled) that reacts to the
// mouse and one hot key, clicks, repeats while held and sets its pressed flag for its owner.
class CQZBtn : public CSprite, public CInputable {
public:
    CQZBtn();
    CQZBtn(const char* file, int id, char hotKey);
    CQZBtn(const char* file, const char* text, CFont* font, int id, char hotKey);
    CQZBtn(const char* text, CFont* font, int id, char hotKey, unsigned short background,
           unsigned short textColour);
    CQZBtn(int width, int height, int bitsPerPixel);

    using CSprite::Init;
    CQZReturnType Update(CQZEvent* event) override;
    void MoveTo(int x, int y) override { CSprite::MoveTo(x, y); }

    virtual void OnUp() {}
    virtual void OnDown() {}
    virtual void Enable();
    int HandleInput(CQZInputEvent* event) override;
    virtual void SetUpFrame() { SetFrame(0); }
    virtual void SetDownFrame() { SetFrame(2); }
    virtual void SetOverFrame() { SetFrame(1); }
    virtual void SetDisableFrame() { SetFrame(3); }

    void InitButton();
    void Up();
    void Down();
    void Over() { SetOverFrame(); }
    bool isDown() const { return _nState == 1; }
    bool isUp() const { return _nState == 0; }
    void Disable();
    void SetSound(int sound) { _nSound = sound; }
    void DrawButton(const char* text, CFont* font, unsigned short colour);

    // 0 is up and 1 is down. Hovering and disabled are not states: the first is just a frame, the
    // second has its own flag.
    int _nState = 0;
    bool _bDisabled = false;
    int _nHotKey = -1;
    int _nID = 0;
    bool _bPressed = false;
    int _nSound = -1;
    bool _bOwnSoundPlayed = false;
    bool _bRepeat = false;
    // The timer tick that must have passed before a held button repeats again.
    int _nNextRepeat = 0;
    // True for a push button, which comes up when the mouse button is let go; false for one that
    // stays down until it is pressed again.
    bool _bReleaseOnMouseUp = true;
    int _nRepeatInterval = 16;

private:
    bool Inside(CQZInputEvent* event);
    void Click();
};

// The twelve tiles of a text-button set: centre, left cap and right cap by four looks.
struct CGenericTiles {
    // The first index is the look (0 plain, 1 over, 2 down, 3 disabled), the second the part (0
    // centre, 1 left, 2 right). The sprites are owned here until Free deletes them.
    CSprite* tiles[4][3] = {};
    void Load(const char* name);
    void Free();
    bool Loaded() const { return tiles[0][0] != nullptr; }
};

// A text button built from the shared tiles.
class CQZGenericButton : public CQZBtn {
public:
    static constexpr int kMaxText = 258;

    CQZGenericButton();
    CQZGenericButton(const char* text, CFont* font, int width);
    CQZGenericButton(const char* file, int id, int x, int y, int width, CImage* destination);

    void Reconstruct(const char* text, CFont* font, int width, const char* downText);
    static int GetNeededCenterBlocks(CFont* font, const char* text);
    static void InitSprites();
    static void DeInitSprites();
    const char* GetName() const { return _szText; }

    static CGenericTiles _Large;
    static CGenericTiles _Small;

protected:
    // The button's own copy of its text, cut to kMaxText characters; the extra one is for the
    // closing zero.
    char _szText[kMaxText + 1] = {};
};

class CQZOKButton : public CQZGenericButton {
public:
    CQZOKButton();
};

class CQZCancelButton : public CQZGenericButton {
public:
    CQZCancelButton();
};

class CQZBackButton : public CQZGenericButton {
public:
    CQZBackButton();
};

// A one-picture button that shows its states by the palette variant.
class CQZLightedButton : public CQZBtn {
public:
    explicit CQZLightedButton(const char* file);
    // The picture has a single frame, so these choose a palette variant where CQZBtn changes the
    // frame. Over and down look the same.
    void SetUpFrame() override { _nPaletteVariant = 0; }
    void SetOverFrame() override { _nPaletteVariant = 2; }
    void SetDownFrame() override { _nPaletteVariant = 2; }
    void SetDisableFrame() override { _nPaletteVariant = 1; }
};

class CQZMenuBtn : public CQZBtn {
public:
    CQZMenuBtn(int width, int height, int bitsPerPixel);
    CQZMenuBtn(const char* file, int id);

    int _nXOffset = 0;
    int _nYOffset = 0;
    char* _pAttachedText = nullptr; // not owned
};

class CQZLightedMenuButton : public CQZMenuBtn {
public:
    CQZLightedMenuButton(const char* file, int id);
    // The same variants as in CQZLightedButton, repeated because this class descends from
    // CQZMenuBtn instead.
    void SetUpFrame() override { _nPaletteVariant = 0; }
    void SetOverFrame() override { _nPaletteVariant = 2; }
    void SetDownFrame() override { _nPaletteVariant = 2; }
    void SetDisableFrame() override { _nPaletteVariant = 1; }
};
