/*
 * Switches the player to state 38 again on each month timer or window refresh event, and passes
 * every event, these included, on to the base window.
 */
#include "infowin/rankings_window.h"

#include "events/event.h"
#include "infowin/nation_window_text.h"
#include "mapscreen/player.h"

namespace {

constexpr int kRankingsState = 38;

} // namespace

void CRankingsWindow::InitState()
{
    _pPlayer->SetHeader(nation_text::Text("RankingsOVERVIEW"));
}

CQZReturnType CRankingsWindow::Update(CQZEvent* event)
{
    if (event != nullptr &&
        (event->GetType() == CQZEVT_TIMER_MONTH || event->GetType() == CQZEVT_REFRESHWINDOWS))
        _pPlayer->SwitchState(kRankingsState, true);
    return CInformationWindow::Update(event);
}
