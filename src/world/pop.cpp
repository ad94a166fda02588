#include "world/pop.h"

int32_t CPop::_PopID = 0;
