#pragma once

#include "engine/point.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"
#include "world/building.h"

class CQZClickableFrame;
class CQZFrame;
class CQZGenericButton;
class CSprite;

// One buildable factory type of the list.
class CIWNewFactorySlot : public CNewListBoxEntry {
public:
    explicit CIWNewFactorySlot(QZBuildingType type);
    ~CIWNewFactorySlot() override;
    CIWNewFactorySlot(const CIWNewFactorySlot&) = delete;
    CIWNewFactorySlot& operator=(const CIWNewFactorySlot&) = delete;

    // The frame takes the event; the list makes the row its selection.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override;
    void MoveTo(int x, int y) override;
    // Whether the local player can afford the type's construction.
    bool Affordable() const;
    // Black, or red when unaffordable.
    unsigned short NameColour() const;

    int _nType;
    CSprite* _pGoods;
    CQZClickableFrame* _pFrame;
};

// The side panel's window of player state 17: the factory types the player may build in the
// selected province's state, the chosen one's picture, description, production and cost.
class CNewFactoryWindow : public CInformationWindow {
public:
    explicit CNewFactoryWindow(CQZPlayer* player);
    ~CNewFactoryWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int, int) override { return nullptr; }

    void RefreshInformation();

    CQZGenericButton* _pBuild;
    int _nProvince = 0;
    QZBuildingType _nChosen = BUILDING_NONE;
    CNewListBox* _pTypes;
    CSprite* _pPicture;
    CQZFrame* _pPictureFrame;
    CNewListBox* _pDescription;
    // Where the inputs, the output icon and the cost were last drawn, for the rollover.
    CPoint _InputsAt;
    CPoint _OutputAt;
    CPoint _CostAt;
};
