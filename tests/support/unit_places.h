/*
 * Lays out a small coast with a port, two sea provinces and two countries at war, for tests of
 * where armies and fleets can be. Setup creates provinces and countries first, then the war, the
 * terrain, the links and finally the port. Units made through Make belong to the fixture, while an
 * army made through Aboard belongs to its fleet. Teardown clears the owner areas and units before
 * the provinces and countries.
 */
#pragma once

#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "support/province_records.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace unit_places {

constexpr int kUs = 1;
constexpr int kEnemy = 2;
constexpr int kNeutral = 3;

// A unit of the owner with that many divisions of the first type of its kind, kept in `units`.
template <class Unit>
Unit& MakeUnit(std::vector<std::unique_ptr<CQZUnit>>& units, int owner, int divisions)
{
    // The unit's own kind decides whether it gets naval or land divisions; a count of 0 leaves it
    // without any.
    auto unit = std::make_unique<Unit>();
    unit->_nOwner = owner;
    for (int i = 0; i < divisions; ++i) {
        CDivision* division = nullptr;
        if (unit->isNavalUnit())
            division = new CNavalDivision;
        else
            division = new CLandDivision;
        division->_nType = unit->isNavalUnit() ? DIV_FIRST_NAVAL : DIV_INFANTRY;
        unit->_Divisions.Append(division);
    }
    // Taken before the move, which leaves `unit` empty; the object itself stays put, so the
    // reference holds while `units` keeps it.
    Unit& result = *unit;
    units.push_back(std::move(unit));
    return result;
}

// A port (10) on the sea (11), with more sea (12) beyond and land around: 13 beside the sea
// and 14 beside the port.
class UnitPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        for (int n : {kUs, kEnemy, kNeutral}) {
            countries_.push_back(std::make_unique<CQZCountry>(n));
            CQZCountry::_pCountry[n] = countries_.back().get();
        }
        // The countries were added in number order, so index 0 is kUs and index 1 is kEnemy.
        countries_[0]->GetRelation(kEnemy)._bAtWar = true;
        countries_[1]->GetRelation(kUs)._bAtWar = true;
        // The war exists both as relation flags and as an entry in the global list, with kUs
        // attacking. kNeutral appears in neither.
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                               new CQZAlliance(true), CDate());
        war->_pAttackers->_Participants.Append(kUs);
        war->_pDefenders->_Participants.Append(kEnemy);
        gGlobal._Wars.Append(war);
        for (int p : {11, 12})
            P(p)._nTopology = 5;
        for (int p : {10, 13, 14})
            P(p)._nTopology = 3;
        Link(10, 11);
        Link(11, 12);
        Link(11, 13);
        Link(10, 14);
        // The port must be in place before its sea province can be set through `_pPort`.
        P(10).InitPort(new CQZPort(1));
        P(10)._pPort->_nSeaProvince = 11;
        P(10).InitController(kUs);
        P(10).SetOwner(kUs);
    }
    void TearDown() override
    {
        CQZOwnerArea::CleanupAllOwnerAreas();
        units_.clear();
        records_.reset();
        countries_.clear();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    void Link(int a, int b)
    {
        // SetNeighbours replaces a province's whole table, so the full lists are kept here and
        // written again on each link. Province 11 has {10}, then {10, 12}, then {10, 12, 13}.
        // Numbers must stay below 30, the size of the array.
        neighbours_[a].push_back({b, 0, 0});
        neighbours_[b].push_back({a, 0, 0});
        for (int p : {a, b})
            test_support::SetNeighbours(P(p), neighbours_[p]);
    }

    template <class Unit>
    Unit& Make(int owner, int divisions)
    {
        return MakeUnit<Unit>(units_, owner, divisions);
    }
    // An army that the fleet carries; the fleet owns it from then on.
    CQZLandUnit& Aboard(CQZNavalUnit& fleet, int divisions)
    {
        // Not added to `units_`, since the fleet takes ownership and a second owner would delete
        // it twice.
        auto* army = new CQZLandUnit;
        army->_nOwner = fleet._nOwner;
        for (int i = 0; i < divisions; ++i) {
            army->_Divisions.Append(new CLandDivision);
        }
        // Loaded only once its owner and divisions are set, so the fleet receives a complete army.
        fleet.LoadArmy(*army);
        return *army;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
    std::vector<Adjacent> neighbours_[30];
};

} // namespace unit_places
