#pragma once

#include "engine/global.h"

// Whether the unit files define the model of the division type. Model 0, which every type holds
// from the start, needs no template.
inline bool DefinesDivisionModel(int type, int model)
{
    if (type < 0 || type >= kDivisionTypes)
        return false;
    return model == 0 || (model > 0 && model < gGlobal._DivisionTemplates[type].GetSize());
}
