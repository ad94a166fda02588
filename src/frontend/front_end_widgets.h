#pragma once

#include "country/country_db.h"
#include "ui/button.h"
#include "ui/new_list_box.h"

#include <cstdint>
#include <string>

class CFont;
class CNewRadioButton;
class CQZMenuBtn;
class CSprite;

// A text row of the front end's lists that remembers a click until its owner clears it.
class CFrontEndEntry : public CNewListBoxEntry {
public:
    static constexpr int kCutWidth = 129;

    CFrontEndEntry(CFont* font, const char* key, const char* folder, int tag);

    // Replaces the shown text and cuts it to width again.
    void ShowText(const char* text);
    void ScaleString(const char* text);
    int GetWidth() override;
    int GetHeight() override;
    bool IsWithin(int x, int y);
    bool Within(int x, int y) override { return IsWithin(x, y); }
    // Sets the clicked flag on a left-button release over the row; answers 0.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    const char* GetKey() const { return _Key.c_str(); }
    const char* GetFolder() const { return _Folder.c_str(); }
    const char* GetShownText() const { return _bHasShown ? _Shown.c_str() : nullptr; }

    int32_t _nTag = -1;
    CFont* _pFont = nullptr; // not owned
    bool _bClicked = false;
    std::string _Key;
    std::string _Shown;
    bool _bHasShown = false;
    std::string _Folder;
    std::string _Cut;
};

// A list box that fills itself from a folder listing.
class CFEListBox : public CNewListBox {
public:
    CFEListBox(int width, int height, ListBoxType type) : CNewListBox(width, height, type, 0) {}
    // One row per file of the folder whose name ends in "." + extension; with showNames each row
    // shows its file's name statement (files that do not parse are left out). Answers 1.
    int GetDir(const char* folder, const char* extension, bool showNames);
};

// A list box drawn from its top without scrolling.
class CFEMLListBox : public CNewListBox {
public:
    CFEMLListBox(int width, int height, ListBoxType type) : CNewListBox(width, height, type, 0) {}
    int Draw(CQZDrawType type) override;
};

// An option row: the label, the chosen choice, and, while open, a radio group of choices.
class COptionEntry : public CFrontEndEntry {
public:
    static constexpr int kMaxChoices = 10;

    COptionEntry(CFont* font, const char* label, int selected, int count, const char** choiceKeys,
                 int tag);
    ~COptionEntry() override;
    COptionEntry(const COptionEntry&) = delete;
    COptionEntry& operator=(const COptionEntry&) = delete;

    virtual int GetValue();
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;

    CNewRadioButton* _pChoices = nullptr;
    int32_t _nCount = 0;
    const char** _pChoiceKeys = nullptr; // not owned
    CQZMenuBtn* _pChoiceButtons[kMaxChoices] = {};
    bool _bEnabled = true;
};

// A country's shield with its name below and, in a network game, the lag of the player who
// took it above.
class CFEShieldButton : public CQZBtn {
public:
    CFEShieldButton(const char* bitmap, CQZCountryID country);
    ~CFEShieldButton() override;
    CFEShieldButton(const CFEShieldButton&) = delete;
    CFEShieldButton& operator=(const CFEShieldButton&) = delete;

    const char* GetCountryName() const;
    int Draw(CQZDrawType type) override;

    bool _bLocked = false;
    CQZCountryID _nCountry = 0;
    CSprite* _pLagBar = nullptr;
};
