/*
 * Runs the side panel for one selected army or fleet: an editable name, the order, the figures,
 * the leader, a row for each division and one button at the foot. InitState takes the unit from
 * the player's selection but keeps only its identity, so later code resolves it again through
 * GetUnit and checks for null. Update first leaves the panel if the selection is empty or in
 * combat, then brings the name box and rows up to date, and then offers the event to the widgets
 * in turn until one answers. Draw positions the widgets, and the rollovers test the mouse against
 * those positions. A typed name is posted only when EndState runs.
 */
#include "infowin/unit_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "platform/win32/stricmp.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/frame.h"
#include "ui/input.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace forces;

namespace {

constexpr int kDivisionState = 36;
constexpr int kReorganiseState = 10;
constexpr int kLeaderState = 11;
// Width in pixels of one value column, and also how far the land columns are shifted to the right
// on the icon bar.
constexpr int kZone = 21;

// ZoneKey indexes this by column, so the order must match the order in which Draw prints the land
// values. The fleet table below has the same six places.
const char* const kArmyZones[] = {"UIW_STRENGTH", "UIW_ORG",   "UIW_ELAN",
                                  "UIW_FIRE",     "UIW_SHOCK", "UIW_DEFENCE"};
const char* const kFleetZones[] = {"UIW_STRENGTH", "UIW_ORG",     "UIW_ELAN",
                                   "UIW_GUN",      "UIW_TORPEDO", "UIW_DEFENCE"};

// Zero, negative and too large numbers give null, so callers can pass an owner or controller
// number straight in and test the result.
CQZCountry* CountryNumbered(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Only tasks 1 and 2 have a name; any other number, 0 included, gives an empty string and not
// null, so the result can go directly into a format.
const char* TaskName(int task)
{
    return task == 1 ? Text("TASK_MOVE") : task == 2 ? Text("TASK_FEINT") : "";
}

// The sprite stays where it was put, and the rollovers later rely on that for their Within tests.
void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

// The key of a zone of six, 21 pixels each, from `start`; null outside.
const char* ZoneKey(int x, int start, bool land, bool delayed)
{
    // Both ends are excluded. With start 100 the columns cover 101 to 225; x = 150 gives 50 / 21 =
    // 2, the third key, while x = 142 gives 42, a multiple of 21, and so falls on a dividing line
    // and returns null.
    if (x <= start || x >= start + 6 * kZone)
        return nullptr;
    const int zone = (x - start) / kZone;
    if ((x - start) % kZone == 0)
        return nullptr;
    // Static so that the characters passed to Text outlive this call; the next call overwrites
    // them.
    static std::string key;
    key = (land ? kArmyZones : kFleetZones)[zone];
    if (delayed)
        key += "_DESC";
    return Text(key.c_str());
}

} // namespace

// ---- a division's row ------------------------------------------------------------------------

CIWDivisionSlot::CIWDivisionSlot(CDivision* division, CInformationWindow* window)
    : _Division(division != nullptr ? division->GetID() : NOID), _pWindow(window)
{
    _pType = new CSprite("gfx\\interface\\units.bmp");
    _pType->SetTotalFrames(25);
    _pExtra = new CSprite("gfx\\interface\\attachments.bmp");
    _pExtra->SetTotalFrames(16);
    _pValues = new CSprite("gfx\\interface\\bground_unitvalues.bmp");
    _pValues->SetTotalFrames(2);
    // Frame 0 is for ships and frame 1 for everything else, a null division included.
    _pValues->SetFrame(division != nullptr && division->IsNaval() ? 0 : 1);
    // This frame is both the click area and the source of the row's height and width.
    _pFrame = new CQZClickableFrame(198, 51, "");
}

// The row owns its four pictures only; the division and the window are not its to delete.
CIWDivisionSlot::~CIWDivisionSlot()
{
    delete _pType;
    delete _pExtra;
    delete _pValues;
    delete _pFrame;
}

CDivision* CIWDivisionSlot::GetDivision() const
{
    // Resolved on each call, so a row whose division has disappeared gets null here and not a
    // dangling pointer. An object of another type gives null as well.
    return dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(_Division));
}

int CIWDivisionSlot::GetHeight()
{
    // Two pixels are added as the gap to the next row.
    return _pFrame->GetHeight() + 2;
}

int CIWDivisionSlot::GetWidth()
{
    return _pFrame->GetWidth();
}

CQZReturnType CIWDivisionSlot::Update(CQZEvent* event)
{
    CDivision* division = GetDivision();
    if (division == nullptr || gpPlayer == nullptr)
        return kNotHandled;
    // The row may have been moved since the last event, so the frame has to follow before it tests
    // the mouse.
    _pFrame->MoveTo(_nX, _nY);
    const CQZReturnType answer = _pFrame->Update(event);
    // The division is handed over before the switch, so that the state being entered can already
    // find it.
    if (Fired(_pFrame)) {
        gpPlayer->SetDivisionToPlace(division);
        gpPlayer->SwitchState(kDivisionState, false);
    }
    return answer;
}

int CIWDivisionSlot::Draw(CQZDrawType)
{
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    DrawAt(_pFrame, x, y);
    // Clamped to the 25 frames set in the constructor: a type of 30 would draw frame 24.
    _pType->SetFrame(std::clamp(static_cast<int>(division->_nType), 0, 24));
    DrawAt(_pType, x + 4, y + 4);
    // Zero means no attachment. The picture is then neither moved nor drawn, so Rollover repeats
    // this test before asking it.
    if (division->_nExtra > 0) {
        _pExtra->SetFrame(std::clamp(static_cast<int>(division->_nExtra), 0, 15));
        // Aligned to the right edge of the type picture: with widths of 40 and 12 it starts at x +
        // 32.
        DrawAt(_pExtra, x + 4 + _pType->GetWidth() - _pExtra->GetWidth(), y + 32);
    }
    DrawAt(_pValues, x + 50, y + 23);
    // Cuts a long name off at the right edge of the row.
    CRect clip(x, y, x + GetWidth(), y + 20);
    Font(kBold)->Print(division->GetName(), x + 52, y + 6, CVideo::pBackBuffer, White(), &clip);
    CFont* font = Font(kRegular);
    // Prints one figure centred on its column; without a format of its own it is rounded to a
    // whole number.
    const auto value = [&](float v, int at, const char* format = "%.f") {
        font->PrintCenter(Formatted(format, {v}).c_str(), at, y + 34, CVideo::pBackBuffer, White());
    };
    // Land strength is multiplied by 100 first, so 0.85 shows as 85, while the naval branch prints
    // the stored figure with a percent sign.
    if (const auto* land = dynamic_cast<const CLandDivision*>(division)) {
        value(100.0f * land->_vStrength, x + 71);
        value(land->GetOrganisation(), x + 103);
        value(land->_vElan, x + 124);
        value(land->GetFireAttack(), x + 145);
        value(land->GetShockAttack(), x + 166);
        value(land->GetDefense(), x + 187);
    } else if (const auto* naval = dynamic_cast<const CNavalDivision*>(division)) {
        value(naval->_vStrength, x + 61, "%.f%%");
        value(naval->GetOrganisation(), x + 82);
        value(naval->_vElan, x + 103);
        value(naval->GetGunAttack(), x + 124);
        value(naval->GetTorpedoAttack(), x + 145);
        value(naval->GetDefense(), x + 166);
    } else {
        // A division that is neither land nor naval has only the three values of the common base
        // to show.
        value(division->_vStrength, x + 61);
        value(division->GetOrganisation(), x + 82);
        value(division->_vElan, x + 103);
    }
    return 0;
}

const char* CIWDivisionSlot::Rollover(int x, int y, bool delayed)
{
    const CDivision* division = GetDivision();
    if (division == nullptr || !Within(x, y))
        return nullptr;
    // Asked before the type picture, so the attachment wins where the two overlap.
    if (division->_nExtra > 0 && _pExtra->Within(x, y))
        return delayed ? division->GetExtraLongDescription() : division->GetExtraShortDescription();
    if (_pType->Within(x, y)) {
        if (delayed)
            return division->GetLongDescription();
        // Static because a bare pointer is returned; the next call, from whichever row, overwrites
        // it. A null description becomes empty, since a string cannot be built from null.
        static std::string text;
        text = division->GetShortDescription() != nullptr ? division->GetShortDescription() : "";
        return text.c_str();
    }
    // The starts fit the columns in Draw. Organisation is centred at 103 for land and 82 for
    // ships, and both (103 - 74) / 21 and (82 - 53) / 21 give column 1.
    return ZoneKey(x, _nX + (division->IsLand() ? 74 : 53), division->IsLand(), delayed);
}

const char* CIWDivisionSlot::GetInstantRollover(int x, int y)
{
    return Rollover(x, y, false);
}

const char* CIWDivisionSlot::GetDelayedRollover(int x, int y)
{
    return Rollover(x, y, true);
}

// ---- the window ------------------------------------------------------------------------------

CUnitWindow::CUnitWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // Falls back to 246 when the base reports no width, which makes the list 202 wide, enough for
    // the 198 of a row. Draw uses the same fallback.
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pDivisions = new CNewListBox(width - 44, 370, LISTBOX_STANDARD, 0);
    _pDivisions->SetFont(Font(kRegular));
    _pReorganise = new CQZGenericButton(Text("IWUNIT_REORG"), Font(kBold), 200);
    _pUnload = new CQZGenericButton(Text("IWUNIT_UNLOAD"), Font(kBold), 200);
    _pUnload->_nHotKey = 'u';
    _pReturn = new CQZGenericButton(Text("IWUNIT_RETURN"), Font(kBold), 200);
    _pReinforce = new CQZLightedButton("gfx\\interface\\army_strength.bmp");
    _pLeaderFrame = new CQZClickableFrame(214, 47, "");
    _pLeader = new CSprite();
    _pOrders = new CSprite("gfx\\interface\\orders.bmp");
    _pOrders->SetTotalFrames(3);
    _pAttrition = new CSprite("gfx\\interface\\attrition.bmp");
    _pLoad = new CSprite("gfx\\interface\\load.bmp");
    _pIconBar = new CSprite("gfx\\interface\\icon_bar.bmp");
    _pIconBar->SetTotalFrames(2);
    _pName = new CEditBox(0, 0, 160, 63, Font(kLarge), CVideo::pBackBuffer, "");
    _pName->SetColor("%777");
}

CUnitWindow::~CUnitWindow()
{
    // The window deletes the rows itself, then empties the list so that it holds no freed pointers
    // when it is deleted.
    for (CNewListBoxEntry* entry : *_pDivisions)
        delete entry;
    _pDivisions->RemoveAll();
    delete _pDivisions;
    delete _pReorganise;
    delete _pUnload;
    delete _pReturn;
    delete _pReinforce;
    delete _pLeaderFrame;
    delete _pLeader;
    delete _pOrders;
    delete _pAttrition;
    delete _pLoad;
    delete _pIconBar;
    delete _pName;
}

CQZUnit* CUnitWindow::GetUnit() const
{
    return _Unit == NOID ? nullptr
                         : dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(_Unit));
}

// Rebuilds all rows in the order of the unit's divisions, and leaves the list empty if the unit is
// gone. It frees the old rows, so it must not be called from within a row's own Update.
void CUnitWindow::RefreshDivisionList()
{
    for (CNewListBoxEntry* entry : *_pDivisions)
        delete entry;
    _pDivisions->RemoveAll();
    // The selected entry was one of the rows just freed.
    _pDivisions->_pSelected = nullptr;
    if (CQZUnit* unit = GetUnit())
        for (CDivision* division : unit->_Divisions)
            _pDivisions->AddEntry(new CIWDivisionSlot(division, this));
    _pDivisions->ResetPos();
}

void CUnitWindow::InitState()
{
    CQZPlayer& me = *_pPlayer;
    // An identity left with the player adds that unit to the selection first, if it still
    // resolves.
    if (me._UsedID != NOID) {
        _Unit = me._UsedID;
        if (CQZUnit* unit = GetUnit())
            me.SelectUnit(unit);
    }
    // Must come before Head is dereferenced below. Without a selection there is nothing to show,
    // so the panel gives way to state 0.
    if (me._pSelection == nullptr || me._pSelection->IsEmpty()) {
        me.SwitchState(0, true);
        return;
    }
    CGameMap::UnSelectProvince();
    // The head of the selection decides which unit is shown, even if another identity was set
    // above.
    CQZUnit* unit = *me._pSelection->Head();
    _Unit = unit->GetID();
    RefreshDivisionList();
    me.SetHeader(unit->GetName());
    FillName(*unit);
    _pIconBar->SetFrame(unit->isLandUnit() ? 1 : 0);
    // Without a picture name the sprite keeps the bitmap it had.
    if (const char* picture = unit->GetCommander()->GetPictureName())
        _pLeader->SetBitmap(picture);
}

void CUnitWindow::FillName(const CQZUnit& unit)
{
    // Remembers what the window itself put in the box. As long as the box still equals this, the
    // player has not typed.
    _FilledName = unit.GetName();
    _pName->StoreString(unit.GetName());
    // Typing goes on after the name.
    _pName->_nCursor = static_cast<int>(std::strlen(_pName->GetString()));
}

void CUnitWindow::EndState()
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return;
    const char* typed = _pName->GetString();
    // Nothing is sent for a name that differs only in case, nor for text the player never touched.
    // The last test matters if the unit was renamed elsewhere after the box was filled: the old
    // text would otherwise undo that name.
    if (typed == nullptr || strcasecmp(typed, unit->GetName()) == 0 || _FilledName == typed)
        return;
    // The name is not changed here; the event carries the owner, the unit and the text.
    PostGlobalEvent(new CQZRenameObjectEvent(
        CQZEVT_RENAME_OBJECT,
        StaticID(CQZID(kCountryKind, static_cast<unsigned long>(unit->_nOwner))), unit->GetID(),
        typed));
}

// One division that qualifies is enough to enable the button; a missing or empty unit gives false.
bool CUnitWindow::CanReinforceAny() const
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr || unit->_Divisions.IsEmpty())
        return false;
    for (const CDivision* division : unit->_Divisions)
        if (_pPlayer->CanReinforce(division))
            return true;
    return false;
}

void CUnitWindow::Reinforce()
{
    CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return;
    CQZCountry* owner = CountryNumbered(unit->_nOwner);
    // Owner and province are read before the loop, which can empty the unit; the unit pointer is
    // not used once the loop over identities has begun.
    const int province = unit->_nLocation;
    // A withdrawn ship leaves the unit's list at once: the identities are taken first.
    std::vector<DynamicID> divisions;
    for (const CDivision* division : unit->_Divisions)
        divisions.push_back(division->GetID());
    for (const DynamicID& id : divisions) {
        // Each division is resolved and asked again at its turn, so one that has vanished or no
        // longer qualifies after the earlier ones is skipped.
        const auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
        if (division == nullptr || !_pPlayer->CanReinforce(division))
            continue;
        // The division's own country comes first, and the unit's owner stands in if it has none.
        CQZCountry* of = division->GetCountry() != nullptr ? division->GetCountry() : owner;
        if (of == nullptr)
            continue;
        // Ships are withdrawn from the unit, while other divisions are reinforced in place.
        if (division->IsNaval())
            of->RemoveDivision(division);
        else
            of->ReinforceDivision(division);
    }
    // Clears away a fleet that has just lost its last ship, so callers must not use their unit
    // pointer after this.
    KillEmptyUnitsAt(owner, province);
}

// The reorganising state works on several selected units. With two or more it is entered directly;
// with one, a second unit of the same kind is created at the same location and both are selected.
void CUnitWindow::Reorganise()
{
    CQZPlayer& me = *_pPlayer;
    if (me._pSelection->GetSize() > 1) {
        me.SwitchState(kReorganiseState, false);
        return;
    }
    CQZUnit* unit = GetUnit();
    CQZCountry* owner = unit != nullptr ? CountryNumbered(unit->_nOwner) : nullptr;
    if (owner == nullptr)
        return;
    // The identity is chosen beforehand so that the new unit can be looked up by it once created.
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    if (unit->isNavalUnit())
        owner->CreateFleet(id, unit->_nLocation);
    else
        owner->CreateArmy(id, unit->_nLocation);
    CQZUnit* made = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
    // Creation may have produced nothing, and the first unit must still exist before its pointer
    // is used again.
    if (made == nullptr || GetUnit() == nullptr)
        return;
    me._pSelection->DeSelectAll();
    me.SelectUnit(unit);
    me.SelectUnit(made);
    me.SwitchState(kReorganiseState, false);
}

CQZReturnType CUnitWindow::Update(CQZEvent* event)
{
    CQZPlayer& me = *_pPlayer;
    // The order of the two tests matters, because an empty selection has no head to ask about
    // combat.
    if (me._pSelection->IsEmpty() || (*me._pSelection->Head())->InCombat()) {
        me.SwitchToCorrectUnitState(true);
        return kNotHandled;
    }
    CQZUnit* unit = GetUnit();
    // Renamed from elsewhere while the player had not typed: the box follows.
    if (unit != nullptr && _FilledName != unit->GetName()) {
        // If the player has typed, the box and the remembered name both stay as they are, and
        // EndState later sends the typed text over the new name.
        const char* typed = _pName->GetString();
        if (typed != nullptr && _FilledName == typed) {
            FillName(*unit);
            me.SetHeader(unit->GetName());
        }
    }
    // The count alone misses an exchange, such as one division leaving while another joins, so
    // each row's division must also still belong to this unit.
    bool stale = unit != nullptr && _pDivisions->GetSize() != unit->_Divisions.GetSize();
    for (CNewListBoxEntry* entry : *_pDivisions) {
        const auto* row = dynamic_cast<CIWDivisionSlot*>(entry);
        const CDivision* division = row != nullptr ? row->GetDivision() : nullptr;
        stale = stale || division == nullptr || division->_pUnit != unit;
    }
    // On a client the host's merge arrives after the window opened on the first army: divisions
    // that joined are listed too, not only those that left are dropped.
    if (stale)
        RefreshDivisionList();
    // Shortcuts come before the name box, which would otherwise take their keys as text. With
    // Control held the box is passed over altogether.
    CQZReturnType answer = me.HandleUnitShortcuts(event);
    if (answer == kNotHandled && !CInput::_isControl)
        answer = _pName->Update(event);
    if (answer == kNotHandled)
        answer = _pDivisions->Update(event);
    // A row's click may have switched the state.
    if (answer != kNotHandled)
        return answer;
    // Resolved again because the handlers above may have removed the unit.
    unit = GetUnit();
    if (unit == nullptr)
        return CInformationWindow::Update(event);
    answer = _pLeaderFrame->Update(event);
    if (Fired(_pLeaderFrame)) {
        me.SwitchState(kLeaderState, false);
        return kHandled;
    }
    if (answer == kNotHandled) {
        // Set anew for each event that gets this far, so the button reflects the present state
        // before it is asked about a click.
        _pReinforce->Enable();
        if (!CanReinforceAny())
            _pReinforce->Disable();
        answer = _pReinforce->Update(event);
        // Returns at once, since Reinforce may have removed the unit that the code below would
        // use.
        if (Fired(_pReinforce)) {
            Reinforce();
            return kHandled;
        }
    }
    const auto* fleet = dynamic_cast<const CQZNavalUnit*>(unit);
    // Picks one of three buttons by the same conditions as Draw: unload for a fleet with troops,
    // reorganise if the owner controls the unit, return otherwise. The two places must be changed
    // together.
    if (fleet != nullptr && fleet->HasTroopsOn()) {
        if (answer == kNotHandled) {
            answer = _pUnload->Update(event);
            if (Fired(_pUnload)) {
                me._pSelection->DeSelectAll();
                std::vector<CQZUnit*> armies;
                // Copied first, so that the walk does not depend on the fleet's own list staying
                // unchanged while armies are selected.
                for (CQZUnit* army : *fleet->_pArmies)
                    armies.push_back(army);
                for (CQZUnit* army : armies) {
                    // Sets the army slightly beside the fleet: a fleet at (200, 100) puts it at
                    // (216, 94).
                    army->_MapPosition =
                        CPoint(unit->_MapPosition.x + 16, unit->_MapPosition.y - 6);
                    me.SelectUnit(army);
                }
                me.SwitchToCorrectUnitState(true);
                return kHandled;
            }
        }
    } else if (unit->GetController() == unit->_nOwner) {
        _pReorganise->Enable();
        // A single division leaves nothing to split off.
        if (unit->_Divisions.GetSize() <= 1 || unit->_nLocation == 0)
            _pReorganise->Disable();
        if (answer == kNotHandled) {
            answer = _pReorganise->Update(event);
            if (Fired(_pReorganise)) {
                Reorganise();
                return kHandled;
            }
        }
    } else if (answer == kNotHandled) {
        answer = _pReturn->Update(event);
        if (Fired(_pReturn)) {
            me.GiveControl(unit, CountryNumbered(unit->GetController()));
            return kHandled;
        }
    }
    // The base class sees the event only if no widget here took it.
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

std::string CUnitWindow::GetOrderText() const
{
    CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return "";
    // A destination equal to the present location means that the unit has no order.
    if (unit->GetFinalDestination() == unit->_nLocation)
        return Text("UNITNOORDER");
    const std::string date = DateText(unit->GetFinalDestinationTime());
    const char* where = ProvinceName(unit->GetFinalDestination());
    // The task's name is left out here because Draw puts its picture in front of the text.
    if (unit->_nTask != 0)
        return Formatted("%s: %s", {where, date.c_str()});
    return Formatted("%s %s: %s", {TaskName(0), where, date.c_str()});
}

int CUnitWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pName->MoveTo(x + 16, y + 18);
    _pName->Draw(type);
    const std::string order = GetOrderText();
    // The text moves 20 pixels to the right to make room for the picture. This must agree with the
    // cases in GetOrderText, which omits the task's name.
    if (unit->GetFinalDestination() != unit->_nLocation && unit->_nTask != 0) {
        _pOrders->SetFrame(std::clamp(unit->_nTask, 0, 2));
        DrawAt(_pOrders, x + 16, y + 36);
        Print(kRegular, order, x + 36, y + 36, White());
    } else {
        Print(kRegular, order, x + 16, y + 36, White());
    }
    // Aligned to the right, with the reinforce button 20 pixels before it: for a width of 246 and
    // a text of 30, the figure starts at x + 204 and the button at x + 184.
    const std::string strength = Formatted("%.f", {unit->GetTotalVisibleStrength()});
    const int textWidth = Font(kRegular)->Length(strength.c_str());
    Print(kRegular, strength, x + width - textWidth - 12, y + 22, White());
    DrawAt(_pReinforce, x + width - textWidth - 32, y + 22);
    Line(x + 16, x + 230, y + 50, Rule());
    DrawAt(_pAttrition, x + 16, y + 56);
    Print(kRegular, Formatted("%d %%", {unit->GetAverageAttrition()}),
          x + 16 + _pAttrition->GetWidth() + 6, y + 54, White());
    // The picture's width cancels out, so its right edge is always at x + 229; the load text ends
    // 5 pixels before its left edge.
    const int loadX = x + 16 - _pLoad->GetWidth() + 213;
    DrawAt(_pLoad, loadX, y + 56);
    std::string load;
    // Fleets show used and total capacity with fractions cut off, so 12.7 of 20 reads 12/20;
    // armies show their weight alone.
    if (const auto* fleet = dynamic_cast<const CQZNavalUnit*>(unit))
        load = Formatted(
            "%d/%d", {static_cast<int>(fleet->GetUsedTPC()), static_cast<int>(fleet->GetTPC())});
    else if (const auto* army = dynamic_cast<const CQZLandUnit*>(unit))
        load = std::to_string(army->GetWeight());
    Font(kRegular)->PrintRight(load.c_str(), x + 16 - _pLoad->GetWidth() + 208, y + 54,
                               CVideo::pBackBuffer, White());
    Line(x + 16, x + 230, y + 72, Rule());
    DrawAt(_pLeaderFrame, x + 16, y + 74);
    DrawAt(_pLeader, x + 22, y + 76);
    const CQZLeader* leader = unit->GetCommander();
    Print(kRegular, leader->GetName(), x + 72, y + 80, White());
    Print(kRegular, leader->GetPersonalityName(), x + 72, y + 94, 0);
    Print(kRegular, leader->GetBackgroundName(), x + 72, y + 108, 0);
    Font(kRegular)->PrintCenter(Formatted("#%d", {unit->_Divisions.GetSize()}).c_str(), x + 42,
                                y + 130, CVideo::pBackBuffer, White());
    DrawAt(_pIconBar, x + 68, y + 128);
    _pDivisions->MoveTo(x + 16, y + 166);
    _pDivisions->Draw(type);
    // All three are moved far off the panel, so the two not drawn cannot catch a click or a
    // rollover at an old position.
    for (CQZGenericButton* button : {_pUnload, _pReorganise, _pReturn})
        button->MoveTo(-1000, -1000);
    const auto* fleet = dynamic_cast<const CQZNavalUnit*>(unit);
    CQZGenericButton* shown = fleet != nullptr && fleet->HasTroopsOn() ? _pUnload
                              : unit->GetController() == unit->_nOwner ? _pReorganise
                                                                       : _pReturn;
    DrawAt(shown, x + (width - shown->GetWidth()) / 2, y + 568);
    return 0;
}

// Returns the text already looked up, not a key, so the caller passes it on directly. Land columns
// start one column width further right than naval ones.
const char* CUnitWindow::IconBarKey(int px, int py) const
{
    if (!_pIconBar->Within(px, py))
        return nullptr;
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return nullptr;
    const bool land = unit->isLandUnit();
    return ZoneKey(px, _pIconBar->_nX + (land ? kZone : 0), land, false);
}

// The first area that matches decides, so the order of the tests matters wherever areas overlap.
char* CUnitWindow::GetInstantRollover(int px, int py)
{
    CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return nullptr;
    if (_pAttrition->Within(px, py))
        return Give(Text("UIW_ATTRITION2"));
    if (_pLoad->Within(px, py))
        return Give(Text(unit->isNavalUnit() ? "UIW_L_NAVAL" : "UIW_L_LAND"));
    if (unit->_nTask != 0 && _pOrders->Within(px, py))
        return Give(TaskName(unit->_nTask));
    if (_pReturn->Within(px, py))
        return nullptr;
    if (_pReorganise->Within(px, py))
        return Give(Text(_pReorganise->_bDisabled ? "UIW_REORG_DIS" : "UIW_REORG"));
    // Has to precede the strength test, whose area also covers this button. When disabled, the
    // button falls through to the strength text.
    if (!_pReinforce->_bDisabled && _pReinforce->Within(px, py))
        return Give(Text("UIW_REINFORE"));
    // The area is open to the right, because the figure's left edge moves with its length.
    if (py >= _nY + 22 && py <= _nY + 40 && px > _nX + 160)
        return Give(Text("UIW_TSTRENGTH"));
    if (_pLeader->Within(px, py))
        return Give(unit->GetCommander()->GetInfo());
    if (const char* key = IconBarKey(px, py))
        return Give(key);
    // The row under the mouse settles the answer, even if it has no text for that spot.
    for (CNewListBoxEntry* entry : *_pDivisions)
        if (entry->Within(px, py)) {
            const char* text = entry->GetInstantRollover(px, py);
            return text != nullptr ? Give(text) : nullptr;
        }
    return nullptr;
}

char* CUnitWindow::GetDelayedRollover(int px, int py)
{
    CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return nullptr;
    if (_pAttrition->Within(px, py)) {
        const CProvince* province = unit->GetProvince();
        // Forts are counted only for land units that stand in a province; a fleet uses 0.
        const int fort = province != nullptr && unit->isLandUnit()
                             ? province->GetAdjacentFortValue(unit->_nOwner)
                             : 0;
        const CQZUnitList* list = unit->GetProvinceUnitList();
        // Attrition depends on all the land troops in the province list, not just this unit;
        // without a list the size is 0.
        const int stack = list != nullptr ? list->GetTotalLandSize() : 0;
        std::string text;
        // Only divisions that suffer attrition get a paragraph, so the text is empty if none does.
        for (const CDivision* division : unit->_Divisions)
            if (division->GetAttrition(fort, stack) > 0)
                text += Formatted("\n%s\n-----------------------\n", {division->GetName()}) +
                        division->GetAttritionDesc(fort, stack);
        return Give(text);
    }
    // These have no longer text, and returning here keeps the areas tested below from answering in
    // their place.
    if (_pLoad->Within(px, py) || _pOrders->Within(px, py) || _pReturn->Within(px, py))
        return nullptr;
    if (_pReorganise->Within(px, py))
        return Give(Text("UIW_REORG_DESC"));
    if (!_pReinforce->_bDisabled && _pReinforce->Within(px, py)) {
        // Adds up the needs of all the unit's divisions, without asking CanReinforce about each.
        float men = 0;
        float supplies = 0;
        for (const CDivision* division : unit->_Divisions) {
            men += division->GetRequiredToReinforce();
            supplies += division->GetRequiredSuppliesToReinforce();
        }
        return Give(Formatted(Text("UIW_RE_DRO"), {men, supplies}));
    }
    if (py >= _nY + 22 && py <= _nY + 40 && px > _nX + 160)
        return Give(Text("UIW_TSTRENGTH_DESC"));
    if (_pLeader->Within(px, py))
        return Give(Text("UIW_LEADERBUTTON"));
    if (_pIconBar->Within(px, py)) {
        const bool land = unit->isLandUnit();
        // On a dividing line or outside the columns there is no text, and the search goes on to
        // the rows.
        if (const char* key = ZoneKey(px, _pIconBar->_nX + (land ? kZone : 0), land, true))
            return Give(key);
    }
    for (CNewListBoxEntry* entry : *_pDivisions)
        if (entry->Within(px, py)) {
            const char* text = entry->GetDelayedRollover(px, py);
            return text != nullptr ? Give(text) : nullptr;
        }
    return nullptr;
}
