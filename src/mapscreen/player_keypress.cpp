/*
 * Turns the player's key releases and right clicks on the map into selections, camera moves and
 * movement orders. HandleKeyPress recentres the map, steps through the player's units, opens chat
 * or the info box, and stores or recalls numbered unit groups. HandleUnitShortcuts opens the time
 * menu from a key and sends the selection to the place under a right click. Both work on the
 * shared _pSelection, whose head unit stands for the whole selection when a sound, a marker or a
 * place to centre on is chosen.
 */
#include "mapscreen/player.h"

#include "events/event_classes_general.h"
#include "events/input_event.h"
#include "events/posting.h"
#include "frontend/chat.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_log.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/time_menu.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/display_list.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/message_box.h"
#include "ui/sound.h"
#include "ui/video.h"
#include "world/port.h"
#include "world/province.h"

namespace {

constexpr int kHome = 16;
constexpr int kPageUp = 260;
constexpr int kPageDown = 261;
constexpr int kF1 = 255;
constexpr int kF11 = 266;
constexpr int kTab = 267;
constexpr int kStar = 42;
constexpr int kSlash = 47;
constexpr int kSoundGroupStored = 20;
constexpr int kSoundGroupRecalled = 21;
constexpr int kSoundIllegal = 14;
constexpr int kSoundMarch = 16;
constexpr int kSoundGallop = 33;
constexpr int kSoundSail = 37;
constexpr int kSoundSteam = 39;
constexpr int kOffMapMessage = 666;
constexpr int kMarkerPriority = 401;
constexpr int kMarkerTicks = 4;
constexpr int kMoveMarkerFrames = 21;
constexpr int kIllegalMarkerFrames = 10;

void Play(int sound)
{
    if (gpSound != nullptr)
        gpSound->Play(sound);
}

// The session object can exist without a connection, so both are tested.
bool NetworkGame()
{
    return CNetwork::pDP != nullptr && CNetwork::pDP->_bConnected;
}

// Where the map shows the unit: its figure's point, an army aboard at its fleet's.
CPoint FigurePoint(const CQZUnit& unit)
{
    if (unit.isLandUnit())
        if (const CQZNavalUnit* fleet = static_cast<const CQZLandUnit&>(unit)._pFleet)
            return fleet->_MapPosition;
    return unit._MapPosition;
}

// Takes world coordinates, not screen ones, so a screen point has to go through ScreenToWorld
// first.
void Centre(CPoint world)
{
    CGameMapBase::SetFocus(world.x, world.y);
    CGameMap::InvalidateMap();
}

// The cast turns both a failed look-up and an object of another kind into null, so callers need a
// single test.
CQZUnit* FindUnit(const DynamicID& id)
{
    CQZDynamicObject* object = CQZDynamicObject::GetObjectFromID(id);
    return dynamic_cast<CQZUnit*>(object);
}

} // namespace

// Acts on the release of a key, never on the press. The navigation keys are tried first, then the
// switch, and the digits last; a key that none of them takes ends as kNotHandled.
CQZReturnType CQZPlayer::HandleKeyPress(CQZEvent* event)
{
    auto* input = dynamic_cast<CQZInputEvent*>(event);
    if (input == nullptr || input->GetType() != CQZEVT_KEYUP)
        return kNotHandled;
    const int key = input->GetRecord()->value;

    if (key == kHome) {
        Centre(CGameMap::GetCenterPoint(GetActingCapital()));
        return kHandled;
    }
    // The first selected unit's province comes before the selected province, for which 0 or less
    // means none. With neither, the key falls through as not handled.
    if (key == kStar) {
        if (!_pSelection->IsEmpty()) {
            Centre(CGameMap::GetCenterPoint((*_pSelection->Head())->_nLocation));
            return kHandled;
        }
        if (CGameMapProvince::nSelected > 0) {
            Centre(CGameMap::GetCenterPoint(CGameMapProvince::nSelected));
            return kHandled;
        }
    }
    if ((key == kPageUp || key == kPageDown) && !_pSelection->IsEmpty()) {
        CQZUnit* first = *_pSelection->Head();
        // The selection may be led by a unit of another country, which is not in _UnitList. The
        // search then runs off the end and the selection stays as it is.
        auto at = _UnitList.Head();
        while (at && *at != first)
            ++at;
        if (at) {
            auto next = at;
            // Wraps round at both ends: with units A, B and C, page up on C gives A and page down
            // on A gives C. A lone unit leads back to itself.
            if (key == kPageUp) {
                ++next;
                if (!next)
                    next = _UnitList.Head();
            } else {
                --next;
                if (!next)
                    next = _UnitList.Tail();
            }
            CQZUnit* unit = *next;
            // SelectUnit adds to the selection, so the old one has to be cleared first.
            _pSelection->DeSelectAll();
            SelectUnit(unit);
            // An army aboard is shown at its fleet, so the map centres on the fleet's province and
            // not on the army's own point.
            const CQZNavalUnit* fleet =
                unit->isLandUnit() ? static_cast<CQZLandUnit*>(unit)->_pFleet : nullptr;
            Centre(fleet != nullptr ? CGameMap::GetCenterPoint(fleet->_nLocation)
                                    : unit->_MapPosition);
            SwitchToCorrectUnitState(true);
        }
    }

    switch (key) {
    case kTab:
        if (!NetworkGame())
            break;
        if (_pChat != nullptr) {
            _pChat->Focus();
        } else {
            // The log's state is read before the log is closed, so that the chat remembers how it
            // was. With no log object it counts as open.
            const bool logOpen = gpLogHistory == nullptr || gpLogHistory->_bOpen;
            if (gpLogHistory != nullptr)
                gpLogHistory->_bOpen = false;
            _pChat = new CChat(252, 728);
            _pChat->_bLogWasOpen = logOpen;
        }
        return kHandled;
    case kSlash:
        PostGlobalEvent(new CQZPauseEvent(CQZEVT_PAUSE, CNetwork::GetLocalPlayer()));
        return kHandled;
    case kF1:
        // The stored pointer counts only while the interface still lists it; it is compared here,
        // not followed. While the box is listed, the key is used up without opening a second one.
        if (_pStandings == nullptr || gpInterface == nullptr ||
            !gpInterface->_Windows.Contains(_pStandings)) {
            auto* box = new CInfoBox(GetNumber());
            box->SetText("STANDARDGAME_INFO");
            box->InitBox();
            _pStandings = box;
        }
        return kHandled;
    case kF11:
        CVideo::SaveScreen(nullptr);
        return kHandled;
    default:
        break;
    }

    // Groups answer only while the map mode shows units. The key '3' less '0' gives group 3, so
    // the index runs from 0 to 9.
    if ((CGameMapBase::MapMode.flags & CQZMapMode::kShowUnits) == 0 || key < '0' || key > '9')
        return kNotHandled;
    const int group = key - '0';
    CList<DynamicID>& members = _UnitGroups[group];
    if (CInput::_isControl) {
        // Storing replaces the group, so an empty selection empties it. Identities are kept
        // instead of pointers because a unit may be gone by the time the group is recalled.
        members.RemoveAll();
        for (CQZUnit* unit : *_pSelection)
            members.Append(unit->GetID());
        Play(kSoundGroupStored);
        return kHandled;
    }
    // Pressing the same digit again centres on the average of the figures: units at (100, 40) and
    // (300, 80) give (200, 60). The test for an empty selection also keeps n above zero. Selecting
    // a unit in between sets _nLastGroup to -1, and the next press is then a plain recall.
    if (group == _nLastGroup && !_pSelection->IsEmpty()) {
        long sumX = 0;
        long sumY = 0;
        for (CQZUnit* unit : *_pSelection) {
            const CPoint at = FigurePoint(*unit);
            sumX += at.x;
            sumY += at.y;
        }
        const long n = _pSelection->GetSize();
        Centre(CPoint(static_cast<int>(sumX / n), static_cast<int>(sumY / n)));
    }
    _pSelection->DeSelectAll();
    // Units that are gone or being deleted are passed over, but their identities stay in the
    // group.
    for (const DynamicID& id : members)
        if (CQZUnit* unit = FindUnit(id); unit != nullptr && !unit->_bDeleting)
            SelectUnit(unit);
    Play(kSoundGroupRecalled);
    SwitchToCorrectUnitState(true);
    // Must come after the loop, since SelectUnit sets _nLastGroup back to -1.
    _nLastGroup = group;
    return kHandled;
}

// Tries the time menu on a key release, then loading armies onto a clicked fleet, then an ordinary
// move. Nothing is handled while the year's report or a time menu is up.
CQZReturnType CQZPlayer::HandleUnitShortcuts(CQZEvent* event)
{
    if (CQZEndOfYearReport::_isShown || _pTimeMenu != nullptr || event == nullptr)
        return kNotHandled;
    // The time menu for the province under the mouse; a key no name box takes, since the unit
    // window's name box takes every letter.
    if (event->GetType() == CQZEVT_KEYUP && !_pSelection->IsEmpty()) {
        const auto* key = static_cast<CQZInputEvent*>(event)->GetRecord();
        const CPoint mouse = CInput::GetMousePosition();
        const CPoint world = CGameMapBase::ScreenToWorld(mouse);
        if (key != nullptr && key->value == kTimeMenuKey && !IsOverSideBar(mouse) &&
            OpenTimeMenu(*this, CGameMap::GetId(world.x, world.y), mouse))
            return kHandled;
    }
    const bool rightUp = event->GetType() == CQZEVT_MOUSERBUP;
    const auto* record = rightUp ? static_cast<CQZInputEvent*>(event)->GetRecord() : nullptr;
    const CPoint point = record != nullptr ? CPoint(record->x, record->y) : CPoint();
    CQZUnit* lead = _pSelection->IsEmpty() ? nullptr : *_pSelection->Head();

    if (rightUp && lead != nullptr && !lead->isNavalUnit() && !IsOverSideBar(point)) {
        const int code = GetSelectionAt(point.x, point.y);
        CQZUnit* target = nullptr;
        // Code 9 is a harbour, where the first fleet in port is taken as the target; code 1 is a
        // unit's figure or status bar.
        if (code == 9) {
            const CProvince* port = CProvince::GetProvince(_nProvinceUnderCursor);
            if (port != nullptr && port->_pPort != nullptr && port->_pPort->HasShips()) {
                target = *port->_pPort->_Fleets.Head();
                _pUnitUnderCursor = target;
            }
        } else if (code == 1) {
            target = _pUnitUnderCursor;
        }
        if (target != nullptr && target->isNavalUnit()) {
            CProvince* sea = target->GetProvince();
            // The order names the fleet's sea province, not the fleet. The click is used up even
            // when loading is refused, so it never turns into an ordinary move.
            if (_pSelection->GetProvince() != nullptr && sea != nullptr && !sea->IsLand() &&
                sea->_Units.CanLoadArmies(*_pSelection)) {
                if (CInput::_isShift)
                    _pSelection->AddMovementTo(sea->GetNumber(), CDate(0, 0, 0), false);
                else
                    _pSelection->MoveUnitsTo(sea->GetNumber(), CDate(0, 0, 0));
            }
            return kHandled;
        }
    }
    if (!rightUp)
        return kNotHandled;

    CMiniMap* mini = CGameMap::MiniMap;
    // The mini map is the one part of the side bar that takes move orders, and its points need
    // their own conversion to world coordinates.
    const bool onMiniMap = mini != nullptr && mini->Within(point.x, point.y);
    if (IsOverSideBar(point) && !onMiniMap)
        return kNotHandled;
    CPoint world =
        onMiniMap ? CGameMap::MinimapToWorld(point.x, point.y) : CGameMapBase::ScreenToWorld(point);

    int code = GetSelectionAt(point.x, point.y);
    // A fleet lying in a land province is treated as its harbour, and that province replaces the
    // one under the cursor so that the port look-up below finds it.
    if (code == 1 && _pUnitUnderCursor != nullptr && _pUnitUnderCursor->isNavalUnit()) {
        const CProvince* at = _pUnitUnderCursor->GetProvince();
        if (at != nullptr && at->IsLand()) {
            code = 9;
            _nProvinceUnderCursor = at->GetNumber();
        }
    }

    // Decides only the marker and the illegal sound; the order is still given below. With nothing
    // selected the answer is no.
    const bool sure = lead != nullptr && lead->CanMoveToForSure(_nProvinceUnderCursor);
    if (!sure)
        Play(kSoundIllegal);
    auto* marker = new CSpriteWorld(sure ? "gfx\\interface\\moveorderanim.bmp"
                                         : "gfx\\interface\\illegalmoveorder.bmp");
    marker->SetTotalFrames(sure ? kMoveMarkerFrames : kIllegalMarkerFrames);
    marker->MoveTo(world.x, world.y);
    marker->SetFrame(0);
    marker->_nTickCount = 0;
    marker->_nTicksPerFrame = kMarkerTicks;
    marker->_bStopAtEnd = true;
    marker->_bRemoveWhenDone = true;
    // The display list takes the marker over until its animation is done. Without a list nothing
    // would hold it, so it is deleted here.
    if (gpDisplayList != nullptr)
        gpDisplayList->Add(marker, kMarkerPriority, 0);
    else
        delete marker;

    // A harbour picture can lie over the sea, so a fleet sent to one aims at the port's own point.
    // This has to happen before the province is looked up from that point.
    if (lead != nullptr && lead->isNavalUnit() && code == 9)
        if (const CProvince* port = CProvince::GetProvince(_nProvinceUnderCursor);
            port != nullptr && port->_pPort != nullptr)
            world = port->_pPort->_Position;

    const int province = CGameMap::GetId(world.x, world.y);
    if (province == 0) {
        Play(kSoundIllegal);
        new CMessageBox(TextStrings.GetString("RIKTIGTERRA"), kOffMapMessage);
    } else if (CInput::_isShift) {
        _pSelection->AddMovementTo(province, CDate(0, 0, 0), false);
    } else {
        if (lead != nullptr) {
            if (lead->isLandUnit())
                Play(lead->IsHorse() ? kSoundGallop : kSoundMarch);
            else
                Play(lead->IsSteam() ? kSoundSteam : kSoundSail);
        }
        _pSelection->MoveUnitsTo(province, CDate(0, 0, 0));
    }
    return kHandled;
}
