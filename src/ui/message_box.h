#pragma once

#include "engine/object_id.h"
#include "engine/timer.h"
#include "mapscreen/message_handler.h"
#include "ui/window.h"

#include <cstdint>
#include <string>

class CFont;
class CNewListBox;
class CPlayerInfoTimer;
class CQZBtn;
class CQZCountryList;
class CQZGenericButton;
class CQZOKButton;
class CSprite;
class CSpriteList;

using CQZCountryID = int32_t;

// The illustrated box of the main screen: an optional picture, the country's shield in both
// upper corners and up to eight centred text parts stacked downwards. Registers itself in the
// interface root's window list.
class CNiceMsgBoxBase : public CWindow {
public:
    static constexpr int kParts = 8;
    static constexpr int kWidth = 320;
    // The longest piece of an inserted text.
    static constexpr size_t kPieceChars = 1023;

    explicit CNiceMsgBoxBase(CQZCountryID country);
    ~CNiceMsgBoxBase() override;

    virtual void Init();

    void SetPicture(const char* file);
    void SetBanner(const char* code);
    void SetPart(int index, CFont* font, unsigned short colour);
    void SetNewPart(int index, CFont* font, unsigned short colour, int width);
    void InsertText(const char* text);
    void SetToUpper(int index);
    void InitShield(CQZCountryID country);
    CNewListBox* GetPart(int index) const { return _pParts[index]; }

    // Appends the names of the listed countries other than a and b, the text of "INVAND"
    // before the last; true when a or b is listed.
    static bool AddCountryList(std::string& out, CQZCountryList* list, CQZCountryID a,
                               CQZCountryID b);

    std::string _sPicture; // empty: no picture
    CSprite* _pShield = nullptr;
    CQZCountryID _nCountry = 0;
    CNewListBox* _pParts[kParts] = {};
    char _szBanner[4] = {};
    CWindowClockHold _ClockHold;
};

// A nice box that holds the clock of a single-player game while it is open, when its message
// type says so.
class CNiceMsgBoxBasePause : public CNiceMsgBoxBase {
public:
    CNiceMsgBoxBasePause(MessageType type, CQZCountryID country);
    ~CNiceMsgBoxBasePause() override;

    MessageType _nType;
};

// A nice box with a list of buttons and a handler for them.
class CInterfaceWindow : public CNiceMsgBoxBase {
public:
    CInterfaceWindow(bool flag, CQZCountryID country);
    ~CInterfaceWindow() override;

    void Init() override;
    virtual int HandleButtonPressed(int) { return 0; }
    virtual bool IsDisabled(int) { return false; }
    virtual const char* GetButtonRollover(int) { return nullptr; }
    virtual int GetExtraSize();
    virtual int GetMinSize() { return GetExtraSize() + 120; }

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetWindowInstantRollover(CPoint& point) override;

    void AddButton(CQZBtn* button);

    CSpriteList* _pButtons = nullptr;
};

// A yes/no box whose texts come from the text table by a key; the answer is posted as event
// 266 (yes) or 267 (no) with the question's number.
class CQuestionBox : public CNiceMsgBoxBase {
public:
    CQuestionBox(const char* key, int number);
    ~CQuestionBox() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CQZGenericButton* _pYes = nullptr;
    CQZGenericButton* _pNo = nullptr;
    std::string _sKey;
    CQZID _PlayerID;
    int _nNumber = 0;

private:
    void InitBox();
    // The buttons' places in the surface: yes left of the centre, no right of it.
    CPoint ButtonPlace(const CQZBtn* button, int side) const;
};

// The plain box: wrapped text, an OK button and a time limit after which it closes.
class CMessageBox : public CWindow {
public:
    CMessageBox(const char* title, const char* text, int seconds);
    CMessageBox(const char* text, int seconds);
    ~CMessageBox() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CQZOKButton* _pOK = nullptr;
    CPlayerInfoTimer* _pCountdown = nullptr;

private:
    void LayOutList(const char* title, const char* text, int lines);
    void InitMsgBox(int seconds);
};
