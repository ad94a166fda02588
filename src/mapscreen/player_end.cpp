/*
 * Settles when the game is over and shows this player the closing page. CheckWinner posts either a
 * local event for a player who quits or, on the host, one global victory event. AreYouTheWinner
 * turns the client's end reason into a text, puts it on the loser page, draws that page and then
 * removes the interface's windows.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "events/victory_event.h"
#include "frontend/front_end_end_game.h"
#include "frontend/new_front_end.h"
#include "mapscreen/player.h"
#include "net/client.h"
#include "script/new_text.h"
#include "ui/interface.h"
#include "ui/video.h"

#include <string>
#include <vector>

namespace {

constexpr int kLoserPage = 9;

} // namespace

void CQZPlayer::CheckWinner()
{
    if (gpGame == nullptr || !gpGame->_isStarted)
        return;
    // Quitting is handled before the host test, so it works on a client too, and the event stays
    // on this machine.
    if (gpGame->_bQuitting) {
        PostLocalEvent(new CQZWinnerEvent(GetNumber()));
        return;
    }
    if (!CQZGame::IsHost() || _bVictoryAnnounced || CQZGame::IsTutorial())
        return;
    const int left = gpGameQ != nullptr ? gpGameQ->GetSize() : 0;
    CQZCountryID winner = 0;
    // The ranks are recalculated right before they are read, so the winner comes from current
    // standings. The same is done when the end date is reached.
    if (left == 1) {
        gGlobal.CalcRanks();
        winner = gGlobal._Ranks[kRankOverall][0].country;
    }
    const CDate* today = CQZGame::GetCurrentDate();
    const CDate* end = CQZGame::GetEndDate();
    if (today != nullptr && end != nullptr && *today >= *end) {
        gGlobal.CalcRanks();
        winner = gGlobal._Ranks[kRankOverall][0].country;
    } else if (left != 1) {
        return;
    }
    PostGlobalEvent(new CQZVictoryEvent(CQZEVT_GAME_DECIDED, BASIC_CLIENT, winner, TARQVictory(0)));
    // Keeps later calls from posting the victory a second time.
    _bVictoryAnnounced = true;
}

void CQZPlayer::AreYouTheWinner()
{
    // Null until the first call; an end reason without a text of its own keeps the last one,
    // and the first call has none to keep.
    static std::string text;
    static bool chosen = false;
    const int reason = gpClient != nullptr ? gpClient->_nEndReason : 0;
    if (reason == 1)
        text = TextStrings.GetString("GAME_END_ELIMINATED");
    else if (reason == 0 || !chosen)
        text = TextStrings.GetString("GAME_END_QUIT");
    chosen = true;
    gFrontEnd.Activate(kLoserPage);
    if (auto* loser = dynamic_cast<CFrontEndLoser*>(gFrontEnd.GetPage())) {
        loser->SetText(text.c_str());
        loser->Init(GetNumber());
    }
    if (CFrontEndPageBase* page = gFrontEnd.GetPage())
        page->Draw(0);
    CVideo::Update();
    CVideo::Update();
    if (gpInterface == nullptr)
        return;
    // The windows are copied out and the list emptied before the first delete, so the interface's
    // list holds no pointer to a destroyed window while destructors run.
    std::vector<CDrawable*> windows;
    for (CDrawable* window : gpInterface->_Windows)
        windows.push_back(window);
    gpInterface->_Windows.RemoveAll();
    for (CDrawable* window : windows)
        delete window;
}
