/*
 * Sets up a world in which the provinces are unconnected land and countries appear the first time
 * a test names them. Setup starts the game and session before installing the records; teardown
 * runs from the units back to the session, then resets the event world. War and Ally go through C,
 * so they create missing countries themselves.
 */
#pragma once

#include "country/country.h"
#include "military/unit.h"
#include "support/event_world.h"
#include "support/province_records.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace test_support {

// Land provinces without neighbours, a connected host in 1846, countries made on demand.
class ProvinceWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        event_world::Reset();
        event_world::StartGame(CDate(0, 0, 1846));
        session_ = std::make_unique<event_world::CFakeSession>(true, true);
        records_ = std::make_unique<ProvinceRecords>();
        // Record 0 is left at its defaults; the loop starts at province 1.
        for (int n = 1; n < kProvinceCount; ++n)
            P(n)._nTopology = 3;
    }
    void TearDown() override
    {
        units_.clear();
        records_.reset();
        // The global table holds plain pointers, so its entries are cleared while the countries
        // still exist.
        for (auto& [number, country] : countries_)
            CQZCountry::_pCountry[number] = nullptr;
        countries_.clear();
        session_.reset();
        event_world::Reset();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    CQZCountry& C(int number)
    {
        // Indexing the map adds an empty pointer for a new number, which triggers creation below;
        // later calls return the same country.
        std::unique_ptr<CQZCountry>& country = countries_[number];
        if (!country) {
            country = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = country.get();
        }
        return *country;
    }
    // Each country keeps its own relation to the other, so both sides are written. Passing false
    // for `on` clears both flags again.
    void War(int a, int b, bool on = true)
    {
        C(a).GetRelation(b)._bAtWar = on;
        C(b).GetRelation(a)._bAtWar = on;
    }
    void Ally(int a, int b)
    {
        C(a).GetRelation(b)._bAllied = true;
        C(b).GetRelation(a)._bAllied = true;
    }

    std::unique_ptr<event_world::CFakeSession> session_;
    std::unique_ptr<ProvinceRecords> records_;
    std::map<int, std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

} // namespace test_support
