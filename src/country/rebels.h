#pragma once

#include "country/country.h"

// The rebel country, number 296: its units merge and march on the host every day, and it gives
// up the provinces that it retakes for an owner who does not hold them.
class CQZRebels : public CQZCountry {
public:
    explicit CQZRebels(CQZCountryID number) : CQZCountry(number) {}
    ~CQZRebels() override = default;

    int Init() override { return 0; }
    CQZReturnType handleProvinceChangeControl(CQZProvEvent* event) override;
    CQZReturnType handleTimerDay(CQZTimerEvent* event) override;
    void MergeAllRebels() override;

    // Where a lone rebel unit in the province marches: the best province of the first country
    // that may still arise there, else a neighbour of the same owner, else the owner's
    // capital; 0 for none.
    static int FindTarget(const CProvince& province);
};
