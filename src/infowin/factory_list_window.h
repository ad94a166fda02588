#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <cstddef>

class CBuilding;
class CQZBtn;
class CQZClickableFrame;
class CQZGenericButton;
class CSprite;
class CState;

// One factory of the list: looked up by its identity on every use, never kept as a pointer.
class CIWFactorySlot : public CNewListBoxEntry {
public:
    CIWFactorySlot(const DynamicID& building, CInformationWindow* window);
    ~CIWFactorySlot() override;
    CIWFactorySlot(const CIWFactorySlot&) = delete;
    CIWFactorySlot& operator=(const CIWFactorySlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return kWidth; }
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int, int) override { return nullptr; }
    void MoveTo(int x, int y) override;

    // The factory, or null once it has gone.
    CBuilding* Building() const;
    // The row's pictures and buttons, made once, when it is first moved, drawn or asked.
    void Make();
    // The state whose pops it hires: its province's, else the window's.
    CState* StateOf(const CBuilding& building) const;

    static constexpr int kWidth = 224;
    static constexpr int kFrameHeight = 55;
    static constexpr size_t kRolloverSize = 1024;
    DynamicID _BuildingID;
    CInformationWindow* _pWindow;
    CQZClickableFrame* _pFrame = nullptr;
    CSprite* _pPicture = nullptr;
    CSprite* _pOutput = nullptr;
    CQZBtn* _pHire = nullptr;
    CQZBtn* _pDismiss = nullptr;
    // Two-state: up is closed, down is open.
    CQZBtn* _pSwitch = nullptr;
    // The switch's position the row last answered: a command goes once per change of it.
    bool _bAnsweredUp = true;
};

// The side panel's window of player state 14: the factories of the selected province's state,
// its unemployed and the way to a new factory.
class CFactoryListWindow : public CInformationWindow {
public:
    explicit CFactoryListWindow(CQZPlayer* player);
    ~CFactoryListWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override;
    bool IsPrevNext() override { return true; }
    void OnPrev() override { Step(-1); }
    void OnNext() override { Step(1); }

    void RefreshFactoryList();
    // The state of the window's province; null for none.
    CState* Shown() const;
    // The ruling party's economic policy bars new factories.
    bool PartyBarsFactories() const;

    CNewListBox* _pList;
    int _nProvince = 0;
    CQZGenericButton* _pNewFactory;

private:
    void Step(int direction);
};
