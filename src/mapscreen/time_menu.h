#pragma once

#include "engine/date.h"
#include "ui/window.h"

class CDropDown;
class CQZBtn;
class CQZSelectedUnitList;
class CQZUnit;

// The base edition's timed move: every unit of the local player's selection marches to one
// province so that all arrive on one chosen date, each leaving on that date less its own travel
// time, with the task chosen in the list. Nothing in the game opens it yet: an opener builds the
// controls, sets the player's reference to the window and adds it to the display list.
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
