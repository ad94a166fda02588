// The full-size scenario as a player plays it: the front end's Start with its first great power
// to the first frame of the map, then a game year at the fastest speed with the interface
// drawing every frame, on the headless window at 1024 x 768. As a player would, it answers each
// window that stops the clock, or the clock would wait for ever. The clock is manual and moves by
// what the frames sleep and poll, so the figure is what the machine can do, not what the
// fastest speed allows. Start-up makes the process's one window: each runs once, in order.
#include "app/frame.h"
#include "app/start_up.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "frontend/front_end_main.h"
#include "frontend/new_front_end.h"
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/scripted_input.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_window.h"
#include "ui/button.h"
#include "ui/interface.h"
#include "ui/message_box.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFastest = kGameSpeeds - 1;
constexpr int kYear = 360;
// The start box's button answers the return key.
constexpr int kReturnKey = 13;

host::Application* gApp = nullptr;
bool gInGame = false;

// Frames that began with the clock held by a window.
int gHeldFrames = 0;

// A player at the fastest speed answers each window that stops the clock: a click on the
// newest window's first button.
void AnswerWindowsThatHoldTheClock()
{
    if (!gClockHolds.windowPause || gpInterface == nullptr)
        return;
    ++gHeldFrames;
    host::Window* window = gLastWind != nullptr ? gLastWind->getGameWindow() : nullptr;
    const CQZBtn* first = nullptr;
    int left = 0;
    int top = 0;
    for (CDrawable* drawable : gpInterface->_Windows) {
        const auto* box = dynamic_cast<const CInterfaceWindow*>(drawable);
        if (box != nullptr && box->_pButtons != nullptr && !box->_pButtons->IsEmpty()) {
            first = static_cast<const CQZBtn*>(*box->_pButtons->Head());
            left = box->_nX;
            top = box->_nY;
        }
    }
    if (first == nullptr)
        return;
    const double x = left + first->_nX + first->GetWidth() / 2;
    const double y = top + first->_nY + first->GetHeight() / 2;
    host::script::feed({host::script::mouse(host::EventType::LeftMouseDown, x, y, 1, 0, window),
                        host::script::mouse(host::EventType::LeftMouseUp, x, y, 1, 0, window)});
}

bool Pass()
{
    host::Event event;
    while (gApp->nextEvent(event))
        gApp->sendEvent(event);
    return gameMainTick();
}

void BM_FullStartToTheMap(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::clock::useManual();
    SetDataPath();
    gApp = new host::Application;
    gApp->startSdl();
    WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
    for (auto _ : state) {
        // What Start does with the first nation chosen: the front end hands the file over
        // and the next frames load it and draw the map.
        std::strcpy(gFrontEnd._szScenario, "scenarios\\full");
        ChooseLocalCountry(CCountryDB::TagToID("ENG"));
        gFrontEnd.Deactivate();
        for (int i = 0; i < 100 && (gpGame == nullptr || !gpGame->_isStarted); ++i)
            Pass();
        Pass();
    }
    gInGame = gpGame != nullptr && gpGame->_isStarted;
    if (!gInGame)
        state.SkipWithError("the full scenario did not start");
}
BENCHMARK(BM_FullStartToTheMap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullYearAsPlayed(benchmark::State& state)
{
    if (!gInGame) {
        state.SkipWithError("no game");
        return;
    }
    // Begin, then the fastest speed.
    CQZInputEvent begin(CQZEVT_KEYUP, kReturnKey, 0, CPoint(0, 0));
    if (gpInterface != nullptr)
        gpInterface->Update(&begin);
    gpSettings->GetRecord().gameSpeed = kFastest;
    const int first = gpTimer->_Date.GetDayNumber();
    long frames = 0;
    for (auto _ : state) {
        while (gpTimer->_Date.GetDayNumber() - first < kYear && frames < 100 * kYear) {
            AnswerWindowsThatHoldTheClock();
            Pass();
            ++frames;
        }
    }
    const int days = gpTimer->_Date.GetDayNumber() - first;
    if (days < kYear)
        state.SkipWithError("the clock did not run a year");
    state.counters["days/s"] = benchmark::Counter(double(days), benchmark::Counter::kIsRate);
    state.counters["frames/day"] = days > 0 ? double(frames) / days : 0;
    state.counters["held frames"] = gHeldFrames;
}
BENCHMARK(BM_FullYearAsPlayed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
