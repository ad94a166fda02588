// The local player keeps the clock's holds (engine/timer.h) that the timer's tests set alone.

#include "engine/reset.h"
#include "engine/timer.h"
#include "report/end_of_year_report.h"
#include "support/local_player.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerClock, ALocalPlayerHoldsTheClockWhileItLives)
{
    ResetGame();
    EXPECT_FALSE(gClockHolds.player);
    {
        const auto player = MakeLocalPlayer();
        EXPECT_TRUE(gClockHolds.player);
        player->_pPauseHandler->_bPaused = true;
        EXPECT_TRUE(gClockHolds.paused);
        player->_bWindowPause = true;
        EXPECT_TRUE(gClockHolds.windowPause);
        CQZEndOfYearReport::_isShown = true;
        EXPECT_TRUE(gClockHolds.yearReportShown);
    }
    EXPECT_FALSE(gClockHolds.player);
    ResetGame();
}

} // namespace
