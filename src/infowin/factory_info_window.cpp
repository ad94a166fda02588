/*
 * Shows one building with its workers, inputs and output, and turns button presses into orders to
 * the player. InitState takes the building's ID from the player's _UsedID and fills the
 * description, picture and worker list; Update recomputes which buttons are enabled before
 * offering them the event. Draw relies on those flags to choose which buttons to show, and stores
 * where the input icons begin for GetInstantRollover. Worker rows keep pop IDs and ask to be
 * removed when their pop is gone, which makes the window rebuild the list. Moving to a neighbour
 * sets _UsedID and enters the same state again.
 */
#include "infowin/factory_info_window.h"

#include "engine/dynamic_object.h"
#include "events/event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/price_icons.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/sound.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace window_aids;

namespace {

constexpr int kFactoryInfoState = 16;
constexpr int kPopInfoState = 40;
constexpr int kAddWorkerSound = 22;
// Compared with the first entry of the ruling party's policies.
constexpr int kLaissezFaire = 0;
constexpr int kOffScreen = -1000;
// Distance between two input goods. Draw and GetInstantRollover both step by it, so the icons and
// their hit areas stay together.
constexpr int kColumn = 32;

// One buffer serves the rollovers of this file, so a returned text lasts until the next one is
// written.
char gRollover[CFactoryInfoWindow::kRolloverSize];

// Copies the text, cutting it to the buffer, so the caller may pass a string that is about to
// vanish.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

unsigned short Red()
{
    return CVideo::TrueToHigh(230, 30, 30);
}

// Offers the event to one button and tells whether it was pressed while enabled. Once an earlier
// widget has answered, the button is not updated, and the flag cleared at the top makes the result
// false. Clearing it again at the end keeps a press from counting twice.
bool Offered(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    button->_bPressed = false;
    if (answer == kNotHandled)
        answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

// Gives -1 when there is no ruling party to read, which matches no policy and so bars nothing.
int EconomicPolicy(const CQZCountry& country)
{
    const auto* party = dynamic_cast<const CParty*>(country._pRulingParty);
    return party != nullptr ? int(party->_nPolicies[0]) : -1;
}

// Laissez-faire leaves the factories, not the resource producers, to the capitalists.
bool PolicyBarsExpansion(const CQZCountry& country, const CBuilding& building)
{
    return building._nType >= kFirstFactoryType && EconomicPolicy(country) == kLaissezFaire;
}

void LoadPicture(CSprite& sprite, int type)
{
    char file[256];
    std::snprintf(file, sizeof file, "gfx\\interface\\factory\\%s.bmp", CBuilding::GetToken(type));
    sprite.SetBitmap(file);
    sprite.SetTotalFrames(4);
    sprite.SetFrame(0);
}

void PrintCentred(const char* text, int x, int y, unsigned short colour)
{
    Font(kRegular)->PrintCenter(text, x, y, CVideo::pBackBuffer, colour);
}

// The right and bottom edges are outside: left 10 with width 32 covers 10 to 41, and 42 belongs to
// the next column. A width or height of 0 hits nothing.
bool Hit(int left, int top, int width, int height, int x, int y)
{
    return x >= left && y >= top && x < left + width && y < top + height;
}

} // namespace

// --- a worker's row ---

CIWWorkerSlot::CIWWorkerSlot(CPop* pop) : _PopID(pop != nullptr ? pop->GetID() : NOID)
{
    _pIcon = new CSprite("gfx\\interface\\pops.bmp");
    _pIcon->SetTotalFrames(kWorkforceTypes);
    // Never lower than the row's two lines of text.
    _pFrame = new CQZClickableFrame(198, std::max(_pIcon->GetHeight() + 8, 38), "");
}

CIWWorkerSlot::~CIWWorkerSlot()
{
    delete _pIcon;
    delete _pFrame;
}

// Looks the pop up on each call, giving null when the ID does not lead to a pop.
CPop* CIWWorkerSlot::Pop() const
{
    return dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(_PopID));
}

// Adds a gap of two pixels below the frame.
int CIWWorkerSlot::GetHeight()
{
    return _pFrame->GetHeight() + 2;
}

// The frame and icon hold positions of their own and must move with the row, or clicks would land
// where the row used to be.
void CIWWorkerSlot::MoveTo(int x, int y)
{
    CNewListBoxEntry::MoveTo(x, y);
    _pFrame->MoveTo(x, y);
    _pIcon->MoveTo(x + 4, y + 4);
}

int CIWWorkerSlot::Draw(CQZDrawType)
{
    const CPop* pop = Pop();
    if (pop == nullptr)
        return 0;
    // Brings the frame and icon to the row's current position before they are drawn.
    MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    // The clamp keeps an unexpected workforce number within the frames of the icon sheet.
    _pIcon->SetFrame(std::clamp(pop->_nWorkforce, 0, kWorkforceTypes - 1));
    _pIcon->Draw(0);
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    const char* workforce = CQZWorkforce::GetName(pop->_nWorkforce);
    char text[256];
    // Size is held in units of 100,000 people: 0.25 prints as 25000.
    std::snprintf(text, sizeof text, "%.f %s", pop->_vSize * 100000.0f,
                  workforce != nullptr ? workforce : "");
    font->Print(text, _nX + 40, _nY + 4, back, kBlack);
    const char* culture = CQZCulture::GetName(pop->_nCulture);
    const char* religion = CQZReligion::GetName(pop->_nReligion);
    std::snprintf(text, sizeof text, "%s - %s", culture != nullptr ? culture : "",
                  religion != nullptr ? religion : "");
    font->Print(text, _nX + 40, _nY + 21, back, kBlack);
    return 0;
}

CQZReturnType CIWWorkerSlot::Update(CQZEvent* event)
{
    const CPop* pop = Pop();
    // Asks the list to drop this row; the window's Update reacts to the same answer by rebuilding
    // the list.
    if (pop == nullptr)
        return kRemoveMe;
    CQZReturnType answer = kNotHandled;
    if (Offered(_pFrame, event, answer) && gpPlayer != nullptr) {
        // The ID must be in place before the switch, as it tells the next state which pop to show.
        gpPlayer->_UsedID = _PopID;
        gpPlayer->SwitchState(kPopInfoState, false);
        return kHandled;
    }
    return answer;
}

// --- the window ---

CFactoryInfoWindow::CFactoryInfoWindow(CQZPlayer* player) : CInformationWindow(player)
{
    CFont* font = Font(kRegular);
    _pPicture = new CSprite("gfx\\interface\\factory\\none.bmp");
    _pPicture->SetTotalFrames(4);
    _pDescription = new CNewListBox(188, 80, LISTBOX_STANDARD, 0);
    _pDescription->SetFont(font);
    _pWorkersFrame = new CQZFrame(204, 180, Text("FI_WORK"));
    _pWorkers = new CNewListBox(204, 160, LISTBOX_STANDARD, 0);
    _pWorkers->SetFont(font);
    _pProduction = new CSprite("gfx\\interface\\bground_factoryproduction.bmp");
    const auto button = [font](const char* key, int hotKey) {
        auto* made = new CQZGenericButton(Text(key), font, 76);
        made->_nHotKey = hotKey;
        return made;
    };
    _pHire = button("FI_ADD", 'a');
    _pDismiss = button("FI_REM", 'r');
    _pExpand = button("FI_EXP", -1);
    _pDemolish = button("DELETE_FACTORY", -1);
    _pClose = button("FI_FRE", -1);
    _pReopen = button("FI_UNF", -1);
}

CFactoryInfoWindow::~CFactoryInfoWindow()
{
    // The lists are emptied while they still exist, so this has to come before their deletes.
    ClearList(*_pDescription);
    ClearList(*_pWorkers);
    delete _pPicture;
    delete _pDescription;
    delete _pWorkersFrame;
    delete _pWorkers;
    delete _pProduction;
    for (CQZGenericButton* b : {_pHire, _pDismiss, _pExpand, _pDemolish, _pClose, _pReopen})
        delete b;
}

// Null when the ID no longer leads to a building, for example after a demolition, so callers check
// the result.
CBuilding* CFactoryInfoWindow::GetBuilding() const
{
    return dynamic_cast<CBuilding*>(CQZDynamicObject::GetObjectFromID(_BuildingID));
}

// The state comes from the province selected on the map, not from the building itself.
CState* CFactoryInfoWindow::SelectedState() const
{
    const CProvince* province = ProvinceOf(CGameMapProvince::nSelected);
    return province != nullptr ? province->_pState : nullptr;
}

void CFactoryInfoWindow::InitState()
{
    // The ID is copied, so later changes to _UsedID don't alter what this window shows.
    _BuildingID = _pPlayer->_UsedID;
    const CBuilding* building = GetBuilding();
    // The old contents stay in place here; the next Update finds no building and calls
    // ResetPrevious.
    if (building == nullptr)
        return;
    const char* name = building->GetName();
    _pPlayer->SetHeader(name != nullptr ? name : " ");
    ClearList(*_pDescription);
    const char* desc = building->GetDesc();
    _pDescription->AddText(desc != nullptr ? desc : "", kBlack);
    _pDescription->ResetPos();
    LoadPicture(*_pPicture, building->_nType);
    RefreshWorkers();
}

unsigned short CFactoryInfoWindow::RunColour(const CBuilding& building)
{
    return building._bLackingInput ? Red() : White();
}

// Rebuilds the rows from the building's pops and resets the list position. Without a building it
// returns before clearing.
void CFactoryInfoWindow::RefreshWorkers()
{
    const CBuilding* building = GetBuilding();
    if (building == nullptr)
        return;
    ClearList(*_pWorkers);
    for (CPop* pop : *building)
        _pWorkers->AddEntry(new CIWWorkerSlot(pop));
    _pWorkers->ResetPos();
}

void CFactoryInfoWindow::Step(int direction)
{
    const DynamicID next = Neighbour(direction);
    // NOID means there is nowhere to go, so the window stays as it is.
    if (next == NOID)
        return;
    _pPlayer->_UsedID = next;
    _pPlayer->SwitchState(kFactoryInfoState, true);
}

// Finds the building among the selected state's factories and returns the one a step away,
// wrapping at both ends. Gives NOID if the building is not in that list, and the building's own ID
// if it is the sole factory.
DynamicID CFactoryInfoWindow::Neighbour(int direction) const
{
    const CBuilding* building = GetBuilding();
    const CState* state = SelectedState();
    if (building == nullptr || state == nullptr || state->_Factories.IsEmpty())
        return NOID;
    std::vector<const CBuilding*> factories;
    for (const CBuilding* factory : state->_Factories)
        factories.push_back(factory);
    const auto at = std::find(factories.begin(), factories.end(), building);
    if (at == factories.end())
        return NOID;
    const int count = static_cast<int>(factories.size());
    const int index = static_cast<int>(at - factories.begin());
    // In C++ the remainder of a negative number is negative, hence the added count. With 3
    // factories, stepping back from index 0 gives -1, then 2; stepping on from index 2 gives 0.
    return factories[size_t(((index + direction) % count + count) % count)]->GetID();
}

CQZReturnType CFactoryInfoWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CBuilding* building = GetBuilding();
    if (building == nullptr) {
        _pPlayer->ResetPrevious();
        return kNotHandled;
    }
    const CProvince* selected = ProvinceOf(CGameMapProvince::nSelected);
    // In a province the player does not own, the event goes straight to the base class and none of
    // the buttons below can fire.
    if (selected == nullptr || selected->GetOwner() != _pPlayer->GetNumber())
        return CInformationWindow::Update(event);
    CQZReturnType answer = kNotHandled;
    CState* state = SelectedState();
    CPop* hire = state != nullptr ? state->GetBestPopFor(building) : nullptr;
    _pHire->Enable();
    // The null test comes first so CanAddWorker gets a real pop. A disabled button can't fire in
    // Offered, so hire is not null when AddWorker is called.
    if (hire == nullptr || !_pPlayer->CanAddWorker(building, hire))
        _pHire->Disable();
    if (Offered(_pHire, event, answer)) {
        _pPlayer->AddWorker(building, hire);
        if (gpSound != nullptr)
            gpSound->Play(kAddWorkerSound);
        return kNotHandled;
    }
    // The first pop in the building's list is the one dismissed. The list must be checked for
    // emptiness before its head is read.
    CPop* dismiss = building->IsEmpty() ? nullptr : *building->Head();
    _pDismiss->Enable();
    if (dismiss == nullptr || !_pPlayer->CanRemoveWorker(building, dismiss))
        _pDismiss->Disable();
    if (Offered(_pDismiss, event, answer)) {
        _pPlayer->RemoveWorker(building, dismiss);
        return kNotHandled;
    }
    // A frozen building can be demolished and an open one expanded. Draw reads the demolish
    // button's disabled flag to pick which of the two to show, so that flag must follow _bFrozen
    // alone.
    if (building->_bFrozen) {
        _pExpand->Disable();
        _pDemolish->Enable();
    } else {
        _pExpand->Enable();
        _pDemolish->Disable();
    }
    // Further limits on the expand button. It stays visible but greyed, and the rollover then
    // explains why.
    if (!_pPlayer->CanExpandFactory(building) || PolicyBarsExpansion(*_pPlayer, *building))
        _pExpand->Disable();
    // The press is held until demolition has been dealt with, because that branch returns and the
    // building may be gone by then.
    const bool expand = Offered(_pExpand, event, answer);
    if (Offered(_pDemolish, event, answer)) {
        // The previous factory is found first: a host that applies at once leaves none to
        // step from.
        const DynamicID previous = Neighbour(-1);
        _pPlayer->DestroyBuilding(building);
        // A lone factory is its own neighbour, so there is nothing to switch to. Once its ID stops
        // resolving, a later Update calls ResetPrevious.
        if (previous != NOID && previous != _BuildingID) {
            _pPlayer->_UsedID = previous;
            _pPlayer->SwitchState(kFactoryInfoState, true);
        }
        return kHandled;
    }
    if (expand)
        _pPlayer->ExpandFactory(building);
    if (building->_bFrozen) {
        if (Offered(_pReopen, event, answer))
            _pPlayer->UnFreezeBuilding(building);
    } else if (Offered(_pClose, event, answer)) {
        _pPlayer->FreezeBuilding(building);
    }
    if (answer == kNotHandled) {
        answer = _pWorkers->Update(event);
        // A row's pop has vanished. The list is rebuilt at once and the event goes no further.
        if (answer == kRemoveMe) {
            RefreshWorkers();
            return kNotHandled;
        }
    }
    // Catches workers who joined or left since the rows were made, including those moved by the
    // hire and dismiss orders, which return before this point.
    if (_pWorkers->GetSize() != building->GetNumberOfWorkers())
        RefreshWorkers();
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CFactoryInfoWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX, y = _nY;
    if (const CBuilding* building = GetBuilding()) {
        CFont* font = Font(kRegular);
        CImage* back = CVideo::pBackBuffer;
        char text[256];
        _pPicture->MoveTo(x + 26, y + 38);
        _pPicture->Draw(0);
        FormatText(text, Text("BLD_STATUS"),
                   {Text(building->_bFrozen ? "BLD_CLOSED" : "BLD_OPEN"),
                    static_cast<int>(building->_fLevel)});
        font->Print(text, x + 112, y + 38, back, Brown());
        // Only the drawn one of each pair stands where it can be hit.
        CQZGenericButton* shown = _pDemolish->_bDisabled ? _pExpand : _pDemolish;
        // An open building has demolish disabled, so expand is shown even when it is greyed
        // itself.
        CQZGenericButton* hidden = shown == _pExpand ? _pDemolish : _pExpand;
        hidden->MoveTo(kOffScreen, kOffScreen);
        shown->MoveTo(x + 112, y + 52);
        shown->Draw(0);
        CQZGenericButton* toggle = building->_bFrozen ? _pReopen : _pClose;
        (toggle == _pReopen ? _pClose : _pReopen)->MoveTo(kOffScreen, kOffScreen);
        toggle->MoveTo(x + 112, y + 72);
        toggle->Draw(0);
        _pDescription->MoveTo(x + 26, y + 96);
        _pDescription->Draw(0);
        _pWorkersFrame->MoveTo(x + 16, y + 272);
        _pWorkersFrame->Draw(0);
        _pWorkers->MoveTo(x + 20, y + 288);
        _pWorkers->Draw(0);
        _pHire->MoveTo(x + 60, y + 458);
        _pHire->Draw(0);
        _pDismiss->MoveTo(x + 136, y + 458);
        _pDismiss->Draw(0);
        font->Print(Text("FI_IN"), x + 32, y + 174, back, Brown());
        font->Print(Text("FI_OUT"), x + 180, y + 174, back, Brown());
        _pProduction->MoveTo(x + 32, y + 188);
        _pProduction->Draw(0);
        // Kept for GetInstantRollover, which has to find the icons where they were drawn.
        _InputsAt = CPoint(x + 32, y + 188);
        // Borrowed from the player and possibly null; the figures are still printed without it.
        CSprite* goods = _pPlayer->_pSmallResources;
        const CPrice need = building->GetNeed(_pPlayer);
        int column = x + 32;
        // Goods start at 1. The column moves on only for a good that is needed, so needs for goods
        // 3 and 7 stand side by side at x + 32 and x + 64.
        for (int good = 1; good < kPriceGoods; ++good) {
            if (need._vGoods[good] == 0)
                continue;
            if (goods != nullptr) {
                goods->SetFrame(good);
                goods->MoveTo(column, y + 196);
                goods->Draw(0);
            }
            const bool lacking = building->_bLackingInput;
            // The upper figure is the shortfall, in red, when input is lacking, and otherwise the
            // last input in white. The lower figure is the full need.
            std::snprintf(text, sizeof text, "%.1f",
                          lacking ? building->_Shortfall._vGoods[good]
                                  : building->_LastInput._vGoods[good]);
            PrintCentred(text, column + 16, y + 222, RunColour(*building));
            std::snprintf(text, sizeof text, "%.1f", need._vGoods[good]);
            PrintCentred(text, column + 16, y + 236, Brown());
            column += kColumn;
        }
        if (goods != nullptr) {
            // The frame number is held to 0 to 48 so that an output outside that range still picks
            // a frame.
            goods->SetFrame(std::clamp(building->GetOutput(), 0, 48));
            goods->MoveTo(x + 182, y + 196);
            goods->Draw(0);
        }
        std::snprintf(text, sizeof text, "%.2f", building->_vLastOutput);
        PrintCentred(text, x + 196, y + 222, White());
        std::snprintf(text, sizeof text, "%.0f", building->_fLevel);
        PrintCentred(text, x + 196, y + 236, Brown());
        // The hex escape ends at W because W is no hex digit. A digit or a letter from A to F in
        // its place would be read as part of the escape.
        std::snprintf(text, sizeof text, "%s: \xA7W%.2f$", Text("PROFIT"), building->GetProfit());
        PrintCentred(text, x + GetWidth() / 2, y + 254, kBlack);
    }
    // Runs even without a building, as it depends on the selected state.
    ShowUnemployed(SelectedState(), CPoint(x + 12, y + 480));
    return 0;
}

char* CFactoryInfoWindow::GetInstantRollover(int x, int y)
{
    const CBuilding* building = GetBuilding();
    if (building == nullptr)
        return nullptr;
    // A frozen building shows demolish in this place, so the expand texts are skipped.
    if (!building->_bFrozen && _pExpand->Within(x, y)) {
        if (!_pExpand->_bDisabled)
            return Give(CBuilding::GetExpansionCost(building->_nType, _pPlayer).GetDesc());
        // One reason is given, in this order: policy, an expansion already under way, then what
        // the player lacks to pay for it.
        if (PolicyBarsExpansion(*_pPlayer, *building))
            return Give(Text("CANTEXPANDLF"));
        if (building->IsExpanding())
            return Give(Text("ALREADYBEXP"));
        const CPrice lack =
            CBuilding::GetExpansionCost(building->_nType, _pPlayer).GetAffordError(_pPlayer);
        // A shortage of many goods is cut at the last whole line that fits.
        static char formatted[8192];
        FormatText(formatted, Text("LACK"), {lack.GetDesc()});
        // AppendBounded adds to what is there, so the previous rollover has to be wiped first.
        gRollover[0] = '\0';
        AppendBounded(gRollover, sizeof gRollover, formatted);
        return gRollover;
    }
    const int width = CPriceIcons::GetWidth(CPriceIcons::kGoods);
    // Without the icon sprite the height is 0, and Hit then finds none of the goods.
    const int height =
        _pPlayer->_pSmallResources != nullptr ? _pPlayer->_pSmallResources->GetHeight() : 0;
    const CPrice need = building->GetNeed(_pPlayer);
    // Walks the goods just as Draw does, skipping those not needed, so the columns match the
    // icons. A change to one loop must be made in the other.
    int column = _InputsAt.x;
    for (int good = 1; good < kPriceGoods; ++good) {
        if (need._vGoods[good] == 0)
            continue;
        // The icons are drawn at y + 196, which is 8 below the stored y + 188.
        if (Hit(column, _InputsAt.y + 8, width, height, x, y))
            return Give(CGoods::GetInformation(_pPlayer, good));
        column += kColumn;
    }
    // The same offsets at which Draw places the output icon.
    if (Hit(_nX + 182, _nY + 196, width, height, x, y))
        return Give(CGoods::GetInformation(_pPlayer, building->GetOutput()));
    return nullptr;
}
