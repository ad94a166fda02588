#include "country/relation_seam.h"

#include "country/country.h"
#include "engine/reset.h"

#include <algorithm>

namespace {
constexpr size_t kKept = 4096;
std::vector<CRelationChangeSeam> gChanges;
const CResetRegistration kResetChanges(ResetStage::kObjects, "relation changes",
                                       [] { gChanges.clear(); });
} // namespace

std::vector<CRelationChangeSeam>& RelationChangesSeam()
{
    return gChanges;
}

// One clamped value in both countries' records.
void CQZCountry::InternalModifyRelation(CQZCountryID other, float change)
{
    if (other < 0 || other >= kCountryCount)
        return;
    // Kept short: the monthly drift asks for every pair of countries.
    if (gChanges.size() >= kKept)
        gChanges.clear();
    gChanges.push_back({GetNumber(), other, change});
    const float value = std::clamp(GetRelation(other).GetValue() + change, -200.0f, 200.0f);
    GetRelation(other).SetValue(value);
    if (CQZCountry* second = _pCountry[other])
        second->GetRelation(GetNumber()).SetValue(value);
}
