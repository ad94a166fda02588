// The country's domestic and military permission tests.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Allocates with new[] because the entries of the text table are released with delete[]; a copy
// from malloc must not be put there. The extra byte holds the terminating zero.
char* strdupNew(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// Sets country 5 up in its global slot, with a clock standing at the first day of 1850, so that
// date rules give the same result on each run. Tests write the country's fields directly instead
// of playing up to a situation.
class QuestionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        // Days and months count from zero, so CDate(0, 0, 1850) is the first day of the year.
        gpTimer->_Date = CDate(0, 0, 1850);
        country_ = std::make_unique<CQZCountry>(5);
        CQZCountry::_pCountry[5] = country_.get();
    }
    // The country goes before the parties because it keeps a raw pointer to the ruling one.
    // ResetGame comes last, once the objects of the test are gone.
    void TearDown() override
    {
        delete gpTimer;
        gpTimer = nullptr;
        country_.reset();
        parties_.clear();
        records_.reset();
        ResetGame();
    }
    // The country stores only the party's ID, while parties_ owns the object. The unique_ptr keeps
    // returned references valid as more parties are added.
    CParty& Party(int number, int ideology)
    {
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        party.Create(CQZID(kPartyKind, number));
        party._nCountry = 5;
        party._nIdeology = ideology;
        country_->_Parties.Append(party.GetID());
        return party;
    }
    // The country keeps the ruling party twice, as an ID and as a pointer. Both must name the same
    // party, so tests change them through this helper.
    void Rule(CParty& party)
    {
        country_->_RulingParty = party.GetID();
        country_->_pRulingParty = &party;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> country_;
    std::vector<std::unique_ptr<CParty>> parties_;
};

TEST_F(QuestionsTest, ReformsByGovernmentAndRulingParty)
{
    CQZCountry& c = *country_;
    c._nGovernment = GOVERNMENT_DEMOCRACY;
    // Under a democracy without a ruling party, voting rights may be set to level 3 but not to 0,
    // and the description gives a text for the refusal.
    EXPECT_FALSE(c.CanReformVotingRights(0));
    EXPECT_NE(c.CanReformVotingRightsDesc(0), nullptr);
    EXPECT_TRUE(c.CanReformVotingRights(3));
    EXPECT_FALSE(c.CanReformTradeUnions(0));
    EXPECT_FALSE(c.CanReformPublicMeetings(false));
    // Without a ruling party every social reform may be raised and lowered.
    c._nMinimumWages = 2;
    for (int level : {0, 1, 2, 3, 4})
        EXPECT_TRUE(c.CanReformMinimumWages(level)) << level;

    // A ruling party with ideology 0 lifts the block: trade unions at level 0, refused above, are
    // now permitted under the same democracy.
    CParty& reactionary = Party(1, 0);
    Rule(reactionary);
    EXPECT_TRUE(c.CanReformVotingRights(1));
    EXPECT_TRUE(c.CanReformTradeUnions(0));

    reactionary._nPolicies[0] = 0; // laissez faire: no raising
    EXPECT_FALSE(c.CanReformHealthCare(1));
    // Minimum wages stand at 2, so asking for 1 is a lowering and 3 a raise. Laissez faire permits
    // the first, and a planned economy permits only the second.
    EXPECT_TRUE(c.CanReformMinimumWages(1));
    reactionary._nPolicies[0] = 3; // planned economy: no lowering
    EXPECT_FALSE(c.CanReformMinimumWages(1));
    EXPECT_TRUE(c.CanReformMinimumWages(3));

    c._nGovernment = GOVERNMENT_MONARCHY;
    EXPECT_TRUE(c.CanReformPoliticalParties(0));
    EXPECT_FALSE(c.CanReformTradeUnions(2));
    // Same party, other government: the value 3 refuses the political parties reform that the
    // monarchy allowed.
    c._nGovernment = QZGovernment(3);
    EXPECT_FALSE(c.CanReformPoliticalParties(0));
    EXPECT_FALSE(c.CanReformPressRights(2));
}

// A ban must leave at least two unbanned parties and may not hit the ruling one. Only a party that
// is already banned can be allowed again.
TEST_F(QuestionsTest, PartyBansAndLoans)
{
    CQZCountry& c = *country_;
    c._nPoliticalParties = 1;
    c._nExecutiveDesignation = QZExecutiveDesignation(1);
    c._nPartySystem = QZPartySystem(0);
    CParty& ruling = Party(1, 1);
    CParty& second = Party(2, 2);
    Rule(ruling);
    EXPECT_FALSE(c.CanBanParty(second.GetID())); // two unbanned parties
    CParty& third = Party(3, 3);
    EXPECT_TRUE(c.CanBanParty(second.GetID())); // three: a ban leaves two
    EXPECT_FALSE(c.CanBanParty(ruling.GetID()));
    // With the third party banned just two remain free, so the second is protected once more.
    c._BannedParties.Append(third.GetID());
    EXPECT_FALSE(c.CanBanParty(second.GetID()));
    EXPECT_TRUE(c.CanAllowParty(third.GetID()));
    EXPECT_FALSE(c.CanAllowParty(second.GetID()));

    struct Loan {
        float loan, cash;
        bool may;
    };
    // Paying needs both a loan of some size and enough cash. 0.005 fails in spite of 500 in cash,
    // 99.9 in cash fails in spite of a loan of 10, and 0.01 with 100 passes exactly on the edge.
    for (const Loan& l :
         {Loan{0.005f, 500, false}, Loan{10, 99.9f, false}, Loan{0.01f, 100, true}}) {
        c._vLoan = l.loan;
        c._vCash = l.cash;
        EXPECT_EQ(c.CanPayLoan(), l.may) << l.loan << " " << l.cash;
    }
}

TEST_F(QuestionsTest, ConvoyAmountsAreTestedEachOnItsOwn)
{
    CQZCountry& c = *country_;
    c._vResources[32] = 10; // steamer convoys in stock
    c._vClipperConvoy = 20;
    c._vSteamerConvoy = 3;
    struct Case {
        float steamers, clippers;
        bool may;
    };
    // Positive amounts are limited by the stock and negative ones by the ships already in convoys.
    // Of 10 steamers in stock 5 may join but 11 may not; of 3 steamers sailing 3 may leave but 4
    // may not.
    const Case cases[] = {
        {0, 0, true},    {5, 0, true},      {11, 0, false}, {0, -20, true},
        {0, -21, false}, {5, -1000, false}, // adding steamers does not excuse the clippers
        {-3, 0, true},   {-4, 0, false},    {5, -20, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.CanAddShipsToConvoy(k.steamers, k.clippers), k.may)
            << k.steamers << " " << k.clippers;
}

TEST_F(QuestionsTest, MobilisationPoolFollowsTheWarPolicy)
{
    CQZCountry& c = *country_;
    // The pool is counted from pops in owned provinces, so the province has to be in this list
    // before its pop matters.
    c._OwnedProvinces.Append(1);
    auto* pop = new CPop(6);
    pop->_vSize = 1000;
    (*records_)[1].AddPop(pop);
    // An army of twelve infantry divisions; the country deletes it.
    auto* army = new CQZLandUnit;
    army->_nOwner = 5;
    for (int i = 0; i < 12; ++i) {
        auto* division = new CLandDivision;
        division->_nType = DIV_INFANTRY;
        army->_Divisions.Append(division);
    }
    c._UnitList.Append(army);
    // Without a ruling party the army's size plays no part: the pool follows from the pop's size
    // and the price table's factor, cut to a whole number.
    const int unlimited = static_cast<int>(1000 * 10 * CPriceDB::_vMobMax);
    EXPECT_EQ(c.GetMaxMobPool(), unlimited);
    CParty& party = Party(1, 1);
    Rule(party);
    party._nPolicies[4] = 17; // pacifism
    // Pacifism gives one place a division, 12 here. With 12 mobilised there is no room left, and
    // with 11 there is room for one more.
    c._nMobilization = 12;
    EXPECT_EQ(c.GetMaxMobPool(), 12);
    EXPECT_FALSE(c.CanIncreaseMobilizationWarPolicy());
    c._nMobilization = 11;
    EXPECT_TRUE(c.CanIncreaseMobilizationWarPolicy());
    party._nPolicies[4] = 14; // jingoism: four a division
    // Twelve divisions at four each give 48, but the policy only caps the pool and can't lift it
    // above what the population yields.
    EXPECT_EQ(c.GetMaxMobPool(), std::min(unlimited, 48));
    // Lets the country free the army made with new above; the test itself must not delete it.
    c.DeleteAllUnits();

    c._vDefense = 0.5f;
    // A pop of size 2 at a defence setting of 0.5 comes to 100 * 2 * 0.625, which is 125.
    EXPECT_FLOAT_EQ(c.GetSizeForManPower(2), 100 * 2 * (0.375f + 0.25f));
}

TEST_F(QuestionsTest, ConversionTable)
{
    // The row is the old type and its entries are the permitted new ones, so row 6 lets a soldier
    // become 7 or 8 and nothing else. An empty row means the type can't convert at all, and no row
    // contains its own number.
    const std::vector<int> allowed[10] = {
        {},
        {},
        {1, 8},
        {},
        {1, 3, 5, 6, 8},
        {1, 4, 6, 8},
        {7, 8},
        {1, 2, 4, 5, 6, 8},
        {1, 2, 4, 5, 6, 7},
        {},
    };
    // Runs through all 100 pairs, so a conversion that is wrongly permitted fails just like one
    // that is missing.
    for (int from = 0; from < 10; ++from)
        for (int to = 0; to < 10; ++to) {
            const bool expected =
                std::find(allowed[from].begin(), allowed[from].end(), to) != allowed[from].end();
            EXPECT_EQ(CQZCountry::IsLegalConversion(from, to), expected) << from << " " << to;
        }
}

// Months have 30 days here: day 29 of month 8 is 8 * 30 + 29 = 269 days after the start, still
// inside the campaign, and the next day, the 270th, ends it. No election can be held while a
// campaign runs.
TEST_F(QuestionsTest, ElectionCampaignLastsNineMonths)
{
    CQZCountry& c = *country_;
    c._nVotingRights = 1;
    c._LastCampaignStart = CDate(0, 0, 1850);
    EXPECT_TRUE(c.HasElectionCampaign());
    EXPECT_FALSE(c.CanWeHoldElection());
    gpTimer->_Date = CDate(29, 8, 1850); // 269 days
    EXPECT_TRUE(c.HasElectionCampaign());
    gpTimer->_Date = CDate(0, 9, 1850);
    EXPECT_FALSE(c.HasElectionCampaign());
    EXPECT_TRUE(c.CanWeHoldElection());
    // The campaign is over and voting rights are unchanged, so this refusal comes from the
    // government alone.
    c._nGovernment = QZGovernment(3);
    EXPECT_FALSE(c.CanWeHoldElection());
}

TEST_F(QuestionsTest, SlidersKeepTheRulingPartysLimits)
{
    CQZCountry& c = *country_;
    CParty& party = Party(1, 1);
    Rule(party);
    // Party limits are applied for a country under local control; the end of the test switches
    // this to show the difference.
    gCountryControl[5] = kControlLocal;
    struct Case {
        int kind, policy;
        float* slider;
        float set, expected;
    };
    // Each value starts beyond the limit its policy sets, so LimitSliders has to pull it back to
    // exactly that limit. The first number is the slot in the party's policy list.
    const Case cases[] = {
        {0, 0, &c._vRichTax, 0.9f, 0.5f},   // laissez faire: tax at most 0.5
        {0, 3, &c._vPoorTax, 0.1f, 0.5f},   // planned economy: at least 0.5
        {0, 3, &c._vSocial, 0.0f, 0.3f},    // and social at least 0.3
        {4, 14, &c._vDefense, 0.1f, 0.3f},  // jingoism: defence at least 0.3
        {4, 17, &c._vDefense, 0.9f, 0.5f},  // pacifism: at most 0.5
        {1, 5, &c._vTariff, -0.9f, -0.25f}, // protectionism: tariff at least -0.25
        {1, 4, &c._vTariff, 0.9f, 0.25f},   // free trade: at most 0.25
    };
    for (const Case& k : cases) {
        // The old policy is put back after each case, so limits from two cases can't act together.
        const int saved = party._nPolicies[k.kind];
        party._nPolicies[k.kind] = k.policy;
        *k.slider = k.set;
        c.LimitSliders();
        EXPECT_FLOAT_EQ(*k.slider, k.expected) << k.policy;
        party._nPolicies[k.kind] = saved;
    }

    // A computer country keeps the default limits whatever its party.
    gCountryControl[5] = kControlComputer;
    // The same party and policy that cut the rich tax to 0.5 above now leave 0.9 alone. The
    // general range still holds, as police falls from 1.5 to 1.
    party._nPolicies[0] = 0;
    c._vRichTax = 0.9f;
    c._vPolice = 1.5f;
    c.LimitSliders();
    EXPECT_FLOAT_EQ(c._vRichTax, 0.9f);
    EXPECT_FLOAT_EQ(c._vPolice, 1.0f);
}

TEST_F(QuestionsTest, TechSizeModByMonthlyResearch)
{
    CQZCountry& c = *country_;
    struct Case {
        float rp, mod;
    };
    // The results move in twelfths: 8 gives 9/12, 5 gives 10/12, 2.5 gives 11/12, 1 gives 12/12,
    // 0.9 gives 13/12 and 0.5 gives 14/12. Lower still, at 0.3, the factor returns to 1 instead of
    // rising further.
    const Case cases[] = {{8, 0.75f},         {5, 0.8333333f},    {2.5f, 0.9166667f}, {1, 1},
                          {0.9f, 1.0833334f}, {0.5f, 1.1666666f}, {0.3f, 1}};
    for (const Case& k : cases) {
        c._vMonthlyRP = k.rp;
        EXPECT_FLOAT_EQ(c.GetTechSizeMod(), k.mod) << k.rp;
    }
    c._bPrimitive = true;
    c._vMonthlyRP = 8;
    // Being primitive overrides the research bands: 8 would otherwise give 0.75.
    EXPECT_FLOAT_EQ(c.GetTechSizeMod(), 1.5f);
}

TEST_F(QuestionsTest, PopConversionByPolicyManpowerAndColony)
{
    CQZCountry& c = *country_;
    c._pCulture->Add(7);
    CProvince& home = (*records_)[1];
    // Owner and controller are separate, and conversion needs both. The last check of this test
    // changes only the controller.
    home.SetOwner(5);
    home.InitController(5);
    c._vManpower = 1000;
    CParty& party = Party(1, 1);
    party._nPolicies[3] = 13; // full citizenship
    party._nPolicies[4] = 15; // pro-military
    Rule(party);
    // Makes a pop that belongs to no province. The temporary unique_ptr lives to the end of the
    // full expression, so the pointer from get() is good for the call but must not be kept.
    auto pop = [](int type, int culture, float size) {
        auto p = std::make_unique<CPop>(type);
        p->_nCulture = culture;
        p->_vSize = size;
        return p;
    };
    struct Case {
        int type, target, policyKind, policy;
        bool may;
    };
    const Case cases[] = {
        {4, 3, 0, 0, true},   // a clerk may become a capitalist
        {4, 5, 0, 0, true},   // or a craftsman
        {4, 6, 0, 0, true},   // or a soldier
        {3, 4, 0, 0, false},  // a capitalist may become nothing
        {4, 3, 0, 2, false},  // no capitalists under state capitalism
        {6, 7, 4, 14, false}, // jingoism keeps the soldiers
        {7, 6, 4, 17, false}, // pacifism makes none
        {7, 6, 4, 16, false}, // nor anti-military policy at peace
        {7, 2, 2, 8, false},  // no clergy under secularisation
        {2, 8, 2, 6, false},  // moralism keeps the clergy
        {2, 8, 2, 7, true},
    };
    // Each case changes one policy slot and restores it, so a refusal can be traced to that policy
    // while citizenship and manpower stay favourable.
    for (const Case& k : cases) {
        const int saved = party._nPolicies[k.policyKind];
        party._nPolicies[k.policyKind] = k.policy;
        EXPECT_EQ(c.CanConvertPop(pop(k.type, 7, 1).get(), k.target, home, true), k.may)
            << k.type << " to " << k.target << " under " << k.policy;
        party._nPolicies[k.policyKind] = saved;
    }

    // A foreign culture needs full citizenship unless it soldiers, and may not take up arms in a
    // colony.
    party._nPolicies[3] = 12;
    // Culture 9 is not the country's own. Without full citizenship its farmer is refused, but its
    // soldier may still leave the army.
    EXPECT_FALSE(c.CanConvertPop(pop(7, 9, 1).get(), 8, home, true));
    EXPECT_TRUE(c.CanConvertPop(pop(6, 9, 1).get(), 7, home, true));
    // Full citizenship returns so that the next refusal can only come from the colony.
    party._nPolicies[3] = 13;
    CState colony;
    colony._bColony = true;
    colony.AddProvince(&home);
    EXPECT_FALSE(c.CanConvertPop(pop(7, 9, 1).get(), 6, home, true));
    EXPECT_TRUE(c.CanConvertPop(pop(7, 7, 1).get(), 6, home, true));
    // The state is a local variable and the province outlives it, so the link is cut by hand.
    home._pState = nullptr;

    // A soldier pop needs the manpower it stands for; a foreign party may not order.
    EXPECT_FALSE(c.CanConvertPop(pop(6, 7, 100).get(), 7, home, true));
    // The ruling party now claims another country, which blocks an otherwise permitted change from
    // clerk to craftsman.
    party._nCountry = 6;
    EXPECT_FALSE(c.CanConvertPop(pop(4, 7, 1).get(), 5, home, true));
    party._nCountry = 5;

    // An ordered conversion pays the target's price at the pop's level; an occupied province
    // converts nothing.
    CQZWorkforce::_Price[5]._vGoods[3] = 10;
    EXPECT_FALSE(c.CanConvertPop(pop(4, 7, 1).get(), 5, home, false));
    // A stock equal to the price is enough: 10 in hand covers the 10 asked.
    c._vResources[3] = 10;
    EXPECT_TRUE(c.CanConvertPop(pop(4, 7, 1).get(), 5, home, false));
    // The price table is static and would carry over into other tests. Clearing it also leaves
    // occupation as the only cause of the refusal below.
    CQZWorkforce::_Price[5]._vGoods[3] = 0;
    home.InitController(6);
    EXPECT_FALSE(c.CanConvertPop(pop(4, 7, 1).get(), 5, home, true));
}

TEST_F(QuestionsTest, FactoriesByStateTypeAndCost)
{
    CQZCountry& c = *country_;
    CState state;
    CProvince& inland = (*records_)[1];
    CProvince& coast = (*records_)[2];
    state.AddProvince(&inland);
    for (int type : {20, 21, 31, 7})
        c._bAllowedBuilding[type] = 1;
    c._bAllowedBuilding[22] = 0;
    EXPECT_TRUE(c.CanBuildFactory(20, 1));
    EXPECT_FALSE(c.CanBuildFactory(22, 1)); // not allowed to the country
    // The second argument is a province, and province 2 has not joined any state yet.
    EXPECT_FALSE(c.CanBuildFactory(20, 2)); // no state
    EXPECT_FALSE(c.CanBuildFactory(31, 1)); // a shipyard needs a coast
    // One coastal province makes the whole state fit for a shipyard, even when the order names
    // inland province 1.
    coast._bCoastal = true;
    state.AddProvince(&coast);
    EXPECT_TRUE(c.CanBuildFactory(31, 1));
    auto* factory = new CBuilding;
    factory->_nType = 21;
    state._Factories.Append(factory);
    EXPECT_FALSE(c.CanBuildFactory(21, 1)); // one of a type per state
    EXPECT_TRUE(c.CanBuildFactory(7, 1));   // a resource building where none is
    inland._pRGO = new CBuilding;
    EXPECT_FALSE(c.CanBuildFactory(7, 1));
    state._bColony = true;
    EXPECT_FALSE(c.CanBuildFactory(20, 1));

    CBuilding::_ConstructionCost[20]._vCash = 100;
    CBuilding::_ConstructionCost[20]._vGoods[4] = 5;
    c._vResources[4] = 5;
    c._vCash = 50;
    // The goods match the price exactly but the cash covers only half of it, 50 of 100. The last
    // argument decides whether cash counts.
    EXPECT_TRUE(c.CanAffordFactory(20, 0, false));
    EXPECT_FALSE(c.CanAffordFactory(20, 0, true));
    // At level 1 and a cost factor of 1 the stock of 5 just covers a price of 5, and 6 is too
    // much.
    factory->_fLevel = 1;
    c._vCapacityCostMod = 1;
    CBuilding::_ConstructionCost[21]._vGoods[4] = 5;
    EXPECT_TRUE(c.CanExpandFactory(factory));
    CBuilding::_ConstructionCost[21]._vGoods[4] = 6;
    EXPECT_FALSE(c.CanExpandFactory(factory));
    // With nothing left to pay for, the frozen factory is refused for being frozen.
    CBuilding::_ConstructionCost[21]._vGoods[4] = 0;
    factory->_bFrozen = true;
    EXPECT_FALSE(c.CanExpandFactory(factory));
    // Construction costs are static, so they are restored for the tests that follow. The provinces
    // then let go of the local state before it is destroyed.
    CBuilding::ResetTables();
    inland._pState = coast._pState = nullptr;
}

TEST_F(QuestionsTest, MobilisationIncreaseNeedsTimeGoodsAndRoom)
{
    CQZCountry& c = *country_;
    EXPECT_TRUE(c.GetIncreaseMobCost().IsZero()); // no infantry template

    c._OwnedProvinces.Append(1);
    auto* pop = new CPop(7);
    pop->_vSize = 10;
    (*records_)[1].AddPop(pop);
    c._MobilizationDate = CDate(0, 0, 1849);
    // With an empty pool the permission below would fail for lack of room, hiding whether the date
    // rule works.
    ASSERT_GT(c.GetMaxMobPool(), 0);
    EXPECT_TRUE(c.CanIncreaseMobilization());
    c._MobilizationDate = CDate(0, 7, 1849); // five whole months
    EXPECT_FALSE(c.CanIncreaseMobilization());
    c._MobilizationDate = CDate(0, 0, 1849);
    c._bPrimitive = true;
    EXPECT_FALSE(c.CanIncreaseMobilization());
    c._bPrimitive = false;
    // The date is far enough back and the country is no longer primitive, so only the full pool
    // stands in the way.
    c._nMobilization = c.GetMaxMobPool();
    EXPECT_FALSE(c.CanIncreaseMobilization());
}

TEST_F(QuestionsTest, StatehoodForColoniesNearOrOfOurCulture)
{
    CQZCountry& c = *country_;
    c._pCulture->Add(7);
    // These texts read like their own keys, so the returned string shows which answer was chosen.
    // Numbers 3 and 4 get real formats because they carry the state's name.
    AddTextsNamedByTheirKeys({"ROL_STATEHOOD_0", "ROL_STATEHOOD_1", "ROL_STATEHOOD_2"});
    delete[] TextStrings.Get("ROL_STATEHOOD_3");
    delete[] TextStrings.Get("ROL_STATEHOOD_4");
    TextStrings.Add("ROL_STATEHOOD_3", strdupNew("%s is no colony"));
    TextStrings.Add("ROL_STATEHOOD_4", strdupNew("%s lies too far %d%%"));
    CProvince& capital = (*records_)[1];
    CProvince& colonyProvince = (*records_)[2];
    for (CProvince* p : {&capital, &colonyProvince}) {
        p->SetOwner(5);
        p->InitController(5);
    }
    // The capital lies on continent 1 and the colony on 2, which is what makes it too far away;
    // moving it to continent 1 later turns the refusal into consent.
    c._nCapital = 1;
    capital._nContinent = 1;
    colonyProvince._nContinent = 2;
    EXPECT_STREQ(c.CanGrantStatehoodDesc(colonyProvince), "ROL_STATEHOOD_2");
    CState state;
    state.SetName("Faraway");
    state.AddProvince(&colonyProvince);
    EXPECT_STREQ(c.CanGrantStatehoodDesc(colonyProvince), "Faraway is no colony");
    state._bColony = true;
    EXPECT_FALSE(c.CanGrantStatehood(colonyProvince));
    EXPECT_STREQ(c.CanGrantStatehoodDesc(colonyProvince), "Faraway lies too far %d%");
    colonyProvince._nContinent = 1;
    EXPECT_TRUE(c.CanGrantStatehood(colonyProvince));
    EXPECT_STREQ(c.CanGrantStatehoodDesc(colonyProvince), "ROL_STATEHOOD_0");
    // Owned but held by country 6: losing control outweighs the nearness that allowed statehood a
    // moment before.
    colonyProvince.InitController(6);
    EXPECT_FALSE(c.CanGrantStatehood(colonyProvince));
    EXPECT_STREQ(c.CanGrantStatehoodDesc(colonyProvince), "ROL_STATEHOOD_1");
    // Both the state and the texts must be released here, since the province table and the text
    // table live on after this function.
    colonyProvince._pState = nullptr;
    ClearTexts();
}

TEST_F(QuestionsTest, ResearchedTechnology)
{
    CTechnologyApp railway;
    railway.Create(kTechnologyKind, 12);
    EXPECT_FALSE(country_->HaveResearched(&railway));
    // The country records a technology by ID, so no pointer to the local object stays behind. A
    // null technology counts as not researched.
    country_->_TechApps.Append(railway.GetID());
    EXPECT_TRUE(country_->HaveResearched(&railway));
    EXPECT_FALSE(country_->HaveResearched(nullptr));
}

} // namespace
