/*
 * Lets a test draw a small map by hand and look at the owner areas that hang from its provinces.
 * Land and Edge lay out the map, A finds a province's area, and Count and Numbers read that area's
 * neighbours and provinces. Countries come into being the first time C is asked for them and stay
 * in the global country table until TearDown.
 */
#pragma once

#include "country/country.h"
#include "support/province_records.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace test_support {

// A map made in the test: land provinces joined by the edges given, controlled by the countries
// given; everything else is neither land nor sea.
class OwnerAreaMap : public ::testing::Test {
public:
    void SetUp() override
    {
        for (int number = 1; number < kProvinceCount; ++number)
            P(number)._nTopology = 7; // no area of any kind
    }
    void TearDown() override
    {
        CQZOwnerArea::CleanupAllOwnerAreas();
        // The table holds bare pointers, so its entries go before countries_ frees the countries
        // with the fixture.
        for (auto& [number, country] : countries_)
            CQZCountry::_pCountry[number] = nullptr;
    }

    CProvince& P(int number) { return records_[number]; }
    CQZCountry& C(int number)
    {
        // A new number gets an empty entry here, and the reference lets the assignment below fill
        // it in place.
        std::unique_ptr<CQZCountry>& country = countries_[number];
        if (!country) {
            country = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = country.get();
        }
        return *country;
    }
    void Land(int province, int country)
    {
        P(province)._nTopology = 3;
        P(province)._nArea = 1;
        P(province).InitController(country);
        C(country)._ControlledProvinces.Append(province);
    }
    // AddNeighbor records one direction, so both ends are written to keep the border mutual.
    void Edge(int a, int b)
    {
        P(a).AddNeighbor({b, 0, 0});
        P(b).AddNeighbor({a, 0, 0});
    }
    CQZOwnerArea* A(int province) { return P(province)._pOwnerArea; }
    // Zero when the two areas do not touch.
    static int Count(CQZOwnerArea* area, CQZOwnerArea* other)
    {
        auto entry = area->_Neighbors.Find(other);
        return entry == area->_Neighbors.end() ? 0 : entry->count;
    }
    static std::vector<int> Numbers(const CQZOwnerArea* area)
    {
        std::vector<int> numbers;
        for (const CProvince* province : area->_Provinces)
            numbers.push_back(province->GetNumber());
        return numbers;
    }

    ProvinceRecords records_;
    std::map<int, std::unique_ptr<CQZCountry>> countries_;
};

} // namespace test_support
