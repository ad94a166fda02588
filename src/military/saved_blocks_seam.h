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

class CQZLeaderTable : public CRawBlock {};
class CQZLeader : public CRawBlock {};

// An army or a fleet of a country's unit list.
class CQZUnitBlock : public CRawBlock {
public:
    explicit CQZUnitBlock(bool naval) : _bNaval(naval) {}
    bool _bNaval;
};

// A land or naval division.
class CDivisionBlock : public CRawBlock {
public:
    explicit CDivisionBlock(bool naval) : _bNaval(naval) {}
    bool _bNaval;
};

// A division under construction.
class CDevelopment : public CRawBlock {};

// The upgrade templates of the 25 division and 16 brigade types.
class CUpgradeTemplates : public CRawBlock {};
