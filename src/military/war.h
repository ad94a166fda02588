#pragma once

#include "engine/list.h"
#include "engine/object.h"
#include "script/raw_block.h"

#include <cstdint>

class CQZParser;

// Wars, alliances, treaties and peace offers. Stand-ins until the armed forces land: each keeps
// its block as read; a war also has its two sides and its great-war flag.
class CQZKeptBlock : public CQZObj {
public:
    int ParseFields(CQZParser& parser) override;
    CLScript* GetScript() const;

private:
    CRawBlock m_Block;
};

class CQZWar : public CQZKeptBlock {
public:
    bool IsGreatWar() const { return _bGreatWar; }
    void SetGreatWar() { _bGreatWar = true; }
    // Whether the country is on either side.
    bool HasMember(int32_t country) const;

    CList<int32_t> _Sides[2];
    bool _bGreatWar = false;
};

class CQZAlliance : public CQZKeptBlock {
public:
    explicit CQZAlliance(bool warSide) : _bWarSide(warSide) {}
    bool _bWarSide;
};

class CQZTreaty : public CQZKeptBlock {};

class CQZPeaceOffer : public CQZObj {};
