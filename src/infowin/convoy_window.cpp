/*
 * Shows how many convoy ships run, are needed and are in stock, moves clippers and steamers in and
 * out of the convoys one at a time, and lists the overseas states. InitState rebuilds the list,
 * giving each such state a row that keeps only a province number and looks everything else up when
 * asked. Update offers an event to the four buttons, the list and the auto box in turn until one
 * answers, and then to the base window. The auto box and the settings record mirror each other:
 * InitState copies the setting into the box, and Update copies the box back.
 */
#include "infowin/convoy_window.h"

#include "country/country.h"
#include "engine/settings.h"
#include "events/input_event.h"
#include "infowin/bounded_text.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/state.h"

#include <algorithm>
#include <cstdio>

using namespace window_aids;

namespace {

constexpr int kClipperGood = 31;
constexpr int kSteamerGood = 32;

// One buffer serves all the rows, so a rollover text holds only until the next row is asked for
// its own.
char gRollover[CIWConvoyStateSlot::kRolloverSize];

void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

// An add or remove button: it acts each time it repeats while held.
CQZReturnType Offer(CQZGenericButton* button, bool allowed, CQZEvent* event, CQZReturnType answer,
                    CQZCountry& country, float steamers, float clippers)
{
    // Set before the early return below, so a button shows the right state even when an earlier
    // one has already taken the event.
    button->Enable();
    if (!allowed)
        button->Disable();
    if (answer != kNotHandled)
        return answer;
    answer = button->Update(event);
    // Tests the repeat flag rather than answer, so a held button can move a ship during an update
    // whose event it does not claim. The disabled test stops it once no further ship is allowed.
    if (button->_bRepeat && !button->_bDisabled)
        country.AddShipsToConvoy(steamers, clippers);
    return answer;
}

int Places(const CBuilding& building)
{
    // Five places for each whole level. The fraction is dropped before multiplying, so level 2.8
    // gives 10 places, not 14.
    return static_cast<int>(building._fLevel) * 5;
}

} // namespace

// ---- an overseas state's row -----------------------------------------------------------------

CIWConvoyStateSlot::CIWConvoyStateSlot(int province)
    : _nProvince(province), _pBackground(new CSprite("gfx\\interface\\bground_resourcelist.bmp"))
{
}

CIWConvoyStateSlot::~CIWConvoyStateSlot()
{
    delete _pBackground;
}

CState* CIWConvoyStateSlot::GetState() const
{
    // Looked up on each call instead of being kept, so the row follows its province into whatever
    // state holds it now. Null when the province is not found, which callers must test.
    const CProvince* province = ProvinceOf(_nProvince);
    return province != nullptr ? province->_pState : nullptr;
}

CQZReturnType CIWConvoyStateSlot::Update(CQZEvent* event)
{
    // A row reacts to the release of the left button, not the press, and only when the release
    // falls inside it.
    if (event == nullptr || event->GetType() != CQZEVT_MOUSELBUP)
        return kNotHandled;
    const auto* input = dynamic_cast<CQZInputEvent*>(event);
    if (input == nullptr)
        return kNotHandled;
    const CQZInputEventData* record = input->GetRecord();
    if (!Within(record->x, record->y))
        return kNotHandled;
    if (ProvinceOf(_nProvince) != nullptr) {
        // The province that stands for the state is also the one the map is centred on.
        const CPoint centre = CGameMap::GetCenterPoint(_nProvince);
        CGameMapBase::SetFocus(centre.x, centre.y);
    }
    CGameMap::InvalidateMap();
    return kHandled;
}

// Sums the efficiency of the state's resource sites and factories by the good they put out, then
// sorts the sums. If good 3 sums to 2, good 7 to 5 and the rest to nothing, goods becomes {7, 3}
// and 2 is returned; the third entry is left untouched, so read only as many as the result says.
int CIWConvoyStateSlot::MainGoods(int (&goods)[3]) const
{
    const CState* state = GetState();
    const CProvince* here = ProvinceOf(_nProvince);
    int found = 0;
    if (state == nullptr || here == nullptr)
        return 0;
    // Indexed by good number until the sort below; after it, only _nType tells which good a sum
    // belongs to.
    CPopStat sums[kGoodSlots];
    for (int good = 0; good < kGoodSlots; ++good)
        sums[good] = CPopStat{good, 0.0f};
    const CQZCountry* me = gpPlayer;
    const auto add = [&](const CBuilding& building) {
        const int good = building.GetOutput();
        // An output number outside the table adds nothing, as it would index past sums.
        if (good >= 0 && good < kGoodSlots)
            sums[good]._vValue += building.GetEfficiency(me, *here, false);
    };
    for (const CProvince* province : *state)
        if (province != nullptr && province->_pRGO != nullptr)
            add(*province->_pRGO);
    for (const CBuilding* factory : state->_Factories)
        if (factory != nullptr)
            add(*factory);
    // Ties keep good order.
    std::stable_sort(sums, sums + kGoodSlots,
                     [](const CPopStat& a, const CPopStat& b) { return a._vValue > b._vValue; });
    // The limit of three guards the caller's array, and sums of zero are passed over so that idle
    // goods get no icon.
    for (const CPopStat& sum : sums)
        if (found < 3 && sum._vValue > 0)
            goods[found++] = sum._nType;
    return found;
}

int CIWConvoyStateSlot::Draw(CQZDrawType)
{
    const CState* state = GetState();
    if (state == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    DrawAt(_pBackground, x, y);
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    font->Print(state->GetName(), x, y, back, kBlack);
    int goods[3] = {};
    const int count = MainGoods(goods);
    if (CSprite* icons = gpPlayer != nullptr ? gpPlayer->_pSmallResources : nullptr)
        for (int i = 0; i < count; ++i) {
            // Icons run from right to left: the largest good at x + 146, the next at x + 118, the
            // third at x + 90.
            icons->SetFrame(goods[i]);
            DrawAt(icons, x + 146 - 28 * i, y - 2);
        }
    const CProvince* province = ProvinceOf(_nProvince);
    const float blockade = province != nullptr && province->_pOwnerArea != nullptr
                               ? province->_pOwnerArea->_vBlockaded
                               : 0.0f;
    // A share of 0.25 becomes 25\%: the doubled percent sign is for snprintf, and the backslash
    // stays in the text handed to the font.
    char text[32];
    // The area keeps the blockaded share of its ports.
    std::snprintf(text, sizeof text, "%.f\\%%", 100.0f * blockade);
    font->PrintRight(text, x + 194, y, back, kBlack);
    return 0;
}

const char* CIWConvoyStateSlot::GetInstantRollover(int, int)
{
    const CState* state = GetState();
    if (state == nullptr)
        return nullptr;
    CBoundedText text(gRollover, sizeof gRollover);
    char line[512];
    for (const CProvince* province : *state) {
        const CBuilding* rgo = province != nullptr ? province->_pRGO : nullptr;
        if (rgo == nullptr)
            continue;
        // Gives the province, its number of pops, the good, and the workers over the places. When
        // Append refuses a line, the text gathered so far is returned as it stands.
        std::snprintf(line, sizeof line, "%s [%d] [%s: %d/%d]\n", province->GetName(),
                      province->_Pops.GetSize(), CGoods::GetName(rgo->GetOutput()),
                      rgo->GetNumberOfWorkers(), Places(*rgo));
        if (!text.Append(line))
            return gRollover;
    }
    if (!text.Append("--------------------------\n"))
        return gRollover;
    if (state->_Factories.IsEmpty()) {
        text.Append(Text("STATEIW_NOFAC"));
        return gRollover;
    }
    for (const CBuilding* factory : state->_Factories) {
        const char* name = factory->GetName();
        // A missing name is replaced by an empty one, because a null pointer must not reach %s.
        std::snprintf(line, sizeof line, "%s %d/%d\n", name != nullptr ? name : "",
                      factory->GetNumberOfWorkers(), Places(*factory));
        if (!text.Append(line))
            break;
    }
    return gRollover;
}

// ---- the window ------------------------------------------------------------------------------

CConvoyWindow::CConvoyWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pClipper = new CSprite("gfx\\interface\\transp_icon_clipper.bmp");
    _pSteamer = new CSprite("gfx\\interface\\transp_icon_steam.bmp");
    _pBackground = new CSprite("gfx\\interface\\bground_convoy.bmp");
    _pAddClipper = new CQZGenericButton(Text("ADD"), Font(kBold), 72);
    _pRemoveClipper = new CQZGenericButton(Text("REMOVE"), Font(kBold), 72);
    _pAddSteamer = new CQZGenericButton(Text("ADD"), Font(kBold), 72);
    _pRemoveSteamer = new CQZGenericButton(Text("REMOVE"), Font(kBold), 72);
    _pStates = new CNewListBox(204, 310, LISTBOX_STANDARD, 0);
    _pStates->SetFont(Font(kRegular));
    _pAuto = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    _pAuto->_bRectangleHit = true;
    // The box has to stay down after a click, because Update reads the setting from isDown().
    _pAuto->_bReleaseOnMouseUp = false;
}

CConvoyWindow::~CConvoyWindow()
{
    ClearList(*_pStates);
    delete _pStates;
    // A braced list in a range for needs a single element type, so the buttons are cast to their
    // base class.
    for (CSprite* sprite :
         {static_cast<CSprite*>(_pClipper), static_cast<CSprite*>(_pSteamer),
          static_cast<CSprite*>(_pBackground), static_cast<CSprite*>(_pAddClipper),
          static_cast<CSprite*>(_pRemoveClipper), static_cast<CSprite*>(_pAddSteamer),
          static_cast<CSprite*>(_pRemoveSteamer), static_cast<CSprite*>(_pAuto)})
        delete sprite;
}

void CConvoyWindow::InitState()
{
    ClearList(*_pStates);
    const CQZOwnerArea* home = _pPlayer->GetHomeArea();
    for (const auto& state : _pPlayer->_States) {
        if (state == nullptr || state->IsEmpty())
            continue;
        const CProvince* first = *state->Head();
        // The first province decides for the whole state: it counts as overseas when that province
        // lies in another owner area than home. With no home area, no state is left out on this
        // ground.
        if (first == nullptr || (home != nullptr && first->_pOwnerArea == home))
            continue;
        _pStates->AddEntry(new CIWConvoyStateSlot(first->GetNumber()));
    }
    _pStates->ResetPos();
    _pPlayer->SetHeader(Text("CONI_HEAD"));
    // The box must take the setting here, before the first Update, or Update would overwrite the
    // setting with whatever position the box was left in.
    _bAuto = gpSettings != nullptr && gpSettings->GetRecord().autoConvoys != 0;
    if (_bAuto)
        _pAuto->Down();
    else
        _pAuto->Up();
}

CQZReturnType CConvoyWindow::Update(CQZEvent* event)
{
    CQZCountry& me = *_pPlayer;
    CQZReturnType answer = kNotHandled;
    // The numbers are steamers first, then clippers, so (0, -1) takes one clipper out of the
    // convoys.
    answer = Offer(_pAddClipper, me.CanAddShipsToConvoy(0, 1), event, answer, me, 0, 1);
    answer = Offer(_pRemoveClipper, me.CanAddShipsToConvoy(0, -1), event, answer, me, 0, -1);
    answer = Offer(_pAddSteamer, me.CanAddShipsToConvoy(1, 0), event, answer, me, 1, 0);
    answer = Offer(_pRemoveSteamer, me.CanAddShipsToConvoy(-1, 0), event, answer, me, -1, 0);
    if (answer == kNotHandled)
        answer = _pStates->Update(event);
    // The box stays as a click leaves it: its state is the setting.
    if (answer == kNotHandled)
        answer = _pAuto->Update(event);
    // Copied on each update, even one that a button or the list has taken, so the record does not
    // lag behind the box.
    _bAuto = _pAuto->isDown();
    if (gpSettings != nullptr)
        gpSettings->GetRecord().autoConvoys = _bAuto ? 1 : 0;
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CConvoyWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const CQZCountry& me = *_pPlayer;
    const int x = _nX;
    const int y = _nY;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    DrawAt(_pBackground, x + 22, y + 71);
    DrawAt(_pClipper, x + 90, y + 17);
    DrawAt(_pSteamer, x + 140, y + 17);
    font->PrintCenter(Text("CONI_CLIPPER"), x + 108, y + 58, back, Label());
    font->PrintCenter(Text("CONI_STEAMER"), x + 160, y + 58, back, Label());
    char text[64];
    // Takes clippers before steamers, in the order of the columns and the reverse of
    // AddShipsToConvoy; swapped arguments would compile without complaint.
    const auto row = [&](const char* key, int at, float clippers, float steamers,
                         unsigned short colour) {
        font->Print(Text(key), x + 30, y + at, back, Label());
        std::snprintf(text, sizeof text, "%.f", clippers);
        font->PrintCenter(text, x + 108, y + at, back, colour);
        std::snprintf(text, sizeof text, "%.f", steamers);
        font->PrintCenter(text, x + 160, y + at, back, colour);
    };
    const float needed = me.GetShipsNeeded();
    row("CONI_RUNNING", 74, me._vClipperConvoy, me._vSteamerConvoy, White());
    // The need is a single figure for both kinds of ship, so it is printed in both columns.
    row("CONI_NEEDED", 87, needed, needed, kBlack);
    row("CONI_AVAIL", 100, me._vResources[kClipperGood], me._vResources[kSteamerGood], Label());
    // Half the button's width is taken off to centre it, on x + 92 for the clippers and x + 174
    // for the steamers.
    DrawAt(_pAddClipper, x + 92 - _pAddClipper->GetWidth() / 2, y + 118);
    DrawAt(_pRemoveClipper, x + 92 - _pRemoveClipper->GetWidth() / 2, y + 140);
    DrawAt(_pAddSteamer, x + 174 - _pAddSteamer->GetWidth() / 2, y + 118);
    DrawAt(_pRemoveSteamer, x + 174 - _pRemoveSteamer->GetWidth() / 2, y + 140);
    font->PrintRight(Text("CONI_EFF"), x + 132, y + 177, back, Label());
    std::snprintf(text, sizeof text, "%.f\\%%", 100.0f * me.GetSeaEfficiency());
    font->Print(text, x + 136, y + 177, back, White());
    Rule(x + 12, y + 199, x + 230, y + 199);
    font->PrintRight(Text("CONI_PRIM"), x + 164, y + 206, back, Label());
    font->PrintRight(Text("CONI_BLOC"), x + 212, y + 206, back, Label());
    _pStates->MoveTo(x + 16, y + 230);
    _pStates->Draw(type);
    Rule(x + 16, y + 554, x + 230, y + 554);
    DrawAt(_pAuto, x + 16, y + 558);
    font->Print(Text("AUTOCONVOY"), x + 46, y + 560, back, kBlack);
    return 0;
}

char* CConvoyWindow::GetInstantRollover(int x, int y)
{
    CNewListBoxEntry* row = RowAt(*_pStates, x, y);
    const char* text = row != nullptr ? row->GetInstantRollover(x, y) : nullptr;
    // The cast only fits the base class's signature; the text stays in the buffer the rows share.
    return const_cast<char*>(text);
}

char* CConvoyWindow::GetDelayedRollover(int, int)
{
    return nullptr;
}
