/*
 * Checks the steps that change a province's pops: growth and splitting, conversion between kinds
 * of work, merging, assimilation, devolving under heavy taxes, and moves within a country or
 * abroad. The cases run on global state, so the base fixture resets the game, fills province
 * records and sets a timer, and its helpers build countries, buildings, states and pops on top. A
 * case sets fields directly, calls one step on a province, then reads back sizes, list order and
 * what the province recorded. The dates matter, since several steps run only on certain days or
 * weigh the year. The two derived fixtures add a source province and places with work to go to,
 * and rely on the base teardown.
 */
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "script/lexer.h"
#include "support/province_records.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMine = 12; // a resource building that is no farm
// The pair decides conversion: over a farm labourers turn into farmers, over a mine farmers turn
// into labourers.
constexpr int kFarm = 6;
constexpr int kFactory = 20;

// Provinces with their defaults; countries, parties, buildings and pops made by each case.
class Population : public ::testing::Test {
protected:
    // The records must exist before the loop, since P() reads them. Day and month count from 0 in
    // the dates used here, so the clock starts on day 0 of month 0.
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        for (int number = 1; number < 60; ++number) {
            P(number)._nContinent = CON_EUROPE;
            P(number)._nClimate = 1;
            P(number)._nVegetation = 1;
        }
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
    }
    // Provinces are emptied first, while the states, countries and parties they refer to still
    // exist. The global country table is cleared before the countries are freed, so no entry is
    // left dangling, and the records go after the last use of P().
    void TearDown() override
    {
        for (int number = 1; number < kProvinceCount; ++number)
            P(number).Cleanup();
        states_.clear();
        for (auto& [number, country] : countries_)
            CQZCountry::_pCountry[number] = nullptr;
        countries_.clear();
        parties_.clear();
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    // A computer country of culture 1 and religion 1 with a conservative ruling party whose
    // citizenship policy is slavery; its capital is the province given.
    CQZCountry& Country(int number, int capital = 0)
    {
        // A second call for the same number replaces the country: the new one is built, the old
        // one destroyed, and the table is pointed at the new one. References to the old country
        // end here, while its party stays in parties_ until teardown.
        auto& country = countries_[number];
        country = std::make_unique<CQZCountry>(number);
        CQZCountry::_pCountry[number] = country.get();
        country->_pCulture->Add(1);
        country->_nReligion = 1;
        country->_nCapital = capital;
        parties_.push_back(std::make_unique<CParty>());
        parties_.back()->_nIdeology = ID_CONSERVATIVE;
        parties_.back()->_nReligion = 1;
        country->_pRulingParty = parties_.back().get();
        return *country;
    }
    // The cast cannot give null after Country(), which makes every ruling party a CParty.
    CParty& Party(int country) { return *dynamic_cast<CParty*>(C(country)._pRulingParty); }
    // at() throws for a number that no case has created, where operator[] would quietly add an
    // empty entry.
    CQZCountry& C(int number) { return *countries_.at(number); }
    // Ownership is recorded twice, in the province and in the country's list, and both are needed:
    // the search for a new home reads the list. The country must exist already, and a former
    // owner's list is not touched.
    void Own(int province, int country)
    {
        P(province).SetOwner(country);
        P(province).InitController(country);
        C(country)._OwnedProvinces.Append(province);
    }
    // The pop is given to the province's list and the fixture keeps no pointer of its own. Culture
    // 1 and religion 1 match what Country() sets, so a pop belongs to the majority unless a case
    // changes it.
    CPop& Pop(int province, int type, float size, int culture = 1)
    {
        auto* pop = new CPop(type);
        pop->Create();
        pop->SetSize(size);
        pop->SetCulture(culture);
        pop->SetCash(10);
        pop->_nReligion = 1;
        pop->_nIdeology = ID_LIBERAL;
        P(province).AddPop(pop);
        return *pop;
    }
    // Sets the pointer without freeing a building already there, so a case that swaps the type
    // deletes the old one first. Level 1 is what gives the building room for workers.
    CBuilding& Rgo(int province, int type)
    {
        auto* rgo = new CBuilding;
        rgo->_nType = type;
        rgo->SetLevel(1);
        P(province)._pRGO = rgo;
        return *rgo;
    }
    // Links both ways: the state lists the provinces in the order given, which one migration case
    // depends on, and each province points back to the state.
    CState& State(std::initializer_list<int> provinces)
    {
        states_.push_back(std::make_unique<CState>());
        for (int number : provinces) {
            states_.back()->Append(&P(number));
            P(number)._pState = states_.back().get();
        }
        return *states_.back();
    }
    // Sizes come in list order from the head, so a comparison checks the order of the pops as well
    // as their sizes.
    std::vector<float> Sizes(int province)
    {
        std::vector<float> sizes;
        for (const CPop* pop : P(province)._Pops)
            sizes.push_back(pop->_vSize);
        return sizes;
    }
    void Date(int day, int month, int year) { gpTimer->_Date = CDate(day, month, year); }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    // Held by pointer, like the parties and states below, so that addresses handed out stay valid
    // when the containers grow.
    std::map<int, std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CParty>> parties_;
    std::vector<std::unique_ptr<CState>> states_;
};

TEST_F(Population, BaseGrowthAddsItsTerms)
{
    EXPECT_FLOAT_EQ(P(10).GetBasePopulationGrowth(), 0.0005f);
    Country(5);
    Own(10, 5);
    P(10)._nLifeSustainability = 30;
    EXPECT_FLOAT_EQ(P(10).GetBasePopulationGrowth(), 0.0005f);
    C(5)._nHealthCare = 3;
    Rgo(10, kFarm);
    P(10)._nLifeSustainability = 40;
    P(10)._nResource = 12; // grain
    P(10)._nResourceAmount = 40;
    // The terms add up to 0.0175 a year.
    EXPECT_FLOAT_EQ(P(10).GetBasePopulationGrowth(), 0.0055f + 0.002f + 0.008f + 0.002f);
    P(10)._nResource = 13; // coal feeds nobody
    P(10)._nLifeSustainability = 20;
    // Changing the resource and the life value together takes off 0.008 + 0.002; what health care
    // and the farm brought stays.
    EXPECT_FLOAT_EQ(P(10).GetBasePopulationGrowth(), 0.0055f + 0.002f);
}

TEST_F(Population, TheLastPopNeverDiesOut)
{
    // The yearly rate is the base plus this value minus 1, so about -21. A month multiplies the
    // size by 1 - 21/12 = -0.75, which would take 0.5 below zero.
    Country(5)._vPopGrowthMod = -20;
    Own(10, 5);
    Own(11, 5);
    Pop(10, WF_FARMERS, 0.5f);
    Pop(11, WF_FARMERS, 0.5f);
    Pop(11, WF_LABOURERS, 0.5f);
    P(10).DoPopulationIncrease();
    P(11).DoPopulationIncrease();
    EXPECT_EQ(Sizes(10), std::vector<float>{0.0001f});
    // The first of two goes; the second is then the last.
    ASSERT_EQ(Sizes(11), std::vector<float>{0.0001f});
    EXPECT_EQ((*P(11)._Pops.Head())->_nWorkforce, WF_LABOURERS);
}

TEST_F(Population, APopGrownPastOneSplitsAtTheHead)
{
    Country(5);
    Own(10, 5);
    // Read before the modifier is set, so that the next line can cancel the base out of the rate.
    const float base = P(10).GetBasePopulationGrowth();
    C(5)._vPopGrowthMod = 1 + 2.4f - base; // a rate of 2.4 a year: 1.0 grows to 1.2
    CPop& pop = Pop(10, WF_CLERKS, 1);
    pop._vMilitancy = 3;
    pop._vConsciousness = 4;
    pop._nReligion = 7;
    P(10).DoPopulationIncrease();
    ASSERT_EQ(P(10)._Pops.GetSize(), 2);
    const CPop* head = *P(10)._Pops.Head();
    EXPECT_NE(head, &pop);
    // The grown 1.2 is divided one to three: 0.3 goes to a new pop at the head and 0.9 stays in
    // the old one, which keeps its address. The new pop copies work, religion and mood.
    EXPECT_NEAR(head->_vSize, 0.3f, 1e-5);
    EXPECT_NEAR(pop._vSize, 0.9f, 1e-5);
    EXPECT_EQ(head->_nWorkforce, WF_CLERKS);
    EXPECT_EQ(head->_nReligion, 7);
    EXPECT_EQ(head->_vMilitancy, 3);
    EXPECT_EQ(head->_vConsciousness, 4);
    // Counts the month's growth alone, 1.2 - 1.0; the split adds nothing.
    EXPECT_NEAR(P(10)._vLastGrowth, 0.2f, 1e-5);
    EXPECT_TRUE(P(10)._bPopsNeedMerging);
}

TEST_F(Population, StarvingPopsOfPlayedCountriesGrowSlower)
{
    Country(5);
    Own(10, 5);
    CPop& pop = Pop(10, WF_FARMERS, 0.5f);
    // A quarter of the life needs met counts as starving, but the first pass shows no effect
    // because a computer runs the country.
    pop._vLifeNeed = 0.25f;
    Pop(10, WF_FARMERS, 0.5f);
    const float base = P(10).GetBasePopulationGrowth();
    P(10).DoPopulationIncrease();
    EXPECT_FLOAT_EQ(pop._vSize, (1 + base / 12) * 0.5f);
    gCountryControl[5] = kControlLocal;
    // Undoes the first month's growth so that both passes start from 0.5. The played country then
    // loses 0.01 from the yearly rate.
    pop.SetSize(0.5f);
    P(10).DoPopulationIncrease();
    EXPECT_FLOAT_EQ(pop._vSize, (1 + (base - 0.01f) / 12) * 0.5f);
}

TEST_F(Population, ConversionsFollowTheResourceBuilding)
{
    Country(5);
    Own(10, 5);
    CPop& farmer = Pop(10, WF_FARMERS, 0.2f);
    CPop& labourer = Pop(10, WF_LABOURERS, 0.2f);
    Pop(10, WF_SLAVES, 0.1f);
    Pop(10, WF_ARISTOCRATS, 0.05f);
    Pop(10, WF_ARISTOCRATS, 0.02f);
    Pop(10, WF_CAPITALISTS, 0.01f);
    // Without a resource building the pass leaves everything alone: even the slave flag stays
    // false though a slave pop is present.
    P(10).AutoConvertPops();
    EXPECT_FALSE(P(10)._bHasSlaves);
    EXPECT_EQ(farmer._nWorkforce, WF_FARMERS);
    Rgo(10, kFarm);
    P(10).AutoConvertPops();
    EXPECT_TRUE(P(10)._bHasSlaves);
    EXPECT_EQ(labourer._nWorkforce, WF_FARMERS);
    // Rgo() only overwrites the pointer, so the farm has to be freed here.
    delete P(10)._pRGO;
    Rgo(10, kMine);
    P(10).AutoConvertPops();
    EXPECT_EQ(farmer._nWorkforce, WF_LABOURERS);
    EXPECT_EQ(labourer._nWorkforce, WF_LABOURERS);
    P(10).CalcPopBonuses();
    // Both aristocrat pops are summed: 0.05 + 0.02.
    EXPECT_FLOAT_EQ(P(10)._vAristocratSize, 0.07f);
    EXPECT_FLOAT_EQ(P(10)._vCapitalistSize, 0.01f);
}

// A day with nothing to convert looks no further; what a setter or a new pop brings must still
// be seen on the next day.
TEST_F(Population, ConversionSeesChangesAfterADayWithNothingToDo)
{
    Country(5);
    Own(10, 5);
    Rgo(10, kFarm);
    CPop& worker = Pop(10, WF_FARMERS, 0.2f);
    CPop& slave = Pop(10, WF_SLAVES, 0.1f);
    P(10).AutoConvertPops();
    EXPECT_TRUE(P(10)._bHasSlaves);
    // Both changes go through the setter, as that is what must wake the check again. The slave
    // pop's change also means the flag has to be taken back, not only set.
    worker.SetWorkforce(WF_LABOURERS);
    slave.SetWorkforce(WF_FARMERS);
    P(10).AutoConvertPops();
    EXPECT_EQ(worker._nWorkforce, WF_FARMERS);
    EXPECT_FALSE(P(10)._bHasSlaves);
    CPop& added = Pop(10, WF_LABOURERS, 0.1f);
    Pop(10, WF_SLAVES, 0.1f);
    P(10).AutoConvertPops();
    EXPECT_EQ(added._nWorkforce, WF_FARMERS);
    EXPECT_TRUE(P(10)._bHasSlaves);
}

TEST_F(Population, SmallPopsMergeIntoTheFirstSameOneAfterThem)
{
    Pop(10, WF_FARMERS, 0.01f); // nothing after it fits: stays
    Pop(10, WF_FARMERS, 0.05f);
    Pop(10, WF_FARMERS, 0.18f);                // too large together
    Pop(10, WF_FARMERS, 0.05f)._nReligion = 2; // another religion
    Pop(10, WF_FARMERS, 0.1f, 2);              // another culture
    Pop(10, WF_FARMERS, 0.1f);                 // takes the two small ones of religion 1
    P(10)._bPopsNeedMerging = true;
    P(10).MergePops();
    EXPECT_FALSE(P(10)._bPopsNeedMerging);
    const std::vector<float> sizes = Sizes(10);
    // Two of the six are gone: 0.01 and 0.05 end up in the last pop, 0.01 + 0.05 + 0.1 = 0.16. The
    // 0.18 pop stays apart, since with 0.1 it would reach 0.28.
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_FLOAT_EQ(sizes[0], 0.18f);
    EXPECT_FLOAT_EQ(sizes[1], 0.05f);
    EXPECT_FLOAT_EQ(sizes[2], 0.1f);
    EXPECT_FLOAT_EQ(sizes[3], 0.16f);
}

TEST_F(Population, MinoritiesAssimilateAboveTheirScore)
{
    struct Case {
        const char* what;
        int country;
        int continent;
        int citizenship;
        CDate date;
        bool assimilates;
    };
    // A total of 11 assimilates and 10 does not. In the rows that name a date term it equals the
    // month: 8 + 2 = 10 fails and 8 + 3 = 11 passes. Limited citizenship adds 1, so month 1 gives
    // 10 and month 2 gives 11; full citizenship adds enough to pass in month 1.
    const Case cases[] = {
        // 4 + 1 + 1 + 2 + 1 + 1 + 1 + 2 = 13 before the date term.
        {"the American example", 141, CON_AMERICA, MP_FULL_CITIZENSHIP, CDate(0, 0, 1840), true},
        {"not its day", 141, CON_AMERICA, MP_FULL_CITIZENSHIP, CDate(1, 0, 1840), false},
        // 4 + 1 + 1 + 1 + 1 = 8 before the date term.
        {"Europe, date term 2", 5, CON_EUROPE, MP_SLAVERY, CDate(15, 2, 1840), false},
        {"Europe, date term 3", 5, CON_EUROPE, MP_SLAVERY, CDate(15, 3, 1840), true},
        // At the mark only with the citizenship's term.
        {"full citizenship, date term 1", 5, CON_EUROPE, MP_FULL_CITIZENSHIP, CDate(15, 1, 1840),
         true},
        {"limited citizenship, date term 1", 5, CON_EUROPE, MP_LIMITED_CITIZENSHIP,
         CDate(15, 1, 1840), false},
        {"limited citizenship, date term 2", 5, CON_EUROPE, MP_LIMITED_CITIZENSHIP,
         CDate(15, 2, 1840), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Country(c.country);
        Party(c.country)._nPolicies[3] = c.citizenship;
        C(c.country)._nReligion = 3;
        Own(30, c.country);
        P(30)._nContinent = c.continent;
        Date(c.date.day, c.date.month, c.date.year);
        CBuilding& rgo = Rgo(30, kFarm);
        Pop(30, WF_FARMERS, 0.5f, 2); // the province's primary culture
        CPop& kin = Pop(30, WF_FARMERS, 0.3f, 1);
        CPop& minority = Pop(30, WF_FARMERS, 0.001f, 3);
        // The minority shares the country's religion but not that of its future kin, so the join
        // below shows that culture decides which pop takes it in.
        minority._nReligion = 3;
        rgo.AddWorker(&minority, nullptr);
        P(30).AssimilatePops();
        if (c.assimilates) {
            EXPECT_EQ(P(30)._Pops.GetSize(), 2);
            EXPECT_FLOAT_EQ(kin._vSize, 0.301f);
            // The absorbed pop no longer exists, so the farm must not keep it among its workers.
            EXPECT_EQ(rgo.GetNumberOfWorkers(), 0);
        } else {
            EXPECT_EQ(P(30)._Pops.GetSize(), 3);
            EXPECT_EQ(minority._nCulture, 3);
        }
        // Every row uses province 30 again, so its pops and the country's list are emptied before
        // the next row starts.
        P(30).Cleanup();
        C(c.country)._OwnedProvinces.RemoveAll();
    }
}

TEST_F(Population, OverTaxedRichAndMiddlePopsBecomeLabourers)
{
    Country(5)._vRichTax = 0.65f;
    C(5)._vMiddleTax = 0.65f;
    Own(20, 5);
    CPop& aristocrats = Pop(20, WF_ARISTOCRATS, 0.5f);
    // Cash 4 is little enough to devolve, while the equal pop with cash 10 is spared; the mark
    // lies between the two.
    aristocrats.SetCash(4);
    CPop& rich = Pop(20, WF_ARISTOCRATS, 0.5f); // cash 10
    CPop& labourers = Pop(20, WF_LABOURERS, 0.3f);

    // Only on the province's tenth days, and only in countries a person plays.
    Date(10, 0, 1840);
    P(20).DevolvePops();
    EXPECT_EQ(aristocrats._vSize, 0.5f);
    gCountryControl[5] = kControlLocal;
    Date(11, 0, 1840);
    P(20).DevolvePops();
    EXPECT_EQ(aristocrats._vSize, 0.5f);
    Date(10, 0, 1840);
    P(20).DevolvePops();
    // People are moved, not lost: the 0.001 taken from the aristocrats turns up in the labourers,
    // 0.3 to 0.301.
    EXPECT_FLOAT_EQ(aristocrats._vSize, 0.499f);
    EXPECT_FLOAT_EQ(labourers._vSize, 0.301f);
    EXPECT_EQ(rich._vSize, 0.5f);
    EXPECT_TRUE(P(20)._bPopsNeedMerging);

    // Without a poor pop of the culture, a new labourer pop takes the loss.
    labourers.SetCulture(2);
    // The date is still day 10, so the step runs again and takes another 0.001.
    P(20).DevolvePops();
    ASSERT_EQ(P(20)._Pops.GetSize(), 4);
    const CPop* made = *P(20)._Pops.Tail();
    EXPECT_EQ(made->_nWorkforce, WF_LABOURERS);
    EXPECT_FLOAT_EQ(made->_vSize, 0.001f);
    EXPECT_EQ(made->_nCulture, 1);
    EXPECT_EQ(made->_vMilitancy, 6);
    EXPECT_EQ(made->_vConsciousness, 6);
    EXPECT_EQ(made->_nIdeology, ID_REACTIONARY);
    EXPECT_EQ(made->_nDominantIssue, EP_LAISSEZ_FAIRE);
    EXPECT_EQ(made->_nSecondaryIssue, TP_PROTECTIONISM);
    EXPECT_EQ(made->_nIdeologyReset, 18000);
}

TEST_F(Population, AWholeDevolvedClerkPopLeavesItsFactory)
{
    Country(5)._vMiddleTax = 0.65f; // a loss of 0.005
    gCountryControl[5] = kControlLocal;
    Own(20, 5);
    CState& state = State({20});
    auto* factory = new CBuilding;
    factory->_nType = kFactory;
    factory->SetLevel(1);
    state._Factories.Append(factory);
    CPop& craftsmen = Pop(20, WF_CRAFTSMEN, 0.5f);
    CPop& clerks = Pop(20, WF_CLERKS, 0.004f);
    clerks.SetCash(0);
    // Passing the state makes it count the workers too, which the number below confirms.
    factory->AddWorker(&craftsmen, &state);
    factory->AddWorker(&clerks, &state);
    ASSERT_EQ(state._nFactoryWorkers, 2);
    // Province 20 acts on day 0 just as it does on day 10 in the case above.
    Date(0, 0, 1840);
    P(20).DevolvePops();
    // The pop of 0.004 is smaller than the loss of 0.005, so it changes its work as a whole: the
    // same object with the same size. It then has to leave the factory in three places at once:
    // its own employer pointer, the factory's list and the state's count.
    EXPECT_EQ(clerks._nWorkforce, WF_LABOURERS);
    EXPECT_EQ(clerks._vSize, 0.004f);
    EXPECT_EQ(clerks._pEmployer, nullptr);
    EXPECT_FALSE(factory->Contains(&clerks));
    EXPECT_EQ(state._nFactoryWorkers, 1);
    EXPECT_EQ(clerks._nIdeology, ID_REACTIONARY);
    EXPECT_EQ(clerks._nIdeologyReset, 18000);
}

// Country 5 owns the source 10 and the destination 11, which has a mine with room.
class Migration : public Population {
protected:
    // The base setup goes first, as Country() and Own() need the reset game and the records.
    // Province 10 gets no building, so its labourers have no job at home.
    void SetUp() override
    {
        Population::SetUp();
        Country(5, 10);
        Own(10, 5);
        Own(11, 5);
        Rgo(11, kMine);
    }
    // Unemployed labourers without food or cash and no job at home: pressure 13.
    CPop& Migrant(float size)
    {
        CPop& pop = Pop(10, WF_LABOURERS, size);
        pop._vLifeNeed = 0;
        pop._vEverydayNeed = 0;
        pop.SetCash(0);
        pop._vMilitancy = 7;
        pop._vConsciousness = 3;
        return pop;
    }
};

TEST_F(Migration, AFullSameCulturePopGivesTheMigrantsItsExcess)
{
    CPop& migrant = Migrant(0.4f);
    Pop(10, WF_ARISTOCRATS, 0.2f);
    CPop& settled = Pop(11, WF_LABOURERS, 0.8f);
    P(10).DoMigration();
    // The settled pop keeps 0.5 and hands 0.3 to the newcomers, so the new pop holds 0.313. The
    // migrants themselves are 0.001 for each point of pressure, 13 points here.
    EXPECT_FLOAT_EQ(settled._vSize, 0.5f);
    ASSERT_EQ(P(11)._Pops.GetSize(), 2);
    const CPop* arrived = *P(11)._Pops.Tail();
    EXPECT_FLOAT_EQ(arrived->_vSize, 0.013f + 0.3f);
    EXPECT_EQ(arrived->_nWorkforce, WF_LABOURERS);
    // Moving calms the migrants from 7 to 5, and consciousness stays as it was.
    EXPECT_EQ(arrived->_vMilitancy, 5);
    EXPECT_EQ(arrived->_vConsciousness, 3);
    EXPECT_FLOAT_EQ(migrant._vSize, 0.4f - 0.013f);
    EXPECT_TRUE(P(11)._bPopsNeedMerging);
    EXPECT_EQ(P(10)._nEmigrantType, WF_LABOURERS);
    EXPECT_FLOAT_EQ(P(10)._vEmigrantSize, 0.013f);
    EXPECT_EQ(P(10)._nEmigrantDestination, 11);
}

TEST_F(Migration, ASmallPopMovesWhollyAndAJobAtHomeKeepsIt)
{
    Migrant(0.005f);
    Pop(10, WF_ARISTOCRATS, 0.2f);
    CPop& settled = Pop(11, WF_LABOURERS, 0.2f);
    P(10).DoMigration();
    // The pop of 0.005 is smaller than the 0.013 due to leave, so all of it goes. The settled pop
    // has room and absorbs it, and only the aristocrats remain in the source.
    EXPECT_FLOAT_EQ(settled._vSize, 0.205f);
    EXPECT_EQ(P(10)._Pops.GetSize(), 1);
    EXPECT_FLOAT_EQ(P(11).GetImmigration(), 0.005f);

    // Fed on everyday goods the pressure is 11 without a job at home and 5 with one.
    CPop& other = Migrant(0.3f);
    other._vEverydayNeed = 1;
    // The mine offers work at home, which lowers the pressure from 11 to 5, too little to set
    // anyone moving.
    Rgo(10, kMine);
    P(10).DoMigration();
    EXPECT_EQ(other._vSize, 0.3f);
    EXPECT_EQ(P(10)._nEmigrantDestination, 0);
    delete P(10)._pRGO;
    P(10)._pRGO = nullptr;
    P(10).DoMigration();
    EXPECT_FLOAT_EQ(other._vSize, 0.3f - 0.011f);
}

// The search reads a kept copy of the owner's provinces: each change of the list shows.
TEST_F(Migration, TheMigrantsFollowTheOwnersProvincesAsTheyChange)
{
    Migrant(0.4f);
    Pop(10, WF_ARISTOCRATS, 0.2f);
    P(10).DoMigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 11);

    // A better province joins the country, then leaves it.
    Rgo(12, kMine);
    Own(12, 5);
    P(11)._nLifeSustainability = 30;
    P(10).DoMigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 12);
    // Left with the poorer 11, the migrants stay; once it is better off they go there, until
    // it leaves the country too.
    C(5)._OwnedProvinces.Remove(12);
    P(10).DoMigration();
    // A pass that moves nobody writes 0 over the earlier destination, so 12 does not linger.
    EXPECT_EQ(P(10)._nEmigrantDestination, 0);
    P(11)._nLifeSustainability = 35;
    P(10).DoMigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 11);
    C(5)._OwnedProvinces.Remove(11);
    P(10).DoMigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 0);
}

TEST_F(Migration, TheBestCandidateByItsOwnLifeAndItsStateByDate)
{
    CPop& pop = Migrant(0.2f);
    Rgo(12, kMine);
    Own(12, 5);
    P(11)._nLifeSustainability = 30;
    CList<int> candidates;
    // The order matters further down: 11 with its mine is looked at before 12, so an offer has
    // been seen by the time 12 loses its own.
    candidates.Append(11);
    candidates.Append(12);
    EXPECT_EQ(CProvince::FindBestProvinceForPop(candidates, &pop, nullptr, false, false), 12);

    // An offer once seen lets later candidates in without one of their own.
    delete P(12)._pRGO;
    P(12)._pRGO = nullptr;
    P(11)._nLifeSustainability = 20;
    EXPECT_EQ(CProvince::FindBestProvinceForPop(candidates, &pop, nullptr, false, false), 12);

    // The best province's state answers one of its provinces by the date and the pop.
    State({13, 12, 14});
    // The place depends on the pop's number, which is only known at run time, so it is worked out
    // here. With number 5, (1840 + 0 + 5) % 3 = 0 picks 13, a province that is not among the
    // candidates.
    const int place = static_cast<int>((1840 + 0 + pop.GetID().number) % 3);
    const int expected[] = {13, 12, 14};
    EXPECT_EQ(CProvince::FindBestProvinceForPop(candidates, &pop, nullptr, false, false),
              expected[place]);
}

// Country 5 in Europe, capital 10, and the countries that emigrants may go to.
class Emigration : public Population {
protected:
    // The name is needed for the immigration text, and 1850 is the first year in which a pressure
    // of 12 is enough to leave.
    void SetUp() override
    {
        Population::SetUp();
        Country(5, 10);
        Own(10, 5);
        P(10)._Name = "Home";
        Date(0, 0, 1850);
    }
    // A country with a capital that has a mine with room.
    void Destination(int country, int province)
    {
        Country(country, province);
        Own(province, country);
        Rgo(province, kMine);
    }
    // Unemployed craftsmen of militancy 10 without cash and without a factory anywhere of the
    // owner: 10 x 0.5 x 1.1 x 2 + 1 = 12.
    CPop& Emigrant()
    {
        CPop& pop = Pop(10, WF_CRAFTSMEN, 0.5f);
        pop._vMilitancy = 10;
        pop._vConsciousness = 2;
        pop.SetCash(0);
        Pop(10, WF_ARISTOCRATS, 0.2f);
        return pop;
    }
};

TEST_F(Emigration, TheThresholdFallsIn1850)
{
    Destination(20, 40);
    CPop& emigrant = Emigrant();
    Date(0, 0, 1849);
    P(10).DoEmigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 0);
    EXPECT_EQ(emigrant._vSize, 0.5f);

    Date(0, 0, 1850);
    P(10).DoEmigration();
    EXPECT_EQ(P(10)._nEmigrantDestination, 40);
    EXPECT_EQ(P(10)._nEmigrantType, WF_CRAFTSMEN);
    // Emigrants leave at 0.0001 for each point of pressure, so 12 points give 0.0012.
    EXPECT_FLOAT_EQ(P(10)._vEmigrantSize, 0.0012f);
    EXPECT_FLOAT_EQ(emigrant._vSize, 0.5f - 0.0012f);
    // No factory anywhere over there: they arrive as farmers, calmer.
    ASSERT_EQ(P(40)._Pops.GetSize(), 1);
    const CPop* arrived = *P(40)._Pops.Head();
    EXPECT_EQ(arrived->_nWorkforce, WF_FARMERS);
    EXPECT_FLOAT_EQ(arrived->_vSize, 0.0012f);
    EXPECT_EQ(arrived->_vMilitancy, 5);
    EXPECT_EQ(arrived->_vConsciousness, 2);
    EXPECT_TRUE(P(40)._bPopsNeedMerging);

    // The same move counts as a gain at the destination and as a loss at the source.
    EXPECT_FLOAT_EQ(P(40).GetImmigration(), 0.0012f);
    EXPECT_FLOAT_EQ(P(10).GetImmigration(), -0.0012f);
    const char* name = CQZWorkforce::GetName(WF_CRAFTSMEN);
    // The text shows 0.0012 as 120 people, a factor of 100000. The name is checked for null
    // because a std::string cannot be built from a null pointer.
    EXPECT_EQ(std::string(P(40).GetImmigrationIRO()),
              std::string("Home : 120 ") + (name != nullptr ? name : "") + "\n");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(std::string(P(10).GetImmigrationIRO()).rfind("> ", 0), 0u);
}

TEST_F(Emigration, OfEqualScoresTheLowerCountryComesFirst)
{
    // 20 and 51 differ by 31, so the date term gives both the same score.
    struct Case {
        const char* what;
        int favoured; // its ruling party shares the emigrant's ideology
        int expected;
    };
    // In the second row the ruling party of 51 becomes liberal like the emigrants, and that
    // outweighs the lower number of 20. A favoured value of 0 leaves both parties conservative.
    const Case cases[] = {{"equal scores", 0, 40}, {"the higher scores more", 51, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Destination(20, 40);
        Destination(51, 41);
        if (c.favoured != 0)
            Party(c.favoured)._nIdeology = ID_LIBERAL;
        Emigrant();
        P(10).DoEmigration();
        EXPECT_EQ(P(10)._nEmigrantDestination, c.expected);
        // SetUp runs once for both rows, so the provinces are emptied and province 10 gets its
        // owner again here; Destination() builds the other two countries anew.
        for (int province : {10, 40, 41})
            P(province).Cleanup();
        Own(10, 5);
    }
}

TEST_F(Emigration, APrimitiveCountryTakesNoneFromACivilisedOne)
{
    for (const bool primitive : {false, true}) {
        SCOPED_TRACE(primitive);
        Destination(20, 40);
        // Country 5 stays as created, so only the receiving side varies. As 20 is the sole country
        // to go to, a refusal shows as destination 0 rather than as another province.
        C(20)._bPrimitive = primitive;
        Emigrant();
        P(10).DoEmigration();
        EXPECT_EQ(P(10)._nEmigrantDestination, primitive ? 0 : 40);
        for (int province : {10, 40})
            P(province).Cleanup();
        Own(10, 5);
    }
}

} // namespace
