#pragma once

#include "engine/dynamic_object.h"

#include <cstdint>

// A population group. Stand-in until the pops land: the values the pop file reader sets.
class CPop : public CQZDynamicObject {
public:
    explicit CPop(int workforce) : _nWorkforce(workforce) {}

    using CQZDynamicObject::Create;
    // Registers the pop under a new identity.
    bool Create() override { return CQZDynamicObject::Create(); }
    // Recomputes the ideology from the national value. (Stand-in: keeps it.)
    void UpdateIdeology(int /*nationalValue*/, bool) {}

    int32_t _nWorkforce;
    int32_t _nCulture = 0;
    int32_t _nReligion = 0;
    int32_t _nIdeology = 0;
    int32_t _nConsciousness = 0;
    int32_t _nMilitancy = 0;
    float _vSize = 0.0f;
    float _vCash = 0.0f;

    // The next pop number, kept in the scenario header.
    static int32_t _PopID;
    // Start-up's price table (stand-in until the economy lands: noted "pop prices").
    static void InitPriceDB();
};
