/*
 * Exercises how a map unit's state shows on screen: entering and leaving battle, where counters
 * stand around a province's points, how many flags a stack draws and which way a moving unit
 * faces. Each test builds units with Make, places them with SetInProvince, changes stack, path or
 * battle state, and reads the result through UnitView. Province points are set by the tests
 * themselves, so the expected pixels follow from them. The sprite's action reads 0 standing, 1
 * moving and 2 fighting.
 */
#include "engine/timer.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "support/unit_places.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <vector>

using namespace unit_places;

namespace {

class UnitOwners : public UnitPlaces {};

TEST_F(UnitOwners, ABattleStopsTheUnitAndRemembersTheStepUnderWay)
{
    CQZTimer timer(15);
    gpTimer = &timer;
    timer._Date = CDate(10, 2, 1836);
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(14);
    army._Path.Append(10);
    // With the timer at day 10 and a departure on day 6, four days of the step are already done,
    // which is the 4 expected in _nResumeDays.
    army._DepartureDate = CDate(6, 2, 1836);
    army._bRetreating = true;
    const DynamicID battle(CQZID{4712, 9});
    army.CombatStarted(battle, true);
    EXPECT_TRUE(army.InCombat());
    EXPECT_TRUE(army._bAttacker);
    EXPECT_FALSE(army._bRetreating);
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(army._nResumeProv, 10);
    EXPECT_EQ(army._nResumeDays, 4);
    EXPECT_EQ(army._nStackPosition, kStackAttacker);
    EXPECT_EQ(UnitView(army)._Sprite._nAction, 2);
    // Joining again while fighting keeps what the first start remembered.
    army.CombatStarted(battle, false);
    // The first start emptied the path, so recording the step a second time would lose province
    // 10. The side does change, from attacker to defender.
    EXPECT_EQ(army._nResumeProv, 10);
    EXPECT_EQ(army._nStackPosition, kStackDefender);

    // Another battle's end is not this one's.
    army.CombatEnded(DynamicID(CQZID{4712, 10}));
    EXPECT_TRUE(army.InCombat());
    army.CombatEnded(battle);
    EXPECT_FALSE(army.InCombat());
    EXPECT_FALSE(army._bAttacker);
    EXPECT_EQ(army._nStackPosition, kStackStanding);
    EXPECT_EQ(UnitView(army)._Sprite._nDirection, 10);
    // The timer is a local of this test, so the global pointer must not outlive it.
    gpTimer = nullptr;
}

} // namespace

namespace {

class UnitStacks : public UnitPlaces {};

TEST_F(UnitStacks, CountersStandAroundTheirProvincesPoints)
{
    P(13)._UnitPoint = CPoint(100, 200);
    P(11)._UnitPoint = CPoint(300, 300);
    P(10)._pPort->_Position = CPoint(500, 520);
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(13);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    CQZNavalUnit& docked = Make<CQZNavalUnit>(kUs, 1);
    docked.SetInProvince(10);
    struct Case {
        CQZUnit* unit;
        int position;
        CPoint at;
    };
    // Offsets from the point differ by kind: an attacking army stands at (-16, +16) and an
    // attacking fleet at (-16, -16), with defenders opposite. A fleet in port uses the port's
    // position whatever its stack, and the unknown position 7 gives (0, 0).
    const Case cases[] = {
        {&army, kStackStanding, {100, 200}},
        {&army, kStackAttacker, {84, 216}},
        {&army, kStackDefender, {116, 184}},
        {&army, kStackMoving, {88, 212}},
        {&fleet, kStackAttacker, {284, 284}},
        {&fleet, kStackDefender, {316, 316}},
        {&docked, kStackStanding, {500, 520}},
        {&docked, kStackMoving, {500, 520}},
        {&army, 7, {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.position);
        test.unit->SetStack(test.position);
        EXPECT_EQ(test.unit->_nStackPosition, test.position);
        EXPECT_EQ(UnitView(*test.unit)._Sprite.GetPosition().x, test.at.x);
        EXPECT_EQ(UnitView(*test.unit)._Sprite.GetPosition().y, test.at.y);
    }
    // Aboard, an army stands where its fleet does; the sprite leaves the map.
    CQZLandUnit& passenger = Make<CQZLandUnit>(kUs, 1);
    passenger.SetInProvince(13);
    passenger.SetInProvince(11, &fleet);
    EXPECT_EQ(UnitView(passenger)._Sprite.GetPosition().x, -100);
    // The map point is the fleet's x of 300, although the sprite itself is parked at -100.
    EXPECT_EQ(passenger.GetMapPoint().x, 300);
    for (auto& unit : units_) {
        if (unit.get() == &passenger)
            unit.release();
    }
}

TEST_F(UnitStacks, TenUnitsInOnePositionDrawNoFlags)
{
    P(13)._UnitPoint = CPoint(100, 200);
    std::vector<CQZLandUnit*> armies;
    for (int i = 0; i < 9; ++i) {
        armies.push_back(&Make<CQZLandUnit>(kUs, 1));
        armies.back()->SetInProvince(13);
    }
    EXPECT_EQ(DrawUnitFlags(P(13)._Units, kStackStanding, false, false), 9);
    // Walking from the tail, nine flags: the first at 6 - 6 x 4 and 38 above the sprite.
    const CPoint flag = UnitView(*armies.back())._Flag.GetPosition();
    EXPECT_EQ(flag.x, 100 - 18);
    EXPECT_EQ(flag.y, 200 - 38);
    EXPECT_EQ(DrawUnitFlags(P(13)._Units, kStackMoving, false, false), 0);
    Make<CQZLandUnit>(kUs, 1).SetInProvince(13);
    // The tenth unit turns the count from nine to none, not to a capped nine.
    EXPECT_EQ(DrawUnitFlags(P(13)._Units, kStackStanding, false, false), 0);

    // Of several retreating units only the first shows its flag.
    CQZLandUnit& a = Make<CQZLandUnit>(kUs, 1);
    CQZLandUnit& b = Make<CQZLandUnit>(kUs, 1);
    CQZLandUnit& c = Make<CQZLandUnit>(kUs, 1);
    for (CQZLandUnit* unit : {&a, &b, &c})
        unit->SetInProvince(14);
    a.Retreat(0);
    b.Retreat(0);
    // Two of the three units retreat and share one flag; the third shows its own, which makes 2.
    EXPECT_EQ(DrawUnitFlags(P(14)._Units, kStackStanding, false, true), 2);
    // Three in the stack: an odd count puts the tail's flag at the sprite, 32 above it for
    // flags alone.
    EXPECT_EQ(UnitView(c)._Flag.GetPosition().x, P(14)._UnitPoint.x);
    EXPECT_EQ(UnitView(c)._Flag.GetPosition().y, P(14)._UnitPoint.y - 32);
}

TEST_F(UnitStacks, AMovingUnitFacesTheNextProvinceAcrossTheMapsSeam)
{
    // Plain subtraction from 29900 to 50 gives 29850 westward, so a facing that ignored the seam
    // would come out reversed.
    P(11)._UnitPoint = CPoint(29900, 100);
    P(12)._UnitPoint = CPoint(50, 100);
    P(13)._UnitPoint = CPoint(29000, 100);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    fleet._Path.Append(12);
    fleet.SetMovementSprite();
    // East over the seam, not west across the world: direction 2, counter frame 0.
    EXPECT_EQ(UnitView(fleet)._Sprite._nDirection, 2);
    EXPECT_EQ(UnitView(fleet)._Sprite._nAction, 1);
    EXPECT_EQ(UnitView(fleet)._DirectionCounter._nCurrentFrame, 0);
    // SetMovementSprite looks at the next province on the path, so the old step has to go before
    // another is appended. From 29900 to 29000 is plainly west, direction 6.
    fleet._Path.RemoveAll();
    fleet._Path.Append(13);
    fleet.SetMovementSprite();
    EXPECT_EQ(UnitView(fleet)._Sprite._nDirection, 6);
    EXPECT_EQ(UnitView(fleet)._DirectionCounter._nCurrentFrame, CQZUnit::DirIndex[6]);
    fleet._Path.RemoveAll();
    // With no step left, the sprite goes back to the standing action and direction 10.
    fleet.SetMovementSprite();
    EXPECT_EQ(UnitView(fleet)._Sprite._nAction, 0);
    EXPECT_EQ(UnitView(fleet)._Sprite._nDirection, 10);
}

} // namespace
