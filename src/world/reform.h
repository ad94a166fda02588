#pragma once

#include <cstdint>

class CExcelParse;
class CQZCountry;

// Who a reform level's monthly cost counts.
enum : int32_t {
    REFORM_PER_POP = 0,
    REFORM_ARISTO_CAP_EFF = 1,
    REFORM_PER_EMPLOYED_POP = 2,
    REFORM_PER_UNEMPLOYED_POP = 3,
};

// A country's pops' size times their social cost, summed over the pops each kind of reform
// counts (the colonies' pops of unaccepted cultures left out), in one walk over the pops.
struct CReformPopSums {
    float all = 0;
    float employed = 0;
    float unemployed = 0;
    float Of(int32_t kind) const;
};

// One level of one reform: what it costs a country once and every month.
class CReform {
public:
    CReform() = default;
    virtual ~CReform() = default;

    // Reads label;one-time;monthly;third;kind. The label is not kept.
    void ParseFromRow(CExcelParse* table);

    // The country's pops' summed size times the one-time factor.
    float GetCostForCountry(const CQZCountry* country) const;
    float GetMonthlyCostForCountry(const CQZCountry* country) const;
    // The same from sums already taken: one walk serves every reform of the country.
    float GetMonthlyCostFromSums(const CQZCountry* country, const CReformPopSums& sums) const;
    static CReformPopSums SumPops(const CQZCountry& country);

    int32_t _nNumber = 0; // the running number in the reform table
    float _vOneTime = 0;
    float _vMonthly = 0;
    float _vThird = 0;
    bool _bDiscount = false; // the pension funds' rows: equality pays less
    int32_t _nKind = REFORM_PER_POP;
};
