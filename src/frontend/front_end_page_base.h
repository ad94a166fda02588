#pragma once

#include "ui/drawable.h"

#include <cstdint>

class CFont;
class CImage;
class CQZBtn;

// The game key codes the front end's shortcuts use.
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 14;

// The base of every front-end page: a full-screen background, an accepted flag and the settling
// count that swallows the first events a new page receives.
class CFrontEndPageBase : public CDrawable {
public:
    static constexpr int kSettlingEvents = 5;

    // The background's file name, or null for none.
    explicit CFrontEndPageBase(const char* background);
    ~CFrontEndPageBase() override;
    CFrontEndPageBase(const CFrontEndPageBase&) = delete;
    CFrontEndPageBase& operator=(const CFrontEndPageBase&) = delete;

    // 3 while settling (the event counts as handled), then 0.
    CQZReturnType Update(CQZEvent* event) override;
    // The background at the origin of the back buffer.
    int Draw(CQZDrawType type) override;
    virtual int GetThis() { return -1; }
    virtual int GetNext() { return -1; }
    virtual const char* GetScenario() { return "scenarios\\testscen"; }

    // Hooks of the page family; nothing to do.
    static void Init() {}
    static void Destroy() {}
    // Paints the key's text onto each of the button's four frames; a null font (or -1) is
    // "gfx\fonts\proformaB12.bmp". The button should own its picture first.
    static void DrawTextOnButton(const char* key, CQZBtn* button, CFont* font);
    // The start picture that gFrontBack chose.
    static const char* StartPictureName();

    // Replaces the background with the picture of that file.
    void LoadBackground(const char* file);

    CImage* _pBackground = nullptr;
    bool _bAccepted = true;
    int32_t _nSettling = kSettlingEvents;
};
