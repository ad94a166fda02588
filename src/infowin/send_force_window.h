#pragma once

#include "engine/object_id.h"
#include "engine/player_session.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <string>

class CQZCancelButton;
class CQZOKButton;
class CQZUnit;
class CSprite;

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
