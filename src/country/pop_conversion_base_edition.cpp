// The base edition's test whether a pop may take up another work: it always pays, and knows
// neither the ruling party's policies nor the culture's acceptance.

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/workforce.h"

namespace {
constexpr int kSoldiers = 6;

// Tests answer false for no country, the rebels and a number without a live country.
bool MayAct(const CQZCountry* country)
{
    const CQZCountryID number = country->GetNumber();
    return number > 0 && number < kRebelCountry && CQZCountry::_pCountry[number] == country;
}
} // namespace

bool CQZCountry::CanConvertPop(const CPop* pop, int target, const CProvince& province, bool) const
{
    if (!MayAct(this) || pop == nullptr || province.GetOwner() != province.GetController())
        return false;
    if (CQZDynamicObject::GetObjectFromID(pop->_Rebel) != nullptr)
        return false;
    if (target < 0 || target >= kWorkforceTypes)
        return false;
    if (!(CQZWorkforce::_Price[target] * pop->GetLevelEfficiency()).CanAfford(this, false))
        return false;
    if (pop->_nWorkforce == kSoldiers && _vManpower < GetSizeForManPower(pop->_vSize))
        return false;
    return IsLegalConversion(pop->_nWorkforce, target);
}
