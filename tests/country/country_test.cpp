/*
 * Checks a country's small rules one at a time: what kind of object the factory makes for a slot,
 * how flag and shield paths are built, who counts as enemy, friend or ally, how additions are
 * bounded, and how a rank is looked up. The fixture tests work through the global country array,
 * so the script tokens, control values and array are prepared before each and the game is reset
 * after it. The plain tests build countries on the stack and call them directly.
 */
#include "ai/ai.h"
#include "country/country.h"
#include "country/rebels.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "support/countries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// Countries made in the generated world's data folder, freed at the end.
class CountryRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        CQZGlobal::ClearCountryControl();
        CQZCountry::InitCountryArray();
    }
    void TearDown() override
    {
        // The session pointer is cleared as well, because a test may have aimed it at an object on
        // its own stack.
        test_support::DeleteCountries();
        CNetwork::pDP = nullptr;
        ResetGame();
    }
};

// Without a screen's view the local country is a plain one; the others are made as the
// control value asks.
TEST_F(CountryRegistry, WithoutAViewTheLocalCountryIsAPlainCountry)
{
    gCountryControl[5] = kControlLocal;
    CQZCountry* local = CQZCountry::ConstructCountry(5);
    ASSERT_EQ(CQZCountry::_pCountry[5], local);
    // Comparing typeid demands exactly this class; a derived country would fail here, while the
    // dynamic_cast below would accept one.
    EXPECT_EQ(typeid(*local), typeid(CQZCountry));
    EXPECT_TRUE(local->IsLocal());
    EXPECT_FALSE(local->IsAI());
    EXPECT_TRUE(CQZCountry::ConstructCountry(4)->IsAI());
    EXPECT_NE(dynamic_cast<CQZRebels*>(CQZCountry::ConstructCountry(296)), nullptr);

    // Connected without being the host, this machine gets a plain country for a slot it was given
    // no control value for. The session is a local object, so the pointer must be cleared before
    // the test returns.
    CDirectPlay session;
    session._bConnected = true;
    session._bHost = false;
    CNetwork::pDP = &session;
    CQZCountry* client = CQZCountry::ConstructCountry(8);
    EXPECT_EQ(typeid(*client), typeid(CQZCountry));
    CNetwork::pDP = nullptr;
}

TEST_F(CountryRegistry, NamesFlagsAndShieldsInOneBufferEach)
{
    ASSERT_TRUE(TextStrings.Init(0));
    CQZCountry* england = CQZCountry::ConstructCountry(CCountryDB::TagToID("ENG"));
    EXPECT_STREQ(england->GetName(), "England");
    const char* first = CQZCountry::GetFlagName(england->GetNumber());
    EXPECT_STREQ(first, "gfx\\map\\flags\\ENG.bmp");
    england->SetFlagNameExtension("_republic");
    const char* second = CQZCountry::GetFlagName(england->GetNumber());
    // This compares addresses, not text: the second call wrote over the buffer that first points
    // at. A caller who needs both names has to copy one.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "gfx\\map\\flags\\ENG_republic.bmp");
    EXPECT_STREQ(CQZCountry::GetShieldName(england->GetNumber()),
                 "gfx\\map\\shields\\ENG_republic.bmp");
    // An empty slot has no extension; the whole 255-character extension fits.
    EXPECT_EQ(std::string(CQZCountry::GetFlagName(12)),
              std::string("gfx\\map\\flags\\") + CCountryDB::IDToTag(12) + ".bmp");
    const std::string longest(255, 'x');
    england->SetFlagNameExtension(longest.c_str());
    EXPECT_EQ(std::string(CQZCountry::GetShieldName(england->GetNumber())),
              "gfx\\map\\shields\\ENG" + longest + ".bmp");
    EXPECT_EQ(std::strlen(england->_szFlagName), 255u);
}

TEST(Country, EnemiesFriendsAndAllies)
{
    CQZCountry five(5), rebels(296);
    EXPECT_STREQ(five.GetName(), "");
    // Each neighbour gets a single flag, so the checks below show what that flag does alone. Being
    // allied does not make 12 a friend, yet the list of allies holds two entries, with the
    // co-belligerent 11 at its head.
    five.GetRelation(9)._bAtWar = true;
    five.GetRelation(11)._bCoBelligerent = true;
    five.GetRelation(12)._bAllied = true;
    EXPECT_TRUE(five.IsEnemy(9));
    EXPECT_FALSE(five.IsEnemy(11));
    // No war flag was set for 296: rebels and countries are enemies both ways without one, but
    // neither is an enemy to itself.
    EXPECT_TRUE(five.IsEnemy(296));
    EXPECT_FALSE(five.IsEnemy(5));
    EXPECT_TRUE(rebels.IsEnemy(5));
    EXPECT_FALSE(rebels.IsEnemy(296));
    EXPECT_TRUE(five.IsFriend(5));
    EXPECT_TRUE(five.IsFriend(11));
    EXPECT_FALSE(five.IsFriend(12));
    CQZCountryList* allies = five.GetAllies();
    ASSERT_EQ(allies->GetSize(), 2);
    EXPECT_EQ(*allies->Head(), 11);
    // Still 2 and not 4, since asking again does not add to the earlier answer.
    EXPECT_EQ(five.GetAllies()->GetSize(), 2);
}

TEST(Country, SmallChangesKeepTheirBounds)
{
    CQZCountry country(5);
    country.AddResource(3, -50.0f);
    EXPECT_EQ(country._vResources[3], 0.0f);
    country.AddResource(3, 99990.0f);
    // 99990 + 20 would be 100010, so the stock stops at 99999.
    country.AddResource(3, 20.0f);
    EXPECT_EQ(country._vResources[3], 99999.0f);
    EXPECT_EQ(country.AddResource(49, 1.0f), 0); // no such good: nothing is written

    country.AddWarExhaustion(12.0f);
    EXPECT_EQ(country._vWarExhaustion, 10.0f);
    country.AddWarExhaustion(-20.0f);
    EXPECT_EQ(country._vWarExhaustion, 0.0f);

    country._vPrestigeMod = 2.0f;
    country._vColonyCreationPrestigeMod = 3.0f;
    country._vSameCultureProvPrestigeMod = 5.0f;
    // A gain of 1 becomes 1 * 2 * 3 = 6 here and 1 * 2 * 5 = 10 in the next call, giving 16. The
    // loss of 4 goes in unmultiplied and leaves 12.
    EXPECT_TRUE(country.AddPrestigeAndModify(1.0f, true, true, false));
    EXPECT_EQ(country._vPrestige, 6.0f);
    EXPECT_FALSE(country.AddPrestigeAndModify(1.0f, false, true, true));
    EXPECT_EQ(country._vPrestige, 16.0f);
    country.AddPrestigeAndModify(-4.0f, true, false, false);
    EXPECT_EQ(country._vPrestige, 12.0f);

    // Exports are booked but not paid; every expense is paid.
    country.AddIncome(INCOME_EXPORT, 7.0f);
    country.AddIncome(INCOME_TARIFF, 3.0f);
    country.AddExpense(EXPENSE_ARMY, 1.0f);
    // 3 - 1 leaves 2 in cash, while the ledger counts 7 + 3 = 10 as income.
    EXPECT_EQ(country._vCash, 2.0f);
    EXPECT_EQ(country._pLedger->GetTotalIncome(), 10.0f);

    country._bPrimitive = true;
    EXPECT_FLOAT_EQ(country.GetTaxEfficiency(), 0.15f * 0.33f);
}

TEST(Country, RanksByTheWorldsTables)
{
    CQZCountry country(7);
    // 297 is the answer while no row of the table names the country.
    EXPECT_EQ(country.GetCurrentRank(), 297);
    EXPECT_FALSE(country.IsGreatPower());
    // The row's index is the rank and its first member the country. Row 7 still makes a great
    // power, row 8 below does not.
    gGlobal._Ranks[kRankOverall][7] = {7, 1.0f};
    gGlobal._Ranks[kRankPrestige][2] = {7, 1.0f};
    EXPECT_EQ(country.GetCurrentRank(), 7);
    EXPECT_TRUE(country.IsGreatPower());
    EXPECT_EQ(country.GetCurrentPrestigeRank(), 2);
    gGlobal._Ranks[kRankOverall][7] = {0, 0.0f};
    gGlobal._Ranks[kRankOverall][8] = {7, 1.0f};
    EXPECT_FALSE(country.IsGreatPower());
    // The tables are global and this test has no fixture, so rows left behind would reach later
    // tests.
    gGlobal.Reset();
}

} // namespace
