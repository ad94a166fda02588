/*
 * Lets the player set a float value by dragging a knob along a track or with step arrows. _fValue
 * is the shared state: Update places the knob from it, shows the event to the arrows and the knob,
 * and turns a drag into a new value, which the next Update shows. A locked knob stops following
 * the value and disables the arrows. MoveTo lays out the parts, so it has to run before the first
 * Draw.
 */
#include "ui/slider.h"

#include "events/event.h"
#include "ui/input_codes.h"

#include <algorithm>

CBullet::CBullet(const char* file) : CQZBtn(file, 0, char(-1)) {}

CQZReturnType CBullet::Update(CQZEvent* event)
{
    if (event == nullptr)
        return CQZBtn::Update(event);
    const CQZEvtType type = event->GetType();
    // An unlocked knob notes its place here whether or not the press hits it; a locked one keeps
    // the place it already has.
    if ((type == CQZEVT_MOUSELBDOWN || type == CQZEVT_MOUSERBUP) && !_bDisabled) {
        _nRememberedX = _nX;
        _nRememberedY = _nY;
    }
    if (type == CQZEVT_MOUSERBUP || type == CQZEVT_MOUSELBDOUBLECLICK) {
        const CPoint at = EventPoint(event);
        if (Within(at.x, at.y)) {
            if (_bDisabled)
                Enable();
            else
                Disable();
            MoveTo(_nRememberedX, _nRememberedY);
            return kHandled;
        }
    }
    return CQZBtn::Update(event);
}

CSlider::CSlider(float minimum, float maximum, float value, float step, const char* leftArrowFile,
                 const char* rightArrowFile, const char* knobFile, const char* trackFile)
    : CSprite(trackFile), _fValue(value), _fStep(step), _fMinimum(minimum), _fMaximum(maximum)
{
    _pLeftArrow = new CQZBtn(leftArrowFile, 0, char(-1));
    _pRightArrow = new CQZBtn(rightArrowFile, 0, char(-1));
    _pKnob = new CBullet(knobFile);
    _pLowerCapMark = new CSprite("gfx\\interface\\mincap.bmp");
    _pUpperCapMark = new CSprite("gfx\\interface\\maxcap.bmp");
}

CSlider::~CSlider()
{
    delete _pLeftArrow;
    delete _pRightArrow;
    delete _pKnob;
    delete _pLowerCapMark;
    delete _pUpperCapMark;
}

int CSlider::HandleInput(CQZInputEvent* event)
{
    return Update(event);
}

void CSlider::PlaceKnob()
{
    const int h = GetHeight(), w = GetWidth();
    if (_pKnob->_bDisabled) {
        _pKnob->MoveTo(_pKnob->_nRememberedX, _pKnob->_nRememberedY);
        return;
    }
    // An empty range or track puts the knob at the track's start, at the minimum.
    float t = 0.0f;
    if (_fMaximum != _fMinimum && w > 0)
        t = (_fValue - _fMinimum) / (_fMaximum - _fMinimum);
    else
        _fValue = _fMinimum;
    // The knob is centred on its point: with _nX 20, track width 100, range 0 to 200, value 50 and
    // a knob 10 wide, x is 20 + 25 - 5 = 40.
    _pKnob->MoveTo(_nX + int(t * float(w)) - _pKnob->GetWidth() / 2,
                   _nY + h / 2 - _pKnob->GetHeight() / 2);
}

void CSlider::MoveTo(int x, int y)
{
    // The base must move first, because PlaceKnob reads _nX and _nY.
    CSprite::MoveTo(x, y);
    const int h = GetHeight(), w = GetWidth();
    _pLeftArrow->MoveTo(x - _pLeftArrow->GetWidth() - 8, y + h / 2 - _pLeftArrow->GetHeight() / 2);
    _pRightArrow->MoveTo(x + w + 8, y + h / 2 - _pRightArrow->GetHeight() / 2);
    PlaceKnob();
    // Update does not place the marks, so a changed cap shows its new place only after the next
    // MoveTo.
    _pLowerCapMark->MoveTo(x + int(float(w) * _fLowerCap) - _pLowerCapMark->GetWidth() / 2,
                           y + h / 2 - _pLowerCapMark->GetHeight() / 2);
    _pUpperCapMark->MoveTo(x + int(float(w) * _fUpperCap) - _pUpperCapMark->GetWidth() / 2,
                           y + h / 2 - _pUpperCapMark->GetHeight() / 2);
}

bool CSlider::Within(int px, int py)
{
    const int h = GetHeight();
    const int lx = px - _nParentX - _nX - _nOriginX;
    const int ly = py - _nParentY - _nY - _nOriginY;
    // The band is three track heights high, so a knob that sticks out of the track can be hit:
    // with h = 10, ly runs from -10 to 19.
    return lx >= 0 && lx < GetWidth() && ly >= -h && ly < 2 * h;
}

CQZReturnType CSlider::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    // A release ends the drag wherever the cursor is, and the arrows do not see that event.
    if (type == CQZEVT_MOUSELBUP && !_pKnob->_bDisabled && _pKnob->isDown()) {
        _pKnob->Up();
        return kHandled;
    }
    PlaceKnob();
    CQZReturnType answer = kNotHandled;
    if (_bArrowsShown) {
        _pLeftArrow->Enable();
        _pRightArrow->Enable();
        if (_pKnob->_bDisabled) {
            _pLeftArrow->Disable();
            _pRightArrow->Disable();
        }
        // The first part that handles the event keeps it from the rest.
        for (CQZBtn* part :
             {static_cast<CQZBtn*>(_pLeftArrow), _pRightArrow, static_cast<CQZBtn*>(_pKnob)}) {
            answer = part->Update(event);
            if (answer != kNotHandled)
                break;
        }
        if (_pLeftArrow->_bRepeat)
            _fValue -= _fStep;
        if (_pRightArrow->_bRepeat)
            _fValue += _fStep;
        // Arrow steps are held to the range alone; the caps limit a drag.
        _fValue = std::max(std::min(_fValue, _fMaximum), _fMinimum);
    } else {
        answer = _pKnob->Update(event);
    }
    if (answer == kNotHandled && (type == CQZEVT_TIMER_TICK_LOOP || type == CQZEVT_MOUSELBHELD) &&
        _pKnob->isDown()) {
        const CPoint at = EventPoint(event);
        const int w = GetWidth();
        // A cursor 150 pixels into a track of 200 gives 0.75; an upper cap of 0.5 cuts that to
        // 0.5, which is 5 in a range of 0 to 10.
        float t = w > 0 ? float(at.x - GetPosition().x) / float(w) : 0.0f;
        t = std::min(_fUpperCap, std::max(_fLowerCap, t));
        _fValue = t * (_fMaximum - _fMinimum) + _fMinimum;
        _fValue = std::max(std::min(_fValue, _fMaximum), _fMinimum);
        _bChangedByDrag = true;
        return kHandled;
    }
    // The release branch above returns early, so the flag outlasts that event and is cleared by a
    // later one.
    if (!_pKnob->isDown())
        _bChangedByDrag = false;
    return answer;
}

int CSlider::Draw(CQZDrawType type)
{
    CSprite::Draw(type);
    if (_fLowerCap > 0.0f)
        _pLowerCapMark->Draw(type);
    if (_fUpperCap < 1.0f)
        _pUpperCapMark->Draw(type);
    if (_bArrowsShown) {
        _pLeftArrow->Draw(type);
        _pRightArrow->Draw(type);
    }
    // Drawn last, so that the knob covers the track and the marks.
    _pKnob->Draw(type);
    return 0;
}
