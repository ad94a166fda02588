#include "platform/win32/stricmp.h"

#include <gtest/gtest.h>

TEST(Stricmp, AnswersOnlyMinusOneZeroOrOne)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"", "", 0},      {"abc", "ABC", 0},  {"Germany", "gERMANY", 0}, {"a", "", 1},
        {"", "a", -1},    {"abc", "abd", -1}, {"abz", "ABA", 1},         {"ab", "abc", -1},
        {"abc", "ab", 1}, {"a", "z", -1}, // magnitude would be 25 with a plain subtraction
        {"[", "a", -1},                   // '[' sorts before 'a' once both are lower case
    };
    for (const Case& c : cases)
        EXPECT_EQ(stricmp(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}
