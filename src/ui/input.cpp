/*
 * Keeps the keyboard and mouse state in static members and turns it into queued CQZInputEvents.
 * Mapped key codes from SetSpecialKeys and characters from GenerateKeyboardEvent meet in PostKey,
 * while SetUpKeys just clears the modifier flags. Update polls the cursor and, going by the button
 * flags, posts moves and held-button events or gathers the drag of the middle button.
 */
#include "ui/input.h"

#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/scheduler.h"
#include "mapscreen/console.h"
#include "platform/win32/window_calls.h"
#include "ui/screen_parts.h"
#include "ui/video.h"

#include <algorithm>

bool CInput::_isShift = false;
bool CInput::_isControl = false;
bool CInput::_isLeftButton = false;
bool CInput::_isRightButton = false;
bool CInput::_isMiddle = false;
CPoint CInput::_ClippedPos;
CPoint CInput::_PrevPos;
CPoint CInput::_RelativePos;
CPoint CInput::_MiddlePos;
CPoint CInput::_MiddleRel;
int CInput::_LastMoved = 0;

namespace {

// Puts back the starting values above; a new static member needs its line here too.
void ResetInput()
{
    CInput::_isShift = CInput::_isControl = false;
    CInput::_isLeftButton = CInput::_isRightButton = CInput::_isMiddle = false;
    CInput::_ClippedPos = CInput::_PrevPos = CInput::_RelativePos = CPoint();
    CInput::_MiddlePos = CInput::_MiddleRel = CPoint();
    CInput::_LastMoved = 0;
}

const CResetRegistration kReset(ResetStage::kValues, "input", ResetInput);

// Both mapped keys and characters travel as CQZEVT_KEYUP with the point (0, 0), so the position
// says nothing about the mouse.
void PostKey(int code, int flags)
{
    PostInputEvent(new CQZInputEvent(CQZEVT_KEYUP, code, flags, CPoint(0, 0)));
}

} // namespace

// Returns false when the key has no code of its own; for unlisted keys *code is then left alone.
bool CInput::SpecialKeyCode(int virtualKey, bool shift, int* code)
{
    switch (virtualKey) {
    case 9:
        *code = 267;
        return true;
    case 19:
        *code = 19;
        return true;
    case 27:
        *code = 14;
        return true;
    case 33:
        *code = 260;
        return true;
    case 34:
        *code = 261;
        return true;
    case 35:
        *code = 17;
        return true;
    case 36:
        *code = 16;
        return true;
    case 37:
        *code = 3;
        return true;
    case 38:
        *code = 1;
        return true;
    case 39:
        *code = 4;
        return true;
    case 40:
        *code = 2;
        return true;
    case 46:
        *code = 7;
        return true;
    case 122:
        *code = 266;
        return true;
    case 123:
        *code = 267;
        // The code is written either way, but it counts only with shift. It equals the code of key
        // 9.
        return shift;
    case 220:
        *code = -89;
        return true;
    default:
        break;
    }
    if (virtualKey >= 112 && virtualKey <= 121) {
        // Plain keys count down from 255 and shifted ones up from 256: F3 gives 253 or 258.
        const int n = virtualKey - 112; // F1 is 0
        *code = shift ? 256 + n : 255 - n;
        return true;
    }
    return false;
}

void CInput::SetSpecialKeys(int virtualKey, int flags)
{
    if (virtualKey == 16) {
        _isShift = true;
        return;
    }
    if (virtualKey == 17) {
        _isControl = true;
        return;
    }
    // Must come before the lookup, as only the shifted key is posted as an ordinary code. Without
    // a console the key is swallowed.
    if (virtualKey == 123 && !_isShift) {
        // The console's toggle goes to the console straight away.
        CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
        if (gpConsole != nullptr)
            gpConsole->Update(&toggle);
        return;
    }
    int code = 0;
    if (SpecialKeyCode(virtualKey, _isShift, &code))
        PostKey(code, flags);
}

void CInput::SetUpKeys(int, int virtualKey)
{
    if (virtualKey == 16)
        _isShift = false;
    else if (virtualKey == 17)
        _isControl = false;
}

void CInput::GenerateKeyboardEvent(int character, int flags)
{
    // These are the codes SpecialKeyCode gives to keys 35 and 220, so as characters they are
    // dropped.
    if (character == 17 || character == -89)
        return;
    PostKey(character, flags);
}

void CInput::Update()
{
    Windows::POINT cursor{};
    Windows::GetCursorPos(&cursor);
    CPoint position(int(cursor.x), int(cursor.y));
    if (_isMiddle) {
        // Movement adds up within 100 either way: at 90, a further 30 gives 100.
        _MiddleRel.x = std::clamp(_MiddleRel.x + position.x - _PrevPos.x, -100, 100);
        _MiddleRel.y = std::clamp(_MiddleRel.y + position.y - _PrevPos.y, -100, 100);
        // The cursor is put back each time, so the screen edge can't stop the drag. _PrevPos has
        // to follow, or the jump back would count as movement.
        Windows::SetCursorPos(_MiddlePos.x, _MiddlePos.y);
        _PrevPos = _MiddlePos;
        return;
    }
    // From screen to window coordinates, limited only at the left and top. The move event
    // therefore may lie beyond the right or bottom edge, unlike _ClippedPos.
    position.x = std::max(position.x - CVideo::FrontClipper.left, 0);
    position.y = std::max(position.y - CVideo::FrontClipper.top, 0);
    if (position.x != _PrevPos.x || position.y != _PrevPos.y) {
        _RelativePos = CPoint(position.x - _PrevPos.x, position.y - _PrevPos.y);
        PostInputEvent(new CQZInputEvent(CQZEVT_MOUSEMOVE, 0, 0, position));
        _LastMoved = gpTimer != nullptr ? gpTimer->_nRealTicks : 0;
    }
    _PrevPos = position;
    // At least 1, because std::clamp needs its upper bound not to be below 0.
    const int width = std::max(CVideo::GetBackBufferWidth(), 1);
    const int height = std::max(CVideo::GetBackBufferHeight(), 1);
    _ClippedPos =
        CPoint(std::clamp(position.x, 0, width - 1), std::clamp(position.y, 0, height - 1));
    // Sent on each update while the button is down, even if the mouse rests.
    if (_isLeftButton)
        PostInputEvent(new CQZInputEvent(CQZEVT_MOUSELBHELD, 0, 0, _ClippedPos));
}
