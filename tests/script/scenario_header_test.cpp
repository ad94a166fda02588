/*
 * Checks how the header block of a scenario or saved game is read into the scenario information
 * and turned back into a value tree. Read wraps a piece of text in a header block, parses it with
 * the top-level parser and returns the fatal message, if any; the tests then look at gGlobal, at
 * the nations, or at the tree from GetScript. Identity counters, rank tables, country slots and
 * text keys are global, so the fixture clears them around each test. Info() relies on a Read
 * having run first, since parsing is what provides the object behind it.
 */
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "script_test_util.h"
#include "support/province_records.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using script_test::CatchFatal;
using script_test::Fatal;
using script_test::ToVector;

namespace {

class ScenarioHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        // The header writes where the numbering stands: none, unless a test numbers.
        CIdentity::TotalCleanup();
        // Country names are their tags.
        AddTextsNamedByTheirKeys({"SWE", "AUS", "FRA"});
        // A header list fills the rank tables from the front and leaves the remaining entries as
        // they were, so scores from an earlier test would otherwise show through.
        for (auto& table : gGlobal._Ranks)
            for (CRankInfo& entry : table)
                entry = {0, 0};
    }
    void TearDown() override
    {
        CIdentity::TotalCleanup();
        ClearTexts();
        // A test may put the address of a local country into this table, so the slots are emptied
        // without deleting anything.
        for (auto& country : CQZCountry::_pCountry)
            country = nullptr;
    }

    // Reads "header = { <text> }" through the top-level parser; the fatal message or "".
    std::string Read(const std::string& text)
    {
        // Has to stay in scope for the whole parse: it is what lets a fatal error arrive here as
        // an exception that can be turned into a string.
        CatchFatal fatal;
        try {
            CQZParser parser(folder_.write("h.txt", "header = { " + text + " } ").c_str(), "r");
            parser.Parse();
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    // Looks the object up on every call, so after a second Read it gives the new header and not a
    // stale one.
    CQZScenarioInformation& Info() { return *gGlobal._pScenarioInfo; }

    // The keys of a value tree's statements, in order.
    static std::vector<std::string> Keys(CLSList* list)
    {
        std::vector<std::string> keys;
        for (CLScript* item : *list)
            keys.push_back(item->GetName());
        return keys;
    }

    script_test::Folder folder_;
};

TEST_F(ScenarioHeaderTest, WritesItsTwentyThreeStatementsInOrder)
{
    ASSERT_EQ(Read("tag = \"T\" ENG = { desc = \"D\" } FRA = { }"), "");
    CQZCountry england(69);
    // The table holds a plain address, and the country lives on this test's stack; TearDown
    // empties the slot.
    CQZCountry::_pCountry[69] = &england; // France does not exist: its nation is left out
    std::unique_ptr<CLSList> header(Info().GetScript());
    // The order is part of the format. No id statements appear, because SetUp has wiped the
    // numbering, and the nation comes last.
    const std::vector<std::string> expected = {"tag",
                                               "tutorial",
                                               "startdate",
                                               "enddate",
                                               "saved",
                                               "free",
                                               "optionmode",
                                               "set_ai_aggresive",
                                               "set_difficulty",
                                               "set_gamespeed",
                                               "set_fow",
                                               "optionfile",
                                               "selectable",
                                               "pop",
                                               "rgo",
                                               "capital",
                                               "province",
                                               "total",
                                               "prestige",
                                               "military",
                                               "industry",
                                               "identifier"};
    EXPECT_EQ(Keys(header.get()), expected);
    int index = 0;
    for (CLScript* item : *header) {
        if (index == 4) {
            EXPECT_TRUE(item->GetValue()->GetBool()); // saved = yes
        }
        if (index == 21) {
            // A nation's key is an id, not a word: type 3 with the country number, here 69 for
            // ENG. That is why the key is read with GetIdentifier, while its name is the plain
            // "identifier".
            EXPECT_EQ(*item->GetIdentifier()->GetID(), CQZID(3, 69));
        }
        ++index;
    }
}

// Loaded from its save, a game's counters go on apart as before: the machine's own after the
// highest number of its kind in use, the game-wide one (what every machine makes alike) after the
// last number it gave, which may have gone with its object. Neither lands in the other's range,
// where the two would hand out one number twice.
TEST_F(ScenarioHeaderTest, TheCountersGoOnApartAfterALoad)
{
    ASSERT_EQ(Read("tag = \"T\""), "");
    CIdentity::TotalInit(NOID, 0);
    // The using declaration makes Create public here, so the test can give its objects chosen ids.
    struct Unit : CQZDynamicObject {
        using CQZDynamicObject::Create;
    };
    Unit own;
    own.Create(DynamicID(4712, 40));
    Unit otherMachine;
    otherMachine.Create(DynamicID(4713, 9));
    Unit shared;
    // The first shared number is base + 1. The three taken below without an object bring the
    // counter to base + 4, and that is what the header must record, although the highest shared
    // number still in use is base + 1.
    shared.Create(DynamicID(CIdentity::GetSharedID()));
    for (int i = 0; i < 3; ++i)
        CIdentity::GetSharedID(); // their objects went again
    const uint32_t base = CIdentity::kSharedBase;

    std::string entries;
    std::unique_ptr<CLSList> header(Info().GetScript());
    // Turns the id statements back into script text, so that the second half of the test can load
    // exactly what the first half wrote.
    for (CLScript* item : *header)
        if (std::string(item->GetName()) == "id") {
            const CQZID* id = item->GetValue()->GetID();
            ASSERT_NE(id, nullptr);
            entries += "id = { type = " + std::to_string(id->type) +
                       " id = " + std::to_string(id->number) + " } ";
        }
    EXPECT_EQ(entries, "id = { type = 4712 id = 40 } id = { type = 4713 id = 9 } id = { type = "
                       "4712 id = " +
                           std::to_string(base + 4) + " } ");

    // Destroying the objects and starting the numbering afresh leaves the id statements as the
    // sole source of the old counters. The next numbers must then be 41 after 40, and base + 5
    // after base + 4.
    own.Destroy();
    otherMachine.Destroy();
    shared.Destroy();
    CIdentity::TotalInit(NOID, 0);
    ASSERT_EQ(Read("tag = \"T\" " + entries), "");
    EXPECT_EQ(CIdentity::GetRandomID(), CQZID(4712, 41));
    EXPECT_EQ(CIdentity::GetSharedID(), CQZID(4712, base + 5));
}

TEST_F(ScenarioHeaderTest, WritesTheOwnerOfEveryProvince)
{
    ASSERT_EQ(Read("tag = \"T\""), "");
    // Returns a copy of the list, since the tree is freed when the lambda ends. Without a province
    // statement the result is empty, which cannot equal the full-length list expected below.
    auto owners = [&] {
        std::unique_ptr<CLSList> header(Info().GetScript());
        for (CLScript* item : *header) {
            if (std::string(item->GetName()) == "province")
                return static_cast<CLIntegerList*>(item->GetValue())->GetValues();
        }
        return std::vector<int32_t>();
    };
    std::vector<int32_t> expected(CQZScenarioInformation::kProvinces, 0);
    // Before the map has made its records, every province is nobody's.
    EXPECT_EQ(owners(), expected);
    // Creating the records is enough for the header to see them. Owners are set on provinces 1 and
    // 2863 to cover a low index and the highest one the lists accept.
    test_support::ProvinceRecords provinces;
    provinces[1].SetOwner(69);
    provinces[2863].SetOwner(296);
    expected[1] = 69;
    expected[2863] = 296;
    EXPECT_EQ(owners(), expected);
}

TEST_F(ScenarioHeaderTest, ReadsFlagsTextsAndLists)
{
    // Several values are deliberately odd: a number where optionfile wants text leaves that text
    // empty, the 0 among the tags adds no country, and the comma between the capitals is skipped.
    ASSERT_EQ(Read("tag = \"S1\" optionfile = 12 tutorialfile = \"tut.csv\" tutorial = yes "
                   "selectable = { SWE 0 AUS FRA } capital = { 10, 11 } "
                   "total = { 5 100 6 50 } saved = no"),
              "");
    EXPECT_STREQ(Info()._szTag, "S1");
    EXPECT_STREQ(Info()._szOptionFile, "");
    EXPECT_STREQ(Info()._szTutorialFile, "tut.csv");
    EXPECT_TRUE(Info()._bTutorial);
    EXPECT_TRUE(Info()._bSaved); // any value of "saved" marks a save
    EXPECT_TRUE(Info()._bFree);
    // The list comes out sorted by country name, not in the order of the text. SetUp made the
    // names equal to the tags, hence AUS, FRA, SWE.
    EXPECT_EQ(ToVector(Info()._Selectable),
              (std::vector<int32_t>{CCountryDB::TagToID("AUS"), CCountryDB::TagToID("FRA"),
                                    CCountryDB::TagToID("SWE")}));
    EXPECT_EQ(Info()._Capitals[1], 11);
    // The list is read as pairs of country and score: 5 100 fills entry 0 and 6 50 fills entry 1.
    EXPECT_EQ(gGlobal._Ranks[kRankOverall][1].country, 6);
    EXPECT_EQ(gGlobal._Ranks[kRankOverall][1].score, 50.0f);
    EXPECT_EQ(gGlobal._Ranks[kRankOverall][2].country, 0); // a shorter list leaves the rest

    // A second header starts from fresh flags, so the mark set by the first read must be gone.
    ASSERT_EQ(Read("tag = \"S2\""), "");
    EXPECT_FALSE(Info()._bSaved);
}

TEST_F(ScenarioHeaderTest, RefusesBadInputWithAParseError)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The range cases sit just outside the limits: owners end at 296 and provinces at 2863, so 297
    // and 2864 are refused, as is -1.
    const Case cases[] = {
        {"province = { 1 297 }", "Number out of range in list"},
        {"province = { -1 }", "Number out of range in list"},
        {"capital = { 2864 }", "Number out of range in list"},
        {"total = { 300 1 }", "Country out of range in list"},
        {"capital = { 1 x 2 }", "Not a number in list"},
        {"ENG = { } ENG = { }", "ScenarioInfo : Nation listed twice"},
        {"bogus = 1", "ScenarioInfo : Unexpected field"},
        {"ENG = { bogus = 1 }", "Selectable Nation : Unexpected field"},
    };
    for (const Case& c : cases) {
        const std::string message = Read(c.text);
        // Looks for the text anywhere in the message, which leaves room for other details around
        // it.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    }
    // A file that ends inside a list or block stops with an error, never waits.
    CatchFatal fatal;
    // Read cannot be used here because it adds the closing brace. The cuts fall inside a plain
    // list, inside a nation's block, and between the two halves of a country and score pair.
    for (const char* text : {"header = { capital = { 1 2", "header = { ENG = { desc = \"x\"",
                             "header = { total = { 1"}) {
        EXPECT_THROW(
            {
                CQZParser parser(folder_.write("cut.txt", text).c_str(), "r");
                parser.Parse();
            },
            Fatal)
            << text;
    }
}

// 400 capitals are given, 103 more than are kept, and all are valid province numbers, so the
// surplus is dropped without an error. The tag after the list shows that reading goes on correctly
// behind the closing brace.
TEST_F(ScenarioHeaderTest, KeepsAtMost297CapitalsAndCutsLongTexts)
{
    std::string capitals;
    for (int i = 0; i < 400; ++i)
        capitals += std::to_string(i % 2000) + " ";
    ASSERT_EQ(Read("capital = { " + capitals + "} tag = \"" + std::string(300, 't') + "\""), "");
    EXPECT_EQ(Info()._Capitals[296], 296);
    EXPECT_EQ(std::string(Info()._szTag), std::string(255, 't'));
}

TEST_F(ScenarioHeaderTest, MovesANationToAnotherCountry)
{
    // Just the numeric vpcondition counts; the one with a word is passed over without an error, so
    // the count is 1.
    ASSERT_EQ(Read("ENG = { picture = \"p.bmp\" vpcondition = 1 vpcondition = x } FRA = { }"), "");
    const int england = CCountryDB::TagToID("ENG");
    EXPECT_EQ(Info()._pNations[england]->_nConditionCount, 1);
    EXPECT_STREQ(Info()._pNations[england]->_szPicture, "p.bmp");
    // The new country comes first and the old one second. Country 20 takes over the nation and its
    // place in the order, but the picture becomes the default one instead of p.bmp.
    Info().ChangeCountry(20, england);
    EXPECT_FALSE(Info().IsPlayable(england));
    ASSERT_TRUE(Info().IsPlayable(20));
    EXPECT_EQ(Info()._pNations[20]->GetNumber(), 20);
    EXPECT_EQ(Info()._NationOrder[0], 20);
    EXPECT_STREQ(Info()._pNations[20]->_szPicture, "scenarios\\data\\propaganda_min.bmp");
}

TEST_F(ScenarioHeaderTest, SortsEqualNamesByNumber)
{
    const int32_t a = 12, b = 7;
    // Without a text table the names are the tags, which differ; a number against itself is 0.
    EXPECT_EQ(CQZScenarioInformation::SortCountries(&a, &a), 0);
    // A negative product means that the two calls disagree in sign, so swapping the arguments
    // reverses the order, whichever name comes first.
    EXPECT_LT(CQZScenarioInformation::SortCountries(&b, &a) *
                  CQZScenarioInformation::SortCountries(&a, &b),
              0);
}

TEST_F(ScenarioHeaderTest, AddsItsOptionsToTheSettings)
{
    // The settings must exist before the header is read, because the parser adds the options to
    // them.
    gpSettings = new CSettings;
    // Tags are compared without regard to case, so FOG adds no second entry, and its status = no
    // does not switch off the first. The unknown field inside an option is skipped, whereas an
    // unknown field directly in the header is an error.
    ASSERT_EQ(Read("option = { tag = \"fog\" name = \"FOG\" status = yes extra = { 1 } } "
                   "option = { tag = \"FOG\" status = no }"),
              "");
    EXPECT_TRUE(gpSettings->IsParseOption("fog"));
    EXPECT_EQ(gpSettings->GetParseOptions().GetSize(), 1);
    delete gpSettings;
    gpSettings = nullptr;
}

} // namespace
