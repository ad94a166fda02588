/*
 * Lets the player choose a factory type for the selected province and order its construction.
 * InitState fills the list with the types allowed there and selects the first; from then on Update
 * compares the list's selection with _nChosen and calls RefreshInformation when they differ. Draw
 * shows the chosen type and records where inputs, output and cost were placed, which
 * GetInstantRollover needs for its hit tests. Costs are asked for anew at each use, so button,
 * colours and prices follow the treasury.
 */
#include "infowin/new_factory_window.h"

#include "events/event.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/price_icons.h"
#include "mapscreen/price_view.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/goods.h"

#include <algorithm>
#include <cstdio>

using namespace window_aids;

namespace {

// The single buffer behind the rollover texts of this window; each new text replaces the last.
char gRollover[1024];

// Copies a text into the buffer, cut to 1023 characters if need be. Null stays null, so callers
// can pass on a lookup's result unchecked.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

// Passes the event to a button unless someone has handled it already, and tells whether it was
// pressed. The flag is cleared before, so an old press isn't counted again, and after, so this one
// isn't seen twice. A press on a disabled button counts as none.
bool Offered(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    button->_bPressed = false;
    if (answer == kNotHandled)
        answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

// Without a country nothing is affordable; the test on null comes first because the cost itself is
// worked out for the country.
bool CanAfford(int type, const CQZCountry* country)
{
    return country != nullptr &&
           CBuilding::GetConstructionCost(type, country).CanAfford(country, true);
}

// The input vector of a type: its goods, nothing else.
CPrice InputsOf(int type)
{
    CPrice inputs;
    // A type outside the table gives a price without inputs, so BUILDING_NONE or a bad number
    // can't read beyond _Input. The loop starts at 1 and leaves good 0 out.
    if (type >= 0 && type < kBuildingKinds)
        for (int good = 1; good < kPriceGoods; ++good)
            inputs._vGoods[good] = CBuilding::_Input[type]._vGoods[good];
    return inputs;
}

} // namespace

// --- a type's row ---

CIWNewFactorySlot::CIWNewFactorySlot(QZBuildingType type) : _nType(type)
{
    _pGoods = new CSprite("gfx\\interface\\small_resources.bmp");
    _pGoods->SetLocalPalette(CPalette::FindPalette("small_resources_palette.bmp"));
    _pGoods->SetTotalFrames(49);
    // The strip has 49 frames, so the output's number is held to 0 to 48 before it picks one.
    _pGoods->SetFrame(std::clamp(CBuilding::GetOutput(type), 0, 48));
    _pFrame = new CQZClickableFrame(196, 29, "");
}

// The row owns its icon and frame, which is why copying a row is forbidden.
CIWNewFactorySlot::~CIWNewFactorySlot()
{
    delete _pGoods;
    delete _pFrame;
}

int CIWNewFactorySlot::GetWidth()
{
    return _pFrame->GetWidth();
}

// Two pixels more than the frame, which leaves a gap between neighbouring rows.
int CIWNewFactorySlot::GetHeight()
{
    return _pFrame->GetHeight() + 2;
}

// The frame and the icon are separate sprites and have to be moved along with the row.
void CIWNewFactorySlot::MoveTo(int x, int y)
{
    CNewListBoxEntry::MoveTo(x, y);
    _pFrame->MoveTo(x, y);
    _pGoods->MoveTo(x + 164, y + 3);
}

bool CIWNewFactorySlot::Affordable() const
{
    return CanAfford(_nType, gpPlayer);
}

// Worked out at each drawing, so a row turns red or black as soon as the player's means change.
unsigned short CIWNewFactorySlot::NameColour() const
{
    return Affordable() ? kBlack : CVideo::TrueToHigh(196, 22, 28);
}

// The frame sees the event for its own display, but its press is cleared and the answer is
// kNotHandled, so the row never claims a click for itself.
CQZReturnType CIWNewFactorySlot::Update(CQZEvent* event)
{
    _pFrame->Update(event);
    _pFrame->_bPressed = false;
    return kNotHandled;
}

int CIWNewFactorySlot::Draw(CQZDrawType)
{
    // Places the frame and the icon again from the row's own coordinates, so they match even if
    // those were changed without MoveTo.
    MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    _pGoods->Draw(0);
    const char* name = CBuilding::GetName(_nType);
    Font(kRegular)->Print(name != nullptr ? name : "", _nX + 8, _nY + 5, CVideo::pBackBuffer,
                          NameColour());
    return 0;
}

// --- the window ---

CNewFactoryWindow::CNewFactoryWindow(CQZPlayer* player) : CInformationWindow(player)
{
    CFont* font = Font(kRegular);
    _pBuild = new CQZGenericButton(Text("BUILD"), font, 0);
    _pTypes = new CNewListBox(200, 245, LISTBOX_STANDARD, 0);
    _pTypes->SetFont(font);
    _pPicture = new CSprite("gfx\\interface\\factory\\none.bmp");
    _pPicture->SetTotalFrames(4);
    _pPictureFrame = new CQZFrame(208, 249, "");
    _pDescription = new CNewListBox(204, 80, LISTBOX_STANDARD, 0);
    _pDescription->SetFont(font);
}

// The lists are emptied while they still exist, then deleted along with the other parts.
CNewFactoryWindow::~CNewFactoryWindow()
{
    ClearList(*_pTypes);
    ClearList(*_pDescription);
    delete _pBuild;
    delete _pTypes;
    delete _pPicture;
    delete _pPictureFrame;
    delete _pDescription;
}

void CNewFactoryWindow::InitState()
{
    // The province is taken once on entry; Update builds in this one even if the map selection
    // changes afterwards.
    _nProvince = CGameMapProvince::nSelected;
    _nChosen = BUILDING_NONE;
    ClearList(*_pTypes);
    // A type needs both the player's permission for this province and to be a factory, so other
    // kinds of building stay out of the list.
    for (int type = 0; type < kBuildingKinds; ++type)
        if (_pPlayer->CanBuildFactory(type, _nProvince) && CBuilding::IsFactory(type))
            _pTypes->AddEntry(new CIWNewFactorySlot(QZBuildingType(type)));
    _pTypes->ResetPos();
    // Selecting the first row lets RefreshInformation fill the window at once. With an empty list
    // _nChosen stays BUILDING_NONE, which greys the build button and hides the details.
    if (!_pTypes->IsEmpty())
        _pTypes->_pSelected = *_pTypes->Head();
    RefreshInformation();
    _pPlayer->SetHeader(Text("NEWFACTORY_HE"));
}

// Makes the selected row the chosen type and loads its description and picture. Without a selected
// row it changes nothing, so the earlier choice stays.
void CNewFactoryWindow::RefreshInformation()
{
    const auto* row = dynamic_cast<CIWNewFactorySlot*>(_pTypes->_pSelected);
    if (row == nullptr)
        return;
    _nChosen = QZBuildingType(row->_nType);
    ClearList(*_pDescription);
    const char* desc = CBuilding::GetDesc(_nChosen);
    _pDescription->AddText(desc != nullptr ? desc : "", kBlack);
    _pDescription->ResetPos();
    char file[256];
    std::snprintf(file, sizeof file, "gfx\\interface\\factory\\%s.bmp",
                  CBuilding::GetToken(_nChosen));
    _pPicture->SetBitmap(file);
    // The frame count is set again because the sprite has just been given another bitmap.
    _pPicture->SetTotalFrames(4);
    _pPicture->SetFrame(0);
}

CQZReturnType CNewFactoryWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CQZReturnType answer = kNotHandled;
    // The button is judged anew for each event, before the event reaches it, so a press counts
    // only if the type is affordable at that moment.
    _pBuild->Enable();
    if (_nChosen == BUILDING_NONE || !CanAfford(_nChosen, _pPlayer))
        _pBuild->Disable();
    if (Offered(_pBuild, event, answer)) {
        // The order uses the stored type and province; after it the player leaves this window's
        // state, so nothing below may run.
        _pPlayer->BuildFactory(_nChosen, _nProvince, false);
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer == kNotHandled) {
        answer = _pTypes->Update(event);
        // The list changes its selection by itself, so the window finds a new choice by comparing
        // it with _nChosen, and reloads the picture only on a real change.
        const auto* row = dynamic_cast<CIWNewFactorySlot*>(_pTypes->_pSelected);
        if (row != nullptr && row->_nType != _nChosen)
            RefreshInformation();
    }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CNewFactoryWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX, y = _nY, w = GetWidth();
    _pTypes->MoveTo(x + 16, y + 34);
    _pTypes->Draw(0);
    if (_nChosen == BUILDING_NONE) {
        // The button is parked off the screen, since a hidden button left at its old place could
        // still be hit.
        _pBuild->MoveTo(-1000, -1000);
        return 0;
    }
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    _pPictureFrame->MoveTo(x + 16, y + 299);
    _pPictureFrame->Draw(0);
    _pPicture->MoveTo(x + w / 2 - _pPicture->GetWidth() / 2, y + 327);
    _pPicture->Draw(0);
    const char* name = CBuilding::GetName(_nChosen);
    font->PrintCenter(name != nullptr ? name : "", x + w / 2, y + 309, back, kBlack);
    _pDescription->MoveTo(x + 22, y + 423);
    _pDescription->Draw(0);
    font->Print(Text("FIW_OUTPUT"), x + 21, y + 375, back, Brown());
    // Inputs, the arrow and the output in one centred row.
    const CPrice inputs = InputsOf(_nChosen);
    CSprite* arrow = _pPlayer->_pSmallPictures[1];
    CSprite* goods = _pPlayer->_pSmallResources;
    const int arrowWidth = arrow != nullptr ? arrow->GetWidth() : 0;
    const int iconWidth = CPriceIcons::GetWidth(CPriceIcons::kGoods);
    // The whole row is measured before drawing so that it can be centred. With 60 for the inputs,
    // 20 for the arrow and 20 for the icon it is 100 wide and starts 50 left of the middle.
    const int row = CPriceView::GetWidth(inputs, false) + arrowWidth + iconWidth;
    _InputsAt = CPoint(x + w / 2 - row / 2, y + 385);
    const int after =
        CPriceView::Show(inputs, _InputsAt.x, _InputsAt.y, false, false, false, false);
    // A missing arrow is skipped, and its width was counted as 0, so the output moves up against
    // the inputs.
    if (arrow != nullptr) {
        arrow->MoveTo(after, y + 385);
        arrow->Draw(0);
    }
    _OutputAt = CPoint(after + arrowWidth, y + 385);
    if (goods != nullptr) {
        // The goods sprite belongs to the player and isn't this window's own, so its frame is set
        // each time before drawing.
        goods->SetFrame(std::clamp(CBuilding::GetOutput(_nChosen), 0, 48));
        goods->MoveTo(_OutputAt.x, _OutputAt.y);
        goods->Draw(0);
    }
    font->Print(Text("FIW_BUILDCOST"), x + 21, y + 478, back, Brown());
    _CostAt = CPoint(x + w / 2, y + 489);
    CPriceView::Show(CBuilding::GetConstructionCost(_nChosen, _pPlayer), _CostAt.x, _CostAt.y, true,
                     false, true, false);
    _pBuild->MoveTo(x + w / 2 - _pBuild->GetWidth() / 2, y + 525);
    _pBuild->Draw(0);
    return 0;
}

// Looks at the cost, the inputs and the output in turn, using the places of the last Draw. With no
// chosen type those places mean nothing, so it ends at once.
char* CNewFactoryWindow::GetInstantRollover(int x, int y)
{
    if (_nChosen == BUILDING_NONE)
        return nullptr;
    if (const char* tip = CPriceView::GetToolTip(CBuilding::GetConstructionCost(_nChosen, _pPlayer),
                                                 x, y, _CostAt.x, _CostAt.y, true, false, false))
        return Give(tip);
    if (const char* tip = CPriceView::GetToolTip(InputsOf(_nChosen), x, y, _InputsAt.x, _InputsAt.y,
                                                 false, false, false))
        return Give(tip);
    const CSprite* goods = _pPlayer->_pSmallResources;
    // Without the sprite the height is 0, and the test below can then match no point.
    const int height = goods != nullptr ? goods->GetHeight() : 0;
    const int width = CPriceIcons::GetWidth(CPriceIcons::kGoods);
    if (x >= _OutputAt.x && y >= _OutputAt.y && x < _OutputAt.x + width && y < _OutputAt.y + height)
        return Give(CGoods::GetInformation(_pPlayer, CBuilding::GetOutput(_nChosen)));
    return nullptr;
}
