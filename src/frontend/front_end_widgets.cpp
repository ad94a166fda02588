/*
 * Draws and updates the rows, lists and shields that the front end's pages are built from. GetDir
 * turns a folder into rows, one for each file that matches the extension and reads as a game. A
 * left-button release over a row latches its _bClicked flag, which no code here resets, so the
 * row's owner has to read and clear it. COptionEntry builds on the same flag: while it is set the
 * row counts as open, and its radio group gets events and is drawn. The shield button works out
 * its enabled state anew on every draw, from its lock flag and the session's player table.
 */
#include "frontend/front_end_widgets.h"

#include "engine/file.h"
#include "engine/game.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/event_table.h"
#include "frontend/frontend_scenario.h"
#include "net/network.h"
#include "platform/win32/paths.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

// The front end's names live in 256-character buffers: longer ones are skipped.
constexpr size_t kMaxName = 255;

CFont* SmallPrint()
{
    return gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
}

// A path that stat cannot read counts as no folder. Links are followed, so a link to a folder
// counts as one.
bool IsFolder(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The key of a file name with that extension: the name less its final extension; empty when
// the name does not end in it or has nothing before it.
std::string KeyOf(const std::string& name, const std::string& pattern)
{
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the pattern. With ".txt", "a.txt" gives "a", while ".txt" alone and "a.TXT" give an
    // empty key.
    if (name.size() <= pattern.size() ||
        name.compare(name.size() - pattern.size(), pattern.size(), pattern) != 0)
        return {};
    return name.substr(0, name.size() - pattern.size());
}

} // namespace

CFrontEndEntry::CFrontEndEntry(CFont* font, const char* key, const char* folder, int tag)
    : _nTag(tag), _pFont(font), _Key(key != nullptr ? key : ""),
      _Folder(folder != nullptr ? folder : "")
{
    _bSelectable = true;
    ScaleString(_Key.c_str());
}

// The flag is kept apart from the text, so an empty or null text still takes the key's place.
void CFrontEndEntry::ShowText(const char* text)
{
    _Shown = text != nullptr ? text : "";
    _bHasShown = true;
    ScaleString(_Shown.c_str());
}

// Adds up glyph widths and stops at the first character that takes the sum past kCutWidth, putting
// dots in its place. With glyphs 10 wide, twelve make 120 and the thirteenth 130, so twelve
// characters and the dots remain. The dots are not counted in the sum. GetWidth measures the
// result, so the cut also decides how wide the row's click area is. Without a font the sum stays 0
// and nothing is cut.
void CFrontEndEntry::ScaleString(const char* text)
{
    _Cut.clear();
    int width = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        _Cut += *p;
        if (_pFont != nullptr) {
            // The cast keeps characters above 127 from turning into negative glyph codes where
            // char is signed.
            const CCharRLE* glyph = _pFont->GetGlyph(static_cast<unsigned char>(*p));
            width += glyph != nullptr ? glyph->_nWidth : _pFont->GetCellWidth();
        }
        if (width > kCutWidth) {
            _Cut.pop_back();
            _Cut += "...";
            return;
        }
    }
}

int CFrontEndEntry::GetWidth()
{
    return _pFont != nullptr ? _pFont->Length(_Cut.c_str()) : 0;
}

int CFrontEndEntry::GetHeight()
{
    return _pFont != nullptr ? _pFont->GetCellHeight() : 0;
}

// All four edges count as inside, and the right one lies 20 pixels past the text: a row at x 100
// with text 50 wide takes x from 100 to 170.
bool CFrontEndEntry::IsWithin(int x, int y)
{
    return _nY <= y && y <= _nY + GetHeight() && _nX <= x && x <= _nX + GetWidth() + 20;
}

// A hit is reported through _bClicked alone; the answer is the same for hit and miss.
CQZReturnType CFrontEndEntry::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP) {
        const CPoint at = EventPoint(event);
        if (IsWithin(at.x, at.y))
            _bClicked = true;
    }
    return kNotHandled;
}

int CFrontEndEntry::Draw(CQZDrawType)
{
    if (_pFont == nullptr || CVideo::pBackBuffer == nullptr)
        return 0;
    unsigned short colour = CVideo::TrueToHigh(208, 232, 248);
    // A clicked row stays white even while highlighted, since the click is tested first.
    if (_bClicked)
        colour = CVideo::TrueToHigh(255, 255, 255);
    else if (_bHighlighted)
        colour = CVideo::TrueToHigh(255, 255, 0);
    _pFont->PrintDrop(_bHasShown ? _Shown.c_str() : _Key.c_str(), _nX, _nY, CVideo::pBackBuffer,
                      colour);
    return 0;
}

// Answers 1 on every path, also when the folder name is too long or the folder cannot be opened,
// so the answer does not tell whether rows were added. Files are taken in the order readdir gives,
// which is not sorted.
int CFEListBox::GetDir(const char* folder, const char* extension, bool showNames)
{
    std::string name = folder != nullptr ? folder : ".";
    if (name.size() > kMaxName)
        return 1;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    const std::string opened = GetFixedFileName(name.c_str());
    DIR* directory = opendir(opened.c_str());
    if (directory == nullptr)
        return 1;
    const std::string pattern = std::string(".") + (extension != nullptr ? extension : "");
    const char* shownFolder = folder != nullptr ? folder : ".";
    while (const dirent* entry = readdir(directory)) {
        // The lookup needs the name as it is on disk, so it uses d_name and not the converted name
        // below.
        if (IsFolder(opened + "/" + entry->d_name))
            continue;
        const std::string converted = Windows::GetGameSuitablePath(entry->d_name);
        if (converted.size() > kMaxName)
            continue;
        const std::string key = KeyOf(converted, pattern);
        if (key.empty())
            continue;
        // Two names of at most 255 characters, the slash and the closing null make 512 bytes,
        // exactly the buffer's size. The two length checks above keep the path from being cut.
        char path[2 * (kMaxName + 1)];
        std::snprintf(path, sizeof path, "%s/%s", shownFolder, converted.c_str());
        std::string gameName, message;
        // Runs even when showNames is false, so a file that does not read as a game gets no row
        // either way.
        if (!CFrontendScenario::ReadsAsGame(path, gameName, message)) {
            std::fprintf(stderr, "Left out of the list: %s: %s\n", path, message.c_str());
            continue;
        }
        auto* row = new CFrontEndEntry(_pFont, key.c_str(), shownFolder, -1);
        if (showNames)
            row->ShowText(gameName.c_str());
        AddEntry(row);
    }
    closedir(directory);
    return 1;
}

int CFEMLListBox::Draw(CQZDrawType type)
{
    int y = _nY;
    for (CNewListBoxEntry* entry : *this) {
        // Rows past the bottom are moved too, though not drawn, so their positions stay in step
        // with the list. A row that starts above the bottom is drawn whole: in a box 100 high,
        // rows 30 high at 0, 30, 60 and 90 are drawn, the one at 120 is not.
        entry->MoveTo(_nX, y);
        if (y < _nY + _nHeight) {
            entry->_nColour = _nTextColour;
            entry->Draw(type);
        }
        y += entry->GetHeight();
    }
    return 0;
}

// The count is held to 1..kMaxChoices because _pChoiceButtons has that many places. Only the
// pointer to the keys is kept, so the array must outlive the row and hold at least _nCount keys.
COptionEntry::COptionEntry(CFont* font, const char* label, int selected, int count,
                           const char** choiceKeys, int tag)
    : CFrontEndEntry(font, label, " ", tag), _pChoices(new CNewRadioButton),
      _nCount(count < 1 ? 1 : (count > kMaxChoices ? kMaxChoices : count)), _pChoiceKeys(choiceKeys)
{
    for (int i = 0; i < _nCount; ++i) {
        CQZMenuBtn* button = _pChoices->AddEntry("gfx\\settings\\btn_radio.bmp", i, false);
        // Choices stand in a column at fixed screen positions, whatever the row's own place: the
        // third gets y 176 + 48 = 224.
        button->_nXOffset = 634;
        button->_nYOffset = 176 + 24 * i;
        button->MoveTo(button->_nXOffset, button->_nYOffset);
        _pChoiceButtons[i] = button;
    }
    _pChoices->SetSelected(selected >= 0 && selected < _nCount ? selected : 0);
}

COptionEntry::~COptionEntry()
{
    delete _pChoices;
}

int COptionEntry::GetValue()
{
    return _pChoices->GetSelected();
}

// The base call comes first, so the release that opens the row also goes on to the radio group.
// While the row is closed the group gets no events.
CQZReturnType COptionEntry::Update(CQZEvent* event)
{
    CFrontEndEntry::Update(event);
    if (!_bClicked)
        return kNotHandled;
    if (!CQZGame::IsHost() || !_bEnabled) {
        for (int i = 0; i < _nCount; ++i)
            _pChoiceButtons[i]->Disable();
    }
    return _pChoices->Update(event);
}

int COptionEntry::Draw(CQZDrawType type)
{
    CFrontEndEntry::Draw(type);
    CFont* font = SmallPrint();
    if (font == nullptr || _pChoiceKeys == nullptr || CVideo::pBackBuffer == nullptr)
        return 0;
    const int selected = GetValue();
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    // GetValue is virtual and could answer outside the keys, so the index is checked before use.
    if (selected >= 0 && selected < _nCount)
        font->Print(TextStrings.GetString(_pChoiceKeys[selected]), _nX + 190, _nY,
                    CVideo::pBackBuffer, white);
    if (!_bClicked)
        return 0;
    _pChoices->Draw(type);
    const unsigned short grey = CVideo::TrueToHigh(128, 128, 128);
    for (int i = 0; i < _nCount; ++i) {
        const CPoint at = _pChoiceButtons[i]->GetPosition();
        font->Print(TextStrings.GetString(_pChoiceKeys[i]), at.x + 22, at.y + 2,
                    CVideo::pBackBuffer, i == selected ? white : grey);
    }
    return 0;
}

CFEShieldButton::CFEShieldButton(const char* bitmap, CQZCountryID country)
    : CQZBtn(bitmap, 0, char(-1)), _nCountry(country), _pLagBar(new CSprite(40, 6, 16))
{
    if (_pLagBar->_pImage != nullptr)
        _pLagBar->_pImage->Fill16Bit(CVideo::TrueToHigh(0, 255, 0));
    _pLagBar->SetTotalFrames(5);
}

CFEShieldButton::~CFEShieldButton()
{
    delete _pLagBar;
}

const char* CFEShieldButton::GetCountryName() const
{
    return CCountryDB::IDToName(_nCountry);
}

// The order matters: the lock flag sets the button's state, another player's hold on the country
// then disables it, and only after that does CQZBtn::Draw run, so it draws the settled state.
int CFEShieldButton::Draw(CQZDrawType type)
{
    if (_bLocked)
        Disable();
    else
        Enable();
    const CPoint at = GetPosition();
    const int cx = at.x + GetWidth() / 2;
    const int bottom = at.y + GetHeight();
    CFont* font = SmallPrint();
    CDirectPlay* session = CNetwork::pDP;
    if (CNetwork::IsConnected() && session != nullptr) {
        const int rows = session->_nPlayers < kMaxPlayers ? session->_nPlayers : kMaxPlayers;
        for (int i = 0; i < rows; ++i) {
            const DPPLAYER& row = session->_Players[i];
            // The local player's own row is skipped, so one's own choice does not disable its
            // shield.
            if (i == session->_nLocalPlayer || row.country != _nCountry)
                continue;
            Disable();
            if (row.lag > 100) {
                if (font != nullptr)
                    font->PrintDropCenter("Lagging", cx, at.y - 12, CVideo::pBackBuffer,
                                          CVideo::TrueToHigh(255, 0, 0));
            } else {
                // Less lag gives more segments: a lag of 50 gives three, drawn with frame 2.
                const int segments = row.lag <= 20   ? 5
                                     : row.lag <= 40 ? 4
                                     : row.lag <= 60 ? 3
                                     : row.lag <= 80 ? 2
                                                     : 1;
                _pLagBar->SetFrame(segments - 1);
                const int width = _pLagBar->GetWidth();
                for (int s = 0; s < segments; ++s) {
                    // Centres the run of segments on the shield: three of width 8 start at cx -
                    // 12, cx - 4 and cx + 4.
                    _pLagBar->MoveTo(cx - segments * width / 2 + s * width, at.y - 12);
                    _pLagBar->Draw(type);
                }
            }
        }
    }
    CQZBtn::Draw(type);
    if (font == nullptr)
        return 0;
    unsigned short colour;
    // A state outside 0 to 3 leaves the shield without a name.
    switch (_nState) {
    case 0:
        colour = CVideo::TrueToHigh(255, 255, 255);
        break;
    case 1:
    case 2:
        colour = CVideo::TrueToHigh(255, 255, 0);
        break;
    case 3:
        colour = CVideo::TrueToHigh(128, 128, 128);
        break;
    default:
        return 0;
    }
    // A disabled shield reads grey whatever its state.
    if (_bDisabled)
        colour = CVideo::TrueToHigh(128, 128, 128);
    // The name hangs at one of two heights, by column: a centre at x 40 puts it 15 below the
    // shield, one at x 104 only 3, so level shields 64 apart have their names on different lines.
    font->PrintDropCenter(GetCountryName(), cx, cx % 128 < 64 ? bottom + 15 : bottom + 3,
                          CVideo::pBackBuffer, colour);
    return 0;
}
