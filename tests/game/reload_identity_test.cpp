#include "engine/dynamic_object.h"
#include "engine/reset.h"
#include "game_test_util.h"
#include "military/war.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <string>

using namespace game_test;

namespace {

class ReloadTest : public WorldTest {
protected:
    // As a process that has read nothing yet, or a game left for the menu: the reset, then the
    // province records the next game's map makes.
    void Reset()
    {
        for (int i = 0; i < CProvince::kRecords; ++i)
            records_[i].Cleanup();
        gGlobal.Reset();
        ResetGame();
        CLexer::InitTokens();
        CProvince::_pRecords = records_.get();
        CQZCountry::InitCountryArray();
    }

    // Reads a world from text; the fatal message or "".
    static std::string Load(const std::string& text)
    {
        CatchFatal fatal;
        try {
            CQZParser parser;
            parser.lexer = new CLexer("saved", text.data(), text.size());
            parser.Parse();
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }

    static std::string Save()
    {
        std::string text;
        CQZParser parser;
        parser.lexer = new CLexer("written", text);
        EXPECT_EQ(parser.Write(), 0);
        return text;
    }

    static CQZID LastTreaty()
    {
        CQZObj* last = nullptr;
        for (CQZObj* treaty : gGlobal._Treaties)
            last = treaty;
        return last != nullptr ? static_cast<CQZTreaty*>(last)->GetID() : NOID;
    }
};

constexpr const char* kTreaty =
    "treaty = { type = peace country = \"ENG\" country = \"FRA\" continent = 0 "
    "startdate = { year = 1836 month = january day = 1 } "
    "expirydate = { year = 1841 month = january day = 1 } } ";

// A save read, the game left, the save read again: what the second game makes is numbered after
// the highest identity the save holds, however the first reading had left the counter.
TEST_F(ReloadTest, TheSecondLoadAfterTheResetNumbersNewBlocksAfterTheSave)
{
    Reset();
    const std::string world = std::string("header = { selectable = { ENG FRA } } globaldata = { ") +
                              kTreaty +
                              "alliance = { id = { type = 4712 id = 30 } defensive = no "
                              "participant = { ENG FRA } } } ";
    ASSERT_EQ(Load(world), "");
    ASSERT_EQ(LastTreaty(), CQZID(4712, 1));
    const std::string saved = Save();
    ASSERT_NE(saved.find("id = { type = 4712 id = 30 }"), std::string::npos);

    Reset();
    // The saved world and a block without an identity, as one cut short by an error is saved.
    ASSERT_EQ(Load(saved + "globaldata = { " + kTreaty + "} "), "");
    EXPECT_EQ(LastTreaty(), CQZID(4712, 31));
    EXPECT_EQ(CQZDynamicObject::GetUniqueDynamicID(), CQZID(4712, 32));

    // A third time, with the reset between: the same numbers, nothing of the second game left.
    Reset();
    ASSERT_EQ(Load(saved + "globaldata = { " + kTreaty + "} "), "");
    EXPECT_EQ(LastTreaty(), CQZID(4712, 31));
}

} // namespace
