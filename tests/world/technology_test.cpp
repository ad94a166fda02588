// The technology groups, areas and applications of the five files, a country's status and
// offers, prestige, effect texts and the research project block.
#include "country/country.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "history/game_event.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "support/temp_folder.h"
#include "support/text_keys.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

using script_test::CatchFatal;
using script_test::Fatal;

// Reads a block body (its opening brace taken) into the object; answers the fatal message.
template <class Object>
std::string ReadBlock(Object& object, const std::string& body)
{
    CatchFatal catching;
    CQZParser parser;
    parser.lexer = new CLexer("block", body.data(), body.size());
    try {
        object.ParseFields(parser);
    } catch (const Fatal& fatal) {
        return fatal.message;
    }
    return "";
}

class TechnologyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CLexer::InitTokens();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        country_ = std::make_unique<CQZCountry>(5);
        CQZCountry::_pCountry[5] = country_.get();
    }
    void TearDown() override
    {
        for (CTechnologyArea& area : group_._Areas)
            area.DeleteApplications();
        CQZCountry::_pCountry[5] = nullptr;
        country_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    CQZCountry& Country() { return *country_; }
    void Year(int year) { gpTimer->_Date = CDate(0, 0, year); }

    CTechnology group_;
    std::unique_ptr<CQZCountry> country_;
};

TEST_F(TechnologyTest, TheGeneratedFilesLoadAgainAfterShutdown)
{
    CTechnology::Init();
    const CTechnology& army = CTechnology::_TechGroups[0];
    EXPECT_EQ(army.GetID(), CQZID(kTechnologyKind, 1));
    EXPECT_EQ(army._nAreas, 3);
    ASSERT_EQ(army._Areas[0]._Applications.GetSize(), 10);
    const CTechnologyApp* first = *army._Areas[0]._Applications.Head();
    EXPECT_EQ(first->GetID(), CQZID(kTechnologyKind, 1000));
    EXPECT_EQ(first->_nYear, kDefaultTechYear);  // the file gives none
    EXPECT_STREQ(first->GetName(), "TECH_1000"); // not in the text table: the key
    EXPECT_EQ(first->_Area, army._Areas[0].GetID());
    EXPECT_EQ(CTechnology::_TechGroups[4]._nCategory, 4);
    EXPECT_EQ(CTechnology::_TechGroups[3]._Areas[1]._nCategory, 3);
    EXPECT_EQ(CTechnology::GetGroup(2101), 1);
    EXPECT_EQ(CTechnology::GetGroup(77), -1);
    // Exactly one application of the files deactivates another.
    int deactivating = 0;
    for (int group = 0; group < kTechGroups; ++group)
        for (const CTechnologyArea& area : CTechnology::_TechGroups[group]._Areas)
            for (const CTechnologyApp* app : area._Applications)
                deactivating += static_cast<int>(app->GetDeactivated().size());
    EXPECT_EQ(deactivating, 1);

    CTechnology::Shutdown();
    EXPECT_TRUE(army._Areas[0]._Applications.IsEmpty());
    EXPECT_EQ(CTechnologyApp::Find(CQZID(kTechnologyKind, 1000)), nullptr);
    // Nor do the groups and areas keep what the files gave them: an area the next game numbers
    // like one of another group's must not be found in that group.
    for (const CTechnology& group : CTechnology::_TechGroups) {
        EXPECT_EQ(group.GetID(), NOID);
        EXPECT_STREQ(group.GetName(), "");
        EXPECT_EQ(group._nAreas, 0);
        for (const CTechnologyArea& area : group._Areas) {
            EXPECT_EQ(area.GetID(), NOID);
            EXPECT_STREQ(area.GetName(), "");
            EXPECT_TRUE(area._Desc.empty());
        }
    }
    // A second game's registries start empty; the groups and areas take their identities anew.
    CIdentity::TotalInit(NOID, 0);
    CTechnology::Init();
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(kTechnologyKind, 1)), &CTechnology::_TechGroups[0]);
    EXPECT_EQ(CIdentity::GetObjectFromID(CQZID(kTechnologyKind, 11)), &army._Areas[1]);
    EXPECT_NE(CTechnologyApp::Find(CQZID(kTechnologyKind, 1000)), nullptr);
    EXPECT_EQ(army._nAreas, 3);
    CTechnology::Shutdown();
}

TEST_F(TechnologyTest, GroupBlocks)
{
    // A category after the areas leaves them with the one before: 0 for a new group.
    ASSERT_EQ(ReadBlock(group_, "area = { id = 71 application = { id = 700 cost = 5 } } "
                                "category = culture area = { id = 72 } }"),
              "");
    EXPECT_EQ(group_._Areas[0]._nCategory, 0);
    EXPECT_EQ((*group_._Areas[0]._Applications.Head())->_nCategory, 0);
    EXPECT_EQ(group_._Areas[1]._nCategory, 3);
    EXPECT_EQ(group_._Areas[1]._nIndex, 1);

    // Five slots; a sixth area is an error, not a write past them.
    CTechnology full;
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += "area = { id = " + std::to_string(80 + i) + " } ";
    EXPECT_NE(ReadBlock(full, six + "}").find("too many areas"), std::string::npos);

    const struct {
        const char* body;
        const char* message;
    } bad[] = {
        {"colour = red }", "unknown lhs in tech file"},
        {"area = { application = { speed = 3 } } }", "unknown lhs in tech file"},
        {"area = { application = { required = { 1 two } } } }", "unknown lhs in tech file"},
        {"area = { application = { effects = { command = { type = fly } } } } }",
         "Illegal Command Type"},
        {"id = { type = 17 id = 3 } }", "unknown lhs in tech file"},
    };
    for (const auto& c : bad) {
        CTechnology other;
        EXPECT_NE(ReadBlock(other, c.body).find(c.message), std::string::npos) << c.body;
        for (CTechnologyArea& area : other._Areas)
            area.DeleteApplications();
    }
}

TEST_F(TechnologyTest, StatusOffersAndPrestige)
{
    // One of the five groups: who requires what is looked up over them.
    CTechnology& navy = CTechnology::_TechGroups[1];
    navy._nAreas = 0;
    ASSERT_EQ(ReadBlock(navy,
                        "category = navy area = { id = 61 "
                        "application = { id = 600 } "
                        "application = { id = 601 name = SECOND year = 1840 required = { 600 } } "
                        "application = { id = 602 name = THIRD required = { 600 601 } } } }"),
              "");
    auto app = [&](int n) { return CTechnologyApp::Find(CQZID(kTechnologyKind, n)); };
    CQZCountry& country = Country();
    Year(1839);
    EXPECT_EQ(app(601)->GetStatus(&country), TECH_TOO_EARLY); // before the prerequisites
    country._TechApps.Append(app(600)->GetID());
    EXPECT_EQ(app(601)->GetStatus(&country), TECH_TOO_EARLY);
    Year(1840);
    EXPECT_EQ(app(601)->GetStatus(&country), TECH_AVAILABLE);
    EXPECT_EQ(app(602)->GetStatus(&country), TECH_PREREQUISITES_MISSING);
    country._Deactivated.Append(app(601)->GetID());
    EXPECT_EQ(app(601)->GetStatus(&country), TECH_DEACTIVATED);
    // Researched comes before every other test.
    Year(1830);
    country._TechApps.Append(app(601)->GetID());
    EXPECT_EQ(app(601)->GetStatus(&country), TECH_RESEARCHED);

    // Who requires what, and the effect text that names them.
    EXPECT_EQ(app(600)->GetRequiredBy()->GetSize(), 2);
    const std::string effect = app(600)->GetEffect(&country);
    EXPECT_NE(effect.find("\nSECOND\nTHIRD\n"), std::string::npos) << effect;
    EXPECT_STREQ(app(602)->GetTriggers(&country), "");

    // Offers by establishment: radical academic with seven technologies.
    int counts[kTechGroups];
    CTechnology::GetOfferCounts(ESTABLISHMENT_RADICAL_ACADEMIC, 7, counts);
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 1, 0, 3, 1}));
    CTechnology::GetOfferCounts(ESTABLISHMENT_NAVAL_INDUSTRIAL, 4, counts);
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 3, 0, 1, 1}));
    CTechnology::GetOfferCounts(9, 4, counts);
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 0, 0, 0, 0}));
    // A navy-minded country is offered what it may start of the navy group; the flag asks for
    // all.
    country._TechApps.RemoveAll();
    country._Deactivated.RemoveAll();
    country._TechApps.Append(app(600)->GetID());
    country._nEstablishment = ESTABLISHMENT_NAVAL_INDUSTRIAL;
    Year(1841);
    std::unique_ptr<CList<CTechnologyObject*>> offered(navy.GetAvailableObjects(&country, false));
    EXPECT_EQ(offered->GetSize(), 1);
    country._nEstablishment = ESTABLISHMENT_RADICAL_ACADEMIC; // navy only for some counts
    offered.reset(navy.GetAvailableObjects(&country, true));
    EXPECT_EQ(offered->GetSize(), 1);

    // Prestige: nobody has it, one holder, four holders.
    CQZCountry other(6);
    CQZCountry::_pCountry[6] = &other;
    for (int p = 1; p <= 30; ++p)
        country._OwnedProvinces.Append(p);
    EXPECT_FLOAT_EQ(CTechnologyApp::GetTechPrestige(999, &country), 200);
    country._OwnedProvinces.RemoveAll();
    country._OwnedProvinces.Append(1);
    other._Inventions.Append(CQZID(kGameEventKind, 600)); // an invention of the number counts
    EXPECT_FLOAT_EQ(CTechnologyApp::GetTechPrestige(600, &country), 10);
    CQZCountry third(7), fourth(8);
    CQZCountry::_pCountry[7] = &third;
    CQZCountry::_pCountry[8] = &fourth;
    third._TechApps.Append(CQZID(kTechnologyKind, 600));
    fourth._TechApps.Append(CQZID(kTechnologyKind, 600));
    EXPECT_FLOAT_EQ(CTechnologyApp::GetTechPrestige(600, &country), 1);
    EXPECT_FLOAT_EQ(CTechnologyApp::GetTechPrestige(600, nullptr), 1);
    for (int n : {6, 7, 8})
        CQZCountry::_pCountry[n] = nullptr;
}

TEST_F(TechnologyTest, EffectTextsAndExecution)
{
    ASSERT_EQ(ReadBlock(group_, "area = { id = 61 application = { id = 600 effects = { "
                                "command = { type = deactivate which = 12 } "
                                "command = { type = research_points value = 5 } } } } }"),
              "");
    CTechnologyApp* app = CTechnologyApp::Find(CQZID(kTechnologyKind, 600));
    ASSERT_NE(app, nullptr);
    // One line per effect, whether or not its text ends with a break of its own.
    for (const auto& [key, format] : {std::pair{"EE_DEACTIVATE_TECH", "Ends"},
                                      std::pair{"EE_RESEARCH_POINTS", "Research %d\n"}}) {
        char* copy = new char[std::strlen(format) + 1];
        std::strcpy(copy, format);
        TextStrings.Add(key, copy);
    }
    EXPECT_STREQ(app->GetJustEffects(&Country()), "Ends:\n \nResearch 5\n");
    ClearTexts();
    EXPECT_EQ(app->GetDeactivated(), std::vector<int>{12});
    EXPECT_STREQ(group_._Areas[0].GetJustEffects(&Country()), "");
    // Both runs reach the country: on the host through every machine, then on this one.
    const float points = Country()._vResearchPoints;
    app->Execute(&Country());
    EXPECT_EQ(Country()._vResearchPoints, points + 5);
    EXPECT_TRUE(Country()._Deactivated.Contains(CQZID(kTechnologyKind, 12)));
    app->ExecuteLocal(&Country());
    EXPECT_EQ(Country()._vResearchPoints, points + 10);
}

TEST_F(TechnologyTest, ProjectBlocks)
{
    ASSERT_EQ(ReadBlock(group_, "area = { id = 61 application = { id = 600 } } }"), "");
    CTechApplicationProject project(&Country());
    ASSERT_EQ(ReadBlock(project, "id = { type = 4712 id = 55 } project = { type = 17 id = 600 } "
                                 "date = { year = 1840 month = march day = 3 } cost = 123.7 "
                                 "progress = 12.5 status = \"ongoing\" }"),
              "");
    EXPECT_EQ(project._pApplication, CTechnologyApp::Find(CQZID(kTechnologyKind, 600)));
    EXPECT_TRUE(project._bProgressing);

    // Written and read back: the cost truncated, still progressing.
    TempFolder folder;
    const std::string path = folder / "project.txt";
    {
        CQZParser writer(path.c_str(), "w");
        CLSymbol symbol("application", project.GetScript());
        ASSERT_EQ(symbol.Write(writer, 0), 0);
        ASSERT_TRUE(writer.lexer->Commit());
    }
    const std::string text = script_test::ReadFile(path);
    const size_t open = text.find('{');
    ASSERT_NE(open, std::string::npos);
    project.Destroy();
    CTechApplicationProject again(&Country());
    ASSERT_EQ(ReadBlock(again, text.substr(open + 1)), "") << text;
    EXPECT_FLOAT_EQ(again._vCost, 123);
    EXPECT_FLOAT_EQ(again._vDone, 12.5f);
    EXPECT_TRUE(again._bProgressing);
    EXPECT_EQ(again.GetID(), CQZID(4712, 55));
    EXPECT_EQ(again._Date, CDate(3, 2, 1840));

    // Finished only with both the date and the points.
    Year(1841);
    EXPECT_FALSE(again.IsFinished());
    again._vDone = 123;
    EXPECT_TRUE(again.IsFinished());

    // A halted one, and one without an identity, which takes a new one of the kind.
    CTechApplicationProject halted(&Country());
    ASSERT_EQ(ReadBlock(halted, "project = { type = 17 id = 600 } status = halted }"), "");
    EXPECT_FALSE(halted._bProgressing);
    EXPECT_EQ(halted.GetID().type, kTechnologyKind);

    const struct {
        const char* body;
        const char* message;
    } bad[] = {
        // The day's research reads the application: none is an error.
        {"project = { type = 17 id = 4711 } }", "unknown technology"},
        {"cost = 5 }", "unknown technology"},
        {"project = { type = 17 id = 61 } }", "unknown technology"}, // an area
        {"colour = 1 }", "unknown lhs in scenario file (tech project)"},
        {"date = 5 }", "unknown lhs in scenario file (tech project)"},
        // A country's identity would be written as its tag and never read back.
        {"id = { type = 3 id = 9 } project = { type = 17 id = 600 } }",
         "unknown lhs in scenario file (tech project)"},
    };
    for (const auto& c : bad) {
        CTechApplicationProject broken(&Country());
        EXPECT_NE(ReadBlock(broken, c.body).find(c.message), std::string::npos) << c.body;
    }
}

} // namespace
