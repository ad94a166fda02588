#pragma once

#include "engine/program_state.h"
#include "platform/win32/windows_types.h"

#include <cstdint>

class CImage;
class CInput;
class CSprite;

// The program's start-up and shutdown: WinMain brings everything up once, ShutDown takes it
// down once (the window procedure runs it).

int WinMain(Windows::HINSTANCE instance, Windows::HINSTANCE previous, char* commandLine, int show);
void ShutDown();

// Reads "settings.cfg" into start-up's settings; a file that cannot be opened leaves them.
void ReadSettingsFile();
// Reads "music.ini" into MusicPath; a missing file leaves it.
void ReadMusicIni();
// "network.cfg", when there is one: lines of a key and a value, "SERVER_PORT", "DISCOVERY_PORT"
// (where hosts answer searches), "SEARCH_PORT" (where a search is sent from) and
// "DISCOVERY_TARGET" (the address a search goes to) and "LOBBY_PORT" (the online lobby's
// directory server); the game's own ports stand otherwise.
void ReadNetworkSettings();

// Ends the program before it runs: a line on the error output, then a failure status.
[[noreturn]] void StartUpFailed(const char* what);

// The line buffer of the two settings files; longer lines are cut.
inline constexpr int kSettingsLineSize = 256;
inline constexpr int kMusicPathSize = 1024;
// Bit 11 of the key modifiers: the Option key.
inline constexpr uint32_t kOptionKeyModifier = 1u << 11;
// The game timer's interval in milliseconds.
inline constexpr int kTimerInterval = 15;

extern const char* const AppName;
extern const char* const GlobalClassName;
extern Windows::HINSTANCE AppInstance;
extern Windows::HWND MainWindowsHwnd;
extern Windows::tagMSG msg;
extern Windows::HANDLE hMainThread;
// Which of the three background pictures the front end shows.
extern int32_t gFrontBack;
// The loading picture while it is shown, else null.
extern CImage* pLoadImage;
extern CSprite* pDummySprite;
extern CInput* gpInput;
extern int32_t FernholtPort;

// The loading picture for the back buffer's width: "gfx\load_1280.bmp" at 1280, else
// "gfx\load_1024.bmp".
const char* LoadImageName();
