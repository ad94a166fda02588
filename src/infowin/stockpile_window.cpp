/*
 * Lists the available goods with stock, production and trade, sortable by any of five captions,
 * beside two switches for automatic management. InitState must run before the first Update: it
 * loads the switches from the settings record, and Update writes their state back on each call.
 * Choosing a caption changes the sort mode and rebuilds the rows, which hold just a good's number
 * and read the figures anew when drawn. Rows read from gpPlayer, while the sorting uses the
 * window's own player.
 */
#include "infowin/stockpile_window.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "infowin/window_aids.h"
#include "infowin/world_market_window.h"
#include "mapscreen/player.h"
#include "platform/win32/stricmp.h"
#include "ui/button.h"
#include "world/goods.h"

#include <cstdio>
#include <vector>

using namespace window_aids;
using namespace market_aids;

namespace {

// Left edges of the captions from the window's left. The 0 for the second is a filler: Place sets
// that caption by its right edge instead.
constexpr int kSortLeft[CStockpileWindow::kSortButtons] = {16, 0, 126, 162, 190};
constexpr int kSecondRightEdge = 116;
constexpr const char* kSortKeys[CStockpileWindow::kSortButtons] = {
    "RS_NAME", "RS_STOCKPILE", "RS_PRODUCTION", "RS_TRADE_FOR", "RS_TRADE_AWAY"};

// Shared by the rows of the list, so a returned text lasts until the next delayed rollover
// overwrites it.
char gSlotRollover[4096];

CSettingsRecord* Settings()
{
    return gpSettings != nullptr ? &gpSettings->GetRecord() : nullptr;
}

// Positive when the country bought more than it sold: 5 bought and 2 sold give 3, the reverse
// gives -3.
float NetPurchase(const CQZCountry& country, int good)
{
    return country._vBoughtToday[good] - country._vSoldToday[good];
}

// Tells whether newGood belongs before oldGood. Each comparison is strict, so equal goods beat
// neither way; the insertion in RefreshResourcesList relies on that to keep them in good order.
bool Beats(int mode, const CQZCountry* country, int newGood, int oldGood)
{
    if (mode == 0) {
        const char* a = CGoods::GetName(newGood);
        const char* b = CGoods::GetName(oldGood);
        return stricmp(a != nullptr ? a : "", b != nullptr ? b : "") < 0;
    }
    // Names can be sorted without a country, the figures can't; with none, nothing beats anything
    // and the goods stay in number order.
    if (country == nullptr)
        return false;
    switch (mode) {
    case 1:
        return country->_vResources[newGood] > country->_vResources[oldGood];
    case 2:
        return country->_vProducedToday[newGood] > country->_vProducedToday[oldGood];
    case 3:
        return NetPurchase(*country, newGood) > NetPurchase(*country, oldGood);
    // The reverse of mode 3, so the largest net seller leads: -8 comes before -3.
    case 4:
        return NetPurchase(*country, newGood) < NetPurchase(*country, oldGood);
    default:
        return false;
    }
}

// Supplies just the plus sign, zero included, since printf writes the minus of a negative number
// itself.
const char* Plus(float value)
{
    return value >= 0 ? "+" : "";
}

CQZBtn* Box()
{
    auto* box = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, char(-1));
    box->_bRectangleHit = true;
    // A switch: it stays as clicked when the mouse is let go.
    box->_bReleaseOnMouseUp = false;
    return box;
}

// Any non-zero setting counts as on; Update stores the switch back as exactly 1 or 0.
void SetFrom(CQZBtn& box, int32_t flag)
{
    if (flag != 0)
        box.Down();
    else
        box.Up();
}

} // namespace

// Formats the day's figures as signed whole numbers. Sales are stored as positive amounts and
// negated here: 12 bought and 3 sold read "+12" and "-3".
CIWResourceSlot::SColumns CIWResourceSlot::Columns(const CQZCountry& country, int good)
{
    SColumns columns{};
    const float produced = country._vProducedToday[good];
    std::snprintf(columns.produced, sizeof columns.produced, "%s%.0f", Plus(produced),
                  double(produced));
    const float bought = country._vBoughtToday[good];
    std::snprintf(columns.bought, sizeof columns.bought, "%s%.0f", Plus(bought), double(bought));
    // Nothing sold shows "+0", not minus zero.
    const float sold = country._vSoldToday[good] != 0 ? -country._vSoldToday[good] : 0.0f;
    std::snprintf(columns.sold, sizeof columns.sold, "%s%.0f", Plus(sold), double(sold));
    return columns;
}

int CIWResourceSlot::Draw(CQZDrawType)
{
    const CQZCountry* country = gpPlayer;
    CImage* screen = CVideo::pBackBuffer;
    if (country == nullptr || screen == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    // The columns stand where the panel puts them; the list lies 16 in from its edge.
    const int panel = x - 16;
    // One picture strip serves every row, so frame and place must be set again before each
    // drawing.
    if (gpPlayer->_pSmallResources != nullptr) {
        gpPlayer->_pSmallResources->SetFrame(_nGood);
        gpPlayer->_pSmallResources->MoveTo(x, y);
        gpPlayer->_pSmallResources->Draw(0);
    }
    CFont* font = Font(kRegular);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", double(country->_vResources[_nGood]));
    // The stock ends at the same 116 as its caption, which keeps numbers of different lengths
    // aligned on their last digit.
    font->PrintRight(text, panel + 116, y + 1, screen, kBlack);
    const SColumns columns = Columns(*country, _nGood);
    font->Print(columns.produced, panel + 140, y + 1, screen, White());
    font->Print(columns.bought, panel + 162, y + 1, screen, kBlack);
    font->Print(columns.sold, panel + 190, y + 1, screen, kBlack);
    return 0;
}

const char* CIWResourceSlot::GetInstantRollover(int, int)
{
    return CGoods::GetInformation(gpPlayer, _nGood);
}

// Fills the shared buffer with the lines on the good's producers; without a player there is no
// text.
const char* CIWResourceSlot::GetDelayedRollover(int, int)
{
    if (gpPlayer == nullptr)
        return nullptr;
    ProducerLines(*gpPlayer, _nGood, gSlotRollover, sizeof gSlotRollover);
    return gSlotRollover;
}

CStockpileWindow::CStockpileWindow(CQZPlayer* player) : CInformationWindow(player)
{
    CFont* font = Font(kRegular);
    _pBackground = new CSprite("gfx\\interface\\bground_productionlist.bmp");
    _pList = new CNewListBox(204, 494, LISTBOX_STANDARD, 0);
    _pList->SetFont(font);
    for (int i = 0; i < kSortButtons; ++i) {
        _pSort[i] = new CQZBtn(Text(kSortKeys[i]), font, 0, char(-1), CVideo::TrueToHigh(0, 255, 0),
                               ButtonBlack());
        _pSort[i]->_bRectangleHit = true;
    }
    _pAutoFactories = Box();
    _pAutoProducers = Box();
}

CStockpileWindow::~CStockpileWindow()
{
    ClearList(*_pList);
    delete _pList;
    delete _pBackground;
    for (CQZBtn* button : _pSort)
        delete button;
    delete _pAutoFactories;
    delete _pAutoProducers;
}

// Works out every position from the window's current corner. Update, Draw and the instant rollover
// call it first, so hit tests and drawing agree after the panel has moved.
void CStockpileWindow::Place()
{
    const int x = _nX;
    const int y = _nY;
    _pBackground->MoveTo(x + 16, y + 41);
    _pList->MoveTo(x + 16, y + 40);
    for (int i = 0; i < kSortButtons; ++i) {
        // The second caption is right-aligned over its column: one 50 wide starts at 116 - 50 =
        // 66.
        const int left = i == 1 ? x + kSecondRightEdge - _pSort[i]->GetWidth() : x + kSortLeft[i];
        _pSort[i]->MoveTo(left, y + 21);
    }
    _pAutoFactories->MoveTo(x + 16, y + 542);
    _pAutoProducers->MoveTo(x + 16, y + 566);
}

// Opening the window returns the order to stock, whatever was chosen before. The list is built
// last, after the sort mode it depends on.
void CStockpileWindow::InitState()
{
    _nSortMode = 1;
    // Has to happen before Update, which would otherwise store the switches' initial positions
    // over the player's settings.
    if (const CSettingsRecord* settings = Settings()) {
        SetFrom(*_pAutoFactories, settings->autoPopsToFactories);
        SetFrom(*_pAutoProducers, settings->autoPopsToResources);
    }
    if (_pPlayer != nullptr)
        _pPlayer->SetHeader(Text("PROD_HEADER"));
    RefreshResourcesList();
}

void CStockpileWindow::RefreshResourcesList()
{
    ClearList(*_pList);
    // A stable insertion: a good goes before the first it beats, so equals keep good order.
    std::vector<int> order;
    order.reserve(kLastGood);
    for (int good = kFirstGood; good <= kLastGood; ++good) {
        if (!gGlobal._bGoodsAvailable[good])
            continue;
        auto at = order.begin();
        // With stocks of 5, 9 and 5 in mode 1, the second good goes before the first, while the
        // third beats neither and lands at the end: 9, 5, 5 with the two fives in their original
        // order.
        while (at != order.end() && !Beats(_nSortMode, _pPlayer, good, *at))
            ++at;
        order.insert(at, good);
    }
    for (int good : order)
        _pList->AddEntry(new CIWResourceSlot(good));
    _pList->ResetPos();
}

// Offers the event to the list, the captions, the two switches and at last the base window,
// stopping at the first that answers.
CQZReturnType CStockpileWindow::Update(CQZEvent* event)
{
    Place();
    CQZReturnType answer = _pList->Update(event);
    for (int i = 0; i < kSortButtons && answer == kNotHandled; ++i) {
        answer = _pSort[i]->Update(event);
        // The caption is let up at once so that one click sorts once. The rows are replaced here,
        // after the list's own Update has returned, so no row is still handling the event.
        if (_pSort[i]->_bPressed) {
            _pSort[i]->Up();
            _nSortMode = i;
            RefreshResourcesList();
        }
    }
    if (answer == kNotHandled)
        answer = _pAutoFactories->Update(event);
    if (answer == kNotHandled)
        answer = _pAutoProducers->Update(event);
    // Runs whoever took the event, so the settings follow the switches from one call to the next.
    if (CSettingsRecord* settings = Settings()) {
        settings->autoPopsToFactories = _pAutoFactories->isDown() ? 1 : 0;
        settings->autoPopsToResources = _pAutoProducers->isDown() ? 1 : 0;
    }
    if (answer != kNotHandled)
        return answer;
    return CInformationWindow::Update(event);
}

int CStockpileWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    Place();
    const int x = _nX;
    const int y = _nY;
    // The background goes down before the list, which lies over nearly the same spot.
    _pBackground->Draw(0);
    _pList->Draw(0);
    for (CQZBtn* button : _pSort)
        button->Draw(0);
    Line(x + 16, y + 32, x + 230, y + 32, Brown());
    Line(x + 16, y + 538, x + 230, y + 538, Brown());
    _pAutoFactories->Draw(0);
    _pAutoProducers->Draw(0);
    if (CImage* screen = CVideo::pBackBuffer) {
        CFont* font = Font(kRegular);
        font->Print(Text("AUTOFACTORY"), x + 46, y + 544, screen, kBlack);
        font->Print(Text("AUTORGO"), x + 46, y + 568, screen, kBlack);
    }
    return 0;
}

char* CStockpileWindow::GetInstantRollover(int x, int y)
{
    Place();
    // Rows come first, then the switches. The casts just fit the base class's return type; callers
    // must not write to these texts.
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetInstantRollover(x, y));
    if (_pAutoProducers->Within(x, y))
        return const_cast<char*>(Text("AUTORGO_IRO"));
    if (_pAutoFactories->Within(x, y))
        return const_cast<char*>(Text("AUTOFACTORY_IRO"));
    return nullptr;
}

char* CStockpileWindow::GetDelayedRollover(int x, int y)
{
    // Relies on the list's position from the last Place, as this method doesn't call it.
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetDelayedRollover(x, y));
    return nullptr;
}

void CStockpileWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}
