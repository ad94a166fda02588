/*
 * Feeds short preference texts through the parser into CQZPreferences and checks the values that
 * come out. Each text first becomes a file in the fixture's own folder, and Write sends the
 * resulting script tree back to such a file. The tests cover the normalising of the military
 * shares, the filtering of list entries, a write that reads back to the same text, and the fatal
 * errors that end bad input. The lexer's tokens are set up before each test, ahead of any parsing.
 */
#include "script/ai_prefs.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using script_test::CatchFatal;
using script_test::Fatal;

namespace {

class AIPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }

    // Reads the text as a preference file.
    void Read(CQZPreferences& prefs, const std::string& text)
    {
        // The added space puts a character after the last token, so the token does not run up to
        // the end of the file.
        CQZParser parser(folder_.write("p.ai", text + " ").c_str(), "r");
        prefs.ParseFields(parser);
    }

    // Wraps the script in a symbol named "ai", which a reader has to step over before it meets the
    // fields. The file is read back while the parser still exists, so parser.Write() must have put
    // the text on disk by then.
    std::string Write(const CQZPreferences& prefs, const std::string& name)
    {
        const std::string path = folder_ / name;
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol("ai", prefs.GetScript());
        EXPECT_EQ(symbol.Write(parser, 0), 0);
        EXPECT_EQ(parser.Write(), 0);
        return script_test::ReadFile(path);
    }

    script_test::Folder folder_;
};

TEST_F(AIPrefsTest, NormalisesTheMilitaryMixes)
{
    struct Case {
        std::string text;
        std::vector<float> land, naval;
    };
    // The four shares must total 100. An excess comes off the largest: 70 + 30 + 20 is 120, so
    // infantry drops to 50. A shortfall goes to infantry on land and to the fourth share at sea:
    // 50 + 20 is 70, so infantry rises to 80. Infinite and nan entries count as 0. A mix the text
    // does not name keeps its defaults.
    const Case cases[] = {
        {"infantry = 70 cavalry = 30 dragoon = 20 irregular = 0", {50, 30, 20, 0}, {10, 30, 0, 60}},
        {"infantry = 50 cavalry = 20 dragoon = 0", {80, 20, 0, 0}, {10, 30, 0, 60}},
        {"line = 10 fast = 10 transport = 0", {60, 30, 10, 0}, {10, 10, 0, 80}},
        {"infantry = 80 cavalry = 40 dragoon = 0", {60, 40, 0, 0}, {10, 30, 0, 60}},
        // A negative share adds to the excess: a second pass takes it off.
        {"infantry = 200 cavalry = 0 dragoon = 0 irregular = -50", {100, 0, 0, 0}, {10, 30, 0, 60}},
        {"line = 300 fast = 0 submarine = -50 transport = -100", {60, 30, 10, 0}, {100, 0, 0, 0}},
        {"infantry = 1e999 cavalry = nan dragoon = 20", {80, 0, 20, 0}, {10, 30, 0, 60}},
        // The largest share swallows the small ones in the sum: what is left still totals 100.
        {"infantry = 70 cavalry = 340282346638528859811704183484516925440 dragoon = 10",
         {90, 0, 10, 0},
         {10, 30, 0, 60}},
    };
    for (const Case& c : cases) {
        CQZPreferences prefs;
        Read(prefs, "military = { " + c.text + " bogus = 3 artillery = 40 }");
        EXPECT_EQ(std::vector<float>(prefs._Military._vLand, prefs._Military._vLand + 4), c.land)
            << c.text;
        EXPECT_EQ(std::vector<float>(prefs._Military._vNaval, prefs._Military._vNaval + 4), c.naval)
            << c.text;
        // The unknown name before artillery is skipped and reading goes on. Brigade values are not
        // adjusted to a total.
        EXPECT_EQ(prefs._Military._vBrigades[2], 40.0f);
    }
}

TEST_F(AIPrefsTest, ReadsListsAndKeepsTheirRules)
{
    CQZPreferences prefs;
    // ENG without a value counts 1, and the unknown tag XYZ is dropped. Targets 0 and 2864 are
    // refused, leaving 12.
    Read(prefs, "war = 70 combat = { ENG FRA = 3 XYZ = 4 } target = { 0 = 1 2864 = 2 12 = 3 } "
                "technology = { preference = { 5 = 0.5 5 = 2 6 } army = 3 } "
                "front = { recklessness = 7 distrib_vs_ai = odd } colony = { size = 2 }");
    EXPECT_EQ(prefs._nWar, 70);
    EXPECT_EQ(prefs._nStratRedeployThreshold, 30);
    EXPECT_EQ(prefs.GetEradicateVal(CCountryDB::TagToID("ENG")), 1);
    EXPECT_EQ(prefs.GetEradicateVal(CCountryDB::TagToID("FRA")), 3);
    EXPECT_EQ(prefs.GetEradicateVal(CCountryDB::TagToID("SWE")), 0);
    EXPECT_EQ(prefs._Eradicate.GetSize(), 2);
    ASSERT_EQ(prefs._Targets.GetSize(), 1);
    EXPECT_EQ((*prefs._Targets.Head())->province, 12);
    ASSERT_EQ(prefs._TechPrefs.GetSize(), 2);
    EXPECT_EQ((*prefs._TechPrefs.Head()).weight, 0.0f); // the fraction is dropped; first wins
    EXPECT_EQ(prefs._vTechGroups[0], 3.0f);
    // The 7 is brought down to 1, and the unknown word odd ends up as 2 instead of stopping the
    // read.
    EXPECT_EQ(prefs._Front._nRecklessness, 1);
    EXPECT_EQ(prefs._Front._nDistribVsAI, 2);
    EXPECT_EQ(prefs._Colony._vSize, 2.0f);
}

TEST_F(AIPrefsTest, WritesWhatItReadsBack)
{
    CQZPreferences prefs;
    Read(prefs, "befriend = { SWE = 2 } reform = { health_care = { 1 2 3 4 5 6 } } "
                "garrison = { area_multiplier = { 7 = 1.5 } country_priorities = { ENG = 9 } } "
                "construction = { fort_borders = { ENG FRA } fortress = { 3 = 2 } } "
                "colony = { primary = { AREA_EXTRA_3 Sea } } flags = { a = yes b = 4 } "
                "strat_redeploy_threshold = 12 factory = { steel_factory = 3 }");
    EXPECT_EQ(prefs._Reform._vWeights[9][4], 5.0f);
    const std::string first = Write(prefs, "first.txt");
    CQZPreferences again;
    {
        CQZParser parser((folder_ / "first.txt").c_str(), "r");
        ASSERT_EQ(parser.ParseSimpleStatement(), 1);
        again.ParseFields(parser);
    }
    EXPECT_EQ(again._nStratRedeployThreshold, 30); // read, never written
    // Equal texts show that nothing written is lost on the way back; a field dropped by the first
    // read would be missing from both.
    EXPECT_EQ(Write(again, "second.txt"), first);
    EXPECT_NE(first.find("distrib_vs_ai = defensive"), std::string::npos);
}

TEST_F(AIPrefsTest, StopsOnBadInputInsteadOfWaiting)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"bogus = 1", "ai-prefs : Unexpected field"},
        {"reform = { voting_rights = { 1 word } }", "Not a number in list"},
        {"reform = { bogus = { 1 } }", "unknown lhs in CQZReformPrefs"},
        {"factory = { spoil_system = 1 }", "unknown lhs in CQZFactoryPrefs"},
        {"combat = { ENG = { 1 } }", "Unexpected block in list"},
        {"combat = { ENG", "Unexpected end of file"},
        {"technology = { preference = { 1 = ", "Unexpected end of file"},
        {"garrison = { capital = { 1 } }", "unknown lhs in garrisonprefs"},
    };
    CatchFatal fatal;
    for (const Case& c : cases) {
        CQZPreferences prefs;
        // Stays empty if nothing is thrown, so the search below fails and names the case.
        std::string message;
        try {
            Read(prefs, c.text);
        } catch (const Fatal& error) {
            message = error.message;
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    }
}

} // namespace
