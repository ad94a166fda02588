// The toolkit's text and sprite work on a 1024 x 768 screen: 40 lines of 100 characters a
// frame, 500 animated world sprites, and the text table's loading and look-ups.
#include "engine/file.h"
#include "events/anim_tick_event.h"
#include "headless_screen.h"
#include "platform/win32/window_calls.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The video front open in a headless window, over a generated data folder.
struct Screen {
    // The generated files are written before the video opens and InitFonts runs. The event text
    // goes in after WriteToolkitFiles. ready holds the result of OpenVideo alone, and InitFonts is
    // called whatever that result is.
    Screen()
    {
        if (!bench_screen::EnterScratchFolder("qzbench-ui2-XXXXXX"))
            return;
        worldgen::WriteToolkitPictures(".");
        worldgen::WriteToolkitFiles(".");
        worldgen::WriteFontStrips(".");
        // A large text table: the shown keys and 20,000 more rows.
        std::string rows;
        for (int i = 0; i < 20000; ++i) {
            // A row is a key, ten texts and a closing X, twelve fields in all: row 7 starts
            // "KEY_7;text 7 in 0;" and ends "text 7 in 9;X".
            rows += "KEY_" + std::to_string(i);
            for (int c = 0; c < 10; ++c)
                rows += ";text " + std::to_string(i) + " in " + std::to_string(c);
            rows += ";X\r\n";
        }
        // The end marker has to stay the last row, after all the generated ones.
        rows += "#EOF;\r\n";
        worldgen::WriteBinaryFile("config/event_text.csv",
                                  std::vector<uint8_t>(rows.begin(), rows.end()));
        ready = bench_screen::OpenVideo();
        InitFonts();
    }
    bool ready = false;
};

void BM_PrintFortyLines(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    std::string line;
    // Runs through the alphabet three times and then on to 'v', 100 characters in all, so the
    // glyphs vary along the line.
    for (int i = 0; i < 100; ++i)
        line += char('a' + i % 26);
    for (auto _ : state) {
        // Rows are 18 pixels apart, so the last starts at 39 * 18 = 702, still on the 768-pixel
        // screen.
        for (int row = 0; row < 40; ++row)
            SmallFont.PrintDrop(line.c_str(), 4, row * 18, CVideo::pBackBuffer, 0x7FFF);
        benchmark::ClobberMemory();
    }
    // 40 rows of 100 characters make 4000 items a pass.
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_PrintFortyLines)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredWorldSprites(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    // The map window is shared static state and is set before any sprite is made or drawn. The
    // positions below, x 250 to 1009 and y 0 to 759, all start inside it.
    CGameMapBase::MapWindow = CRect(244, 0, 1024, 768);
    // A fixed seed makes anything drawn from std::rand repeat from run to run.
    std::srand(1);
    std::vector<std::unique_ptr<CSpriteWorld>> sprites;
    for (int i = 0; i < 500; ++i) {
        auto sprite = std::make_unique<CSpriteWorld>("gfx\\map\\units\\bmp\\units.bmp");
        // Four frames of 10 ticks each make an animation cycle of 40 ticks, so a frame is drawn in
        // several passes before it changes.
        sprite->SetTotalFrames(4);
        sprite->_nTicksPerFrame = 10;
        sprite->MoveTo(250 + (i * 37) % 760, (i * 53) % 760);
        sprites.push_back(std::move(sprite));
    }
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    for (auto _ : state) {
        for (auto& sprite : sprites) {
            sprite->Update(&tick);
            sprite->Draw(0);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FiveHundredWorldSprites)->Unit(benchmark::kMicrosecond);

void BM_LoadTextTables(benchmark::State& state)
{
    // Kept is used in place of Ready, with no check of the video: this benchmark needs only the
    // files that Screen writes.
    bench_screen::Kept<Screen>();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextStrings.Init(0));
}
BENCHMARK(BM_LoadTextTables)->Unit(benchmark::kMillisecond);

void BM_MillionLookups(benchmark::State& state)
{
    bench_screen::Kept<Screen>();
    // The table is loaded before the loop, so the time is that of the look-ups alone.
    TextStrings.Init(0);
    std::vector<std::string> keys;
    // The largest number is 999 * 19 = 18981, within the 20,000 generated rows. The keys are in
    // lower case here, while the table's rows spell KEY_ in capitals.
    for (int i = 0; i < 1000; ++i)
        keys.push_back("key_" + std::to_string(i * 19));
    for (auto _ : state) {
        // The 1000 prepared keys are taken in turn, so each is asked for 1000 times a pass and no
        // string is built inside the timed loop.
        for (int n = 0; n < 1000000; ++n)
            benchmark::DoNotOptimize(TextStrings.GetString(keys[size_t(n % 1000)].c_str()));
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

} // namespace
