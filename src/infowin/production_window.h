#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CNewListBox;
class CQZGenericButton;
class CSlider;
class CSprite;

// The capital's row of the production window: a click centres the map on it.
class CIWProvinceSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 38;

    explicit CIWProvinceSlot(int province);
    ~CIWProvinceSlot() override;
    CIWProvinceSlot(const CIWProvinceSlot&) = delete;
    CIWProvinceSlot& operator=(const CIWProvinceSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetWidth() override { return kWidth; }
    int GetHeight() override { return kHeight; }

    int _nProvince;
    CSprite* _pBackground = nullptr;
};

// The side panel's window of player state 21: four coupled sliders that divide the investment
// between consumer goods, supply, research and production, always 1000 together; the division
// is sent when the window is left.
class CProductionWindow : public CInformationWindow {
public:
    static constexpr int kSliders = 4;
    static constexpr int kConvoyState = 20;

    explicit CProductionWindow(CQZPlayer* player);
    ~CProductionWindow() override;

    void InitState() override;
    void EndState() override;
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void HandleButtonPressed(int id) override;
    void RefreshResourcesList();
    // Moves the slider by up to the amount; answers the signed change made.
    static float ModifySlider(CSlider* slider, float amount);
    // Spreads what the four values lack of (or have above) 1000 over the sliders not dragged.
    void Balance();

    CSlider* _pSliders[kSliders] = {};
    CSprite* _pIcons[kSliders] = {};
    CNewListBox* _pList = nullptr;
    CQZGenericButton* _pConvoy = nullptr;

private:
    void Place();
    int IconAt(int x, int y);
};
