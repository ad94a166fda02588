/*
 * Brings the whole program up in one pass and takes it down again. Settings come first, as
 * built-in values that the text files may then override; after them come the tables, the window,
 * video, fonts, sound, network, interface, map and finally the front end. Later steps use the
 * globals that earlier ones fill, so the order matters. WinMain runs no message loop: it returns
 * once the front end is active. ShutDown frees the same globals, saving the user settings before
 * they go.
 */
#include "app/start_up.h"

#include "engine/edition.h"

#include "app/frame.h"
#include "app/game_screen.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/log.h"
#include "engine/math_tables.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event_factory.h"
#include "frontend/front_end_page_base.h"
#include "frontend/new_front_end.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_info.h"
#include "mapscreen/province_sprite.h"
#include "mapscreen/unit_sprite.h"
#include "mapscreen/unit_view.h"
#include "military/leader.h"
#include "military/servers.h"
#include "net/client.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/movie_player.h"
#include "platform/shell/settings_dialog.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/shell_services.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/critical_section.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/other_calls.h"
#include "platform/win32/win_time.h"
#include "platform/win32/window_calls.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "ui/palette.h"
#include "ui/song.h"
#include "ui/sound.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "ui/window.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/price.h"
#include "world/terrain.h"
#include "world/world_market.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// These starting values are repeated in kResetStartUpSettings, and some again in WinMain, so a
// changed default has to be changed in each place.
int32_t gScreenWidth = 1024;
int32_t gScreenHeight = 768;
bool nomusic = false;
char MusicPath[kMusicPathSize] = "music";
char FernholtName[1024] = "localhost";
int32_t FernholtPort = 33943;
bool gShowSettingsDialog = false;
bool gUseStretchedVideoModes = false;
bool gWindowedMode = true;

const char* const AppName = "Meridane";
const char* const GlobalClassName = "StubDirectDrawWndClass";
Windows::HINSTANCE AppInstance = nullptr;
Windows::HWND MainWindowsHwnd = nullptr;
Windows::tagMSG msg{};
Windows::HANDLE hMainThread = nullptr;
int32_t gFrontBack = 0;
CImage* pLoadImage = nullptr;
CSprite* pDummySprite = nullptr;
// Made while the world is initialised, so that the sprite folder is read then.
CUnitSprite* gpFirstUnitSprite = nullptr;
CInput* gpInput = nullptr;

namespace {

constexpr const char* kBuiltInLobbyHost = "localhost";
constexpr int kIconResource = 101;
constexpr int kLoadImagePresents = 3;
// WS_POPUP | WS_VISIBLE.
constexpr Windows::DWORD kPopupVisible = 0x80000000u | 0x10000000u;

// Restores the settings to their declared values, so that one run within a process does not carry
// over into the next. MainWindowsHwnd is only cleared; the window itself is not destroyed here.
const CResetRegistration kResetStartUpSettings(ResetStage::kSettings, "start-up settings", [] {
    gScreenWidth = 1024;
    gScreenHeight = 768;
    nomusic = false;
    CopyText(MusicPath, "music");
    CopyText(FernholtName, kBuiltInLobbyHost);
    FernholtPort = 33943;
    gShowSettingsDialog = false;
    gUseStretchedVideoModes = false;
    gWindowedMode = true;
    gFrontBack = 0;
    MainWindowsHwnd = nullptr;
});

// The fixed-size line buffer that both settings files are read into.
using LineBuffer = char[kSettingsLineSize];

// The first line has no leftover line end before it, so a single read is enough.
void ReadOneLine(CFile& file, LineBuffer& line)
{
    file.ReadLine(line);
}

// Every further line of a CR LF file costs two reads: the empty rest, then the line.
void ReadNextLine(CFile& file, LineBuffer& line)
{
    file.ReadLine(line);
    file.ReadLine(line);
}

// The line is passed as an argument to "%s", so a percent sign in it stays plain text.
void Progress(const char* line)
{
    superdebug("%s", line);
}

// The value is set, not added, and the bar is drawn at once, so it stands still until the next
// call.
void ShowBar(CLoadingBar& bar, int value, const char* key)
{
    bar._nProgress = value;
    bar.SetText(TextStrings.GetString(key));
    bar.Draw(0);
}

// Draws and updates three times, then updates twice more, which makes five updates in all. The
// picture is freed before returning, so pLoadImage is non-null only inside this function.
void ShowLoadingPicture()
{
    pLoadImage = new CImage(LoadImageName(), 1);
    for (int pass = 0; pass < kLoadImagePresents; ++pass) {
        pLoadImage->Draw(0, 0, CVideo::pBackBuffer);
        CVideo::Update();
    }
    Progress("Loadimage!\r\n");
    CVideo::Update();
    CVideo::Update();
    delete pLoadImage;
    pLoadImage = nullptr;
    Progress("Loadimage used!\r\n");
}

// The font database is replaced before the first font is loaded. Each font except ExtraTinyFont
// then gets its dollar and pound signs (character 163) from separate bitmaps, whose number matches
// the size given to Init except where noted.
void InitStartUpFonts()
{
    delete gpFontDB;
    gpFontDB = new CFontDB;
    Progress("Font: 001\n");
    SmallFont.Init("gfx\\fonts\\proforma12.bmp", 14, nullptr);
    SmallFont.AddSprite("gfx\\fonts\\additional\\14.bmp", '$');
    SmallFont.AddSprite("gfx\\fonts\\additional\\14.bmp", 163);
    Progress("Font: 002\n");
    BoldFont.Init("gfx\\fonts\\proformaB12.bmp", 14, nullptr);
    Progress("Font: 003\n");
    BoldFont.AddSprite("gfx\\fonts\\additional\\14.bmp", '$');
    BoldFont.AddSprite("gfx\\fonts\\additional\\14.bmp", 163);
    Progress("Font: 004\n");
    LargeFont.Init("gfx\\fonts\\Quenterre36.bmp", 30, nullptr);
    Progress("Font: 005\n");
    LargeFont.AddSprite("gfx\\fonts\\additional\\30.bmp", '$');
    LargeFont.AddSprite("gfx\\fonts\\additional\\30.bmp", 163);
    Progress("Font: 006\n");
    Font20.Init("gfx\\fonts\\Quenterre30.bmp", 20, nullptr);
    Progress("Font: 007\n");
    Font20.AddSprite("gfx\\fonts\\additional\\20.bmp", '$');
    // The 14-pixel pound sign, as the font has always had it.
    Font20.AddSprite("gfx\\fonts\\additional\\14.bmp", 163);
    Progress("Font: 008\n");
    ExtraTinyFont.Init("gfx\\fonts\\arial8.bmp", 8, nullptr);
    Progress("Font: 009\n");
}

// A movie that cannot be opened is skipped, so missing files do not stop start-up. Each player is
// deleted before the next one is made, whether it played or not.
void PlayIntroMovies()
{
    for (const char* movie : {"avi/quillon.mov", "avi/hollend.mov", "avi/game.mov"}) {
        Korva::MoviePlayer* player = Korva::CreateMoviePlayer();
        if (player->openFile(movie) > 0)
            player->play(31);
        delete player;
        Windows::ShowCursor(0);
    }
}

} // namespace

// The choice follows the back buffer and not gScreenWidth, so a width of 1280 in the settings does
// not select the larger picture by itself.
const char* LoadImageName()
{
    return CVideo::GetBackBufferWidth() == 1280 ? "gfx\\load_1280.bmp" : "gfx\\load_1024.bmp";
}

// The error output is flushed before the exit so that the message is not lost with the process.
void StartUpFailed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    Korva::ExitProgram(1);
}

// Settings are found by line position, not by a key, so a line added to or removed from the file
// shifts every setting after it. The numbers beside the reads count the file's lines.
void ReadSettingsFile()
{
    CFile file("settings.cfg");
    if (file.ErrorFlag())
        return;
    LineBuffer line = {};
    ReadOneLine(file, line);  // 1
    ReadNextLine(file, line); // 2
    ReadNextLine(file, line); // 3
    ReadNextLine(file, line); // 4: the width from index 15
    const size_t length = std::strlen(line);
    // The length test keeps line + 15 inside the text. "1280" at index 15 selects 1280 by 1024;
    // any other number, or a short line that counts as 0, gives 1024 by 768.
    const int width = length > 15 ? std::atoi(line + 15) : 0;
    if (width == 1280) {
        gScreenWidth = 1280;
        gScreenHeight = 1024;
    } else {
        gScreenWidth = 1024;
        gScreenHeight = 768;
    }
    ReadNextLine(file, line); // 5
    ReadNextLine(file, line); // 6: "MUSIC_OFF" has its second F at index 9
    // This can only switch music off; nothing in this function sets nomusic back to false.
    if (std::strlen(line) > 9 && line[9] == 'F')
        nomusic = true;
    ReadNextLine(file, line); // 7: the lobby host in double quotes
    // Two quotes alone have length 2 and leave the host unchanged. With "abc" in quotes the length
    // is 5: index 4 is cut, and the copy from index 1 gives abc.
    if (const size_t hostLength = std::strlen(line); hostLength > 2) {
        line[hostLength - 1] = '\0';
        CopyText(FernholtName, line + 1);
    }
    // A missing line reads as empty, which sets the flag.
    std::memset(line, 0, sizeof line);
    ReadNextLine(file, line); // 8
    // Only a capital N in the first column clears the flag. A set flag makes WinMain open the
    // settings dialog.
    gShowSettingsDialog = line[0] != 'N';
    std::memset(line, 0, sizeof line);
    ReadNextLine(file, line); // 9
    std::memset(line, 0, sizeof line);
    ReadNextLine(file, line); // 10
    gUseStretchedVideoModes = line[0] != 'N';
    std::memset(line, 0, sizeof line);
    ReadNextLine(file, line); // 11
    // Only a capital F in the first column turns windowed mode off, so a missing line leaves it
    // on.
    gWindowedMode = line[0] != 'F';
}

void ReadMusicIni()
{
    CFile file("music.ini");
    if (file.ErrorFlag())
        return;
    LineBuffer line = {};
    file.ReadLine(line);
    file.ReadLine(line);
    file.ReadLine(line);
    if (std::strlen(line) > 6)
        CopyText(MusicPath, line + 6);
}

void ReadNetworkSettings()
{
    CFile file("network.cfg");
    if (file.ErrorFlag())
        return;
    // Changes the setting only for a number from 0 to 65535. "70000", "-1" and text without a
    // leading number leave it alone, while anything after the digits is ignored, so "2300 x" gives
    // 2300.
    auto port = [](const char* text, uint16_t& setting) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end != text && value >= 0 && value <= 65535)
            setting = static_cast<uint16_t>(value);
    };
    LineBuffer line = {};
    // The limit of 64 reads bounds the loop; it normally ends at the first read that returns 0.
    for (int guard = 0; guard < 64; ++guard) {
        std::memset(line, 0, sizeof line);
        if (file.ReadLine(line) == 0)
            break;
        const std::string text = line;
        // Only the first space separates key and value, so later spaces stay in the value. Without
        // a space the whole line is the key and the value is empty, which the port parser refuses.
        const size_t blank = text.find(' ');
        const std::string key = text.substr(0, blank);
        const std::string value = blank != std::string::npos ? text.substr(blank + 1) : "";
        if (key == "SERVER_PORT")
            port(value.c_str(), gServerPort);
        else if (key == "DISCOVERY_PORT")
            port(value.c_str(), gEnumerationTargetPort);
        else if (key == "SEARCH_PORT")
            port(value.c_str(), gEnumerationPort);
        else if (key == "DISCOVERY_TARGET" && value.size() < sizeof gEnumerationTarget)
            CopyText(gEnumerationTarget, value.c_str());
        else if (key == "LOBBY_PORT") {
            // FernholtPort is 32 bits wide, so the 16-bit parser needs a local. Zero here means no
            // usable number or a written 0, and both keep the earlier port.
            uint16_t lobby = 0;
            port(value.c_str(), lobby);
            if (lobby != 0)
                FernholtPort = lobby;
        }
    }
}

// Runs once per process, since it creates globals without freeing earlier ones. The previous
// instance, the command line and the show value are ignored.
int WinMain(Windows::HINSTANCE instance, Windows::HINSTANCE, char*, int)
{
    using namespace Windows;
    SetGameView(&TheGameScreen());

    // Built-in values, before the player's files may change them.
    CopyText(gGameName, edition::kSessionName);
    // Stands in until the text database is loaded; the "DATE" text replaces it below.
    CopyText(dateorder, "M D, Y");
    CopyText(FernholtName, kBuiltInLobbyHost);
    FernholtPort = 33943;
    CopyText(MusicPath, "music");

    // The player's settings files.
    ReadSettingsFile();
    // Holding the Option key opens the dialog even when the file says no, so a player can still
    // reach it. A false result ends the program with status 0, not as an error.
    if (gShowSettingsDialog || (Korva::GetCurrentKeyModifiers() & kOptionKeyModifier) != 0) {
        if (!Korva::showMeridaneSettingsDialog("settings.cfg"))
            Korva::ExitProgram(0);
    }
    ReadMusicIni();
    ReadNetworkSettings();

    // Version, random seed, logs and the user settings.
    CQZGame::CalculateVersion();
    SYSTEMTIME now{};
    GetSystemTime(&now);
    // Milliseconds give 0 to 999 and minutes 0 to 59, so within one year the sum takes at most
    // 1059 different values.
    unsigned seed = static_cast<unsigned>(now.wMilliseconds) + now.wMinute + now.wYear;
    // A replayed road needs the same draws each time it runs.
    if (const char* fixed = std::getenv("QZ_RANDOM_SEED"); fixed != nullptr && *fixed != '\0')
        seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    std::srand(seed);
    // Takes the first draw after srand and gives 0, 1 or 2. An extra draw before it would change
    // what a fixed QZ_RANDOM_SEED replays.
    gFrontBack = std::rand() % 3;
    hMainThread = nullptr;
    // The lock has to exist before the network is made; ShutDown deletes it only after the network
    // is gone.
    InitializeCriticalSection(&_NetLogMutex);
    // Opening for writing empties the file from an earlier run. A failure is ignored, as only the
    // emptying matters here.
    if (FILE* historyFile = fopen_fixed("history.txt", "wb"))
        std::fclose(historyFile);
    gpSettings = new CSettings;
    gpSettings->Init();

    // Tables.
    CTerrain::Init();
    CMath::Init();
    CImageBase::InitAlpha();
    // The texts must be loaded before the date order below and before ShowBar looks up its keys.
    if (TextStrings.Init(0) == 0)
        AssertRelease("TextDB Error");
    CopyText(dateorder, TextStrings.GetString("DATE"));
    CLexer::InitTokens();
    CQZLeaderServer::ParseRandomLeaderNames();
    CQZUnitServer::ParseUnitNames();

    // The window.
    AppInstance = instance;
    msg = tagMSG{};
    CoInitialize(nullptr);

    static WNDCLASSEXA windowClass{};
    windowClass.cbSize = 48;
    // Style 8 is CS_DBLCLKS; without it Windows sends no double-click messages, and the window
    // procedure's WM_LBUTTONDBLCLK case would never run.
    windowClass.style = 8;
    windowClass.lpfnWndProc = MessageHandlingProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = AppInstance;
    windowClass.hIcon = LoadIconA(AppInstance, reinterpret_cast<LPCSTR>(kIconResource));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(4));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = GlobalClassName;
    if (RegisterClassExA(&windowClass) == 0)
        StartUpFailed("Could not register the window class.");

    // Windows calls MessageHandlingProcedure during this call, before MainWindowsHwnd is assigned
    // and while gpTimer is still null, so the procedure must cope with both.
    MainWindowsHwnd =
        CreateWindowExA(0, GlobalClassName, AppName, kPopupVisible, 0, 0, GetSystemMetrics(0),
                        GetSystemMetrics(1), nullptr, nullptr, AppInstance, nullptr);
    if (MainWindowsHwnd == nullptr) {
        UnregisterClassA(GlobalClassName, AppInstance);
        MessageBoxA(GetDesktopWindow(), "Error Creating Window!", AppName, 16);
        StartUpFailed("Error Creating Window!");
    }
    ShowCursor(0);
    ShowWindow(MainWindowsHwnd, 5);
    UpdateWindow(MainWindowsHwnd);
    HANDLE icon = LoadImageA(AppInstance, reinterpret_cast<LPCSTR>(kIconResource), 1, 0, 0, 64);
    PostMessageA(MainWindowsHwnd, WM_SETICON, 1,
                 static_cast<LPARAM>(reinterpret_cast<intptr_t>(icon)));

    // Video.
    gpVideo = new CVideo(0);
    gpInput = new CInput;
    new CWindowsSystem;
    Progress("About to Initialize video!\r\n");
    // The mode is fixed at 1024 by 768 in 16 bits, whatever width the settings file gave.
    if (!CVideo::SetMode(1024, 768, 16, 0)) {
        Progress("Failed to initialize video.\r\n");
        AssertRelease("Fatal error: Could not initialize Video!\n");
    }
    Progress("Video Initialized!\r\n");
    Korva::ProcessEventsForMs(300);
    ShowCursor(0);
    PlayIntroMovies();

    // Fonts and the loading picture.
    CVideo::pBackBuffer->Fill16Bit(0);
    Progress("Backbuffer cleared\r\n");
    Progress("Phase A\r\n");
    pDummySprite = new CSprite;
    Progress("Phase B\r\n");
    InitStartUpFonts();
    Progress("Fonts Initialized!\r\n");
    ShowLoadingPicture();

    // Countries, the client, sound and the network.
    CCountryDB::Init();
    gpClient = new CQZClient;
    // This bar is local and is not CGameScreen::_pLoadingBar, so LoadingAdvanced does not move it.
    // The values from 10 to 98 are fixed per stage and do not measure the work done.
    auto* bar = new CLoadingBar;
    bar->InitUndo();
    ShowBar(*bar, 10, "INIT_SOUND");
    Progress("Starting to Initialize sound!\r\n");
    gpSound = new CSimpleSound;
    RegisterSounds(gpSound);
    CreateSongHandler();
    CQZCulture::SortNames();
    Progress("Sound fully initialized!\r\n");
    // Repeated by hand between the later steps, because start-up keeps this thread busy until
    // WinMain returns.
    TickleQTSoundtrack();
    gpNetwork = new CNetwork(0);
    Progress("Network initialized!\r\n");
    TickleQTSoundtrack();

    // The interface.
    ShowBar(*bar, 40, "INIT_INTERFACE");
    CQZArrow::_pPalette = CPalette::FindPalette("arrows.act");
    CQZStatusBar::_pPalette = CPalette::FindPalette("statusbar.act");
    CInterface::_pPalette = CPalette::FindPalette("blob.bmp");
    Progress("MainPalettes initialized!\r\n");
    CQZGenericButton::InitSprites();
    TickleQTSoundtrack();
    ShowBar(*bar, 42, "INIT_INTERFACE");
    CQZStatusBar::InitColors();
    CQZGlobal::ClearCountryControl();
    ReadPriceTables();
    CQZLeader::InitDB();
    CWindow::InitClass();
    TickleQTSoundtrack();
    gpMap = new CGameMap;
    gpWindowsTiles16 = new CWindowsTiles(16);
    gpWindowsTiles8 = new CWindowsTiles(8);
    gpWindowsTiles7 = new CWindowsTiles(7);
    gpDisplayList = new CDisplayList;
    gpInterface = new CInterface;
    // The cursor comes from the interface's own table, so this has to follow the creation of
    // gpInterface.
    gSelectCursor = gpInterface->_nCursors[CURSOR_ACTIVE];
    CVideo::SetCursor(gSelectCursor);
    Progress("Core GFX initialized!\r\n");
    CPlayerInfoList::Init();
    TickleQTSoundtrack();

    // The clock, the map, the world and the front end.
    if (!InitTimer(kTimerInterval))
        AssertRelease("Fatal error: Could not initialize timer!");
    ShowBar(*bar, 45, "INIT_GAMEMAP_SPRITES");
    Progress("Initialising Map!\r\n");
    // A failed map is only logged and start-up goes on, unlike the video and the timer, whose
    // failures go to AssertRelease.
    if (!CGameMap::Init())
        Progress("MainInit failed!\r\n");
    Progress("Map okay.\r\n");
    TickleQTSoundtrack();
    ShowBar(*bar, 95, "INIT_GLOBALS");
    gGlobal.Init();
    // The first unit picture reads the sprite folder.
    gpFirstUnitSprite = new CUnitSprite;
    CGoods::InitDB();
    ShowBar(*bar, 98, "INIT_GLOBALS");
    // The front end comes last, when the interface, the map and the world tables it may draw on
    // have been set up.
    gFrontEnd.Activate(0);
    Korva::SelectWindow();
    delete bar;
    // msg was cleared before the window was made and this function fetches no messages, so the
    // result is 0 unless other code has filled msg.
    return static_cast<int>(msg.wParam);
}

// Must run only once: the lock is deleted, COM is released and gpSystem is freed without being
// cleared. The window procedure goes through ShutDownOnce for this.
void ShutDown()
{
    // The timer stops first, so that no tick can reach objects freed below.
    KillTimer();
    if (gpSettings != nullptr)
        gpSettings->SaveSettings();
    delete gpSettings;
    gpSettings = nullptr;
    // CGameScreen's cleanup methods use gpDisplayList and gpMap, so the game is deleted while both
    // still exist.
    delete gpGame;
    gpGame = nullptr;
    RemoveSongHandler();
    CPlayerInfoList::Kill();
    delete gpLogHistory;
    gpLogHistory = nullptr;
    gFrontEnd.Deactivate();
    CQZGenericButton::DeInitSprites();
    CQZLeaderServer::DeleteRandomLeaderNames();
    delete gpSound;
    gpSound = nullptr;
    delete gpConsole;
    gpConsole = nullptr;
    // The class-wide shutdown runs before the object is deleted, and only if a map was made.
    if (gpMap != nullptr) {
        CGameMap::ShutDown();
        delete gpMap;
        gpMap = nullptr;
    }
    delete gpInterface;
    gpInterface = nullptr;
    delete gpWindowsTiles16;
    gpWindowsTiles16 = nullptr;
    delete gpWindowsTiles8;
    gpWindowsTiles8 = nullptr;
    delete gpWindowsTiles7;
    gpWindowsTiles7 = nullptr;
    CFrontEndPageBase::Destroy();
    CWindow::ShutdownClass();
    CFadingProvinceSprite::DeleteAll();
    delete gpDisplayList;
    gpDisplayList = nullptr;
    gGlobal.DeInit();
    // The sprite made in WinMain goes before the class-wide shutdown of its type.
    delete gpFirstUnitSprite;
    gpFirstUnitSprite = nullptr;
    CUnitSprite::ShutDown();
    ShutDownFonts();
    delete pDummySprite;
    pDummySprite = nullptr;
    // The shared image database is emptied after the sprites held by start-up have been deleted,
    // and before video closes.
    CSprite::_ImageDB.DeleteAll();
    CVideo::ShutDown();
    delete gpVideo;
    gpVideo = nullptr;
    CInput::ShutDown();
    delete gpInput;
    gpInput = nullptr;
    if (gpNetwork != nullptr)
        gpNetwork->ShutDown();
    delete gpNetwork;
    gpNetwork = nullptr;
    Windows::DeleteCriticalSection(&_NetLogMutex);
    _NetLogMutex = Windows::CRITICAL_SECTION{};
    delete gpSystem;
    // Balances CoInitialize in WinMain and comes last, after the objects that might still use COM.
    Windows::CoUninitialize();
}
