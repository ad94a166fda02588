#pragma once

#include "ai/ai_agent.h"
#include "country/country.h"

#include <cstdint>
#include <string>
#include <vector>

// Stand-in for the computer opponents until they land: the computer's country.
class CQZAI : public CQZCountry {
public:
    explicit CQZAI(CQZCountryID number) : CQZCountry(number) {}
    bool IsAI() const override { return true; }
    void SetAICivilWar() override { _bCivilWar = true; }
    // Frees all AI agents.
    static void TotalShutdown();

    bool _bCivilWar = false;
};

// What the console's dumps read of the computer opponents until they land.
class CAIPlanTarget {
public:
    virtual ~CAIPlanTarget() = default;
    virtual const char* GetName() const { return ""; }
};

class CAIPlan {
public:
    bool IsValid() const { return _bValid; }
    CAIPlanTarget* GetTarget() const { return _pTarget; }
    float GetPriority() const { return _vPriority; }

    bool _bValid = false;
    CAIPlanTarget* _pTarget = nullptr;
    float _vPriority = 0.0f;
};

// The agents of every general of a computer country, and its planned colony, railway and
// building (province 0 and building type 59 for none), read from the country; the agents do
// not exist yet.
struct CAIPlans {
    std::vector<CAIAgent*> agents;
    int colonyProvince = 0;
    int railroadProvince = 0;
    int buildingType = 59;
    int buildingProvince = 0;
};
CAIPlans GetAIPlans(const CQZAI& ai);

// The king of a computer country: none until the kings land.
CAIAgent* AIKingOf(CQZCountry& country);
