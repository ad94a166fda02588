#include "country/country.h"

#include "engine/reset.h"

CQZCountry* CQZCountry::_pCountry[297];

namespace {
// The registry does not own the countries.
const CResetRegistration kResetCountries(ResetStage::kObjects, "countries", [] {
    for (CQZCountry*& country : CQZCountry::_pCountry)
        country = nullptr;
});
} // namespace
