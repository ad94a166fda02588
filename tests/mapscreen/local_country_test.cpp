/*
 * Checks which class ConstructCountry builds for a country number, and that the result lands in
 * the country array under that number. The choice follows the control value, the rebels' number
 * and whether a connected session is hosting. The fixture clears the control values and sets the
 * player's view before each test, then undoes the global state.
 */
#include "ai/ai.h"
#include "country/country.h"
#include "country/rebels.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/lexer.h"
#include "support/countries.h"

#include <gtest/gtest.h>

// The player's view makes the local country the player.

namespace {

// Countries made in the generated world's data folder, freed at the end.
class CountryRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        CQZGlobal::ClearCountryControl();
        CQZCountry::InitCountryArray();
        SetGameView(&gPlayerView);
    }
    void TearDown() override
    {
        test_support::DeleteCountries();
        SetGameView(nullptr);
        CNetwork::pDP = nullptr;
        ResetGame();
    }
};

TEST_F(CountryRegistry, MakesTheClassTheControlValueAsksFor)
{
    // Country 4 keeps its cleared control value and becomes an AI; 6 and 7 get neither AI, player
    // nor rebels, and 296 becomes rebels without a control value being set here.
    gCountryControl[5] = kControlLocal;
    gCountryControl[6] = kControlRemote;
    gCountryControl[7] = 3;
    struct Case {
        CQZCountryID number;
        bool ai;
        bool player;
        bool rebels;
    };
    for (const Case& c :
         {Case{4, true, false, false}, Case{5, false, true, false}, Case{6, false, false, false},
          Case{7, false, false, false}, Case{296, false, false, true}}) {
        CQZCountry* country = CQZCountry::ConstructCountry(c.number);
        ASSERT_EQ(CQZCountry::_pCountry[c.number], country);
        EXPECT_EQ(country->IsAI(), c.ai) << c.number;
        EXPECT_EQ(dynamic_cast<CQZPlayer*>(country) != nullptr, c.player) << c.number;
        EXPECT_EQ(dynamic_cast<CQZRebels*>(country) != nullptr, c.rebels) << c.number;
        EXPECT_EQ(country->GetID(), StaticID(kCountryKind, c.number));
        EXPECT_STREQ(country->GetTag(), CCountryDB::IDToTag(c.number));
        EXPECT_EQ(country->IsLocal(), c.number == 5);
    }
    // One past the rebels' number there is no country to build, so the result is null.
    EXPECT_EQ(CQZCountry::ConstructCountry(297), nullptr);

    // A client builds the computer's countries as plain ones: the AI lives on the host.
    CDirectPlay session;
    session._bConnected = true;
    session._bHost = false;
    CNetwork::pDP = &session;
    // Country 8 has a cleared control value like country 4, so only the session makes it plain.
    CQZCountry* client = CQZCountry::ConstructCountry(8);
    EXPECT_FALSE(client->IsAI());
    EXPECT_EQ(dynamic_cast<CQZAI*>(client), nullptr);
    // The session is local to this test, so the global pointer must be dropped before it goes out
    // of scope.
    CNetwork::pDP = nullptr;
}

} // namespace
