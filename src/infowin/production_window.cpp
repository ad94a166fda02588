/*
 * Runs the window where four linked sliders divide a country's investment, with a list row for the
 * capital and a button leading to the convoy state. InitState turns the country's shares into
 * slider values out of 1000, and EndState turns them back into shares and hands them to the
 * player. In between, each Update that gets past the list and button feeds the sliders and then
 * calls Balance, which moves the others to bring the sum back towards 1000. Child controls hold
 * screen positions of their own, so Place runs before they are drawn or hit-tested.
 */
#include "infowin/production_window.h"

#include "country/country.h"
#include "events/event.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/input_codes.h"
#include "ui/palette.h"
#include "ui/slider.h"

#include <algorithm>
#include <cstdio>

using namespace window_aids;

namespace {

constexpr int kSliderTops[CProductionWindow::kSliders] = {30, 80, 130, 180};
// Both key tables follow the slider order of consumer goods, supply, research and production,
// which InitState and EndState use as well.
constexpr const char* kInstantKeys[CProductionWindow::kSliders] = {
    "CONSUMER_IRO", "SUPPLY_IRO", "RESEARCH_IRO", "PRODUCTION_IRO"};
constexpr const char* kDelayedKeys[CProductionWindow::kSliders] = {
    "CONSUMER_DRO", "SUPPLY_DRO", "RESEARCH_DRO", "PRODUCTION_DRO"};
constexpr int kLeftButtonUp = 14;

// True while the knob is held or the slider reports a change by drag. Balance leaves such a slider
// alone so that it does not pull against the user's hand.
bool Dragged(const CSlider& slider)
{
    return slider._bChangedByDrag || slider._pKnob->isDown();
}

} // namespace

CIWProvinceSlot::CIWProvinceSlot(int province) : _nProvince(province)
{
    _pBackground = new CSprite("gfx\\interface\\prodbck.bmp");
}

CIWProvinceSlot::~CIWProvinceSlot()
{
    delete _pBackground;
}

// Reacts only to a left button release inside the row. A null event or another type is turned away
// before the event's point is read.
CQZReturnType CIWProvinceSlot::Update(CQZEvent* event)
{
    if (event == nullptr || int(event->GetType()) != kLeftButtonUp)
        return kNotHandled;
    const CPoint at = EventPoint(event);
    if (!Within(at.x, at.y))
        return kNotHandled;
    // The focus moves first, then the map is marked for redrawing around the new centre.
    const CPoint centre = CGameMap::GetCenterPoint(_nProvince);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
    return 3;
}

int CIWProvinceSlot::Draw(CQZDrawType)
{
    _pBackground->MoveTo(_nX, _nY);
    _pBackground->Draw(0);
    const CProvince* province = ProvinceOf(_nProvince);
    // Without a province or a back buffer the row shows just its background.
    if (province != nullptr && CVideo::pBackBuffer != nullptr)
        Font(kRegular)->PrintDrop(province->GetName(), _nX, _nY, CVideo::pBackBuffer,
                                  _bHighlighted ? CVideo::TrueToHigh(208, 232, 248) : White());
    return 0;
}

CProductionWindow::CProductionWindow(CQZPlayer* player) : CInformationWindow(player)
{
    for (int i = 0; i < kSliders; ++i) {
        _pSliders[i] = new CSlider(
            0, 1000, 500, 1, "gfx\\interface\\button area\\btn_minus_Small.bmp",
            "gfx\\interface\\button area\\btn_plus_small.bmp",
            "gfx\\interface\\button area\\btn_slider.bmp", "gfx\\interface\\sprite_slider.bmp");
        char file[64];
        // The picture files are numbered from 1, so slider 0 takes production1.bmp.
        std::snprintf(file, sizeof file, "gfx\\interface\\production%d.bmp", i + 1);
        _pIcons[i] = new CSprite(file);
        _pIcons[i]->SetLocalPalette(CPalette::FindPalette("production_palette.bmp"));
        _pIcons[i]->_bRectangleHit = true;
    }
    // The lower bound of 1 keeps the list's width positive if the window is 50 pixels wide or
    // less.
    _pList = new CNewListBox(std::max(GetWidth() - 50, 1), 144, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
    _pConvoy = new CQZGenericButton(Text("CONVOY_BUT"), Font(kRegular), 0);
}

CProductionWindow::~CProductionWindow()
{
    // The rows must be cleared while the list still exists.
    ClearList(*_pList);
    delete _pList;
    for (CSlider* slider : _pSliders)
        delete slider;
    for (CSprite* icon : _pIcons)
        delete icon;
    delete _pConvoy;
}

// Derives every position from the window's corner, so calling it again is harmless and makes the
// controls follow a moved window.
void CProductionWindow::Place()
{
    for (int i = 0; i < kSliders; ++i) {
        _pSliders[i]->MoveTo(_nX + 76, _nY + kSliderTops[i]);
        _pIcons[i]->MoveTo(_nX + 30, _nY + kSliderTops[i]);
    }
    _pList->MoveTo(_nX + 16, _nY + 230);
    // Centres the button: in a window 240 wide, a button of 100 starts at 70.
    _pConvoy->MoveTo(_nX + (GetWidth() - _pConvoy->GetWidth()) / 2, _nY + 388);
}

void CProductionWindow::InitState()
{
    Place();
    const CQZCountry* country = _pPlayer;
    const float shares[kSliders] = {country != nullptr ? country->_vConsumer : 0,
                                    country != nullptr ? country->_vSupply : 0,
                                    country != nullptr ? country->_vResearch : 0,
                                    country != nullptr ? country->_vProduction : 0};
    for (int i = 0; i < kSliders; ++i) {
        CSlider& slider = *_pSliders[i];
        // A share of 0.25 becomes 250. Clamping keeps a share outside 0 to 1 within the slider's
        // range, and without a country all four start at 0.
        slider._fValue = std::clamp(shares[i] * 1000, slider._fMinimum, slider._fMaximum);
    }
    RefreshResourcesList();
}

// Rebuilds the list from nothing, so repeated calls leave one row for the capital rather than
// adding more.
void CProductionWindow::RefreshResourcesList()
{
    ClearList(*_pList);
    if (_pPlayer != nullptr)
        _pList->AddEntry(new CIWProvinceSlot(_pPlayer->_nCapital));
    _pList->MoveTo(_nX + 16, _nY + 230);
    _pList->ResetPos();
}

void CProductionWindow::EndState()
{
    if (_pPlayer == nullptr)
        return;
    // A slider at a bound or locked keeps part of the rest, and thirds of a step round: the
    // shares sent are the values' parts of their sum, which add up to 1.
    float sum = 0;
    for (const CSlider* slider : _pSliders)
        sum += slider->_fValue;
    // With all four sliders at 0 the divisor is 1000, so four zero shares are sent and nothing is
    // divided by zero.
    const float whole = sum > 0 ? sum : 1000;
    _pPlayer->ChangeProduction(_pSliders[0]->_fValue / whole, _pSliders[1]->_fValue / whole,
                               _pSliders[2]->_fValue / whole, _pSliders[3]->_fValue / whole);
}

// Returns the change really made, which Balance subtracts from what is left to spread. A locked
// slider, one with its knob disabled, stays put and returns 0.
float CProductionWindow::ModifySlider(CSlider* slider, float amount)
{
    if (slider == nullptr || slider->_pKnob->_bDisabled)
        return 0;
    const float old = slider->_fValue;
    if (amount < 0) {
        if (old - slider->_fMinimum > -amount) {
            slider->_fValue = std::clamp(old + amount, slider->_fMinimum, slider->_fMaximum);
            return amount;
        }
        slider->_fValue = slider->_fMinimum;
        // At 30 with a minimum of 0, an amount of -50 stops at 0 and returns -30.
        return slider->_fMinimum - old;
    }
    if (amount > 0) {
        if (slider->_fMaximum - old > amount) {
            slider->_fValue = std::clamp(old + amount, slider->_fMinimum, slider->_fMaximum);
            return amount;
        }
        slider->_fValue = slider->_fMaximum;
        return slider->_fMaximum - old;
    }
    return 0;
}

// One pass need not reach 1000, because a slider at its bound takes less than its part. The
// remainder stays in the sum, and the next call spreads it again.
void CProductionWindow::Balance()
{
    float sum = 0;
    int locked = 0;
    for (const CSlider* slider : _pSliders) {
        sum += slider->_fValue;
        locked += slider->_pKnob->_bDisabled ? 1 : 0;
    }
    const float remaining = 1000 - sum;
    // Three, because one slider is expected to be the dragged one. If that one rises from 250 to
    // 310 while the others stand at 250, 60 is too much and each of the three gives up 20.
    const int count = 3 - locked;
    float left = remaining;
    for (CSlider* slider : _pSliders) {
        // Also stops when no slider is dragged: a lack of 60 gives 20 to each of the first three,
        // and the fourth is left as it is.
        if (left == 0)
            break;
        if (count > 0) {
            if (!Dragged(*slider))
                left -= ModifySlider(slider, remaining / float(count));
        } else {
            // Reached with three or more sliders locked. The single free one takes the whole
            // difference even while dragged, so it is pushed back to the value that completes
            // 1000.
            left -= ModifySlider(slider, remaining);
        }
    }
}

// Offers the event to the list, the convoy button, the sliders and the base class in turn,
// stopping once one has handled it.
CQZReturnType CProductionWindow::Update(CQZEvent* event)
{
    Place();
    CQZReturnType answer = _pList->Update(event);
    if (answer == kNotHandled) {
        answer = _pConvoy->Update(event);
        if (_pConvoy->_bPressed) {
            // Lets the button up again before the state changes, so that the same press does not
            // count twice.
            _pConvoy->Up();
            if (_pPlayer != nullptr)
                _pPlayer->SwitchState(kConvoyState, false);
        }
    }
    if (answer != kNotHandled)
        return answer;
    for (CSlider* slider : _pSliders)
        if (answer == kNotHandled)
            answer = slider->Update(event);
    // Runs even if no slider took the event, which lets later events finish spreading what an
    // earlier pass left over.
    Balance();
    if (answer != kNotHandled)
        return answer;
    return CInformationWindow::Update(event);
}

int CProductionWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    Place();
    // One divider sprite is drawn twice, above the list and below it; the list spans 230 to 374
    // from the window's top.
    _pDivider->MoveTo(_nX + 10, _nY + 224);
    _pDivider->Draw(0);
    _pDivider->MoveTo(_nX + 10, _nY + 382);
    _pDivider->Draw(0);
    _pList->Draw(0);
    for (int i = 0; i < kSliders; ++i) {
        _pIcons[i]->Draw(0);
        _pSliders[i]->Draw(0);
    }
    _pConvoy->Draw(0);
    return 0;
}

// Gives the slider index of the icon under the point, or -1 for none. Callers use it directly as
// index into the key tables, so they test for a negative value first.
int CProductionWindow::IconAt(int x, int y)
{
    Place();
    for (int i = 0; i < kSliders; ++i)
        if (_pIcons[i]->Within(x, y))
            return i;
    return -1;
}

char* CProductionWindow::GetInstantRollover(int x, int y)
{
    if (const int icon = IconAt(x, y); icon >= 0)
        return const_cast<char*>(Text(kInstantKeys[icon]));
    if (_pConvoy->Within(x, y))
        return const_cast<char*>(Text("CONVOY_BUT_IRO"));
    return nullptr;
}

char* CProductionWindow::GetDelayedRollover(int x, int y)
{
    if (const int icon = IconAt(x, y); icon >= 0)
        return const_cast<char*>(Text(kDelayedKeys[icon]));
    return nullptr;
}

void CProductionWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}
