#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <cstddef>

class CNewListBox;
class CQZBtn;
class CQZCountry;
class CQZFrame;
class CQZGenericButton;
class CSlider;
class CSprite;

namespace market_aids {

// The goods a row can stand for.
inline constexpr int kFirstGood = 1;
inline constexpr int kLastGood = 48;
// The chosen good of a window that shows none.
inline constexpr int kNoGood = 49;

// Appends the text when all of it fits, ending with its terminator; a text that does not fit
// is left out whole, so a cut list always ends at a line end. False when it was left out.
bool AppendWhole(char* buffer, size_t size, const char* text);

// A line "%-30s %.2f\n" for each of the country's provinces whose resource is the good and that
// have a resource producer, then for each factory of its states making the good; the text of
// "NOT_PRODUCED_BY_US" when there is none. Lines that do not fit are dropped.
void ProducerLines(const CQZCountry& country, int good, char* buffer, size_t size);

// Black for the text of a button's picture, where 0 would be its transparent colour.
unsigned short ButtonBlack();

// The countries' goods of their factories: whether they make it and need it daily.
bool MakesGood(const CQZCountry& country, int good);

} // namespace market_aids

// One good of the world market's list: the country's stock, the world's supply and price, and
// the standing order; the mark chooses the good for automatic trading.
class CIWWorldMarketSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 26;

    explicit CIWWorldMarketSlot(int good);
    ~CIWWorldMarketSlot() override;
    CIWWorldMarketSlot(const CIWWorldMarketSlot&) = delete;
    CIWWorldMarketSlot& operator=(const CIWWorldMarketSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    bool IsRed() const;
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;
    int GetWidth() override { return kWidth; }
    int GetHeight() override { return kHeight; }

    int _nGood;
    CQZBtn* _pMark = nullptr;
    CSprite* _pDots = nullptr;
};

// The side panel's window of player state 18: the goods known in the world, and a buy or sell
// order for the chosen one.
class CWorldMarketWindow : public CInformationWindow {
public:
    static constexpr int kSortButtons = 5;

    explicit CWorldMarketWindow(CQZPlayer* player);
    ~CWorldMarketWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void HandleButtonPressed(int id) override;
    void RefreshResourcesList();
    // Goods outside 1 to 48 are ignored.
    void SelectResource(int good);
    static void GetInfo(float amount, bool sell, char* out, size_t size);

    CSprite* _pBackground = nullptr;
    CNewListBox* _pList = nullptr;
    CQZBtn* _pSort[kSortButtons] = {};
    CQZFrame* _pTradeFrame = nullptr;
    CSprite* _pBigIcon = nullptr;
    CQZGenericButton* _pConfirm = nullptr;
    CSlider* _pSlider = nullptr;
    CQZBtn* _pSellBuy = nullptr;
    CQZBtn* _pAutoTrade = nullptr;
    int _nSortMode = 1;
    int _nSelectedResource = market_aids::kNoGood;

private:
    void Place();
};
