#include "mapscreen/time_menu.h"

// The expansion has no time menu.
bool OpenTimeMenu(CQZPlayer&, int, CPoint)
{
    return false;
}
