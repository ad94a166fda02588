#pragma once

#include <cstdint>

class CQZCountry;
class CQZEvent;
class CQZUnit;
class CQZUnitList;
template <class T>
class CList;

// What the model tells the player, and the little it asks: the one way from the simulation to
// its presentation. The presentation installs its view at start-up; a game without one (a
// headless run, a model test) gets the default view, whose calls do nothing and answer "no".
// Nothing a view answers may change what the model computes: every machine runs the same day
// whatever its screen shows.
class CGameView {
public:
    virtual ~CGameView() = default;

    // --- messages to the player ---

    // --- the player's screen ---

    // Units: the path arrows of a selected unit, the animation tick of a province's units and
    // a unit that goes.
    virtual void UnitArrowsMade(const CQZUnit&) {}
    virtual void UnitArrowsAdded(const CQZUnit&, const CList<int>&) {}
    virtual void UnitArrowStepped(const CQZUnit&) {}
    virtual void UnitArrowsCleared(const CQZUnit&) {}
    virtual void UnitArrowsHidden(const CQZUnit&) {}
    virtual void UnitsAnimated(const CQZUnitList&, CQZEvent*) {}
    virtual void UnitGone(const CQZUnit&) {}

    // --- sounds ---

    // --- the game's life on screen ---
};

// The installed view; never null (the default view when the presentation installed none).
CGameView& GameView();
// Installs a view (null puts the default back). The caller keeps ownership.
void SetGameView(CGameView* view);
