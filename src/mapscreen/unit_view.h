#pragma once

#include "engine/game_view.h"
#include "engine/point.h"
#include "mapscreen/player_view.h"
#include "mapscreen/status_bar.h"
#include "mapscreen/unit_sprite.h"
#include "ui/arrow.h"
#include "ui/drawable.h"
#include "ui/sprite.h"

#include <cstdint>
#include <memory>

class CPalette;
class CQZEvent;
class CQZSelectedUnitList;
class CQZUnit;
class CQZUnitList;

// The map's pictures of one unit: the figure, the strength bar, the flag and the three counter
// strips (type, direction, size), the large counter and the arrows of its path. They follow
// what the unit shows each time they are drawn or animated; the unit knows nothing of them.
class CUnitView {
public:
    explicit CUnitView(const CQZUnit& unit);
    CUnitView(const CUnitView&) = delete;
    CUnitView& operator=(const CUnitView&) = delete;

    // Takes the unit's point, picture keys, counter frames, bar and flag.
    void Follow(const CQZUnit& unit);

    CUnitSprite _Sprite;
    CQZUnitStatusBar _Bar;
    CSpriteWorld _Flag;
    CSpriteWorld _Counter;
    CSpriteWorld _DirectionCounter;
    CSpriteWorld _SizeCounter;
    std::unique_ptr<CSpriteWorld> _pLargeCounter;
    std::unique_ptr<CQZArrow2> _pArrows;
    int _nFlagLoads = 0; // the unit's flag count the flag was loaded for
    // What the figure and the bar were last given: a key set again would restart the
    // animation, and the bar is refilled only when its value or colour changes.
    UnitSpriteDescriptor _Keys{-1, -1, -1, -1, -1};
    CPalette* _pKeyedPalette = nullptr;
    int _nBarLength = -1;
    int _nBarColor = -1;
};

// The unit's pictures, made on first use and following it; they go with the unit.
CUnitView& UnitView(const CQZUnit& unit);
// Drops the unit's pictures, if it has any.
void ForgetUnitView(const CQZUnit& unit);

// --- hit areas, at a screen point; a unit whose pictures were never made is not on the map ---
// The stack flag, as last drawn.
bool UnitFlagHit(const CQZUnit& unit, CPoint screen);
// The counter as last drawn with the counters setting, else the figure.
bool UnitFigureHit(const CQZUnit& unit, CPoint screen, bool counters);
// The figure's or the counter's area meets the screen rectangle.
bool UnitIntersects(const CQZUnit& unit, const CRect& screen, bool counters);

// --- a list's units on the map ---
// The flags over a position's sprite, at most nine and one retreat flag; answers how many
// were drawn. Notes whether a unit of the list is selected.
int DrawUnitFlags(const CQZUnitList& list, int position, bool highlight, bool flagsOnly,
                  bool* selectedPresent = nullptr);
// A position's flags, the sprite of the unit that stands for it (a selected one first), its
// size and the bars under it.
int DrawUnitStack(const CQZUnitList& list, int position, bool highlight, bool flagsOnly);
// A position's counters, each a little up and left of the one before; answers how many.
int DrawUnitStackCounters(const CQZUnitList& list, int position, bool, bool selectedOnly);
// The four positions: standing, moving, defending, attacking.
int DrawUnits(const CQZUnitList& list, CQZDrawType type, bool flagsOnly);
// Offers the event to the flags and sprites, tail first, and to those of armies aboard.
void AnimateUnits(const CQZUnitList& list, CQZEvent* event);
// The map's animation tick for every unit's pictures (the tick goes to the display list, not
// to the provinces).
void AnimateUnitViews(CQZEvent* event);
// The selection's marker on every selected unit that shows in the list; for the selection
// itself, in the lists of its units' places.
void DrawSelectedUnits(const CQZUnitList& list, CQZDrawType type, CQZSelectedUnitList& selection,
                       CSpriteWorld* marker);
void DrawSelectedUnits(const CQZSelectedUnitList& list, CQZDrawType type,
                       CQZSelectedUnitList& selection, CSpriteWorld* marker);
CQZUnit* UnitStatusBarAt(const CQZUnitList& list, CPoint point);
CQZUnit* UnitStatusBarAt(const CQZSelectedUnitList& list, CPoint point);
// No bar has an unload marker, so nothing is found.
CQZUnit* UnitUnloadPluppAt(const CQZUnitList& list, CPoint point);
// The divisions in that position; at sea only those the local player sees.
int UnitGraphicalSize(const CQZUnitList& list, int position);

// The picture of a destroyed unit, fading at its place for 180 ticks, unless the figures give
// way to counters; answers it (owned by the display list) or null.
class CFadingProvinceSprite;
CFadingProvinceSprite* LeaveFadingUnit(const CQZUnit& unit);

// --- the unit's path arrows ---
void MakeUnitArrows(const CQZUnit& unit);
void AddUnitArrows(const CQZUnit& unit, const CList<int>& provinces);
void HideCurrentUnitArrow(const CQZUnit& unit);
void DestroyUnitArrows(const CQZUnit& unit);
void HideUnitArrows(const CQZUnit& unit);

// What the map screen does when the model tells of its units.
class CUnitScreenView : public CPlayerView {
public:
    void UnitArrowsMade(const CQZUnit& unit) override { MakeUnitArrows(unit); }
    void UnitArrowsAdded(const CQZUnit& unit, const CList<int>& provinces) override
    {
        AddUnitArrows(unit, provinces);
    }
    void UnitArrowStepped(const CQZUnit& unit) override { HideCurrentUnitArrow(unit); }
    void UnitArrowsCleared(const CQZUnit& unit) override { DestroyUnitArrows(unit); }
    void UnitArrowsHidden(const CQZUnit& unit) override { HideUnitArrows(unit); }
    void UnitsAnimated(const CQZUnitList& list, CQZEvent* event) override
    {
        AnimateUnits(list, event);
    }
    void UnitGone(CQZUnit& unit) override
    {
        CPlayerView::UnitGone(unit);
        ForgetUnitView(unit);
    }
    void UnitDestroyed(const CQZUnit& unit) override { LeaveFadingUnit(unit); }
};
