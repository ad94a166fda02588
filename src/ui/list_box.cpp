/*
 * Keeps a list of text lines and shows a window of them starting at _nFirstLine, with an optional
 * title, scroll bar and selection. AddString stores one line, and AddText wraps longer text into
 * lines through it. Draw and Update both place the scroll parts from the current first line before
 * using them, and Update turns arrow, wheel and thumb input back into a new first line. Colours
 * travel inside the text as four-character codes, which take buffer space but no width.
 */
#include "ui/list_box.h"

#include "events/event.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/new_list_box.h"
#include "ui/sound.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kClickSound = 21;
constexpr int kPriority = 8999;
constexpr char kSelectableCode[] = "%057";
constexpr char kSelectedCode[] = "%777";
constexpr char kOrdinaryCode[] = "%333";
constexpr char kHoveredCode[] = "%777";
constexpr unsigned char kSectionSign = 167;
// A colour code is its sign and three more characters.
constexpr int kCodeLength = 4;

CQZBtn* Button(const char* file)
{
    auto* button = new CQZBtn(file, 0, char(-1));
    if (button->_pImage != nullptr)
        button->_pImage->_bHasTransparency = true;
    return button;
}

// The width the wrapping counts for a word: glyphs only, colour codes cost nothing.
int WordWidth(CFont* font, const std::string& word)
{
    if (font == nullptr)
        return 0;
    int width = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c == '%' || c == kSectionSign) {
            // Skips three characters and the loop's own step skips the fourth: in "%333ab" only a
            // and b are measured.
            i += kCodeLength - 1;
            continue;
        }
        width += GlyphWidth(font, c);
    }
    return width;
}

} // namespace

CListBox::CListBox(int x, int y, int width, int visibleLines, const char* title, CFont* titleFont,
                   CFont* lineFont, const char* downArrowFile, const char* upArrowFile,
                   bool addToDisplayList)
{
    Init(x, y, width, visibleLines, title, titleFont, lineFont, downArrowFile, upArrowFile, nullptr,
         addToDisplayList);
}

CListBox::~CListBox()
{
    if (_bInDisplayList && gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
    delete _pThumb;
    delete _pUpArrow;
    delete _pDownArrow;
}

void CListBox::Init(int x, int y, int width, int visibleLines, const char* title, CFont* titleFont,
                    CFont* lineFont, const char* downArrowFile, const char* upArrowFile,
                    const char* thumbFile, bool addToDisplayList)
{
    _nTop = y;
    _nWidth = width;
    _pTitleFont = titleFont;
    _pLineFont = lineFont;
    // A negative count becomes 0 and a missing font gives lines of height 0, so the sums below
    // stay defined. With y 100, 10 lines and height 12, the title lands at 112 and the bottom at
    // 230.
    _nVisibleLines = std::max(visibleLines, 0);
    _nLineHeight = lineFont != nullptr ? lineFont->GetCellHeight() : 0;
    _nLeft = x;
    _nTitleY = y + _nLineHeight;
    _nRight = x + width;
    _nBottom = y + _nVisibleLines * _nLineHeight + 10;
    if (addToDisplayList && gpDisplayList != nullptr) {
        gpDisplayList->Add(this, kPriority, 0);
        _bInDisplayList = true;
    }
    if (upArrowFile != nullptr)
        _pUpArrow = Button(upArrowFile);
    if (downArrowFile != nullptr)
        _pDownArrow = Button(downArrowFile);
    _pThumb = Button(thumbFile != nullptr ? thumbFile : "gfx\\interface\\menu\\scrollbar_bar.bmp");
    // The title always carries its code, so Draw recognises an empty title by its length of four.
    _sTitle = std::string(kSelectedCode) + (title != nullptr ? title : "");
    _nFirstLine = 0;
    _bCentreLines = true;
    _bSelectable = true;
    _nHoveredLine = _nSelectedLine = _nPreviousSelection = -1;
    // One blank line stands in the vector while _nLines is 0; the first AddString overwrites it,
    // after which both counts agree.
    _vLines.assign(1, Line());
    _nLines = 0;
    // Comes last because it also hands the image to the arrows and thumb, which must exist by
    // then.
    SetDestinationImage(pBackBuffer);
}

void CListBox::SetDestinationImage(CImage* image)
{
    _pDest = image;
    for (CQZBtn* button : {_pUpArrow, _pDownArrow, _pThumb})
        if (button != nullptr)
            button->SetDestinationImage(image);
}

void CListBox::AddString(const char* text, int value, bool selectable, const CQZID& identity,
                         const char* alternative)
{
    Line line;
    line.text = text != nullptr ? text : "";
    line.alternative = alternative != nullptr ? alternative : line.text;
    line.value = value;
    line.id = identity;
    line.selectable = selectable;
    if (_nLines == 0) {
        _vLines[0] = std::move(line);
        _nLines = 1;
        return;
    }
    _vLines.push_back(std::move(line));
    ++_nLines;
    // Scrolling needs both arrows; a box without them keeps its first lines in view.
    const bool arrows = _pUpArrow != nullptr && _pDownArrow != nullptr;
    // With 10 visible lines, the eleventh string switches the scroll bar on.
    if (arrows && _nLines - 1 == _nVisibleLines)
        _bScrollShown = true;
    if (arrows && _nLines > _nVisibleLines)
        _nFirstLine = _nLines - _nVisibleLines;
    _bDragging = false;
}

// Wraps text by collecting a word until a space, line break or limit ends it. The variable width
// covers the pending line and word together, and every new line starts with the prefix again so
// that it keeps its colour. The whole box becomes left-aligned and unselectable.
void CListBox::AddText(const char* text, const char* prefix, bool keepPosition)
{
    _bSelectable = false;
    _bCentreLines = false;
    if (text == nullptr)
        text = "";
    // The prefix is a colour code; a longer one would leave no room for the line.
    std::string start = prefix != nullptr ? prefix : "";
    start.resize(std::min(start.size(), size_t(2 * kCodeLength)));
    CFont* font = _pLineFont;
    std::string line = start, word;
    int width = 0;
    auto addLine = [&](const std::string& content) {
        AddString(content.c_str(), 0, true, NOID, nullptr);
    };
    auto flushWord = [&](bool blank) {
        // Guards the buffer size rather than the width: the finished line goes out first if the
        // word and its blank would not fit behind it.
        if (line.size() + word.size() + 1 > size_t(kBufferChars)) {
            addLine(line);
            line = start;
        }
        line += word;
        if (blank)
            line += ' ';
        word.clear();
    };
    auto lineBreak = [&] {
        flushWord(false);
        addLine(line);
        line = start;
        width = 0;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (;; ++p) {
        unsigned char c = *p;
        if (c == '\0') {
            if (!word.empty())
                flushWord(true);
            if (!line.empty())
                addLine(line);
            // AddString has scrolled to the end by now; this goes back to the top unless the
            // caller wants to stay.
            if (!keepPosition)
                _nFirstLine = 0;
            return;
        }
        if (c == '\r' || c == '\n') {
            lineBreak();
            continue;
        }
        if (c == ' ') {
            flushWord(true);
            if (font != nullptr)
                width += GlyphWidth(font, ' ');
            continue;
        }
        bool code = c == '%' || c == kSectionSign;
        // A backslash followed by n is a line break, and any other character after it is taken as
        // the sign of a colour code. A backslash at the very end is dropped, and the loop then
        // meets the terminator.
        if (c == '\\') {
            if (p[1] == '\0')
                continue;
            c = *++p;
            if (c == 'n') {
                lineBreak();
                continue;
            }
            code = true;
        }
        if (code) {
            // Codes cost no width, so no box width splits a run of them: the buffer does.
            if (start.size() + word.size() + kCodeLength >= size_t(kBufferChars)) {
                if (line.size() > start.size()) {
                    addLine(line);
                    line = start;
                }
                addLine(start + word);
                word.clear();
                width = 0;
            }
            word += char(c);
            // Stops at the terminator, so a code cut short at the end of the text is not read past
            // it.
            for (int i = 1; i < kCodeLength && p[1] != '\0'; ++i)
                word += char(*++p);
            continue;
        }
        const int glyph = font != nullptr ? GlyphWidth(font, c) : 0;
        width += glyph;
        word += char(c);
        const bool full = start.size() + word.size() >= size_t(kBufferChars);
        if (!full && width <= _nWidth)
            continue;
        // The usual wrap: the word moves whole to the next line. In a box 100 wide, a line of 80
        // with a word that reaches 24 is too long, so the line is stored and width restarts at 24.
        if (!full && line.size() > start.size()) {
            addLine(line);
            line = start;
            width = WordWidth(font, word);
            continue;
        }
        if (full && line.size() > start.size()) {
            addLine(line);
            line = start;
        }
        // The word alone is too long, so it is cut before its last character. In a box 50 wide
        // with glyphs of 10, "abcdef" stores "abcde" and carries on with f at width 10.
        word.pop_back();
        addLine(start + word);
        word.assign(1, char(c));
        width = glyph;
    }
}

int CListBox::ThumbY(int line) const
{
    const int span = _nLines - _nVisibleLines;
    const int64_t step = span > 0 ? int64_t(_nTrackLength) * 65536 / span : 0;
    const int upY = _pUpArrow != nullptr ? _pUpArrow->_nY : 0;
    const int upH = _pUpArrow != nullptr ? _pUpArrow->GetHeight() : 0;
    return upY + upH / 2 + int((step * line) >> 16);
}

void CListBox::PlaceScrollParts()
{
    if (_pUpArrow == nullptr || _pDownArrow == nullptr)
        return;
    const int x = _nRight + _nXAdjust + _nOffsetX;
    const int titleHeight = _pTitleFont != nullptr ? _pTitleFont->GetCellHeight() : 0;
    // The arrows must move first: the track length is measured between them, and ThumbY needs both
    // that length and the up arrow's position.
    _pUpArrow->MoveTo(x, _nTitleY + titleHeight + _nOffsetY);
    _pDownArrow->MoveTo(x, _nBottom + 8 + _nOffsetY);
    _nTrackLength = _pDownArrow->_nY - (_pUpArrow->_nY + _pUpArrow->GetHeight());
    _pThumb->MoveTo(x, ThumbY(_nFirstLine));
}

int CListBox::Draw(CQZDrawType type)
{
    if (_pDest == nullptr)
        return 0;
    if (_bScrollShown && _pUpArrow != nullptr && _pDownArrow != nullptr) {
        const int titleHeight = _pTitleFont != nullptr ? _pTitleFont->GetCellHeight() : 0;
        if (unsigned char* pixels = _pDest->Lock()) {
            // Paints the track as four pixel columns around the arrow's middle: an arrow at x 300
            // and 16 wide gives columns 307 to 310. These writes go straight into the image
            // memory, so rows and columns are clipped to it by hand.
            const uint16_t colours[4] = {TrueToHigh(255, 255, 255), TrueToHigh(78, 78, 78),
                                         TrueToHigh(162, 162, 162), TrueToHigh(35, 35, 35)};
            const int column = _pUpArrow->_nX + _pUpArrow->GetWidth() / 2 - 1;
            const int top = std::max(_nTitleY + titleHeight + _pUpArrow->GetHeight(), 0);
            const int bottom = std::min(_pDownArrow->_nY, _pDest->_nHeight - 1);
            for (int y = top; y < bottom; ++y) {
                // The pitch counts bytes, so it is added before the cast to 16-bit pixels.
                auto* row = reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(y) * _pDest->_nPitch);
                for (int i = 0; i < 4; ++i)
                    if (column + i >= 0 && column + i < _pDest->_nWidth)
                        row[column + i] = colours[i];
            }
        }
        PlaceScrollParts();
        _pUpArrow->Draw(type);
        _pDownArrow->Draw(type);
        _pThumb->Draw(type);
    }
    const unsigned short white = TrueToHigh(255, 255, 255);
    const int centre = _bCentreOnImage ? _pDest->_nWidth / 2 : _nLeft + (_nRight - _nLeft) / 2;
    if (_sTitle.size() > std::char_traits<char>::length(kSelectedCode) && _pTitleFont != nullptr) {
        const std::string title = std::string("%000") + _sTitle;
        if (_bCentreTitle)
            _pTitleFont->PrintCenter(title.c_str(), centre, _nTitleY, _pDest, white);
        else
            _pTitleFont->Print(title.c_str(), _nLeft, _nTitleY, _pDest, white);
    }
    const int titleHeight = _pTitleFont != nullptr ? _pTitleFont->GetCellHeight() : 0;
    for (int i = 0; i < _nVisibleLines && _nFirstLine + i < _nLines; ++i) {
        const int index = _nFirstLine + i;
        const Line& line = _vLines[size_t(index)];
        const bool marked = index == _nSelectedLine || index == _nHoveredLine;
        const char* code = kOrdinaryCode;
        // Selection outranks hovering, and both outrank the plain selectable colour.
        if (_bSelectable) {
            if (index == _nSelectedLine)
                code = kSelectedCode;
            else if (index == _nHoveredLine)
                code = kHoveredCode;
            else if (line.selectable)
                code = kSelectableCode;
        }
        // A marked line loses its own leading code so that the marking colour shows: "%123Paris"
        // becomes "%777Paris" when hovered, but "%333%123Paris" when unmarked and not selectable.
        // The min keeps substr from throwing on text shorter than a code.
        std::string shown;
        if (!line.text.empty() && line.text[0] == '%' && marked)
            shown = code + line.text.substr(std::min(line.text.size(), size_t(kCodeLength)));
        else
            shown = code + line.text;
        const int y = _nTitleY + titleHeight + i * _nLineHeight + 10;
        if (_bCentreLines && _pTitleFont != nullptr)
            _pTitleFont->PrintCenter(shown.c_str(), centre, y, _pDest, white);
        else if (_pLineFont != nullptr)
            _pLineFont->Print(shown.c_str(), _nLeft, y, _pDest, white);
    }
    _pDest->Unlock();
    return 0;
}

// Handles scrolling first and rows second. Scroll actions that return kHandled leave early, so
// they change neither the selection nor the hovered line.
CQZReturnType CListBox::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    const CPoint at = EventPoint(event);
    const bool arrows = _pUpArrow != nullptr && _pDownArrow != nullptr;
    if (_bScrollShown && arrows) {
        PlaceScrollParts();
        if (_bDragging) {
            _pThumb->MoveTo(_pThumb->_nX, _nDragY);
            int best = 0;
            for (int i = 0; i <= MaxFirstLine(); ++i)
                if (ThumbY(i) + _nOffsetY <= _nDragY)
                    best = i;
            _nFirstLine = best;
        }
        _pUpArrow->Update(event);
        _pDownArrow->Update(event);
        _pThumb->Update(event);
        const int upBottom = _pUpArrow->_nY + _pUpArrow->GetHeight();
        if (type == CQZEVT_MOUSELBDOWN) {
            if (_pThumb->isDown() && _pThumb->Within(at.x, at.y)) {
                // Remembers where the thumb was gripped, so it does not jump: a press at 150 on a
                // thumb at 140 stores 10, which is subtracted while the button is held.
                _nGrabOffset = at.y - _pThumb->_nY;
                return kHandled;
            }
            // Only the middle half of the arrow's width counts as track: 304 to 311 for an arrow
            // at 300 that is 16 wide. The jump happens in the next Update, whose drag step runs
            // before a button release ends the drag.
            const int w = _pUpArrow->GetWidth();
            if (at.x >= _pUpArrow->_nX + w / 4 && at.x < _pUpArrow->_nX + w - w / 4 &&
                at.y >= upBottom && at.y < _pDownArrow->_nY) {
                _nDragY = at.y;
                _bDragging = true;
                return kHandled;
            }
        }
        if (type == CQZEVT_MOUSEWHEEL && at.x > _nLeft + _nOffsetX && at.x < _nRight + _nOffsetX &&
            at.y > _nTitleY + _nOffsetY && at.y < _nBottom + _nOffsetY) {
            const CQZInputEvent* input = AsInput(event);
            const int value = input != nullptr ? input->GetRecord()->value : 0;
            _nFirstLine = std::clamp(_nFirstLine + value, 0, MaxFirstLine());
            return kHandled;
        }
        if (type == CQZEVT_MOUSELBHELD && _pThumb->isDown()) {
            // Releases both arrows so that they do not scroll against the drag. The max below
            // keeps the upper bound from falling under the lower one, which clamp does not allow.
            _pUpArrow->Up();
            _pDownArrow->Up();
            _nDragY = std::clamp(at.y - _nGrabOffset, ThumbY(0),
                                 std::max(ThumbY(MaxFirstLine()), ThumbY(0)));
            _bDragging = true;
            return kHandled;
        }
    }
    // Both values describe this call alone: a caller can compare the previous selection with the
    // current one right after Update to notice a change.
    _bDoubleClicked = false;
    _nPreviousSelection = _nSelectedLine;
    if (type == CQZEVT_MOUSELBUP || type == CQZEVT_KEYUP) {
        _bDragging = false;
        _pThumb->Up();
    }
    // An arrow moves one line per Update while it repeats. It also ends dragging, since the drag
    // step would otherwise undo the move next time.
    if (arrows && _pUpArrow->_bRepeat) {
        _nFirstLine = std::max(_nFirstLine - 1, 0);
        _bDragging = false;
    }
    if (arrows && _pDownArrow->_bRepeat) {
        _nFirstLine = std::min(_nFirstLine + 1, MaxFirstLine());
        _bDragging = false;
    }
    // Text boxes filled by AddText stop here: they scroll but have no rows to pick.
    if (!_bSelectable || _nLines == 0)
        return kNotHandled;
    const int rowTop = _nTitleY + _nLineHeight + 10 + _nOffsetY;
    auto rowAt = [&](CPoint p) {
        for (int i = 0; i < _nVisibleLines && _nFirstLine + i < _nLines; ++i) {
            const int top = rowTop + i * _nLineHeight;
            if (p.y >= top && p.y < top + _nLineHeight && p.x >= _nLeft + _nOffsetX &&
                p.x < _nRight + _nOffsetX)
                return _nFirstLine + i;
        }
        return -1;
    };
    if (type == CQZEVT_MOUSELBUP || type == CQZEVT_MOUSELBDOUBLECLICK) {
        const int row = rowAt(at);
        if (row >= 0 && _vLines[size_t(row)].selectable) {
            if (gpSound != nullptr)
                gpSound->Play(kClickSound);
            _nSelectedLine = row;
            if (type == CQZEVT_MOUSELBDOUBLECLICK)
                _bDoubleClicked = true;
            return kHandled;
        }
    }
    // Uses the polled cursor, so hovering also follows events that carry no position. Lines that
    // cannot be selected are hovered too, and the event stays free for others.
    _nHoveredLine = rowAt(CInput::GetMousePosition());
    return kNotHandled;
}
