#pragma once

#include "engine/point.h"

class CQZInputEvent;

// The game's mouse and keyboard front: button and modifier states, the polled cursor, and key
// messages turned into key events with the game's key codes. Its state is static.
class CInput {
public:
    CInput() = default;

    // Polls the cursor once per frame: mouse moves and held-button events.
    static void Update();
    // Key-down messages.
    static void SetSpecialKeys(int virtualKey, int flags);
    // Key-up messages.
    static void SetUpKeys(int unused, int virtualKey);
    // Character messages.
    static void GenerateKeyboardEvent(int character, int flags);

    // The game key code of a key-down, or false when it makes no key event (F12 without Shift
    // toggles the console instead).
    static bool SpecialKeyCode(int virtualKey, bool shift, int* code);

    static bool LeftButtonHold() { return _isLeftButton; }
    static CPoint MousePosition() { return _ClippedPos; }
    static CPoint GetMousePosition() { return _ClippedPos; }
    static void ShutDown() {}

    static bool _isShift;
    static bool _isControl;
    static bool _isLeftButton;
    static bool _isRightButton;
    static bool _isMiddle;
    static CPoint _ClippedPos;
    static CPoint _PrevPos;
    static CPoint _RelativePos;
    static CPoint _MiddlePos;
    static CPoint _MiddleRel;
    static int _LastMoved;
};

// Receivers of input that are not drawables.
class CInputable {
public:
    virtual ~CInputable() = default;
    virtual int HandleInput(CQZInputEvent*) { return 0; }
};
