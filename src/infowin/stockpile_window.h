#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CNewListBox;
class CQZCountry;
class CQZBtn;
class CSprite;

// One good of the stockpile's list: stock, daily production, bought and sold on the last day.
class CIWResourceSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 26;

    // The texts of a row's last three columns.
    struct SColumns {
        char produced[32];
        char bought[32];
        char sold[32];
    };

    explicit CIWResourceSlot(int good) : _nGood(good) {}

    static SColumns Columns(const CQZCountry& country, int good);

    CQZReturnType Update(CQZEvent*) override { return kNotHandled; }
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;
    int GetWidth() override { return kWidth; }
    int GetHeight() override { return kHeight; }

    int _nGood;
};

// The side panel's window of player state 19: the country's goods, and the two boxes that let
// the computer manage its factories and resource producers.
class CStockpileWindow : public CInformationWindow {
public:
    static constexpr int kSortButtons = 5;

    explicit CStockpileWindow(CQZPlayer* player);
    ~CStockpileWindow() override;

    void InitState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void HandleButtonPressed(int id) override;
    void RefreshResourcesList();

    CSprite* _pBackground = nullptr;
    CNewListBox* _pList = nullptr;
    CQZBtn* _pSort[kSortButtons] = {};
    CQZBtn* _pAutoFactories = nullptr;
    CQZBtn* _pAutoProducers = nullptr;
    int _nSortMode = 1;

private:
    void Place();
};
