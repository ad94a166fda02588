/*
 * Runs the main menu, the tutorial chapter list and the page that returns from a movie's video
 * mode. The two menus let the base class swallow the settling events, then offer the event to
 * their buttons. A press that leads on stores the next page's number in _nNext and answers
 * kRemoveMe; GetNext then gives that number. Both menus also clear the session's player list when
 * they are built. The button helpers and ChooseLocalCountry serve the single-player page too.
 */
#include "frontend/front_end_main.h"

#include "app/start_up.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/log.h"
#include "engine/timer.h"
#include "net/network.h"
#include "platform/win32/message_queue.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/video.h"

#include <cstdio>

namespace {

constexpr const char* kBigButton = "GFX\\interface\\frontend\\btn_frontend_big.bmp";

void ClearNetworkPlayers()
{
    if (CNetwork::pDP != nullptr)
        CNetwork::pDP->ClearPlayers();
}

} // namespace

CQZBtn* MakeFrontEndButton(const char* picture, const char* key, char hotKey)
{
    auto* button = new CQZBtn(picture, 0, hotKey);
    // The label is painted into the picture itself, so the button must own its picture before
    // DrawTextOnButton runs; the text would otherwise land in a picture that is not its own.
    button->Individualize();
    button->SetTotalFrames(4);
    CFrontEndPageBase::DrawTextOnButton(key, button, nullptr);
    return button;
}

// Update has to run first: _bPressed counts only when the button took this very event, so a flag
// left from an earlier one is not read as a new click.
bool Pressed(CQZBtn* button, CQZEvent* event)
{
    return button != nullptr && button->Update(event) != kNotHandled && button->_bPressed;
}

void ChooseLocalCountry(int32_t country)
{
    CQZGlobal::ClearCountryControl();
    // Index 0 and anything from kCountryCount up mark no entry, which leaves the table as
    // ClearCountryControl left it.
    if (country > 0 && country < kCountryCount)
        gCountryControl[country] = kControlLocal;
    if (CNetwork::pDP == nullptr)
        CNetwork::CreateDirectPlay();
    // Tested again because the creation above may have left no session; the country then stays in
    // the control table alone.
    if (CNetwork::pDP != nullptr)
        CNetwork::pDP->StoreNewCountryID(country);
}

CFrontEndMain::CFrontEndMain() : CFrontEndPageBase(nullptr)
{
    LoadBackground(StartPictureName());
    static const struct {
        const char* key;
        char hotKey;
    } kLabels[kButtons] = {{"FEMAINBTN_SINGLE", 's'},
                           {"FEMAINBTN_MULTIPLAYER", 'm'},
                           {"FEMAINBTN_CREDITS", 'c'},
                           {"FEMAINBTN_EXIT", char(kKeyEscape)}};
    for (int i = 0; i < kButtons; ++i) {
        _pButtons[i] = MakeFrontEndButton(kBigButton, kLabels[i].key, kLabels[i].hotKey);
        // Centred on the 1024-pixel screen at y 290, 330, 370 and 410; Exit, the last one, is then
        // moved down to 640.
        _pButtons[i]->MoveTo(512 - _pButtons[i]->GetWidth() / 2, 290 + 40 * i);
    }
    _pButtons[3]->MoveTo(512 - _pButtons[3]->GetWidth() / 2, 640);
    ClearNetworkPlayers();
}

CFrontEndMain::~CFrontEndMain()
{
    for (CQZBtn* button : _pButtons)
        delete button;
}

CQZReturnType CFrontEndMain::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    // Indexed like the labels: Single leads to page 2, Multiplayer to 3 and Credits to 12.
    static constexpr int kNextPages[3] = {2, 3, 12};
    for (int i = 0; i < 3; ++i) {
        if (Pressed(_pButtons[i], event)) {
            _nNext = kNextPages[i];
            return kRemoveMe;
        }
    }
    // Exit names no next page. It posts WM_DESTROY to the main window and passes on the button's
    // answer, so the program ends through the message queue.
    const CQZReturnType answer = _pButtons[3]->Update(event);
    if (answer != kNotHandled && _pButtons[3]->_bPressed) {
        Windows::PostMessageA(MainWindowsHwnd, Windows::WM_DESTROY, 0, 0);
        return answer;
    }
    return kNotHandled;
}

int CFrontEndMain::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    for (CQZBtn* button : _pButtons)
        button->Draw(type);
    if (CFont* font =
            gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr)
        font->PrintDropRight(CQZGame::_Version.text, CVideo::GetBackBufferWidth() - 2, 1,
                             CVideo::pBackBuffer, CVideo::TrueToHigh(196, 22, 28));
    return 0;
}

CFrontEndTutorial::CFrontEndTutorial(const char* background) : CFrontEndPageBase(background)
{
    for (int i = 0; i < kButtons; ++i) {
        char key[32];
        // The keys count from 1, so the seven buttons use FETUTORIAL_1 to FETUTORIAL_7, at y 160
        // to 400.
        std::snprintf(key, sizeof key, "FETUTORIAL_%d", i + 1);
        _pButtons[i] = MakeFrontEndButton(kBigButton, key, char(-1));
        _pButtons[i]->MoveTo(400 - _pButtons[i]->GetWidth() / 2, 160 + 40 * i);
    }
    ClearNetworkPlayers();
}

CFrontEndTutorial::~CFrontEndTutorial()
{
    for (CQZBtn* button : _pButtons)
        delete button;
}

CQZReturnType CFrontEndTutorial::Update(CQZEvent* event)
{
    if (const CQZReturnType settling = CFrontEndPageBase::Update(event); settling != kNotHandled)
        return settling;
    for (int i = 0; i < kButtons; ++i) {
        if (!Pressed(_pButtons[i], event))
            continue;
        // The last button is the way back to page 0; the six before it are chapters.
        if (i == kButtons - 1) {
            _nNext = 0;
            return kRemoveMe;
        }
        _nNext = 14;
        ChooseLocalCountry(kTutorialCountry);
        CQZGame::_nEndYear = 1936;
        // The second button (i = 1) gives "Tutorial\Chapter2", which GetScenario hands out from
        // this member buffer, so the text lives as long as the page.
        std::snprintf(_szChapter, sizeof _szChapter, "Tutorial\\Chapter%d", i + 1);
        return kRemoveMe;
    }
    return kNotHandled;
}

int CFrontEndTutorial::Draw(CQZDrawType type)
{
    CFrontEndPageBase::Draw(type);
    for (CQZBtn* button : _pButtons)
        button->Draw(type);
    return 0;
}

CFrontEndMovie::CFrontEndMovie(const char* background) : CFrontEndPageBase(background)
{
    CVideo::SetMode(640, 480, 16, 0);
    KillTimer();
    // The sound-effects player stays: the buttons of later pages click through it.
    if (CVideo::pBackBuffer != nullptr)
        CVideo::pBackBuffer->Fill16Bit(0);
    CVideo::Update();
    CVideo::Update();
}

// Skips the base Update on purpose of the flow: there is no settling here, and the first event,
// whatever it is, restarts the timer stopped by the constructor, restores the video mode and
// finishes the page.
CQZReturnType CFrontEndMovie::Update(CQZEvent*)
{
    if (!InitTimer(15))
        AssertRelease("Fatal error: Could not initialize timer! ");
    CVideo::SetMode(1024, 768, 16, 0);
    CVideo::RestoreAll();
    if (gpInterface != nullptr)
        gpInterface->RefreshSide();
    _bAccepted = false;
    Init();
    return kRemoveMe;
}
