// A pop's day: the drifts of consciousness and militancy, the re-choice of issues and
// ideology, the attitudes to reforms, the revolt score and the daily sums.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Values for the ideology of pops and parties. Number 3 gets no name because no test here refers
// to it alone.
enum : int {
    kReactionary = 0,
    kConservative = 1,
    kLiberal = 2,
    kSocialist = 4,
    kCommunist = 5,
};
// Policies of all categories share one numbering. 0 and 1 belong to one category, 4 and 5 to
// another, and the offer test relies on that; policies without a name here appear as bare numbers
// in the party lists.
enum : int {
    kLaissezFaire = 0,
    kInterventionism = 1,
    kFreeTrade = 4,
    kProtectionism = 5,
    kMoralism = 6,
    kPluralism = 7,
    kFullCitizenship = 13,
    kJingoism = 14,
    kProMilitary = 15,
};

// Country 5 in a constitutional monarchy owning and controlling province 10, culture 1
// accepted, taxes at one half (no tax terms), a pop of each test made there.
class PopPolitics : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        // P() reaches its provinces through these records, so they must exist before the first
        // call to it below.
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1850);
        country_ = std::make_unique<CQZCountry>(5);
        // The global table gets a bare pointer while the fixture keeps ownership; TearDown has to
        // empty the slot before it frees the country.
        CQZCountry::_pCountry[5] = country_.get();
        C()._pCulture->Add(1);
        C()._nGovernment = GOVERNMENT_CONSTITUTIONAL_MONARCHY;
        C()._vRichTax = C()._vMiddleTax = C()._vPoorTax = 0.5f;
        C()._vSocial = 0.5f;
        C()._bSlaves = true;
        gCountryControl[5] = kControlLocal;
        P().SetOwner(5);
        P().InitController(5);
    }
    void TearDown() override
    {
        delete gpTimer;
        gpTimer = nullptr;
        CQZCountry::_pCountry[5] = nullptr;
        // The province records go before the country and the country before the parties, so the
        // country's bare _pRulingParty never outlives the party it points at.
        records_.reset();
        country_.reset();
        parties_.clear();
        ResetGame();
    }

    CQZCountry& C() { return *country_; }
    CProvince& P(int number = 10) { return (*records_)[number]; }
    // A pop with every need met and no drift of its own from the needs but luxury's.
    CPop& Pop(int workforce, int number = 0, int culture = 1)
    {
        auto* pop = new CPop(workforce);
        pop->SetCulture(culture);
        pop->SetSize(1);
        pop->_vEverydayNeed = 0.75f; // neither term
        pop->_vLuxuryNeed = 0;       // no term
        // The number matters: it decides on which days a pop re-chooses its issues and how much is
        // added to an offer. Tests that depend on either pass one, the others let Create choose.
        if (number > 0)
            pop->CQZDynamicObject::Create(DynamicID(kPopKind, static_cast<uint32_t>(number)));
        else
            pop->Create();
        P().AddPop(pop);
        return *pop;
    }
    CParty& Party(int number, int ideology, std::initializer_list<int> policies)
    {
        // Each party has its own allocation, so references handed out earlier, and _pRulingParty,
        // stay valid when the vector grows.
        parties_.push_back(std::make_unique<CParty>());
        CParty& party = *parties_.back();
        party.Create(CQZID(kPartyKind, static_cast<unsigned long>(number)));
        party._nCountry = 5;
        party._nIdeology = ideology;
        // No pop in these tests has culture 99, so a party matches no pop by culture unless a test
        // changes this.
        party._nCulture = 99;
        int i = 0;
        // The order of the list is the order of the policy slots; slots beyond its end keep what
        // the constructor gave them.
        for (int policy : policies)
            party._nPolicies[i++] = policy;
        C()._Parties.Append(party.GetID());
        return party;
    }
    // The id and the pointer name the same party and have to change together; a test that ends the
    // rule clears both.
    void Rule(CParty& party)
    {
        C()._RulingParty = party.GetID();
        C()._pRulingParty = &party;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> country_;
    std::vector<std::unique_ptr<CParty>> parties_;
};

// Covers the upper limit of militancy and the freeing of slaves in a country that no longer allows
// them.
TEST_F(PopPolitics, TheDayKeepsMilitancyWithinTenAndFreesSlaves)
{
    // A drift of +3.6 from the voting-rights attitude alone: 1.8 x 2 x plurality 1.
    CPop::_MilChange[0][WF_FARMERS] = 1.8f;
    C()._vPlurality = 1;
    CPop& farmer = Pop(WF_FARMERS, 240); // never re-chooses
    farmer._vMilitancy = 9.999f;
    EXPECT_FLOAT_EQ(farmer.GetMilitancyChange(&C(), &P()), 3.6f);
    // 9.999 plus a drift of 3.6 would be 13.599; the step stops at exactly 10.
    farmer.UpdateStats(&C(), &P());
    EXPECT_EQ(farmer._vMilitancy, 10.0f);

    C()._bSlaves = false;
    CPop& slave = Pop(WF_SLAVES, 360);
    slave._vMilitancy = 7;
    slave.UpdateStats(&C(), &P());
    EXPECT_EQ(slave._nWorkforce, WF_LABOURERS);
    // Freeing cuts a militancy of 7 down to 5. The slave below starts at 2 and must stay close to
    // it, which shows that 5 is a ceiling and not a value that is simply assigned.
    EXPECT_FLOAT_EQ(slave._vMilitancy, 5);
    CPop& low = Pop(WF_SLAVES, 480);
    low._vMilitancy = 2;
    low.UpdateStats(&C(), &P());
    EXPECT_EQ(low._nWorkforce, WF_LABOURERS);
    EXPECT_LT(low._vMilitancy, 2.1f); // only cut, never raised
}

TEST_F(PopPolitics, IssuesAreReChosenWhenDayAndNumberShareABit)
{
    // A frozen issue counts down by the rounded consciousness each time the issues are asked.
    auto reChooses = [&](CPop& pop, int dayNumber) {
        gpTimer->_Date.ConvertFromDays(dayNumber);
        // Set afresh for each question so that the days do not affect each other. With
        // consciousness 5, a day on which the issues are asked leaves 995, and any other day
        // leaves 1000.
        pop._nIssueReset = 1000;
        pop._vConsciousness = 5;
        pop.UpdateStats(&C(), &P());
        return pop._nIssueReset < 1000;
    };
    // The rule looks at the number's remainder by 120. 121 leaves 1, whose single bit is shared
    // with odd day numbers; 240 leaves 0 and shares a bit with none.
    CPop& one = Pop(WF_FARMERS, 121);
    CPop& never = Pop(WF_FARMERS, 240);
    const int base = CDate(0, 0, 1850).GetDayNumber();
    // 240 days cover the cycle of 120 twice.
    for (int day = base; day < base + 240; ++day) {
        EXPECT_EQ(reChooses(one, day), day % 2 == 1) << day;
        EXPECT_FALSE(reChooses(never, day)) << day;
    }
}

TEST_F(PopPolitics, MilitancyTermsOfPartyGovernmentAndControl)
{
    // Each term is measured as the difference from plain, the drift of the same pop before
    // anything is changed, so every block has to put back what it altered before the next one
    // starts.
    CPop& pop = Pop(WF_FARMERS, 240);
    pop._nIdeology = kConservative;
    pop._nDominantIssue = kProtectionism;
    pop._nSecondaryIssue = kJingoism;
    const float plain = pop.GetMilitancyChange(&C(), &P());

    // Both issues among the ruling party's policies: -0.3; its ideology too: -0.55.
    CParty& party = Party(1, kLiberal, {kLaissezFaire, kProtectionism, kMoralism, 10, kJingoism});
    Rule(party);
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()) - plain, -0.3f, 1e-6);
    party._nIdeology = kConservative;
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()) - plain, -0.55f, 1e-6);
    // The party stops ruling, or its -0.55 would be mixed into all the differences that follow.
    C()._RulingParty = NOID;
    C()._pRulingParty = nullptr;

    // A democracy at plurality 0.5: -0.1.
    C()._nGovernment = GOVERNMENT_DEMOCRACY;
    C()._vPlurality = 0.5f;
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()) - plain, -0.1f, 1e-6);
    C()._nGovernment = GOVERNMENT_CONSTITUTIONAL_MONARCHY;
    C()._vPlurality = 0;

    // Unmet life needs count for a player's country only.
    pop._vLifeNeed = 0.5f;
    // Half the life needs are unmet, which adds 0.02 under a local player; the same pop under the
    // computer shows no difference below.
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()) - plain, 0.02f, 1e-6);
    gCountryControl[5] = kControlComputer;
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()), plain, 1e-6);
    gCountryControl[5] = kControlLocal;
    pop._vLifeNeed = 1;

    // Troops of any country but the rebels: -0.2.
    CQZUnit rebels, army;
    // 296 is the country number of the rebels. Their unit alone changes nothing, and the army of
    // country 7 beside it brings the whole -0.2.
    rebels._nOwner = 296;
    army._nOwner = 7;
    P()._Units.Append(&rebels);
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()), plain, 1e-6);
    P()._Units.Append(&army);
    EXPECT_NEAR(pop.GetMilitancyChange(&C(), &P()) - plain, -0.2f, 1e-6);
    // The units live on this test's stack, so the province must let go of them before they end.
    P()._Units.RemoveAll();
}

// Checks how the social slider lowers the reform level a pop feels, and which row of the attitude
// table is then read.
TEST_F(PopPolitics, SocialAttitudesFollowTheSliderOffset)
{
    // Row base + effective level, the base row for any other; health care's base is 31.
    for (int row = 31; row <= 35; ++row)
        CPop::_MilChange[row][WF_CLERKS] = static_cast<float>(row);
    C()._vPlurality = 0.5f; // x 2 x 0.5 = x 1
    C()._nHealthCare = 4;
    // The offset grows from 0 to 4 as the slider drops from one half to 0.1. It is 0 at 0.49, at a
    // slider of exactly 0 and for a country the computer plays.
    const struct {
        float social;
        int control;
        int offset;
        float change;
    } cases[] = {
        {0.5f, kControlLocal, 0, 35},    {0.45f, kControlLocal, 1, 34},
        {0.3f, kControlLocal, 2, 33},    {0.2f, kControlLocal, 3, 32},
        {0.1f, kControlLocal, 4, 31},    {0.0f, kControlLocal, 0, 35},
        {0.1f, kControlComputer, 0, 35}, {0.49f, kControlLocal, 0, 35},
    };
    for (const auto& c : cases) {
        C()._vSocial = c.social;
        gCountryControl[5] = c.control;
        const int offset = CPop::GetSocialOffset(&C());
        EXPECT_EQ(offset, c.offset) << c.social;
        EXPECT_FLOAT_EQ(CPop::GetHealthCareChange(&C(), WF_CLERKS, offset), c.change) << c.social;
    }
    C()._nHealthCare = 0;
    // Level 0 less offset 2 is below the range, so the base row 31 answers.
    EXPECT_FLOAT_EQ(CPop::GetHealthCareChange(&C(), WF_CLERKS, 2), 31); // effective -2
    // A political level outside its range gives nothing.
    CPop::_MilChange[3][WF_CLERKS] = 1;
    C()._nVotingRights = 3;
    EXPECT_FLOAT_EQ(CPop::GetVotingRightsChange(&C(), WF_CLERKS), 1);
    C()._nVotingRights = 4;
    // Unlike health care, a political reform does not fall back on its first row: level 4 gives 0
    // and not the value of row 0.
    EXPECT_FLOAT_EQ(CPop::GetVotingRightsChange(&C(), WF_CLERKS), 0);
}

// Sets up many consciousness terms at once and checks their sum, so a term that is lost or counted
// twice shows up as a difference.
TEST_F(PopPolitics, ConsciousnessTerms)
{
    CPop& aristocrat = Pop(WF_ARISTOCRATS, 240);
    aristocrat._nIdeology = kLiberal;
    aristocrat._nDominantIssue = kFreeTrade;
    aristocrat._nSecondaryIssue = kJingoism;
    C()._vRichTax = 0.43f; // (43 - 33) / 200
    C()._vWarExhaustion = 2;
    C()._vTariff = 0.1f;
    C()._nGovernment = GOVERNMENT_MONARCHY;
    C()._vPlurality = 0.4f;
    C()._bPublicMeetings = 1;
    C()._nVotingRights = 2;
    C()._nPoliticalParties = 0;
    C()._vSocial = 0.3f; // 3 reforms: 3 / 25 x 0.2
    // A plain local hung on the province by hand; the pointer is cleared at the end of the test,
    // before the state is gone.
    CState state;
    state._vClergyCount = 2;
    P()._pState = &state;
    // The 0.024 is the reforms' share, 3 / 25 x 0.2, and a rich tax of 0.43 brings (43 - 33) / 200
    // = 0.05. The final 0.1 depends on the ideology and is what falls away below.
    const float expected = 0.024f + 0.05f + 0.05f + 0.5f + 0.2f + 0.1f;
    EXPECT_NEAR(aristocrat.GetConsciousnessChange(&C(), &P()), expected, 1e-5);
    aristocrat._nIdeology = kReactionary; // a close match of conservative
    EXPECT_NEAR(aristocrat.GetConsciousnessChange(&C(), &P()), expected - 0.1f, 1e-5);
    P()._pState = nullptr;
}

// Compares the texts shown to the player with the terms the drifts add up: which lines appear, in
// what order and with what number.
TEST_F(PopPolitics, BreakdownsListTheTermsTheDriftsAdd)
{
    // With each text worded as its own key, the result spells out which lines were written and in
    // which order.
    AddTextsNamedByTheirKeys(
        {"POPC_BUDGET",     "POPC_TAX",         "POPC_CLERIC",   "POPM_PLURALITY", "POPM_LUXURY",
         "POPM_EVERYDAY",   "POPM_LIFEFUL",     "BANNEDPARTIES", "POPM_VOTE",      "POPM_PRESS",
         "POPM_PARTIES",    "POPM_TRADE",       "POPM_PUBLICM",  "POPM_MAXWRK",    "POPM_MINWAG",
         "POPM_SAFREG",     "POPM_HEALTH",      "POPM_UNEMP",    "POPM_PENSION",   "POPM_MILPRES",
         "POPM_SEPARATISM", "POPM_NATIONALISM", "WAREXHAUSTION", "BUDGET_TARIFF"});
    auto put = [](const char* key, const char* wording) {
        // Replaces one text: the old wording is freed as an array and the new one allocated as an
        // array, one character longer than its length for the closing zero.
        delete[] TextStrings.Get(key);
        char* copy = new char[std::strlen(wording) + 1];
        std::strcpy(copy, wording);
        TextStrings.Add(key, copy);
    };
    put("POPM_RULE", "rule %s%.2f\n");
    put("POPC_TAX", "tax %s%.2f\n");
    CPop& pop = Pop(WF_FARMERS, 240);
    // The ideologies match but the issues do not, so the ruling party contributes -0.25 alone, the
    // same step that leads from -0.3 to -0.55 in the test of the militancy terms.
    pop._nIdeology = kConservative;
    CParty& party = Party(1, kConservative, {0, 4, 6, 10, 14});
    Rule(party);
    // A poor tax of 0.13 gives (13 - 33) / 200 = -0.1, which both texts must print.
    C()._vPoorTax = 0.13f; // -0.1
    const std::string militancy = pop.GetMilitancyChangeDesc(&C(), &P());
    // The tax line first; the eleven reform lines, zero ones too; the party's term as the
    // drift adds it.
    EXPECT_EQ(militancy, "tax -0.10\nPOPM_VOTEPOPM_PRESSPOPM_PARTIESPOPM_TRADEPOPM_PUBLICM"
                         "POPM_MAXWRKPOPM_MINWAGPOPM_SAFREGPOPM_HEALTHPOPM_UNEMPPOPM_PENSION"
                         "rule -0.25\n");
    const std::string consciousness = pop.GetConsciousnessChangeDesc(&C(), &P());
    EXPECT_EQ(consciousness, "POPC_BUDGETtax -0.10\n");
}

// An offer is weighed against the scores of the two issues held. Above the dominant score it takes
// the first slot, between the two it goes for the second, and below both it is refused.
TEST_F(PopPolitics, AnOfferTakesTheDominantOrTheSecondarySlot)
{
    CPop& pop = Pop(WF_FARMERS, 7); // number mod 7 is 0; January adds 0
    const struct {
        int policy;
        // Against 75 and 50, a score of 80 aims at the dominant slot, 60 at the secondary one and
        // 40 at neither.
        float score;
        bool taken;
        int dominant, secondary;
    } cases[] = {
        {kInterventionism, 80, true, kInterventionism, kFreeTrade}, // same category: replaces
        {kProtectionism, 80, true, kProtectionism, kLaissezFaire},  // old dominant goes second
        {kJingoism, 60, true, kLaissezFaire, kJingoism},            // second slot
        {kInterventionism, 60, true, kLaissezFaire, kFreeTrade},    // same category: no change
        {kJingoism, 40, false, kLaissezFaire, kFreeTrade},
    };
    for (const auto& c : cases) {
        // A new record for each case, since an accepted offer rewrites it.
        SModifyIssue record{kLaissezFaire, kFreeTrade, 75, 50};
        EXPECT_EQ(pop.MaybeIssue(record, c.policy, c.score), c.taken) << c.policy;
        EXPECT_EQ(record.dominant, c.dominant) << c.policy;
        EXPECT_EQ(record.secondary, c.secondary) << c.policy;
    }
    // The pop's number and the month raise every offer.
    CPop& other = Pop(WF_FARMERS, 12);  // 5
    gpTimer->_Date = CDate(0, 2, 1850); // + 2
    SModifyIssue record{kLaissezFaire, kFreeTrade, 75, 50};
    // 69 alone would reach only the second slot; the 5 from the number and the 2 from the month
    // lift it to 76, just above the dominant 75.
    EXPECT_TRUE(other.MaybeIssue(record, kJingoism, 69));
    EXPECT_FLOAT_EQ(record.dominantScore, 76);
}

TEST_F(PopPolitics, ReChoosingIssuesAndIdeology)
{
    // An unemployed liberal craftsman in a country without slavery.
    C()._bSlaves = false;
    C()._nNationalValue = NATIONAL_VALUE_LIBERTY;
    // The numbers 7, 14 and 21 are multiples of 7 and the month is January, so no offer in this
    // test is raised. ModifyIssues is called directly, so the rule of day and number does not hold
    // it back either.
    CPop& pop = Pop(WF_CRAFTSMEN, 7);
    pop._nIdeology = kLiberal;
    pop._vConsciousness = 2;
    pop.ModifyIssues(&C(), &P());
    // Citizenship c = 10 + 15, r = 5: 0.8 x 80 + 25 = 89 beats 75 and becomes dominant.
    EXPECT_EQ(pop._nDominantIssue, kFullCitizenship);
    EXPECT_EQ(pop._nIssueReset, 0);

    // A frozen pop counts down and keeps its issues.
    CPop& frozen = Pop(WF_CRAFTSMEN, 14);
    frozen._nDominantIssue = kMoralism;
    frozen._nSecondaryIssue = kJingoism;
    // 10 less the rounded consciousness of 3 leaves 7, still above zero, so the issues stay
    // frozen.
    frozen._nIssueReset = 10;
    frozen._vConsciousness = 2.5f; // rounds to 3
    frozen.ModifyIssues(&C(), &P());
    EXPECT_EQ(frozen._nIssueReset, 7);
    EXPECT_EQ(frozen._nDominantIssue, kMoralism);

    // Low consciousness: the first active party with the best positive score decides the
    // ideology.
    Party(3, kReactionary, {1, 5, 7, kFullCitizenship, 16})._nEndYear = 1840;
    Party(1, kSocialist, {1, 5, 7, kFullCitizenship, 16});
    // Scores the same as party 1, having the same policies; the earlier of the two wins, and the
    // voter becomes socialist and not communist.
    Party(2, kCommunist, {1, 5, 7, kFullCitizenship, 16});
    CPop& voter = Pop(WF_CRAFTSMEN, 21);
    voter._nIdeology = kLiberal;
    voter._vConsciousness = 1;
    voter.ModifyIssues(&C(), &P());
    EXPECT_EQ(voter._nIdeology, kSocialist);
    // Above militancy 8 a socialist turns communist.
    voter._vMilitancy = 9;
    voter.ModifyIssues(&C(), &P());
    EXPECT_EQ(voter._nIdeology, kCommunist);
}

// The same call on the same pop is made in December 1847 and at the start of 1848, so the date
// alone accounts for the different ideology. The year is tied to the pop's number, and a test with
// another number would need other dates.
TEST_F(PopPolitics, TheRadicalIdeologyTurnsSocialistByNumberAndYear)
{
    CPop& pop = Pop(WF_CRAFTSMEN, 77);
    pop._vConsciousness = 3;
    pop._vLifeNeed = 0.2f; // discontent
    gpTimer->_Date = CDate(29, 11, 1847);
    pop.UpdateIdeology(1, false);
    EXPECT_EQ(pop._nIdeology, kLiberal);
    gpTimer->_Date = CDate(0, 0, 1848);
    pop.UpdateIdeology(1, false);
    EXPECT_EQ(pop._nIdeology, kSocialist);
}

TEST_F(PopPolitics, RevoltScore)
{
    CPop& pop = Pop(WF_FARMERS, 240);
    // At militancy 7 the score is still 0, and from there it climbs ever more steeply.
    const struct {
        float militancy;
        float score;
    } cases[] = {{7, 0}, {7.5f, 0.125f}, {8.5f, 0.3125f}, {9.5f, 1.25f}};
    for (const auto& c : cases) {
        pop._vMilitancy = c.militancy;
        EXPECT_FLOAT_EQ(pop.GetRevoltScore(&C(), &P()), c.score) << c.militancy;
    }
    // A falling militancy divides by 5.
    pop._vLuxuryNeed = 1;
    pop._vEverydayNeed = 1;
    // The militancy is still 9.5, from the last case of the loop. Fulfilled needs make it fall,
    // and the score drops from 1.25 to 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(pop.GetRevoltScore(&C(), &P()), 0.2f);

    // A foreign culture under occupation, long at war: capped at 4.
    CPop& foreign = Pop(WF_FARMERS, 360, 2);
    foreign._vMilitancy = 10;
    P().InitController(7);
    C()._vWarExhaustion = 100;
    EXPECT_FLOAT_EQ(foreign.GetRevoltScore(&C(), &P()), 4);
    C()._vWarExhaustion = 0;
    // Without war exhaustion the score is 2 x 1.35 = 2.7, below the cap; the exhaustion of 100
    // above is what drove it to 4.
    EXPECT_NEAR(foreign.GetRevoltScore(&C(), &P()), 2 * (1.25f + 0.1f), 1e-5);
}

// Checks what one pop adds to each of the day's sums, by type and by whether its culture is
// accepted.
TEST_F(PopPolitics, TheDailyStepAddsThePopsShares)
{
    CPriceDB::_vLiteracy = 0.25f;
    CPriceDB::_vMilitary = 1;
    // With costs and modifiers at 1 and the country's literacy at 0, the expected figures follow
    // from the size of 7.5 and the type of pop alone.
    for (float& cost : CQZWorkforce::_vEducationCost)
        cost = 1;
    for (float& mod : C()._vPopResearchMod)
        mod = 1;
    C()._vLiteracy = 0;
    const struct {
        int type;
        int culture;
        // Officers count twice their size as military, 2 x 7.5 = 15, and soldiers once. Education
        // is half the size for each type listed, slaves included.
        float education, military, research, leadership, manpower;
    } cases[] = {
        {WF_OFFICERS, 1, 3.75f, 15, 8.4375f, 1, 0},
        {WF_OFFICERS, 2, 3.75f, 15, 0, 0, 0}, // no leadership, no research abroad
        {WF_SOLDIERS, 2, 3.75f, 7.5f, 0, 0, 1},
        {WF_SLAVES, 1, 3.75f, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CPop& pop = Pop(c.type, 0, c.culture);
        pop.SetSize(7.5f);
        // DailyProcess adds to what it is given, so the sums have to start at zero for each pop.
        float education = 0, military = 0, manpower = 0, leadership = 0, research = 0;
        pop.DailyProcess(&C(), &P(), education, military, manpower, leadership, research);
        EXPECT_FLOAT_EQ(education, c.education) << c.type;
        EXPECT_FLOAT_EQ(military, c.military) << c.type;
        EXPECT_FLOAT_EQ(research, c.research) << c.type;
        EXPECT_FLOAT_EQ(leadership, c.leadership) << c.type;
        EXPECT_FLOAT_EQ(manpower, c.manpower) << c.type;
    }
}

// Checks that the pass over a province asks the right country: the owner for accepted cultures and
// leadership, the controller for the revolt score.
TEST_F(PopPolitics, TheProvincePassSumsWhatTheIncomeCounts)
{
    CPop& farmer = Pop(WF_FARMERS, 240);
    CPop& officer = Pop(WF_OFFICERS, 360, 2); // a foreign culture
    farmer.SetSize(3);
    officer.SetSize(7.5f);
    officer._vMilitancy = 9.5f;
    P().InitController(7); // occupied: the revolt score asks the controller
    CQZCountry occupier(7);
    CQZCountry::_pCountry[7] = &occupier;
    // The occupier accepts the officers' culture while the owner does not, so asking the wrong
    // country changes the sums.
    occupier._pCulture->Add(2);
    CPopDaySums sums;
    const float revolt = CPop::DailyPass(CPopPolitics(&C()), P(), sums);
    EXPECT_EQ(sums.count, 2);
    EXPECT_EQ(sums.countByType[WF_OFFICERS], 1);
    EXPECT_FLOAT_EQ(sums.population, 10.5f);
    // Only the farmers' 3 count as accepted, although the occupier would accept the officers as
    // well.
    EXPECT_FLOAT_EQ(sums.acceptedPopulation, 3);
    EXPECT_FLOAT_EQ(sums.sizeByType[WF_FARMERS], 3);
    EXPECT_FLOAT_EQ(sums.militancy, farmer._vMilitancy + officer._vMilitancy);
    EXPECT_FLOAT_EQ(sums.leadership, 0); // the officers' culture is not accepted
    EXPECT_FLOAT_EQ(sums.military, 15);
    // The expected score is asked after the pass, when the pops have already taken their step for
    // the day.
    EXPECT_FLOAT_EQ(revolt, farmer.GetRevoltScore(&occupier, &P()) +
                                officer.GetRevoltScore(&occupier, &P()));
    EXPECT_GT(officer.GetRevoltScore(&occupier, &P()), 1); // accepted there, but occupied
    // The occupier is a local, so the table has to forget it before the test ends.
    CQZCountry::_pCountry[7] = nullptr;
}

TEST_F(PopPolitics, EachOccupiedProvinceOfAPassAsksItsOwnControllerAsItStandsThatDay)
{
    // Country 7 accepts the culture of the pops, country 8 does not; 7 holds 10 and 12, 8
    // holds 11 between them.
    CQZCountry accepting(7);
    CQZCountry foreign(8);
    CQZCountry::_pCountry[7] = &accepting;
    CQZCountry::_pCountry[8] = &foreign;
    accepting._pCulture->Add(2);
    foreign._vWarExhaustion = 20;
    // The same controller on both sides of a different one shows whether the view, which serves
    // all three provinces, switches there and back again.
    const int controllers[] = {7, 8, 7};
    for (int at = 0; at < 3; ++at) {
        const int number = 10 + at;
        P(number).SetOwner(5);
        P(number).InitController(controllers[at]);
        C()._OwnedProvinces.Append(number);
        auto* pop = new CPop(WF_FARMERS);
        pop->SetCulture(2);
        pop->SetSize(1);
        pop->_vMilitancy = 9.5f;
        pop->Create();
        P(number).AddPop(pop);
    }
    auto expected = [&](int number) {
        float score = 0;
        for (CPop* pop : P(number).GetPopArray())
            score +=
                pop->GetRevoltScore(CQZCountry::_pCountry[P(number).GetController()], &P(number));
        return score;
    };
    float scores[2][3] = {};
    for (int day = 0; day < 2; ++day) {
        // The second day the first controller no longer accepts the pops' culture.
        if (day == 1) {
            // The controller changes while its country object stays the same, so an answer
            // remembered from the first day would now be wrong.
            accepting._pCulture->_Cultures.Remove(2);
            accepting._vWarExhaustion = 40;
        }
        // Built after the day's changes and once per day, then shared by the three provinces.
        const CPopPolitics view(&C());
        for (int at = 0; at < 3; ++at) {
            const int number = 10 + at;
            CPopDaySums sums;
            const float wanted = expected(number);
            scores[day][at] = CPop::DailyPass(view, P(number), sums);
            EXPECT_FLOAT_EQ(scores[day][at], wanted) << day << " " << number;
        }
    }
    // The controllers' answers differ, so a view asked of the wrong one would show.
    EXPECT_GT(scores[0][1], scores[0][0] + 0.5f);
    // Provinces 10 and 12 have the same controller and like pops, so they score the same. Province
    // 11 scores the same on both days, because nothing about country 8 changes, while province 10
    // rises once its controller drops the culture.
    EXPECT_FLOAT_EQ(scores[0][0], scores[0][2]);
    EXPECT_FLOAT_EQ(scores[1][1], scores[0][1]);
    EXPECT_GT(scores[1][0], scores[0][0] + 0.5f);
    C()._OwnedProvinces.RemoveAll();
    CQZCountry::_pCountry[7] = nullptr;
    CQZCountry::_pCountry[8] = nullptr;
}

// Runs sixty days on twin provinces, 10 through DailyPass and 11 by calling the steps of each pop
// in turn, and expects identical results on each day.
TEST_F(PopPolitics, TheProvincePassIsThePopsOwnStepsExactly)
{
    // Two provinces alike; numbers 840 apart behave alike in every rule that reads them.
    CState state;
    Party(1, kConservative, {0, 5, 6, 10, 14});
    Rule(*parties_.back());
    // The slaves among the pops below are freed during the run, so the change of type is part of
    // what is compared.
    C()._bSlaves = false;
    C()._vPlurality = 0.7f;
    C()._nGovernment = GOVERNMENT_MONARCHY;
    C()._vPoorTax = 0.2f;
    C()._vSocial = 0.3f;
    for (int row = 0; row < kMilChangeRows; ++row)
        for (int type = 0; type < kWorkforceTypes; ++type)
            CPop::_MilChange[row][type] = static_cast<float>((row * 7 + type * 3) % 11 - 5) / 10;
    for (float& mod : C()._vPopResearchMod)
        mod = 1;
    for (int number : {10, 11}) {
        P(number).SetOwner(5);
        P(number).InitController(5);
        state.AddProvince(&P(number));
    }
    state._vClergyCount = 3;
    const int types[] = {WF_SLAVES, WF_FARMERS,  WF_OFFICERS,
                         WF_CLERKS, WF_SOLDIERS, WF_CAPITALISTS};
    for (int i = 0; i < 12; ++i) {
        for (int copy = 0; copy < 2; ++copy) {
            auto* pop = new CPop(types[i % 6]);
            pop->SetCulture(i % 4 == 0 ? 2 : 1);
            pop->SetSize(0.5f + static_cast<float>(i));
            // Some too calm to score a revolt, whose drift the score does not read.
            const float militancy[] = {6.5f, 7.0f, 7.9f, 8.1f, 8.3f};
            pop->_vMilitancy = militancy[i % 5];
            pop->_vConsciousness = static_cast<float>(i % 9);
            pop->_vLifeNeed = 0.2f * static_cast<float>(i % 6);
            pop->_vEverydayNeed = 0.3f * static_cast<float>(i % 4);
            pop->_vLuxuryNeed = 0.1f * static_cast<float>(i % 5);
            pop->CQZDynamicObject::Create(
                DynamicID(kPopKind, static_cast<uint32_t>(1001 + i * 13 + copy * 840)));
            P(10 + copy).AddPop(pop);
        }
    }
    const int base = CDate(0, 0, 1850).GetDayNumber();
    for (int day = 0; day < 60; ++day) {
        gpTimer->_Date.ConvertFromDays(base + day);
        if (day == 30) { // occupied from here on
            P(10).InitController(7);
            P(11).InitController(7);
        }
        // A new occupier each day, known to the table only until the end of the loop body, where
        // the object itself ends.
        CQZCountry occupier(7);
        CQZCountry::_pCountry[7] = &occupier;
        CPopDaySums fast;
        const float revolt = CPop::DailyPass(CPopPolitics(&C()), P(10), fast);
        CPopDaySums plain;
        float plainRevolt = 0;
        CQZCountry* controller = CQZCountry::_pCountry[P(11).GetController()];
        for (CPop* pop : P(11).GetPopArray()) {
            // The order is part of the rule: the pop first takes its whole step, and its militancy
            // and revolt score are read afterwards.
            pop->DailyProcess(&C(), &P(11), plain.education, plain.military, plain.manpower,
                              plain.leadership, plain.research);
            plain.militancy += pop->_vMilitancy;
            plainRevolt += pop->GetRevoltScore(controller, &P(11));
        }
        // Exact equality on floats, here and below: the pass must make the same additions in the
        // same order, as merely close sums would drift apart over the days.
        EXPECT_EQ(revolt, plainRevolt) << day;
        EXPECT_EQ(fast.education, plain.education) << day;
        EXPECT_EQ(fast.research, plain.research) << day;
        EXPECT_EQ(fast.leadership, plain.leadership) << day;
        EXPECT_EQ(fast.manpower, plain.manpower) << day;
        EXPECT_EQ(fast.militancy, plain.militancy) << day;
        auto a = P(10).GetPopArray();
        auto b = P(11).GetPopArray();
        // The pops are compared by position, which works because both provinces received their
        // twins in the same order.
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->_vMilitancy, b[i]->_vMilitancy) << day << " " << i;
            EXPECT_EQ(a[i]->_vConsciousness, b[i]->_vConsciousness) << day << " " << i;
            EXPECT_EQ(a[i]->_nIdeology, b[i]->_nIdeology) << day << " " << i;
            EXPECT_EQ(a[i]->_nDominantIssue, b[i]->_nDominantIssue) << day << " " << i;
            EXPECT_EQ(a[i]->_nSecondaryIssue, b[i]->_nSecondaryIssue) << day << " " << i;
            EXPECT_EQ(a[i]->_nWorkforce, b[i]->_nWorkforce) << day << " " << i;
        }
        CQZCountry::_pCountry[7] = nullptr;
    }
    for (int number : {10, 11})
        P(number)._pState = nullptr;
}

// Compares three ways of re-choosing issues on equal pops: ModifyIssues one by one, Issues on many
// at once, and IssuesNarrow as the baseline build of the same.
TEST_F(PopPolitics, ThePopsIssuesSideBySideAreEachPopsOwn)
{
    // Employers making a consumer good, a military good and neither; the pops vary in every
    // field the re-choice reads, their count no multiple of the lanes.
    constexpr int kConsumerGood = 7, kMilitaryGood = 8, kOtherGood = 9;
    CBuilding::_Output[20] = kConsumerGood;
    CBuilding::_Output[21] = kMilitaryGood;
    CBuilding::_Output[22] = kOtherGood;
    CGoods::_isForConsumer[kConsumerGood] = true;
    CGoods::_isForMilitary[kMilitaryGood] = true;
    CBuilding employers[3];
    for (int i = 0; i < 3; ++i)
        employers[i]._nType = 20 + i;
    CState state;
    state.AddProvince(&P());
    // The cases build on each other, since nothing is put back between them: the parties of the
    // second case are still there in the last. Their order therefore matters.
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no parties", [] {}},
        {"slaves allowed, order, parties",
         [&] {
             C()._nNationalValue = NATIONAL_VALUE_ORDER;
             Party(1, kConservative, {0, 5, 6, 10, 14});
             Party(2, kSocialist, {1, 4, 7, 13, 15});
         }},
        {"no slaves but in the province, liberty",
         [&] {
             C()._bSlaves = false;
             P()._bHasSlaves = true;
             C()._nNationalValue = NATIONAL_VALUE_LIBERTY;
         }},
        {"no slaves, equality, trauma, revanchism, many cultures",
         [&] {
             C()._bSlaves = false;
             C()._nNationalValue = NATIONAL_VALUE_EQUALITY;
             C()._bNationalTrauma = 1;
             C()._bRevanchism = 1;
             C()._pCulture->Add(2);
             C()._pCulture->Add(3);
         }},
        {"clergy, literacy, taxes apart, a ruling party",
         [&] {
             state._vClergyCount = 4;
             C()._vLiteracy = 0.9f;
             C()._vPoorTax = 0.9f;
             C()._vRichTax = 0.1f;
             // Index 1 is the socialist party, added second in the case that brings the first
             // parties.
             Rule(*parties_[1]);
         }},
        {"a ruling party of communists",
         [&] {
             Rule(Party(3, kCommunist, {2, 8, 9}));
         }},
    };
    // Includes 40 and -1, which are not among the named policies, so a pop whose issue matches no
    // party is covered too.
    const int issues[] = {0, 4, 5, 6, 7, 13, 14, 15, 40, -1};
    for (const auto& c : cases) {
        c.arrange();
        // Before any pop turns radical, while some do, and when revanchism makes some fascist.
        // Frozen issues or ideologies and a consciousness that follows a party send some lanes
        // down the one-pop step; without them every lane takes the usual one.
        const struct {
            int month, year;
            bool frozen;
        } settings[] = {{2, 1840, true},  {0, 1850, true},  {5, 2000, true}, {2, 1840, false},
                        {3, 1848, false}, {0, 1850, false}, {5, 2000, false}};
        for (const auto& [month, year, frozen] : settings) {
            gpTimer->_Date = CDate(0, month, year);
            // The view and the place are made after the case and the date are set, so that they
            // describe the country the pops are about to be asked in.
            const CPopPolitics view(&C());
            const CPopPlace place(&P());
            std::vector<std::unique_ptr<CPop>> one;
            // The lanes of the build the processor runs, and of the baseline build.
            std::vector<std::unique_ptr<CPop>> lanes;
            std::vector<std::unique_ptr<CPop>> narrow;
            std::vector<CPop*> side;
            std::vector<CPop*> narrowSide;
            // Numbers 840 apart behave alike in every rule that reads them.
            for (int i = 0; i < 83; ++i) {
                for (auto* row : {&one, &lanes, &narrow}) {
                    // The remainder runs one past the last workforce type, so a type outside the
                    // tables is tried as well.
                    auto pop = std::make_unique<CPop>(i % (kWorkforceTypes + 1));
                    const int number =
                        3000 + i * 11 + (row == &lanes ? 840 : 0) + (row == &narrow ? 1680 : 0);
                    pop->CQZDynamicObject::Create(
                        DynamicID(kPopKind, static_cast<uint32_t>(number)));
                    // The province is set by hand and the pop is not added to its list; the pops
                    // belong to the vectors here.
                    pop->_pProvince = &P();
                    pop->_nIdeology = i % 9 - 1;
                    pop->_nDominantIssue = issues[i % 10];
                    pop->_nSecondaryIssue = issues[(i * 3 + 1) % 10];
                    // Needs run from 0 to 1.1, so values past full supply occur too.
                    pop->_vLifeNeed = 0.1f * static_cast<float>((i + 5) % 12);
                    pop->_vEverydayNeed = 0.1f * static_cast<float>(i * 7 % 12);
                    pop->_vLuxuryNeed = 0.1f * static_cast<float>(i * 5 % 12);
                    pop->_vCash =
                        i % 4 == 1 ? 0.0f
                                   : static_cast<float>(i % 3 == 0 ? 5 : (i % 3 == 1 ? 500 : 5000));
                    // The frozen settings spread consciousness from 0 to about 10, the others
                    // start at 4, which keeps those pops clear of the low values at which a pop
                    // follows a party.
                    pop->_vConsciousness = frozen ? 0.37f * static_cast<float>(i % 28)
                                                  : 4 + 0.23f * static_cast<float>(i % 27);
                    pop->_vMilitancy = static_cast<float>(i % 10);
                    pop->_nIssueReset = frozen && i % 7 == 0 ? 3 : 0;
                    pop->_nIdeologyReset = frozen && i % 11 == 0 ? 2 : 0;
                    // Pops with remainder 3 stay unemployed; the others share the makers of the
                    // consumer good, the military good and the third good.
                    if (i % 4 != 3)
                        pop->_pEmployer = &employers[i % 4];
                    row->push_back(std::move(pop));
                }
                // These bare pointers stay valid while the vectors grow, because growing moves the
                // owners and not the pops.
                side.push_back(lanes.back().get());
                narrowSide.push_back(narrow.back().get());
            }
            for (auto& pop : one)
                pop->ModifyIssues(view, &P());
            CPop::Issues(view, place, side.data(), side.size());
            CPop::IssuesNarrow(view, place, narrowSide.data(), narrowSide.size());
            int moved = 0;
            for (size_t i = 0; i < one.size(); ++i) {
                moved += one[i]->_nDominantIssue != issues[i % 10] ? 1 : 0;
                for (const auto* row : {&lanes, &narrow}) {
                    const CPop& side = *(*row)[i];
                    EXPECT_EQ(one[i]->_nDominantIssue, side._nDominantIssue) << c.what << i;
                    EXPECT_EQ(one[i]->_nSecondaryIssue, side._nSecondaryIssue) << c.what << i;
                    EXPECT_EQ(one[i]->_nIdeology, side._nIdeology) << c.what << i;
                    EXPECT_EQ(one[i]->_nIssueReset, side._nIssueReset) << c.what << i;
                    EXPECT_EQ(one[i]->_nIdeologyReset, side._nIdeologyReset) << c.what << i;
                }
            }
            // Guards against an empty comparison: more than 20 of the 83 pops must really have
            // changed their dominant issue.
            EXPECT_GT(moved, 20) << c.what;
            for (auto* row : {&one, &lanes, &narrow})
                for (auto& pop : *row)
                    pop->_pEmployer = nullptr;
        }
    }
    P()._pState = nullptr;
}

// Compares Drifts and DriftsNarrow with the same step on single pops, both when they move the pops
// and when they only report.
TEST_F(PopPolitics, ThePopsDriftsSideBySideAreEachPopsOwnStep)
{
    // Numbers that are multiples of 120 never re-choose their issues, so the one-pop step is
    // the drifts alone.
    CState state;
    state.AddProvince(&P());
    for (int row = 0; row < kMilChangeRows; ++row)
        for (int type = 0; type < kWorkforceTypes; ++type)
            CPop::_MilChange[row][type] = static_cast<float>((row * 5 + type * 3) % 13 - 6) / 10;
    C()._vPlurality = 0.6f;
    C()._vPoorTax = 0.1f;
    C()._vWarExhaustion = 3;
    CParty& ruler = Party(1, kLiberal, {0, 4, 7, 13, 14});
    // Culture 1 is also that of a third of the pops below, so the ruling party matches some of
    // them by culture.
    ruler._nCulture = 1;
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"a tariff, a ruling party, a player",
         [&] {
             C()._vTariff = 0.3f;
             Rule(ruler);
         }},
        {"a negative tariff, separatism, a colony, a computer",
         [&] {
             C()._vTariff = -0.2f;
             C()._bSeparatism = 1;
             state._bColony = true;
             state._vClergyCount = 3;
             gCountryControl[5] = kControlComputer;
         }},
        {"a monarchy with banned parties",
         [&] {
             C()._vTariff = 0;
             C()._nGovernment = GOVERNMENT_MONARCHY;
             C()._BannedParties.Append(CQZID(kPartyKind, 9ul));
         }},
    };
    const int issues[] = {4, 5, 0, 13, 14, -1};
    for (const auto& c : cases) {
        c.arrange();
        const CPopPolitics view(&C());
        const CPopPlace place(&P());
        std::vector<std::unique_ptr<CPop>> one;
        // The lanes of the build the processor runs, and of the baseline build.
        std::vector<std::unique_ptr<CPop>> lanes;
        std::vector<std::unique_ptr<CPop>> narrow;
        std::vector<CPop*> side;
        std::vector<CPop*> narrowSide;
        for (int i = 0; i < 37; ++i) {
            for (auto* row : {&one, &lanes, &narrow}) {
                // Slaves are freed by the step, not by the drifts.
                auto pop = std::make_unique<CPop>(i % (kWorkforceTypes - 1));
                // Both offsets are multiples of 120, so all three rows keep numbers that never
                // re-choose, and they are far larger than the 37 x 120 = 4440 a row spans.
                const int number = 120 * (i + 1) + (row == &lanes ? 120 * 840 : 0) +
                                   (row == &narrow ? 2 * 120 * 840 : 0);
                pop->CQZDynamicObject::Create(DynamicID(kPopKind, static_cast<uint32_t>(number)));
                pop->_pProvince = &P();
                // Country 5 accepts culture 1 alone, so cultures 0 and 2 give the unwelcome pops.
                pop->_nCulture = i % 3;
                pop->_nIdeology = i % 9 - 1;
                pop->_nDominantIssue = issues[i % 6];
                pop->_nSecondaryIssue = issues[(i * 5 + 1) % 6];
                pop->_vLifeNeed = 0.1f * static_cast<float>(i % 12);
                pop->_vEverydayNeed = 0.1f * static_cast<float>(i * 7 % 12);
                pop->_vLuxuryNeed = 0.1f * static_cast<float>(i * 5 % 12);
                // The values right below 10, and those just above 0 for militancy, let a drift run
                // into either limit of the scale.
                pop->_vConsciousness = i % 5 == 0 ? 9.999f : 0.37f * static_cast<float>(i % 28);
                pop->_vMilitancy = i % 4 == 0 ? 0.0001f : 0.3f * static_cast<float>(i % 34);
                row->push_back(std::move(pop));
            }
            side.push_back(lanes.back().get());
            narrowSide.push_back(narrow.back().get());
        }
        std::vector<float> drifts(side.size());
        std::vector<float> bases(side.size());
        std::vector<float> narrowDrifts(side.size());
        std::vector<float> narrowBases(side.size());
        // Filled with 7 so that a slot the call leaves untouched reads as accepted and fails for a
        // pop that is not welcome.
        std::vector<int32_t> accepted(side.size(), 7);
        std::vector<int32_t> narrowAccepted(side.size(), 7);
        CPop::Drifts(view, place, side.data(), side.size(), drifts.data(), bases.data(), true,
                     accepted.data());
        CPop::DriftsNarrow(view, place, narrowSide.data(), narrowSide.size(), narrowDrifts.data(),
                           narrowBases.data(), true, narrowAccepted.data());
        for (size_t i = 0; i < one.size(); ++i) {
            const bool welcome = C().AcceptsCulture(one[i]->_nCulture);
            EXPECT_EQ(accepted[i] != 0, welcome) << c.what << i;
            EXPECT_EQ(narrowAccepted[i] != 0, welcome) << c.what << i;
            // Asked before UpdateStats moves this pop, because the drifts above were worked out
            // from the state before the move.
            EXPECT_EQ(drifts[i], one[i]->GetMilitancyChange(view, &P())) << c.what << i;
            EXPECT_EQ(narrowDrifts[i], drifts[i]) << c.what << i;
            EXPECT_EQ(narrowBases[i], bases[i]) << c.what << i;
            one[i]->UpdateStats(view, &P());
            for (const auto* row : {&lanes, &narrow}) {
                EXPECT_EQ(one[i]->_vConsciousness, (*row)[i]->_vConsciousness) << c.what << i;
                EXPECT_EQ(one[i]->_vMilitancy, (*row)[i]->_vMilitancy) << c.what << i;
            }
        }
        // Without moving, the drifts alone.
        std::vector<float> again(side.size());
        std::vector<float> narrowAgain(side.size());
        // With false the call reports the drifts and leaves the pops where they are; the militancy
        // compared below would differ if it had moved them a second time.
        CPop::Drifts(view, place, side.data(), side.size(), again.data(), bases.data(), false);
        CPop::DriftsNarrow(view, place, narrowSide.data(), narrowSide.size(), narrowAgain.data(),
                           narrowBases.data(), false);
        for (size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(again[i], one[i]->GetMilitancyChange(view, &P())) << c.what << i;
            EXPECT_EQ(narrowAgain[i], again[i]) << c.what << i;
            EXPECT_EQ(one[i]->_vMilitancy, lanes[i]->_vMilitancy) << c.what << i;
            EXPECT_EQ(one[i]->_vMilitancy, narrow[i]->_vMilitancy) << c.what << i;
        }
    }
    P()._pState = nullptr;
}

// The province keeps a compact copy of its pops' values and a tally. Each block changes a pop
// through one of its methods and checks that the copy follows.
TEST_F(PopPolitics, TheProvincesCopyFollowsTheSetters)
{
    CPop& clergy = Pop(WF_CLERGYMEN, 240);
    CPop& clerk = Pop(WF_CLERKS, 360);
    CPop& capitalist = Pop(WF_CAPITALISTS, 480);
    capitalist.SetSize(2);
    // Finds a pop's entry by its address and returns it by value, so the result stays as it was
    // when later calls change the copy. A pop without an entry gives a record with a null pop.
    auto values = [&](const CPop& pop) {
        for (const CPopValues& v : P().GetPopValues())
            if (v.pop == &pop)
                return v;
        return CPopValues{nullptr, 0, 0, 0, 0, false};
    };
    EXPECT_EQ(P().GetPopTally().clergy, 1);
    // Of the three pops without an employer only the clerk counts as unemployed; the clergyman and
    // the capitalist do not.
    EXPECT_EQ(P().GetPopTally().unemployed, 1);
    // Capitalists are tallied by size and not by head, so one pop of size 2 gives 2, and later 5.
    EXPECT_FLOAT_EQ(P().GetPopTally().capitalists, 2);

    CBuilding factory;
    factory._nType = 20;
    factory.AddWorker(&clerk, nullptr);
    EXPECT_TRUE(values(clerk).employed);
    EXPECT_EQ(P().GetPopTally().unemployed, 0);
    capitalist.SetSize(5);
    capitalist.AddCash(10);
    EXPECT_FLOAT_EQ(values(capitalist).cash, 10);
    capitalist.AddCashLater(5);
    // The 5 added for later is checked once SyncCash has run: 10 + 5 = 15.
    capitalist.SyncCash();
    EXPECT_FLOAT_EQ(values(capitalist).cash, 15);
    EXPECT_FLOAT_EQ(P().GetPopTally().capitalists, 5);

    C()._bSlaves = false;
    CPop& slave = Pop(WF_SLAVES, 600);
    EXPECT_EQ(values(slave).workforce, WF_SLAVES);
    // In a country without slavery the daily step turns the slave into a labourer, and the type in
    // the copy has to change with it.
    slave.UpdateStats(&C(), &P());
    EXPECT_EQ(values(slave).workforce, WF_LABOURERS);

    // A pop that leaves the list leaves the copy.
    P()._Pops.Remove(&clergy);
    delete &clergy;
    EXPECT_EQ(P().GetPopValues().size(), 3u);
    EXPECT_EQ(P().GetPopTally().clergy, 0);
    factory.RemoveWorker(&clerk, nullptr);
    EXPECT_FALSE(values(clerk).employed);
}

// Checks which factory a capitalist decides on. Size and day give a seed, the seed gives an index
// counted from type 20, and unsuitable types are passed over by stepping on by the seed.
TEST_F(PopPolitics, TheDecidedBuilding)
{
    constexpr int kSteel = 1, kIron = 2, kTimber = 3;
    // Every factory takes steel, which the market has plenty of; the state of province 10 is
    // on the coast.
    for (int type = kFirstFactoryType; type <= kLastFactoryType; ++type) {
        CBuilding::_Input[type]._vGoods[kSteel] = 1;
        C()._bAllowedBuilding[type] = 1;
    }
    CBuilding::_Output[31] = kTimber;
    CGoods::_isForFactories[kTimber] = true;
    // A local market that the global pointer borrows; the pointer is cleared at the end of the
    // test.
    CWorldMarket market;
    gGlobal._pWorldMarket = &market;
    market._vSupply[kSteel] = 2;
    market._vDemand[kSteel] = 1;
    market._vPool[kSteel] = 1;
    CState state;
    state.AddProvince(&P());
    P()._bCoastal = true;
    gpTimer->_Date = CDate(0, 0, 0);

    // Without identity, on day 0, a size of 0.115 seeds 11: the clipper shipyard (31) first,
    // then (11 + 11) mod 29 = 22, the regular clothes factory (42).
    const struct {
        const char* what;
        float size;
        std::function<void()> arrange;
        int decided;
    } cases[] = {
        {"seed 0 gives index 1", 0, [] {}, 21},
        {"a clipper yard becomes a steamer yard", 0.115f, [] {}, 32},
        {"unless steamers are not allowed", 0.115f, [&] { C()._bAllowedBuilding[32] = 0; }, 31},
        {"a type not allowed is passed over", 0.115f, [&] { C()._bAllowedBuilding[31] = 0; }, 42},
        {"a shipyard needs the coast", 0.115f, [&] { P()._bCoastal = false; }, 42},
        {"an input the market lacks", 0.115f,
         [&] {
             CBuilding::_Input[31]._vGoods[kIron] = 1;
             C()._bAllowedBuilding[32] = 0;
         },
         42},
        {"an input the owner makes enough of", 0.115f,
         [&] {
             CBuilding::_Input[31]._vGoods[kIron] = 1;
             C()._vProducedToday[kIron] = 2;
             C()._bAllowedBuilding[32] = 0;
         },
         31},
        {"no inputs at all", 0.115f, [&] { CBuilding::_Input[31].Clear(); }, 42},
        {"owned already, its output not short", 0.115f, [&] { C()._nIdleBuildings[31] = 1; }, 42},
        {"owned already, its output short", 0.115f,
         [&] {
             C()._nBuildingSize[31] = 1;
             C()._vBuildingDemand[kTimber] = 1;
         },
         32},
    };
    for (const auto& c : cases) {
        c.arrange();
        auto* pop = new CPop(WF_CAPITALISTS);
        pop->SetSize(c.size);
        P().AddPop(pop);
        EXPECT_EQ(pop->CalculateDeciderdBuilding(&C()), c.decided) << c.what;
        // The decision is both returned and kept on the pop, and the two have to agree.
        EXPECT_EQ(pop->_nDecidedBuilding, c.decided) << c.what;
        // Back to the common ground.
        CBuilding::_Input[31].Clear();
        CBuilding::_Input[31]._vGoods[kSteel] = 1;
        C()._bAllowedBuilding[31] = C()._bAllowedBuilding[32] = 1;
        C()._vProducedToday[kIron] = 0;
        C()._nIdleBuildings[31] = C()._nBuildingSize[31] = 0;
        C()._vBuildingDemand[kTimber] = 0;
        P()._bCoastal = true;
    }
    // No province or no state: nothing is decided.
    CPop loose(WF_CAPITALISTS);
    EXPECT_EQ(loose.CalculateDeciderdBuilding(&C()), 0);
    P()._pState = nullptr;
    gGlobal._pWorldMarket = nullptr;
}

} // namespace
