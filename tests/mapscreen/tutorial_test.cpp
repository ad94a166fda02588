/*
 * Drives the tutorial from script text built in memory and checks how its steps wait, complete and
 * change the game. The usual path is Row to make a script line, Load to parse it, then Tick to run
 * it, with Current and Steps showing whether a step is still waiting; steps that place arrows are
 * finished by Draw, not by the tick. Arrows and timers are also tested alone, fed directly with
 * tick events. Much of the state is global (timer, game, province boxes, selection, zoom), so the
 * fixture rebuilds part of it for every test and several tests put back what they changed.
 */
#include "screen_fixture.h"

#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/math_tables.h"
#include "engine/settings.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/records_diplomacy.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_info.h"
#include "mapscreen/tutorial.h"
#include "military/development.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "script/scenario_info.h"
#include "support/event_recorder.h"
#include "support/province_records.h"
#include "ui/button_db.h"
#include "ui/display_list.h"
#include "ui/interface.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/map_province.h"
#include "worldgen/countries.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pair lets EXPECT_EQ compare both coordinates at once and print them when they differ.
std::pair<int, int> XY(CPoint p)
{
    return {p.x, p.y};
}

// Copies the list in order, so that one comparison covers length, order and content.
std::vector<int> ValuesOf(const SPart& part)
{
    std::vector<int> values;
    for (int value : part.values)
        values.push_back(value);
    return values;
}

// Copying into std::string makes the comparison go by characters; comparing the const char*
// entries would compare addresses.
std::vector<std::string> TextsOf(const SPart& part)
{
    std::vector<std::string> texts;
    for (const char* text : part.texts)
        texts.emplace_back(text);
    return texts;
}

// A script row of 23 cells: token, flag, value, extra and the parameters.
std::string Row(const std::string& token, int flag, int value, int extra,
                const std::vector<std::string>& parameters = {})
{
    std::string row = token + ";" + std::to_string(flag) + ";" + std::to_string(value) + ";" +
                      std::to_string(extra);
    // Fills up to 19 parameter cells, so that 4 + 19 gives the 23 of a row: Row("ArmyIn", 0, 9, 0)
    // is "ArmyIn;0;9;0" followed by 19 empty cells. Parameters after the nineteenth would be
    // dropped.
    for (size_t i = 0; i < 19; ++i)
        row += ";" + (i < parameters.size() ? parameters[i] : std::string());
    return row + "\r\n";
}

// Counts as row 1 of the table, so a script's first step is row 2.
const std::string kHeader = "Token;Flag;Value;Extra\r\n";

// A tutorial game's local player on a screen with its interface, display list and markers.
class TutorialTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Boxes and tutorial windows show the country's shield.
        ASSERT_TRUE(worldgen::WriteCountries("."));
        CLexer::InitTokens();
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpLogHistory = new CMessageHistoryList;
        gpGame = new CQZGame;
        gGlobal._pScenarioInfo = new CQZScenarioInformation;
        gGlobal._pScenarioInfo->_bTutorial = true;
        CPlayerInfoList::Init();
        CMath::Init();
        // The message table is static and one test changes its box setting, so it is reset to keep
        // tests independent.
        CMessageHandler::ResetTable();
        // Arguments are day, month and year, with the day counted from 0: the day after this one
        // is CDate(1, 0, 1836).
        gpTimer->_Date = CDate(0, 0, 1836);
        // 30 is the player's country. Tests give their own units _nOwner 30, and the end of the
        // tutorial is recognised by the same number.
        tutorial = std::make_unique<CQZTutorial>(30);
    }
    // The tutorial is destroyed first, while the marker list and the screen still exist. Erasing
    // the scheduler drops events a step left queued, such as a pause, before the next test runs.
    void TearDown() override
    {
        tutorial.reset();
        CPlayerInfoList::Kill();
        gEventScheduler.Erase();
        ScreenTest::TearDown();
    }

    void Load(const std::string& rows) { tutorial->ParseTutorial(rows.data(), rows.size()); }
    // The script's steps as (type, value) pairs, the current one first.
    std::vector<std::pair<int, int>> Steps() const
    {
        // A step being run has already been taken off the list, so it is added from _pCurrentPart.
        // The size therefore falls when a step completes, not when it starts.
        std::vector<std::pair<int, int>> steps;
        if (tutorial->_pCurrentPart != nullptr)
            steps.emplace_back(tutorial->_pCurrentPart->type, tutorial->_pCurrentPart->value);
        for (const SPart* part : tutorial->Steps())
            steps.emplace_back(part->type, part->value);
        return steps;
    }
    // Passes one tick event straight to Update. It does not move gpTimer, so tests that depend on
    // dates or tick counts set those themselves.
    void Tick()
    {
        CQZGenericEvent event(CQZEVT_TIMER_TICK_LOOP, ALLID);
        tutorial->Update(&event);
    }
    // The type of the step being run; -2 when none is.
    int Current() const
    {
        // -2 keeps "no step" apart from -1, which is the type of a row whose token is unknown.
        return tutorial->_pCurrentPart != nullptr ? tutorial->_pCurrentPart->type : -2;
    }

    std::unique_ptr<CQZTutorial> tutorial;
};

// --- on-map markers ---

TEST_F(TutorialTest, AScreenArrowStandsUpAndRightOfItsPointInsideTheScreen)
{
    struct Case {
        CPoint point;
        int width;
        std::pair<int, int> stand;
    };
    // The stand is 32 pixels right of and above the point, and an axis that would leave the screen
    // is mirrored. For (100, 10) the height 10 - 32 is negative, so y becomes 10 + 32 = 42; for
    // (1020, 10) on 1024, 1052 is too far right, so x becomes 1020 - 32 = 988.
    for (const Case& c : {Case{{100, 10}, 1024, {132, 42}}, Case{{1020, 10}, 1024, {988, 42}},
                          Case{{500, 300}, 1024, {532, 268}}, Case{{1270, 5}, 1280, {1238, 37}}})
        EXPECT_EQ(XY(CPlayerInfoArrow::ScreenStand(c.point, c.width)), c.stand)
            << c.point.x << "," << c.point.y;

    // Made on the 1024-wide back buffer: the arrow below and right of its point turns up and
    // left, to it.
    CPlayerInfoArrow arrow(CPoint(100, 10), nullptr);
    EXPECT_EQ(XY(arrow._Position), std::make_pair(132, 42));
    EXPECT_STREQ(arrow.GetName(), "info-arrow");
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    EXPECT_EQ(arrow.Update(&tick), kNotHandled);
    // From (132, 42) to (100, 10) is 32 left and 32 up. Angles run clockwise from 0 at the top, so
    // that diagonal is 315.
    EXPECT_EQ(arrow._nAngle, 315);
}

TEST_F(TutorialTest, ATimerCountsSecondsOfSeventyTicks)
{
    CPlayerInfoTimer timer(5, "going");
    EXPECT_EQ(timer.GetSecondsLeft(), 5);
    EXPECT_EQ(timer._sText, "going");
    // Five seconds are 5 * 70 = 350 ticks. After 349 the remaining tick rounds down to 0 seconds,
    // yet the timer stays; the 350th makes Update ask for removal.
    gpTimer->_nRealTicks += 349;
    EXPECT_EQ(timer.Update(nullptr), kNotHandled);
    EXPECT_EQ(timer.GetSecondsLeft(), 0);
    gpTimer->_nRealTicks += 1;
    EXPECT_EQ(timer.Update(nullptr), kRemoveMe);
}

TEST_F(TutorialTest, ArrowsGoWhenTheirDatePassesOrOnTheRemoveEvent)
{
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    // One year from the start of 1836 ends on CDate(0, 0, 1837). The arrow is still there on that
    // date and goes on the day after, so expiry means strictly later.
    auto* year = new CPlayerInfoArrow(5, 0, CDate(0, 0, 1));
    auto* screen = new CPlayerInfoArrow(CPoint(300, 300), nullptr);
    // After this the test judges the arrows by the list's size alone and does not touch the two
    // pointers again.
    gpPlayerInfo->Append(year);
    gpPlayerInfo->Append(screen);
    gpPlayerInfo->Update(&tick);
    EXPECT_EQ(gpPlayerInfo->GetSize(), 2);
    // The next day the screen arrow has gone; the year's arrow stays to the year's last day.
    gpTimer->_Date = CDate(1, 0, 1836);
    gpPlayerInfo->Update(&tick);
    EXPECT_EQ(gpPlayerInfo->GetSize(), 1);
    gpTimer->_Date = CDate(0, 0, 1837);
    gpPlayerInfo->Update(&tick);
    EXPECT_EQ(gpPlayerInfo->GetSize(), 1);
    gpTimer->_Date = CDate(1, 0, 1837);
    gpPlayerInfo->Update(&tick);
    EXPECT_TRUE(gpPlayerInfo->IsEmpty());

    // A duration with a day in it outlasts any game.
    CPlayerInfoArrow fixed(5, 0, CDate(1, 0, 0));
    // The duration is not added to today's date; the expiry is this fixed one although the timer
    // stands in 1837.
    EXPECT_EQ(fixed._Expiry, CDate(19, 10, 1971));

    // Event 143 takes every arrow; the list itself stays.
    for (int i = 0; i < 3; ++i)
        gpPlayerInfo->Append(new CPlayerInfoArrow(5, 0, CDate(0, 0, 300)));
    // With 300 years to run, the arrows cannot go because of the date, so the event alone accounts
    // for the empty list. Update still answers kNotHandled, as it does for a tick.
    CQZGenericEvent remove(CQZEVT_REMOVE_ARROWS, ALLID);
    EXPECT_EQ(gpPlayerInfo->Update(&remove), kNotHandled);
    EXPECT_TRUE(gpPlayerInfo->IsEmpty());
}

TEST_F(TutorialTest, TheArrowIsDrawnInColourFiveOverItsShadow)
{
    CPlayerInfoArrow arrow(CPoint(300, 300), nullptr);
    // Pointing right: the tip at (56, 32), the shadow 5 pixels right and down of the body.
    arrow.DrawArrow(90);
    CImage* image = arrow._pSprite->_pImage;
    // The pixels are read between Lock and Unlock. Rows are found through _nPitch, since a row in
    // memory may be longer than the image is wide.
    const unsigned char* pixels = image->Lock();
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(image->_nPitch) + size_t(x)]; };
    EXPECT_EQ(at(40, 32), 5);
    EXPECT_EQ(at(20, 22), 5);
    // Below the body's lower edge only the shadow lies.
    EXPECT_EQ(at(20, 47), 1);
    // Points outside both the body and the shadow keep 0, the background.
    EXPECT_EQ(at(60, 5), 0);
    EXPECT_EQ(at(2, 2), 0);
    image->Unlock();
    EXPECT_EQ(CPlayerInfoArrow::kSize, 64);
}

TEST_F(TutorialTest, AFarProvincesArrowWaitsAtTheBorderLeftOfTheSidePanel)
{
    CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
    CGameMapBase::SetZoomLevel(0);
    // The box's centre, (9005, 2105), is 7005 right of and 105 below the focus. That is less than
    // one degree under due east, which is why the angle is expected from 90 up to below 100.
    CGameMapBase::SetFocus(2000, 2000);
    // Far to the east and a little south.
    CProvince::_Boxes[7] = CProvinceBox{9000, 2100, 9010, 2110};
    CPlayerInfoArrow arrow(7, 0, CDate(0, 0, 1));
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    EXPECT_EQ(arrow.Update(&tick), kNotHandled);
    // The province is far off screen, so the arrow is held at x = 780, leaving 244 pixels at the
    // right for the panel.
    EXPECT_EQ(arrow._Position.x, 1024 - 244);
    EXPECT_GE(arrow._Position.y, 32);
    // Turned east: right is 90.
    EXPECT_GE(arrow._nAngle, 90);
    EXPECT_LT(arrow._nAngle, 100);
    // The box table is static, so the entry is emptied again for later tests.
    CProvince::_Boxes[7] = CProvinceBox{};
}

// --- the script ---

TEST_F(TutorialTest, TheScriptIsReadAsATableOfRows)
{
    // Tokens match in any letter case. A misspelt name gives -1, and so does a number: a step
    // cannot be named by its id.
    EXPECT_EQ(CQZTutorial::TokenId("showmessage"), 0);
    EXPECT_EQ(CQZTutorial::TokenId("FINISHBUILD"), 43);
    EXPECT_EQ(CQZTutorial::TokenId("ShowMesage"), -1);
    EXPECT_EQ(CQZTutorial::TokenId("10"), -1);

    Load(kHeader + Row("showMESSAGE", 0, 7, 9, {"INTRO1", "x"}) + Row("ShowMesage", 1, 4, 0) +
         Row("CheckMilAlliance", 1, 0, 0, {"ENG", "QQQ", "", "FRA"}) +
         Row("DisableButtons", 0, 0, 0,
             {"BUTTON_MAPMODE_NORMAL", "NO_SUCH_BUTTON", "button_states"}) +
         Row("AddArrowsPos", 0, 0, 0, {"30", "40", "50", "60", "0", "0", "70", "80"}) +
         Row("AddArrowsPid", 0, 0, 0, {"12", "0", "13"}) + Row("CheckNumArmies", 0, 3, 0, {"99"}));
    // The misspelt row is kept as a step of type -1 rather than skipped, so all seven rows are
    // present.
    ASSERT_EQ(tutorial->Steps().GetSize(), 7);
    std::vector<const SPart*> parts;
    for (const SPart* part : tutorial->Steps())
        parts.push_back(part);
    EXPECT_EQ(parts[0]->type, 0);
    // A message key is expanded into a heading and a body text, and the second parameter "x" is
    // ignored.
    EXPECT_EQ(TextsOf(*parts[0]), (std::vector<std::string>{"INTRO1_NAME", "INTRO1_DESC"}));
    // The 7 in the row's value column is not kept for a ShowMessage step, while the extra column
    // is.
    EXPECT_EQ(parts[0]->value, -1);
    EXPECT_EQ(parts[0]->extra, 9);
    EXPECT_EQ(parts[1]->type, -1);
    EXPECT_EQ(parts[1]->flag, 1);
    EXPECT_EQ(parts[1]->value, 4);
    // The unknown tag and the empty cell are left out without ending the list, so FRA in the
    // fourth cell is still read.
    EXPECT_EQ(ValuesOf(*parts[2]),
              (std::vector<int>{CCountryDB::TagToID("ENG"), CCountryDB::TagToID("FRA")}));
    // Button names also match in any case; the unknown one adds nothing, and button_states is id
    // 0, so 0 is a real entry here.
    EXPECT_EQ(ValuesOf(*parts[3]), (std::vector<int>{21, 0}));
    // A 0, 0 pair ends a list of positions, so 70, 80 is not read.
    EXPECT_EQ(ValuesOf(*parts[4]), (std::vector<int>{30, 40, 50, 60}));
    // In a list of provinces a 0 is merely passed over, and 13 after it is kept.
    EXPECT_EQ(ValuesOf(*parts[5]), (std::vector<int>{12, 13}));
    // This step takes no parameters, so the 99 is dropped; its number comes from the value column.
    EXPECT_TRUE(parts[6]->values.IsEmpty());
    EXPECT_EQ(parts[6]->value, 3);
    // The header is row 1, which makes the seventh step row 8.
    EXPECT_EQ(parts[6]->row, 8);
}

TEST_F(TutorialTest, LongCellsAreCutAndAMissingFileGivesAnEmptyScript)
{
    Load(kHeader + Row("ShowMessage", 0, 0, 0, {std::string(500, 'K')}) +
         Row("DisableButtons", 0, 0, 0, {std::string(300, 'B') + "BUTTON_MAPMODE_NORMAL"}) +
         Row("AlwaysSuccess", 0, 0, 0, {"5"}));
    ASSERT_EQ(tutorial->Steps().GetSize(), 3);
    const SPart* text = *tutorial->Steps().Head();
    EXPECT_LT(std::string(*text->texts.Head()).size(), size_t(200));
    std::vector<const SPart*> parts;
    for (const SPart* part : tutorial->Steps())
        parts.push_back(part);
    // The button's name starts 300 characters into the cell, past the cut. Had the tail been read
    // as a cell of its own, 21 would appear here.
    EXPECT_TRUE(parts[1]->values.IsEmpty());
    // The row after the long cells is read in full, so cutting a cell does not put the reader out
    // of step.
    EXPECT_EQ(ValuesOf(*parts[2]), std::vector<int>{5});

    DeleteAll(tutorial->Steps());
    // The old steps are deleted first, so the empty list below shows that the failed load added
    // none.
    EXPECT_EQ(tutorial->ParseTutorial("db\\no such script.csv"), 0);
    EXPECT_TRUE(tutorial->Steps().IsEmpty());
}

TEST_F(TutorialTest, PositionArrowsKeepTheirPlaceOnWiderScreens)
{
    struct Case {
        int x, width, placed;
    };
    // Positions are given for a screen 800 wide. The tested points near the right keep their
    // distance from the right edge: 700 is 100 from it, giving 1280 - 100 = 1180. Those nearer the
    // middle keep their distance from the centre: 300 moves by (1024 - 800) / 2 = 112, giving 412.
    for (const Case& c : {Case{700, 1280, 1180}, Case{300, 1024, 412}, Case{650, 1024, 874},
                          Case{400, 1024, 512}, Case{650, 1280, 1130}, Case{400, 1280, 640}})
        EXPECT_EQ(CQZTutorial::PositionX(c.x, c.width), c.placed) << c.x << " " << c.width;

    Load(kHeader + Row("AddArrowsPos", 0, 0, 0, {"700", "100", "300", "200"}));
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kAddArrowsPos);
    // The tick only makes the step current; its arrows are made while drawing, and that completes
    // it.
    tutorial->Draw(2);
    EXPECT_EQ(Current(), -2);
    ASSERT_EQ(tutorial->_Arrows.GetSize(), 2);
    // On the 1024-wide buffer, 700 becomes 1024 - 100 = 924 and 300 becomes 300 + 112 = 412.
    EXPECT_EQ((*tutorial->_Arrows.Head())->_ScreenPoint.x, 924);
    EXPECT_EQ((*tutorial->_Arrows.Tail())->_ScreenPoint.x, 412);
}

TEST_F(TutorialTest, ALoadResumesAtTheStepThatWasCurrent)
{
    std::string rows = kHeader;
    for (int i = 1; i <= 8; ++i)
        rows += Row("WaitForScroll", 0, i, 0);
    Load(rows);
    // The saved count includes the step that was current. Of eight steps, 5 therefore drops the
    // first four and leaves the fifth (type 19, value 5) to run again.
    tutorial->SetRemoved(5);
    EXPECT_EQ(Steps().front(), std::make_pair(19, 5));
    EXPECT_EQ(Steps().size(), size_t(4));
    EXPECT_EQ(tutorial->_nRemoved, 4);
    // Taking the repeated step counts it again: a second save names it once more.
    Tick();
    EXPECT_EQ(tutorial->_nRemoved, 5);
}

// --- the steps ---

TEST_F(TutorialTest, AtMostOneStepATickAndNoneBeforeTheGameStarts)
{
    Load(kHeader + Row("AlwaysSuccess", 0, 0, 0) + Row("AlwaysSuccess", 0, 0, 0) +
         Row("EnableCavalry", 0, 0, 0));
    // While the game is initialising, a tick must not take a step off the list.
    gpGame->_isInitialising = true;
    Tick();
    EXPECT_EQ(Steps().size(), size_t(3));
    gpGame->_isInitialising = false;
    for (int left : {2, 1, 0}) {
        Tick();
        EXPECT_EQ(Current(), -2);
        EXPECT_EQ(Steps().size(), size_t(left));
    }
    EXPECT_EQ(tutorial->_nRemoved, 3);
    // With the script used up, a further tick leaves the count of removed steps alone.
    Tick();
    EXPECT_EQ(tutorial->_nRemoved, 3);
}

TEST_F(TutorialTest, WaitForScrollCountsStepsSinceTheLastWait)
{
    Load(kHeader + Row("WaitForScroll", 0, 3, 0) + Row("WaitForScroll", 0, 1, 0));
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kWaitForScroll);
    CountTutorialScroll();
    CountTutorialScroll();
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kWaitForScroll);
    CountTutorialScroll();
    Tick();
    EXPECT_EQ(Current(), -2);
    // Completing a wait sets the counter back to 0. Without that, the three scrolls already made
    // would satisfy the second wait, which needs one, at once.
    EXPECT_EQ(tutorial->_nScrollCount, 0);
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kWaitForScroll);
    CountTutorialScroll();
    Tick();
    EXPECT_EQ(Current(), -2);
}

TEST_F(TutorialTest, ButtonStepsDisableEnableAndWaitForAPress)
{
    Load(kHeader + Row("DisableButtons", 0, 0, 0, {"BUTTON_MAPMODE_POLITICAL"}) +
         Row("IsButtonPress", 0, 0, 0, {"BUTTON_MAPMODE_NORMAL"}) +
         Row("EnableButtons", 0, 0, 0, {"BUTTON_MAPMODE_POLITICAL"}) +
         Row("IsButtonPress", 0, 0, 0, {"BUTTON_MAPMODE_NORMAL", "BUTTON_MAPMODE_D"}));
    Tick();
    // 20 is the political map mode's button and 21 the normal one.
    EXPECT_TRUE(tutorial->IsDisabled(20));
    CQZInterfaceBaseBtn* political = tutorial->_pButtonDB->GetButton(20);
    ASSERT_NE(political, nullptr);
    EXPECT_TRUE(political->_bDisabled);
    political->Enable();
    EXPECT_TRUE(political->_bDisabled) << "a button the script forbids stays disabled";
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kIsButtonPress);
    // A press of a button the step does not name leaves it waiting.
    tutorial->_nLastPressedButton = 20;
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kIsButtonPress);
    tutorial->_nLastPressedButton = 21;
    Tick();
    EXPECT_EQ(Current(), -2);
    Tick();
    EXPECT_FALSE(tutorial->IsDisabled(20));
    EXPECT_FALSE(political->_bDisabled);
    // Pressed before the step began: the record stays, and the step completes at once.
    Tick();
    // The row names two buttons and one is enough: 21 is still recorded from the second step.
    EXPECT_EQ(Current(), -2);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(TutorialTest, AButtonArrowGoesWhenItsButtonIsPressedDown)
{
    CQZInterfaceBaseBtn* normal = tutorial->_pButtonDB->GetButton(21);
    ASSERT_NE(normal, nullptr);
    // A known place makes the expected coordinates computable, and it leaves room above the button
    // for the arrow.
    normal->MoveTo(8, 666);
    Load(kHeader + Row("AddArrows", 0, 0, 0, {"BUTTON_MAPMODE_NORMAL"}));
    Tick();
    tutorial->Draw(2);
    ASSERT_EQ(tutorial->_Arrows.GetSize(), 1);
    CPlayerInfoArrow* arrow = *tutorial->_Arrows.Head();
    EXPECT_EQ(arrow->_nButton, 21);
    EXPECT_EQ(XY(arrow->_Target),
              std::make_pair(8 + normal->GetWidth() / 2, 666 + normal->GetHeight() / 2));
    // The arrow aims at the button's centre but stands level with its right edge and one button
    // height above its top.
    EXPECT_EQ(XY(arrow->_Position),
              std::make_pair(8 + normal->GetWidth(), 666 - normal->GetHeight()));
    Tick();
    EXPECT_EQ(tutorial->_Arrows.GetSize(), 1);
    // Pressing down is enough, with no release; the arrow goes on the following tick.
    normal->OnDown();
    Tick();
    EXPECT_TRUE(tutorial->_Arrows.IsEmpty());
}

TEST_F(TutorialTest, ProvinceStepsOnASmallWorld)
{
    test_support::ProvinceRecords records;
    // The units live on the stack while the lists hold plain pointers to them, so the lists must
    // be emptied before the test returns.
    CQZLandUnit ours, theirs;
    ours._nOwner = 30;
    ours._nLocation = 9;
    theirs._nOwner = 31;
    theirs._nLocation = 8;
    records[9]._Units.Append(&ours);
    records[8]._Units.Append(&theirs);
    tutorial->_UnitList.Append(&ours);
    records[9].InitController(30);

    // Province 10 has no units, while 8 holds a unit of country 31, so the second step waits until
    // that unit is taken out.
    Load(kHeader + Row("NoEnemyIn", 0, 10, 0) + Row("NoEnemyIn", 0, 8, 0));
    Tick();
    EXPECT_EQ(Current(), -2) << "an empty province holds no enemy";
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kNoEnemyIn);
    records[8]._Units.RemoveAll();
    Tick();
    EXPECT_EQ(Current(), -2);

    Load(kHeader + Row("ArmyIn", 0, 9, 0) + Row("FleetIn", 0, 9, 0) + Row("WeControl", 0, 9, 0) +
         Row("CheckForArmies", 0, 1, 9) + Row("CheckNumArmies", 0, 1, 0) +
         Row("IsProvinceSelected", 0, 9, 0));
    Tick();
    EXPECT_EQ(Current(), -2);
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kFleetIn);
    // No fleet will arrive in this world. Changing the waiting step's type lets the next tick
    // complete it, and the tick after that runs WeControl.
    tutorial->_pCurrentPart->type = CQZTutorial::kAlwaysSuccess;
    Tick();
    Tick();
    EXPECT_EQ(Current(), -2) << "WeControl";
    // The armies' province stands in column 4; the unit there has no divisions yet.
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kCheckForArmies);
    // The step looks for the presence of a division, so a null entry is enough to satisfy it.
    ours._Divisions.Append(nullptr);
    Tick();
    EXPECT_EQ(Current(), -2);
    // The division is taken away again, which shows that CheckNumArmies counts the unit itself:
    // one army without divisions meets its value of 1.
    ours._Divisions.RemoveAll();
    Tick();
    EXPECT_EQ(Current(), -2) << "CheckNumArmies";
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kIsProvinceSelected);
    CGameMapProvince::nSelected = 9;
    Tick();
    EXPECT_EQ(Current(), -2);
    // The selected province is static, so it is set back to 1.
    CGameMapProvince::nSelected = 1;

    tutorial->_UnitList.RemoveAll();
    records[9]._Units.RemoveAll();
}

TEST_F(TutorialTest, SelectArmyTakesThePlayersFirstArmyInTheProvince)
{
    test_support::ProvinceRecords records;
    CQZNavalUnit fleet;
    CQZLandUnit elsewhere, first, second;
    for (CQZUnit* unit : std::vector<CQZUnit*>{&fleet, &elsewhere, &first, &second}) {
        unit->_nOwner = 30;
        unit->_nLocation = unit == &elsewhere ? 4 : 6;
    }
    Load(kHeader + Row("SelectArmy", 0, 6, 0));
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kSelectArmy) << "with no army it waits";
    for (CQZUnit* unit : std::vector<CQZUnit*>{&fleet, &elsewhere, &first, &second})
        tutorial->_UnitList.Append(unit);
    // Another army is selected beforehand to show that the step replaces the selection instead of
    // adding to it.
    tutorial->_pSelection->SelectUnit(&elsewhere);
    Tick();
    EXPECT_EQ(Current(), -2);
    ASSERT_EQ(tutorial->_pSelection->GetSize(), 1);
    // The fleet is earlier in the list but is no army, and the next unit stands in province 4.
    // That leaves the first of the two armies in province 6.
    EXPECT_EQ(*tutorial->_pSelection->Head(), &first);
    tutorial->_pSelection->DeSelectAll();
    tutorial->_UnitList.RemoveAll();
}

TEST_F(TutorialTest, CheckMilAllianceWithAndWithoutItsFlag)
{
    const int eng = CCountryDB::TagToID("ENG"), fra = CCountryDB::TagToID("FRA"),
              swe = CCountryDB::TagToID("SWE");
    // With flag 0 one alliance among the named countries completes the step; with flag 1 all three
    // are needed. The alliance with FRA made for the first step still counts for the second.
    Load(kHeader + Row("CheckMilAlliance", 0, 0, 0, {"ENG", "FRA", "SWE"}) +
         Row("CheckMilAlliance", 1, 0, 0, {"ENG", "FRA", "SWE"}));
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kCheckMilAlliance);
    tutorial->GetRelation(fra)._bAllied = true;
    Tick();
    EXPECT_EQ(Current(), -2) << "any one of them";
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kCheckMilAlliance);
    tutorial->GetRelation(eng)._bAllied = true;
    Tick();
    EXPECT_EQ(Current(), CQZTutorial::kCheckMilAlliance);
    tutorial->GetRelation(swe)._bAllied = true;
    Tick();
    EXPECT_EQ(Current(), -2) << "every one of them";
}

TEST_F(TutorialTest, DeclareWarTakesPairsAndSkipsCountriesNotInTheGame)
{
    const int eng = CCountryDB::TagToID("ENG"), fra = CCountryDB::TagToID("FRA");
    // DeclareWar needs both countries to exist. SWE gets no object, so its pair is skipped.
    CQZCountry::_pCountry[eng] = new CQZCountry(eng);
    CQZCountry::_pCountry[fra] = new CQZCountry(fra);
    test_support::EventRecorder recorder;
    recorder._bHost = false;
    // Read in pairs, the cells give ENG against FRA, FRA against SWE, and a final ENG with nobody.
    Load(kHeader + Row("DeclareWar", 0, 0, 0, {"ENG", "FRA", "FRA", "SWE", "ENG"}));
    Tick();
    EXPECT_EQ(Current(), -2);
    // Processed and waiting events are joined, so the count does not depend on how far the
    // recorder let the request go.
    std::vector<test_support::RecordedEvent> events = recorder.TakeProcessed();
    for (const test_support::RecordedEvent& event : recorder.TakeWaiting())
        events.push_back(event);
    int wars = 0;
    for (const test_support::RecordedEvent& event : events) {
        if (event.type != CQZEVT_REQ_SETUP_WAR)
            continue;
        ++wars;
        const auto record = event.As<CQZWarEventData>();
        EXPECT_EQ(record.declarer, eng);
        EXPECT_EQ(record.declaredOn, fra);
    }
    EXPECT_EQ(wars, 1) << "Sweden is not in the game and the last England has no partner";
    // The country table is static; the objects are deleted and their slots set to null so that
    // later tests find neither country.
    for (int country : {eng, fra}) {
        delete CQZCountry::_pCountry[country];
        CQZCountry::_pCountry[country] = nullptr;
    }
}

TEST_F(TutorialTest, TimeMessagesAndTheEnd)
{
    SetText("T1_NAME", "A title");
    SetText("T1_DESC", "One line of text.");
    Load(kHeader + Row("StopTime", 0, 0, 0) + Row("StartTime", 0, 0, 0) +
         Row("AddMessage", 0, 0, 0, {"T1"}) + Row("RemoveMessage", 0, 0, 0) +
         Row("FinishBuild", 0, 0, 0) + Row("IsIW", 0, 0, 0) + Row("EndTutorial", 0, 0, 0));
    Tick();
    EXPECT_TRUE(tutorial->_bWindowPause);
    Tick();
    EXPECT_FALSE(tutorial->_bWindowPause);
    Tick();
    ASSERT_EQ(tutorial->_TutorialWindows.GetSize(), 1);
    auto* window = static_cast<CTutorialWindow*>(*tutorial->_TutorialWindows.Head());
    EXPECT_EQ(window->GetWidth(), CTutorialWindow::kWidth);
    const int title = window->GetPart(1)->GetFont()->GetCellHeight();
    const int text = window->GetPart(2)->GetFont()->GetCellHeight();
    // The expected height is worked out from the window's own line counts and fonts, part 1 being
    // the title and part 2 the text, so it does not depend on the fonts' sizes.
    EXPECT_EQ(window->GetHeight(), CTutorialWindow::HeightFor(window->GetPart(1)->GetSize(), title,
                                                              window->GetPart(2)->GetSize(), text));
    EXPECT_EQ(window->GetPart(1)->GetSize(), 1);
    Tick();
    EXPECT_TRUE(tutorial->_TutorialWindows.IsEmpty());
    // An empty build queue: nothing to finish.
    Tick();
    EXPECT_EQ(Current(), -2);
    Tick();
    EXPECT_EQ(Current(), -2) << "the side bar shows state 0";
    EXPECT_EQ(gpGame->_nGameOver, 0);
    Tick();
    // The end is recorded as the player's country, 30, where 0 meant that the game was still going
    // on.
    EXPECT_EQ(gpGame->_nGameOver, 30);
}

TEST_F(TutorialTest, ATutorialWindowDeletedByTheEndOfTheGameLeavesTheTutorial)
{
    SetText("T1_NAME", "A title");
    SetText("T1_DESC", "A text.");
    Load(kHeader + Row("AddMessage", 0, 0, 0, {"T1"}) + Row("AddMessage", 0, 0, 0, {"T1"}));
    Tick();
    Tick();
    ASSERT_EQ(tutorial->_TutorialWindows.GetSize(), 2);
    EXPECT_TRUE(gpInterface->_Windows.Contains(*tutorial->_TutorialWindows.Head()));
    // As the end of a tutorial game clears the interface's windows.
    delete *tutorial->_TutorialWindows.Head();
    // A deleted window takes itself out of the tutorial's list. If it stayed there,
    // DeleteTutorialWindows would delete it a second time.
    EXPECT_EQ(tutorial->_TutorialWindows.GetSize(), 1);
    tutorial->DeleteTutorialWindows();
    EXPECT_TRUE(tutorial->_TutorialWindows.IsEmpty());
}

TEST_F(TutorialTest, TheTutorialWindowsHeightFollowsItsLines)
{
    // The results are multiples of 16, not plain sums: 30 + 4 * 12 = 78 pixels of lines add 80 to
    // the empty window's 96, and 2 * 30 + 10 * 12 = 180 pixels add 176.
    EXPECT_EQ(CTutorialWindow::HeightFor(1, 30, 4, 12), 176);
    EXPECT_EQ(CTutorialWindow::HeightFor(0, 30, 0, 12), 96);
    EXPECT_EQ(CTutorialWindow::HeightFor(2, 30, 10, 12), 272);
}

TEST_F(TutorialTest, FinishBuildDatesTheFirstDevelopmentToday)
{
    gpTimer->_Date = CDate(4, 5, 1840);
    auto development = std::make_unique<CDevelopment>();
    // Due in 1841, later than today in 1840, so the step has to bring the date forward.
    development->_Date = CDate(0, 0, 1841);
    tutorial->_Developments.push_back(std::move(development));
    // The counter is compared with its earlier value because only the fact that it moved matters,
    // not by how much.
    const uint64_t mark = tutorial->_nDevelopmentChanges;
    Load(kHeader + Row("FinishBuild", 0, 0, 0));
    Tick();
    EXPECT_EQ(tutorial->_Developments.front()->_Date, CDate(4, 5, 1840));
    // The troop upkeep's key of the developments moves with the date.
    EXPECT_NE(tutorial->_nDevelopmentChanges, mark);
    tutorial->_Developments.clear();
}

// --- the mends and decisions ---

TEST_F(TutorialTest, AMessageWithoutABoxNeitherPausesNorWaits)
{
    SetText("M_NAME", "Heading");
    SetText("M_DESC", "Body");
    struct Case {
        bool box;
        int ticksToComplete;
    };
    for (const Case& c : {Case{false, 1}, Case{true, -1}}) {
        CMessageHandler::ResetTable();
        // This setting decides whether the message opens a box. Without one there is nothing to
        // close, so the step completes in its first tick and queues no pause.
        CMessageHandler::_MessType[kMessageTutorial].box = c.box ? 1 : 0;
        gEventScheduler.Erase();
        Load(kHeader + Row("ShowMessage", 0, 0, 0, {"M"}));
        // Another window was made last: the step must not wait on it.
        CPoint at(10, 60);
        CWindow other(&at, CPoint(64, 64), 16);
        gpInterface->AddWindow(&other);
        Tick();
        const std::vector<test_support::RecordedEvent> waiting =
            test_support::EventRecorder::TakeWaiting();
        const std::vector<int> types = test_support::EventRecorder::Types(waiting);
        if (!c.box) {
            EXPECT_EQ(Current(), -2);
            EXPECT_TRUE(types.empty());
        } else {
            EXPECT_EQ(Current(), CQZTutorial::kShowMessage);
            EXPECT_EQ(types, std::vector<int>{CQZEVT_PAUSE});
            CWindow* box = tutorial->_pPendingMessage;
            ASSERT_NE(box, nullptr);
            EXPECT_NE(box, &other);
            Tick();
            EXPECT_EQ(Current(), CQZTutorial::kShowMessage);
            // Removing and deleting the box stands for the player closing it. The next tick
            // notices, completes the step and queues the unpause that matches the earlier pause.
            gpInterface->RemoveWindow(box);
            delete box;
            Tick();
            EXPECT_EQ(Current(), -2);
            EXPECT_EQ(
                test_support::EventRecorder::Types(test_support::EventRecorder::TakeWaiting()),
                std::vector<int>{CQZEVT_UNPAUSE});
        }
        // The other window is on the stack and must leave the interface before the loop body ends.
        gpInterface->RemoveWindow(&other);
        tutorial->Steps().RemoveAll();
    }
}

TEST_F(TutorialTest, StepsNamingNoProvinceCompleteWithoutActing)
{
    CGameMapProvince::nSelected = 1;
    // The focus is remembered so that the CenterMap row can be shown to leave the view where it
    // was.
    const CPoint focus(CGameMapBase::nFocusX, CGameMapBase::nFocusY);
    struct Case {
        const char* token;
        int value;
        std::vector<std::string> parameters;
    };
    // The rows have empty parameters or numbers outside the valid range: zero, negative or too
    // large, with 2864 already too large for a province. Each must complete, since a step waiting
    // on a province that does not exist would hold up the script for good.
    const std::vector<Case> cases = {
        {"SetProvinceIW", 0, {}},
        {"SetProvinceIW", 0, {"4000"}},
        {"NoEnemyIn", 0, {}},
        {"WeControl", 2864, {}},
        {"ArmyIn", -3, {}},
        {"FleetIn", 99999, {}},
        {"IsProvinceSelected", 0, {}},
        {"CenterMap", 5000, {}},
        {"BuildArmy", 0, {"-1", "3000"}},
        {"AddArrowsPid", 0, {"3000"}},
        {"AddArrowsPid", 0, {}},
        {"AddArrows", 0, {}},
        {"AddArrowsPos", 0, {}},
        {"SelectArmy", 4000, {}},
        {"GameSpeed", 0, {}},
        {"DisableSelections", 0, {}},
        {"OfferAlliance", 0, {"ENG", "SWE"}},
    };
    for (const Case& c : cases) {
        Load(kHeader + Row(c.token, 0, c.value, 0, c.parameters));
        Tick();
        // Arrow steps complete in drawing, so a tick alone would not finish those rows.
        tutorial->Draw(2);
        EXPECT_EQ(Current(), -2) << c.token << " " << c.value;
        EXPECT_TRUE(tutorial->Steps().IsEmpty());
    }
    EXPECT_EQ(CGameMapProvince::nSelected, 1);
    EXPECT_EQ(tutorial->_nState, 0);
    EXPECT_TRUE(tutorial->_Arrows.IsEmpty());
    EXPECT_TRUE(tutorial->_UnitList.IsEmpty());
    EXPECT_EQ(CGameMapBase::nFocusX, focus.x);
    EXPECT_EQ(CGameMapBase::nFocusY, focus.y);

    // An unknown token stays for ever.
    Load(kHeader + Row("NoSuchStep", 0, 0, 0) + Row("AlwaysSuccess", 0, 0, 0));
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(Current(), -1);
    // AlwaysSuccess is still in the list because the unknown step in front of it is never
    // completed.
    EXPECT_EQ(tutorial->Steps().GetSize(), 1);
}

TEST_F(TutorialTest, AnArrowAtItsTargetPointsRightAndTheMapArrowUsesScreenPixels)
{
    // Two equal points have no direction between them, so the result is settled as 90, the same as
    // pointing right.
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint(50, 50), CPoint(50, 50)), 90);
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint(0, 0), CPoint(10, 0)), 90);
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint(0, 0), CPoint(0, 10)), 180);
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint(0, 0), CPoint(-10, 0)), 270);
    EXPECT_EQ(CPlayerInfoArrow::AngleTo(CPoint(0, 0), CPoint(0, -10)), 0);

    // At zoom 1 a province 400 world pixels right of the view's centre is 200 screen pixels
    // right of it: the arrow stands beside that point, not beside the world offset.
    CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
    CGameMapBase::SetZoomLevel(1);
    CGameMapBase::SetFocus(4000, 3000);
    // Taking the world point under the middle of the map window makes the box's offset relative to
    // what is really shown there.
    const CPoint centre = CGameMapBase::ScreenToWorld(CPoint(512, 384));
    CProvince::_Boxes[7] = CProvinceBox{centre.x + 395, centre.y - 5, centre.x + 405, centre.y + 5};
    CPlayerInfoArrow arrow(7, 0, CDate(0, 0, 1));
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    arrow.Update(&tick);
    // Zoom 1 halves distances, so 400 world pixels become 200 and the target is 512 + 200 = 712.
    EXPECT_NEAR(arrow._Target.x, 712, 2);
    EXPECT_NEAR(arrow._Target.y, 384, 2);
    // The arrow stands 32 pixels from its target on each axis, to either side, plus the 2 pixels
    // allowed for rounding.
    EXPECT_NEAR(arrow._Position.x, 712, 34);
    EXPECT_NEAR(arrow._Position.y, 384, 34);
    CProvince::_Boxes[7] = CProvinceBox{};
    // The zoom level is static too, and the other map test expects level 0 coordinates.
    CGameMapBase::SetZoomLevel(0);
}

} // namespace
