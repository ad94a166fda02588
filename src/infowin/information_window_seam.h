#pragma once

#include "infowin/information_window.h"

#include <vector>

// Stand-ins for the side panel's windows that are not built yet: each name below is the plain
// window until its own lands.

// The country window: the daily points of its two graphs.
class CCountryWindow : public CInformationWindow {
public:
    using CInformationWindow::CInformationWindow;
    void AddToGraphs(float a, float b);

    std::vector<float> _Graph1;
    std::vector<float> _Graph2;
};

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

using CSeaWindow = CInformationWindow;
using CLandBattleWindow = CUnitOrdersWindow;
using CNavalBattleWindow = CUnitOrdersWindow;
using CHProvinceWindow = CInformationWindow;
using CNeutralProvinceWindow = CInformationWindow;
using CEnemyProvinceWindow = CInformationWindow;
using CUnitWindow = CUnitOrdersWindow;
using CMultiUnitWindow = CUnitOrdersWindow;
using CReorgWindow = CUnitOrdersWindow;
using CLeaderWindow = CInformationWindow;
using CStateListWindow = CInformationWindow;
using CStateInfoWindow = CInformationWindow;
using CFactoryListWindow = CInformationWindow;
using CFactoryInfoWindow = CInformationWindow;
using CNewFactoryWindow = CInformationWindow;
using CStockpileWindow = CInformationWindow;
using CConvoyWindow = CInformationWindow;
using CProductionWindow = CInformationWindow;
using CSendForceWindow = CInformationWindow;
using CMilitaryWindow = CInformationWindow;
using CRecruitOverviewWindow = CInformationWindow;
using CReservesWindow = CInformationWindow;
using CLandDevelopmentWindow = CInformationWindow;
using CNavyDevelopmentWindow = CInformationWindow;
using CDeploymentWindow = CInformationWindow;
using CBudgetWindow = CInformationWindow;
using CPoliticWindow = CInformationWindow;
using CDivisionWindow = CInformationWindow;
using CRankingsWindow = CInformationWindow;
using CAllianceWindow = CInformationWindow;
using CColonyStopWindow = CInformationWindow;
using CNegotiationsWindow = CInformationWindow;
using CPeaceWindow = CInformationWindow;
using CPartiesWindow = CInformationWindow;
using CPoliticalReformsWindow = CInformationWindow;
using CSocialReformsWindow = CInformationWindow;
using CVassalWindow = CInformationWindow;
