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
    // The country on the other side, by its own side's number (0 or 1); -1 when on neither.
    int SideOf(int32_t country) const;
    // Books losses that attrition cost the country's side.
    void AddAttritionLosses(int32_t country, float losses);

    float _vAttritionLosses[2] = {};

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
