#pragma once

#include "infowin/information_window.h"
#include "infowin/province_windows.h"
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

using CLandBattleWindow = CUnitOrdersWindow;
using CNavalBattleWindow = CUnitOrdersWindow;
using CFactoryListWindow = CInformationWindow;
using CFactoryInfoWindow = CInformationWindow;
using CNewFactoryWindow = CInformationWindow;
using CStockpileWindow = CInformationWindow;
using CConvoyWindow = CInformationWindow;
using CProductionWindow = CInformationWindow;
using CSendForceWindow = CInformationWindow;
