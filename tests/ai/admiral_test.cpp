/*
 * Checks how the admiral files its fleets, picks bases, sizes its attack fleet and sends task
 * forces to guard sea zones. A test draws its map as a string, a dot for land and a tilde for sea,
 * with provinces numbered from 1 and each bordering the next. It then places fleets, runs Init on
 * the country, calls single steps of the admiral directly and reads back the resulting lists. The
 * event queue, the country table and the war list are global, so a test that disturbs them must
 * clear or restore them itself.
 */
#include "ai/ai_admiral.h"
#include "ai/ai_naval_defence_plan.h"
#include "ai/ministers_world.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/war.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace ai_test;

class AdmiralTest : public MinistersWorld {
protected:
    // The units whose disbanding waits in the queue.
    static std::vector<CQZID> Disbanded()
    {
        // The callback captures nothing, so it reaches the result through this static pointer. It
        // is aimed at the new local vector before each walk, because the one from an earlier call
        // is gone by then.
        static std::vector<CQZID>* seen = nullptr;
        std::vector<CQZID> found;
        seen = &found;
        gEventScheduler.ForEach([](CQZEvent* event) {
            if (event->GetType() == CQZEVT_REQUEST_DISBAND_UNIT)
                seen->push_back(static_cast<CQZUnitEvent*>(event)->GetRecord()->id20);
        });
        return found;
    }
    // Counts the entries rather than asking Contains, so that a fleet listed twice shows up as 2.
    static int Count(const CQZUnitList& list, const CQZUnit* unit)
    {
        int n = 0;
        for (const CQZUnit* listed : list)
            n += listed == unit;
        return n;
    }
    // Types from 23 up count as transports. Comparing that answer with the flag lets one loop
    // count either kind: with false, the ships below 23 are the ones that match.
    static int CountType(const CQZUnit& fleet, bool transports)
    {
        int n = 0;
        for (const CDivision* ship : fleet._Divisions)
            n += (ship->_nType >= 23) == transports;
        return n;
    }
};

TEST_F(AdmiralTest, WithoutPortsThereAreNoBasesAndOnlyEmptyFleetsAtSeaAreDisbanded)
{
    Build("..~~");
    CQZNavalUnit& empty = Ships(3, {});
    CQZNavalUnit& manned = Ships(4, {4, 5});
    ai_->Init();
    // Empties the queue after Init, so that the disband requests found later can only come from
    // the tick.
    gEventScheduler.Erase();
    Admiral().NotifyTick(0);
    EXPECT_TRUE(Admiral().GetBases().IsEmpty());
    EXPECT_EQ(Admiral().GetClosestBase(&manned), 1);
    EXPECT_EQ(Disbanded(), (std::vector<CQZID>{empty.GetID()}));
    // No fleet was sorted: the tick stopped at the bases.
    EXPECT_TRUE(Admiral().GetAttackFleets().Contains(&empty));
    EXPECT_TRUE(Admiral().GetDefenceFleets().Contains(&manned));
}

TEST_F(AdmiralTest, TheClosestBaseIsProvinceOneWithoutBasesOrTheNearestOne)
{
    Build(".~.~.~");
    ai_->_nCapital = 1;
    Port(1, 2);
    ai_->_nHomePorts = 1;
    CQZNavalUnit& fleet = Ships(6, {4});
    ai_->Init();
    EXPECT_EQ(Admiral().GetClosestBase(&fleet), 1) << "no home area: no base";
    // The link is made in both directions, area to province and province to area. CalcBases must
    // run again afterwards, since the bases found during Init were worked out without the area.
    auto* area = new CQZLandArea;
    areas_.push_back(area);
    area->_Provinces.Append(&P(1));
    P(1)._pOwnerArea = area;
    Admiral().CalcBases();
    // GetClosestBase answers 1 both with no base and with the base in province 1, so only the list
    // itself shows that a real base was found.
    ASSERT_EQ(Admiral().GetBases().GetSize(), 1);
    EXPECT_EQ(*Admiral().GetBases().begin(), 1);
    EXPECT_EQ(Admiral().GetClosestBase(&fleet), 1);
}

// Up to five enemy ships leave the size at 5. Above that it is two more than the enemy has, capped
// at 12: 6 gives 8, 9 gives 11, and 20 still gives 12.
TEST_F(AdmiralTest, TheWantedAttackFleetSizeStaysWithinFiveAndTwelve)
{
    struct Case {
        int enemyShips;
        int wanted;
    };
    const Case cases[] = {{0, 5}, {3, 5}, {5, 5}, {6, 8}, {9, 11}, {10, 12}, {20, 12}};
    Build("..~~");
    ai_->Init();
    War(*ai_, *them_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyShips);
        std::vector<int> types(static_cast<size_t>(c.enemyShips), 4);
        CQZNavalUnit& enemy = Ships(4, types, them_);
        Admiral().DetermineNeeds();
        EXPECT_EQ(Admiral().GetWantedAttackFleetSize(), c.wanted);
        // Each case must start without the previous enemy fleet, or the ships would add up: 3 left
        // over and 5 new would count as 8 and ask for 10 instead of 5. The fleet leaves the list
        // before it is deleted, so the list keeps no dangling pointer.
        them_->_UnitList.Remove(&enemy);
        delete &enemy;
    }
    // A fleet of a country at peace with us counts for nothing.
    Ships(4, std::vector<int>(20, 4), third_);
    // Had these twenty ships counted, the answer would be 12.
    Admiral().DetermineNeeds();
    EXPECT_EQ(Admiral().GetWantedAttackFleetSize(), 5);
}

// The nine enemy ships never change, so the size can only be 11 while the war counts and 5 while
// it does not.
TEST_F(AdmiralTest, TheWantedAttackFleetSizeFollowsTheWarsAsTheyAreMadeAndEnded)
{
    Build("..~~");
    ai_->Init();
    Ships(4, std::vector<int>(9, 4), them_);
    // Shared by reference between two steps: one creates the war, a later one deletes it.
    CQZWar* war = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        int wanted;
    };
    // The steps run in order on the same world, each starting from what the one before left, so
    // they cannot be reordered or dropped singly. In the last step the war flag is still set from
    // the step before, and only the empty slot in the country table brings the size back to 5.
    const Step steps[] = {
        {"at peace", [] {}, 5},
        {"they declare war on us", [this] { them_->SetAtWar(kUs); }, 11},
        {"they make peace", [this] { them_->SetAtPeace(kUs); }, 5},
        {"they declare war again", [this] { them_->SetAtWar(kUs); }, 11},
        {"the flags are derived from the world's wars, of which there are none",
         [] { CQZDipRelation::SetFlags(); }, 5},
        {"a war between us is recorded and the flags derived",
         [&war] {
             auto* attackers = new CQZAlliance(false);
             attackers->_Participants.Append(kThem);
             attackers->_bWarSide = true;
             auto* defenders = new CQZAlliance(false);
             defenders->_Participants.Append(kUs);
             defenders->_bWarSide = true;
             war = new CQZWar(DynamicID(CQZID{4712, 70}), attackers, defenders, gpTimer->_Date);
             gGlobal._Wars.Append(war);
             CQZDipRelation::SetFlags();
         },
         11},
        {"the flags are derived again from the same war", [] { CQZDipRelation::SetFlags(); }, 11},
        {"the war ends",
         [&war] {
             gGlobal._Wars.Delete(war);
             CQZDipRelation::SetFlags();
         },
         5},
        {"war once more", [this] { them_->SetAtWar(kUs); }, 11},
        {"they leave the world", [] { CQZCountry::_pCountry[kThem] = nullptr; }, 5},
    };
    for (const Step& step : steps) {
        step.change();
        Admiral().DetermineNeeds();
        EXPECT_EQ(Admiral().GetWantedAttackFleetSize(), step.wanted) << step.what;
    }
    // Refills the slot the last step emptied, so that the table is whole again before the world is
    // torn down.
    CQZCountry::_pCountry[kThem] = them_;
    DeleteAll(gGlobal._Treaties);
}

TEST_F(AdmiralTest, AnEnemyFleetBesideOurLandDrawsIdleFleetsUntilMoreShipsAreSent)
{
    // Our land 1; the enemy enters 2; our fleets lie in 3.
    Build(".~~~");
    // The order in which the fleets are made matters to the expected result. The ships sent add up
    // to 2, then 3, then 5; the enemy has 3, so the third fleet is still drawn and the fourth
    // stays.
    CQZNavalUnit& two = Ships(3, {4, 4});
    CQZNavalUnit& one = Ships(3, {4});
    CQZNavalUnit& next = Ships(3, {4, 4});
    CQZNavalUnit& last = Ships(3, {4, 4, 4, 4, 4});
    CQZNavalUnit& busy = Ships(3, {4, 4, 4});
    // A waiting path is what makes this fleet count as moving.
    busy._Path.Append(4);
    ai_->Init();
    War(*ai_, *them_);
    CQZNavalUnit& enemy = Ships(2, {4, 4, 4}, them_);
    Admiral().NotifyFleetMoved(enemy);
    EXPECT_EQ(two._nTaskProv, 2);
    EXPECT_EQ(one._nTaskProv, 2);
    EXPECT_EQ(next._nTaskProv, 2) << "3 ships sent are not more than the enemy's 3";
    EXPECT_EQ(last._nTaskProv, 0) << "5 ships were on their way";
    EXPECT_EQ(busy._nTaskProv, 0) << "a moving fleet is not idle";

    // Beside no land of ours, nothing stirs.
    CQZNavalUnit& far = Ships(4, {4}, them_);
    last._nTaskProv = 0;
    // Province 4 borders only sea, so even the idle fleet of five stays where it is.
    Admiral().NotifyFleetMoved(far);
    EXPECT_EQ(last._nTaskProv, 0);
}

// With two transports, the first two warships in list order, 4 and 5, stay, while 6, 7 and 8
// leave. The ships that stay keep their order.
TEST_F(AdmiralTest, ATransportFleetKeepsAsManyWarshipsAsTransports)
{
    Build("..~~");
    // Two transports and five warships, in mixed order.
    CQZNavalUnit& fleet = Ships(3, {4, 23, 5, 6, 24, 7, 8});
    ai_->Init();
    ASSERT_TRUE(Admiral().GetTransportFleets().Contains(&fleet));
    Admiral().BuildTransportFleets();
    EXPECT_EQ(CountType(fleet, true), 2);
    EXPECT_EQ(CountType(fleet, false), 2);
    // The others went to a new fleet where it lies.
    CQZNavalUnit* rest = nullptr;
    // The new fleet is not returned by the call, so it is looked up as the other unit in the
    // province.
    for (CQZUnit* unit : P(3)._Units)
        if (unit != &fleet)
            rest = static_cast<CQZNavalUnit*>(unit);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(CountType(*rest, false), 3);
    EXPECT_EQ(CountType(*rest, true), 0);
    std::vector<int> kept;
    for (const CDivision* ship : fleet._Divisions)
        kept.push_back(ship->_nType);
    EXPECT_EQ(kept, (std::vector<int>{4, 23, 5, 24}));
}

TEST_F(AdmiralTest, AFleetControlledByAnotherIsListedOnceAmongTheAttackFleets)
{
    struct Case {
        std::vector<int> ships;
        bool defence; // also filed as a defence fleet
    };
    // An empty fleet goes to the attack list alone; one with two warships is filed under defence
    // as well.
    const Case cases[] = {{{}, false}, {{4, 4}, true}};
    Build("..~~");
    ai_->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ships.size());
        CQZNavalUnit& fleet = Ships(3, c.ships);
        fleet._nController = kThem;
        ASSERT_EQ(fleet.GetController(), kThem);
        Admiral().AssignFleet(fleet);
        EXPECT_EQ(Count(Admiral().GetAttackFleets(), &fleet), 1);
        EXPECT_EQ(Count(Admiral().GetDefenceFleets(), &fleet), c.defence ? 1 : 0);
        EXPECT_EQ(Count(*Admiral().GetFleetList(), &fleet), 1);
        // Filed again, it is still listed once.
        Admiral().AssignFleet(fleet);
        EXPECT_EQ(Count(Admiral().GetAttackFleets(), &fleet), 1);
    }
}

TEST_F(AdmiralTest, ATickLeftFromTheControlsTimeResumesTheOrdinaryTicks)
{
    Build("..~~");
    ai_->Init();
    gEventScheduler.Erase();
    // A fixed seed makes the randomly chosen day the same on every run.
    std::srand(3);
    Admiral().NotifyTick(1);
    std::vector<Scheduled> ticks;
    for (const Scheduled& tick : Waiting(157))
        if (tick.target == Admiral().GetID())
            ticks.push_back(tick);
    // Exactly one tick may follow, since two would start two chains running side by side.
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_GE(ticks[0].day, 8);
    EXPECT_LE(ticks[0].day, 11);
}

TEST_F(AdmiralTest, TheProtectListHoldsEachZoneOnceMostImportantFirst)
{
    Build(".~.~.~");
    P(3)._nStrategicValue = 40;
    ai_->Init();
    Admiral().AddProtect(P(2));
    Admiral().AddProtect(P(4));
    Admiral().AddProtect(P(2));
    Admiral().AddProtect(P(6));
    std::vector<int> zones;
    for (const CAIProtectArea& record : Admiral().GetProtectList())
        zones.push_back(record._nProvince);
    // 2 and 4 border province 3; 4 and 6 border 5; ties keep their order.
    EXPECT_EQ(zones, (std::vector<int>{2, 4, 6}));
    // Importance adds up the strategic values of the land beside the zone. Province 3 gives its 40
    // to zones 2 and 4, while zone 6 touches only province 5 and comes last.
    EXPECT_FLOAT_EQ(CAIAdmiral::GetDefensiveImportance(P(2)), 40.0f);
}

} // namespace

namespace {

using namespace ai_test;

// Adds a map whose zones all differ in worth: zone 2 gets 100 + 10, zone 4 gets 10 + 50, and zone
// 6 only 50.
class AdmiralDefenceTest : public AdmiralTest {
protected:
    // Zones 2, 4 and 6 between our provinces 1, 3 and 5, worth 110, 60 and 50.
    void SetUp() override
    {
        AdmiralTest::SetUp();
        Build(".~.~.~");
        P(1)._nStrategicValue = 100;
        P(3)._nStrategicValue = 10;
        P(5)._nStrategicValue = 50;
    }
    void TearDown() override
    {
        // Destroying a sub-agent only posts its kill event, so the queue is run while the world
        // the events refer to still exists.
        gEventScheduler.ProcessAll();
        AdmiralTest::TearDown();
    }
    std::vector<CAINavalDefencePlan*> Plans()
    {
        std::vector<CAINavalDefencePlan*> plans;
        // An agent may have no plan, so that is tested first. The cast below relies on plan type
        // 15 marking the defence plans.
        for (CAIAgent* agent : Admiral().GetSubAgents())
            if (agent->GetPlan() != nullptr && agent->GetPlan()->GetPlanType() == 15)
                plans.push_back(static_cast<CAINavalDefencePlan*>(agent));
        return plans;
    }
};

TEST_F(AdmiralDefenceTest, OnlyAsManyDefencePlansStartAsThereAreTaskForcesMostImportantFirst)
{
    CQZNavalUnit& atFour = Ships(4, {4, 4});
    CQZNavalUnit& atSix = Ships(6, {4, 4, 4});
    CQZNavalUnit& lone = Ships(6, {4}); // one ship is no task force
    ai_->Init();
    for (int zone : {2, 4, 6})
        Admiral().AddProtect(P(zone));
    Admiral().DetermineNeeds();
    // Read before UpdateDefend, which lowers the number by one for each plan it starts.
    const int wanted = Admiral().GetWantedDefenceFleets();
    Admiral().UpdateDefend();
    const std::vector<CAINavalDefencePlan*> plans = Plans();
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0]->GetZone(), &P(2));
    EXPECT_FLOAT_EQ(plans[0]->GetPriority(), 110.0f);
    EXPECT_EQ(atFour.GetAgent(), plans[0]) << "the nearer task force goes to the first zone";
    EXPECT_EQ(plans[1]->GetZone(), &P(4));
    EXPECT_FLOAT_EQ(plans[1]->GetPriority(), 60.0f);
    EXPECT_EQ(atSix.GetAgent(), plans[1]);
    EXPECT_EQ(lone.GetAgent(), &Admiral());
    EXPECT_EQ(Admiral().GetWantedDefenceFleets(), wanted - 2);
    // A zone leaves the list once a plan takes it. Two task forces cover zones 2 and 4, so zone 6
    // is left waiting.
    ASSERT_EQ(Admiral().GetProtectList().GetSize(), 1);
    EXPECT_EQ((*Admiral().GetProtectList().begin())._nProvince, 6);
    // A zone already guarded is not listed again.
    Admiral().AddProtect(P(2));
    EXPECT_EQ(Admiral().GetProtectList().GetSize(), 1);
}

TEST_F(AdmiralDefenceTest, APlanMovesToTheHeadOfTheListWhenItsOwnZoneMattersMore)
{
    struct Case {
        int value; // the strategic value of province 1, which zone 2 borders
        bool moves;
    };
    ai_->Init();
    // The cases sit around the tie: 41 makes zone 2 worth 51 against 50 and the plan moves, while
    // 40 makes both worth 50 and it stays.
    for (const Case c : {Case{100, true}, Case{41, true}, Case{40, false}, Case{10, false}}) {
        SCOPED_TRACE(c.value);
        P(1)._nStrategicValue = c.value;
        auto* plan = new CAINavalDefencePlan(King());
        plan->Create(Admiral());
        plan->Evaluate(P(2), nullptr);
        // 7 matches none of the zones' worths, so a priority that was rewritten cannot be mistaken
        // for one left alone.
        plan->SetPriority(7.0f);
        Admiral().AddAgent(*plan);
        // Rebuilds the list each round, so that zone 6 is the only entry when the plan is checked,
        // even after a round that left it there.
        Admiral().BuildProtectList();
        Admiral().AddProtect(P(6));
        // Zone 2 is worth the value + 10, zone 6 is worth 50.
        Admiral().CheckReassign(plan);
        EXPECT_EQ(plan->GetZone(), c.moves ? &P(6) : &P(2));
        EXPECT_FLOAT_EQ(plan->GetPriority(), c.moves ? 50.0f : 7.0f);
        EXPECT_EQ(Admiral().GetProtectList().IsEmpty(), c.moves);
        // The plan must go before the next round: one that moved would still be guarding zone 6,
        // and a guarded zone is not listed again.
        Admiral().DestroySubAgent(*plan);
    }
}

} // namespace
