// Every text the screens show or log is in the generated text table: each message type's box,
// log line, buttons and settings name, filled with exactly the texts its callers pass, and the
// keys that the top bar, the side panel, the pause, the boxes and the message texts name.
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "engine/text_format.h"
#include "mapscreen/message_handler.h"
#include "script/new_text.h"
#include "world/area.h"
#include "world/map_province.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kUnknown = "UNKNOWN STRING WANTED\n";

// How many texts the callers of each message type pass (the first is the box's alone). The
// types that no caller shows are not listed: they pass none.
const std::map<int, int> kPassed = {
    {1, 3},   {3, 3},   {4, 4},   {5, 2},   {6, 2},   {7, 3},   {8, 2},   {9, 1},   {10, 2},
    {11, 1},  {12, 2},  {13, 2},  {14, 3},  {15, 1},  {16, 1},  {17, 2},  {18, 2},  {19, 2},
    {20, 2},  {21, 3},  {22, 3},  {23, 3},  {25, 2},  {26, 2},  {28, 3},  {29, 2},  {31, 2},
    {32, 2},  {34, 3},  {39, 2},  {40, 2},  {47, 3},  {48, 3},  {49, 3},  {50, 3},  {51, 4},
    {52, 4},  {53, 3},  {54, 3},  {55, 2},  {56, 3},  {57, 3},  {58, 2},  {59, 3},  {60, 3},
    {61, 3},  {62, 3},  {63, 3},  {66, 1},  {67, 3},  {68, 3},  {69, 3},  {70, 2},  {71, 2},
    {72, 2},  {73, 2},  {74, 2},  {75, 2},  {77, 3},  {78, 3},  {79, 3},  {80, 3},  {81, 3},
    {82, 3},  {83, 2},  {84, 2},  {85, 2},  {86, 2},  {87, 2},  {88, 2},  {89, 2},  {90, 2},
    {91, 2},  {93, 2},  {94, 2},  {95, 2},  {96, 2},  {97, 2},  {98, 2},  {102, 2}, {103, 2},
    {104, 2}, {105, 3}, {106, 2}, {107, 3}, {108, 2}, {109, 3}, {110, 2}, {111, 2}, {112, 3},
    {113, 2}, {114, 3}, {115, 2}, {116, 3}, {121, 3}, {122, 3}, {123, 3}, {124, 3}, {125, 3},
    {126, 3}, {127, 3}, {128, 3}, {129, 3}, {130, 3}, {131, 2}, {132, 2}, {133, 1}, {134, 3},
    {135, 3}, {137, 4}, {138, 4}, {139, 2}, {140, 2}, {141, 2}, {142, 2}, {145, 2}, {146, 3},
    {147, 2}, {148, 3}, {149, 2},
};

int Conversions(const std::string& text, const char* conversion = "%s")
{
    int count = 0;
    for (size_t at = text.find(conversion); at != std::string::npos;
         at = text.find(conversion, at + 2))
        ++count;
    return count;
}

// "<1>" to "<n>", the texts a test caller passes.
std::vector<std::string> Marks(int first, int last)
{
    std::vector<std::string> marks;
    for (int i = first; i <= last; ++i)
        marks.push_back("<" + std::to_string(i) + ">");
    return marks;
}

std::string Filled(const std::string& format, const std::vector<std::string>& marks)
{
    const char* texts[4] = {};
    for (size_t i = 0; i < marks.size() && i < 4; ++i)
        texts[i] = marks[i].c_str();
    return FillMessageText(format.c_str(), {texts[0], texts[1], texts[2], texts[3]});
}

class ShownTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataPath();
        ASSERT_TRUE(TextStrings.Init(0));
    }
    void TearDown() override { ResetGame(); }

    static bool Known(const std::string& key)
    {
        return std::string(TextStrings.GetString(key.c_str())) != kUnknown;
    }
};

TEST_F(ShownTexts, EveryMessageTypeShowsAndLogsWhatItsCallersPass)
{
    for (MessageType type = 0; type < kMessageTypes; ++type) {
        SMessType& entry = CMessageHandler::_MessType[type];
        const std::string key = entry.key;
        const auto found = kPassed.find(type);
        const int passed = found != kPassed.end() ? found->second : 0;
        entry.log = 1;
        entry.box = 1;
        std::string box;
        ASSERT_TRUE(gMessageHandler.FormatMessageA(type, box)) << key;
        entry.box = 0;
        std::string log;
        ASSERT_TRUE(gMessageHandler.FormatMessageA(type, log)) << key;
        CMessageHandler::ResetTable();

        for (const std::string* text : {&box, &log}) {
            EXPECT_EQ(text->find("UNKNOWN STRING WANTED"), std::string::npos)
                << key << ": " << *text;
            EXPECT_EQ(text->find(key), std::string::npos) << key << " shows its key: " << *text;
            EXPECT_EQ(text->find("%t"), std::string::npos) << key << ": " << *text;
        }
        // The box takes every text passed, the log line all but the first; a caller passing
        // one text logs the line as it stands.
        EXPECT_EQ(Conversions(box), passed) << key << " box: " << box;
        const int logged = passed >= 2 ? passed - 1 : 0;
        EXPECT_EQ(Conversions(log), logged) << key << " log: " << log;
        const std::string shownBox = Filled(box, Marks(1, passed));
        const std::string shownLog = Filled(log, Marks(2, passed));
        EXPECT_EQ(shownBox.find('%'), std::string::npos) << key << ": " << shownBox;
        EXPECT_EQ(shownLog.find('%'), std::string::npos) << key << ": " << shownLog;
        for (const std::string& mark : Marks(1, passed))
            EXPECT_NE(shownBox.find(mark), std::string::npos) << key << " drops " << mark;
        for (const std::string& mark : Marks(2, passed))
            EXPECT_NE(shownLog.find(mark), std::string::npos) << key << " drops " << mark;

        for (const char* suffix : {"_BTN1", "_BTN2", "_SETUP"}) {
            EXPECT_TRUE(Known(key + suffix)) << key + suffix;
            EXPECT_FALSE(std::string(TextStrings.GetString((key + suffix).c_str())).empty())
                << key + suffix;
        }
    }
}

TEST_F(ShownTexts, TheMessageSettingsPageNamesItsHeadingsAndTypes)
{
    for (const SSetupRecord& record : CMessageHandler::_SetupList) {
        if (record.kind == SSetupRecord::kEnd)
            break;
        const std::string key =
            record.kind == SSetupRecord::kHeading
                ? record.key
                : std::string(CMessageHandler::_MessType[record.type].key) + "_SETUP";
        EXPECT_TRUE(Known(key)) << key;
    }
}

TEST_F(ShownTexts, TheScreensAndTheMessagePiecesNameKnownKeysWithTheirConversions)
{
    const struct {
        const char* key;
        int texts;    // "%s" the caller fills
        int integers; // "%d"
    } kKeys[] = {
        // The top bar and its problem icons.
        {"CASH", 0, 0},
        {"LEADERSHIP", 0, 0},
        {"MANPOWER", 0, 0},
        {"DEBUFF_BUDGET", 0, 0},
        {"DEBUFF_WORLDMARKET", 0, 0},
        {"DEBUFF_MILITARY_MOBILIZED", 0, 0},
        {"DEBUFF_TECH", 0, 0},
        {"DEBUFF_REVOLT_CODING", 0, 0},
        {"DEBUFF_FORCEPOOL", 0, 0},
        {"AUTOSAVE", 0, 0},
        {"NORMALSAVE", 0, 0},
        {"SAVE_FAILED", 1, 0},
        {"ALR_WAR", 2, 0},
        // The pause and the game speed's log lines.
        {"PAUSE", 0, 0},
        {"NOPAUSE", 0, 0},
        {"PAUSEREMOVAL", 0, 1},
        {"PAUSETIMEOUT", 0, 1},
        {"GAMESPEED0", 0, 0},
        {"GAMESPEED1", 0, 0},
        {"GAMESPEED2", 0, 0},
        {"GAMESPEED3", 0, 0},
        {"GAMESPEED4", 0, 0},
        {"GAMESPEED5", 0, 0},
        {"GAMESPEED6", 0, 0},
        {"GAMESPEED7", 0, 0},
        // The side panel.
        {"BTN_STATES", 0, 0},
        {"BTN_COUNTRY", 0, 0},
        {"BTN_MILITARY", 0, 0},
        {"BTN_SETTINGS", 0, 0},
        {"BTN_PAUSE", 0, 0},
        {"MILITARYOVERVIEW", 0, 0},
        // The boxes and their buttons.
        {"MESS_MASTERCALL1", 0, 0},
        {"MESS_MASTERCALL2", 0, 0},
        {"MESS_MASTERCALL3", 0, 0},
        {"MESS_MASTERCALL4", 0, 0},
        {"MESS_MASTERCALL5", 0, 0},
        {"MESS_MASTERCALL6", 0, 0},
        {"EVENTWINDOW_GOTO", 0, 0},
        {"EVENTWINDOW_CLOSE", 0, 0},
        {"HISTORY", 0, 0},
        {"OK", 0, 0},
        {"CANCEL", 0, 0},
        {"DEFAULT", 0, 0},
        {"BACK", 0, 0},
        {"MESSAGE_HEADER", 0, 0},
        {"MESSAGE_HEADER_PROPERTIES", 0, 0},
        {"DO_NOT_DISPLAY", 0, 0},
        {"DISPLAY_IN_LOG", 0, 0},
        {"DISPLAY_IN_TAB", 0, 0},
        {"DISPLAY_TAB", 0, 0},
        {"DISPLAY_IN_BOX", 0, 0},
        {"DISPLAY_PAUSE", 0, 0},
        {"BOX_BUTTON", 0, 0},
        {"SCENARIO_STANDSUP_INFO1", 0, 0},
        // What callers put into message texts.
        {"INVAND", 0, 0},
        {"MESS_BADWORDS1", 0, 0},
        {"MESS_BADWORDS2", 0, 0},
        {"MESS_BADWORDS3", 0, 0},
        {"MESS_BADWORDS4", 0, 0},
        {"SUCC_HARDLY", 0, 0},
        {"SUCC_BARELY", 0, 0},
        {"SUCC_OK", 0, 0},
        {"SUCC_GOOD", 0, 0},
        {"SUCC_VGOOD", 0, 0},
        {"SUCC_EXTREMELY", 0, 0},
        {"PEACETERM_QUO", 0, 0},
        {"PEACETERM_ANNEX", 2, 0},
        {"PEACETERM_PROV", 2, 0},
        {"PEACETERM_ACCESS", 2, 0},
        {"PEACETERM_SATELLITE", 2, 0},
        {"PEACETERM_EXCLUSION_ACT", 3, 0},
        {"PEACETERM_COLONY_STOP", 3, 0},
        {"PEACETERM_HUMILIATE", 2, 0},
        {"PEACETERM_INDEMNITIES", 3, 0},
        {"PEACETERM_DISARM", 2, 0},
        {"CON_-", 0, 0},
        {"CON_America", 0, 0},
        {"CON_Europe", 0, 0},
        {"CON_Asia", 0, 0},
        {"CON_Oceania", 0, 0},
        {"CON_Africa", 0, 0},
    };
    for (const auto& c : kKeys) {
        ASSERT_TRUE(Known(c.key)) << c.key;
        const std::string text = TextStrings.GetString(c.key);
        EXPECT_EQ(Conversions(text), c.texts) << c.key << ": " << text;
        EXPECT_EQ(Conversions(text, "%d"), c.integers) << c.key << ": " << text;
        EXPECT_EQ(Conversions(text, "%"), c.texts + c.integers) << c.key << ": " << text;
    }
}

// The lines of a pop's drifts in the pop windows' and the report's help boxes: each a sign and
// a value, or a value alone, ended by a line break.
TEST_F(ShownTexts, APopsDriftLinesNameKnownKeysWithTheirConversions)
{
    const struct {
        const char* key;
        bool signed_;
    } kLines[] = {
        {"POPC_BUDGET", true},      {"POPC_TAX", true},       {"POPC_CLERIC", true},
        {"POPM_PLURALITY", true},   {"POPM_VOTE", true},      {"POPM_PRESS", true},
        {"POPM_PARTIES", true},     {"POPM_TRADE", true},     {"POPM_PUBLICM", true},
        {"POPM_MAXWRK", true},      {"POPM_MINWAG", true},    {"POPM_SAFREG", true},
        {"POPM_HEALTH", true},      {"POPM_UNEMP", true},     {"POPM_PENSION", true},
        {"POPM_RULE", true},        {"POPM_MILPRES", true},   {"POPM_SEPARATISM", true},
        {"POPM_NATIONALISM", true}, {"POPM_LUXURY", false},   {"POPM_EVERYDAY", false},
        {"POPM_LIFEFUL", false},    {"BANNEDPARTIES", false},
    };
    for (const auto& line : kLines) {
        ASSERT_TRUE(Known(line.key)) << line.key;
        const std::string text = TextStrings.GetString(line.key);
        EXPECT_EQ(Conversions(text), line.signed_ ? 1 : 0) << line.key << ": " << text;
        EXPECT_EQ(Conversions(text, "%"), line.signed_ ? 2 : 1) << line.key << ": " << text;
        EXPECT_EQ(text.back(), '\n') << line.key;
    }
    // What the war exhaustion and tariff lines put before their figures, and the report's
    // closed factory.
    for (const char* key : {"WAREXHAUSTION", "BUDGET_TARIFF", "CLOSE"})
        EXPECT_TRUE(Known(key)) << key;
}

TEST_F(ShownTexts, ProvincesAndTheCountriesOfBothScenariosHaveNames)
{
    for (int number = 1; number < 2864; ++number)
        EXPECT_TRUE(Known("PROV" + std::to_string(number))) << number;
    // The full-size scenario has countries 1 to 200; the sample's are among them or the rebels.
    for (CQZCountryID country = 1; country <= 200; ++country)
        EXPECT_TRUE(Known(kCountryTags[country])) << kCountryTags[country];
    EXPECT_TRUE(Known(kCountryTags[kRebelCountry]));
}

// A state that the scenario leaves unnamed takes its first province's area name, which the
// factory and expansion messages log.
TEST_F(ShownTexts, AStateOfEveryProvinceHasAName)
{
    CGameMapProvince::InitProvinces();
    for (int number = 1; number < 2864; ++number) {
        CState state;
        state.AddProvince(CProvince::GetProvince(number));
        EXPECT_STRNE(state.GetName(), kUnknown)
            << number << " in " << CQZAreaDB::GetAreaKey(CProvince::GetProvince(number)->_nArea);
    }
}

} // namespace
