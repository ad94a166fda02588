#pragma once

// Our country with room for men at the military world, and the divisions and units it makes.

#include "country/country.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/military_world.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace forces_test {

constexpr int kUs = 1;

// Our country with room for men, province 5 ours, and the generated world's templates.
class Forces : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        us_ = &Country(kUs);
        us_->_vMaxManpower = 1000;
        // The world's records, numbered as the province table numbers them.
        for (int number : {5, 6, 7, 8})
            CProvince::GetProvince(number)->_nNumber = number;
        CProvince& p = *CProvince::GetProvince(5);
        p._nTopology = 3;
        p.SetOwner(kUs);
        p.InitController(kUs);
        CProvince::GetProvince(6)->_nTopology = 5; // the sea beside it
    }
    void TearDown() override
    {
        CQZOwnerArea::CleanupAllOwnerAreas();
        gEventScheduler.Erase();
        MilitaryTest::TearDown();
    }

    // A division of ours made by the create-division event, in the pool.
    CDivision& Create(int type, int extra = 0, int delay = 0, int province = 5)
    {
        const DynamicID id(CIdentity::GetRandomID());
        us_->CreateDivision(id, TARQDivisionType(type), TARQDivisionExtra(extra), 0, province,
                            QZCultureType(0), QUALITY_REGULAR, delay, 1.0f, DynamicID(), false);
        auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
        EXPECT_NE(division, nullptr);
        return *division;
    }
    template <class Unit>
    Unit& Build(int province = 5)
    {
        const DynamicID id(CIdentity::GetRandomID());
        if (std::is_same_v<Unit, CQZLandUnit>)
            us_->CreateArmy(id, province);
        else
            us_->CreateFleet(id, province);
        auto* unit = dynamic_cast<Unit*>(us_->GetUnit(id));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    void Join(CQZUnit& unit, CDivision& division) { us_->AddDivision(unit.GetID(), &division); }
    static int Count(const CQZUnit& unit, int type)
    {
        int n = 0;
        for (const CDivision* division : unit._Divisions)
            n += division->_nType == type ? 1 : 0;
        return n;
    }

    CQZCountry* us_ = nullptr;
};

} // namespace forces_test
