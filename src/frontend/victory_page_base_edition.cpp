/*
 * Shows the base edition's victory page and keeps the game's last year in step with its number
 * box. CVictorySetup creates the box, the accept and back buttons and the CFEVictory page,
 * forwards events and drawing to the page, and puts the old year back when the page is left
 * without accepting. CFEVictory::Update offers each event to the choices, the two buttons and the
 * box in that order, and UpdateStandard forces the typed number into range and writes it straight
 * into the setting. The page holds references to the creator's box pointer and button pair, so
 * these must outlive it.
 */
#include "frontend/victory_page.h"

#include "engine/game.h"
#include "frontend/front_end_main.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"
#include "ui/video.h"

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
    // Reads the leading digits and ignores what follows: "19a" gives 19. When nothing could be
    // read, end still equals text.
    const long number = std::strtol(text, &end, 10);
    if (end == text)
        return 0;
    // Matters where long is wider than int; where both have the same size, strtol has already
    // stopped at the limits.
    return std::clamp<long long>(number, INT_MIN, INT_MAX);
}

} // namespace

// The box and the button pair are kept by reference, so a box the creator makes later is seen here
// without being passed again.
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
    // These buttons live on with their creator, so they are not deleted but moved off the screen,
    // and their hot keys are cleared so that no key can press them there.
    for (CQZBtn* button : {_Buttons.first, _Buttons.second}) {
        if (button == nullptr)
            continue;
        button->MoveTo(-1000, -1000);
        button->_nHotKey = -1;
    }
}

// Without a box the setting stays as it is. With a minimum of 0 and a maximum of 1936, an empty
// box gives 1, "1900" stays 1900 and "1940" gives 1936.
void CFEVictory::UpdateStandard()
{
    if (_pNumberBox == nullptr)
        return;
    long long value = TypedNumber(_pNumberBox->GetString());
    // The minimum itself is not allowed, so the smallest number kept is one above it. The sum is
    // done in long long, where adding 1 to the largest int cannot overflow. The maximum is tested
    // second and therefore wins if the limits leave no room between them.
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

// Answers 1 when the page is left, 3 when the number box took the event, 0 when nothing did, or
// whatever non-zero answer the choices gave.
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
            // The box answers 3 without a range check while digits are typed, so the number is put
            // in range and stored once more before the page is left.
            UpdateStandard();
            _bAccepted = true;
            return 1;
        }
    }
    if (CQZBtn* back = _Buttons.second) {
        if (back->Update(event) != 0 && back->_bPressed) {
            // The setting may already hold a typed number at this point; giving the old one back
            // is left to the creator, which reads _bAccepted.
            _bAccepted = false;
            return 1;
        }
    }
    // Without a group of choices the standard victory counts as selected, so the box stays usable.
    const int selected = _pChoices != nullptr ? _pChoices->GetSelected() : 0;
    if (_pNumberBox != nullptr && selected == 0 && _pNumberBox->Update(event) != 0) {
        if (_pNumberBox->_bEntered) {
            // Cleared here so that one entry is acted on once.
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
            // Runs only on the change from unfocused to focused, so the cursor flag and the frame
            // are not set anew at every event.
            SwitchBox(true);
            if (_pStateSprite != nullptr)
                _pStateSprite->SetFrame(0);
        }
    }
    // Each event that reaches the end puts the number in range. A minimum of 1900 would turn a
    // lone typed "1" into 1901 before the next digit came.
    UpdateStandard();
    return 0;
}

// Rows are 40 pixels apart: choice 0 is printed at height 161, choice 1 would be at 201. The
// colour also goes into the label, even when there is no font to print with.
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

namespace {

constexpr const char* kButtonPicture = "GFX\\interface\\frontend\\btn_frontend.bmp";
// The game runs to its standard last year at the latest, the one the scripted history reaches;
// an exclusive minimum of 0 keeps every year typed digit by digit, since the page keeps the
// number in range at every event it gets.
constexpr int kMinimum = 0;
constexpr int kLastYear = 1936;
constexpr int kBoxX = 500;
constexpr int kBoxY = 161;
constexpr int kBoxWidth = 60;
constexpr int kBoxChars = 4;

// The page and what its creator keeps for it: the number box, the button pair, the setting's
// value from before, given back when the page is left with back.
class CVictorySetup : public CDrawable {
public:
    CVictorySetup()
        : _Buttons(MakeFrontEndButton(kButtonPicture, "FEBTN_ACCEPT", char(-1)),
                   MakeFrontEndButton(kButtonPicture, "FEBTN_BACK", char(-1))),
          _nBefore(CQZGame::_nEndYear)
    {
        CFont* font =
            gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
        if (font == nullptr)
            font = &SmallFont;
        _Buttons.first->MoveTo(768, 724);
        _Buttons.second->MoveTo(524, 724);
        auto* choices = new CNewRadioButton;
        choices->SetDestinationImage(pBackBuffer);
        CQZMenuBtn* standard = choices->AddEntry("gfx\\settings\\btn_radio.bmp", 0, false);
        standard->MoveTo(238, 160);
        choices->SetSelected(0);
        char year[16];
        // The box opens with the year now in force, so accepting without typing keeps it as long
        // as it lies within the limits.
        std::snprintf(year, sizeof year, "%d", CQZGame::_nEndYear);
        _pBox = new CEditBox(kBoxX, kBoxY, kBoxWidth, kBoxChars, font, pBackBuffer, year);
        _pBox->_bShadow = true;
        auto* state = new CSprite("gfx\\interface\\btn_kryssruta_small.bmp");
        state->SetTotalFrames(4);
        state->SetFrame(0);
        state->SetDestinationImage(pBackBuffer);
        state->MoveTo(kBoxX - 24, kBoxY - 2);
        // The page is not read-only, so it never asks for the close button, and null is passed for
        // it.
        _pPage = new CFEVictory(choices, _pBox, &CQZGame::_nEndYear, kMinimum, kLastYear, false,
                                font, state, _Buttons, nullptr);
    }
    ~CVictorySetup() override
    {
        // The page goes first, because its destructor still moves the two buttons and clears their
        // hot keys.
        delete _pPage;
        delete _pBox;
        delete _Buttons.first;
        delete _Buttons.second;
    }
    CVictorySetup(const CVictorySetup&) = delete;
    CVictorySetup& operator=(const CVictorySetup&) = delete;

    CQZReturnType Update(CQZEvent* event) override
    {
        const CQZReturnType answer = _pPage->Update(event);
        // A year of 1936 overwritten by a typed 1900 is 1936 again after back. Accepting leaves
        // the new year in place.
        if (answer == 1 && !_pPage->_bAccepted)
            CQZGame::_nEndYear = _nBefore;
        return answer;
    }
    int Draw(CQZDrawType type) override { return _pPage->Draw(type); }

private:
    std::pair<CQZBtn*, CQZBtn*> _Buttons;
    CEditBox* _pBox = nullptr;
    CFEVictory* _pPage = nullptr;
    // Taken in the constructor before the page exists, since the page writes to the setting from
    // its first events on.
    int _nBefore;
};

} // namespace

CQZBtn* MakeVictoryButton()
{
    return MakeFrontEndButton(kButtonPicture, "FEBTN_VICTORY", char(-1));
}

CDrawable* OpenVictoryPage()
{
    return new CVictorySetup;
}
