#pragma once

#include "ui/button.h"
#include "ui/input.h"
#include "ui/sprite.h"

// The slider's knob: a button that remembers where it was pressed; a right-click or double
// click on it locks and unlocks it.
class CBullet : public CQZBtn {
public:
    explicit CBullet(const char* file);
    CQZReturnType Update(CQZEvent* event) override;

    int _nRememberedX = 0;
    int _nRememberedY = 0;
};

// A horizontal track with a knob, two step arrows and optional lower and upper caps.
class CSlider : public CSprite, public CInputable {
public:
    CSlider(float minimum, float maximum, float value, float step, const char* leftArrowFile,
            const char* rightArrowFile, const char* knobFile, const char* trackFile);
    ~CSlider() override;

    void MoveTo(int x, int y) override;
    bool Within(int px, int py) override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int HandleInput(CQZInputEvent* event) override;

    CQZBtn* _pLeftArrow = nullptr;
    CQZBtn* _pRightArrow = nullptr;
    CBullet* _pKnob = nullptr;
    CSprite* _pLowerCapMark = nullptr;
    CSprite* _pUpperCapMark = nullptr;
    float _fLowerCap = 0.0f;
    float _fUpperCap = 1.0f;
    float _fValue = 0.0f;
    float _fStep = 0.0f;
    float _fMinimum = 0.0f;
    float _fMaximum = 0.0f;
    bool _bChangedByDrag = false;
    bool _bArrowsShown = true;

private:
    void PlaceKnob();
};
