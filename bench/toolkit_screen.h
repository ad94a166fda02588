#pragma once

// The screen the toolkit's benchmarks draw on: the generator's toolkit files in a scratch folder,
// the video front, the texts and fonts, and the pieces of a game a screen draws with.
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "headless_screen.h"
#include "mapscreen/message_log.h"
#include "ui/display_list.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/countries.h"
#include "worldgen/ui_files.h"

namespace bench_screen {

enum ToolkitFiles {
    kToolkit,
    kToolkitAndCountries
};

// A fresh folder of the pattern holding the toolkit's pictures, files and font strips (and the
// country table when asked), the video front at that size, the texts, fonts and tokens read;
// false when there is no folder or no video.
inline bool OpenToolkitScreen(const char* pattern, ToolkitFiles files = kToolkit, int width = 1024,
                              int height = 768)
{
    if (!EnterScratchFolder(pattern))
        return false;
    worldgen::WriteToolkitPictures(".");
    worldgen::WriteToolkitFiles(".");
    worldgen::WriteFontStrips(".");
    if (files == kToolkitAndCountries)
        worldgen::WriteCountries(".");
    if (!OpenVideo(width, height))
        return false;
    TextStrings.Init(0);
    InitFonts();
    CLexer::InitTokens();
    return true;
}

// What a screen of the game draws with before any game is loaded: the clock, the settings, the
// display list, the interface, the message log and an empty game.
inline void MakeGameShell()
{
    gpTimer = new CQZTimer(15);
    gpSettings = new CSettings;
    gpDisplayList = new CDisplayList;
    gpInterface = new CInterface;
    gpLogHistory = new CMessageHistoryList;
    gpGame = new CQZGame;
}

} // namespace bench_screen
