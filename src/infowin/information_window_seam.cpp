#include "infowin/information_window_seam.h"

#include "mapscreen/player.h"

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
