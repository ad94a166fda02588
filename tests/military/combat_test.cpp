/*
 * Plays small land and sea battles from meeting to end and checks who fights, fires, retreats,
 * wins and is told, which modifiers apply, and what the network and the saved block carry. A test
 * usually places units with Make, opens a battle with Fight or through gGlobal._pCombatServer,
 * then calls the battle's own methods or lets gEventScheduler deliver what the battle has queued.
 * Countries, provinces, timer, servers and the event queue are shared global state, which SetUp
 * builds and TearDown takes apart in dependency order. Tests that loop over cases stay in one
 * world, so what a case leaves behind in a province, a country or the queue reaches the next
 * unless it is cleared.
 */
#include "ai/ai.h"
#include "ai/ai_agent.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_catalogue.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/event_factory.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "net/client.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/countries.h"
#include "support/new_leader.h"
#include "support/province_records.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "world/owner_area.h"
#include "world/price.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// These ids index CQZCountry::_pCountry directly. 0 is no country: the encirclement table uses it
// for a province that nobody controls.
constexpr int kUs = 1;
constexpr int kThem = 2;
constexpr int kFriend = 3;
constexpr int kOther = 4;

// A land division that only notes whom it fires at.
class Marksman : public CLandDivision {
public:
    // Nothing is taken from the target, so round after round can be fired at an unchanged enemy
    // and the recorded pointers stay valid.
    void FireAt(float, float, CDivision* target) override { shots.push_back(target); }
    // Static, so the marksmen of land and sea write one list in firing order. It outlives a test,
    // which is why SetUp clears it.
    static inline std::vector<CDivision*> shots;
};

class NavalMarksman : public CNavalDivision {
public:
    void FireAt(float, float, CDivision* target) override { Marksman::shots.push_back(target); }
};

// A row of land provinces 1 to 5 and the sea 6; countries 1 to 4 and the rebels; 1 and 2 at war.
class Battles : public ::testing::Test {
protected:
    // The order matters: P needs records_, and SetWar follows pointers in _pCountry, so the
    // provinces and countries must exist before either is used. The combat server must stand
    // before Fight can be called.
    void SetUp() override
    {
        ResetGame();
        CIdentity::TotalInit(NOID, 0);
        CLexer::InitTokens();
        gGlobal.Init();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        // The tests compare dates with this one. Wars made by War start a year earlier, so a
        // battle that counts as a war action visibly moves the war's date from 1849 to 1850.
        gpTimer->_Date = CDate(0, 0, 1850);
        for (int n : {kUs, kThem, kFriend, kOther, kRebelCountry}) {
            CQZCountry::_pCountry[n] = new CQZCountry(n);
            CQZCountry::_pCountry[n]->_pDiplomacy->Init();
        }
        gpServer = new CQZServer;
        gGlobal._pCombatServer = new CQZCombatServer;
        for (int i = 1; i <= 6; ++i) {
            CProvince& p = P(i);
            // Topology 5 makes province 6 the sea; 3 is the ordinary land that tests go back to
            // after trying another kind.
            p._nTopology = i == 6 ? 5 : 3;
            p._nVegetation = 4;
            p._nLifeSustainability = 40;
        }
        records_->LinkInARow(6);
        SetWar(kUs, kThem, true);
        Marksman::shots.clear();
        // Static and therefore carried over between tests. At zero, fighting adds no experience;
        // the network test raises it to 30 to see some.
        CPriceDB::_vExperience = 0;
    }
    // Works from the dependent to the depended on: queued events first, then provinces, units,
    // wars, servers, countries, and last the province records and the timer. The network test also
    // calls this in mid-test and then SetUp again, so it has to leave a state from which the world
    // can be built anew.
    void TearDown() override
    {
        gEventScheduler.Erase();
        for (int i = 0; i < kProvinceCount; ++i)
            P(i).Cleanup();
        for (CQZUnit* unit : units_) {
            // The owner's slot may be null by now, as an annexed country's is.
            if (CQZCountry* owner = CQZCountry::_pCountry[unit->_nOwner])
                owner->_UnitList.Remove(unit);
            // The battle may have gone with its province's cleanup, so the pointer is dropped
            // before the unit's destructor can follow it.
            unit->_pBattle = nullptr;
            delete unit;
        }
        units_.clear();
        for (auto it = gGlobal._Wars.Head(); it;) {
            // The iterator moves on before the deletion, because Delete removes the node it was
            // standing on.
            CQZObj* war = *it++;
            gGlobal._Wars.Delete(war);
        }
        delete gGlobal._pCombatServer;
        gGlobal._pCombatServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        test_support::DeleteCountries();
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        CIdentity::TotalCleanup();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }

    // Sets flags only: no CQZWar is made, and the combat server is not told. The relation flags
    // belong to the pair, but the one in _pDiplomacy belongs to the whole country and takes the
    // value of the last call, whichever pair that was for.
    static void SetWar(CQZCountryID a, CQZCountryID b, bool atWar)
    {
        CQZCountry::_pCountry[a]->GetRelation(b)._bAtWar = atWar;
        CQZCountry::_pCountry[b]->GetRelation(a)._bAtWar = atWar;
        CQZCountry::_pCountry[a]->_pDiplomacy->_bAtWar = atWar;
        CQZCountry::_pCountry[b]->_pDiplomacy->_bAtWar = atWar;
    }

    // Makes the object that keeps the score, with a alone against b. The relation flags are
    // untouched, so fighting depends on SetWar and scoring on this. The list in gGlobal owns the
    // war, and TearDown deletes it from there.
    static CQZWar* War(CQZCountryID a, CQZCountryID b)
    {
        auto* attackers = new CQZAlliance(true);
        attackers->_Participants.Append(a);
        auto* defenders = new CQZAlliance(true);
        defenders->_Participants.Append(b);
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders,
                               CDate(0, 0, 1849));
        gGlobal._Wars.Append(war);
        return war;
    }

    // An army (or fleet) of the owner standing in the province, with divisions of strength 50
    // and morale 50.
    template <class Unit, class Division = CLandDivision>
    Unit& Make(CQZCountryID owner, int province, int divisions, int previous = 0)
    {
        // A test may name its own Division class, such as Marksman, to watch what a division does.
        auto* unit = new Unit;
        unit->_nOwner = owner;
        unit->Create(CQZDynamicObject::GetUniqueDynamicID());
        for (int i = 0; i < divisions; ++i) {
            auto* division = new Division;
            division->Create(CQZDynamicObject::GetUniqueDynamicID());
            // The type follows the unit, not the Division class: a fleet made with the default
            // argument holds CLandDivision objects of a naval type. Tests that cast to
            // CNavalDivision must ask for that class.
            division->_nType = TARQDivisionType(unit->isNavalUnit() ? 4 : 0);
            division->_vStrength = 50;
            division->_vElan = 50;
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        // The province the unit came from, 0 for none. Attackers get a neighbour here, for example
        // 1 when they enter 2, and the land factor test passes the sea to make a landing.
        unit->_nPrevProv = previous;
        unit->SetInProvince(province);
        CQZCountry::_pCountry[owner]->_UnitList.Append(unit);
        // TearDown deletes what is listed here. A test whose unit is deleted by the game or by
        // itself must take it out first, or it would be deleted twice.
        units_.push_back(unit);
        return *unit;
    }

    // Both units must already stand in the attacker's province, whose terrain decides between a
    // land and a naval battle. Nothing here checks that the two are at war. Other units standing
    // there may be drawn in as well, as the annexation test expects.
    CQZCombat& Fight(CQZUnit& attacker, CQZUnit& defender)
    {
        CProvince& where = *attacker.GetProvince();
        gGlobal._pCombatServer->CreateCombat(where, where.IsLand() ? kLandCombat : kNavalCombat,
                                             CQZDynamicObject::GetUniqueDynamicID(), &attacker,
                                             &defender);
        return *CombatOf(&attacker);
    }

    // Hands the phase straight to the battle, without the scheduler and without waiting for its
    // day. What the phase itself posts stays in the queue until the caller runs ProcessAll.
    static void Phase(CQZCombat& combat)
    {
        CQZCombatEvent phase(CQZEVT_COMBAT_PHASE, combat.GetID(), combat._nType, combat.GetID(),
                             CDate());
        combat.Update(&phase);
    }

    // Throws pending events away unprocessed, so that a phase or an end queued for one battle does
    // not run in the next case.
    static void Drain() { gEventScheduler.Erase(); }

    // The provinces live in here, so it is reset only after the units and battles that stand in
    // them are gone.
    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<CQZUnit*> units_;
};

TEST_F(Battles, ArmiesThatMeetFightAndTheSidesHoldThem)
{
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 3, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 2);
    // Ours is the newcomer and so becomes the attacker, while the army already standing in 2
    // defends.
    gGlobal._pCombatServer->NewUnitArrived(&ours, 2);
    CQZCombat* combat = CombatOf(&ours);
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(CombatOf(&theirs), combat);
    // With battle number 12, for instance, the name reads "Landcombat 12 in Prov2".
    EXPECT_STREQ(combat->GetName(),
                 ("Landcombat " + std::to_string(combat->GetID().number) + " in Prov2").c_str());
    EXPECT_TRUE(ours._bAttacker);
    EXPECT_FALSE(theirs._bAttacker);
    // The initial size counts divisions, not units: one army a side gives 3 and 2 here.
    EXPECT_EQ(combat->_pAttacker->_nInitialSize, 3);
    EXPECT_EQ(combat->_pDefender->_nInitialSize, 2);
    EXPECT_EQ(P(2)._Combats.GetSize(), 1);
    EXPECT_TRUE(combat->IsValid());
    // A phase is due tomorrow on this machine.
    EXPECT_FALSE(gEventScheduler.IsEmpty());
}

TEST_F(Battles, ASideRetreatsOnlyFromTheSecondPhase)
{
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    (*theirs._Divisions.Head())->_vStrength = 0.5f;
    // The phase count is set by hand, so the same side, down to half a point of strength, is
    // judged once in the first phase and once in the second with nothing else changed.
    combat._nPhaseCount = 1;
    combat._pDefender->TakeLosses();
    EXPECT_FALSE(combat._pDefender->_bRetreating);
    combat._nPhaseCount = 2;
    combat._pDefender->TakeLosses();
    EXPECT_TRUE(combat._pDefender->_bRetreating);
    // The side's decision is passed on to the units that fight in it.
    EXPECT_TRUE(theirs._bRetreating);
}

TEST_F(Battles, OnlyALeaderWithAPersonalityDrawsForDeath)
{
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    CQZLeader leader;
    // The leader is a local object and dies before TearDown deletes the army, so the army has to
    // let go of it at the end of the test.
    ours._pCommander = &leader;
    combat._pAttacker->SetLeader(&leader);
    ASSERT_EQ(combat._pAttacker->Leader(), &leader);
    for (int personality : {0, 7}) {
        leader._nPersonality = personality;
        // The seed makes a draw visible. If LeaderCheck draws nothing, the next std::rand gives
        // the first number of the sequence again; if it draws, the sequence has moved on. So
        // equality is expected for personality 0 and inequality for 7.
        std::srand(5);
        const int first = std::rand();
        std::srand(5);
        combat._pAttacker->LeaderCheck();
        EXPECT_EQ(std::rand() == first, personality == 0) << personality;
    }
    ours._pCommander = nullptr;
}

// The battle's leader is whoever commands its leading unit now: a general moved off to another
// army and dead there, or an army that left with its stand-in general and was disbanded, leaves
// the battle nothing freed to draw for.
TEST_F(Battles, ASidesLeaderGoneElsewhereLeavesTheBattleLedByWhoIsThere)
{
    enum class Way {
        kMovedOffAndDied,
        kLeftAndDisbanded
    };
    for (const Way way : {Way::kMovedOffAndDied, Way::kLeftAndDisbanded}) {
        SCOPED_TRACE(way == Way::kMovedOffAndDied ? "moved off and died" : "left and disbanded");
        CQZCountry& us = *CQZCountry::_pCountry[kUs];
        // The second case fights in another province, because the first case's armies and battle
        // are still in province 2.
        const int where = way == Way::kMovedOffAndDied ? 2 : 3;
        CQZLandUnit& ours = Make<CQZLandUnit>(kUs, where, 1, where - 1);
        // The army left to lead once ours is gone. It stands in the same province and is on the
        // attacking side before the leader changes.
        CQZLandUnit& second = Make<CQZLandUnit>(kUs, where, 1, where - 1);
        CQZLandUnit& elsewhere = Make<CQZLandUnit>(kUs, 5, 1);
        CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, where, 1);
        // One with a personality: the battle's leader check reads only such a leader.
        CQZLeader& general = test_support::NewLeader(us, 3);
        const CQZID id = general.GetID();
        if (way == Way::kMovedOffAndDied) {
            CQZActivateLeaderEvent take(CQZEVT_ACTIVATE_LEADER, StaticID(us.GetID()),
                                        ours.GetID(), id);
            us.Update(&take);
            ASSERT_EQ(ours._pCommander, &general);
        }
        CQZCombat& combat = Fight(ours, theirs);
        combat.AddUnit(&second, true);
        CQZCombatant& side = *combat._pAttacker;
        ASSERT_EQ(side.Leader(), ours.GetCommander());

        if (way == Way::kMovedOffAndDied) {
            CQZActivateLeaderEvent move(CQZEVT_ACTIVATE_LEADER, StaticID(us.GetID()),
                                        elsewhere.GetID(), id);
            us.Update(&move);
            ASSERT_EQ(elsewhere._pCommander, &general);
            // This frees the general while the battle he once led is still running, so a leader
            // pointer remembered by the side would now dangle.
            CQZLeaderEvent death(CQZEVT_KILL_LEADER, us.GetID(), id);
            us.Update(&death);
            ASSERT_EQ(CQZLeader::GetLeader(id), nullptr);
            EXPECT_EQ(side.Leader(), ours.GetCommander());
        } else {
            CQZActivateLeaderEvent name(CQZEVT_ACTIVATE_LEADER, StaticID(us.GetID()),
                                        ours.GetID(), id);
            us.Update(&name);
            // The army leaves the battle before it is deleted, so the side no longer lists it and
            // the second army takes the lead.
            combat.UnitRemoved(&ours, true, false);
            us._UnitList.Remove(&ours);
            // The army is deleted a few lines below, so TearDown must not find it any more.
            units_.erase(std::find(units_.begin(), units_.end(), &ours));
            // The link is cut at both ends, so the army's deletion does not touch the general and
            // he keeps no pointer to it.
            ours._pCommander = nullptr;
            general.SetUnit(nullptr);
            delete &ours;
            EXPECT_EQ(side.Leader(), second.GetCommander());
        }
        // Goes through the leader check again and again: a side still holding a freed leader would
        // read him here.
        for (int phase = 0; phase < 8; ++phase)
            side.LeaderCheck();
        Drain();
    }
}

TEST_F(Battles, BothSidesGoneIsADrawWithoutResults)
{
    CQZWar* war = War(kUs, kThem);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    // A finished side has nobody left to fight. With both finished there is no winner, so neither
    // country may score.
    combat._pAttacker->_bFinished = true;
    combat._pDefender->_bFinished = true;
    combat.EndCombat();
    EXPECT_TRUE(combat._bEnded);
    EXPECT_EQ(war->GetMyScore(kUs).Get(kThem), 0);
    EXPECT_EQ(war->GetMyScore(kThem).Get(kUs), 0);
    EXPECT_FALSE(ours.InCombat());
}

TEST_F(Battles, AWonBattleScoresThreeAndTheEndDeletesTheBattle)
{
    CQZWar* war = War(kUs, kThem);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    // Only the defender is finished, which makes the attacker the winner with three points.
    combat._pDefender->_bFinished = true;
    combat.EndCombat();
    EXPECT_EQ(war->GetMyScore(kUs).Get(kThem), 3);
    // The war began in 1849, so this date can only come from the battle.
    EXPECT_EQ(war->_LastWarAction, CDate(0, 0, 1850));
    // The server deletes the battle when its queued end comes round; the beaten side falls back,
    // so no new battle starts.
    EXPECT_EQ(P(2)._Combats.GetSize(), 1);
    // Must be set before the queue runs: once the battle is deleted, two enemies standing in one
    // province could start another.
    theirs._bRetreating = true;
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(P(2)._Combats.IsEmpty());
    EXPECT_FALSE(ours.InCombat());
    EXPECT_FALSE(theirs.InCombat());
}

// Hears the battle results and, as the king of its country, the provinces freed again.
class ResultListener : public CAIAgent {
public:
    explicit ResultListener(CQZAI& country) : CAIAgent(country) {}
    // Being its own king lets this one object hear the battle results and what is addressed to the
    // king of the province's owner.
    CAIAgent* GetKing() override { return this; }
    void NotifyBattleResult(CQZCountryID country, CQZCombat&, QZBattleResultType result) override
    {
        // Notes the country and then the result, where the table below expects 0 for the winner, 1
        // for the loser and 2 for no decision. "2 1" thus says that country 2 lost.
        heard.push_back(std::to_string(country) + " " + std::to_string(int{result}));
    }
    void NotifyAvailableProvince(CProvince& province) override
    {
        heard.push_back("available " + std::to_string(province.GetNumber()));
    }
    std::vector<std::string> heard;
};

TEST_F(Battles, TheComputerOpponentsHearEveryCountrysResult)
{
    // The done flags become the sides' _bFinished, so the side that is not done wins.
    struct Case {
        const char* name;
        bool attackerDone, defenderDone;
        std::vector<std::string> expected;
    };
    // The order of the notes is checked too: a province set free is reported before the results,
    // and the winner before the loser. The province is reported free only when the attacker has
    // not won.
    const Case cases[] = {
        {"the attacker wins", false, true, {"1 0", "2 1"}},
        {"the defender wins: its province is free again",
         true,
         false,
         {"available 2", "2 0", "1 1"}},
        {"no decision", true, true, {"available 2", "2 2", "1 2"}},
    };
    // The province belongs to a computer country whose king listens.
    constexpr int kComputer = 7;
    // SetUp leaves this slot empty, so no country is overwritten.
    auto* computer = new CQZAI(kComputer);
    CQZCountry::_pCountry[kComputer] = computer;
    P(2).SetOwner(kComputer);
    ResultListener king(*computer);
    // The router takes a plain function pointer, to which only a lambda without captures converts,
    // so the king is reached through a static.
    static ResultListener* gKing = nullptr;
    gKing = &king;
    CAIRouter::_pKingOf = [](CQZCountry&) -> CAIAgent* { return gKing; };
    king.Subscribe(kAINotifyBattleResult);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        War(kUs, kThem);
        CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
        CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
        CQZCombat& combat = Fight(ours, theirs);
        combat._pAttacker->_bFinished = c.attackerDone;
        combat._pDefender->_bFinished = c.defenderDone;
        // Cleared as late as possible, so that only what EndCombat sends is compared.
        king.heard.clear();
        combat.EndCombat();
        EXPECT_EQ(king.heard, c.expected);
        // With both sides falling back, ProcessAll deletes the battle and no new one begins, which
        // leaves the province free for the next case.
        ours._bRetreating = theirs._bRetreating = true;
        gEventScheduler.ProcessAll();
    }
    // The king is a local object, so the router is shut down while it still exists.
    CAIRouter::TotalShutdown();
}

TEST_F(Battles, FireTakesItsTargetsFromTheFirst1024Divisions)
{
    // 200 marksmen firing for 20 rounds give the 4000 shots checked below, and the 1100 divisions
    // opposite are more than the 1024 that can be targets.
    CQZLandUnit& ours = Make<CQZLandUnit, Marksman>(kUs, 2, 200, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1100);
    CQZCombat& combat = Fight(ours, theirs);
    std::vector<CDivision*> order;
    for (CDivision* division : theirs._Divisions)
        order.push_back(division);
    std::srand(3);
    for (int round = 0; round < 20; ++round)
        combat._pAttacker->FireAt(*combat._pDefender);
    ASSERT_EQ(Marksman::shots.size(), 4000u);
    int highest = 0;
    for (CDivision* target : Marksman::shots) {
        // A target that is not in the list would get the index 1100 and fail the upper bound as
        // well.
        const int index =
            static_cast<int>(std::find(order.begin(), order.end(), target) - order.begin());
        highest = std::max(highest, index);
    }
    EXPECT_LT(highest, kMaxTargets);
    // Shows that the choice reaches almost to the limit. With 4000 shots spread over 1024 targets,
    // missing the whole range above 1000 would be next to impossible.
    EXPECT_GT(highest, 1000);
}

// --- land factors ---

struct LandCase {
    const char* name;
    // Says which side's division and commander are examined; a battle is fought between two armies
    // either way.
    bool attacker;
    int topology;
    int vegetation;
    bool riverFromSea; // the attacker comes across a river from the sea
    float experience;
    float organisation;
    int terrainModifier; // of the unit's commander
    CQZCountryID owner;
    int modifier; // the record looked at, -1 for the factor itself
    // 0 means that no record of this kind may exist at all, not that one exists with the value 0.
    float expected;
};

TEST_F(Battles, LandFactors)
{
    // The two experience rows differ only in the last bit of a float: 35 gives the value just
    // below the 0.2 that 30 gives. The organisation rows take the worst terrain and landing
    // together and show the factor staying above zero, at 0.01 without organisation and 0.02 with
    // 40.
    const LandCase cases[] = {
        {"river and amphibious", true, 3, 4, true, 0, 0, 0, kUs, -1, 0.6f},
        {"experience 35", false, 3, 4, false, 35, 0, 0, kUs, BM_EXP, 0.19999999f},
        {"experience 30", false, 3, 4, false, 30, 0, 0, kUs, BM_EXP, 0.2f},
        {"mountain defender", false, 0, 4, false, 0, 0, 20, kUs, BM_TOPOLOGY, 0.12f},
        {"organisation 0", true, 0, 0, true, 0, 0, 0, kUs, -1, 0.01f},
        {"organisation 40", true, 0, 0, true, 0, 40, 0, kUs, -1, 0.02f},
        {"rebels from the sea", true, 3, 4, true, 0, 0, 0, kRebelCountry, BM_AMPH_PENALTY, 0},
    };
    const int kSea = 6;
    for (const LandCase& c : cases) {
        SCOPED_TRACE(c.name);
        P(5)._nTopology = c.topology;
        P(5)._nVegetation = c.vegetation;
        // Rewrites the link from 5 to the sea, so a river left by the row before does not stay.
        P(5).SetNeighbor(1, {kSea, c.riverFromSea ? 1 : 0, 0});
        // SetUp puts only countries 1 and 2 at war, so the rebels need their own enmity with the
        // defender.
        if (c.owner == kRebelCountry)
            SetWar(kRebelCountry, kThem, true);
        // Coming from the sea is what makes the attack a landing; otherwise the army comes
        // overland from 4.
        CQZLandUnit& attacker = Make<CQZLandUnit>(c.owner == kRebelCountry ? c.owner : kUs, 5, 1,
                                                  c.riverFromSea ? kSea : 4);
        CQZLandUnit& defender = Make<CQZLandUnit>(kThem, 5, 1);
        CQZLeader leader;
        leader._nPersonality = 9;
        // The table is static and shared, so the entry is put back to 0 at the end of the row.
        CQZLeader::_PersonalityMod[9][MOD_TERRAIN] = static_cast<float>(c.terrainModifier);
        CQZLandUnit& looked = c.attacker ? attacker : defender;
        looked._pCommander = &leader;
        CDivision* division = *looked._Divisions.Head();
        division->_vExperience = c.experience;
        division->_vOrganisation = c.organisation;
        CQZCombat& combat = Fight(attacker, defender);
        combat.CalculateModifiers();
        float value = 0;
        bool found = false;
        if (c.modifier < 0) {
            value = division->_vAttackFactor;
            found = true;
            // Without a fortress or the like in the way, the land factor is the same for attacking
            // and defending.
            EXPECT_EQ(division->_vDefenceFactor, division->_vAttackFactor);
        } else {
            for (const CDivisionModifier* record : division->_Modifiers) {
                if (record->kind == c.modifier) {
                    value = record->value;
                    found = true;
                }
            }
        }
        if (c.expected == 0)
            EXPECT_FALSE(found);
        else
            EXPECT_FLOAT_EQ(value, c.expected);
        // EXPECT_FLOAT_EQ accepts values a few bits apart and would not tell 0.2 from 0.19999999,
        // so the experience rows must match exactly as well.
        if (c.modifier == BM_EXP)
            EXPECT_EQ(value, c.expected);
        // The leader goes out of scope with this pass of the loop, while the army lives on until
        // TearDown.
        looked._pCommander = nullptr;
        // The next case fights alone.
        P(5)._Units.RemoveAll();
        // The battle is taken down by hand rather than through EndCombat, so no result is worked
        // out. HandleCombatEnded releases the units, and the battle must leave the province's list
        // before it is deleted, or the list would keep a freed pointer.
        combat._bEnded = true;
        combat.HandleCombatEnded();
        P(5)._Combats.Remove(&combat);
        delete &combat;
        CQZLeader::_PersonalityMod[9][MOD_TERRAIN] = 0;
    }
}

TEST_F(Battles, ADefenderAloneInItsAreaAmongEnemiesIsEncircled)
{
    // Provinces 1 to 5 in a row; the defender stands in 3, the sea 6 lies beside 5.
    struct Case {
        const char* name;
        CQZCountryID controllers[5]; // of provinces 1 to 5
        bool allied;                 // the defender counts the attacker an ally
        bool access;                 // the attacker gives the defender access
        int topology2;               // 5 sea, 7 in no area
        int topology4;
        bool encircled;
    };
    // The first row is the full encirclement, and each later row changes one circumstance of it.
    // The sea offers no way out; a neutral neighbour, a second province in the defender's area, an
    // alliance, a right of access or the absence of any neighbouring area each lift the penalty.
    const Case cases[] = {
        {"enemies on both sides", {kUs, kUs, kThem, kUs, kUs}, false, false, 3, 3, true},
        {"the sea on one side", {kUs, 0, kThem, kUs, kUs}, false, false, 5, 3, true},
        {"a neutral neighbour", {kUs, kOther, kThem, kUs, kUs}, false, false, 3, 3, false},
        {"two provinces in the area", {kUs, kUs, kThem, kThem, kUs}, false, false, 3, 3, false},
        {"an allied enemy", {kUs, kUs, kThem, kUs, kUs}, true, false, 3, 3, false},
        {"access from the enemy", {kUs, kUs, kThem, kUs, kUs}, false, true, 3, 3, false},
        {"no neighbouring area", {kUs, kUs, kThem, kUs, kUs}, false, false, 7, 7, false},
    };
    CQZCountry& them = *CQZCountry::_pCountry[kThem];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists of controlled provinces are emptied and filled again, so they agree with the
        // controllers set below and nothing remains from the row before.
        for (int n : {kUs, kThem, kOther})
            CQZCountry::_pCountry[n]->_ControlledProvinces.RemoveAll();
        for (int i = 1; i <= 5; ++i) {
            // Only provinces 2 and 4, the defender's two neighbours, take their topology from the
            // row; the others are plain land.
            P(i)._nTopology = i == 2 ? c.topology2 : i == 4 ? c.topology4 : 3;
            P(i).InitController(c.controllers[i - 1]);
            if (c.controllers[i - 1] != 0)
                CQZCountry::_pCountry[c.controllers[i - 1]]->_ControlledProvinces.Append(i);
        }
        them.GetRelation(kUs)._bAllied = c.allied;
        them.GetRelation(kUs)._bAccess = c.access;
        // The areas are worked out from the provinces as they are now, so this has to follow the
        // changes of control and come before the modifiers. They are cleaned up at the end of each
        // row.
        CQZOwnerArea::InitAllOwnerAreas();
        CQZLandUnit& attacker = Make<CQZLandUnit>(kUs, 3, 1, 2);
        CQZLandUnit& defender = Make<CQZLandUnit>(kThem, 3, 1);
        CQZCombat& combat = Fight(attacker, defender);
        combat.CalculateModifiers();
        // Stays 0 when no such record exists, which is what the rows without encirclement expect.
        float value = 0;
        for (const CDivisionModifier* record : (*defender._Divisions.Head())->_Modifiers)
            if (record->kind == BM_ENCIRCLED)
                value = record->value;
        EXPECT_FLOAT_EQ(value, c.encircled ? -0.2f : 0.0f);
        P(3)._Units.RemoveAll();
        combat._bEnded = true;
        combat.HandleCombatEnded();
        P(3)._Combats.Remove(&combat);
        delete &combat;
        CQZOwnerArea::CleanupAllOwnerAreas();
    }
    them.GetRelation(kUs)._bAllied = false;
    them.GetRelation(kUs)._bAccess = false;
    for (int i = 1; i <= 5; ++i)
        P(i)._nTopology = 3;
}

// --- naval ---

TEST_F(Battles, CrowdedFleetsFightWorse)
{
    // The first number counts warships only: with the five transports the large fleet holds 45
    // divisions, yet its factor is that of 40 ships.
    for (auto [ships, expected] : {std::pair{40, 0.26f}, std::pair{2, 1.0f}}) {
        CQZNavalUnit& ours = Make<CQZNavalUnit>(kUs, 6, ships);
        // Transports count for nothing.
        for (int i = 0; i < 5; ++i) {
            auto* transport = new CNavalDivision;
            transport->_nType = CDivision::FindType(CToken("steamer_transport"));
            transport->_pUnit = &ours;
            // Appended behind the warships, so the head of the list examined below is still a
            // warship.
            ours._Divisions.Append(transport);
        }
        CQZNavalUnit& theirs = Make<CQZNavalUnit>(kThem, 6, 1);
        CQZCombat& combat = Fight(ours, theirs);
        combat.CalculateModifiers();
        EXPECT_FLOAT_EQ((*ours._Divisions.Head())->_vAttackFactor, expected) << ships;
        P(6)._Units.RemoveAll();
        combat._bEnded = true;
        combat.HandleCombatEnded();
        P(6)._Combats.Remove(&combat);
        delete &combat;
    }
}

// The game's difficulty is the host's: a battle of a human country loses the same men and
// morale on every machine, whatever each machine's own setting says.
TEST_F(Battles, EveryLossIsTheSameWhateverThisMachinesDifficulty)
{
    // Both countries are played by people, one on this machine and one elsewhere, so both sides'
    // losses depend on the difficulty.
    gCountryControl[kUs] = kControlLocal;
    gCountryControl[kThem] = kControlRemote;
    // Fights one land and one sea battle under the given local setting and returns the strength
    // and morale of the divisions left, in a fixed order, so that two runs can be compared element
    // by element.
    auto fight = [&](int setting) {
        CSettings settings;
        settings.GetRecord().difficulty = setting;
        CSettings* previous = gpSettings;
        gpSettings = &settings;
        CQZGame game;
        // The host's value stays 2 in each run; only this machine's own setting changes.
        game._nDifficulty = 2;
        gpGame = &game;
        // The same seed gives each run the same draws, so a difference in the losses can come only
        // from the setting.
        std::srand(11);
        std::vector<float> losses;
        const struct {
            int province;
            bool naval;
        } battles[] = {{2, false}, {6, true}};
        for (const auto& b : battles) {
            // The two arms make different unit types, so one is cast to the common base to give
            // the conditional a single type.
            CQZUnit& ours =
                b.naval
                    ? static_cast<CQZUnit&>(Make<CQZNavalUnit, CNavalDivision>(kUs, b.province, 20))
                    : Make<CQZLandUnit>(kUs, b.province, 6, 1);
            CQZUnit& theirs = b.naval ? static_cast<CQZUnit&>(Make<CQZNavalUnit, CNavalDivision>(
                                            kThem, b.province, 20))
                                      : Make<CQZLandUnit>(kThem, b.province, 6);
            // Divisions of the game's templates, which fire and take losses.
            for (CQZUnit* unit : {&ours, &theirs}) {
                for (CDivision* division : unit->_Divisions) {
                    division->SetCountry(CQZCountry::_pCountry[unit->_nOwner]);
                    const int type = b.naval ? 19 : 0;
                    division->_nType = TARQDivisionType(type);
                    division->Init(gGlobal.FindDivisionTemplate(type, 0));
                    // Set after Init, so that the template cannot replace it. The check that men
                    // were lost counts how many values are still exactly 50.
                    division->_vStrength = 50;
                }
            }
            CQZCombat& combat = Fight(ours, theirs);
            for (int day = 0; day < 3; ++day) {
                Phase(combat);
                gEventScheduler.ProcessAll();
            }
            for (const CQZUnit* unit : {&ours, &theirs}) {
                for (const CDivision* division : unit->_Divisions) {
                    // Strength and morale alternate, so half of the returned values are strengths
                    // that began at 50.
                    losses.push_back(division->_vStrength);
                    losses.push_back(division->_vElan);
                }
            }
            P(b.province)._Units.RemoveAll();
            combat._bEnded = true;
            combat.HandleCombatEnded();
            P(b.province)._Combats.Remove(&combat);
            delete &combat;
            Drain();
        }
        // Game and settings are local to this call, so the global pointers must let go of them
        // before it returns.
        gpGame = nullptr;
        gpSettings = previous;
        return losses;
    };
    const std::vector<float> atTwo = fight(2);
    // The battles were fought: some division lost men.
    EXPECT_NE(std::count(atTwo.begin(), atTwo.end(), 50.0f), static_cast<long>(atTwo.size() / 2));
    EXPECT_EQ(fight(4), atTwo);
    EXPECT_EQ(fight(0), atTwo);
    gCountryControl[kUs] = gCountryControl[kThem] = 0;
}

// A large army of the player's country beats a small enemy one in a fought battle, attacking
// or attacked, the enemy destroyed or beaten back: the player hears of a victory over the enemy,
// and of no defeat and no enemy victory.
TEST_F(Battles, TheStrongerSideWinsAndThePlayerIsToldItsOwnVictory)
{
    constexpr MessageType kLandBattleLoss = 122, kLandBattleWin = 123, kLandBattleWinOther = 137;
    struct Case {
        bool weAttack;
        float theirStrength;
    };
    CQZWar* war = War(kUs, kThem);
    // The four cases share one war, so our score runs 3, 6, 9 and 12 while theirs stays at 0.
    int score = 0;
    for (const Case c :
         {Case{true, 1.0f}, Case{false, 1.0f}, Case{true, 20.0f}, Case{false, 20.0f}}) {
        SCOPED_TRACE(std::to_string(c.weAttack) + " " + std::to_string(c.theirStrength));
        CRecordingView view;
        SetGameView(&view);
        gCountryControl[kUs] = kControlLocal;
        CSettings settings;
        CSettings* previous = gpSettings;
        gpSettings = &settings;
        CQZGame game;
        gpGame = &game;
        // The side that attacks gets a province it came from, ours 1 and theirs 3; the defender
        // gets none.
        CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 6, c.weAttack ? 1 : 0);
        CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1, c.weAttack ? 0 : 3);
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&ours), static_cast<CQZUnit*>(&theirs)})
            for (CDivision* division : unit->_Divisions) {
                division->SetCountry(CQZCountry::_pCountry[unit->_nOwner]);
                division->_nType = TARQDivisionType(0);
                division->Init(gGlobal.FindDivisionTemplate(0, 0));
                // Set after Init for the same reason as above. Six divisions of 50 face a single
                // one of 1 or 20, so the outcome is not in doubt.
                division->_vStrength = unit == &ours ? 50.0f : c.theirStrength;
            }
        CQZCombat& combat = c.weAttack ? Fight(ours, theirs) : Fight(theirs, ours);
        // The limit of 30 days keeps a battle that never ends from hanging the test; it then fails
        // at the check for the end.
        for (int day = 0; day < 30 && !combat._bEnded; ++day) {
            Phase(combat);
            // Once the battle has ended the queue is left alone, because the end waiting in it
            // would delete the battle that the checks below still read.
            if (!combat._bEnded)
                gEventScheduler.ProcessAll();
        }
        EXPECT_TRUE(combat._bEnded);
        EXPECT_TRUE((c.weAttack ? combat._pAttacker : combat._pDefender)->IsWinner());
        score += 3;
        EXPECT_EQ(war->GetMyScore(kUs).Get(kThem), score);
        EXPECT_EQ(war->GetMyScore(kThem).Get(kUs), 0);
        std::vector<std::string> told;
        for (const CRecordingView::SMessage& message : view.messages)
            if (message.type == kLandBattleLoss || message.type == kLandBattleWin ||
                message.type == kLandBattleWinOther)
                told.push_back(std::to_string(message.type) + " " +
                               std::to_string(message.country));
        // The whole list is compared, so a second message of these kinds, or one to another
        // country, fails the test too.
        EXPECT_EQ(told, std::vector<std::string>{std::to_string(kLandBattleWin) + " " +
                                                 std::to_string(kUs)});
        Drain();
        gpGame = nullptr;
        gpSettings = previous;
        // The view is a local object and must be detached before it goes.
        SetGameView(nullptr);
        gCountryControl[kUs] = 0;
    }
}

// A beaten army of a computer country whose only way out is the sea beside it, where a fleet of
// its country lies with room. Its own agent's fleet takes it aboard. Another agent's fleet may
// not: the army has no way out and falls in the battle, rather than leave it for that sea and
// set off for it again every day that it cannot board.
TEST_F(Battles, ABeatenComputerArmyRetreatsOnlyOntoItsOwnAgentsFleet)
{
    // The computer country that takes the slot starts without relations, so the war has to be set
    // again. This is done before units are made, since they would stand in the old country's list.
    delete CQZCountry::_pCountry[kUs];
    CQZCountry::_pCountry[kUs] = new CQZAI(kUs);
    CQZCountry::_pCountry[kUs]->_pDiplomacy->Init();
    SetWar(kUs, kThem, true);
    War(kUs, kThem);
    P(4).InitController(kThem); // behind the enemy: no refuge
    // Only this test needs a unit server. Tying it to a local object removes it again however the
    // test is left.
    struct Server {
        Server() { gGlobal._pUnitServer = new CQZUnitServer; }
        ~Server()
        {
            delete gGlobal._pUnitServer;
            gGlobal._pUnitServer = nullptr;
        }
    } server;
    struct Case {
        const char* name;
        unsigned long fleetAgent;
        bool aboard;
    };
    const Case cases[] = {
        {"its own agent's fleet takes it aboard", 1, true},
        {"another agent's fleet leaves it no way out", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 5, 1);
        // Agents are told apart by this id: the fleet belongs to the same agent when its number is
        // 1 too.
        ours._AgentID = CQZID(7001, 1);
        // The game may delete the army during the loop. Whether it still lives is asked through
        // this id, and the object is touched only when the answer is yes.
        const DynamicID id = ours.GetID();
        auto& fleet = Make<CQZNavalUnit, CNavalDivision>(kUs, 6, 1);
        // Gives the fleet ample room for one division, so in the second case only the agent can be
        // the reason for the refusal.
        static_cast<CNavalDivision*>(*fleet._Divisions.Head())->_vTransportCapability = 9;
        fleet._AgentID = CQZID(7001, c.fleetAgent);
        CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 5, 6, 4);
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&ours), static_cast<CQZUnit*>(&theirs)})
            for (CDivision* division : unit->_Divisions) {
                division->SetCountry(CQZCountry::_pCountry[unit->_nOwner]);
                division->_nType = TARQDivisionType(0);
                division->Init(gGlobal.FindDivisionTemplate(0, 0));
                division->_vStrength = unit == &ours ? 20.0f : 50.0f;
            }
        Fight(theirs, ours);
        // The days run as the game runs them: the battle's phases and the unit server's steps.
        int departures = 0;
        for (int day = 0; day < 40 && CQZDynamicObject::GetObjectFromID(id) != nullptr; ++day) {
            gEventScheduler.ProcessAll();
            // Asked again because ProcessAll may just have deleted the army, and the next line
            // reads it.
            if (CQZDynamicObject::GetObjectFromID(id) == nullptr)
                break;
            // Counts the days on which the army is about to set off. One departure is the retreat
            // itself; more would mean that it keeps trying to board and failing.
            if (!ours._Path.IsEmpty() && ours._DepartureDate == *CQZGame::GetCurrentDate())
                ++departures;
            // The phases and the unit server's steps fall due by date, so without this the battle
            // would stand still.
            gpTimer->_Date.AddDays(1);
        }
        const bool alive = CQZDynamicObject::GetObjectFromID(id) != nullptr;
        EXPECT_FALSE(theirs.InCombat());
        EXPECT_EQ(alive, c.aboard);
        EXPECT_LE(departures, 1);
        if (alive && c.aboard) {
            EXPECT_EQ(ours._pFleet, &fleet);
            EXPECT_TRUE(fleet._pArmies->Contains(&ours));
        }
        // This case's units leave the next one's way; one the game deleted is gone already.
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&ours), static_cast<CQZUnit*>(&theirs),
                              static_cast<CQZUnit*>(&fleet)}) {
            // Compares addresses only, so it also works for an army already deleted. The entry
            // must go either way, because this loop does the deleting in place of TearDown.
            units_.erase(std::remove(units_.begin(), units_.end(), unit), units_.end());
            if (unit == &ours && !alive)
                continue;
            CQZCountry::_pCountry[unit->_nOwner]->_UnitList.Remove(unit);
            unit->_pBattle = nullptr;
            delete unit;
        }
        Drain();
    }
}

TEST_F(Battles, TransportsNeverFireAndTakeTheShotsNoWarshipCanTake)
{
    CQZNavalUnit& ours = Make<CQZNavalUnit, NavalMarksman>(kUs, 6, 4);
    CQZNavalUnit& theirs = Make<CQZNavalUnit, NavalMarksman>(kThem, 6, 2);
    // All four become transports and the first is then turned back into a warship, which leaves
    // exactly one division of ours that may fire.
    for (CDivision* division : ours._Divisions)
        division->_nType = CDivision::FindType(CToken("steamer_transport"));
    (*ours._Divisions.Head())->_nType = TARQDivisionType(4);
    auto* transport = new NavalMarksman;
    transport->_nType = CDivision::FindType(CToken("clipper_transport"));
    transport->_vStrength = 50;
    transport->_pUnit = &theirs;
    theirs._Divisions.Append(transport);
    CQZCombat& combat = Fight(ours, theirs);
    // Their warships cannot be hit any more.
    for (CDivision* division : theirs._Divisions) {
        if (division != transport) {
            // Without strength and organisation the warships are no longer targets, yet they stay
            // in the list, so the transport has to be chosen past them.
            division->_vStrength = 0;
            division->_vOrganisation = 0;
        }
    }
    std::srand(11);
    for (int round = 0; round < 30; ++round)
        combat._pAttacker->FireAt(*combat._pDefender);
    // One warship of ours fires each round, always at the transport.
    EXPECT_EQ(Marksman::shots, std::vector<CDivision*>(30, transport));
}

// --- the combat server ---

TEST_F(Battles, AnArrivalJoinsTheNewestBattleOfItsOwnCountry)
{
    // Ours are now at war with 2 and 4, who are not at war with each other. That is why two
    // separate battles can run in one province.
    SetWar(kUs, kOther, true);
    CQZLandUnit& a = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& b = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& first = Fight(a, b);
    CQZLandUnit& c = Make<CQZLandUnit>(kOther, 2, 1);
    CQZLandUnit& d = Make<CQZLandUnit>(kUs, 2, 1, 3);
    gGlobal._pCombatServer->CreateCombat(P(2), kLandCombat, CQZDynamicObject::GetUniqueDynamicID(),
                                         &d, &c);
    CQZCombat* second = CombatOf(&d);
    ASSERT_NE(second, &first);
    // Ours fight in both: the newest takes the newcomer.
    CQZLandUnit& e = Make<CQZLandUnit>(kUs, 2, 1, 1);
    EXPECT_EQ(gGlobal._pCombatServer->TryToJoinCombat(P(2), &e), kLandCombat);
    EXPECT_EQ(CombatOf(&e), second);
    // The newcomer takes the side on which its country already fights, and in the newest battle
    // that is the attacker's.
    EXPECT_TRUE(e._bAttacker);
}

TEST_F(Battles, AfterPeaceTheBattleEndsAndOnlyRemainingEnemiesFight)
{
    SetWar(kUs, kOther, true);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZLandUnit& other = Make<CQZLandUnit>(kOther, 3, 1);
    CQZCombat& combat = Fight(ours, theirs);
    SetWar(kUs, kThem, false);
    // SetWar only changes flags. The battle goes on until the server is told to look at the
    // country's relations again.
    gGlobal._pCombatServer->DiplomaticRelationChanged(CQZCountry::_pCountry[kUs]);
    EXPECT_TRUE(combat._bEnded);
    EXPECT_FALSE(ours.InCombat());
    EXPECT_FALSE(theirs.InCombat());
    // The remaining enemy stands elsewhere: once it comes, the fight is with it alone.
    other.SetInProvince(2);
    gGlobal._pCombatServer->NewUnitArrived(&other, 2);
    CQZCombat* next = CombatOf(&other);
    ASSERT_NE(next, nullptr);
    // The old battle has ended but is not deleted, as the queue has not run, so a different
    // address really means a different battle.
    EXPECT_NE(next, &combat);
    EXPECT_EQ(CombatOf(&ours), next);
    EXPECT_FALSE(theirs.InCombat());
}

// An annexed country's armies stand nowhere until they are freed with it, after the annexation:
// one that fought beside another country's army leaves the battle, which fights on without it.
TEST_F(Battles, AnAnnexedCountrysArmyLeavesTheBattleItsAllyFightsOn)
{
    SetWar(kFriend, kThem, true);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    // Not allied with us, only at war with the same enemy. Standing in the province when the
    // battle opens is enough to be taken onto our side.
    CQZLandUnit& friends = Make<CQZLandUnit>(kFriend, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    ASSERT_EQ(CombatOf(&friends), &combat);
    ASSERT_EQ(combat._pAttacker->GetUnits()->GetSize(), 2);
    // Its country frees it.
    units_.erase(std::find(units_.begin(), units_.end(), &friends));

    CQZCountry::_pCountry[kThem]->Annex(kFriend, false);
    // The slot is null from here on, which TearDown has to allow for.
    ASSERT_EQ(CQZCountry::_pCountry[kFriend], nullptr);
    ASSERT_TRUE(P(2)._Combats.Contains(&combat));
    ASSERT_FALSE(combat._bEnded);
    EXPECT_EQ(combat._pAttacker->GetUnits()->GetSize(), 1);
    EXPECT_TRUE(combat._pAttacker->GetUnits()->Contains(&ours));
    // Runs a phase after the army has been freed, so a side that still held it would touch deleted
    // memory here.
    Phase(combat);
    EXPECT_EQ(CombatOf(&ours), &combat);
}

// --- handlers ---

TEST_F(Battles, ControlChanges)
{
    CQZCountry& us = *CQZCountry::_pCountry[kUs];
    us.GetRelation(kFriend)._bAllied = true;
    CQZCountry::_pCountry[kFriend]->GetRelation(kUs)._bAllied = true;
    // Our ally takes back our province from the enemy: it is ours again.
    P(3).SetOwner(kUs);
    P(3).InitController(kThem);
    CQZProvEvent ally(CQZEVT_PROVCHANGECONTROL, CQZID(kCountryKind, kFriend), 3);
    // The country named in the event is the one that takes the province, and it handles the event
    // itself; who ends up in control is decided there.
    CQZCountry::_pCountry[kFriend]->Update(&ally);
    EXPECT_EQ(P(3).GetController(), kUs);
    // Rebels take a province its owner had lost: the owner has it back.
    P(4).SetOwner(kUs);
    P(4).InitController(kThem);
    CQZProvEvent rebels(CQZEVT_PROVCHANGECONTROL, CQZID(kCountryKind, kRebelCountry), 4);
    CQZCountry::_pCountry[kRebelCountry]->Update(&rebels);
    // The rebels are no ally of ours, yet the province does not stay with them: since another
    // country had held it, it goes back to its owner.
    EXPECT_EQ(P(4).GetController(), kUs);
    // The enemy takes one.
    CQZProvEvent enemy(CQZEVT_PROVCHANGECONTROL, CQZID(kCountryKind, kThem), 3);
    CQZCountry::_pCountry[kThem]->Update(&enemy);
    EXPECT_EQ(P(3).GetController(), kThem);
}

TEST_F(Battles, ASeaBattleScoresButIsNoWarAction)
{
    CQZWar* war = War(kUs, kThem);
    CList<CQZCountryID> beaten;
    beaten.Append(kThem);
    CQZBattleWonEvent won(CQZEVT_PROVBATTLEWON, CQZID(kCountryKind, kUs), 6, beaten);
    CQZCountry::_pCountry[kUs]->Update(&won);
    EXPECT_EQ(war->GetMyScore(kUs).Get(kThem), 3);
    // The timer stands at 1850, so the war's opening date shows that province 6, being sea, gave
    // points but did not count as an action.
    EXPECT_EQ(war->_LastWarAction, CDate(0, 0, 1849));
}

TEST_F(Battles, ANewOwnerKeepsOnlyItsOwnCoalingStation)
{
    struct Case {
        int building;
        CQZCountryID claimant;
        bool kept;
    };
    // The claim survives only for building 1 claimed by the new owner itself. A third country's
    // claim on it is dropped, and so is the new owner's own claim on building 2.
    for (const Case& c : {Case{1, kThem, true}, Case{1, kFriend, false}, Case{2, kThem, false}}) {
        // Owner, controller and claim are set anew for each row, since the row before has handed
        // the province over.
        P(4).SetOwner(kUs);
        P(4).InitController(kThem);
        P(4)._nClaimBuilding = c.building;
        P(4).SetClaimant(c.claimant);
        CQZProvEvent owner(CQZEVT_PROVCHANGEOWNER, CQZID(kCountryKind, kThem), 4);
        CQZCountry::_pCountry[kThem]->Update(&owner);
        EXPECT_EQ(P(4).GetOwner(), kThem);
        EXPECT_EQ(P(4).GetClaimant(), c.kept ? c.claimant : 0) << c.building << " " << c.claimant;
    }
}

TEST_F(Battles, ALandFortStopsAtSixACoastalOneDoesNot)
{
    CQZLandFortEvent land(CQZEVT_LAND_FORT, CQZID(kCountryKind, kUs), 2, 5.6f);
    CQZCoastalFortEvent coast(CQZEVT_COASTAL_FORT, CQZID(kCountryKind, kUs), 2, 5.6f);
    P(2)._nLandFortressLevel = 3;
    P(2)._nCoastalFortressLevel = 3;
    CQZCountry& us = *CQZCountry::_pCountry[kUs];
    us.Update(&land);
    us.Update(&coast);
    // 3 and 5.6 make 8.6, which is cut to the limit of 6. The coastal fort has no such limit and
    // shows that the sum is rounded rather than truncated: 8.6 becomes 9.
    EXPECT_EQ(P(2)._nLandFortressLevel, 6);
    EXPECT_EQ(P(2)._nCoastalFortressLevel, 9);
}

// --- mends ---

TEST_F(Battles, ABattleWithTheRebelsTouchesNoWar)
{
    // This war has nothing to do with the battle below, although one of its countries fights
    // there. Its date must stay at the opening of 1849.
    CQZWar* war = War(kUs, kThem);
    CQZLandUnit& rebels = Make<CQZLandUnit>(kRebelCountry, 2, 1, 1);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1);
    CQZCombat& combat = Fight(rebels, ours);
    combat.UpdateWar();
    EXPECT_EQ(war->_LastWarAction, CDate(0, 0, 1849));
}

TEST_F(Battles, OnlyTheHostDecidesWhatBattlesDo)
{
    // The codes are listed by hand, so an event added later for battles is checked only once its
    // code is entered here.
    for (int code : {28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 109, 110})
        EXPECT_EQ(GetEventTypeInfo(code)->sender, EventSender::HostOnly) << code;
}

// A session that keeps every event this machine sends, as the other machines receive it.
class CKeptSession : public CDirectPlay {
public:
    // Registers itself as the network session. While the object lives, this machine counts as
    // connected, as host or client according to the flag.
    explicit CKeptSession(bool host)
    {
        _bConnected = true;
        _bHost = host;
        CNetwork::pDP = this;
    }
    ~CKeptSession() override { CNetwork::pDP = nullptr; }
    void SendEvent(CQZNetEvent* copy) override
    {
        // Keeps a byte copy of the header and the payload behind it, whose length comes from
        // GetDataSize. The bytes hold no reference to the event, so they can be replayed after its
        // world is gone.
        const auto* flat = reinterpret_cast<const uint8_t*>(copy->GetNetData());
        sent.emplace_back(flat, flat + sizeof(CQZNetEventData) + copy->GetDataSize());
    }
    std::vector<std::vector<uint8_t>> sent;
};

// The host fights a battle for three days; a client, whose own draws differ, gets all the host
// sent in one frame, as a slow link delivers it. It must hold the same divisions and have run
// every phase the host ran, each on its own day, not fewer because the days came in at once.
TEST_F(Battles, AClientThatGetsTheHostsDaysAtOnceRunsEveryPhaseTheHostRan)
{
    CPriceDB::_vExperience = 30;
    struct Division {
        float strength, elan, experience;
        bool operator==(const Division&) const = default;
    };
    // Plays the same set-up as host, filling the stream, or as client, reading it, and returns the
    // state of the three divisions. The units are made in the same order both times, so the ids in
    // the host's events fit the client's units.
    auto play = [&](bool host, std::vector<std::vector<uint8_t>>* stream) {
        gpClient = new CQZClient;
        CKeptSession session(host);
        CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 2, 1);
        CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&ours), static_cast<CQZUnit*>(&theirs)})
            for (CDivision* division : unit->_Divisions)
                division->_vOrganisation = 10;
        // Different seeds, so a client that drew its own losses instead of taking the host's would
        // end with other figures.
        std::srand(host ? 11 : 97);
        if (host) {
            // Only the host opens the battle; the client has to learn of it from the stream.
            Fight(ours, theirs);
            for (int day = 0; day < 3; ++day) {
                // The date goes out as a global event, so it lands in the stream between the
                // phases, and the client can tell which day each phase belongs to.
                PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
                gEventScheduler.ProcessAll();
                gEventScheduler.EmptyExternalList();
            }
            *stream = session.sent;
        } else {
            // All events are posted before any is processed, which puts three days into one frame.
            // HandleNetEvents may return null, and then there is nothing to post.
            for (const std::vector<uint8_t>& flat : *stream) {
                CQZNetEvent copy(reinterpret_cast<const CQZNetEventData*>(flat.data()));
                if (CQZEvent* event = HandleNetEvents(&copy))
                    PostLocalEvent(event);
            }
            gEventScheduler.ProcessAll();
            gEventScheduler.EmptyExternalList();
        }
        std::vector<Division> divisions;
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&ours), static_cast<CQZUnit*>(&theirs)})
            for (const CDivision* division : unit->_Divisions)
                divisions.push_back(
                    {division->_vStrength, division->_vElan, division->_vExperience});
        const CQZCombat* combat = CombatOf(&ours);
        // Without a battle the count reads -1, so the check fails instead of following a null
        // pointer.
        EXPECT_EQ(combat != nullptr ? combat->_nPhaseCount : -1, 3) << (host ? "host" : "client");
        EXPECT_EQ(CombatOf(&theirs), combat);
        delete gpClient;
        gpClient = nullptr;
        return divisions;
    };
    std::vector<std::vector<uint8_t>> stream;
    const std::vector<Division> host = play(true, &stream);
    // The client needs a fresh world with ids counted from the start. The stream is plain bytes
    // and survives the change.
    TearDown();
    SetUp();
    // SetUp has just put this back to 0.
    CPriceDB::_vExperience = 30;
    const std::vector<Division> client = play(false, &stream);
    ASSERT_EQ(host.size(), 3u);
    // Three phases: one hundredth of the organisation each.
    EXPECT_FLOAT_EQ(host[0].experience, 0.3f);
    ASSERT_EQ(client.size(), host.size());
    // Compared exactly: the machines must hold identical values, since even a small difference
    // could grow from phase to phase.
    for (size_t i = 0; i < host.size(); ++i) {
        EXPECT_EQ(client[i].strength, host[i].strength) << i;
        EXPECT_EQ(client[i].elan, host[i].elan) << i;
        EXPECT_EQ(client[i].experience, host[i].experience) << i;
    }
}

TEST_F(Battles, OnlyTheHostSchedulesThePhases)
{
    CKeptSession session(false);
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    // Asks for a phase outright, on top of opening the battle. Without a session the opening alone
    // fills the queue, as the first test shows; as a client neither may.
    combat.ScheduleNextPhase();
    EXPECT_TRUE(gEventScheduler.IsEmpty());
}

// --- the saved block ---

TEST_F(Battles, ABattleIsSavedAndReadBackAndABadBlockIsDropped)
{
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 1, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 1);
    CQZCombat& combat = Fight(ours, theirs);
    std::unique_ptr<CLScript> tree(combat.GetScript());
    // Copied because CombatEnded takes the battle away, after which the reference must not be
    // used.
    const DynamicID id = combat.GetID();
    P(2).CombatEnded(CDate(), kLandCombat, id);
    ASSERT_FALSE(ours.InCombat());

    // Wraps the text in a combat block, writes it to a file and parses that, as a saved game is
    // read. Parsing itself puts the battle into its province, so the tests look there and not at
    // the return value.
    auto read = [&](const std::string& body) {
        TempFolder folder;
        const std::string path = folder / "combat.txt";
        std::ofstream(path, std::ios::binary) << "combat = {" << body << "}\n";
        CQZParser parser(path.c_str(), "r");
        return parser.Parse();
    };
    const std::string unitIDs = [&] {
        auto id = [](const CQZUnit& u) {
            return "{ type = " + std::to_string(u.GetID().type) +
                   " id = " + std::to_string(u.GetID().number) + " }";
        };
        return "attackers = { " + id(ours) + " } defenders = { " + id(theirs) + " }";
    }();
    const std::string good = "id = { type = " + std::to_string(id.type) +
                             " id = " + std::to_string(id.number) +
                             " } type = land province = 2 date = { year = 1850 month = "
                             "january day = 0 } morale = { 1 2 } " +
                             unitIDs;
    // In turn: a province that cannot hold the battle, a sea battle on land, a plain number where
    // a unit's id belongs, an id of type 0, an unknown key, and an id without its number.
    for (const std::string& bad :
         {std::string("id = { type = 4712 id = 9 } type = land province = 2864 ") + unitIDs,
          std::string("id = { type = 4712 id = 9 } type = sea province = 2 ") + unitIDs,
          std::string("id = { type = 4712 id = 9 } type = land province = 2 attackers = { 5 }"),
          std::string("id = { type = 0 id = 9 } type = land province = 2"),
          std::string("id = { type = 4712 id = 9 } type = land province = 2 colour = red"),
          std::string("id = { type = 4712 } type = land province = 2")}) {
        read(bad);
        EXPECT_TRUE(P(2)._Combats.IsEmpty()) << bad;
    }
    // Read after the bad blocks on purpose: the units must still be free, so a rejected block may
    // not have bound them to a battle.
    read(good);
    ASSERT_EQ(P(2)._Combats.GetSize(), 1);
    CQZCombat* back = *P(2)._Combats.Head();
    EXPECT_EQ(back->GetID(), id);
    EXPECT_EQ(back->_StartDate, CDate(0, 0, 1850));
    EXPECT_EQ(CombatOf(&ours), back);
    EXPECT_TRUE(ours._bAttacker);
    EXPECT_EQ(CombatOf(&theirs), back);
}

TEST_F(Battles, ARunningBattleReadsBackRunsOnAndWritesTheSameBlock)
{
    CQZLandUnit& ours = Make<CQZLandUnit>(kUs, 2, 3, 1);
    CQZLandUnit& theirs = Make<CQZLandUnit>(kThem, 2, 2);
    CQZCombat& combat = Fight(ours, theirs);
    Phase(combat);
    gEventScheduler.ProcessAll();
    ASSERT_FALSE(combat._bEnded);
    // Written after a phase has been fought, and kept as the text that the battle read back has to
    // reproduce.
    const std::string saved = military_test::Write("combat", combat.GetScript());
    const DynamicID id = combat.GetID();
    P(2).CombatEnded(CDate(), kLandCombat, id);
    ASSERT_FALSE(ours.InCombat());
    // A load starts from an empty queue: the old battle's next phase is gone with it.
    Drain();

    TempFolder folder;
    const std::string path = folder / "saved.qzg";
    std::ofstream(path, std::ios::binary) << saved << "\n";
    {
        CQZParser parser(path.c_str(), "r");
        parser.Parse();
    }
    ASSERT_EQ(P(2)._Combats.GetSize(), 1);
    CQZCombat& back = **P(2)._Combats.Head();
    EXPECT_EQ(military_test::Write("combat", back.GetScript()), saved);
    // The battle read back fights on from its next phase, still with every unit.
    gpTimer->_Date.AddDays(1);
    gEventScheduler.ProcessAll();
    // One phase was fought before saving and one after, yet the count is 1: it is not saved and
    // starts from zero on loading.
    EXPECT_EQ(back._nPhaseCount, 1);
    EXPECT_EQ(CombatOf(&ours), &back);
    EXPECT_EQ(CombatOf(&theirs), &back);
    // A further phase leaves the text unchanged, so neither the phase count nor the divisions'
    // losses are part of this block.
    EXPECT_EQ(military_test::Write("combat", back.GetScript()), saved);
}

} // namespace
