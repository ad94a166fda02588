/*
 * Runs the colonial warfare minister against small worlds drawn as strings, with a letter or sign
 * for each province. A test lays out claims, forts and wars, hands armies over with AssignArmy and
 * calls RefreshClaimLists, which must come before the counts are read or Redeploy is called, since
 * both work from the lists. It then checks who commands each army: the minister, the king or a
 * transport plan. The wanted number of divisions links the steps, because a negative one makes
 * idle armies surplus and they go back to the king.
 */
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_transport_plan.h"
#include "ai/ministers_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ai_test;

class ColonialWarfareTest : public MinistersWorld {
protected:
    CAIColonialWarfareMinister& Minister() { return *King().GetColonialWarfareMinister(); }
    // An unowned province claimed by the country, with that claim building.
    void Claim(int province, CQZCountryID claimant, int building = 0)
    {
        P(province).SetOwner(0);
        P(province).InitController(0);
        P(province).SetClaimant(claimant);
        // The building decides what the claim is worth: the tests count 3 as a fort, while 1 is a
        // coaling station that adds nothing to the fort count.
        P(province)._nClaimBuilding = building;
    }
    // Looked up afresh by the unit's agent id on each call, because Redeploy can hand the army to
    // another agent.
    static CAIAgent* AgentOf(const CQZUnit& unit) { return CAIAgent::GetAgent(unit._AgentID); }
};

TEST_F(ColonialWarfareTest, WithoutFortsEveryIdleArmyGoesToTheKing)
{
    Build("....");
    ai_->Init();
    CQZLandUnit& first = Make<CQZLandUnit>(1, 1);
    CQZLandUnit& second = Make<CQZLandUnit>(2, 2);
    CQZLandUnit& moving = Make<CQZLandUnit>(3, 1);
    // A path still to walk is what keeps this army from being idle; it stands in province 3 like
    // any other.
    moving._Path.Append(4);
    for (CQZLandUnit* army : {&first, &second, &moving})
        Minister().AssignArmy(*army);
    Minister().RefreshClaimLists();
    EXPECT_EQ(Minister().GetFortCount(), 0);
    // No forts less 1 + 2 + 1 divisions gives -4, so the moving army counts here although it
    // cannot be given up.
    EXPECT_EQ(Minister().GetWantedNrOfDivs(), -4);
    Minister().Redeploy();
    EXPECT_EQ(AgentOf(first), &King());
    EXPECT_EQ(AgentOf(second), &King());
    EXPECT_EQ(AgentOf(moving), &Minister()) << "a moving army is not idle";
}

// The want starts as forts less divisions, and each civilised enemy in a colonial war turns w into
// 2w + 1. One fort and no army with two such enemies gives 1, then 3, then 7, which is 4 * 1 + 3;
// two surplus divisions give -2, -3, -5. A primitive enemy is skipped, and a full war or our own
// primitive state leaves w alone.
TEST_F(ColonialWarfareTest, AColonialWarDoublesTheWantForEachCivilisedEnemy)
{
    enum class Kind {
        kNone,
        kColonialTwo,
        kColonialOnePrimitive,
        kFull,
        kColonialWePrimitive
    };
    struct Case {
        int forts;
        int divisions;
        Kind war;
        int wanted;
    };
    const Case cases[] = {
        {1, 0, Kind::kNone, 1},
        {1, 0, Kind::kColonialTwo, 4 * 1 + 3},
        {1, 0, Kind::kColonialOnePrimitive, 2 * 1 + 1},
        {1, 0, Kind::kFull, 1},
        {1, 0, Kind::kColonialWePrimitive, 1},
        {0, 2, Kind::kNone, -2},
        {0, 2, Kind::kColonialTwo, 4 * -2 + 3},
        {2, 1, Kind::kColonialTwo, 4 * 1 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.forts << " " << c.divisions << " " << static_cast<int>(c.war));
        // Every case needs a world without the claims, armies and wars of the case before it;
        // gtest itself only sets up and tears down once around the whole loop.
        TearDown();
        SetUp();
        Build(".oooo");
        // Province 1 stays ours for the army to stand on, so the forts start at 2.
        for (int i = 0; i < c.forts; ++i)
            Claim(2 + i, kUs, 3);
        ai_->Init();
        if (c.divisions > 0)
            Minister().AssignArmy(Make<CQZLandUnit>(1, c.divisions));
        switch (c.war) {
        case Kind::kNone:
            break;
        case Kind::kColonialTwo:
            War(*ai_, *them_, false);
            War(*ai_, *third_, false);
            break;
        case Kind::kColonialOnePrimitive:
            War(*ai_, *them_, false);
            War(*ai_, *third_, false);
            third_->_bPrimitive = true;
            break;
        case Kind::kFull:
            War(*ai_, *them_, true);
            War(*ai_, *third_, false);
            break;
        case Kind::kColonialWePrimitive:
            War(*ai_, *them_, false);
            War(*ai_, *third_, false);
            ai_->_bPrimitive = true;
            break;
        }
        Minister().RefreshClaimLists();
        EXPECT_EQ(Minister().GetFortCount(), c.forts);
        EXPECT_EQ(Minister().GetWantedNrOfDivs(), c.wanted);
    }
}

TEST_F(ColonialWarfareTest, EnemyClaimsAreContestedByTheNearestArmyThatCanWalkThere)
{
    // A fort of ours at 1, held by an army without divisions; an enemy's claims at 3 and 5, a
    // neutral's at 4.
    Build("..ooo");
    Claim(1, kUs, 3);
    Claim(3, kThem);
    Claim(5, kThem);
    Claim(4, kThird);
    War(*ai_, *them_, false);
    ai_->Init();
    // Without divisions the guard holds the fort but takes nothing off the want: 1 fort less 1
    // division is 0, and one enemy makes that 1.
    CQZLandUnit& guard = Make<CQZLandUnit>(1, 0);
    CQZLandUnit& army = Make<CQZLandUnit>(2, 1);
    Minister().AssignArmy(guard);
    Minister().AssignArmy(army);
    Minister().RefreshClaimLists();
    EXPECT_EQ(Minister().GetEnemyClaims().GetSize(), 2);
    EXPECT_EQ(Minister().GetOwnClaims().GetSize(), 1);
    // The colonial war doubles the want: the army is no surplus.
    ASSERT_EQ(Minister().GetWantedNrOfDivs(), 1);
    Minister().Redeploy();
    // Both 3 and 5 are open to the army at 2; 3 is next door and wins.
    EXPECT_EQ(army._nTaskProv, 3);
    EXPECT_EQ(AgentOf(army), &Minister());
}

TEST_F(ColonialWarfareTest, AFortReinforcedByShipGetsNoSecondArmyUntilTheTransportEnds)
{
    // Our land 1, the sea 2, our claims 3 (a coaling station's port), 4 (a fort) and 5 (a fort
    // held already), 6 claimed by them.
    Build(".~oooo");
    Claim(3, kUs, 1);
    Claim(4, kUs, 3);
    Claim(5, kUs, 3);
    Claim(6, kThem);
    Port(1, 2);
    Port(3, 2);
    ai_->Init();
    Make<CQZNavalUnit>(2, 1, 4);
    CQZLandUnit& guard = Make<CQZLandUnit>(5, 1);
    CQZLandUnit& shipped = Make<CQZLandUnit>(1, 1);
    Minister().AssignArmy(guard);
    Minister().AssignArmy(shipped);
    // Collects the plans anew on each call, since Redeploy and Cancel change them. The plan type
    // is checked before the cast, and plans that have ended are left out.
    auto transports = [this] {
        std::vector<CAITransportPlan*> plans;
        for (CAIAgent* agent : Minister().GetSubAgents())
            if (agent->GetPlan() != nullptr && agent->GetPlan()->GetPlanType() == 6 &&
                agent->IsRunning())
                plans.push_back(static_cast<CAITransportPlan*>(agent));
        return plans;
    };
    Minister().RefreshClaimLists();
    // Two forts, at 4 and 5, less two divisions: nobody is surplus, so an army that leaves the
    // minister here does so for a transport.
    ASSERT_EQ(Minister().GetWantedNrOfDivs(), 0);
    Minister().Redeploy();
    ASSERT_EQ(transports().size(), 1u) << "the fort is out of reach on foot: the army sails";
    ASSERT_EQ(Minister().GetTransportAssignments().size(), 1u);
    EXPECT_EQ(Minister().GetTransportAssignments()[0]._nProvince, 4);
    EXPECT_EQ(Minister().GetArmiesInTransit(), (std::vector<DynamicID>{shipped.GetID()}));

    CQZLandUnit& next = Make<CQZLandUnit>(1, 1);
    Minister().AssignArmy(next);
    // The fort at 4 is still empty, and only the recorded assignment keeps the second army at
    // home.
    Minister().Redeploy();
    EXPECT_EQ(transports().size(), 1u) << "no second army while the first is at sea";
    EXPECT_EQ(AgentOf(next), &Minister());

    // Cancelling must clear both the assignment and the army in transit at once, before any
    // further Redeploy, or the fort would stay reserved.
    transports()[0]->Cancel();
    EXPECT_TRUE(Minister().GetTransportAssignments().empty());
    EXPECT_TRUE(Minister().GetArmiesInTransit().empty());
    Minister().Redeploy();
    ASSERT_EQ(transports().size(), 1u) << "the transport ended: the fort may have another";
    EXPECT_EQ(AgentOf(next), transports()[0]);
    // Runs what the plans have queued while the world they refer to still exists.
    gEventScheduler.ProcessAll();
}

} // namespace
