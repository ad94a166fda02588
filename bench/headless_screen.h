#pragma once

// What the window benchmarks share: a scratch data folder removed at exit, the video front open
// in a headless window, the sample world's map on a screen with its player, and the one world a
// program's benchmarks measure, made on first use.
#include "country/country.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "platform/win32/window_calls.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/video.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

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
inline bool OpenVideo(int width = 1024, int height = 768)
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Windows::CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr);
    CImageBase::InitAlpha();
    gpVideo = new CVideo(0);
    return CVideo::SetMode(width, height, 16, 0);
}

// The video front, the tokens, the country table and the sample world's map, which takes the
// size of the screen on Resize.
inline bool OpenMap()
{
    if (!OpenVideo())
        return false;
    CLexer::InitTokens();
    CCountryDB::Init();
    CGameMap::Init();
    return true;
}

// The map on a screen of 1280 x 1024 with the texts and fonts, the clock at 1 January 1836, the
// interface, and `player` the local country seen through the player's view; false without video
// or map.
inline bool OpenMapWorld(int player)
{
    if (!OpenMap())
        return false;
    TextStrings.Init(0);
    InitFonts();
    // The fonts' picture characters go before the picture table does.
    std::atexit(ShutDownFonts);
    if (!CVideo::SetMode(1280, 1024, 16, 0))
        return false;
    CGameMap::Resize();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(1, 1, 1836);
    gpInterface = new CInterface;
    gCountryControl[player] = kControlLocal;
    SetGameView(&gPlayerView);
    return true;
}

// The local player's country, made as the game makes countries.
inline CQZPlayer* MakePlayer(int number)
{
    auto* player = static_cast<CQZPlayer*>(CQZCountry::ConstructCountry(number));
    gpPlayer = player;
    return player;
}

// The world of a program's benchmarks, made by the first to ask and kept to the end of the
// program, since its units, countries and windows refer to each other.
template <class World>
World& Kept()
{
    static World* world = new World;
    return *world;
}

// The same world; null, with the benchmark skipped for `missing`, when it is not ready.
template <class World>
World* Ready(benchmark::State& state, const char* missing = "no video or no map")
{
    World& world = Kept<World>();
    if (!world.ready) {
        state.SkipWithError(missing);
        return nullptr;
    }
    return &world;
}

} // namespace bench_screen
