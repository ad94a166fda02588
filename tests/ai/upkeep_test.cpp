/*
 * Checks the upkeep of a computer country's armies: when it mobilises, how it shares divisions
 * between garrison and fronts, how finished divisions get from the pool into armies, and how
 * armies are lent, recalled or handed over. A case builds a row of provinces from a string,
 * numbered from 1, where a dot is ours and a dash the player's, then sets wars and armies, calls
 * one of the king's methods or runs days, and reads where the divisions ended up. Tests that loop
 * over cases call TearDown and SetUp by hand after each one, so that no army, plan or war carries
 * over and the framework's own TearDown finds a fresh world.
 */
#include "ai/ai_redeploy_plan.h"
#include "ai/garrison_world.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "world/investment_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace ai_test;

constexpr CQZCountryID kComputer = 4;
constexpr int kShip = 23;

// Adds a second computer country to the garrison world, because the king judges a computer
// neighbour by its score and a player by other rules.
class UpkeepTest : public GarrisonWorld {
protected:
    void SetUp() override
    {
        // The base builds the world first; only then does the new country take its place in the
        // global table and get its relations, which the tests write to directly.
        GarrisonWorld::SetUp();
        computer_ = new CQZAI(kComputer);
        CQZCountry::_pCountry[kComputer] = computer_;
        computer_->_pDiplomacy->Init();
    }
    void TearDown() override
    {
        // The base is torn down while the country still exists, so anything it reaches through the
        // table is valid. The table entry is cleared last, so no dead pointer stays for the next
        // test.
        GarrisonWorld::TearDown();
        delete computer_;
        CQZCountry::_pCountry[kComputer] = nullptr;
    }

    // A land unit of the other country with that many divisions.
    CQZLandUnit& Theirs(CQZCountry& owner, int province, int divisions)
    {
        // Army makes the unit for us, so it then changes sides by hand: out of our list, new owner
        // and controller, into the other list. With any of these left out, the unit would count
        // for two countries or for the wrong one.
        CQZLandUnit& unit = Army(province, divisions);
        ai_->_UnitList.Remove(&unit);
        unit._nOwner = owner.GetNumber();
        unit._nController = owner.GetNumber();
        owner._UnitList.Append(&unit);
        return unit;
    }

    CQZAI* computer_ = nullptr;
};

TEST_F(UpkeepTest, MobilisationFollowsTheNeighboursAndTheStrengthAtWar)
{
    enum class Fight {
        kNone,
        kColonial,
        kFull
    };
    // Each case is one neighbour. The score limit is 0.75 x 10 = 7.5, which is still too little,
    // while 8.0 is enough, but only in a full war.
    struct Case {
        bool computer; // the neighbour is a computer country
        float score;   // its land score against our 10
        Fight war;
        int theirDivisions;
        int mobilization; // the neighbour's
        bool mobilizes;
    };
    const Case cases[] = {
        {true, 7.5f, Fight::kFull, 0, 0, false}, // at most 0.75 of ours
        {true, 8.0f, Fight::kFull, 0, 0, true},
        {true, 8.0f, Fight::kColonial, 0, 0, false},
        {false, 1.0f, Fight::kFull, 0, 0, true}, // a player's, whatever its score
        {false, 1.0f, Fight::kNone, 0, 0, false},
        {false, 1.0f, Fight::kNone, 0, -1, true}, // a player who mobilised
        {true, 7.5f, Fight::kFull, 6, 0, true},   // 4 x 4 below 3 x 6
        {true, 7.5f, Fight::kFull, 5, 0, false},
    };
    for (const Case& c : cases) {
        Build("....-");
        CQZCountry& other = c.computer ? static_cast<CQZCountry&>(*computer_) : *them_;
        if (c.computer) {
            // Build gave province 5 to the player; for a computer neighbour both its owner and its
            // controller have to change.
            P(5).SetOwner(kComputer);
            P(5).InitController(kComputer);
        }
        // Our strength is four divisions in every case. Against six, 4 x 4 = 16 is below 3 x 6 =
        // 18 and the king mobilises; against five, 16 is not below 15 and he does not.
        Army(1, 4);
        if (c.theirDivisions > 0)
            Theirs(other, 5, c.theirDivisions);
        if (c.war == Fight::kFull)
            FullWar(*ai_, other);
        else if (c.war == Fight::kColonial)
            War(*ai_, other, false);
        ai_->Init();
        // Set after Init, so that these numbers, and not any that Init works out, are what
        // CheckMobilization reads.
        ai_->_nMobilization = 1;
        ai_->_vLandScore = 10.0f;
        other._vLandScore = c.score;
        other._nMobilization = c.mobilization;
        other._bNeighbour[kUs] = 1;
        // Cleared so that the count below holds only what CheckMobilization itself orders.
        Investments().clear();
        King().CheckMobilization();
        EXPECT_EQ(InvestmentsOf(362).size(), c.mobilizes ? 1u : 0u)
            << c.computer << " " << c.score << " " << c.theirDivisions;
        TearDown();
        SetUp();
    }
}

// Gives the sharing tests a single area with a garrison and a front of chosen strength.
class BalanceTest : public UpkeepTest {
protected:
    // Our area 1 to 5 at full war with the player beyond province 6; the front holds 5.
    CFront& World(int garrisonDivisions, int frontDivisions)
    {
        Build(".....-");
        ai_->_nCapital = 1;
        FullWar(*ai_, *them_);
        ai_->Init();
        // A strength of zero makes no army at all, rather than an empty one.
        if (garrisonDivisions > 0)
            Garrison().AssignArmy(Army(2, garrisonDivisions));
        CFront& front = MakeFront({5});
        if (frontDivisions > 0)
            front.AssignArmy(Army(5, frontDivisions));
        return front;
    }
};

TEST_F(BalanceTest, AGarrisonAtItsLargestShareGivesTheFrontsNothing)
{
    // The share is the garrison's part of both together: 4 of 20 is exactly the limit of 0.2. For
    // 40 of 56 it is about 0.714, and 0.514 x 40 = 20.57 is cut to 20.
    struct Case {
        int garrison, front;
        int given;
    };
    // g = 0.2 leaves nothing; 40 of 56 leave trunc((40/56 - 0.2) x 40) = 20.
    for (const Case c : {Case{4, 16, 0}, Case{40, 16, 20}}) {
        CFront& front = World(c.garrison, c.front);
        King().BalanceArmies();
        EXPECT_EQ(HeldBy(front), c.front + c.given) << c.garrison;
        // Checking both holders shows that divisions were moved, not lost or made.
        EXPECT_EQ(HeldBy(Garrison()), c.garrison - c.given) << c.garrison;
        TearDown();
        SetUp();
    }
}

TEST_F(BalanceTest, BadRatiosOfTheAIFilesAndEmptyAreasLeaveTheSharingSound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float frontRatio, maxGarrison, minGarrison;
        int garrison, front;
        int given;
    };
    // The first row has sound ratios; NaN, negative and infinite ones must lead to the same 20
    // divisions. NaN is the awkward one, as it fails every comparison and slips through a simple
    // range check.
    const Case cases[] = {
        {4.0f, 0.2f, 0.1f, 40, 16, 20},    {nan, nan, nan, 40, 16, 20},
        {-1.0f, -1.0f, -1.0f, 40, 16, 20}, {inf, inf, inf, 40, 16, 20},
        {4.0f, 0.2f, 0.1f, 0, 0, 0}, // nothing in the area: nothing to share
        {nan, nan, nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The ratios are set before World, so they are in place for Init as well as for the
        // sharing.
        Prefs()._vMaxFrontRatio = c.frontRatio;
        Prefs()._vMaxGarrisonProp = c.maxGarrison;
        Prefs()._vMinGarrisonProp = c.minGarrison;
        CFront& front = World(c.garrison, c.front);
        // With no divisions the share would be 0 / 0. The count of units shows that the king does
        // not answer this by making an army.
        const int units = ai_->_UnitList.GetSize();
        King().BalanceArmies();
        EXPECT_EQ(HeldBy(front), c.front + c.given) << c.frontRatio << " " << c.garrison;
        if (c.garrison + c.front == 0)
            EXPECT_EQ(ai_->_UnitList.GetSize(), units) << "no army is made";
        TearDown();
        SetUp();
    }
}

// Divisions finished as the game finishes them: the armament minister hands the finished
// developments to the host's investment server, whose deploy-to-pool puts each division in the
// pool at the capital.
class PoolTest : public BalanceTest {
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        // The global is a plain pointer, so the old server is deleted before it is replaced by one
        // that really carries out the deploy-to-pool.
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = new CQZInvestmentServer;
    }

    // Developments of the types from the home province, finished and sent to the pool.
    std::vector<DynamicID> Finish(const std::vector<int>& types, int home)
    {
        // A development needs a model of its type, so one is made only where none exists; asking
        // for the same type twice makes one model.
        for (int type : types)
            if (ai_->FindTemplate(static_cast<TARQDivisionType>(type), 0) == nullptr)
                Model(type);
        for (int type : types)
            AddDevelopment(type, 0, home);
        // The developments have no days left, so this call already sends them to the pool.
        Armament().ActOnPlans();
        std::vector<DynamicID> ids;
        // Hands out IDs, not pointers, because a division may be deleted later in a test. They
        // come in the pool's order, which the tests take to be the order of the types asked for.
        for (const auto& division : ai_->_Divisions)
            ids.push_back(division->GetID());
        return ids;
    }

    // The king's redeploy plans still running.
    int RedeployPlans()
    {
        int running = 0;
        // The king has sub-agents of other kinds, which the cast skips. An ended plan may still be
        // in the list, so only running ones count.
        for (CAIAgent* agent : King().GetSubAgents())
            if (auto* plan = dynamic_cast<CAIRedeployPlan*>(agent); plan != nullptr)
                running += plan->IsRunning() ? 1 : 0;
        return running;
    }

    static CDivision* Division(const DynamicID& id)
    {
        // Gives null once the division no longer exists, which the tests use to tell that it was
        // disbanded.
        return dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
    }

    // Days, up to the limit, until the division stands in an army held by an agent other than
    // the king; the days taken, or -1.
    int DaysUntilHeld(const DynamicID& id, int limit)
    {
        // The division is looked up again each day, since it can change hands or vanish meanwhile.
        // An army still held by the king does not count as delivered.
        for (int day = 1; day <= limit; ++day) {
            RunDays(1);
            const CDivision* division = Division(id);
            if (division != nullptr && division->_pUnit != nullptr) {
                const CAIAgent* holder = AgentOf(*division->_pUnit);
                if (holder != nullptr && holder != &King())
                    return day;
            }
        }
        return -1;
    }
};

TEST_F(PoolTest, FinishedDivisionsWaitAtTheCapitalAndJoinTheArmyStandingThere)
{
    // One garrison army stands at 2. The next lines put another at 1, the capital, and that is the
    // one expected to grow.
    World(1, 0);
    CQZLandUnit& near = Army(1, 1);
    Garrison().AssignArmy(near);
    // A ship too, which finds no harbour: the armament minister's, not the king's.
    const std::vector<DynamicID> finished = Finish({DIV_INFANTRY, DIV_INFANTRY, kShip}, 3);
    ASSERT_EQ(finished.size(), 3u);
    for (const DynamicID& id : finished)
        EXPECT_EQ(Division(id)->_nLocation, 1) << "bound for the capital";
    // On their way they are no pool to gather, only divisions arriving.
    King().BalanceArmies();
    EXPECT_EQ(ai_->_Divisions.size(), 3u);
    // Three divisions are on their way but two plans start: the ship gets none from the king. The
    // second tick must find the running plans and add no more.
    King().NotifyTick(0);
    EXPECT_EQ(RedeployPlans(), 2);
    King().NotifyTick(0);
    EXPECT_EQ(RedeployPlans(), 2) << "one plan a division";
    RunDays(4);
    // One division of its own and the two that joined. The ship stays behind as the pool's last
    // entry.
    EXPECT_EQ(near.GetUnitSize(), 3);
    ASSERT_EQ(ai_->_Divisions.size(), 1u);
    EXPECT_EQ(ai_->_Divisions.front()->GetID(), finished[2]);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Division(finished[i])->_pUnit, &near);
    EXPECT_EQ(AgentOf(near), &Garrison());
}

TEST_F(PoolTest, ADivisionWhoseCapitalWasLostGathersInTheGarrisonArmyNearestTheCapital)
{
    World(1, 0);
    CQZLandUnit& near = Army(1, 1);
    Garrison().AssignArmy(near);
    const std::vector<DynamicID> finished = Finish({DIV_INFANTRY, DIV_INFANTRY}, 3);
    ASSERT_EQ(finished.size(), 2u);
    // The plans have to be running before the capital is lost, since the test is about divisions
    // already on their way there.
    King().NotifyTick(0);
    P(1).InitController(kThem);
    RunDays(4);
    for (const DynamicID& id : finished)
        EXPECT_EQ(Division(id)->_nLocation, 0) << "nowhere to go";
    P(1).InitController(kUs);
    // With the capital ours again, the sharing gathers the stranded divisions at once, without
    // waiting for a plan. Garrison armies stand at 1 and 2; the one in the capital is nearest and
    // goes from 1 to 3.
    King().BalanceArmies();
    EXPECT_EQ(near.GetUnitSize(), 3);
    EXPECT_TRUE(ai_->_Divisions.empty());
}

TEST_F(PoolTest, AFinishedDivisionReachesTheMapHeldByTheGarrisonOrTheFront)
{
    struct Case {
        bool war; // with the player beyond 6: 5 is on the front
        int capital;
    };
    // At peace the capital lies inland and the garrison should end up with the division; at war
    // the capital is the front province itself and the front should.
    for (const Case c : {Case{false, 1}, Case{true, 5}}) {
        Build(".....-");
        ai_->_nCapital = c.capital;
        if (c.war)
            FullWar(*ai_, *them_);
        ai_->Init();
        if (c.war)
            MakeFront({5});
        // Finished on the third day: the armament minister's own tick sends it to the pool.
        Model(DIV_INFANTRY);
        AddDevelopment(DIV_INFANTRY, 3, 3);
        DynamicID id = NOID;
        // Stops on the first day the pool holds a division. If 40 days bring none, the ID stays
        // NOID and the assertion below ends the test.
        for (int day = 0; day < 40 && id == NOID; ++day) {
            RunDays(1);
            if (!ai_->_Divisions.empty())
                id = ai_->_Divisions.front()->GetID();
        }
        ASSERT_FALSE(id == NOID) << c.war;
        EXPECT_EQ(Division(id)->_nLocation, c.capital);
        // Asserted, not merely expected, because the lines after it follow the division to its
        // army without checking for null.
        ASSERT_GT(DaysUntilHeld(id, 120), 0) << c.war;
        const CDivision& division = *Division(id);
        EXPECT_FALSE(ai_->IsInPool(&division));
        EXPECT_EQ(division._pUnit->_nLocation, c.capital);
        // The fronts are redrawn meanwhile: whichever holds the capital now.
        const CAIAgent* holder = AgentOf(*division._pUnit);
        if (c.war) {
            EXPECT_TRUE(holder->IsFront() && holder == P(5)._pFront);
        } else {
            EXPECT_EQ(holder, &Garrison());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PoolTest, APlanLeavesAloneTheDivisionThatLeftThePoolByAnotherRoad)
{
    enum class Road {
        kDisbanded,
        kPlacedByHand,
        kGivenAway,
        kSentElsewhere,
    };
    for (const Road road :
         {Road::kDisbanded, Road::kPlacedByHand, Road::kGivenAway, Road::kSentElsewhere}) {
        // No garrison or front army exists, only the one at 3, so an army made by a mistaken plan
        // would show in the count of units.
        World(0, 0);
        CQZLandUnit& elsewhere = Army(3, 1);
        const DynamicID id = Finish({DIV_INFANTRY}, 3).front();
        // The plan is started first and the division taken from it afterwards, so the plan wakes
        // to find its division changed.
        King().NotifyTick(0);
        CDivision* division = Division(id);
        switch (road) {
        case Road::kDisbanded:
            ai_->KillDivision(division, true);
            break;
        case Road::kPlacedByHand:
            ai_->AddDivision(&elsewhere, division);
            break;
        case Road::kGivenAway: // as a civil war splits the pool
            ProcessGlobalEvent(
                new CQZTransferDivisionEvent(CQZEVT_TRANSFER_DIVISION, ai_->GetID(), id, kThird));
            break;
        case Road::kSentElsewhere: // placed by hand and taken out again where it stood
            // Ends up in our pool again, but at 3 and not at the capital. Being in the pool is
            // therefore not enough for the old plan to go on: the place must match too.
            ai_->AddDivision(&elsewhere, division);
            ai_->RemoveDivision(division);
            break;
        }
        // Counted after the change and before the days run, so only an army made by the plan could
        // alter it.
        const int units = ai_->_UnitList.GetSize();
        RunDays(4);
        EXPECT_EQ(ai_->_UnitList.GetSize(), units) << int(road) << ": no army is made";
        EXPECT_EQ(RedeployPlans(), 0) << int(road) << ": the plan has ended";
        // Looked up anew, as the earlier pointer is dead once the division has been disbanded.
        division = Division(id);
        switch (road) {
        case Road::kDisbanded:
            EXPECT_EQ(division, nullptr);
            break;
        case Road::kPlacedByHand:
            EXPECT_EQ(division->_pUnit, &elsewhere);
            break;
        case Road::kGivenAway:
            EXPECT_TRUE(third_->IsInPool(division));
            EXPECT_EQ(division->_nLocation, 1);
            break;
        case Road::kSentElsewhere:
            EXPECT_TRUE(ai_->IsInPool(division));
            EXPECT_EQ(division->_nLocation, 3);
            // The next upkeep gives it a plan for its new place.
            King().NotifyTick(0);
            RunDays(4);
            ASSERT_NE(division->_pUnit, nullptr);
            EXPECT_EQ(division->_pUnit->_nLocation, 3);
            break;
        }
        TearDown();
        SetUp();
    }
}

class DivisionRequestTest : public UpkeepTest {};

TEST_F(DivisionRequestTest, RequestDivisionsNeverBringsMoreThanAsked)
{
    struct Case {
        int asked;
        int brought;
    };
    // Armies come whole, and the figures fit taking those nearest to 6 first, with strengths 2, 2
    // and 3. For 3 asked, the first 2 leave room for one more division, which no army fits, so 2
    // come; for 5 it is 2 + 2.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {7, 7}, {9, 7}};
    for (const Case c : cases) {
        Build("......");
        War(*ai_, *third_);
        Army(1, 3);
        Army(2, 2);
        Army(3, 2);
        ai_->Init();
        TestPlan& caller = MakePlan(1.0f);
        EXPECT_EQ(King().RequestDivisions(c.asked, &caller, 6), c.brought) << c.asked;
        // The number returned must be what the caller really holds, and each army it received must
        // be marching to the province asked for.
        EXPECT_EQ(HeldBy(caller), c.brought) << c.asked;
        for (const CQZUnit* army : caller.armies)
            EXPECT_EQ(army->GetFinalDestination(), 6) << c.asked;
        TearDown();
        SetUp();
    }
}

TEST_F(DivisionRequestTest, ArmiesAbroadGoHomeToTheBestProvinceOfTheList)
{
    // Our 1 2, the player's 3 where the army stands, our 4 to 7, a third country's 8.
    struct Case {
        bool war;    // with the third country: 7 is a border province
        int blocker; // an enemy army there bars the way through, 0 for none
        int home;
    };
    const Case cases[] = {
        {false, 0, 2}, // 2 and 4 at one step: the earlier of the list
        {true, 0, 7},  // four steps, but the border's bonus
        {true, 5, 2},  // 7 out of reach keeps its bonus and loses the path's
    };
    for (const Case& c : cases) {
        Build("..-....-");
        // Build made 8 the player's; it goes to the third country, so that a war with that country
        // turns 7 into a border province.
        P(8).SetOwner(kThird);
        P(8).InitController(kThird);
        CQZLandUnit& army = Army(3, 2);
        ai_->Init();
        if (c.war)
            War(*ai_, *third_);
        // The enemy stands in our 5, which closes the way over 4, 5 and 6 to 7, while 2 and 4 stay
        // one step away.
        if (c.blocker != 0)
            Theirs(*third_, c.blocker, 1);
        King().RetrieveArmies();
        EXPECT_EQ(army.GetFinalDestination(), c.home) << c.war << " " << c.blocker;
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

using namespace ai_test;

// Two armies leave the same province, one through the province about to be lost and one stopping
// short of it, so the test shows that only the first is halted.
TEST_F(UpkeepTest, AProvinceLostStopsTheGarrisonArmiesMarchingThroughIt)
{
    Build("....-");
    CQZLandUnit& through = Army(1, 1);
    CQZLandUnit& short_of = Army(1, 1);
    ai_->Init();
    Garrison().MoveUnit(through, P(4), 0);
    Garrison().MoveUnit(short_of, P(2), 0);
    // Orders take effect when the queued events are processed. The assertion then makes sure a
    // path exists, as an empty one would make the later check prove nothing.
    gEventScheduler.ProcessAll();
    ASSERT_EQ(through.GetFinalDestination(), 4);
    P(3).InitController(kThem);
    // The king is told directly, so the test does not depend on the router or on a subscription.
    King().NotifyProvinceControllerChanged(*ai_, P(3));
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(through._Path.IsEmpty());
    EXPECT_EQ(short_of.GetFinalDestination(), 2) << "its way does not pass there";
}

TEST_F(UpkeepTest, AnArmyInAnAlliedComputersWarZoneIsHandedOverInPartsOfTwo)
{
    Build("..--");
    std::vector<CQZLandArea*> theirs;
    // Splits the player's two provinces: 3 goes to the allied computer country and 4 to its enemy.
    // Each gets a land area of its own, because the war zone lies where two areas meet.
    for (auto [province, owner] : {std::pair{3, kComputer}, std::pair{4, kThird}}) {
        P(province).SetOwner(owner);
        P(province).InitController(owner);
        auto* area = new CQZLandArea;
        areas_.push_back(area);
        area->_Provinces.Append(&P(province));
        P(province)._pOwnerArea = area;
        theirs.push_back(area);
    }
    // The areas were made by hand, so they must be linked by hand too; here the ally's area learns
    // of the enemy's.
    theirs[0]->_Neighbors.push_back({theirs[1], 1});
    War(*computer_, *third_);
    // Each country keeps its own relations, so the alliance is entered on both sides.
    ai_->_pDiplomacy->_Relations[kComputer]._bAllied = true;
    computer_->_pDiplomacy->_Relations[kUs]._bAllied = true;
    CQZLandUnit& army = Army(3, 5);
    ai_->Init();
    King().RetrieveArmies();
    std::vector<int> sizes;
    // Read from the province, as the new armies are known to the test only through it.
    for (const CQZUnit* unit : P(3)._Units)
        sizes.push_back(unit->GetUnitSize());
    std::sort(sizes.begin(), sizes.end());
    // Five divisions in parts of at most two make 2, 2 and 1. The old army keeps two, and the
    // other three are dealt in turn to two new armies, which gives 2 and 1. The sizes are sorted
    // because the order of units in the province does not matter.
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(army.GetUnitSize(), 2) << "the new armies take one division at a time";
}

} // namespace
