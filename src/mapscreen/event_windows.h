#pragma once

#include "ui/message_box.h"
#include "ui/window.h"

#include <string>

class CNewListBox;
class CQZBtn;
class CQZGameEvent;
class CQZGenericButton;
class CSprite;

// A scripted historical event that the local player decides: picture, title, description and
// one button per choice, whose rollover lists the choice's effects.
class CEventWindow : public CInterfaceWindow {
public:
    explicit CEventWindow(CQZGameEvent* event);
    ~CEventWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    void Init() override;
    int HandleButtonPressed(int id) override;
    bool IsDisabled(int) override { return false; }
    const char* GetButtonRollover(int id) override;

    int GetTextWidth() const { return _nTextWidth; }

    CQZGameEvent* _pEvent = nullptr;
    int _nTextWidth = 400;

private:
    bool HasChoice(int choice) const;
    // The effect texts of the choice's commands, each ended by a line break.
    std::string EffectText(int choice) const;
    std::string _sRollover;
};

// A message of the kind "event": a scroll with a title and short text that opens on the long
// text, shown in pages of ten lines.
class CEventMessage : public CWindow {
public:
    static constexpr int kPageLines = 10;

    CEventMessage(const char* title, const char* text, const char* longText, int province);
    ~CEventMessage() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    int GetPage() const { return _nPage; }
    int GetLastPage() const { return _nLastPage; }
    bool IsScrollClosed() const { return _bScrollClosed; }

    CQZBtn* _pNext = nullptr;
    CQZBtn* _pPrevious = nullptr;
    CQZGenericButton* _pClose = nullptr;
    CQZGenericButton* _pGoto = nullptr;
    CQZBtn* _pScroll = nullptr;
    bool _bScrollClosed = true;
    int _nPage = 0;
    int _nLastPage = 0;
    int _nProvince = 0;
    std::string _sTitle;
    CSprite* _pBackground = nullptr;
    CSprite* _pScrollOpen = nullptr;
    CSprite* _pPageBox = nullptr;
    CNewListBox* _pLongText = nullptr;

private:
    void PrintTitle(int y);
    void PrintPage();
    // Background, open scroll, title and the current page.
    void ShowOpenScroll();
    // The button at its place in the window's image (screen false) or on the screen.
    void Place(CQZBtn* button, int x, int y, bool screen);
    int _nCloseX = 0;
    int _nGotoX = 0;
};
