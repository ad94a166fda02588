/*
 * Checks how two records are read from script text: the seven integers of a base VP block and the
 * record a country is created from. Read feeds a body to a record and returns the error text,
 * which is empty when the body was accepted. The tables of bad bodies take a fresh record for each
 * case, so one failure cannot colour the next.
 */
#include "country/block_reader.h"
#include "country/creation_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using country_test::Read;

// Copies the list into a vector, which the test macros can compare and print.
std::vector<int> Values(const CList<int>& list)
{
    std::vector<int> values;
    for (int value : list)
        values.push_back(value);
    return values;
}

TEST(BaseVP, ReadsSevenIntegersAndNothingElse)
{
    CQZBaseVP vp;
    EXPECT_EQ(Read(vp, "1, 2 3 4 5 6 -7 }"), "");
    // Sources 0 to 5 hold 1 to 6, and source 6 holds the negative -7.
    for (int source = 0; source < kBaseVPSources; ++source)
        EXPECT_EQ(vp.Get(BaseVPSource(source)), source == 6 ? -7.0f : float(source + 1));
    vp.Add(BaseVPSource(0), 10.0f);
    // The 10 just added does not show: Get still gives the 1 that was read.
    EXPECT_EQ(vp.Get(BaseVPSource(0)), 1.0f);

    const struct {
        const char* body;
        const char* message;
    } errors[] = {
        {"1 2.5 }", "basevp: Unexpected field"},
        {"1 yes }", "basevp: Unexpected field"},
        {"1 2 3 4 5 6 7 8 }", "Too many values for basevp"},
        {"1 2", "basevp: Unexpected field"},
    };
    for (const auto& error : errors) {
        CQZBaseVP other;
        EXPECT_NE(Read(other, error.body).find(error.message), std::string::npos) << error.body;
    }
}

TEST(CreationInfo, ReadsTheRecordWithItsDefaults)
{
    // The first body leaves out ai and day to show their defaults, and its vassal = no turns off a
    // flag that is otherwise set.
    CQZCountryCreationInfo record;
    EXPECT_EQ(Read(record, "minimum = { 5 6 } extra = { 2863 } capital = 5 primitive = yes "
                           "revolution = yes no = ENG vassal = no literacy = 0.5 }"),
              "");
    EXPECT_EQ(Values(record._Minimum), (std::vector<int>{5, 6}));
    EXPECT_EQ(Values(record._Extra), (std::vector<int>{2863}));
    EXPECT_EQ(record._nCapital, 5);
    EXPECT_FALSE(record._bCivilized);
    EXPECT_TRUE(record._bRevolution);
    EXPECT_TRUE(record._bRevolt);
    EXPECT_EQ(record._nExcluded, 69);
    EXPECT_FALSE(record._bVassal);
    EXPECT_FLOAT_EQ(record._vLiteracy, 0.5f);
    EXPECT_STREQ(record._szAI, "default.ai");
    EXPECT_EQ(record._nDays, 1080);

    // A second read starts from the defaults again.
    EXPECT_EQ(Read(record, "ai = rebels.ai day = 30 primitive = no }"), "");
    EXPECT_TRUE(record._Minimum.IsEmpty());
    EXPECT_TRUE(record._bCivilized);
    EXPECT_TRUE(record._bVassal);
    EXPECT_STREQ(record._szAI, "rebels.ai");
    EXPECT_EQ(record._nDays, 30);
    // The second body names no capital, and the value is still 5.
    EXPECT_EQ(record._nCapital, 5);
}

TEST(CreationInfo, RefusesWhatWouldBecomeABadIndexOrPath)
{
    // 2863 was accepted above, so 2864 is the first number too high, and 0 is too low. A file name
    // may hold no slash, backslash or parent folder. The last body lacks its closing brace.
    const struct {
        const char* body;
        const char* message;
    } errors[] = {
        {"minimum = { 5 2864 } }", "Illegal province ID  2864"},
        {"extra = { 0 } }", "Illegal province ID  0"},
        {"capital = 2864 }", "Illegal capital"},
        {"capital = -1 }", "Illegal capital"},
        {"ai = \"..\\x\" }", "Illegal AI file name"},
        {"ai = \"a/b.ai\" }", "Illegal AI file name"},
        {"ai = \"..\" }", "Illegal AI file name"},
        {"colour = 5 }", "Unknown statement."},
        {"minimum = 5 }", "Unknown statement."},
        {"religion = nothing }", "Unknown religion 'nothing'"},
        {"minimum = { 5 } capital = 5", "end"},
    };
    for (const auto& error : errors) {
        CQZCountryCreationInfo record;
        const std::string message = Read(record, error.body);
        EXPECT_NE(message.find(error.message), std::string::npos) << error.body << ": " << message;
    }
}

} // namespace
