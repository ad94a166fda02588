/*
 * Offers an event to the player's unit shortcuts first, then to the plain window's own update.
 */
#include "infowin/information_window_seam.h"

#include "mapscreen/player.h"

CQZReturnType CUnitOrdersWindow::Update(CQZEvent* event)
{
    if (_pPlayer != nullptr)
        if (const CQZReturnType answer = _pPlayer->HandleUnitShortcuts(event); answer != 0)
            return answer;
    return CInformationWindow::Update(event);
}
