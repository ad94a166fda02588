// The one line of text each effect command describes itself with: the description table, the
// values that fill the text table's formats, and the lines that say nothing.
#include "history/effect_description.h"

#include "country/country_db.h"
#include "engine/text_copy.h"
#include "history/event_fixture.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace history_test {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// A command as the targets leave it, with the text table entries its line reads.
struct Case {
    const char* keyword;
    float value = 0;
    int which = 0;
    int when = 0;
    int where = 0;
    // The tokens tell what kind of word was given: 0 for none, TOK_NUMBER for a number, or a
    // keyword's own token. Some lines turn on them: army_revolt with which = 6 names Galicia when
    // the token is TOK_NUMBER and Serbia when it is 0.
    int whichToken = 0;
    int valueToken = 0;
    int whenToken = 0;
    int whereToken = 0;
    // Makes which a brigade and not a division: 2 reads as Art in the division lines.
    bool extra = false;
    Texts texts = {};
    // A case expects "before" when the command must leave the buffer as it found it; an empty line
    // would be a different result.
    std::string expected = "";
};

int Token(const char* word)
{
    return CLexer::GetTokenType(word);
}

// A small world whose lookups give answers that can be told apart: provinces 5, 6 and 7 are Alba,
// Braga and Cadiz, this fixture puts only 6 in a state, event 7100 has a title, and three
// countries have a text for their tag. Describe turns one case into a line and Check compares a
// whole list.
class EffectDescriptionTest : public EventWorld {
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        (*records_)[5]._Name = "Alba";
        (*records_)[6]._Name = "Braga";
        (*records_)[7]._Name = "Cadiz";
        galicia_.SetName("Galicia");
        // With 6 in Galicia and 5 left out, the same command shows both outcomes: pop_militancy
        // with where = 6 names Galicia, with where = 5 it falls back to the player's country,
        // Serbia.
        galicia_.AddProvince(&(*records_)[6]);
        // The country's own name differs from the text of its tag, so a line shows which one it
        // uses: war and relation say Prussia, alliance and controlstate say the Prussian state.
        Country(kComputer)->SetName("the Prussian state");
        trigger_ = AddEvent(7100);
        trigger_->_sTitle = "Revolution";
    }
    void TearDown() override
    {
        // The link between state and province is taken apart from both ends before the base's
        // TearDown, while the records can still be reached; galicia_ itself dies later, with the
        // fixture.
        galicia_.RemoveAll();
        (*records_)[6]._pState = nullptr;
        EventWorld::TearDown();
    }

    static void Names()
    {
        // Tag texts are ordinary entries of the text table, so clearing the table for a case
        // removes them and Describe has to call this again each time.
        SetText(CCountryDB::IDToTag(kPlayer), "Serbia");
        SetText(CCountryDB::IDToTag(kComputer), "Prussia");
        SetText(CCountryDB::IDToTag(kOther), "Spain");
    }

    // The line of the case's command, written into a buffer that held "before".
    static std::string Describe(const Case& c)
    {
        // Order matters: empty the table, put the country names back, then add the case's own
        // texts. A key left from an earlier case would hide that a line reads one it was not
        // given.
        ClearTexts();
        Names();
        for (const auto& [key, text] : c.texts)
            SetText(key, text);
        // No parser is involved: the fields are set directly, which allows combinations such as a
        // which without a token.
        CQZCommand command;
        command._nType = c.keyword != nullptr ? CQZCommand::GetCommandType(c.keyword) : -1;
        command._vValue = c.value;
        command._nWhich = c.which;
        command._nWhen = c.when;
        command._nWhere = c.where;
        command._nWhichToken = c.whichToken;
        command._nValueToken = c.valueToken;
        command._nWhenToken = c.whenToken;
        command._nWhereToken = c.whereToken;
        command._bExtra = c.extra;
        char text[1024];
        // A known content shows whether BuildEffectString wrote at all. The size is passed along
        // because the line is cut to the buffer.
        CopyText(text, "before");
        command.BuildEffectString(text, sizeof text);
        return text;
    }

    static void Check(const std::vector<Case>& cases)
    {
        // EXPECT and not ASSERT lets the remaining cases run after a failure. World changes such
        // as an event's country or a province's owner are not part of a case and must be made
        // before the call.
        for (const Case& c : cases)
            EXPECT_EQ(Describe(c), c.expected)
                << (c.keyword != nullptr ? c.keyword : "no type") << " value " << c.value
                << " which " << c.which << " when " << c.when << " where " << c.where;
    }

    CState galicia_;
    CQZGameEvent* trigger_ = nullptr;
};

TEST(EffectDescriptionTable, EveryKeywordHasExactlyOneDescription)
{
    std::map<int, int> rows;
    for (const CQZEffectDescription& row : GetEffectDescriptions())
        ++rows[row.type];
    // A set, because two keywords share one type and that type still needs just one row.
    std::set<int> keyworded;
    for (const CQZCommandKeyword& keyword : CQZCommand::GetKeywords())
        keyworded.insert(keyword.type);
    for (int type = 0; type <= 215; ++type) {
        const int expected = keyworded.count(type) != 0 ? 1 : 0;
        // Indexing the map adds a zero for a type that has no row, so the comparison works for the
        // gaps too.
        EXPECT_EQ(rows[type], expected) << "type " << type;
        const CQZEffectDescription* found = FindEffectDescription(type);
        // The lookup must agree with the table in both directions: a row for every type with a
        // keyword, null for a gap. The guard below keeps a failed lookup from being dereferenced.
        EXPECT_EQ(found != nullptr, expected == 1) << "type " << type;
        if (found != nullptr)
            EXPECT_EQ(found->type, type);
    }
    // The numbers just outside 0 to 215 must give null; -1 is also the type of a command whose
    // keyword is unknown.
    EXPECT_EQ(FindEffectDescription(-1), nullptr);
    EXPECT_EQ(FindEffectDescription(216), nullptr);
    for (const CQZEffectDescription& row : GetEffectDescriptions()) {
        if (row.arrangement == EffectArrangement::kNameOfWhich)
            EXPECT_NE(row.name, nullptr) << "type " << row.type;
    }
}

TEST(EffectDescriptionTable, TheKeysListNamesEveryKeyTheLinesReadOnce)
{
    std::set<std::string> keys;
    for (const char* key : GetEffectTextKeys())
        EXPECT_TRUE(keys.insert(key).second) << key;
    // Spelled out by hand, so that the loss of one of these keys from the list is noticed even if
    // no row names it as key or otherKey.
    for (const char* key : {"EE_CASH",
                            "EE_SOCIAL_ANTHROPOLOGY_DEC",
                            "EE_SOCIAL_ANTHROPOLOGY_INC",
                            "EE_NO_EFFECT",
                            "EE_REL_DEPS",
                            "EE_REL_GPS",
                            "EE_MILITANCY_PERC",
                            "EE_DEACTIVATE_TECH",
                            "EE_LEAVE_ALLIANCES",
                            "BINFO_SU",
                            "TE_NOW",
                            "TE_ON_UPGRADE",
                            "T_IC",
                            "T_DAYS",
                            "INC_TAX_POOR",
                            "INC_TAX_MIDDLE",
                            "INC_TAX_RICH",
                            "RESOURCE_OIL",
                            "RESOURCE_SUPPLIES",
                            "HPROV_COALING_STATION",
                            "HPROV_TRADE_POST",
                            "EYR_T_RAILROAD",
                            "CULTURAL_MAJORITY",
                            "CULTURAL_MINORITY",
                            "RELIGIOUS_MAJORITY",
                            "RELIGIOUS_MINORITY"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    for (const CQZEffectDescription& row : GetEffectDescriptions()) {
        for (const char* key : {row.key, row.otherKey}) {
            // A row may lack either key. Null has to be skipped because std::string cannot be
            // built from it.
            if (key != nullptr)
                EXPECT_EQ(keys.count(key), 1u) << key;
        }
    }
}

TEST_F(EffectDescriptionTest, TheLinesTheEventWindowAndTheTechnologyWindowShow)
{
    const int majority = Token("cultural_majority");
    const Texts militancy = {{"EE_MILITANCY", "%s in %s: %s%d"},
                             {"CULTURAL_MAJORITY", "The majority"}};
    // A trigger for a country other than the player's gets " -> Prussia" and a line end. Before
    // that the text loses its last character, here the line feed of "Fires %s.\n", so that the
    // arrow stays on the same line.
    trigger_->_nCountry = kComputer;
    // Cutting turns 2.7 into +2; rounding turns 0.6 into +1 and 0.4 into 0, which carries no sign.
    // social_anthropology picks its text by value: 1 takes the DEC entry, 0 the INC one. For
    // convoy, which is the start and value the destination, and when works as a set of bits for
    // goods: 5 is binary 101, so the first and third, Oil and Coal, are listed and Steel is passed
    // over. change_ai_chance writes nothing.
    Check({
        // Simply signed values are cut, signed ones rounded.
        {.keyword = "treasury",
         .value = 2.7f,
         .texts = {{"EE_CASH", "Money %s%d"}},
         .expected = "Money +2"},
        {.keyword = "tax_eff",
         .value = 0.6f,
         .texts = {{"EE_TAX_EFF", "Tax %s%d"}},
         .expected = "Tax +1"},
        {.keyword = "tax_eff",
         .value = 0.4f,
         .texts = {{"EE_TAX_EFF", "Tax %s%d"}},
         .expected = "Tax 0"},
        {.keyword = "social_anthropology",
         .value = 1,
         .texts = {{"EE_SOCIAL_ANTHROPOLOGY_DEC", "Less"}, {"EE_SOCIAL_ANTHROPOLOGY_INC", "More"}},
         .expected = "Less"},
        {.keyword = "social_anthropology",
         .value = 0,
         .texts = {{"EE_SOCIAL_ANTHROPOLOGY_DEC", "Less"}, {"EE_SOCIAL_ANTHROPOLOGY_INC", "More"}},
         .expected = "More"},
        // The pops' place: the local player's country, or the state of a province in where.
        {.keyword = "pop_militancy",
         .value = 3,
         .which = 11,
         .whichToken = majority,
         .texts = militancy,
         .expected = "The majority in Serbia: +3"},
        {.keyword = "pop_militancy",
         .value = 3,
         .which = 11,
         .where = 5,
         .whichToken = majority,
         .texts = militancy,
         .expected = "The majority in Serbia: +3"},
        {.keyword = "pop_militancy",
         .value = 3,
         .which = 11,
         .where = 6,
         .whichToken = majority,
         .texts = militancy,
         .expected = "The majority in Galicia: +3"},
        {.keyword = "convoy",
         .value = 6,
         .which = 5,
         .when = 5,
         .texts = {{"EE_N_CONVOY", "%s from %s to %s"},
                   {"RESOURCE_OIL", "Oil"},
                   {"RESOURCE_STEEL", "Steel"},
                   {"RESOURCE_COAL", "Coal"}},
         .expected = "Oil, Coal from Alba to Braga"},
        {.keyword = "trigger",
         .which = 7100,
         .texts = {{"EE_TRIGGER", "Fires %s.\n"}},
         .expected = "Fires Revolution. -> Prussia\r\n"},
        {.keyword = "change_ai_chance", .value = 5, .expected = "before"},
    });

    // An event for the local player, or for no fixed country, keeps its line as it is.
    for (CQZCountryID fixed : {kPlayer, 0}) {
        // With the player's own country, or 0, nothing is added and nothing cut: the line feed at
        // the end stays.
        trigger_->_nCountry = fixed;
        Check({{.keyword = "trigger",
                .which = 7100,
                .texts = {{"EE_TRIGGER", "Fires %s.\n"}},
                .expected = "Fires Revolution.\n"}});
    }
}

TEST_F(EffectDescriptionTest, MissingNamesAndTheTriggersLastCharacter)
{
    // Needed for the two trigger cases, which lose a character only when a country is appended.
    trigger_->_nCountry = kComputer;
    const Texts alliance = {{"EE_ALL", "Alliance with %s."}};
    const Texts receive = {{"EE_RECEIVE_PROVINCE", "%s from %s"}};
    // Improvement 1 takes the text HPROV_MISSION; 7 and -1 give an empty name here and leave two
    // spaces in "Build  in Alba".
    const Texts construct = {{"EE_BUILD_IMPROVEMENT2", "Build %s in %s"},
                             {"HPROV_MISSION", "a mission"}};
    // A missing name becomes empty and the line is still written. "%s" filled with Revolution
    // loses its n, giving Revolutio, while an empty text has nothing to lose and still gets the
    // arrow. For secedeprovince the value is the province and which the country: 5 gives Alba, and
    // country 40 gives nothing.
    Check({
        // Only a text that has a last character loses it.
        {.keyword = "trigger",
         .which = 7100,
         .texts = {{"EE_TRIGGER", "%s"}},
         .expected = "Revolutio -> Prussia\r\n"},
        {.keyword = "trigger",
         .which = 7100,
         .texts = {{"EE_TRIGGER", ""}},
         .expected = " -> Prussia\r\n"},
        // A country that no longer exists has an empty name; the rest of the line stands.
        {.keyword = "alliance",
         .which = kComputer,
         .texts = alliance,
         .expected = "Alliance with the Prussian state."},
        {.keyword = "alliance", .which = 40, .texts = alliance, .expected = "Alliance with ."},
        {.keyword = "surrender",
         .which = 0,
         .texts = {{"EE_SURRENDER", "Yield to %s"}},
         .expected = "Yield to "},
        {.keyword = "secedeprovince",
         .value = 5,
         .which = 40,
         .texts = {{"EE_SECEDE", "Cede %s to %s"}},
         .expected = "Cede Alba to "},
        // An unowned province has no owner to name.
        {.keyword = "receiveprovince", .which = 5, .texts = receive, .expected = "Alba from "},
        {.keyword = "construct",
         .which = 7,
         .where = 5,
         .texts = construct,
         .expected = "Build  in Alba"},
        {.keyword = "construct",
         .which = -1,
         .where = 5,
         .texts = construct,
         .expected = "Build  in Alba"},
        {.keyword = "construct",
         .which = 1,
         .where = 5,
         .texts = construct,
         .expected = "Build a mission in Alba"},
    });
    (*records_)[5].SetOwner(kOther);
    // The same command after the province got an owner; the owner appears by the text of its tag,
    // Spain.
    Check({{.keyword = "receiveprovince",
            .which = 5,
            .texts = receive,
            .expected = "Alba from Spain"}});
}

TEST_F(EffectDescriptionTest, TheFamiliesFillTheirFormats)
{
    // Used by add_pop and convert_pop_type. In the latter one token serves twice, as whichToken
    // for the pops that change and as valueToken for what they become.
    const int majority = Token("cultural_majority");
    // Texts the division lines share. when chooses the moment, 0 for now and 1 for on upgrade; the
    // SNAME entries name a division or a brigade, so which = 0 gives Inf and which = 2 with extra
    // gives Art.
    const Texts time = {{"TE_NOW", "now"},
                        {"TE_ON_UPGRADE", "on upgrade"},
                        {"SNAME_INFANTRY", "Inf"},
                        {"SNAME_ARTILLERY", "Art"}};
    // Adds the shared texts to a case's own. more is taken by value, so it can be extended without
    // touching time, which later cases use again.
    auto with = [&time](Texts more) {
        more.insert(more.end(), time.begin(), time.end());
        return more;
    };
    // Number rules differ by command. -3.5 men are cut to -3, but a cost of -0.6 is rounded to -1
    // and a badboy of 2.5 to 3. A literacy of 0.05 is shown as 5.0%, account_eff turns -2 into +2,
    // and add_pop shows -2 as 2.0 with the EE_REMOVE_POP text. A zero can have a meaning of its
    // own: revoltrisk with which = 0 lasts 12 months and convert_pop_type with when = 0 covers
    // 100%. gain_building goes by the building: 50 names the province, 25 its state.
    Check({
        {.keyword = "manpowerpool",
         .value = -3.5f,
         .texts = {{"EE_MANPOWER", "%s%d men"}},
         .expected = "-3 men"},
        {.keyword = "population",
         .value = 1000,
         .which = 5,
         .texts = {{"EE_POP", "%s: %s%d"}},
         .expected = "Alba: +1000"},
        {.keyword = "war",
         .which = kComputer,
         .texts = {{"EE_WAR", "War on %s"}},
         .expected = "War on Prussia"},
        {.keyword = "civil_war",
         .texts = {{"EE_CIVIL_WAR", "Civil war 100%%"}},
         .expected = "Civil war 100%"},
        {.keyword = "factory_cost_mod",
         .value = -0.6f,
         .texts = {{"EE_BUILDING_COST_MOD", "Cost %s%d"}},
         .expected = "Cost -1"},
        {.keyword = "pop_growth_mod",
         .value = 0.25f,
         .texts = {{"EE_POP_GROWTH_MOD", "Growth %s%.2f"}},
         .expected = "Growth 0.25"},
        {.keyword = "attrition_mod",
         .value = 1.5f,
         .texts = {{"EE_ATTRITION_MOD", "Attrition %s%.2f"}},
         .expected = "Attrition +1.50"},
        {.keyword = "badboy",
         .value = 2.5f,
         .texts = {{"EE_BADBOY", "Infamy %d"}},
         .expected = "Infamy 3"},
        {.keyword = "pop_change_income",
         .value = 0.125f,
         .texts = {{"EE_BASE", "Base %.3f"}},
         .expected = "Base 0.125"},
        {.keyword = "build_division",
         .which = 0,
         .texts = {{"EE_BUILD_DIVISION", "Builds %s"}, {"NAME_INFANTRY", "Infantry"}},
         .expected = "Builds Infantry"},
        {.keyword = "revolt",
         .where = 6,
         .texts = {{"EE_N_REVOLT", "Revolt in %s"}},
         .expected = "Revolt in Braga"},
        {.keyword = "capital",
         .which = 7,
         .texts = {{"EE_CAPITAL", "Capital %s"}},
         .expected = "Capital Cadiz"},
        {.keyword = "event_chance",
         .value = 10,
         .which = 7100,
         .texts = {{"EE_EVENT_CHANCE", "%s: %s%d"}},
         .expected = "Revolution: +10"},
        // Division values in the game's own formats.
        {.keyword = "shock_attack",
         .value = 2,
         .which = 0,
         .when = 1,
         .texts = with({{"EE_SHOCK_ATTACK", "Shock"}}),
         .expected = "Inf: Shock +2 on upgrade"},
        {.keyword = "shock_attack",
         .value = -2,
         .which = 2,
         .extra = true,
         .texts = with({{"EE_SHOCK_ATTACK", "Shock"}}),
         .expected = "Art: Shock -2 now"},
        {.keyword = "max_organization",
         .value = 5,
         .which = 0,
         .texts = with({{"EE_MAX_ORG", "Org"}}),
         .expected = "Inf: Org +5(\\%) now"},
        {.keyword = "build_cost",
         .value = 3,
         .which = 0,
         .texts = with({{"EE_BUILD_COST", "Cost"}, {"T_IC", "IC"}}),
         .expected = "Inf: Cost +3 IC now"},
        {.keyword = "build_time",
         .value = -4,
         .which = 0,
         .texts = with({{"EE_BUILD_TIME", "Time"}, {"T_DAYS", "days"}}),
         .expected = "Inf: Time -4 days now"},
        {.keyword = "speed",
         .value = 1.25f,
         .which = 0,
         .texts = with({{"EE_SPEED", "Speed"}}),
         .expected = "Inf: Speed 1.25 now"},
        {.keyword = "detection",
         .value = 2.5f,
         .which = 0,
         .texts = with({{"EE_SURFACE_DETECTION", "Detection"}}),
         .expected = "Inf: Detection +2.5 now"},
        {.keyword = "minesweeper",
         .which = 2,
         .extra = true,
         .texts = with({{"EE_MINE_SWEEPER", "Sweeps"}}),
         .expected = "Sweeps: "},
        {.keyword = "activate_division_type",
         .which = 2,
         .extra = true,
         .texts = with({{"EE_ACTIVATE_UNIT_TYPE", "Allows"}}),
         .expected = "Allows: Art"},
        {.keyword = "research_cost",
         .value = 5,
         .texts = {{"EE_RESEARCH_COST", "Research"}},
         .expected = "Research +5(\\%)"},
        {.keyword = "deactivate",
         .which = 12,
         .texts = {{"EE_DEACTIVATE_TECH", "Forgets"}},
         .expected = "Forgets:\n "},
        // Rows of their own.
        {.keyword = "revoltrisk",
         .value = 2,
         .which = 0,
         .texts = {{"EE_RRISK", "%s%d for %d months"}},
         .expected = "+2 for 12 months"},
        {.keyword = "revoltrisk",
         .value = 2,
         .which = 3,
         .texts = {{"EE_RRISK", "%s%d for %d months"}},
         .expected = "+2 for 3 months"},
        {.keyword = "relation",
         .value = 10,
         .which = -2,
         .texts = {{"EE_RELATION", "%s: %s%d"}, {"EE_REL_DEPS", "our satellites"}},
         .expected = "our satellites: +10"},
        {.keyword = "relation",
         .value = -10,
         .which = -3,
         .texts = {{"EE_RELATION", "%s: %s%d"}, {"EE_REL_GPS", "the powers"}},
         .expected = "the powers: -10"},
        {.keyword = "relation",
         .value = 10,
         .which = kComputer,
         .texts = {{"EE_RELATION", "%s: %s%d"}},
         .expected = "Prussia: +10"},
        {.keyword = "controlstate",
         .value = 6,
         .which = kComputer,
         .texts = {{"EE_GIVE_CONTROL", "%s to %s"}},
         .expected = "Galicia to the Prussian state"},
        {.keyword = "secedestate",
         .value = 6,
         .which = 40,
         .texts = {{"EE_SECEDE_STATE", "%s to %s"}},
         .expected = "before"},
        {.keyword = "add_pop",
         .value = -2,
         .which = 11,
         .where = 6,
         .whichToken = majority,
         .texts = {{"EE_ADD_POP", "%.1f %s join %s"},
                   {"EE_REMOVE_POP", "%.1f %s leave %s"},
                   {"CULTURAL_MAJORITY", "majority"}},
         .expected = "2.0 majority leave Braga"},
        {.keyword = "switch_allegiance",
         .value = -1,
         .which = kComputer,
         .texts = {{"EE_SWITCH_ALLEGIANCE", "[%s] to %s"}},
         .expected = "[] to Prussia"},
        {.keyword = "switch_allegiance",
         .value = 78,
         .which = kComputer,
         .texts = {{"EE_SWITCH_ALLEGIANCE", "[%s] to %s"}},
         .expected = "before"},
        {.keyword = "delete_unit",
         .which = -1,
         .texts = {{"EE_DELETE_UNIT", "Disband [%s]"}},
         .expected = "Disband []"},
        {.keyword = "gain_building",
         .value = 50,
         .which = 6,
         .texts = {{"EE_GAIN_BUILDING", "Vice %s in %s"}, {"EE_GAIN_BUILDING2", "%s for %s"}},
         .expected = std::string("Vice ") + CBuilding::GetName(50) + " in Braga"},
        {.keyword = "gain_building",
         .value = 25,
         .which = 6,
         .texts = {{"EE_GAIN_BUILDING", "Vice %s in %s"}, {"EE_GAIN_BUILDING2", "%s for %s"}},
         .expected = std::string(CBuilding::GetName(25)) + " for Galicia"},
        {.keyword = "remove_building",
         .value = 4712,
         .which = 99,
         .texts = {{"EE_REMOVE_BUILDING2", "%s of %s"}},
         .expected = "before"},
        {.keyword = "remove_corruption",
         .which = 5,
         .texts = {{"EE_REMOVE_BUILDING", "[%s] from %s"}},
         .expected = "[] from Alba"},
        {.keyword = "strata_income_mod",
         .value = 1,
         .which = 10,
         .texts = {{"EE_STRATA_INCOME_MOD", "%s %s%d"}, {"INC_TAX_POOR", "Poor"}},
         .expected = "Poor +1"},
        {.keyword = "strata_income_mod",
         .value = 1,
         .which = 8,
         .texts = {{"EE_STRATA_INCOME_MOD", "%s %s%d"}, {"INC_TAX_RICH", "Rich"}},
         .expected = "Rich +1"},
        {.keyword = "account_eff",
         .value = -2,
         .which = 99,
         .texts = {{"EE_ACCOUNT_EFF", "[%s] %s%d"}},
         .expected = "[] +2"},
        {.keyword = "literacy",
         .value = 0.05f,
         .texts = {{"EE_LITERACY", "%s%.1f%%"}},
         .expected = "+5.0%"},
        {.keyword = "army_revolt",
         .value = 2,
         .which = 6,
         .whichToken = TOK_NUMBER,
         .texts = {{"EE_ARMY_REVOLT", "%s: %d"}},
         .expected = "Galicia: 2"},
        {.keyword = "army_revolt",
         .value = 2,
         .which = 6,
         .texts = {{"EE_ARMY_REVOLT", "%s: %d"}},
         .expected = "Serbia: 2"},
        {.keyword = "life_sustainability",
         .value = 1,
         .which = 5,
         .texts = {{"EE_LIFE_SUST3", "Three %s %s%d"}, {"EE_LIFE_SUST2", "Two %s %s%d"}},
         .expected = "Three Alba +1"},
        {.keyword = "life_sustainability",
         .value = 1,
         .which = 5,
         .when = 1,
         .texts = {{"EE_LIFE_SUST3", "Three %s %s%d"}, {"EE_LIFE_SUST2", "Two %s %s%d"}},
         .expected = "Two Alba +1"},
        {.keyword = "unit_revolt",
         .value = 3,
         .which = 5,
         .texts = {{"EE_UNIT_REVOLT", "%d in %s"}},
         .expected = "3 in Alba"},
        {.keyword = "add_division",
         .which = 0,
         .when = 7,
         .where = 6,
         .whenToken = TOK_NUMBER,
         .whereToken = TOK_NUMBER,
         .texts = {{"EE_ADD_DIVISION2", "%s in %s "}, {"NAME_INFANTRY", "Infantry"}},
         .expected = "Infantry in Braga -> Cadiz\r\n"},
        {.keyword = "add_division",
         .which = 0,
         .texts = {{"EE_ADD_DIVISION", "New %s"}, {"NAME_INFANTRY", "Infantry"}},
         .expected = "New Infantry"},
        {.keyword = "leave_alliance",
         .which = kOther,
         .whichToken = TOK_NUMBER,
         .texts = {{"EE_LEAVE_ALLIANCE", "Leave %s"}, {"EE_LEAVE_ALLIANCES", "Leave all"}},
         .expected = "Leave Spain"},
        {.keyword = "leave_alliance",
         .texts = {{"EE_LEAVE_ALLIANCE", "Leave %s"}, {"EE_LEAVE_ALLIANCES", "Leave all"}},
         .expected = "Leave all"},
        {.keyword = "pop_militancy",
         .value = 3,
         .which = 30,
         .whichToken = TOK_NUMBER,
         .texts = {{"EE_MILITANCY_PERC", "%d%% in %s: %s%d"}},
         .expected = "30% in Serbia: +3"},
        {.keyword = "convert_pop_type",
         .value = 11,
         .which = 11,
         .when = 0,
         .whichToken = majority,
         .valueToken = majority,
         .texts = {{"EE_CONVERT_POP_TYPE", "%d%% of %s in %s become %s"},
                   {"CULTURAL_MAJORITY", "majority"}},
         .expected = "100% of majority in Serbia become majority"},
    });
}

TEST_F(EffectDescriptionTest, ObjectsFoundByIdentity)
{
    // The party and the army are local objects that the commands find by number through their
    // identity, so they must live until Check has run.
    CParty party;
    // which = 40 finds this party by its kind and number; 41 finds none and leaves the buffer
    // alone.
    party.CIdentity::Create(kPartyKind, 40);
    party.SetName("Liberals");
    CQZLandUnit army;
    // The unit commands reach this army by its number: switch_allegiance takes 77 from value,
    // delete_unit from which.
    army.Create(DynamicID(CQZID(kFirstDynamicKind, 77)));
    army.SetName("1st Army");
    // A number that finds no object means no line at all, so "before" stays: leader 3, technology
    // 12, event 7101 and unit 78 are not found here. This differs from -1 for a unit, which still
    // writes the line with an empty name, and from a missing country, whose name is left empty.
    Check({
        {.keyword = "set_ruling_party",
         .which = 40,
         .texts = {{"EE_SET_RULING_PARTY", "%s rule"}},
         .expected = "Liberals rule"},
        {.keyword = "set_party_ideology",
         .value = 2,
         .which = 40,
         .texts = {{"EE_SET_PARTY_IDEOLOGY", "%s turn %s"}},
         .expected = std::string("Liberals turn ") + CQZIdeology::GetName(2)},
        {.keyword = "set_ruling_party",
         .which = 41,
         .texts = {{"EE_SET_RULING_PARTY", "%s rule"}},
         .expected = "before"},
        {.keyword = "sleepleader",
         .which = 3,
         .texts = {{"EE_SLEADER", "%s retires"}},
         .expected = "before"},
        {.keyword = "gain_tech",
         .which = 12,
         .texts = {{"EE_GAIN_TECH", "Learns %s"}},
         .expected = "before"},
        {.keyword = "trigger",
         .which = 7101,
         .texts = {{"EE_TRIGGER", "Fires %s"}},
         .expected = "before"},
        {.keyword = "event_chance",
         .which = 7101,
         .texts = {{"EE_EVENT_CHANCE", "%s"}},
         .expected = "before"},
        {.keyword = "switch_allegiance",
         .value = 77,
         .which = kComputer,
         .texts = {{"EE_SWITCH_ALLEGIANCE", "%s to %s"}},
         .expected = "1st Army to Prussia"},
        {.keyword = "delete_unit",
         .which = 77,
         .texts = {{"EE_DELETE_UNIT", "Disband %s"}},
         .expected = "Disband 1st Army"},
        {.keyword = "delete_unit",
         .which = 78,
         .texts = {{"EE_DELETE_UNIT", "Disband %s"}},
         .expected = "before"},
    });
}

TEST_F(EffectDescriptionTest, LinesWithoutAFormat)
{
    // Two fixed sentences need no entry in the text table: one for the flag commands and
    // sleepevent, one for commands that have no description of their own. A command without any
    // type reads a text instead, EE_NO_EFFECT, so a null keyword and an unlisted number such as 2
    // come out differently.
    Check({
        {.keyword = nullptr,
         .texts = {{"EE_NO_EFFECT", "Nothing happens"}},
         .expected = "Nothing happens"},
        {.keyword = "setflag", .expected = "Effects are unknown!"},
        {.keyword = "local_clrflag", .expected = "Effects are unknown!"},
        {.keyword = "sleepevent", .which = 7100, .expected = "Effects are unknown!"},
        {.keyword = "flagname", .expected = "Effects are unknown!"},
        {.keyword = "wakeleader", .which = 3, .expected = "A Not-yet described Event Command"},
        {.keyword = "new_model", .expected = "A Not-yet described Event Command"},
        {.keyword = "ai", .expected = "A Not-yet described Event Command"},
        {.keyword = "research_neg_offset", .expected = "A Not-yet described Event Command"},
    });
    // A type number without a keyword.
    CQZCommand command;
    // No keyword leads to 2, so the number is set directly; GetCommandType answers -1 for unknown
    // words and could not produce it.
    command._nType = 2;
    char text[64] = "before";
    command.BuildEffectString(text, sizeof text);
    EXPECT_STREQ(text, "A Not-yet described Event Command");
}

TEST_F(EffectDescriptionTest, TheTextTableNeverActsAsAPrintfFormat)
{
    // Places are filled by the line's own values in order, and what is left over is copied as
    // plain text. treasury has a sign and a number, so it fills the first %s and %d and leaves the
    // later ones, %n included; war has just a name, which passes over the leading %d and goes to
    // the first %s. A real printf would read arguments that were never passed.
    Check({
        {.keyword = "treasury",
         .value = 2.7f,
         .texts = {{"EE_CASH", "%s%d %s %n %x %d"}},
         .expected = "+2 %s %n %x %d"},
        {.keyword = "war",
         .which = kComputer,
         .texts = {{"EE_WAR", "%d %s %s"}},
         .expected = "%d Prussia %s"},
        {.keyword = "civil_war",
         .texts = {{"EE_CIVIL_WAR", "%s%s%s%s%n"}},
         .expected = "%s%s%s%s%n"},
    });
}

TEST_F(EffectDescriptionTest, TheLineIsCutToTheBuffer)
{
    CQZCommand command;
    command._nType = CQZCommand::GetCommandType("wakeleader");
    // Four bytes hold three characters and the terminator, so the sentence ends after "A N".
    char small[4];
    command.BuildEffectString(small, sizeof small);
    EXPECT_STREQ(small, "A N");
    SetText("EE_CASH", std::string(3000, 'x').c_str());
    command._nType = CQZCommand::GetCommandType("treasury");
    char text[1024];
    command.BuildEffectString(text, sizeof text);
    EXPECT_EQ(std::strlen(text), sizeof text - 1);
    // A null buffer or a size of 0 has to be accepted. There is no result to compare; the test
    // passes by getting past both calls.
    command.BuildEffectString(nullptr, 10);
    command.BuildEffectString(text, 0);
}

TEST_F(EffectDescriptionTest, ThePopsAPopCommandSelects)
{
    const int culture = 5;
    SetText("CULTURAL_MINORITY", "the minorities");
    SetText("RELIGIOUS_MAJORITY", "the faithful");
    SetText("CATHOLIC", "Catholics");
    SetText("ID_REACTIONARY", "Reactionaries");
    SetText("WF_ARISTOCRATS", "Aristocrats");
    // The text is stored under the key that CQZCulture reports for the number, so the test does
    // not have to know the key.
    SetText(CQZCulture::GetKey(culture), "The fifth culture");
    // Keyword tokens win over the number: catholic with 7 gives Catholics. With TOK_STRING or
    // TOK_NUMBER the number counts as a culture, so 5 gives its text, while 0 and 5000 give an
    // empty string, as does token 0 with -1.
    const struct {
        int token;
        int value;
        std::string expected;
    } cases[] = {
        // The word decides, whatever the number it was read as.
        {Token("catholic"), 7, "Catholics"},
        {Token("reactionary"), 7, "Reactionaries"},
        {Token("aristocrats"), 7, "Aristocrats"},
        {Token("cultural_minority"), 12, "the minorities"},
        {Token("religious_majority"), 13, "the faithful"},
        {TOK_STRING, culture, "The fifth culture"},
        {TOK_NUMBER, culture, "The fifth culture"},
        {TOK_STRING, 0, ""},
        {TOK_STRING, 5000, ""},
        {0, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQZCommand::GetPopInformationTextType(c.token, c.value), c.expected)
            << "token " << c.token << " value " << c.value;
}

} // namespace
} // namespace history_test
