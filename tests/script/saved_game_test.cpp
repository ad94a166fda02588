/*
 * Checks that a game saved as script text can be read and written again without changing a byte,
 * and that a save either reaches its path whole or leaves the earlier file alone. Free functions
 * build value trees, WriteScenario prints them as script, and the fixture's Load parses such a
 * file into the running game, which Save then prints. Nothing is handed from Load to Save
 * directly: the state travels through gGlobal, the province records, the event server and the game
 * view. The fixture therefore attaches its own server and view before a test runs, and Load
 * empties what an earlier read left behind.
 */
#include "engine/date.h"
#include "engine/global.h"
#include "engine/point.h"
#include "engine/reset.h"
#include "history/game_event_server.h"
#include "net/network.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "script_test_util.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "support/unit_groups_view.h"
#include "world/goods.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>

using script_test::ReadFile;

namespace {

CLSList* List(std::initializer_list<CLScript*> items)
{
    auto* list = new CLSList;
    for (CLScript* item : items)
        list->Append(item);
    return list;
}

// Bare numbers such as 485 or 917 pick this overload, as the KW_ constants do; a quoted key picks
// the one below. Both give the same kind of statement.
CLSymbol* Set(int keyword, CLScript* value)
{
    return new CLSymbol(keyword, value);
}

CLSymbol* Set(const char* name, CLScript* value)
{
    return new CLSymbol(name, value);
}

CLScript* Int(int value)
{
    return new CLInteger(value);
}

CLScript* Country(int number)
{
    return new CLID(CQZID(3, number));
}

CLScript* Side(int id, int country)
{
    return List({Set("id", CQZID(4712, id).GetScript()), Set("defensive", new CLBool(false)),
                 Set("participant", List({Country(country)})),
                 Set("startdate", CDate(0, 0, 1840).GetScript()),
                 Set("expirydate", CDate(0, 0, 1845).GetScript())});
}

// The ids of type 4712 are shared out by hand across the scenario: 3 for the war, 8 and 9 for its
// sides, 1, 2, 4 and 5 in the unit groups, 20 and 21 for the combats. None repeats, so a new block
// needs a number that is still free.
CLScript* War()
{
    return List({Set("id", CQZID(4712, 3).GetScript()), Set("date", CDate(0, 0, 1840).GetScript()),
                 Set("enddate", CDate(5, 1, 1840).GetScript()), Set("colonial", new CLBool(false)),
                 Set("great_war", new CLBool(true)), Set("attackers", Side(8, 69)),
                 Set("defenders", Side(9, 72)),
                 Set("losses", List({Set("tag", new CLString(CCountryDB::IDToTag(69))),
                                     Set("value", new CLFloat(1500.0f))}))});
}

// A scenario holding every kind of top-level statement and every kind of value, written the way
// the game's objects write their blocks.
void WriteScenario(const std::string& path)
{
    CQZParser parser(path.c_str(), "w");
    // Newlines go out before the statement, so the count sets the gap above it. A failed ASSERT
    // returns from this lambda alone: the test is marked as failed, but the statements after it
    // are still written.
    auto statement = [&](int keyword, CLScript* value, int newlines) {
        CLSymbol symbol(keyword, value);
        ASSERT_EQ(parser.WriteMany(TOK_NEWLINE, newlines), 0);
        ASSERT_EQ(symbol.Write(parser, 0), 0);
    };
    statement(KW_name, new CLString("The \"Great\" Game"), 0);
    statement(
        KW_header,
        List({Set(KW_tag, new CLString("S1836")), Set("tutorial", new CLBool(true)),
              Set(485, CDate(0, 0, 1836).GetScript()), Set(486, CDate(29, 11, 1935).GetScript()),
              Set("selectable", List({Country(69), Country(72)})),
              Set(KW_option,
                  List({Set(KW_tag, new CLString("opt")), Set(KW_name, new CLString("OPT_NAME")),
                        Set(KW_status, new CLBool(true))}))}),
        0);
    statement(
        KW_globaldata,
        List({Set(485, CDate(0, 0, 1836).GetScript()), Set("income_modifier", new CLFloat(0.125f)),
              Set("war", War()), Set("worldmarket", List({Set("price", List({Int(1), Int(2)}))})),
              Set(693, List({Set("flag_one", new CLBool(false)), Set("flag_two", new CLBool(true)),
                             Set("flag_three", new CLBool(true)),
                             Set("flag_four", new CLBool(false))}))}),
        2);
    // Both ends of the province range and one number between them: 2863 is the highest the header
    // lists accept. The nested ids are offset by 7 and come out as 7, 17 and 2870.
    for (int number : {0, 10, 2863}) {
        statement(
            KW_province,
            List({Set(KW_id, Int(number)), Set("railroad_level", Int(2)),
                  Set("occupied", new CLFloat(0.5f)),
                  Set(917, List({Set(KW_id, Int(7 + number)),
                                 Set("workforce", new CLIdentifier("farmers")),
                                 Set("size", new CLFloat(0.5f)), Set(1032, new CLFloat(2.0f))}))}),
            2);
    }
    parser.Write(TOK_NEWLINE);
    // Country 69 gets a relation to 72, while 72 and 296 both get one to 69, so no country is
    // related to itself.
    for (int number : {69, 72, 296}) {
        auto* relations = List({Set(
            "relation",
            List({Set("tag", Country(number == 69 ? 72 : 69)), Set("value", new CLFloat(-12.5f)),
                  Set("frustration", new CLFloat(3.0f)), Set("access", new CLBool(true)),
                  Set("guaranteed", CDate(0, 2, 1850).GetScript())}))});
        // Gives the countries separate pairs of provinces: 69 owns 10 and 11, 72 owns 13 and 14,
        // 296 owns 20 and 21.
        const int first = number == 296 ? 20 : number - 59;
        // The flag name holds a byte outside ASCII and ends in a space, two things a text reader
        // could easily lose. The empty list covers a block without entries.
        statement(KW_country,
                  List({Set(KW_tag, Country(number)), Set("capital", Int(first)),
                        Set("ownedprovinces", List({Int(first), Int(first + 1)})),
                        Set("flagname", new CLString("Land of \xE4 ")),
                        Set("nationalprovinces", List({})), Set("diplomacy", relations)}),
                  2);
    }
    statement(KW_eyr,
              List({Set(KW_land, List({Set(KW_year, Int(1836)), Set(465, new CLFloat(3.5f))})),
                    Set(KW_naval, List({})), Set(KW_history, List({Int(1), Int(2)}))}),
              2);
    statement(KW_history, List({Int(3), Int(1)}), 2);
    statement(KW_sleepevent, List({Int(4)}), 2);
    statement(KW_event, new CLString("events\\one.txt"), 0);
    statement(KW_event, new CLString("two.txt"), 0);
    CPoint mouse(5, 6);
    // The groups stand here as group1 and then group0, and group0 mixes ids of two types. A save
    // lists them from group1 to group9 with group0 last, whether or not they hold units.
    statement(KW_interface,
              List({Set(KW_mouse, mouse.GetScript()), Set(KW_map, CPoint(100, -3).GetScript()),
                    Set(KW_mapmode, Int(2)), Set(KW_zoom, Int(1)), Set(KW_tutorial, Int(4)),
                    Set(KW_group1, List({Set(KW_id, CQZID(4712, 1).GetScript())})),
                    Set(KW_group0, List({Set(KW_id, CQZID(4712, 2).GetScript()),
                                         Set(KW_id, CQZID(4713, 3).GetScript()),
                                         Set(KW_id, CQZID(4712, 4).GetScript()),
                                         Set(KW_id, CQZID(4712, 5).GetScript())}))}),
              2);
    // The same top-level keyword twice in a row, with ids 20 and 21, so that reading has to keep
    // both blocks and not just the last.
    for (int i = 0; i < 2; ++i) {
        statement(KW_combat,
                  List({Set(KW_id, CQZID(4712, 20 + i).GetScript()), Set(691, Int(10)),
                        Set(593, List({Country(69)})), Set(594, List({Country(72)}))}),
                  2);
    }
}

// Notes the event files a game names instead of reading them.
struct CNamingEventServer : CQZGameEventServer {
    // Appends in the order of the calls, so the list mirrors the event statements, and the named
    // files need not exist on disk.
    void ReadDatabase(const char* file, bool) override { _EventFiles.emplace_back(file); }
};

// Surrounds each test with an empty game. Global pointers lead to members of this fixture, so they
// are valid just between SetUp and TearDown.
class SavedGameTest : public ::testing::Test {
protected:
    // An earlier test in the same process may have left global state behind, so the header and the
    // game are reset before the server, the provinces and the view are attached.
    void SetUp() override
    {
        CLexer::InitTokens();
        ClearHeader();
        ResetGame();
        gGlobal._pGameEventServer = &server_;
        provinces_ = std::make_unique<test_support::ProvinceRecords>();
        SetGameView(&view_);
    }
    // The view and the event server are members that die with the fixture, so the globals must let
    // go of them here; otherwise the next test would start with dangling pointers.
    void TearDown() override
    {
        SetGameView(nullptr);
        test_support::DeleteCountries();
        provinces_.reset();
        gGlobal._pGameEventServer = nullptr;
        ClearHeader();
        ResetGame();
    }

    static void ClearHeader() { gGlobal.Reset(); }

    // Into provinces as the table leaves them.
    void Load(const std::string& path)
    {
        // A second Load in one test must not add to the first. ReadDatabase appends, for example,
        // so without the clearing the scenario's two event files would be four after the second
        // read and the saves would differ.
        test_support::DeleteCountries();
        saved::Extras().Clear();
        server_._EventFiles.clear();
        server_._History.RemoveAll();
        server_._SleepingEvents.RemoveAll();
        // Destroys the old records before building the new ones. The assignment alone would
        // construct the second set while the first was still alive.
        provinces_.reset();
        provinces_ = std::make_unique<test_support::ProvinceRecords>();
        ClearHeader();
        CQZParser parser(path.c_str(), "r");
        EXPECT_EQ(parser.Parse(), 0);
    }

    // The parser is destroyed before the caller gets the result, so the file can be read or
    // compared as soon as this returns.
    static int Save(const std::string& path)
    {
        CQZParser parser(path.c_str(), "w");
        return parser.Write();
    }

    script_test::Folder folder_;
    std::unique_ptr<test_support::ProvinceRecords> provinces_;
    CNamingEventServer server_;
    // The groups go to the local player and come back from it.
    CUnitGroupsView view_;
};

TEST_F(SavedGameTest, WritesAnEmptyGameInTheWritersLayout)
{
    std::snprintf(gGlobal._szGameName, sizeof gGlobal._szGameName, "Empty");
    server_._EventFiles = {"a.txt", "b.txt"};
    const std::string path = folder_ / "empty.qzg";
    ASSERT_EQ(Save(path), 0);
    std::string groups;
    for (const char* group : {"group1", "group2", "group3", "group4", "group5", "group6", "group7",
                              "group8", "group9", "group0"})
        groups += std::string(group) + " = { } \n    ";
    // Without a market the pools are written empty.
    std::string pools;
    // Good 0 has no line in the pool; goods 1 to 48 are listed by token with three decimals.
    for (int good = 1; good < 49; ++good)
        pools += std::string("        ") + CGoods::GetToken(good) + " = 0.000 \n";
    const std::string written = ReadFile(path);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The next check compares everything from globaldata to the end of the file; the rest of the
    // header is left out.
    EXPECT_EQ(written.rfind("name = \"Empty\" header = { \n    tag = \"\" \n", 0), 0u);
    EXPECT_EQ(written.substr(written.find("\n\nglobaldata = {")),
              "\n\nglobaldata = { \n"
              "    startdate = { year = 0 month = january day = 0 } \n"
              "    enddate = { year = 0 month = january day = 0 } \n"
              "    worldmarket = { \n" +
                  pools +
                  "        } \n    flags = { } \n    income_modifier = 1.000 \n    } \n\n\n"
                  "eyr = { land = { } naval = { } history = { } } \n\n"
                  "history = { } \n\nsleepevent = { } event = \"a.txt\" event = \"b.txt\" \n\n"
                  "interface = { \n    mouse = { x = 0 y = 0 } \n    map = { x = 0 y = 0 } \n"
                  "    mapmode = 0 \n    zoom = 0 \n    " +
                  groups + "} ");

    // A multiplayer game has no interface block; a tutorial writes its steps.
    {
        // The session is a local object, so the global pointer is set back to null before the
        // scope ends.
        CDirectPlay session;
        session._nPlayers = 2;
        CNetwork::pDP = &session;
        ASSERT_EQ(Save(path), 0);
        CNetwork::pDP = nullptr;
    }
    // The expected ending is 16 characters long, trailing space included, which shows that nothing
    // follows the last event.
    EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 16), "event = \"b.txt\" ");
    gGlobal._pScenarioInfo = new CQZScenarioInformation;
    gGlobal._pScenarioInfo->_bTutorial = true;
    // The number comes from the view, not from the scenario information, which just says that this
    // is a tutorial.
    view_._nTutorialSteps = 3;
    ASSERT_EQ(Save(path), 0);
    EXPECT_NE(ReadFile(path).find("\n    zoom = 0 \n    tutorial = 3 \n    group1 = { } "),
              std::string::npos);
}

// Compares the first save with the second, not with the handwritten scenario, because the writer
// has a layout of its own and replaces the inner quotes. After one pass the text must be stable.
TEST_F(SavedGameTest, ReadsAndWritesBackByteForByte)
{
    const std::string scenario = folder_ / "scenario.qzg";
    WriteScenario(scenario);
    Load(scenario);
    const std::string first = folder_ / "first.qzg";
    ASSERT_EQ(Save(first), 0);
    const std::string written = ReadFile(first);
    // What the writer changed: the quotes in the name.
    EXPECT_EQ(written.rfind("name = \"The 'Great' Game\" header = { \n    tag = \"S1836\" ", 0),
              0u);

    Load(first);
    const std::string second = folder_ / "second.qzg";
    ASSERT_EQ(Save(second), 0);
    EXPECT_EQ(ReadFile(second), written);
}

TEST_F(SavedGameTest, WritesIntoMemoryTheBytesOfTheFile)
{
    const std::string scenario = folder_ / "scenario.qzg";
    WriteScenario(scenario);
    Load(scenario);
    const std::string path = folder_ / "game.qzg";
    ASSERT_EQ(Save(path), 0);
    // Starts with old content, so the comparison at the end also proves that the writer replaces
    // the string and does not append to it.
    std::string text = "left over";
    {
        CQZParser parser;
        parser.lexer = new CLexer("game", text);
        ASSERT_EQ(parser.Write(), 0);
        // Once in place, the text takes no more.
        EXPECT_EQ(parser.Write(TOK_SPACE), -2);
    }
    EXPECT_EQ(text, ReadFile(path));
}

// A single pass compared with a stored file, so the fixture has to be in the writer's exact
// layout. Any change to spacing, order or number format shows up here, even one that the round
// trip above would accept.
TEST_F(SavedGameTest, KeepsTheSavedGameFixtureExactly)
{
    const std::string fixture = std::string(QZ_TEST_DATA_DIR) + "/saved_game.qzg";
    Load(fixture);
    const std::string again = folder_ / "again.qzg";
    ASSERT_EQ(Save(again), 0);
    EXPECT_EQ(ReadFile(again), ReadFile(fixture));
}

TEST_F(SavedGameTest, AFailedSaveKeepsThePreviousFile)
{
    std::snprintf(gGlobal._szGameName, sizeof gGlobal._szGameName, "Before");
    const std::string path = folder_ / "game.qzg";
    ASSERT_EQ(Save(path), 0);
    const std::string before = ReadFile(path);

    // A save that outgrows the file size limit fails part way.
    std::snprintf(gGlobal._szGameName, sizeof gGlobal._szGameName, "After");
    // 200 names of 200 characters make at least 40,000 bytes, well over the 8192 allowed below.
    for (int i = 0; i < 200; ++i)
        server_._EventFiles.push_back(std::string(200, 'e'));
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default the signal for exceeding the limit ends the process; ignored, it lets the write
    // fail with an error that Save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers just the soft limit, which a process may raise again up to the hard one.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = Save(path);
    // The limit holds for the whole process, so it is lifted before any check runs: no failed
    // check can leave it in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, -2);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(script_test::Exists(path + ".tmp"));
}

// No closing Write() is called here. Nothing exists at the path while the parser lives; its
// destructor puts the file there.
TEST_F(SavedGameTest, ATokenWriterThatIsDroppedStillPutsItsFileInPlace)
{
    const std::string path = folder_ / "tokens.txt";
    {
        CQZParser parser(path.c_str(), "w");
        EXPECT_EQ(parser.Write(TOK_LBRACE), 0);
        EXPECT_EQ(parser.Write(CToken("word")), 0);
        EXPECT_EQ(parser.WriteMany(TOK_INDENT, 2), 0);
        EXPECT_EQ(parser.Write(TOK_RBRACE), 0);
        EXPECT_FALSE(script_test::Exists(path));
    }
    EXPECT_EQ(ReadFile(path), "{ word        } ");
}

} // namespace
