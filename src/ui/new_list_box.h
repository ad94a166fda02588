/*
 * Provides a scrolling list box and the rows it holds: plain text, selectable text and two kinds
 * of divider line. The box is itself the list, so rows can come in through the list's operations
 * as well as through AddEntry. It stacks rows by the height each reports, moves them into place on
 * Update and Draw, and hands them events through their virtual methods. Positions are in pixels of
 * the destination image, for the box and its rows alike.
 */
#pragma once

#include "engine/list.h"
#include "engine/object_id.h"
#include "engine/rect.h"
#include "ui/drawable.h"
#include "ui/input.h"

class CFont;
class CImage;
class CQZBtn;
class CNewListBox;

// The look of a list box's scroll column.
enum ListBoxType : int {
    LISTBOX_STANDARD = 0,
    LISTBOX_NOSHADOW = 1,
    LISTBOX_BLANK = 2,
};

// The scroll track: one colour per pixel column, painted straight into the destination.
class CNewListBoxBar {
public:
    static constexpr int kColumns = 12;
    explicit CNewListBoxBar(ListBoxType type);

    bool Within(int px, int py) const;
    bool IsTransparent(int column) const { return _nColours[column] == _nTransparent; }

    unsigned short _nColours[kColumns] = {};
    unsigned short _nTransparent = 0;
    // Not the left edge of the painting: Draw starts the columns 3 or 4 pixels further left.
    int _nX = 0;
    int _nY = 0;
    int _nHeight = 0;
};

// One row of a list box.
class CNewListBoxEntry : public CDrawable {
public:
    CNewListBoxEntry();

    // Ignored here; an entry with a variable height overrides this together with GetHeight.
    virtual void SetHeight(int) {}
    // The box uses this for layout, scrolling and hit tests, so it has to match what Draw paints.
    virtual int GetHeight() { return 0; }
    virtual int GetWidth() { return 0; }
    // The box passes its own width, which this version does not need.
    virtual void HighlightOn(int) { _bHighlighted = true; }
    virtual void HighlightOff() { _bHighlighted = false; }
    virtual bool IsHighlighted() { return _bHighlighted; }
    virtual bool Within(int px, int py);
    virtual bool IsSelectable() { return _bSelectable; }
    virtual void SetSelectable(bool selectable) { _bSelectable = selectable; }
    // The box calls this again and again, also with -1000 to park a row, so an override must not
    // take the position as lasting.
    virtual void MoveTo(int x, int y)
    {
        _nX = x;
        _nY = y;
    }
    virtual const char* GetInstantRollover(int, int) { return nullptr; }
    virtual const char* GetDelayedRollover(int, int) { return nullptr; }

    void SetDestinationImage(CImage* image) { _pDest = image; }

    unsigned short _nColour = 0;
    int _nX = 0;
    int _nY = 0;
    CImage* _pDest = nullptr;
    bool _bHighlighted = false;
    // The box's area, set by the box before it calls Draw.
    CRect _ClipRect;
    bool _bSelectable = false;
};

// A line of text, shortened with "..." when wider than its width.
class CNewListBoxString : public CNewListBoxEntry {
public:
    static constexpr int kTextSize = 256;

    CNewListBoxString(CFont* font, const char* text, int width, unsigned short colour, bool centred,
                      bool shadow);

    int Draw(CQZDrawType type) override;
    void SetHeight(int height) override { _nHeight = height; }
    int GetHeight() override { return _nHeight; }
    // The width given at construction, not that of the text, so the row can be clicked beside a
    // short text too.
    int GetWidth() override { return _nWidth; }
    const char* GetShownText() const { return _szShown; }
    const char* GetFullText() const { return _szFull; }

    bool _bDropShadow = true;
    // Not owned. With a null font, Draw paints nothing.
    CFont* _pFont = nullptr;
    char _szShown[kTextSize] = {};
    int _nHeight = 0;
    char _szFull[kTextSize] = {};
    int _nWidth = 0;
    // Draw looks at this only when the text has a drop shadow.
    bool _bCentred = false;
};

// A text line with a value and an identity that can be chosen.
class CSelectableListBoxString : public CNewListBoxString {
public:
    CSelectableListBoxString(CFont* font, const char* text, int width, int value,
                             const CQZID& identity);

    int Draw(CQZDrawType type) override;

    int _nValue = 0;
    CQZID _ID;
    bool _bEnabled = true;
    unsigned short _nHighlightColour = 0;
};

// A horizontal line through the middle of the entry.
class CNewListBoxDivider : public CNewListBoxEntry {
public:
    CNewListBoxDivider(int width, int height, unsigned short colour);
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return _nHeight; }
    int GetWidth() override { return _nWidth; }

    int _nHeight = 0;
    int _nWidth = 0;
};

// A divider as wide as its box.
class CNewListBoxAdaptableDivider : public CNewListBoxEntry {
public:
    CNewListBoxAdaptableDivider(CNewListBox* box, int height, unsigned short colour);
    int Draw(CQZDrawType type) override;
    // GetWidth stays at the base's 0, so Within is never true and a click passes this row by.
    int GetHeight() override { return _nHeight; }

    int _nHeight = 0;
    // Not owned. Its width is read at each Draw, so the line follows the box.
    CNewListBox* _pBox = nullptr;
};

// The scrolling list: entries of any height, wrapped texts, a scroll column shown only when
// the entries do not fit. Owns its entries.
class CNewListBox : public CList<CNewListBoxEntry*>, public CDrawable, public CInputable {
public:
    static constexpr int kBufferSize = 256;

    CNewListBox(int width, int height, ListBoxType type, int appendLimit);
    ~CNewListBox() override;
    // The box deletes its rows and buttons, so a copy would delete them a second time.
    CNewListBox(const CNewListBox&) = delete;
    CNewListBox& operator=(const CNewListBox&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // Called for a clicked row without regard to _bSelectable or _bEnabled; an override that cares
    // about them has to test them.
    virtual void OnSelected(CNewListBoxEntry* entry) { _pSelected = entry; }
    virtual void MoveTo(int x, int y);
    int HandleInput(CQZInputEvent* event) override;

    // columnX is the right edge of the column; arrows and thumb are aligned to it.
    void SetScrollBarPos(int columnX);
    // Shifts add up over calls, but MoveTo puts the column back beside the box.
    void SetScrollBarPosRelative(int d) { SetScrollBarPos(_nScrollX + d); }
    void SetDestinationImage(CImage* image);
    bool Within(int px, int py) const;
    void ResetPos() { _FirstVisible = Head(); }
    int GetTotalHeight() const;
    bool CanScrollUp() const;
    bool CanScrollDown() const;
    // Both directions count, because at the end of the list only the way up is left and the column
    // still has to show.
    bool NeedsScrolling() const { return CanScrollUp() || CanScrollDown(); }
    float GetCurrentPos() const;
    void SetCurrentPos(float p);
    void ScrollUp();
    void ScrollDown();

    void AddText(const char* text, unsigned short colour);
    void AddText(const char* text) { AddText(text, _nTextColour); }
    void AppendText(const char* text, unsigned short colour);
    void AddString(const char* text, int value, bool enabled, const CQZID& identity);
    // Entries added with the list operations get the box's destination from their adder.
    void AddEntry(CNewListBoxEntry* entry);

    // Rows already added keep their font. Wrapping measures with this font unchecked, so it must
    // not be null when text is added.
    void SetFont(CFont* font) { _pFont = font; }
    CFont* GetFont() const { return _pFont; }
    int GetWidth() const { return _nWidth; }
    int GetHeight() const { return _nHeight; }
    int GetX() const { return _nX; }
    int GetY() const { return _nY; }
    CImage* GetDestinationImage() const { return _pDest; }
    Iterator GetFirstVisible() const { return _FirstVisible; }

    // Points to a row in the list and does not own it.
    CNewListBoxEntry* _pSelected = nullptr;
    int _nHeight = 0;
    int _nWidth = 0;
    int _nX = 0;
    int _nY = 0;
    int _nScrollX = 0;
    Iterator _FirstVisible;
    CQZBtn* _pUpArrow = nullptr;
    CQZBtn* _pDownArrow = nullptr;
    CQZBtn* _pThumb = nullptr;
    CImage* _pDest = nullptr;
    CNewListBoxBar* _pTrack = nullptr;
    CFont* _pFont = nullptr;
    // Wrap stores the colour of its last call here, and AddText without a colour uses it again.
    unsigned short _nTextColour = 0;
    bool _bCentreLines = false;
    // Applies to AddText; appended lines are shadowed regardless.
    bool _bShadowLines = true;
    bool _bClearOnRelease = true;
    // Shifts where rows are placed, without changing the spacing between them or the clip area.
    int _nEntryYOffset = 0;
    bool _bDragging = false;
    int _nDragOffset = 0;
    // A row count that decides whether appending returns to the top; no rows are dropped when it
    // is passed.
    int _nAppendLimit = 0;

private:
    void PlaceThumb(int top, int run, float p);
    void Wrap(const char* text, unsigned short colour, bool append);
};

// The pixel width a font gives one character: its glyph's, or the font's default width.
int GlyphWidth(CFont* font, unsigned char c);
