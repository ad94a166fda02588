/*
 * Wraps text into list rows and runs the foldable log at the bottom of the screen. LogText takes a
 * record, passes its text to the history and the end-of-year report, and adds a row that points
 * back at the record. The record list and the list box therefore grow in step, and RemoveTop
 * shrinks both. Events go to the fold button first and reach the list box only while the log is
 * open. The settings page's rows share the wrapping but draw and react in their own way.
 */
#include "mapscreen/message_log.h"

#include "engine/log.h"
#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/player.h"
#include "report/end_of_year_report.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstring>

CMessageHistoryList* gpLogHistory = nullptr;

namespace {

constexpr const char* kRegularFont = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBoldFont = "gfx\\fonts\\proformaB12.bmp";
constexpr int kSidePanel = 244;

// The pointer is nulled after the delete, so later code finds no log rather than a freed one.
const CResetRegistration kReset(ResetStage::kObjects, "message log", [] {
    delete gpLogHistory;
    gpLogHistory = nullptr;
});

// Gives null without a font database; the height and length helpers turn a null font into 0, so
// layout still runs.
CFont* Font(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

int FontHeight(const char* file)
{
    CFont* font = Font(file);
    return font != nullptr ? font->GetCellHeight() : 0;
}

int ScreenWidth()
{
    return CVideo::pBackBuffer != nullptr ? CVideo::pBackBuffer->GetWidth() : 1024;
}

int ScreenHeight()
{
    return CVideo::pBackBuffer != nullptr ? CVideo::pBackBuffer->GetHeight() : 768;
}

int PixelLength(CFont* font, const std::string& text)
{
    return font != nullptr ? font->Length(text.c_str()) : 0;
}

} // namespace

// The first 20 pixels of the width are kept for the icon, so a width of 740 wraps its text at 720.
// Each word goes to AddWord with its trailing space, which therefore counts towards the line's
// width.
CWrappedEntry::CWrappedEntry(CFont* font, const char* text, const char* icon, int width, int value)
    : _nValue(value), _nWrapWidth(width - 20), _pFont(font)
{
    SetSprite(icon);
    std::string word, line;
    bool broken = false;
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ') {
            word += c;
            AddWord(word, line);
            word.clear();
        } else if (c == '\n' || c == '\r') {
            // If the word before the break has just wrapped, the break adds no second one: the
            // text after it carries on in the wrapped line.
            broken = AddWord(word, line);
            word.clear();
            if (!broken)
                InsertLine(line);
        } else {
            // A word longer than the buffer is broken where it fills it.
            if (word.size() == kMaxText) {
                AddWord(word, line);
                word.clear();
            }
            word += c;
        }
    }
    // Text need not end in a space or a break, so the last word and line are flushed here.
    AddWord(word, line);
    if (!line.empty())
        InsertLine(line);
}

CWrappedEntry::~CWrappedEntry()
{
    // InsertLine allocates each line with new[], so the entry frees them itself before the list is
    // emptied.
    for (char* line : *this)
        delete[] line;
    RemoveAll();
    delete _pIcon;
}

void CWrappedEntry::SetSprite(const char* file)
{
    // The entry owns its sprite: a new one replaces the old, and a null file leaves the row
    // without an icon.
    delete _pIcon;
    _pIcon = file != nullptr ? new CSprite(file) : nullptr;
}

void CWrappedEntry::InsertLine(std::string& line)
{
    // The list holds heap copies with their terminator. Clearing the caller's string afterwards
    // lets AddWord start the next line from nothing.
    char* copy = new char[line.size() + 1];
    std::memcpy(copy, line.c_str(), line.size() + 1);
    Append(copy);
    line.clear();
}

// Adds the word to the line, storing the line first if the word does not fit, and returns true if
// a line was stored. A sum equal to the wrap width already breaks: at 720, a line of 700 pixels
// takes a word of 19 but not one of 20.
bool CWrappedEntry::AddWord(std::string& word, std::string& line)
{
    bool broken = false;
    // A word too wide for an empty line takes a line of its own: breaking there again would
    // never end.
    if (!line.empty() && (PixelLength(_pFont, word) + PixelLength(_pFont, line) >= _nWrapWidth ||
                          word.size() + line.size() > kMaxText)) {
        InsertLine(line);
        std::string indent = "    ";
        // The line is empty now, so this call cannot break again and just puts in the four spaces.
        AddWord(indent, line);
        broken = true;
    }
    // What does not fit in a line's buffer goes on to indented lines of its own.
    std::string rest = word;
    // With 4 spaces in the line and a word of 255, the sum of 259 is over the limit: 251
    // characters fill the line and the last 4 go to the next indented one.
    while (line.size() + rest.size() > kMaxText) {
        // The min keeps the unsigned subtraction from wrapping round below zero.
        const size_t room = kMaxText - std::min(kMaxText, line.size());
        line += rest.substr(0, room);
        rest.erase(0, room);
        InsertLine(line);
        line = "    ";
        broken = true;
    }
    line += rest;
    return broken;
}

int CWrappedEntry::GetHeight()
{
    // Each line takes one pixel more than the font's cell height, the same step the Draw methods
    // use.
    return GetSize() * ((_pFont != nullptr ? _pFont->GetCellHeight() : 0) + 1);
}

bool CWrappedEntry::IsWithin(int px, int py)
{
    // The 20 adds back the icon column that the constructor took off the width.
    return py >= _nY && py <= _nY + GetHeight() && px >= _nX && px <= _nX + GetWidth() + 20;
}

CQZReturnType CGameLogEntry::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    if (type != CQZEVT_MOUSERBUP && type != CQZEVT_MOUSELBUP && type != CQZEVT_MOUSELBDOUBLECLICK)
        return kNotHandled;
    CPoint at = EventPoint(event);
    if (!IsWithin(at.x, at.y))
        return kNotHandled;
    // A plain left click inside the row has no effect but is still reported as handled.
    if (type == CQZEVT_MOUSERBUP) {
        if (_nType != -1)
            new CMessageProp(_nType, &at);
    } else if (type == CQZEVT_MOUSELBDOUBLECLICK && _pRecord != nullptr) {
        if (_pRecord->_nProvince != -1) {
            const CPoint centre = CGameMap::GetCenterPoint(_pRecord->_nProvince);
            CGameMapBase::SetFocus(centre.x, centre.y);
            CGameMap::InvalidateMap();
        }
        if (_pRecord->_nState != NO_PLAYER_STATE && gpPlayer != nullptr)
            gpPlayer->SwitchState(_pRecord->_nState, true);
    }
    return kHandled;
}

int CGameLogEntry::Draw(CQZDrawType)
{
    if (_pFont == nullptr || CVideo::pBackBuffer == nullptr)
        return 0;
    // Only a row whose record leads somewhere turns white when highlighted.
    const bool target =
        _pRecord != nullptr && (_pRecord->_nProvince != -1 || _pRecord->_nState != NO_PLAYER_STATE);
    const uint16_t colour = _bHighlighted && target ? CVideo::TrueToHigh(255, 255, 255)
                                                    : CVideo::TrueToHigh(208, 232, 248);
    if (_pIcon != nullptr) {
        _pIcon->MoveTo(_nX, _nY + 1);
        _pIcon->Draw(0);
    }
    int y = _nY;
    for (char* line : *this) {
        _pFont->Print(line, _nX + 20, y, CVideo::pBackBuffer, colour);
        y += _pFont->GetCellHeight() + 1;
    }
    return 0;
}

// A hit is only noted in _bClicked; the event is reported as not handled even then.
CQZReturnType CMessageHandEntry::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
        const CPoint at = EventPoint(event);
        if (IsWithin(at.x, at.y))
            _bClicked = true;
    }
    return kNotHandled;
}

int CMessageHandEntry::Draw(CQZDrawType)
{
    CImage* dest = _pDest != nullptr ? _pDest : CVideo::pBackBuffer;
    if (_pFont == nullptr || dest == nullptr)
        return 0;
    const uint16_t colour = _bClicked       ? CVideo::TrueToHigh(255, 255, 255)
                            : _bHighlighted ? CVideo::TrueToHigh(255, 255, 0)
                                            : CVideo::TrueToHigh(208, 232, 248);
    // Unlike the text, the icon is drawn without the clip rectangle, so it is left out when the
    // first line would reach below the clip bottom.
    if (_pIcon != nullptr && _ClipRect.bottom >= _nY + _pFont->GetCellHeight()) {
        _pIcon->MoveTo(_nX, _nY + 1);
        _pIcon->Draw(0);
    }
    int y = _nY;
    for (char* line : *this) {
        _pFont->Print(line, _nX + 20, y, dest, colour, &_ClipRect);
        y += _pFont->GetCellHeight() + 1;
    }
    return 0;
}

CMessageHistoryList::CMessageHistoryList() : CDrawable("message log")
{
    const int h12 = FontHeight(kRegularFont);
    const int height = ScreenHeight();
    _nPanelHeight = 5 * h12 + FontHeight(kBoldFont);
    _pListBox = new CNewListBox(GetWidth() - 40, 5 * h12, LISTBOX_NOSHADOW, 0);
    // With a font height of 14 on a 768 pixel screen the box starts at 768 + 7 - 98 = 677 and,
    // being 70 high, ends at 747.
    _pListBox->MoveTo(ScreenWidth() == 1024 ? 252 : 8, height + h12 / 2 - 7 * h12);
    _pToggle = new CQZBtn("GFX\\interface\\Message_Ena_Disa.bmp", 0, 0);
    _pToggle->MoveTo(kSidePanel, height - _nPanelHeight - 15);
    _pToggle->_bReleaseOnMouseUp = false;
    // Update reads an up button as an open log, so it starts up to agree with _bOpen.
    _pToggle->Up();
    _pToggle->_nHotKey = '<';
    _pToggle->_bRectangleHit = true;
}

CMessageHistoryList::~CMessageHistoryList()
{
    for (CNewListBoxEntry* entry : *_pListBox)
        delete entry;
    _pListBox->RemoveAll();
    delete _pListBox;
    delete _pToggle;
    for (CHistoryLog* record : *this)
        delete record;
    RemoveAll();
}

int CMessageHistoryList::GetWidth() const
{
    const int width = ScreenWidth();
    return width == 1024 ? width - kSidePanel : width;
}

void CMessageHistoryList::LogText(CHistoryLog* record, MessageType type)
{
    if (record == nullptr)
        return;
    Append(record);
    history(record->_szText.c_str());
    CQZEndOfYearReport::AddHistory(record->_szText.c_str());
    // At 1024 pixels the row is 740 wide, the same as the list box: 1024 less the side panel's 244
    // and a margin of 40.
    auto* entry = new CGameLogEntry(Font(kRegularFont), record->_szText.c_str(), nullptr,
                                    ScreenWidth() - 284, 0);
    entry->_nType = type;
    entry->_pRecord = record;
    _pListBox->AddEntry(entry);
    for (int i = 0; i < 5; ++i)
        _pListBox->ScrollDown();
}

void CMessageHistoryList::RemoveTop()
{
    if (_pListBox->IsEmpty())
        return;
    auto* entry = static_cast<CGameLogEntry*>(*_pListBox->Head());
    CHistoryLog* record = entry->_pRecord;
    // The box's first visible position and selection must not go on referring to the entry that is
    // deleted below.
    if (_pListBox->GetFirstVisible() && *_pListBox->GetFirstVisible() == entry)
        _pListBox->_FirstVisible = CList<CNewListBoxEntry*>::Iterator();
    if (_pListBox->_pSelected == entry)
        _pListBox->_pSelected = nullptr;
    Remove(record);
    _pListBox->Remove(entry);
    delete record;
    delete entry;
}

// The limit is the top of the strip Draw darkens; only the vertical position counts, and a folded
// log is never hit.
bool CMessageHistoryList::IsOver(CPoint& point) const
{
    return _bOpen && point.y >= ScreenHeight() - _nPanelHeight - 16;
}

CQZReturnType CMessageHistoryList::Update(CQZEvent* event)
{
    // The button comes before the open check, so a folded log can be opened again.
    if (_pToggle->Update(event) == kHandled) {
        _bOpen = _pToggle->isUp();
        return kHandled;
    }
    if (!_bOpen)
        return kNotHandled;
    return _pListBox->Update(event);
}

int CMessageHistoryList::Draw(CQZDrawType type)
{
    if (type != 0 || CVideo::pBackBuffer == nullptr)
        return 0;
    CImage* screen = CVideo::pBackBuffer;
    const int width = screen->GetWidth();
    const int height = screen->GetHeight();
    const int x0 = width == 1024 ? kSidePanel : 0;
    // Folded, the button rests on the screen's bottom edge; when open, it is moved up to the top
    // of the panel.
    _pToggle->MoveTo(x0, height - _pToggle->GetHeight());
    if (_bOpen) {
        _pToggle->MoveTo(x0, height - _nPanelHeight - 15);
        CRect strip(x0, height - _nPanelHeight - 16, width, height);
        // The strip is dimmed before the list is drawn, so the text keeps its full colour.
        screen->HalfIntensity(&strip);
        _pListBox->Draw(type);
        screen->_nPenColor = CVideo::TrueToHigh(128, 128, 128);
        screen->DrawLine16Aliased(CPoint(x0, height - _nPanelHeight - 16),
                                  CPoint(width, height - _nPanelHeight - 16));
    }
    _pToggle->Draw(type);
    return 0;
}
