#pragma once

#include "engine/return_type.h"

class CProvince;
class CQZEvent;

// The province's battles until the province's day lands: the making and end of its battles
// (28, 29) and the damage to its forts (40); 0 for any other event.
CQZReturnType HandleCombatEvent(CProvince& province, CQZEvent* event);
// At the end of a game: every battle of the province is ended and deleted.
void DeleteCombats(CProvince& province);
