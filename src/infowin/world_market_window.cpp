/*
 * Shows the goods known in the world as a sortable list and lets the player set a buy or sell
 * order for one of them. InitState resets the window and builds the rows; Update then offers an
 * event to one control after another until one handles it, and turns a selected row into the
 * chosen good, whose standing order is loaded into the slider and the sell/buy switch. Confirming
 * hands those two values to the player's SetTrade. The automatic trading marks live in the shared
 * settings record, read when the controls are set up and written back by Update.
 */
#include "infowin/world_market_window.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "infowin/window_aids.h"
#include "mapscreen/player.h"
#include "platform/win32/stricmp.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/slider.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/trade_deal.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace window_aids;

namespace market_aids {

// Needs a buffer that already holds a terminated text, since its end is found with strlen. With a
// size of 10 and 6 characters in use, a text of 3 fits exactly (6 + 3 + 1 = 10) and one of 4 is
// refused, leaving the buffer unchanged.
bool AppendWhole(char* buffer, size_t size, const char* text)
{
    if (buffer == nullptr || size == 0 || text == nullptr)
        return false;
    const size_t used = std::strlen(buffer);
    const size_t length = std::strlen(text);
    if (used + length + 1 > size)
        return false;
    std::memcpy(buffer + used, text, length + 1);
    return true;
}

void ProducerLines(const CQZCountry& country, int good, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    // AppendWhole adds after whatever is there, so old contents must be cut off first.
    buffer[0] = '\0';
    bool any = false;
    char line[256];
    for (int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_nResource != good || province->_pRGO == nullptr)
            continue;
        std::snprintf(line, sizeof line, "%-30s %.2f\n", province->GetName(),
                      double(province->_pRGO->_vLastOutput));
        any = true;
        if (!AppendWhole(buffer, size, line))
            return;
    }
    for (const auto& state : country._States)
        for (const CBuilding* factory : state->_Factories) {
            if (factory == nullptr || factory->GetOutput() != good)
                continue;
            std::snprintf(line, sizeof line, "%-30s %.2f\n", state->GetName(),
                          double(factory->_vLastOutput));
            any = true;
            if (!AppendWhole(buffer, size, line))
                return;
        }
    if (!any)
        AppendWhole(buffer, size, Text("NOT_PRODUCED_BY_US"));
}

unsigned short ButtonBlack()
{
    return CVideo::TrueToHigh(8, 8, 8);
}

// The range test stands before the array look-up, so kNoGood (49) answers false without being used
// as an index.
bool MakesGood(const CQZCountry& country, int good)
{
    return good >= kFirstGood && good <= kLastGood && country._vProducedToday[good] > 0;
}

} // namespace market_aids

using namespace market_aids;

namespace {

constexpr const char* kRegularFont = kRegular;
// The second entry is passed over: Place sets that button by its right edge, so a caption 40 wide
// starts at 102 - 40 = 62.
constexpr int kSortLeft[CWorldMarketWindow::kSortButtons] = {16, 0, 110, 162, 190};
constexpr int kSecondRightEdge = 102;
// The position in this table is the sort mode that Update stores and Beats switches on, so the two
// must keep the same order.
constexpr const char* kSortKeys[CWorldMarketWindow::kSortButtons] = {
    "WS_NAME", "WS_STOCKPILE", "WS_MARKET", "WS_PRICE", "WS_TRADED"};

// Rollover texts are returned as pointers into these buffers: they outlive the call, but the next
// text built in the same buffer overwrites them.
char gSlotRollover[4096];
char gWindowRollover[8192];

CSettingsRecord* Settings()
{
    return gpSettings != nullptr ? &gpSettings->GetRecord() : nullptr;
}

bool AutoTradeOn()
{
    const CSettingsRecord* settings = Settings();
    return settings != nullptr && settings->autoTrade != 0;
}

const CTradeDeal* Deal(const CQZCountry* country)
{
    return country != nullptr ? country->_pTradeDeal.get() : nullptr;
}

// The key of the trade sorting: buy orders above every sell order, each by falling amount.
float TradeKey(const CQZCountry* country, int good)
{
    const CTradeDeal* deal = Deal(country);
    if (deal == nullptr)
        return 0;
    // A buy order of 5 gives 10005 and a sell order of 900 gives 900; the split holds while sell
    // amounts stay below 10000.
    return deal->_bSell[good] ? deal->_vAmount[good] : deal->_vAmount[good] + 10000;
}

// True when the new good must stand before the old one. Names sort upwards without regard to case,
// numbers downwards. The comparisons are strict, so of two equal goods neither beats the other,
// which RefreshResourcesList needs to keep them in good order.
bool Beats(int mode, const CQZCountry* country, int newGood, int oldGood)
{
    switch (mode) {
    case 0:
        return stricmp(CGoods::GetName(newGood) != nullptr ? CGoods::GetName(newGood) : "",
                       CGoods::GetName(oldGood) != nullptr ? CGoods::GetName(oldGood) : "") < 0;
    case 1:
        return country != nullptr && country->_vResources[newGood] > country->_vResources[oldGood];
    case 2:
        return CWorldMarket::GetSupply(newGood) > CWorldMarket::GetSupply(oldGood);
    case 3:
        return CWorldMarket::GetPrice(newGood) > CWorldMarket::GetPrice(oldGood);
    case 4:
        return TradeKey(country, newGood) > TradeKey(country, oldGood);
    default:
        return false;
    }
}

CQZBtn* TwoState(const char* file)
{
    auto* button = new CQZBtn(file, 0, char(-1));
    button->_bRectangleHit = true;
    // A switch: it stays as clicked when the mouse is let go.
    button->_bReleaseOnMouseUp = false;
    return button;
}

const char* Or(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CIWWorldMarketSlot::CIWWorldMarketSlot(int good) : _nGood(good)
{
    _pMark = TwoState("gfx\\interface\\btn_kryssruta_halfsize.bmp");
    // The mark has to start from the saved choice, because Update writes its state back into the
    // settings on every call: a mark left up would erase the choice at the first event.
    if (const CSettingsRecord* settings = Settings();
        settings != nullptr && good >= 0 && good < kSettingsGoods && settings->autoTradeGood[good])
        _pMark->Down();
    _pDots = new CSprite("gfx\\interface\\dots.bmp");
    _pDots->SetTotalFrames(2);
}

CIWWorldMarketSlot::~CIWWorldMarketSlot()
{
    delete _pMark;
    delete _pDots;
}

// Scrolling moves the rows, so the mark is placed again before it tests the mouse. With automatic
// trading off it gets no events and keeps its state.
CQZReturnType CIWWorldMarketSlot::Update(CQZEvent* event)
{
    _pMark->MoveTo(_nX, _nY + 4);
    CQZReturnType answer = kNotHandled;
    if (AutoTradeOn())
        answer = _pMark->Update(event);
    if (CSettingsRecord* settings = Settings(); settings != nullptr && _nGood < kSettingsGoods)
        settings->autoTradeGood[_nGood] = _pMark->isDown() ? 1 : 0;
    return answer;
}

// Red needs three things at once: under 2.5 in stock, a good flagged for factories, and building
// demand for it. A stock of 2.4 with a demand of 1 is red, a stock of 2.5 is not.
bool CIWWorldMarketSlot::IsRed() const
{
    const CQZCountry* country = gpPlayer;
    return country != nullptr && country->_vResources[_nGood] < 2.5f &&
           CGoods::_isForFactories[_nGood] && country->_vBuildingDemand[_nGood] > 0;
}

int CIWWorldMarketSlot::Draw(CQZDrawType)
{
    const CQZCountry* country = gpPlayer;
    CImage* screen = CVideo::pBackBuffer;
    if (country == nullptr || screen == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    // The columns stand where the panel puts them; the list lies 16 in from its edge.
    const int panel = x - 16;
    _pMark->MoveTo(x, y + 4);
    _pMark->Draw(0);
    // HalfIntensity works on pixels already in the back buffer, so the mark is drawn first and
    // then dimmed to show that it takes no clicks.
    if (!AutoTradeOn()) {
        CRect rect(x, y + 4, x + _pMark->GetWidth(), y + 4 + _pMark->GetHeight());
        screen->HalfIntensity(&rect);
    }
    // This sprite belongs to the player and serves every row, so frame and position are set again
    // before each drawing.
    if (gpPlayer->_pSmallResources != nullptr) {
        gpPlayer->_pSmallResources->SetFrame(_nGood);
        gpPlayer->_pSmallResources->MoveTo(x + 16, y);
        gpPlayer->_pSmallResources->Draw(0);
    }
    if (IsRed()) {
        _pDots->SetFrame(0);
        _pDots->MoveTo(x + 89, y + 5);
        _pDots->Draw(0);
    }
    CFont* font = Font(kRegularFont);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", double(country->_vResources[_nGood]));
    font->PrintRight(text, panel + 90, y + 1, screen, kBlack);
    if (MakesGood(*country, _nGood))
        font->Print("*", panel + 92, y + 1, screen, kBlack);
    std::snprintf(text, sizeof text, "%.0f", double(CWorldMarket::GetSupply(_nGood)));
    font->PrintRight(text, panel + 134, y + 1, screen, kBlack);
    std::snprintf(text, sizeof text, "$%.2f", double(CWorldMarket::GetPrice(_nGood)));
    font->Print(text, panel + 140, y + 1, screen, White());
    if (const CTradeDeal* deal = Deal(country)) {
        std::snprintf(text, sizeof text, "%s%.0f", deal->_bSell[_nGood] ? ">" : "<",
                      double(deal->_vAmount[_nGood]));
        font->Print(text, panel + 186, y + 1, screen, kBlack);
    }
    return 0;
}

const char* CIWWorldMarketSlot::GetInstantRollover(int x, int y)
{
    _pMark->MoveTo(_nX, _nY + 4);
    if (_pMark->Within(x, y)) {
        if (!AutoTradeOn())
            return Text("AUTO_SPEC_IRO_0");
        return Text(_pMark->isDown() ? "AUTO_SPEC_IRO_1" : "AUTO_SPEC_IRO_2");
    }
    return CGoods::GetInformation(gpPlayer, _nGood);
}

const char* CIWWorldMarketSlot::GetDelayedRollover(int, int)
{
    if (gpPlayer == nullptr)
        return nullptr;
    // ProducerLines starts the buffer afresh, so it must run before the warning is appended.
    ProducerLines(*gpPlayer, _nGood, gSlotRollover, sizeof gSlotRollover);
    if (IsRed())
        AppendWhole(gSlotRollover, sizeof gSlotRollover, Text("FACTORIS_ARE_RUNNING_TRY"));
    return gSlotRollover;
}

CWorldMarketWindow::CWorldMarketWindow(CQZPlayer* player) : CInformationWindow(player)
{
    CFont* font = Font(kRegularFont);
    _pBackground = new CSprite("gfx\\interface\\bground_tradelist.bmp");
    _pList = new CNewListBox(204, 359, LISTBOX_STANDARD, 0);
    _pList->SetFont(font);
    for (int i = 0; i < kSortButtons; ++i) {
        _pSort[i] = new CQZBtn(Text(kSortKeys[i]), font, 0, char(-1), CVideo::TrueToHigh(0, 255, 0),
                               market_aids::ButtonBlack());
        _pSort[i]->_bRectangleHit = true;
    }
    _pTradeFrame = new CQZFrame(214, 130, nullptr);
    _pBigIcon = new CSprite("gfx\\interface\\big_resources.bmp");
    // Draw uses the good's number as the frame; with 48 as the highest number that takes 49
    // frames, counting frame 0.
    _pBigIcon->SetTotalFrames(49);
    _pBigIcon->_bRectangleHit = true;
    _pConfirm = new CQZGenericButton(Text("CONFIRM_TRADE"), font, 0);
    _pSlider = new CSlider(0, 1000, 500, 1, "gfx\\interface\\button area\\btn_minus_small.bmp",
                           "gfx\\interface\\button area\\btn_plus_small.bmp",
                           "gfx\\interface\\button area\\btn_slider.bmp",
                           "gfx\\interface\\sprite_slider.bmp");
    _pSellBuy = TwoState("gfx\\interface\\btn_sell_buy.bmp");
    _pAutoTrade = TwoState("gfx\\interface\\btn_kryssruta_small.bmp");
}

CWorldMarketWindow::~CWorldMarketWindow()
{
    // The rows are reached through the list, so they are deleted while it still exists.
    ClearList(*_pList);
    delete _pList;
    delete _pBackground;
    for (CQZBtn* button : _pSort)
        delete button;
    delete _pTradeFrame;
    delete _pBigIcon;
    delete _pConfirm;
    delete _pSlider;
    delete _pSellBuy;
    delete _pAutoTrade;
}

// Sets every control from the window's own corner. Update, Draw and GetInstantRollover call it
// before anything that depends on positions, so that what is drawn and what the mouse hits agree
// after the window has moved.
void CWorldMarketWindow::Place()
{
    const int x = _nX;
    const int y = _nY;
    _pBackground->MoveTo(x + 16, y + 41);
    _pList->MoveTo(x + 16, y + 40);
    for (int i = 0; i < kSortButtons; ++i) {
        const int left = i == 1 ? x + kSecondRightEdge - _pSort[i]->GetWidth() : x + kSortLeft[i];
        _pSort[i]->MoveTo(left, y + 21);
    }
    _pTradeFrame->MoveTo(x + 16, y + 420);
    _pBigIcon->MoveTo(x + 24, y + 428);
    _pSlider->MoveTo(x + 64, y + 510);
    // The button keeps below all the slider takes, its knob and the rows its clicks reach:
    // centred on its row it would cover them with a tall button or a short slider.
    const CPoint knob = _pSlider->_pKnob->GetPosition();
    // Take y = 0, a slider 10 high at 510 and a knob 12 high at 508: the bottom is max(530, 520) =
    // 530. A confirm button 20 high would be centred with its top at 514, so the limit of 532
    // wins.
    const int sliderBottom = std::max(_pSlider->GetPosition().y + 2 * _pSlider->GetHeight(),
                                      knob.y + _pSlider->_pKnob->GetHeight());
    _pConfirm->MoveTo(x + 120 - _pConfirm->GetWidth() / 2,
                      std::max(y + 524 - _pConfirm->GetHeight() / 2, sliderBottom + 2));
    _pSellBuy->MoveTo(x + 24, y + 508);
    _pAutoTrade->MoveTo(x + 16, y + 558);
}

// Starts sorted by stock with no good chosen, so the trade controls stay hidden and get no events
// until a row is selected. The mode must be set before the list is built, since the sorting reads
// it.
void CWorldMarketWindow::InitState()
{
    if (_pPlayer != nullptr)
        _pPlayer->SetHeader(Text("WM_HEADER"));
    _nSortMode = 1;
    _nSelectedResource = kNoGood;
    RefreshResourcesList();
    // The switch takes the saved value first, because Update copies its position back into the
    // settings.
    if (AutoTradeOn())
        _pAutoTrade->Down();
    else
        _pAutoTrade->Up();
}

// Deletes the old rows and builds new ones, so no pointer to a row may be kept across a call. The
// chosen good is held by number and survives it.
void CWorldMarketWindow::RefreshResourcesList()
{
    ClearList(*_pList);
    // A stable insertion: a good goes before the first it beats, so equals keep good order.
    std::vector<int> order;
    order.reserve(kLastGood);
    for (int good = kFirstGood; good <= kLastGood; ++good) {
        if (!gGlobal._bGoodsAvailable[good])
            continue;
        auto at = order.begin();
        // Sorting by price with goods 1, 2 and 3 at 2, 5 and 5: good 2 goes before 1, then good 3
        // does not beat 2 but beats 1, which gives 2, 3, 1.
        while (at != order.end() && !Beats(_nSortMode, _pPlayer, good, *at))
            ++at;
        order.insert(at, good);
    }
    for (int good : order)
        _pList->AddEntry(new CIWWorldMarketSlot(good));
    _pList->_pSelected = nullptr;
    _pList->ResetPos();
}

// Loads the standing order into the controls, replacing what the player had set there. Without a
// deal record the order counts as buying 0.
void CWorldMarketWindow::SelectResource(int good)
{
    if (good < kFirstGood || good > kLastGood)
        return;
    _nSelectedResource = good;
    const CTradeDeal* deal = Deal(_pPlayer);
    if (deal != nullptr && deal->_bSell[good])
        _pSellBuy->Down();
    else
        _pSellBuy->Up();
    const float amount = deal != nullptr ? deal->_vAmount[good] : 0;
    // An amount beyond the slider's range shows as the nearest end, and confirming then orders
    // that shown amount.
    _pSlider->_fValue = std::clamp(amount, _pSlider->_fMinimum, _pSlider->_fMaximum);
    _pSlider->_pKnob->Enable();
}

void CWorldMarketWindow::GetInfo(float amount, bool sell, char* out, size_t size)
{
    if (out == nullptr || size == 0)
        return;
    char text[256];
    FormatText(text, Text(sell ? "WM_SELL" : "WM_BUY"), {amount});
    std::snprintf(out, size, "%s", text);
}

CQZReturnType CWorldMarketWindow::Update(CQZEvent* event)
{
    Place();
    CQZReturnType answer = _pList->Update(event);
    // Only a change of good loads its order. A row can stay selected between events, and without
    // the second test each of them would put the slider back to the standing order while the
    // player moves it.
    if (auto* row = dynamic_cast<CIWWorldMarketSlot*>(_pList->_pSelected);
        row != nullptr && row->_nGood != _nSelectedResource)
        SelectResource(row->_nGood);
    if (_nSelectedResource != kNoGood) {
        if (answer == kNotHandled)
            answer = _pSlider->Update(event);
        if (answer == kNotHandled) {
            answer = _pConfirm->Update(event);
            if (_pConfirm->_bPressed) {
                // Released at once, so that one press does not send the order again on the next
                // event.
                _pConfirm->Up();
                // The deal takes its amount from the last value; price and demand stay 0.
                if (_pPlayer != nullptr)
                    _pPlayer->SetTrade(CQZResource(_nSelectedResource), _pSellBuy->isDown(), 0, 0,
                                       _pSlider->_fValue);
            }
        }
        if (answer == kNotHandled)
            answer = _pSellBuy->Update(event);
    }
    for (int i = 0; i < kSortButtons && answer == kNotHandled; ++i) {
        answer = _pSort[i]->Update(event);
        if (_pSort[i]->_bPressed) {
            _pSort[i]->Up();
            _nSortMode = i;
            // Comes after the list has finished with the event, since this deletes the rows it was
            // working on.
            RefreshResourcesList();
        }
    }
    if (answer == kNotHandled)
        answer = _pAutoTrade->Update(event);
    // The rows read this setting through AutoTradeOn, so their marks are enabled or dimmed along
    // with the switch.
    if (CSettingsRecord* settings = Settings())
        settings->autoTrade = _pAutoTrade->isDown() ? 1 : 0;
    if (answer != kNotHandled)
        return answer;
    return CInformationWindow::Update(event);
}

int CWorldMarketWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    Place();
    CImage* screen = CVideo::pBackBuffer;
    const int x = _nX;
    const int y = _nY;
    _pBackground->Draw(0);
    _pList->Draw(0);
    for (CQZBtn* button : _pSort)
        button->Draw(0);
    Line(x + 16, y + 32, x + 230, y + 32, Brown());
    _pTradeFrame->Draw(0);
    CFont* font = Font(kRegularFont);
    if (_nSelectedResource == kNoGood) {
        if (screen != nullptr)
            font->PrintCenter(Text("CLCK_GOODS"), x + GetWidth() / 2, y + 482, screen, kBlack);
    } else if (screen != nullptr) {
        const int good = _nSelectedResource;
        const CTradeDeal* deal = Deal(_pPlayer);
        Font(kBold)->Print(Or(CGoods::GetName(good)), x + 110, y + 428, screen, kBlack);
        char line[512];
        font->Print(Fill(line, "WM_PRICE", {CWorldMarket::GetPrice(good)}), x + 110, y + 444,
                    screen, kBlack);
        font->Print(Fill(line, "WM_MARKE", {CWorldMarket::GetSupply(good)}), x + 110, y + 458,
                    screen, kBlack);
        char info[256];
        // First comes the order in force, then the one set on the controls and not yet confirmed.
        // Both use the same buffers, so each text is printed before the next is filled in.
        GetInfo(deal != nullptr ? deal->_vAmount[good] : 0, deal != nullptr && deal->_bSell[good],
                info, sizeof info);
        font->Print(Fill(line, "WM_ORDER", {info}), x + 110, y + 470, screen, kBlack);
        GetInfo(_pSlider->_fValue, _pSellBuy->isDown(), info, sizeof info);
        font->Print(Fill(line, "WM_NORDER", {info}), x + 110, y + 482, screen, kBlack);
        _pBigIcon->SetFrame(good);
        _pBigIcon->Draw(0);
        _pSellBuy->Draw(0);
        font->Print(Text(_pSellBuy->isDown() ? "WM_S" : "WM_B"), x + 25, y + 524, screen, White());
        _pSlider->Draw(0);
        _pConfirm->Draw(0);
    }
    Line(x + 16, y + 554, x + 230, y + 554, Brown());
    _pAutoTrade->Draw(0);
    if (screen != nullptr)
        font->Print(Text("AUTOTRADE"), x + 46, y + 560, screen, kBlack);
    return 0;
}

// The big icon counts only while a good is chosen, as it is not drawn otherwise. Its text is the
// good's information, then a line for each kind of building that yields the good: a factory kind
// gives its description, the others a common text.
char* CWorldMarketWindow::GetInstantRollover(int x, int y)
{
    Place();
    if (_nSelectedResource != kNoGood && _pBigIcon->Within(x, y)) {
        const int good = _nSelectedResource;
        gWindowRollover[0] = '\0';
        AppendWhole(gWindowRollover, sizeof gWindowRollover,
                    Or(CGoods::GetInformation(_pPlayer, good)));
        for (int type = 0; type < kBuildingKinds; ++type) {
            if (CBuilding::GetOutput(type) != good)
                continue;
            char line[1024];
            if (CBuilding::IsFactory(type))
                FormatText(line, Text("GOODS_FACTROV"), {Or(CBuilding::_Input[type].GetDesc())});
            else
                std::snprintf(line, sizeof line, "%s", Text("GOODS_PRODPROV"));
            // Unlike in ProducerLines, a line that does not fit does not end the loop, so a
            // shorter one may still be added.
            AppendWhole(gWindowRollover, sizeof gWindowRollover, line);
        }
        return gWindowRollover;
    }
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetInstantRollover(x, y));
    if (_nSelectedResource != kNoGood && _pConfirm->Within(x, y))
        return const_cast<char*>(Text("CONFIRM_TRADE_IRO"));
    return nullptr;
}

// Rows alone have a delayed text; they are looked up where the last Place put the list.
char* CWorldMarketWindow::GetDelayedRollover(int x, int y)
{
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetDelayedRollover(x, y));
    return nullptr;
}

void CWorldMarketWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}
