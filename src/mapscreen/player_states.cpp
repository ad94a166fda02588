/*
 * Moves the player from one state's window to another and keeps the history that leads back.
 * SwitchState closes the old window, resets the shared map and button state, then places and opens
 * the new one. ResetPrevious and UpdateBackStack take entries off _BackStack before calling
 * SwitchState, since the stack decides both where state 0 leads and where the window sits.
 */
#include "mapscreen/player.h"

#include "infowin/information_window.h"
#include "mapscreen/game_map.h"
#include "military/unit_list.h"
#include "ui/interface.h"
#include "ui/loading_bar.h"
#include "world/province.h"

namespace {

constexpr int kRiverTerrain = 7;

// The states that keep the unit selection: the battles, the units, reorganisation, the leader.
bool KeepsSelection(int state)
{
    return state == 3 || state == 4 || state == 8 || state == 9 || state == 10 || state == 11;
}

// SwitchState silently ignores a state outside this range, before anything is changed.
bool ValidState(int state)
{
    return state >= 0 && state < kPlayerWindows;
}

} // namespace

void CQZPlayer::SwitchState(CQZPlayerState state, bool noHistory)
{
    if (!ValidState(state))
        return;
    // State 0 means one step back while history remains. ResetPrevious removes an entry before
    // switching again, so the mutual calls end even if that entry also holds state 0.
    if (state == 0 && !_BackStack.IsEmpty()) {
        ResetPrevious();
        return;
    }
    // Recorded before EndState, while the header, state and used id still belong to the old
    // window. State 0 is never recorded.
    if (state != 0 && !noHistory && _nState != 0)
        _BackStack.Append(new CStateSelection(_szHeader, _nState, CurrentWindow()->GetUsedID()));
    _bMenuOpenAtSwitch = _pRightClickMenu != nullptr;
    CurrentWindow()->EndState();
    if (state == 0) {
        // In the diplomatic map mode no detour through the diplomacy window is made: the plain
        // panel is what the callers want to see.
        const CProvince* selected = CProvince::GetProvince(CGameMapProvince::nSelected);
        if (selected == nullptr || selected->_nTopology != kRiverTerrain)
            SetHeader(" ");
    }
    CGameMap::_pActiveCountry = this;
    if (CShowDots* dots = GetShowDots())
        dots->SetMode(kShowDotsBattles);
    _nState = state;
    if (_pExtraPicture != nullptr)
        _pExtraPicture->MoveTo(kParked, kParked);
    RemoveAllButtons();
    AddButtons();
    if (!KeepsSelection(state) && _pSelection != nullptr && !_pSelection->IsEmpty())
        _pSelection->DeSelectAll();
    const int x = gpInterface != nullptr ? gpInterface->GetXPos() : 0;
    const int top = gpInterface != nullptr ? gpInterface->GetHeaderEndPos() : 0;
    // Each history entry pushes the window down 16 pixels: two entries under a header ending at
    // 100 give 132.
    CurrentWindow()->MoveTo(x, top + 16 * _BackStack.GetSize());
    CurrentWindow()->InitState();
    // The way back sets _UsedID before switching, so it may be cleared only after InitState has
    // run.
    _UsedID = NOID;
}

void CQZPlayer::ResetPrevious()
{
    if (_BackStack.IsEmpty())
        return;
    CStateSelection* newest = *_BackStack.Tail();
    _BackStack.RemoveTail();
    _UsedID = newest->_ID;
    // The state is copied out because the entry is deleted before the switch.
    const CQZPlayerState state = newest->_nState;
    delete newest;
    SwitchState(state, true);
}

void CQZPlayer::ClearStack()
{
    DeleteAll(_BackStack);
}

bool CQZPlayer::UpdateBackStack(CQZEvent* event, CQZReturnType& result)
{
    CStateSelection* pressed = nullptr;
    for (CStateSelection* entry : _BackStack) {
        if (result != 0)
            break;
        result = entry->Update(event);
        if (entry->_bPressed) {
            pressed = entry;
            break;
        }
    }
    if (pressed == nullptr)
        return false;
    _UsedID = pressed->_ID;
    const CQZPlayerState state = pressed->_nState;
    // The pressed entry and all newer ones are deleted, the older ones kept in order. With A, B, C
    // on the stack, pressing B leaves A and switches to B's state.
    CList<CStateSelection*> older;
    bool past = false;
    for (CStateSelection* entry : _BackStack) {
        if (entry == pressed)
            past = true;
        if (past)
            delete entry;
        else
            older.Append(entry);
    }
    _BackStack.RemoveAll();
    for (CStateSelection* entry : older)
        _BackStack.Append(entry);
    SwitchState(state, true);
    return true;
}
