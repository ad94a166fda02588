/*
 * Checks the static lookups of CQZCountry that turn script tokens into enum values and back, the
 * display names found through the global text table, and the conversion between working hours and
 * levels. The token and workhours tests need no setup, while the name test fills TextStrings
 * itself and empties it again. Several lookups are also given input that matches no entry, so
 * their fallback results are fixed here as well.
 */
#include "country/country.h"
#include "country/government.h"
#include "script/token.h"
#include "script/new_text.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(Government, TranslatesTokensAndValues)
{
    EXPECT_EQ(CQZCountry::FindEstablishmentType(CToken("banker_science")), 2);
    // An unknown token yields a fallback that differs from lookup to lookup: 4 for establishments,
    // 0 for governments.
    EXPECT_EQ(CQZCountry::FindEstablishmentType(CToken("nothing")), 4);
    EXPECT_EQ(CQZCountry::FindGovernmentType(CToken("Proletarian_Dictatorship")), 4);
    EXPECT_EQ(CQZCountry::FindGovernmentType(CToken("nothing")), 0);
    EXPECT_EQ(CQZCountry::FindEDType(CToken("laws_by_decree")), 2);
    EXPECT_EQ(CQZCountry::FindPartySystemType(CToken("one_party")), 2);
    EXPECT_EQ(CQZCountry::FindNationalValueType(CToken("equality")), 2);
    EXPECT_EQ(CQZCountry::FindVotingRightsType(CToken("suffrage")), 3);
    EXPECT_EQ(CQZCountry::FindPressRightsType(CToken("free_press")), 2);
    EXPECT_EQ(CQZCountry::FindPoliticalPartiesType(CToken("all_allowed")), 2);
    EXPECT_EQ(CQZCountry::FindTradeUnionsType(CToken("all")), 3);
    EXPECT_EQ(CQZCountry::FindSocialReformType(CToken("good")), 4);

    EXPECT_STREQ(CQZCountry::GetEstablishmentToken(ESTABLISHMENT_RADICAL_ACADEMIC),
                 "radical_academic");
    EXPECT_STREQ(CQZCountry::GetEstablishmentToken(CQZEstablishment(6)), "none");
}

TEST(Government, NamesThroughTheTextKeys)
{
    // Each key's text is the key in lower case.
    for (const char* key : {"ID_SOCIALIST", "WORKH_8", "ACC_DEFENSE"}) {
        char* text = new char[std::strlen(key) + 1];
        // The loop runs up to and including the length, so the terminating zero is copied too.
        for (size_t i = 0; i <= std::strlen(key); ++i)
            text[i] = char(key[i] >= 'A' && key[i] <= 'Z' ? key[i] - 'A' + 'a' : key[i]);
        TextStrings.Add(key, text);
    }
    EXPECT_STREQ(CQZCountry::GetTradeUnionsName(UNIONS_SOCIALIST), "id_socialist");
    EXPECT_STREQ(CQZCountry::GetWorkhoursName(WORKHOURS_8), "workh_8");
    EXPECT_STREQ(CQZCountry::GetAccountName(ACCOUNT_DEFENSE), "acc_defense");
    TextStrings.DeleteAll();
    EXPECT_STREQ(CQZCountry::GetGovernmentName(QZGovernment(5)), "");
    EXPECT_STREQ(CQZCountry::GetSocialReformName(REFSocialReform(-1)), "");
}

TEST(Government, KeepsWorkhoursLevelsWithinTheirTables)
{
    const struct {
        int hours;
        // Hours between two limits take the longer one's level, so 9 counts as 10 and gives 3.
        // Anything from 8 down to 1 gives 4, while zero, negative hours and those above 14 give 0.
        int level;
    } cases[] = {{0, 0}, {14, 1}, {12, 2}, {10, 3}, {9, 3},  {8, 4},
                 {3, 4}, {1, 4},  {16, 0}, {18, 0}, {99, 0}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkhoursLevel(c.hours), c.level) << c.hours;
    // Going from level to hours and back must return the same level, also for level 0, whose hours
    // are 0.
    for (int level = 0; level < kWorkhoursLevels; ++level)
        EXPECT_EQ(WorkhoursLevel(WorkhoursOfLevel(REFMaximumWorkhours(level))), level);
    EXPECT_EQ(WorkhoursOfLevel(WORKHOURS_8), 8);
    EXPECT_EQ(WorkhoursOfLevel(WORKHOURS_NO_LIMIT), 0);
}

} // namespace
