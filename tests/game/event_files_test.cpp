// The generated event files: both scenarios name them, every action in them reads as effect
// commands, and the texts they show are in the text table.
#include "game_test_util.h"
#include "history/command.h"
#include "history/game_event.h"
#include "platform/win32/stricmp.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace game_test;

namespace {

// What the reader below keeps of one event block.
struct Event {
    std::string country;
    // Stays empty when the event states no name; the test then looks for the text under
    // "EVENTNAME" plus the event's number.
    std::string name;
    bool campaign = false;
    // Records the order of two statements, not a property of its own: true when "campaign = yes"
    // had already been read by the time "name" came.
    bool campaignBeforeName = false;
    bool random = false;
    bool invention = false;
    std::vector<std::string> actionNames; // "" for an action without a name
    // The command type numbers of each action, in the order of its commands. ReadEvent pushes to
    // this and to actionNames together, so the same index in both means the same action.
    std::vector<std::vector<int>> actionTypes;
    std::string file;
};

// Reads the event blocks of a file and of the files it includes, every action block with the
// game's command reader; the other blocks are skipped.
class EventReader {
public:
    // Reads top-level statements until the parser reports something other than 1. An include is
    // followed at the point where it stands, by a nested call with a parser of its own, and the
    // outer file then goes on after it. Any statement that is neither an event block nor an
    // include goes to ParseError.
    void ReadFile(const std::string& name)
    {
        // Entered before the contents are read, so an included file follows directly after the one
        // that names it and comes before the next file of the scenario.
        _Files.push_back(name);
        CQZParser parser(DataPath(name).c_str(), "r");
        for (;;) {
            const int result = parser.ParseSimpleStatement();
            if (result != 1)
                break;
            const char* key = parser.GetNameToken().text;
            // The name alone is not enough: an "event" whose value is no opening brace falls
            // through to the error below.
            if (stricmp(key, "event") == 0 && parser.GetValueToken().type == TOK_LBRACE)
                ReadEvent(parser, name);
            else if (stricmp(key, "include") == 0)
                ReadFile(parser.GetValueToken().text);
            else
                parser.ParseError("not an event file statement");
        }
    }

    // Ordered by event number, whichever file the event came from.
    std::map<int, Event> _Events;
    std::vector<std::string> _Files;

private:
    // Gathers one event through a callback that the parser runs for each statement of the block,
    // and files it under its number once the block has ended. The id may therefore stand anywhere
    // among the statements.
    void ReadEvent(CQZParser& parser, const std::string& file)
    {
        Event event;
        event.file = file;
        // An event without an id is filed under -1, which the test's exact set of numbers does not
        // contain, so it shows up there.
        int id = -1;
        parser.ParseStatements([&](int, const CToken& value) {
            const std::string key = parser.GetNameToken().text;
            // With a start position of 0, rfind looks only at the beginning of the key, so this is
            // a prefix test. It has to come before the brace test below, since an action is a
            // block too and would otherwise be skipped unread.
            if (key.rfind("action_", 0) == 0) {
                // The list lasts only for this statement, so what the test needs, the name and the
                // type numbers, is copied out of it into the event.
                CQZCommandList list;
                CQZGameEvent::ParseCommandList(parser, &list);
                event.actionNames.push_back(list._Name);
                std::vector<int> types;
                for (const CQZCommand* command : list)
                    types.push_back(command->_nType);
                event.actionTypes.push_back(types);
            } else if (value.type == TOK_LBRACE) {
                // Skipping the whole block keeps the names inside it away from the branches below,
                // where a nested "id" or "name" would overwrite the event's own.
                parser.SkipBlock();
            } else if (key == "id") {
                id = std::atoi(value.text);
            } else if (key == "country") {
                event.country = value.text;
            } else if (key == "name") {
                event.name = value.text;
                event.campaignBeforeName = event.campaign;
            } else if (key == "campaign") {
                // Upper and lower case are alike here, and a value other than "yes" counts as no.
                event.campaign = stricmp(value.text, "yes") == 0;
            } else if (key == "random") {
                event.random = stricmp(value.text, "yes") == 0;
            } else if (key == "invention") {
                event.invention = stricmp(value.text, "yes") == 0;
            }
        });
        // emplace keeps the first event of a number and returns false for a second one, so a
        // number used twice is reported even when the two stand in different files.
        EXPECT_TRUE(_Events.emplace(id, event).second) << "event " << id << " twice";
    }
};

// The file names of a scenario's "event" statements.
std::vector<std::string> NamedEventFiles(const char* scenario)
{
    const std::string text = script_test::ReadFile(DataPath(scenario));
    // The statement must begin its line, so an indented one is not found. A match takes in the
    // newline before it but not the one after its closing quote, which leaves that newline for a
    // statement on the very next line.
    static const std::regex statement("(^|\n)event = \"([^\"]*)\"");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), statement);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[2]);
    return names;
}

// The keys of the generated text table with their English texts; each row has its eleven
// columns.
std::map<std::string, std::string> TextTable()
{
    // Cuts the file into rows by hand and keeps the first two columns of each. A row without a
    // semicolon adds nothing, and when a key comes twice the later row replaces the earlier one.
    const std::string text = script_test::ReadFile(DataPath("config/text.csv"));
    std::map<std::string, std::string> keys;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // substr takes npos as "up to the end", which covers a last row that has no newline after
        // it.
        const std::string row = text.substr(at, end == std::string::npos ? end : end - at);
        const size_t first = row.find(';');
        // A semicolon inside a text would shift every column after it.
        if (first != std::string::npos && row[0] != '#')
            EXPECT_EQ(std::count(row.begin(), row.end(), ';'), 11) << row;
        if (first != std::string::npos) {
            const size_t second = row.find(';', first + 1);
            // For the row "KEY;Text;" first is 3 and second is 8, so the text starts at 4 and is 8
            // - 3 - 1 = 4 characters long. Without a second semicolon the length becomes huge and
            // substr stops at the end of the row.
            keys[row.substr(0, first)] = row.substr(first + 1, second - first - 1);
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return keys;
}

// Counts the "%s" in a format and no other conversion: "%s attacks %s" gives 2, "%d days" gives 0.
int Conversions(const std::string& format)
{
    int count = 0;
    for (size_t at = format.find("%s"); at != std::string::npos; at = format.find("%s", at + 2))
        ++count;
    return count;
}

// Prepares the lexer's tokens before each test, which EventReader needs for its parsers. The other
// checks read the generated files as plain text.
class EventFilesTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }
};

// Goes from the scenarios to the files they name, reads those with EventReader, and then checks
// the gathered events three ways: against fixed numbers and fields, against the text table, and
// against the game's list of command keywords. A new event in the files needs its number added to
// the set below.
TEST_F(EventFilesTest, BothScenariosNameTheFilesAndEveryActionReads)
{
    const std::vector<std::string> named = NamedEventFiles("scenarios/sample.qzg");
    // Vectors compare element by element, so the order of the statements counts too; the check of
    // the included file's place further down relies on it.
    EXPECT_EQ(named, (std::vector<std::string>{"db\\events\\sample_history.txt",
                                               "db\\events\\sample_random.txt"}));
    EXPECT_EQ(NamedEventFiles("scenarios/full.qzg"), named);

    EventReader reader;
    {
        // Turns a fatal error of the game's reader into a Fatal exception while it is in scope.
        // The block around it ends that before the checks begin, and FAIL leaves the test, so no
        // check runs on half-read events.
        CatchFatal catching;
        try {
            for (const std::string& file : named)
                reader.ReadFile(file);
        } catch (const Fatal& fatal) {
            FAIL() << fatal.message;
        }
    }
    // One file is read through an include of the first.
    EXPECT_EQ(reader._Files.size(), 3u);
    // The include is met while the first file is still being read, so it takes index 1 and the
    // second named file moves to index 2.
    EXPECT_EQ(reader._Files[1], "db\\events\\sample_inventions.txt");

    std::set<int> ids;
    for (const auto& [id, event] : reader._Events)
        ids.insert(id);
    // The sets must be equal, so a missing event fails as much as an extra one. The check does not
    // stop the test; an at() below with a missing number throws, which also ends the test as
    // failed.
    EXPECT_EQ(ids, (std::set<int>{901, 1201, 3001, 4001, 5001, 5002, 5003, 5004, 5005, 5006, 5007,
                                  22023, 22024, 23000, 23071}));

    // treasury, relation, war and add_division; prestige and treasury.
    const Event& history = reader._Events.at(5001);
    EXPECT_EQ(history.country, "FRA");
    // One inner list for each action, compared in order, so swapping two commands within an action
    // fails here as well.
    EXPECT_EQ(history.actionTypes, (std::vector<std::vector<int>>{{149, 12, 31, 197}, {54, 149}}));
    // The button texts come from the text table, which this test leaves empty.
    EXPECT_EQ(history.actionNames, (std::vector<std::string>{"EVENTACT5001A", "EVENTACT5001B"}));
    const Event& campaign = reader._Events.at(4001);
    EXPECT_TRUE(campaign.campaign);
    EXPECT_TRUE(campaign.campaignBeforeName);
    EXPECT_TRUE(reader._Events.at(3001).random);
    EXPECT_TRUE(reader._Events.at(1201).invention);
    EXPECT_TRUE(reader._Events.at(901).invention);
    for (int fixed : {23000, 22023, 22024, 23071})
        EXPECT_TRUE(reader._Events.at(fixed).random) << fixed;

    // Every title, description and button has its text.
    const std::map<std::string, std::string> texts = TextTable();
    for (const auto& [id, event] : reader._Events) {
        const std::string number = std::to_string(id);
        // A map's count is 0 or 1, so this asks whether the table has a row with the key. An event
        // that names its own key is looked up by that, and the others by their number, as
        // "EVENTNAME901" for event 901.
        EXPECT_EQ(texts.count(event.name.empty() ? "EVENTNAME" + number : event.name), 1u) << id;
        EXPECT_EQ(texts.count("EVENTDESC" + number), 1u) << id;
        for (size_t a = 0; a < event.actionNames.size(); ++a) {
            // An action without a name gets a letter by its place: the second action of event 901
            // has a = 1 and so the key "EVENTACT901B". The count is cast to char so that it is
            // appended as that letter.
            const std::string button = event.actionNames[a].empty()
                                           ? "EVENTACT" + number + char('A' + a)
                                           : event.actionNames[a];
            EXPECT_EQ(texts.count(button), 1u) << button;
        }
    }
    EXPECT_EQ(Conversions(texts.at("EVENTNAME4001")), 1);
    EXPECT_EQ(Conversions(texts.at("EVENTNAME5001")), 0);
    // The number of "%s" in a text has to stay the same when it is reworded; at() throws if the
    // key has no row.
    EXPECT_EQ(Conversions(texts.at("EVENT_SELECTION")), 3);
    EXPECT_EQ(Conversions(texts.at("EVENT_SIMPLE")), 2);
    // Only the sum over the two texts is fixed, so a "%s" may move from one of them to the other.
    EXPECT_EQ(Conversions(texts.at("EVENTOTHER_1")) + Conversions(texts.at("EVENTOTHER_HEADER")),
              3);
    EXPECT_EQ(Conversions(texts.at("EVENTOTHERS_1")) + Conversions(texts.at("EVENTOTHERS_HEADER")),
              4);

    // Every command keyword stands in some action, so that each effect line can be seen.
    std::set<int> used;
    for (const auto& [id, event] : reader._Events)
        for (const std::vector<int>& types : event.actionTypes)
            used.insert(types.begin(), types.end());
    // The comparison is by type, so keywords that share a type are covered by one command. A
    // keyword with a new type needs an action in the event files that uses it, or this fails.
    for (const CQZCommandKeyword& keyword : CQZCommand::GetKeywords())
        EXPECT_EQ(used.count(keyword.type), 1u) << keyword.text;
}

// The conversions of a format in order: 's' a text, 'd' a whole number, 'f' a number with a
// fraction; "%%" is none.
std::string ConversionKinds(const std::string& format)
{
    // Takes one '%' at a time, steps over flags, width and precision, and judges by the character
    // after them. "%s%+d%%" gives "sd": the plus is stepped over, and the closing "%%" adds no
    // letter.
    std::string kinds;
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        const size_t end = format.find_first_not_of("-+ #0123456789.", at + 1);
        // Nothing but flags or digits follows this '%' up to the end of the text, so there is no
        // conversion left to find.
        if (end == std::string::npos)
            break;
        const char c = format[end];
        if (c == 's')
            kinds += 's';
        else if (c == 'd' || c == 'i')
            kinds += 'd';
        else if (c == 'f' || c == 'e' || c == 'g')
            kinds += 'f';
        // Going on behind the judged character also passes the second sign of a "%%"; otherwise
        // "%%d" would be read as a conversion of its own.
        at = end + 1;
    }
    return kinds;
}

// Holds the text table to a fixed list of the values each line is given. A printf-style format
// must match its arguments in number, order and kind, so a reworded text may change signs, width
// and precision but not the sequence of letters. A line that is given other values needs its row
// here and its text changed together.
TEST_F(EventFilesTest, EveryEffectLineHasAFormatForTheValuesItIsFilledWith)
{
    // Key and the values its command's line fills in, in order; "" for a name or a word that
    // stands in another format.
    struct Case {
        const char* key;
        // One letter for each value, as ConversionKinds writes them: "ssd" is two texts and then a
        // whole number.
        const char* kinds;
    };
    const Case cases[] = {
        // A sign and the whole part.
        {"EE_MANPOWER", "sd"},
        {"EE_VP", "sd"},
        {"EE_PRESTIGE", "sd"},
        {"EE_LEADERSHIP", "sd"},
        {"EE_CASH", "sd"},
        // A province, a sign and the whole part.
        {"EE_POP", "ssd"},
        {"EE_P_MAN", "ssd"},
        {"EE_P_MINE", "ssd"},
        {"EE_P_RR", "ssd"},
        // A country.
        {"EE_TAG", "s"},
        {"EE_WAR", "s"},
        {"EE_INDY", "s"},
        {"EE_PEACE", "s"},
        {"EE_ACCESS", "s"},
        {"EE_MAKE_SATELLITE", "s"},
        {"EE_MAKE_DOMINION", "s"},
        {"EE_COUP_NATION", "s"},
        {"EE_BREAK_GUARANTEE", "s"},
        {"EE_MAKE_COLONY", "s"},
        {"EE_GUARANTEE_INDEPENDENCE", "s"},
        {"EE_END_SATELLITE_MASTERY", "s"},
        {"EE_END_DOMINION_MASTERY", "s"},
        {"EE_END_ACCESS", "s"},
        {"EE_LEAVE_ALLIANCE", "s"},
        {"EE_ALL", "s"},
        {"EE_INHERIT", "s"},
        {"EE_SURRENDER", "s"},
        // Fixed texts, and those chosen by the value.
        {"EE_CIVIL_WAR", ""},
        {"EE_ELECTION", ""},
        {"EE_NEUTRALITY", ""},
        {"EE_ACTIVATE_TORPEDO_ATTACK", ""},
        {"EE_GAS_ATTACK", ""},
        {"EE_GAS_PROTECTION", ""},
        {"EE_MAY_INC_CAPACITY", ""},
        {"EE_MAY_DEC_CAPACITY", ""},
        {"EE_TERMINATE_LOANS", ""},
        {"EE_END_SATELLITE", ""},
        {"EE_END_DOMINION", ""},
        {"EE_LEAVE_ALLIANCES", ""},
        {"EE_NO_EFFECT", ""},
        {"EE_SET_CIVILIZED_YES", ""},
        {"EE_SET_CIVILIZED_NO", ""},
        {"EE_PUBLIC_MEETINGS_YES", ""},
        {"EE_PUBLIC_MEETINGS_NO", ""},
        {"EE_SOCIAL_ANTHROPOLOGY_DEC", ""},
        {"EE_SOCIAL_ANTHROPOLOGY_INC", ""},
        {"EE_VOTE_ON_IDEOLOGY", ""},
        {"EE_VOTE_ON_DOMINANT_ISSUE", ""},
        {"EE_NATIONAL_TRAUMA_ON", ""},
        {"EE_NATIONAL_TRAUMA_OFF", ""},
        {"EE_SEPARATISM_ON", ""},
        {"EE_SEPARATISM_OFF", ""},
        {"EE_REVANCHISM_ON", ""},
        {"EE_REVANCHISM_OFF", ""},
        {"EE_SET_SLAVERY_YES", ""},
        {"EE_SET_SLAVERY_NO", ""},
        // A sign and the rounded value.
        {"EE_RAILROAD_COST_MOD", "sd"},
        {"EE_TA_TO_HIT", "sd"},
        {"EE_GA_TO_HIT", "sd"},
        {"EE_WORK_HOUR_EFF", "sd"},
        {"EE_BARREL_EXPLOITS2", "sd"},
        {"EE_INFANTRY_EXPLOITS", "sd"},
        {"EE_BOND_SALE_MOD", "sd"},
        {"EE_TAX_EFF", "sd"},
        {"EE_TARIFF_EFF", "sd"},
        {"EE_LOAN_INTEREST_RATE", "sd"},
        {"EE_LOAN_REPAYMENT_EFF", "sd"},
        {"EE_CAPACITY_COST_MOD", "sd"},
        {"EE_BUILDING_COST_MOD", "sd"},
        {"EE_CAPITALIST_BONUS", "sd"},
        {"EE_ARISTOCRAT_BONUS", "sd"},
        {"EE_EDUCATION_MOD", "sd"},
        {"EE_SOCIAL_REFORM_COST_MOD", "sd"},
        {"EE_POLITICAL_REFORM_COST_MOD", "sd"},
        {"EE_PLURALITY", "sd"},
        {"EE_DIPLOMATIC_EFFICIENCY", "sd"},
        {"EE_POP_GROWTH_MOD", "sf"},
        {"EE_ATTRITION_MOD", "sf"},
        // The rounded value, or the value itself.
        {"EE_CRIME_FIGHTING_EFF", "d"},
        {"EE_FORT_LEVEL", "d"},
        {"EE_RAILROAD_LEVEL", "d"},
        {"EE_MINORITY_EMIGRATION", "d"},
        {"EE_PRESTIGE_MOD", "d"},
        {"EE_COLONIAL_MIGRATION", "d"},
        {"EE_COLONY_CREATION_PRESTIGE_MOD", "d"},
        {"EE_SAME_CULTURE_PROV_PRESTIGE_MOD", "d"},
        {"EE_DEFENSE_SPENDING_PRESTIGE_MOD", "d"},
        {"EE_TECH_PRESTIGE", "d"},
        {"EE_RESEARCH_POINTS", "d"},
        {"EE_BADBOY", "d"},
        {"EE_LIFE_RATING", "f"},
        {"EE_BASE", "f"},
        // A name: a reform's level, a culture, a religion, a building, a division type.
        {"EE_INTELLECTUAL_ESTABLISHMENT", "s"},
        {"EE_GOVERNMENT", "s"},
        {"EE_EXECUTIVE_DESIGNATION", "s"},
        {"EE_PARTY_SYSTEM", "s"},
        {"EE_NATIONAL_VALUE", "s"},
        {"EE_VOTING_RIGHTS", "s"},
        {"EE_PRESS_RIGHTS", "s"},
        {"EE_POLITICAL_PARTIES", "s"},
        {"EE_TRADE_UNIONS", "s"},
        {"EE_MAX_WORKHOURS", "s"},
        {"EE_MIN_WAGES", "s"},
        {"EE_SAFETY_REGULATIONS", "s"},
        {"EE_HEALTH_CARE", "s"},
        {"EE_UNEMPLOYMENT_SUBSIDIES", "s"},
        {"EE_PENSION_FUNDS", "s"},
        {"EE_ADD_CULTURE", "s"},
        {"EE_REMOVE_CULTURE", "s"},
        {"EE_SET_RELIGION", "s"},
        {"EE_ACTIVATE_BUILDING", "s"},
        {"EE_BUILD_DIVISION", "s"},
        {"EE_N_REVOLT", "s"},
        {"EE_CAPITAL", "s"},
        {"EE_ADDCORE", "s"},
        {"EE_REMCORE", "s"},
        {"EE_CANAL", "s"},
        // An object found by its identity.
        {"EE_SLEADER", "s"},
        {"EE_LEADER_SKILL", "sd"},
        {"EE_SET_RULING_PARTY", "s"},
        {"EE_SET_PARTY_IDEOLOGY", "ss"},
        {"EE_SET_PARTY_POLICY", "ss"},
        {"EE_BAN_PARTY", "s"},
        {"EE_ALLOW_PARTY", "s"},
        {"EE_SLEEP_PARTY", "s"},
        {"EE_WAKE_PARTY", "s"},
        {"EE_GAIN_TECH", "s"},
        {"EE_START_RESEARCH", "s"},
        {"EE_PRIO_RESEARCH", "s"},
        {"EE_EVENT_CHANCE", "ssd"},
        // Words of the division values' and research lines, whose formats are fixed.
        {"EE_SHOCK_ATTACK", ""},
        {"EE_FIRE_ATTACK", ""},
        {"EE_DEFENSE", ""},
        {"EE_REQ_MANPOWER", ""},
        {"EE_GUN_ATTACK", ""},
        {"EE_TORPEDO_ATTACK", ""},
        {"EE_SHORE_BOMBARDMENT", ""},
        {"EE_RANGE", ""},
        {"EE_VISIBILITY", ""},
        {"EE_TRANSPORT_CAPACITY", ""},
        {"EE_MAX_ORG", ""},
        {"BINFO_SU", ""},
        {"EE_MAX_ELAN", ""},
        {"EE_BUILD_COST", ""},
        {"EE_BUILD_TIME", ""},
        {"EE_SPEED", ""},
        {"EE_RELIABILITY", ""},
        {"EE_SURFACE_DETECTION", ""},
        {"EE_MINE_SWEEPER", ""},
        {"EE_MINE_LAYER", ""},
        {"EE_ACTIVATE_UNIT_TYPE", ""},
        {"EE_DEACTIVATE_UNIT_TYPE", ""},
        {"T_IC", ""},
        {"T_DAYS", ""},
        {"TE_NOW", ""},
        {"TE_ON_UPGRADE", ""},
        {"EE_RESEARCH_COST", ""},
        {"EE_RESEARCH_TIME", ""},
        {"EE_DEACTIVATE_TECH", ""},
        // Lines of their own.
        {"EE_RRISK", "sdd"},
        {"EE_RELATION", "ssd"},
        {"EE_REL_DEPS", ""},
        {"EE_REL_GPS", ""},
        {"EE_TRIGGER", "s"},
        {"EE_SECEDE", "ss"},
        {"EE_GIVE_CONTROL", "ss"},
        {"EE_RECEIVE_PROVINCE", "ss"},
        {"EE_SECEDE_STATE", "ss"},
        {"EE_INFRA", "sd"},
        {"EE_LAND_FORT", "sd"},
        {"EE_N_CONVOY", "sss"},
        {"RESOURCE_OIL", ""},
        {"RESOURCE_STEEL", ""},
        {"RESOURCE_COAL", ""},
        {"RESOURCE_RUBBER", ""},
        {"RESOURCE_SUPPLIES", ""},
        {"EE_ADD_POP", "fss"},
        {"EE_REMOVE_POP", "fss"},
        {"CULTURAL_MAJORITY", ""},
        {"CULTURAL_MINORITY", ""},
        {"RELIGIOUS_MAJORITY", ""},
        {"RELIGIOUS_MINORITY", ""},
        {"EE_SWITCH_ALLEGIANCE", "ss"},
        {"EE_DELETE_UNIT", "s"},
        {"EE_GAIN_BUILDING", "ss"},
        {"EE_GAIN_BUILDING2", "ss"},
        {"EE_REMOVE_BUILDING2", "ss"},
        {"EE_REMOVE_BUILDING", "ss"},
        {"EE_RESOURCE", "sds"},
        {"EE_RTYPE", "ss"},
        {"EE_RVAL", "ssfs"},
        {"EE_ARMY_REVOLT", "sd"},
        {"EE_PRODUCTION_MODIFIER", "sd"},
        {"EE_ACCOUNT_EFF", "ssd"},
        {"INC_TAX_POOR", ""},
        {"INC_TAX_MIDDLE", ""},
        {"INC_TAX_RICH", ""},
        {"EE_STRATA_INCOME_MOD", "ssd"},
        {"EE_CONVERT_POP_TYPE", "dsss"},
        {"EE_MILITANCY", "sssd"},
        {"EE_MILITANCY_PERC", "dssd"},
        {"EE_CONCIOUS", "sssd"},
        {"EE_CONCIOUS_PERC", "dssd"},
        {"EE_POP_CASH", "sssd"},
        {"EE_POP_CASH_PERC", "dssd"},
        {"EE_POP_IDEOLOGY", "sss"},
        {"EE_POP_IDEOLOGY_PERC", "dss"},
        {"EE_DOMINANT_ISSUE", "sss"},
        {"EE_DOMINANT_ISSUE_PERC", "dss"},
        {"EE_LITERACY", "sf"},
        {"EE_UNIT_REVOLT_CULTURE", "sds"},
        {"EE_UNIT_REVOLT", "ds"},
        {"EE_LIFE_SUST3", "ssd"},
        {"EE_LIFE_SUST2", "ssd"},
        {"EE_POP_RESEARCH_MOD", "sd"},
        {"EE_REBEL_SPAWN_RATE", "ssd"},
        {"EE_BUILD_IMPROVEMENT2", "ss"},
        {"HPROV_COALING_STATION", ""},
        {"HPROV_MISSION", ""},
        {"HPROV_FORT", ""},
        {"HPROV_TRADE_POST", ""},
        {"EYR_T_RAILROAD", ""},
        {"EE_ADD_DIVISION2", "ss"},
        {"EE_ADD_DIVISION", "s"},
    };
    const std::map<std::string, std::string> texts = TextTable();
    for (const Case& c : cases) {
        const auto found = texts.find(c.key);
        // Stops the test at the first missing key, since the checks below read through the
        // iterator. Those checks only record their failure, so one run shows every row whose text
        // is wrong.
        ASSERT_NE(found, texts.end()) << c.key;
        // A real text, not the key standing in for a missing one.
        EXPECT_FALSE(found->second.empty()) << c.key;
        // Catches a row such as "EE_WAR;EE_WAR;", which has a text that is not empty but only
        // repeats its key.
        EXPECT_EQ(found->second.find(c.key), std::string::npos) << c.key;
        EXPECT_EQ(ConversionKinds(found->second), c.kinds) << c.key << ": " << found->second;
    }
}

// Looks for the flag blocks as exact text, spaces included, without loading the scenario. A change
// in how the files are written out therefore needs the strings here changed with it.
TEST_F(EventFilesTest, TheWorldAndOneCountryHoldFlags)
{
    const std::string sample = script_test::ReadFile(DataPath("scenarios/sample.qzg"));
    const size_t global = sample.find("globaldata = {");
    // The leading newline makes this the first line that begins with the province block, not an
    // indented one.
    const size_t firstProvince = sample.find("\nprovince = {");
    ASSERT_NE(global, std::string::npos);
    const size_t flags = sample.find("flags = { sample_started = yes }", global);
    // Together with the search starting at the global data, this places the flags between that
    // block's start and the first province. If they are not found at all, flags is npos, the
    // largest value of its type, and the comparison fails too.
    EXPECT_LT(flags, firstProvince);
    // France's own flags, in its record and in its preference file.
    EXPECT_NE(script_test::ReadFile(DataPath("ai/FRA.ai")).find("flags = { royal_favour = 2 }"),
              std::string::npos);
    EXPECT_NE(sample.find("flags = { royal_favour = 2 }"), std::string::npos);
}

} // namespace
