/*
 * Runs the in-game menu: it lays out six buttons over a background, stops a single-player clock
 * while it exists, and turns clicks into saving, exporting, settings, hints, quitting or closing.
 * Events from the registered holder and from HandleInput both end in Update, which gives an open
 * file dialog or settings window precedence over the buttons. The menu ends when Update answers
 * kRemoveMe, either at once or, after _bDone was set, at the next event. The constructor's entries
 * in the display and input lists are taken back by the destructor, which also clears gpOptions and
 * restarts the clock.
 */
#include "frontend/options_menu.h"

#include "country/country_db.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/player_session.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event_holders.h"
#include "events/input_event.h"
#include "export/zovy2tarq.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_page_base.h"
#include "frontend/game_settings.h"
#include "mapscreen/hints.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/display_list.h"
#include "ui/file_dialog.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <cstdio>
#include <memory>

COptMain* gpOptions = nullptr;
int COptMain::_nXPos = 0;
int COptMain::_nYPos = 0;

namespace {

constexpr const char* kBigButton = "GFX\\interface\\frontend\\btn_frontend_big.bmp";

// The menu is this machine's own window: it may see the events for all, but never keeps one
// from the world, which every machine must process alike.
const CHolderRegistration kOptionsHolder("options", [] {
    gEventHolders.options = [](CQZEvent* event) {
        if (gpOptions != nullptr)
            gpOptions->Update(event);
        return kNotHandled;
    };
});

// Deleting runs the whole destructor, so the display and input lists drop their pointers to the
// menu as well. With no menu open the pointer is null and the delete does nothing.
const CResetRegistration kResetOptions(ResetStage::kObjects, "in-game menu", [] {
    delete gpOptions;
    gpOptions = nullptr;
});

bool SinglePlayer()
{
    return !CQZGame::IsMultiPlayer();
}

// Gives two results. True means the button took the event and is pressed; false with an answer
// other than kNotHandled means it took the event without a press, and the caller must then stop
// and pass that answer on. A null button leaves the answer as it was.
bool Clicked(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    if (button == nullptr)
        return false;
    answer = button->Update(event);
    return answer != kNotHandled && button->_bPressed;
}

} // namespace

COptMain::COptMain()
{
    _pBackground = new CSprite("gfx\\settings\\setupscreen_bg.bmp");
    const int width = _pBackground->GetWidth();
    _nYPos = (CVideo::GetBackBufferHeight() - _pBackground->GetHeight()) / 2;
    // Centres the background in the space to the right of the side panel. With a back buffer 1024
    // wide and a background 500 wide: (1024 - 244) / 2 - 250 + 244 = 384.
    _nXPos = (CVideo::GetBackBufferWidth() - kSidePanel) / 2 - width / 2 + kSidePanel;
    _pBackground->MoveTo(_nXPos, _nYPos);

    // Each row points at the member that receives the new button; the top is counted from the
    // background's upper edge, so the buttons follow the background wherever it is centred.
    struct Row {
        CQZBtn** button;
        const char* key;
        int top;
    };
    const Row rows[] = {{&_pSave, "OPTBTN_SAVE", 110},       {&_pExport, "OPTBTN_EXPORT", 157},
                        {&_pOptions, "OPTBTN_OPTIONS", 204}, {&_pHints, "OPTBTN_HINTS", 251},
                        {&_pQuit, "OPTBTN_QUIT", 345},       {&_pBack, "OPTBTN_BACK", 398}};
    for (const Row& row : rows) {
        *row.button = MakeFrontEndButton(kBigButton, row.key, char(-1));
        (*row.button)->MoveTo(_nXPos + width / 2 - (*row.button)->GetWidth() / 2, _nYPos + row.top);
    }
    _pBack->_nHotKey = kKeyEscape;
    // The base edition has no scenario export.
    if (!edition::kExport)
        _pExport->Disable();

    if (gpDisplayList != nullptr)
        gpDisplayList->Add(this, 8999, 0);
    if (gpInterface != nullptr)
        gpInterface->AddInputable(this);
    // Paired with RestartTimer in the destructor. A multiplayer game's timer is left alone at both
    // ends.
    if (SinglePlayer() && gpTimer != nullptr)
        gpTimer->_bRunning = false;
}

COptMain::~COptMain()
{
    delete _pBackground;
    // The dialog and the settings window are null unless the menu goes while one is open, for
    // example at a reset, and deleting null is harmless.
    delete _pFileDialog;
    delete _pSettings;
    for (CQZBtn* button : {_pSave, _pExport, _pOptions, _pHints, _pQuit, _pBack})
        delete button;
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
    if (gpInterface != nullptr)
        gpInterface->RemoveInputable(this);
    if (gpOptions == this)
        gpOptions = nullptr;
    if (SinglePlayer() && gpTimer != nullptr)
        gpTimer->RestartTimer();
}

std::string COptMain::DefaultName()
{
    const CDate* now = CQZGame::GetCurrentDate();
    const CDate date = now != nullptr ? *now : CDate();
    // Folds any month number into 0 to 11 so that the table index stays in range: 12 becomes 0,
    // and -1 becomes -1 + 12 = 11, because % keeps the sign.
    const int month = ((date.month % 12) + 12) % 12;
    char name[512];
    std::snprintf(name, sizeof name, "%s_%d_%s_%d", CCountryDB::IDToName(GetLocalPlayerCountry()),
                  date.year, TextStrings.GetString(pMonthIDs[month]), date.GetJulianDays() + 1);
    return name;
}

// The last column belongs to the right edge and is excluded: for a background at x 100 and 200
// wide, the points from 101 to 298 are inside. Rows work the same way.
bool COptMain::IsOver(CPoint& point) const
{
    if (_pBackground == nullptr)
        return false;
    const CPoint at = _pBackground->GetPosition();
    return point.x > at.x && point.x < at.x + _pBackground->GetWidth() - 1 && point.y > at.y &&
           point.y < at.y + _pBackground->GetHeight() - 1;
}

// Remembers which of the two jobs the dialog is for, since UpdateFileDialog decides between export
// and save only after the dialog has closed.
void COptMain::OpenFileDialog(bool exportMode)
{
    _bExportMode = exportMode;
    _pFileDialog =
        new CFileDialog(TextStrings.GetString(exportMode ? "EXPORT" : "SAVEGAME"), _pBackground,
                        DefaultName().c_str(),
                        exportMode ? "scenarios\\exported games" : "scenarios\\save games", "qzg");
    _bFileDialogOpen = true;
}

CQZReturnType COptMain::UpdateFileDialog(CQZEvent* event)
{
    const CQZReturnType answer = _pFileDialog->Update(event);
    if (!_pFileDialog->_bClosed)
        return answer;
    if (_pFileDialog->_bAccepted) {
        // The caller owns the array that GetSelected returns, hence the unique_ptr. A null
        // selection counts as an empty name, to which the extension is still added.
        std::unique_ptr<char[]> chosen(_pFileDialog->GetSelected());
        const std::string path = std::string(chosen ? chosen.get() : "") + ".qzg";
        if (_bExportMode) {
            // Making the object is the whole use of it here; it is destroyed again at the end of
            // this block.
            CZovy2Tarq exporter(path.c_str());
        } else if (gpGame != nullptr) {
            // Saving is only requested here: the name is set first, then the flag, and the menu
            // writes no file itself.
            gpGame->SetFileName(path.c_str());
            gpGame->_bSaveRequested = true;
        }
        _bDone = true;
    }
    // Reached on accept and on cancel alike. After a cancel _bDone is still false, so the player
    // is back at the buttons.
    delete _pFileDialog;
    _pFileDialog = nullptr;
    _bFileDialogOpen = false;
    return answer;
}

CQZReturnType COptMain::Update(CQZEvent* event)
{
    if (CQZGame::IsTutorial() && _pSave != nullptr)
        _pSave->Disable();
    // Checked before the dialogs and buttons, so a finished menu reacts to nothing more and only
    // asks to be removed.
    if (_bDone) {
        if (gpOptions == this)
            gpOptions = nullptr;
        return kRemoveMe;
    }
    if (_bFileDialogOpen && _pFileDialog != nullptr)
        return UpdateFileDialog(event);
    if (_bSettingsOpen && _pSettings != nullptr) {
        const CQZReturnType answer = _pSettings->Update(event);
        // While the settings window is open its own answer is held back; only the event that
        // finishes it passes the answer on. The buttons below are not reached in either case.
        if (!_pSettings->_bFinished)
            return kNotHandled;
        delete _pSettings;
        _pSettings = nullptr;
        _bSettingsOpen = false;
        return answer;
    }

    CQZReturnType answer = kNotHandled;
    // The buttons are asked in turn and share one answer. The test after each stops the chain when
    // a button took the event without being pressed, so that no later button sees the same event.
    if (Clicked(_pSave, event, answer)) {
        OpenFileDialog(false);
        return answer;
    }
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pExport, event, answer)) {
        OpenFileDialog(true);
        return answer;
    }
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pOptions, event, answer)) {
        _pSettings = new CGameSettings(_pBackground);
        _bSettingsOpen = true;
        return answer;
    }
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pHints, event, answer)) {
        new CHints;
        _bDone = true;
        return kRemoveMe;
    }
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pQuit, event, answer)) {
        const char* key = "QUIT";
        // The question depends on the player's part in the game: a host and a client get texts of
        // their own, and a game without a connection gets the plain one.
        if (CNetwork::IsConnected())
            key = CQZGame::IsHost() ? "QUITHOST" : "QUITCLIENT";
        new CQuestionBox(key, 0);
        _bDone = true;
        if (gpOptions == this)
            gpOptions = nullptr;
        return kRemoveMe;
    }
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pBack, event, answer)) {
        _bDone = true;
        return kRemoveMe;
    }
    return answer;
}

int COptMain::HandleInput(CQZInputEvent* event)
{
    return Update(static_cast<CQZEvent*>(event));
}

int COptMain::Draw(CQZDrawType type)
{
    if (_pBackground != nullptr)
        _pBackground->Draw(type);
    // An open dialog or settings window takes the place of the title and the buttons; only the
    // background is drawn beneath it.
    if (_bFileDialogOpen && _pFileDialog != nullptr) {
        _pFileDialog->Draw(type);
        return 0;
    }
    if (_bSettingsOpen && _pSettings != nullptr) {
        _pSettings->Draw(type);
        return 0;
    }
    if (CFont* title =
            gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\Quenterre30.bmp") : nullptr;
        title != nullptr && _pBackground != nullptr && CVideo::pBackBuffer != nullptr)
        title->PrintCenter(TextStrings.GetString("OPTHEADER"),
                           _nXPos + _pBackground->GetWidth() / 2, _nYPos + 32, CVideo::pBackBuffer,
                           CVideo::TrueToHigh(255, 255, 255));
    for (CQZBtn* button : {_pSave, _pExport, _pOptions, _pHints, _pQuit, _pBack})
        if (button != nullptr)
            button->Draw(type);
    return 0;
}
