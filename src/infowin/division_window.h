#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"

class CDivision;
class CEditBox;
class CQZGenericButton;
class CSprite;

// Player state 36: one division's full sheet, its name, reinforcement and disbanding, and the
// steps to the unit's other divisions.
class CDivisionWindow : public CInformationWindow {
public:
    explicit CDivisionWindow(CQZPlayer* player);
    ~CDivisionWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    bool IsPrevNext() override { return true; }
    void OnNext() override { Step(true); }
    void OnPrev() override { Step(false); }
    CDivision* GetDivision() const;
    // The key of the greyed reinforce button's tooltip: the first reason that applies.
    const char* ReinforceRefusalKey() const;
    // The fort and stack size the attrition is taken with: 0 and 0 without a unit.
    void AttritionInputs(int& fort, int& size) const;

    DynamicID _Division;
    CQZGenericButton* _pReinforce = nullptr;
    CQZGenericButton* _pDisband = nullptr;
    CSprite* _pType = nullptr;
    CSprite* _pExtra = nullptr;
    CSprite* _pRebel = nullptr;
    CEditBox* _pName = nullptr;
    CSprite* _pValues = nullptr;
    CSprite* _pAttrition = nullptr;
    CSprite* _pArmySymbols = nullptr;
    CSprite* _pNavySymbols = nullptr;

private:
    void Step(bool forward);
};
