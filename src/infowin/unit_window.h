#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <string>

class CDivision;
class CEditBox;
class CQZClickableFrame;
class CQZGenericButton;
class CQZLightedButton;
class CQZUnit;

// One division of the unit window.
class CIWDivisionSlot : public CNewListBoxEntry {
public:
    CIWDivisionSlot(CDivision* division, CInformationWindow* window);
    ~CIWDivisionSlot() override;
    CIWDivisionSlot(const CIWDivisionSlot&) = delete;
    CIWDivisionSlot& operator=(const CIWDivisionSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;
    int GetHeight() override;
    int GetWidth() override;
    CDivision* GetDivision() const;

    DynamicID _Division;
    CInformationWindow* _pWindow;
    CSprite* _pType = nullptr;
    CSprite* _pExtra = nullptr;
    CSprite* _pValues = nullptr;
    CQZClickableFrame* _pFrame = nullptr;

private:
    const char* Rollover(int x, int y, bool delayed);
};

// Player state 8: the one selected army or fleet, its leader and a row per division, and the
// orders on the whole unit.
class CUnitWindow : public CInformationWindow {
public:
    explicit CUnitWindow(CQZPlayer* player);
    ~CUnitWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    CQZID GetUsedID() override { return _Unit; }
    void RefreshDivisionList();
    CQZUnit* GetUnit() const;
    // The reinforce button's test: some division may be reinforced.
    bool CanReinforceAny() const;
    void Reinforce();
    void Reorganise();
    // The order line as drawn.
    std::string GetOrderText() const;
    // The value bar's key under a point, or null.
    const char* IconBarKey(int x, int y) const;

    DynamicID _Unit;
    CNewListBox* _pDivisions = nullptr;
    CQZGenericButton* _pReorganise = nullptr;
    CQZGenericButton* _pUnload = nullptr;
    CQZGenericButton* _pReturn = nullptr;
    CQZLightedButton* _pReinforce = nullptr;
    CQZClickableFrame* _pLeaderFrame = nullptr;
    CSprite* _pLeader = nullptr;
    CSprite* _pOrders = nullptr;
    CSprite* _pAttrition = nullptr;
    CSprite* _pLoad = nullptr;
    CSprite* _pIconBar = nullptr;
    CEditBox* _pName = nullptr;
    // The unit's name as the box was last filled with it: a rename from elsewhere (a merge's
    // new name) is no name the player typed.
    std::string _FilledName;

private:
    void FillName(const CQZUnit& unit);
};
