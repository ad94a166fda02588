/*
 * Passes each event through the player's layers in a fixed order, where a layer that claims it
 * usually keeps it from those behind. HandleInput drops one marked mouse release; Update calls
 * UpdateAll and overrides its answer for the events all countries need. UpdateAll goes from pause
 * and reports through dialogs and timed work to the back stack and the current window, and only
 * unclaimed input acts on the map. A drag's start and the autosave countdown persist between
 * events.
 */
#include "mapscreen/player.h"

#include "engine/file.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "events/event.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/input_event.h"
#include "frontend/chat.h"
#include "infowin/country_window.h"
#include "infowin/information_window.h"
#include "mapscreen/answer_dialogs.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_log.h"
#include "mapscreen/pause.h"
#include "ui/button_db.h"
#include "ui/confirm_dialog.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <vector>

namespace {

constexpr int kLogLimit = 100;
constexpr int kZoomInButton = 3;
constexpr int kZoomOutButton = 4;
constexpr int kCountryWindowState = 32;
constexpr int kTechnologyState = 23;
constexpr int kProvinceDotsOff = 249;
constexpr int kQuestionYes = 266;
constexpr int kQuestionNo = 267;
constexpr int kMouseWheel = 12;

const char* const kAutosave = "scenarios\\save games\\autosave.qzg";
const char* const kOldAutosave = "scenarios\\save games\\oldautosave.qzg";

// Events that the list of countries offers to all its members: the player does its part and
// lets the countries built after it have them too, so every machine's countries see the same.
bool ForEveryCountry(int type)
{
    return type == CQZEVT_TIMER_DAY || type == CQZEVT_TIMER_MONTH || type == CQZEVT_TIMER_YEAR ||
           type == CQZEVT_TIMER_TICK_LOOP || type == CQZEVT_GAME_STARTED;
}

bool IsPointerOrKey(int type)
{
    return type == kMouseWheel || type == CQZEVT_MOUSEMOVE || type == CQZEVT_MOUSELBUP ||
           type == CQZEVT_MOUSERBUP || type == CQZEVT_MOUSELBHELD ||
           type == CQZEVT_MOUSELBDOUBLECLICK || type == CQZEVT_TICK_ANIMATIONS ||
           type == CQZEVT_MOUSELBDOWN || type == CQZEVT_KEYUP;
}

// The cast is unchecked, so this may be called only for events whose data is a CQZInputEventData.
CPoint PointOf(CQZEvent* event)
{
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    return CPoint(record->x, record->y);
}

// Keeps the previous autosave: the whole file goes to a temporary file that then replaces the
// old copy, so a failed read or write leaves the old copy whole.
void KeepPreviousAutosave()
{
    FILE* source = fopen_fixed(kAutosave, "rb");
    // With no autosave yet there is nothing to keep.
    if (source == nullptr)
        return;
    // Read to its end: its length as measured is nothing to trust (a folder measures huge).
    std::vector<char> bytes;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, source)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells a complete file from a
    // cut-off one.
    const bool read = std::ferror(source) == 0;
    std::fclose(source);
    if (!read)
        return;
    CAtomicFile copy(kOldAutosave);
    if (copy.Write(bytes.data(), bytes.size()))
        copy.Commit();
}

} // namespace

int CQZPlayer::HandleInput(CQZInputEvent* event)
{
    // Only the next left release is dropped, and the flag clears with it. Other events pass while
    // it is set.
    if (_bSwallowNextRelease && event->GetType() == CQZEVT_MOUSELBUP) {
        _bSwallowNextRelease = false;
        return 0;
    }
    return Update(event);
}

// Runs once a month and saves when the countdown stands at 0. With an interval of 3, a save resets
// it to 3 and the decrement leaves 2; the next two months give 1 and 0, and the third saves again.
// Only the host saves, and never in a tutorial.
void CQZPlayer::Autosave()
{
    if (!CQZGame::IsHost() || CQZGame::IsTutorial())
        return;
    if (_nAutosaveCountdown == 0) {
        _bAutosaveNotice = true;
        // The copy must be made before the save is requested, as the new save uses the same file
        // name. The save itself is only flagged here.
        KeepPreviousAutosave();
        if (gpGame != nullptr) {
            gpGame->SetFileName(kAutosave);
            gpGame->_bSaveRequested = true;
        }
        _nAutosaveCountdown =
            AutosaveInterval(gpSettings != nullptr ? gpSettings->GetRecord().autosave : 0);
    }
    --_nAutosaveCountdown;
}

CQZReturnType CQZPlayer::Update(CQZEvent* event)
{
    const int type = event->GetType();
    const CQZReturnType answer = UpdateAll(event);
    // UpdateAll has done the player's share by now; its answer is discarded so that the event
    // travels on.
    if (ForEveryCountry(type))
        return kNotHandled;
    return answer;
}

CQZReturnType CQZPlayer::UpdateAll(CQZEvent* event)
{
    const int type = event->GetType();
    if (_pPauseHandler != nullptr) {
        if (const CQZReturnType answer = _pPauseHandler->Update(event); answer != 0)
            return answer;
    }
    // The chat sees the event but cannot stop it, as its answer is ignored.
    if (_pChatDisplay != nullptr)
        _pChatDisplay->Update(event);
    if (const CQZReturnType answer = CQZEndOfYearReport::Update(event); answer != 0)
        return answer;

    switch (type) {
    case CQZEVT_GAME_WINNER:
        if (_nState == kTechnologyState)
            CurrentWindow()->EndState();
        if (gpGame != nullptr) {
            gpGame->_nWinner = static_cast<CQZWinnerEventData*>(event->GetData())->winner;
            // The main tick closes the game and shows the end page.
            gpGame->_nGameOver = 1;
        }
        return kHandled;
    case CQZEVT_TIMER_TICK_LOOP:
        // At most one RemoveTop call per tick, so a log far over the limit shrinks over several
        // ticks.
        if (gpLogHistory != nullptr && gpLogHistory->GetSize() > kLogLimit)
            gpLogHistory->RemoveTop();
        break;
    case CQZEVT_GAME_END:
        CheckWinner();
        return kHandled;
    case kQuestionYes:
    case kQuestionNo:
        return QuestionHandler(static_cast<CQZQuestionEvent*>(event));
    default:
        break;
    }

    CheckWinner();

    CQZReturnType result = kNotHandled;
    // Pointer and key events go to the screen sprites, all others to CQZCountry::Update. A sprite
    // that claims an event also cancels a drag begun on the map.
    if (IsPointerOrKey(type)) {
        if (const CQZReturnType answer = _ScreenSprites.Update(event); answer != 0) {
            _bDragStarted = false;
            return answer;
        }
    } else {
        // Only kHandled stops here; any other answer is carried on in result, and a nonzero one
        // keeps the back-stack entries from being updated.
        result = CQZCountry::Update(event);
        if (result == kHandled)
            return result;
    }

    // An open confirmation takes every event that gets this far, so nothing below runs until it is
    // gone. It asks for its own removal with kRemoveMe and is deleted here, after its Update has
    // returned.
    if (_pConfirm != nullptr) {
        const CQZReturnType answer = _pConfirm->Update(event);
        if (answer == kRemoveMe) {
            delete _pConfirm;
            _pConfirm = nullptr;
        }
        return answer;
    }

    if (_pButtonDB != nullptr) {
        if (CQZInterfaceBaseBtn* zoomIn = _pButtonDB->GetButton(kZoomInButton)) {
            // Both zoom buttons are enabled first and disabled only at their limit, so they
            // recover once the level changes. Zooming out stops at level 3, or at 2 when the back
            // buffer is wider than 1024: at 1280 the limit is 2, at 1024 it is 3.
            zoomIn->Enable();
            if (CGameMapBase::nZoomLevel == 0)
                zoomIn->Disable();
        }
        if (CQZInterfaceBaseBtn* zoomOut = _pButtonDB->GetButton(kZoomOutButton)) {
            zoomOut->Enable();
            if (CGameMapBase::nZoomLevel == 3 ||
                (CGameMapBase::nZoomLevel == 2 && CVideo::GetBackBufferWidth() > 1024))
                zoomOut->Disable();
        }
    }

    // However often the fog was marked dirty since the last pass, it is rebuilt once, and the map
    // is redrawn from the new fog.
    if (_bFogDirty) {
        _bFogDirty = false;
        GenerateFogOfWar();
        CGameMap::InvalidateMap();
    }

    switch (type) {
    case CQZEVT_MOUSEMOVE: {
        const CPoint p = PointOf(event);
        // Moving over the side bar or a window gives up a drag that began on the map.
        if (IsOverSideBar(p) || (gpInterface != nullptr && gpInterface->IsWindowAt(p.x, p.y)))
            _bDragStarted = false;
        break;
    }
    case CQZEVT_MOUSELBDOWN: {
        const CPoint p = PointOf(event);
        // A drag may begin only on open map, and only in a map mode whose flag bit 0 is set, the
        // same bit GetSelectionAt needs to find units.
        if (!IsOverSideBar(p) && !(gpInterface != nullptr && gpInterface->IsWindowAt(p.x, p.y)) &&
            (CGameMapBase::MapMode.flags & 1) != 0) {
            _nDragX = p.x;
            _nDragY = p.y;
            _bDragStarted = true;
        }
        break;
    }
    case CQZEVT_TIMER_DAY: {
        _Problems.CalculateProblems(*this);
        float stockpile = 0;
        for (float amount : _vResources)
            stockpile += amount;
        // Income less expense of the last day: incomes of 5 and 3 against an expense of 6 give 2.
        // Without a ledger the balance is 0.
        float balance = 0;
        if (_pLedger != nullptr) {
            for (float income : _pLedger->_vLastDayIncome)
                balance += income;
            for (float expense : _pLedger->_vLastDayExpense)
                balance -= expense;
        }
        // The unchecked cast relies on slot 32 of _pWindows holding the country window.
        static_cast<CCountryWindow*>(_pWindows[kCountryWindowState])
            ->AddToGraphs(stockpile, balance);
        break;
    }
    case CQZEVT_TIMER_MONTH:
        Autosave();
        break;
    case CQZEVT_TIMER_YEAR:
        if (!CQZGame::IsTutorial())
            AddAnotherYear();
        break;
    case CQZEVT_TIMER_TICK_LOOP: {
        if (CurrentWindow()->IsPrevNext())
            CurrentWindow()->UpdatePrevNext(event);
        CurrentWindow()->Update(event);
        for (CStateSelection* entry : _BackStack)
            entry->Update(event);
        SetHelpText();
        SetCursor();
        const int interval =
            AutosaveInterval(gpSettings != nullptr ? gpSettings->GetRecord().autosave : 0);
        // Brings the countdown back into range after the setting changes: 12 left with a new
        // interval of 3 becomes 3. It also catches the -1 that Autosave leaves when the interval
        // is 0.
        if (_nAutosaveCountdown > interval || _nAutosaveCountdown < 0)
            _nAutosaveCountdown = interval;
        break;
    }
    case CQZEVT_TICK_ANIMATIONS: {
        CSprite* animated[] = {_pSmallFlag,        _pCounterMarker,    _pSelectMarkers[1],
                               _pSelectMarkers[2], _pSelectMarkers[0], _pSelectionMarker};
        // Sprites that do not exist are skipped. The early return keeps animation ticks from
        // reaching the back stack and from updating the window a second time below.
        for (CSprite* sprite : animated)
            if (sprite != nullptr)
                sprite->Update(event);
        if (CurrentWindow()->IsPrevNext())
            CurrentWindow()->UpdatePrevNext(event);
        CurrentWindow()->Update(event);
        return kNotHandled;
    }
    case CQZEVT_GAME_STARTED: {
        InitSmallFlag();
        // Skipped when already initialised, so the start does not add another year to existing
        // records.
        if (!_bInitialised) {
            InitEYR();
            AddAnotherYear();
        }
        SetCapital();
        // The view is moved only if no other state is open. The stack is cleared first, so the
        // country window starts without history and sits directly under the header.
        if (_nState == 0) {
            CProvince* capital = GetCapitalProvince();
            if (capital != nullptr) {
                const CPoint centre = CGameMap::GetCenterPoint(capital->GetNumber());
                CGameMapBase::SetFocus(centre.x, centre.y);
                CGameMap::Select(capital->GetNumber());
            } else {
                CGameMapBase::SetFocus(0, 0);
            }
            ClearStack();
            SwitchState(kCountryWindowState, true);
        }
        break;
    }
    default:
        break;
    }

    // The history entries come before the window. If one was pressed, the state has already
    // changed, and the new window must not receive the same click.
    if (UpdateBackStack(event, result))
        return kHandled;

    if (result != kHandled) {
        if (CurrentWindow()->IsPrevNext())
            CurrentWindow()->UpdatePrevNext(event);
        result = CurrentWindow()->Update(event);
    }

    bool switched = false;
    result = UpdateDeBuffIcons(event, result, switched);
    // A switch made by the icons ends the handling, so the click does not act on the map as well.
    if (switched)
        return result;

    // From here on the event acts on the map itself, and only if nothing above claimed it.
    if (result == 0) {
        switch (type) {
        case CQZEVT_MOUSELBDOUBLECLICK:
            if (CQZEndOfYearReport::_isShown) {
                OnDoubleClick(PointOf(event));
                // A double click is followed by one more button release; HandleInput drops it so
                // that it does not count as a separate click.
                _bSwallowNextRelease = true;
            } else if (IsOverSideBar(PointOf(event))) {
                return kHandled;
            }
            break;
        case CQZEVT_KEYUP:
            if (const CQZReturnType answer = HandleKeyPress(event); answer != 0)
                return answer;
            break;
        case kProvinceDotsOff:
            if (CShowDots* dots = GetShowDots())
                dots->SetMode(kShowDotsBattles);
            break;
        case CQZEVT_MOUSERBUP: {
            CPoint p = PointOf(event);
            BuildRCDM(p);
            // A right release that gets this far is always claimed, whatever BuildRCDM makes of
            // the point.
            return kHandled;
        }
        case CQZEVT_MOUSELBUP:
            result = LeftRelease(event, result);
            break;
        default:
            break;
        }
    }

    // Cleared only after LeftRelease has run, so that it can still tell a drag from a click. It is
    // cleared even when another layer claimed the release.
    if (type == CQZEVT_MOUSELBUP)
        _bDragStarted = false;
    return result;
}
