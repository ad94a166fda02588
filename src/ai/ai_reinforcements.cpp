#include "ai/ai_reinforcements.h"

#include "ai/ai.h"
#include "ai/ai_lookup.h"
#include "country/unit_tally.h"
#include "military/division.h"
#include "military/unit.h"

#include <cstdlib>
#include <vector>

void CAIReinforcements::Start()
{
    CAIMinister::Start();
    Tick(std::rand() % 3 + 2, 0);
}

void CAIReinforcements::NotifyTick(int)
{
    ReinforceUnits();
    Tick(std::rand() % 4 + 1, 0);
}

void CAIReinforcements::ReinforceUnits()
{
    CQZAI& country = GetCountry();
    if (!(country._vManpower >= 1.0f))
        return;
    // Collected first: an order may change the units it walks. In the order of the country's
    // units and of each unit's divisions, read from the kept rows instead of the lists' nodes
    // (nothing here changes a list before the orders).
    std::vector<CDivision*>& candidates = _Candidates;
    candidates.clear();
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    const size_t count = row.units.size();
    const size_t divisions = row.divisions.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kUnitsAhead < count)
            PrefetchUnit(row.units[i + kUnitsAhead]);
        CQZUnit* unit = row.units[i];
        if (unit->InCombat() || !unit->isLandUnit() || unit->GetController() != unit->_nOwner)
            continue;
        for (size_t d = row.first[i]; d < row.first[i + 1]; ++d) {
            if (d + kDivisionsAhead < divisions)
                PrefetchDivision(row.divisions[d + kDivisionsAhead]);
            if (country.CanReinforce(row.divisions[d]))
                candidates.push_back(row.divisions[d]);
        }
    }
    float budget = country._vManpower;
    for (CDivision* division : candidates) {
        if (!(budget > 0.0f))
            break;
        budget -= division->GetRequiredToReinforce();
        country.ReinforceDivision(division);
    }
}
