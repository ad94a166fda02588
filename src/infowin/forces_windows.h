#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <string>
#include <vector>

class CDevelopment;
class CDivision;
class CQZBtn;
class CQZCancelButton;
class CQZClickableFrame;
class CQZGenericButton;
class CQZUnit;
class CSprite;

// The sea state: it remembers the map's selected province and shows the plain panel.
class CSeaWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;
    void InitState() override;
};

// One army or fleet of the military overview; the row never keeps the unit, only its identity.
class CIWUnitInfoSlot : public CNewListBoxEntry {
public:
    static constexpr int kFrameWidth = 198;
    static constexpr int kFrameHeight = 29;

    explicit CIWUnitInfoSlot(CQZUnit* unit);
    ~CIWUnitInfoSlot() override;
    CIWUnitInfoSlot(const CIWUnitInfoSlot&) = delete;
    CIWUnitInfoSlot& operator=(const CIWUnitInfoSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return kFrameHeight + 2; }
    int GetWidth() override { return 224; }
    CQZUnit* GetUnit() const;
    // The location line as drawn: "(%s)" or "(%s - %s)", cut to 24 characters.
    std::string GetLocationText() const;

    DynamicID _Unit;
    bool _bLand = false;
    // Made when the row is first shown: of a list of hundreds a dozen are.
    CSprite* _pIcon = nullptr;
    CQZClickableFrame* _pFrame = nullptr;

protected:
    void MakeParts();
};

// Player state 26: the country's forces, its counts, mobilisation and the build doors.
class CMilitaryWindow : public CInformationWindow {
public:
    explicit CMilitaryWindow(CQZPlayer* player);
    ~CMilitaryWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetInstantRollover(int x, int y) override;
    void Rebuild();
    // The greying of the doors and buttons from the country's state.
    void Grey();

    CNewListBox* _pUnits = nullptr;
    CQZClickableFrame* _pLeaders = nullptr;
    CQZClickableFrame* _pReserves = nullptr;
    CQZClickableFrame* _pRecruit = nullptr;
    CQZGenericButton* _pMobilize = nullptr;
    CQZGenericButton* _pDemobilize = nullptr;
    CQZGenericButton* _pIncrease = nullptr;
    CQZGenericButton* _pDecrease = nullptr;
    CQZGenericButton* _pBuildArmy = nullptr;
    CQZGenericButton* _pBuildNavy = nullptr;
    CSprite* _pLeaderPicture = nullptr;
    CSprite* _pArmyIcon = nullptr;
    CSprite* _pNavyIcon = nullptr;
};

// The common base of the recruit overview's and the reserves window's rows.
class CIWDeploySlot : public CNewListBoxEntry {
public:
    virtual bool IsDevelopment() { return false; }
    int GetHeight() override { return 60; }
    int GetWidth() override { return 186; }
    bool Within(int px, int py) override;
};

// One army or fleet that can take the division being placed.
class CIWTargetSlot : public CNewListBoxEntry {
public:
    explicit CIWTargetSlot(const CQZUnit* unit);
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 50; }
    int GetWidth() override { return 200; }
    CQZUnit* GetUnit() const;

    DynamicID _Unit;
    // Kept apart from the list's hover highlight, which every tick clears.
    bool _bChosen = false;
};

// The target list keeps exactly one row highlighted.
class CTargetListBox : public CNewListBox {
public:
    CTargetListBox(int width, int height);
    void OnSelected(CNewListBoxEntry* entry) override;
    // The selected row, if it is still in the list.
    CIWTargetSlot* Selected() const;
    void Clear();

    CIWTargetSlot* _pChosen = nullptr;
};

// Player state 31: places the player's selected development, else division, into one of the
// listed units or, by a click on the map, as a new unit.
class CDeploymentWindow : public CInformationWindow {
public:
    explicit CDeploymentWindow(CQZPlayer* player);
    ~CDeploymentWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    void RefreshTargets();
    // Whether what is placed may go to the province.
    bool IsLegalAt(int province) const;

    CQZGenericButton* _pOK = nullptr;
    CQZCancelButton* _pCancel = nullptr;
    CTargetListBox* _pTargets = nullptr;
};

// A division of the reserve pool.
class CIWRedeploymentSlot : public CIWDeploySlot {
public:
    CIWRedeploymentSlot(CDivision* division, CInformationWindow* window);
    ~CIWRedeploymentSlot() override;
    CIWRedeploymentSlot(const CIWRedeploymentSlot&) = delete;
    CIWRedeploymentSlot& operator=(const CIWRedeploymentSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    CDivision* GetDivision() const;
    bool IsReady() const;

    DynamicID _Division;
    CInformationWindow* _pWindow;
    CQZBtn* _pDeploy = nullptr;
    CSprite* _pPicture = nullptr;
    CSprite* _pExtra = nullptr;
    CSprite* _pHand = nullptr;
    CSprite* _pFrame = nullptr;
    CSprite* _pGreyFrame = nullptr;
};

// Player state 28: the reserve pool.
class CReservesWindow : public CInformationWindow {
public:
    explicit CReservesWindow(CQZPlayer* player);
    ~CReservesWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetInstantRollover(int x, int y) override;
    void RefreshUnitList();
    void DeployAll();

    CQZGenericButton* _pDeployAll = nullptr;
    CNewListBox* _pList = nullptr;
};

// A division under construction.
class CIWDevelopmentSlot : public CIWDeploySlot {
public:
    CIWDevelopmentSlot(CDevelopment* development, CInformationWindow* window);
    ~CIWDevelopmentSlot() override;
    CIWDevelopmentSlot(const CIWDevelopmentSlot&) = delete;
    CIWDevelopmentSlot& operator=(const CIWDevelopmentSlot&) = delete;

    bool IsDevelopment() override { return true; }
    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    CDevelopment* GetDevelopment() const;
    // The speed line of the tooltip for a speed factor.
    static std::string SpeedText(float speed);

    DynamicID _Development;
    CInformationWindow* _pWindow;
    // Made when the row is first shown.
    CQZBtn* _pDeploy = nullptr;
    CQZBtn* _pCancel = nullptr;
    CSprite* _pPicture = nullptr;
    CSprite* _pExtra = nullptr;
    CSprite* _pFrame = nullptr;
    CSprite* _pGreyFrame = nullptr;

private:
    void MakeParts();
};

// Player state 27: the divisions under construction, finished ones first.
class CRecruitOverviewWindow : public CInformationWindow {
public:
    explicit CRecruitOverviewWindow(CQZPlayer* player);
    ~CRecruitOverviewWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetInstantRollover(int x, int y) override;
    void RefreshUnitList();
    void DeployAll();

    CQZGenericButton* _pDeployAll = nullptr;
    CNewListBox* _pList = nullptr;
    // The country's list of developments as the rows were made from it.
    std::vector<DynamicID> _ListOrder;
};
