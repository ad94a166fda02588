#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <cstddef>

class CQZBtn;
class CQZGenericButton;
class CSprite;
class CState;

// An overseas state of the convoy window, by its first province: its main goods and blockade.
class CIWConvoyStateSlot : public CNewListBoxEntry {
public:
    explicit CIWConvoyStateSlot(int province);
    ~CIWConvoyStateSlot() override;
    CIWConvoyStateSlot(const CIWConvoyStateSlot&) = delete;
    CIWConvoyStateSlot& operator=(const CIWConvoyStateSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 26; }
    int GetWidth() override { return 198; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }
    CState* GetState() const;
    // Up to three goods, largest output first, that the state makes more than nothing of.
    int MainGoods(int (&goods)[3]) const;

    static constexpr size_t kRolloverSize = 2048;
    int _nProvince;
    CSprite* _pBackground = nullptr;
};

// Player state 20: the merchant convoys, how many run, are needed and in stock, the sea
// efficiency and the overseas states.
class CConvoyWindow : public CInformationWindow {
public:
    explicit CConvoyWindow(CQZPlayer* player);
    ~CConvoyWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    CSprite* _pClipper = nullptr;
    CSprite* _pSteamer = nullptr;
    CSprite* _pBackground = nullptr;
    CQZGenericButton* _pAddClipper = nullptr;
    CQZGenericButton* _pRemoveClipper = nullptr;
    CQZGenericButton* _pAddSteamer = nullptr;
    CQZGenericButton* _pRemoveSteamer = nullptr;
    CNewListBox* _pStates = nullptr;
    CQZBtn* _pAuto = nullptr;
    bool _bAuto = false;
};
