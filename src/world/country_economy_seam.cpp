/*
 * Keeps one economy record per country number and changes stockpiles, money, manpower and
 * leadership in it. The adding and policy calls reach the record through Of, which answers a null
 * country or a number out of range with one shared spare, so they need no checks of their own.
 * IsComputer reads the control table instead.
 */
#include "world/country_economy_seam.h"

#include "engine/global.h"
#include "engine/reset.h"

#include <algorithm>
#include <memory>

namespace {

// Built at the first call, so it doesn't depend on the order in which files are initialised. It
// returns the pointer itself so that ResetAll can replace the array.
std::unique_ptr<CQZCountryEconomy[]>& Records()
{
    static std::unique_ptr<CQZCountryEconomy[]> records(new CQZCountryEconomy[kCountryCount]);
    return records;
}

CQZCountryEconomy& Spare()
{
    static CQZCountryEconomy spare;
    return spare;
}

const CResetRegistration kResetEconomy(ResetStage::kValues, "country economy",
                                       [] { CQZCountryEconomy::ResetAll(); });

} // namespace

CQZCountryEconomy& CQZCountryEconomy::Of(const CQZCountry* country)
{
    if (country == nullptr)
        return Spare();
    const int number = country->GetNumber();
    if (number < 0 || number >= kCountryCount)
        return Spare();
    return Records()[number];
}

void CQZCountryEconomy::ResetAll()
{
    // The old array is deleted here, so a reference kept from Of must not be used after a reset.
    Records().reset(new CQZCountryEconomy[kCountryCount]);
}

void CQZCountryEconomy::AddResource(CQZCountry* country, int good, float amount)
{
    if (good < 0 || good >= kGoodSlots)
        return;
    float& stock = Of(country)._vResources[good];
    // What goes past a limit is lost: 99990 plus 20 stays at 99999, and 5 minus 8 at 0.
    stock = std::clamp(stock + amount, 0.0f, 99999.0f);
}

void CQZCountryEconomy::AddExpense(CQZCountry* country, float amount, ExpenseType type)
{
    CQZCountryEconomy& e = Of(country);
    e._Ledger.AddExpense(type, amount);
    // No floor here, unlike the pools: the treasury can go below zero.
    e._vMoney -= amount;
}

void CQZCountryEconomy::AddManPower(CQZCountry* country, float amount)
{
    CQZCountryEconomy& e = Of(country);
    // The cap must not be below 0, because std::clamp needs its lower bound to be no greater than
    // its upper one.
    e._vManpower = std::clamp(e._vManpower + amount, 0.0f, e._vManpowerCap);
}

void CQZCountryEconomy::AddLeadership(CQZCountry* country, float amount)
{
    CQZCountryEconomy& e = Of(country);
    e._vLeadership = std::clamp(e._vLeadership + amount, 0.0f, e._vLeadershipCap);
}

float CQZCountryEconomy::GetImportCostFraction(const CQZCountry* country)
{
    switch (Of(country)._nEconomicPolicy) {
    case 0: // laissez faire
        return 0.5f;
    case 1: // interventionism
        return 0.8f;
    case 2: // state capitalism
        return 0.9f;
    // Also taken for -1, a country without a ruling party, which pays the full price.
    default:
        return 1.0f;
    }
}

bool CQZCountryEconomy::AcceptsCulture(const CQZCountry* country, int culture)
{
    // Tested here so that null is refused outright and not looked up in the spare record.
    return country != nullptr && Of(country)._Cultures.IsAccepted(culture);
}

bool CQZCountryEconomy::IsComputer(const CQZCountry* country)
{
    if (country == nullptr)
        return false;
    const int number = country->GetNumber();
    return number >= 0 && number < kCountryCount && gCountryControl[number] == kControlComputer;
}
