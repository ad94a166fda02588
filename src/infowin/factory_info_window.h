#pragma once

#include "engine/object_id.h"
#include "engine/point.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CBuilding;
class CPop;
class CQZClickableFrame;
class CQZFrame;
class CQZGenericButton;
class CSprite;
class CState;

// One worker of the factory: looked up by its identity, never kept as a pointer.
class CIWWorkerSlot : public CNewListBoxEntry {
public:
    explicit CIWWorkerSlot(CPop* pop);
    ~CIWWorkerSlot() override;
    CIWWorkerSlot(const CIWWorkerSlot&) = delete;
    CIWWorkerSlot& operator=(const CIWWorkerSlot&) = delete;

    // A pop that has gone asks to be removed.
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return 200; }
    void MoveTo(int x, int y) override;
    CPop* Pop() const;

    DynamicID _PopID;
    CSprite* _pIcon;
    CQZClickableFrame* _pFrame;
};

// The side panel's window of player state 16: one factory, its last run, profit and workers,
// and the commands on it.
class CFactoryInfoWindow : public CInformationWindow {
public:
    explicit CFactoryInfoWindow(CQZPlayer* player);
    ~CFactoryInfoWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override { CInformationWindow::HandleButtonPressed(id); }
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int, int) override { return nullptr; }
    CQZID GetUsedID() override { return _BuildingID; }
    bool IsPrevNext() override { return true; }
    void OnPrev() override { Step(-1); }
    void OnNext() override { Step(1); }

    // Null once the factory has gone.
    CBuilding* GetBuilding() const;
    void RefreshWorkers();
    // The colour of the last run's input amounts: white, or red when the inputs lacked.
    static unsigned short RunColour(const CBuilding& building);

    static constexpr size_t kRolloverSize = 1024;
    DynamicID _BuildingID;
    CSprite* _pPicture;
    CNewListBox* _pDescription;
    CQZFrame* _pWorkersFrame;
    CNewListBox* _pWorkers;
    CSprite* _pProduction;
    CQZGenericButton* _pHire;
    CQZGenericButton* _pDismiss;
    CQZGenericButton* _pExpand;
    CQZGenericButton* _pDemolish;
    CQZGenericButton* _pClose;
    CQZGenericButton* _pReopen;
    // Where the input row was drawn, for the rollover.
    CPoint _InputsAt;

private:
    void Step(int direction);
    // The factory before (-1) or after (1) this one in the selected province's state; NOID
    // when there is none.
    DynamicID Neighbour(int direction) const;
    // The state of the map's selected province; null for none.
    CState* SelectedState() const;
};
