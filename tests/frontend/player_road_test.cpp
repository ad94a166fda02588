// The sample game played in this process through the real input: key and mouse events of the
// host, the window procedure, the frame pass and the interface's dispatch.

#include "front_end_fixture.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "frontend/front_end_single_player.h"
#include "frontend/frontend_scenario.h"
#include "frontend/options_menu.h"
#include "mapscreen/console.h"
#include "mapscreen/hints.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/pause.h"
#include "mapscreen/player.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/host/scripted_input.h"
#include "report/end_of_year_report.h"
#include "ui/button.h"
#include "ui/button_db.h"
#include "ui/file_dialog.h"
#include "ui/interface.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr CQZCountryID kEngland = 69;
constexpr int kMenuButton = 17;

class PlayerRoad : public FrontEndRun {
protected:
    // The sample scenario for England, as its Start button hands it over, played to its
    // first frames.
    void StartSample(const std::function<void()>& beforeTheGame = {})
    {
        Start();
        if (beforeTheGame)
            beforeTheGame();
        CQZGlobal::ClearCountryControl();
        gCountryControl[kEngland] = kControlLocal;
        if (CNetwork::pDP == nullptr)
            CNetwork::CreateDirectPlay();
        ASSERT_NE(CNetwork::pDP, nullptr);
        CNetwork::pDP->StoreNewCountryID(kEngland);
        std::strcpy(gFrontEnd._szScenario, "scenarios\\sample");
        gFrontEnd._nSeed = 0;
        gFrontEnd.Deactivate();
        Frames(3);
        ASSERT_NE(gpPlayer, nullptr);
    }

    // Frame passes, each after the host's waiting events and 15 milliseconds.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            host::clock::advanceMs(15);
            host::Event event;
            while (app_->nextEvent(event))
                app_->sendEvent(event);
            gameMainTick();
        }
    }

    void MoveTo(int x, int y)
    {
        host::script::feed(
            host::script::mouse(host::EventType::MouseMoved, x, y, 1, 0, app_->keyWindow()));
        Frames(2);
    }
    void ClickAt(int x, int y)
    {
        MoveTo(x, y);
        for (host::EventType type : {host::EventType::LeftMouseDown, host::EventType::LeftMouseUp})
            host::script::feed(host::script::mouse(type, x, y, 1, 0, app_->keyWindow()));
        Frames(2);
    }
    void Type(char32_t key)
    {
        host::script::feed(host::script::key(true, key, key));
        host::script::feed(host::script::key(false, key, key));
        Frames(2);
    }

    // The windows of the interface of a kind.
    template <class Window>
    static std::vector<Window*> Shown()
    {
        std::vector<Window*> found;
        for (CDrawable* window : gpInterface->_Windows)
            if (auto* shown = dynamic_cast<Window*>(window))
                found.push_back(shown);
        return found;
    }

    // Return on every box the start brought and a click on the hints' close button, until no
    // window is left.
    void AnswerBoxes()
    {
        for (int i = 0; i < 20 && gpInterface->_Windows.GetSize() > 0; ++i) {
            const std::vector<CHints*> hints = Shown<CHints>();
            if (hints.empty()) {
                Type(13);
                continue;
            }
            CQZBtn* close = hints[0]->_pClose;
            const CPoint at = close->GetPosition();
            ClickAt(at.x + close->GetWidth() / 2, at.y + close->GetHeight() / 2);
        }
        ASSERT_EQ(gpInterface->_Windows.GetSize(), 0);
    }

    // A console command typed with the console opened and closed by F12.
    void Command(const std::string& line)
    {
        constexpr char32_t kF12 = 0xF70F;
        Type(kF12);
        ASSERT_TRUE(gpConsole->IsOpen());
        for (char c : line)
            Type(char32_t(c));
        Type(13);
        Type(kF12);
        ASSERT_FALSE(gpConsole->IsOpen());
    }

    void ClickOn(CQZBtn* button)
    {
        ASSERT_NE(button, nullptr);
        const CPoint at = button->GetPosition();
        ClickAt(at.x + button->GetWidth() / 2, at.y + button->GetHeight() / 2);
    }

    void OpenMenu()
    {
        CQZInterfaceBaseBtn* button = gpPlayer->_pButtonDB->GetButton(kMenuButton);
        ASSERT_NE(button, nullptr);
        const CPoint at = button->GetPosition();
        ClickAt(at.x + button->GetWidth() / 2, at.y + button->GetHeight() / 2);
        ASSERT_NE(gpOptions, nullptr);
    }
};

// Each button of the in-game menu, hovered and clicked in the middle of its label.
TEST_F(PlayerRoad, TheMenuButtonsTakeHoverAndClickOnTheLettersOfTheirLabels)
{
    StartSample();
    AnswerBoxes();
    struct Case {
        const char* name;
        CQZBtn* COptMain::*button;
    };
    const Case cases[] = {
        {"save", &COptMain::_pSave}, {"hints", &COptMain::_pHints}, {"quit", &COptMain::_pQuit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        CQZBtn* button = gpOptions->*c.button;
        const CPoint at = button->GetPosition();
        const int x = at.x + button->GetWidth() / 2, y = at.y + button->GetHeight() / 2;
        EXPECT_FALSE(
            button->_pImage->IsPixelTransparent(button->GetWidth() / 2, button->GetHeight() / 2))
            << "the middle of the label is a letter and no hole";
        MoveTo(x, y);
        EXPECT_EQ(button->_nCurrentFrame, 1) << "the pointer on the label lights the button";
        ClickAt(x, y);
        if (c.button == &COptMain::_pSave) {
            ASSERT_NE(gpOptions, nullptr);
            ASSERT_NE(gpOptions->_pFileDialog, nullptr) << "Save asks for the file";
            CQZBtn* cancel = gpOptions->_pFileDialog->_pCancel;
            ClickAt(cancel->GetPosition().x + cancel->GetWidth() / 2,
                    cancel->GetPosition().y + cancel->GetHeight() / 2);
            EXPECT_EQ(gpOptions->_pFileDialog, nullptr);
            CQZBtn* back = gpOptions->_pBack;
            ClickAt(back->GetPosition().x + back->GetWidth() / 2,
                    back->GetPosition().y + back->GetHeight() / 2);
        } else if (c.button == &COptMain::_pHints) {
            EXPECT_FALSE(Shown<CHints>().empty()) << "the hints window opened";
            AnswerBoxes();
        } else {
            ASSERT_EQ(Shown<CQuestionBox>().size(), 1u);
            EXPECT_EQ(Shown<CQuestionBox>()[0]->_sKey, "QUIT");
        }
        EXPECT_EQ(gpOptions, nullptr) << "the menu closed";
    }
}

// Boxes that stop the clock, answered with Return: the clock waits for the last of them, the
// player's pause outlasts them, and a box alone shows no pause text.
TEST_F(PlayerRoad, TheClockWaitsForTheLastBoxAndThePauseOutlastsThem)
{
    StartSample();
    AnswerBoxes();
    // "New forces are ready" set to stop the game, as its message settings offer.
    constexpr MessageType kForcesReady = 9;
    constexpr auto kMilitaryOverview = static_cast<CQZPlayerState>(26);
    CMessageHandler::_MessType[kForcesReady].box = 1;
    CMessageHandler::_MessType[kForcesReady].pause = 1;
    auto ready = [] {
        gMessageHandler.ShowMessage(kForcesReady, kEngland, "1st Army", "", kMilitaryOverview);
    };
    const CQZPauseHandler& pause = *gpPlayer->_pPauseHandler;

    ready();
    ready();
    Frames(2);
    ASSERT_EQ(gpInterface->_Windows.GetSize(), 2);
    EXPECT_TRUE(gClockHolds.windowPause);
    Type(13);
    ASSERT_EQ(gpInterface->_Windows.GetSize(), 1);
    EXPECT_TRUE(gClockHolds.windowPause) << "the other box still holds the clock";
    Type(13);
    ASSERT_EQ(gpInterface->_Windows.GetSize(), 0);
    EXPECT_FALSE(gClockHolds.windowPause);

    Type('/');
    ASSERT_TRUE(gClockHolds.paused);
    ready();
    Frames(2);
    Type(13);
    ASSERT_EQ(gpInterface->_Windows.GetSize(), 0);
    EXPECT_TRUE(gClockHolds.paused) << "Return on a box leaves the pause on";
    EXPECT_FALSE(gpTimer->_bRunning);

    Type('/');
    ASSERT_FALSE(gClockHolds.paused);
    ready();
    Frames(2);
    EXPECT_TRUE(gClockHolds.windowPause);
    EXPECT_STREQ(pause._szText, "") << "a box that holds the clock is no pause";
    Type(13);
}

// The year-end report shows the pause text while it stands; once the book is closed, a box
// that holds the clock shows none, and the player's own pause still shows its text.
TEST_F(PlayerRoad, ABoxAfterTheYearEndReportShowsNoPauseText)
{
    StartSample();
    AnswerBoxes();
    constexpr int kStatisticsButton = 19;
    constexpr MessageType kForcesReady = 9;
    constexpr auto kMilitaryOverview = static_cast<CQZPlayerState>(26);
    CMessageHandler::_MessType[kForcesReady].box = 1;
    CMessageHandler::_MessType[kForcesReady].pause = 1;
    const CQZPauseHandler& pause = *gpPlayer->_pPauseHandler;
    const auto openAndCloseTheBook = [&] {
        CQZInterfaceBaseBtn* statistics = gpPlayer->_pButtonDB->GetButton(kStatisticsButton);
        ASSERT_NE(statistics, nullptr);
        const CPoint at = statistics->GetPosition();
        ClickAt(at.x + statistics->GetWidth() / 2, at.y + statistics->GetHeight() / 2);
        ASSERT_TRUE(CQZEndOfYearReport::_isShown);
        EXPECT_STRNE(pause._szText, "") << "the book shows the pause text";
        Type(27);
        ASSERT_FALSE(CQZEndOfYearReport::_isShown);
    };

    openAndCloseTheBook();
    gMessageHandler.ShowMessage(kForcesReady, kEngland, "1st Army", "", kMilitaryOverview);
    Frames(2);
    ASSERT_TRUE(gClockHolds.windowPause);
    EXPECT_STREQ(pause._szText, "") << "a box after the book is no pause";
    Type(13);
    ASSERT_FALSE(gClockHolds.windowPause);

    Type('/');
    ASSERT_TRUE(gClockHolds.paused);
    openAndCloseTheBook();
    Frames(2);
    EXPECT_STRNE(pause._szText, "") << "the player's pause keeps its text after the book";
    Type('/');
}

// F12, a country's information asked by its capitalised tag, F12 again: the console closes.
TEST_F(PlayerRoad, TheConsoleClosesAfterCommandsTypedWithShift)
{
    StartSample();
    AnswerBoxes();
    ASSERT_NE(gpConsole, nullptr);
    constexpr char32_t kF12 = 0xF70F;
    Type(kF12);
    ASSERT_TRUE(gpConsole->IsOpen());
    for (int round = 0; round < 2; ++round) {
        for (char c : std::string("info ENG")) {
            const bool upper = c >= 'A' && c <= 'Z';
            const char32_t plain = upper ? char32_t(c - 'A' + 'a') : char32_t(c);
            const uint32_t shift = upper ? host::kShiftKey : 0;
            host::script::feed(host::script::key(true, plain, char32_t(c), shift));
            host::script::feed(host::script::key(false, plain, char32_t(c), shift));
        }
        Type(13);
    }
    Type(kF12);
    EXPECT_FALSE(gpConsole->IsOpen());
}

// A save whose file cannot be written (a folder stands at its name, which no user can write
// over) tells the player in a box, whichever road asked for it; the folder stays and the game
// goes on.
TEST_F(PlayerRoad, AFailedSaveShowsABoxFromTheConsoleTheMenuAndTheAutosave)
{
    StartSample([] {
        gpSettings->GetRecord().autosave = 1;
        gpSettings->GetRecord().gameSpeed = 7;
    });
    AnswerBoxes();
    // Paused, no day brings a box of its own while the console and the menu save.
    Type('/');
    ASSERT_TRUE(gClockHolds.paused);
    const auto failedOnce = [&](const char* road) {
        SCOPED_TRACE(road);
        Frames(2);
        EXPECT_EQ(Shown<CMessageBox>().size(), 1u) << "the failed save shows one box";
        Type(13);
        EXPECT_TRUE(Shown<CMessageBox>().empty());
    };

    std::filesystem::create_directories("scenarios/blocked.qzg");
    Command("save blocked");
    failedOnce("console");

    const std::string named = "scenarios/save games/" + COptMain::DefaultName() + ".qzg";
    std::filesystem::create_directories(named);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ClickOn(gpOptions->_pSave);
    ASSERT_NE(gpOptions, nullptr);
    ASSERT_NE(gpOptions->_pFileDialog, nullptr);
    ClickOn(gpOptions->_pFileDialog->_pOK);
    EXPECT_EQ(gpOptions, nullptr);
    failedOnce("menu");

    std::filesystem::create_directories("scenarios/save games/autosave.qzg");
    // The days run, and none of their messages opens a box of its own.
    for (SMessType& type : CMessageHandler::_MessType)
        type.box = type.pause = 0;
    Type('/');
    ASSERT_TRUE(gpTimer->_bRunning);
    const CDate start = gpTimer->_Date;
    // The first month's end leaves the countdown at 0; the next saves. A window that holds the
    // clock (a historical event's) is answered as a player would.
    for (int frame = 0; frame < 2000 && Shown<CMessageBox>().empty() &&
                        gpTimer->_Date.GetDayNumber() - start.GetDayNumber() < 70;
         ++frame) {
        if (gpInterface->_Windows.GetSize() > 0)
            AnswerBoxes();
        else
            Frames(1);
    }
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\save games\\autosave.qzg");
    failedOnce("autosave");
    for (const std::string& folder : {std::string("scenarios/blocked.qzg"), named,
                                      std::string("scenarios/save games/autosave.qzg")})
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_NE(gpPlayer, nullptr);
}

// A save the game wrote, cut where a statement ends before its countries or before the
// player's, reads to its end: loading it is refused with a box, from the console while the game
// runs and from the front end's list, and the game or the front end goes on as it was.
TEST_F(PlayerRoad, ASaveCutShortOfItsCountriesIsRefusedAndTheGameGoesOn)
{
    StartSample();
    AnswerBoxes();
    // Paused: what the test compares stands still.
    Type('/');
    ASSERT_TRUE(gClockHolds.paused);
    Command("save whole");
    std::ifstream in("scenarios/whole.qzg", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(whole.empty());
    const auto blockAt = [&](const std::string& first) {
        std::smatch found;
        const std::regex block("(^|\n)country = \\{\\s*tag = " + first);
        return std::regex_search(whole, found, block) ? size_t(found.position(0) + 1)
                                                       : std::string::npos;
    };
    const size_t countries = blockAt("[A-Z]"), england = blockAt("ENG");
    ASSERT_NE(countries, std::string::npos);
    ASSERT_NE(england, std::string::npos);
    ASSERT_LT(countries, england) << "another country before the player's";
    const std::vector<std::pair<std::string, size_t>> cuts = {{"nocountries", countries},
                                                              {"noplayer", england}};
    for (const auto& [name, at] : cuts) {
        std::ofstream("scenarios/save games/" + name + ".qzg", std::ios::binary)
            << whole.substr(0, at);
        std::ofstream("scenarios/" + name + ".qzg", std::ios::binary) << whole.substr(0, at);
    }

    const std::string file = gpGame->_szFileName;
    int held = 0;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        held += country != nullptr;
    for (const auto& [name, at] : cuts) {
        SCOPED_TRACE(name);
        Command("load " + name);
        EXPECT_EQ(Shown<CMessageBox>().size(), 1u) << "refused with a box";
        Type(13);
        ASSERT_NE(gpPlayer, nullptr);
        EXPECT_EQ(gpPlayer->GetNumber(), kEngland);
        EXPECT_EQ(gpGame->_szFileName, file) << "the running game was not replaced";
        int now = 0;
        for (const CQZCountry* country : CQZCountry::_pCountry)
            now += country != nullptr;
        EXPECT_EQ(now, held);
    }
    // Quitting leads back to the front end, whose list offers the cut saves.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ClickOn(gpOptions->_pQuit);
    ASSERT_EQ(Shown<CQuestionBox>().size(), 1u);
    ClickOn(Shown<CQuestionBox>()[0]->_pYes);
    for (int frame = 0; frame < 200 && gpGame != nullptr; ++frame)
        Frames(1);
    ASSERT_EQ(gpGame, nullptr);
    gFrontEnd.Deactivate();
    gFrontEnd.Activate(2);
    Settle();
    auto* page = dynamic_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
    ASSERT_NE(page, nullptr);
    for (const auto& [name, at] : cuts) {
        SCOPED_TRACE(name);
        const int windows = gpInterface->_Windows.GetSize();
        ClickRow(Row(page->_pLists[1], name));
        EXPECT_EQ(page->_pScenario, nullptr);
        EXPECT_EQ(gpInterface->_Windows.GetSize(), windows + 1) << "refused with a box";
        EXPECT_TRUE(page->_pButtons[CFrontEndSinglePlayer::kStart]->_bDisabled);
    }
    ClickRow(Row(page->_pLists[0], "whole"));
    ASSERT_NE(page->_pScenario, nullptr) << "the front end still takes a whole save";
    EXPECT_EQ(page->_pScenario->GetCount(), 4);
}

// A whole save loads from the console, at the end of the frame that took the line: the new
// game replaces the console, so nothing of the old one is touched once the game is loaded.
TEST_F(PlayerRoad, AWholeSaveLoadsFromTheConsoleAndTheNewGameRuns)
{
    StartSample();
    AnswerBoxes();
    Type('/');
    ASSERT_TRUE(gClockHolds.paused);
    Command("save whole");
    constexpr char32_t kF12 = 0xF70F;
    Type(kF12);
    ASSERT_TRUE(gpConsole->IsOpen());
    for (char c : std::string("load whole"))
        Type(char32_t(c));
    Type(13);
    Frames(3);
    ASSERT_NE(gpGame, nullptr);
    EXPECT_TRUE(gpGame->_isStarted);
    EXPECT_STREQ(gpGame->_szFileName, "scenarios\\whole.qzg");
    ASSERT_NE(gpPlayer, nullptr);
    EXPECT_EQ(gpPlayer->GetNumber(), kEngland);
    EXPECT_TRUE(Shown<CMessageBox>().empty());
    ASSERT_NE(gpConsole, nullptr);
    EXPECT_FALSE(gpConsole->IsOpen()) << "the loaded game's own console";
}

} // namespace
