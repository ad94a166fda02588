// The toolkit's windows and lists: ten overlapping windows composed through the span buffer at
// 1280 x 1024, a list box of 1,000 entries scrolled and drawn, a 4 KB text wrapped into a list
// box, and a pie of six slices rendered.
#include "engine/file.h"
#include "platform/win32/window_calls.h"
#include "script/new_text.h"
#include "toolkit_screen.h"
#include "ui/font.h"
#include "ui/graph.h"
#include "ui/image.h"
#include "ui/new_list_box.h"
#include "ui/video.h"
#include "ui/window.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times window composition, list scrolling, text wrapping and pie rendering on a prepared screen.
// Screen opens the video, then sets up the window class and the shared tiles, and sets ready only
// after both; a failed opening leaves it false. Each benchmark asks Ready<Screen> first and
// returns when it gets nullptr. Three of them build their objects before the loop and reuse them,
// while the text benchmark makes a new list box in each pass, so the text is wrapped into an empty
// one.
struct Screen {
    Screen()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-uiwin-XXXXXX", bench_screen::kToolkit, 1280,
                                             1024))
            return;
        CWindow::InitClass();
        gpWindowsTiles16 = new CWindowsTiles(16);
        ready = true;
    }
    bool ready = false;
};

void BM_TenOverlappingWindows(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    std::vector<std::unique_ptr<CWindow>> windows;
    for (int i = 0; i < 10; ++i) {
        // Each window is shifted by 70 and 60 pixels, much less than its 480 x 400 size, so
        // neighbours overlap. The last starts at (690, 580) and ends at (1170, 980), inside the
        // screen.
        CPoint at(60 + 70 * i, 40 + 60 * i);
        windows.push_back(std::make_unique<CWindow>(&at, CPoint(480, 400), 16));
    }
    for (auto _ : state) {
        // The span buffer keeps its spans between draws, so it is cleared before a new
        // composition. The windows are then drawn from the last made to the first.
        CWindow::ClearSBuffer();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            (*it)->Draw(2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TenOverlappingWindows);

void BM_ThousandEntryListScrolledAndDrawn(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CNewListBox box(300, 400, LISTBOX_STANDARD, 0);
    box.MoveTo(400, 200);
    for (int i = 0; i < 1000; ++i)
        box.AddString(("entry number " + std::to_string(i)).c_str(), i, true, NOID);
    box.ResetPos();
    int step = 0;
    for (auto _ : state) {
        // At most 900 scroll steps run between two resets, against 1,000 entries in the box.
        if (++step % 900 == 0)
            box.ResetPos();
        box.ScrollDown();
        box.Draw(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThousandEntryListScrolledAndDrawn);

void BM_AddTextOfFourKilobytes(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    std::string text;
    // The sentence has 62 characters, so the loop stops after 67 copies, at 4154, and the resize
    // cuts the text to exactly 4096.
    while (text.size() < 4096)
        text += "The quick brown fox jumps over the lazy dog, again and again. ";
    text.resize(4096);
    for (auto _ : state) {
        CNewListBox box(280, 400, LISTBOX_STANDARD, 0);
        box.AddText(text.c_str(), 0);
        benchmark::DoNotOptimize(box.GetSize());
    }
}
BENCHMARK(BM_AddTextOfFourKilobytes);

void BM_SixSlicePie(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CPieChart pie(80, 80, nullptr);
    const float values[6] = {5, 3, 2, 1, 1, 4};
    // For i from 0 to 5 the first two colour parts run from 0 to 200 and from 255 down to 55, so
    // they stay within a byte. The values add up to 16.
    for (int i = 0; i < 6; ++i)
        pie._Slices.Append(
            new CPieChartEntry{CVideo::TrueToHigh(40 * i, 255 - 40 * i, 128), values[i]});
    for (auto _ : state) {
        pie.Generate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SixSlicePie);

} // namespace
