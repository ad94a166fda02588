#pragma once

#include "engine/object_id.h"
#include "engine/player_session.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <string>

class CQZCancelButton;
class CQZClickableFrame;
class CQZOKButton;
class CQZUnit;
class CSprite;

// A unit the send-force window offers, by identity. (It stands for the multi-unit window's
// unit row until that row is shared.)
class CIWForceSlot : public CNewListBoxEntry {
public:
    explicit CIWForceSlot(const CQZUnit* unit);
    ~CIWForceSlot() override;
    CIWForceSlot(const CIWForceSlot&) = delete;
    CIWForceSlot& operator=(const CIWForceSlot&) = delete;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 31; }
    int GetWidth() override { return 198; }
    CQZUnit* GetUnit() const;

    DynamicID _Unit;
    CQZClickableFrame* _pFrame = nullptr;
};

// Player state 22: one of the player's own units goes to the diplomacy target as an
// expeditionary force.
class CSendForceWindow : public CInformationWindow {
public:
    explicit CSendForceWindow(CQZPlayer* player);
    ~CSendForceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void RefreshUnitList();
    CQZUnit* GetSelectedUnit() const;
    // The summary line as drawn; empty while no row is selected.
    std::string SummaryText() const;

    CQZCountryID _nTarget = 0;
    CNewListBox* _pUnits = nullptr;
    CQZOKButton* _pOK = nullptr;
    CQZCancelButton* _pCancel = nullptr;
    CSprite* _pFrame = nullptr;
};
