#pragma once

#include "country/country_db.h"
#include "events/event_arg_types.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

class CAllianceMenu;
class CDiplomacyWindow;
class CQZCancelButton;
class CQZFrame;
class CQZGenericButton;
class CQZOKButton;

// The diplomacy window's two modes: the action list, and the confirmation popup over it.
enum QZDipMode : int {
    DIPMODE_NORMAL = 0,
    DIPMODE_CONFIRM = 1,
};

// One diplomatic action against the target: a button greyed when the action is not possible.
class CDiplomaticAction : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 204;

    CDiplomaticAction(TARQDiplomacyAction action, const char* name, bool enabled,
                      CQZCountryID target);
    ~CDiplomaticAction() override;
    CDiplomaticAction(const CDiplomaticAction&) = delete;
    CDiplomaticAction& operator=(const CDiplomaticAction&) = delete;

    int Draw(CQZDrawType type) override;
    int GetHeight() override;
    int GetWidth() override { return kWidth; }

    CQZCountryID _nTarget;
    TARQDiplomacyAction _nAction;
    bool _bEnabled;
    std::string _sName;
    CFont* _pFont;
    CQZGenericButton* _pButton;
};

// The list of actions against one target.
class CDRW : public CNewListBox {
public:
    static constexpr int kHeight = 290;

    CDRW(CDiplomacyWindow* window, CQZCountryID target, int width);
    ~CDRW() override;
    CDRW(const CDRW&) = delete;
    CDRW& operator=(const CDRW&) = delete;

    void OnSelected(CNewListBoxEntry* entry) override;
    // The row of that action, or null.
    CDiplomaticAction* FindAction(TARQDiplomacyAction action);
    // The row under the mouse, or null.
    CDiplomaticAction* Highlighted();

    CDiplomacyWindow* _pWindow;
    CQZCountryID _nTarget;
};

// The side panel's window of player state 2: one country's wars, alliances, ties and relations,
// chosen on the map, and the diplomatic actions against it.
class CDiplomacyWindow : public CInformationWindow {
public:
    explicit CDiplomacyWindow(CQZPlayer* player);
    ~CDiplomacyWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    void HandleButtonPressed(int id) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;

    void SelectCountry(CQZCountry* country);
    CQZReturnType CheckForCountrySelection(CQZEvent* event);
    CQZReturnType ModeDefault(CQZEvent* event);
    void InitShield(CQZCountryID country);
    void RefreshMapMode();
    void RefreshInfoBox();

    // --- the actions (diplomatic_actions.cpp) ---
    void InitDRW(CQZCountry* country);
    void ReInitDRW(CQZCountry* country);
    void ChangeMode(QZDipMode mode);
    void ShowConfirmText();
    void DoDiplomaticAction(CQZCountry* target, TARQDiplomacyAction action);
    int DoDiplomaticActionFromNormal(CQZCountry* target, TARQDiplomacyAction action);
    int DoDiplomaticActionFromConfirm(CQZCountry* target, TARQDiplomacyAction action);
    char* GetCurrentRollover(TARQDiplomacyAction action);
    // The OK and Cancel handling of the confirmation popup; 0 when neither took the event.
    CQZReturnType ModeConfirm(CQZEvent* event);
    // The target, looked up by its number; a target that no longer exists clears itself.
    CQZCountry* GetTarget();
    // Today lies before the player's diplomat cool-down date for the target.
    bool InCoolDown();
    // The confirmation's body text as last shown.
    const std::string& GetConfirmText() const { return _sConfirmText; }
    // The confirmation popup is shown and covers the point.
    bool IsConfirmPopupAt(CPoint point) const;

    CQZGenericButton* _pVassalButton = nullptr;
    CDRW* _pActions = nullptr;
    CQZFrame* _pWarsFrame = nullptr;
    CQZFrame* _pAlliancesFrame = nullptr;
    CQZFrame* _pOtherFrame = nullptr;
    CQZFrame* _pRelationsFrame = nullptr;
    CAllianceMenu* _pWars = nullptr;
    CAllianceMenu* _pAlliances = nullptr;
    CAllianceMenu* _pOther = nullptr;
    CNewListBox* _pRelations = nullptr;
    CQZOKButton* _pOK = nullptr;
    CQZCancelButton* _pCancel = nullptr;
    CSprite* _pPopup = nullptr;
    CSprite* _pShield = nullptr;
    CQZCountryID _nTarget = 0;
    // The country whose shield the sprite holds; -1 for none yet.
    CQZCountryID _nShieldCountry = -1;
    TARQDiplomacyAction _nPendingAction{0};
    QZDipMode _nMode = DIPMODE_NORMAL;

private:
    // The relations list's rows and the three lists emptied.
    void ClearLists();
    std::string _sConfirmText;
};
