#include "engine/game.h"

#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event.h"
#include "net/network_seam.h"

CQZGame* gpGame = nullptr;
CQZObjectList* gpGameQ = nullptr;
bool CQZGame::_inGame = false;

namespace {

const CResetRegistration kResetGame(ResetStage::kObjects, "game", [] {
    delete gpGameQ;
    gpGameQ = nullptr;
    delete gpGame;
    gpGame = nullptr;
    CQZGame::_inGame = false;
});

} // namespace

CDate* CQZGame::GetCurrentDate()
{
    return gpTimer != nullptr ? &gpTimer->_Date : nullptr;
}

CDate* CQZGame::GetStartDate()
{
    return &gGlobal._StartDate;
}

CQZReturnType CQZGame::Update(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_GAME_END)
        _isEnded = true;
    else if (event->GetType() == CQZEVT_GAME_STARTED)
        _isStarted = true;
    return kNotHandled;
}

bool CQZGame::InGame()
{
    return _inGame;
}

bool CQZGame::IsHost()
{
    return CNetwork::IsHost();
}

bool CQZGame::IsMultiPlayer()
{
    return CNetwork::IsMultiPlayer();
}
