#pragma once

#include "engine/object_id.h"
#include "engine/return_type.h"
#include "infowin/button_handler.h"

#include <string>
#include <vector>

class CQZEvent;
class CQZPlayer;
using CQZDrawType = int32_t;

// Stand-in for the side panel's information windows until they land: one recording window that
// every window class name stands for. Each window notes what the player asks of it in `_Calls`
// ("init", "end", "update <type>", "prevnext <type>", "draw <type>", "drawprevnext <y>",
// "move <x> <y>"); tests set its answers.
class CInformationWindow : public CButtonHandler {
public:
    explicit CInformationWindow(CQZPlayer* player);
    ~CInformationWindow() override = default;

    virtual CQZReturnType Update(CQZEvent* event);
    virtual int Draw(CQZDrawType type);
    virtual void MoveTo(int x, int y);
    // Keeps the player's used identity of this moment in `_InitID`.
    virtual void InitState();
    virtual void EndState();
    virtual CQZID GetUsedID() { return _UsedID; }
    virtual bool IsPrevNext() { return _bPrevNext; }
    virtual CQZReturnType UpdatePrevNext(CQZEvent* event);
    virtual void DrawPrevNext(CQZDrawType type, int y);

    // The country window's two graphs: a point each.
    void AddToGraphs(float a, float b);

    // The ordinal text of a rank ("%d" and the text of its suffix key) into `out`, which holds
    // at least 64 characters.
    static void GetRankName(int rank, char* out);

    CQZPlayer* _pPlayer;
    // The order of construction among all windows made so far, from 0.
    int _nSerial;
    int _nX = 0;
    int _nY = 0;
    std::vector<std::string> _Calls;
    std::vector<float> _Graph1;
    std::vector<float> _Graph2;
    CQZID _UsedID = NOID;
    CQZID _InitID = NOID;
    bool _bPrevNext = false;
    // What Update answers.
    CQZReturnType _nAnswer = 0;
    // Only events of this type get `_nAnswer`; -1 any.
    int _nAnswerType = -1;

    static int _nMade;
};

using CSeaWindow = CInformationWindow;
using CDiplomacyWindow = CInformationWindow;
using CLandBattleWindow = CInformationWindow;
using CNavalBattleWindow = CInformationWindow;
using CHProvinceWindow = CInformationWindow;
using CNeutralProvinceWindow = CInformationWindow;
using CEnemyProvinceWindow = CInformationWindow;
using CUnitWindow = CInformationWindow;
using CMultiUnitWindow = CInformationWindow;
using CReorgWindow = CInformationWindow;
using CLeaderWindow = CInformationWindow;
using CStateListWindow = CInformationWindow;
using CStateInfoWindow = CInformationWindow;
using CFactoryListWindow = CInformationWindow;
using CPopulationWindow = CInformationWindow;
using CFactoryInfoWindow = CInformationWindow;
using CNewFactoryWindow = CInformationWindow;
using CWorldMarketWindow = CInformationWindow;
using CStockpileWindow = CInformationWindow;
using CConvoyWindow = CInformationWindow;
using CProductionWindow = CInformationWindow;
using CSendForceWindow = CInformationWindow;
using CTechnologyWindow = CInformationWindow;
using CTechAreaWindow = CInformationWindow;
using CTechInfoWindow = CInformationWindow;
using CMilitaryWindow = CInformationWindow;
using CRecruitOverviewWindow = CInformationWindow;
using CReservesWindow = CInformationWindow;
using CLandDevelopmentWindow = CInformationWindow;
using CNavyDevelopmentWindow = CInformationWindow;
using CDeploymentWindow = CInformationWindow;
using CCountryWindow = CInformationWindow;
using CBudgetWindow = CInformationWindow;
using CPoliticWindow = CInformationWindow;
using CPopulationOverviewWindow = CInformationWindow;
using CDivisionWindow = CInformationWindow;
using CShareResearchWindow = CInformationWindow;
using CRankingsWindow = CInformationWindow;
using CPopListWindow = CInformationWindow;
using CPopInfoWindow = CInformationWindow;
using CAllianceWindow = CInformationWindow;
using CColonyStopWindow = CInformationWindow;
using CNegotiationsWindow = CInformationWindow;
using CPeaceWindow = CInformationWindow;
using CPartiesWindow = CInformationWindow;
using CPoliticalReformsWindow = CInformationWindow;
using CSocialReformsWindow = CInformationWindow;
using CVassalWindow = CInformationWindow;
