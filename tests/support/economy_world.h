/*
 * Sets up a two-province country on a test map with a clock at 1840, so that economy code can run
 * on known figures. Tests reach the country through E, add buildings with MakeBuilding and read
 * price blocks from text with Price; the fixture frees what these leave behind.
 */
#pragma once

#include "country/country.h"
#include "engine/timer.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/price.h"
#include "world/world_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace world_test {

constexpr int kCoal = 13;

// Provinces 10 and 11 from a table, country 5 owning and controlling both; blocks read from
// texts made in the test.
class Economy : public BlockTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Read(Table([](int i, Row& row) {
            if (i == 10 || i == 11) {
                row.goods = "grain";
                row.amount = "40";
            }
        }));
        country_ = std::make_unique<CQZCountry>(5);
        // The global slot borrows the pointer while country_ owns the country, so TearDown clears
        // the slot before the reset.
        CQZCountry::_pCountry[5] = country_.get();
        for (int number : {10, 11}) {
            P(number).SetOwner(5);
            P(number).InitController(5);
        }
        country_->_pCulture->Add(1);
        country_->_vAristocratBonus = 0;
        country_->_vLiteracy = 0;
        country_->_vCapitalistBonus = 0;
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
    }
    void TearDown() override
    {
        // Buildings point to the country as their owner, so they are deleted before it.
        for (CBuilding* building : buildings_)
            delete building;
        delete gpTimer;
        gpTimer = nullptr;
        CQZCountry::_pCountry[5] = nullptr;
        country_.reset();
        MapTest::TearDown();
    }

    CQZCountry& E() { return *country_; }

    CBuilding* MakeBuilding(int type, float level = 1)
    {
        auto* building = new CBuilding;
        building->_nType = type;
        building->SetLevel(level);
        building->_pOwner = country_.get();
        buildings_.push_back(building);
        return building;
    }

    // A price block read from the statements.
    CPrice Price(const std::string& statements)
    {
        CPrice price;
        // The closing brace is added here, so callers pass the bare statements. An error text from
        // the reading fails the test, but the price is still returned.
        EXPECT_EQ(ReadText(statements + " }", [&](CQZParser& p) { price.ParseFields(p); }), "");
        return price;
    }

    std::unique_ptr<CQZCountry> country_;
    std::vector<CBuilding*> buildings_;
};

} // namespace world_test
