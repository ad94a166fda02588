/*
 * Checks how the foreign minister answers proposals and how it makes peace offers of its own. The
 * fixture swaps the diplomacy server for a recorder, so an offer the minister sends is kept for
 * reading and never takes effect, and it uses a minister whose province lists can be counted or
 * faked. Tests set controllers, wars and scores by hand, seed rand() and then ask. Answers that
 * must not depend on luck are repeated over several seeds, while the others compute the draw
 * first. The world is global, so loops remove their war before the next case.
 */
#include "ai/ai_foreign_minister.h"

#include "ai/king_world.h"
#include "engine/player_session.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_variable.h"
#include "military/war.h"
#include "script/ai_prefs.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace ai_test {
namespace {

// SetUp puts a computer player in this slot, so tests can compare it with the human at kThem.
constexpr CQZCountryID kComputer = 3;
// Serves as a country number with no country behind it, for the answers that must be no or 0 in
// that case.
constexpr CQZCountryID kNobody = 7;

// A peace offer as it reached the diplomacy server.
struct SentOffer {
    CQZCountryID to = 0;
    // Owned here, which makes SentOffer movable but not copyable.
    std::unique_ptr<CQZPeaceOffer> terms;
    std::vector<CQZProvinceCountryPair> provinces;
};

// Stands in for the diplomacy server and reports every event as handled. Only requests to create a
// peace offer are kept; the rest are swallowed, so no relation or war changes through it.
class PeaceRecorder : public CQZDiplomacyServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() != CQZEVT_REQ_CREATE_PEACE_OFFER)
            return kHandled;
        // The type check above is what makes this cast valid.
        auto* request = static_cast<CQZCreatePeaceOfferEvent*>(event);
        SentOffer sent;
        sent.to = request->GetRecord()->value52;
        sent.terms = std::make_unique<CQZPeaceOffer>();
        // Terms and province pairs are copied out of the request, so they can be read after the
        // event is gone.
        sent.terms->CopyTermsFrom(*request->GetRecord());
        // The record's own count says how many pairs may be read.
        for (int i = 0; i < request->GetRecord()->count84; ++i)
            sent.provinces.push_back(request->GetPair(i));
        offers.push_back(std::move(sent));
        return kHandled;
    }
    // Grows with each offer sent; tests clear it before each try so that its size tells how many
    // offers that try made.
    std::vector<SentOffer> offers;
};

// A minister whose province lists can be watched, or replaced by a list of one province that
// no offer can take.
class WatchedMinister : public CAIForeignMinister {
public:
    using CAIForeignMinister::CAIForeignMinister;
    // The remote flag picks both the counter and the fake switch. A fake list wins over
    // everything, otherwise realLists decides between the real ranking and an empty list. Each
    // path that builds a list here makes a new one with new entries, which the receiver has to
    // delete.
    CList<CAITransferedProvince*>*
    GetPrioSortedEligibleProvs(CQZWar& war, CQZPeaceOffer* offer, CQZPeaceSide* side,
                               CList<int>* eligible, CList<int>* taken, bool valueDifference,
                               bool includeRemote) override
    {
        // Counted before any choice is made, so calls that get an empty or fake list are included.
        ++(includeRemote ? remote : plain);
        const bool fake = includeRemote ? fakeRemote : fakePlain;
        if (!fake && !realLists)
            return new CList<CAITransferedProvince*>;
        if (!fake)
            return CAIForeignMinister::GetPrioSortedEligibleProvs(war, offer, side, eligible, taken,
                                                                  valueDifference, includeRemote);
        auto* list = new CList<CAITransferedProvince*>;
        list->Append(new CAITransferedProvince{0, 1.0f});
        return list;
    }
    int plain = 0;
    int remote = 0;
    bool fakePlain = false;
    bool fakeRemote = false;
    // True by default, so tests that leave the switches alone see the real ranking.
    bool realLists = true;
};

// Country 1 is the computer's (W), 2 a human's, 3 another computer's. Our capacity for war is
// 0 (we control no province in our list), so an offer's value is plain to read.
class PeaceWorld : public KingWorld {
protected:
    void SetUp() override
    {
        KingWorld::SetUp();
        // The base class has already installed a server, which has to go before the pointer is
        // overwritten.
        delete gGlobal._pDiplomacyServer;
        recorder_ = new PeaceRecorder;
        gGlobal._pDiplomacyServer = recorder_;
        computer_ = new CQZAI(kComputer);
        CQZCountry::_pCountry[kComputer] = computer_;
        computer_->_pDiplomacy->Init();
        gSessionCheats._bAcceptDiplo = false;
        // This is a second minister working for the same king, not the one the king holds, so the
        // tests call it directly. It can only be made once the base SetUp has built the king.
        minister_ = std::make_unique<WatchedMinister>(King());
        // A fixed start for tests that do not seed for themselves.
        std::srand(7);
    }
    void TearDown() override
    {
        // The minister goes first, while its king still exists; the base TearDown comes last
        // because it takes the world down.
        minister_.reset();
        DeleteAll(gGlobal._Wars);
        alliances_.clear();
        // The slot is emptied before the country is deleted, so the global table does not point at
        // a dead object.
        CQZCountry::_pCountry[kComputer] = nullptr;
        delete computer_;
        // The cheat flag is global and would otherwise carry over into the next test.
        gSessionCheats._bAcceptDiplo = false;
        KingWorld::TearDown();
    }

    // Reads the slot without a check, so it is for kUs, kThem and kComputer, not for kNobody.
    CQZCountry& C(CQZCountryID n) { return *CQZCountry::_pCountry[n]; }

    // Our land 1 to 10, theirs 11 to 20, side by side at 10 and 11.
    void BuildTwoCountries()
    {
        Build("..........----------");
        // Emptying this list is what brings our capacity for war to 0, and with it removes one
        // term from the value of an offer.
        ai_->_ControlledProvinces.RemoveAll();
        // Set by hand in both directions, so that each country counts the other as a neighbour.
        them_->_bNeighbour[kUs] = 1;
        ai_->_bNeighbour[kThem] = 1;
    }
    void Occupy(std::initializer_list<int> provinces, CQZCountryID by)
    {
        // Only the controller changes. The owner stays, and that difference is what makes the
        // province occupied.
        for (int n : provinces)
            P(n).InitController(by);
    }

    // Makes a the attacker and b the defender, each alone on its side, and enters the war in the
    // global list, which TearDown empties. The start date also serves as the date of the last war
    // action. Tests that go on after deleting a war clear the two _bAtWar flags themselves where
    // that matters.
    CQZWar& War(CQZCountryID a, CQZCountryID b, const CDate& start)
    {
        auto* attackers = new CQZAlliance(true);
        attackers->_Participants.Append(a);
        auto* defenders = new CQZAlliance(true);
        defenders->_Participants.Append(b);
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders, start);
        war->SetWarAction(start);
        gGlobal._Wars.Append(war);
        C(a).GetRelation(b)._bAtWar = true;
        C(b).GetRelation(a)._bAtWar = true;
        return *war;
    }
    static CDate MonthsAgo(int months)
    {
        // Counts in whole months with January as 0, so the year borrows by itself: one month
        // before January 1836 is 1836 * 12 + 0 - 1 = 22031, which gives month 11 of 1835.
        const int total = gpTimer->_Date.year * 12 + gpTimer->_Date.month - months;
        return CDate(0, total % 12, total / 12);
    }

    // Builds an offer addressed to us. Without a war its war id keeps the default, and the score
    // is simply set, not worked out from any terms. With demanding false the sender is the one who
    // gives something up.
    std::unique_ptr<CQZPeaceOffer> Offer(const CQZWar* war, CQZCountryID from, int score,
                                         bool demanding)
    {
        auto offer = std::make_unique<CQZPeaceOffer>();
        if (war != nullptr)
            offer->_War = war->GetID();
        offer->_nFrom = from;
        offer->_nTo = kUs;
        offer->_nScore = score;
        offer->_bDemanding = demanding;
        return offer;
    }

    // The next rand()%100 after the seed.
    static int DrawAfter(unsigned seed)
    {
        std::srand(seed);
        const int draw = std::rand() % 100;
        // Seeding again puts the generator back, so the code under test gets the very draw that
        // was just returned.
        std::srand(seed);
        return draw;
    }

    // A seed whose first rand()%100 is the draw.
    static unsigned SeedDrawing(int draw)
    {
        // Tries seeds in turn, so the draw asked for must lie in 0 to 99 or the loop finds no
        // match. On return the generator is already seeded with the result.
        unsigned seed = 1;
        while (DrawAfter(seed) != draw)
            ++seed;
        return seed;
    }

    PeaceRecorder* recorder_ = nullptr;
    CQZAI* computer_ = nullptr;
    std::unique_ptr<WatchedMinister> minister_;
    // Holds alliances made outside any war, which no war in the global list would clean up.
    std::vector<std::unique_ptr<CQZAlliance>> alliances_;
};

// Eight questions are asked with and without the cheat, by a human and by a computer, 32 answers
// in all. The setting is so hostile that the honest answer is no each time, so a yes can only come
// from the flag.
TEST_F(PeaceWorld, TheCheatFlagYieldsToHumansOnlyInEveryAnswer)
{
    auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliances_.emplace_back(alliance);
    // A war of others, known by its identity only.
    CQZWar someWar(CQZDynamicObject::GetUniqueDynamicID(), new CQZAlliance(true),
                   new CQZAlliance(true), MonthsAgo(1));
    // Poor relations and a tenth of their military score give us no reason of our own to agree.
    ai_->_vMilitaryScore = 10;
    for (CQZCountryID n : {kThem, kComputer}) {
        ai_->GetRelation(n).SetValue(-200);
        C(n)._vMilitaryScore = 100;
    }
    CQZCountryID proposer = 0;
    using Ask = bool (*)(PeaceWorld&, CAIForeignMinister&, CQZCountryID, CQZAlliance&, CQZWar&);
    // Every question has the same signature so that plain lambdas fit one table; each uses only
    // the arguments it needs.
    struct Case {
        const char* what;
        Ask ask;
    };
    const Case cases[] = {
        {"alliance", [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&,
                        CQZWar&) { return m.ShouldWeAcceptAlliance(p); }},
        {"military access", [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&,
                               CQZWar&) { return m.ShouldWeAcceptMilitaryAccess(p); }},
        {"naval access", [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&,
                            CQZWar&) { return m.ShouldWeAcceptNavalAccess(p); }},
        {"colony stop", [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&,
                           CQZWar&) { return m.ShouldWeAcceptColonyStop(p, QZContinent{}); }},
        {"trade",
         [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&, CQZWar&) {
             // Asks more money than we have: no sweetness.
             CQZDiplomaticEvent deal(CQZEVT_DIPLOMATIC_ACTION, CQZCountry::_pCountry[kUs]->GetID(),
                                     kDipTrade, kDipProposal, p, kUs, 0.0f, 1.0e9f, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
             return m.ShouldWeAcceptTrade(deal);
         }},
        {"peace",
         [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&, CQZWar&) {
             // The offer names no war.
             auto offer = std::make_unique<CQZPeaceOffer>();
             offer->_nFrom = p;
             offer->_nTo = kUs;
             return m.ShallWeAcceptPeaceOffer(p, *offer);
         }},
        {"honour an alliance",
         [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance& a, CQZWar& war) {
             // The same alliance object serves every round, so its members are replaced by us and
             // the country now asking.
             a._Participants.RemoveAll();
             a._Participants.Append(kUs);
             a._Participants.Append(p);
             // Against an enemy that does not exist.
             return m.ShouldWeHonorAlliance(a.GetID(), war.GetID(), kNobody);
         }},
        {"honour a guarantee",
         [](PeaceWorld&, CAIForeignMinister& m, CQZCountryID p, CQZAlliance&, CQZWar&) {
             // The enemy is whichever of the two is not asking, so a guaranteed country is never
             // its own enemy.
             const CQZCountryID enemy = p == kThem ? kComputer : kThem;
             return m.ShouldWeHonorGuarantee(p, enemy);
         }},
    };
    for (const Case& c : cases) {
        for (const bool cheat : {false, true}) {
            for (CQZCountryID who : {kThem, kComputer}) {
                proposer = who;
                // The proposer is in disgrace; the other is not.
                C(who)._vBadboy = 1000;
                C(who == kThem ? kComputer : kThem)._vBadboy = 0;
                gSessionCheats._bAcceptDiplo = cheat;
                // The one rule under test: the flag must be on and the asker human.
                const bool expected = cheat && who == kThem;
                EXPECT_EQ(c.ask(*this, *minister_, proposer, *alliance, someWar), expected)
                    << c.what << (cheat ? " with" : " without") << " the cheat, from "
                    << (who == kThem ? "a human" : "a computer");
            }
        }
    }
}

// Walks one offer through the gates of ShallWeAcceptPeaceOffer. At war score 0 nine months are too
// few and fourteen enough, while a score of 10 passes in the ninth month. Our own last demand then
// sets a limit: their 30 is taken if we asked for 29 or 30, and refused if we asked for 31.
TEST_F(PeaceWorld, PeaceOffersAreJudgedByTheWarAndOurLastDemand)
{
    BuildTwoCountries();
    struct Case {
        const char* what;
        int warMonths;
        std::vector<int> weOccupy; // of their provinces
        int score;
        bool demanding;
        CQZCountryID civilWarParent;
        float lastOwnScore; // our last demand to them; negative for none
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"white peace after two years", 24, {}, 0, true, 0, -1, true},
        {"split off from us in a civil war", 24, {}, 0, true, kUs, -1, false},
        {"war score 0 in the ninth month", 9, {}, 0, true, 0, -1, false},
        {"war score 0 in the fourteenth month", 14, {}, 0, true, 0, -1, true},
        {"war score 10 in the ninth month", 9, {11}, 0, true, 0, -1, true},
        // They concede 30 at a war score of 100 with a great ferocity: far too little ...
        {"a small concession",
         24,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         30,
         false,
         0,
         -1,
         false},
        // ... unless we asked for no more ourselves.
        {"as much as we demanded",
         24,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         30,
         false,
         0,
         30,
         true},
        {"more than we demanded",
         24,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         30,
         false,
         0,
         29,
         true},
        {"less than we demanded",
         24,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         30,
         false,
         0,
         31,
         false},
    };
    for (const Case& c : cases) {
        for (int n = 11; n <= 20; ++n)
            P(n).InitController(kThem);
        for (int n : c.weOccupy)
            P(n).InitController(kUs);
        // Naming us as the country they split from must refuse a white peace that the first case
        // accepts.
        them_->_nCivilWar = c.civilWarParent;
        // High enough to make a concession of 30 look poor, so that in the later cases only our
        // remembered demand can turn the answer to yes.
        ai_->_pAI->_Peace._vFerocity = 1000;
        CQZWar& war = War(kThem, kUs, MonthsAgo(c.warMonths));
        // Target 0 means that no demand is remembered, and the score then stays at -1.
        minister_->_nLastOwnPeaceOfferTarget = c.lastOwnScore >= 0 ? kThem : 0;
        minister_->_vLastOwnPeaceOfferScore = c.lastOwnScore;
        minister_->_bLastOwnPeaceOfferDemanding = true;
        auto offer = Offer(&war, kThem, c.score, c.demanding);
        // The last seed draws 99 first: only a value of 100 takes it.
        for (unsigned seed : {1u, 2u, 3u, SeedDrawing(99)}) {
            std::srand(seed);
            EXPECT_EQ(minister_->ShallWeAcceptPeaceOffer(kThem, *offer), c.accepted)
                << c.what << ", seed " << seed;
        }
        // An offer that is weighed is also remembered, whether accepted or not. The civil war case
        // is left out of this check.
        if (c.civilWarParent == 0) {
            EXPECT_EQ(minister_->_nLastReceivedPeaceOfferSender, kThem) << c.what;
            EXPECT_EQ(minister_->_vLastReceivedPeaceOfferScore, static_cast<float>(c.score));
            EXPECT_EQ(minister_->_bLastReceivedPeaceOfferDemanding, c.demanding);
        }
        // Both the war and the flags go, so the next case finds exactly one war, with its own age.
        gGlobal._Wars.Delete(&war);
        ai_->GetRelation(kThem)._bAtWar = them_->GetRelation(kUs)._bAtWar = false;
    }
}

// The tags and the uncivilized flag change how the war is read. Nine months at a score of -5 is
// too early, but an uncivilized CHI counts it as -10 and passes, and 5 against one counts as 10.
// USA and CSA refuse each other even after 24 months, unless the score reaches -100 or we have no
// controlled province listed.
TEST_F(PeaceWorld, SpecialPairsOnlyMakePeaceTheirWay)
{
    // Twenty provinces each: one held is a war score of 5. Exhausted, we take any offer that
    // passes the gates.
    Build("....................--------------------");
    ai_->_vWarExhaustion = 10;
    struct Case {
        const char* what;
        const char* ourTag;
        bool weUncivilized;
        const char* theirTag;
        bool theyUncivilized;
        int warMonths;
        int ws; // -5, 5 or -100
        bool weControlOne;
        bool accepted;
    };
    const Case cases[] = {
        {"too early for a quiet peace", "AAA", false, "BBB", false, 9, -5, true, false},
        {"an uncivilized China feels its losses double", "CHI", true, "BBB", false, 9, -5, true,
         true},
        {"a civilized China does not", "CHI", false, "BBB", false, 9, -5, true, false},
        {"gains against an uncivilized China count double", "AAA", false, "CHI", true, 9, 5, true,
         true},
        {"the union and the confederacy fight on", "USA", false, "CSA", false, 24, -5, true, false},
        {"and on", "CSA", false, "USA", false, 24, -5, true, false},
        {"until one is overrun", "USA", false, "CSA", false, 24, -100, true, true},
        {"a country that controls nothing is not held to it", "USA", false, "CSA", false, 24, -5,
         false, true},
    };
    for (const Case& c : cases) {
        ai_->SetTag(c.ourTag);
        them_->SetTag(c.theirTag);
        ai_->_bPrimitive = c.weUncivilized;
        them_->_bPrimitive = c.theyUncivilized;
        // This list is kept apart from the controllers set below, so a case can say that we
        // control nothing while the map still shows our land.
        ai_->_ControlledProvinces.RemoveAll();
        if (c.weControlOne)
            ai_->_ControlledProvinces.Append(20);
        for (int n = 1; n <= 40; ++n)
            P(n).InitController(n <= 20 ? kUs : kThem);
        // One province of twenty in the wrong hands is worth 5 points, against us here and for us
        // in the next step.
        if (c.ws == -5)
            P(1).InitController(kThem);
        if (c.ws == 5)
            P(21).InitController(kUs);
        if (c.ws == -100)
            for (int n = 1; n <= 20; ++n)
                P(n).InitController(kThem);
        CQZWar& war = War(kThem, kUs, MonthsAgo(c.warMonths));
        // Pins down the premises first: if the score or the capacity were off, the answers below
        // would mean nothing.
        ASSERT_EQ(war.GetWarScore(kUs, 0, 0, false), c.ws) << c.what;
        ASSERT_EQ(ai_->CalcCapacityForWar(), 0) << c.what;
        // Score 0 asks for nothing and gives nothing, which leaves the gates alone to decide.
        auto offer = Offer(&war, kThem, 0, false);
        for (unsigned seed : {1u, 2u, 3u}) {
            std::srand(seed);
            EXPECT_EQ(minister_->ShallWeAcceptPeaceOffer(kThem, *offer), c.accepted) << c.what;
        }
        gGlobal._Wars.Delete(&war);
    }
}

// EvaluatePeaceOffer looks at our war with the country and either demands, concedes or stays
// silent. Holding all ten provinces settles the direction. Between USA and CSA half the land, five
// of ten, is not enough for either side to move, but a complete occupation is.
TEST_F(PeaceWorld, EachWarDecidesWhetherToOfferOrSueForPeace)
{
    BuildTwoCountries();
    // The provinces must also be listed as national, which Build's map alone is not relied on to
    // do.
    for (int n = 1; n <= 10; ++n)
        ai_->_NationalProvinces.Append(n);
    struct Case {
        const char* what;
        const char* ourTag;
        const char* theirTag;
        int warMonths;
        int theyHold; // of our provinces, from 1
        int weHold;   // of theirs, from 11
        int sent;     // 0 none, 1 a demand, 2 a concession
    };
    const Case cases[] = {
        {"overrun, we sue", "AAA", "BBB", 24, 10, 0, 2},
        {"winning, we demand", "AAA", "BBB", 24, 0, 10, 1},
        {"a quiet war in its ninth month", "AAA", "BBB", 9, 0, 0, 0},
        {"the union does not give up half its land", "USA", "CSA", 24, 5, 0, 0},
        {"the union overrun", "USA", "CSA", 24, 10, 0, 2},
        {"the confederacy does not gain half its land", "CSA", "USA", 24, 0, 5, 0},
    };
    for (const Case& c : cases) {
        ai_->SetTag(c.ourTag);
        them_->SetTag(c.theirTag);
        // The first theyHold provinces are theirs: with 5, provinces 1 to 5 are occupied and 6 to
        // 10 remain ours.
        for (int n = 1; n <= 10; ++n)
            P(n).InitController(n <= c.theyHold ? kThem : kUs);
        for (int n = 11; n <= 20; ++n)
            P(n).InitController(n - 10 <= c.weHold ? kUs : kThem);
        CQZWar& war = War(kUs, kThem, MonthsAgo(c.warMonths));
        for (unsigned seed : {1u, 2u, 3u}) {
            recorder_->offers.clear();
            std::srand(seed);
            EXPECT_EQ(minister_->EvaluatePeaceOffer(kThem), c.sent != 0) << c.what;
            // Stops the test on a wrong count, because front() below must not be called on an
            // empty vector.
            ASSERT_EQ(recorder_->offers.size(), c.sent != 0 ? 1u : 0u) << c.what;
            if (c.sent != 0) {
                EXPECT_EQ(recorder_->offers.front().to, kThem);
                EXPECT_EQ(recorder_->offers.front().terms->_bDemanding, c.sent == 1) << c.what;
            }
        }
        gGlobal._Wars.Delete(&war);
    }
    // The loop has deleted its last war, so there is nothing left to make peace in.
    EXPECT_FALSE(minister_->EvaluatePeaceOffer(kThem)) << "no war";
    EXPECT_FALSE(minister_->EvaluatePeaceOffer(kNobody));
}

// Even when we are behind, OfferPeace still demands, but only a token: 1 to 3 points. Twelve seeds
// vary the size of that token.
TEST_F(PeaceWorld, AnOfferAtANegativeWarScoreDemandsOneToThreePoints)
{
    BuildTwoCountries();
    // They hold nine tenths of our land, we seven of theirs: the war score is -20.
    Occupy({1, 2, 3, 4, 5, 6, 7, 8, 9}, kThem);
    Occupy({11, 12, 13, 14, 15, 16, 17}, kUs);
    CQZWar& war = War(kUs, kThem, MonthsAgo(24));
    // Nine of our ten provinces count -90 and seven of their ten +70, which leaves -20.
    ASSERT_EQ(war.GetWarScore(kUs, 0, 0, false), -20);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        recorder_->offers.clear();
        std::srand(seed);
        ASSERT_TRUE(minister_->OfferPeace(kThem, false, false, false));
        ASSERT_EQ(recorder_->offers.size(), 1u);
        const SentOffer& sent = recorder_->offers.front();
        EXPECT_TRUE(sent.terms->_bDemanding);
        // So small a demand has to be made of provinces alone, with no other term attached.
        EXPECT_FALSE(sent.terms->_bAnnexation || sent.terms->_bAccess || sent.terms->_bSatellite ||
                     sent.terms->_bHumiliate || sent.terms->_bWarIndemnities ||
                     sent.terms->_bDisarmament);
        EXPECT_GE(sent.provinces.size(), 1u) << "seed " << seed;
        EXPECT_LE(sent.provinces.size(), 3u) << "seed " << seed;
        for (const CQZProvinceCountryPair& pair : sent.provinces) {
            // Only land we already hold may be asked for, and it goes to us.
            EXPECT_TRUE(pair.province >= 11 && pair.province <= 17);
            EXPECT_EQ(pair.country, kUs);
        }
        // What was sent is also remembered, since the minister later measures their offers against
        // its own last demand.
        EXPECT_GE(minister_->_vLastOwnPeaceOfferScore, 1.0f);
        EXPECT_LE(minister_->_vLastOwnPeaceOfferScore, 3.0f);
        EXPECT_EQ(minister_->_nLastOwnPeaceOfferTarget, kThem);
        EXPECT_TRUE(minister_->_bLastOwnPeaceOfferDemanding);
    }
}

// With the whole country held, capital included, annexation replaces everything else: no further
// terms and no province list, because the annexation already covers the land.
TEST_F(PeaceWorld, AnAnnexableEnemyIsOfferedTheAnnexationAlone)
{
    Build("..........---");
    ai_->_ControlledProvinces.RemoveAll();
    them_->_nCapital = 11;
    Occupy({11, 12, 13}, kUs);
    CQZWar& war = War(kUs, kThem, MonthsAgo(24));
    ASSERT_EQ(war.GetWarScore(kUs, 0, 0, false), 100);
    // The annexation must really be open to us, or the terms below would be tested for the wrong
    // reason.
    ASSERT_TRUE(ai_->CanWeAnnexFromWar(kThem));
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        recorder_->offers.clear();
        std::srand(seed);
        ASSERT_TRUE(minister_->OfferPeace(kThem, false, false, false));
        ASSERT_EQ(recorder_->offers.size(), 1u);
        const CQZPeaceOffer& terms = *recorder_->offers.front().terms;
        EXPECT_TRUE(terms._bAnnexation);
        EXPECT_FALSE(terms._bAccess || terms._bSatellite || terms._bHumiliate ||
                     terms._bWarIndemnities || terms._bDisarmament || terms._bColonialStop ||
                     terms._bExclusionAct);
        EXPECT_TRUE(recorder_->offers.front().provinces.empty());
        // Nothing is remembered of it.
        EXPECT_EQ(minister_->_nLastOwnPeaceOfferTarget, 0);
        // Target 0 and score -1 are the values for no demand made, so a later offer from them is
        // not compared with this one.
        EXPECT_EQ(minister_->_vLastOwnPeaceOfferScore, -1.0f);
    }
}

// The ranking puts wished-for provinces first and otherwise keeps the order of the eligible list.
// With 12, 11, 13 eligible and a wish for 13, the result is 13, 12, 11. It also drops what cannot
// be reached from our land or from provinces already taken.
TEST_F(PeaceWorld, ProvincesAreRankedByPriorityInArrivalOrderOnTies)
{
    BuildTwoCountries();
    Occupy({11, 12, 13}, kUs);
    CQZWar& war = War(kUs, kThem, MonthsAgo(24));
    CQZPeaceSide ours(kUs, false);
    // The side has to be filled from the war before it can be used for the ranking.
    ours.updateSideFromWar(&war);
    struct Case {
        const char* what;
        std::vector<int> eligible;
        std::vector<int> taken;
        std::vector<std::pair<int, int>> targets; // our wishes: province, value
        std::vector<int> ranked;
    };
    // The first four cases differ from the last two in the taken list: with 11, 12 and 13 in it
    // nothing falls out for reach. With it empty, only 11 touches our border at 10.
    const std::vector<Case> cases = {
        {"equal priorities", {12, 11, 13}, {11, 12, 13}, {}, {12, 11, 13}},
        {"a wish comes first", {12, 11, 13}, {11, 12, 13}, {{13, 5}}, {13, 12, 11}},
        {"equal wishes keep their order",
         {12, 11, 13},
         {11, 12, 13},
         {{13, 5}, {11, 5}},
         {11, 13, 12}},
        {"out of reach", {12, 13}, {}, {}, {}},
        {"reached through our border", {13, 11}, {}, {}, {11}},
    };
    for (const Case& c : cases) {
        // The wishes are owned by the list through plain pointers, so they are deleted, not just
        // removed, before each case adds its own.
        DeleteAll(ai_->_pAI->_Targets);
        for (auto [province, value] : c.targets)
            ai_->_pAI->_Targets.Append(new TARQProvinceValue{province, value});
        CList<int> eligible;
        for (int n : c.eligible)
            eligible.Append(n);
        CList<int> taken;
        for (int n : c.taken)
            taken.Append(n);
        // The smart pointer frees the list only; the entries are deleted one by one while their
        // provinces are read.
        std::unique_ptr<CList<CAITransferedProvince*>> list(minister_->GetPrioSortedEligibleProvs(
            war, nullptr, &ours, &eligible, &taken, false, false));
        std::vector<int> ranked;
        for (CAITransferedProvince* entry : *list) {
            ranked.push_back(entry->province);
            delete entry;
        }
        EXPECT_EQ(ranked, c.ranked) << c.what;
    }
    DeleteAll(ai_->_pAI->_Targets);
}

// When the near list is empty the minister may ask once for a list with remote provinces. The
// counters show it: two near lists but one remote. A near list that has an entry, even one that
// cannot be taken, keeps the remote list from being asked for at all, and the tries stop at
// twelve.
TEST_F(PeaceWorld, TheRemoteRetryIsUsedAtMostOncePerOffer)
{
    BuildTwoCountries();
    // Each side holds land of the other, so the same war serves for suing and for offering.
    Occupy({1, 2, 3, 4, 5}, kThem);
    Occupy({11, 12, 13}, kUs);
    War(kUs, kThem, MonthsAgo(24));
    struct Case {
        const char* what;
        bool suing;
        bool realLists;
        bool fakePlain;
        bool fakeRemote;
        int plain;
        int remote;
    };
    const Case cases[] = {
        {"nothing near, nothing remote", false, false, false, false, 2, 1},
        {"nothing near, nothing takeable remote", false, false, false, true, 2, 1},
        {"nothing takeable near", false, false, true, false, 12, 0},
        {"suing: nothing near, nothing remote", true, false, false, false, 2, 1},
        {"suing: nothing takeable near", true, false, true, false, 12, 0},
    };
    for (const Case& c : cases) {
        // The minister is shared by all cases, so counters and switches are set again each time.
        minister_->plain = minister_->remote = 0;
        minister_->realLists = c.realLists;
        minister_->fakePlain = c.fakePlain;
        minister_->fakeRemote = c.fakeRemote;
        std::srand(3);
        // Both calls must report success even though no province can be added; running out of
        // provinces ends the search, not the offer.
        if (c.suing)
            EXPECT_TRUE(minister_->SueForPeace(kThem, false, false, false)) << c.what;
        else
            EXPECT_TRUE(minister_->OfferPeace(kThem, false, false, false)) << c.what;
        EXPECT_EQ(minister_->plain, c.plain) << c.what;
        EXPECT_EQ(minister_->remote, c.remote) << c.what;
    }
}

// Shares are percentages of a country's own provinces held by others. One of our four gives 25,
// and one of the two national ones gives 50. A country without any provinces must give 0 and not a
// division by zero. No province here counts as a colony, so the colony share stays 0 even when all
// is occupied.
TEST_F(PeaceWorld, OccupationSharesOfCountriesWithoutCountedProvincesAreZero)
{
    Build("....~----");
    struct Case {
        const char* what;
        CQZCountryID country;
        std::vector<int> occupied;
        std::vector<int> national;
        int all;
        int heartland; // colonies left out
        int colonies;  // colonies only
        int national_share;
    };
    const std::vector<Case> cases = {
        {"nothing occupied", kUs, {}, {1, 2}, 0, 0, 0, 0},
        {"one of four", kUs, {1}, {1, 2}, 25, 25, 0, 50},
        {"all of it", kThem, {6, 7, 8, 9}, {}, 100, 100, 0, 0},
        {"no provinces at all", kComputer, {}, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Controllers go back to their owners first, so each case counts only its own occupations.
        for (int n : {1, 2, 3, 4})
            P(n).InitController(kUs);
        for (int n : {6, 7, 8, 9})
            P(n).InitController(kThem);
        for (int n : c.occupied)
            P(n).InitController(kComputer);
        C(c.country)._NationalProvinces.RemoveAll();
        for (int n : c.national)
            C(c.country)._NationalProvinces.Append(n);
        EXPECT_EQ(minister_->PercOccupied(c.country, false, false), c.all) << c.what;
        EXPECT_EQ(minister_->PercOccupied(c.country, true, false), c.heartland) << c.what;
        EXPECT_EQ(minister_->PercOccupied(c.country, false, true), c.colonies) << c.what;
        EXPECT_EQ(minister_->PercOccupiedNational(c.country), c.national_share) << c.what;
    }
    // Neither an empty slot nor a negative number may be followed into the country table.
    EXPECT_EQ(minister_->PercOccupied(kNobody, false, false), 0);
    EXPECT_EQ(minister_->PercOccupiedNational(-5), 0);
}

// Feeds the formulas zero divisors, infinities and values that are not numbers. A ratio over 0
// must become a fixed value, and a result that is not finite must end in a refusal, whatever the
// draw.
TEST_F(PeaceWorld, RatiosWithoutADivisorAndScoresThatAreNotFinite)
{
    BuildTwoCountries();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float ferocity;
        float quietFactor;
        int score; // their concession, at a war score of 10 (one province of theirs held)
        bool accepted;
    };
    const Case cases[] = {
        // 30 / 0 counts as 10, times 4: v = 40 + 2 x 20 + 50.
        {"no ferocity", 0, 1, 30, true},
        {"ferocity not a number", nan, 1, 30, false},
        {"white peace with an endless quiet", 1, inf, 0, false},
        {"white peace with a quiet not a number", 1, nan, 0, false},
        {"white peace", 1, 1, 0, true},
    };
    // One province of their ten gives the war score of 10 that every case uses.
    Occupy({11}, kUs);
    for (const Case& c : cases) {
        ai_->_pAI->_Peace._vFerocity = c.ferocity;
        ai_->_pAI->_Peace._vQuietFactor = c.quietFactor;
        CQZWar& war = War(kThem, kUs, MonthsAgo(24));
        auto offer = Offer(&war, kThem, c.score, false);
        for (unsigned seed : {1u, 2u, 3u}) {
            std::srand(seed);
            EXPECT_EQ(minister_->ShallWeAcceptPeaceOffer(kThem, *offer), c.accepted) << c.what;
        }
        gGlobal._Wars.Delete(&war);
        // The rest of the test asks about access and alliances, so we must not still be marked as
        // at war with them.
        ai_->GetRelation(kThem)._bAtWar = them_->GetRelation(kUs)._bAtWar = false;
    }
    // Back to plain factors, so the odd values stay with the loop.
    ai_->_pAI->_Peace._vFerocity = 1;
    ai_->_pAI->_Peace._vQuietFactor = 1;

    // Access with no military on either side: r is 0, not 0/0; the relation decides.
    ai_->GetRelation(kThem).SetValue(-200);
    ai_->_vMilitaryScore = 0;
    them_->_vMilitaryScore = 0;
    // The seed is set in the same expression as the question, so each answer uses a fresh draw.
    // The extra parentheses keep the comma from splitting the macro's arguments.
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_FALSE((std::srand(seed), minister_->ShouldWeAcceptMilitaryAccess(kThem)));
    // ... and with theirs only, r counts 10: 25 - 50 is still a no.
    them_->_vMilitaryScore = 5;
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_FALSE((std::srand(seed), minister_->ShouldWeAcceptMilitaryAccess(kThem)));
    // Colony stop against a country with no military: 0/0 is no threat.
    them_->_vMilitaryScore = 0;
    EXPECT_FALSE(minister_->ShouldWeAcceptColonyStop(kThem, QZContinent{}));

    // An alliance with our satellite next door when neither side has any military: g is 0,
    // not 0/0; 100 - 20 + 90 is a yes.
    ai_->GetRelation(kThem).SetValue(200);
    them_->_pDiplomacy->_nSatellite = kUs;
    minister_->_nWorstEnemy = kUs;
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_TRUE((std::srand(seed), minister_->ShouldWeAcceptAlliance(kThem)));
    // The satellite tie would otherwise still count in the alliance question below.
    them_->_pDiplomacy->_nSatellite = 0;

    // Honouring an alliance when nobody has any military: f = 0 - 20 - (-40) = 20, so we honour
    // when the draw is at least 20.
    auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliances_.emplace_back(alliance);
    alliance->_Participants.Append(kUs);
    alliance->_Participants.Append(kComputer);
    ai_->GetRelation(kComputer).SetValue(-200);
    // Our ally is the attacker and we are not in the war, so honouring would mean joining against
    // kThem.
    CQZWar& war = War(kComputer, kThem, MonthsAgo(2));
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Peeking leaves the generator at the seed, so the minister draws this same number: 19
        // must refuse and 20 must honour.
        const int draw = DrawAfter(seed);
        EXPECT_EQ(minister_->ShouldWeHonorAlliance(alliance->GetID(), war.GetID(), kThem),
                  draw >= 20)
            << "draw " << draw;
    }
    // A military score that is not a number never honours.
    ai_->_vMilitaryScore = nan;
    // Ordered comparisons with such a value are false, so the refusal has to hold for every draw.
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_FALSE((std::srand(seed),
                      minister_->ShouldWeHonorAlliance(alliance->GetID(), war.GetID(), kThem)));
}

// The lists of a trade deal hold raw numbers, and each one must be checked before it is used as an
// index. 2863 is the last province accepted and 2864 is already refused. The money is as good as
// it can be, so a refusal here comes from the entry alone.
TEST_F(PeaceWorld, ATradeDealFromOutsideIsReadSafely)
{
    struct Case {
        const char* what;
        int list;
        int entry;
        bool accepted;
    };
    const Case cases[] = {
        {"nothing but money", 0, 0, true},
        {"a province offered", 0, 2863, true},
        {"a claim asked", 3, 1, true},
        {"a province past the map", 0, 2864, false},
        {"a negative province", 1, -1, false},
        {"a claim past the map", 2, 100000, false},
        {"a technology that names none", 4, 999999, false},
        {"a negative technology", 5, -3, false},
    };
    for (const Case& c : cases) {
        // Zero marks an unused slot, so a case with entry 0 is a deal about money only.
        int lists[6][5] = {};
        // The entry sits in the last of the five slots, so a check that stopped early would miss
        // it.
        lists[c.list][4] = c.entry;
        // Money and nothing asked: as sweet as a deal gets.
        CQZDiplomaticEvent deal(CQZEVT_DIPLOMATIC_ACTION, ai_->GetID(), kDipTrade, kDipProposal,
                                kComputer, kUs, 500.0f, 0.0f, lists[0], lists[1], lists[2],
                                lists[3], lists[4], lists[5]);
        for (unsigned seed : {1u, 2u, 3u}) {
            std::srand(seed);
            EXPECT_EQ(minister_->ShouldWeAcceptTrade(deal), c.accepted) << c.what;
        }
    }
    // The same gift from a country that does not exist is refused, and null lists have to be
    // accepted as empty along the way.
    CQZDiplomaticEvent stranger(CQZEVT_DIPLOMATIC_ACTION, ai_->GetID(), kDipTrade, kDipProposal,
                                kNobody, kUs, 500.0f, 0.0f, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_FALSE(minister_->ShouldWeAcceptTrade(stranger));
}

} // namespace
} // namespace ai_test
