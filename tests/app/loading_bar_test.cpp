/*
 * Parses a short scenario text while a loading bar is attached to the game screen, and checks the
 * bar's progress and caption afterwards. The fixture resets the shared parser and global state
 * around each test.
 */
#include "app/game_screen.h"
#include "engine/global.h"
#include "engine/log.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "support/temp_folder.h"
#include "support/text_keys.h"
#include "ui/loading_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The scenario's reading, as the game screen's loading bar shows it.
class GameScreenLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        saved::Extras().Clear();
        gGlobal.Reset();
        // The key serves as its own text, so the bar's caption can be compared with the key.
        AddTextsNamedByTheirKeys({"INIT_SCENARIO"});
    }
    void TearDown() override
    {
        test_support::DeleteCountries();
        saved::Extras().Clear();
        gGlobal.Reset();
        ClearTexts();
    }

    // Parses the text as a whole file and answers the fatal error it ended with, if any.
    std::string ParseText(const std::string& text)
    {
        struct Fatal {
            std::string message;
        };
        // Throwing from the handler ends the parse at the fatal error and brings its message back
        // here; the old handler is restored after the catch.
        const FatalHandler previous =
            SetFatalHandler([](const char* message) { throw Fatal{message}; });
        std::string error;
        try {
            CQZParser parser(folder_.write("input.txt", text).c_str(), "r");
            parser.Parse();
        } catch (const Fatal& fatal) {
            error = fatal.message;
        }
        SetFatalHandler(previous);
        return error;
    }

    test_support::ProvinceRecords provinces_;
    TempFolder folder_;
};

TEST_F(GameScreenLoadingTest, AdvancesTheLoadingBarOncePerCountryUpTo95)
{
    CLoadingBar bar;
    SetGameView(&TheGameScreen());
    CGameScreen::_pLoadingBar = &bar;
    // From 93, two steps reach 95. The text has two tagged countries and one bare number, which
    // must not be fatal.
    bar._nProgress = 93;
    EXPECT_EQ(ParseText("country = { tag = ENG } country = 1 country = { tag = FRA }"), "");
    // The bar is a local, so the static pointer is cleared before it goes.
    CGameScreen::_pLoadingBar = nullptr;
    SetGameView(nullptr);
    EXPECT_EQ(bar._nProgress, 95);
    EXPECT_STREQ(bar._pText, "INIT_SCENARIO");
}

} // namespace
