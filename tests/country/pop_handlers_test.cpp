/*
 * Sends population events to a country through its Update method and checks what they do to the
 * pops in its provinces. The fixture builds a small world, with one registered country, a table of
 * provinces, and states and buildings made on demand, and the tests fill it through short helpers.
 * Most events go through Send, which packs a selector, a target and two float values whose meaning
 * depends on the event code. Events for a single pop are built in place and find it by its ID.
 * Expected values are read straight from the pops, the country or the building, so a test must set
 * the fields it compares beforehand.
 */
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/reset.h"
#include "events/event_classes.h"
#include "script/lexer.h"
#include "script/token.h"
#include "support/province_records.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The case tables keep event codes as plain ints; the cast happens here, in one place, just before
// the event is built.
constexpr CQZEvtType Code(int code)
{
    return static_cast<CQZEvtType>(code);
}

CQZID CountryID(int number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// Looks a script word up in the lexer, so it depends on the InitTokens call in SetUp. Token names
// therefore can't be resolved in static tables built before the fixture runs.
CQZTokenType Token(const char* word)
{
    return CLexer::GetTokenType(word);
}

// The provinces and the country hold raw pointers into one another, so the fixture owns the
// country, states and buildings and takes them apart in a fixed order.
class PopHandlers : public ::testing::Test {
protected:
    // ResetGame comes first so that nothing left by an earlier test survives, and the tokens and
    // provinces stand ready before the country is made. The culture and religion set at the end
    // define what the majority selectors mean: British and Protestant.
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        country_ = std::make_unique<CQZCountry>(kNumber);
        // The global slot borrows the pointer and country_ keeps ownership, so TearDown has to
        // empty the slot before the country is destroyed.
        CQZCountry::_pCountry[kNumber] = country_.get();
        country_->_pCulture->Add(CQZCulture::Which("british"));
        country_->_nReligion = CQZReligion::FindType("protestant");
    }
    void TearDown() override
    {
        CQZCountry::_pCountry[kNumber] = nullptr;
        // Provinces are cleaned while the states, buildings and country still exist, because pops
        // and provinces may still point at them. The loop begins at 1, so entry 0 is left out.
        for (int number = 1; number < kProvinceCount; ++number)
            Province(number).Cleanup();
        states_.clear();
        buildings_.clear();
        country_.reset();
        records_.reset();
        ResetGame();
    }

    static constexpr int kNumber = 5;
    CQZCountry& C() { return *country_; }
    CProvince& Province(int number) { return (*records_)[number]; }
    // Ownership is recorded on both sides, in the province and in the country's list. Setting just
    // one would leave a province that names its owner but is missing when the country walks its
    // provinces.
    void Own(int province)
    {
        Province(province).SetOwner(kNumber);
        Province(province).InitController(kNumber);
        C()._OwnedProvinces.Append(province);
    }
    // Links both ways: the state lists the province and the province points back to the state. The
    // states sit behind unique_ptr, so a returned reference stays valid when the vector grows.
    CState& State(std::initializer_list<int> provinces)
    {
        states_.push_back(std::make_unique<CState>());
        for (int number : provinces) {
            states_.back()->Append(&Province(number));
            Province(number)._pState = states_.back().get();
        }
        return *states_.back();
    }
    // The pop is handed to the province as a raw pointer and the tests never delete it. It takes
    // the country's religion and, by default, British culture, so it belongs to both majorities
    // unless a test changes it.
    CPop& Pop(int province, int type, float size = 1, const char* culture = "british")
    {
        auto* pop = new CPop(type);
        pop->Create();
        pop->SetSize(size);
        pop->SetCulture(CQZCulture::Which(culture));
        pop->_nReligion = C()._nReligion;
        Province(province).AddPop(pop);
        return *pop;
    }
    CBuilding& Building(int type)
    {
        buildings_.push_back(std::make_unique<CBuilding>());
        buildings_.back()->_nType = type;
        return *buildings_.back();
    }
    // A selection event of the code: selector, target, third and fourth value, province.
    CQZReturnType Send(int code, CQZTokenType selector, CQZTokenType target, float third,
                       float fourth, int province = 0, int percent = -1)
    {
        CQZPopComplexEvent event(Code(code), CountryID(kNumber), selector, target, third, fourth,
                                 province, percent);
        return C().Update(&event);
    }
    // Copies the pointers in list order, so a test can index pops by position and is not walking
    // the list while an event changes it.
    std::vector<CPop*> Pops(int province)
    {
        std::vector<CPop*> pops;
        for (CPop* pop : Province(province)._Pops)
            pops.push_back(pop);
        return pops;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> country_;
    std::vector<std::unique_ptr<CState>> states_;
    std::vector<std::unique_ptr<CBuilding>> buildings_;
};

// The amount travels in the fourth value and is added, then clamped: 347 and 348 keep militancy
// and consciousness within 0 to 10, and 349 keeps cash within 0 to 99999. For example 9.5 + 2
// gives 11.5 and ends at 10, while 5 - 20 ends at 0.
TEST_F(PopHandlers, MilitancyConsciousnessAndCashStayWithinTheirBounds)
{
    Own(10);
    CPop& pop = Pop(10, WF_FARMERS);
    const CQZTokenType farmers = Token("farmers");
    struct Case {
        int code;
        float before;
        float amount;
        float after;
    };
    const Case cases[] = {{347, 9.5f, 2, 10}, {347, 0.5f, -2, 0},  {347, 3, 1.5f, 4.5f},
                          {348, 9.5f, 2, 10}, {348, 0.5f, -2, 0},  {349, 99990, 20, 99999},
                          {349, 5, -20, 0},   {349, 5, 2.5f, 7.5f}};
    for (const Case& c : cases) {
        if (c.code == 347)
            pop._vMilitancy = c.before;
        else if (c.code == 348)
            pop._vConsciousness = c.before;
        else
            pop.SetCash(c.before);
        EXPECT_EQ(Send(c.code, farmers, TOK_NONE, 0, c.amount), kHandled);
        // Reads back the field that belongs to the code, using the same three-way choice as the
        // setup above; a new code in the table needs both places extended.
        const float value = c.code == 347   ? pop._vMilitancy
                            : c.code == 348 ? pop._vConsciousness
                                            : pop._vCash;
        EXPECT_FLOAT_EQ(value, c.after) << c.code << " " << c.before << " " << c.amount;
    }
}

// The count of pops runs on from one province to the next. With five pops in province 10, a step
// of 3 reaches place 6, the first pop of province 11; a count that began again there would reach
// place 8 instead.
TEST_F(PopHandlers, APercentageChangesEveryStepthPopAcrossTheProvinces)
{
    Own(10);
    Own(11);
    for (int i = 0; i < 5; ++i)
        Pop(10, WF_FARMERS);
    for (int i = 0; i < 7; ++i)
        Pop(11, WF_CLERKS);
    struct Case {
        float percent;
        std::vector<int> changed; // places among all the country's pops, from 1
    };
    // 30 percent steps by 3, since 100 / 30 is cut to a whole number. 25 percent steps by 4 yet
    // starts at place 3, so the first pick is not simply the step. Above 100 percent each pop is
    // hit, and at zero or below none is.
    const Case cases[] = {{30, {3, 6, 9, 12}},
                          {25, {3, 7, 11}},
                          {50, {2, 4, 6, 8, 10, 12}},
                          {150, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          {0, {}},
                          {-20, {}}};
    for (const Case& c : cases) {
        std::vector<CPop*> all = Pops(10);
        for (CPop* pop : Pops(11))
            all.push_back(pop);
        // A word that names no selector falls back to the percentage as well.
        for (CQZTokenType selector : {CQZTokenType{TOK_NUMBER}, Token("province")}) {
            // Militancy goes back to zero for each selector, otherwise the marks of the previous
            // round would add up.
            for (CPop* pop : all)
                pop->_vMilitancy = 0;
            Send(347, selector, TOK_NONE, c.percent, 1);
            std::vector<int> changed;
            // Comparing with exactly 1 also catches a pop that was changed twice, since it would
            // hold 2 and drop out of the list.
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i]->_vMilitancy == 1)
                    changed.push_back(static_cast<int>(i) + 1);
            EXPECT_EQ(changed, c.changed) << c.percent << " " << selector;
        }
    }
}

// The event's province stands for its whole state: an event at 10 also reaches province 11. Where
// no state can be found, the selection widens to the country.
TEST_F(PopHandlers, SelectorsPickTheirPopsWithinTheEventsState)
{
    Own(10);
    Own(11);
    Own(12);
    State({10, 11});
    CPop& british = Pop(10, WF_FARMERS);
    CPop& french = Pop(11, WF_CLERKS, 1, "french");
    CPop& catholic = Pop(11, WF_SOLDIERS);
    catholic._nReligion = CQZReligion::FindType("catholic");
    catholic._nIdeology = ID_LIBERAL;
    british._nIdeology = ID_CONSERVATIVE;
    french._nIdeology = ID_CONSERVATIVE;
    CPop& elsewhere = Pop(12, WF_FARMERS); // in no state: only a country-wide event reaches it
    elsewhere._nIdeology = ID_CONSERVATIVE;
    struct Case {
        CQZTokenType selector;
        float third;
        int province;
        std::vector<CPop*> changed;
    };
    // Province 12 has no state and 99999 is no province, so both act like 0 and reach the pop in
    // province 12 too. With TOK_STRING the third value carries a culture number, whose fraction is
    // dropped, so the added 0.7 still means French; NaN matches nobody.
    const Case cases[] = {
        {Token("farmers"), 0, 10, {&british}},
        {Token("farmers"), 0, 0, {&british, &elsewhere}},
        {Token("farmers"), 0, 12, {&british, &elsewhere}},
        {Token("farmers"), 0, 99999, {&british, &elsewhere}},
        {Token("catholic"), 0, 11, {&catholic}},
        {Token("liberal"), 0, 11, {&catholic}},
        {Token("conservative"), 0, 10, {&british, &french}},
        {Token("cultural_majority"), 0, 10, {&british, &catholic}},
        {Token("cultural_minority"), 0, 10, {&french}},
        {Token("religious_majority"), 0, 10, {&british, &french}},
        {Token("religious_minority"), 0, 10, {&catholic}},
        {TOK_STRING, static_cast<float>(CQZCulture::Which("french")) + 0.7f, 10, {&french}},
        {TOK_STRING, std::numeric_limits<float>::quiet_NaN(), 10, {}},
    };
    // The result is gathered in this order and compared as a vector, so the expected lists in the
    // table must follow it as well.
    const std::vector<CPop*> all = {&british, &french, &catholic, &elsewhere};
    for (const Case& c : cases) {
        for (CPop* pop : all)
            pop->_vConsciousness = 0;
        Send(348, c.selector, TOK_NONE, c.third, 2, c.province);
        std::vector<CPop*> changed;
        for (CPop* pop : all)
            if (pop->_vConsciousness == 2)
                changed.push_back(pop);
        EXPECT_EQ(changed, c.changed) << c.selector << " " << c.province;
    }
}

// Code 350 sets the ideology and 357 the issue, both taken from the target token. Each also writes
// 5400 into the matching reset field.
TEST_F(PopHandlers, IdeologiesAndIssuesFreezeWhatTheEventSets)
{
    Own(10);
    CPop& pop = Pop(10, WF_FARMERS);
    pop._nIdeology = ID_CONSERVATIVE;
    Send(350, Token("farmers"), Token("liberal"), 0, 0);
    EXPECT_EQ(pop._nIdeology, ID_LIBERAL);
    EXPECT_EQ(pop._nIdeologyReset, 5400);

    struct Case {
        const char* issue;
        int dominant;
        int secondary;
    };
    // From protectionism and jingoism: another category pushes the old issue second.
    const Case cases[] = {{"free_trade", TP_FREE_TRADE, WP_JINGOISM},
                          {"pacifism", WP_PACIFISM, TP_PROTECTIONISM},
                          {"laissez_faire", EP_LAISSEZ_FAIRE, TP_PROTECTIONISM}};
    for (const Case& c : cases) {
        // Each event rewrites both issues, so every case starts from the same pair. The zeroed
        // reset field shows that this event wrote 5400 and not the one before.
        pop._nDominantIssue = TP_PROTECTIONISM;
        pop._nSecondaryIssue = WP_JINGOISM;
        pop._nIssueReset = 0;
        Send(357, Token("farmers"), Token(c.issue), 0, 0);
        EXPECT_EQ(pop._nDominantIssue, c.dominant) << c.issue;
        EXPECT_EQ(pop._nSecondaryIssue, c.secondary) << c.issue;
        EXPECT_EQ(pop._nIssueReset, 5400);
    }
}

// Each row has a valid selector, so the farmer would be picked, and one bad target, amount or
// province. The event must then leave the pop and the province's list as they were.
TEST_F(PopHandlers, NamesOfNothingAndBadValuesChangeNothing)
{
    Own(10);
    CPop& pop = Pop(10, WF_FARMERS);
    // The starting values are not zero, so a handler that clears a field on bad input is noticed
    // as well.
    pop._nIdeology = ID_CONSERVATIVE;
    pop._nDominantIssue = TP_PROTECTIONISM;
    pop._nSecondaryIssue = WP_JINGOISM;
    pop._vMilitancy = 2;
    pop._vConsciousness = 2;
    pop.SetCash(50);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int code;
        CQZTokenType target;
        float fourth;
        int province;
    };
    // 1e30 is finite, so a test for NaN and infinity alone does not stop it; split into pops of at
    // most 1 it would ask for about 1e30 of them.
    const Case cases[] = {
        {350, Token("farmers"), 0, 0}, // an ideology that is none
        {350, TOK_NUMBER, 0, 0},
        {350, 99999, 0, 0},
        {357, Token("farmers"), 0, 0}, // a policy that is none
        {357, TOK_STRING, 0, 0},
        {357, -3, 0, 0},
        {347, TOK_NONE, nan, 0},
        {348, TOK_NONE, inf, 0},
        {349, TOK_NONE, nan, 0},
        {386, TOK_NONE, 1, 0}, // a province that is none, or none at all
        {386, TOK_NONE, 1, -4},
        {386, TOK_NONE, 1, 99999},
        {386, TOK_NONE, nan, 10},
        {386, TOK_NONE, inf, 10},
        {386, TOK_NONE, 1e30f, 10},
    };
    for (const Case& c : cases) {
        // The pop is not restored between rows, so one wrong change also fails the rows after it.
        // The first failing code in the output is the one to look at.
        Send(c.code, Token("farmers"), c.target, 100, c.fourth, c.province);
        EXPECT_EQ(pop._nIdeology, ID_CONSERVATIVE) << c.code;
        EXPECT_EQ(pop._nIdeologyReset, 0) << c.code;
        EXPECT_EQ(pop._nDominantIssue, TP_PROTECTIONISM) << c.code;
        EXPECT_EQ(pop._nSecondaryIssue, WP_JINGOISM) << c.code;
        EXPECT_EQ(pop._nIssueReset, 0) << c.code;
        EXPECT_EQ(pop._vMilitancy, 2) << c.code;
        EXPECT_EQ(pop._vConsciousness, 2) << c.code;
        EXPECT_EQ(pop._vCash, 50) << c.code;
        EXPECT_EQ(Province(10)._Pops.GetSize(), 1) << c.code;
    }
}

// For code 386 the fourth value is a size to add or take away in the event's province. Removal
// works in whole pops: -1.5 takes the first farmer for 1 and the second for the remaining 0.5, and
// the clerk between them stays.
TEST_F(PopHandlers, AddingPopulationRemovesWholePopsOrAddsPopsOfAtMostOne)
{
    Own(10);
    CPop& farmer = Pop(10, WF_FARMERS, 1);
    Pop(10, WF_CLERKS, 0.4f);
    CPop& second = Pop(10, WF_FARMERS, 1);
    CBuilding& farm = Building(11);
    // One farmer has a job, so the test can see that removal also strikes the pop from its
    // employer's list.
    farm.AddWorker(&second, nullptr);
    Send(386, Token("farmers"), TOK_NONE, 0, -1.5f, 10);
    ASSERT_EQ(Province(10)._Pops.GetSize(), 1);
    EXPECT_EQ(Pops(10)[0]->_nWorkforce, WF_CLERKS);
    // Asks the farm, not the pops: both farmers have left the province, so their references should
    // no longer be read.
    EXPECT_EQ(farm.GetNumberOfWorkers(), 0);
    (void)farmer;

    Send(386, Token("soldiers"), TOK_NONE, 0, 2.5f, 10);
    std::vector<CPop*> pops = Pops(10);
    // Stops the test here on a wrong count, because the loop below indexes places 1 to 3.
    ASSERT_EQ(pops.size(), 4u);
    // 2.5 is cut into pops of 1 and 1 with the rest of 0.5 last.
    const float sizes[] = {1, 1, 0.5f};
    for (int i = 0; i < 3; ++i) {
        // Place 0 is the clerk that was there before; added pops go to the tail of the list.
        const CPop& made = *pops[static_cast<size_t>(i) + 1];
        EXPECT_EQ(made._nWorkforce, WF_SOLDIERS);
        EXPECT_FLOAT_EQ(made._vSize, sizes[i]);
        // New pops begin with militancy and consciousness at 1, not 0, and take the country's
        // primary culture and religion.
        EXPECT_EQ(made._vMilitancy, 1);
        EXPECT_EQ(made._vConsciousness, 1);
        EXPECT_EQ(made._nCulture, C().GetPrimaryCulture());
        EXPECT_EQ(made._nReligion, C()._nReligion);
        EXPECT_NE(made.GetID(), NOID);
    }
    // A culture by number, a type that names none: farmers of that culture.
    const int french = CQZCulture::Which("french");
    Send(386, TOK_STRING, TOK_NONE, static_cast<float>(french), 0.3f, 10);
    const CPop& made = *Pops(10).back();
    EXPECT_EQ(made._nWorkforce, WF_FARMERS);
    EXPECT_EQ(made._nCulture, french);
    EXPECT_FLOAT_EQ(made._vSize, 0.3f);
}

// Turning soldiers into officers takes their manpower from the country and credits the same amount
// to leadership. The second half covers militancy, which rises by 1 for some conversions only.
TEST_F(PopHandlers, ConvertingAPopMovesManpowerAndLeadershipAndAngersTheDemoted)
{
    Own(10);
    CPop& soldiers = Pop(10, WF_SOLDIERS, 0.6f);
    C()._vManpower = 500;
    C()._vLeadership = 0;
    // Asked for before the event, so the expected change does not depend on anything the
    // conversion alters.
    const float moved = C().GetSizeForManPower(0.6f);
    CQZConvertSpecificPopEvent officers(CQZEVT_CONVERT_SPECIFIC_POP, CountryID(kNumber),
                                        soldiers.GetID(), NOID, WF_OFFICERS, 1);
    C().Update(&officers);
    EXPECT_EQ(soldiers._nWorkforce, WF_OFFICERS);
    EXPECT_FLOAT_EQ(C()._vManpower, 500 - moved);
    EXPECT_FLOAT_EQ(C()._vLeadership, moved);
    EXPECT_TRUE(Province(10)._bPopsNeedMerging);

    struct Case {
        int from;
        int to;
        float militancy;
    };
    // Each pop starts at 3. Aristocrats made labourers and clergymen made craftsmen go to 4;
    // farmers made labourers and capitalists made clerks stay at 3.
    const Case cases[] = {{WF_ARISTOCRATS, WF_LABOURERS, 4},
                          {WF_CLERGYMEN, WF_CRAFTSMEN, 4},
                          {WF_FARMERS, WF_LABOURERS, 3},
                          {WF_CAPITALISTS, WF_CLERKS, 3}};
    for (const Case& c : cases) {
        CPop& pop = Pop(10, c.from);
        pop._vMilitancy = 3;
        CQZConvertSpecificPopEvent event(CQZEVT_CONVERT_SPECIFIC_POP, CountryID(kNumber),
                                         pop.GetID(), NOID, static_cast<QZWorkforceType>(c.to), 1);
        C().Update(&event);
        EXPECT_EQ(pop._nWorkforce, c.to);
        EXPECT_FLOAT_EQ(pop._vMilitancy, c.militancy) << c.from << " " << c.to;
    }
}

TEST_F(PopHandlers, AConvertedWorkerIsHiredAgainOnlyWhereItMayWork)
{
    Own(10);
    CBuilding& farm = Building(11);
    CPop& first = Pop(10, WF_FARMERS);
    CPop& second = Pop(10, WF_FARMERS);
    // If the farm refused farmers to begin with, losing the job later would prove nothing.
    ASSERT_TRUE(farm.CanHaveWorker(&first));
    farm.AddWorker(&first, nullptr);
    farm.AddWorker(&second, nullptr);
    CQZConvertSpecificPopEvent clerks(CQZEVT_CONVERT_SPECIFIC_POP, CountryID(kNumber),
                                      first.GetID(), NOID, WF_CLERKS, 1);
    C().Update(&clerks);
    // The conversion takes the pop out of the farm on both sides, its employer pointer and the
    // worker count, and leaves the second farmer's job alone.
    EXPECT_EQ(first._pEmployer, nullptr);
    EXPECT_EQ(farm.GetNumberOfWorkers(), 1);
    EXPECT_EQ(second._pEmployer, &farm);
}

TEST_F(PopHandlers, OnlyTheCountrysOwnPopsConvertOrSplit)
{
    Own(10);
    // Province 20 is given to country 9 and never enters this country's list, yet the pop's ID is
    // valid. The refusal therefore has to come from ownership and not from a failed lookup.
    CPop& foreign = Pop(20, WF_SOLDIERS);
    Province(20).SetOwner(9);
    CQZConvertSpecificPopEvent convert(CQZEVT_CONVERT_SPECIFIC_POP, CountryID(kNumber),
                                       foreign.GetID(), NOID, WF_OFFICERS, 1);
    C().Update(&convert);
    EXPECT_EQ(foreign._nWorkforce, WF_SOLDIERS);
    CQZSplitPopEvent split(CQZEVT_SPLIT_POP, CountryID(kNumber), foreign.GetID(), NOID);
    C().Update(&split);
    EXPECT_EQ(Province(20)._Pops.GetSize(), 1);

    CPop& own = Pop(10, WF_SOLDIERS);
    // Now the pop is the country's own and the type is the bad part: 10 names no workforce, and
    // the pop must keep its old one.
    CQZConvertSpecificPopEvent none(CQZEVT_CONVERT_SPECIFIC_POP, CountryID(kNumber), own.GetID(),
                                    NOID, static_cast<QZWorkforceType>(10), 1);
    C().Update(&none);
    EXPECT_EQ(own._nWorkforce, WF_SOLDIERS);
    // An ID that belongs to no pop still counts as handled, so callers can't tell from the return
    // value whether a split took place.
    CQZSplitPopEvent gone(CQZEVT_SPLIT_POP, CountryID(kNumber), CQZID(kPopKind, 999999), NOID);
    EXPECT_EQ(C().Update(&gone), kHandled);
    EXPECT_EQ(Province(10)._Pops.GetSize(), 1);
}

// From 0.8 a quarter, 0.2, goes to the new pop and 0.6 stays. Type, culture, ideology, militancy
// and consciousness are copied unchanged, not shared out.
TEST_F(PopHandlers, ASplitPopGivesAQuarterToANewPopAtTheHead)
{
    Own(10);
    Pop(10, WF_CLERKS);
    CPop& pop = Pop(10, WF_FARMERS, 0.8f, "french");
    pop._vMilitancy = 3;
    pop._vConsciousness = 4;
    pop._nIdeology = ID_LIBERAL;
    // Raised beforehand so that the split can be seen to lower it. Left up, it would call for
    // merging two pops that have just been made alike.
    Province(10)._bPopsNeedMerging = true;
    CQZSplitPopEvent split(CQZEVT_SPLIT_POP, CountryID(kNumber), pop.GetID(), NOID);
    C().Update(&split);
    std::vector<CPop*> pops = Pops(10);
    ASSERT_EQ(pops.size(), 3u);
    // The new part stands at the head, unlike pops added by code 386, which go to the tail; the
    // clerk and the old farmer move to places 1 and 2.
    const CPop& part = *pops[0];
    EXPECT_EQ(part._nWorkforce, WF_FARMERS);
    EXPECT_EQ(part._nCulture, pop._nCulture);
    EXPECT_EQ(part._nIdeology, ID_LIBERAL);
    EXPECT_FLOAT_EQ(part._vSize, 0.2f);
    EXPECT_FLOAT_EQ(part._vMilitancy, 3);
    EXPECT_FLOAT_EQ(part._vConsciousness, 4);
    EXPECT_FLOAT_EQ(pop._vSize, 0.6f);
    EXPECT_FALSE(Province(10)._bPopsNeedMerging);
}

TEST_F(PopHandlers, ConvertingPopTypesPicksEveryStepthOfTheSelected)
{
    Own(10);
    CBuilding& farm = Building(11);
    std::vector<CPop*> farmers;
    // Clerks alternate with farmers to show what the step counts. Here it counts only the selected
    // pops, so 50 percent means every second farmer and not every second pop.
    for (int i = 0; i < 4; ++i) {
        Pop(10, WF_CLERKS);
        farmers.push_back(&Pop(10, WF_FARMERS));
        farm.AddWorker(farmers.back(), nullptr);
    }
    // Half of the selected: the 2nd and 4th farmer become labourers and leave the farm.
    Send(332, Token("farmers"), Token("labourers"), 0, 0, 0, 50);
    EXPECT_EQ(farmers[0]->_nWorkforce, WF_FARMERS);
    EXPECT_EQ(farmers[1]->_nWorkforce, WF_LABOURERS);
    EXPECT_EQ(farmers[3]->_nWorkforce, WF_LABOURERS);
    EXPECT_EQ(farmers[1]->_pEmployer, nullptr);
    EXPECT_EQ(farmers[0]->_pEmployer, &farm);
    EXPECT_EQ(farm.GetNumberOfWorkers(), 2);

    // No percentage: every selected pop; the target a religion, or the state's religion.
    Send(332, Token("farmers"), Token("catholic"), 0, 0, 0, 0);
    EXPECT_EQ(farmers[0]->_nReligion, CQZReligion::FindType("catholic"));
    EXPECT_EQ(farmers[2]->_nReligion, CQZReligion::FindType("catholic"));
    // This one became a labourer above, so the farmers selector passes it by and it keeps the
    // state religion.
    EXPECT_EQ(farmers[1]->_nReligion, C()._nReligion);
    Send(332, Token("catholic"), Token("religious_majority"), 0, 0, 0, -1);
    EXPECT_EQ(farmers[0]->_nReligion, C()._nReligion);

    // A culture by number for the targets; the integer selector or an unknown one: nothing.
    const int french = CQZCulture::Which("french");
    Send(332, Token("labourers"), TOK_STRING, 0, static_cast<float>(french), 0, -1);
    // For a target the culture number travels in the fourth value, while a selector reads it from
    // the third.
    EXPECT_EQ(farmers[1]->_nCulture, french);
    EXPECT_EQ(farmers[0]->_nCulture, C().GetPrimaryCulture());
    // The change events fall back to a percentage for these selectors, but code 332 does not: even
    // with 100 in the third value, no pop is converted.
    for (CQZTokenType selector : {CQZTokenType{TOK_NUMBER}, Token("province")}) {
        for (CPop* pop : Pops(10))
            pop->_nIdeology = ID_CONSERVATIVE;
        Send(332, selector, Token("liberal"), 100, 0, 0, -1);
        for (CPop* pop : Pops(10))
            EXPECT_EQ(pop->_nIdeology, ID_CONSERVATIVE) << selector;
    }
}

} // namespace
