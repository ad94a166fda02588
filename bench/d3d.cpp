// The frame path and the Direct3D draws on the machine's GL (Mesa off screen when headless).

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/dx7/later_surfaces.h"
#include "platform/shell/game_window.h"

using namespace Windows;

namespace {

// A game window of the size with its stage device, as the game opens it.
struct Stage {
    Stage(uint32_t width, uint32_t height)
    {
        // The last argument 0 keeps a driver already chosen in the environment. It must be set
        // before the video subsystem starts, since SDL picks its driver then.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The subsystem is left running by the destructor, so later stages find it started and
        // skip this.
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        // The display state is shared by all stages, so it is cleared before and after each one.
        Korva::IDirectDrawImp7::ResetDisplayState();
        window = std::make_unique<BasicHWNDImpOBJC>("bench", int(width), int(height));
        dd = std::make_unique<Korva::IDirectDrawImp7>();
        // Zero is success for DirectDraw. The global device is checked too, because the draw
        // benchmarks dereference gStage once ok is true.
        ok = dd->SetDisplayMode(width, height, 16, 0, 0) == 0 && Korva::gStage;
    }
    ~Stage()
    {
        // The display state goes first, then the DirectDraw object, and the window it was opened
        // for is closed last.
        Korva::IDirectDrawImp7::ResetDisplayState();
        dd.reset();
        window->close();
    }
    std::unique_ptr<BasicHWNDImpOBJC> window;
    std::unique_ptr<Korva::IDirectDrawImp7> dd;
    bool ok = false;
};

void BM_FlipChangedPrimary(benchmark::State& state)
{
    const uint32_t width = uint32_t(state.range(0)), height = uint32_t(state.range(1));
    Stage stage(width, height);
    if (!stage.ok) {
        state.SkipWithError("no display mode");
        // SkipWithError does not leave the function, so the return is needed to keep the rest from
        // running without a display mode.
        return;
    }
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* primary = nullptr;
    stage.dd->CreateSurface(&d, &primary, nullptr);
    // The game's frame: its back buffer copied into the locked primary, then Flip.
    std::vector<uint16_t> back(size_t(width) * height);
    uint16_t frame = 0;
    for (auto _ : state) {
        // Only the first row changes, which is enough to make each frame differ from the one
        // before; the full buffer is still copied below. The 16-bit counter may wrap without harm.
        std::fill(back.begin(), back.begin() + width, ++frame);
        DDSURFACEDESC2 locked{};
        locked.dwSize = sizeof(locked);
        primary->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
        // Copied row by row because the surface's pitch, in bytes, may be larger than a row: 1024
        // pixels take 2048 bytes.
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.lpSurface) + size_t(y) * locked.lPitch,
                        back.data() + size_t(y) * width, size_t(width) * 2);
        primary->Unlock(nullptr);
        primary->Flip(nullptr, DDFLIP_WAIT);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Released while the stage, and so the DirectDraw object that made it, still lives.
    primary->Release();
}
BENCHMARK(BM_FlipChangedPrimary)
    ->Args({1024, 768})
    ->Args({1280, 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr uint32_t kVertices = 10000;

// Small triangles all over the window, so that the cost is the vertices, not the pixels.
template <typename V, typename Make>
std::vector<V> triangles(Make make)
{
    // Three vertices in a row make a triangle, with 100 triangles to a grid row. Vertex 301 has
    // column 100 % 100 = 0, row 1 and remainder 1, so it is the corner moved right by 0.01: x =
    // -0.94, y = -0.931. The last of the 10,000 vertices completes no triangle.
    std::vector<V> v(kVertices);
    for (uint32_t i = 0; i < kVertices; ++i) {
        const float cx = -0.95f + 1.9f * float((i / 3) % 100) / 100.0f;
        const float cy = -0.95f + 1.9f * float((i / 300) % 100) / 100.0f;
        const float dx = (i % 3 == 1) ? 0.01f : 0.0f, dy = (i % 3 == 2) ? 0.01f : 0.0f;
        v[i] = make(cx + dx, cy + dy);
    }
    return v;
}

// Field order and size must match the vertex format given to DrawPrimitive: position, then diffuse
// colour, with no padding.
struct Coloured { // 0x42
    float x, y, z;
    uint32_t colour;
};

// The format of Coloured with one pair of texture coordinates after it; the buffer description and
// the copied bytes both rely on this layout.
struct Textured { // 0x142
    float x, y, z;
    uint32_t colour;
    float u, v;
};

void BM_DrawPrimitive10k(benchmark::State& state)
{
    Stage stage(1024, 768);
    if (!stage.ok) {
        state.SkipWithError("no display mode");
        return;
    }
    auto v = triangles<Coloured>([](float x, float y) { return Coloured{x, y, 0, 0xFFFF8000}; });
    Korva::IDirect3DDeviceImp7& device = *Korva::gStage;
    for (auto _ : state) {
        device.DrawPrimitive(D3DPT_TRIANGLELIST, 0x42, v.data(), kVertices, 0);
        // Waits until GL has finished, so the time covers the drawing itself and not just handing
        // over the commands.
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}
BENCHMARK(BM_DrawPrimitive10k)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawPrimitiveVB10k(benchmark::State& state)
{
    Stage stage(1024, 768);
    if (!stage.ok) {
        state.SkipWithError("no display mode");
        return;
    }
    auto v = triangles<Textured>([](float x, float y) { return Textured{x, y, 0, 0, 0, 0}; });
    IDirect3D7* d3d = nullptr;
    stage.dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d));
    // The first member is the description's own size, as Direct3D structures expect. The format
    // must be the one Textured is laid out for.
    D3DVERTEXBUFFERDESC desc{sizeof(desc), 0, 0x142, kVertices};
    IDirect3DVertexBuffer7* vb = nullptr;
    d3d->CreateVertexBuffer(&desc, &vb, 0);
    void* p = nullptr;
    vb->Lock(0, &p, nullptr);
    // The buffer is filled once before the timing, so the loop draws from stored vertices, where
    // BM_DrawPrimitive10k passes its array in each call.
    std::memcpy(p, v.data(), v.size() * sizeof(Textured));
    vb->Unlock();
    Korva::IDirect3DDeviceImp7& device = *Korva::gStage;
    for (auto _ : state) {
        device.DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, kVertices, 0);
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
    // The buffer is released before the Direct3D object that created it, and both go before the
    // stage.
    vb->Release();
    delete static_cast<Korva::IDirect3DImp7*>(d3d);
}
BENCHMARK(BM_DrawPrimitiveVB10k)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
