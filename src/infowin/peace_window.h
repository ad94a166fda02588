#pragma once

#include "engine/object_id.h"
#include "events/event_arg_types.h"
#include "infowin/information_window.h"
#include "ui/new_list_box.h"

#include <memory>

class CPeaceWindow;
class CQZAlliance;
class CQZFrame;
class CQZGenericButton;
class CQZPeaceOffer;
class CQZWar;

// The peace window's modes.
enum QZPeaceOfferMode : int {
    PEACE_CHOOSE = 0,
    PEACE_COMPOSE = 1,
    PEACE_ANNEX = 2,
};

// One province row of the peace window. A click asks the window to move it to the other list;
// the window moves it once the list's own update has returned.
class CQZSpoil : public CNewListBoxEntry {
public:
    CQZSpoil(CPeaceWindow* window, const char* province, const char* owner, int value, int number,
             CNewListBox* list, CNewListBox* other);

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int GetHeight() override { return 10; }
    int GetWidth() override { return 90; }
    const char* GetInstantRollover(int, int) override { return _szProvince; }

    char _szProvince[256] = {};
    char _szOwner[256] = {};
    int _nValue = 0;
    int _nProvince = 0;
    CNewListBox* _pList = nullptr;
    CNewListBox* _pOther = nullptr;
    CPeaceWindow* _pWindow = nullptr;
};

// The side panel's window of player state 44: peace with the diplomacy target, as offered or
// demanded terms, a white peace or an annexation, weighed against the war score.
class CPeaceWindow : public CInformationWindow {
public:
    static constexpr int kTerms = 5;
    static constexpr int kOwnerSlots = 2865;

    explicit CPeaceWindow(CQZPlayer* player);
    ~CPeaceWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    char* GetInstantRollover(int x, int y) override;

    void ChangeMode(QZPeaceOfferMode mode);
    void ShowWarScore(CQZCountryID first, CQZCountryID second);
    void RefreshSides();
    void RefreshListBoxes();
    void AddEligibleProvinces();
    static void SortInsert(CQZSpoil* row, CNewListBox* list);
    void ClearPeaceOffer();
    void RemoveProvince(int index);
    void SetOfferValues();
    void SendOffer();
    CQZWar* GetWar() const;
    // The marker's offset on the score bar for a score.
    static int MarkerOffset(int score, int barWidth);

    CQZBtn* _pOurShield = nullptr;
    CQZBtn* _pTheirShield = nullptr;
    CQZGenericButton* _pSend = nullptr;
    CQZGenericButton* _pAnnex = nullptr;
    CQZGenericButton* _pProceed = nullptr;
    // humiliate, forced disarmament, military access, satellite, war indemnities
    CQZBtn* _pTerms[kTerms] = {};
    bool _bTicked[kTerms] = {};
    CQZBtn* _pOffer = nullptr;
    CQZBtn* _pWhitePeace = nullptr;
    CQZBtn* _pDemand = nullptr;
    CSprite* _pScoreBar = nullptr;
    CSprite* _pMarker = nullptr;
    CNewListBox* _pEligible = nullptr;
    CNewListBox* _pSelected = nullptr;
    CQZFrame* _pEligibleFrame = nullptr;
    CQZFrame* _pSelectedFrame = nullptr;
    CNewListBox* _pAnnexText = nullptr;
    std::unique_ptr<CQZPeaceOffer> _pPeaceOffer;
    std::unique_ptr<CQZCountryID[]> _pNewOwners;
    CQZCountryID _nEnemy = 0;
    DynamicID _War = NOID;
    CQZAlliance* _pOurSide = nullptr;
    CQZAlliance* _pTheirSide = nullptr;
    bool _bOurSeparate = false;
    bool _bTheirSeparate = false;
    bool _bDemanding = true;
    int _nWarScore = 0;
    QZPeaceOfferMode _nMode = PEACE_CHOOSE;
    // The row a click asked to move.
    CQZSpoil* _pMoving = nullptr;

private:
    // Moves the asked row to its other list; true when one moved.
    bool ApplyMove();
    CQZReturnType UpdateCompose(CQZEvent* event, CQZReturnType answer);
    CQZReturnType UpdateAnnex(CQZEvent* event, CQZReturnType answer);
    CQZReturnType UpdateChoose(CQZEvent* event, CQZReturnType answer);
};
