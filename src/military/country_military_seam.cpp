#include "military/country_military_seam.h"

#include "country/country.h"
#include "engine/reset.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"

#include <memory>

namespace {

std::unique_ptr<CCountryMilitarySeam[]>& Records()
{
    static std::unique_ptr<CCountryMilitarySeam[]> records;
    return records;
}

void ResetRecords()
{
    Records().reset();
}

const CResetRegistration kReset(ResetStage::kObjects, "country military seam", ResetRecords);

} // namespace

CCountryMilitarySeam::CCountryMilitarySeam() = default;

CCountryMilitarySeam::~CCountryMilitarySeam()
{
    Clear();
}

void CCountryMilitarySeam::Clear()
{
    DeleteAll(pool);
    DeleteAll(developments);
    DeleteAll(leaders);
    delete leaderTable;
    leaderTable = nullptr;
    provinces.RemoveAll();
    models.Reset();
    landMaintenance = navalMaintenance = 1.0f;
    taToHit = gaToHit = 0.66f;
    human = atWar = false;
    canCreateLeader = true;
    population = warExhaustion = manpower = leadership = 0.0f;
}

CCountryMilitarySeam& CountryMilitary(CQZCountryID number)
{
    auto& records = Records();
    if (!records)
        records.reset(new CCountryMilitarySeam[kCountryCount]);
    return records[number >= 0 && number < kCountryCount ? number : 0];
}

CCountryMilitarySeam& CountryMilitary(const CQZCountry* country)
{
    return CountryMilitary(country != nullptr ? country->GetNumber() : 0);
}

CQZCountry* CountryOf(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CQZID PopRebelID(const CPop&)
{
    return NOID;
}

CQZWar* GetWarWith(CQZCountryID, CQZCountryID)
{
    return nullptr;
}

void AddWarLosses(CQZWar*, CQZCountryID, float) {}
