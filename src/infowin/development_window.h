#pragma once

#include "engine/date.h"
#include "infowin/information_window.h"
#include "military/division.h"
#include "world/price.h"

#include <string>
#include <utility>
#include <vector>

class CDropDown;
class CLandDivision;
class CNavalDivision;
class CQZBtn;
class CQZCancelButton;
class CQZFrame;
class CQZOKButton;

// The land and navy build windows: a batch of divisions of one type, extra, culture, quality
// and home province, with its date, price and the statistics of one such division.
class CDevelopmentWindow : public CInformationWindow {
public:
    static constexpr int kMaxCount = 99;

    explicit CDevelopmentWindow(CQZPlayer* player);
    ~CDevelopmentWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    virtual bool IsNavy() { return false; }
    virtual bool IsArmy() { return false; }

    bool IsValid(TARQDivisionType type);
    bool IsValid(TARQDivisionExtra extra);
    void BuildTypeList();
    void BuildExtraList();
    void BuildCultureList();
    void BuildQualityList();
    void BuildProvinceList();
    void Validate();
    void SetCostAndTime();
    // The order of the batch: one development per division, names chosen apart.
    void Order();
    // The OK button's test: a type and a culture chosen, the batch's non-cash price covered.
    bool CanOrder();

    CQZOKButton* _pOK = nullptr;
    CQZCancelButton* _pCancel = nullptr;
    CQZBtn* _pPlus = nullptr;
    CQZBtn* _pMinus = nullptr;
    CQZFrame* _pCostFrame = nullptr;
    CSprite* _pDivisionPicture = nullptr;
    CSprite* _pLandSymbols = nullptr;
    CSprite* _pNavalSymbols = nullptr;
    CLandDivision* _pLandPreview = nullptr;
    CNavalDivision* _pNavalPreview = nullptr;
    CDropDown* _pType = nullptr;
    CDropDown* _pExtra = nullptr;
    CDropDown* _pCulture = nullptr;
    CDropDown* _pQuality = nullptr;
    CDropDown* _pHome = nullptr;

    TARQDivisionType _nType = DIV_INFANTRY;
    int _nModel = 0;
    TARQDivisionExtra _nExtra = EXTRA_NONE;
    int _nCulture = -1;
    QZDivisionQuality _nQuality = QUALITY_REGULAR;
    int _nHome = -1;
    int _nCount = 1;
    CDate _Date;
    CPrice _UnitPrice;
    int _nPriceX = 0;
    int _nPriceY = 0;

private:
    // A drop-down of the last visit, emptied, or a new one: each new one draws its frames.
    CDropDown* TakeDropDown(int slot);
    void DeleteDropDowns();
    void PutDropDownsAside();

    static constexpr int kDropDowns = 5;
    CDropDown* _pSpare[kDropDowns] = {};
    // The provinces the home list was filled with, before its merging of equal names: a list
    // of hundreds is kept while they stay the same.
    std::vector<std::pair<int, std::string>> _HomeOffer;
    // How many of the offer are rows yet: a fresh list shows its first, the one chosen, and
    // takes the rest when the player first touches the window (a list of thousands, most
    // visits never opened).
    size_t _nHomesListed = 0;
    void ListAllHomes();
};

// Player state 29.
class CLandDevelopmentWindow : public CDevelopmentWindow {
public:
    using CDevelopmentWindow::CDevelopmentWindow;
    bool IsArmy() override { return true; }
};

// Player state 30.
class CNavyDevelopmentWindow : public CDevelopmentWindow {
public:
    using CDevelopmentWindow::CDevelopmentWindow;
    bool IsNavy() override { return true; }
};
