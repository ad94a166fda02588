// The year-end report reads the game and never changes it: a year of the sample with every page
// of the book shown on each first of the month saves the same bytes as the year without.

#include "app/game_screen.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "report/end_of_year_report.h"
#include "report/report_page.h"
#include "support/game_session.h"
#include "ui/display_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game_session::kSample;
using namespace game_test;

class ReportModelTest : public game_session::GameSessionTest {
protected:
    void ShowOnScreen() override
    {
        SetGameView(&gPlayerView);
        gpDisplayList = new CDisplayList;
        SetGameView(&TheGameScreen());
    }
    void DropScreen() override
    {
        delete gpDisplayList;
        gpDisplayList = nullptr;
    }

public:
    // A year of the sample, the pages shown on each first of the month when asked; the save
    // it ends with.
    std::string RunYear(bool showPages)
    {
        Build(kSample);
        gEventScheduler.ProcessAll();
        Start();
        EXPECT_NE(gpPlayer, nullptr);
        const CDate start = gpTimer->_Date;
        int shownMonths = 0;
        int lastDay = -1;
        while (gpTimer->_Date.GetDayNumber() - start.GetDayNumber() < 365) {
            Frame();
            const int day = gpTimer->_Date.GetDayNumber();
            if (!showPages || day == lastDay || gpTimer->_Date.day != 0 || gpPlayer == nullptr)
                continue;
            lastDay = day;
            ++shownMonths;
            CQZEndOfYearReport& book = *gpPlayer;
            for (int id = 0; id < kEYRPages; ++id) {
                CQZPage* page = book.GetPage(id);
                if (page == nullptr)
                    continue;
                page->Show();
                page->Draw(0);
                page->Hide();
            }
        }
        if (showPages)
            EXPECT_GE(shownMonths, 12);
        const char* file = "scenarios\\save games\\report_model.qzg";
        EXPECT_TRUE(gpGame->SaveAs(file));
        const std::string saved =
            script_test::ReadFile(DataPath("scenarios/save games/report_model.qzg"));
        delete gpGame;
        gpGame = nullptr;
        return saved;
    }
};

// Each year runs in a process of its own, from the same start: a game left in the process
// would make the next one differ.
std::string YearApart(ReportModelTest& test, bool showPages, const char* out)
{
    std::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        const std::string saved = test.RunYear(showPages);
        std::ofstream(out, std::ios::binary) << saved;
        std::_Exit(saved.empty() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return script_test::ReadFile(out);
}

TEST_F(ReportModelTest, AYearWithEveryPageShownSavesTheSameGameAsAYearWithout)
{
    const std::string plain = YearApart(*this, false, "report_model_plain.qzg");
    ASSERT_FALSE(plain.empty());
    const std::string shown = YearApart(*this, true, "report_model_shown.qzg");
    EXPECT_EQ(shown.size(), plain.size());
    const size_t at =
        std::mismatch(plain.begin(), plain.end(), shown.begin(), shown.end()).first - plain.begin();
    EXPECT_TRUE(shown == plain) << "the saves first differ at byte " << at << ": "
                                << plain.substr(at > 200 ? at - 200 : 0, 300);
}

} // namespace
