#pragma once

#include "script/raw_block.h"

class CQZParser;

// Stand-ins for the armed forces' saved objects until they land: each keeps its block as it
// was read and writes it back unchanged.

// A losses record: reads its block and keeps nothing; written empty.
class CQZLosses {
public:
    int ParseFields(CQZParser& parser);
    CLScript* GetScript() const;
};
