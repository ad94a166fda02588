#pragma once

#include "infowin/battle_windows.h"
#include "infowin/convoy_window.h"
#include "infowin/information_window.h"
#include "infowin/province_windows.h"
#include "infowin/send_force_window.h"
#include "infowin/state_windows.h"

#include <vector>

// Stand-ins for the side panel's windows that are not built yet: each name below is the plain
// window until its own lands.

// The unit, multi-unit, reorganisation and battle windows: what they share of the map, a right
// click that orders the selected units.
class CUnitOrdersWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;
    CQZReturnType Update(CQZEvent* event) override;
};

// The world-market window: only the good chosen from outside (the report's goods rows), kept
// for the window that will show it.
class CWorldMarketWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;
    void SelectResource(int good);

    int _nSelectedResource = 0;
};

using CMultiUnitWindow = CUnitOrdersWindow;
using CReorgWindow = CUnitOrdersWindow;
using CLeaderWindow = CInformationWindow;
using CFactoryListWindow = CInformationWindow;
using CFactoryInfoWindow = CInformationWindow;
using CNewFactoryWindow = CInformationWindow;
using CStockpileWindow = CInformationWindow;
using CProductionWindow = CInformationWindow;
using CDivisionWindow = CInformationWindow;
