#pragma once

#include "engine/timer.h"
#include "ui/window.h"

class CEditBox;
class CNewListBox;
class CQZBtn;
class CQZGenericButton;
class CSprite;

// The numbered tips of the text table, one at a time, with a check button that decides whether
// they open at the next game start.
class CHints : public CWindow {
public:
    static constexpr int kHighestHint = 100;

    CHints();
    ~CHints() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    void Forward();
    void Backward();
    int GetShown() const { return _nShown; }
    bool IsShowHints() const { return _bShowHints; }

    CQZBtn* _pCheck = nullptr;
    CQZGenericButton* _pClose = nullptr;
    CQZGenericButton* _pNext = nullptr;
    CQZGenericButton* _pPrevious = nullptr;
    CNewListBox* _pText = nullptr;
    int _nShown = 0;
    bool _bForward = true;
    bool _bShowHints = false;

private:
    void NewText();
    void PlaceButtons();
};

// The search field that centres the map on a province by number or name, or on a country's
// capital by name.
class CQZGotoBox {
public:
    CQZGotoBox();
    virtual ~CQZGotoBox();
    CQZGotoBox(const CQZGotoBox&) = delete;
    CQZGotoBox& operator=(const CQZGotoBox&) = delete;

    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);

    // The province the text names, or -1 when none.
    static int Resolve(const char* text);
    bool IsOpen() const { return _bOpen; }

    CSprite* _pPanel = nullptr;
    CEditBox* _pEdit = nullptr;
    bool _bOpen = false;
    const char* _pPrompt = nullptr;
    CWindowClockHold _ClockHold;

private:
    void Close();
};

// The interface's goto box; null while there is no interface.
extern CQZGotoBox* gpGotoBox;
