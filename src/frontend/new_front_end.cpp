/*
 * Keeps one front-end page open and turns its answers into page switches. Events reach gFrontEnd
 * through the registered FrontEndUpdate; while the page answers anything but kRemoveMe, that
 * answer is passed on. On kRemoveMe an accepted page leads forwards, pushing its own id on the
 * stack, or starts the game; any other page leads back to the id on top of the stack. Whatever is
 * needed from a page must be read before ClosePage deletes it.
 */
#include "frontend/new_front_end.h"

#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "events/event_holders.h"
#include "frontend/front_end_client.h"
#include "frontend/front_end_connection.h"
#include "frontend/front_end_credits.h"
#include "frontend/front_end_end_game.h"
#include "frontend/front_end_host.h"
#include "frontend/front_end_lanthor.h"
#include "frontend/front_end_main.h"
#include "frontend/front_end_single_player.h"
#include "platform/shell/simple_sound.h"
#include "platform/win32/win_time.h"
#include "script/new_text.h"
#include "ui/message_box.h"

#include <exception>

CNewFrontEnd gFrontEnd;

namespace {

// Defined after gFrontEnd, so within this file the object is constructed before either
// registration.
const CResetRegistration kResetFrontEnd(ResetStage::kObjects, "front end",
                                        [] { gFrontEnd.Reset(); });
const CHolderRegistration kFrontEndHolder("front end",
                                          [] { gEventHolders.frontEnd = FrontEndUpdate; });

constexpr const char* kFrontEndPicture = "GFX\\interface\\frontend\\bg_frontend.bmp";

// Valid ids are 0 to 13 without 10; kStartGame, 14, is not a page and fails here, so Update must
// test for it first.
bool IsPageId(int id)
{
    return id >= 0 && id <= CNewFrontEnd::kLastPage && id != CNewFrontEnd::kNoPage;
}

void SaveSettings()
{
    if (gpSettings != nullptr)
        gpSettings->SaveSettings();
}

} // namespace

CQZReturnType FrontEndUpdate(CQZEvent* event)
{
    return gFrontEnd.Update(event);
}

CNewFrontEnd::CNewFrontEnd() = default;

CNewFrontEnd::~CNewFrontEnd()
{
    delete _pCurrentPage;
}

// Old stack entries may stay in the array, since only those below _nStackCount are read.
void CNewFrontEnd::Reset()
{
    delete _pCurrentPage;
    _pCurrentPage = nullptr;
    _bActive = false;
    _nStackCount = 0;
    _szScenario[0] = '\0';
    _nSeed = kFirstSeed;
}

int CNewFrontEnd::GetPageId() const
{
    return _pCurrentPage != nullptr ? _pCurrentPage->GetThis() : -1;
}

int32_t CNewFrontEnd::SeedFromTime(const Windows::SYSTEMTIME& time)
{
    // Unsigned, so that overflow wraps modulo 2^32 instead of being undefined as it would be for a
    // signed product.
    uint32_t product = 1;
    for (const Windows::WORD field : {time.wYear, time.wMonth, time.wDayOfWeek, time.wDay,
                                      time.wHour, time.wMinute, time.wSecond, time.wMilliseconds})
        product *= field;
    return static_cast<int32_t>(product);
}

void CNewFrontEnd::ReplaceSeed()
{
    Windows::SYSTEMTIME now = {};
    Windows::GetSystemTime(&now);
    _nSeed = SeedFromTime(now);
}

void CNewFrontEnd::Activate(int id)
{
    TickleQTSoundtrack();
    Open(id);
    TickleQTSoundtrack();
}

void CNewFrontEnd::Open(int id)
{
    if (!IsPageId(id))
        return;
    // The main menu is the root, so nothing may remain to go back to from it.
    if (id == kMainMenu)
        _nStackCount = 0;
    // Drawn before the page is built, so the new seed is already in place when the constructors of
    // pages 2 and 7 run.
    if (id == 2 || id == 7)
        ReplaceSeed();
    CFrontEndPageBase* page = nullptr;
    switch (id) {
    case 0:
        page = new CFrontEndMain;
        break;
    case 1:
        page = new CFrontEndTutorial("GFX\\interface\\frontend\\bg_tutorial.bmp");
        break;
    case 2:
        page = new CFrontEndSinglePlayer(kFrontEndPicture);
        break;
    case 3:
        page = new CFrontEndConnection;
        break;
    case 4:
        page = new CFrontEndIpx;
        break;
    case 5:
        page = new CFrontEndTcpIp;
        break;
    case 6:
        page = new CFrontEndClient(kFrontEndPicture);
        break;
    case 7:
        page = new CFrontEndHost(kFrontEndPicture);
        break;
    case 8:
        page = new CFrontEndWinner("GFX\\interface\\frontend\\endgame.bmp");
        break;
    case 9:
        page = new CFrontEndLoser("GFX\\interface\\frontend\\endgame.bmp");
        break;
    case 11:
        page = new CFrontEndMovie(nullptr);
        break;
    case 12:
        page = new CFrontCredits;
        break;
    case 13:
        // The constructor can throw. The assignment then never happens, so page is still null and
        // the main menu takes its place, with the stack emptied as for any other opening of that
        // menu.
        try {
            page = new CFrontEndLanthor;
        } catch (const std::exception&) {
            new CMessageBox(TextStrings.GetString("JW_NO_NAME_SERVER"),
                            TextStrings.GetString("JW_NAME"), 666);
            _nStackCount = 0;
            page = new CFrontEndMain;
        }
        break;
    default:
        return;
    }
    // A game's end opens its page over whatever page is still open.
    delete _pCurrentPage;
    // The new page was fully built before the old one went, so both exist for a moment.
    _pCurrentPage = page;
    _bActive = true;
}

void CNewFrontEnd::ClosePage()
{
    _bActive = false;
    delete _pCurrentPage;
    _pCurrentPage = nullptr;
}

CQZReturnType CNewFrontEnd::Update(CQZEvent* event)
{
    if (_pCurrentPage == nullptr)
        return kNotHandled;
    const CQZReturnType answer = _pCurrentPage->Update(event);
    if (answer != kRemoveMe)
        return answer;
    CFrontEndPageBase* page = _pCurrentPage;
    // Page 3 holds the player's name; it is saved whether the page was accepted or left backwards,
    // and before the page is deleted.
    if (page->GetThis() == 3 && gpSettings != nullptr) {
        if (auto* connection = dynamic_cast<CFrontEndConnection*>(page)) {
            gpSettings->SetPlayerName(connection->GetPlayerName());
            gpSettings->SaveSettings();
        }
    }
    if (page->_bAccepted) {
        const int next = page->GetNext();
        if (next == kStartGame) {
            // The scenario text comes from the page, so it is copied before ClosePage. With no
            // page open and the active flag clear, the chosen scenario and seed stay behind in
            // this object.
            CopyText(_szScenario, page->GetScenario());
            _nStackCount = 0;
            ClosePage();
            SaveSettings();
            return kHandled;
        }
        const int self = page->GetThis();
        ClosePage();
        // A full stack or a page that names no page leaves nothing to open: the main menu.
        if (!IsPageId(next) || _nStackCount >= kStackSize) {
            Activate(kMainMenu);
            return kHandled;
        }
        // Going from 0 to 3 and on to 5 leaves 0, 3 on the stack; leaving 5 backwards then pops 3
        // and keeps 0. The check above holds the count to at most 10.
        _nStack[_nStackCount++] = self;
        Activate(next);
        return kHandled;
    }
    // The page was not accepted: go back one step, or to the main menu when the stack is empty.
    ClosePage();
    int previous = kMainMenu;
    if (_nStackCount > 0)
        previous = _nStack[--_nStackCount];
    if (!IsPageId(previous))
        previous = kMainMenu;
    Activate(previous);
    SaveSettings();
    return kHandled;
}

int CNewFrontEnd::Draw(CQZDrawType type)
{
    if (_pCurrentPage != nullptr)
        _pCurrentPage->Draw(type);
    return 0;
}

int CNewFrontEnd::Deactivate()
{
    ClosePage();
    return 0;
}

// Unlike Open, this overwrites _pCurrentPage without deleting it, because the new page is handed
// the lobby page and that one has to stay alive. The stack is not touched, and ids other than 6
// and 7 change nothing.
void CNewFrontEnd::ActivateFromLanthor(int id, CFrontEndLanthor* lobby)
{
    if (id == 6) {
        _pCurrentPage = new CFrontEndClient(kFrontEndPicture, lobby);
    } else if (id == 7) {
        // Only the host lobby draws a new seed, as page 7 does in Open.
        ReplaceSeed();
        _pCurrentPage = new CFrontEndHost(kFrontEndPicture, lobby);
    } else {
        return;
    }
    _bActive = true;
}
