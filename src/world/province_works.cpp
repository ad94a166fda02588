/*
 * Starts, times and finishes the building projects of a province. UpdateWorks turns events into
 * StartProvinceProject, StartRailroad or StartNavalBase; an instant start changes the province at
 * once, while a timed one stores _pProject with a date counted from today. UpdateProvinceProject
 * has to be called again and again after that, since it applies a timed project's result, tells
 * the local player and frees the slot. A province holds one project at a time, so a new timed
 * start replaces a pending one.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "events/event_classes_general.h"
#include "events/event_classes_province.h"
#include "script/new_text.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"

#include <cmath>
#include <memory>

namespace {

constexpr MessageType kMessageBuildingFinished = 8;

// Falls back to a default CDate when the game has no current date, so callers need no null check.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Number 0 gives null just like a number out of range, because 0 stands for no controller or
// claimant in this code.
CQZCountry* CountryNumbered(int32_t number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CDate InDays(int days)
{
    CDate date = Today();
    date.AddDays(days);
    return date;
}

// The cost is worked out at the moment of the call. A null country pays nothing, and the project
// goes on all the same.
void Pay(CQZCountry* country, CQZProvinceProject type, int province)
{
    if (country != nullptr)
        country->GetProvinceProjectCost(type, province).Use(country, 1.0f, EXPENSE_DEVELOPMENT);
}

} // namespace

void CProvince::StartProvinceProject(CQZProvinceProject type, int32_t acting, bool instant)
{
    // Refused before anything changes, so a bad type leaves a pending project alone.
    if (type < 0 || type >= PP_NONE)
        return;
    const CDate date = InDays(CProvinceProject::GetBuildTime(_nNumber, type));
    // Dropped for instant starts too, so an older project cannot finish later on top of the new
    // building.
    _pProject.reset();
    if (instant) {
        if (_nOwner == 0) {
            switch (_nClaimBuilding) {
            case 1:
                DoFortEffect();
                break;
            case 2:
                DoMissionEffect();
                break;
            case 3:
                DoAntiTradePostEffect();
                break;
            default:
                break;
            }
            // Set before the switch below, so the new building's effect runs with the acting
            // country already as claimant.
            SetClaimant(acting);
        }
        switch (type) {
        case PP_COALING_STATION:
            _nClaimBuilding = 1;
            break;
        case PP_MISSION:
            _nClaimBuilding = 2;
            if (_nOwner == 0)
                DoMissionEffect();
            break;
        case PP_FORT:
            _nClaimBuilding = 3;
            SetLandFortressLevel(static_cast<float>(_nLandFortressLevel + 1));
            if (_nOwner == 0)
                DoFortEffect();
            break;
        case PP_TRADE_POST:
            _nClaimBuilding = 4;
            if (_nOwner == 0)
                DoTradePostEffect();
            break;
        case PP_RAILROAD:
            ++_nRailroadLevel;
            break;
        default:
            break;
        }
    } else {
        _pProject = std::make_unique<CProvinceProject>(type, date);
        // The controller pays when there is one; otherwise the acting country does.
        Pay(CountryNumbered(_nController != 0 ? _nController : acting), type, _nNumber);
    }
    // Needed for the timed path: without a controller, UpdateProvinceProject finds the builder
    // through this claimant.
    if (_nOwner == 0)
        SetClaimant(acting);
}

void CProvince::StartRailroad(bool instant, bool free)
{
    // There is no acting country to fall back on here, so a province without a controller gets no
    // railroad.
    if (_nController == 0)
        return;
    if (instant) {
        ++_nRailroadLevel;
        return;
    }
    float sum = 0;
    int count = 0;
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->IsLand()) {
            sum += CQZCountry::GetDistance(_nNumber, next->_nNumber);
            ++count;
        }
    }
    // Without a land neighbour the average is 0, which avoids dividing by zero.
    const float average = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    // At level 2 with land neighbours at distances 2 and 4 the average is 3, giving 200 + 10 + 150
    // = 360 days; fractions are cut off.
    const int days =
        static_cast<int>(static_cast<float>(_nRailroadLevel) * 100.0f + 10.0f + 50.0f * average);
    _pProject = std::make_unique<CProvinceProject>(PP_RAILROAD, InDays(days));
    if (!free)
        Pay(CountryNumbered(_nController), PP_RAILROAD, _nNumber);
}

void CProvince::StartNavalBase(bool instant)
{
    if (_nController == 0)
        return;
    if (instant) {
        if (_pPort != nullptr)
            _pPort->SetLevel(_pPort->GetLevel() + 1);
        return;
    }
    _pProject =
        std::make_unique<CProvinceProject>(PP_NAVAL_BASE, InDays(_nRailroadLevel * 100 + 10));
    Pay(CountryNumbered(_nController), PP_NAVAL_BASE, _nNumber);
}

void CProvince::UpdateProvinceProject()
{
    if (_pProject == nullptr)
        return;
    // Without a valid builder the project stays pending and is looked at again on the next call.
    CQZCountry* builder = CountryNumbered(_nController != 0 ? _nController : _nClaimant);
    if (builder == nullptr || !_pProject->IsFinished(builder))
        return;
    const char* key = "NONE";
    // Stays -1 for a type without its own case, which keeps the sound call below from running.
    int sound = -1;
    switch (_pProject->_nType) {
    case PP_COALING_STATION:
        _nClaimBuilding = 1;
        key = "FB_CS";
        sound = 24;
        break;
    case PP_MISSION:
        _nClaimBuilding = 2;
        DoMissionEffect();
        key = "FB_MS";
        sound = 28;
        break;
    case PP_FORT:
        _nClaimBuilding = 3;
        SetLandFortressLevel(static_cast<float>(_nLandFortressLevel + 1));
        DoFortEffect();
        key = "FB_LF";
        sound = 26;
        break;
    case PP_TRADE_POST:
        _nClaimBuilding = 4;
        DoTradePostEffect();
        key = "FB_TP";
        sound = 32;
        break;
    case PP_RAILROAD:
        ++_nRailroadLevel;
        key = "FB_RR";
        sound = 27;
        break;
    case PP_NAVAL_BASE:
        if (_pPort != nullptr)
            _pPort->SetLevel(_pPort->GetLevel() + 1);
        key = "FB_NB";
        sound = 27;
        break;
    default:
        break;
    }
    if (builder->IsLocal()) {
        GameView().ShowMessage(kMessageBuildingFinished, builder->GetNumber(),
                               TextStrings.GetString(key), GetName(), _nNumber);
        if (sound >= 0)
            GameView().PlaySound(sound);
    }
    // Freed only now because the switch reads its type. The state is recalculated last, with the
    // new building already in place.
    _pProject.reset();
    if (_pState != nullptr)
        _pState->CalculateValues();
}

CQZReturnType CProvince::UpdateWorks(CQZEvent* event)
{
    switch (static_cast<int>(event->GetType())) {
    case 106:
        // An event of another class under this number starts nothing but still returns 3; 0 is
        // kept for numbers not handled here.
        if (const auto* e = dynamic_cast<const CQZProvinceProjectEvent*>(event))
            StartProvinceProject(e->GetRecord()->project20, e->GetRecord()->country32,
                                 e->GetRecord()->flag36 != 0);
        return 3;
    case 293:
        // Two event classes share this number, and flag24 differs between them: instant in the
        // first, free in the second, which always starts timed work.
        if (const auto* e = dynamic_cast<const CQZIntBoolBoolEvent*>(event))
            StartRailroad(e->GetRecord()->flag24 != 0, e->GetRecord()->flag25 != 0);
        else if (const auto* one = dynamic_cast<const CQZIntBoolEvent*>(event))
            StartRailroad(false, one->GetRecord()->flag24 != 0);
        return 3;
    case 294:
        if (const auto* e = dynamic_cast<const CQZIntBoolEvent*>(event))
            StartNavalBase(e->GetRecord()->flag24 != 0);
        return 3;
    default:
        return 0;
    }
}
