// The toolkit's pixel work on a 1024 x 768 screen: presenting the back buffer, the palette copy
// at every scale, run-length sprites in three modes, and brightening the whole screen.
#include "engine/file.h"
#include "headless_screen.h"
#include "platform/win32/window_calls.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "worldgen/bmp_writer.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The video front open in a headless window, over a data folder with the toolkit's pictures.
struct Screen {
    // The writes below use relative paths, so the scratch folder has to be entered first. An early
    // return leaves ready false and nothing written.
    Screen()
    {
        if (!bench_screen::EnterScratchFolder("qzbench-ui-XXXXXX"))
            return;
        worldgen::WriteToolkitPictures(".");
        ready = bench_screen::OpenVideo();
        std::vector<uint8_t> rows(1024 * 768);
        // Gives indexes 2 to 251, so the sum fits in a byte and 0 and 1 stay out. The i / 1024
        // term shifts the pattern by one more on each row: i = 0 gives 2, and i = 1024 gives 2 +
        // 7169 % 250 = 171.
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = uint8_t(2 + (i * 7 + i / 1024) % 250);
        worldgen::WriteBinaryFile("full.bmp",
                                  worldgen::EncodeBmp8(1024, 768, rows, worldgen::ScreenPalette()));
        std::vector<uint8_t> sprite(32 * 32, 0);
        // The outer four pixels on every side keep index 0, columns 4 to 7 get index 1 and the
        // rest 40 to 71, since x ^ y stays below 32 here. The rows thus mix runs of one value with
        // changing pixels.
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x)
                sprite[size_t(y * 32 + x)] = x < 8 ? 1 : uint8_t(40 + (x ^ y) % 100);
        worldgen::WriteBinaryFile("sprite.bmp",
                                  worldgen::EncodeBmp8(32, 32, sprite, worldgen::ScreenPalette()));
    }
    bool ready = false;
};

// Presenting waits for GL: the rate is per second of real time.
void BM_Update(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    // Sixteen bits wide, so after 65535 the fill value wraps to 0 and the loop can run for any
    // number of frames.
    uint16_t v = 0;
    for (auto _ : state) {
        CVideo::pBackBuffer->Fill16Bit(v++); // a changed frame each time
        CVideo::Update();
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaletteCopy(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    CImage picture("full.bmp", IMAGE_SYSTEM);
    // Set once before the loop, so a run measures one scale; the range 0 to 4 gives five runs.
    picture._nScale = int(state.range(0));
    for (auto _ : state)
        picture.Draw(0, 0, CVideo::pBackBuffer);
    state.counters["copies/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaletteCopy)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_RunLengthSprites(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    CImage sprite("sprite.bmp", IMAGE_SYSTEM);
    // Encoded while the type is still IMAGE_SYSTEM. The type is changed only afterwards, so the
    // three modes draw from data encoded in the same way.
    sprite.Encode(1);
    const int modes[] = {IMAGE_SYSTEM, IMAGE_ALPHA, IMAGE_MULTIPLY};
    sprite._nImageType = modes[state.range(0)];
    for (auto _ : state) {
        // x covers 0 to 999 and y 0 to 739, so a few of the 32-pixel sprites hang over the right
        // edge (to column 1030) or the bottom (to row 770).
        for (int i = 0; i < 1000; ++i)
            sprite.Draw((i * 37) % 1000, (i * 53) % 740, CVideo::pBackBuffer);
    }
    state.SetLabel(state.range(0) == 0 ? "normal" : state.range(0) == 1 ? "alpha" : "multiply");
    state.counters["sprites/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLengthSprites)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_GammaRect(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video mode") == nullptr)
        return;
    CRect all(0, 0, 1024, 768);
    // The buffer is not refilled between passes, so each pass works on what the one before it
    // left.
    for (auto _ : state)
        CVideo::pBackBuffer->GammaRect(&all, 8);
}
BENCHMARK(BM_GammaRect)->Unit(benchmark::kMicrosecond);

} // namespace
