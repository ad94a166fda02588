#pragma once

#include "engine/point.h"

// Stand-in for the map view's focus until it lands: centres the view on a world point and marks
// the map for a full redraw; notes "map focus <x> <y>".
void CentreMapOn(CPoint point);
