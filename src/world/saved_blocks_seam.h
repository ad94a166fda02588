#pragma once

#include "script/raw_block.h"

// Stand-ins for the economy's saved objects of a country until they land: each keeps its block
// as it was read and writes it back unchanged.

class CTechApplicationProject : public CRawBlock {};
