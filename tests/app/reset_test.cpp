#include "engine/reset.h"
#include "mapscreen/cheats.h"
#include "mapscreen/status_bar.h"
#include "platform/shell/settings_file.h"
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Start-up's settings are among what a reset of the game puts back.
TEST(ResetRegistry, TheStartUpSettingsAreResetWithTheGame)
{
    const std::vector<std::string> order = GameResetRegistry().Order();
    auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_LT(at("start-up settings"), static_cast<long>(order.size()));
}

// What start-up and the console set, back to its state before start-up.
TEST(ResetRegistry, ResetGameLeavesNothingOfTheLastGame)
{
    CQZCheats::_isFantasy = true;
    gScreenWidth = 1280;
    nomusic = true;
    std::strcpy(FernholtName, "elsewhere");
    gWindowedMode = false;
    // As start-up finds it; the reset deletes the palettes.
    CQZStatusBar::_pPalette = CPalette::FindPalette("statusbar.act");

    ResetGame();

    EXPECT_FALSE(CQZCheats::_isFantasy);
    EXPECT_EQ(gScreenWidth, 1024);
    EXPECT_FALSE(nomusic);
    EXPECT_STREQ(FernholtName, "localhost");
    EXPECT_TRUE(gWindowedMode);
    EXPECT_EQ(CQZStatusBar::_pPalette, nullptr);
}

} // namespace
