#pragma once

#include "ui/drawable.h"

#include <utility>

class CEditBox;
class CFont;
class CNewRadioButton;
class CQZBtn;
class CSprite;

// The base edition's victory page: a group of choices, of which choice 0 is the standard
// victory with a number kept above a minimum and at most a maximum and written into the
// setting the page was given. Left with accept or back (or, read-only, with close): `Update`
// answers 1 and `_bAccepted` tells which. The single-player page opens it (OpenVictoryPage).
class CFEVictory : public CDrawable {
public:
    // The label of the standard choice: its colour follows the choice's state.
    class CLabel : public CDrawable {
    public:
        unsigned short _nColour = 0;
        bool _bRedraw = false;
    };

    // The page owns the choices and the state sprite; the number box (through the creator's
    // reference, which may stay empty until the page gets events), the setting, the button
    // pair and the close button stay the creator's.
    CFEVictory(CNewRadioButton* choices, CEditBox*& numberBox, int* value, int minimum, int maximum,
               bool readOnly, CFont* font, CSprite* stateSprite,
               std::pair<CQZBtn*, CQZBtn*>& buttons, CQZBtn* close);
    ~CFEVictory() override;
    CFEVictory(const CFEVictory&) = delete;
    CFEVictory& operator=(const CFEVictory&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // Reads the typed number, keeps it above the minimum and at most the maximum, stores it in
    // the setting and shows the kept value in the box.
    void UpdateStandard();
    // The label of one choice: white while it is the selected one, else grey.
    void DrawTextA(const char* key, int current, int own);

    CNewRadioButton* _pChoices;
    CEditBox*& _pNumberBox;
    int* _pValue;
    bool _bReadOnly;
    bool _bAccepted = false;
    CFont* _pFont;
    CLabel* _pLabel;
    CSprite* _pStateSprite;
    std::pair<CQZBtn*, CQZBtn*>& _Buttons;
    CQZBtn* _pClose;
    int _nMinimum;
    int _nMaximum;

private:
    void SwitchBox(bool on);
};

// The single-player page's way to the victory page, where the standard victory's number is the
// game's last year (CQZGame::_nEndYear). The button is null in the expansion, which has no
// victory page.
CQZBtn* MakeVictoryButton();
// The open page with what it needs, its number box, buttons and setting; it answers 1 when it
// is left, and a year typed and then left with back is taken back. Null in the expansion.
CDrawable* OpenVictoryPage();
