#pragma once

#include "engine/point.h"
#include "ui/drawable.h"

#include <cstdint>

class CFont;
class CLScript;
class CQZParser;
using CQZCountryID = int32_t;

// The chapters of the book.
enum EYRChapter : int {
    EYR_CHAPTER_GLOBAL = 0,
    EYR_CHAPTER_ECONOMY = 1,
    EYR_CHAPTER_TECHNOLOGY = 2,
    EYR_CHAPTER_MILITARY = 3,
    EYR_CHAPTER_HISTORY = 4,
};
inline constexpr int kEYRChapters = 5;

// The pages, numbered across the chapters in chapter order.
enum EYRPage : int {
    EYR_RANKING = 0,
    EYR_WARS = 8,
    EYR_PROVINCE = 9,
    EYR_EMIGRATION = 16,
    EYR_LANDTECH = 17,
    EYR_NAVALTECH = 18,
    EYR_INDUSTRYTECH = 21,
    EYR_ARMIES = 22,
    EYR_COMNAVIES = 25,
    EYR_HISTORY = 26,
};
inline constexpr int kEYRPages = 27;

// The game's key codes the book answers.
inline constexpr int kEYRKeyLeft = 3;
inline constexpr int kEYRKeyRight = 4;
inline constexpr int kEYRKeyEscape = 14;
inline constexpr int kEYRKeyPageUp = 260;
inline constexpr int kEYRKeyPageDown = 261;

// Texts of the pages: names from data files are cut to this.
inline constexpr int kEYRTextSize = 256;

// Copies at most size - 1 bytes and ends the copy.
void CopyEYRText(char* to, const char* from, int size = kEYRTextSize);
// The report's fonts, by file name; null before the fonts are loaded.
CFont* EYRFont(const char* file);
class CSprite;
// Gives a picture of the report its palette: the screen's ("pol.bmp"), whatever palette the
// game has set.
void UseEYRPalette(CSprite* sprite);
// The text of a key of the text table.
const char* EYRText(const char* key);

// One page of the book: a title and a number at its foot. The page kinds draw the rest.
class CQZPage : public CDrawable {
public:
    explicit CQZPage(const char* title);
    ~CQZPage() override = default;
    CQZPage(const CQZPage&) = delete;
    CQZPage& operator=(const CQZPage&) = delete;

    int ParseFields(CQZParser&) override { return 0; }
    int Draw(CQZDrawType type) override;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void AddAnotherYear() {}
    virtual int GetStartX() { return _nAnchorX - 472; }
    virtual int GetStartY() { return _nAnchorY; }
    virtual const char* GetInstantRollover(int, int) { return nullptr; }
    virtual const char* GetDelayedRollover(int, int) { return nullptr; }
    // The saved form; null for a page that is not saved. The caller owns the tree.
    virtual CLScript* GetScript() { return nullptr; }
    virtual void SetScript(CLScript*) {}
    virtual void ChangeGraphs(CQZCountryID, CQZCountryID) {}
    virtual void OnDoubleClick(CPoint) {}
    virtual void BuildRCDM(CPoint) {}
    virtual void MoveTo(int x, int y)
    {
        _nAnchorX = x;
        _nAnchorY = y;
    }

    const char* GetTitle() const { return _szTitle; }
    int GetPageID() const { return _nPageID; }

    char _szTitle[kEYRTextSize] = {};
    int _nAnchorX = 512;
    int _nAnchorY = 61;
    int _nPageID = 0;
};
