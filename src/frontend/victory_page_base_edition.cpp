#include "frontend/victory_page.h"

#include "script/new_text.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned short kWhite = 0xFFFF;

// What the number box holds, read as a decimal number; text that is no number reads 0, and a
// number beyond an int reads as the nearest int.
long long TypedNumber(const char* text)
{
    if (text == nullptr)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text)
        return 0;
    return std::clamp<long long>(number, INT_MIN, INT_MAX);
}

} // namespace

CFEVictory::CFEVictory(CNewRadioButton* choices, CEditBox*& numberBox, int* value, int minimum,
                       int maximum, bool readOnly, CFont* font, CSprite* stateSprite,
                       std::pair<CQZBtn*, CQZBtn*>& buttons, CQZBtn* close)
    : _pChoices(choices), _pNumberBox(numberBox), _pValue(value), _bReadOnly(readOnly),
      _pFont(font), _pLabel(new CLabel), _pStateSprite(stateSprite), _Buttons(buttons),
      _pClose(close), _nMinimum(minimum), _nMaximum(maximum)
{
}

CFEVictory::~CFEVictory()
{
    delete _pChoices;
    delete _pLabel;
    delete _pStateSprite;
    for (CQZBtn* button : {_Buttons.first, _Buttons.second}) {
        if (button == nullptr)
            continue;
        button->MoveTo(-1000, -1000);
        button->_nHotKey = -1;
    }
}

void CFEVictory::UpdateStandard()
{
    if (_pNumberBox == nullptr)
        return;
    long long value = TypedNumber(_pNumberBox->GetString());
    if (value <= _nMinimum)
        value = static_cast<long long>(_nMinimum) + 1;
    if (value > _nMaximum)
        value = _nMaximum;
    const int kept = static_cast<int>(value);
    if (_pValue != nullptr)
        *_pValue = kept;
    char text[16];
    std::snprintf(text, sizeof text, "%d", kept);
    _pNumberBox->StoreString(text);
}

void CFEVictory::SwitchBox(bool on)
{
    if (_pNumberBox == nullptr)
        return;
    _pNumberBox->_bFocused = on;
    _pNumberBox->_bCursorShown = on;
}

CQZReturnType CFEVictory::Update(CQZEvent* event)
{
    if (_bReadOnly) {
        if (_pClose != nullptr && _pClose->Update(event) != 0 && _pClose->isDown()) {
            _bAccepted = false;
            return 1;
        }
        SwitchBox(false);
        return 0;
    }
    if (_pChoices != nullptr) {
        if (const CQZReturnType answer = _pChoices->Update(event))
            return answer;
    }
    if (CQZBtn* accept = _Buttons.first) {
        if (accept->Update(event) != 0 && accept->_bPressed) {
            UpdateStandard();
            _bAccepted = true;
            return 1;
        }
    }
    if (CQZBtn* back = _Buttons.second) {
        if (back->Update(event) != 0 && back->_bPressed) {
            _bAccepted = false;
            return 1;
        }
    }
    const int selected = _pChoices != nullptr ? _pChoices->GetSelected() : 0;
    if (_pNumberBox != nullptr && selected == 0 && _pNumberBox->Update(event) != 0) {
        if (_pNumberBox->_bEntered) {
            _pNumberBox->_bEntered = false;
            UpdateStandard();
        }
        return 3;
    }
    if (_pNumberBox != nullptr) {
        if (selected != 0) {
            SwitchBox(false);
            if (_pStateSprite != nullptr)
                _pStateSprite->SetFrame(1);
        } else if (!_pNumberBox->_bFocused) {
            SwitchBox(true);
            if (_pStateSprite != nullptr)
                _pStateSprite->SetFrame(0);
        }
    }
    UpdateStandard();
    return 0;
}

void CFEVictory::DrawTextA(const char* key, int current, int own)
{
    const unsigned short colour =
        current == own ? TrueToHigh(255, 255, 255) : TrueToHigh(128, 128, 128);
    if (_pFont != nullptr)
        _pFont->PrintDrop(TextStrings.GetString(key), 262, 161 + 40 * own, pBackBuffer, colour);
    _pLabel->_nColour = colour;
    _pLabel->_bRedraw = true;
}

int CFEVictory::Draw(CQZDrawType type)
{
    if (_pChoices != nullptr) {
        if (_bReadOnly)
            _pChoices->SetDisableOthers();
        _pChoices->Draw(type);
    }
    if (_pFont != nullptr)
        _pFont->PrintDrop(TextStrings.GetString("FEVIC_HEADER"), 262, 128, pBackBuffer, kWhite);
    DrawTextA("FEVIC_STANDARD", _pChoices != nullptr ? _pChoices->GetSelected() : 0, 0);
    if (_bReadOnly) {
        if (_pClose != nullptr)
            _pClose->Draw(type);
    } else {
        if (_Buttons.first != nullptr)
            _Buttons.first->Draw(type);
        if (_Buttons.second != nullptr)
            _Buttons.second->Draw(type);
    }
    if (_pStateSprite != nullptr)
        _pStateSprite->Draw(type);
    if (_pNumberBox != nullptr)
        _pNumberBox->Draw(type);
    return 0;
}
