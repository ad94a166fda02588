/*
 * Puts a computer country's foreign minister into a tiny three-country world and checks how it
 * scores diplomatic actions, picks one and sends it. Recorders stand in for the diplomacy and unit
 * servers, so a request or army handover ends up in a list instead of changing the world, and the
 * tests compare that list. Most tests set relations, strengths and dates directly, call one
 * minister method and read the chosen target, action and score that its methods share. Requests go
 * through the event queue, so a test has to run the queue before it looks at them. A table of
 * gates then closes one condition at a time, and a last test plays a whole scenario for up to 360
 * days.
 */
#include "ai/ai_foreign_minister.h"
#include "ai/ai_garrison_minister.h"
#include "ai/king_world.h"
#include "country/country.h"
#include "game/unattended_start.h"
#include "military/diplomacy.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

// Serves both as a country number and as an index into the country, relation and neighbour arrays,
// like kUs and kThem.
constexpr CQZCountryID kThird = 3;

// What reached the diplomacy server: the request's code, its action (a war's is 0 or 19) and
// the country it is aimed at.
struct Request {
    int type;
    int action;
    CQZCountryID target;
    bool operator==(const Request&) const = default;
};
// The list is static, so it outlives the recorder, which is made anew for each test. SetUp empties
// it, and tests that loop over cases clear it again for each case.
std::vector<Request>& Requests()
{
    static std::vector<Request> seen;
    return seen;
}

// The armies whose control was handed on, with their receivers.
struct Handover {
    CQZID unit;
    CQZCountryID to;
    bool operator==(const Handover&) const = default;
};
std::vector<Handover>& Handovers()
{
    static std::vector<Handover> seen;
    return seen;
}

// Notes unit control events and swallows anything else as handled. A recorded army does not change
// hands, which lets one test offer the same army case after case.
class HandoverRecorder : public CQZUnitServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (auto* control = dynamic_cast<CQZUnitControlEvent*>(event))
            Handovers().push_back({control->GetRecord()->unit, control->GetRecord()->country});
        return kHandled;
    }
};

// Turns an event into a Request without carrying it out. A declared war therefore never breaks out
// here, and the next tick of a test is still a peaceful one.
class RequestRecorder : public CQZDiplomacyServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Action and target start at -1 and keep that value when the event has no such field. A
        // guarantee, for example, is a two-country event without an action and is recorded as 229,
        // -1, target.
        Request request{static_cast<int>(event->GetType()), -1, -1};
        if (auto* war = dynamic_cast<CQZWarEvent*>(event)) {
            // A war record has no action number of its own, so the flag is mapped to one: 19 when
            // it is set, 0 when it is not.
            request.action = war->GetRecord()->keptFlag != 0 ? 19 : 0;
            request.target = war->GetRecord()->declaredOn;
        } else if (auto* action = dynamic_cast<CQZDiplomaticEvent*>(event)) {
            request.action = static_cast<int>(action->GetRecord()->action20);
            request.target = action->GetRecord()->country32;
        } else if (auto* pair = dynamic_cast<CQZTwoCountryEvent*>(event)) {
            request.target = pair->GetRecord()->country20;
        }
        Requests().push_back(request);
        return kHandled;
    }
};

// Provinces 1 and 2 ours, 3 theirs (country 2, which borders us); country 3 stands apart.
// Everyone is computer-run, we have diplomats, money and one army beside their border.
class ForeignMinisterTest : public KingWorld {
protected:
    // The base world has to exist first, because the recorders replace its servers and country 3
    // is added beside its two countries. The minister is initialised last, when relations, money
    // and army are in place.
    void SetUp() override
    {
        KingWorld::SetUp();
        delete gGlobal._pDiplomacyServer;
        gGlobal._pDiplomacyServer = new RequestRecorder;
        Requests().clear();
        gGlobal._pUnitServer = new HandoverRecorder;
        Handovers().clear();
        third_ = new CQZCountry(kThird);
        CQZCountry::_pCountry[kThird] = third_;
        third_->_pDiplomacy->Init();
        // A control value of 0 means the country is run by the computer; the proposal test uses 1
        // and 2 for humans.
        for (int& control : gCountryControl)
            control = 0;
        ai_->_pAI = std::make_unique<CQZPreferences>();
        // One character for each province from 1 up: the two dots are ours, the dash is theirs.
        Build("..-");
        ai_->_nCapital = 1;
        them_->_nCapital = 3;
        ai_->_vInfluence = 5.0f;
        ai_->_vCash = 10000.0f;
        ai_->_vLandScore = 10.0f;
        ai_->_vMilitaryScore = 10.0f;
        ai_->_bNeighbour[kThem] = 1;
        them_->_bNeighbour[kUs] = 1;
        // All three countries start out liking everyone at 100, themselves included, so a test
        // only has to lower the relations it is about.
        for (CQZCountryID c = 0; c < kCountryCount; ++c)
            for (CQZCountry* country : {static_cast<CQZCountry*>(ai_), them_, third_})
                country->GetRelation(c).SetValue(100.0f);
        // Stands in province 2, next to their province 3. The garrison minister's readiness for
        // war with them depends on this position.
        army_ = &Make<CQZLandUnit>(2, 1);
        // Init schedules the first tick after a random number of days, so the seed is set before
        // it to make each run the same.
        std::srand(11);
        ai_->Init();
    }
    // Undoes what the tests leave in globals, such as control values, ranks and area lists, since
    // these would otherwise carry over into the next test. The base class comes last because it
    // takes down the world the rest still refers to.
    void TearDown() override
    {
        for (int& control : gCountryControl)
            control = 0;
        for (auto& rank : gGlobal._Ranks[kRankOverall])
            rank.country = 0;
        // The slot is emptied before the country is deleted, so the global table never points at a
        // dead object.
        CQZCountry::_pCountry[kThird] = nullptr;
        delete third_;
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        for (CList<int>& area : CQZAreaDB::_Areas)
            area.RemoveAll();
        KingWorld::TearDown();
    }

    CAIForeignMinister& FM() { return *King().GetForeignMinister(); }
    CQZPreferences& Prefs() { return *ai_->_pAI; }
    void Relation(CQZCountryID other, float value) { ai_->GetRelation(other).SetValue(value); }
    // Fills the overall ranking from place 0 in the order given. Places beyond the list keep their
    // value, which is 0 after a TearDown.
    void GreatPowers(std::initializer_list<CQZCountryID> countries)
    {
        int place = 0;
        for (CQZCountryID c : countries)
            gGlobal._Ranks[kRankOverall][place++].country = c;
    }
    // War is stored twice, in the relation of each side and in each country's overall flag. All
    // four are set so that code reading either one sees the same war.
    void AtWarWithThem()
    {
        ai_->GetRelation(kThem)._bAtWar = true;
        them_->GetRelation(kUs)._bAtWar = true;
        ai_->_pDiplomacy->_bAtWar = true;
        them_->_pDiplomacy->_bAtWar = true;
    }
    // Propose compares with the stored choice, so a case that follows another must start from a
    // score of 0 or the earlier winner would block it.
    void ResetChoice()
    {
        FM()._vChosenScore = 0.0f;
        FM()._nChosenTarget = 0;
        FM()._nChosenAction = TARQDiplomacyAction{};
    }
    // A war on them that scores above 50: they hate us as much as possible, are our worst
    // enemy and have no land forces.
    void MakeThemAWorthyTarget()
    {
        Relation(kThem, -200.0f);
        them_->_vLandScore = 0.0f;
        them_->_vMilitaryScore = 0.0f;
        // Set by hand because these tests call EvaluateWar directly. A full tick works out the
        // worst enemy itself.
        FM()._nWorstEnemy = kThem;
    }

    CQZCountry* third_ = nullptr;
    CQZLandUnit* army_ = nullptr;
};

// SetUp has already run Init, so exactly one tick must be waiting. The later ones come from
// SetNextTick, drawn 20 times because the interval is random.
TEST_F(ForeignMinisterTest, TicksFirstIn5To14DaysThenEvery20To49)
{
    auto ticksOfMinister = [&] {
        std::vector<int> days;
        // Events of type 157 may be waiting for other objects too, so only those aimed at this
        // minister count.
        for (const Scheduled& event : Waiting(157))
            if (event.target == FM().GetID())
                days.push_back(event.day);
        return days;
    };
    const std::vector<int> first = ticksOfMinister();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GE(first[0], 5);
    EXPECT_LE(first[0], 14);
    for (int i = 0; i < 20; ++i) {
        // Empties the queue so that the tick counted next is the one SetNextTick adds.
        gEventScheduler.Erase();
        FM().SetNextTick();
        const std::vector<int> next = ticksOfMinister();
        ASSERT_EQ(next.size(), 1u);
        EXPECT_GE(next[0], 20);
        EXPECT_LE(next[0], 49);
    }
}

// A proposal is stored only if its date has come, its score is finite and it beats the stored
// score. A human target adds 45 days to the allowed date: with a date 44 days back the proposal is
// refused, with one 45 days back it is taken.
TEST_F(ForeignMinisterTest, AProposalNeedsTheAllowedDateAndABetterFiniteScore)
{
    struct Case {
        const char* what;
        int control;
        int allowedInDays; // the allowed-to-send date, from today
        float score;
        bool recorded;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"computer, allowed today", 0, 0, 60.0f, true},
        {"computer, allowed tomorrow", 0, 1, 60.0f, false},
        {"human, 44 days after the allowed date", 1, -44, 60.0f, false},
        {"human, 45 days after the allowed date", 1, -45, 60.0f, true},
        {"other human, 10 days after", 2, -10, 60.0f, false},
        {"a score of 0 does not beat the empty choice", 0, 0, 0.0f, false},
        {"not a number", 0, 0, std::nanf(""), false},
        {"infinite", 0, 0, inf, false},
        {"minus infinite", 0, 0, -inf, false},
    };
    for (const Case& c : cases) {
        // Without this the first accepted 60 would stay stored, and later cases would find kThem
        // as the target whatever Propose did.
        ResetChoice();
        gCountryControl[kThem] = c.control;
        // A negative number of days moves the allowed date into the past: -45 means sending has
        // been allowed for 45 days.
        CDate allowed = gpTimer->_Date;
        allowed.AddDays(c.allowedInDays);
        ai_->_DiplomaticDates[kThem] = allowed;
        FM().Propose(kDipInfluence, kDipProposal, kThem, c.score);
        // The reset leaves the target at 0, so finding kThem there shows that this very call was
        // recorded.
        EXPECT_EQ(FM()._nChosenTarget == kThem, c.recorded) << c.what;
    }
}

TEST_F(ForeignMinisterTest, OfEqualScoresTheFirstProposalStays)
{
    ResetChoice();
    FM().Propose(kDipInfluence, kDipProposal, kThem, 60.0f);
    // The second form of Propose takes one struct and must follow the same rule: another 60 does
    // not replace the first 60, while 60.5 below does.
    FM().Propose(DiplomaticProposal{kDipGuarantee, kDipProposal, kThird, 60.0f});
    EXPECT_EQ(FM()._nChosenAction, kDipInfluence);
    EXPECT_EQ(FM()._nChosenTarget, kThem);
    FM().Propose(kDipGuarantee, kDipProposal, kThird, 60.5f);
    EXPECT_EQ(FM()._nChosenAction, kDipGuarantee);
    EXPECT_EQ(FM()._nChosenTarget, kThird);
    // An alliance offer takes the enemy and the defensive flag of its scoring.
    FM()._nCandidateAllianceEnemy = kThem;
    // Scoring an alliance leaves its enemy and defensive flag as candidates. Propose copies them
    // into the choice only with the alliance it accepts, so a later evaluation cannot alter the
    // offer already chosen.
    FM()._bCandidateAllianceDefensive = true;
    FM().Propose(kDipBringToAlliance, kDipProposal, kThird, 70.0f);
    EXPECT_EQ(FM()._nAllianceEnemy, kThem);
    EXPECT_TRUE(FM()._bAllianceDefensive);
}

// The threshold is strict: a war at 50.0 sends nothing, influence at 50.5 is sent. The choice is
// written straight into the minister, so no scoring takes part.
TEST_F(ForeignMinisterTest, ActsOnTheChosenProposalOnlyAbove50)
{
    struct Case {
        const char* what;
        TARQDiplomacyAction action;
        float score;
        bool colonialBest;
        std::vector<Request> sent;
    };
    const Case cases[] = {
        {"a war", kDipDeclareWar, 60.0f, false, {{195, 0, kThem}}},
        {"a war whose best score was colonial", kDipDeclareWar, 60.0f, true, {{195, 19, kThem}}},
        {"50 exactly", kDipDeclareWar, 50.0f, false, {}},
        {"influence", kDipInfluence, 50.5f, false, {{117, 4, kThem}}},
        {"a guarantee", kDipGuarantee, 80.0f, false, {{229, -1, kThem}}},
    };
    for (const Case& c : cases) {
        Requests().clear();
        FM()._nChosenAction = c.action;
        FM()._nChosenType = kDipProposal;
        FM()._nChosenTarget = kThem;
        FM()._vChosenScore = c.score;
        // Decides which kind of war is sent: the colonial flag makes the recorded action 19
        // instead of 0.
        FM()._bBestWarColonial = c.colonialBest;
        FM().Act();
        // Runs the queue, so that what Act has scheduled reaches the recorder before the
        // comparison.
        gEventScheduler.ProcessAll();
        EXPECT_EQ(Requests(), c.sent) << c.what;
    }
}

// Each case lets one term decide. With both relations at 0 the border's +50 picks country 2, but a
// grudge of 60 against country 3 outweighs it. Relations of 60 and -20 also overcome the 50, and a
// running war beats even a relation of -200.
TEST_F(ForeignMinisterTest, TheWorstEnemyScoresHatredWarNeighbourhoodAndPreferences)
{
    struct Case {
        const char* what;
        float themRelation;
        float thirdRelation;
        bool atWarWithThird;
        int eradicateThird;
        CQZCountryID worst;
    };
    // In the first row 195 is what CalcWorstEnemy returns when nobody scores above 0; it has
    // nothing to do with the war request of the same number.
    const Case cases[] = {
        // Everyone, ourselves included, liked: nobody scores above 0.
        {"no score above 0", 100.0f, 100.0f, false, 0, 195},
        {"the neighbour's +50 decides a tie", 0.0f, 0.0f, false, 0, kThem},
        {"hatred", 60.0f, -20.0f, false, 0, kThird},
        {"the combat list", 0.0f, 0.0f, false, 60, kThird},
        {"a war counts over 1000", -200.0f, 100.0f, true, 0, kThird},
    };
    for (const Case& c : cases) {
        for (CQZCountryID n = 0; n < kCountryCount; ++n)
            Relation(n, 100.0f);
        Relation(kThem, c.themRelation);
        Relation(kThird, c.thirdRelation);
        ai_->GetRelation(kThird)._bAtWar = c.atWarWithThird;
        // The list holds raw pointers, so the entries of the previous case are deleted before the
        // list forgets them.
        for (TARQCountryValue* entry : Prefs()._Eradicate)
            delete entry;
        Prefs()._Eradicate.RemoveAll();
        if (c.eradicateThird != 0)
            Prefs()._Eradicate.Append(new TARQCountryValue{kThird, c.eradicateThird});
        FM().CalcNationalOccupiers();
        EXPECT_EQ(FM().CalcWorstEnemy(), c.worst) << c.what;
    }
}

// Peaceful proposals need at least one diplomat: 0.9 yields nothing, 5 yields a score. Annexing a
// beaten enemy does not, and goes through with 0.5.
TEST_F(ForeignMinisterTest, WithoutDiplomatsPeaceProposesNothingButWarStillAnnexes)
{
    // Influence is worth something to everyone at these relations.
    for (CQZCountryID n : {kThem, kThird})
        Relation(n, 100.0f);
    ai_->_vInfluence = 0.9f;
    ResetChoice();
    FM().NeutralPeaceAI();
    EXPECT_EQ(FM()._vChosenScore, 0.0f);
    ai_->_vInfluence = 5.0f;
    // No reset is needed before this second run, as the check above has just shown that the stored
    // score is still 0.
    FM().NeutralPeaceAI();
    EXPECT_GT(FM()._vChosenScore, 0.0f);

    // At war, their only province and capital held by us: annexation at 1000.
    ai_->_vInfluence = 0.5f;
    AtWarWithThem();
    // Province 3 is both their capital and their only land, so holding it means they are wholly
    // occupied.
    P(3)._nController = kUs;
    ResetChoice();
    FM().NeutralWarAI();
    EXPECT_EQ(FM()._nChosenAction, kDipAnnex);
    EXPECT_EQ(FM()._nChosenTarget, kThem);
    EXPECT_EQ(FM()._vChosenScore, 1000.0f);
}

// EvaluateWar notes the war target before it asks the garrison minister. An unready army therefore
// turns the result into -1 but leaves the target known, so that preparation can go on.
TEST_F(ForeignMinisterTest, AWarAbove50IsDroppedWhenTheGarrisonIsNotReady)
{
    MakeThemAWorthyTarget();
    const float ready = FM().EvaluateWar(kThem);
    EXPECT_GT(ready, 50.0f);
    EXPECT_EQ(FM()._nWarTarget, kThem);
    EXPECT_EQ(FM()._vBestWarScore, ready);

    // The army leaves the border: the same war is impossible, but stays the war target.
    army_->SetInProvince(1);
    // Confirms the setup: if the garrison were still ready, the -1 below would have to come from
    // another cause.
    ASSERT_FALSE(King().GetGarrisonMinister()->AreWeReadyForWarWith(kThem));
    // Cleared so that the second evaluation has to set the target itself and the value left by the
    // first cannot pass for it.
    FM()._nWarTarget = 0;
    FM()._vWarTargetScore = 0.0f;
    EXPECT_EQ(FM().EvaluateWar(kThem), -1.0f);
    EXPECT_EQ(FM()._nWarTarget, kThem);
}

// Runs the whole chain through NotifyTick: find the worst enemy, score the war, choose it, send it
// and give the king its target. Nothing is preset but relations and strengths.
TEST_F(ForeignMinisterTest, APeacefulTickDeclaresTheReadyWarAndTellsTheKingItsTarget)
{
    Relation(kThem, -200.0f);
    them_->_vLandScore = 0.0f;
    them_->_vMilitaryScore = 0.0f;
    // Country 3 is disliked too much to be a better ally than the war.
    Relation(kThird, -100.0f);
    Requests().clear();
    FM().NotifyTick(0);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(FM()._nWorstEnemy, kThem);
    EXPECT_EQ(King()._nWarTarget, kThem);
    EXPECT_EQ(FM()._nChosenAction, kDipDeclareWar);
    ASSERT_FALSE(Requests().empty());
    // Looks only at the first request, so others sent in the same tick do not matter.
    EXPECT_EQ(Requests().front(), (Request{195, 0, kThem}));

    // The next peaceful tick without a war worth it clears the king's target.
    Relation(kThem, 100.0f);
    // The recorder only noted the declaration, so we are still at peace and the peaceful branch
    // runs again. With relations back at 100 no war is worth it.
    FM().NotifyTick(0);
    EXPECT_EQ(King()._nWarTarget, 0);
}

// The list of countries whose access we need is drawn up in each tick that asks for it, never
// taken over from what an earlier tick or an answer between ticks left behind.
TEST_F(ForeignMinisterTest, EachPatronsTickDrawsUpTheAccessItNeedsAfresh)
{
    GreatPowers({kUs});
    for (int tick = 0; tick < 3; ++tick) {
        FM()._pAccessNeeded->RemoveAll();
        FM()._pAccessNeeded->Append(kThem);
        FM().NotifyTick(0);
        gEventScheduler.ProcessAll();
        // One area of land and nobody to cross: no access is needed.
        EXPECT_FALSE(FM()._pAccessNeeded->Contains(kThem)) << "tick " << tick;
        EXPECT_NE(FM()._nChosenAction, kDipAskMilitaryAccess) << "tick " << tick;
    }
}

// Ratios whose divisor is 0 count 10 over a positive numerator and 0 otherwise, -50/r is left
// out at r = 0, and every score stays finite.
TEST_F(ForeignMinisterTest, RatiosWithADivisorOf0StayFinite)
{
    GreatPowers({kUs});
    // Turns a score into four readings: impossible is exactly -1, possible is anything else, and
    // the two war outcomes lie on either side of the threshold of 50.
    enum Outcome {
        kImpossible,
        kPossible,
        kNoWar,
        kWar
    };
    struct Case {
        const char* what;
        float ourLand, theirLand, ourMilitary, theirMilitary;
        float (CAIForeignMinister::*evaluate)(CQZCountryID);
        CQZCountryID target;
        Outcome outcome;
    };
    // The two guarantee rows show the rule at work. 0 over 0 counts 0, which is not twice their
    // strength, so the result is -1; 10 over 0 counts 10, which is enough.
    const Case cases[] = {
        {"war, r = 0 leaves out -50/r", 10, 0, 10, 0, &CAIForeignMinister::EvaluateWar, kThem,
         kWar},
        {"war, our land score 0", 0, 5, 10, 5, &CAIForeignMinister::EvaluateWar, kThem, kWar},
        // C counts 10: far too strong an alliance against us.
        {"war, our allied score 0", 10, 5, 0, 5, &CAIForeignMinister::EvaluateWar, kThem, kNoWar},
        {"alliance, our military score 0", 10, 5, 0, 5,
         &CAIForeignMinister::EvaluateBringToAlliance, kThird, kPossible},
        {"guarantee, both military scores 0", 10, 0, 0, 0,
         &CAIForeignMinister::EvaluateGuaranteeIndependence, kThird, kImpossible},
        {"guarantee, their military score 0", 10, 0, 10, 0,
         &CAIForeignMinister::EvaluateGuaranteeIndependence, kThird, kPossible},
    };
    for (const Case& c : cases) {
        // Must come before the case's own strengths are written, because it sets their land and
        // military scores to 0.
        MakeThemAWorthyTarget();
        ai_->_vLandScore = c.ourLand;
        ai_->_vMilitaryScore = c.ourMilitary;
        for (CQZCountry* other : {them_, third_}) {
            other->_vLandScore = c.theirLand;
            other->_vMilitaryScore = c.theirMilitary;
        }
        // Country 3 borders us too, so that the alliance scores g.
        third_->_bNeighbour[kUs] = 1;
        const float score = (FM().*c.evaluate)(c.target);
        EXPECT_TRUE(std::isfinite(score)) << c.what;
        switch (c.outcome) {
        case kImpossible:
            EXPECT_EQ(score, -1.0f) << c.what;
            break;
        case kPossible:
            EXPECT_NE(score, -1.0f) << c.what;
            break;
        case kNoWar:
            EXPECT_LE(score, 50.0f) << c.what;
            break;
        case kWar:
            EXPECT_GT(score, 50.0f) << c.what;
            break;
        }
    }
}

// The demand is scored three times with only the strengths changed. 10 against 0 counts as a ratio
// of 10 and gains 30 over parity, while 0 against 0 scores the same as 10 against 10.
TEST_F(ForeignMinisterTest, AColonyStopWeighsTheMilitaryRatioEvenAgainstNoForces)
{
    GreatPowers({kUs});
    // An unowned province that they claim, off our row.
    P(4)._nArea = 7;
    P(4).SetClaimant(kThem);
    // The contested province is set by hand, so CalcContestedColony takes no part in this test.
    FM()._nContestedColony = 4;
    them_->_vMilitaryScore = 0.0f;
    Relation(kThem, 0.0f);
    // With no forces against us the ratio counts 10: a stronger demand than at parity.
    ai_->_vMilitaryScore = 10.0f;
    // The score has a random part. The same seed before each call makes that part equal, so the
    // difference comes from the ratio alone.
    std::srand(3);
    const float strong = FM().EvaluateDemandColonyStop(kThem);
    them_->_vMilitaryScore = 10.0f;
    std::srand(3);
    const float even = FM().EvaluateDemandColonyStop(kThem);
    EXPECT_TRUE(std::isfinite(strong));
    EXPECT_FLOAT_EQ(strong, even + 30.0f);
    // Nothing on either side is no ratio above 1.
    ai_->_vMilitaryScore = 0.0f;
    them_->_vMilitaryScore = 0.0f;
    std::srand(3);
    EXPECT_FLOAT_EQ(FM().EvaluateDemandColonyStop(kThem), even);
}

// The evaluation both scores the deal and builds the event that Act later sends. We hold
// application 8 and they hold 7, so the deal gives 8 for 7.
TEST_F(ForeignMinisterTest, ATradeDealSwapsTechnologiesAndIsSentToItsPartner)
{
    Relation(kThem, 100.0f);
    FM().CalcNationalOccupiers();
    ResetChoice();
    // Nothing to ask for: no deal.
    EXPECT_EQ(FM().EvaluateOpenNegotiations(kThem), -1.0f);

    them_->_TechApps.Append(CQZID(kTechnologyKind, 7));
    ai_->_TechApps.Append(CQZID(kTechnologyKind, 8));
    const float score = FM().EvaluateOpenNegotiations(kThem);
    ASSERT_GE(score, 50.0f);
    const CQZDiplomaticEventData& deal = *FM()._pDealEvent->GetRecord();
    EXPECT_EQ(deal.country28, kUs);
    EXPECT_EQ(deal.country32, kThem);
    EXPECT_EQ(deal.float164, 1500.0f);
    EXPECT_EQ(deal.float168, 0.0f);
    // List 4 holds what we give and list 5 what we get. The other four lists start with 0, meaning
    // they are empty.
    EXPECT_EQ(deal.arrays44[4][0], 8);
    EXPECT_EQ(deal.arrays44[5][0], 7);
    for (int list : {0, 1, 2, 3})
        EXPECT_EQ(deal.arrays44[list][0], 0) << list;

    Requests().clear();
    // Only the action and the score are set here. The partner in the recorded request comes from
    // the evaluation above.
    FM()._nChosenAction = kDipTrade;
    FM()._vChosenScore = score;
    FM().Act();
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Requests(), (std::vector<Request>{{117, 21, kThem}}));
}

// A province is contested when someone else claims it in an area where we have a claim too. Our
// claim on 5 alone gives -1; once country 3 claims 6, the result is province number 6.
TEST_F(ForeignMinisterTest, AContestedColonyIsAClaimOfAnotherInAreaWeClaim)
{
    for (int number : {5, 6}) {
        // Membership is stored on both sides, in the province and in the area's list, so both are
        // filled. TearDown empties the list again.
        P(number)._nArea = 9;
        CQZAreaDB::_Areas[9].Append(number);
    }
    P(5).SetClaimant(kUs);
    FM().CalcContestedColony();
    EXPECT_EQ(FM()._nContestedColony, -1);
    P(6).SetClaimant(kThird);
    FM().CalcContestedColony();
    EXPECT_EQ(FM()._nContestedColony, 6);
}

// Two free armies could go, one in province 1 and one in province 2. Country 3's capital is
// province 1 and province 2 is moved 300 away, so the army at home is the nearer one and must be
// picked.
TEST_F(ForeignMinisterTest, TheNearestFreeArmyIsLentToANeighbouringAllyWithinItsShare)
{
    CQZLandUnit& home = Make<CQZLandUnit>(1, 1);
    third_->_nCapital = 1;
    P(2)._CityPoint = CPoint(300, 0);
    // Two of our divisions already serve under them.
    auto* lent = new CQZLandUnit;
    // An army lent out by us has the borrower as its owner and us as its controller, and is found
    // in the borrower's unit list.
    lent->_nOwner = kThird;
    lent->_nController = kUs;
    lent->Create(DynamicID(CQZID{5000, 900}));
    for (int i = 0; i < 2; ++i) {
        auto* division = new CLandDivision;
        division->_pUnit = lent;
        lent->_Divisions.Append(division);
    }
    struct Case {
        const char* what;
        bool neighbour;
        bool atWar;
        bool alreadyLent;
        int quota;
        bool sent;
    };
    // Lending stops only when the divisions already lent exceed the share. Two lent against a
    // share of 1 refuses, two against 2 still sends, and none against 0 sends as well.
    const Case cases[] = {
        {"within the share", true, false, false, 2, true},
        {"a share of 0 still sends", true, false, false, 0, true},
        {"not a neighbour", false, false, false, 2, false},
        {"an enemy", true, true, false, 2, false},
        {"the share is taken", true, false, true, 1, false},
        {"the share is just reached", true, false, true, 2, true},
    };
    for (const Case& c : cases) {
        Handovers().clear();
        ai_->_bNeighbour[kThird] = c.neighbour ? 1 : 0;
        ai_->GetRelation(kThird)._bAtWar = c.atWar;
        // Taken out first, so that a case that lends it again does not put it in the list twice.
        third_->_UnitList.Remove(lent);
        if (c.alreadyLent)
            third_->_UnitList.Append(lent);
        FM().CheckExpeditionary(kThird, c.quota);
        const std::vector<Handover> expected =
            c.sent ? std::vector<Handover>{{home.GetID(), kThird}} : std::vector<Handover>{};
        EXPECT_EQ(Handovers(), expected) << c.what;
    }
    // The unit leaves the list before it is deleted, otherwise country 3 would keep a pointer to
    // freed memory.
    third_->_UnitList.Remove(lent);
    delete lent;
}

// The army stays away only while the borrower is at war and the army's province is not the
// borrower's. Coming back is a handover with us as the receiver.
TEST_F(ForeignMinisterTest, ALentArmyComesBackWhenItsBorrowerIsAtPeaceOrHoldsItsProvince)
{
    auto* lent = new CQZLandUnit;
    lent->_nOwner = kThird;
    lent->_nController = kUs;
    lent->Create(DynamicID(CQZID{5000, 901}));
    auto* division = new CLandDivision;
    division->_pUnit = lent;
    lent->_Divisions.Append(division);
    lent->SetInProvince(1);
    // Put into the borrower's list, where our lent armies are kept.
    third_->_UnitList.Append(lent);
    struct Case {
        const char* what;
        bool borrowerAtWar;
        CQZCountryID provinceController;
        bool back;
    };
    const Case cases[] = {
        {"the borrower is at peace", false, kUs, true},
        {"at war, in a province we hold", true, kUs, false},
        {"at war, in a province the borrower holds", true, kThird, true},
    };
    for (const Case& c : cases) {
        Handovers().clear();
        third_->_pDiplomacy->_bAtWar = c.borrowerAtWar;
        P(1)._nController = c.provinceController;
        // The same call may also lend armies out. Country 3 is not our neighbour here, so an
        // expected empty list also shows that no new army was sent.
        FM().SendExpeditionaryForces();
        const std::vector<Handover> expected =
            c.back ? std::vector<Handover>{{lent->GetID(), kUs}} : std::vector<Handover>{};
        EXPECT_EQ(Handovers(), expected) << c.what;
    }
    P(1)._nController = kUs;
}

// Each gate of a scoring function, on its own, makes the action impossible (-1); the same
// world without it scores the action.
struct GateCase {
    const char* what;
    float (CAIForeignMinister::*evaluate)(CQZCountryID);
    // Changes the one condition the case is named after. The lambdas in the table capture nothing,
    // so they convert to this plain function pointer.
    void (*close)(CQZCountry& we, CQZCountry& them, CAIForeignMinister& minister);
};

// GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
// bytes.
void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << c.what;
}

class ForeignMinisterGateTest : public ForeignMinisterTest,
                                public ::testing::WithParamInterface<GateCase> {};

// Scores the action twice, open and then closed. The first check matters as much as the second: if
// the action were already impossible, the -1 afterwards would say nothing about the gate.
TEST_P(ForeignMinisterGateTest, ClosesTheAction)
{
    const GateCase& c = GetParam();
    GreatPowers({kUs});
    // The world in which every action toward them is open.
    ai_->_vMilitaryScore = 20.0f;
    them_->_vMilitaryScore = 5.0f;
    // The worst enemy is itself a gate for several actions, so country 3 takes that place until a
    // case moves it.
    FM()._nWorstEnemy = kThird;
    FM()._pAccessNeeded->Append(kThem);
    Relation(kThem, 100.0f);
    // Being allied is required for leaving an alliance and forbidden for war, so the flag depends
    // on the function under test.
    ai_->GetRelation(kThem)._bAllied = c.evaluate == &CAIForeignMinister::EvaluateLeaveAlliance;
    if (c.evaluate == &CAIForeignMinister::EvaluateWar)
        MakeThemAWorthyTarget();
    // A neighbour as strong as we are is courted: a weaker one is one we might fight.
    if (c.evaluate == &CAIForeignMinister::EvaluateInfluenceNation)
        them_->_vMilitaryScore = 20.0f;
    std::srand(5);
    EXPECT_NE((FM().*c.evaluate)(kThem), -1.0f) << "open";
    c.close(*ai_, *them_, FM());
    // The first scoring may have left cached values for this tick. Without dropping them the
    // second call could answer from the world before the gate was closed.
    FM().ForgetTickCaches();
    std::srand(5);
    EXPECT_EQ((FM().*c.evaluate)(kThem), -1.0f);
}

// Numbers are chosen just past each limit. Our 7 against their 5 is 1.4, short of the double
// strength a guarantee needs; their 13 against our 20 is below two thirds, which would be about
// 13.3.
const GateCase kGates[] = {
    {"war: allied", &CAIForeignMinister::EvaluateWar,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we.GetRelation(kThem)._bAllied = true;
     }},
    {"war: a truce", &CAIForeignMinister::EvaluateWar,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         // A truce date of today counts as still running.
         we._WarDates[kThem] = gpTimer->_Date;
     }},
    {"war: we are another's satellite", &CAIForeignMinister::EvaluateWar,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we._pDiplomacy->_nSatellite = kThird;
     }},
    {"war: they are our dominion", &CAIForeignMinister::EvaluateWar,
     [](CQZCountry&, CQZCountry& them, CAIForeignMinister&) {
         them._pDiplomacy->_nDominion = kUs;
     }},
    {"war: without diplomats", &CAIForeignMinister::EvaluateWar,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) { we._vInfluence = 0.99f; }},
    {"alliance: the worst enemy", &CAIForeignMinister::EvaluateBringToAlliance,
     [](CQZCountry&, CQZCountry&, CAIForeignMinister& minister) { minister._nWorstEnemy = kThem; }},
    {"alliance: at war", &CAIForeignMinister::EvaluateBringToAlliance,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we.GetRelation(kThem)._bAtWar = true;
     }},
    {"alliance: another continent, no border", &CAIForeignMinister::EvaluateBringToAlliance,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         // Distance closes the action only together with the lack of a border, so both are
         // changed. Province 3 is their capital.
         CProvince::GetProvince(3)->_nContinent = 2;
         we._bNeighbour[kThem] = 0;
     }},
    {"alliance: no money", &CAIForeignMinister::EvaluateBringToAlliance,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) { we._vCash = 5.0f; }},
    {"leave: a satellite", &CAIForeignMinister::EvaluateLeaveAlliance,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) { we._pDiplomacy->_nSatellite = kThem; }},
    {"leave: not allied", &CAIForeignMinister::EvaluateLeaveAlliance,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we.GetRelation(kThem)._bAllied = false;
     }},
    {"guarantee: already given", &CAIForeignMinister::EvaluateGuaranteeIndependence,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we.GetRelation(kThem)._Guaranteed = gpTimer->_Date;
     }},
    {"guarantee: not twice as strong", &CAIForeignMinister::EvaluateGuaranteeIndependence,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) { we._vMilitaryScore = 7.0f; }},
    {"guarantee: not a great power", &CAIForeignMinister::EvaluateGuaranteeIndependence,
     [](CQZCountry&, CQZCountry&, CAIForeignMinister&) {
         // We held place 0 and no other, so giving it to country 3 takes us out of the ranking.
         gGlobal._Ranks[kRankOverall][0].country = kThird;
     }},
    {"access: not needed", &CAIForeignMinister::EvaluateMilitaryAccess,
     [](CQZCountry&, CQZCountry&, CAIForeignMinister& minister) {
         minister._pAccessNeeded->RemoveAll();
     }},
    {"access: the worst enemy", &CAIForeignMinister::EvaluateMilitaryAccess,
     [](CQZCountry&, CQZCountry&, CAIForeignMinister& minister) { minister._nWorstEnemy = kThem; }},
    {"influence: at war", &CAIForeignMinister::EvaluateInfluenceNation,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) {
         we.GetRelation(kThem)._bAtWar = true;
     }},
    {"influence: a dominion", &CAIForeignMinister::EvaluateInfluenceNation,
     [](CQZCountry& we, CQZCountry&, CAIForeignMinister&) { we._pDiplomacy->_nDominion = kThird; }},
    {"influence: the worst enemy", &CAIForeignMinister::EvaluateInfluenceNation,
     [](CQZCountry&, CQZCountry&, CAIForeignMinister& minister) { minister._nWorstEnemy = kThem; }},
    {"influence: a neighbour under two thirds of our strength",
     &CAIForeignMinister::EvaluateInfluenceNation,
     [](CQZCountry&, CQZCountry& them, CAIForeignMinister&) { them._vMilitaryScore = 13.0f; }},
};
// Each row runs as a test of its own with a fresh world, so what one gate changes does not reach
// the next.
INSTANTIATE_TEST_SUITE_P(Gates, ForeignMinisterGateTest, ::testing::ValuesIn(kGates));

// The full-size scenario played day by day: its computer countries' grudges lead a foreign
// minister to declare a war, and a war ends in a peace that both sides accepted.
class ForeignMinisterFullWorld : public game_test::OneMachineTest {
protected:
    void SetUp() override
    {
        OneMachineTest::SetUp();
        game_test::StartUnattendedGame("scenarios\\full.qzg", 11);
    }
};

TEST_F(ForeignMinisterFullWorld, GrudgesBecomeWarsAndWarsEndInPeace)
{
    // A fatal failure inside a helper only returns from that helper, so this stops the test before
    // it walks a world that was not set up.
    ASSERT_FALSE(HasFatalFailure());
    constexpr int kCountries = 200;
    std::vector<std::pair<int, int>> wars; // (attacker's side member, enemy), lower first
    bool grudgeWar = false, peace = false;
    // Reads the relation from the first country's side only, and answers false when either country
    // does not exist.
    auto atWar = [](int a, int b) {
        const CQZCountry* country = CQZCountry::_pCountry[a];
        return country != nullptr && CQZCountry::_pCountry[b] != nullptr &&
               country->_pDiplomacy->_Relations[b]._bAtWar;
    };
    // Stops as soon as both a grudge war and a peace have been seen; 360 days is the upper limit.
    for (int day = 0; day < 360 && !(grudgeWar && peace); ++day) {
        game_test::PlayDay();
        for (int a = 1; a <= kCountries; ++a) {
            const CQZCountry* country = CQZCountry::_pCountry[a];
            if (country == nullptr)
                continue;
            // Starting at a + 1 visits each pair once, lower number first. The order therefore
            // does not tell who attacked.
            for (int b = a + 1; b <= kCountries; ++b) {
                const std::pair<int, int> pair{a, b};
                // Pairs are never removed from the list, so an ended war is still recognised on
                // later days, and a second war between the same two is not counted as new.
                const bool known = std::find(wars.begin(), wars.end(), pair) != wars.end();
                if (atWar(a, b) && !known) {
                    wars.push_back(pair);
                    const CQZCountry& other = *CQZCountry::_pCountry[b];
                    // Checked on the day the war is first seen, and in both directions, because
                    // either side may be the one with the grudge.
                    grudgeWar = grudgeWar ||
                                country->_pAI->GetEradicateVal(static_cast<CQZCountryID>(b)) > 0 ||
                                other._pAI->GetEradicateVal(static_cast<CQZCountryID>(a)) > 0;
                } else if (known && !atWar(a, b)) {
                    // A war ends only by a peace: the truce that follows keeps both apart.
                    peace = peace || country->DoWeHaveTruce(static_cast<CQZCountryID>(b));
                }
            }
        }
    }
    // Three separate expectations, so that a failing run tells whether wars, grudges or peaces did
    // not occur.
    EXPECT_FALSE(wars.empty()) << "no computer country went to war in a year";
    EXPECT_TRUE(grudgeWar) << "no war was fought over a grudge";
    EXPECT_TRUE(peace) << "no war ended in a peace";
}

} // namespace
