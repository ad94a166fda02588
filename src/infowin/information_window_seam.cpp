#include "infowin/information_window_seam.h"

#include "engine/seam_recorder.h"
#include "mapscreen/player.h"

#include <string>

void CCountryWindow::AddToGraphs(float a, float b)
{
    _Graph1.push_back(a);
    _Graph2.push_back(b);
}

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
