/*
 * Answers what lies under the pointer, keeps the unit selection and the player's state in step,
 * and carries out the map buttons. Hit tests reduce a unit to a square around its screen position;
 * GetSelectionAt tries units first and falls back to the province. Changes of selection end in
 * SwitchToCorrectUnitState, which derives the state from _pSelection and hands it to SwitchState.
 * Help text, popups and saved map modes are kept in the player's own fields and lists.
 */
#include "mapscreen/player_services_seam.h"

#include "engine/game.h"
#include "engine/seam_recorder.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_log.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "ui/button_db.h"
#include "ui/interface.h"
#include "ui/screen_seams.h"
#include "ui/window.h"
#include "world/port.h"
#include "world/province.h"

#include "ui/font.h"
#include "script/new_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Stand-ins for the main screen's services that later issues build: hit tests and selection,
// help texts, cursor, keys, the problems, the tutorial and the end of the game. The button
// handler's zoom and map-mode rows, the button placing, the question handler and the back-stack
// entry are as they will stay.

namespace {

constexpr int kMarkerSize = 16;
constexpr int kQuitQuestion = 0;
constexpr int kQuestionYes = 266;

// Checks the number before the lookup, so 0, negatives and numbers past kLastProvinceNumber give
// null. Callers must test for that.
CProvince* Province(int n)
{
    return n >= 1 && n <= kLastProvinceNumber ? CProvince::GetProvince(n) : nullptr;
}

// The square is centred on the unit's point: a point at (100, 50) gives 92, 42, 108, 58.
CRect MarkerOf(CQZUnit* unit)
{
    CProvince* province = Province(unit->_nLocation);
    if (province == nullptr) {
        // An army without a valid province takes the marker of its fleet, so the call recurses
        // once into the fleet's own location. A unit with neither gets a rectangle far off the
        // screen, which no click on the screen can hit.
        if (unit->isLandUnit() && static_cast<CQZLandUnit*>(unit)->_pFleet != nullptr)
            return MarkerOf(static_cast<CQZLandUnit*>(unit)->_pFleet);
        return CRect(-1000, -1000, -1000, -1000);
    }
    const bool inPort = unit->isNavalUnit() && province->IsLand();
    const CPoint screen =
        CGameMapBase::WorldToScreen(inPort ? province->_HarbourPoint : province->_UnitPoint);
    return CRect(screen.x - kMarkerSize / 2, screen.y - kMarkerSize / 2, screen.x + kMarkerSize / 2,
                 screen.y + kMarkerSize / 2);
}

// The comparisons include the edges, so rectangles that merely touch overlap. This also lets a
// rectangle of zero size, as PlayerUnitMarkerHit passes for a click, match: x = 108 still hits a
// marker spanning 92 to 108.
bool Overlap(const CRect& a, const CRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

bool PlayerUnitMarkerIntersects(CQZUnit* unit, const CRect& box)
{
    return Overlap(MarkerOf(unit), box);
}

bool PlayerUnitMarkerHit(CQZUnit* unit, int x, int y)
{
    return Overlap(MarkerOf(unit), CRect(x, y, x, y));
}

bool PlayerUnitIsHorse(CQZUnit*)
{
    return false;
}

bool PlayerUnitIsSteam(CQZUnit*)
{
    return false;
}

CQZUnit* PlayerFirstFleetInPort(int province)
{
    CProvince* p = Province(province);
    // HasShips must be asked before the head of the fleet list is dereferenced below.
    if (p == nullptr || p->_pPort == nullptr || !p->_pPort->HasShips())
        return nullptr;
    return *p->_pPort->_Fleets.Head();
}

CQZUnit* PlayerCarrierOf(CQZUnit* army)
{
    if (army == nullptr || !army->isLandUnit())
        return nullptr;
    return static_cast<CQZLandUnit*>(army)->_pFleet;
}

CStateSelection::CStateSelection(const char* text, CQZPlayerState state, CQZID id)
    : CQZBtn("gfx\\interface\\header.bmp", text,
             gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr, 0, 0),
      _nState(state), _ID(id)
{
}

// Only the sign of _nMobilization counts: -1 sets the flag, 0 or more clears it.
void CPlayerProblems::CalculateProblems(const CQZCountry& country)
{
    _bMobilisation = country._nMobilization < 0;
    SeamNote("problems");
}

// The map-mode buttons share one pattern: set the colour coding, then hide and place the buttons
// again and refresh the fog. Zooming needs none of this.
void CQZPlayer::HandleButtonPressed(int id)
{
    const int me = GetNumber();
    switch (id) {
    case 3:
        CGameMap::ZoomIn();
        break;
    case 4:
        CGameMap::ZoomOut();
        break;
    case 20:
        // These states are left before the colours change. SwitchState(0) goes back to the newest
        // back-stack entry if there is one, so the result need not be state 0.
        if (_nState == 2 || _nState == 3 || _nState == 4 || _nState == 8)
            SwitchState(0, true);
        CGameMap::SetColorCoding(me, 0);
        RemoveAllButtons();
        RefreshFogOfWar();
        AddButtons();
        break;
    case 21:
        if (_nState == 2)
            SwitchState(0, true);
        CGameMap::SetColorCoding(me, 1);
        RemoveAllButtons();
        AddButtons();
        RefreshFogOfWar();
        break;
    case 22:
    case 23:
    case 24:
        CGameMap::_pActiveCountry = this;
        // Button 22 selects coding 5, button 23 coding 8 and button 24 coding 11.
        CGameMap::SetColorCoding(me, id == 22 ? 5 : id == 23 ? 8 : 11);
        RemoveAllButtons();
        AddButtons();
        RefreshFogOfWar();
        // The selection is emptied first, so SwitchToCorrectUnitState takes its empty branch and
        // leaves the unit states.
        if (!_pSelection->IsEmpty()) {
            _pSelection->DeSelectAll();
            SwitchToCorrectUnitState(true);
        }
        break;
    default:
        SeamNote("button " + std::to_string(id));
        break;
    }
}

void CQZPlayer::AddButtons()
{
    if (_pButtonDB == nullptr)
        return;
    const int x = gpInterface != nullptr ? gpInterface->GetXPos() : 0;
    struct Place {
        int id, x, y;
    };
    const Place places[] = {{4, 10, 742}, {19, 60, 742},   {17, 124, 742}, {3, 188, 742},
                            {21, 8, 666}, {20, 8, 681},    {22, 8, 696},   {23, 8, 711},
                            {24, 8, 726}, {0, x + 32, 15}, {1, x + 96, 1}, {2, x + 152, 15}};
    // An id without a button in the database is skipped, so the table may name more buttons than
    // exist.
    for (const Place& place : places) {
        CQZInterfaceBaseBtn* button = _pButtonDB->GetButton(place.id);
        if (button == nullptr)
            continue;
        button->MoveTo(place.x, place.y);
        if (place.id >= 20 && place.id <= 24)
            button->Enable();
    }
    // Locks are applied last, over all slots, because the loop above enables ids 20 to 24 without
    // asking the tutorial.
    if (CQZGame::IsTutorial())
        for (int id = 0; id < kButtonDBSlots; ++id)
            if (_pButtonDB->GetButton(id) != nullptr && IsDisabled(id))
                _pButtonDB->Disable(id);
}

void CQZPlayer::RemoveAllButtons()
{
    if (_pButtonDB != nullptr)
        _pButtonDB->HideAll();
}

CQZReturnType CQZPlayer::QuestionHandler(CQZQuestionEvent* event)
{
    if (event->GetType() == kQuestionYes && event->GetRecord()->int20 == kQuitQuestion) {
        SwitchState(0, true);
        // The flag is set before the event is posted, so whoever handles the game's end can
        // already see it.
        if (gpGame != nullptr)
            gpGame->_bQuitting = true;
        auto* end = new CQZGenericEvent(CQZEVT_GAME_END, ALLID);
        if (CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected && CQZGame::IsHost())
            ProcessGlobalEvent(end);
        else
            ProcessLocalEvent(end);
    }
    return kHandled;
}

void CQZPlayer::SelectUnit(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    _pSelection->SelectUnit(unit);
    _nLastGroup = -1;
    // All three markers restart together, from frame 1 with a zero tick count, so they stay in
    // step after each selection.
    for (int i : {0, 1, 2}) {
        CSpriteWorld* marker = _pSelectMarkers[i];
        marker->SetFrame(1);
        marker->_nTickCount = 0;
        marker->_nTicksPerFrame = 3;
        marker->_bFinished = false;
    }
}

void CQZPlayer::DeselectUnit(CQZUnit* unit)
{
    if (unit == nullptr || _pSelection == nullptr)
        return;
    // Membership is read before the removal, since afterwards it would be false. The state is
    // worked out again only if the unit was selected, while the context's list drops it either
    // way.
    const bool was = _pSelection->Contains(unit);
    _pSelection->DeSelectUnit(unit);
    if (was)
        SwitchToCorrectUnitState(true);
    _RCContext._pUnits->Remove(unit);
}

// Chooses the state from the selection: 3 if the first unit is in combat, else 8 for one unit and
// 9 for several. Only the head is asked about combat, so the other units do not affect that
// choice.
void CQZPlayer::SwitchToCorrectUnitState(bool clear)
{
    if (_pSelection->IsEmpty()) {
        SwitchState(0, clear);
        return;
    }
    // The history is replaced by one entry leading to state 26. The same flag then goes to
    // SwitchState as noHistory, so the state being left is not added on top. With three units out
    // of combat, the result is one entry and state 9.
    if (clear) {
        ClearStack();
        _BackStack.Append(new CStateSelection(TextStrings.GetString("MILITARYOVERVIEW"),
                                              CQZPlayerState(26), NOID));
    }
    CQZUnit* first = *_pSelection->Head();
    if (!first->InCombat())
        SwitchState(_pSelection->GetSize() == 1 ? 8 : 9, clear);
    else
        SwitchState(3, clear);
}

bool CQZPlayer::CanSelectUnit(CQZUnit* unit)
{
    return unit != nullptr && unit->GetController() == GetNumber();
}

// Stores the unit's id rather than a pointer, with NOID for null.
void CQZPlayer::SetActionUnit(CQZUnit* unit)
{
    _RCContext._ActionUnit = unit != nullptr ? unit->GetID() : NOID;
}

bool CQZPlayer::IsOverSideBar(CPoint point)
{
    if (gpLogHistory != nullptr && gpLogHistory->IsOver(point))
        return true;
    // Without an interface the bottom is 0, so no point with y of 0 or more counts as over the
    // bar.
    const int bottom = gpInterface != nullptr ? gpInterface->GetBottomPos() : 0;
    return point.x < 244 && point.y < bottom;
}

bool CQZPlayer::IsTrulyDragBoxing()
{
    if (_bBoxCornersSwapped)
        return true;
    const CPoint p = CInput::GetMousePosition();
    // The distance is the sum of both axes and must exceed 16: 10 across and 7 down is a drag, 8
    // and 8 is still a click.
    return _bDragStarted && std::abs(p.x - _nDragX) + std::abs(p.y - _nDragY) > 16;
}

// Returns 0 for no province, 10 for one that is not land, 6 for the player's own land, 7 for land
// with owner 0 and 8 for another owner's. It also records the province in _nProvinceUnderCursor,
// with 0 when there is none.
int CQZPlayer::GetWhichProvince(CPoint point)
{
    const CPoint world = CGameMapBase::ScreenToWorld(point);
    const int n = CGameMap::GetId(world.x, world.y);
    CProvince* province = Province(n);
    _nProvinceUnderCursor = province != nullptr ? n : 0;
    if (province == nullptr)
        return 0;
    if (!province->IsLand())
        return 10;
    if (province->GetOwner() == GetNumber())
        return 6;
    return province->GetOwner() == 0 ? 7 : 8;
}

int CQZPlayer::GetSelectionAt(int x, int y)
{
    // Cleared first, so a miss leaves no unit from an earlier call behind.
    _pUnitUnderCursor = nullptr;
    // Units are tested only while bit 0 of the map mode's flags is set. Where markers overlap, the
    // first hit in country order and then list order wins. A unit hit returns 3 if the player
    // controls it, else 4, and leaves _nProvinceUnderCursor untouched.
    if ((CGameMapBase::MapMode.flags & 1) != 0) {
        for (CQZCountryID n = 0; n < kCountryCount; ++n) {
            CQZCountry* country = CQZCountry::_pCountry[n];
            if (country == nullptr)
                continue;
            for (CQZUnit* unit : country->_UnitList) {
                if (!PlayerUnitMarkerHit(unit, x, y))
                    continue;
                _pUnitUnderCursor = unit;
                return CanSelectUnit(unit) ? 3 : 4;
            }
        }
    }
    return GetWhichProvince(CPoint(x, y));
}

CQZReturnType CQZPlayer::HandleKeyPress(CQZEvent* event)
{
    // Of the keys only F1, the standings, is here yet.
    constexpr int kF1 = 255;
    auto* input = dynamic_cast<CQZInputEvent*>(event);
    if (input == nullptr || input->GetType() != CQZEVT_KEYUP || input->GetRecord()->value != kF1)
        return kNotHandled;
    // Being listed among the interface's windows decides whether the standings are still open. A
    // press while they are listed creates no second box but still counts as handled.
    if (_pStandings == nullptr || gpInterface == nullptr ||
        !gpInterface->_Windows.Contains(_pStandings)) {
        auto* box = new CInfoBox(GetNumber());
        box->SetText("STANDARDGAME_INFO");
        box->InitBox();
        _pStandings = box;
    }
    return kHandled;
}

void CQZPlayer::SetHeader(const char* text)
{
    // Longer text is cut to fit the buffer with its terminator, and null gives an empty header.
    // The "%s" keeps percent signs in the text from being read as formats.
    std::snprintf(_szHeader, sizeof _szHeader, "%s", text != nullptr ? text : "");
}

void CQZPlayer::SetHelpText()
{
    CPoint p = CInput::GetMousePosition();
    const char* rollover = GetDebuffInstantRollover(p);
    // Else what the topmost window under the pointer tells of the button there.
    if ((rollover == nullptr || *rollover == '\0') && gpInterface != nullptr) {
        CWindow* top = nullptr;
        for (CDrawable* drawable : gpInterface->_Windows)
            if (auto* window = dynamic_cast<CWindow*>(drawable);
                window != nullptr && window->isWithin(p.x, p.y))
                top = window;
        // The loop keeps overwriting its result, so the last match in the list is taken as the
        // topmost window.
        if (top != nullptr)
            rollover = top->GetWindowInstantRollover(p);
    }
    _szInstantHelp = rollover != nullptr ? rollover : "";
}

void CQZPlayer::SetCursor() {}

void CQZPlayer::SetHelpWindow(int width, int height)
{
    // Each side is rounded down to a multiple of 8, plus 1: a width of 100 becomes 97. Requests
    // that round to the current size keep the existing window.
    const CPoint size(width / 8 * 8 + 1, height / 8 * 8 + 1);
    if (_pHelpWindow != nullptr && _pHelpWindow->GetWidth() == size.x &&
        _pHelpWindow->GetHeight() == size.y)
        return;
    delete _pHelpWindow;
    CPoint at(0, 0);
    _pHelpWindow = new CWindow(&at, size, 8);
}

// Saves a heap copy of the map mode; PopCurrentMapMode takes it back and deletes it.
void CQZPlayer::PushCurrentMapMode()
{
    _MapModes.Insert(new CQZMapMode(CGameMapBase::MapMode));
}

void CQZPlayer::PopCurrentMapMode()
{
    CQZMapMode* mode = _MapModes.Pop();
    if (mode == nullptr)
        return;
    // Only the country and coding are restored, by way of SetColorCoding; other fields of the
    // saved mode are not written back here.
    CGameMap::SetColorCoding(mode->country, mode->coding);
    delete mode;
}

void CQZPlayer::PerformConfirmedAction(int action)
{
    SeamNote("confirmed " + std::to_string(action));
}

CPoint CQZPlayer::GetNextPopupPosition()
{
    // The step comes before the return: from a _nPopupY of 100, the first popup is placed at 126
    // and the next at 152.
    _nPopupY += 26;
    return CPoint(_nPopupX, _nPopupY);
}

void CQZPlayer::AddPopup(CPopupDialog* dialog)
{
    // Once listed here, the dialog is offered pointer and key events by UpdateAll before the
    // current window sees them.
    _ScreenSprites.Append(dialog);
}

void CQZPlayer::RemovePopup(CPopupDialog* dialog)
{
    _ScreenSprites.Remove(dialog);
}

CQZReturnType CQZPlayer::handleLeaderKilled(CQZLeaderEvent* event)
{
    return CQZCountry::handleLeaderKilled(event);
}

bool CQZTutorial::IsDisabled(int id) const
{
    return _Disabled.Contains(id);
}

void CQZTutorial::ParseTutorial(const char* file)
{
    SeamNote(std::string("tutorial ") + (file != nullptr ? file : ""));
}
