#pragma once

#include "ui/drawable.h"
#include "ui/input.h"

#include <vector>

class CFont;
class CImage;

// A one-line text field with a blinking cursor and keyboard editing.
class CEditBox : public CDrawable, public CInputable {
public:
    // The most characters shown at once.
    static constexpr int kMaxShown = 127;

    CEditBox(int x, int y, int width, int maxChars, CFont* font, CImage* destination,
             const char* text);

    void MoveTo(int x, int y);
    void ClearString();
    // Longer texts are cut to the box's maximum.
    void StoreString(const char* text);
    void SetColor(const char* code);
    int GetStringWidth();
    const char* GetString() const { return _vText.data(); }
    int HandleInput(CQZInputEvent* event) override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void GetKeys(CQZEvent* event);

    CImage* _pDest = nullptr;
    CFont* _pFont = nullptr;
    std::vector<char> _vText; // capacity + 2 bytes, zero-filled
    int _nLeft = 0;
    int _nTop = 0;
    int _nRight = 0;
    int _nBottom = 0;
    int _nCursor = 0;
    int _nCapacity = 0;
    int _nBlinkCount = 0;
    bool _bFocused = true;
    bool _bCursorShown = true;
    bool _bEntered = false;
    int _nFirstShown = 0;
    int _nWidth = 0;
    bool _bShadow = false;
    bool _bNoPunctuation = false;
    unsigned short _nColour = 0;

private:
    int MaxChars() const { return _nCapacity - 2; }
    int Length() const;
    int Glyph(unsigned char c) const;
    void FitView();
};
