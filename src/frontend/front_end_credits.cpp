/*
 * Scrolls text lines read from a file up the screen, one pixel per loop tick. The constructor
 * reads the file into a list box that is itself not drawn, then copies its row pointers into a
 * vector. Update feeds those rows into the bottom of a fixed window, and Draw walks the same
 * window from the bottom up, placing it by the pixel count that Update lowers. Window and vector
 * only borrow their rows from the list box and the shared blank row.
 */
#include "frontend/front_end_credits.h"

#include "engine/file.h"
#include "events/event.h"
#include "events/event_table.h"
#include "platform/shell/simple_sound.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kStartFonts[5] = {"gfx\\fonts\\arial8.bmp", "gfx\\fonts\\proforma12.bmp",
                                    "gfx\\fonts\\proformaB12.bmp", "gfx\\fonts\\Quenterre30.bmp",
                                    "gfx\\fonts\\Quenterre36.bmp"};

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

} // namespace

CFrontCredits::CFrontCredits() : CFrontEndPageBase(nullptr)
{
    LoadBackground(StartPictureName());
    TickleQTSoundtrack();
    CVideo::SetMode(640, 480, 16, 0);
    TickleQTSoundtrack();

    _pBaseFont = FontOf("gfx\\fonts\\proforma12.bmp");
    _pLines = new CNewListBox(kWidth, 460, LISTBOX_STANDARD, 0);
    _pLines->SetFont(_pBaseFont);
    _pLines->_bCentreLines = true;
    _pLines->_bShadowLines = true;
    _pLines->_nTextColour = CVideo::TrueToHigh(208, 232, 248);
    _pBackground = new CSprite("gfx\\interface\\frontend\\credits\\back.bmp");
    _pTopBar = new CSprite("gfx\\interface\\frontend\\credits\\bar.bmp");
    _pBottomBar = new CSprite("gfx\\interface\\frontend\\credits\\bar.bmp");
    ReadCredits("db/credits.txt");
    for (CNewListBoxEntry* row : *_pLines)
        _vRows.push_back(row);
    _pBlank = new CNewListBoxString(_pBaseFont, " ", kWidth, _pLines->_nTextColour, true, true);
    // With the blank row in each slot from the start, Update and Draw can ask a slot for its
    // height without a null test.
    for (CNewListBoxEntry*& row : _pWindow)
        row = _pBlank;
}

CFrontCredits::~CFrontCredits()
{
    delete _pLines;
    delete _pBlank;
    delete _pBackground;
    delete _pTopBar;
    delete _pBottomBar;
    CVideo::RestoreAll();
    if (gpInterface != nullptr)
        gpInterface->RefreshSide();
}

// A leading '#' and digit choose the font for one line: "#3Cast" becomes "Cast" in kStartFonts[3].
// Both characters go even when the second is not 0 to 4; the base font then stays.
void CFrontCredits::ReadCredits(const char* name)
{
    FILE* file = fopen_fixed(name, "rb");
    if (file == nullptr)
        return;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string line = buffer;
        // No newline means the line overflowed the buffer or is the last in the file; in the
        // second case the skipping loop meets EOF at once.
        const bool whole = !line.empty() && line.back() == '\n';
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // The rest of an over-long line is not a line of its own.
        if (!whole)
            for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {}
        if (line.size() > kMaxLine)
            line.resize(kMaxLine);
        // This test must come before the next one, which would skip the end mark like other '-'
        // lines and read on.
        if (line.compare(0, 4, "-END") == 0)
            break;
        if (line[0] == '-')
            continue;
        CFont* font = _pBaseFont;
        if (line[0] == '#' && line.size() >= 2) {
            if (line[1] >= '0' && line[1] <= '4')
                if (CFont* chosen = FontOf(kStartFonts[line[1] - '0']))
                    font = chosen;
            line.erase(0, 2);
        }
        if (line.empty())
            continue;
        _pLines->SetFont(font);
        _pLines->AddText(line.c_str());
        _pLines->SetFont(_pBaseFont);
    }
    std::fclose(file);
}

CQZReturnType CFrontCredits::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    const CQZReturnType settling = CFrontEndPageBase::Update(event);
    if (event->GetType() == CQZEVT_TIMER_TICK_LOOP) {
        if (_nPixelsLeft == 0) {
            for (int i = 0; i < kWindowRows - 1; ++i)
                _pWindow[i] = _pWindow[i + 1];
            if (_nNextLine >= 0 && _nNextLine < int(_vRows.size())) {
                _pWindow[kWindowRows - 1] = _vRows[size_t(_nNextLine)];
            } else {
                // After the last row one blank row goes in and the index becomes -1; the increment
                // below makes it 0, so the next feed starts the text again.
                _pWindow[kWindowRows - 1] = _pBlank;
                _nNextLine = -1;
            }
            _nPixelsLeft = _pWindow[kWindowRows - 1]->GetHeight();
            ++_nNextLine;
        }
        --_nPixelsLeft;
        return kNotHandled;
    }
    if (settling != kNotHandled)
        return settling;
    if (event->GetType() == CQZEVT_KEYUP || event->GetType() == CQZEVT_MOUSELBUP) {
        _bAccepted = false;
        CVideo::SetMode(1024, 768, 16, 0);
        return kRemoveMe;
    }
    return kNotHandled;
}

int CFrontCredits::Draw(CQZDrawType type)
{
    CImage* screen = CVideo::pBackBuffer;
    if (screen == nullptr)
        return 0;
    screen->Fill16Bit(0);
    _pBackground->MoveTo(0, 20);
    _pBackground->Draw(type);
    // With rows 16 pixels high, the newest row stands at 495 after its first tick and at 480 when
    // the count reaches 0.
    int y = _nPixelsLeft + 480;
    for (int i = kWindowRows - 1; i >= 1; --i) {
        CNewListBoxEntry* row = _pWindow[i];
        if (i < kWindowRows - 1)
            y -= row->GetHeight();
        auto* text = static_cast<CNewListBoxString*>(row);
        // A row that begins with '!' takes up its height but is not drawn.
        if (text->GetShownText()[0] != '!') {
            row->SetDestinationImage(screen);
            row->MoveTo(10, y);
            row->Draw(type);
        }
    }
    _pTopBar->MoveTo(0, 0);
    _pTopBar->Draw(type);
    _pBottomBar->MoveTo(0, 460);
    _pBottomBar->Draw(type);
    return 0;
}
