#include "mapscreen/pop_colors.h"
#include "ui/video.h"

#include <gtest/gtest.h>

namespace {

TEST(PopColors, WorkforceColoursAreTheTablesInTheScreensFormat)
{
    const int format = CVideo::_RGBFormat;
    for (int screen : {0, 1}) {
        SCOPED_TRACE(screen);
        CVideo::_RGBFormat = screen;
        EXPECT_EQ(CPopColors::GetWorkforceColor(3), CVideo::TrueToHigh(255, 255, 0));
        EXPECT_EQ(CPopColors::GetWorkforceColor(9), CVideo::TrueToHigh(190, 160, 100));
        EXPECT_EQ(CPopColors::GetWorkforceColor(10), 0);
        EXPECT_EQ(CPopColors::GetWorkforceColor(-1), 0);
    }
    CVideo::_RGBFormat = format;
}

} // namespace
