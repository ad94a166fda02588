/*
 * Prepares one area split between two countries, for tests of states and their factories. Setup
 * reads the map table first, then makes the countries, and only then assigns provinces, since Own
 * needs both sides to exist. Teardown cleans the provinces before the countries go, and clears the
 * texts and map last.
 */
#pragma once

#include "country/country.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "support/text_keys.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace world_test {

// Country 5 owning provinces 10 to 12 of area AREA_EXTRA_7, country 6 owning 13; blocks read
// from texts made in the test.
class States : public BlockTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Read(Table([](int i, Row& row) {
            if (i >= 10 && i <= 13)
                row.area = "AREA_EXTRA_7";
        }));
        for (int number : {5, 6}) {
            countries_[number] = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = countries_[number].get();
            countries_[number]->_pCulture->Add(1);
        }
        for (int province : {10, 11, 12})
            Own(province, 5);
        Own(13, 6);
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        // Cleared last, so that Notes does not count what setup itself traced.
        TraceNotes().clear();
    }
    void TearDown() override
    {
        for (CBuilding* building : buildings_)
            delete building;
        for (int province : {10, 11, 12, 13})
            P(province).Cleanup();
        delete gpTimer;
        gpTimer = nullptr;
        // Slots without a country are skipped; the number is read from the object before it is
        // destroyed.
        for (auto& country : countries_) {
            if (country) {
                CQZCountry::_pCountry[country->GetNumber()] = nullptr;
                country.reset();
            }
        }
        ClearTexts();
        MapTest::TearDown();
    }

    // Keeps the province's owner and controller in step with the country's list. Only 5 and 6 work
    // as `country`, the slots that setup fills.
    void Own(int province, int country)
    {
        P(province).SetOwner(country);
        P(province).InitController(country);
        C(country)._OwnedProvinces.Append(province);
    }
    CQZCountry& C(int number) { return *countries_[number]; }
    CBuilding* MakeFactory(CState& state, float level, int workers)
    {
        auto* factory = new CBuilding;
        // Type, level and owner are in place before Create runs, and the factory joins the state
        // before its workers are added.
        factory->_nType = 20;
        factory->SetLevel(level);
        factory->_pOwner = state._pOwner;
        factory->Create();
        state._Factories.Append(factory);
        for (int i = 0; i < workers; ++i)
            factory->AddWorker(MakePop(WF_CRAFTSMEN, 1, 12), &state);
        return factory;
    }
    // Searching backwards from position 0 can match only at the start: prefix "ab" counts "abc"
    // but not "cab". An empty prefix counts every note.
    static int Notes(const std::string& prefix)
    {
        return static_cast<int>(
            std::count_if(TraceNotes().begin(), TraceNotes().end(),
                          [&](const std::string& note) { return note.rfind(prefix, 0) == 0; }));
    }

    // Indexed directly by country number, hence seven slots for numbers up to 6.
    std::unique_ptr<CQZCountry> countries_[7];
    std::vector<CBuilding*> buildings_;
};

} // namespace world_test
