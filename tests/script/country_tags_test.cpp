/*
 * Checks the country tag table: every tag has three characters, differs from the others whatever
 * its case, and maps back to its number from 1 on.
 */
#include "country/country_db.h"
#include "platform/win32/stricmp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

TEST(CountryTags, AreThreeCharacterTagsUniqueIgnoringCase)
{
    for (int number = 0; number < kCountryCount; ++number) {
        const char* tag = kCountryTags[number];
        ASSERT_EQ(std::strlen(tag), 3u) << number;
        for (int other = 0; other < number; ++other)
            EXPECT_NE(stricmp(tag, kCountryTags[other]), 0) << tag;
    }
}

TEST(CountryTags, KeepTheFixedNumbers)
{
    EXPECT_STREQ(kCountryTags[195], "MIN");
    EXPECT_STREQ(kCountryTags[296], "REB");
    // U00 to U99 fill 196 to 295, right below REB.
    for (int n = 0; n < 100; ++n) {
        char made[4];
        std::snprintf(made, sizeof made, "U%02d", n);
        EXPECT_STREQ(kCountryTags[196 + n], made);
    }
    // Starts at 1: no reverse lookup is expected of number 0.
    for (int number = 1; number < kCountryCount; ++number)
        EXPECT_EQ(CCountryDB::TagToID(kCountryTags[number]), number);
}

} // namespace
