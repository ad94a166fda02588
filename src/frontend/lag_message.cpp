/*
 * Builds and runs the dialog shown while other players' messages are overdue. Init sizes the
 * window by the player count, copies the lagging players into _Lagging, fills the list from those
 * copies and stops the timer; Update and Draw do nothing useful before it, since they bail out
 * while the buttons are null. Update then answers kRemoveMe to close, after a button press or when
 * the session or its player count changes. The session's player table is shared state, so later
 * steps find players again by id, not by row.
 */
#include "frontend/lag_message.h"

#include "app/frame.h"
#include "engine/game.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/event_table.h"
#include "events/posting.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>

namespace {

CFont* FontOf(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

bool SessionActive()
{
    return CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected;
}

int SessionPlayers()
{
    return CNetwork::pDP != nullptr ? CNetwork::pDP->_nPlayers : 0;
}

} // namespace

CLagEntry::CLagEntry(int country, const char* name)
    : _nCountry(country), _pFont(FontOf("gfx\\fonts\\proforma12.bmp")),
      _sName(name != nullptr ? name : "")
{
}

int CLagEntry::Draw(CQZDrawType)
{
    if (_pFont == nullptr || _pDest == nullptr)
        return 0;
    // The mark goes on the entry's first line and the name one cell height below it, so the two
    // never share a line.
    _pFont->PrintDropRight(_szMark, _nX + 140, _nY, _pDest, CVideo::TrueToHigh(255, 0, 0));
    _pFont->PrintDrop(_sName.c_str(), _nX + 56, _nY + _pFont->GetCellHeight(), _pDest,
                      CVideo::TrueToHigh(208, 232, 248));
    return 0;
}

CLagMessage::CLagMessage() : _pTitleFont(FontOf("gfx\\fonts\\Quenterre30.bmp")) {}

CLagMessage::~CLagMessage()
{
    // Cleared only if it still points here, so a newer dialog's pointer survives this one's
    // destruction.
    if (gpLagMessage == this)
        gpLagMessage = nullptr;
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
    const CDate* today = CQZGame::GetCurrentDate();
    const CDate* start = CQZGame::GetStartDate();
    // Init stopped the timer; it is restarted only when the current date is past the start date.
    // On the start date itself the timer is left as it is.
    if (today != nullptr && start != nullptr && *today > *start && gpTimer != nullptr)
        gpTimer->RestartTimer();
    delete _pSaveQuit;
    delete _pDropContinue;
    delete _pWait;
    delete _pList;
}

// Call once per object: the buttons and the list are allocated without freeing earlier ones.
// _nLagging must be zeroed before GetLaggingPlayers, which appends.
void CLagMessage::Init()
{
    _nPlayers = std::clamp(SessionPlayers(), 0, kMaxPlayers);
    _nLagging = 0;
    _sTitle = TextStrings.GetString("PLAYERLAG_HEADER");
    // The height grows by 82 per player: four players give 82 * 4 + 40 = 368, and the list below
    // gets 82 * 4 - 82 = 246. With no players the list's height is held at 0 instead of going
    // negative.
    CWindow::Init(nullptr, CPoint(300, 82 * _nPlayers + 40), 16);

    CFont* bold = FontOf("gfx\\fonts\\proformaB12.bmp");
    _pSaveQuit = new CQZGenericButton(TextStrings.GetString("BTN_SAVEQUIT"), bold, 0);
    _pDropContinue = new CQZGenericButton(TextStrings.GetString("BTN_DROPCONT"), bold, 0);
    _pWait = new CQZGenericButton(TextStrings.GetString("HOST_DROP_MSG_CLIENT_BTN2"), bold, 0);
    for (CQZGenericButton* button : {_pSaveQuit, _pDropContinue, _pWait})
        button->SetDestinationImage(_pSurface);
    // Dropping starts out disabled for everyone; Update enables it for the host once the wait is
    // over.
    _pDropContinue->Disable();

    _pList = new CNewListBox(20, std::max(82 * _nPlayers - 82, 0), LISTBOX_STANDARD, 0);
    _pList->SetDestinationImage(_pSurface);
    _pList->MoveTo(20, 34);

    GetLaggingPlayers();
    PrintLaggingPlayers();
    _pList->ResetPos();

    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
    if (gpTimer != nullptr)
        gpTimer->_bRunning = false;
    _bQuit = false;
    _nWaited = 0;
}

// A row whose booted flag is false never counts as lagging; DropLaggingPlayers clears that flag
// for the players it removes.
bool CLagMessage::IsPlayerLagging(const DPPLAYER& player)
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr || !player.booted)
        return false;
    // An id of 0 is not taken for the local player, even if the local id is 0 too.
    if (player.dpid != 0 && player.dpid == session->_LocalDPID)
        return false;
    // Adds the ticks since the timer's last poll to the stored counter: a lag of 700 with 300
    // ticks elapsed reaches the threshold of 1000 and counts.
    const int elapsed = gpTimer != nullptr ? gpTimer->_nRealTicks - gpTimer->_nLastPoll : 0;
    return player.lag + elapsed >= kLagThreshold;
}

void CLagMessage::GetLaggingPlayers()
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr)
        return;
    for (int row = 0; row < _nPlayers && _nLagging < kMaxPlayers; ++row) {
        // A copy, so the dialog keeps the id, name and country even if the session's row changes
        // later.
        const DPPLAYER copy = session->_Players[row];
        if (row == session->_nLocalPlayer)
            continue;
        if (IsPlayerLagging(copy))
            _Lagging[_nLagging++] = copy;
    }
}

void CLagMessage::PrintLaggingPlayers()
{
    for (int i = 0; i < _nLagging; ++i) {
        auto* entry = new CLagEntry(_Lagging[i].country, _Lagging[i].name.c_str());
        entry->SetDestinationImage(_pSurface);
        _pList->AddEntry(entry);
    }
}

void CLagMessage::ResetLag()
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr)
        return;
    // The session may have shrunk since Init, so the smallest count bounds the search: with 4
    // players then and 3 now, only 3 rows are read.
    const int rows = std::min({_nPlayers, session->_nPlayers, kMaxPlayers});
    for (int i = 0; i < _nLagging; ++i)
        for (int row = 0; row < rows; ++row)
            if (session->_Players[row].dpid == _Lagging[i].dpid) {
                session->_Players[row].lag = 0;
                break;
            }
}

// Works from the ids copied at Init, so a player who caught up since then is dropped as well.
// Update calls ResetLag right after it.
void CLagMessage::DropLaggingPlayers()
{
    CDirectPlay* session = CNetwork::pDP;
    if (session == nullptr)
        return;
    const int rows = std::min({_nPlayers, session->_nPlayers, kMaxPlayers});
    for (int i = 0; i < _nLagging; ++i) {
        const Windows::DPID id = _Lagging[i].dpid;
        if (id == session->_LocalDPID)
            continue;
        // Removal goes through the network object where there is one, otherwise straight to the
        // session.
        if (gpNetwork != nullptr)
            gpNetwork->RemovePlayer(id);
        else
            session->RemovePlayer(id);
        for (int row = 0; row < rows; ++row)
            if (session->_Players[row].dpid == id) {
                session->_Players[row].booted = false;
                break;
            }
    }
}

// Stacks the buttons upwards from the bottom edge, 16 pixels apart. With a height of 368 and
// buttons 20 high, save lands at 332, drop at 296 and wait at 260, each plus dy.
void CLagMessage::PlaceButtons(int dx, int dy)
{
    const int height = _pSurface != nullptr ? _pSurface->GetHeight() : _nHeight;
    const int width = _pSurface != nullptr ? _pSurface->GetWidth() : _nWidth;
    const int save = _pSaveQuit->GetHeight();
    const int drop = _pDropContinue->GetHeight();
    const int wait = _pWait->GetHeight();
    _pSaveQuit->MoveTo(dx + width / 2 - _pSaveQuit->GetWidth() / 2, dy + height - save - 16);
    _pDropContinue->MoveTo(dx + width / 2 - _pDropContinue->GetWidth() / 2,
                           dy + height - save - drop - 32);
    _pWait->MoveTo(dx + width / 2 - _pDropContinue->GetWidth() / 2,
                   dy + height - save - drop - wait - 48);
}

CQZReturnType CLagMessage::Update(CQZEvent* event)
{
    if (_pSaveQuit == nullptr)
        return kNotHandled;
    // Buttons take events at the window's position but are drawn relative to its surface, so
    // Update and Draw each place them anew.
    PlaceButtons(_nX, _nY);
    if (event != nullptr && event->GetType() == CQZEVT_TICK_ANIMATIONS) {
        _nWaited += static_cast<CQZAnimTickEvent*>(event)->GetRecord()->ticks;
        // The host test repeats on each tick past the wait, so a machine that becomes host later
        // gains the button, and one that stops being host loses it.
        if (_nWaited >= kDropWait) {
            if (CNetwork::AmITheHost())
                _pDropContinue->Enable();
            else
                _pDropContinue->Disable();
        }
    }
    // Tested before the buttons, so none of them acts on a player list that no longer matches the
    // session.
    if (!_bActive || !SessionActive() || SessionPlayers() != _nPlayers) {
        ResetLag();
        return kRemoveMe;
    }
    // Reached on the call after the save was requested, not in the same one; posting the event
    // here leaves the game a chance to see _bSaveRequested first.
    if (_bQuit) {
        PostGlobalEvent(new CQZWinnerEvent(-1));
        return kRemoveMe;
    }
    if (const CQZReturnType answer = _pSaveQuit->Update(event); answer != kNotHandled) {
        if (_pSaveQuit->_bPressed && gpGame != nullptr) {
            const CDate* today = CQZGame::GetCurrentDate();
            char name[256];
            // The year is part of the name, so a second save in the same year uses the same file
            // name; without a date the number is 0.
            std::snprintf(name, sizeof name, "scenarios\\save games\\playerdrop%d.qzg",
                          today != nullptr ? int(today->year) : 0);
            gpGame->SetFileName(name);
            gpGame->_bSaveRequested = true;
            _bQuit = true;
        }
        return kHandled;
    }
    if (const CQZReturnType answer = _pDropContinue->Update(event); answer != kNotHandled) {
        if (_pDropContinue->_bPressed) {
            DropLaggingPlayers();
            ResetLag();
            return kRemoveMe;
        }
        return kHandled;
    }
    if (const CQZReturnType answer = _pWait->Update(event); answer != kNotHandled) {
        // Waiting only zeroes the listed players' counters, so they have to build up lag again
        // before they count as lagging.
        if (_pWait->_bPressed) {
            ResetLag();
            return kRemoveMe;
        }
        return kHandled;
    }
    return CWindow::Update(event);
}

int CLagMessage::Draw(CQZDrawType type)
{
    if (_pSaveQuit == nullptr)
        return 0;
    // Everything below is painted into the window's own surface, whose origin is 0, 0. The buttons
    // go back to the window's position before returning, even when nothing was drawn.
    PlaceButtons(0, 0);
    if (_bActive && SessionActive() && SessionPlayers() == _nPlayers) {
        Redraw();
        if (_pTitleFont != nullptr && _pSurface != nullptr)
            _pTitleFont->PrintDropCenter(_sTitle.c_str(), _nWidth / 2, 8, _pSurface,
                                         CVideo::TrueToHigh(255, 255, 255));
        _pList->Draw(type);
        _pSaveQuit->Draw(type);
        _pDropContinue->Draw(type);
        _pWait->Draw(type);
        CWindow::Draw(type);
    }
    PlaceButtons(_nX, _nY);
    return 0;
}
