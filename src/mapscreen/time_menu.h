#pragma once

#include "engine/date.h"
#include "ui/window.h"

class CDropDown;
class CQZBtn;
class CQZPlayer;
class CQZSelectedUnitList;
class CQZUnit;

// The base edition's timed move: every unit of the local player's selection marches to one
// province so that all arrive on one chosen date, each leaving on that date less its own travel
// time, with the task chosen in the list. The player opens it with the time menu key over a
// province while units are selected (kTimeMenuKey, OpenTimeMenu).
class CTimeMenu : public CWindow {
public:
    struct Controls {
        CQZBtn* go = nullptr;
        CQZBtn* cancel = nullptr;
        CDropDown* tasks = nullptr;   // each entry's value a task
        CQZBtn* check = nullptr;      // placed, neither drawn nor read
        CDrawable* picture = nullptr; // not owned
        CQZBtn* increase[3] = {};
        CQZBtn* decrease[3] = {};
    };

    // The window owns the controls but the picture.
    CTimeMenu(int destination, CPoint* position, CPoint size, int type, const Controls& controls);
    ~CTimeMenu() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    // The orders, one move and one task per unit that is not retreating.
    void Go();
    // The longest travel time of the selection to the destination, in days; 0 for none.
    int GetWorstCost();

    // The arrival date last chosen, shared by every time menu.
    static CDate _LastDate;

    int _nDestination;
    Controls _Controls;

protected:
    // The local player's selection; null without a player.
    virtual CQZSelectedUnitList* Selection();
    // The unit server's estimate, at least 1 day.
    virtual int EstimatedTime(CQZUnit& unit);
};

// The time menu key, F3: with units selected and the mouse over a province, it opens the time
// menu for that province.
inline constexpr int kTimeMenuKey = 253;

// Opens the time menu at the point for the province, with its controls, as the player's open
// time menu; false, and nothing opened, in the expansion, with no player, with an empty
// selection, for no province or while one is open.
bool OpenTimeMenu(CQZPlayer& player, int destination, CPoint at);
