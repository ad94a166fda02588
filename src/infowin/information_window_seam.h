#pragma once

#include "infowin/information_window.h"
#include "infowin/production_window.h"
#include "infowin/province_windows.h"
#include "infowin/state_windows.h"
#include "infowin/stockpile_window.h"
#include "infowin/world_market_window.h"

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

using CLandBattleWindow = CUnitOrdersWindow;
using CNavalBattleWindow = CUnitOrdersWindow;
using CConvoyWindow = CInformationWindow;
using CSendForceWindow = CInformationWindow;
