/*
 * Checks that a CText tree finds a key's id whatever its letter case or order of insertion, gives
 * -1 for a key it lacks, and treats a second key differing only in case as a fatal error.
 */
#include "script/script_test_util.h"
#include "script/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextTreeTest, FindsKeysIgnoringCaseWhateverTheOrderOfInsertion)
{
    CText tree;
    EXPECT_EQ(tree.GetID("anything"), -1);
    const char* keys[] = {"m", "c", "x", "a", "e", "Z", "n"};
    for (int i = 0; i < 7; ++i)
        tree.Insert(keys[i], "text", i);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tree.GetID(keys[i]), i);
    EXPECT_EQ(tree.GetID("z"), 5);
    EXPECT_EQ(tree.GetID("M"), 0);
    EXPECT_EQ(tree.GetID("b"), -1);
    EXPECT_EQ(tree.GetID(""), -1);
}

TEST(TextTreeTest, RefusesADuplicateKey)
{
    script_test::CatchFatal fatal;
    CText tree;
    tree.Insert("Key", "one", 1);
    try {
        tree.Insert("KEY", "two", 2);
        FAIL() << "took a duplicate";
    } catch (const script_test::Fatal& error) {
        EXPECT_EQ(error.message, " Duplicate string in text database KEY");
    }
    // The refused insertion must leave the first entry and its id untouched.
    EXPECT_EQ(tree.GetID("key"), 1);
}

} // namespace
