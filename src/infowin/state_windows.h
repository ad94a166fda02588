#pragma once

#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <cstddef>

class CQZClickableFrame;
class CQZGenericButton;

// One of the player's states in the state list: it names the state by its first province.
class CIWStateSlot : public CNewListBoxEntry {
public:
    explicit CIWStateSlot(int province);
    ~CIWStateSlot() override;
    CIWStateSlot(const CIWStateSlot&) = delete;
    CIWStateSlot& operator=(const CIWStateSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 198; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }
    void MoveTo(int x, int y) override;
    // The state of the row's province; null when it has none.
    CState* GetState() const;

    // The clickable frame, made on first use.
    CQZClickableFrame* Frame();

    static constexpr size_t kRolloverSize = 4096;
    static constexpr int kFrameWidth = 198;
    static constexpr int kFrameHeight = 26;
    int _nProvince;
    CQZClickableFrame* _pFrame = nullptr;
};

// The side panel's window of player state 12: the player's states, sortable three ways, with the
// sea efficiency and the convoys.
class CStateListWindow : public CInformationWindow {
public:
    explicit CStateListWindow(CQZPlayer* player);
    ~CStateListWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    void RefreshStatesList();

    CNewListBox* _pStates;
    CQZClickableFrame* _pConvoys;
    // 0 population, 1 provinces, 2 factories.
    int _nSortMode = 2;
    CQZBtn* _pFactorySort;
    CQZBtn* _pPopulationSort;
    CQZBtn* _pProvinceSort;
    CSprite* _pClipper;
    CSprite* _pSteamer;

private:
    void ClearRows();
};

// One province of the shown state: its goods, workers and kinds of pops.
class CIWProvSlot : public CNewListBoxEntry {
public:
    explicit CIWProvSlot(int province);
    ~CIWProvSlot() override;
    CIWProvSlot(const CIWProvSlot&) = delete;
    CIWProvSlot& operator=(const CIWProvSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 224; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }
    void MoveTo(int x, int y) override;

    int _nProvince;
    CQZClickableFrame* _pFrame;
    CSprite* _pPops;
    CSprite* _pGoods;
};

// The side panel's window of player state 13: one of the player's states, its provinces,
// factories and population.
class CStateInfoWindow : public CInformationWindow {
public:
    explicit CStateInfoWindow(CQZPlayer* player);
    ~CStateInfoWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override { return CQZID(kProvinceKind, _nUsedID); }
    bool IsPrevNext() override { return true; }
    void OnNext() override { Step(1); }
    void OnPrev() override { Step(-1); }

    void RefreshProvinceList();
    // The state of the province shown; null for none.
    CState* Shown() const;

    CNewListBox* _pProvinces;
    int _nUsedID = 0;
    CQZClickableFrame* _pFactoryBox;
    CQZClickableFrame* _pPopulationBox;
    CSprite* _pFactoryPicture;
    CSprite* _pPopulationPicture;
    CQZGenericButton* _pStatehood;

private:
    void Step(int direction);
    void ClearRows();
};
