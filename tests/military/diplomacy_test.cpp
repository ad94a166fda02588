/*
 * Checks the rules of diplomacy: relations and their decay, costs, war scores, peace offers,
 * expiry dates and saved blocks. The fixture builds a small world by hand in the globals: Make and
 * Own put countries and provinces in place, War and Side set them against each other, and Today
 * sets the date the rules compare with. Because this state is global, TearDown has to take it
 * apart after each test. Wars, alliances and offers reach the relation flags through
 * CQZDipRelation::SetFlags, so a test that changes the lists by hand calls it before reading a
 * flag.
 */
#include "country/block_reader.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "net/client.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "support/countries.h"
#include "world/map_province.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Countries that exist, the provinces' owners and controllers, and today's date.
class Diplomacy : public ::testing::Test {
protected:
    // The timer has to exist before Today can write its date. CDate counts days and months from 0,
    // so each test starts on the first day of 1850.
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        gGlobal.Init();
        gpTimer = new CQZTimer(15);
        Today(CDate(0, 0, 1850));
    }
    // Pending events are dropped first, then the objects in the world lists, then the countries,
    // provinces and timer. Whatever a test appended to the four lists is deleted here, so the test
    // need not do it.
    void TearDown() override
    {
        gEventScheduler.Erase();
        DeleteAll(gGlobal._PeaceOffers);
        DeleteAll(gGlobal._Wars);
        DeleteAll(gGlobal._Alliances);
        DeleteAll(gGlobal._Treaties);
        test_support::DeleteCountries();
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        delete gpTimer;
        gpTimer = nullptr;
        TextStrings.DeleteAll();
        ResetGame();
    }

    static void DeleteAll(CQZObjectList& list)
    {
        // The iterator moves on before the object is deleted, since deleting takes the entry it
        // stood on out of the list.
        for (auto it = list.Head(); it;) {
            CQZObj* object = *it++;
            list.Delete(object);
        }
    }

    static void Today(const CDate& date) { gpTimer->_Date = date; }

    // Creates the country on first use. Another call for the same number keeps the object, so
    // references to it stay valid, but runs Init on its diplomacy again.
    static CQZCountry& Make(CQZCountryID number)
    {
        if (CQZCountry::_pCountry[number] == nullptr)
            CQZCountry::_pCountry[number] = new CQZCountry(number);
        CQZCountry* country = CQZCountry::_pCountry[number];
        country->_pDiplomacy->Init();
        return *country;
    }

    // Gives the country provinces; the first is its capital.
    static void Own(CQZCountryID number, std::initializer_list<int> provinces)
    {
        CQZCountry& country = Make(number);
        for (int province : provinces) {
            country._OwnedProvinces.Append(province);
            CProvince::GetProvince(province)->SetOwner(number);
            CProvince::GetProvince(province)->InitController(number);
        }
        // The list must not be empty, because its first element is read here. Owner and controller
        // are both the country itself, so nothing is occupied at first and a war score starts at
        // 0.
        country._nCapital = *provinces.begin();
    }

    // Passing true makes the alliance a side of a war rather than a standing alliance; such a side
    // may have a single member without ending.
    static CQZAlliance* Side(std::initializer_list<CQZCountryID> members)
    {
        auto* side = new CQZAlliance(true);
        for (CQZCountryID member : members)
            side->_Participants.Append(member);
        return side;
    }

    // The war takes a fresh dynamic identity, which peace offers use to refer to it, and joins
    // gGlobal._Wars, where SetFlags finds it and TearDown deletes it.
    static CQZWar* War(std::initializer_list<CQZCountryID> attackers,
                       std::initializer_list<CQZCountryID> defenders)
    {
        auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), Side(attackers),
                               Side(defenders), CDate());
        gGlobal._Wars.Append(war);
        return war;
    }

    // Hands one object a day event directly, without the scheduler. The tests read 1 as expired
    // and 0 as still running; the object stays in place, so its fields can be checked afterwards.
    static CQZReturnType Day(CQZObj& object)
    {
        CQZGenericEvent day(CQZEVT_TIMER_DAY, ALLID);
        return object.Update(&day);
    }
};

TEST_F(Diplomacy, ValuesStayWithinTheirRangeAndAMonthDecaysThem)
{
    CQZCountry& a = Make(5);
    // This reference stays in use across the block read below, which fills the same relation in
    // place.
    CQZDipRelation& r = a.GetRelation(9);
    r.SetValue(250);
    EXPECT_EQ(r._vValue, 200);
    r.SetValue(-1000);
    EXPECT_EQ(r._vValue, -200);
    r.SetFrustration(201);
    EXPECT_EQ(r.GetFrustration(), 200);

    // A saved 300 is kept as read and clamped only on reading it.
    EXPECT_EQ(country_test::Read(*a._pDiplomacy, "relation = { tag = \"" +
                                                     std::string(CCountryDB::IDToTag(9)) +
                                                     "\" value = 300 frustration = 4 } }"),
              "");
    EXPECT_EQ(r._vValue, 300);
    EXPECT_EQ(r.GetValue(), 200);

    // A month moves a value by one toward 0 and may step past it: 0.5 becomes -0.5, and -3 becomes
    // -2. The decay works on the stored 300, not on the clamped 200, so relation 9 still reads 200
    // afterwards. Its frustration of 4 is gone within the month.
    a.GetRelation(10).SetValue(0.5f);
    a.GetRelation(11).SetValue(-3);
    CQZGenericEvent month(CQZEVT_TIMER_MONTH, ALLID);
    a._pDiplomacy->Update(&month);
    EXPECT_EQ(a.GetRelation(10).GetValue(), -0.5f);
    EXPECT_EQ(a.GetRelation(11).GetValue(), -2);
    EXPECT_EQ(r.GetValue(), 200);
    EXPECT_EQ(r.GetFrustration(), 0);

    // The game start only recomputes the war flags: a reload moves no relation.
    CQZGenericEvent start(CQZEVT_GAME_STARTED, ALLID);
    a._pDiplomacy->Update(&start);
    EXPECT_EQ(a.GetRelation(11).GetValue(), -2);
}

TEST_F(Diplomacy, AGuaranteeHoldsFiftyNineMonths)
{
    CQZDipRelation& r = Make(5).GetRelation(9);
    EXPECT_FALSE(r.AmIGuaranteeing());
    // From month 2 of 1850 to month 1 of 1855 is 5 * 12 - 1 = 59 months, and the guarantee still
    // holds on day 29, the last of that month. One day later the difference is 60 and it is over.
    r._Guaranteed = CDate(0, 2, 1850);
    Today(CDate(29, 1, 1855));
    EXPECT_TRUE(r.AmIGuaranteeing());
    Today(CDate(0, 2, 1855));
    EXPECT_FALSE(r.AmIGuaranteeing());
}

TEST_F(Diplomacy, WhichRelationsAreSaved)
{
    Make(9);
    Make(296);
    struct Case {
        const char* what;
        CQZCountryID other;
        float value;
        bool access;
        CDate guaranteed;
        CDate warned;
        bool saved;
    };
    const Case cases[] = {
        {"nothing", 9, 0, false, {}, {}, false},
        {"a value", 9, 3, false, {}, {}, true},
        {"access", 9, 0, true, {}, {}, true},
        {"the rebels", 296, 50, true, {}, {}, false},
        // A running guarantee or warning would otherwise end with a reload.
        {"a guarantee alone", 9, 0, false, CDate(0, 2, 1849), {}, true},
        {"a warning alone", 9, 0, false, {}, CDate(0, 2, 1849), true},
    };
    for (const Case& c : cases) {
        CQZCountry& a = Make(5);
        // Both relations go back to their defaults, so nothing left from the previous case is
        // counted in the saved list. The assignment also overwrites the country number, which is
        // why it is set again below.
        a.GetRelation(9) = CQZDipRelation();
        a.GetRelation(296) = CQZDipRelation();
        CQZDipRelation& r = a.GetRelation(c.other);
        r._nCountry = c.other;
        r.SetValue(c.value);
        r._bAccess = c.access;
        r._Guaranteed = c.guaranteed;
        r._Warned = c.warned;
        EXPECT_EQ(r.ShouldSave(), c.saved) << c.what;
        // The whole diplomacy block must agree with ShouldSave: one entry for a saved relation,
        // none otherwise.
        CLSymbol holder("diplomacy", a._pDiplomacy->GetScript());
        EXPECT_EQ(dynamic_cast<CLSList*>(holder.GetValue())->GetSize(), c.saved ? 1 : 0) << c.what;
    }

    // What is saved comes back: guarantee, access and values.
    CQZCountry& a = Make(5);
    a.GetRelation(9)._Guaranteed = CDate(3, 2, 1849);
    a.GetRelation(9)._bNavalAccess = true;
    a.GetRelation(9).SetFrustration(-7);
    CLScript* script = a._pDiplomacy->GetScript();
    std::string text;
    {
        // The inner scope ends the writer, after a successful Commit, before the file is opened
        // for reading.
        const std::string path = ::testing::TempDir() + "relations.txt";
        {
            CQZParser out(path.c_str(), "w");
            CLSymbol symbol("diplomacy", script);
            ASSERT_EQ(symbol.Write(out, 0), 0);
            ASSERT_TRUE(out.lexer->Commit());
        }
        FILE* file = std::fopen(path.c_str(), "rb");
        char buffer[4096] = {};
        text.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, file));
        std::fclose(file);
    }
    // country_test::Read takes a block's body after its opening brace, so the key and that brace
    // are cut off while the closing brace stays.
    const size_t open = text.find('{');
    ASSERT_NE(open, std::string::npos);
    CQZCountry& b = Make(6);
    EXPECT_EQ(country_test::Read(*b._pDiplomacy, text.substr(open + 1)), "");
    EXPECT_EQ(b.GetRelation(9)._Guaranteed, CDate(3, 2, 1849));
    EXPECT_TRUE(b.GetRelation(9)._bNavalAccess);
    EXPECT_EQ(b.GetRelation(9).GetFrustration(), -7);
    // The owner does not come from country 5: a relation read into b points to b.
    EXPECT_EQ(b.GetRelation(9)._pOwner, &b);
}

TEST_F(Diplomacy, CostsOfActions)
{
    CQZCountry& a = Make(5);
    CQZCountry& b = Make(9);
    // Ranks: a at 10, b at 60, so the difference is -50.
    for (int i = 0; i < kRankEntries; ++i)
        gGlobal._Ranks[0][i] = {100 + i, 0};
    // The filler numbers start at 100, so 5 and 9 each stand in the table once, at the ranks set
    // here.
    gGlobal._Ranks[0][10].country = 5;
    gGlobal._Ranks[0][60].country = 9;
    // The price depends on the direction. With a difference of -50, a pays 10 for either action,
    // while b, with +50, pays 650 for influence and 350 for trade. Accepting, declaring war and
    // having no target cost no money.
    EXPECT_EQ(a._pDiplomacy->GetDiploMoneyCost(kDipInfluence, kDipProposal, &b), 10);
    EXPECT_EQ(a._pDiplomacy->GetDiploMoneyCost(kDipGuarantee, kDipProposal, &b), 10);
    EXPECT_EQ(b._pDiplomacy->GetDiploMoneyCost(kDipInfluence, kDipProposal, &a), 650);
    EXPECT_EQ(b._pDiplomacy->GetDiploMoneyCost(kDipTrade, kDipProposal, &a), 350);
    EXPECT_EQ(b._pDiplomacy->GetDiploMoneyCost(kDipInfluence, kDipAcceptance, &a), 0);
    EXPECT_EQ(b._pDiplomacy->GetDiploMoneyCost(kDipDeclareWar, kDipProposal, &a), 0);
    EXPECT_EQ(b._pDiplomacy->GetDiploMoneyCost(kDipInfluence, kDipProposal, nullptr), 0);
    // This second cost is asked for without a target and depends on the step as well as the
    // action: proposing an annexation costs 0, refusing one costs 1.
    EXPECT_EQ(CQZDiplomacy::GetDiploCost(kDipAnnex, kDipProposal, nullptr), 0);
    EXPECT_EQ(CQZDiplomacy::GetDiploCost(kDipAnnex, kDipRefusal, nullptr), 1);
    EXPECT_EQ(CQZDiplomacy::GetDiploCost(kDipSueForPeace, kDipProposal, nullptr), 0);
    EXPECT_EQ(CQZDiplomacy::GetDiploCost(kDipDeclareWar, kDipProposal, nullptr), 1);
    // The numbers 17 and 23 have no name, so callers must be ready for null.
    EXPECT_EQ(CQZDiplomacy::GetActionName(TARQDiplomacyAction{17}, kDipProposal), nullptr);
    EXPECT_EQ(CQZDiplomacy::GetActionName(TARQDiplomacyAction{23}, kDipProposal), nullptr);
}

TEST_F(Diplomacy, FlagsFollowTheWorldsAlliancesWarsAndOffers)
{
    for (CQZCountryID c : {5, 6, 7, 8, 9})
        Make(c);
    auto* alliance = new CQZAlliance(false);
    alliance->_Participants.Append(5);
    alliance->_Participants.Append(6);
    gGlobal._Alliances.Append(alliance);
    CQZWar* war = War({5, 7}, {8});
    // A colonial war sets the at-war flags but does not count as a full war, which the checks on
    // AmIAtFullWarWith and _bAtFullWar below rely on.
    war->_bColonial = true;
    auto* offer = new CQZPeaceOffer;
    // The flag is expected on the receiver's relation: 9 toward 7.
    offer->_nFrom = 7;
    offer->_nTo = 9;
    gGlobal._PeaceOffers.Append(offer);
    CQZCountry::_pCountry[5]->GetRelation(9)._bAtWar = true; // stale: cleared
    // The flags are rebuilt from the lists, in both directions for alliances and wars. Countries 5
    // and 7 share a side, which makes them co-belligerents without an alliance, while 5 and 8
    // stand on opposite sides.
    CQZDipRelation::SetFlags();

    CQZCountry& five = *CQZCountry::_pCountry[5];
    EXPECT_TRUE(five.GetRelation(6)._bAllied);
    EXPECT_TRUE(CQZCountry::_pCountry[6]->GetRelation(5)._bAllied);
    EXPECT_TRUE(five.GetRelation(7)._bCoBelligerent);
    EXPECT_TRUE(five.GetRelation(8)._bAtWar);
    EXPECT_TRUE(CQZCountry::_pCountry[8]->GetRelation(7)._bAtWar);
    EXPECT_FALSE(five.GetRelation(9)._bAtWar);
    EXPECT_TRUE(CQZCountry::_pCountry[9]->GetRelation(7)._bPeaceOffer);
    EXPECT_TRUE(five.IsAllied(6));
    EXPECT_EQ(five._pDiplomacy->GetWarWith(8), war);
    EXPECT_EQ(five._pDiplomacy->GetWarID(8), war->GetID());
    EXPECT_EQ(five._pDiplomacy->GetWarWith(6), nullptr);
    EXPECT_EQ(five._pDiplomacy->GetMilitaryAllianceWith(6), alliance);
    EXPECT_FALSE(five._pDiplomacy->AmIAtFullWarWith(8));
    five._pDiplomacy->Validate();
    EXPECT_TRUE(five._pDiplomacy->_bAtWar);
    EXPECT_FALSE(five._pDiplomacy->_bAtFullWar);

    // A side whose only member is gone ends the war.
    delete CQZCountry::_pCountry[8];
    // The slot is cleared so that the table no longer points to the deleted country. With 8 gone
    // the defenders have no member left, so SetFlags takes the war out of the list, and the local
    // war pointer must not be used after that.
    CQZCountry::_pCountry[8] = nullptr;
    CQZDipRelation::SetFlags();
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    // What is gone leaves no flag behind.
    gGlobal._Alliances.Delete(alliance);
    gGlobal._PeaceOffers.Delete(offer);
    CQZDipRelation::SetFlags();
    // Country 8 is left out as a viewer because its slot is null, but the inner loop still covers
    // it as a target.
    for (CQZCountryID c : {5, 6, 7, 9})
        for (CQZCountryID other = 0; other < kCountryCount; ++other) {
            const CQZDipRelation& relation = CQZCountry::_pCountry[c]->GetRelation(other);
            EXPECT_FALSE(relation._bAtWar || relation._bAllied || relation._bCoBelligerent ||
                         relation._bPeaceOffer)
                << c << " toward " << other;
        }
}

TEST_F(Diplomacy, WarScore)
{
    Own(5, {10, 11, 12, 13});
    Own(9, {20, 21, 22, 23});
    CQZWar* war = War({5}, {9});
    EXPECT_EQ(war->GetWarScore(5, 0, 0, false), 0);
    // One of four provinces occupied is worth 100 / 4 = 25, with the sign turned for the other
    // side. Once the capital is taken too, two of four give 50, plus 20 for the capital, which
    // makes 70.
    CProvince::GetProvince(11)->InitController(9);
    EXPECT_EQ(war->GetWarScore(9, 0, 0, false), 25);
    EXPECT_EQ(war->GetWarScore(5, 0, 0, false), -25);
    CProvince::GetProvince(10)->InitController(9);
    EXPECT_EQ(war->GetWarScore(9, 0, 0, false), 70);

    // -130 before the limit: the score stops at -100, the description does not.
    Own(6, {30});
    Own(7, {40});
    CQZWar* lost = War({6}, {7});
    // The only province is also the capital: -100 for the land and -20 for the capital give the
    // -120 in the description, while the score stops at -100.
    CProvince::GetProvince(30)->InitController(7);
    // The texts are heap arrays released with delete[], so the old one is freed and the new one
    // allocated instead of passing a literal. The format and its terminator take 7 of the 8 chars.
    delete[] TextStrings.Get("WS_SUM");
    char* sum = new char[8];
    std::strcpy(sum, "sum %d");
    TextStrings.Add("WS_SUM", sum);
    EXPECT_EQ(lost->GetWarScore(6, 0, 0, false), -100);
    const std::string text = lost->GetWarScoreDescription(6, 0, 0);
    EXPECT_NE(text.find("sum -120\n"), std::string::npos) << text;
    EXPECT_EQ(lost->_vBreakdown[CQZWar::kOurCapitals], 1);

    // Battle points stop at 95; a byte past 255 wraps first.
    CQZWarScore points;
    // 94 + 3 = 97 is held at 95. 250 + 10 = 260 does not fit in a byte and becomes 260 - 256 = 4,
    // which is below the limit and stays.
    points._nPoints[3] = 94;
    points.Add(3, 3);
    EXPECT_EQ(points.Get(3), 95);
    points._nPoints[4] = 250;
    points.Add(4, 10);
    EXPECT_EQ(points.Get(4), 4);
}

TEST_F(Diplomacy, AlliancesAndTreatiesExpire)
{
    Make(5);
    Make(6);
    // The alliance takes the current date as its start, so the date is set before it is built. It
    // lasts through the same day five years later and ends on the next one, after which 5 is no
    // longer a participant.
    Today(CDate(0, 2, 1850));
    CQZAlliance alliance(false);
    alliance._Participants.Append(5);
    alliance._Participants.Append(6);
    Today(CDate(0, 2, 1855));
    EXPECT_EQ(Day(alliance), 0);
    Today(CDate(1, 2, 1855));
    EXPECT_EQ(Day(alliance), 1);
    EXPECT_TRUE(alliance._bDestroyed);
    EXPECT_FALSE(alliance.IsParticipant(5));

    // Having one member ends a standing alliance, but neither a side of a war nor an alliance that
    // still has an open offer.
    CQZAlliance side(true);
    side._Participants.Append(5);
    EXPECT_EQ(Day(side), 0);
    CQZAlliance offered(false);
    offered._Participants.Append(5);
    offered._nOpenOffers = 1;
    EXPECT_EQ(Day(offered), 0);
    // A member that is gone leaves, and a lone member ends the alliance on the same day.
    CQZAlliance pair(false);
    pair._Participants.Append(5);
    pair._Participants.Append(77);
    EXPECT_EQ(Day(pair), 1);

    // Both treaties start on the same day and differ by kind: indemnities run three years and
    // peace five, the anniversary itself included.
    Today(CDate(9, 4, 1860));
    CQZTreaty peace(kTreatyPeace);
    CQZTreaty indemnities(kTreatyWarIndemnities);
    Today(CDate(9, 4, 1863));
    EXPECT_EQ(Day(indemnities), 0);
    Today(CDate(10, 4, 1863));
    EXPECT_EQ(Day(indemnities), 1);
    Today(CDate(9, 4, 1865));
    EXPECT_EQ(Day(peace), 0);
    Today(CDate(10, 4, 1865));
    EXPECT_EQ(Day(peace), 1);
}

// The days as the host's clock posts them, through the game client and the dispatch, with no
// frame drawn between them: the day past the expiry date ends the alliance and the treaties.
TEST_F(Diplomacy, TheDayPastTheirDateEndsAlliancesAndTreatiesWithoutAFrame)
{
    for (CQZCountryID c : {5, 6, 7})
        Make(c);
    // The day events below are addressed to the client, so one has to exist before they are
    // posted.
    gpClient = new CQZClient;
    CQZGame::_inGame = true;
    gWait = true;
    // Both helpers append to the world lists, because expiry through the dispatch works on those.
    auto treaty = [](CQZCountryID first, CQZCountryID second) {
        auto* made = new CQZTreaty(kTreatyPeace);
        made->_nFirst = first;
        made->_nSecond = second;
        gGlobal._Treaties.Append(made);
        return made;
    };
    auto alliance = [](CQZCountryID first, CQZCountryID second) {
        auto* made = new CQZAlliance(false);
        made->_Participants.Append(first);
        made->_Participants.Append(second);
        gGlobal._Alliances.Append(made);
        return made;
    };
    // What is made in 1850 runs out in 1855, what is made in 1851 a year later. The two expiring
    // treaties stand next to each other in the list, so taking out the first must not skip the
    // second.
    Today(CDate(0, 2, 1850));
    alliance(5, 6);
    treaty(5, 6);
    treaty(6, 7);
    Today(CDate(0, 2, 1851));
    CQZAlliance* lasting = alliance(5, 7);
    CQZTreaty* later = treaty(5, 7);
    // The flags start out set for both alliances. The test does not call SetFlags again, so the
    // cleared flag at the end has to come from the expiry itself.
    CQZDipRelation::SetFlags();

    // Posts a date event with the value 1 and runs the queue at once, which moves the date on by
    // one day.
    auto day = [] {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
    };
    Today(CDate(29, 1, 1855));
    day();
    // Day 29 of month 1 is followed by day 0 of month 2, as months have 30 days here. This is the
    // fifth anniversary, on which everything still stands.
    EXPECT_EQ(gpTimer->_Date, CDate(0, 2, 1855));
    EXPECT_EQ(gGlobal._Alliances.GetSize(), 2);
    EXPECT_EQ(gGlobal._Treaties.GetSize(), 3);
    day();
    EXPECT_EQ(gpTimer->_Date, CDate(1, 2, 1855));
    // Every one past its date goes with that day, not one a frame.
    ASSERT_EQ(gGlobal._Alliances.GetSize(), 1);
    EXPECT_EQ(*gGlobal._Alliances.Head(), lasting);
    ASSERT_EQ(gGlobal._Treaties.GetSize(), 1);
    EXPECT_EQ(*gGlobal._Treaties.Head(), later);
    CQZCountry& five = *CQZCountry::_pCountry[5];
    EXPECT_FALSE(five.GetRelation(6)._bAllied);
    EXPECT_TRUE(five.GetRelation(7)._bAllied);

    CQZGame::_inGame = false;
}

TEST_F(Diplomacy, PeaceOffers)
{
    Own(5, {10, 11, 12});
    Own(9, {20, 21, 22});
    CQZWar* war = War({5}, {9});
    war->_bGreatWar = true;
    // This offer stays out of gGlobal._PeaceOffers, since the unique_ptr owns it and TearDown
    // would delete it a second time.
    auto offer = std::make_unique<CQZPeaceOffer>();
    offer->_War = war->GetID();
    offer->_nFrom = 5;
    offer->_nTo = 9;
    offer->_bDemanding = true;
    offer->CalculateScore();
    EXPECT_TRUE(offer->IsWhitePeace());
    // Provinces and new owners are parallel arrays: entry 0 hands province 21 to country 5, and
    // _nProvinceCount says how many entries are in use. The score is computed on request, so it
    // has to be calculated again after the terms change.
    offer->_nProvinces[0] = 21;
    offer->_nNewOwners[0] = 5;
    offer->_nProvinceCount = 1;
    offer->_bAccess = true;
    offer->_bSatellite = true;
    offer->CalculateScore();
    EXPECT_EQ(offer->_nScore, 91);

    // A great-war loser at war score 0.
    EXPECT_EQ(offer->CalcPrestigeChange(9), -100);
    // Humiliation takes the loser from -100 to -400. Country 6 has no part in the war and gets no
    // change.
    offer->_bHumiliate = true;
    EXPECT_EQ(offer->CalcPrestigeChange(9), -400);
    EXPECT_EQ(offer->CalcPrestigeChange(6), 0);

    // Occupied provinces are eligible, the capital never.
    CProvince::GetProvince(20)->InitController(5);
    CProvince::GetProvince(22)->InitController(5);
    // The sides have to be filled from the war before they are used. Province 20 is the capital of
    // 9 and 21 is not occupied, which leaves 22. The returned list belongs to the caller, hence
    // the unique_ptr.
    CQZPeaceSide taker(5, false);
    CQZPeaceSide giver(9, false);
    taker.updateSideFromWar(war);
    giver.updateSideFromWar(war);
    std::unique_ptr<CList<int>> eligible(offer->GetEligibleProvinces(taker, giver));
    ASSERT_EQ(eligible->GetSize(), 1);
    EXPECT_EQ(*eligible->begin(), 22);
    EXPECT_EQ(CQZPeaceOffer::GetPotentialNewOwner(taker, 22), 5);
    // Country 6 is not on the taker's side, so the province would go to 5 and not to its
    // controller.
    CProvince::GetProvince(22)->InitController(6);
    EXPECT_EQ(CQZPeaceOffer::GetPotentialNewOwner(taker, 22), 5);

    // A white peace long after the last action changes nobody's prestige.
    auto white = std::make_unique<CQZPeaceOffer>();
    white->_War = war->GetID();
    white->_nFrom = 5;
    white->_nTo = 9;
    Today(CDate(0, 1, 1852));
    EXPECT_EQ(white->CalcPrestigeChange(9), 0);
    // Two years to the day after the fixture's starting date the war still counts; a month later
    // it did not. Of the three provinces of 9, country 5 now holds just the capital, as 22 went to
    // 6: 33 for the land and 20 for the capital make 53.
    Today(CDate(0, 0, 1852));
    // The winner's score of -53 (its capital occupied), doubled in a great war.
    EXPECT_EQ(white->CalcPrestigeChange(9), -106);
}

TEST_F(Diplomacy, BlocksReadBackAndRefuseWhatTheyCannotHold)
{
    Make(5);
    Make(9);
    const std::string five = CCountryDB::IDToTag(5);
    const std::string nine = CCountryDB::IDToTag(9);
    // The bodies below start after the opening brace of their own block, so each has one closing
    // brace more than it opens.
    const std::string side = "{ participant = { " + five + " } }";
    struct Case {
        const char* what;
        std::string body;
        std::string error; // empty: read without an error
    };
    const Case wars[] = {
        {"full",
         "attackers = " + side + " defenders = { participant = { " + nine +
             " } } colonial = yes losses = { tag = " + nine + " value = 12 } }",
         ""},
        {"one side", "attackers = " + side + " }", "War specified without both"},
        {"unknown key", "attackers = " + side + " bogus = 1 }", "WAR : Unexpected field"},
        {"a side that is no block", "attackers = 3 }", "no left curly"},
        {"unknown participant", "attackers = { participant = { XXQ } } }", "Illegal Tag"},
        {"unknown score tag", "attackerscore = { XXQ = { } } }", "illegal tag"},
        // A country's identity would be written back as its tag.
        {"a fixed identity", "id = { type = 3 id = 5 } }", "Illegal identity"},
    };
    for (const Case& c : wars) {
        // A new object for each case keeps a read that stopped halfway from affecting the next
        // one.
        CQZWar war;
        const std::string message = country_test::Read(war, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(message, "") << c.what;
            EXPECT_EQ(war.GetID().type, kFirstDynamicKind) << c.what;
            EXPECT_TRUE(war._bColonial);
            EXPECT_EQ(war._vLosses[9], 12);
            EXPECT_TRUE(war._pAttackers->IsParticipant(5));
        } else {
            EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        }
    }

    const Case treaties[] = {
        {"three countries",
         "type = peace country = " + five + " country = " + nine + " country = " + five + " }", ""},
        {"unknown key", "bogus = 1 }", "Illegal thingie"},
        {"a date that is no block", "startdate = 3 }", "No Left Curly"},
    };
    for (const Case& c : treaties) {
        CQZTreaty treaty;
        const std::string message = country_test::Read(treaty, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(treaty._nType, kTreatyPeace);
            // A third country overwrites the second, so reading 5, 9, 5 leaves 5 in both fields.
            EXPECT_EQ(treaty._nFirst, 5);
            EXPECT_EQ(treaty._nSecond, 5);
        } else {
            EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        }
    }

    // The loop includes kMaxProvinces, which makes one entry too many. Each entry is the valid
    // province 5, so the count alone causes the error.
    std::string tooMany = "provinces = {";
    for (int i = 0; i <= CQZPeaceOffer::kMaxProvinces; ++i)
        tooMany += " 5";
    tooMany += " } }";
    // Province numbers run from 1 to 2863: 0 and 2864 are refused and 2863 is accepted. New owners
    // are matched to provinces by position.
    const Case offers[] = {
        {"full",
         "from = " + five + " to = " + nine + " provinces = { 4, 2863 } newowners = { " + five +
             " " + five + " } demanding = yes }",
         ""},
        {"province 0", "provinces = { 0 } }", "Illegal province id"},
        {"province 2864", "provinces = { 2864 } }", "Illegal province id"},
        {"more than the map", tooMany, "Too many provinces"},
        {"unknown owner", "newowners = { XXQ } }", "Illegal tag"},
        {"a war of a fixed identity", "war = { type = 3 id = 5 } }", "Illegal identity"},
        {"a flag neither yes nor no", "demanding = maybe }", "Illegal argument"},
        {"unknown key", "bogus = 1 }", "Peace : Unexpected field"},
    };
    for (const Case& c : offers) {
        auto offer = std::make_unique<CQZPeaceOffer>();
        const std::string message = country_test::Read(*offer, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(offer->_nProvinceCount, 2);
            EXPECT_EQ(offer->_nProvinces[1], 2863);
            EXPECT_EQ(offer->_nNewOwners[1], 5);
            EXPECT_TRUE(offer->_bDemanding);
        } else {
            EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        }
    }

    CQZAlliance alliance(false);
    EXPECT_NE(country_test::Read(alliance, "bogus = 1 }").find("Illegal thingie"),
              std::string::npos);
    CQZDipRelation relation;
    EXPECT_NE(country_test::Read(relation, "bogus = 1 }").find("Relation : Unexpected field"),
              std::string::npos);
}

} // namespace
