#pragma once

#include "engine/return_type.h"

class CQZCountry;
class CQZEvent;

// A country's diplomacy object. Stand-in until the diplomacy lands: what the country's routing
// offers it.
class CQZDiplomacy {
public:
    explicit CQZDiplomacy(CQZCountry* owner) : _pCountry(owner) {}
    CQZDiplomacy(const CQZDiplomacy&) = delete;
    CQZDiplomacy& operator=(const CQZDiplomacy&) = delete;
    virtual ~CQZDiplomacy() = default;

    // Offered the events that the country's routing does not name; handles none of them.
    virtual CQZReturnType Update(CQZEvent*) { return kNotHandled; }

    CQZCountry* _pCountry;
};
