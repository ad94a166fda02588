#include "script/country_db_seam.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

namespace {

// The tag table is transcribed: every tag is three upper-case letters or digits, each number has
// its own, and the fixed numbers keep their tags.
TEST(CountryTags, TableInvariants)
{
    std::set<std::string> seen;
    for (int number = 0; number < kCountryCount; ++number) {
        const char* tag = kCountryTags[number];
        ASSERT_NE(tag, nullptr) << number;
        ASSERT_EQ(std::strlen(tag), 3u) << number;
        if (number > 0) {
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(tag[i])) ||
                            std::isdigit(static_cast<unsigned char>(tag[i])))
                    << number;
        }
        EXPECT_TRUE(seen.insert(tag).second) << tag;
        EXPECT_EQ(CCountryDB::TagToID(tag), number) << tag;
    }
    EXPECT_STREQ(kCountryTags[0], "---");
    EXPECT_STREQ(kCountryTags[195], "MIN");
    EXPECT_STREQ(kCountryTags[196], "U00");
    EXPECT_STREQ(kCountryTags[295], "U99");
    EXPECT_STREQ(kCountryTags[296], "REB");
}

} // namespace
