// The main loop's pass. Kept apart from the frame's state, which the rest of the game reads.

#include "app/frame.h"
#include "app/start_up.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "frontend/lag_message.h"
#include "frontend/new_front_end.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/player.h"
#include "net/network.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/shell_services.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/message_dispatch.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/song.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPingTicks = 100;
constexpr int kPlayerLineHeight = 16;
constexpr int kPlayerListTop = 100;
constexpr int kLoadTintInset = 100;

bool SessionInSession()
{
    return CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected;
}

bool LobbyPageShown()
{
    const int page = gFrontEnd.GetPageId();
    return page == 6 || page == 7;
}

// Every more than 100 real ticks: event 270 with the local player's number, to the network only;
// none while the session's table lacks this machine's row. True when a ping went out.
bool PingWhenDue()
{
    if (gpTimer == nullptr)
        return false;
    const int32_t now = gpTimer->_nRealTicks;
    if (now < last) {
        last = 0;
        return false;
    }
    if (now - last <= kPingTicks || !CNetwork::SendPing())
        return false;
    // Each ping takes kPingTicks off the sender's lag at the other machines: pings on a grid of
    // kPingTicks keep a player who answers on time from gathering lag pass after pass.
    last = now - (now - last) % kPingTicks;
    return true;
}

// The real tick count at the previous lag check.
int32_t lastLagCheck = 0;

// A player's lag is every real tick since he was last heard from, passes and the waits between
// them alike: a machine that has stopped answering is listed once it has been silent for the
// threshold. A long gap between two checks is this machine's own stall (a game being built, a
// save), not the others' silence: it counts as two ping periods at most.
bool LagNow()
{
    if (gpTimer == nullptr)
        return false;
    const int32_t now = gpTimer->_nRealTicks;
    const int32_t since = std::clamp(lastLagCheck, now - 2 * kPingTicks, now);
    lastLagCheck = now;
    return CNetwork::CheckLag(since, now);
}

void ProcessTickLoop()
{
    ProcessLocalEvent(new CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
}

// Back to the front end's 1024 x 768.
void FrontEndVideoMode()
{
    CVideo::SetMode(1024, 768, 16, 0);
    CVideo::RestoreAll();
    if (gpInterface != nullptr)
        gpInterface->RefreshSide();
}

bool FrontEndFrame()
{
    if (pLoadImage != nullptr)
        return true;
    TickleQTSoundtrack();
    CInput::Update();
    gEventScheduler.ProcessInput();
    ProcessTickLoop();
    TickleQTSoundtrack();
    if (gpTimer != nullptr)
        gpTimer->Poll();
    gEventScheduler.ProcessAll();
    TickleQTSoundtrack();
    gFrontEnd.Draw(0);
    TickleQTSoundtrack();
    if (gpDisplayList != nullptr)
        gpDisplayList->Draw();
    TickleQTSoundtrack();
    CVideo::Update();
    TickleQTSoundtrack();
    if (SessionInSession() && LobbyPageShown() && PingWhenDue())
        LagNow();
    gEventScheduler.EmptyExternalList();
    gWait = false;
    return true;
}

void ShowWaitingPicture()
{
    delete pLoadImage;
    pLoadImage = new CImage(LoadImageName(), 1);
    pLoadImage->Draw(0, 0, CVideo::pBackBuffer);
    CVideo::Update();
    CVideo::Update();
    CRect tint(kLoadTintInset, kLoadTintInset, pLoadImage->GetWidth() - kLoadTintInset,
               pLoadImage->GetHeight() - kLoadTintInset);
    pLoadImage->ColorRect(&tint, 0.5f, 0.5f, 0.5f);
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\Quenterre36.bmp") : nullptr;
    if (font == nullptr)
        font = &LargeFont;
    font->PrintDropCenter(TextStrings.GetString("WAITING_FOR_PLAYERS"),
                          CVideo::GetBackBufferWidth() / 2, CVideo::GetBackBufferHeight() / 2,
                          CVideo::pBackBuffer, CVideo::TrueToHigh(255, 255, 255));
}

void BuildGame()
{
    if (isActive != 0) {
        if (!CVideo::SetMode(gScreenWidth, gScreenHeight, 16, 0))
            StartUpFailed("Could not set the video mode of the game.");
        CVideo::RestoreAll();
        if (gpInterface != nullptr)
            gpInterface->RefreshSide();
        CGameMap::Resize();
        ShowWaitingPicture();
    }
    char file[sizeof gFrontEnd._szScenario + 4];
    std::snprintf(file, sizeof file, "%s.qzg", gFrontEnd._szScenario);
    delete gpGame;
    gpGame = nullptr;
    gpGame = new CQZGame(file, gFrontEnd._nSeed);
    gpGame->_nGameOver = 0;
    if (!CQZGame::IsMultiPlayer()) {
        delete pLoadImage;
        pLoadImage = nullptr;
    }
}

void EndGame()
{
    FrontEndVideoMode();
    if (CQZGame::IsTutorial()) {
        gFrontEnd.Activate(1);
        if (gpInterface != nullptr) {
            std::vector<CDrawable*> windows;
            for (CDrawable* window : gpInterface->_Windows)
                windows.push_back(window);
            gpInterface->_Windows.RemoveAll();
            for (CDrawable* window : windows)
                delete window;
        }
    } else if (gpPlayer != nullptr) {
        gpPlayer->AreYouTheWinner();
    }
    delete gpGame;
    gpGame = nullptr;
}

void DrawPlayerList()
{
    pLoadImage->Draw(0, 0, CVideo::pBackBuffer);
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
    if (font == nullptr)
        font = &BoldFont;
    CDirectPlay* session = CNetwork::pDP;
    const int players = session != nullptr ? std::min(session->_nPlayers, kMaxPlayers) : 0;
    for (int i = 0; i < players; ++i) {
        const DPPLAYER& player = session->_Players[i];
        char line[512];
        std::snprintf(line, sizeof line, "%s(%s)   -    %s", player.name.c_str(),
                      CCountryDB::IDToName(player.country),
                      TextStrings.GetString(player.started ? "MP_OK" : "MP_WAITING"));
        font->PrintDropCenter(line, CVideo::GetBackBufferWidth() / 2,
                              CVideo::GetBackBufferHeight() / 2 + kPlayerLineHeight * i +
                                  kPlayerListTop,
                              CVideo::pBackBuffer, CVideo::TrueToHigh(255, 255, 255));
    }
}

bool InGameFrame()
{
    if (!gWait)
        BuildGame();
    if (!bInMainLoop) {
        bInMainLoop = true;
        if (gpTimer != nullptr)
            gpTimer->Poll();
        if (gpNetwork != nullptr)
            gpNetwork->CheckForPlayers(nullptr);
        CInput::Update();
        gEventScheduler.ProcessInput();

        const int32_t start = gpTimer != nullptr ? gpTimer->_nRealTicks : 0;
        while (gEventScheduler.ProcessNext() &&
               (gpTimer == nullptr || gpTimer->_nRealTicks <= start + 2)) {}

        if (gpNetwork != nullptr)
            gpNetwork->CheckForPlayers(nullptr);
        // The map's picture shows the new fog too, as after the player's own tick.
        if (gpPlayer != nullptr && gpPlayer->_bFogDirty) {
            gpPlayer->GenerateFogOfWar();
            CGameMap::InvalidateMap();
        }

        if (!gFrontEnd.IsActive() && gpGame != nullptr && gpGame->_isStarted &&
            !gpGame->_bQuitting) {
            if (gpDisplayList != nullptr)
                gpDisplayList->Draw();
            if (gpConsole != nullptr)
                gpConsole->Draw(0);
        }

        if (gpGame != nullptr && gpGame->_nGameOver != 0)
            EndGame();

        if (gpGame != nullptr && gpGame->_isStarted) {
            delete pLoadImage;
            pLoadImage = nullptr;
            // A host script may wait for a day of the game.
            if (const CDate* today = CQZGame::GetCurrentDate())
                Korva::NoteGameDay(today->GetDayNumber());
        }
        if (pLoadImage != nullptr) {
            if (CQZGame::IsMultiPlayer() && !gFrontEnd.IsActive()) {
                DrawPlayerList();
            } else {
                delete pLoadImage;
                pLoadImage = nullptr;
            }
        }
        CVideo::Update();

        if (SessionInSession() && gFrontEnd.GetPage() == nullptr) {
            PingWhenDue();
            if (LagNow()) {
                if (gpLagMessage == nullptr) {
                    gpLagMessage = new CLagMessage;
                    gpLagMessage->Init();
                }
                gpLagMessage->_bActive = true;
            } else if (gpLagMessage != nullptr) {
                // The dialog closes itself at its next update.
                gpLagMessage->_bActive = false;
                gpLagMessage = nullptr;
            }
        }

        gEventScheduler.EmptyExternalList();
        ProcessTickLoop();
        if (gpGame != nullptr)
            gpGame->PollSaveLoad();
        bInMainLoop = false;
    }
    gWait = true;
    return true;
}

} // namespace

bool gameMainTick()
{
    Windows::Sleep(10);
    Windows::tagMSG message;
    while (Windows::PeekMessageA(&message, nullptr, 0, 0, Windows::PM_NOREMOVE)) {
        if (!Windows::GetMessageA(&message, nullptr, 0, 0))
            return false;
        Windows::TranslateMessage(&message);
        gTopLevelDispatch = true;
        Windows::DispatchMessageA(&message);
        gTopLevelDispatch = false;
    }
    // A close that came while something pumped messages inside a pass.
    if (gShutDownPending)
        ShutDownOnce();

    if (CNetwork::pDP != nullptr)
        CNetwork::pDP->Receive();
    if (gpSongHandler != nullptr)
        gpSongHandler->Update();
    TickleQTSoundtrack();
    if (isShutDown)
        return true;
    if (gFrontEnd.IsActive())
        return FrontEndFrame();
    return InGameFrame();
}
