/*
 * Runs the root of the screen: it paints the side panel, log, buttons and windows in separate draw
 * passes and hands events along a chain of parts until one answers something other than
 * kNotHandled. Events come in through two holders that look up gpInterface at call time, so they
 * also work before the root exists and after it is gone. Whether a game is running and whether the
 * end-of-year report is shown decide which parts are asked. The order of the chain is the
 * behaviour: moving a step changes who gets a click or key first.
 */
#include "ui/interface.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_variable.h"
#include "events/event_holders.h"
#include "events/input_event.h"
#include "events/posting.h"
#include "frontend/chat.h"
#include "frontend/options_menu.h"
#include "mapscreen/console.h"
#include "mapscreen/game_map.h"
#include "mapscreen/hints.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/message_log.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player.h"
#include "net/network.h"
#include "report/end_of_year_report.h"
#include "script/new_text.h"
#include "ui/button_db.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/loading_bar.h"
#include "ui/screen_parts.h"
#include "ui/window.h"

#include <cctype>
#include <cstdio>
#include <string>

CInterface* gpInterface = nullptr;
CPalette* CInterface::_pPalette = nullptr;

namespace {

// Deleting the root also frees the goto box, because the destructor still finds gpInterface equal
// to itself at that point.
const CResetRegistration kReset(ResetStage::kObjects, "interface root", [] {
    delete gpInterface;
    gpInterface = nullptr;
});

const CHolderRegistration kInterfaceHolder("interface", [] {
    gEventHolders.interface = [](CQZEvent* event) {
        return gpInterface != nullptr ? gpInterface->Update(event) : kNotHandled;
    };
});
// The cast is unchecked, so callers may pass only real CQZInputEvent objects through this holder.
const CHolderRegistration kInputHolder("input", [] {
    gEventHolders.input = [](CQZEvent* event) {
        return gpInterface != nullptr ? gpInterface->HandleInput(static_cast<CQZInputEvent*>(event))
                                      : kNotHandled;
    };
});

CQZReturnType Offer(CScreenParts::Handler handler, CQZEvent* event)
{
    return handler != nullptr ? handler(event) : kNotHandled;
}

CQZReturnType OfferHolder(CEventHolders::Handler handler, CQZEvent* event)
{
    return handler != nullptr ? handler(event) : kNotHandled;
}

bool InAGame()
{
    return CQZGame::InGame();
}

} // namespace

// The same object is listed three times because Draw does different work per type: 0 paints the
// background, 4 the buttons and 2 the windows. A new branch in Draw needs its own entry here.
CInterface::CInterface()
{
    RefreshSide();
    if (gpDisplayList != nullptr) {
        gpDisplayList->Add(this, 1000, 0);
        gpDisplayList->Add(this, 2200, 4);
        gpDisplayList->Add(this, 2500, 2);
    }
    CWindow::ClearSBuffer();
    InitCursors();
    if (gpGotoBox == nullptr)
        gpGotoBox = new CQZGotoBox;
}

CInterface::~CInterface()
{
    RemoveCursors();
    if (gpDisplayList != nullptr)
        gpDisplayList->RemoveThis(this);
    delete _pTop;
    delete _pBottom;
    delete _pMiddle;
    delete _pShowDots;
    _Inputables.RemoveAll();
    // The goto box is shared through a global, so an interface destroyed while another one is the
    // root must leave it alone. The null case covers an interface that was never made the root.
    if (gpInterface == this || gpInterface == nullptr) {
        delete gpGotoBox;
        gpGotoBox = nullptr;
    }
    if (gpInterface == this)
        gpInterface = nullptr;
}

// The first call comes from the constructor, when the three pointers are still null and the
// deletes do nothing. Later calls replace the sprites, so no one may keep a pointer to the old
// ones.
void CInterface::RefreshSide()
{
    delete _pTop;
    delete _pMiddle;
    delete _pBottom;
    _pTop = new CSprite("gfx\\interface\\top.bmp");
    _pMiddle = new CSprite("gfx\\interface\\middle.bmp");
    _pBottom = new CSprite("gfx\\interface\\bottom.bmp");
}

void CInterface::InitCursors()
{
    RemoveCursors();
    _nCursors[CURSOR_INACTIVE] = RegisterCursor("gfx\\interface\\cursor_inactive.bmp");
    _nCursors[CURSOR_ACTIVE] = RegisterCursor("gfx\\interface\\cursor_active.bmp");
}

// The type is used directly as an index into the two registered cursors, so the enum values must
// stay 0 and 1.
void CInterface::SetCursor(CursorType type)
{
    CVideo::SetCursor(_nCursors[type]);
}

// Stacks the three sprites downwards: with a top 100 high and a middle 400 high, the middle starts
// at y 100 and the bottom at y 500. GetHeaderEndPos and GetBottomPos read the positions set here.
void CInterface::DrawBackground()
{
    _pTop->MoveTo(0, 0);
    _pTop->Draw(0);
    _pMiddle->MoveTo(0, _pTop->GetHeight());
    _pMiddle->Draw(0);
    _pBottom->MoveTo(0, _pTop->GetHeight() + _pMiddle->GetHeight());
    _pBottom->Draw(0);
}

bool CInterface::IsWindowAt(int x, int y) const
{
    return CWindow::IsCovered(x, y);
}

// List order decides when buttons overlap. Hidden buttons and drawables that are not a CQZBtn are
// passed over.
int CInterface::GetButtonIDAt(int x, int y)
{
    for (CDrawable* drawable : _Buttons)
        if (auto* button = dynamic_cast<CQZBtn*>(drawable);
            button != nullptr && !button->_bHidden && button->Within(x, y))
            return button->_nID;
    return -1;
}

namespace {

// Each match overwrites the one before, so the last window in the list wins. AddWindow appends,
// which puts newer windows on top: if the first and third of three contain the point, the third is
// returned.
CWindow* TopWindowAt(const CWindowList& windows, const CPoint& point)
{
    CWindow* top = nullptr;
    for (CDrawable* drawable : windows)
        if (auto* window = dynamic_cast<CWindow*>(drawable);
            window != nullptr && window->isWithin(point.x, point.y))
            top = window;
    return top;
}

} // namespace

const char* CInterface::GetWindowInstantRollover(CPoint& point)
{
    CWindow* top = TopWindowAt(_Windows, point);
    return top != nullptr ? top->GetWindowInstantRollover(point) : nullptr;
}

const char* CInterface::GetWindowDelayedRollover(CPoint& point)
{
    CWindow* top = TopWindowAt(_Windows, point);
    return top != nullptr ? top->GetWindowDelayedRollover(point) : nullptr;
}

int CInterface::GetHeaderEndPos() const
{
    return _pTop->GetPosition().y + _pTop->GetHeight();
}

int CInterface::GetBottomPos() const
{
    return _pBottom->GetPosition().y + _pBottom->GetHeight();
}

namespace {

// Button 27 of the local player's button database.
CQZReturnType OfferPauseButton(CQZEvent* event)
{
    if (gpPlayer == nullptr || gpPlayer->_pButtonDB == nullptr)
        return kNotHandled;
    CQZInterfaceBaseBtn* pause = gpPlayer->_pButtonDB->GetButton(kPauseButton);
    return pause != nullptr ? pause->Update(event) : kNotHandled;
}

CQZReturnType OfferMessageLog(CQZEvent* event)
{
    return gpLogHistory != nullptr ? gpLogHistory->Update(event) : kNotHandled;
}

} // namespace

// Acts on key-up only, so holding a key down changes the speed once. The plus and minus keys need
// Control and work during chat, while the full stop and comma work only with no chat open, since
// there they are text.
bool CInterface::GameSpeedKey(CQZInputEvent* event)
{
    if (event->GetType() != CQZEVT_KEYUP)
        return false;
    const int key = event->GetRecord()->value;
    const bool chatOpen = CChat::_pOpen != nullptr;
    int step = 0;
    if ((CInput::_isControl && key == '+') || (key == '.' && !chatOpen))
        step = 1;
    else if ((CInput::_isControl && key == '-') || (key == ',' && !chatOpen))
        step = -1;
    if (step == 0)
        return false;
    // The key counts as taken even when nothing changes, for a player who is not the host or at
    // either end of the range, so it never reaches the parts further down. At speed 0 a step down
    // gives -1 and leaves the setting as it is.
    if (!CQZGame::IsHost() || gpSettings == nullptr)
        return true;
    // A reference, so the assignment below changes the settings record itself. Going from 1 to 2
    // logs the text named GAMESPEED2.
    int& speed = gpSettings->GetRecord().gameSpeed;
    const int next = speed + step;
    if (next < 0 || next > kGameSpeeds - 1)
        return true;
    speed = next;
    if (gpLogHistory != nullptr) {
        char key[32];
        std::snprintf(key, sizeof key, "GAMESPEED%d", next);
        gpLogHistory->LogText(new CHistoryLog(TextStrings.GetString(key)), -1);
    }
    return true;
}

CQZReturnType CInterface::UpdateChat(CQZEvent* event)
{
    if (gpPlayer == nullptr || gpPlayer->_pChat == nullptr)
        return kNotHandled;
    CChat* chat = gpPlayer->_pChat;
    const CQZReturnType answer = chat->Update(event);
    // The chat closed without sending. The player's pointer is cleared before the delete so that
    // nothing finds a dead chat, and the caller sees a plain kHandled instead of kRemoveMe.
    if (answer == kRemoveMe) {
        gpPlayer->_pChat = nullptr;
        delete chat;
        return kHandled;
    }
    if (answer == kNotHandled || !chat->IsEntered())
        return answer;
    if (gpLogHistory != nullptr)
        gpLogHistory->_bOpen = chat->_bLogWasOpen;
    if (CDirectPlay* session = CNetwork::pDP) {
        const int local = CNetwork::GetLocalPlayer();
        // One event goes out per player, addressed by country: the local player's copy is posted
        // locally whatever its recipient flag says, the others only if they are marked as
        // recipients. The chat must outlive this loop, which reads its text on every turn.
        for (int row = 0; row < session->_nPlayers && row < kMaxPlayers; ++row) {
            const DPPLAYER& player = session->_Players[row];
            if (row == local)
                PostLocalEvent(new CQZChatEvent(chat->GetText(), local,
                                                CQZID(kCountryKind, uint32_t(player.country))));
            else if (player.recipient)
                PostExternalEvent(new CQZChatEvent(chat->GetText(), local,
                                                   CQZID(kCountryKind, uint32_t(player.country))));
        }
    }
    gpPlayer->_pChat = nullptr;
    delete chat;
    return answer;
}

CQZReturnType CInterface::HandleInput(CQZInputEvent* event)
{
    CQZReturnType result = kNotHandled;
    if (!CQZEndOfYearReport::_isShown)
        result = gpConsole != nullptr ? gpConsole->Update(event) : kNotHandled;
    // Open options get whatever the console did not take, and their answer is final. The goto box
    // is asked only without options, in a game and with no chat open, so typing a message does not
    // reach it.
    if (gpOptions != nullptr) {
        if (result == kNotHandled)
            return gpOptions->HandleInput(event);
    } else if (result == kNotHandled && InAGame() &&
               (gpPlayer == nullptr || gpPlayer->_pChat == nullptr)) {
        result = gpGotoBox != nullptr ? gpGotoBox->Update(event) : kNotHandled;
    }

    // Outside a game the inputables come before the windows; inside one they come after windows
    // and buttons.
    if (!InAGame()) {
        if (result != kNotHandled)
            return result;
        for (CInputable* inputable : _Inputables)
            if (inputable->HandleInput(event) == kHandled)
                return kHandled;
        result = _Windows.Update(event);
        if (result != kNotHandled)
            return result;
        return OfferHolder(gEventHolders.frontEnd, event);
    }

    if (GameSpeedKey(event))
        return kHandled;
    if (result == kNotHandled)
        result = Offer(gScreenParts.rightClickMenu, event);
    // While the report is shown, the pause button, chat, log, buttons and mini map are skipped,
    // but the windows, inputables and map can still get the event.
    if (!CQZEndOfYearReport::_isShown) {
        if (result == kNotHandled)
            result = OfferPauseButton(event);
        if (result == kNotHandled)
            result = UpdateChat(event);
    }
    if (result == kNotHandled)
        result = _Windows.Update(event);
    if (!CQZEndOfYearReport::_isShown) {
        if (result == kNotHandled && !RightClickMenuOpen())
            result = OfferMessageLog(event);
        if (result == kNotHandled)
            result = _Buttons.Update(event);
        if (gEventHolders.player != nullptr) {
            if (result != kNotHandled)
                return result;
            if (!RightClickMenuOpen())
                result =
                    CGameMap::MiniMap != nullptr ? CGameMap::MiniMap->Update(event) : kNotHandled;
        }
    }
    if (result != kNotHandled)
        return result;

    // Only kHandled stops this loop. Of the other answers just the last one is kept, and it
    // decides whether the map, the final receiver, is asked.
    CQZReturnType last = kNotHandled;
    for (CInputable* inputable : _Inputables) {
        last = inputable->HandleInput(event);
        if (last == kHandled)
            return kHandled;
    }
    if (last != kNotHandled)
        return last;
    return gpMap != nullptr ? gpMap->HandleInput(event) : kNotHandled;
}

CQZReturnType CInterface::Update(CQZEvent* event)
{
    // Here the front end sees every event and its answer is dropped, unlike in HandleInput, where
    // it comes last and its answer counts.
    if (!InAGame()) {
        OfferHolder(gEventHolders.frontEnd, event);
        return _Windows.Update(event);
    }
    CQZReturnType result = Offer(gScreenParts.rightClickMenu, event);
    if (result == kNotHandled)
        result = _Windows.Update(event);
    if (CQZEndOfYearReport::_isShown)
        return kNotHandled;
    if (result != kNotHandled)
        return result;
    result = OfferPauseButton(event);
    if (result == kNotHandled)
        result = OfferMessageLog(event);
    if (result == kNotHandled)
        result = _Buttons.Update(event);
    return result;
}

int CInterface::Draw(CQZDrawType type)
{
    if (!InAGame()) {
        // Coverage has to be cleared before the windows are drawn, or IsWindowAt would still
        // report windows that have closed or moved.
        CWindow::ClearSBuffer();
        _Windows.DrawFrontToBack(type);
        return 0;
    }
    if (type == 0) {
        // The text is copied before it is upper-cased, which leaves the string table untouched.
        // The cast matters because toupper is undefined for negative char values. The centre lies
        // midway between x 244 and the right edge: a buffer 1024 wide gives 390 + 244 = 634.
        if (gScreenParts.waitingForPlayers) {
            std::string text = TextStrings.GetString("WAITING_FOR_PLAYERS");
            for (char& c : text)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp")
                                                  : nullptr)
                font->PrintDropCenter(text.c_str(), (GetBackBufferWidth() - 244) / 2 + 244, 50,
                                      pBackBuffer, 0xFFFF);
        }
        if (gpLogHistory != nullptr)
            gpLogHistory->Draw(type);
        // Painted after the log, so the side panel covers it wherever the two overlap.
        DrawBackground();
    } else if (type == 4) {
        _Buttons.Draw(type);
    } else {
        CWindow::ClearSBuffer();
        _Windows.DrawFrontToBack(type);
        if (gpGotoBox != nullptr)
            gpGotoBox->Draw(type);
    }
    return 0;
}
