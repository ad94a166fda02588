#pragma once

#include "engine/rect.h"

class CQZUnit;

// Stand-ins for the unit queries of the main screen's selection until the unit drawing lands:
// a unit's map marker is 16 pixels square, centred on its province's unit point (its port's
// point for a fleet in port); mounted armies and steam ships are not told apart yet.
bool PlayerUnitMarkerIntersects(CQZUnit* unit, const CRect& box);
bool PlayerUnitMarkerHit(CQZUnit* unit, int x, int y);
bool PlayerUnitIsHorse(CQZUnit* unit);
bool PlayerUnitIsSteam(CQZUnit* unit);
// The first fleet in the province's port; null when none.
CQZUnit* PlayerFirstFleetInPort(int province);
// The fleet that carries the army; null when none.
CQZUnit* PlayerCarrierOf(CQZUnit* army);
