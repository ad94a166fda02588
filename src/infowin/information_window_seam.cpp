#include "infowin/information_window_seam.h"

#include "engine/seam_recorder.h"
#include "mapscreen/player.h"

#include <string>

CQZReturnType CUnitOrdersWindow::Update(CQZEvent* event)
{
    if (_pPlayer != nullptr)
        if (const CQZReturnType answer = _pPlayer->HandleUnitShortcuts(event); answer != 0)
            return answer;
    return CInformationWindow::Update(event);
}

void CWorldMarketWindow::SelectResource(int good)
{
    _nSelectedResource = good;
    SeamNote("world market window: select good " + std::to_string(good));
}
