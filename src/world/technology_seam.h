#pragma once

#include "engine/object_id.h"

class CQZCountry;

// A technology application's effects. Stand-in until the technology lands.
class CTechnologyApp {
public:
    // A scenario's researched application: when a technology object of that number exists it
    // must be an application, whose effects then run locally for the country. No technology
    // object exists yet, so nothing runs.
    static void ExecuteScenarioApplication(const CQZID& id, CQZCountry& country);

    const CQZID& GetID() const { return _ID; }
    CQZID _ID;
};
