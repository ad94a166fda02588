#pragma once

// A computer country's automation in the order of its day, for tests and benchmarks that drive
// days themselves until the country's day update calls it.

#include "country/country.h"
#include "country/ledger.h"
#include "world/state.h"

namespace test_support {

inline void RunAIAutomation(CQZCountry& c)
{
    c.RecalcMilitaryNeeds();
    if (c._nConstructionMode == 0)
        c.DetermineConstructionMode();
    c.AutoOpenCloseFactories();
    c.AutoMoveWorkers();
    c.AutoAssignToRGO();
    c.AutoAssignToFactories();
    c.AutoAssignConvoys();
    c.AutoCreateLeaders();
    c.AutoAssignLeaders();
    c.AutoResearch();
    c.AutoExpandRGO();
    c.AutoSliders();
    c.AutoConvert();
    c.AutoRemoveSoldiers();
    c.AutoMakeSoldiers();
    c.AutoMakeCapitalists();
    c.AutoReform();
    const CLedger& ledger = *c._pLedger;
    if (!c._pDiplomacy->_bAtFullWar ||
        (c._vCash > 5000 && ledger._vLastDayIncomeTotal - ledger._vLastDayExpenseTotal > 20))
        c.AutoColonize();
    c.AutoClaimColonies();
    c.AutoMakeState();
    c.AutoCheckColonialRival();
    int unemployed = 0;
    for (const auto& state : c._States)
        unemployed = static_cast<int>(static_cast<float>(unemployed) + state->_vUnemployed);
    if (c._nConstructionMode != 1 && !c._bPrimitive && unemployed > 0)
        c.AutoFactory();
    bool built = false;
    switch (c._nConstructionMode) {
    case 2:
        c.AutoRailroad(built, false);
        break;
    case 4:
        c.AutoFort();
        break;
    case 1:
        c.AutoFactory();
        break;
    default:
        break;
    }
    c.AutoTrade();
}

} // namespace test_support
