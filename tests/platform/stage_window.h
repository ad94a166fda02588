#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "log_capture.h"
#include "platform/dx7/direct3d_device_imp7.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/dx7/later_surfaces.h"
#include "platform/host/frame_tap.h"
#include "platform/host/user_defaults.h"
#include "platform/render/card_settings.h"
#include "platform/render/our_context.h"
#include "platform/shell/game_window.h"
#include "support/temp_folder.h"

// The game window opened the game's way (a window object, then a display mode) on the
// machine's display, which is SDL's off-screen one in a headless run; its stage device draws
// with Mesa, and the frame tap keeps what each present shows.
class StageWindow : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 1024;
    static constexpr uint32_t kHeight = 768;

    void SetUp() override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << SDL_GetError();
        usePreferences("");
        Korva::IDirectDrawImp7::ResetDisplayState();
        window = std::make_unique<BasicHWNDImpOBJC>("game", int(kWidth), int(kHeight));
        dd = std::make_unique<Korva::IDirectDrawImp7>();
        ASSERT_EQ(dd->SetDisplayMode(kWidth, kHeight, 16, 0, 0), 0);
        ASSERT_NE(Korva::gStage, nullptr);
        host::frameTap::setOn(true);
    }
    void TearDown() override
    {
        host::frameTap::setOn(false);
        Korva::IDirectDrawImp7::ResetDisplayState();
        dd.reset();
        if (window)
            window->close();
        window.reset();
        host::UserDefaults::standard().setPath(folder() / "none");
    }

    // The preferences the test runs with: the loggers of the emulation write their warnings
    // and info lines, and `more` adds sections of its own.
    static void usePreferences(const std::string& more)
    {
        host::UserDefaults::standard().setPath(folder().write(
            "preferences", "[logging]\ntexture_stages.cpp = 2\nvertex_buffer.cpp = 2\n" + more));
    }
    static TempFolder& folder()
    {
        static TempFolder f;
        return f;
    }

    Korva::IDirect3DDeviceImp7& stage() { return *Korva::gStage; }
    Korva::dxTextureStages& stages() { return Korva::gStage->TextureStages(); }

    // A surface of the kind the capabilities ask for, made by the DirectDraw object.
    template <typename Surface>
    Surface* make(uint32_t caps, uint32_t width, uint32_t height)
    {
        Windows::DDSURFACEDESC2 d{};
        d.dwSize = sizeof(d);
        d.dwFlags = Windows::DDSD_CAPS | Windows::DDSD_WIDTH | Windows::DDSD_HEIGHT;
        d.dwWidth = width;
        d.dwHeight = height;
        d.ddsCaps.dwCaps = caps;
        Windows::IDirectDrawSurface7* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
        auto* typed = dynamic_cast<Surface*>(s);
        EXPECT_NE(typed, nullptr);
        return typed;
    }

    // Fills a 16-bit surface through Lock and Unlock, pixel by pixel.
    template <typename F>
    static void paint(Korva::IDirectDrawStandardSurfaceImp7* s, F pixelAt)
    {
        Windows::DDSURFACEDESC2 d{};
        d.dwSize = sizeof(d);
        ASSERT_EQ(s->Lock(nullptr, &d, Windows::DDLOCK_WAIT | Windows::DDLOCK_WRITEONLY, nullptr),
                  0);
        for (uint32_t y = 0; y < d.dwHeight; ++y)
            for (uint32_t x = 0; x < d.dwWidth; ++x) {
                const uint16_t v = pixelAt(x, y);
                std::memcpy(static_cast<uint8_t*>(d.lpSurface) + size_t(y) * d.lPitch + x * 2, &v,
                            2);
            }
        ASSERT_EQ(s->Unlock(nullptr), 0);
    }

    // The window's pixel as 5 bits a channel, in the 5-5-5 layout (no alpha bit).
    static uint16_t shown555(int x, int y)
    {
        const uint32_t p = host::frameTap::lastFrame().at(x, y);
        return uint16_t(((p >> 27) & 31) << 10 | ((p >> 19) & 31) << 5 | ((p >> 11) & 31));
    }
    static uint32_t shownRGB(int x, int y) { return host::frameTap::lastFrame().at(x, y) >> 8; }

    // Starts a frame of 3D drawing into the window, cleared to the colour.
    void clearScene(uint32_t argb)
    {
        ASSERT_EQ(stage().BeginScene(), 0);
        ASSERT_EQ(stage().Clear(0, nullptr, Windows::D3DCLEAR_TARGET, argb, 1.0f, 0), 0);
        ASSERT_EQ(stage().EndScene(), 0);
    }

    std::unique_ptr<BasicHWNDImpOBJC> window;
    std::unique_ptr<Korva::IDirectDrawImp7> dd;
};
