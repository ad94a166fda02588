/*
 * Loads a reform level's cost factors from a table row and turns a country's pops into a one-time
 * and a monthly cost. The one-time cost walks the pops directly, while the monthly cost takes the
 * sums from SumPops and lets CReformPopSums::Of pick the one for the level's kind. Until a row is
 * parsed the factors are 0, and so are the costs.
 */
#include "world/reform.h"

#include "country/country.h"
#include "platform/win32/stricmp.h"
#include "script/excel_parse.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

void CReform::ParseFromRow(CExcelParse* table)
{
    char label[64];
    char kind[64];
    // The reads follow the column order, so the label has to be read to reach the numbers behind
    // it.
    table->parse_string(label);
    table->parse_float(&_vOneTime);
    table->parse_float(&_vMonthly);
    table->parse_float(&_vThird);
    table->parse_string(kind);
    // Case does not matter, and an unknown word ends up as REFORM_PER_POP instead of failing.
    if (stricmp(kind, "aristo_cap_eff") == 0)
        _nKind = REFORM_ARISTO_CAP_EFF;
    else if (stricmp(kind, "per_employed_pop") == 0)
        _nKind = REFORM_PER_EMPLOYED_POP;
    else if (stricmp(kind, "per_unemployed_pop") == 0)
        _nKind = REFORM_PER_UNEMPLOYED_POP;
    else
        _nKind = REFORM_PER_POP;
}

float CReform::GetCostForCountry(const CQZCountry* country) const
{
    if (country == nullptr)
        return 0;
    float size = 0;
    for (int number : country->_OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        // Colonies and cultures make no difference here: sizes 100 and 50 with a factor of 0.2
        // cost 30.
        for (const CPop* pop : province->_Pops)
            size += pop->_vSize;
    }
    return size * _vOneTime;
}

float CReformPopSums::Of(int32_t kind) const
{
    switch (kind) {
    case REFORM_ARISTO_CAP_EFF:
        return 0;
    case REFORM_PER_EMPLOYED_POP:
        return employed;
    case REFORM_PER_UNEMPLOYED_POP:
        return unemployed;
    default:
        return all;
    }
}

CReformPopSums CReform::SumPops(const CQZCountry& country)
{
    CReformPopSums sums;
    for (int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        const bool colony = province->_pState != nullptr && province->_pState->_bColony;
        for (const CPop* pop : province->_Pops) {
            if (colony && !country.AcceptsCulture(pop->_nCulture))
                continue;
            // Guards the index into _vSocialCost; a pop with an invalid workforce enters none of
            // the sums.
            if (pop->_nWorkforce < 0 || pop->_nWorkforce >= kWorkforceTypes)
                continue;
            const float cost = pop->_vSize * CQZWorkforce::_vSocialCost[pop->_nWorkforce];
            // A pop of size 10 at social cost 0.5 adds 5 to the total and 5 to one of the other
            // two, so those two add up to the total.
            sums.all += cost;
            (pop->_pEmployer != nullptr ? sums.employed : sums.unemployed) += cost;
        }
    }
    return sums;
}

float CReform::GetMonthlyCostForCountry(const CQZCountry* country) const
{
    if (_vMonthly <= 0 || country == nullptr)
        return 0;
    // The aristocrat and capitalist kind sums to 0 anyway, so the walk over the pops is spared.
    return GetMonthlyCostFromSums(country, _nKind != REFORM_ARISTO_CAP_EFF ? SumPops(*country)
                                                                           : CReformPopSums{});
}

float CReform::GetMonthlyCostFromSums(const CQZCountry* country, const CReformPopSums& sums) const
{
    // Checked again because callers with ready sums come straight here.
    if (_vMonthly <= 0 || country == nullptr)
        return 0;
    float sum = sums.Of(_nKind);
    // The discount cuts the sum before the factors apply: 100 becomes 90.
    if (_bDiscount && country->_nNationalValue == NATIONAL_VALUE_EQUALITY)
        sum *= 0.9f;
    return sum * _vMonthly * CPriceDB::_vReform;
}
