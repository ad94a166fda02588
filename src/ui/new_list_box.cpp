/*
 * Lays out, scrolls and paints a column of rows of differing heights, and turns text into such
 * rows by word wrapping. The scroll position is an iterator to the first visible row, not a pixel
 * offset, so scrolling moves by whole rows and the thumb is placed from the heights above that
 * row. Update offers an event to the thumb, the arrows, the wheel and the track before the rows;
 * Draw sets the row positions again before painting. Both fall back to the head of the list when
 * no first visible row is set, so rows can be added without touching the position.
 */
#include "ui/new_list_box.h"

#include "engine/text_copy.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct ScrollArt {
    const char* up;
    const char* down;
    const char* thumb;
};

constexpr ScrollArt kStandardArt = {"gfx\\interface\\btn_pil_up.bmp",
                                    "gfx\\interface\\btn_pil_down.bmp",
                                    "gfx\\interface\\btn_slider.bmp"};
constexpr ScrollArt kNoShadowArt = {"GFX\\interface\\btn_pil_up_noshadow.bmp",
                                    "GFX\\interface\\btn_pil_down_noshadow.bmp",
                                    "GFX\\interface\\btn_slider_noshadow.bmp"};

// The pointer to member picks one of the three pictures, so the art set is chosen in one place for
// all buttons. The caller owns the result.
CQZBtn* ScrollButton(ListBoxType type, const char* ScrollArt::*which)
{
    if (type == LISTBOX_BLANK)
        return new CQZBtn();
    const ScrollArt& art = type == LISTBOX_NOSHADOW ? kNoShadowArt : kStandardArt;
    return new CQZBtn(art.*which, 0, char(-1));
}

// Never null: a missing font database and a font it cannot find both end at SmallFont.
CFont* DefaultFont()
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
    return font != nullptr ? font : &SmallFont;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

int GlyphWidth(CFont* font, unsigned char c)
{
    const CCharRLE* glyph = font->GetGlyph(c);
    return glyph != nullptr ? glyph->_nWidth : font->GetCellWidth();
}

CNewListBoxBar::CNewListBoxBar(ListBoxType type)
{
    struct Rgb {
        int r, g, b;
    };
    constexpr Rgb kGreen = {0, 255, 0};
    static constexpr Rgb kStandard[kColumns] = {{166, 144, 134}, {149, 129, 121}, {0, 0, 0},
                                                {255, 236, 176}, {205, 151, 73},  {245, 182, 89},
                                                {157, 116, 56},  {0, 0, 0},       {92, 80, 75},
                                                {125, 108, 101}, {148, 129, 121}, {173, 150, 140}};
    static constexpr Rgb kNoShadow[kColumns] = {
        kGreen,         kGreen,    {0, 0, 0}, {255, 236, 176}, {205, 151, 73}, {245, 181, 87},
        {157, 116, 56}, {0, 0, 0}, kGreen,    kGreen,          kGreen,         kGreen};
    // Pure green marks a column that is not painted. It goes through the same conversion as the
    // colours, so IsTransparent can compare 16-bit values exactly; in a blank box all twelve
    // columns match it.
    _nTransparent = CVideo::TrueToHigh(kGreen.r, kGreen.g, kGreen.b);
    for (int i = 0; i < kColumns; ++i) {
        const Rgb c = type == LISTBOX_BLANK      ? kGreen
                      : type == LISTBOX_NOSHADOW ? kNoShadow[i]
                                                 : kStandard[i];
        _nColours[i] = CVideo::TrueToHigh(c.r, c.g, c.b);
    }
}

bool CNewListBoxBar::Within(int px, int py) const
{
    const int dx = px - _nX, dy = py - _nY;
    // The hit area is 17 pixels wide and covers the 12 painted columns, which start 3 or 4 pixels
    // left of _nX.
    return dx >= -4 && dx <= 12 && dy >= 0 && dy < _nHeight;
}

CNewListBoxEntry::CNewListBoxEntry() : _pDest(CVideo::pBackBuffer) {}

bool CNewListBoxEntry::Within(int px, int py)
{
    // The edge pixels at _nX and _nY do not count: an entry 20 high at y 100 takes 101 to 119. An
    // entry that keeps the base width or height of 0 is never hit.
    return _nX < px && px < _nX + GetWidth() && _nY < py && py < _nY + GetHeight();
}

CNewListBoxString::CNewListBoxString(CFont* font, const char* text, int width,
                                     unsigned short colour, bool centred, bool shadow)
    : _bDropShadow(shadow), _pFont(font), _nWidth(width), _bCentred(centred)
{
    _nColour = colour;
    if (text == nullptr)
        text = "";
    CopyText(_szFull, text);
    _nHeight = font != nullptr ? font->GetCellHeight() : 0;
    // Without a font nothing can be measured, so the text stays whole and the height is 0.
    if (font == nullptr || font->Length(_szFull) <= width) {
        CopyText(_szShown, _szFull);
        return;
    }
    const int dot = GlyphWidth(font, '.');
    // With width 100, dots 4 wide and letters 8 wide, 88 pixels remain: eleven letters, and the
    // dots fill the line to 100. When the dots alone use up the width, no letter is taken and only
    // "..." is shown.
    int room = width - 3 * dot;
    size_t n = 0;
    // Room for the three dots and the terminating zero is kept.
    while (room > 0 && _szFull[n] != '\0' && n < sizeof _szShown - 4) {
        room -= GlyphWidth(font, static_cast<unsigned char>(_szFull[n]));
        _szShown[n] = _szFull[n];
        ++n;
    }
    // Four bytes take the terminating zero along. The loop stops at n = 252 at the latest, so the
    // zero lands at index 255 at most.
    std::memcpy(_szShown + n, "...", 4);
}

int CNewListBoxString::Draw(CQZDrawType)
{
    if (_pFont == nullptr || _pDest == nullptr)
        return 0;
    if (!_bDropShadow)
        _pFont->Print(_szShown, _nX, _nY, _pDest, _nColour);
    else if (_bCentred)
        _pFont->PrintDropCenter(_szShown, _nX + _nWidth / 2, _nY, _pDest, _nColour);
    else
        _pFont->PrintDrop(_szShown, _nX, _nY, _pDest, _nColour);
    return 0;
}

CSelectableListBoxString::CSelectableListBoxString(CFont* font, const char* text, int width,
                                                   int value, const CQZID& identity)
    : CNewListBoxString(font, text, width, 0, false, true), _nValue(value), _ID(identity)
{
    _nColour = TrueToHigh(0, 0, 0);
    _nHighlightColour = TrueToHigh(116, 101, 94);
}

int CSelectableListBoxString::Draw(CQZDrawType)
{
    if (_pFont == nullptr || _pDest == nullptr)
        return 0;
    unsigned short colour = _bHighlighted ? _nHighlightColour : _nColour;
    // Disabled wins over highlighted: the grey replaces whichever colour was picked above.
    if (!_bEnabled)
        colour = TrueToHigh(127, 127, 127);
    if (_bDropShadow)
        _pFont->PrintDrop(_szShown, _nX, _nY, _pDest, colour);
    else
        _pFont->Print(_szShown, _nX, _nY, _pDest, colour);
    return 0;
}

CNewListBoxDivider::CNewListBoxDivider(int width, int height, unsigned short colour)
    : _nHeight(height), _nWidth(width)
{
    _nColour = colour;
}

int CNewListBoxDivider::Draw(CQZDrawType)
{
    if (_pDest == nullptr)
        return 0;
    // The pen colour is a field of the image, which other rows draw on too, so it is set before
    // each line.
    _pDest->_nPenColor = _nColour;
    _pDest->DrawLine16(CPoint(_nX, _nY + _nHeight / 2), CPoint(_nX + _nWidth, _nY + _nHeight / 2));
    return 0;
}

CNewListBoxAdaptableDivider::CNewListBoxAdaptableDivider(CNewListBox* box, int height,
                                                         unsigned short colour)
    : _nHeight(height), _pBox(box)
{
    _nColour = colour;
}

int CNewListBoxAdaptableDivider::Draw(CQZDrawType)
{
    if (_pDest == nullptr || _pBox == nullptr)
        return 0;
    _pDest->_nPenColor = _nColour;
    _pDest->DrawLine16(CPoint(_nX, _nY + _nHeight / 2),
                       CPoint(_nX + _pBox->GetWidth(), _nY + _nHeight / 2));
    return 0;
}

CNewListBox::CNewListBox(int width, int height, ListBoxType type, int appendLimit)
    : _nHeight(height), _nWidth(width), _nAppendLimit(appendLimit)
{
    _pTrack = new CNewListBoxBar(type);
    _pUpArrow = ScrollButton(type, &ScrollArt::up);
    _pDownArrow = ScrollButton(type, &ScrollArt::down);
    _pThumb = ScrollButton(type, &ScrollArt::thumb);
    // The buttons and the track must exist by now, because SetDestinationImage and MoveTo use them
    // without a null check.
    SetDestinationImage(pBackBuffer);
    MoveTo(0, 0);
    ResetPos();
    _pFont = DefaultFont();
}

CNewListBox::~CNewListBox()
{
    DeleteAll(*static_cast<CList<CNewListBoxEntry*>*>(this));
    delete _pUpArrow;
    delete _pDownArrow;
    delete _pThumb;
    delete _pTrack;
}

void CNewListBox::MoveTo(int x, int y)
{
    _nX = x;
    _nY = y;
    // The argument is the right edge of the scroll column. For a box at x 10, 200 wide, with an
    // arrow 16 wide, it is 226, which puts the arrow at 210, directly beside the box.
    SetScrollBarPos(x + _nWidth + _pUpArrow->GetWidth());
}

void CNewListBox::PlaceThumb(int top, int run, float p)
{
    // The fraction p runs from 0 at the top to 1 at the end of the run: top 50, run 80 and p 0.25
    // give y 70. The x position is kept, so it has to be set beforehand.
    _pThumb->MoveTo(_pThumb->_nX, top + int(float(run) * p));
}

void CNewListBox::SetScrollBarPos(int columnX)
{
    _nScrollX = columnX;
    _pUpArrow->MoveTo(columnX - _pUpArrow->GetWidth(), _nY);
    _pDownArrow->MoveTo(columnX - _pDownArrow->GetWidth(),
                        _nY + _nHeight - _pDownArrow->GetHeight());
    // The track is measured from the arrows, so they are moved first. With _nY 100, height 200 and
    // arrows 16 high, the track starts at 116 and is 284 - 116 = 168 high.
    _pTrack->_nX = _pUpArrow->_nX + _pUpArrow->GetWidth() / 2 - 2;
    _pTrack->_nY = _pUpArrow->_nY + _pUpArrow->GetHeight();
    _pTrack->_nHeight = _pDownArrow->_nY - _pTrack->_nY;
    _pThumb->MoveTo(columnX - _pThumb->GetWidth(), _pThumb->_nY);
    // The thumb's own height is taken off the run, so that at fraction 1 its lower edge meets the
    // end of the track.
    PlaceThumb(_pTrack->_nY, _pTrack->_nHeight - _pThumb->GetHeight(), GetCurrentPos());
}

void CNewListBox::SetDestinationImage(CImage* image)
{
    _pDest = image;
    _pUpArrow->SetDestinationImage(image);
    _pDownArrow->SetDestinationImage(image);
    _pThumb->SetDestinationImage(image);
    // Rows already in the list are switched here; later ones get the image in AddEntry.
    for (CNewListBoxEntry* entry : *this)
        entry->SetDestinationImage(image);
}

bool CNewListBox::Within(int px, int py) const
{
    return px - _nX >= 0 && px - _nX < _nWidth && py - _nY >= 0 && py - _nY < _nHeight;
}

int CNewListBox::GetTotalHeight() const
{
    // Summed afresh on each call, since SetHeight can change a row at any time.
    int total = 0;
    for (CNewListBoxEntry* entry : *this)
        total += entry->GetHeight();
    return total;
}

bool CNewListBox::CanScrollUp() const
{
    if (!_FirstVisible)
        return false;
    // A copy is stepped back, so the position itself stays. Stepping off the head has to leave an
    // iterator that tests false.
    Iterator before = _FirstVisible;
    --before;
    return bool(before);
}

bool CNewListBox::CanScrollDown() const
{
    int sum = 0;
    for (Iterator it = _FirstVisible; it; ++it) {
        const int h = (*it)->GetHeight();
        sum += h;
        // True when this row starts at or below the bottom edge; a row merely cut by the edge does
        // not count. With height 100 and rows of 30, the fifth row, starting at 120, is the first
        // to count.
        if (sum >= _nHeight && sum - _nHeight >= h)
            return true;
    }
    return false;
}

float CNewListBox::GetCurrentPos() const
{
    const int total = GetTotalHeight();
    // Returning here when everything fits also keeps the divisor below positive.
    if (total <= _nHeight)
        return 0.0f;
    int before = 0;
    for (Iterator it = Head(); it && it != _FirstVisible; ++it)
        before += (*it)->GetHeight();
    return float(before) / float(total - _nHeight);
}

void CNewListBox::SetCurrentPos(float p)
{
    // Turns the fraction into a pixel offset and then looks for the row that contains it. Ten rows
    // of 30 in a box of 100 give 200 * 0.5 = 100 for p 0.5; the sums 30, 60, 90, 120 pass that at
    // the fourth row.
    const int a = int(float(GetTotalHeight() - _nHeight) * p);
    if (a <= 0)
        return;
    int sum = 0;
    for (Iterator it = Head(); it; ++it) {
        sum += (*it)->GetHeight();
        if (sum > a) {
            _FirstVisible = it;
            return;
        }
    }
}

void CNewListBox::ScrollDown()
{
    // While a row starts below the bottom edge this moves by one row; after that it settles on the
    // row for fraction 1. The thumb is then placed from the position actually reached.
    if (CanScrollDown())
        ++_FirstVisible;
    else
        SetCurrentPos(1.0f);
    PlaceThumb(_pTrack->_nY, _pTrack->_nHeight - _pThumb->GetHeight(), GetCurrentPos());
}

void CNewListBox::ScrollUp()
{
    if (CanScrollUp())
        --_FirstVisible;
    else
        SetCurrentPos(0.0f);
    PlaceThumb(_pTrack->_nY, _pTrack->_nHeight - _pThumb->GetHeight(), GetCurrentPos());
}

int CNewListBox::HandleInput(CQZInputEvent* event)
{
    return Update(event);
}

CQZReturnType CNewListBox::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    if (!_FirstVisible)
        ResetPos();
    const CQZEvtType type = event->GetType();
    const CPoint at = EventPoint(event);
    if (type == CQZEVT_MOUSELBUP) {
        // Cleared before the rows are asked, so that OnSelected can set it again when this release
        // lands on a row.
        if (_bClearOnRelease)
            _pSelected = nullptr;
        _pThumb->Up();
    }
    if (NeedsScrolling()) {
        CQZReturnType rc = _pThumb->Update(event);
        const int run = _pTrack->_nHeight - _pThumb->GetHeight();
        if (_pThumb->isDown() && type == CQZEVT_MOUSELBDOWN) {
            // Remembers where the thumb was gripped: thumb at 150 and press at 158 give -8. Adding
            // this while the button is held keeps the thumb from jumping its top to the pointer.
            _nDragOffset = _pThumb->_nY - at.y;
            rc = kHandled;
        }
        if (_pThumb->isDown() && type == CQZEVT_MOUSELBHELD) {
            // Continuing with -8, a pointer at 178 and a track starting at 116 give f = 54; with a
            // run of 152 that is a fraction of about 0.36. The inner max keeps the upper bound
            // from dropping below the lower one, which std::clamp does not allow.
            const int f = std::clamp(at.y + _nDragOffset - _pTrack->_nY, 0, std::max(run, 0));
            // A thumb as tall as its track leaves no run to divide by.
            const float p = run > 0 ? float(f) / float(run) : 0.0f;
            SetCurrentPos(p);
            // Placed from p and not from GetCurrentPos, so the thumb follows the pointer smoothly
            // while the rows move in whole steps.
            PlaceThumb(_pTrack->_nY, run, p);
            _bDragging = true;
            rc = kHandled;
        }
        // The release that ends a drag stops here, or it would count as a click on the track or on
        // a row under the pointer.
        if (_bDragging && type == CQZEVT_MOUSELBUP) {
            _bDragging = false;
            return kHandled;
        }
        if (rc != kNotHandled)
            return rc;
        rc = _pUpArrow->Update(event);
        // Tested before rc, so the scroll step is not lost when the arrow reports the event as
        // handled.
        if (_pUpArrow->_bRepeat)
            ScrollUp();
        if (rc != kNotHandled)
            return rc;
        rc = _pDownArrow->Update(event);
        if (_pDownArrow->_bRepeat)
            ScrollDown();
        if (rc != kNotHandled)
            return rc;
        if (type == CQZEVT_MOUSEWHEEL && Within(at.x, at.y)) {
            const CQZInputEvent* input = AsInput(event);
            if (input != nullptr && input->GetRecord()->value > 0)
                ScrollUp();
            else
                ScrollDown();
            return kHandled;
        }
        if (type == CQZEVT_MOUSELBUP && _pTrack->Within(at.x, at.y)) {
            int direction = 0;
            if (at.y < _pThumb->_nY)
                direction = -1;
            else if (at.y >= _pThumb->_nY + _pThumb->GetHeight())
                direction = 1;
            // Pages by about one box height, taking off the height of the row that is first after
            // each step: height 100 with rows of 30 takes four steps. A click level with the thumb
            // leaves direction 0 and scrolls nothing.
            for (int g = _nHeight; direction != 0 && g > 0 && _FirstVisible;) {
                if (direction < 0)
                    ScrollUp();
                else
                    ScrollDown();
                g -= (*_FirstVisible)->GetHeight();
            }
        }
    }
    // Highlighting on a timer tick follows the current mouse position, not the point taken from
    // the event.
    const CPoint mouse = CInput::GetMousePosition();
    int a = _nY;
    for (Iterator it = _FirstVisible; it && a < _nY + _nHeight; ++it) {
        CNewListBoxEntry* entry = *it;
        // Scrolling above may have changed which row is first, so each row is placed before it
        // handles the event or is tested with Within.
        entry->MoveTo(_nX, a + _nEntryYOffset);
        const CQZReturnType answer = entry->Update(event);
        if (answer != kNotHandled)
            return answer;
        if (type == CQZEVT_MOUSELBUP && entry->Within(at.x, at.y)) {
            // Nothing of the list is used after this call, so an override of OnSelected may change
            // the rows.
            OnSelected(entry);
            return kHandled;
        }
        if (type == CQZEVT_TIMER_TICK_LOOP) {
            entry->HighlightOff();
            if (entry->Within(mouse.x, mouse.y))
                entry->HighlightOn(_nWidth);
        }
        a += entry->GetHeight();
    }
    return kNotHandled;
}

int CNewListBox::Draw(CQZDrawType type)
{
    if (!_FirstVisible)
        ResetPos();
    if (NeedsScrolling()) {
        _pUpArrow->Draw(type);
        _pDownArrow->Draw(type);
        if (_pDest != nullptr) {
            if (unsigned char* pixels = _pDest->Lock()) {
                const int rows = std::min(GetBackBufferHeight(), _pDest->_nHeight);
                // Rounds down to an even column and goes 3 left: both 100 and 101 give 97, so the
                // track covers 97 to 108.
                const int first = (_pTrack->_nX & ~1) - 3;
                for (int i = 0; i < _pTrack->_nHeight && _pTrack->_nY + i < rows; ++i) {
                    const int y = _pTrack->_nY + i;
                    if (y < 0)
                        continue;
                    // The pitch counts bytes, so the row address is worked out on the byte pointer
                    // before the cast to 16-bit pixels.
                    auto* row =
                        reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(y) * _pDest->_nPitch);
                    for (int c = 0; c < CNewListBoxBar::kColumns; ++c) {
                        const int x = first + c;
                        if (x >= 0 && x < _pDest->_nWidth && !_pTrack->IsTransparent(c))
                            row[x] = _pTrack->_nColours[c];
                    }
                }
            }
        }
        _pThumb->Draw(type);
    }
    // Parks every row far outside first, so that rows above the first visible one keep no old
    // position that Within could match.
    for (CNewListBoxEntry* entry : *this)
        entry->MoveTo(-1000, -1000);
    int a = _nY;
    for (Iterator it = _FirstVisible; it; ++it) {
        CNewListBoxEntry* entry = *it;
        entry->MoveTo(_nX, a + _nEntryYOffset);
        entry->_ClipRect = CRect(_nX, _nY, _nX + _nWidth, _nY + _nHeight);
        // Rows below the bottom edge still get their position but are not painted.
        if (a < _nY + _nHeight)
            entry->Draw(type);
        a += entry->GetHeight();
    }
    if (_pDest != nullptr)
        _pDest->Unlock();
    return 0;
}

void CNewListBox::AddEntry(CNewListBoxEntry* entry)
{
    // The entry must not be null, and from here on it belongs to the box.
    entry->SetDestinationImage(_pDest);
    Append(entry);
}

void CNewListBox::AddString(const char* text, int value, bool enabled, const CQZID& identity)
{
    // The text becomes a single row that is shortened to the box width, not wrapped as in AddText.
    auto* entry = new CSelectableListBoxString(_pFont, text, _nWidth, value, identity);
    entry->_bEnabled = enabled;
    AddEntry(entry);
}

void CNewListBox::AddText(const char* text, unsigned short colour)
{
    Wrap(text, colour, false);
}

void CNewListBox::AppendText(const char* text, unsigned short colour)
{
    Wrap(text, colour, true);
}

void CNewListBox::Wrap(const char* text, unsigned short colour, bool append)
{
    _nTextColour = colour;
    if (text == nullptr)
        text = "";
    // Together with the terminating zero this fills a row's text buffer of 256, so a wrapped line
    // fits into its entry.
    constexpr size_t kLimit = kBufferSize - 1;
    std::string line, word;
    line.reserve(kBufferSize);
    word.reserve(kBufferSize);
    auto insertLine = [&] {
        // An empty line makes no row, so "\r\n" counts as one line end and "a\n\nb" gives two
        // rows.
        if (line.empty())
            return;
        AddEntry(new CNewListBoxString(_pFont, line.c_str(), _nWidth, _nTextColour, _bCentreLines,
                                       append || _bShadowLines));
        line.clear();
        if (append) {
            // Appending follows the newest line. This step may run past the last row; ScrollDown
            // then finds a row from the end, or, when everything fits, the position stays empty
            // until it is reset.
            if (_FirstVisible)
                ++_FirstVisible;
            ScrollDown();
        }
    };
    // True when the word started a new line.
    auto addWord = [&] {
        bool started = false;
        if (_pFont->Length(word.c_str()) + _pFont->Length(line.c_str()) >= _nWidth ||
            line.size() + word.size() > kLimit) {
            // Has to be noted before insertLine empties the line.
            started = !line.empty();
            insertLine();
        }
        line += word;
        word.clear();
        return started;
    };
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (c == '\0') {
            addWord();
            insertLine();
            // AddText returns to the top. AppendText does so only while the list holds at most
            // _nAppendLimit rows; beyond that it stays where the appended lines scrolled it.
            if (!append || GetSize() <= _nAppendLimit)
                ResetPos();
            return;
        }
        if (c == ' ') {
            word += c;
            addWord();
        } else if (IsLineEnd(c)) {
            const bool started = addWord();
            // When appending, a line end whose last word has just wrapped leaves the line open, so
            // following text can continue behind that word.
            if (!append || !started)
                insertLine();
        } else {
            word += c;
            // A word longer than the buffer is broken at its limit.
            if (word.size() >= kLimit)
                addWord();
        }
    }
}
