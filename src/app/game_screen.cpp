/*
 * Answers the model's notices about loading, building and tearing down a game by making, updating
 * and freeing screen objects. The methods work in pairs that share static or global pointers: what
 * a started, set or shown call makes, its ended, dropped or hidden call frees or removes. Where
 * the console, display list or interface may be absent, the code tests for null and does nothing,
 * so a game can run without a screen.
 */
#include "app/game_screen.h"

#include "app/start_up.h"
#include "engine/reset.h"
#include "mapscreen/cheats.h"
#include "mapscreen/console.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_boxes.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "mapscreen/objective_boxes.h"
#include "platform/shell/simple_sound.h"
#include "script/new_text.h"
#include "ui/arrow.h"
#include "ui/display_list.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "ui/sprite.h"
#include "ui/video.h"

namespace {

// The sprite a game keeps from its build to its cleanup.
CSprite* gpGameSprite = nullptr;
// The loading picture while a saved game replaces the running one.
CImage* gpReloadPicture = nullptr;

// Deleting null does nothing, so this works whichever of the three objects exist. Clearing the
// pointers keeps a later cleanup from freeing them twice.
const CResetRegistration kResetGameScreen(ResetStage::kObjects, "game screen", [] {
    delete CGameScreen::_pLoadingBar;
    CGameScreen::_pLoadingBar = nullptr;
    delete gpGameSprite;
    gpGameSprite = nullptr;
    delete gpReloadPicture;
    gpReloadPicture = nullptr;
});

} // namespace

CLoadingBar* CGameScreen::_pLoadingBar = nullptr;

// The static object is made on the first call and lasts until the program exits, so the pointer
// WinMain gives to SetGameView stays valid.
CGameScreen& TheGameScreen()
{
    static CGameScreen screen;
    return screen;
}

// Needs a matching LoadingEnded before the next call, because the pointer is overwritten without a
// delete.
void CGameScreen::LoadingStarted()
{
    _pLoadingBar = new CLoadingBar;
    _pLoadingBar->InitUndo();
}

// Only valid between LoadingStarted and LoadingEnded: the bar is used without a null test.
void CGameScreen::LoadingStep(int progress, const char* textKey)
{
    _pLoadingBar->_nProgress = progress;
    _pLoadingBar->SetText(TextStrings.GetString(textKey));
    _pLoadingBar->Draw(0);
}

// Creeps up one point per call and stops at 95: 94 becomes 95, and 95 stays. Only LoadingStep can
// set a higher value.
void CGameScreen::LoadingAdvanced(const char* textKey)
{
    CLoadingBar* bar = _pLoadingBar;
    if (bar == nullptr)
        return;
    if (bar->_nProgress < 95)
        ++bar->_nProgress;
    bar->SetText(TextStrings.GetString(textKey));
    bar->Draw(0);
}

void CGameScreen::LoadingEnded()
{
    delete _pLoadingBar;
    _pLoadingBar = nullptr;
}

void CGameScreen::RandomEventChecked(int country, int id)
{
    // The text names the event first, the reverse of the parameters: country 3 and id 12 print
    // "event 12 for 3".
    if (gpConsole != nullptr)
        gpConsole->EventFeedBack("event %d for %d\n", id, country);
}

void CGameScreen::EventFeedBack(const char* text)
{
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    if (gpConsole != nullptr)
        gpConsole->EventFeedBack("%s", text);
}

void CGameScreen::MessageSettingsRead(const CSettingsRecord& record)
{
    CMessageHandler::InitMessages(record);
}

void CGameScreen::MessageSettingsWanted(CSettingsRecord& record)
{
    CMessageHandler::UpdateSettings(record);
}

void CGameScreen::GameBuildStarted()
{
    CQZCheats::Clear();
}

void CGameScreen::GamePaletteSet()
{
    gpGameSprite = new CSprite;
    CVideo::SetPalette("palette.act");
}

void CGameScreen::GameConsoleMade()
{
    delete gpConsole;
    gpConsole = new CConsole;
}

void CGameScreen::GameMessageLogMade()
{
    delete gpLogHistory;
    gpLogHistory = new CMessageHistoryList;
}

void CGameScreen::GameMapShown()
{
    if (gpDisplayList != nullptr) {
        gpDisplayList->Add(gpMap, 100, 0);
        gpDisplayList->Add(gpMap, 250, 2);
        gpDisplayList->Add(gpMap, 500, 4);
        gpDisplayList->Add(gpMap, 2150, 3);
    }
    CQZArrow2::Startup();
}

void CGameScreen::GameMapRefresh(int32_t country)
{
    CGameMap::TotalMapRefresh(country);
}

void CGameScreen::GameStartBox(int32_t country)
{
    // The box lives in the interface's window list; without a screen there is none.
    if (gpInterface == nullptr)
        return;
    auto* box = new CStartupBox(country);
    box->SetText("STANDARDGAME");
    box->InitBox();
}

// The loop relies on a box's destructor taking it out of Live(); otherwise the same front would be
// deleted again.
void CGameScreen::GameCleanupStarted()
{
    // The player's message boxes go with the game: not every end empties the interface's
    // windows, and without an interface nothing else holds them.
    while (!CGameMessageBox::Live().empty())
        delete CGameMessageBox::Live().front();
}

void CGameScreen::GamePaletteDropped()
{
    delete gpGameSprite;
    gpGameSprite = nullptr;
}

void CGameScreen::GameArrowsDropped()
{
    CQZArrow2::Shutdown();
}

void CGameScreen::GameMapHidden()
{
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(gpMap);
}

// The picture stays allocated until SavedGameLoadEnded.
void CGameScreen::SavedGameLoadStarted()
{
    gpReloadPicture = new CImage(LoadImageName(), 1);
    gpReloadPicture->Draw(0, 0, CVideo::pBackBuffer);
    CVideo::Update();
    CVideo::Update();
}

void CGameScreen::SavedGameLoadEnded()
{
    delete gpReloadPicture;
    gpReloadPicture = nullptr;
}

void CGameScreen::SoundtrackTickle()
{
    TickleQTSoundtrack();
}
