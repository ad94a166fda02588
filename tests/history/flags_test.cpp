/*
 * Pins down the flag table: names matched without regard to case, values held in sixteen bits, and
 * a missing name added at zero when it is asked about. Each test works on tables of its own,
 * changes them by asking, setting, incrementing or reading a block, then looks values up again or
 * compares the pairs a save writes. The lexer's tokens have to be set up before a block is read,
 * which the fixture does ahead of each test.
 */
#include "history/flags.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/script_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class FlagsTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }

    // Reads a flags block body (the opening brace taken).
    void Read(CFlags& flags, const std::string& body)
    {
        CQZParser parser;
        // The error test looks for this name in its message, as file = flags.
        parser.lexer = new CLexer("flags", body.data(), body.size());
        flags.ParseFields(parser);
    }

    // The pairs a save writes, in their order.
    std::string Write(const CFlags& flags)
    {
        std::unique_ptr<CLScript> tree(flags.GetScript());
        std::string pairs;
        for (CLScript* entry : *static_cast<CLSList*>(tree.get())) {
            CLSymbol* symbol = entry->GetSymbol();
            if (!pairs.empty())
                pairs += " ";
            pairs += std::string(symbol->GetName()) + " = " +
                     std::to_string(symbol->GetValue()->GetInteger());
        }
        return pairs;
    }
};

TEST_F(FlagsTest, AskingForAMissingFlagMakesItAtZero)
{
    CFlags flags;
    EXPECT_FALSE(flags.IsFlagSet("treaty"));
    EXPECT_EQ(Write(flags), "treaty = 0");

    CFlags greater;
    // The first question makes the flag yet answers false, although 0 is above -5; only the second
    // finds a value to compare.
    EXPECT_FALSE(greater.IsGreaterThan("never", -5));
    // Made now, at 0.
    EXPECT_TRUE(greater.IsGreaterThan("never", -5));
    EXPECT_EQ(Write(greater), "never = 0");
}

TEST_F(FlagsTest, NamesIgnoreCaseAndGreaterCountsEqual)
{
    CFlags flags;
    flags.SetFlag("a", 3);
    struct Case {
        const char* name;
        int16_t n;
        bool expected;
    };
    for (const Case& c : {Case{"A", 3, true}, Case{"a", 4, false}, Case{"a", -2, true}})
        EXPECT_EQ(flags.IsGreaterThan(c.name, c.n), c.expected) << c.name << " " << c.n;
    EXPECT_TRUE(flags.IsFlagSet("A"));
    flags.SetFlag("A", 0);
    EXPECT_FALSE(flags.IsFlagSet("a"));
    // The entry keeps the spelling it was made with, even after being set as A.
    EXPECT_EQ(Write(flags), "a = 0");
}

TEST_F(FlagsTest, IncrementsWrapInSixteenBits)
{
    CFlags flags;
    flags.IncFlag("new", 5);
    EXPECT_EQ(flags.GetFlag("new"), 5);
    flags.SetFlag("top", 32767);
    flags.IncFlag("TOP", 1);
    // 32767 + 1 is 32768, which comes back as 32768 - 65536 = -32768.
    EXPECT_EQ(flags.GetFlag("top"), -32768);
    flags.IncFlag("top", -1);
    EXPECT_EQ(flags.GetFlag("top"), 32767);
}

TEST_F(FlagsTest, ReadsABlock)
{
    CFlags flags;
    // Odd values are read too: -7x stops after -7, abc gives 0, and 70000 keeps its low sixteen
    // bits, 4464.
    Read(flags, "alpha = yes beta = no gamma = 12 delta = -7x epsilon = abc zeta = 70000 }");
    struct Case {
        const char* name;
        int16_t value;
    };
    for (const Case& c : {Case{"alpha", 1}, Case{"beta", 0}, Case{"gamma", 12}, Case{"delta", -7},
                          Case{"epsilon", 0}, Case{"zeta", static_cast<int16_t>(70000 - 65536)}})
        EXPECT_EQ(flags.GetFlag(c.name), c.value) << c.name;
    // The tree is unlocked again: what is made now is found at once.
    flags.SetFlag("later", 4);
    EXPECT_EQ(flags.GetFlag("later"), 4);
}

TEST_F(FlagsTest, TheLaterOfTwoEqualNamesStays)
{
    CFlags flags;
    flags.SetFlag("war", 1);
    Read(flags, "War = 2 WAR = 3 peace = 1 }");
    EXPECT_EQ(flags.GetFlag("war"), 3);
    // A later entry replaces the earlier one whole, so the last spelling, WAR, is the one written.
    EXPECT_EQ(Write(flags), "peace = 1 WAR = 3");
    flags.NewFlag("peace", 9);
    EXPECT_EQ(flags.GetFlag("PEACE"), 9);
}

TEST_F(FlagsTest, WritesInAlphabeticalOrder)
{
    CFlags flags;
    for (const char* name : {"b", "ab", "Abc", "a", "B2", "aa"})
        flags.SetFlag(name, 1);
    // A flag with an empty name can be read back but is left out of a save.
    flags.SetFlag("", 7);
    EXPECT_EQ(flags.GetFlag(""), 7);
    EXPECT_EQ(Write(flags), "a = 1 aa = 1 ab = 1 Abc = 1 b = 1 B2 = 1");
}

TEST_F(FlagsTest, LongNamesAreCutTo255Characters)
{
    const std::string name(300, 'x');
    const std::string cut(255, 'x');
    CFlags flags;
    flags.SetFlag(name.c_str(), 2);
    EXPECT_EQ(flags.GetFlag(cut.c_str()), 2);
    EXPECT_EQ(flags.GetFlag((cut + "yy").c_str()), 2);
    EXPECT_EQ(Write(flags), cut + " = 2");

    CFlags read;
    Read(read, name + " = 5 }");
    EXPECT_EQ(read.GetFlag(cut.c_str()), 5);
}

TEST_F(FlagsTest, ABlockValueAndAnEndInsideAreErrors)
{
    script_test::CatchFatal fatal;
    // A block where a value belongs, then a text that ends before its closing brace. Without a
    // fatal error the message stays empty and the check below fails.
    for (const char* body : {"a = { b = 1 } }", "a = 1 b = 2"}) {
        CFlags flags;
        std::string message;
        try {
            Read(flags, body);
        } catch (const script_test::Fatal& error) {
            message = error.message;
        }
        EXPECT_NE(message.find("file = flags"), std::string::npos) << body << ": " << message;
    }
}

} // namespace
