// The country's derived values (scores, distances, capital, relation drift, party support) and
// its politics handlers (ruling party, elections, reforms, party lists and policies).
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/event_classes.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/unit.h"
#include "support/politics.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <utility>

#include <memory>
#include <vector>

namespace {

using namespace politics_test;

// The tests build small countries from the fixture's helpers, then call a calculation directly or
// hand an event to Update, and compare the result with numbers worked out from the inputs. Several
// tests that run through a table of cases take a new country number for each case, so one case's
// changes cannot reach the next. Technology groups, areas, reforms and social costs are shared
// global tables: a test that fills them empties or resets them at its end.
TEST_F(PoliticsTest, DistanceWrapsAroundTheMap)
{
    Province(1)._CityPoint = CPoint(0, 50);
    Province(2)._CityPoint = CPoint(20000, 50);
    Province(3)._CityPoint = CPoint(300, 450);
    // Going straight would give 200. The shorter way round is 9952 map units, or 99.52 at 100
    // units to one, which implies a map 29952 wide.
    EXPECT_FLOAT_EQ(CQZCountry::GetDistance(1, 2), 99.52f);
    // Offsets of 300 and 400 give 500 units, hence 5.
    EXPECT_FLOAT_EQ(CQZCountry::GetDistance(1, 3), 5.0f);
    EXPECT_EQ(CQZCountry::GetDistance(2, 2), 0.0f);

    CQZCountry& a = Country(5);
    CQZCountry& b = Country(6);
    Country(7)._nCapital = 0;
    a._nCapital = 1;
    b._nCapital = 3;
    // Fills the table of this country only, indexed by the other country's number. 9999 stands in
    // where there is no capital to measure to.
    a.CalculateDistances();
    EXPECT_FLOAT_EQ(a._vCapitalDistance[6], 5.0f);
    EXPECT_EQ(a._vCapitalDistance[7], 9999.0f); // no capital
    EXPECT_EQ(a._vCapitalDistance[8], 9999.0f); // no country
}

TEST_F(PoliticsTest, CapitalStaysValid)
{
    struct Case {
        int capital;
        std::vector<int> owned;
        int expected;
    };
    // The last case takes two steps: 0 becomes the default 399, and as 399 is not among the owned
    // provinces, the first owned one, 400, replaces it.
    const Case cases[] = {
        {0, {}, 399},        // none becomes the default
        {12, {}, 12},        // without provinces it stays
        {5, {7, 8}, 7},      // not owned: the first owned province
        {8, {7, 8}, 8},      // owned: kept
        {0, {400, 401}, 400} // the default is not owned either
    };
    // Two cases use provinces 7 and 8; the earlier country has been checked by the time the later
    // one takes them.
    int number = 10;
    for (const Case& c : cases) {
        CQZCountry& country = Country(number++);
        country._nCapital = c.capital;
        for (int province : c.owned)
            Own(country, province);
        country.SetCapital();
        EXPECT_EQ(country._nCapital, c.expected) << c.capital;
    }
}

TEST_F(PoliticsTest, MilitaryScoreWeighsDivisionsByTypeBrigadeAndQuality)
{
    CQZCountry& country = Country(5);
    // A country without units still scores 0.1 for land and 0.1 for sea; both reappear as the
    // first term of the sums below.
    EXPECT_FLOAT_EQ(country.CalcMilitaryScore(), 0.2f);

    // An army and a fleet of the country; it deletes them.
    auto* army = new CQZLandUnit;
    auto* fleet = new CQZNavalUnit;
    auto add = [](CQZUnit& unit, CDivision* division, int type, QZDivisionQuality quality,
                  int extra) {
        division->_nType = TARQDivisionType(type);
        division->_nQuality = quality;
        division->_nExtra = TARQDivisionExtra(extra);
        unit._Divisions.Append(division);
    };
    // Reads the quality off a fresh division, so the test follows the constructor's default
    // instead of naming it.
    add(*army, new CLandDivision, DIV_INFANTRY, CLandDivision()._nQuality, 2); // artillery
    add(*army, new CLandDivision, 1, QUALITY_RESERVE, 0);
    add(*fleet, new CNavalDivision, 4, QUALITY_COLONIAL, 0);
    add(*fleet, new CNavalDivision, 24, CNavalDivision()._nQuality, 0);
    // The list needs one element type, hence the casts to the common base.
    for (CQZUnit* unit : {static_cast<CQZUnit*>(army), static_cast<CQZUnit*>(fleet)}) {
        unit->_nOwner = 5;
        country._UnitList.Append(unit);
    }
    country._nMobilization = 2;
    country.CalcMilitaryScore();
    EXPECT_FLOAT_EQ(country._vLandScore, 0.1f + 2.0f + 1.2f + 1.8f);
    EXPECT_FLOAT_EQ(country._vNavalScore, 0.1f + 0.6f);
    // The total is the plain sum of land and sea, 5.8.
    EXPECT_FLOAT_EQ(country._vMilitaryScore, 5.1f + 0.7f);
    country.DeleteAllUnits();
}

TEST_F(PoliticsTest, EconomyLevelCountsCommerceAndIndustry)
{
    CQZCountry& country = Country(5);
    country.CalculateTechIndAndEcoLevel();
    // With no applications the numerator is already 1.
    EXPECT_FLOAT_EQ(country.GetTechIndAndEcoLevel(), 1.0f / 61.0f);
    // Applications 100 to 102 in the commerce, industry and army groups; 103 is none.
    for (auto [number, group] : {std::pair{100, 2}, {101, 4}, {102, 0}}) {
        // Each area gets a number of its own, 10 plus its group, so that an application can be
        // traced through _Area back to its group.
        CTechnologyArea& area = CTechnology::_TechGroups[group]._Areas[0];
        area.Create(kTechnologyKind, 10 + group);
        auto* app = new CTechnologyApp;
        app->Create(kTechnologyKind, number);
        app->_Area = area.GetID();
        area._Applications.Append(app);
    }
    // The country also lists 103, for which no application exists; the lookup must cope with
    // finding nothing.
    for (int number : {100, 101, 102, 103})
        country._TechApps.Append(CQZID(kTechnologyKind, number));
    country.CalculateTechIndAndEcoLevel();
    // One to start with, plus one each for commerce and industry, makes 3. The army application
    // and the unknown one add nothing.
    EXPECT_FLOAT_EQ(country.GetTechIndAndEcoLevel(), 3.0f / 61.0f);
    // The groups are static and would otherwise carry these applications into later tests.
    CTechnology::Shutdown();
}

TEST_F(PoliticsTest, IndustrialScoreCountsProvincesLessDebt)
{
    CQZCountry& country = Country(5);
    for (int province : {1, 2, 3, 4})
        Own(country, province);
    country._vLoan = 50;
    // Half a point for each of the four provinces; passing true leaves the debt out.
    EXPECT_FLOAT_EQ(country.CalcIndustrialScore(true), 2.0f);
    // A loan of 50 takes off a tenth of itself, so the score may fall below zero, here to -3.
    EXPECT_FLOAT_EQ(country.CalcIndustrialScore(false), 2.0f - 5.0f);
    country._bPrimitive = true;
    // Being primitive halves the 2.0. The loan is still there but ignored, as the argument is
    // true.
    EXPECT_FLOAT_EQ(country.CalcIndustrialScore(true), 1.0f);
}

TEST_F(PoliticsTest, IndustrialScoreWeighsFactoryAndMineWorkers)
{
    CQZCountry& country = Country(5);
    country._vLiteracy = 0.5f;
    for (int province : {1, 2})
        Own(country, province);
    country._nCapital = 1;
    Province(2)._nContinent = 3; // abroad: its workers count half
    for (int province : {1, 2}) {
        auto* mine = new CBuilding;
        // The type decides the weight of the workers: 2.5 for the coal mine against 0.25 for the
        // farm in the sum below.
        mine->_nType = province == 1 ? 12 : 0; // a coal mine, then a farm
        mine->Append(&AddPop(province, 7, 1, 4));
        Province(province)._pRGO = mine;
    }
    auto state = std::make_unique<CState>();
    state->AddProvince(&Province(1));
    auto* factory = new CBuilding;
    // The size of 0.1 is raised to 0.3 and then doubled, which is the 0.6 in the factory sum.
    factory->Append(&AddPop(1, 4, 1, 0.1f)); // a clerk: at least 0.3, twice
    factory->Append(&AddPop(1, 5, 1, 1.0f));
    state->_Factories.Append(factory);
    auto* frozen = new CBuilding;
    // A frozen factory must add nothing. Its 9 workers would raise the result by 9 * 25 * 0.5 *
    // 0.5 = 56.25.
    frozen->_bFrozen = true;
    frozen->Append(&AddPop(1, 5, 1, 9.0f));
    state->_Factories.Append(frozen);
    // The country takes ownership of the state, so the local pointer is empty from here on.
    country._States.push_back(std::move(state));

    // Factories give 1.6 * 25 * 0.5 = 20.
    const float factories = (0.6f + 1.0f) * 25 * (0.4f + 0.1f);
    // The mine gives 4.5; the farm, its 4 workers counted as 2, gives 0.225.
    const float mines = 0.45f * 4 * 2.5f + 0.45f * 2 * 0.25f;
    // Half of 24.725, plus 0.5 for each of the two provinces, makes 13.3625.
    EXPECT_NEAR(country.CalcIndustrialScore(true), (factories + mines) * 0.5f + 1.0f, 1e-4);
}

TEST_F(PoliticsTest, StatesGroupAnAreasStatelessProvinces)
{
    CQZCountry& country = Country(5);
    for (int number : {1, 2, 3}) {
        // Area 5 holds provinces 1 to 3 and area 6 only province 4. The number is written both in
        // the province and in the area table, so that the two agree.
        Province(number)._nArea = 5;
        CQZAreaDB::_Areas[5].Append(number);
    }
    Province(4)._nArea = 6;
    CQZAreaDB::_Areas[6].Append(4);
    for (int number : {2, 3, 4})
        Own(country, number);
    country._States.push_back(std::make_unique<CState>());
    // Stays valid when GenerateStates adds to the vector: growing it moves the owning pointers,
    // not the states themselves.
    CState* existing = country._States.back().get();
    existing->AddProvince(&Province(3));

    country.GenerateStates();
    // Asserted rather than expected, because element 1 is read below.
    ASSERT_EQ(country._States.size(), 2u);
    // Province 2 joins the state its area already has instead of founding a second one.
    EXPECT_EQ(Province(2)._pState, existing);
    EXPECT_EQ(Province(1)._pState, nullptr); // not owned
    EXPECT_EQ(Province(4)._pState, country._States[1].get());
    EXPECT_EQ(country._States[1]->_pOwner, &country);
    // The states go first, then the static area table is emptied so that later tests do not find
    // these provinces in it.
    country._States.clear();
    CQZAreaDB::Reset();
}

TEST_F(PoliticsTest, ManpowerAndLeadershipCaps)
{
    CQZCountry& country = Country(5);
    Own(country, 1);
    AddPop(1, 6, 1, 10); // soldiers
    // These 50 are not soldiers and must leave the manpower unchanged.
    AddPop(1, 7, 1, 50);
    country._vDefense = 0.5f;
    country.CalcMaxManPower();
    // 100 * 10 * 0.625 = 625: a quarter of the rate is fixed and the rest scales with the defense
    // setting.
    EXPECT_FLOAT_EQ(country._vMaxManpower, 100 * 10 * (0.75f * 0.5f + 0.25f));
    // The officer cost is a floor, so the leadership cap does not drop to zero without officers.
    EXPECT_FLOAT_EQ(country._vMaxLeadership, CPriceDB::_vOfficerCost); // no officers
    AddPop(1, 1, 1, 1000);
    country.CalcMaxManPower();
    // The same factor of 0.625 applies to officers: 1000 of them give 62500, unless the floor is
    // higher.
    EXPECT_FLOAT_EQ(country._vMaxLeadership,
                    std::max(CPriceDB::_vOfficerCost, 100 * 1000 * 0.625f));
}

TEST_F(PoliticsTest, RelationDriftsTowardItsTarget)
{
    // Alike in all four constitution values and without parties: the target is 40.
    CQZCountry& a = Country(5);
    CQZCountry& b = Country(6);
    a.GetRelation(6).SetValue(100);
    a.MakeJealousNeighbours();
    // A gap of 60 above the target is divided by 100 and again by 40, so the value falls by 0.015
    // to 99.985.
    EXPECT_FLOAT_EQ(a.GetRelation(6).GetValue(), 100 + (100 - 40) / -100.0f / 40);
    // The drift is written to both sides, so the two countries keep the same value for each other.
    EXPECT_FLOAT_EQ(b.GetRelation(5).GetValue(), a.GetRelation(6).GetValue());

    a.GetRelation(6).SetValue(0);
    // Each of the 5 points lowers the target of 40 by one.
    a._vBadboy = 5; // target 35
    a.MakeJealousNeighbours();
    // Below the target the gap of 35 is divided by 24 instead of 100, then by 40: a rise of about
    // 0.036.
    EXPECT_FLOAT_EQ(a.GetRelation(6).GetValue(), 35 / 24.0f / 40);
}

TEST_F(PoliticsTest, PartySupportSharesTheVotesCast)
{
    CQZCountry& country = Country(5);
    Own(country, 1);
    CParty& left = Party(country, 1, 0);
    CParty& right = Party(country, 2, 4);
    EXPECT_EQ(country.CalcPartySupport(left.GetID()), 0.0f); // no voting rights
    country._nVotingRights = 3;
    // With no votes cast the result is 0 rather than a division by zero.
    EXPECT_EQ(country.CalcPartySupport(left.GetID()), 0.0f); // no pops, no votes
    AddPop(1, 7, 0, 30);
    AddPop(1, 8, 4, 10);
    // Were they counted, the left would have 80 of 90 votes instead of 30 of 40.
    AddPop(1, 9, 0, 50); // slaves never vote
    EXPECT_FLOAT_EQ(country.CalcPartySupport(left.GetID()), 0.75f);
    EXPECT_FLOAT_EQ(country.CalcPartySupport(right.GetID()), 0.25f);
    // None of the pops added above belongs to those classes, so the count drops to zero votes
    // again.
    country._nVotingRights = 1; // only aristocrats, officers and clergymen
    EXPECT_EQ(country.CalcPartySupport(left.GetID()), 0.0f);
    country._nVotingRights = 3;
    // A banned party gets nothing, and its supporters no longer reduce the share of the rest: the
    // left goes from 0.75 to 1.
    country._BannedParties.Append(right.GetID());
    EXPECT_EQ(country.CalcPartySupport(right.GetID()), 0.0f);
    EXPECT_FLOAT_EQ(country.CalcPartySupport(left.GetID()), 1.0f);
}

TEST_F(PoliticsTest, OrderedRulingPartyChangeStirsThePops)
{
    struct Case {
        int designation;
        bool free;
        float unrest;
    };
    // The unrest equals the designation when the change is ordered, and is zero when it is free.
    const Case cases[] = {{1, false, 1}, {1, true, 0}, {2, false, 2}, {0, false, 0}};
    int number = 10;
    for (const Case& c : cases) {
        CQZCountry& country = Country(number);
        Own(country, number);
        CPop& pop = AddPop(number, 7, 1, 5);
        // Close enough to the top that adding 1 or 2 is cut to 10. Consciousness starts at 0, so
        // it is the value that tells the two apart.
        pop._vMilitancy = 9.5f;
        CParty& party = Party(country, 100 + number, 1);
        country._nExecutiveDesignation = QZExecutiveDesignation(c.designation);
        CQZIntBoolEvent event(CQZEVT_SET_RULING_PARTY, CountryId(number),
                              static_cast<int>(party.GetID().number), c.free);
        EXPECT_EQ(country.Update(&event), kHandled);
        EXPECT_FLOAT_EQ(pop._vMilitancy, std::min(10.0f, 9.5f + c.unrest)) << c.designation;
        EXPECT_FLOAT_EQ(pop._vConsciousness, c.unrest);
        EXPECT_EQ(country._RulingParty, party.GetID());
        // The cached pointer has to change together with the id.
        EXPECT_EQ(country._pRulingParty, &party);
        ++number;
    }
}

TEST_F(PoliticsTest, ElectionResultAngersOtherIdeologiesOnlyOnDay270)
{
    for (const int days : {269, 270, 271}) {
        // Countries, provinces and parties get numbers derived from the day count, so the three
        // rounds do not share any.
        CQZCountry& country = Country(days - 250);
        const int province = days - 250;
        Own(country, province);
        CPop& same = AddPop(province, 7, 3, 5);
        CPop& other = AddPop(province, 7, 1, 5);
        CParty& party = Party(country, days, 3);
        country._nGovernment = GOVERNMENT_DEMOCRACY;
        // A designation of 0 and the free flag below rule out the unrest of an ordered change,
        // leaving only the election's effect on militancy.
        country._nExecutiveDesignation = QZExecutiveDesignation(0);
        country._vPlurality = 0.2f;
        country._LastCampaignStart = CDate(0, 0, 1850);
        // Puts today exactly the given number of days after the campaign began; a day either side
        // of 270 must have no effect.
        SetToday(CDate(0, 0, 1850).GetDayNumber() + days);
        CQZIntBoolEvent event(CQZEVT_SET_RULING_PARTY, country.GetID(), days, true);
        country.Update(&event);
        EXPECT_FLOAT_EQ(other._vMilitancy, days == 270 ? 1.2f : 0.0f) << days;
        EXPECT_EQ(same._vMilitancy, 0.0f);
        EXPECT_EQ(country._RulingParty, party.GetID());
    }
}

TEST_F(PoliticsTest, RulingPartyRefusesBannedAndForeignParties)
{
    CQZCountry& country = Country(5);
    CQZCountry& other = Country(6);
    CParty& banned = Party(country, 1, 1);
    CParty& foreign = Party(other, 2, 1);
    CParty& sleeping = Party(country, 3, 1);
    country._BannedParties.Append(banned.GetID());
    country._SleptParties.Append(sleeping.GetID());
    for (const CParty* party : {&banned, &foreign}) {
        CQZIntBoolEvent event(CQZEVT_SET_RULING_PARTY, country.GetID(),
                              static_cast<int>(party->GetID().number), true);
        country.Update(&event);
        // A refusal leaves the country without a ruling party, as it was before.
        EXPECT_EQ(country._RulingParty, NOID);
    }
    // Sleep is no bar to ruling: the party is accepted and moves from the slept list to the woken
    // one.
    CQZIntBoolEvent wake(CQZEVT_SET_RULING_PARTY, country.GetID(), 3, true);
    country.Update(&wake);
    EXPECT_EQ(country._RulingParty, sleeping.GetID());
    EXPECT_FALSE(country._SleptParties.Contains(sleeping.GetID()));
    EXPECT_TRUE(country._WokenParties.Contains(sleeping.GetID()));
}

TEST_F(PoliticsTest, ElectionWinnerAndSecondFollowListOrder)
{
    struct Case {
        std::vector<float> sizes; // each party's voters, in list order
        int winner;
        // Winner first, then the second if there is one. The parties are scanned in list order and
        // a leader who is overtaken does not become second. With 10, 20, 30 each party overtakes
        // the last, so only 3 is listed; with 10, 30, 20 the third falls short of the leader and
        // becomes second.
        std::vector<int> doubleVoting;
    };
    // The random factor of 0.86 to 1.15 cannot reorder scores this far apart.
    const Case cases[] = {
        {{10, 20, 30}, 3, {3}},
        {{30, 20, 10}, 1, {1, 2}},
        {{10, 30, 20}, 2, {2, 3}},
    };
    int number = 10;
    for (const Case& c : cases) {
        CQZCountry& country = Country(number);
        country._nVotingRights = 3;
        Own(country, number);
        for (int i = 0; i < 3; ++i) {
            // Party and pops share the ideology i * 3, so each party's votes come from its own
            // group. The party numbers run from 101 in the first case and 111 in the next.
            Party(country, number * 10 + i + 1, i * 3);
            AddPop(number, 7, i * 3, c.sizes[i]);
        }
        CQZGenericEvent event(CQZEVT_ELECTION, country.GetID());
        country.Update(&event);
        EXPECT_EQ(country._RulingParty, CQZID(kPartyKind, number * 10 + c.winner));
        std::vector<int> doubled;
        // Subtracting the country's offset turns the ids back into positions 1 to 3 in the list.
        for (const CQZID& id : country._DoubleVotingParties)
            doubled.push_back(static_cast<int>(id.number) - number * 10);
        EXPECT_EQ(doubled, c.doubleVoting);
        ++number;
    }
}

TEST_F(PoliticsTest, GovernmentChangeMovesRelations)
{
    CQZCountry& changer = Country(5);
    changer._nGovernment = GOVERNMENT_DEMOCRACY;
    Country(6)._nGovernment = GOVERNMENT_DEMOCRACY;
    Country(7)._nGovernment = GOVERNMENT_MONARCHY;
    Country(8)._nGovernment = QZGovernment(3);
    Country(296)._nGovernment = GOVERNMENT_DEMOCRACY;
    CQZIntEvent event(CQZEVT_GOVERNMENT, changer.GetID(), GOVERNMENT_MONARCHY);
    changer.Update(&event);
    EXPECT_EQ(changer._nGovernment, GOVERNMENT_MONARCHY);
    // Leaving democracy costs 100 with the remaining democracies, while joining the monarchies
    // gains 100 with them.
    EXPECT_EQ(changer.GetRelation(6).GetValue(), -100.0f);
    EXPECT_EQ(changer.GetRelation(7).GetValue(), 100.0f);
    // The change shows from the other country's side too.
    EXPECT_EQ(CQZCountry::_pCountry[7]->GetRelation(5).GetValue(), 100.0f);
    EXPECT_EQ(changer.GetRelation(8).GetValue(), 0.0f);
    // Country 296 is a democracy and would otherwise have lost 100 like country 6.
    EXPECT_EQ(changer.GetRelation(296).GetValue(), 0.0f); // the rebels are not asked

    // Presidential dictatorships gain nothing from a new one; proletarian ones lose everyone.
    CQZIntEvent toDictatorship(CQZEVT_GOVERNMENT, changer.GetID(), 3);
    changer.Update(&toDictatorship);
    EXPECT_EQ(changer.GetRelation(8).GetValue(), 0.0f);
    // The 100 gained on becoming a monarchy is cancelled exactly.
    EXPECT_EQ(changer.GetRelation(7).GetValue(), 0.0f); // left monarchy: -100
}

TEST_F(PoliticsTest, PartyListsAndPolicies)
{
    CQZCountry& country = Country(5);
    CParty& party = Party(country, 1, 1);
    for (int number : {1, 2})
        country._BannedParties.Append(CQZID(kPartyKind, number));
    // A party number of 0 means all parties. The list is cleared whole, including id 2, for which
    // this test makes no party.
    CQZIntEvent allowAll(CQZEVT_ALLOW_PARTY, country.GetID(), 0);
    country.Update(&allowAll);
    EXPECT_TRUE(country._BannedParties.IsEmpty());

    CQZIntEvent sleep(CQZEVT_PARTY_SLEEP, country.GetID(), 1);
    country.Update(&sleep);
    EXPECT_TRUE(country._SleptParties.Contains(party.GetID()));
    CQZIntEvent wake(CQZEVT_PARTY_WAKE, country.GetID(), 1);
    country.Update(&wake);
    // Waking moves the party between two lists, so both are checked.
    EXPECT_FALSE(country._SleptParties.Contains(party.GetID()));
    EXPECT_TRUE(country._WokenParties.Contains(party.GetID()));

    struct PolicyCase {
        float value;
        int category;
        int expected;
    };
    // The value is rounded, halves upward as 16.5 shows, and the result picks the category as well
    // as the policy. The ignored values depend on the order of the cases: 17.6 must leave the 17
    // stored just before it, and -0.6 the 3 from the first case.
    const PolicyCase policies[] = {
        {3.4f, 0, 3},   {5.0f, 1, 5},   {8.6f, 2, 9},
        {12.0f, 3, 12}, {16.5f, 4, 17}, {17.6f, 4, 17}, // rounds to 18: ignored
        {-0.6f, 0, 3},                                  // rounds to -1: ignored
    };
    for (const PolicyCase& c : policies) {
        CQZIntFloatEvent event(CQZEVT_PARTY_POLICY, country.GetID(), 1, c.value, false);
        country.Update(&event);
        EXPECT_EQ(party._nPolicies[c.category], c.expected) << c.value;
    }
}

TEST_F(PoliticsTest, ValuesFromOtherMachinesOutsideTheirRangeChangeNothing)
{
    CQZCountry& country = Country(5);
    struct Case {
        int code;
        int value;
        bool applies;
    };
    // Pairs such as 5 and 6 for code 364 sit on either side of the upper limit, and -1 tests the
    // lower one.
    const Case cases[] = {
        {364, 5, true},  {364, 6, false}, {365, -1, false}, {366, 3, false}, {367, 2, true},
        {368, 3, false}, {369, 4, false}, {370, 3, false},  {371, 2, true},  {372, 4, false},
        {374, 4, true},  {375, 5, false}, {379, -1, false},
    };
    for (const Case& c : cases) {
        // Gives the field that the event of this code sets, so one loop can check them all.
        int32_t* field = country.EnumField(c.code);
        ASSERT_NE(field, nullptr) << c.code;
        *field = 1;
        // Codes up to 368 carry only a number; the later ones are reforms with a flag, set here so
        // that no payment is involved.
        if (c.code <= 368) {
            CQZIntEvent event(CQZEvtType(c.code), country.GetID(), c.value);
            EXPECT_EQ(country.Update(&event), kHandled);
        } else {
            CQZIntBoolEvent event(CQZEvtType(c.code), country.GetID(), c.value, true);
            // A refused value still counts as handled; only the field, preset to 1, shows the
            // refusal.
            EXPECT_EQ(country.Update(&event), kHandled);
        }
        EXPECT_EQ(*field, c.applies ? c.value : 1) << c.code << " " << c.value;
    }

    CParty& party = Party(country, 1, 2);
    for (const float ideology : {7.0f, -1.0f, 6.4f}) {
        CQZIntFloatEvent event(CQZEVT_PARTY_IDEOLOGY, country.GetID(), 1, ideology, false);
        country.Update(&event);
    }
    EXPECT_EQ(party._nIdeology, 6);
}

TEST_F(PoliticsTest, AnOrderedReformPaysItsLevelAFreeOneNothing)
{
    CQZCountry& country = Country(5);
    Own(country, 1);
    AddPop(1, 7, 1, 10);
    auto* wealth = new CReform;
    wealth->_vOneTime = 2;
    // The first index is the kind of reform, 0 for voting rights and 4 for public meetings; the
    // second is the level.
    gGlobal._pReforms[0][2] = wealth;
    auto* meetings = new CReform;
    meetings->_vOneTime = 3;
    gGlobal._pReforms[4][1] = meetings;
    const float cost = wealth->GetCostForCountry(&country);
    // With a cost of zero the free and the ordered reform could not be told apart.
    ASSERT_GT(cost, 0.0f);

    CQZIntBoolEvent free(CQZEVT_VOTING_RIGHTS, country.GetID(), 2, true);
    country.Update(&free);
    EXPECT_EQ(country._pLedger->_vDayExpense[EXPENSE_SOCIAL], 0.0f);
    // The free event has already set level 2; ordering the same level again is still charged.
    CQZIntBoolEvent ordered(CQZEVT_VOTING_RIGHTS, country.GetID(), 2, false);
    country.Update(&ordered);
    EXPECT_FLOAT_EQ(country._pLedger->_vDayExpense[EXPENSE_SOCIAL], cost);
    CQZIntBoolEvent allow(CQZEVT_PUBLIC_MEETINGS, country.GetID(), 1, false);
    country.Update(&allow);
    EXPECT_EQ(country._bPublicMeetings, 1);
    // Expenses of the day add up, so the second reform comes on top of the first.
    EXPECT_FLOAT_EQ(country._pLedger->_vDayExpense[EXPENSE_SOCIAL],
                    cost + meetings->GetCostForCountry(&country));
    // The reforms were allocated into a global table and would reach the next test.
    gGlobal.DeleteReforms();
}

TEST_F(PoliticsTest, VotingRightsNoneEndsTheCampaign)
{
    CQZCountry& country = Country(5);
    country._nVotingRights = 2;
    CQZGenericEvent start(CQZEVT_ELECTION_CAMPAIGN, country.GetID());
    country.Update(&start);
    // The start date is what marks a running campaign.
    EXPECT_EQ(country._LastCampaignStart, gpTimer->_Date);
    EXPECT_TRUE(country.HasElectionCampaign());
    CQZIntBoolEvent none(CQZEVT_VOTING_RIGHTS, country.GetID(), 0, true);
    country.Update(&none);
    // Losing the vote sets the start back to 1848, for which HasElectionCampaign returns false.
    EXPECT_EQ(country._LastCampaignStart.year, 1848);
    EXPECT_FALSE(country.HasElectionCampaign());
}

TEST_F(PoliticsTest, EveryReformCodeRecomputesTheMonthlyCost)
{
    CQZCountry& country = Country(5);
    Own(country, 1);
    AddPop(1, 7, 1, 10);
    // Gives the pops of type 7 a social cost, without which the reform levels would not differ in
    // price. It is static and set back to 0 at the end.
    CQZWorkforce::_vSocialCost[7] = 1;
    for (int level = 0; level < 4; ++level) {
        auto* reform = new CReform;
        // The monthly rate equals the level, so a change of level shows directly in the cost.
        reform->_vMonthly = static_cast<float>(level);
        gGlobal._pReforms[0][level] = reform;
    }
    country.CalcMonthlyReformsCost();
    // Taken at the country's starting level, to be compared with level 2.
    const float before = country._vMonthlyReformsCost;
    CQZIntBoolEvent wealth(CQZEVT_VOTING_RIGHTS, country.GetID(), 2, true);
    country.Update(&wealth);
    EXPECT_GT(country._vMonthlyReformsCost, before);
    EXPECT_FLOAT_EQ(country._vMonthlyReformsCost,
                    gGlobal._pReforms[0][2]->GetMonthlyCostForCountry(&country));
    CQZIntEvent government(CQZEVT_GOVERNMENT, country.GetID(), GOVERNMENT_DEMOCRACY);
    country._vAccountEff[2] = 0.5f; // the social account's efficiency counts
    // The government event leaves voting rights at 2. The halved efficiency reveals whether it
    // recomputed: a stale cost would still have the full value.
    country.Update(&government);
    EXPECT_FLOAT_EQ(country._vMonthlyReformsCost,
                    0.5f * gGlobal._pReforms[0][2]->GetMonthlyCostForCountry(&country));
    gGlobal.DeleteReforms();
    CQZWorkforce::_vSocialCost[7] = 0;
}

} // namespace
