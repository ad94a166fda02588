#pragma once

#include "infowin/forces_windows.h"
#include "infowin/information_window.h"

class CNewListBox;
class CQZGenericButton;
class CQZUnit;

// One selected unit of the multi-unit window: a click keeps only it, a Shift-click lets it go.
class CIWUnitSlot : public CIWUnitInfoSlot {
public:
    CIWUnitSlot(CQZUnit* unit, CInformationWindow* window);

    CQZReturnType Update(CQZEvent* event) override;

    CInformationWindow* _pWindow;
};

// Player state 9: the selected units, their merge and their reorganisation.
class CMultiUnitWindow : public CInformationWindow {
public:
    explicit CMultiUnitWindow(CQZPlayer* player);
    ~CMultiUnitWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    void HandleButtonPressed(int id) override;
    void RefreshUnitList();
    // Only a greyed merge or reorganise button answers: with why it is greyed.
    char* GetInstantRollover(int px, int py) override;

    CNewListBox* _pUnits = nullptr;
    CQZGenericButton* _pReorganise = nullptr;
};
