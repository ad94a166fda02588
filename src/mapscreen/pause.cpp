/*
 * Runs the local pause as phases driven by the events passed to Update. Outside a session a pause
 * event stops the clock at once; in a session a waiting countdown runs first, then the clock stops
 * and a second countdown of 30 seconds begins. While a pause is on, Update hands events to
 * UpdatePause, which answers a further pause event by posting an unpause, or swallows it, and uses
 * other events to check the countdowns. _bWaiting and _pCountdown together tell the phases apart,
 * and Draw reads them with _szText to choose what to print.
 */
#include "mapscreen/pause.h"

#include "country/country.h"
#include "engine/text_copy.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "mapscreen/player.h"
#include "mapscreen/player_info.h"
#include "net/network.h"
#include "report/end_of_year_report.h"
#include "script/new_text.h"
#include "ui/button_db.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/video.h"
#include "ui/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kCountdownSeconds = 30;
constexpr char kFont[] = "gfx\\fonts\\proformaB12.bmp";
constexpr int kPanelWidth = 244;

// The player number a pause event carries; 0 for an event without one.
int PlayerOf(CQZEvent* event)
{
    auto* pause = dynamic_cast<CQZPauseEvent*>(event);
    return pause != nullptr ? pause->GetRecord()->player : 0;
}

int BackBufferWidth()
{
    return CVideo::GetBackBufferWidth();
}

// The text of a key with its one "%d" filled; a text from the table is never a format.
std::string Filled(const char* key, int value)
{
    // Plain substitution of the first "%d" only, so other percent signs print as they stand. The
    // value 30 turns "%d left" into "30 left"; a negative value, the default of SetText, leaves
    // the text untouched.
    std::string text = TextStrings.GetString(key);
    if (value >= 0) {
        const size_t at = text.find("%d");
        if (at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    }
    return text;
}

// Centred with a drop shadow into the back buffer, in the font's own colours.
void PrintCentredShadowed(const char* file, const std::string& text, int x, int y)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    if (font != nullptr && CVideo::pBackBuffer != nullptr)
        font->PrintDropCenter(text.c_str(), x, y, CVideo::pBackBuffer, 0xFFFF);
}

} // namespace

// _bPaused refers to a flag in gClockHolds that outlives the handler, so a value left by an
// earlier handler has to be cleared here.
CQZPauseHandler::CQZPauseHandler(CQZPlayer* owner) : _pOwner(owner)
{
    _bPaused = false;
}

void CQZPauseHandler::SetPauseButton(bool enable, const char* text, const char* shortcut)
{
    CQZInterfaceBaseBtn* button = _pOwner != nullptr && _pOwner->_pButtonDB != nullptr
                                      ? _pOwner->_pButtonDB->GetButton(kPauseButton)
                                      : nullptr;
    if (button == nullptr)
        return;
    // A false enable does not disable the button: its state stays as it was and only the texts
    // change.
    if (enable)
        button->Enable();
    button->SetTexts(text, shortcut);
}

bool CQZPauseHandler::WindowPause() const
{
    return _pOwner != nullptr && _pOwner->_bWindowPause;
}

// Left set, the shared flag would keep holding the clock after the handler is gone.
CQZPauseHandler::~CQZPauseHandler()
{
    _bPaused = false;
}

void CQZPauseHandler::SetText(const char* key, int seconds)
{
    const std::string text = Filled(key, seconds);
    CopyText(_szText, text.c_str());
}

CQZReturnType CQZPauseHandler::Update(CQZEvent* event)
{
    const CQZEvtType type = event->GetType();
    if (type == CQZEVT_UNPAUSE) {
        // A second unpause finds nothing to undo, but is still reported as handled.
        if (_bPaused) {
            // Cleared before RestartTimer, which leaves the clock stopped while this hold is set.
            _bPaused = false;
            // A window that holds the clock afterwards shows no pause text.
            _szText[0] = '\0';
            _bCountdownOver = false;
            _bWaiting = true;
            if (gpTimer != nullptr)
                gpTimer->RestartTimer();
            // The interface has to let go of the window before the reset below destroys it.
            if (_pWindow != nullptr && gpInterface != nullptr)
                gpInterface->RemoveWindow(_pWindow.get());
            _pWindow.reset();
            _pCountdown.reset();
        }
        return kHandled;
    }
    if (_bPaused)
        return UpdatePause(event);
    if (type == CQZEVT_PAUSEADD) {
        // The event names the player who regains the right; for another player's number it stays
        // unhandled.
        if (PlayerOf(event) != CNetwork::GetLocalPlayer())
            return kNotHandled;
        _bPauseRight = true;
        SetPauseButton(true, "Pause Available", "Shortcut Pause/Break");
        return kHandled;
    }
    if (type == CQZEVT_PAUSE) {
        _nPauser = PlayerOf(event);
        if (CNetwork::IsConnected()) {
            SetPauseButton(false, TextStrings.GetString("NOPAUSE"), "Shortcut Pause/Break");
            // _bPaused is set here, but the clock's _bRunning stays untouched until UpdatePause
            // finds this countdown expired.
            _pCountdown = std::make_unique<CPlayerInfoTimer>(0, nullptr);
            _bCountdownOver = false;
            _bPaused = true;
            _bWaiting = true;
            _pWindow.reset();
        } else {
            SetText("PAUSE");
            _bWaiting = false;
            _bPaused = true;
            // With no countdown, UpdatePause lets the next pause event lift the pause whoever sent
            // it.
            _pCountdown.reset();
            if (gpTimer != nullptr)
                gpTimer->_bRunning = false;
        }
        return kHandled;
    }
    return kNotHandled;
}

// Events other than a pause come back as kNotHandled even when they moved a countdown on, so the
// caller can still offer them elsewhere. The countdowns are looked at only when an event arrives.
CQZReturnType CQZPauseHandler::UpdatePause(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_PAUSE) {
        // A null countdown means a pause outside a session, or one whose 30 seconds are over.
        // Until then, waiting time included, requests from players other than _nPauser are
        // swallowed as handled.
        if (PlayerOf(event) == _nPauser || _pCountdown == nullptr)
            PostGlobalEvent(new CQZGenericEvent(CQZEVT_UNPAUSE, ALLID));
        return kHandled;
    }
    if (_bWaiting && _pCountdown != nullptr && _pCountdown->IsExpired()) {
        _pCountdown.reset();
        _bWaiting = false;
        if (gpTimer != nullptr)
            gpTimer->_bRunning = false;
        // Compared by country, not by player number: only where the pauser's country is played
        // locally is the right withdrawn and its return booked.
        if (CNetwork::GetPlayerCountry(_nPauser) == GetLocalPlayerCountry()) {
            _bCountdownOver = true;
            _bPauseRight = false;
            // Five game years after the event that ended the waiting; an undated event
            // counts from today.
            CDate from = event->GetDueDate();
            if (from.GetDayNumber() <= 0 && gpTimer != nullptr)
                from = gpTimer->_Date;
            // If the event was due in 1840, the right returns on the same date in 1845.
            ScheduleLocalEvent(new CQZPauseEvent(CQZEVT_PAUSEADD, CNetwork::GetLocalPlayer()),
                               from + CDate(0, 0, 5));
            SetText("PAUSE");
        }
        _pCountdown = std::make_unique<CPlayerInfoTimer>(kCountdownSeconds, nullptr);
        // With a back buffer 800 pixels wide, x is (800 - 244) / 2 + 94 = 372.
        CPoint at((BackBufferWidth() - kPanelWidth) / 2 + 94, 32);
        _pWindow = std::make_unique<CWindow>(&at, CPoint(300, 0), 16);
        return kNotHandled;
    }
    if (!_bWaiting && _pCountdown != nullptr) {
        if (_pCountdown->IsExpired()) {
            _szText[0] = '\0';
            // The pause itself goes on; dropping the countdown is what opens it to a pause event
            // from any player.
            _pCountdown.reset();
            _bCountdownOver = true;
            _pWindow.reset();
            SetText("PAUSE");
        } else {
            // Rewritten with each event that gets here, so the printed number follows the time
            // left.
            SetText("PAUSEREMOVAL", _pCountdown->GetSecondsLeft());
        }
    }
    return kNotHandled;
}

int CQZPauseHandler::Draw(CQZDrawType)
{
    // The report counts as a pause only outside multiplayer, though it moves the text to the top
    // of the screen in both cases.
    const bool report = CQZEndOfYearReport::_isShown && !CNetwork::IsMultiPlayer();
    if (!_bPaused && !WindowPause() && !report)
        return 0;
    const int width = BackBufferWidth();
    if (_bWaiting && _pCountdown != nullptr) {
        const std::string text = Filled("PAUSETIMEOUT", _pCountdown->GetSecondsLeft());
        if (CQZEndOfYearReport::_isShown)
            PrintCentredShadowed(kFont, text, width / 2, 2);
        else
            PrintCentredShadowed(kFont, text, width / 2 + kPanelWidth, 58);
        return 0;
    }
    if (report) {
        SetText("PAUSE");
        _nPauser = 0;
        _bReportText = true;
    } else if (_bReportText) {
        // The report lent its text: once it is gone, a window that holds the clock is no pause.
        _bReportText = false;
        // During a real pause the text belongs to the player's pause and stays.
        if (!_bPaused)
            _szText[0] = '\0';
    }
    if (_szText[0] == '\0')
        return 0;
    if (CQZEndOfYearReport::_isShown)
        PrintCentredShadowed(kFont, _szText, width / 2, 2);
    else
        PrintCentredShadowed(kFont, _szText, (width - kPanelWidth) / 2 + kPanelWidth, 58);
    if (CNetwork::IsMultiPlayer()) {
        const int32_t number = CNetwork::GetPlayerCountry(_nPauser);
        // A number outside the table, or an empty slot, leaves the pause text without a name
        // beneath it.
        const CQZCountry* country =
            number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
        if (country != nullptr && country->GetName()[0] != '\0')
            PrintCentredShadowed(kFont, country->GetName(), (width - kPanelWidth) / 2 + kPanelWidth,
                                 72);
    }
    return 0;
}
