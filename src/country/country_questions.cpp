#include "country/country.h"
#include "world/building.h"
#include "world/pop.h"

namespace {


// Tests answer false for no country, the rebels and a number without a live country.
bool MayAct(const CQZCountry* country)
{
    const CQZCountryID number = country->GetNumber();
    return number > 0 && number < kRebelCountry && CQZCountry::_pCountry[number] == country;
}

} // namespace

bool CQZCountry::CanAddWorker(const CBuilding* building, const CPop* pop) const
{
    if (!MayAct(this) || building == nullptr || pop == nullptr || pop->_pEmployer != nullptr)
        return false;
    int levels = static_cast<int>(building->_fLevel);
    if (building->IsExpanding())
        --levels;
    return building->GetNumberOfWorkers() < 5 * levels && building->CanHaveWorker(pop) &&
           building->IsActive();
}

bool CQZCountry::CanRemoveWorker(const CBuilding* building, const CPop* pop) const
{
    return MayAct(this) && building != nullptr && pop != nullptr && pop->_pEmployer == building;
}
