/*
 * Holds the tutorial player's steps, arrows and text windows, and frees them together. On a timer
 * tick Update checks the current step, then updates the arrows, and only then runs the ordinary
 * player's update. Draw goes the other way: the player draws first, then one pass sets up the
 * arrows and another paints them.
 */
#include "mapscreen/tutorial.h"

#include "events/event.h"
#include "mapscreen/player_info.h"
#include "platform/support/logging.h"
#include "ui/window.h"

#include <strings.h>

// The ids skip 10, so from id 11 on an id is not its entry's index; look entries up by their id
// field.
const CQZTutorial::TokenName CQZTutorial::_Tokens[kTokens] = {
    {0, "ShowMessage"},
    {1, "CheckNumArmies"},
    {2, "CheckNumNavies"},
    {3, "AlwaysSuccess"},
    {4, "AddArrows"},
    {5, "AddArrowsPos"},
    {6, "AddArrowsPid"},
    {7, "RemoveArrows"},
    {8, "SetProvinceIW"},
    {9, "CheckMilAlliance"},
    {11, "CheckForCities"},
    {12, "CheckForArmies"},
    {13, "DeclareWar"},
    {14, "CheckIfAnyLoadedUnits"},
    {15, "EnableCavalry"},
    {16, "DisableButtons"},
    {17, "EnableButtons"},
    {18, "IsButtonPress"},
    {19, "WaitForScroll"},
    {20, "EndTutorial"},
    {21, "BuildArmy"},
    {22, "StopTime"},
    {23, "StartTime"},
    {24, "ArmySelected"},
    {25, "FleetSelected"},
    {26, "ArmyIn"},
    {27, "FleetIn"},
    {28, "GameSpeed"},
    {29, "SelectArmy"},
    {30, "DisableSelections"},
    {31, "NoEnemyIn"},
    {32, "WeControl"},
    {33, "IsProvinceSelected"},
    {34, "LockScroll"},
    {35, "OfferRoyalMarriage"},
    {36, "CenterMap"},
    {37, "AddMessage"},
    {38, "RemoveMessage"},
    {39, "OfferAlliance"},
    {40, "IsIW"},
    {41, "CheckWar"},
    {42, "TerritorialClaim"},
    {43, "FinishBuild"},
};

SPart::~SPart()
{
    DeleteAllArrayed(texts);
}

CQZTutorial::CQZTutorial() = default;

CQZTutorial::CQZTutorial(CQZCountryID number) : CQZPlayer(number) {}

CQZTutorial::~CQZTutorial()
{
    Clear();
}

// The current step is deleted apart from the list, which holds the other steps.
void CQZTutorial::Clear()
{
    delete _pCurrentPart;
    _pCurrentPart = nullptr;
    DeleteArrows();
    DeleteTutorialWindows();
    DeleteAll(Steps());
    _Disabled.RemoveAll();
}

void CQZTutorial::DeleteArrows()
{
    DeleteAll(_Arrows);
}

void CQZTutorial::DeleteTutorialWindows()
{
    // Each window is unlinked before it is deleted, because its destructor also lets the tutorial
    // go of it. The head is read afresh on every round.
    while (!_TutorialWindows.IsEmpty()) {
        CWindow* window = *_TutorialWindows.Head();
        _TutorialWindows.Remove(_TutorialWindows.Head());
        delete window;
    }
}

int CQZTutorial::TokenId(const char* name)
{
    if (name == nullptr)
        return -1;
    for (const TokenName& token : _Tokens)
        if (strcasecmp(token.name, name) == 0)
            return token.id;
    return -1;
}

CQZReturnType CQZTutorial::Update(CQZEvent* event)
{
    if (event != nullptr && static_cast<int>(event->GetType()) == CQZEVT_TIMER_TICK_LOOP) {
        CheckPart();
        for (auto it = _Arrows.Head(); it;) {
            CPlayerInfoArrow* arrow = *it;
            // The iterator moves on before the arrow's node can be removed, so the walk survives
            // the removal.
            auto here = it++;
            if (arrow->Update(event) == kRemoveMe) {
                _Arrows.Remove(here);
                delete arrow;
            }
        }
    }
    return CQZPlayer::Update(event);
}

int CQZTutorial::Draw(CQZDrawType type)
{
    const int result = CQZPlayer::Draw(type);
    if (type == 2) {
        InitButtonArrows();
        InitPosArrows();
        InitPidArrows();
    } else if (type == 5) {
        for (CPlayerInfoArrow* arrow : _Arrows)
            arrow->Draw(5);
    }
    return result;
}

// Resuming at step 4 deletes three steps and stores 3; zero or less deletes none and stores 0. A
// shorter script just runs empty.
void CQZTutorial::SetRemoved(int n)
{
    for (int i = 1; i < n && !Steps().IsEmpty(); ++i) {
        SPart* part = *Steps().Head();
        Steps().Remove(Steps().Head());
        delete part;
    }
    // The repeated step counts again when it is taken.
    _nRemoved = n > 0 ? n - 1 : 0;
}

bool CQZTutorial::IsDisabled(int button) const
{
    return _Disabled.Contains(button);
}

bool CQZTutorial::CanWeDeclareWar(CQZCountryID country)
{
    // The tutorial's own flag can only forbid a war; when it permits one, the country's usual
    // rules still decide.
    return _bWarPermitted && CQZCountry::CanWeDeclareWar(country, false);
}

Korva::Logging& TutorialLog()
{
    static Korva::Logging log("net.meridane.map.tutorial", nullptr, 3);
    return log;
}

void CQZTutorial::LogRow(const char* what) const
{
    // Row 0 in the log means that no step was current.
    TutorialLog().warn("tutorial row %d: %s", _pCurrentPart != nullptr ? _pCurrentPart->row : 0,
                       what);
}

CQZTutorial* GetTutorial()
{
    // The cast gives null both for an ordinary player and for no player at all.
    return dynamic_cast<CQZTutorial*>(gpPlayer);
}

void CountTutorialScroll()
{
    if (CQZTutorial* tutorial = GetTutorial())
        ++tutorial->_nScrollCount;
}
