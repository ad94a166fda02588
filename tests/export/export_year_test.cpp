// The generated sample through the exporter and its worldgen tables: an export on day 100 of an
// unattended year leaves the year's save as the year without it left it.

#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "export/zovy2tarq.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSave[] = "scenarios\\save games\\export year.qzg";
constexpr int kDays = 360;
constexpr int kExportDay = 100;

std::string ReadGameFile(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(GetFixedFileName(path.c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The year from a clean world on the manual clock, with `day` called before each day's date
// event; answers the save, empty when the game did not start or save.
std::string PlayYear(const std::function<void(int)>& day)
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
    std::string saved;
    CLexer::InitTokens();
    gGlobal.Init();
    if (InitTimer(15)) {
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        std::srand(1);
        gpGame = new CQZGame(kSample, 0);
        gWait = true;
        gEventScheduler.ProcessAll();
        if (gpGame->_isStarted) {
            PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
            gEventScheduler.ProcessAll();
            for (int d = 0; d < kDays; ++d) {
                day(d);
                PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
                gEventScheduler.ProcessAll();
                gEventScheduler.EmptyExternalList();
            }
            if (gpGame->SaveAs(kSave))
                saved = ReadGameFile(kSave);
        }
    }
    ResetGame();
    host::clock::useReal();
    return saved;
}

TEST(ExportYear, AnExportOnDayOneHundredLeavesTheYearAsItWas)
{
    const std::string without = PlayYear([](int) {});
    ASSERT_FALSE(without.empty());
    std::string exported;
    std::vector<std::string> reports;
    const std::string with = PlayYear([&](int d) {
        if (d != kExportDay)
            return;
        CZovy2Tarq::Inputs inputs;
        inputs.report = [&](const std::string& text) { reports.push_back(text); };
        CZovy2Tarq exporter("scenarios\\exported games\\year.qzg", inputs);
        exported = ReadGameFile("scenarios\\exported games\\year.qzg");
        EXPECT_EQ(exported, exporter.Output());
    });
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports.front());
    EXPECT_TRUE(with == without) << "the export changed the game";

    // The sample through worldgen's tables: every sample country that owns land has its block,
    // and the file ends with the last one.
    EXPECT_THAT(exported, ::testing::StartsWith("name = \"The Road to War (1936) Converted From "
                                                "Meridane\" saved = ENG header = { \n"));
    for (const char* tag : {"ENG", "FRA", "GER", "SWE"})
        EXPECT_NE(exported.find(std::string("country = {\n\tTag = ") + tag + "  \n"),
                  std::string::npos)
            << tag;
    EXPECT_THAT(exported, ::testing::EndsWith(" } \n"));
    EXPECT_GT(exported.rfind("\tdissent =  "), exported.rfind("country = {\n"));
}

} // namespace
