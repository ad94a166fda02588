/*
 * Checks how divisions fire, take losses and suffer attrition. Shots are made repeatable by
 * searching for a seed whose first draws are the wanted ones, and what they do piles up as pending
 * loss on the target. TakeLosses turns pending loss into a queued event, and the division's Update
 * applies that event, booking it to the owner's manpower and war exhaustion, to a pop and to the
 * war with the enemy. The attrition test sums terms for the province, the unit and its leader. The
 * tests share static tables and global pointers, so they put back what they change before their
 * locals die.
 */
#include "ai/ai.h"
#include "engine/game.h"
#include "engine/global.h"
#include "events/event_catalogue.h"
#include "events/event_classes_military.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "military_world.h"
#include "support/event_world.h"
#include "support/text_keys.h"
#include "world/pop.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

using namespace military_test;
using event_world::CFakeSession;

namespace {

// Fixture for the tests here. The control table is global, so it is filled after the base set-up
// and cleared before the base tear-down, and no test inherits another's computer countries.
class FireTest : public MilitaryTest {
protected:
    // Countries are the players' unless a test makes them the computer's.
    void SetUp() override
    {
        MilitaryTest::SetUp();
        std::fill(std::begin(gCountryControl), std::end(gCountryControl), kControlLocal);
    }
    void TearDown() override
    {
        CQZGlobal::ClearCountryControl();
        MilitaryTest::TearDown();
    }

    // A seed whose first draws answer the test; 0 when none of the first 10,000 does.
    template <class Wanted>
    static unsigned SeedWhere(Wanted wanted)
    {
        // The predicate itself calls rand, so the search leaves the generator past the wanted
        // draws. A test must call srand again with the seed returned before it fires.
        for (unsigned seed = 1; seed < 10000; ++seed) {
            std::srand(seed);
            if (wanted())
                return seed;
        }
        return 0;
    }
};

TEST_F(FireTest, SeededShotsPileUpTheirHits)
{
    // A gun hit from naval level 5 at level 6 with e = 5 and f = 2, no heavy hit: the
    // strength part 2 / 5 truncates to 0, the elan part 5 / 5 is 1.
    const unsigned gun = SeedWhere([] {
        // The draws must come in the order the shot makes them: e from 3 to 9, then f from 1 to 3,
        // then the percentage. The && chain takes the third draw only when the first two match,
        // which does no harm because a failed seed is dropped anyway.
        const int e = std::rand() % 7 + 3;
        const int f = std::rand() % 3 + 1;
        return e == 5 && f == 2 && std::rand() % 100 > 9;
    });
    ASSERT_NE(gun, 0u);
    CNavalDivision battleship;
    battleship._nType = TARQDivisionType(4);
    CNavalDivision target;
    target._nType = TARQDivisionType(7);
    target._vStrength = 100.0f;
    // Rewinds to the start of the sequence found, so the shot sees e = 5, f = 2 and a percentage
    // above 9.
    std::srand(gun);
    battleship.PerformTorpedoOrGun(1, 1.0f, &target, false);
    EXPECT_EQ(target._vPendingStrengthLoss, 0.0f);
    EXPECT_EQ(target._vPendingElanLoss, 0.25f);
    EXPECT_EQ(target._nHits, 0); // no defence: no absorb draw

    // A land shock attack of 0 at factor 1 fires for draws below 4 only.
    struct Case {
        int draw;
        bool fires;
    };
    // Draws 3 and 4 sit on either side of the threshold; 0 and 50 check that the rest of each side
    // behaves the same.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{50, false}}) {
        const unsigned seed = SeedWhere([&] { return std::rand() % 100 == c.draw; });
        ASSERT_NE(seed, 0u);
        CLandDivision shooter;
        shooter._vShockAttack = 0.0f;
        shooter._vFireAttack = 0.0f;
        CLandDivision aim;
        aim._vStrength = 100.0f;
        std::srand(seed);
        shooter.FireAt(1.0f, 1.0f, &aim);
        // Elan loss is taken as the sign that the shot was fired; the draw is printed to tell the
        // cases apart.
        EXPECT_EQ(aim._vPendingElanLoss > 0.0f, c.fires) << c.draw;
    }

    // A defended target absorbs shots with draws up to 79 and counts each.
    const unsigned absorbed = SeedWhere([] { return std::rand() % 100 <= 79; });
    CLandDivision shooter;
    CLandDivision defended;
    defended._vStrength = 100.0f;
    defended._vDefense = 3.0f;
    std::srand(absorbed);
    shooter.PerformShockOrFireHit(1, 1.0f, &defended, false);
    // The absorbed shot leaves its mark in the hit count alone. The battleship's target above,
    // with no defence, took elan loss and kept a count of 0.
    EXPECT_EQ(defended._nHits, 1);
    EXPECT_EQ(defended._vPendingStrengthLoss, 0.0f);
}

// Follows a loss through its stages: pending on the division, queued by the host, applied by
// Update. The second half runs the same event once as host and once as client and wants equal
// results, because each machine applies it for itself.
TEST_F(FireTest, LossesAreTheHostsAndEveryMachineAppliesThemAlike)
{
    EXPECT_EQ(GetEventTypeInfo(CQZEVT_DIVISION_LOSSES)->sender, EventSender::HostOnly);

    CLandDivision division;
    division.Create(DynamicID(4712, 9));
    division._vPendingStrengthLoss = 3.0f;
    {
        // The second argument is the host flag, so this is a client in a network game. TakeLosses
        // must then neither queue anything nor drop the pending loss. The session ends with the
        // block, and the call after it runs outside a network game.
        CFakeSession client(true, false);
        division.TakeLosses(false, 2);
        EXPECT_EQ(division._vPendingStrengthLoss, 3.0f);
        EXPECT_TRUE(gEventScheduler.IsEmpty());
    }
    division._vStrength = 50.0f;
    division.TakeLosses(false, 2);
    // The pending amount is cleared as soon as the event is queued, not when it is applied, so a
    // second call before processing could not queue the same loss again.
    EXPECT_EQ(division._vPendingStrengthLoss, 0.0f);
    ASSERT_EQ(gEventScheduler.GetSize(), 1u);
    EXPECT_EQ(division._vStrength, 50.0f); // applied when the event is processed
    gEventScheduler.ProcessAll();
    // 50 less the 3 that were pending.
    EXPECT_EQ(division._vStrength, 47.0f);

    // What the event may change, on the division, its owner and the pop. The defaulted comparison
    // is exact, with no tolerance, since machines that differ in the last bit would drift apart.
    struct Outcome {
        float strength, elan, exhaustion, manpower, size;
        bool operator==(const Outcome&) const = default;
    };
    // Builds the same small world for either role and hands the event straight to the division,
    // without the scheduler. Only the host flag differs between the two runs.
    auto apply = [&](bool host) {
        CFakeSession session(true, host);
        CQZCountry& owner = Country(1);
        Country(2)._bPrimitive = true;
        owner._pDiplomacy->_bAtWar = true;
        owner._vTotalPopulation = 40.0f;
        CPop pop(kSoldiersWorkforce);
        pop.Create(DynamicID(kPopKind, 77));
        pop._vSize = 0.5f;
        CQZUnit unit;
        unit._nOwner = 1;
        CLandDivision losing;
        losing.SetCountry(&owner);
        losing.Init(gGlobal.FindDivisionTemplate(0, 0));
        losing._pUnit = &unit;
        // 30 strength and 4 elan lost to country 2, with the pop that supplies the soldiers named
        // by its identity.
        CQZDivisionLossesEvent losses(losing.GetID(), 30.0f, 4.0f, pop.GetID(), 2);
        EXPECT_EQ(losing.Update(&losses), kHandled);
        const Outcome outcome{losing._vStrength, losing._vElan, owner._vWarExhaustion,
                              owner._vManpower, pop._vSize};
        // The outcome has been copied, so the countries can go. The next run needs fresh ones, or
        // the first run's exhaustion and manpower would be added to its own.
        countries_.clear();
        CQZCountry::InitCountryArray();
        return outcome;
    };
    const Outcome host = apply(true);
    const Outcome client = apply(false);
    EXPECT_EQ(host, client);
    // Strength counts as a percentage of the template's manpower cost: 30 points are 0.3 of it.
    // Half of that shows up in the owner's manpower, and the pop shrinks by a hundredth of the
    // same half.
    const float manpower = 0.01f * 30.0f * gGlobal.FindDivisionTemplate(0, 0)->_Cost._vManpower;
    EXPECT_FLOAT_EQ(host.manpower, manpower * 0.5f);
    // 0.03 x 30 is 0.9, over a population of 40 gives 0.0225, and the primitive enemy cuts that to
    // a tenth, 0.00225.
    EXPECT_FLOAT_EQ(host.exhaustion, 0.03f * 30.0f / 40.0f / 10.0f); // a primitive enemy
    EXPECT_FLOAT_EQ(host.size, 0.5f - 0.01f * manpower * 0.5f);
}

// Repeats one loss of 40 strength and varies only the difficulty and the owner. Against difficulty
// 2, a human country's pop loses twice as much at 3 and four times as much at 4, while a computer
// country's loses a twentieth at 4.
TEST_F(FireTest, TheGamesDifficultyScalesAHumanCountrysPopLosses)
{
    CQZCountry& human = Country(1);
    CQZAI computer(3);
    // The array now points at a local object, so the entry is set back to null at the end of the
    // test.
    CQZCountry::_pCountry[3] = &computer;
    gCountryControl[3] = kControlComputer;
    auto lost = [&](int difficulty, CQZCountry& owner) {
        CQZGame game;
        game._nDifficulty = difficulty;
        // The global points at this call's game and must be cleared before the lambda returns,
        // when the game is destroyed.
        gpGame = &game;
        CQZUnit unit;
        unit._nOwner = owner.GetNumber();
        CPop pop(kSoldiersWorkforce);
        pop.Create(DynamicID(kPopKind, 5));
        pop._vSize = 0.5f;
        CLandDivision division;
        division.SetCountry(&owner);
        division.Init(gGlobal.FindDivisionTemplate(0, 0));
        division._pUnit = &unit;
        CQZDivisionLossesEvent losses(division.GetID(), 40.0f, 0.0f, pop.GetID(), 2);
        division.Update(&losses);
        gpGame = nullptr;
        return 0.5f - pop._vSize;
    };
    const float normal = lost(2, human);
    // Without this check a loss of zero would satisfy all the ratios below.
    EXPECT_GT(normal, 0.0f);
    EXPECT_NEAR(lost(3, human), 2.0f * normal, 1e-6);
    EXPECT_NEAR(lost(4, human), 4.0f * normal, 1e-6);
    EXPECT_NEAR(lost(4, computer), normal / 20.0f, 1e-6);
    CQZCountry::_pCountry[3] = nullptr;
}

// Losses larger than what is left stop at zero: 5 strength less 8, and 1 elan less 2. The event
// names no pop, and the rebels as enemy add no exhaustion.
TEST_F(FireTest, LossesAgainstTheRebelsBookNoWar)
{
    CQZCountry& owner = Country(1);
    // The owner is at war and has a population, so the zero exhaustion expected below comes from
    // the enemy being the rebels.
    owner._pDiplomacy->_bAtWar = true;
    owner._vTotalPopulation = 10.0f;
    CQZUnit unit;
    unit._nOwner = 1;
    CLandDivision division;
    division.SetCountry(&owner);
    division._pUnit = &unit;
    division._vStrength = 5.0f;
    division._vElan = 1.0f;
    CQZDivisionLossesEvent losses(division.GetID(), 8.0f, 2.0f, NOID, kRebelCountry);
    EXPECT_EQ(division.Update(&losses), kHandled);
    EXPECT_EQ(division._vStrength, 0.0f);
    EXPECT_EQ(division._vElan, 0.0f);
    EXPECT_EQ(owner._vWarExhaustion, 0.0f); // no rebel country exists
}

// A war keeps its losses by country number, and a loss is entered under the country that suffered
// it, in the war that sets it against the enemy named in the event.
TEST_F(FireTest, LossesAreBookedToTheWarWithTheEnemy)
{
    CQZCountry& owner = Country(1);
    Country(2);
    Country(3);
    auto* attackers = new CQZAlliance(true);
    attackers->_Participants.Append(1);
    auto* defenders = new CQZAlliance(true);
    defenders->_Participants.Append(3);
    auto* war =
        new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders, CDate(0, 0, 1836));
    // The event carries only the enemy's number, so the war has to be in the global list to be
    // found.
    gGlobal._Wars.Append(war);
    CQZUnit unit;
    unit._nOwner = 1;
    CLandDivision division;
    division.SetCountry(&owner);
    division._pUnit = &unit;
    division._vStrength = 50.0f;
    CQZDivisionLossesEvent fromThree(division.GetID(), 8.0f, 0.0f, NOID, 3);
    CQZDivisionLossesEvent fromTwo(division.GetID(), 5.0f, 0.0f, NOID, 2);
    division.Update(&fromThree);
    division.Update(&fromTwo); // no war with country 2
    // Still 8 and not 13: the 5 lost to country 2 belong to no war. Country 3 inflicted the loss
    // and suffered none, so its entry stays 0.
    EXPECT_EQ(war->_vLosses[1], 8.0f);
    EXPECT_EQ(war->_vLosses[3], 0.0f);
}

// Checks the attrition sum and its description side by side, first on enemy-held land and then at
// home. A computer's land division is spared the fort term, and a naval division has no attrition
// at all.
TEST_F(FireTest, AttritionAddsItsTermsAndExplainsThem)
{
    AddTextsNamedByTheirKeys({"NONE"});
    struct Case {
        bool human;
        bool naval;
        int expected;
    };
    CQZCountry& country = Country(1);
    Country(2);
    country.GetRelation(2)._bAtWar = true;
    CQZAI computer(4);
    CQZCountry::_pCountry[4] = &computer;
    computer.GetRelation(2)._bAtWar = true;
    // A computer country as a client has it: no computer opponent, the control table alone.
    CQZCountry& remote = Country(5);
    remote.GetRelation(2)._bAtWar = true;
    gCountryControl[4] = kControlComputer;
    gCountryControl[5] = kControlComputer;
    CProvince* province = CProvince::GetProvince(100);
    // Owned by country 3 and held by country 2, the enemy of all three countries tested, so the
    // terms that apply away from home count.
    province->SetOwner(3);
    province->InitController(2);
    province->_nLifeSustainability = 10;
    province->_nRailroadLevel = 1;
    float kept[kLeaderModifiers];
    // The trait table is static and shared with other tests, so the row is saved here and copied
    // back at the end. It is zeroed to leave attrition as the background's one effect.
    std::copy(std::begin(CQZLeader::_BackgroundMod[1]), std::end(CQZLeader::_BackgroundMod[1]),
              kept);
    std::fill(std::begin(CQZLeader::_BackgroundMod[1]), std::end(CQZLeader::_BackgroundMod[1]),
              0.0f);
    CQZLeader::_BackgroundMod[1][MOD_ATTRITION] = -3.0f;
    CQZLeader commander;
    commander._nBackground = 1;
    CQZUnit unit;
    unit._nLocation = 100;
    unit._pCommander = &commander;
    const float leader = commander.GetAttritionModifier();
    // life (30 - 10) x 0.1 = 2, reliability 10 - 5, stack (20 - 6) / 3 = 4, fort 2 x 2.
    for (const Case c :
         {Case{true, false, static_cast<int>(2 + 5 + 4 + 4 + leader)},
          Case{false, false, static_cast<int>(2 + 5 + 4 + leader)}, Case{true, true, 0}}) {
        // Both kinds of computer country must give the same figure, the one with a computer
        // opponent object and the one known only from the control table.
        for (CQZCountry* computerSide : {static_cast<CQZCountry*>(&computer), &remote}) {
            std::unique_ptr<CDivision> division;
            if (c.naval)
                division = std::make_unique<CNavalDivision>();
            else
                division = std::make_unique<CLandDivision>();
            division->SetCountry(c.human ? &country : computerSide);
            division->_pUnit = &unit;
            division->_vReliability = 5.0f;
            EXPECT_EQ(division->GetAttrition(2, 20), c.expected)
                << c.human << c.naval << computerSide->GetNumber();
        }
    }
    // With neither country nor unit there is nothing to work from: the sum is 0 and the text
    // empty, not a crash.
    CLandDivision alone;
    EXPECT_EQ(alone.GetAttrition(2, 20), 0);
    EXPECT_STREQ(alone.GetAttritionDesc(2, 20), "");

    // Each text is its own key, so the description spells out which terms were used and in what
    // order.
    AddTextsNamedByTheirKeys({"ATTRITION_LIFE", "ATTRITION_FORT", "ATTRITION_STACK",
                              "ATTRITION_REL", "ATTRITION_LEADER"});
    CLandDivision land;
    land.SetCountry(&country);
    land._pUnit = &unit;
    land._vReliability = 5.0f;
    EXPECT_STREQ(land.GetAttritionDesc(2, 20),
                 "ATTRITION_LIFEATTRITION_RELATTRITION_STACKATTRITION_FORTATTRITION_LEADER");
    province->SetOwner(1); // at home: no reliability, stack or leader term
    province->InitController(1);
    EXPECT_STREQ(land.GetAttritionDesc(2, 20), "ATTRITION_LIFEATTRITION_FORT");
    // Only life, 2, and fort, 2 x 2, are left, which matches the two texts above.
    EXPECT_EQ(land.GetAttrition(2, 20), 2 + 4);
    std::copy(std::begin(kept), std::end(kept), CQZLeader::_BackgroundMod[1]);
    CQZCountry::_pCountry[4] = nullptr;
    ClearTexts();
}

} // namespace
