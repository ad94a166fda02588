#pragma once

#include "frontend/front_end_page_base.h"

#include <vector>

class CFont;
class CNewListBox;
class CNewListBoxEntry;
class CNewListBoxString;
class CSprite;

// The credits: "db/credits.txt" scrolls upwards a pixel a tick at 640 x 480, over and over,
// between two bars, until a key or a click.
class CFrontCredits : public CFrontEndPageBase {
public:
    static constexpr int kWindowRows = 40;
    static constexpr int kWidth = 620;
    static constexpr size_t kMaxLine = 254;

    CFrontCredits();
    ~CFrontCredits() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetThis() override { return 12; }
    int GetNext() override { return 0; }

    // Reads the credits lines into the holder up to "-END".
    void ReadCredits(const char* file);

    CNewListBox* _pLines = nullptr;
    CFont* _pBaseFont = nullptr;
    CNewListBoxEntry* _pWindow[kWindowRows] = {};
    int _nNextLine = 0;
    int _nPixelsLeft = 0;
    CNewListBoxString* _pBlank = nullptr;
    CSprite* _pBackground = nullptr;
    CSprite* _pTopBar = nullptr;
    CSprite* _pBottomBar = nullptr;
    // The holder's rows in order, for the scroll.
    std::vector<CNewListBoxEntry*> _vRows;
};
