/*
 * Builds a small political world for a test: a clock set to 1850, blank province records, and
 * countries, parties and pops added on demand. A country has to be made before provinces or
 * parties are attached to it, because those helpers read its number and append to its lists. The
 * fixture owns the countries and parties, while pops are handed to their province.
 */
#pragma once

// Countries, parties and pops on province records, at a date of the game's clock.

#include "country/country.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "support/province_records.h"
#include "world/party.h"
#include "world/pop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace politics_test {

inline CQZID CountryId(int number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

class PoliticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
    }
    void TearDown() override
    {
        delete gpTimer;
        gpTimer = nullptr;
        gEventScheduler.Erase();
        parties_.clear();
        countries_.clear();
        records_.reset();
        ResetGame();
    }

    CQZCountry& Country(int number)
    {
        // The vector holds pointers, so references returned earlier stay valid as it grows.
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& Province(int number) { return (*records_)[number]; }
    void Own(CQZCountry& country, int province)
    {
        Province(province).SetOwner(country.GetNumber());
        country._OwnedProvinces.Append(province);
    }
    CPop& AddPop(int province, int workforce, int ideology, float size)
    {
        // The fields are set before the province receives the pop, so it never sees a half-filled
        // one.
        auto* pop = new CPop(workforce);
        pop->_nIdeology = ideology;
        pop->_vSize = size;
        Province(province).AddPop(pop);
        return *pop;
    }
    CParty& Party(CQZCountry& country, int number, int ideology)
    {
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        // The ID comes from the number alone, so parties of different countries need different
        // numbers too.
        party.Create(CQZID(kPartyKind, number));
        party._nCountry = country.GetNumber();
        party._nIdeology = ideology;
        // These years span the 1850 start; a test narrows them or moves the date with SetToday.
        party._nFirstYear = 1800;
        party._nEndYear = 2000;
        country._Parties.Append(party.GetID());
        return party;
    }
    void SetToday(int dayNumber) { gpTimer->_Date.ConvertFromDays(dayNumber); }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CParty>> parties_;
};

} // namespace politics_test
