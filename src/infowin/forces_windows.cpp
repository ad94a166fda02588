/*
 * Runs the side-panel windows for the armed forces: sea, military overview, deployment, reserves
 * and recruits. Their rows hold identities and resolve them on use, so a unit, division or
 * development that has gone gives null; Update finds such rows and rebuilds the list. A row's
 * deploy button stores what is to be placed in the player object and switches to the deployment
 * state, whose window reads it back, sends the orders and ends with ResetPrevious. An event passes
 * from a window's own controls to the base window until one answers. Draw also sets positions, so
 * many clicks are tested where things were last drawn.
 */
#include "infowin/forces_windows.h"

#include "country/country.h"
#include "engine/game.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/development.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/culture.h"
#include "world/price.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace forces;

namespace {

constexpr int kLandBuildState = 29;
constexpr int kNavyBuildState = 30;
constexpr int kReservesState = 28;
constexpr int kRecruitState = 27;
constexpr int kLeaderState = 11;
constexpr int kDeploymentState = 31;
constexpr int kDeployColouring = 4;
constexpr size_t kLocationLength = 24;

// Finds the living object behind an identity. NOID, an object that has gone and an object of
// another type all give null, so callers have to test the result on each use.
template <class T>
T* Resolve(const DynamicID& id)
{
    return id == NOID ? nullptr : dynamic_cast<T*>(CQZDynamicObject::GetObjectFromID(id));
}

// True from the date on, not just on that day: a date of the 3rd passes on the 3rd and on the 4th.
// With no current date nothing counts as reached.
bool IsToday(const CDate& date)
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr && *today >= date;
}

CSprite* Strip(const char* file, int frames)
{
    auto* sprite = new CSprite(file);
    if (frames > 1)
        sprite->SetTotalFrames(frames);
    return sprite;
}

void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

// The division's type and extra pictures, the extra's right edge on the type's.
void DrawDivisionPictures(CSprite* picture, CSprite* extra, int type, int brigade, int x, int y)
{
    picture->SetFrame(std::clamp(type, 0, 24));
    DrawAt(picture, x, y);
    // Brigade 0 or less means no extra. Its left edge is offset by the picture's width less its
    // own: widths of 50 and 20 would put it at x + 30.
    if (brigade > 0) {
        extra->SetFrame(std::clamp(brigade, 0, 15));
        DrawAt(extra, x + picture->GetWidth() - extra->GetWidth(), y);
    }
}

// The rows are deleted while the list still names them, then the list is emptied and its selection
// dropped, so that no pointer to a deleted row remains in it. The windows use this before a
// rebuild and in their destructors, where it has to run before the list itself is deleted.
void ClearRows(CNewListBox* list)
{
    for (CNewListBoxEntry* entry : *list)
        delete entry;
    list->RemoveAll();
    list->_pSelected = nullptr;
    list->ResetPos();
}

// The unit that carries the army, or the army itself, stands in this province.
int StandsIn(const CQZUnit& unit)
{
    // An army aboard a fleet is found where the fleet is; its own _nLocation isn't consulted.
    if (const auto* army = dynamic_cast<const CQZLandUnit*>(&unit); army && army->_pFleet)
        return army->_pFleet->_nLocation;
    return unit._nLocation;
}

} // namespace

// ---- the sea state ---------------------------------------------------------------------------

void CSeaWindow::InitState()
{
    // The selected province is stored before the switch, because this state hands straight over to
    // state 0 and has no later step in which to do it.
    _pPlayer->_nLastShownProvince = CGameMapProvince::nSelected;
    _pPlayer->SwitchState(0, true);
}

// ---- the military overview ---------------------------------------------------------------------

CIWUnitInfoSlot::CIWUnitInfoSlot(CQZUnit* unit)
    : _Unit(unit != nullptr ? unit->GetID() : NOID), _bLand(unit != nullptr && unit->isLandUnit())
{
}

// Makes the pictures on first use, so rows that are neither drawn nor offered an event load no
// sprites. _pFrame is the mark that the work is done; Update and Draw call this before they touch
// a part.
void CIWUnitInfoSlot::MakeParts()
{
    if (_pFrame != nullptr)
        return;
    _pIcon = Strip("gfx\\interface\\navy_army.bmp", 2);
    _pIcon->SetFrame(_bLand ? 1 : 0);
    _pFrame = new CQZClickableFrame(kFrameWidth, kFrameHeight, "");
}

CIWUnitInfoSlot::~CIWUnitInfoSlot()
{
    delete _pIcon;
    delete _pFrame;
}

CQZUnit* CIWUnitInfoSlot::GetUnit() const
{
    return Resolve<CQZUnit>(_Unit);
}

// A click on the row selects the unit, centres the map on it and switches to the state that suits
// it. The unit is resolved after the frame has had the event, and for one that has gone the click
// changes nothing.
CQZReturnType CIWUnitInfoSlot::Update(CQZEvent* event)
{
    MakeParts();
    _pFrame->MoveTo(_nX, _nY);
    const CQZReturnType answer = _pFrame->Update(event);
    CQZUnit* unit = GetUnit();
    if (Fired(_pFrame) && unit != nullptr && gpPlayer != nullptr) {
        gpPlayer->SelectUnit(unit);
        if (const int at = StandsIn(*unit); at > 0) {
            const CPoint centre = CGameMap::GetCenterPoint(at);
            CGameMapBase::SetFocus(centre.x, centre.y);
        }
        CGameMap::InvalidateMap();
        gpPlayer->SwitchToCorrectUnitState(false);
    }
    return answer;
}

// Gives the unit's province, and its destination too when it has a path: "(York - Leeds)" against
// "(York)".
std::string CIWUnitInfoSlot::GetLocationText() const
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return "";
    const int at = StandsIn(*unit);
    std::string text =
        !unit->_Path.IsEmpty() && unit->GetFinalDestination() > 0
            ? Formatted("(%s - %s)", {ProvinceName(at), ProvinceName(unit->GetFinalDestination())})
            : Formatted("(%s)", {ProvinceName(at)});
    // Cut to 24 bytes to keep the line short; a long pair of names loses its end, closing bracket
    // included.
    if (text.size() > kLocationLength)
        text.resize(kLocationLength);
    return text;
}

int CIWUnitInfoSlot::Draw(CQZDrawType)
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return 0;
    MakeParts();
    DrawAt(_pFrame, _nX, _nY);
    DrawAt(_pIcon, _nX + 6, _nY + 5);
    // The name is clipped at 194 pixels from the row's left edge, as its length isn't bounded the
    // way the location text is.
    CRect clip(_nX, _nY, _nX + 194, _nY + 20);
    const unsigned short colour =
        unit->_pCommander != nullptr ? White() : CVideo::TrueToHigh(220, 220, 220);
    Font(kBold)->Print(unit->GetName(), _nX + 30, _nY, CVideo::pBackBuffer, colour, &clip);
    Print(kRegular, std::to_string(unit->_Divisions.GetSize()), _nX + 178, _nY + 13, White());
    Print(kRegular, GetLocationText(), _nX + 30, _nY + 13, 0);
    return 0;
}

CMilitaryWindow::CMilitaryWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pUnits = new CNewListBox(204, 332, LISTBOX_STANDARD, 0);
    _pUnits->SetFont(Font(kRegular));
    _pLeaders = new CQZClickableFrame(60, 100, Text("IWBUILD_LEADERSB"));
    _pReserves = new CQZClickableFrame(144, 100, Text("IWBUILD_RESERVESB"));
    _pRecruit = new CQZClickableFrame(std::max(GetWidth() - 32, 214), 100, Text("IWBUILD_RECRUIT"));
    _pMobilize = new CQZGenericButton(Text("IWBUILD_MOBILIZE"), Font(kRegular), 140);
    _pDemobilize = new CQZGenericButton(Text("IWBUILD_DMOBILIZE"), Font(kRegular), 140);
    _pIncrease = new CQZGenericButton(Text("IWBUILD_INCREASEM"), Font(kRegular), 140);
    _pDecrease = new CQZGenericButton(Text("IWBUILD_DECREASEM"), Font(kRegular), 140);
    _pBuildArmy = new CQZGenericButton(Text("IWBUILD_ARMY"), Font(kRegular), 200);
    _pBuildNavy = new CQZGenericButton(Text("IWBUILD_NAVY"), Font(kRegular), 200);
    _pLeaderPicture = new CSprite("gfx\\interface\\generals.bmp");
    _pArmyIcon = Strip("gfx\\interface\\navy_army.bmp", 2);
    _pArmyIcon->SetFrame(1);
    _pNavyIcon = Strip("gfx\\interface\\navy_army.bmp", 2);
    _pNavyIcon->SetFrame(0);
}

CMilitaryWindow::~CMilitaryWindow()
{
    ClearRows(_pUnits);
    delete _pUnits;
    for (CQZBtn* button :
         std::initializer_list<CQZBtn*>{_pLeaders, _pReserves, _pRecruit, _pMobilize, _pDemobilize,
                                        _pIncrease, _pDecrease, _pBuildArmy, _pBuildNavy})
        delete button;
    delete _pLeaderPicture;
    delete _pArmyIcon;
    delete _pNavyIcon;
}

void CMilitaryWindow::Rebuild()
{
    ClearRows(_pUnits);
    for (CQZUnit* unit : _pPlayer->_UnitList)
        _pUnits->AddEntry(new CIWUnitInfoSlot(unit));
    _pUnits->ResetPos();
}

void CMilitaryWindow::InitState()
{
    Rebuild();
    _pPlayer->SetHeader(Text("MILITARYOVERVIEW"));
}

// Sets which commands can be given now. Each button is enabled and then greyed if its condition
// holds, so nothing lingers from an earlier event. Update calls it before offering the event, and
// Fired refuses a greyed button.
void CMilitaryWindow::Grey()
{
    const auto set = [](CQZBtn* button, bool greyed) {
        button->Enable();
        if (greyed)
            button->Disable();
    };
    CQZPlayer& me = *_pPlayer;
    set(_pBuildNavy, me._nHomePorts < 1);
    set(_pRecruit, me._Developments.empty());
    set(_pReserves, me._Divisions.empty());
    set(_pMobilize, !me.CanMobilize());
    set(_pDemobilize, !me.CanDeMobilize());
    set(_pIncrease, !me.CanIncreaseMobilization());
    set(_pDecrease, !me.CanDecreaseMobilization());
    set(_pBuildArmy, false);
    set(_pLeaders, false);
}

CQZReturnType CMilitaryWindow::Update(CQZEvent* event)
{
    // Comparing counts isn't enough: if one of 5 units is lost and another raised, the count is
    // still 5, but the lost unit's row resolves to null and marks the list stale.
    bool stale = _pUnits->GetSize() != _pPlayer->_UnitList.GetSize();
    for (CNewListBoxEntry* entry : *_pUnits)
        if (auto* row = dynamic_cast<CIWUnitInfoSlot*>(entry); row && row->GetUnit() == nullptr)
            stale = true;
    if (stale)
        Rebuild();
    Grey();
    // The sign of _nMobilization carries the state: below 0 the country is mobilised, and Draw
    // then prints the value with its sign turned, -40 as 40.
    const bool mobilised = _pPlayer->_nMobilization < 0;
    CQZBtn* live = mobilised ? static_cast<CQZBtn*>(_pDemobilize) : _pMobilize;
    CQZBtn* idle = mobilised ? static_cast<CQZBtn*>(_pMobilize) : _pDemobilize;
    // Just one of the pair is on show. The other is moved out of reach and its press cleared,
    // because the chain of tests below looks at both.
    idle->MoveTo(-1000, -1000);
    idle->_bPressed = false;
    CQZReturnType answer = _pUnits->Update(event);
    // A row's click may have switched the state.
    if (answer != kNotHandled)
        return answer;
    for (CQZBtn* button :
         std::initializer_list<CQZBtn*>{live, _pIncrease, _pDecrease, _pBuildArmy, _pBuildNavy,
                                        _pReserves, _pRecruit, _pLeaders}) {
        answer = button->Update(event);
        if (answer != kNotHandled)
            break;
    }
    if (Fired(_pBuildArmy))
        _pPlayer->SwitchState(kLandBuildState, false);
    else if (Fired(_pBuildNavy))
        _pPlayer->SwitchState(kNavyBuildState, false);
    else if (Fired(_pReserves))
        _pPlayer->SwitchState(kReservesState, false);
    else if (Fired(_pRecruit))
        _pPlayer->SwitchState(kRecruitState, false);
    else if (Fired(_pLeaders))
        _pPlayer->SwitchState(kLeaderState, false);
    else if (Fired(_pMobilize))
        _pPlayer->Mobilize();
    else if (Fired(_pDemobilize))
        _pPlayer->DeMobilize();
    else if (Fired(_pIncrease))
        _pPlayer->IncreaseMobilization();
    else if (Fired(_pDecrease))
        _pPlayer->DecreaseMobilization();
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

// Lays the window out as well as drawing it. The buttons and the list get their places here and
// not in Update, apart from the idle one of the mobilise pair, so hits are tested against the last
// drawn layout.
int CMilitaryWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int left = _nX;
    const int top = _nY;
    // Falls back on 246 when no width is reported, so the centring below still works: a 200-wide
    // button then starts at left + 23.
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    CQZPlayer& me = *_pPlayer;
    Print(kRegular, Text("MIL_ARMYNAVY"), left + 16, top + 18, Rule());
    Print(kRegular, "#", left + 192, top + 18, Rule());
    Line(left + 16, left + 230, top + 30, Rule());
    Line(left + 16, left + 230, top + 388, Rule());
    _pUnits->MoveTo(left + 16, top + 36);
    _pUnits->Draw(type);
    DrawAt(_pRecruit, left + 16, top + 390);
    int land = 0;
    int naval = 0;
    for (const auto& development : me._Developments)
        (development->IsNavy() ? naval : land) += 1;
    DrawAt(_pArmyIcon, left + 26, top + 406);
    Print(kRegular, std::to_string(land), left + 51, top + 410, 0);
    DrawAt(_pNavyIcon, left + 128, top + 406);
    Print(kRegular, std::to_string(naval), left + 153, top + 410, 0);
    DrawAt(_pBuildArmy, left + (width - _pBuildArmy->GetWidth()) / 2, top + 436);
    DrawAt(_pBuildNavy, left + (width - _pBuildNavy->GetWidth()) / 2, top + 457);
    DrawAt(_pLeaders, left + 16, top + 500);
    DrawAt(_pLeaderPicture, left + 24, top + 522);
    Font(kRegular)->PrintCenter(std::to_string(me._Leaders.size()).c_str(), left + 46, top + 567,
                                CVideo::pBackBuffer, White());
    DrawAt(_pReserves, left + 86, top + 500);
    Print(kRegular, Formatted(Text("IWBUILD_RESERVES"), {static_cast<int>(me._Divisions.size())}),
          left + 98, top + 511, 0);
    const bool mobilised = me._nMobilization < 0;
    Print(kRegular,
          mobilised ? Formatted(Text("IWBUILD_DRESMOB"), {-me._nMobilization})
                    : Formatted(Text("IWBUILD_RESMOB"), {me._nMobilization}),
          left + 98, top + 522, 0);
    const int centre = left + 86 + _pReserves->GetWidth() / 2;
    CQZBtn* live = mobilised ? static_cast<CQZBtn*>(_pDemobilize) : _pMobilize;
    CQZBtn* idle = mobilised ? static_cast<CQZBtn*>(_pMobilize) : _pDemobilize;
    DrawAt(live, centre - live->GetWidth() / 2, top + 538);
    idle->MoveTo(-1000, -1000);
    DrawAt(_pIncrease, centre - _pIncrease->GetWidth() / 2, top + 558);
    DrawAt(_pDecrease, centre - _pDecrease->GetWidth() / 2, top + 578);
    return 0;
}

char* CMilitaryWindow::GetInstantRollover(int x, int y)
{
    CQZPlayer& me = *_pPlayer;
    // For a greyed increase button the reasons are tried in order: war policy, pool already at its
    // largest, the waiting time counted from _MobilizationDate, then cost. The first that holds is
    // shown, and a general text is left for the rest.
    if (_pIncrease->Within(x, y)) {
        const int largest = me.GetMaxMobPool();
        if (!_pIncrease->_bDisabled) {
            // The description is kept in a named string, so the pointer from c_str() stays valid
            // until the finished text has been built and copied.
            const std::string cost = me.GetIncreaseMobCost().GetDesc();
            return Give(Formatted(Text("IWIMOB_IRO_0"),
                                  {static_cast<int>(CPriceDB::_vMobilizeSize), cost.c_str()}) +
                        Formatted(Text("IWIMOB_IRO_4"), {largest}));
        }
        if (!me.CanIncreaseMobilizationWarPolicy()) {
            // Ordered like the policy numbers: 15 less 14 gives index 1, the pro-military text.
            // The clamp keeps a number from outside that range within the four entries.
            static const char* const kPolicies[] = {
                "IWIMOB_WP_JINGOISM_", "IWIMOB_WP_PRO_MILITARY_", "IWIMOB_WP_ANTI_MILITARY_",
                "IWIMOB_WP_PACIFISM_"};
            // The war policies are numbered 14 to 17.
            const int policy = std::clamp(me.GetRulingPolicy(4) - 14, 0, 3);
            return Give(Formatted(Text(kPolicies[policy]), {largest}));
        }
        if (me._nMobilization >= largest)
            return Give(Formatted(Text("IWIMOB_IRO_4"), {largest}));
        CDate next = me._MobilizationDate;
        next.AddMonths(6);
        CDate limit = me._MobilizationDate;
        limit.AddMonths(5);
        if (const CDate* today = CQZGame::GetCurrentDate(); today != nullptr && !(*today > limit))
            return Give(Formatted(Text("IWIMOB_IRO_1"), {DateText(next).c_str()}));
        if (!me.GetIncreaseMobCost().CanAfford(&me, true)) {
            const std::string cost = me.GetIncreaseMobCost().GetDescNB();
            return Give(Formatted(Text("IWIMOB_IRO_2"), {cost.c_str()}));
        }
        return Give(Text("IWIMOB_IRO_3"));
    }
    // A greyed button with nothing in the pool has its own text. While the country is mobilised
    // this button is parked off-screen, so the mouse doesn't find it.
    if (_pMobilize->Within(x, y))
        return Give(
            Text(_pMobilize->_bDisabled && me._nMobilization <= 0 ? "IWMOB_IRO_X" : "IWMOB_IRO"));
    if (_pDecrease->Within(x, y))
        return Give(Text("IWDMOB_IRO"));
    if (_pBuildArmy->Within(x, y))
        return Give(Text("BUIW_ARMY_IRO"));
    if (_pBuildNavy->Within(x, y))
        return Give(Text("BUIW_NAVY_IRO"));
    if (_pLeaders->Within(x, y))
        return Give(Text("BUIW_LEADER_IRO"));
    return nullptr;
}

// ---- deployment ------------------------------------------------------------------------------

bool CIWDeploySlot::Within(int px, int py)
{
    // Left and top edges are inside, right and bottom are not, so stacked rows share no pixel: a
    // 58-high row at y 100 takes 100 to 157.
    return _nX <= px && px < _nX + GetWidth() && _nY <= py && py < _nY + GetHeight();
}

CIWTargetSlot::CIWTargetSlot(const CQZUnit* unit) : _Unit(unit != nullptr ? unit->GetID() : NOID) {}

CQZUnit* CIWTargetSlot::GetUnit() const
{
    return Resolve<CQZUnit>(_Unit);
}

int CIWTargetSlot::Draw(CQZDrawType)
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return 0;
    const unsigned short colour = _bChosen ? Rule() : 0;
    // Three lines share one step h, the bold font's cell height but at least 16: the name at 0,
    // commander and division count at h, the province at 2h.
    const int h = std::max(Font(kBold)->GetCellHeight(), 16);
    Print(kBold, unit->GetName(), _nX + 4, _nY, colour);
    Font(kRegular)->PrintRight(
        Formatted(Text("MUW_DIV"), {static_cast<int>(unit->_Divisions.GetSize())}).c_str(),
        _nX + GetWidth() - 16, _nY + h, CVideo::pBackBuffer, colour);
    Print(kRegular, Formatted(Text("UNITLEDBY"), {unit->GetCommander()->GetName()}), _nX + 4,
          _nY + h, colour);
    Print(kRegular, Formatted(" (%s)", {ProvinceName(unit->_nLocation)}), _nX + 4, _nY + 2 * h,
          colour);
    return 0;
}

CTargetListBox::CTargetListBox(int width, int height)
    : CNewListBox(width, height, LISTBOX_STANDARD, 0)
{
    // The choice has to outlast the click that made it, because OK is pressed in a later event.
    _bClearOnRelease = false;
}

// Moves the mark from the old row to the new one. Null, or a row that isn't a CIWTargetSlot,
// leaves nothing chosen, and the deployment window then greys OK.
void CTargetListBox::OnSelected(CNewListBoxEntry* entry)
{
    if (_pChosen != nullptr)
        _pChosen->_bChosen = false;
    _pChosen = dynamic_cast<CIWTargetSlot*>(entry);
    if (_pChosen != nullptr)
        _pChosen->_bChosen = true;
    _pSelected = entry;
}

CIWTargetSlot* CTargetListBox::Selected() const
{
    return _pChosen;
}

// _pChosen is forgotten before the rows are deleted. Left alone it would point to a deleted row,
// which Selected() hands out and OnSelected writes to.
void CTargetListBox::Clear()
{
    _pChosen = nullptr;
    ClearRows(this);
}

CDeploymentWindow::CDeploymentWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pOK = new CQZGenericButton(Text("OK"), Font(kBold), 76);
    _pOK->_nHotKey = 13;
    _pCancel = new CQZCancelButton();
    _pTargets = new CTargetListBox(std::max(GetWidth() - 42, 204), 412);
    _pTargets->SetFont(Font(kRegular));
}

CDeploymentWindow::~CDeploymentWindow()
{
    _pTargets->Clear();
    delete _pTargets;
    delete _pOK;
    delete _pCancel;
}

// A development goes before a division, the same order as in Update and RefreshTargets. LegalPlace
// puts back the fields the test may alter, so asking about a province leaves the object's home and
// location as they were.
bool CDeploymentWindow::IsLegalAt(int province) const
{
    if (CDevelopment* development = _pPlayer->GetDevelopmentToPlace())
        return LegalPlace(*_pPlayer, development, province);
    CDivision* division = _pPlayer->GetDivisionToPlace();
    return division != nullptr && LegalPlace(*_pPlayer, division, province);
}

// Lists the player's units that could take what is being placed: naval for naval, land for land,
// and standing in a legal province. Clearing comes first, so with nothing to place the list ends
// empty; it also drops the earlier choice.
void CDeploymentWindow::RefreshTargets()
{
    _pTargets->Clear();
    CDevelopment* development = _pPlayer->GetDevelopmentToPlace();
    CDivision* division = development == nullptr ? _pPlayer->GetDivisionToPlace() : nullptr;
    if (development == nullptr && division == nullptr)
        return;
    const bool naval = development != nullptr ? development->IsNavy() : division->IsNaval();
    for (CQZUnit* unit : _pPlayer->_UnitList) {
        if (unit->isNavalUnit() != naval)
            continue;
        const bool legal = development != nullptr
                               ? LegalPlace(*_pPlayer, development, unit->_nLocation)
                               : LegalPlace(*_pPlayer, division, unit->_nLocation);
        if (legal)
            _pTargets->AddEntry(new CIWTargetSlot(unit));
    }
    _pTargets->ResetPos();
}

void CDeploymentWindow::InitState()
{
    // The current map mode is saved before the deployment colours replace it, and EndState takes
    // it back. The two calls have to stay paired, or a later pop would bring back the wrong mode.
    _pPlayer->PushCurrentMapMode();
    CGameMap::SetColorCoding(_pPlayer->GetNumber(), kDeployColouring);
    RefreshTargets();
    _pPlayer->SetHeader(Text("DEPL_HEADER"));
}

void CDeploymentWindow::EndState()
{
    _pPlayer->PopCurrentMapMode();
}

// Offers the event to OK, the target list, the map and cancel, in that order. What is to be placed
// is looked up anew on each call, as it can go while the window is open, and a placing ends in
// ResetPrevious.
CQZReturnType CDeploymentWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CDevelopment* development = _pPlayer->GetDevelopmentToPlace();
    CDivision* division = development == nullptr ? _pPlayer->GetDivisionToPlace() : nullptr;
    // What was chosen has gone (cancelled, merged, deployed elsewhere): nothing is left to place.
    if (development == nullptr && division == nullptr) {
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    // OK is live just while a target is chosen, and Fired refuses a greyed button, so Selected()
    // can be used below without a null test. The chosen row's unit may still have gone, and that
    // is tested.
    _pOK->Enable();
    if (_pTargets->Selected() == nullptr)
        _pOK->Disable();
    CQZReturnType answer = _pOK->Update(event);
    if (Fired(_pOK)) {
        CQZUnit* unit = _pTargets->Selected()->GetUnit();
        if (unit == nullptr)
            return answer;
        if (development != nullptr)
            _pPlayer->DeployDevelopment(development, unit->_nLocation, unit);
        else
            _pPlayer->AddDivision(unit->GetID(), division);
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    // When a target has gone, the list is rebuilt before it gets the event, so a click can't land
    // on the dead row. The rebuild also drops the choice, and OK is greyed at the next event.
    bool stale = false;
    for (CNewListBoxEntry* entry : *_pTargets)
        if (auto* row = dynamic_cast<CIWTargetSlot*>(entry); row && row->GetUnit() == nullptr)
            stale = true;
    if (stale)
        RefreshTargets();
    answer = _pTargets->Update(event);
    if (answer != kNotHandled)
        return answer;
    // A mouse release outside the side bar names a province: screen point to world point, world
    // point to ID. If the place is legal, the development goes there with no unit to join, or the
    // division starts a new one.
    if (event->GetType() == CQZEVT_MOUSELBUP) {
        const CPoint at = PointOf(event);
        if (!_pPlayer->IsOverSideBar(at)) {
            const CPoint world = CGameMapBase::ScreenToWorld(at);
            const int province = CGameMap::GetId(world.x, world.y);
            if (CProvince::GetProvince(province) != nullptr && IsLegalAt(province)) {
                if (development != nullptr) {
                    _pPlayer->DeployDevelopment(development, province, nullptr);
                } else {
                    // The new fleet or army is created under a fresh identity before AddDivision
                    // names that identity.
                    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
                    if (division->IsNaval())
                        _pPlayer->CreateFleet(id, province);
                    else
                        _pPlayer->CreateArmy(id, province);
                    _pPlayer->AddDivision(id, division);
                }
                _pPlayer->ResetPrevious();
            }
            // A release over the map counts as handled even where placing is illegal; the window
            // then stays for another try.
            return kHandled;
        }
    }
    answer = _pCancel->Update(event);
    if (Fired(_pCancel)) {
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CDeploymentWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int left = _nX;
    const int top = _nY;
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pTargets->MoveTo(left + 16, top + 32);
    _pTargets->Draw(type);
    if (CIWTargetSlot* chosen = _pTargets->Selected())
        if (const CQZUnit* unit = chosen->GetUnit())
            Font(kBold)->PrintDropCenter(unit->GetName(), left + width / 2, top + 534,
                                         CVideo::pBackBuffer, White());
    DrawAt(_pOK, left + 158 - _pOK->GetWidth() / 2, top + 550);
    DrawAt(_pCancel, left + 66 - _pCancel->GetWidth() / 2, top + 550);
    return 0;
}

// ---- reserves ------------------------------------------------------------------------------------

CIWRedeploymentSlot::CIWRedeploymentSlot(CDivision* division, CInformationWindow* window)
    : _Division(division != nullptr ? division->GetID() : NOID), _pWindow(window)
{
    _pDeploy = new CQZBtn("gfx\\interface\\trupp_knapp_2.bmp", 0, 0);
    _pPicture = Strip("gfx\\interface\\units.bmp", 25);
    _pExtra = Strip("gfx\\interface\\attachments.bmp", 16);
    _pHand = new CSprite("gfx\\interface\\hand.bmp");
    _pFrame = new CSprite("gfx\\interface\\units_frame.bmp");
    _pGreyFrame = new CSprite("gfx\\interface\\units_frame_raster.bmp");
}

CIWRedeploymentSlot::~CIWRedeploymentSlot()
{
    delete _pDeploy;
    delete _pPicture;
    delete _pExtra;
    delete _pHand;
    delete _pFrame;
    delete _pGreyFrame;
}

CDivision* CIWRedeploymentSlot::GetDivision() const
{
    return Resolve<CDivision>(_Division);
}

// A division that has gone counts as not ready; otherwise its _Date has to be reached. Update,
// Draw and DeployAll share this test.
bool CIWRedeploymentSlot::IsReady() const
{
    const CDivision* division = GetDivision();
    return division != nullptr && IsToday(division->_Date);
}

CQZReturnType CIWRedeploymentSlot::Update(CQZEvent* event)
{
    CDivision* division = GetDivision();
    if (division == nullptr || gpPlayer == nullptr)
        return kNotHandled;
    // The button is placed before it gets the event, so the hit is right even if the row has moved
    // since the last drawing.
    _pDeploy->MoveTo(_nX + 6, _nY + 38);
    _pDeploy->Enable();
    if (!IsReady())
        _pDeploy->Disable();
    const CQZReturnType answer = _pDeploy->Update(event);
    if (Fired(_pDeploy)) {
        // The development is cleared because the deployment window looks for one first and would
        // place a leftover instead of this division.
        gpPlayer->SetDevelopmentToPlace(nullptr);
        gpPlayer->SetDivisionToPlace(division);
        gpPlayer->SwitchState(kDeploymentState, false);
        return kHandled;
    }
    return answer;
}

int CIWRedeploymentSlot::Draw(CQZDrawType)
{
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    DrawDivisionPictures(_pPicture, _pExtra, division->_nType, division->_nExtra, x, y);
    const int f = _pFrame->GetWidth();
    const int p = _pHand->GetWidth();
    DrawAt(_pHand, x + _pPicture->GetWidth(), y + 12);
    // The two kinds are printed on different scales: a naval strength of 80 shows as 80%, a land
    // strength of 9.5 as 950.
    const std::string strength = division->IsNaval()
                                     ? Formatted("%.f%%", {division->_vStrength})
                                     : Formatted("%.f", {100.0f * division->_vStrength});
    Print(kRegular, strength, x + f + p + 2, y + 16, 0);
    Print(kRegular, division->GetName(), x + f + 4, y, White());
    if (!IsReady()) {
        Print(kRegular, Formatted(Text("DEV_READY"), {""}), x + f + 4, y + 24, 0);
        Print(kRegular, DateText(division->_Date), x + f + 4, y + 36, 0);
        DrawAt(_pGreyFrame, x, y);
    } else {
        // Home 0 stands for none and falls back on the capital. DeployAll makes the same choice,
        // so the row names the province the division would go to.
        const int home =
            division->_nHome != 0 || gpPlayer == nullptr ? division->_nHome : gpPlayer->_nCapital;
        Print(kRegular, Formatted("(%s)", {ProvinceName(home)}), x + f + 4, y + 39, 0);
        DrawAt(_pFrame, x, y);
    }
    DrawAt(_pDeploy, x + 6, y + 38);
    Line(x, x + 204, y + 58, Rule());
    return 0;
}

const char* CIWRedeploymentSlot::GetInstantRollover(int x, int y)
{
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return nullptr;
    if (_pPicture->Within(x, y))
        return CDivision::GetName(division->_nType);
    if (_pDeploy->Within(x, y))
        return Text("DEV_DEPLOY_IRO");
    if (_pHand->Within(x, y))
        return Text("UIW_STRENGTH");
    return nullptr;
}

CReservesWindow::CReservesWindow(CQZPlayer* player) : CInformationWindow(player)
{
    const char* label = Text("DEPLY_ALL");
    _pDeployAll = new CQZGenericButton(label, Font(kRegular), Font(kRegular)->Length(label) + 24);
    _pList = new CNewListBox(204, 418, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
}

CReservesWindow::~CReservesWindow()
{
    ClearRows(_pList);
    delete _pList;
    delete _pDeployAll;
}

void CReservesWindow::RefreshUnitList()
{
    ClearRows(_pList);
    for (const auto& division : _pPlayer->_Divisions)
        _pList->AddEntry(new CIWRedeploymentSlot(division.get(), this));
    _pList->ResetPos();
}

void CReservesWindow::InitState()
{
    CGameMap::UnSelectProvince();
    RefreshUnitList();
}

// Puts each ready division into a new army or fleet of its own, at its home or, without one, at
// the capital. It walks the rows and resolves each, so it doesn't depend on the player's list
// staying unchanged while the orders go out. Divisions that aren't ready, or whose place isn't
// legal, are passed over.
void CReservesWindow::DeployAll()
{
    for (CNewListBoxEntry* entry : *_pList) {
        auto* row = dynamic_cast<CIWRedeploymentSlot*>(entry);
        CDivision* division = row != nullptr ? row->GetDivision() : nullptr;
        if (division == nullptr || !row->IsReady())
            continue;
        const int home = division->_nHome != 0 ? division->_nHome : _pPlayer->_nCapital;
        if (!LegalPlace(*_pPlayer, division, home))
            continue;
        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
        if (division->IsNaval())
            _pPlayer->CreateFleet(id, home);
        else
            _pPlayer->CreateArmy(id, home);
        _pPlayer->AddDivision(id, division);
    }
}

// Staleness is worked out first, but the rebuild waits until the button has had the event.
// DeployAll resolves the rows itself and skips those that give null, so it can run on old ones.
// The list gets the event last, with fresh rows.
CQZReturnType CReservesWindow::Update(CQZEvent* event)
{
    bool stale = _pList->GetSize() != static_cast<int>(_pPlayer->_Divisions.size());
    for (CNewListBoxEntry* entry : *_pList)
        if (auto* row = dynamic_cast<CIWRedeploymentSlot*>(entry); row && !row->GetDivision())
            stale = true;
    CQZReturnType answer = _pDeployAll->Update(event);
    if (Fired(_pDeployAll)) {
        DeployAll();
        RefreshUnitList();
    } else if (stale) {
        RefreshUnitList();
    }
    if (answer != kNotHandled)
        return answer;
    answer = _pList->Update(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CReservesWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pList->MoveTo(_nX + 16, _nY + 38);
    _pList->Draw(type);
    Line(_nX + 16, _nX + 230, _nY + 524, Rule());
    DrawAt(_pDeployAll, _nX + (width - _pDeployAll->GetWidth()) / 2, _nY + 528);
    return 0;
}

char* CReservesWindow::GetInstantRollover(int x, int y)
{
    for (CNewListBoxEntry* entry : *_pList)
        if (entry->Within(x, y)) {
            const char* text = entry->GetInstantRollover(x, y);
            return text != nullptr ? Give(text) : nullptr;
        }
    return nullptr;
}

// ---- the recruit overview --------------------------------------------------------------------

CIWDevelopmentSlot::CIWDevelopmentSlot(CDevelopment* development, CInformationWindow* window)
    : _Development(development != nullptr ? development->GetID() : NOID), _pWindow(window)
{
}

// Made on first use, with _pDeploy as the mark. The rollover calls it too, since a row may be
// asked for its text before it was drawn.
void CIWDevelopmentSlot::MakeParts()
{
    if (_pDeploy != nullptr)
        return;
    _pDeploy = new CQZBtn("gfx\\interface\\trupp_knapp_2.bmp", 0, 0);
    _pCancel = new CQZBtn("gfx\\interface\\build_cancel.bmp", 0, 0);
    _pPicture = Strip("gfx\\interface\\units.bmp", 25);
    _pExtra = Strip("gfx\\interface\\attachments.bmp", 16);
    _pFrame = new CSprite("gfx\\interface\\units_frame.bmp");
    _pGreyFrame = new CSprite("gfx\\interface\\units_frame_raster.bmp");
}

CIWDevelopmentSlot::~CIWDevelopmentSlot()
{
    delete _pDeploy;
    delete _pCancel;
    delete _pPicture;
    delete _pExtra;
    delete _pFrame;
    delete _pGreyFrame;
}

CDevelopment* CIWDevelopmentSlot::GetDevelopment() const
{
    return Resolve<CDevelopment>(_Development);
}

// A finished development offers deploy, an unfinished one cancel. The other button is parked
// off-screen, so that neither a click nor the rollover finds it.
CQZReturnType CIWDevelopmentSlot::Update(CQZEvent* event)
{
    CDevelopment* development = GetDevelopment();
    if (development == nullptr || gpPlayer == nullptr)
        return kNotHandled;
    MakeParts();
    _pDeploy->Enable();
    if (development->IsFinished()) {
        _pDeploy->MoveTo(_nX + 6, _nY + 38);
        _pCancel->MoveTo(-1000, -1000);
        const CQZReturnType answer = _pDeploy->Update(event);
        if (Fired(_pDeploy)) {
            gpPlayer->SetDevelopmentToPlace(development);
            gpPlayer->SetDivisionToPlace(nullptr);
            gpPlayer->SwitchState(kDeploymentState, false);
            return kHandled;
        }
        return answer;
    }
    _pCancel->MoveTo(_nX + 170, _nY + 38);
    _pDeploy->MoveTo(-1000, -1000);
    const CQZReturnType answer = _pCancel->Update(event);
    if (Fired(_pCancel)) {
        // Dropping the identity makes the row resolve to null from here on: it draws nothing,
        // takes no second cancel, and the window's next Update rebuilds the list.
        gpPlayer->CancelDevelopment(_Development);
        _Development = NOID;
        return kHandled;
    }
    return answer;
}

int CIWDevelopmentSlot::Draw(CQZDrawType)
{
    const CDevelopment* development = GetDevelopment();
    if (development == nullptr)
        return 0;
    MakeParts();
    const int x = _nX;
    const int y = _nY;
    // Text lines sit one pixel closer than the cell height: with 13 the step is 12, so they fall
    // at y, y + 24 and y + 36.
    const int h = Font(kRegular)->GetCellHeight() - 1;
    DrawDivisionPictures(_pPicture, _pExtra, development->_nType, development->_nExtra, x, y);
    const int w = _pPicture->GetWidth();
    Print(kRegular, development->GetName(), x + w + 4, y, White());
    const bool finished = development->IsFinished();
    DrawAt(finished ? _pFrame : _pGreyFrame, x, y);
    Print(kRegular, Formatted(Text("DEV_READY"), {""}), x + w + 4, y + 2 * h, 0);
    Print(kRegular, DateText(development->_Date), x + w + 4, y + 3 * h, 0);
    if (finished)
        DrawAt(_pDeploy, x + 6, y + 38);
    else
        DrawAt(_pCancel, x + 170, y + 38);
    Line(x, x + 204, y + 58, Rule());
    return 0;
}

// Works in bands and not exact values, so small rounding in the float doesn't matter: 0.995 reads
// as full speed, 0.5 passes 50 to the speed text, and 0.005 reads as no speed.
std::string CIWDevelopmentSlot::SpeedText(float speed)
{
    if (speed > 0.99f)
        return Text("DEV_FULL_SPEED");
    if (speed > 0.01f)
        return Formatted(Text("DEV_SPEED"), {speed * 100.0f});
    return Text("DEV_NO_SPEED");
}

const char* CIWDevelopmentSlot::GetInstantRollover(int x, int y)
{
    const CDevelopment* development = GetDevelopment();
    if (development == nullptr)
        return nullptr;
    MakeParts();
    if (_pCancel->Within(x, y))
        return Text("CANCEL");
    if (_pPicture->Within(x, y))
        return CDivision::GetName(development->_nType);
    if (_pDeploy->Within(x, y))
        return Text("DEV_DEPLOY_IRO");
    // Away from the buttons and the picture the row tells its speed, and for an army its culture
    // and quality on further lines.
    std::string text = SpeedText(development->_vProgress);
    if (development->IsArmy()) {
        text += "\n" + Formatted("%s: %s",
                                 {Text("DEV_CULT"), CQZCulture::GetName(development->_nCulture)});
        text += "\n" + Formatted("%s: %s", {Text("DEV_QUAL"),
                                            CDivision::GetQualityName(development->_nQuality)});
    }
    // The text is local, so it goes into Give's static buffer, which outlives this call.
    return Give(text);
}

CRecruitOverviewWindow::CRecruitOverviewWindow(CQZPlayer* player) : CInformationWindow(player)
{
    const char* label = Text("DEPLY_ALL");
    _pDeployAll = new CQZGenericButton(label, Font(kRegular), Font(kRegular)->Length(label) + 24);
    _pList = new CNewListBox(204, 418, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
}

CRecruitOverviewWindow::~CRecruitOverviewWindow()
{
    ClearRows(_pList);
    delete _pList;
    delete _pDeployAll;
}

// Finished developments go in by Insert and the rest by Append, so the rows can differ in order
// from the player's list. _ListOrder therefore records the player's order, for Update to compare
// against.
void CRecruitOverviewWindow::RefreshUnitList()
{
    ClearRows(_pList);
    _ListOrder.clear();
    for (const auto& development : _pPlayer->_Developments) {
        auto* row = new CIWDevelopmentSlot(development.get(), this);
        row->SetDestinationImage(_pList->GetDestinationImage());
        if (development->IsFinished())
            _pList->Insert(row);
        else
            _pList->Append(row);
        _ListOrder.push_back(development->GetID());
    }
    _pList->ResetPos();
}

void CRecruitOverviewWindow::InitState()
{
    CGameMap::UnSelectProvince();
    RefreshUnitList();
    _pPlayer->SetHeader(Text("ROV_HEAD"));
}

// Deploys the finished developments that have a province, each with no unit named for it to join.
// Location 0 means none is set and is skipped, as is a place where deployment isn't legal.
void CRecruitOverviewWindow::DeployAll()
{
    for (CNewListBoxEntry* entry : *_pList) {
        auto* row = dynamic_cast<CIWDevelopmentSlot*>(entry);
        CDevelopment* development = row != nullptr ? row->GetDevelopment() : nullptr;
        if (development == nullptr || development->_nLocation == 0 || !development->IsFinished())
            continue;
        if (LegalPlace(*_pPlayer, development, development->_nLocation))
            _pPlayer->DeployDevelopment(development, development->_nLocation, nullptr);
    }
}

CQZReturnType CRecruitOverviewWindow::Update(CQZEvent* event)
{
    // Counts, and rows that resolve to null, show what came or went; the order check after them
    // shows a move. If A, B, C becomes C, A, B, the counts agree but position 0 already differs.
    // The sizes are compared first, so the index stays within both lists.
    bool stale = _pList->GetSize() != static_cast<int>(_pPlayer->_Developments.size());
    for (CNewListBoxEntry* entry : *_pList)
        if (auto* row = dynamic_cast<CIWDevelopmentSlot*>(entry); row && !row->GetDevelopment())
            stale = true;
    // A priority change moves a development to the front of the country's list: the rows
    // follow it at once, as they would on the country's own call.
    if (!stale && _ListOrder.size() == _pPlayer->_Developments.size())
        for (size_t at = 0; at < _ListOrder.size() && !stale; ++at)
            stale = _ListOrder[at] != _pPlayer->_Developments[at]->GetID();
    // The rows are rebuilt after deploying or when found stale, once in either case. That comes
    // before the list gets the event, so no row found dead is offered it.
    const CQZReturnType answer = _pDeployAll->Update(event);
    if (Fired(_pDeployAll)) {
        DeployAll();
        RefreshUnitList();
    } else if (stale) {
        RefreshUnitList();
    }
    if (answer != kNotHandled)
        return answer;
    const CQZReturnType rows = _pList->Update(event);
    return rows != kNotHandled ? rows : CInformationWindow::Update(event);
}

int CRecruitOverviewWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    Print(kBold, Text("ROV_UNITS"), _nX + 16, _nY + 22, Rule());
    Line(_nX + 16, _nX + 230, _nY + 34, Rule());
    Line(_nX + 16, _nX + 230, _nY + 524, Rule());
    _pList->MoveTo(_nX + 16, _nY + 50);
    _pList->Draw(type);
    DrawAt(_pDeployAll, _nX + (width - _pDeployAll->GetWidth()) / 2, _nY + 528);
    return 0;
}

char* CRecruitOverviewWindow::GetInstantRollover(int x, int y)
{
    for (CNewListBoxEntry* entry : *_pList)
        if (entry->Within(x, y)) {
            const char* text = entry->GetInstantRollover(x, y);
            // A row's text may already lie in Give's own buffer. Turning it into a std::string
            // first makes a copy, so the print doesn't read from the buffer it is writing to.
            return text != nullptr ? Give(text) : nullptr;
        }
    return nullptr;
}
