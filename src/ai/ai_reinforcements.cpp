#include "ai/ai_reinforcements.h"

#include "ai/ai.h"
#include "ai/ai_lookup.h"
#include "military/division.h"
#include "military/unit.h"

#include <cstdlib>
#include <vector>

using ai_lookup::CopyInto;
using ai_lookup::kPrefetchAhead;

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
    // units and of each unit's divisions.
    std::vector<CDivision*>& candidates = _Candidates;
    candidates.clear();
    // The units lie apart in memory: listed first, each is asked for some units ahead.
    std::vector<CQZUnit*>& units = _Units;
    CopyInto(country._UnitList, units);
    for (size_t i = 0; i < units.size(); ++i) {
        if (i + kPrefetchAhead < units.size())
            __builtin_prefetch(units[i + kPrefetchAhead]);
        CQZUnit* unit = units[i];
        if (unit->InCombat() || !unit->isLandUnit() || unit->GetController() != unit->_nOwner)
            continue;
        for (CDivision* division : unit->_Divisions)
            if (country.CanReinforce(division))
                candidates.push_back(division);
    }
    float budget = country._vManpower;
    for (CDivision* division : candidates) {
        if (!(budget > 0.0f))
            break;
        budget -= division->GetRequiredToReinforce();
        country.ReinforceDivision(division);
    }
}
