/*
 * Builds script value trees by hand and checks the text they write, how they count references, and
 * how they merge, copy and take values. The writing tests go through Written, which writes a node
 * to a temporary file, frees it and returns the text, so a node passed to it comes from new and is
 * not used again. The compact nodes for integers, floats and statements are held against plain
 * CLSList trees of the same content, whose text they must match at several depths. Depth matters
 * because a long list of statements is spread over indented lines only near the top of a tree.
 */
#include "engine/date.h"
#include "script/cl_float_list.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script_test_util.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

class ValueTreeTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }

    // What the node writes at the depth; the node is freed.
    std::string Written(CLScript* node, int depth = 0)
    {
        const std::string path = folder_ / "out.txt";
        {
            // The inner scope ends the parser before the file is read back.
            CQZParser parser(path.c_str(), "w");
            EXPECT_EQ(node->Write(parser, depth), 0);
        }
        // A fresh node has a count of zero. Taking one reference and dropping it again brings the
        // count back to zero, which is what frees the node; a node still held elsewhere would
        // survive.
        CLScript::AddRef(node);
        CLScript::Release(node);
        return script_test::ReadFile(path);
    }

    static CLSList* Symbols(int count)
    {
        auto* list = new CLSList;
        // The names alternate between x and y, which relies on KW_y being the number after KW_x.
        // The value is the index, so a lost or swapped statement shows in the text.
        for (int i = 0; i < count; ++i)
            list->Append(new CLSymbol(KW_x + i % 2, new CLInteger(i)));
        return list;
    }

    static std::vector<int32_t> Ramp(int count)
    {
        std::vector<int32_t> values;
        // Runs from -1000000 upwards and changes sign between index 126 (-2206) and 127 (5713), so
        // one list mixes both signs and numbers of different lengths.
        for (int i = 0; i < count; ++i)
            values.push_back(i * 7919 - 1000000);
        return values;
    }

    script_test::Folder folder_;
};

TEST_F(ValueTreeTest, WritesEachKindOfNode)
{
    // Numbers get three decimals, so -0.0004 rounds to zero but keeps its sign. An identity of
    // kind 3 is written as a bare word, MIN for the id 999, while the other kinds here become a
    // block in which 0xFFFFFFFF reads -1. A symbol without a value still writes its equals sign.
    const std::pair<CLScript*, const char*> cases[] = {
        {new CLInteger(-12), "-12 "},
        {new CLFloat(1.5f), "1.500 "},
        {new CLFloat(-0.0004f), "-0.000 "},
        {new CLBool(true), "yes "},
        {new CLBool(false), "no "},
        {new CLString("Name"), "\"Name\" "},
        {new CLString(""), "\"\" "},
        {new CLIdentifier(380), "controllingCountry "},
        {new CLIdentifier("free_text"), "free_text "},
        {new CLID(CQZID(3, 69)), "ENG "},
        {new CLID(CQZID(3, 999)), "MIN "},
        {new CLID(CQZID(4, 17)), "{ type = 4 id = 17 } "},
        {new CLID(CQZID(4712, 0xFFFFFFFF)), "{ type = 4712 id = -1 } "},
        {new CLSymbol(KW_yes, new CLInteger(3)), "yes = 3 "},
        {new CLSymbol("named", nullptr), "named = "},
        {new CLAssignment(new CLIdentifier(KW_tag), new CLID(CQZID(3, 72))), "tag = FRA "},
        {new CLSList, "{ } "},
        // The widest float, and those that no number can write.
        {new CLFloat(-FLT_MAX), "-340282346638528859811704183484516925440.000 "},
        {new CLFloat(HUGE_VALF), "340282346638528859811704183484516925440.000 "},
        {new CLFloat(std::nanf("")), "0.000 "},
    };
    for (auto [node, text] : cases)
        EXPECT_EQ(Written(node), text);
    // A name is cut as a token's text is.
    const std::string longName(600, 'n');
    // Of the 600 letters 511 remain. The cut applies to the name alone, so the blank, the equals
    // sign and the value still follow it.
    EXPECT_EQ(Written(new CLIdentifier(longName.c_str())), longName.substr(0, 511) + " ");
    EXPECT_EQ(Written(new CLSymbol(longName.c_str(), new CLInteger(1))),
              longName.substr(0, 511) + " = 1 ");
}

TEST_F(ValueTreeTest, NeverLetsAStringEndEarly)
{
    // No escapes: a quote becomes a single quote and control bytes become blanks, so the text
    // reads back as one string.
    EXPECT_EQ(Written(new CLString("Bad \"Name\" } x = { \n\r\t\x01\x7f")),
              "\"Bad 'Name' } x = {      \" ");
    // Bytes above 127 are kept.
    EXPECT_EQ(Written(new CLString("G\xF6taland")), "\"G\xF6taland\" ");
}

TEST_F(ValueTreeTest, PutsLongListsOfStatementsOnLinesOfTheirOwn)
{
    // Four statements are enough to give each its own line. The indent is four blanks times depth
    // plus one: 4 at depth 0, and 12 at depth 2. The closing brace stands at the same indent as
    // the statements.
    EXPECT_EQ(Written(Symbols(4), 0), "{ \n    x = 0 \n    y = 1 \n    x = 2 \n    y = 3 \n    } ");
    EXPECT_EQ(Written(Symbols(4), 2),
              "{ \n            x = 0 \n            y = 1 \n            x = 2 \n"
              "            y = 3 \n            } ");
    // At depth 3 even four statements stay on one line, and three do so at depth 0 as well.
    EXPECT_EQ(Written(Symbols(4), 3), "{ x = 0 y = 1 x = 2 y = 3 } ");
    EXPECT_EQ(Written(Symbols(3), 0), "{ x = 0 y = 1 x = 2 } ");

    // The layout depends on the elements being statements, not on their number alone: four plain
    // integers stay on one line.
    auto* numbers = new CLSList;
    for (int i = 1; i <= 4; ++i)
        numbers->Append(new CLInteger(i));
    EXPECT_EQ(Written(numbers, 0), "{ 1 2 3 4 } ");

    // A nested block goes one level deeper.
    auto* outer = new CLSList;
    outer->Append(new CLSymbol(KW_name, new CLString("a")));
    outer->Append(new CLSymbol(385, Symbols(4)));
    outer->Append(new CLSymbol(KW_x, new CLInteger(1)));
    outer->Append(new CLSymbol(KW_y, new CLInteger(2)));
    // The outer list has four statements of its own, so it is spread too. Its data block is
    // written at depth 1, which puts the inner statements at 4 * (1 + 1) = 8 blanks.
    EXPECT_EQ(Written(outer, 0),
              "{ \n    name = \"a\" \n    data = { \n        x = 0 \n        y = 1 \n"
              "        x = 2 \n        y = 3 \n        } \n    x = 1 \n    y = 2 \n    } ");
}

TEST_F(ValueTreeTest, WritesAnIntegerListAsAListOfIntegerNodes)
{
    // The lowest value is spelled as a subtraction because 2147483648 does not fit the type. It
    // takes 12 characters with its blank, so 1000 of them make about 12000 bytes and the output
    // has to be written in several pieces.
    const std::vector<int32_t> cases[] = {{},
                                          {0},
                                          {-7, 2147483647, -2147483647 - 1},
                                          {1, 2, 3, 4, 5},
                                          {-1, 0, 9, 10, 99},
                                          std::vector<int32_t>(300, 9),
                                          // Written some kilobytes at a time.
                                          std::vector<int32_t>(1000, -2147483647 - 1),
                                          Ramp(3000)};
    for (const std::vector<int32_t>& values : cases) {
        for (int depth : {0, 2, 3}) {
            auto* nodes = new CLSList;
            for (int32_t value : values)
                nodes->Append(new CLInteger(value));
            const std::string expected = Written(nodes, depth);
            auto* compact = new CLIntegerList(values);
            // The copy goes first because the next call frees the compact list. It must hold the
            // same values and outlive nothing but its own writing.
            EXPECT_EQ(Written(compact->Copy(), depth), expected) << values.size();
            EXPECT_EQ(Written(compact, depth), expected) << values.size();
        }
    }
}

TEST_F(ValueTreeTest, WritesAFloatListAsAListOfNumberNodes)
{
    // Covers values that three decimals cannot show (1e-4 and FLT_MIN give 0.000), rounding (2/3
    // gives 0.667) and the numbers that have no digits of their own. Only equality with the nodes
    // is checked here; the exact text of the extremes is fixed in WritesEachKindOfNode.
    const std::vector<float> cases[] = {{},
                                        {0.0f},
                                        {1.0f, 0.5f, -0.25f, 1e-4f, 123456.789f},
                                        {FLT_MAX, -FLT_MAX, FLT_MIN, NAN, INFINITY},
                                        std::vector<float>(300, 2.0f / 3.0f)};
    for (const std::vector<float>& values : cases) {
        for (int depth : {0, 2, 3}) {
            auto* nodes = new CLSList;
            for (float value : values)
                nodes->Append(new CLFloat(value));
            const std::string expected = Written(nodes, depth);
            auto* compact = new CLFloatList(values);
            EXPECT_EQ(Written(compact->Copy(), depth), expected) << values.size();
            EXPECT_EQ(Written(compact, depth), expected) << values.size();
        }
    }
}

// A date is written as its three statements.
TEST_F(ValueTreeTest, WritesADateAsItsThreeStatements)
{
    const struct {
        CDate date;
        const char* text;
    } cases[] = {
        {CDate(0, 0, 1836), "{ year = 1836 month = january day = 0 } "},
        {CDate(29, 11, 1920), "{ year = 1920 month = december day = 29 } "},
        {CDate(7, 3, -5), "{ year = -5 month = april day = 7 } "},
        // A month outside the year is written as January.
        {CDate(3, 12, 1900), "{ year = 1900 month = january day = 3 } "},
    };
    for (const auto& c : cases) {
        // Three statements are one short of the four that spread a list over lines, so the text is
        // the same at each depth.
        for (int depth : {0, 2, 3}) {
            CLScript* script = c.date.GetScript();
            EXPECT_EQ(Written(script->Copy(), depth), c.text);
            EXPECT_EQ(Written(script, depth), c.text);
        }
    }
}

TEST_F(ValueTreeTest, WritesAStatementBlockAsAListOfSymbols)
{
    // Static, so that the lambdas below can use it without a capture; a lambda that captures would
    // not convert to the plain function pointer Adder.
    static const std::string longName(600, 'n');
    // Each statement added both ways; a block of the first n of them against the list.
    using Adder = void (*)(CLSList&, CLStatementBlock&);
    const Adder statements[] = {
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol(KW_tag, new CLID(CQZID(3, 69))));
            block.Node(KW_tag, new CLID(CQZID(3, 69)));
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol("cash", new CLFloat(-2.25f)));
            block.Float("cash", -2.25f);
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol("risk", new CLInteger(-2147483647 - 1)));
            block.Integer("risk", -2147483647 - 1);
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol("slaves", new CLBool(true)));
            block.Flag("slaves", true);
        },
        [](CLSList& list, CLStatementBlock& block) {
            // The cast picks the constructor that takes a name. A null name must give the same
            // text both ways.
            list.Append(new CLSymbol(static_cast<const char*>(nullptr), new CLBool(false)));
            block.Flag(nullptr, false);
        },
        [](CLSList& list, CLStatementBlock& block) {
            // A null word is written as none, as if that word had been given.
            list.Append(new CLSymbol("religion", new CLIdentifier("none")));
            block.Word("religion", nullptr);
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol(longName.c_str(), new CLIdentifier(longName.c_str())));
            block.Word(longName.c_str(), longName.c_str());
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol("id", new CLID(CQZID(4712, 12))));
            block.ID("id", CQZID(4712, 12));
        },
        [](CLSList& list, CLStatementBlock& block) {
            // Each side gets its own nested list, since each frees what it holds. Its four
            // statements test that the block passes the right depth on to its values.
            list.Append(new CLSymbol("data", Symbols(4)));
            block.Node("data", Symbols(4));
        },
        [](CLSList& list, CLStatementBlock& block) {
            list.Append(new CLSymbol("none", nullptr));
            block.Node("none", nullptr);
        },
    };
    // Tries each prefix from the empty block to all ten statements, so it crosses the step from
    // three to four where the layout changes. With four depths that makes 44 pairs.
    for (size_t count = 0; count <= std::size(statements); ++count) {
        for (int depth : {0, 1, 2, 3}) {
            auto* list = new CLSList;
            auto* block = new CLStatementBlock;
            for (size_t i = 0; i < count; ++i)
                statements[i](*list, *block);
            const std::string expected = Written(list, depth);
            EXPECT_EQ(Written(block->Copy(), depth), expected) << count << " at " << depth;
            EXPECT_EQ(Written(block, depth), expected) << count << " at " << depth;
        }
    }
}

TEST_F(ValueTreeTest, CountsReferences)
{
    auto* shared = new CLInteger(5);
    auto* a = new CLSList;
    auto* b = new CLSList;
    a->Append(shared);
    b->Append(shared);
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_TRUE(a->Contains(shared));
    // Removing the node from one list drops that list's reference only. The other list still holds
    // it, so the pointer stays valid for the checks that follow.
    a->Delete(shared);
    EXPECT_FALSE(a->Contains(shared));
    EXPECT_EQ(shared->GetRefCount(), 1);
    delete a;

    // Copying from a list pointer shares the elements instead of cloning them, so the count of the
    // same node rises from 1 to 2.
    auto* copy = new CLSList(b);
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_EQ(copy->GetSize(), 1);
    delete b;
    delete copy; // the last reference frees the shared node (checked by the leak sanitizer)
}

TEST_F(ValueTreeTest, MergesListsAndOtherNodes)
{
    auto* list = new CLSList;
    list->Append(new CLInteger(1));
    auto* other = new CLSList;
    other->Append(new CLInteger(2));
    other->Append(new CLInteger(3));
    CLScript::AddRef(other);
    CLScript::AddRef(other); // held elsewhere too
    // Merge moves the elements over and drops one reference to the emptied list. With two taken
    // before, one is left, which keeps the list alive for the checks until Release.
    list->Merge(other);
    EXPECT_EQ(other->GetSize(), 0);
    EXPECT_EQ(other->GetRefCount(), 1);
    CLScript::Release(other);
    // A node that is no list is added as one element. Merging null or the list itself must change
    // nothing, so the result still ends at 4.
    list->Merge(new CLInteger(4));
    list->Merge(nullptr);
    list->Merge(list);
    EXPECT_EQ(Written(list), "{ 1 2 3 4 } ");

    // A list that nothing else holds is freed by the merge.
    auto* target = new CLSList;
    auto* source = new CLSList;
    source->Append(new CLString("s"));
    // The source has no references, so its pointer must not be used after this call, while its
    // string lives on in the target.
    target->Merge(source);
    EXPECT_EQ(Written(target), "{ \"s\" } ");
}

TEST_F(ValueTreeTest, SetsValuesOfTheirOwnKind)
{
    // Set takes over the value and not the node, so stack objects can be passed and used again. A
    // value of another kind still returns true but resets the target: a float given the integer 7
    // becomes 0, and an identity becomes NOID. Lists and identifiers refuse with false.
    CLInteger integer(1);
    CLFloat real(1.0f);
    CLBool truth(false);
    CLString text("a");
    CLID id(CQZID(4, 1));
    CLInteger seven(7);
    CLString word("w");
    EXPECT_TRUE(integer.Set(&seven));
    EXPECT_EQ(integer.GetInteger(), 7);
    EXPECT_TRUE(integer.Set(&word));
    EXPECT_EQ(integer.GetInteger(), 0);
    EXPECT_TRUE(real.Set(&seven));
    EXPECT_EQ(real.GetFloat(), 0.0f);
    EXPECT_TRUE(truth.Set(&seven));
    EXPECT_FALSE(truth.GetBool());
    EXPECT_TRUE(text.Set(&word));
    EXPECT_STREQ(text.GetString(), "w");
    EXPECT_TRUE(id.Set(&seven));
    EXPECT_EQ(*id.GetID(), NOID);

    CLSList list;
    CLIdentifier name("n");
    EXPECT_FALSE(list.Set(&seven));
    EXPECT_FALSE(name.Set(&seven));
}

TEST_F(ValueTreeTest, SymbolKeepsOrReplacesItsValue)
{
    CLSymbol symbol(KW_x, new CLInteger(1));
    CLScript* kept = symbol.GetValue();
    CLInteger two(2);
    // An integer can take the new value, so the symbol keeps its own node and returns it; the
    // stack object is never held.
    EXPECT_EQ(symbol.SetValue(&two), kept);
    EXPECT_EQ(symbol.GetValue()->GetInteger(), 2);

    CLSymbol list(KW_x, new CLSList);
    auto* replacement = new CLString("r");
    // A list cannot be set, so the symbol drops it and holds the new node itself, with a count of
    // 1. That node must therefore come from new.
    EXPECT_EQ(list.SetValue(replacement), replacement);
    EXPECT_EQ(replacement->GetRefCount(), 1);
    EXPECT_EQ(list.GetTag(), KW_x);
    EXPECT_STREQ(list.GetName(), "identifier");
}

TEST_F(ValueTreeTest, CopiesNodes)
{
    auto* tree = new CLSList;
    tree->Append(new CLSymbol(KW_tag, new CLID(CQZID(3, 69))));
    tree->Append(new CLSymbol("free", new CLFloat(2.25f)));
    tree->Append(new CLSymbol(KW_no, new CLBool(true)));
    CLScript* copy = tree->Copy();
    // Writing the copy also frees it. The original is written afterwards to show that it is still
    // whole.
    EXPECT_EQ(Written(copy), "{ tag = ENG free = 2.250 no = yes } ");
    EXPECT_EQ(Written(tree), "{ tag = ENG free = 2.250 no = yes } ");

    CLSymbol symbol("n", new CLString("v"));
    CLScript* symbolCopy = symbol.Copy();
    EXPECT_TRUE(symbolCopy->IsSymbol());
    EXPECT_EQ(Written(symbolCopy), "n = \"v\" ");
}

TEST_F(ValueTreeTest, AnswersWhatKindOfNodeItIs)
{
    CLInteger integer(1);
    CLSList list;
    CLID id(CQZID(4, 1));
    CLSymbol symbol(KW_x, nullptr);
    CLAssignment assignment(nullptr, nullptr);
    EXPECT_TRUE(integer.IsLiteral());
    EXPECT_TRUE(list.IsLiteral());
    EXPECT_EQ(list.GetSList(), &list);
    EXPECT_TRUE(id.IsLiteral());
    EXPECT_EQ(id.GetTag(), KW_id);
    EXPECT_FALSE(symbol.IsLiteral());
    EXPECT_TRUE(symbol.IsSymbol());
    EXPECT_TRUE(assignment.IsStatement());
    // Questions that do not fit a node get a harmless answer instead of null: an integer's
    // identity is NOID, and its value is the node itself.
    EXPECT_EQ(*integer.GetID(), NOID);
    EXPECT_EQ(integer.GetValue(), &integer);
    EXPECT_EQ(symbol.Eval(nullptr), &symbol);
}

TEST_F(ValueTreeTest, WritingWithoutAFileFails)
{
    // A parser made without a file returns -2 from its Write calls, and a node passes that code on
    // to its caller.
    CQZParser parser;
    EXPECT_EQ(parser.Write(TOK_EQUALS), -2);
    EXPECT_EQ(parser.Write(CToken(3)), -2);
    CLInteger integer(1);
    EXPECT_EQ(integer.Write(parser, 0), -2);
    EXPECT_EQ(parser.Write(), -2);
}

} // namespace
