/*
 * Runs the tutorial one step at a time. CheckPart takes the next step off the queue when none is
 * current and hands it to the handler for its type. An action handler does its work and completes
 * the step at once, while a waiting handler tests a condition and returns, to be asked again on
 * the next call. CompletePart deletes the step, so a handler must not touch _pCurrentPart or
 * anything inside it afterwards. The next step starts on a later call, which means that one call
 * never runs two handlers.
 */
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "infowin/information_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/player_info.h"
#include "mapscreen/tutorial.h"
#include "military/development.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/button_db.h"
#include "ui/interface.h"
#include "world/map_province.h"
#include "world/province.h"

#include <vector>

namespace {

// State numbers: the first is passed to SwitchState, the second is compared with _nState when the
// tutorial ends.
constexpr int kOwnProvinceWindow = 5;
constexpr int kTechnologyWindow = 23;

// Copies the step's list into a vector so that the pair steps can reach entries by index.
std::vector<int> Values(const SPart& part)
{
    std::vector<int> values;
    for (int value : part.values)
        values.push_back(value);
    return values;
}

// Country 0 and numbers past the table give null, and so may a table slot without a country, so
// callers test the result.
CQZCountry* CountryOf(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

// Clearing the pointer is what makes the next CheckPart call fetch a new step; without it the
// freed step would be run again.
void CQZTutorial::CompletePart()
{
    delete _pCurrentPart;
    _pCurrentPart = nullptr;
}

// Returns the number unchanged if it names a province, otherwise logs the row and returns 0. The
// range test comes first, so GetProvince is only asked about numbers inside the table. A nonzero
// result means the province record exists, and callers use it without another test.
int CQZTutorial::ProvinceOf(int province)
{
    if (province < 1 || province >= kProvinceCount || CProvince::GetProvince(province) == nullptr) {
        LogRow("the step names no province");
        return 0;
    }
    return province;
}

void CQZTutorial::CheckPart()
{
    // Nothing moves while the game is still being set up; the queue stays as it is.
    if (gpGame != nullptr && gpGame->_isInitialising)
        return;
    if (_pCurrentPart == nullptr) {
        if (Steps().IsEmpty())
            return;
        // The pointer is copied out before its list entry goes. From here _pCurrentPart alone
        // holds the step, and _nRemoved counts steps started, not steps finished.
        _pCurrentPart = *Steps().Head();
        Steps().Remove(Steps().Head());
        ++_nRemoved;
    }
    switch (_pCurrentPart->type) {
    case kShowMessage:
        CheckMessage();
        break;
    case kCheckNumArmies:
        CheckNumArmies();
        break;
    case kCheckNumNavies:
        CheckNumNavies();
        break;
    case kAlwaysSuccess:
        CompletePart();
        break;
    case kRemoveArrows:
        DeleteArrows();
        CompletePart();
        break;
    case kSetProvinceIW:
        ShowProvinceIW();
        break;
    case kCheckMilAlliance:
        CheckMilAlliance();
        break;
    case kCheckForCities:
        CheckForCities();
        break;
    case kCheckForArmies:
        CheckForArmies();
        break;
    case kDeclareWar:
        DeclareWar();
        break;
    case kCheckIfAnyLoadedUnits:
        CheckIfAnyLoadedUnits();
        break;
    case kEnableCavalry:
        CompletePart();
        break;
    case kDisableButtons:
        DisableButtons();
        break;
    case kEnableButtons:
        EnableButtons();
        break;
    case kIsButtonPress:
        IsButtonPress();
        break;
    case kWaitForScroll:
        WaitForScroll();
        break;
    case kEndTutorial:
        EndTutorial();
        break;
    case kBuildArmy:
        BuildArmy();
        break;
    case kStopTime:
        StopTime();
        break;
    case kStartTime:
        StartTime();
        break;
    case kArmySelected:
        ArmySelected();
        break;
    case kFleetSelected:
        FleetSelected();
        break;
    case kArmyIn:
        ArmyIn();
        break;
    case kFleetIn:
        FleetIn();
        break;
    // Speed and selections are the player's own: nothing to wait for.
    case kGameSpeed:
    case kDisableSelections:
        CompletePart();
        break;
    case kSelectArmy:
        SelectArmy();
        break;
    case kNoEnemyIn:
        NoEnemyIn();
        break;
    case kWeControl:
        WeControl();
        break;
    case kIsProvinceSelected:
        IsProvinceSelected();
        break;
    case kLockScroll:
        LockScroll();
        break;
    case kOfferRoyalMarriage:
        OfferRoyalMarriage();
        break;
    case kCenterMap:
        CenterMap();
        break;
    case kAddMessage:
        AddMessage();
        break;
    case kRemoveMessage:
        RemoveMessage();
        break;
    case kOfferAlliance:
        OfferAlliance();
        break;
    case kIsIW:
        IsIW();
        break;
    case kCheckWar:
        CheckIfWar();
        break;
    case kTerritorialClaim:
        TerritorialClaim();
        break;
    case kFinishBuild:
        FinishBuild();
        break;
    default:
        // The arrow steps complete in the draw pass; an unknown step never does.
        break;
    }
}

// Works over several calls. The first opens the box and posts a pause; later ones wait until the
// interface no longer lists the box, then post the unpause and complete the step.
void CQZTutorial::CheckMessage()
{
    SPart& part = *_pCurrentPart;
    if (_pPendingMessage == nullptr) {
        if (part.texts.GetSize() < 2) {
            CompletePart();
            return;
        }
        const char* name = *part.texts.Head();
        const char* desc = *part.texts.Tail();
        _pPendingMessage =
            gMessageHandler.ShowMessage(kMessageTutorial, GetNumber(), "",
                                        TextStrings.GetString(name), TextStrings.GetString(desc));
        if (_pPendingMessage == nullptr) {
            // The settings show this type without a box: nothing to wait for.
            CompletePart();
            return;
        }
        // Posted only once a box exists, so a message that is shown without one never leaves a
        // pause behind.
        PostLocalEvent(new CQZPauseEvent(CQZEVT_PAUSE, CNetwork::GetLocalPlayer()));
        return;
    }
    // The box may already be destroyed, so its address is only looked up in the window list and
    // never followed. Without an interface the box counts as closed.
    if (gpInterface != nullptr && gpInterface->_Windows.Contains(_pPendingMessage))
        return;
    _pPendingMessage = nullptr;
    PostLocalEvent(new CQZGenericEvent(CQZEVT_UNPAUSE, ALLID));
    CompletePart();
}

// Counts units, whatever their size: two land units satisfy a value of 2. A value of 0 or less
// completes at once.
void CQZTutorial::CheckNumArmies()
{
    int count = 0;
    for (CQZUnit* unit : _UnitList)
        count += unit->isLandUnit() ? 1 : 0;
    if (count >= _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::CheckNumNavies()
{
    int count = 0;
    for (CQZUnit* unit : _UnitList)
        count += unit->isNavalUnit() ? 1 : 0;
    if (count >= _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::ShowProvinceIW()
{
    const int province =
        _pCurrentPart->values.IsEmpty() ? 0 : ProvinceOf(*_pCurrentPart->values.Head());
    if (province != 0) {
        CGameMap::Select(province);
        SwitchState(kOwnProvinceWindow, true);
    } else if (_pCurrentPart->values.IsEmpty()) {
        // Reached only for an empty list. A bad number was already logged by ProvinceOf and is not
        // reported twice.
        LogRow("the step names no province");
    }
    CompletePart();
}

// With the flag set every listed country must be an ally, otherwise one is enough. With two allies
// among three countries, flag 1 keeps waiting and flag 0 completes. An empty list passes at once
// with the flag and never without it.
void CQZTutorial::CheckMilAlliance()
{
    int listed = 0, allied = 0;
    for (int country : _pCurrentPart->values) {
        ++listed;
        allied += IsAllied(country) ? 1 : 0;
    }
    const bool every = _pCurrentPart->flag != 0;
    if (every ? allied == listed : allied > 0)
        CompletePart();
}

void CQZTutorial::CheckForCities()
{
    if (_pCurrentPart->flag != 0 && _pCurrentPart->values.IsEmpty())
        CompletePart();
}

// Adds up unit sizes, not units: extra holds the province and value the total needed. The province
// is checked here without ProvinceOf, so a waiting step with a bad number does not write to the
// log on each call; its sum just stays 0.
void CQZTutorial::CheckForArmies()
{
    const int province = _pCurrentPart->extra;
    CProvince* record =
        province >= 1 && province < kProvinceCount ? CProvince::GetProvince(province) : nullptr;
    int sum = 0;
    if (record != nullptr)
        for (CQZUnit* unit : record->_Units)
            if (unit->isLandUnit())
                sum += unit->GetUnitSize();
    if (sum >= _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::DeclareWar()
{
    const std::vector<int> values = Values(*_pCurrentPart);
    // Values are pairs of attacker and target: 5, 9, 5, 12 sends country 5 to war with 9 and with
    // 12. A bad pair is logged and skipped, and a single value at the end is ignored.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        CQZCountry* a = CountryOf(values[i]);
        if (a == nullptr || CountryOf(values[i + 1]) == nullptr) {
            LogRow("the step names a country that is not in the game");
            continue;
        }
        // The qualified name calls CQZCountry's own version, even where the object's class
        // overrides it.
        a->CQZCountry::DeclareWar(values[i + 1], false);
    }
    CompletePart();
}

void CQZTutorial::CheckIfAnyLoadedUnits()
{
    // The naval test must come before the cast, which is valid only for naval units.
    for (CQZUnit* unit : _UnitList)
        if (unit->isNavalUnit() && static_cast<CQZNavalUnit*>(unit)->HasTroopsOn()) {
            CompletePart();
            return;
        }
}

void CQZTutorial::DisableButtons()
{
    for (int id : _pCurrentPart->values) {
        if (_pButtonDB != nullptr && _pButtonDB->GetButton(id) != nullptr)
            _pButtonDB->Disable(id);
        // The id is noted even when the button does not exist at the moment, and only once however
        // often steps name it.
        if (!_Disabled.Contains(id))
            _Disabled.Append(id);
    }
    CompletePart();
}

void CQZTutorial::EnableButtons()
{
    for (int id : _pCurrentPart->values) {
        // Repeats until Remove finds nothing, so no second entry for the same id can stay behind.
        while (_Disabled.Remove(id)) {}
        if (_pButtonDB != nullptr && _pButtonDB->GetButton(id) != nullptr)
            _pButtonDB->Enable(id);
    }
    CompletePart();
}

// Pressing one of the listed buttons is enough. The last press is read but not cleared here.
void CQZTutorial::IsButtonPress()
{
    if (_pCurrentPart->values.Contains(_nLastPressedButton))
        CompletePart();
}

void CQZTutorial::WaitForScroll()
{
    if (_nScrollCount < _pCurrentPart->value)
        return;
    // The count starts again from zero, so a later scroll step needs fresh scrolling.
    _nScrollCount = 0;
    CompletePart();
}

// Closes the technology window if it is the open state, then stores this country's number in
// _nGameOver.
void CQZTutorial::EndTutorial()
{
    if (_nState == kTechnologyWindow && CurrentWindow() != nullptr)
        CurrentWindow()->EndState();
    if (gpGame != nullptr)
        gpGame->_nGameOver = GetNumber();
    CompletePart();
}

void CQZTutorial::BuildArmy()
{
    // Each valid province gets one army with an id of its own. A bad province is logged and uses
    // up no id.
    for (int province : _pCurrentPart->values)
        if (ProvinceOf(province) != 0)
            CreateArmy(CQZDynamicObject::GetUniqueDynamicID(), province);
    CompletePart();
}

// Sets a flag that lasts until a kStartTime step clears it, apart from the pause events that
// CheckMessage posts.
void CQZTutorial::StopTime()
{
    _bWindowPause = true;
    CompletePart();
}

void CQZTutorial::StartTime()
{
    _bWindowPause = false;
    CompletePart();
}

// Having no selection object counts as having nothing selected.
void CQZTutorial::ArmySelected()
{
    int count = 0;
    if (_pSelection != nullptr)
        for (CQZUnit* unit : *_pSelection)
            count += unit->isLandUnit() ? 1 : 0;
    if (count >= _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::FleetSelected()
{
    int count = 0;
    if (_pSelection != nullptr)
        for (CQZUnit* unit : *_pSelection)
            count += unit->isNavalUnit() ? 1 : 0;
    if (count >= _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::ArmyIn()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    // A bad province could never be satisfied, so the step is completed instead of holding up the
    // tutorial. The other steps that wait on a single province do the same.
    if (province == 0) {
        CompletePart();
        return;
    }
    for (CQZUnit* unit : _UnitList)
        if (unit->isLandUnit() && unit->_nLocation == province) {
            CompletePart();
            return;
        }
}

void CQZTutorial::FleetIn()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    if (province == 0) {
        CompletePart();
        return;
    }
    for (CQZUnit* unit : _UnitList)
        if (unit->isNavalUnit() && unit->_nLocation == province) {
            CompletePart();
            return;
        }
}

void CQZTutorial::SelectArmy()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    if (province == 0) {
        CompletePart();
        return;
    }
    // Waits until a land unit stands in the province, then takes the first one found. The old
    // selection is dropped first, so that unit does not join units already selected.
    for (CQZUnit* unit : _UnitList) {
        if (!unit->isLandUnit() || unit->_nLocation != province)
            continue;
        if (_pSelection != nullptr)
            _pSelection->DeSelectAll();
        SelectUnit(unit);
        SwitchToCorrectUnitState(true);
        CompletePart();
        return;
    }
}

// A unit of another owner keeps the step waiting, whether or not that owner is at war with this
// country.
void CQZTutorial::NoEnemyIn()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    if (province != 0)
        for (CQZUnit* unit : CProvince::GetProvince(province)->_Units)
            if (unit->_nOwner != GetNumber())
                return;
    CompletePart();
}

void CQZTutorial::WeControl()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    // The order protects the call: GetProvince is reached only with a checked number.
    if (province == 0 || CProvince::GetProvince(province)->GetController() == GetNumber())
        CompletePart();
}

void CQZTutorial::IsProvinceSelected()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    if (province == 0 || CGameMapProvince::nSelected == province)
        CompletePart();
}

void CQZTutorial::LockScroll()
{
    _bLockScroll = true;
    CompletePart();
}

void CQZTutorial::OfferRoyalMarriage()
{
    CompletePart();
}

// A bad province leaves the view where it is, but the step still completes.
void CQZTutorial::CenterMap()
{
    const int province = ProvinceOf(_pCurrentPart->value);
    if (province != 0) {
        const CPoint centre = CGameMap::GetCenterPoint(province);
        CGameMapBase::SetFocus(centre.x, centre.y);
        CGameMap::InvalidateMap();
    }
    CompletePart();
}

// Unlike CheckMessage it neither pauses nor waits: the window stays open while later steps run.
// Init comes before Append, so the list receives a window that already has its size and parts.
void CQZTutorial::AddMessage()
{
    SPart& part = *_pCurrentPart;
    if (part.texts.GetSize() >= 2) {
        auto* window = new CTutorialWindow(TextStrings.GetString(*part.texts.Head()),
                                           TextStrings.GetString(*part.texts.Tail()));
        window->Init();
        _TutorialWindows.Append(window);
    }
    CompletePart();
}

void CQZTutorial::RemoveMessage()
{
    DeleteTutorialWindows();
    CompletePart();
}

void CQZTutorial::OfferAlliance()
{
    const std::vector<int> values = Values(*_pCurrentPart);
    // Pairs work as in DeclareWar: the first country makes the offer to the second.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        CQZCountry* a = CountryOf(values[i]);
        if (a == nullptr || CountryOf(values[i + 1]) == nullptr) {
            LogRow("the step names a country that is not in the game");
            continue;
        }
        a->CQZCountry::OfferAlliance(values[i + 1], false, 0);
    }
    CompletePart();
}

void CQZTutorial::IsIW()
{
    if (static_cast<int>(_nState) == _pCurrentPart->value)
        CompletePart();
}

void CQZTutorial::CheckIfWar()
{
    if (AmIAtWar())
        CompletePart();
}

void CQZTutorial::TerritorialClaim()
{
    CompletePart();
}

void CQZTutorial::FinishBuild()
{
    if (!_Developments.empty() && _Developments.front() != nullptr && gpTimer != nullptr) {
        // Only the front development is changed, and its date becomes the current one. With
        // nothing queued the step simply completes.
        _Developments.front()->_Date = gpTimer->_Date;
        MarkDevelopmentsChanged();
    }
    CompletePart();
}
