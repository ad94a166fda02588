/*
 * Checks the conditions that scripts put on events: a text is parsed into a tree of triggers under
 * a CAndTrigger, and Evaluate answers yes or no for one country. Holds does both steps and Expect
 * repeats them over a table, so most tests set up a small world and then list texts with their
 * answers. That world is global, made of country and province records, control marks, the flag
 * table and the view; the fixture swaps its own parts in before a test and puts the old ones back
 * after it. Failed conditions also speak to the view, which the last test reads.
 */
#include "history/trigger.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "history/flags.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "support/province_world.h"
#include "world/ideology.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kUs = 1;
constexpr int kThem = 2;
constexpr int kThird = 3;
// The number has a tag that scripts can name, but no country is made for it. What a trigger
// answers then differs from one kind to another.
constexpr int kGone = 4;
constexpr int kCapital = 20;

std::string Tag(int number)
{
    return CCountryDB::IDToTag(number);
}

// Keeps the console's feedback lines.
class CFeedbackView : public CGameView {
public:
    void EventFeedBack(const char* text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// Countries 1 to 3 on plains provinces, 4 missing; the first owns its capital in Europe.
class TriggerTest : public test_support::ProvinceWorldTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the countries and provinces used below belong to its world.
        ProvinceWorldTest::SetUp();
        CLexer::InitTokens();
        // Control marks live in a global array, so they are copied here and written back in
        // TearDown; a test may change them freely.
        std::copy(std::begin(gCountryControl), std::end(gCountryControl), control_);
        std::fill(std::begin(gCountryControl), std::end(gCountryControl), kControlComputer);
        flags_ = gGlobal._pFlags;
        // A new table for each test, because asking about a flag can add it. The old pointer is
        // kept and put back later.
        gGlobal._pFlags = new CFlags;
        for (int number : {kUs, kThem, kThird})
            C(number);
        Own(kUs, kCapital);
        C(kUs)._nCapital = kCapital;
        // The colonialnation test depends on this: moving the capital to continent 3 turns its
        // answer to no.
        P(kCapital)._nContinent = 2;
        SetGameView(&view_);
    }
    void TearDown() override
    {
        // The view is a member of the fixture and dies with it, so the global must stop pointing
        // at it.
        SetGameView(nullptr);
        states_.clear();
        delete gGlobal._pFlags;
        gGlobal._pFlags = flags_;
        std::copy(std::begin(control_), std::end(control_), gCountryControl);
        ProvinceWorldTest::TearDown();
    }

    // Ownership is kept on both sides, in the province's record and in the country's lists. A
    // trigger may read either, so a test that set only one would build a world that contradicts
    // itself.
    void Own(int country, int province)
    {
        P(province).SetOwner(country);
        P(province).InitController(country);
        C(country)._OwnedProvinces.Append(province);
        C(country)._ControlledProvinces.Append(province);
    }
    // The province takes the pop as a pointer, and the reference returned lets the caller set
    // culture or ideology after it was added.
    CPop& Pop(int province, float size)
    {
        auto* pop = new CPop(WF_FARMERS);
        pop->_vSize = size;
        P(province).AddPop(pop);
        return *pop;
    }
    void Army(int province, int owner, int divisions)
    {
        auto unit = std::make_unique<CQZLandUnit>();
        unit->_nOwner = owner;
        for (int i = 0; i < divisions; ++i) {
            auto* division = new CLandDivision;
            // Each division points back to its unit, and through the unit to the owner.
            division->_pUnit = unit.get();
            unit->_Divisions.Append(division);
        }
        unit->SetInProvince(province);
        // Moving the pointer does not move the unit, so the addresses held by its divisions stay
        // good.
        units_.push_back(std::move(unit));
    }
    CState& Colony(int province)
    {
        // The states are allocated one by one, so the province's pointer stays good when the
        // vector grows.
        states_.push_back(std::make_unique<CState>());
        CState& state = *states_.back();
        state._bColony = true;
        P(province)._pState = &state;
        return state;
    }

    // The tree of a trigger block's body (its opening brace taken), or the fatal error.
    std::unique_ptr<CAndTrigger> Read(const std::string& body, std::string* error = nullptr)
    {
        auto root = std::make_unique<CAndTrigger>();
        // The number is handed down to the children as they are read. The random trigger needs it
        // to find the chance modifier of its event.
        root->_nEventID = 7001;
        // While this object lives, a fatal error arrives as an exception, and Read turns it into a
        // null tree plus the message.
        script_test::CatchFatal fatal;
        CQZParser parser;
        parser.lexer = new CLexer("trigger.txt", body.data(), body.size());
        try {
            root->ParseFields(parser);
        } catch (const script_test::Fatal& caught) {
            if (error != nullptr)
                *error = caught.message;
            return nullptr;
        }
        return root;
    }
    bool Holds(const std::string& body, int country = kUs)
    {
        // Bodies in the tables leave out their last brace, which is added here. Read itself adds
        // nothing, so a test of a missing brace calls it directly.
        std::unique_ptr<CAndTrigger> root = Read(body + " }");
        EXPECT_NE(root, nullptr) << body;
        // A text that fails to parse is reported above and then counts as false, without touching
        // the null tree.
        return root != nullptr && root->Evaluate(CQZCountry::_pCountry[country]);
    }

    struct Case {
        std::string body;
        bool expected;
    };
    void Expect(std::initializer_list<Case> cases, int country = kUs)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Holds(c.body, country), c.expected) << c.body;
    }

    CFeedbackView view_;
    std::vector<std::unique_ptr<CState>> states_;
    int32_t control_[kCountryCount] = {};
    CFlags* flags_ = nullptr;
};

TEST_F(TriggerTest, TheKeywordTableNamesEveryClassOnce)
{
    // The classes in the order of their keyword numbers.
    const char* const classes[] = {
        "CWarExhaustionTrigger",
        "CPluralityTrigger",
        "CPOPMilitancyTrigger",
        "CPopMajorityTrigger",
        "CStrongerArmyTrigger",
        "CStrongerNavyTrigger",
        "CMinoritiesTrigger",
        "CWonWarTrigger",
        "CConstitutionTrigger",
        "CClaimBuildingsTrigger",
        "CIsGPTrigger",
        "CPendingRevolutionTrigger",
        "CReformTrigger",
        "CRevanchismTrigger",
        "CHiTaxLoTrigger",
        "CPeaceTreatyTrigger",
        "COccupiedTrigger",
        "CDesperationTrigger",
        "CSlaveryTrigger",
        "CExecutiveDesignationTrigger",
        "CPartySystemTrigger",
        "CNationalValueTrigger",
        "CCampaignTrigger",
        "CPoliceBudgetTrigger",
        "CRulingPartyTrigger",
        "CDominionTrigger",
        "CSatelliteTrigger",
        "CIsSatelliteTrigger",
        "CIsDominionTrigger",
        "CStateReligionTrigger",
        "CCoreTrigger",
        "CYearTrigger",
        "CControlTrigger",
        "CMajorTrigger",
        "CCapitalTrigger",
        "CLeaderExistTrigger",
        "CPrestigeTrigger",
        "CGreaterPrestigeTrigger",
        "CRelationTrigger",
        "CWarTrigger",
        "CAtWarTrigger",
        "CAlliedTrigger",
        "CColonialTrigger",
        "COwnedTrigger",
        "CContinentTrigger",
        "CCountryExistTrigger",
        "CManpowerTrigger",
        "CMilitaryTrigger",
        "CEventOccurredTrigger",
        "CAITrigger",
        "CCivilizedTrigger",
        "CUncolonizedTrigger",
        "CStateCultureTrigger",
        "CPolicyTrigger",
        "CBadBoyTrigger",
        "CTechKnownTrigger",
        "CIndustryTrigger",
        "CLocalFlagTrigger",
        "CFlagTrigger",
        "CAndTrigger",
        "COrTrigger",
        "CNotTrigger",
        "CGreatWarTrigger",
        "CLiteracyTrigger",
        "CRandomChanceTrigger",
        "CInventionKnownTrigger",
        "CGovernmentTrigger",
        "CLeaderLoyaltyTrigger",
        "CGarrisonTrigger",
    };
    ASSERT_EQ(std::size(classes), 69u);
    ASSERT_EQ(kTriggerKeywordCount, 69);
    std::set<int> numbers;
    std::set<std::string> texts;
    int previous = 0;
    for (int i = 0; i < kTriggerKeywordCount; ++i) {
        const CTriggerKeyword& entry = kTriggerKeywords[i];
        numbers.insert(entry.keyword);
        texts.insert(entry.text);
        // Strictly rising numbers mean that the order of the table is also the order of the class
        // list above, and that no number comes twice.
        EXPECT_GT(entry.keyword, previous) << entry.text;
        previous = entry.keyword;
        // The lexer has to turn the word into the same number the table gives, or a script's
        // keyword would make another trigger.
        EXPECT_EQ(CLexer::GetTokenType(entry.text), entry.keyword) << entry.text;
        std::unique_ptr<CTrigger> made(CTrigger::Create(entry.keyword));
        ASSERT_NE(made, nullptr) << entry.text;
        // A class at namespace scope is mangled as its length and its name.
        const std::string name = classes[i];
        const CTrigger& trigger = *made;
        // For CAndTrigger, with its eleven letters, this expects 11CAndTrigger. The reference
        // makes typeid give the class that was really made and not the base.
        EXPECT_EQ(typeid(trigger).name(), std::to_string(name.size()) + name) << entry.text;
    }
    EXPECT_EQ(numbers.size(), 69u);
    EXPECT_EQ(texts.size(), 69u);
    // A word the lexer knows but that starts no trigger gives null; the reader then reports an
    // unknown trigger type.
    EXPECT_EQ(CTrigger::Create(CLexer::GetTokenType("province")), nullptr);
}

TEST_F(TriggerTest, ReadingErrorsNameTheFile)
{
    struct Error {
        std::string body;
        std::string message;
    };
    // In order: a word that is no trigger, an end inside a nested block, an end before the outer
    // brace, a block where a value belongs, and a plain value where a block belongs.
    const Error errors[] = {
        {"province = 3 }", "Unknown Trigger Type"},
        {"and = { exists = ALB ", "Unexpected end of file"},
        {"exists = ALB", "Unexpected end of file"},
        {"year = { 1850 } }", "Unexpected block in trigger"},
        {"owned = 3 }", "No left curly"},
    };
    for (const Error& e : errors) {
        std::string message;
        EXPECT_EQ(Read(e.body, &message), nullptr) << e.body;
        EXPECT_NE(message.find(e.message), std::string::npos) << e.body << ": " << message;
        EXPECT_NE(message.find("file = trigger.txt"), std::string::npos) << message;
    }
    // Keywords ignore case; children carry the event's number.
    std::unique_ptr<CAndTrigger> root = Read("AND = { Exists = " + Tag(kUs) + " } }");
    ASSERT_NE(root, nullptr);
    // The block that was read becomes a child of the root, and exists a child of that one, so the
    // number has to travel down two levels.
    ASSERT_EQ(root->GetSize(), 1);
    CTrigger* child = *root->begin();
    EXPECT_EQ(child->_nEventID, 7001);
    EXPECT_EQ((*child->begin())->_nEventID, 7001);
    EXPECT_TRUE(root->Evaluate(&C(kUs)));
}

TEST_F(TriggerTest, LogicalNodes)
{
    // An empty and or not holds, while an empty or does not. With several children, not means that
    // none of them holds: one existing country is enough to make it false.
    Expect({
        {"", true},
        {"and = { }", true},
        {"not = { }", true},
        {"or = { }", false},
        {"or = { exists = " + Tag(kGone) + " exists = " + Tag(kThem) + " }", true},
        {"not = { exists = " + Tag(kGone) + " exists = " + Tag(kThem) + " }", false},
        {"and = { exists = " + Tag(kThem) + " exists = " + Tag(kGone) + " }", false},
        {"not = { not = { or = { } } }", false},
    });
}

TEST_F(TriggerTest, CountriesNamedInBlocks)
{
    War(kUs, kThird);
    C(kThem)._vPrestige = 10;
    C(kUs).GetRelation(kThem)._vValue = 40;
    const std::string us = Tag(kUs), them = Tag(kThem), third = Tag(kThird), gone = Tag(kGone);
    // Where the country is left out, the one being evaluated stands in. A missing country fails
    // war and war_exhaustion but passes relation. The relation of 40 meets data = 40, so the limit
    // itself counts, and 50 is too much.
    Expect({
        // A third "country" replaces the second.
        {"war = { country = " + us + " country = " + them + " country = " + third + " }", true},
        {"war = { country = " + us + " country = " + third + " country = " + them + " }", false},
        {"war = { country = " + us + " country = " + gone + " }", false},
        {"greater_prestige = { country = " + them + " country = " + us + " }", true},
        // A relation to a country that no longer exists holds.
        {"relation = { country = " + gone + " data = 50 }", true},
        {"relation = { country = " + them + " data = 50 }", false},
        {"relation = { country = " + them + " data = 40 }", true},
        {"war_exhaustion = { value = 0 }", true},
        {"war_exhaustion = { country = " + gone + " value = 0 }", false},
    });
}

TEST_F(TriggerTest, GarrisonCountsLandDivisions)
{
    Army(10, kUs, 2);
    Army(10, kThem, 3);
    const std::string us = Tag(kUs), min = Tag(195), gone = Tag(kGone);
    // Province 10 holds 2 + 3 = 5 divisions. Naming an existing country counts only its own, so 2
    // is the most that holds for the first. The tag of 195, a missing country and no country at
    // all count everyone's.
    Expect({
        {"garrison = { province = 10 country = " + min + " size = 5 }", true},
        {"garrison = { province = 10 country = " + min + " size = 6 }", false},
        {"garrison = { province = 10 country = " + us + " size = 2 }", true},
        {"garrison = { province = 10 country = " + us + " size = 3 }", false},
        {"garrison = { province = 10 country = " + gone + " size = 5 }", true},
        {"garrison = { province = 10 size = 5 }", true},
    });
}

TEST_F(TriggerTest, YesNoTestsCompareWithTheValue)
{
    C(kUs)._vRichTax = 0.2f;
    C(kUs)._vPoorTax = 0.5f;
    C(kUs)._pCulture = std::make_unique<CQZCulture>();
    C(kUs)._pCulture->Add(5);
    Pop(kCapital, 1.0f)._nCulture = 5;
    // The poor pay more than the rich, and the only pop has the country's own culture 5, so both
    // conditions are untrue and the form with no holds.
    Expect({
        {"hi_tax_lo = no", true},
        {"hi_tax_lo = yes", false},
        {"minorities = no", true},
        {"minorities = yes", false},
    });
    C(kUs)._vRichTax = 0.6f;
    // A pop of 0.1 beside one of 1.0 is enough to count as a minority; there is no lower share to
    // reach.
    Pop(kCapital, 0.1f)._nCulture = 6;
    Expect({
        {"hi_tax_lo = no", false},
        {"hi_tax_lo = yes", true},
        {"minorities = no", false},
        {"minorities = yes", true},
    });
}

TEST_F(TriggerTest, PopMajorityTiesGoToTheLowerGroup)
{
    const std::string first = CQZIdeology::GetToken(2), second = CQZIdeology::GetToken(4);
    // Without pops there is no majority, so not even the lowest group wins.
    Expect({{"pop_majority = " + first, false}});
    // The higher group is added first, so the tie below is settled by the group's number and not
    // by the order of the pops.
    Pop(kCapital, 0.5f)._nIdeology = 4;
    Pop(kCapital, 0.5f)._nIdeology = 2;
    Expect({
        {"pop_majority = " + first, true},
        {"pop_majority = " + second, false},
        {"pop_majority = nobody_knows_this", false},
    });
    // 0.5 + 0.01 = 0.51 against 0.5: the smallest lead is enough to take the majority.
    Pop(kCapital, 0.01f)._nIdeology = 4;
    Expect({{"pop_majority = " + second, true}});
}

TEST_F(TriggerTest, ColonialNation)
{
    Expect({{"colonialnation = yes", false}, {"colonialnation = player", false}});
    P(30).SetClaimant(kUs);
    // A claim of its own does not make the country a colonial nation, and a claimant run by the
    // computer does not count as a player.
    Expect({{"colonialnation = no", true}, {"colonialnation = player", false}});
    P(30).SetClaimant(kThem);
    // With the claimant marked as remote, player holds, even though the country being evaluated is
    // another one. Its own answer to yes does not change.
    gCountryControl[kThem] = kControlRemote;
    Expect({
        {"colonialnation = player", true},
        {"colonialnation = " + Tag(kThem), false},
        {"colonialnation = yes", false},
    });
    // Owning a province in a colonial state is what makes yes hold. After that a primitive
    // country, or a capital off continent 2, is each enough to undo it.
    Own(kUs, 40);
    Colony(40);
    Expect({{"colonialnation = yes", true}});
    C(kUs)._bPrimitive = true;
    Expect({{"colonialnation = yes", false}, {"colonialnation = player", false}});
    C(kUs)._bPrimitive = false;
    P(kCapital)._nContinent = 3;
    Expect({{"colonialnation = yes", false}});
}

TEST_F(TriggerTest, ReformsAndCountryTypes)
{
    // The field counts steps while the script gives hours. Step 2 meets 12 and the looser 16 but
    // not 10; step 3, set further down, meets 10 as well.
    C(kUs)._nMaximumWorkhours = 2;
    C(kUs)._nReligion = 3;
    const std::string religion = CQZReligion::GetToken(3), other = CQZReligion::GetToken(4);
    // The two fields of a reform may come in either order, and a type that is no reform is false
    // even at level 0. A missing country passes the religion test whatever type is asked for.
    Expect({
        {"reform = { type = maximum_workhours level = 10 }", false},
        {"reform = { type = maximum_workhours level = 12 }", true},
        {"reform = { type = maximum_workhours level = 16 }", true},
        {"reform = { level = 16 type = maximum_workhours }", true},
        {"reform = { type = province level = 0 }", false},
        {"religion = { type = " + religion + " }", true},
        {"religion = { type = " + other + " }", false},
        {"religion = { country = " + Tag(kGone) + " type = " + other + " }", true},
    });
    C(kUs)._nMaximumWorkhours = 3;
    Expect({{"reform = { type = maximum_workhours level = 10 }", true}});
}

TEST_F(TriggerTest, SharesOfProvinces)
{
    for (int province : {kCapital, 21, 22, 23})
        C(kUs)._NationalProvinces.Append(province);
    Own(kThem, 21);
    Own(kUs, 23);
    // Own made the first country the controller too; this puts 23 in other hands while its owner
    // stays.
    P(23).InitController(kThem);
    Own(kUs, 24);
    const std::string them = Tag(kThem);
    // Shares are percentages that have to reach the data: 1 of 4 is 25, 1 of 3 is 33.3, so 33
    // holds and 34 does not, and 1 of 2 is 50. A country without provinces to count fails even at
    // 0, where no division could give an answer.
    Expect({
        // One of four national provinces is another's; 22 has no owner.
        {"revanchism = { data = 25 }", true},
        {"revanchism = { data = 26 }", false},
        // One of three owned provinces is held by another.
        {"occupied = { data = 33 }", true},
        {"occupied = { data = 34 }", false},
        // One of the two owned national provinces.
        {"desperation = { data = 50 }", true},
        {"desperation = { data = 51 }", false},
        // Over no provinces at all.
        {"revanchism = { country = " + them + " data = 0 }", false},
        {"desperation = { country = " + Tag(kThird) + " data = 0 }", false},
    });
}

TEST_F(TriggerTest, FlagsAreAtLeastTheValue)
{
    gGlobal._pFlags->SetFlag("plague", 2);
    // Local flags belong to the country's AI preferences and not to the global table, but are
    // compared in the same way.
    C(kUs)._pAI->_Flags.SetFlag("local", 1);
    // The flag may be named by name, which or type, and yes as a value reads as 1. The unknown
    // flag fails even against 0, because the first question about a missing flag makes it and
    // answers no.
    Expect({
        {"flag = { name = plague value = 2 }", true},
        {"flag = { which = PLAGUE value = 3 }", false},
        {"flag = { type = unknown value = 0 }", false},
        {"local_flag = { name = local value = yes }", true},
        {"local_flag = { name = local value = 2 }", false},
    });
    EXPECT_EQ(gGlobal._pFlags->GetFlag("unknown"), 0);
}

TEST_F(TriggerTest, RandomChanceCountsTheEventsModifier)
{
    auto* modifier = new CIDFloat;
    // The modifier is found by the event's number, the 7001 that Read gives to the root.
    modifier->_ID = CQZID(kGameEventKind, 7001);
    modifier->_vValue = 20.0f;
    C(kUs)._EventChances.Append(modifier);
    std::unique_ptr<CAndTrigger> root = Read("random = 50 }");
    ASSERT_NE(root, nullptr);
    srand(99);
    std::vector<bool> expected;
    // The modifier is a percentage of the chance: 50 raised by 20 percent is 60, and not 70.
    for (int i = 0; i < 200; ++i)
        expected.push_back(rand() % 100 < 60);
    // The same seed again, so the trigger meets the same numbers. The two lists agree only if each
    // evaluation draws exactly once.
    srand(99);
    std::vector<bool> got;
    for (int i = 0; i < 200; ++i)
        got.push_back(root->Evaluate(&C(kUs)));
    EXPECT_EQ(got, expected);
    // The list is emptied before the delete, so that the country does not keep a pointer to a
    // freed modifier.
    C(kUs)._EventChances.RemoveAll();
    delete modifier;
}

TEST_F(TriggerTest, ProvinceNumbersOutsideTheMapAreFalse)
{
    // Records 2864 to 2867 exist for the map's drawing; they are no provinces.
    const std::string us = Tag(kUs);
    // The limits of 0 would be met by a real province, as 2863 shows below, so these answers come
    // from the number alone. 99999999999 does not fit in 32 bits and must not turn into some valid
    // province on the way.
    Expect({
        {"garrison = { province = 2864 size = 0 }", false},
        {"garrison = { province = -1 size = 0 }", false},
        {"garrison = { province = 99999999999 size = 0 }", false},
        {"uncolonized = 2864", false},
        {"uncolonized = -3", false},
        {"claim_buildings = 2867", false},
        {"pop_militancy = { province = 2865 data = 0 }", false},
        {"owned = { province = 2864 data = " + us + " }", false},
        {"control = { province = -2 }", false},
        {"core = { province = 4000 }", false},
    });
    Expect({{"uncolonized = 2863", true}, {"garrison = { province = 2863 size = 0 }", true}});
}

TEST_F(TriggerTest, FailuresAreToldToTheConsole)
{
    const std::string us = Tag(kUs), them = Tag(kThem), gone = Tag(kGone);
    struct Told {
        std::string body;
        std::string line;
    };
    // Each text fails for one reason and must leave exactly one line, punctuation included. With a
    // missing country in an alliance, that country is reported and nothing is said about the
    // alliance itself. Where owned names no country, the one being evaluated appears in the line.
    const Told told[] = {
        {"exists = " + gone, "Country " + gone + " does not exist."},
        {"war = { country = " + us + " country = " + them + " }",
         us + " and " + them + " are not at war.."},
        {"alliance = { country = " + gone + " country = " + them + " }",
         "Country " + gone + " does not exist."},
        {"owned = { province = 55 }",
         "Province " + std::string(P(55).GetName()) + " is not owned by " + us},
        {"core = { province = 55 }", "Invalid arguments in core."},
        {"event = 12", "Event 12 has not occurred."},
    };
    for (const Told& t : told) {
        // Lines pile up in the view, so they are cleared before each text to keep one case's
        // report out of the next.
        view_.lines.clear();
        EXPECT_FALSE(Holds(t.body)) << t.body;
        EXPECT_EQ(view_.lines, std::vector<std::string>{t.line}) << t.body;
    }
}

} // namespace
