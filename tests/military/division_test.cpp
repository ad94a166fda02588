/*
 * Checks divisions, the templates they are built from and the orders that build them. A template
 * holds the values of one model or brigade; Init adds up the model, the brigade and the country's
 * upgrades in a division, whose getters then apply the country, the quality and the commander. The
 * block tests read the same types from script text, check the error messages and write the blocks
 * out again to show that nothing is lost. Tests share global and static data, so a test that
 * alters a static table puts it back.
 */
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military_world.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace military_test;

namespace {

class DivisionTest : public MilitaryTest {
protected:
    // The body of the first "<key> = {" block of the sample scenario, after its brace and up
    // to its closing one.
    static std::string SampleBlock(const std::string& key)
    {
        std::ifstream in(game_test::DataPath("scenarios/sample.qzg"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // Counts nested braces up to the matching one, which is included because Read needs it to
        // end the block. The key has to be in the file: a failed search gives npos, and npos + 1
        // is 0, the start of the text.
        const size_t body = text.find('{', text.find(key + " = {")) + 1;
        size_t end = body;
        for (int depth = 1; depth > 0 && end < text.size(); ++end)
            depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
        return text.substr(body, end - body);
    }
};

TEST_F(DivisionTest, TheGeneratedUnitFilesBecomeModelLists)
{
    for (int type = 0; type < kDivisionTypes; ++type) {
        int model = 0;
        // A model's number is its position in the list, so the counter must match entry by entry.
        // Types 0 to 3 are land units, and brigades from 11 on are naval.
        for (CDivisionTemplate* entry : gGlobal._DivisionTemplates[type]) {
            EXPECT_EQ(entry->IsLand(), type < 4) << type;
            EXPECT_EQ(entry->_nModel, model++);
            EXPECT_GT(entry->_nBuildTime, 0);
            EXPECT_GT(entry->_Cost._vManpower, 0.0f);
            EXPECT_EQ(entry->_vOrganisation, 30.0f);
        }
    }
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        EXPECT_EQ(gGlobal.FindBrigadeTemplate(extra)->IsNaval(), extra >= 11) << extra;

    // Names come from the text table, so each key is entered with itself as its text and a name
    // can be compared with its key.
    AddTextsNamedByTheirKeys({"NAME_BATTLECRUISER", "NONE"});
    const TARQDivisionType battlecruiser = TARQDivisionType(7);
    EXPECT_STREQ(CDivision::GetToken(battlecruiser), "early_battlecruiser");
    EXPECT_EQ(CDivision::FindType(CToken("early_battlecruiser")), battlecruiser);
    EXPECT_STREQ(CDivision::GetName(battlecruiser), "NAME_BATTLECRUISER");
    EXPECT_EQ(CDivision::GetNavalLevel(battlecruiser), 6);
    // Invalid values are answered differently: DIV_NONE has no name but yields the token infantry,
    // while EXTRA_INVALID is named NONE. Types and brigades are searched separately, so dragoons
    // is found as a type and not as a brigade.
    EXPECT_EQ(CDivision::GetName(DIV_NONE), nullptr);
    EXPECT_STREQ(CDivision::GetName(EXTRA_INVALID), "NONE");
    EXPECT_STREQ(CDivision::GetToken(DIV_NONE), "infantry");
    EXPECT_EQ(CDivision::FindType(CToken("dragoons")), 2);
    EXPECT_EQ(CDivision::FindExtra(CToken("dragoons")), EXTRA_INVALID);
    EXPECT_EQ(CDivision::FindExtra(CToken("barrels")), 1);
    ClearTexts();
}

TEST_F(DivisionTest, TemplateBlocksTakeOnlyTheirKindsKeys)
{
    CLandDivisionTemplate land;
    EXPECT_EQ(Read(land, "defense = 2 shock_attack = 3 cost = { manpower = 4 } }"), "");
    EXPECT_EQ(land._vDefense, 2.0f);
    EXPECT_EQ(land._Cost._vManpower, 4.0f);
    // Land blocks spell the key defense and naval blocks defence; the land reader refuses the
    // naval spelling.
    CLandDivisionTemplate spelled;
    EXPECT_NE(Read(spelled, "defence = 2 }").find("(Unknown Type in LandDivision)"),
              std::string::npos);
    CNavalDivisionTemplate naval;
    EXPECT_EQ(Read(naval, "defence = 2 gun_attack = 3 }"), "");
    EXPECT_EQ(naval._vGunAttack, 3.0f);
    CNavalDivisionTemplate landKey;
    EXPECT_NE(Read(landKey, "shock_attack = 2 }").find("(Unknown Type in NavalDivision)"),
              std::string::npos);
}

TEST_F(DivisionTest, AUnitFileWithoutAModelIsADataErrorNamingIt)
{
    // The loaded data is dropped and the copy put in place first, so that Init reads the altered
    // hq.txt, which holds a comment and no model. CatchFatal turns the fatal error into an
    // exception. The path in the message has backslashes, although the file was put with slashes.
    gGlobal.Reset();
    DataCopy copy({"db"});
    copy.Put("db/units/hq.txt", "# nothing here\n");
    game_test::CatchFatal fatal;
    try {
        gGlobal.Init();
        FAIL() << "read";
    } catch (const game_test::Fatal& error) {
        EXPECT_NE(error.message.find("db\\units\\hq.txt"), std::string::npos) << error.message;
    }
}

TEST_F(DivisionTest, ValuesFollowTheCountryAndTheCommander)
{
    CQZCountry& country = Country(1);
    // With no land maintenance a division is held to a tenth of its full strength: 100 gives 10,
    // and 120 with a brigade gives 12. Without a country the full 120 applies.
    country._vLandMaintenance = 0.0f;
    CLandDivision division;
    division.SetCountry(&country);
    EXPECT_FLOAT_EQ(division.GetMaxStrength(), 10.0f);
    division._nExtra = TARQDivisionExtra(2);
    EXPECT_FLOAT_EQ(division.GetMaxStrength(), 12.0f);
    division.SetCountry(nullptr);
    EXPECT_EQ(division.GetMaxStrength(), 120.0f);

    // A commander whose personality adds 5 to the defence.
    const float kept = CQZLeader::_PersonalityMod[1][MOD_DEFENCE];
    CQZLeader::_PersonalityMod[1][MOD_DEFENCE] = 5.0f;
    CQZLeader commander;
    commander._nPersonality = 1;
    commander._nBackground = 0;
    CQZUnit unit;
    unit._pCommander = &commander;
    division._pUnit = &unit;
    // The commander's 5 is added, then the sum is capped at twice the base and raised to at least
    // 1: 0.3 gives 5.3, then 0.6, then 1. A base of 2 gives 7, capped at 4. A base of 0 stays 0
    // and does not get the floor.
    division._vDefense = 0.3f;
    EXPECT_EQ(division.GetDefense(), 1.0f); // 0.6 is the cap, 1 the floor
    division._vDefense = 2.0f;
    EXPECT_EQ(division.GetDefense(), 4.0f);
    division._vDefense = 0.0f;
    EXPECT_EQ(division.GetDefense(), 0.0f);
    // The table is static and outlives this test, so the old value goes back.
    CQZLeader::_PersonalityMod[1][MOD_DEFENCE] = kept;
}

TEST_F(DivisionTest, CostsComeFromTheModelAndTheQuality)
{
    CLandDivision division;
    division.Init(gGlobal.FindDivisionTemplate(0, 0), TARQDivisionExtra(2));
    EXPECT_EQ(division._vStrength, 100.0f); // the brigade comes after the strength is set
    division._vStrength = division.GetMaxStrength();
    const CDivisionTemplate* model = gGlobal.FindDivisionTemplate(0, 0);
    const CDivisionTemplate* brigade = gGlobal.FindBrigadeTemplate(2);
    EXPECT_EQ(division._vStrength, 120.0f);
    EXPECT_EQ(division._vOrganisation, model->_vOrganisation + brigade->_vOrganisation);
    // Strength 60 counts as 0.6, measured against 100 and not against the 120 with a brigade, and
    // colonial quality counts as 0.4. The division is 60 short of its full strength, and each
    // point costs a hundredth of the model's manpower.
    division._vStrength = 60.0f;
    division._nQuality = QUALITY_COLONIAL;
    EXPECT_FLOAT_EQ(division.GetMaintenanceCost(), 0.6f * 0.4f * division._vSupplyConsumption);
    EXPECT_FLOAT_EQ(division.GetRequiredToReinforce(), 60.0f * 0.01f * model->_Cost._vManpower);
    EXPECT_FLOAT_EQ(division.GetManpowerBuildCost(), 0.5f * model->_Cost._vManpower);
    const float reliability = division._vReliability;
    // InitQuality scales the reliability that Init took from the templates, so it has to come
    // after Init.
    division.InitQuality();
    EXPECT_FLOAT_EQ(division._vReliability, reliability * 0.7f);
}

TEST_F(DivisionTest, TheCountrysUpgradesAddToTheModelAndTheBrigade)
{
    CQZCountry& country = Country(1);
    auto* infantry = static_cast<CLandDivisionTemplate*>(country.FindUpgradeTemplate(DIV_INFANTRY));
    infantry->_vDefense = 2.0f;
    infantry->_vShockAttack = -100.0f;
    country.FindUpgradeExtra(TARQDivisionExtra(2))->_vOrganisation = 5.0f;
    CLandDivision division;
    // The country must be set before Init, because that is where its upgrades are added.
    division.SetCountry(&country);
    division.Init(gGlobal.FindDivisionTemplate(0, 0), TARQDivisionExtra(2));
    const auto* model = static_cast<CLandDivisionTemplate*>(gGlobal.FindDivisionTemplate(0, 0));
    const auto* brigade = static_cast<CLandDivisionTemplate*>(gGlobal.FindBrigadeTemplate(2));
    EXPECT_EQ(division._vDefense, model->_vDefense + 2.0f + brigade->_vDefense);
    // Model and upgrade together are held at 0 before the brigade is added. A limit on the whole
    // sum would let the -100 swallow the brigade's attack as well.
    EXPECT_EQ(division._vShockAttack, brigade->_vShockAttack); // the model's went below 0
    EXPECT_EQ(division._vOrganisation, model->_vOrganisation + brigade->_vOrganisation + 5.0f);
    EXPECT_EQ(division._nType, DIV_INFANTRY);
}

TEST_F(DivisionTest, DevelopmentsCountTheirUpkeepAndTheirDays)
{
    CQZCountry& country = Country(1);
    CDevelopment development;
    development._pCountry = &country;
    development._nType = DIV_INFANTRY;
    development._nExtra = TARQDivisionExtra(2);
    development._nQuality = QUALITY_NATIVE;
    // No model is set, so the order counts with model 0. Its upkeep is a share of the supplies of
    // model and brigade together, 0.24 for native quality.
    const float supplies = gGlobal.FindDivisionTemplate(0, 0)->_vSupplyConsumption +
                           gGlobal.FindBrigadeTemplate(2)->_vSupplyConsumption;
    EXPECT_FLOAT_EQ(development.GetMaintenanceCost() / supplies, 0.24f);
    EXPECT_TRUE(development.IsArmy());
    // This equals the current date, so the order is finished and newly so. One day later it is
    // still finished but no longer just finished.
    development._Date = CDate(0, 0, 1836);
    EXPECT_TRUE(development.IsFinished() && development.IsJustFinished());
    gpTimer->_Date = CDate(1, 0, 1836);
    EXPECT_TRUE(development.IsFinished());
    EXPECT_FALSE(development.IsJustFinished());
}

TEST_F(DivisionTest, ModelListsStayInDescendingOrder)
{
    CQZCountry& models = Country(1);
    const TARQDivisionType type = TARQDivisionType(4);
    EXPECT_EQ(models.GetLatestDivisionModel(type), 0);
    EXPECT_EQ(models.FindBestTemplate(type), *gGlobal._DivisionTemplates[4].Head());
    // The list already holds model 0. Each number goes to its place in descending order and the
    // second 3 is dropped, which gives 5, 3, 2, 0.
    for (int model : {2, 5, 3, 3})
        models.AddNewDivisionModel(type, model);
    std::vector<int> list;
    for (int model : models._DivisionModels[4])
        list.push_back(model);
    EXPECT_EQ(list, (std::vector<int>{5, 3, 2, 0}));
    // An unknown model number falls back to the first template of the type instead of null.
    EXPECT_EQ(models.FindTemplate(type, 99), *gGlobal._DivisionTemplates[4].Head());
    EXPECT_TRUE(models._bAllowedDivision[19] && !models._bAllowedDivision[0]);
    EXPECT_TRUE(models._bAllowedBuilding[39] && !models._bAllowedBuilding[19]);
    EXPECT_TRUE(models.FindUpgradeTemplate(type)->IsNaval());
    EXPECT_TRUE(models.FindUpgradeExtra(TARQDivisionExtra(10))->IsLand());
}

TEST_F(DivisionTest, TheSamplePoolDivisionAndDevelopmentWriteBackAsRead)
{
    CQZCountry& country = Country(1);
    const std::string division = SampleBlock("landdivision");
    CLandDivision land;
    land.SetCountry(&country);
    ASSERT_EQ(Read(land, division), "");
    EXPECT_EQ(land.GetID().type, 5297);
    EXPECT_EQ(land._nExtra, 2);
    EXPECT_EQ(land._vStrength, 60.0f); // the saved value over the template's
    const std::string written = Write("landdivision", land.GetScript());
    // Comparing words leaves the sample's layout out of account. The second round below compares
    // the written text exactly.
    EXPECT_EQ(Words(written), Words("landdivision = {" + division));
    CLandDivision again;
    again.SetCountry(&country);
    // The block carries its identity, so the first division is destroyed before a second one with
    // the same identity is read.
    land.Destroy();
    ASSERT_EQ(Read(again, written.substr(written.find('{') + 1)), "");
    EXPECT_EQ(Write("landdivision", again.GetScript()), written);

    const std::string order = SampleBlock("development");
    CDevelopment development;
    ASSERT_EQ(Read(development, order), "");
    EXPECT_EQ(development._nQuality, QUALITY_RESERVE);
    const std::string saved = Write("development", development.GetScript());
    EXPECT_EQ(Words(saved), Words("development = {" + order));
    CDevelopment copy;
    development.Destroy();
    ASSERT_EQ(Read(copy, saved.substr(saved.find('{') + 1)), "");
    EXPECT_EQ(Write("development", copy.GetScript()), saved);
}

TEST_F(DivisionTest, BlocksInitialiseFromTheTemplateBeforeTheSavedValues)
{
    const CDivisionTemplate* first = gGlobal.FindDivisionTemplate(1, 0);
    CLandDivision land;
    // Without an id in the block a division gets the next number of type 5297, here 1 and then 2.
    // Without a model it takes the values of model 0.
    ASSERT_EQ(Read(land, "type = cavalry }"), "");
    EXPECT_EQ(land._vMaxSpeed, first->_vMaxSpeed);
    EXPECT_EQ(land.GetID(), CQZID(5297, 1));
    CLandDivision second;
    ASSERT_EQ(Read(second, "type = cavalry }"), "");
    EXPECT_EQ(second.GetID(), CQZID(5297, 2));

    // Without a model the fleet's squadron is made from model 0 at the end, with its extra.
    CNavalDivision naval;
    // The brigade stands before the type, which works because the set-up waits for the end of the
    // block. The strength ends at 120, the full value with a brigade, where Init alone leaves 100.
    ASSERT_EQ(Read(naval, "extra = destroyer type = frigate pop = 7 }"), "");
    const CDivisionTemplate* frigate = gGlobal.FindDivisionTemplate(20, 0);
    const CDivisionTemplate* destroyer = gGlobal.FindBrigadeTemplate(12);
    EXPECT_EQ(naval._vOrganisation, frigate->_vOrganisation + destroyer->_vOrganisation);
    EXPECT_EQ(naval._nPop, 7u);
    EXPECT_EQ(naval._vStrength, 120.0f);
}

TEST_F(DivisionTest, BadWordsInBlocksStopAtTheirKey)
{
    struct Case {
        const char* kind;
        const char* body;
        const char* message;
    };
    // The messages tell which block and which kind of word was refused. A model without a type
    // before it fails on the type, since a model number is counted within its type.
    const Case cases[] = {
        {"land", "type = tank model = 0 }", "Unknown division type for landdivision"},
        {"land", "type = infantry extra = dragoons }", "Unknown division extra for landdivision"},
        {"land", "model = 0 }", "Unknown division type for landdivision"},
        {"land", "type = infantry colour = 3 }", "Unknown "},
        {"naval", "type = frigate extra = artillerys }",
         "Unknown division extra for navaldivision"},
        {"naval", "type = zeppelin }", "Unknown division type for navaldivision"},
        {"development", "extra = tanks }", "Unknown division extra for development"},
        {"development", "type = tank }", "Unknown division type for development"},
        {"development", "colour = 3 }", "Unknown variable in Development "},
    };
    for (const Case& c : cases) {
        std::string message;
        if (std::string(c.kind) == "land") {
            CLandDivision division;
            message = Read(division, c.body);
        } else if (std::string(c.kind) == "naval") {
            CNavalDivision division;
            message = Read(division, c.body);
        } else {
            CDevelopment development;
            message = Read(development, c.body);
        }
        // The message must stand in parentheses exactly as given, so the trailing blank in the
        // entries for an unknown key is part of the match.
        EXPECT_NE(message.find(std::string("(") + c.message + ")"), std::string::npos)
            << c.body << ": " << message;
    }
}

} // namespace
