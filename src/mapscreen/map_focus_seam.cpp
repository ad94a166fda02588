/*
 * CentreMapOn passes the point on as text and moves nothing itself.
 */
#include "mapscreen/map_focus_seam.h"

#include "engine/seam_recorder.h"

#include <string>

void CentreMapOn(CPoint point)
{
    SeamNote("map focus " + std::to_string(point.x) + " " + std::to_string(point.y));
}
