#include "engine/seam_recorder.h"
#include "engine/timer.h"
#include "engine/ui_seams.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/map_seam.h"
#include "script/new_text.h"
#include "support/state_world.h"
#include "support/text_keys.h"
#include "world/construction.h"

#include <gtest/gtest.h>

#include <cstring>

namespace world_test {
namespace {

TEST_F(States, ConstructionsShowTheirProgressAndTimeLeft)
{
    const CDate start(0, 0, 1840);
    CQZConstruction work;
    EXPECT_EQ(work._StartDate, start);
    work._EndDate = start;
    work._EndDate.AddDays(100);
    work._nCountry = 5;
    gpTimer->_Date.AddDays(50);
    CConstructionView::UpdateProgress(work);
    CConstructionView::UpdateProgress(work);
    EXPECT_EQ(Notes("status bar redraw 50 5"), 1); // redrawn only when the share changes
    gpTimer->_Date.AddDays(1);
    CConstructionView::UpdateProgress(work);
    EXPECT_EQ(Notes("status bar redraw 51 5"), 1);
    // Work that ends on the day it starts is done.
    CQZConstruction instant;
    instant._StartDate = instant._EndDate = start;
    EXPECT_EQ(instant.GetProgress(), 100);

    // The tooltip: under a month left, or the whole months.
    AddTextsNamedByTheirKeys({"CONSTRUCTIONREMAIN2"});
    delete[] TextStrings.Get("CONSTRUCTIONREMAIN");
    char* format = new char[16];
    std::strcpy(format, "left %d");
    TextStrings.Add("CONSTRUCTIONREMAIN", format);
    work.MoveTo(100, 200);
    EXPECT_EQ(CConstructionView::GetInstantRollover(work, 0, 0), nullptr);
    gpTimer->_Date = work._EndDate;
    gpTimer->_Date.AddDays(-20);
    GetToolTipBuffer()[0] = '\0';
    EXPECT_STREQ(CConstructionView::GetInstantRollover(work, 101, 201), "CONSTRUCTIONREMAIN2");
    gpTimer->_Date.AddDays(-75);
    GetToolTipBuffer()[0] = '\0';
    EXPECT_STREQ(CConstructionView::GetInstantRollover(work, 101, 201), "left 3");

    // Outside the map modes of its mask it draws nothing, yet its tooltip answers.
    work._nMapModes = 1 << 3;
    gCurrentMapMode = 2;
    SeamNotes().clear();
    CConstructionView::Draw(work, 0);
    EXPECT_EQ(Notes("unit sprite draw"), 0);
    GetToolTipBuffer()[0] = '\0';
    EXPECT_NE(CConstructionView::GetInstantRollover(work, 101, 201), nullptr);
    gCurrentMapMode = 3;
    CConstructionView::Draw(work, 0);
    EXPECT_EQ(Notes("unit sprite draw"), 1);
    EXPECT_EQ(Notes("status bar draw"), 1);
    gCurrentMapMode = 0;
}

} // namespace
} // namespace world_test
