#pragma once

#include "engine/list.h"
#include "engine/point.h"
#include "ui/drawable.h"
#include "ui/input.h"
#include "ui/sprite.h"

class CPalette;
class CQZBtn;
class CQZInputEvent;
class CShowDots;

enum CursorType : int {
    CURSOR_ACTIVE = 0,
    CURSOR_INACTIVE = 1
};

// The root of the screen: owns the windows, the main-screen buttons and the side panel, paints
// them, and offers every input event to the screen's parts in a fixed order.
class CInterface : public CDrawable {
public:
    CInterface();
    ~CInterface() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    virtual CQZReturnType HandleInput(CQZInputEvent* event);

    void RefreshSide();
    void InitCursors();
    void SetCursor(CursorType type);
    void DrawBackground();

    void AddWindow(CDrawable* window) { _Windows.Append(window); }
    void RemoveWindow(CDrawable* window) { _Windows.Remove(window); }
    void AddButton(CDrawable* button) { _Buttons.Append(button); }
    void RemoveButton(CDrawable* button) { _Buttons.Remove(button); }
    void AddInputable(CInputable* inputable) { _Inputables.Append(inputable); }
    void RemoveInputable(CInputable* inputable) { _Inputables.Remove(inputable); }

    // Whether a window painted in the last frame covers the point.
    bool IsWindowAt(int x, int y) const;
    // The id of the first main-screen button containing the point; -1 for none.
    int GetButtonIDAt(int x, int y);
    // The top-most window containing the point answers with its own rollover; null for none.
    const char* GetWindowInstantRollover(CPoint& point);
    const char* GetWindowDelayedRollover(CPoint& point);
    int GetXPos() const { return 0; }
    int GetHeaderEndPos() const;
    int GetBottomPos() const;

    CQZReturnType UpdateChat(CQZEvent* event);

    CWindowList _Windows;
    CSpriteList _Buttons;
    CList<CInputable*> _Inputables;
    // The province dots; the local player makes them.
    CShowDots* _pShowDots = nullptr;
    CSprite* _pTop = nullptr;
    CSprite* _pBottom = nullptr;
    CSprite* _pMiddle = nullptr;
    int _nCursors[2] = {-1, -1};
    // The interface's shared palette, found at start-up.
    static CPalette* _pPalette;

private:
    // The game-speed keys: true when the key is one (it is then taken).
    bool GameSpeedKey(CQZInputEvent* event);
};

// The interface root; null until it exists.
extern CInterface* gpInterface;
