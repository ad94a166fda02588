// A game saved by the game's own save names, in the header's block of the nation a person
// played, that nation and the player, so that the front end can lock the player to his nation
// when the save is chosen again; a save written before that carried the player's name alone
// and still loads.
#include "country/country_db.h"
#include "frontend/front_end_single_player.h"
#include "frontend/frontend_scenario.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "support/game_session.h"

#include <string>

namespace {

using game_session::kSample;
using namespace game_test;

constexpr CQZCountryID kPlayed = 69; // the fixture's local country
constexpr char kSave[] = "scenarios\\save games\\played.qzg";
constexpr char kSavePath[] = "scenarios/save games/played.qzg";
// The front end names a file without its extension.
constexpr char kSaveKey[] = "scenarios\\save games\\played";

// The first country of that shown name, as the front end looks it up; 0 for none.
CQZCountryID CountryNamed(const char* name)
{
    for (CQZCountryID c = 1; c < kCountryCount; ++c)
        if (stricmp(CCountryDB::IDToName(c), name) == 0)
            return c;
    return 0;
}

class SavePlayerLine : public game_session::GameSessionTest {
protected:
    // The nations' shown names come from the text tables, as in the program.
    void SetUp() override
    {
        game_session::GameSessionTest::SetUp();
        ASSERT_TRUE(TextStrings.Init(0));
    }

    // Plays a few days of the sample as "Player" and saves it as the player's menu does.
    std::string PlayAndSave()
    {
        gpSettings->SetPlayerName("Player");
        Build(kSample);
        gEventScheduler.ProcessAll();
        Start();
        for (int frame = 0; frame < 5; ++frame)
            Frame();
        gpGame->SetFileName(kSave);
        gpGame->_bSaveRequested = true;
        gpGame->PollSaveLoad();
        return script_test::ReadFile(DataPath(kSavePath));
    }

    // The played nation's recorded line as the front end reads the save's header.
    static std::string LineOfSave()
    {
        CFrontendScenario scenario(kSaveKey);
        EXPECT_TRUE(scenario.IsRead());
        const CQZScenarioInformation* header = scenario.GetInfo();
        if (header == nullptr || header->_pNations[kPlayed] == nullptr)
            return "no nation";
        return header->_pNations[kPlayed]->_szPlayerName;
    }
};

TEST_F(SavePlayerLine, NamesTheNationAndThePlayerSoThatTheFrontEndFindsHisNation)
{
    const std::string saved = PlayAndSave();
    ASSERT_FALSE(saved.empty());
    const std::string nation = CCountryDB::IDToName(kPlayed);
    ASSERT_FALSE(nation.empty());
    EXPECT_NE(saved.find("playername = \"" + nation + " : Player\""), std::string::npos)
        << saved.substr(0, saved.find("country = {"));
    // Only the played nation has a player.
    size_t lines = 0;
    for (size_t at = saved.find("playername = "); at != std::string::npos;
         at = saved.find("playername = ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u);

    // Chosen again: the line splits into a nation the front end knows and the player.
    const std::string line = LineOfSave();
    char country[64], player[64];
    ASSERT_TRUE(CFrontEndSinglePlayer::SplitPlayerName(line.c_str(), country, player)) << line;
    EXPECT_STREQ(player, "Player");
    EXPECT_EQ(CountryNamed(country), kPlayed) << country;

    // The game loaded back from it saves the same line again.
    gpGame->_bLoadRequested = true;
    gpGame->PollSaveLoad();
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpGame->SaveAs(kSave));
    EXPECT_EQ(LineOfSave(), line);
}

TEST_F(SavePlayerLine, ASaveWithTheNameAloneStillLoadsAndLocksNobody)
{
    std::string saved = PlayAndSave();
    const std::string nation = CCountryDB::IDToName(kPlayed);
    const size_t at = saved.find("playername = \"" + nation + " : Player\"");
    ASSERT_NE(at, std::string::npos);
    saved.replace(at, 14 + nation.size() + 10, "playername = \" : Player\"");
    WriteDataFile(kSavePath, saved);

    const std::string line = LineOfSave();
    EXPECT_EQ(line, " : Player");
    char country[64], player[64];
    EXPECT_FALSE(CFrontEndSinglePlayer::SplitPlayerName(line.c_str(), country, player));
    gpGame->_bLoadRequested = true;
    gpGame->PollSaveLoad();
    EXPECT_TRUE(gGlobal._pScenarioInfo->_bSaved);
    ASSERT_NE(gGlobal._pScenarioInfo->_pNations[kPlayed], nullptr);
    EXPECT_STREQ(gGlobal._pScenarioInfo->_pNations[kPlayed]->_szPlayerName, " : Player");
}

} // namespace
