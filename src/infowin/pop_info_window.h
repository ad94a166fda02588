#pragma once

#include "engine/object_id.h"
#include "engine/point.h"
#include "infowin/information_window.h"
#include "world/price.h"
#include "world/workforce.h"

class CPop;
class CProvince;
class CQZFrame;
class CQZGenericButton;
class CSprite;

// The side panel's window of player state 40: one pop in detail, and the player's pop actions
// (conversion, demobilisation, a split), each a country command after its test.
class CPopInfoWindow : public CInformationWindow {
public:
    static constexpr int kPopListState = 40 - 1;
    static constexpr float kLeastSplit = 0.4f;

    explicit CPopInfoWindow(CQZPlayer* player);
    ~CPopInfoWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void HandleButtonPressed(int id) override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int, int) override { return nullptr; }
    bool IsPrevNext() override;
    void OnNext() override;
    void OnPrev() override;
    // The goods the pop went short of become negative amounts of the row.
    void ModifyPrice(CPrice& price);

    // The pop shown, or null once it has gone.
    CPop* Pop() const;
    // The need rows of the pop's type for the player, the missed goods negative.
    void RecomputeNeeds(const CPop& pop);
    // Where the action buttons stand for this pop: the conversion buttons of its legal targets
    // in type order from Y+28, the demobilisation for soldiers; the rest off screen.
    void PlaceButtons(const CPop& pop);
    // The rollover of conversion button `target` for the pop as it stands.
    const char* ConversionRollover(const CPop& pop, int target);
    const char* DemobiliseRollover();

    DynamicID _PopID;
    CPrice _Life;
    CPrice _Everyday;
    CPrice _Luxury;
    CPoint _LifeAt;
    CPoint _EverydayAt;
    CPoint _LuxuryAt;
    CQZFrame* _pSupplies = nullptr;
    CQZFrame* _pMilitancy = nullptr;
    CQZFrame* _pConsciousness = nullptr;
    CSprite* _pIcon = nullptr;
    CQZGenericButton* _pDemobilise = nullptr;
    CQZGenericButton* _pConvert[kWorkforceTypes] = {};
    CQZGenericButton* _pSplit = nullptr;

private:
    void Walk(int step);
};
