#pragma once

#include "engine/object_id.h"
#include "infowin/information_window.h"
#include "infowin/unit_window.h"

class CNewListBox;
class CQZBtn;
class CQZUnit;

// A division of the reorganise window with its button that moves it to the other unit.
class CIWReorgSlot : public CIWDivisionSlot {
public:
    CIWReorgSlot(CDivision* division, DynamicID target, bool left, CInformationWindow* window);
    ~CIWReorgSlot() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    const char* GetInstantRollover(int x, int y) override;
    const char* GetDelayedRollover(int x, int y) override;
    int GetHeight() override;
    int GetWidth() override { return 100; }
    CQZUnit* GetTarget() const;

    DynamicID _Target;
    bool _bLeft;
    CQZBtn* _pMove = nullptr;
};

// Player state 10: two units side by side, a division moved from one to the other per click.
class CReorgWindow : public CInformationWindow {
public:
    explicit CReorgWindow(CQZPlayer* player);
    ~CReorgWindow() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void InitState() override;
    void EndState() override;
    char* GetInstantRollover(int x, int y) override;
    char* GetDelayedRollover(int x, int y) override;
    void RefreshDivisionList();
    CQZUnit* GetLeft() const;
    CQZUnit* GetRight() const;
    // A move is sent to every machine and applied there at once: only between two units of
    // one kind, in one province, that the player owns and controls.
    bool CanMove() const;

    DynamicID _Left;
    DynamicID _Right;
    CNewListBox* _pLeft = nullptr;
    CNewListBox* _pRight = nullptr;
};
