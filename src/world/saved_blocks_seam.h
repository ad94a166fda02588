#pragma once

#include "script/raw_block.h"

// Stand-ins for the economy's saved objects of a country until they land: each keeps its block
// as it was read and writes it back unchanged.

class CState : public CRawBlock {};
// A factory read from a scenario (buildings are saved inside their states).
class CBuildingBlock : public CRawBlock {};
class CTechApplicationProject : public CRawBlock {};
class CTradeDeal : public CRawBlock {};
