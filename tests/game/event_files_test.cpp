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
    std::string name;
    bool campaign = false;
    bool campaignBeforeName = false;
    bool random = false;
    bool invention = false;
    std::vector<std::string> actionNames; // "" for an action without a name
    std::vector<std::vector<int>> actionTypes;
    std::string file;
};

// Reads the event blocks of a file and of the files it includes, every action block with the
// game's command reader; the other blocks are skipped.
class EventReader {
public:
    void ReadFile(const std::string& name)
    {
        _Files.push_back(name);
        CQZParser parser(DataPath(name).c_str(), "r");
        for (;;) {
            const int result = parser.ParseSimpleStatement();
            if (result != 1)
                break;
            const char* key = parser.GetNameToken().text;
            if (stricmp(key, "event") == 0 && parser.GetValueToken().type == TOK_LBRACE)
                ReadEvent(parser, name);
            else if (stricmp(key, "include") == 0)
                ReadFile(parser.GetValueToken().text);
            else
                parser.ParseError("not an event file statement");
        }
    }

    std::map<int, Event> _Events;
    std::vector<std::string> _Files;

private:
    void ReadEvent(CQZParser& parser, const std::string& file)
    {
        Event event;
        event.file = file;
        int id = -1;
        parser.ParseStatements([&](int, const CToken& value) {
            const std::string key = parser.GetNameToken().text;
            if (key.rfind("action_", 0) == 0) {
                CQZCommandList list;
                CQZGameEvent::ParseCommandList(parser, &list);
                event.actionNames.push_back(list._Name);
                std::vector<int> types;
                for (const CQZCommand* command : list)
                    types.push_back(command->_nType);
                event.actionTypes.push_back(types);
            } else if (value.type == TOK_LBRACE) {
                parser.SkipBlock();
            } else if (key == "id") {
                id = std::atoi(value.text);
            } else if (key == "country") {
                event.country = value.text;
            } else if (key == "name") {
                event.name = value.text;
                event.campaignBeforeName = event.campaign;
            } else if (key == "campaign") {
                event.campaign = stricmp(value.text, "yes") == 0;
            } else if (key == "random") {
                event.random = stricmp(value.text, "yes") == 0;
            } else if (key == "invention") {
                event.invention = stricmp(value.text, "yes") == 0;
            }
        });
        EXPECT_TRUE(_Events.emplace(id, event).second) << "event " << id << " twice";
    }
};

// The file names of a scenario's "event" statements.
std::vector<std::string> NamedEventFiles(const char* scenario)
{
    const std::string text = script_test::ReadFile(DataPath(scenario));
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
    const std::string text = script_test::ReadFile(DataPath("config/text.csv"));
    std::map<std::string, std::string> keys;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string row = text.substr(at, end == std::string::npos ? end : end - at);
        const size_t first = row.find(';');
        // A semicolon inside a text would shift every column after it.
        if (first != std::string::npos && row[0] != '#')
            EXPECT_EQ(std::count(row.begin(), row.end(), ';'), 11) << row;
        if (first != std::string::npos) {
            const size_t second = row.find(';', first + 1);
            keys[row.substr(0, first)] = row.substr(first + 1, second - first - 1);
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return keys;
}

int Conversions(const std::string& format)
{
    int count = 0;
    for (size_t at = format.find("%s"); at != std::string::npos; at = format.find("%s", at + 2))
        ++count;
    return count;
}

class EventFilesTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }
};

TEST_F(EventFilesTest, BothScenariosNameTheFilesAndEveryActionReads)
{
    const std::vector<std::string> named = NamedEventFiles("scenarios/sample.qzg");
    EXPECT_EQ(named, (std::vector<std::string>{"db\\events\\sample_history.txt",
                                               "db\\events\\sample_random.txt"}));
    EXPECT_EQ(NamedEventFiles("scenarios/full.qzg"), named);

    EventReader reader;
    {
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
    EXPECT_EQ(reader._Files[1], "db\\events\\sample_inventions.txt");

    std::set<int> ids;
    for (const auto& [id, event] : reader._Events)
        ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{901, 1201, 3001, 4001, 5001, 22023, 22024, 23000, 23071}));

    const Event& history = reader._Events.at(5001);
    EXPECT_EQ(history.country, "FRA");
    EXPECT_EQ(history.actionTypes, (std::vector<std::vector<int>>{{54}, {149}}));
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
        EXPECT_EQ(texts.count(event.name.empty() ? "EVENTNAME" + number : event.name), 1u) << id;
        EXPECT_EQ(texts.count("EVENTDESC" + number), 1u) << id;
        for (size_t a = 0; a < event.actionNames.size(); ++a) {
            const std::string button = event.actionNames[a].empty()
                                           ? "EVENTACT" + number + char('A' + a)
                                           : event.actionNames[a];
            EXPECT_EQ(texts.count(button), 1u) << button;
        }
    }
    EXPECT_EQ(Conversions(texts.at("EVENTNAME4001")), 1);
    EXPECT_EQ(Conversions(texts.at("EVENTNAME5001")), 0);
    EXPECT_EQ(Conversions(texts.at("EVENT_SELECTION")), 3);
    EXPECT_EQ(Conversions(texts.at("EVENT_SIMPLE")), 2);
    EXPECT_EQ(Conversions(texts.at("EVENTOTHER_1")) + Conversions(texts.at("EVENTOTHER_HEADER")),
              3);
    EXPECT_EQ(Conversions(texts.at("EVENTOTHERS_1")) + Conversions(texts.at("EVENTOTHERS_HEADER")),
              4);
}

TEST_F(EventFilesTest, TheWorldAndOneCountryHoldFlags)
{
    const std::string sample = script_test::ReadFile(DataPath("scenarios/sample.qzg"));
    const size_t global = sample.find("globaldata = {");
    const size_t firstProvince = sample.find("\nprovince = {");
    ASSERT_NE(global, std::string::npos);
    const size_t flags = sample.find("flags = { sample_started = yes }", global);
    EXPECT_LT(flags, firstProvince);
    // France's own flags, in its record and in its preference file.
    EXPECT_NE(script_test::ReadFile(DataPath("ai/FRA.ai")).find("flags = { royal_favour = 2 }"),
              std::string::npos);
    EXPECT_NE(sample.find("flags = { royal_favour = 2 }"), std::string::npos);
}

} // namespace
