#pragma once

#include "support/temp_dir.h"

#include "app/game_screen.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "platform/dx7/direct_draw_imp7.h"
#include "platform/shell/game_window.h"
#include "platform/win32/window_calls.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "worldgen/bmp_writer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Every toolkit test runs in a fresh data folder holding the generated toolkit pictures, with
// the video front open at 1024 x 768 in a headless window.
class VideoTest : public InTempDir {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SetDataPath();
        InTempDir::SetUp();
        ASSERT_TRUE(worldgen::WriteToolkitPictures("."));
        CImageBase::InitAlpha();
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            << SDL_GetError();
        Windows::CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, 1024, 768, nullptr, nullptr,
                                 nullptr, nullptr);
        // The window opens at its final size at once: a headless window that is made larger
        // later keeps the drawable of its first size (800 x 600 for a primary surface made
        // before any display mode), which the frame tap would read.
        void* first = nullptr;
        ASSERT_EQ(Windows::DirectDrawCreateEx(nullptr, &first, Windows::IID_IDirectDraw7, nullptr),
                  0);
        ASSERT_EQ(static_cast<Windows::IDirectDraw7*>(first)->SetDisplayMode(1024, 768, 16, 0, 0),
                  0);
        static_cast<Windows::IDirectDraw7*>(first)->Release();
        gpVideo = new CVideo(0);
        ASSERT_TRUE(CVideo::Initialized);
        ASSERT_TRUE(CVideo::SetMode(1024, 768, 16, 0));
        SetGameView(&TheGameScreen());
    }

    void TearDown() override
    {
        ResetGame();
        SetGameView(nullptr);
        delete gLastWind;
        Korva::IDirectDrawImp7::ResetDisplayState();
        InTempDir::TearDown();
    }

public:
    // Switches the colour format as a primary with that green mask would.
    static void UseFormat(int format)
    {
        CVideo::_RGBFormat = format;
        CImageBase::Transparent16Bit = format == 0 ? 0x7E0 : 0x3E0;
        CPalette::RecalcPalettes();
    }

    static uint16_t& Pixel(CImage& image, int x, int y)
    {
        unsigned char* p = image.Lock();
        return *reinterpret_cast<uint16_t*>(p + size_t(y) * size_t(image._nPitch) + size_t(x) * 2);
    }

    static unsigned char& Index(CImage& image, int x, int y)
    {
        unsigned char* p = image.Lock();
        return p[size_t(y) * size_t(image._nPitch) + size_t(x)];
    }

    // An 8-bit picture file of the given rows (top row first) through the screen palette.
    static std::string Write8(const std::string& name, int w, int h,
                              const std::vector<uint8_t>& rows, bool rle = false)
    {
        EXPECT_TRUE(worldgen::WriteBinaryFile(
            name, worldgen::EncodeBmp8(w, h, rows, worldgen::ScreenPalette(), rle)));
        return name;
    }

protected:
    static std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(worldgen::WriteBinaryFile(name, bytes));
        return name;
    }

    // An 8-bit image of that size whose every pixel is the index.
    static CImage* Solid8(int w, int h, uint8_t index, const char* name = "solid.bmp")
    {
        Write8(name, w, h, std::vector<uint8_t>(size_t(w * h), index));
        return new CImage(name, IMAGE_SYSTEM);
    }
};
