#pragma once

// What the toolkit benchmarks share: a scratch data folder removed at exit, and the video front
// open at 1024 x 768 in a headless window.
#include "engine/file.h"
#include "platform/win32/window_calls.h"
#include "ui/image.h"
#include "ui/video.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_screen {

// Makes a fresh folder from the pattern and works in it; false when none can be made.
inline bool EnterScratchFolder(const char* pattern)
{
    static std::string folder;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDataPath();
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (mkdtemp(path.data()) == nullptr)
        return false;
    folder = path;
    std::filesystem::current_path(path);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return true;
}

// The window and the video front; false when the mode cannot be set.
inline bool OpenVideo()
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Windows::CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, 1024, 768, nullptr, nullptr,
                             nullptr, nullptr);
    CImageBase::InitAlpha();
    gpVideo = new CVideo(0);
    return CVideo::SetMode(1024, 768, 16, 0);
}

} // namespace bench_screen
