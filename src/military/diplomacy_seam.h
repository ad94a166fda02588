#pragma once

#include "country/country_db.h"
#include "engine/return_type.h"
#include "script/raw_block.h"

class CQZCountry;
class CQZEvent;
class CQZParser;

// One country's relation toward another.
class CQZDipRelation {
public:
    float GetValue() const { return _vValue; }
    void SetValue(float value) { _vValue = value; }
    // Clears and recomputes the per-pair flags of all existing countries. (Stand-in: the
    // flags are set directly.)
    static void SetFlags() {}

    float _vValue = 0.0f;
    bool _bAtWar = false;         // the two countries are on opposite sides of a war
    bool _bMilitaryAlly = false;  // members of one military alliance
    bool _bCoBelligerent = false; // on the same side of a war
};

// A country's diplomacy: its relation records, its overlords and its at-war flag. Stand-in
// until the diplomacy lands: the saved block is kept as it was read.
class CQZDiplomacy {
public:
    explicit CQZDiplomacy(CQZCountry* owner) : _pCountry(owner) {}
    CQZDiplomacy(const CQZDiplomacy&) = delete;
    CQZDiplomacy& operator=(const CQZDiplomacy&) = delete;
    virtual ~CQZDiplomacy() = default;

    // Offered the events that the country's routing does not name; handles none of them.
    virtual CQZReturnType Update(CQZEvent*) { return kNotHandled; }

    void Init(CQZCountryID) {}
    bool AreWeAllied(CQZCountryID other) const
    {
        return other >= 0 && other < kCountryCount &&
               (_Relations[other]._bMilitaryAlly || _Relations[other]._bCoBelligerent);
    }
    int ParseFields(CQZParser& parser) { return _Block.ParseFields(parser); }
    CLScript* GetScript() const { return _Block.GetScript(); }

    CQZCountry* _pCountry;
    CQZDipRelation _Relations[kCountryCount];
    CQZCountryID _nSatellite = 0; // the overlord of a satellite
    CQZCountryID _nDominion = 0;  // the overlord of a dominion
    bool _bAtWar = false;
    CRawBlock _Block;
};
