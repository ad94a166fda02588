/*
 * Checks what armies, fleets, borders and time do to a province: occupation and the passing of
 * control, claims, supply, blockades, war value, rebellion and production. The fixture starts with
 * countries 1 and 2 at war and builds each scene from Hold, Edge, Army and Fleet, after which a
 * test calls one update on the province and reads its fields. A change of control takes a longer
 * path, as it is queued as an event and takes effect when ControlChanges runs the scheduler.
 * Country 3 is neutral unless a test gives it a war or an ally.
 */
#include "country/country.h"
#include "events/event_type.h"
#include "military/division.h"
#include "military/unit.h"
#include "support/event_world.h"
#include "support/province_records.h"
#include "support/province_world.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kUs = 1;
constexpr int kEnemy = 2;
constexpr int kThird = 3;
constexpr int kNatives = 296;

// The province world with countries 1 and 2 at war.
class Occupation : public test_support::ProvinceWorldTest {
protected:
    void SetUp() override
    {
        ProvinceWorldTest::SetUp();
        War(kUs, kEnemy);
    }

    void Hold(int province, int owner, int controller)
    {
        // C is called here for its effect alone, before the province is given the two numbers.
        // Ownership and control are then recorded on both sides, in the province and in the
        // countries' lists.
        C(owner);
        C(controller);
        P(province).SetOwner(owner);
        P(province).InitController(controller);
        C(owner)._OwnedProvinces.Append(province);
        C(controller)._ControlledProvinces.Append(province);
    }
    void Edge(int a, int b)
    {
        // Borders are stored per province, so each side needs its own entry.
        P(a).AddNeighbor({b, 0, 0});
        P(b).AddNeighbor({a, 0, 0});
    }
    // An army of the owner standing in the province, one division a strength.
    CQZLandUnit& Army(int province, int owner, const std::vector<float>& strengths)
    {
        auto unit = std::make_unique<CQZLandUnit>();
        unit->_nOwner = owner;
        for (float strength : strengths) {
            auto* division = new CLandDivision;
            division->_vStrength = strength;
            division->_vOrganisation = 100;
            division->_pUnit = unit.get();
            unit->_Divisions.Append(division);
        }
        unit->SetInProvince(province);
        // The reference is taken before the move, which leaves the pointer null. The unit itself
        // stays where it is on the heap, so the reference holds while units_ grows and ends when
        // units_ is cleared.
        CQZLandUnit& made = *unit;
        units_.push_back(std::move(unit));
        return made;
    }
    CQZNavalUnit& Fleet(int sea, int owner, float strength)
    {
        auto unit = std::make_unique<CQZNavalUnit>();
        unit->_nOwner = owner;
        auto* ship = new CNavalDivision;
        ship->_vStrength = strength;
        ship->_pUnit = unit.get();
        unit->_Divisions.Append(ship);
        unit->SetInProvince(sea);
        CQZNavalUnit& made = *unit;
        units_.push_back(std::move(unit));
        return made;
    }
    // The control changes sent to all players, by the country addressed, once the day is over.
    std::vector<int> ControlChanges()
    {
        // Running the queue is what makes the control change happen, so a test that wants the
        // state before it must look at GetController first.
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        std::vector<int> to;
        for (const auto& sent : session_->sent) {
            if (sent.type == CQZEVT_PROVCHANGECONTROL)
                to.push_back(static_cast<int>(sent.target.number));
        }
        return to;
    }
};

TEST_F(Occupation, TheDaysProgressIsTheSumCappedAndDividedByTheFort)
{
    struct Case {
        int fort;
        float expected;
    };
    // One division of strength 1000 at full organisation counts 20.
    for (const Case& c : {Case{0, 0.12f}, Case{4, 0.05f}, Case{50, 0.004f}}) {
        SCOPED_TRACE(c.fort);
        Hold(10, kEnemy, kEnemy);
        P(10)._nLandFortressLevel = c.fort;
        P(10)._vOccupation = 0;
        // The army stays in the province from case to case, and a second one would double the sum.
        if (P(10)._Units.IsEmpty())
            Army(10, kUs, {1000});
        P(10).UpdateOccupation();
        EXPECT_NEAR(P(10)._vOccupation, c.expected, 1e-6f);
    }
}

TEST_F(Occupation, OnlyStandingEnemiesOutsideBattleOccupy)
{
    Hold(10, kEnemy, kEnemy);
    CQZLandUnit& army = Army(10, kUs, {100});
    P(10)._vOccupation = 0.5f;
    army._bRetreating = true;
    P(10).UpdateOccupation();
    EXPECT_EQ(P(10)._vOccupation, 0.0f) << "nobody counts: the progress goes";

    army._bRetreating = false;
    // A path with a province on it is what marks the army as moving.
    army._Path.Append(11);
    P(10)._vOccupation = 0.5f;
    P(10).UpdateOccupation();
    EXPECT_EQ(P(10)._vOccupation, 0.0f) << "a moving army does not count";

    army._Path.RemoveAll();
    Army(10, kThird, {1000});
    // Starting from 0 leaves just this day's progress to compare. Strength 100 earns 0.02, a tenth
    // of the 0.2 that 1000 is worth, so the neutral 1000 would show clearly if it counted.
    P(10)._vOccupation = 0;
    P(10).UpdateOccupation();
    EXPECT_NEAR(P(10)._vOccupation, 0.02f, 1e-6f) << "a neutral army adds nothing";
}

TEST_F(Occupation, ACompletedOccupationResetsAndHandsControlOnTheHostOnlyAfterTheDay)
{
    Hold(10, kEnemy, kEnemy);
    P(10)._vOccupation = 0.5f;
    // 0.5 + 0.5 reaches 1 and completes the occupation; the 0 returned is the progress after its
    // reset.
    EXPECT_EQ(P(10).AddOccupation(0.5f, &C(kUs)), 0.0f);
    // A client hands control over when the host's word comes, after its whole day.
    EXPECT_EQ(P(10).GetController(), kEnemy);
    EXPECT_EQ(ControlChanges(), std::vector<int>{kUs});
    EXPECT_EQ(P(10).GetController(), kUs);

    // ControlChanges reads the whole list of sent events without emptying it, so the host's
    // message has to go before the client's silence can be tested.
    session_->sent.clear();
    session_->_bHost = false;
    P(10)._vOccupation = 0.5f;
    EXPECT_EQ(P(10).AddOccupation(0.5f, &C(kUs)), 0.0f);
    EXPECT_TRUE(ControlChanges().empty());
}

TEST_F(Occupation, AnAllyOfTheOwnerLiberatesTheProvince)
{
    // Owner and controller differ here, and the occupier is neither. Control therefore goes to
    // country 3, the owner, and not to country 1, whose army did the work.
    Hold(10, kThird, kEnemy);
    War(kThird, kEnemy);
    Ally(kUs, kThird);
    P(10)._vOccupation = 0.9f;
    P(10).AddOccupation(0.1f, &C(kUs));
    EXPECT_EQ(ControlChanges(), std::vector<int>{kThird});
}

TEST_F(Occupation, ClearingReturnsControlToTheOwner)
{
    Hold(10, kUs, kEnemy);
    P(10)._vOccupation = 0.3f;
    // Clearing does more than zero the progress: as the controller is not the owner, it also
    // queues a change of control.
    EXPECT_EQ(P(10).ClearOccupation(), 0.0f);
    EXPECT_EQ(P(10)._vOccupation, 0.0f);
    EXPECT_EQ(ControlChanges(), std::vector<int>{kUs});
}

TEST_F(Occupation, AClaimEndsByNativesAndPassesToAnOccupierThatIsNotPrimitive)
{
    struct Case {
        int occupier;
        bool primitive;
        int claimant;
        int building;
    };
    // Natives wipe out the claim along with its building and project. An enemy takes the claim
    // over with both intact, unless it is primitive, in which case the claimant stays.
    for (const Case& c : {Case{kNatives, false, 0, 0}, Case{kEnemy, false, kEnemy, 1},
                          Case{kEnemy, true, kUs, 1}}) {
        SCOPED_TRACE(c.occupier);
        // The province's list is emptied before the units are destroyed, so that it does not refer
        // to dead ones in the next case.
        P(20)._Units.RemoveAll();
        units_.clear();
        C(kUs);
        // Set in every case, since country 2 appears twice with different values.
        C(c.occupier)._bPrimitive = c.primitive;
        War(c.occupier, kUs);
        P(20).SetClaimant(kUs);
        P(20)._nClaimBuilding = 1;
        P(20)._pProject = std::make_unique<CProvinceProject>();
        Army(20, c.occupier, {100});
        // One day settles a claim, even with a strength of 100 that earns just 0.02 against an
        // owned province.
        P(20).UpdateOccupation();
        EXPECT_EQ(P(20).GetClaimant(), c.claimant);
        EXPECT_EQ(P(20)._nClaimBuilding, c.building);
        EXPECT_EQ(P(20)._pProject == nullptr, c.building == 0);
        EXPECT_EQ(P(20).GetController(), 0);
    }
}

// A chain 1-2-3-4-5-6 of our land; 3 joins the regions 1-2 and 4-5-6, 7 is a neutral's, 8 an
// enemy's, beyond 6.
TEST_F(Occupation, AJoiningProvinceSumsTheRegionsItTouches)
{
    for (int n = 1; n <= 6; ++n)
        Hold(n, kUs, kUs);
    Hold(7, kThird, kThird);
    Hold(8, kEnemy, kEnemy);
    for (int n = 1; n < 6; ++n)
        Edge(n, n + 1);
    Edge(6, 7);
    Edge(6, 8);
    // Updating 3 alone gives regions 1-2 and 4-5-6 their own size plus one, 2 + 1 = 3 and 3 + 1 =
    // 4, while 3 itself gets 2 + 3 + 1 = 6. The regions do not learn of each other until
    // UpdateAllSupply, which brings the whole chain to 6.
    P(3).UpdateSupply(&C(kUs));
    EXPECT_EQ(P(1)._nSupply, 3);
    EXPECT_EQ(P(2)._nSupply, 3);
    EXPECT_EQ(P(4)._nSupply, 4) << "three sources and the joining province";
    EXPECT_EQ(P(6)._nSupply, 4);
    EXPECT_EQ(P(8)._nSupply, 4) << "an enemy's province is traced, but is no source";
    EXPECT_EQ(P(7)._nSupply, 0) << "a neutral's is not traced";
    EXPECT_EQ(P(3)._nSupply, 6);
    // The trace's marks must be down again before the next trace starts.
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(P(n)._bSupplyVisited) << n;

    CProvince::UpdateAllSupply(&C(kUs));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(P(n)._nSupply, 6) << n;
    EXPECT_TRUE(P(8).CanSupply(&C(kUs)));
    EXPECT_TRUE(P(7).CanSupply(&C(kUs))) << "beside a supplied province";
    // Province 9 has no borders, so no supplied neighbour can help it.
    Hold(9, kThird, kThird);
    EXPECT_FALSE(P(9).CanSupply(&C(kUs)));
    EXPECT_FALSE(P(0).CanSupply(&C(kUs)));
}

TEST_F(Occupation, EnemyFleetsBeforeTheHarbourBlockadeIt)
{
    Hold(10, kUs, kUs);
    P(10)._pPort = std::make_unique<CQZPort>(1);
    P(10)._pPort->_nSeaProvince = 11;
    P(11)._nTopology = 5;
    CQZNavalUnit& fleet = Fleet(11, kEnemy, 0.5f);
    P(10).UpdateBlockade();
    EXPECT_FALSE(P(10)._bBlockaded) << "below a strength of 1";
    Fleet(11, kThird, 5);
    P(10).UpdateBlockade();
    EXPECT_FALSE(P(10)._bBlockaded) << "a neutral's fleet";
    (*fleet._Divisions.Head())->_vStrength = 1;
    // A strength of exactly 1 is enough.
    P(10).UpdateBlockade();
    EXPECT_TRUE(P(10)._bBlockaded);
    fleet._bRetreating = true;
    P(10).UpdateBlockade();
    EXPECT_FALSE(P(10)._bBlockaded);

    fleet._bRetreating = false;
    P(11)._bShore = true;
    Edge(10, 11);
    // The blockade was lifted just above, so setting it again is a change. With the supply at 0
    // beforehand, the 1 that follows can come from the recount alone: the harbour is its own
    // single source.
    P(10)._nSupply = 0;
    P(11).UpdateAdjacentBlockades();
    EXPECT_TRUE(P(10)._bBlockaded);
    EXPECT_EQ(P(10)._nSupply, 1) << "a harbour whose blockade changed recounts its supply";

    // Raised by hand so that the update has something to clear.
    P(10)._bBlockaded = true;
    P(10).InitController(0);
    P(10).UpdateBlockade();
    EXPECT_FALSE(P(10)._bBlockaded) << "no controller, no blockade";
}

TEST_F(Occupation, TheLeastWarValueCostsByTheYear)
{
    struct Case {
        int year;
        float cost;
    };
    Hold(10, kEnemy, kEnemy);
    // The value stays at its least, 1, throughout, so the cost shows the year's factor by itself:
    // 4/3 up to 1849 and 1 from 1850.
    for (const Case& c :
         {Case{1849, 4.0f / 3}, Case{1850, 1}, Case{1889, 1}, Case{1890, 1}, Case{1900, 1}}) {
        SCOPED_TRACE(c.year);
        gpTimer->_Date = CDate(0, 0, c.year);
        EXPECT_EQ(P(10).GetWarValue(&C(kUs)), 1.0f);
        EXPECT_FLOAT_EQ(P(10).GetPeaceCost(&C(kUs)), c.cost);
    }
    EXPECT_EQ(P(10).GetPeaceCost(nullptr), 0.0f);
}

TEST_F(Occupation, TheWarValueWeighsPopsBuildingsAndLand)
{
    Hold(10, kEnemy, kEnemy);
    // Two of the four pops below share a culture with the country and the two of culture 7 do not.
    C(kUs)._pCulture->Add(5);
    C(kUs)._pCulture->Add(6);
    for (int culture : {5, 6, 7, 7}) {
        auto* pop = new CPop(WF_FARMERS);
        pop->_nCulture = culture;
        P(10).AddPop(pop);
    }
    P(10)._nLandFortressLevel = 2;
    P(10)._nRailroadLevel = 2;
    P(10)._nResourceAmount = 20;
    P(10)._nLifeSustainability = 70;
    // (1 + 0.75 + 0.5 + 0.5 + 1 + 1 + 1) x 70 / 35 = 11.5, halved outside the national land.
    EXPECT_FLOAT_EQ(P(10).GetWarValue(&C(kUs)), 5.75f);
    // The sum in brackets is 5.75, doubled by 70 / 35 to 11.5. Halving brings it back to 5.75, so
    // it takes this second check, on national land, to show the doubling.
    C(kUs)._NationalProvinces.Append(10);
    EXPECT_FLOAT_EQ(P(10).GetWarValue(&C(kUs)), 11.5f);
}

TEST_F(Occupation, CountsAndValuesOfTheUnitsAround)
{
    Hold(10, kUs, kUs);
    Hold(11, kEnemy, kEnemy);
    Hold(12, kEnemy, kEnemy);
    Edge(10, 11);
    Edge(10, 12);
    P(11)._nLandFortressLevel = 5;
    P(12)._nLandFortressLevel = 3;
    EXPECT_EQ(P(10).GetAdjacentFortValue(kUs), 2);

    Army(10, kEnemy, {1, 1});
    Army(10, kUs, {1});
    Army(10, kThird, {1, 1, 1});
    // Starting at -1 shows that the call writes all three results.
    int enemy = -1, neutral = -1, friendly = -1;
    P(10).GetTroopStrength(C(kUs), enemy, neutral, friendly);
    EXPECT_EQ(enemy, 2);
    EXPECT_EQ(neutral, 3);
    EXPECT_EQ(friendly, 1);
    EXPECT_TRUE(P(10).HasEnemyUnits(kUs));
    // Armies of both warring countries stand here, but country 3 is at war with neither.
    EXPECT_FALSE(P(10).HasEnemyUnits(kThird));

    // Two neighbours under another controller: 1 + 1 each (forts add 0.1 and 0.06).
    P(10).DetemineStrategicValue();
    // The forts' 0.16 leaves no trace in the result.
    EXPECT_EQ(P(10)._nStrategicValue, 5) << "a lonely province: 2 / 2 + 2, then + 1 twice";
    // The same topology as the harbour's sea province above; it gives a value of 0 even with an
    // owner.
    P(13)._nTopology = 5;
    P(13).SetOwner(kUs);
    P(13).DetemineStrategicValue();
    EXPECT_EQ(P(13)._nStrategicValue, 0);
}

TEST_F(Occupation, ACrushedRebellionCalmsItsPopsMostAndOthersALittle)
{
    const DynamicID force(CQZID(77, 1));
    struct Case {
        bool rebel;
        float militancy, consciousness;
        float militancyAfter, consciousnessAfter;
    };
    // The rebel loses 1 of consciousness, and its militancy of 0.5 stops at 0. The others lose
    // 0.25 from values such as 5.5, 8 and 10, while 4 and 5 stay as they are.
    const std::vector<Case> cases = {{true, 0.5f, 8, 0, 7},
                                     {false, 8, 4, 7.75f, 4},
                                     {false, 5, 5.5f, 5, 5.25f},
                                     {false, 10, 10, 9.75f, 9.75f}};
    for (const Case& c : cases) {
        auto* pop = new CPop(WF_FARMERS);
        pop->_vMilitancy = c.militancy;
        pop->_vConsciousness = c.consciousness;
        if (c.rebel)
            pop->_Rebel = force;
        P(10).AddPop(pop);
    }
    P(10).RebellionCrushed(force);
    // The index pairs pops with cases, which relies on the province keeping them in the order
    // added and holding no others.
    size_t i = 0;
    for (const CPop* pop : P(10)._Pops) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pop->_vMilitancy, cases[i].militancyAfter);
        EXPECT_FLOAT_EQ(pop->_vConsciousness, cases[i].consciousnessAfter);
        EXPECT_EQ(pop->_Rebel, NOID);
        ++i;
    }
}

TEST_F(Occupation, ProductionEfficiencyFollowsInfrastructureAndCorruption)
{
    EXPECT_EQ(P(10).GetProductionEfficiency(), 0.0f) << "no owner";
    Hold(10, kUs, kUs);
    P(10)._nRailroadLevel = 2;
    EXPECT_FLOAT_EQ(P(10).GetProductionEfficiency(), 0.6f) << "no area: its own infrastructure";
    P(10)._nCorruption = 53;
    EXPECT_FLOAT_EQ(P(10).GetProductionEfficiency(), 0.55f);
    // A negative level drives the result under 0 to reach the lower bound.
    P(10)._nRailroadLevel = -5;
    EXPECT_EQ(P(10).GetProductionEfficiency(), 0.0f) << "never below 0";
}

} // namespace
