/*
 * Builds the start, standings and end boxes, which share a window made of text parts stacked under
 * a pair of shields. One string divided by semicolons fills the parts, and their line counts then
 * decide the window's height, so the text has to be set before InitBox. InitBox lays out the
 * window first and adds the buttons after, because they are placed from its final size. Buttons
 * and standings lists move to window positions for drawing and back to screen positions for input.
 * A box closes by answering kRemoveMe from Update.
 */
#include "mapscreen/objective_boxes.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "export/zovy2tarq.h"
#include "mapscreen/game_map.h"
#include "mapscreen/hints.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player.h"
#include "net/network.h"
#include "ui/button.h"
#include "ui/file_dialog.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/interface.h"
#include "script/new_text.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kTitle = "gfx\\fonts\\Quenterre30.bmp";
constexpr int kPartWidthNarrow = 160;
constexpr int kPartWidthWide = 288;
constexpr int kPartHeight = 320;
constexpr int kPartGap = 5;
constexpr int kSidePanel = 244;
constexpr int kReturnKey = 13;

CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

// A missing text becomes an empty string, which JoinParts takes as the end of a series.
std::string Text(const std::string& key)
{
    const char* text = TextStrings.GetString(key.c_str());
    return text != nullptr ? text : "";
}

// Answers pixels, not lines: 3 lines of a font 12 high give 41 with the gap. An empty part still
// takes the 5 of the gap.
int PartLines(const CNewListBox* part)
{
    return part->GetSize() * part->GetFont()->GetCellHeight() + kPartGap;
}

// An id outside the table or without a country is ignored, so rows for such ids can be clicked
// without effect.
void CentreOnCapital(CQZCountryID country)
{
    if (country <= 0 || country >= kCountryCount || CQZCountry::_pCountry[country] == nullptr)
        return;
    const CPoint centre =
        CGameMap::GetCenterPoint(CQZCountry::_pCountry[country]->GetActingCapital());
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

// The keys "<prefix>_HEADER" and "<prefix>_1" to "_<last>", each part after the first only when
// the one before it is not empty; answers whether every part from 2 on was there.
bool JoinParts(std::string& joined, const char* prefix, int last)
{
    const std::string base = prefix != nullptr ? prefix : "";
    joined = Text(base + "_HEADER") + ";" + Text(base + "_1");
    bool all = true;
    for (int k = 2; k <= last; ++k) {
        const std::string part = Text(base + "_" + std::to_string(k));
        if (part.empty()) {
            all = false;
            break;
        }
        joined += ";" + part;
    }
    return all;
}

// The joined text as a format of one value, the last day of the game in its local form.
std::string WithLastDay(const std::string& joined)
{
    CDate last = CQZGame::GetEndDate() != nullptr ? *CQZGame::GetEndDate() : CDate();
    // The day before the stored end date is the one shown as the last.
    last.AddDays(-1);
    char date[256];
    ConvertToLocaleDate(date, last);
    // Room for the text, one date and the terminator. The text is used as the format itself, so
    // this size fits a text that takes the date once.
    std::vector<char> out(joined.size() + sizeof date + 1);
    FormatText(out.data(), out.size(), joined.c_str(), {date});
    return out.data();
}

// The caller owns the list. Its height is 31 pixels a row, so nine countries make it 279 high.
CNewListBox* MakeStandings(const std::vector<CQZCountryID>& rows, CImage* surface)
{
    auto* list = new CNewListBox(CObjectiveBox::kWidth, int(rows.size()) * 31, LISTBOX_BLANK, 0);
    list->SetDestinationImage(surface);
    for (CQZCountryID country : rows)
        list->AddEntry(new CInfoEntry(country));
    return list;
}

} // namespace

CObjectiveBox::CObjectiveBox(CQZCountryID country) : _nCountry(country)
{
    for (int i = 0; i < kParts; ++i) {
        auto* part = new CNewListBox(i < 5 ? kPartWidthNarrow : kPartWidthWide, kPartHeight,
                                     LISTBOX_STANDARD, 0);
        part->_bCentreLines = true;
        _pParts[i] = part;
    }
}

CObjectiveBox::~CObjectiveBox()
{
    // The interface must drop the window before its contents are deleted.
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
    delete _pButton;
    delete _pShield;
    for (CNewListBox*& part : _pParts) {
        delete part;
        part = nullptr;
    }
}

// Set the font before the height is measured, because PartLines multiplies by the font's cell
// height.
void CObjectiveBox::SetLook(int index, const char* font, int r, int g, int b)
{
    _pParts[index]->SetFont(Font(font));
    _pParts[index]->_nTextColour = CVideo::TrueToHigh(r, g, b);
}

// Each piece goes to the part of the same number, so "A;B;;D" fills parts 0, 1 and 3 and gives
// part 2 an empty text. Pieces beyond the last part are dropped, and parts without a piece are
// left alone.
void CObjectiveBox::InsertText(const char* text)
{
    if (text == nullptr)
        return;
    const char* p = text;
    for (int k = 0; k < kParts; ++k) {
        const char* end = std::strchr(p, ';');
        const size_t length = end != nullptr ? size_t(end - p) : std::strlen(p);
        // A longer piece is cut at kPartChars; the next one still begins after its semicolon, so
        // the cut text does not spill over.
        std::string piece(p, std::min(length, kPartChars));
        if (_bUpper[k])
            for (char& c : piece)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        _sPartText[k] = piece;
        _pParts[k]->AddText(piece.c_str());
        if (end == nullptr)
            return;
        p = end + 1;
    }
}

// Part 0 is not counted, so the base has to cover it along with the margins and anything else the
// box adds.
int CObjectiveBox::TextHeight(int base) const
{
    int height = base;
    for (int i = 1; i < kParts; ++i)
        height += PartLines(_pParts[i]);
    return height;
}

// The text is painted onto the surface once, here; the Draw methods of the boxes add only what can
// change. All parts must have their text by now. With a screen 768 high, a box of 400 starts at y
// 184.
void CObjectiveBox::LayOut(int x, int height, int)
{
    const int screenHeight = CVideo::GetBackBufferHeight();
    CPoint at(x, screenHeight / 2 - height / 2);
    CWindow::Init(&at, CPoint(kWidth, height), 16);
    // The window's own rounding must not move it off the centre it was given.
    _nY = screenHeight / 2 - height / 2;
    DrawShields();
    int y = 17;
    for (int i = 0; i < kParts; ++i) {
        CNewListBox* part = _pParts[i];
        part->SetDestinationImage(_pSurface);
        part->MoveTo(i < 5 ? 80 : 16, y);
        part->Draw(0);
        y += PartLines(part);
    }
    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
}

void CObjectiveBox::DrawShields()
{
    // CInfoBox draws the shields a second time, so the sprite from the first call is released
    // here.
    delete _pShield;
    _pShield = new CSprite(CQZCountry::GetShieldName(_nCountry));
    _pShield->SetTotalFrames(4);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pShield->SetDestinationImage(_pSurface);
    // One sprite serves both sides: it is moved and drawn twice.
    for (int x : {12, 254}) {
        _pShield->MoveTo(x, 14);
        _pShield->Draw(0);
    }
}

// Relative to the window. In a window 320 by 400, a button 100 by 24 that stays 16 from the bottom
// goes to 110, 360.
CPoint CObjectiveBox::ButtonPlace(const CQZBtn* button, int fromBottom) const
{
    return CPoint(_nWidth / 2 - button->GetWidth() / 2,
                  _nHeight - button->GetHeight() - fromBottom);
}

// Needs the window's final position and size, so call it after LayOut.
void CObjectiveBox::PlaceButton(CQZBtn* button, int fromBottom)
{
    const CPoint place = ButtonPlace(button, fromBottom);
    button->MoveTo(_nX + place.x, _nY + place.y);
}

// The button is moved onto the surface's coordinates just for the drawing. The last step returns
// it to the screen position, without which clicks would miss it.
void CObjectiveBox::DrawButton(CQZBtn* button, int fromBottom, CQZDrawType type)
{
    const CPoint place = ButtonPlace(button, fromBottom);
    button->SetDestinationImage(_pSurface);
    button->MoveTo(place.x, place.y);
    button->Draw(type);
    button->MoveTo(_nX + place.x, _nY + place.y);
}

CInfoEntry::CInfoEntry(CQZCountryID country) : _nCountry(country)
{
    _pShieldButton = new CQZBtn(CQZCountry::GetShieldName(country), 0, 0);
    _pShieldButton->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pShieldButton->_bRectangleHit = true;
}

CInfoEntry::~CInfoEntry()
{
    delete _pShieldButton;
}

int CInfoEntry::Draw(CQZDrawType type)
{
    if (_pDest == nullptr)
        return 0;
    _pShieldButton->SetDestinationImage(_pDest);
    _pShieldButton->MoveTo(_nX + 24, _nY);
    _pShieldButton->Draw(type);
    // An id without a country still gets a row, with a score of 0.
    const CQZCountry* country =
        _nCountry > 0 && _nCountry < kCountryCount ? CQZCountry::_pCountry[_nCountry] : nullptr;
    char score[32];
    std::snprintf(score, sizeof score, "%d",
                  country != nullptr ? int(country->CalcRankingScore()) : 0);
    Font(kTitle)->PrintDrop(score, _nX + 72, _nY + 7, _pDest, _nColour);
    char name[256];
    toupperstring(CCountryDB::IDToName(_nCountry), name);
    Font(kBold)->PrintDrop(name, _nX + 136, _nY + 9, _pDest, _nColour);
    return 0;
}

// Pressing the shield centres the map on that country's capital. The answer is 0 in either case.
CQZReturnType CInfoEntry::Update(CQZEvent* event)
{
    _pShieldButton->Update(event);
    if (_pShieldButton->_bPressed)
        CentreOnCapital(_nCountry);
    return 0;
}

// Does no sorting of its own: it takes up to eight countries in the order of the overall ranking.
// A player ranked twelfth is added as a ninth row, while one already among the eight is not
// repeated.
std::vector<CQZCountryID> SortVP(CQZCountryID player)
{
    std::vector<CQZCountryID> rows;
    for (int i = 0; i < 8 && i < kRankEntries; ++i)
        rows.push_back(gGlobal._Ranks[kRankOverall][i].country);
    if (std::find(rows.begin(), rows.end(), player) == rows.end())
        rows.push_back(player);
    return rows;
}

// --- start box ---

CStartupBox::CStartupBox(CQZCountryID country) : CObjectiveBox(country)
{
    SetLook(0, kRegular, 208, 232, 248);
    SetLook(1, kTitle, 255, 255, 255);
    SetLook(2, kRegular, 208, 232, 248);
    SetLook(3, kBold, 255, 255, 255);
    for (int i : {4, 5, 6, 7})
        SetLook(i, kRegular, 208, 232, 248);
    SetUpper(3);
}

CStartupBox::~CStartupBox() = default;

void CStartupBox::SetText(const char* prefix)
{
    std::string joined;
    JoinParts(joined, prefix, 4);
    // Follows the last part found. With all four present it lands in part 5; if the series stops
    // earlier, it moves up to the next part.
    joined += ";" + Text("SCENARIO_STANDSUP_INFO1") + "\n\n";
    InsertText(WithLastDay(joined).c_str());
}

void CStartupBox::Init()
{
    const int height = TextHeight(80);
    // On a screen 1024 wide this gives x 230, with the middle line of the text at 390.
    LayOut((CVideo::GetBackBufferWidth() - kSidePanel) / 2 - 160, height, 80);
}

void CStartupBox::InitBox()
{
    Init();
    _pButton = new CQZGenericButton(Text("BOX_BUTTON").c_str(), Font(kBold), 0);
    _pButton->_nHotKey = kReturnKey;
    PlaceButton(_pButton, 16);
}

CQZReturnType CStartupBox::Update(CQZEvent* event)
{
    // There is no button until InitBox has run; events then go straight to the base window.
    if (_pButton != nullptr) {
        const CQZReturnType answer = _pButton->Update(event);
        if (_pButton->_bPressed) {
            // A single player just starts the timer. In a network game the press reports this
            // player as ready to start: the host posts that locally, a client sends it to the
            // others.
            if (!CQZGame::IsMultiPlayer()) {
                PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
            } else {
                auto* start = new CQZBootUpEvent(
                    CQZEVT_PLAYER_START, static_cast<unsigned long>(CNetwork::GetLocalPlayer()));
                if (CQZGame::IsHost())
                    PostLocalEvent(start);
                else
                    PostGlobalEvent(start);
            }
            // Hints open only once the start box is on its way out, and only if the settings ask
            // for them.
            if (gpSettings != nullptr && gpSettings->GetRecord().showHints != 0)
                new CHints;
            return kRemoveMe;
        }
        if (answer != kNotHandled)
            return answer;
    }
    return CWindow::Update(event);
}

int CStartupBox::Draw(CQZDrawType type)
{
    if (_pButton != nullptr)
        DrawButton(_pButton, 16, type);
    return CWindow::Draw(type);
}

// --- standings box ---

CInfoBox::CInfoBox(CQZCountryID country) : CObjectiveBox(country)
{
    for (int i : {0, 2, 4, 6, 7})
        SetLook(i, kRegular, 255, 189, 0);
    SetLook(1, kTitle, 255, 255, 255);
    SetLook(3, kBold, 255, 255, 255);
    SetLook(5, kBold, 255, 255, 255);
    SetUpper(3);
    SetUpper(5);
    // Paired with the pop in the destructor, so the map mode returns to what it was when the box
    // closes.
    if (gpPlayer != nullptr)
        gpPlayer->PushCurrentMapMode();
}

CInfoBox::~CInfoBox()
{
    delete _pFlarp;
    delete _pStandings;
    delete _pSaved;
    if (gpPlayer != nullptr) {
        // Cleared only when it still points here, so closing an old box does not make the player
        // forget a newer one.
        if (gpPlayer->_pStandings == this)
            gpPlayer->_pStandings = nullptr;
        gpPlayer->PopCurrentMapMode();
    }
}

void CInfoBox::SetText(const char* prefix)
{
    std::string joined;
    const bool all = JoinParts(joined, prefix, 5);
    // The date is filled in only when the whole series up to "_5" was found. A shorter text is
    // inserted as it stands and is not treated as a format.
    InsertText(all ? WithLastDay(joined).c_str() : joined.c_str());
}

void CInfoBox::Init()
{
    const std::vector<CQZCountryID> rows = SortVP(_nCountry);
    const int text = TextHeight(70);
    LayOut((CVideo::GetBackBufferWidth() - kSidePanel) / 2 + 84,
           text + kRowHeight * int(rows.size()), 70);
    char file[64];
    std::snprintf(file, sizeof file, "gfx\\map\\shields\\shield_flarp_%s.bmp", _szFlarp);
    _pFlarp = new CSprite(file);
    _pFlarp->SetDestinationImage(_pSurface);
    for (int x : {8, 250}) {
        _pFlarp->MoveTo(x, 52);
        _pFlarp->Draw(0);
    }
    // LayOut has drawn the shields already, but the sprites above came after them, so they are
    // drawn again to lie on top.
    DrawShields();
    // Keeps the surface as it is with text and shields but before the standings. Draw starts from
    // this copy, so that changed scores are not printed over the old ones.
    _pSaved = new CImage(_nWidth, _nHeight, 16, IMAGE_SYSTEM);
    _pSurface->Draw(0, 0, _pSaved);
    // Leaves 46 pixels for the button beneath the rows, counted at kRowHeight each: with a text
    // height of 300 the list starts at 254.
    _nStandingsY = text - 46;
    _pStandings = MakeStandings(rows, _pSurface);
    _pStandings->MoveTo(0, _nStandingsY);
    _pStandings->Draw(0);
    _pStandings->MoveTo(_nX, _nY + _nStandingsY);
}

void CInfoBox::InitBox()
{
    Init();
    _pButton = new CQZGenericButton(Text("RESUME_BUTTON").c_str(), Font(kBold), 0);
    _pButton->_nHotKey = kReturnKey;
    PlaceButton(_pButton, 16);
}

CQZReturnType CInfoBox::Update(CQZEvent* event)
{
    if (_pButton != nullptr) {
        const CQZReturnType answer = _pButton->Update(event);
        if (_pButton->_bPressed)
            return kRemoveMe;
        if (answer != kNotHandled)
            return answer;
    }
    if (_pStandings != nullptr) {
        // The window may have moved since the last event, so the list is brought to its current
        // place before it is asked.
        _pStandings->MoveTo(_nX, _nY + _nStandingsY);
        if (const CQZReturnType answer = _pStandings->Update(event); answer != kNotHandled)
            return answer;
    }
    return CWindow::Update(event);
}

int CInfoBox::Draw(CQZDrawType type)
{
    // Must come first, because it overwrites the whole surface, button and standings included.
    if (_pSaved != nullptr)
        _pSaved->Draw(0, 0, _pSurface);
    if (_pButton != nullptr)
        DrawButton(_pButton, 16, type);
    if (_pStandings != nullptr) {
        _pStandings->MoveTo(0, _nStandingsY);
        _pStandings->Draw(type);
        _pStandings->MoveTo(_nX, _nY + _nStandingsY);
    }
    return CWindow::Draw(type);
}

// --- end box ---

CEndBox::CEndBox(CQZCountryID country, CQZCountryID winner)
    : CObjectiveBox(country), _nWinner(winner)
{
    SetLook(0, kRegular, 208, 232, 248);
    SetLook(1, kTitle, 255, 255, 255);
    SetLook(2, kBold, 208, 232, 248);
    SetLook(3, kBold, 255, 255, 255);
    SetLook(4, kRegular, 208, 232, 248);
    SetLook(5, kBold, 255, 255, 255);
    SetLook(6, kRegular, 208, 232, 248);
    SetLook(7, kRegular, 208, 232, 248);
    SetUpper(2);
}

CEndBox::~CEndBox()
{
    delete _pExport;
    delete _pStandings;
    // The dialog goes before the backdrop it was given, in case the box closes while the dialog is
    // still open.
    delete _pDialog;
    delete _pBackdrop;
}

void CEndBox::SetText()
{
    auto exists = [](CQZCountryID c) {
        return c > 0 && c < kCountryCount && CQZCountry::_pCountry[c] != nullptr;
    };
    // The winner and the winner's allies see the good ending. Both countries are checked before
    // the alliance is asked for, since the call goes through the table's pointer.
    const bool good =
        _nCountry == _nWinner || (exists(_nCountry) && exists(_nWinner) &&
                                  CQZCountry::_pCountry[_nCountry]->IsAllied(_nWinner));
    const std::string prefix = good ? "END_GOOD" : "END_BAD";
    std::string text =
        Text(prefix + "_HEADER") + ";" + Text(prefix + "_1") + ";" + Text(prefix + "_2");
    // Has to run on the joined text, before InsertText divides it into parts.
    CMessageHandler::InsertTitle(text);
    InsertText(text.c_str());
}

void CEndBox::Init()
{
    const std::vector<CQZCountryID> rows = SortVP(_nCountry);
    const int text = TextHeight(70);
    // The extra 60 makes room for the second button. Together with the 26 below it leaves 86
    // pixels under the rows.
    LayOut((CVideo::GetBackBufferWidth() - kSidePanel) / 2 + 84,
           text + kRowHeight * int(rows.size()) + 60, 70);
    _nStandingsY = text - 26;
    _pStandings = MakeStandings(rows, _pSurface);
    _pStandings->MoveTo(_nX, _nY + _nStandingsY);
}

void CEndBox::InitBox()
{
    Init();
    _pButton = new CQZGenericButton(Text("END_BUTTON").c_str(), Font(kBold), 0);
    _pButton->_nHotKey = kReturnKey;
    PlaceButton(_pButton, 16);
    // Takes its width from the first button so that the two match, which is why that one must be
    // made before it. It sits 24 pixels higher, at 40 from the bottom instead of 16.
    _pExport =
        new CQZGenericButton(Text("OPTBTN_EXPORT").c_str(), Font(kBold), _pButton->GetWidth());
    PlaceButton(_pExport, 40);
    // The base edition has no scenario export.
    if (!edition::kExport)
        _pExport->Disable();
    _pBackdrop = new CSprite("gfx\\settings\\setupscreen_bg.bmp");
    const int area = CVideo::GetBackBufferWidth() - kSidePanel;
    // Centred in the area to the right of the side panel: at 1024 wide, a picture of 600 starts at
    // 244 + 90 = 334.
    _pBackdrop->MoveTo(kSidePanel + (area - _pBackdrop->GetWidth()) / 2,
                       (CVideo::GetBackBufferHeight() - _pBackdrop->GetHeight()) / 2);
}

std::string CEndBox::ExportName() const
{
    const CDate* now = CQZGame::GetCurrentDate();
    const CDate date = now != nullptr ? *now : CDate();
    // Keeps the index within the twelve month names whatever the date holds.
    const int month = std::clamp(int(date.month), 0, 11);
    char name[512];
    std::snprintf(name, sizeof name, "%s_%d_%s_%d", CCountryDB::IDToName(_nCountry), date.year,
                  TextStrings.GetString(pMonthIDs[month]), date.GetJulianDays() + 1);
    return name;
}

CQZReturnType CEndBox::Update(CQZEvent* event)
{
    if (_pButton != nullptr) {
        const CQZReturnType answer = _pButton->Update(event);
        if (_pButton->_bPressed) {
            PostLocalEvent(new CQZWinnerEvent(_nWinner));
            return kRemoveMe;
        }
        // While the dialog is open, an answer from this button does not end the call, so the
        // dialog still receives the event.
        if (answer != kNotHandled && !_bExporting)
            return answer;
    }
    // An open dialog holds back everything below: even an event it does not want is reported as
    // handled, so the export button, standings and window do not react.
    if (_bExporting && _pDialog != nullptr) {
        const CQZReturnType answer = _pDialog->Update(event);
        if (_pDialog->_bClosed) {
            if (_pDialog->_bAccepted) {
                // The array belongs to this method and is freed at the end of the block.
                std::unique_ptr<char[]> chosen(_pDialog->GetSelected());
                const std::string path = std::string(chosen ? chosen.get() : "") + ".qzg";
                // Constructing the object is all that is done with it; it is gone again before the
                // dialog is deleted.
                CZovy2Tarq exporter(path.c_str());
            }
            delete _pDialog;
            _pDialog = nullptr;
            _bExporting = false;
        }
        return answer != kNotHandled ? answer : kHandled;
    }
    if (_pExport != nullptr) {
        const CQZReturnType answer = _pExport->Update(event);
        if (_pExport->_bPressed) {
            // The box keeps ownership of the backdrop, so it can be used again when the player
            // exports a second time.
            _pDialog = new CFileDialog(Text("EXPORT").c_str(), _pBackdrop, ExportName().c_str(),
                                       "scenarios/exported games", "qzg");
            _bExporting = true;
            return kHandled;
        }
        if (answer != kNotHandled)
            return answer;
    }
    if (_pStandings != nullptr) {
        _pStandings->MoveTo(_nX, _nY + _nStandingsY);
        if (const CQZReturnType answer = _pStandings->Update(event); answer != kNotHandled)
            return answer;
    }
    return CWindow::Update(event);
}

int CEndBox::Draw(CQZDrawType type)
{
    if (_pButton != nullptr)
        DrawButton(_pButton, 16, type);
    if (_pExport != nullptr)
        DrawButton(_pExport, 40, type);
    if (_pStandings != nullptr) {
        _pStandings->MoveTo(0, _nStandingsY);
        _pStandings->Draw(type);
        _pStandings->MoveTo(_nX, _nY + _nStandingsY);
    }
    // The window is drawn before the dialog, so that an open dialog ends up on top of it.
    const int answer = CWindow::Draw(type);
    if (_bExporting && _pDialog != nullptr) {
        if (_pBackdrop != nullptr) {
            // The backdrop goes to the screen itself and not to the box's surface, as its position
            // is a screen position.
            _pBackdrop->SetDestinationImage(CVideo::pBackBuffer);
            _pBackdrop->Draw(type);
        }
        _pDialog->Draw(type);
        // Drawn past the span buffer: the windows behind this box would paint over the dialog.
        if (_pBackdrop != nullptr) {
            const CPoint at = _pBackdrop->GetPosition();
            CoverSBuffer(at.x, at.y, at.x + _pBackdrop->GetWidth(),
                         at.y + _pBackdrop->GetHeight());
        }
    }
    return answer;
}

// The text must be set before InitBox, which measures it. The pointer is not kept here: LayOut
// hands the window to the interface. Without a player there is no country to report on, so no box
// opens.
void OpenEndBox(int32_t winner, int32_t)
{
    if (gpPlayer == nullptr)
        return;
    auto* box = new CEndBox(gpPlayer->GetNumber(), winner);
    box->SetText();
    box->InitBox();
}
