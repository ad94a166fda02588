// The country's analysis: economic vectors, construction and AI modes, wanted forces and the
// war, debt and claim figures.
#include "country/country.h"
#include "country/full_war.h"
#include "country/unit_tally.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_diplomacy.h"
#include "military/development.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A pool division of the type, of the country.
std::unique_ptr<CDivision> PoolDivision(CQZCountry& country, int type)
{
    std::unique_ptr<CDivision> division;
    // Negative types and those from DIV_FIRST_NAVAL up become naval divisions, so a number such as
    // 99, which a test below puts in the pool, takes that branch.
    if (type >= 0 && type < DIV_FIRST_NAVAL)
        division = std::make_unique<CLandDivision>();
    else
        division = std::make_unique<CNavalDivision>();
    division->_nType = TARQDivisionType(type);
    division->SetCountry(&country);
    return division;
}

// Gives each test a reset game, province records and a timer. A test adds the countries it needs
// with Country(), sets their fields directly, calls a calculation and compares the result. Much of
// the state is global, such as the country table, the areas and gGlobal, so the game is reset at
// both ends of a test.
class Analysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
    }
    void TearDown() override
    {
        // The order matters: the owner areas go while the countries and provinces still exist, the
        // table entries are cleared while the countries can still give their numbers, and the
        // province records go after the countries.
        CQZOwnerArea::CleanupAllOwnerAreas();
        for (CList<int>& area : CQZAreaDB::_Areas)
            area.RemoveAll();
        delete gpTimer;
        gpTimer = nullptr;
        for (auto& country : countries_)
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        countries_.clear();
        records_.reset();
        ResetGame();
    }

    CQZCountry& Country(int number)
    {
        // countries_ owns the country, and the table holds a plain pointer to it. References
        // handed out earlier stay valid when the vector grows, since the unique_ptrs move and the
        // countries do not.
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& P(int number) { return (*records_)[number]; }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
};

TEST_F(Analysis, AnEmptyEconomyHasZeroVectors)
{
    // These two values are set so that the zeros below prove a clearing, not just the state of a
    // new country.
    CQZCountry& c = Country(5);
    c._TargetStock._vGoods[3] = 7;
    c._Production._vCash = 2;
    c.AnalyseEco();
    for (const CPrice* vector :
         {&c._FactoryNeeds, &c._Production, &c._Capacity, &c._BoughtInputs, &c._TargetStock}) {
        EXPECT_EQ(vector->_vCash, 0);
        for (float good : vector->_vGoods)
            EXPECT_EQ(good, 0);
    }
}

TEST_F(Analysis, ConstructionModeUnderZeroPreferencesIsFactories)
{
    CQZCountry& c = Country(5);
    c._pAI->_Construction._vFactoryPref = 0;
    c._pAI->_Construction._vRailroadPref = 0;
    c._pAI->_Construction._vFortressPref = 0;
    // The seed is fixed so that a random draw, if the choice makes one, gives the same result on
    // each run.
    std::srand(7);
    c.DetermineConstructionMode();
    EXPECT_EQ(c._nConstructionMode, 1);
    // A factory site that could not be found leaves railroads, once.
    c._bNoFactorySite = true;
    c.DetermineConstructionMode();
    EXPECT_EQ(c._nConstructionMode, 2);
    EXPECT_FALSE(c._bNoFactorySite);
}

TEST_F(Analysis, DesiredArmyStaysWithinItsBounds)
{
    struct Case {
        float acceptedPopulation;
        bool primitive;
        int preference;
        int expected;
    };
    // A preference of -1 leaves the size to the calculation: 400 / 4 = 100, while 1e7 / 4 =
    // 2,500,000 meets the cap of 500 or 200. The preference of 900 is taken as it stands, even
    // above the cap.
    const Case cases[] = {
        {0, false, -1, 2},      // never below 2
        {1e7f, false, -1, 500}, // a civilised country's cap
        {1e7f, true, -1, 200},  // a primitive one's
        {400, false, -1, 100},  // a quarter of the accepted population
        {1e7f, false, 900, 900},
    };
    CQZCountry& c = Country(5);
    for (const Case& t : cases) {
        c._vAcceptedPopulation = t.acceptedPopulation;
        c._bPrimitive = t.primitive;
        c._pAI->_Military._nDesiredArmySize = t.preference;
        EXPECT_EQ(c.CalcDesiredArmySize(), t.expected) << t.acceptedPopulation;
    }
}

// The full-war test reads the wars' sides kept from an earlier call: every change a side's
// validity or membership reads, with or without a list change, must show in the next answer.
// What no list stamp shows is marked by its writer (the offers here through the handlers).
TEST_F(Analysis, DesiredArmyFollowsEveryChangeOfTheWarsSides)
{
    // A static figure that other tests read too, so it is kept here and put back at the end.
    const float mobilizeSize = CPriceDB::_vMobilizeSize;
    CPriceDB::_vMobilizeSize = 1;
    CQZCountry& c = Country(5);
    CQZCountry& neighbour = Country(7);
    // Country 8 takes part in the war later but is no neighbour of country 5, so its presence
    // among the enemies must not raise the army by itself.
    Country(8);
    c._bNeighbour[7] = 1;
    neighbour._nMobilization = 100; // 100 at war in full, else half of it
    constexpr int kPeace = 50;
    constexpr int kFullWar = 200;
    auto side = [](std::initializer_list<CQZCountryID> members, bool warSide) {
        auto* alliance = new CQZAlliance(warSide);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        return alliance;
    };
    EXPECT_EQ(c.CalcDesiredArmySize(), kPeace);
    // Our side gets an ID of its own because the offer events name the alliance by it.
    auto* ours = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), true);
    ours->_Participants.Append(5);
    auto* war = new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), ours, side({7}, true), CDate());
    gGlobal._Wars.Append(war);
    auto offer = [&](CQZEvtType type) {
        CQZAllianceEvent event(type, c.GetID(), ours->GetID(), 5);
        if (type == CQZEVT_ALLIANCE_ADD_OFFER)
            c.handleAllianceAddOffer(&event);
        else
            c.handleAllianceSubOffer(&event);
    };
    // Holds the side swapped out in a later step: the war no longer points to it then, so the test
    // has to delete it.
    CQZAlliance* replaced = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        int army;
    };
    // The steps build on each other, so their order is part of the test. A side with a single
    // member stays valid through its war side flag or an open offer; with two members it needs
    // neither. After the ally joins, our side is {5, 6} with the flag still off, and the full war
    // is back. Country 6 is not created here; its number in the list is enough.
    const Step steps[] = {
        {"the war begins", [] {}, kFullWar},
        {"colonial",
         [&] {
             war->_bColonial = true;
             MarkWarSidesChanged();
         },
         kPeace},
        {"no longer colonial",
         [&] {
             war->_bColonial = false;
             MarkWarSidesChanged();
         },
         kFullWar},
        {"our side of one is no war side",
         [&] {
             war->_pAttackers->_bWarSide = false;
             MarkWarSidesChanged();
         },
         kPeace},
        {"an offer keeps it open", [&] { offer(CQZEVT_ALLIANCE_ADD_OFFER); }, kFullWar},
        {"the offer ends", [&] { offer(CQZEVT_ALLIANCE_SUB_OFFER); }, kPeace},
        {"an ally joins us", [&] { war->_pAttackers->_Participants.Append(6); }, kFullWar},
        {"their side of one is no war side",
         [&] {
             war->_pDefenders->_bWarSide = false;
             MarkWarSidesChanged();
         },
         kPeace},
        {"another joins them",
         [&] {
             // The flag is set without MarkWarSidesChanged because the append in the same step
             // changes a list, which shows by itself.
             war->_pDefenders->_bWarSide = true;
             war->_pDefenders->_Participants.Append(8);
         },
         kFullWar},
        {"the neighbour leaves them", [&] { war->_pDefenders->_Participants.Remove(7); }, kPeace},
        {"another side in its place",
         [&] {
             replaced = war->_pDefenders;
             // The war is pointed at another alliance instead of having its old list changed, so
             // the swap has to be marked.
             war->_pDefenders = side({8, 7}, true);
             MarkWarSidesChanged();
         },
         kFullWar},
        {"we leave ours", [&] { war->_pAttackers->_Participants.Remove(5); }, kPeace},
        {"we join ours again", [&] { war->_pAttackers->_Participants.Append(5); }, kFullWar},
        {"the war ends", [&] { gGlobal._Wars.Remove(war); }, kPeace},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(c.CalcDesiredArmySize(), step.army) << step.what;
        // WantsArmyAbove must agree with the full figure: true at 200 and false at 50, as a size
        // equal to the bound is not above it.
        EXPECT_EQ(WantsArmyAbove(c, kPeace), step.army > kPeace) << step.what;
    }
    // The last step took the war out of gGlobal._Wars, so the test has to delete it, as well as
    // the side replaced earlier.
    delete replaced;
    delete war;
    CPriceDB::_vMobilizeSize = mobilizeSize;
}

TEST_F(Analysis, DeficitIsTheInterestOverTheLargerOfTaxBaseAndIncome)
{
    CQZCountry& c = Country(5);
    // The tariff is zero and both the income and the average are 40, so either one gives the same
    // divisor: 10 / 40 = 0.25.
    c._vTariffEff = 0;
    c._pLedger->_vLastDayIncomeTotal = 40;
    c._pLedger->_vLastDayExpense[EXPENSE_INTEREST] = 10;
    c._Averages[0]._vAverage = 40;
    c._vLoan = 500;
    c._vCash = 100;
    EXPECT_FLOAT_EQ(c.CalcDeficit(), 0.25f);
    c._vCash = 600; // the loan is below the cash
    EXPECT_EQ(c.CalcDeficit(), 0);
    // A loan of 99 is above the cash of 10 and still gives 0: a small loan is ignored even when
    // the cash does not cover it.
    c._vCash = 10;
    c._vLoan = 99;
    EXPECT_EQ(c.CalcDeficit(), 0);
}

TEST_F(Analysis, ModeFollowsFullWarThenThreat)
{
    CQZCountry& c = Country(5);
    CQZCountry& neighbour = Country(6); // human controlled, stronger
    c._vMilitaryScore = 10;
    neighbour._vMilitaryScore = 8;
    c._bNeighbour[6] = 1;
    // A neighbour is weighed as a threat once it is ranked, as the next test shows, so country 6
    // is given the first place.
    gGlobal._Ranks[kRankOverall][0] = {6, 1};
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 0); // not above 0.85 of its score
    // 9.5 is above 0.85 * 10 = 8.5, so the threat is there from now on, but the full war takes
    // precedence and gives mode 3.
    neighbour._vMilitaryScore = 9.5f;
    c._pDiplomacy->_bAtFullWar = true;
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 3);
    c._pDiplomacy->_bAtFullWar = false;
    // The threat is still there, yet leaving mode 3 gives 0 on this call. The next call starts
    // from 0 and gives 1.
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 0);
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 1);
}

TEST_F(Analysis, ThreatAndGreatPowerFollowTheRankingAsItChanges)
{
    CQZCountry& c = Country(5);
    CQZCountry& neighbour = Country(6); // human controlled, stronger
    CQZCountry& distant = Country(7);   // the same, but no neighbour
    c._vMilitaryScore = 10;
    neighbour._vMilitaryScore = 20;
    distant._vMilitaryScore = 20;
    c._bNeighbour[6] = 1;
    c._vAcceptedPopulation = 400; // a hundred by the population, half as much again if great
    struct Case {
        std::vector<int> ranking; // by place; the other places hold no country
        int mode;
        int army;
    };
    // In the fourth row country 5 stands at index 8, the ninth place, and loses the half added for
    // a great power: 100 instead of 150. Country 7 still leads the ranking but is no neighbour, so
    // the mode falls to 0. In the fifth row the neighbour stands tenth and still counts.
    const Case cases[] = {
        {{}, 0, 100},                                   // the neighbour is not ranked
        {{6}, 1, 100},                                  // now it is
        {{7, 5}, 1, 150},                               // great: the distant one above counts too
        {{7, 1, 2, 3, 4, 8, 9, 10, 5}, 0, 100},         // ninth: only neighbours count
        {{1, 2, 3, 4, 8, 9, 10, 11, 12, 6, 5}, 1, 100}, // a neighbour counts at any place
        {{5}, 0, 150},                                  // great, and nobody else ranked
    };
    for (const Case& t : cases) {
        // All places are cleared for each case; otherwise a longer ranking would leave its tail
        // behind in a shorter one, as the fifth row would in the sixth.
        for (CRankInfo& entry : gGlobal._Ranks[kRankOverall])
            entry = {-1, -1.0f};
        for (std::size_t place = 0; place < t.ranking.size(); ++place)
            gGlobal._Ranks[kRankOverall][place] = {t.ranking[place], 1.0f};
        c.DetermineMode();
        EXPECT_EQ(c._nAIMode, t.mode) << t.ranking.size();
        EXPECT_EQ(c.IsGreatPower(), t.army == 150) << t.ranking.size();
        EXPECT_EQ(c.CalcDesiredArmySize(), t.army) << t.ranking.size();
    }
}

TEST_F(Analysis, DesperationCountsTheLandNearHome)
{
    CQZCountry& c = Country(5);
    EXPECT_EQ(c.CalcDesperation(), 0);
    c._pDiplomacy->_bAtWar = true;
    // Nothing near home counts: only the lost capital speaks.
    EXPECT_FLOAT_EQ(c.CalcDesperation(), 0.2f);
    CQZCountry& enemy = Country(6);
    enemy._pDiplomacy->_Relations[5]._bAtWar = true;
    // Four national provinces in a chain, linked both ways: 1 to 3 are held by country 5 and 4 by
    // the enemy. One of four gives the 0.25 below, and the capital, set to province 1 and held, no
    // longer adds its 0.2.
    for (int p : {1, 2, 3, 4}) {
        P(p)._nTopology = 3;
        P(p).InitController(p == 4 ? 6 : 5);
        (p == 4 ? enemy : c)._ControlledProvinces.Append(p);
        c._NationalProvinces.Append(p);
        if (p > 1) {
            P(p - 1).AddNeighbor({p, 0, 0});
            P(p).AddNeighbor({p - 1, 0, 0});
        }
    }
    c._nCapital = 1;
    // The owner areas are built from the state as it stands, so this call comes after the
    // controllers, the links and the capital are set.
    CQZOwnerArea::InitAllOwnerAreas();
    EXPECT_FLOAT_EQ(c.CalcDesperation(), 0.25f);
}

TEST_F(Analysis, ClaimWorth)
{
    // Area 5: q (10) claimed by country 6 with a mission, 11 and 12 by this country.
    CQZCountry& c = Country(5);
    Country(6);
    for (int p : {10, 11, 12}) {
        CQZAreaDB::_Areas[5].Append(p);
        P(p)._nArea = 5;
    }
    // Sets the claimant and the mission's building together; claim(p, 0, 0) takes both away.
    auto claim = [this](int p, int country, int building) {
        P(p).SetClaimant(country);
        P(p)._nClaimBuilding = building;
    };
    claim(10, 6, 2);
    claim(11, 5, 3);
    claim(12, 5, 4);
    // The one kind this country lacks, nothing left unclaimed: 101.
    EXPECT_EQ(c.CalcCBWorth(10), 101);
    // Two of the area's three provinces are then claimed, and the worth falls to about two thirds:
    // 67 instead of 101.
    claim(12, 0, 0); // an unclaimed province
    EXPECT_EQ(c.CalcCBWorth(10), 67);
    claim(10, 0, 0);
    EXPECT_EQ(c.CalcCBWorth(10), 0); // nobody claims it
    // The claim is put back first, so that the owner set next is the one cause of the 0.
    claim(10, 6, 2);
    P(10).SetOwner(6);
    EXPECT_EQ(c.CalcCBWorth(10), 0); // owned
    // Numbers that name no claimed province, one of them far out of range, are answered with 0.
    EXPECT_EQ(c.CalcCBWorth(0), 0);
    EXPECT_EQ(c.CalcCBWorth(5000), 0);
}

} // namespace

TEST_F(Analysis, ObsoleteShipsCountNothingAndRaiseTheNavyWanted)
{
    CQZCountry& c = Country(5);
    c._bAllowedDivision[DIV_INFANTRY] = 1;
    c._bAllowedDivision[6] = 1; // late battleships make early ones obsolete
    c._bAllowedDivision[5] = 1;
    auto* fleet = new CQZNavalUnit;
    // Two ships of type 5 and one of type 6. With type 6 allowed the first two count for nothing,
    // so the navy count below is 1. The type 5 ship under development is left out in the same way,
    // while the infantry beside it makes the army count 1.
    for (int type : {5, 5, 6}) {
        auto* division = new CNavalDivision;
        division->_nType = TARQDivisionType(type);
        fleet->_Divisions.Append(division);
    }
    fleet->_nOwner = 5;
    c._UnitList.Append(fleet);
    for (int type : {5, 0}) {
        c._Developments.push_back(std::make_unique<CDevelopment>());
        c._Developments.back()->_nType = TARQDivisionType(type);
    }
    c.RecalcMilitaryNeeds();
    EXPECT_EQ(c._nNavyCount, 1);
    EXPECT_EQ(c._nArmyCount, 1);
    EXPECT_EQ(c._nDesiredNavySize, 3); // at least 1, and 1 for each obsolete ship
    EXPECT_EQ(c._nDesiredArmySize, 2);
    EXPECT_TRUE(c._bArmyFirst); // no port
    // Without a port every wanted division is infantry.
    EXPECT_EQ(c._nBuildWish[DIV_INFANTRY], 5 - 1);
    // The infantry wish above comes from 2 wanted for the army and 3 for the navy, 5 in all, less
    // the one under development. Type 6 stands at -1, as one is had and none is wanted. Type 5
    // stays at 0 because obsolete ships are not subtracted.
    EXPECT_EQ(c._nBuildWish[6], -1);
    EXPECT_EQ(c._nBuildWish[5], 0);
    // The fleet was made with new and put in the unit list by hand, so the units are deleted here
    // while the country still exists.
    c.DeleteAllUnits();
}

// The navy wanted by the areas held: half a ship a home port, a fifth for each other port, and
// half a ship a province of each other area, from the areas and ports as they stand each time.
TEST_F(Analysis, DesiredNavyFollowsTheAreasAndTheHomePorts)
{
    CQZCountry& c = Country(5);
    for (int number = 1; number <= 10; ++number) {
        P(number).SetOwner(5);
        P(number).InitController(5);
        c._OwnedProvinces.Append(number);
    }
    for (int number : {1, 2, 3})
        P(number)._pPort = std::make_unique<CQZPort>(1);
    // This stored count stays at 3 through all the steps. When the port of province 3 is taken
    // away the answer still falls to 4, so the home ports must be read from the provinces
    // themselves.
    c._nHomePorts = 3;
    c._nCapital = 1;
    // The areas are built by hand here, without InitAllOwnerAreas, so the area's list and the
    // province's pointer back to it have to be set together.
    auto join = [&](CQZLandArea* area, int number) {
        area->_Provinces.Append(&P(number));
        P(number)._pOwnerArea = area;
    };
    auto area = [&](std::initializer_list<int> provinces) {
        auto* made = new CQZLandArea;
        for (int number : provinces)
            join(made, number);
        c._LandAreas.Append(made);
        return made;
    };
    area({1, 2, 3});
    CQZLandArea* far = area({4, 5, 6, 7});
    // By its one province the island would give half a ship, but another area counts for at least
    // one. With 0.5 the first sum would be 4, not 4.5.
    CQZLandArea* island = area({8});
    // Halves are rounded up: 4.5 to 5, 5.5 to 6 and 2.5 to 3. In the last step two ports remain,
    // both outside the new home area, so 2 / 5 = 0.4 is raised to 1, and the three provinces of
    // the old home area add 1.5. Each step keeps what the earlier ones changed.
    const struct {
        const char* why;
        std::function<void()> change;
        int navy;
    } steps[] = {
        // 1.5 + 2 + 1
        {"three home ports, areas of four and one", [] {}, 5},
        // 1.5 + 3 + 1
        {"the far area grows to six",
         [&] {
             join(far, 9);
             join(far, 10);
         },
         6},
        // 1.5 + 3
        {"the island is lost", [&] { c._LandAreas.Remove(island); }, 5},
        // 1 + 3: no list changes
        {"a home port closes", [&] { P(3)._pPort.reset(); }, 4},
        // at least 1, and 1.5 for the old home area
        {"the capital moves to the far area", [&] { c._nCapital = 4; }, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.change();
        EXPECT_EQ(c.CalcDesiredNavySize(), step.navy);
    }
}

TEST_F(Analysis, TooFewTransportsWantOnlyTransports)
{
    struct Case {
        int country;
        int wanted;
    };
    // The set-up is the same for all three and just the country number differs, yet 3, 9 and 6
    // transports are wanted: the figure depends on which country asks.
    for (const Case t : {Case{5, 3}, Case{30, 9}, Case{62, 6}}) {
        CQZCountry& c = Country(t.country);
        P(1)._nTopology = 3;
        P(1)._bCoastal = true;
        P(1)._pPort = std::make_unique<CQZPort>(2);
        P(1).InitController(t.country);
        P(1).SetOwner(t.country);
        c._OwnedProvinces.Append(1);
        c._ControlledProvinces.Append(1);
        c._nCapital = 1;
        CQZOwnerArea::InitAllOwnerAreas();
        // The rank goes with the port here: in the next test the cases that have neither count
        // their navy even at peace.
        gGlobal._Ranks[kRankOverall][3] = {t.country, 1};
        c._pAI->_Military._bRelativeBuildScheme = false;
        c._bAllowedDivision[DIV_INFANTRY] = 1;
        c._bAllowedDivision[23] = 1; // steamer transports
        c._nOrderedDivisions[DIV_INFANTRY] = 20;
        c._nOrderedDivisions[20] = 2; // frigates
        c._nOrderedDivisions[24] = 1; // clipper transports count as had
        c.RecalcMilitaryNeeds();
        // Two frigates and a clipper transport are on order and the navy count is still 0, as
        // ships go uncounted while transports are lacking at peace. The clipper does lower the
        // wish: for country 5 it is 3 - 1 = 2.
        EXPECT_EQ(c._nNavyCount, 0) << t.country;
        EXPECT_FALSE(c._bArmyFirst);
        for (int type = 0; type < kDivisionTypes; ++type)
            EXPECT_EQ(c._nBuildWish[type], type == 23 ? t.wanted - 1 : 0) << type;
        // At war the transports wait and the ships count.
        c._pDiplomacy->_bAtWar = true;
        c.RecalcMilitaryNeeds();
        // The 2 frigates and the 1 clipper transport that were left out at peace.
        EXPECT_EQ(c._nNavyCount, 3);
        // The next case uses the same province and ranking, so all of it is undone here, the areas
        // first while the country still exists. The table entry must be cleared by hand, because
        // TearDown takes the numbers from countries_, which is emptied below; c is not valid after
        // that.
        CQZOwnerArea::CleanupAllOwnerAreas();
        P(1)._pPort.reset();
        P(1).SetOwner(0);
        gGlobal._Ranks[kRankOverall][3] = {};
        CQZCountry::_pCountry[t.country] = nullptr;
        countries_.clear();
    }
}

// The day's counting gives the counts the whole recalculation gives, and leaves the wanted sizes
// and wishes to the armament's own call.
TEST_F(Analysis, TheDaysCountsAreTheWholeRecalculationsCounts)
{
    struct Case {
        const char* why;
        bool relative;
        int mobilization;
        bool transports; // a port, ranked, at peace: the navy goes uncounted
        bool atWar;
    };
    const Case cases[] = {
        {"ordered divisions count", false, 0, false, false},
        {"the relative scheme counts what stands", true, 0, false, false},
        {"mobilised infantry", true, 3, false, false},
        {"the transports' turn", false, 0, true, false},
        {"at war the ships count", false, 0, true, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        CQZCountry& c = Country(5);
        c._pAI->_Military._bRelativeBuildScheme = t.relative;
        c._bAllowedDivision[DIV_INFANTRY] = 1;
        c._bAllowedDivision[5] = 1;
        c._bAllowedDivision[6] = 1; // early battleships obsolete
        c._bAllowedDivision[23] = 1;
        c._nMobilization = t.mobilization;
        c._pDiplomacy->_bAtWar = t.atWar;
        if (t.transports) {
            P(1)._nTopology = 3;
            P(1)._bCoastal = true;
            P(1)._pPort = std::make_unique<CQZPort>(2);
            P(1).InitController(5);
            P(1).SetOwner(5);
            c._OwnedProvinces.Append(1);
            c._ControlledProvinces.Append(1);
            c._nCapital = 1;
            CQZOwnerArea::InitAllOwnerAreas();
            gGlobal._Ranks[kRankOverall][3] = {5, 1};
        }
        c._nOrderedDivisions[DIV_INFANTRY] = 20;
        c._nOrderedDivisions[20] = 2;
        c._nOrderedDivisions[5] = 1;
        for (int type : {0, 0, 2, 5, 6, 20, 99})
            c._Divisions.push_back(PoolDivision(c, type));
        for (int type : {6, 1}) {
            c._Developments.push_back(std::make_unique<CDevelopment>());
            c._Developments.back()->_nType = TARQDivisionType(type);
        }
        // Marker values that a calculated size would not give. They must come out of
        // RecalcMilitaryCounts unchanged, which shows that it leaves the wanted sizes, the order
        // of army and navy and the wishes alone.
        c._nDesiredArmySize = -7;
        c._nDesiredNavySize = -8;
        c._bArmyFirst = true;
        std::fill(std::begin(c._nBuildWish), std::end(c._nBuildWish), -9);
        c.RecalcMilitaryCounts();
        const int army = c._nArmyCount;
        const int navy = c._nNavyCount;
        // Copied because RecalcMilitaryNeeds counts again into the same arrays and would overwrite
        // the figures it is compared with.
        std::vector<int32_t> counted(std::begin(c._nCountedDivisions),
                                     std::end(c._nCountedDivisions));
        std::vector<int32_t> ordered(std::begin(c._nOrderedDivisions),
                                     std::end(c._nOrderedDivisions));
        EXPECT_EQ(c._nDesiredArmySize, -7);
        EXPECT_EQ(c._nDesiredNavySize, -8);
        EXPECT_TRUE(c._bArmyFirst);
        for (int wish : c._nBuildWish)
            EXPECT_EQ(wish, -9);
        // A navy of 0 is expected in one case alone, the transports' turn at peace. With the same
        // port and rank at war the ships are counted.
        EXPECT_EQ(navy == 0, t.transports && !t.atWar);
        c.RecalcMilitaryNeeds();
        EXPECT_EQ(c._nArmyCount, army);
        EXPECT_EQ(c._nNavyCount, navy);
        for (int type = 0; type < kDivisionTypes; ++type) {
            EXPECT_EQ(c._nCountedDivisions[type], counted[type]) << type;
            EXPECT_EQ(c._nOrderedDivisions[type], ordered[type]) << type;
        }
        // Just the cases with a port touched the province, the areas and the ranking, so the
        // undoing is tied to the same flag.
        if (t.transports) {
            CQZOwnerArea::CleanupAllOwnerAreas();
            P(1)._pPort.reset();
            P(1).SetOwner(0);
            gGlobal._Ranks[kRankOverall][3] = {};
        }
        CQZCountry::_pCountry[5] = nullptr;
        countries_.clear();
    }
}

// The pool's divisions are counted from counts kept by type: every change of the pool shows in
// the next count, a division in the place and at the address of an ended one too.
TEST_F(Analysis, ThePoolsCountsFollowEveryChangeOfThePool)
{
    CQZCountry& c = Country(5);
    // Under the relative scheme the counts come from what stands, not from what is ordered, so the
    // pool alone decides the figures here. Type 6 is not allowed in this test, so type 5 is not
    // obsolete and counts as a ship.
    c._pAI->_Military._bRelativeBuildScheme = true;
    c._bAllowedDivision[DIV_INFANTRY] = 1;
    c._bAllowedDivision[5] = 1;
    auto add = [&](int type) { c._Divisions.push_back(PoolDivision(c, type)); };
    std::unique_ptr<CDivision> taken;
    const struct {
        const char* why;
        std::function<void()> change;
        int army;
        int navy;
        int infantry;
    } steps[] = {
        {"an empty pool", [] {}, 0, 0, 0},
        {"two infantry and a ship",
         [&] {
             add(0);
             add(0);
             add(5);
         },
         2, 1, 2},
        {"nothing changes", [] {}, 2, 1, 2},
        {"the first one leaves", [&] { c._Divisions.erase(c._Divisions.begin()); }, 1, 1, 1},
        {"one is replaced by a cavalry division",
         [&] {
             // The old division is ended before the new one is made, so the new one may be given
             // the same address. Neither the pointer nor the size of the pool would then show that
             // the type has changed from 0 to 2.
             c._Divisions[0].reset();
             c._Divisions[0] = PoolDivision(c, 2);
         },
         1, 1, 0},
        {"the ship goes to another country's pool",
         [&] {
             CQZCountry& other = Country(6);
             // The division is given its new country before it changes pools. The move leaves a
             // null pointer behind, and pop_back removes that place.
             c._Divisions[1]->SetCountry(&other);
             other._Divisions.push_back(std::move(c._Divisions[1]));
             c._Divisions.pop_back();
         },
         1, 0, 0},
        {"two of the same type come and one ends",
         [&] {
             add(0);
             add(0);
             c._Divisions.pop_back();
         },
         2, 0, 1},
        {"one taken out and a ship put in its place, the row and size as they were",
         [&] {
             // Room is reserved so that the additions below do not move the row. The counts are
             // then taken with 2, 0, 0 in the pool, so that they are kept for that state. Swapping
             // the last division for a ship leaves the same row and size with another type in it:
             // the army must go from 3 to 2 and the navy from 0 to 1.
             c._Divisions.reserve(8);
             add(0);
             c.RecalcMilitaryCounts();
             // TakeFromPool gives the division over to the caller and PutInPool takes it from the
             // caller, hence reset() here and release() below. The infantry taken out stays alive
             // in taken for the next step.
             taken.reset(c.TakeFromPool(c._Divisions.back().get()));
             c.PutInPool(PoolDivision(c, 5).release());
         },
         2, 1, 1},
        {"the one taken out back in place of the ship",
         [&] {
             // The exchange in reverse: the infantry goes back into the pool, and the ship is kept
             // in taken, which deletes it when the test ends.
             std::unique_ptr<CDivision> ship(c.TakeFromPool(c._Divisions.back().get()));
             c.PutInPool(taken.release());
             taken = std::move(ship);
         },
         3, 0, 2},
        {"the pool is emptied", [&] { c._Divisions.clear(); }, 0, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.change();
        c.RecalcMilitaryCounts();
        EXPECT_EQ(c._nArmyCount, step.army);
        EXPECT_EQ(c._nNavyCount, step.navy);
        EXPECT_EQ(c._nCountedDivisions[DIV_INFANTRY], step.infantry);
        // A fresh count of the pool as it is, by type.
        int army = 0;
        int navy = 0;
        for (const auto& division : c._Divisions)
            ++(division->_nType < DIV_FIRST_NAVAL ? army : navy);
        // Holds the table's own figures to the pool, so that a wrong row is not mistaken for a
        // wrong count.
        EXPECT_EQ(army, step.army);
        EXPECT_EQ(navy, step.navy);
    }
}

TEST_F(Analysis, CapacityForWar)
{
    CQZCountry& c = Country(5);
    EXPECT_EQ(c.CalcCapacityForWar(), 0); // nothing controlled
    CQZCountry& ally = Country(6);
    CQZCountry& near = Country(7);
    CQZCountry& far = Country(8);
    // Country 5 owns all four provinces but controls just 1 to 3, and the rebels hold the fourth.
    for (int p : {1, 2, 3, 4}) {
        P(p).SetOwner(5);
        P(p).InitController(p == 4 ? kRebelCountry : 5);
        c._OwnedProvinces.Append(p);
        if (p != 4)
            c._ControlledProvinces.Append(p);
    }
    c._nCapital = 1;
    c._vWarExhaustion = 2.5f;
    c._pAI->_Peace._vFerocity = 1;
    // The rebels hold one of three controlled: a third off.
    EXPECT_EQ(c.CalcCapacityForWar(), 75 - 33);
    // Provinces 5 to 7 are added to the list alone, without an owner or a controller; the length
    // of the list is what the rebels' one province is measured against.
    c._ControlledProvinces.Append(5);
    c._ControlledProvinces.Append(6);
    c._ControlledProvinces.Append(7); // one of six
    // The share is rounded to whole points: 100 / 3 gave 33 above, and 100 / 6 gives 17 here, each
    // taken from the 75 that this country has without rebels.
    EXPECT_EQ(c.CalcCapacityForWar(), 75 - 17);
    c._vLandScore = 20;
    ally._vLandScore = 50;
    near._vLandScore = 30;
    far._vLandScore = 100;
    // Country 7 is a neighbour and counts with its full 30. Countries 6 and 8 are not and count
    // with a fifth: 50 becomes 10 and 100 becomes 20. With 10 added to both sides the share is 40
    // / 60, and 75 falls to 50 before the rebels are taken off.
    c._bNeighbour[7] = 1;
    auto side = [](std::initializer_list<CQZCountryID> members) {
        auto* alliance = new CQZAlliance(true);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        return alliance;
    };
    gGlobal._Wars.Append(
        new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), side({7, 8}), side({5, 6}), CDate()));
    // (20 + 50/5 + 10) / (30 + 100/5 + 10) of 75.
    EXPECT_EQ(c.CalcCapacityForWar(), 50 - 17);
    // With the rebels gone their 17 points are no longer taken off. The 17 expected below has
    // another source: 25 * 40 / 60 = 16.7, rounded.
    P(4).InitController(5);
    P(1).InitController(7); // the capital lost: 50 - 25 before the wars
    EXPECT_EQ(c.CalcCapacityForWar(), 17);
}

TEST_F(Analysis, DealSweetness)
{
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    // The partner's cash is a hard limit: in the row that asks for 1001 the deal is worth 0
    // although a million is given.
    other._vCash = 1000;
    // A 0 stands for an empty place in these lists of five, so this one offers and asks for
    // nothing. The lists below with fewer numbers are filled up with zeros in the same way.
    const int none[5] = {};
    struct Case {
        const char* name;
        float relation;
        float given;
        float asked;
        int provinceTaken;
        int expected;
    };
    P(20).SetOwner(6);
    P(21).SetOwner(7);
    // The results fit (gain / cost - 0.5) * 200, held between 0 and 100, with money asked for
    // counted at 2 * 1.25. At a relation of 50, 1000 / (500 * 2 * 1.25) = 0.8 gives 60. At a
    // relation of 0 the cost is five times as high, and 5000 / 6250 = 0.8 gives 60 again.
    const Case cases[] = {
        {"a gift", 50, 1000, 0, 0, 100},
        {"x of 0 keeps the cost", 50, 1000, 500, 0, 60},
        {"x of -0.5 makes it five times", 0, 5000, 500, 0, 60},
        {"more asked than the partner has", 50, 1e6f, 1001, 0, 0},
        {"nothing given", 50, 0, 0, 0, 0},
        {"a province taken out of range is empty", 50, 1000, 0, 5000, 100},
        {"a province taken that the partner lacks is empty", 50, 1000, 0, 21, 100},
        {"a province taken costs", 50, 1000, 0, 20, 0},
    };
    for (const Case& t : cases) {
        c._pDiplomacy->_Relations[6].SetValue(t.relation);
        const int taken[5] = {t.provinceTaken};
        EXPECT_EQ(
            c.CalcDiploDealSweetness(&other, t.given, t.asked, none, taken, none, none, none, none),
            t.expected)
            << t.name;
    }
    EXPECT_EQ(c.CalcDiploDealSweetness(nullptr, 1000, 0, none, none, none, none, none, none), 0);
    // Items their giver does not hold are worth nothing.
    const int province[5] = {21, -4, 9999};
    // The list holds a province of country 7, a negative number and one out of range, and it is
    // offered both as provinces and as claims. None of them adds to the deal.
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 0, province, none, province, none, none, none),
              0);
    const int tech[5] = {12};
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 0, none, none, none, none, tech, none), 0);
    // The same offer is valued before and after: holding technology 12 turns the 0 into 100, as
    // nothing is asked for in return.
    c._TechApps.Append(CQZID(kTechnologyKind, 12));
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 0, none, none, none, none, tech, none), 100);
    // With this set even an empty deal gives 100, where the row with nothing given had 0. It is
    // global, so it is turned off again for the tests that follow.
    gSessionCheats._bAcceptDiplo = true;
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 0, none, none, none, none, none, none), 100);
    gSessionCheats._bAcceptDiplo = false;
}

TEST_F(Analysis, ACompletingClaimSoftensTheCostUntilAProvinceFollows)
{
    // Area 5: 10 claimed by this country with a mission, 11 and 12 by the partner: the mission
    // completes the partner's area.
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    // Enough to cover the 8000 asked for below; otherwise the deal would be worth 0 for that
    // reason alone.
    other._vCash = 100000;
    for (int p : {10, 11, 12}) {
        CQZAreaDB::_Areas[5].Append(p);
        P(p)._nArea = 5;
    }
    P(10).SetClaimant(5);
    P(10)._nClaimBuilding = 2;
    P(11).SetClaimant(6);
    P(11)._nClaimBuilding = 3;
    P(12).SetClaimant(6);
    P(12)._nClaimBuilding = 4;
    // The worth goes into the gain below, so the test stops here if it is wrong. The check stands
    // before the price is changed, so that stopping leaves the shared cost table as it was.
    ASSERT_EQ(other.CalcCBWorth(10), 101);
    // A reference into the static table itself, which is why a copy is kept in was and put back at
    // the end. The EXPECT checks in between do not end the test, so that last line is reached even
    // when one fails.
    CPrice& price = CProvinceProject::_ProvinceProjectCosts[CProvinceProject::CBtoPP(2)];
    const CPrice was = price;
    price._vCash = 1000;
    P(30).SetOwner(5); // an inland province far from the partner: worth nothing to it
    c._pDiplomacy->_Relations[6].SetValue(0); // x = -0.5
    const int none[5] = {};
    const int claim[5] = {10};
    const int province[5] = {30};
    // Gain max(0.2, 101/20) * 2 * 1000; cost 2 * 8000 at x = 0.5 and not allied.
    const float gain = 101.0f / 20 * 2 * 1000;
    // In numbers: the gain is 10100 and the softened cost 16000 * 5 / 6 * 1.25 = 16667. The ratio
    // of 0.606 gives (0.606 - 0.5) * 200 = 21.
    const float softened = 16000 * (1 - 0.5f / 3) * 1.25f;
    const int expected = static_cast<int>(std::lroundf((gain / softened - 0.5f) * 200));
    // Here the claim is the last item given and the softening holds. In the second call the cost
    // is 100000 against the same gain of 10100; a ratio of 0.101 is below 0.5, so the result is
    // held at 0.
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 8000, none, none, claim, none, none, none),
              expected);
    // The province given after it takes the softening away: cost 16000 * 5 * 1.25.
    EXPECT_EQ(c.CalcDiploDealSweetness(&other, 0, 8000, province, none, claim, none, none, none),
              0);
    price = was;
}
