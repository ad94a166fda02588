/*
 * Lists the factories of one state in the side panel, a row for each, and turns clicks into orders
 * through the player object. The window remembers a province number and Shown() finds the state
 * from it afresh, so InitState has to run before the rows are right. Rows keep a factory's
 * identity and look it up on use: one that has gone draws as an empty frame and ignores events. An
 * event goes to the rows first, then to the new-factory button, then to the base window.
 */
#include "infowin/factory_list_window.h"

#include "engine/dynamic_object.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/sound.h"
#include "world/building.h"
#include "world/party.h"
#include "world/state.h"

#include <algorithm>
#include <cstdio>

using namespace window_aids;

namespace {

constexpr int kStateListState = 12;
constexpr int kStateInfoState = 13;
constexpr int kFactoryListState = 14;
constexpr int kFactoryInfoState = 16;
constexpr int kNewFactoryState = 17;
constexpr int kAddWorkerSound = 22;
constexpr int kLaissezFaire = 0;
constexpr int kInterventionism = 1;

char gRollover[1024];

// Copies into one buffer shared by the rows and the window, so a text holds until the next call
// replaces it. Text beyond 1023 characters is cut; null passes through as no tooltip.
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

// Offers the event to one button and tells whether it was pressed. The press flag is cleared
// before, so an old press can't count, and after, so this one is reported once. When an earlier
// control has already answered, the button doesn't see the event and the result is false. Whatever
// a greyed button answers, it yields no press.
bool Offered(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    button->_bPressed = false;
    if (answer == kNotHandled)
        answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

// The economic policy of the country's ruling party; -1 without one.
int EconomicPolicy(const CQZCountry& country)
{
    const auto* party = dynamic_cast<const CParty*>(country._pRulingParty);
    return party != nullptr ? int(party->_nPolicies[0]) : -1;
}

} // namespace

// --- a factory's row ---

CIWFactorySlot::CIWFactorySlot(const DynamicID& building, CInformationWindow* window)
    : _BuildingID(building), _pWindow(window)
{
}

void CIWFactorySlot::Make()
{
    // Made when the row is first shown: a state of many factories shows only its first rows.
    if (_pFrame != nullptr)
        return;
    _pFrame = new CQZClickableFrame(196, kFrameHeight, "");
    char file[256] = "gfx\\interface\\factory\\none.bmp";
    CBuilding* factory = Building();
    if (factory != nullptr)
        std::snprintf(file, sizeof file, "gfx\\interface\\factory\\%s.bmp",
                      CBuilding::GetToken(factory->_nType));
    _pPicture = new CSprite(file);
    _pPicture->SetTotalFrames(4);
    _pOutput = new CSprite("gfx\\interface\\small_resources.bmp");
    _pOutput->SetLocalPalette(CPalette::FindPalette("small_resources_palette.bmp"));
    _pOutput->SetTotalFrames(49);
    // The strip has 49 frames, so an output number outside 0 to 48 is pulled to the nearest end:
    // 60 would show frame 48.
    _pOutput->SetFrame(factory != nullptr ? std::clamp(factory->GetOutput(), 0, 48) : 0);
    _pHire = new CQZBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
    _pDismiss = new CQZBtn("gfx\\interface\\button area\\btn_minus_small.bmp", 0, 0);
    _pSwitch = new CQZBtn("gfx\\interface\\btn_kryssruta_halfsize.bmp", 0, 0);
    _pSwitch->_bReleaseOnMouseUp = false;
    for (CQZBtn* button : {_pHire, _pDismiss, _pSwitch}) {
        button->_nHotKey = -1;
        button->_bRectangleHit = true;
    }
    // The switch starts where the building's flag puts it, and _bAnsweredUp copies that position,
    // so the first timer tick finds no change to answer.
    if (factory == nullptr || factory->_bFrozen)
        _pSwitch->Up();
    else
        _pSwitch->Down();
    _bAnsweredUp = _pSwitch->isUp();
}

CIWFactorySlot::~CIWFactorySlot()
{
    delete _pFrame;
    delete _pPicture;
    delete _pOutput;
    delete _pHire;
    delete _pDismiss;
    delete _pSwitch;
}

CBuilding* CIWFactorySlot::Building() const
{
    return dynamic_cast<CBuilding*>(CQZDynamicObject::GetObjectFromID(_BuildingID));
}

CState* CIWFactorySlot::StateOf(const CBuilding& building) const
{
    if (const CProvince* province = ProvinceOf(building._nLocation))
        if (province->_pState != nullptr)
            return province->_pState;
    auto* list = dynamic_cast<CFactoryListWindow*>(_pWindow);
    return list != nullptr ? list->Shown() : nullptr;
}

int CIWFactorySlot::GetHeight()
{
    return kFrameHeight + 3;
}

// Makes the parts if needed, then places them from the row's corner. Draw and Update call it
// before they touch the parts, which is why they use them without a null test.
void CIWFactorySlot::MoveTo(int x, int y)
{
    CNewListBoxEntry::MoveTo(x, y);
    Make();
    _pFrame->MoveTo(x, y);
    _pPicture->MoveTo(x + 4, y + 4);
    _pOutput->MoveTo(x + 166, y + 18);
    _pHire->MoveTo(x + 184, y + 41);
    _pDismiss->MoveTo(x + 170, y + 41);
    _pSwitch->MoveTo(x + 48, y + 42);
}

int CIWFactorySlot::Draw(CQZDrawType)
{
    MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    const CBuilding* building = Building();
    if (building == nullptr)
        return 0;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    _pPicture->SetFrame(building->IsActive() ? 0 : 3);
    _pPicture->Draw(0);
    _pOutput->Draw(0);
    const char* name = building->GetName();
    font->Print(name != nullptr ? name : "", _nX + 70, _nY + 7, back, kBlack);
    if (building->IsExpanding()) {
        // No switch while expanding: where it stood nothing can be hit.
        _pSwitch->MoveTo(-1000, -1000);
        font->Print(Text("FINISH_BUILD"), _nX + 70, _nY + 24, back, Brown());
        char date[128];
        ConvertToLocaleDate(date, building->_Date);
        font->Print(date, _nX + 70, _nY + 38, back, White());
    } else {
        font->Print(Text("PRODUCTIVITY"), _nX + 70, _nY + 23, back, Brown());
        int type1 = 0, count1 = 0, type2 = 0, count2 = 0;
        building->GetWorkerInformation(type1, count1, type2, count2);
        char text[64];
        // The second number is five places per level: level 2 with 3 and 4 workers of the two
        // types prints 7/10.
        std::snprintf(text, sizeof text, "%d/%d", count1 + count2,
                      static_cast<int>(5.0f * building->_fLevel));
        font->Print(text, _nX + 138, _nY + 23, back, building->_bLackingInput ? Red() : White());
        _pSwitch->Draw(0);
        font->Print(Text(building->_bFrozen ? "BLD_CLOSED" : "BLD_OPEN"), _nX + 68, _nY + 40, back,
                    Brown());
    }
    _pHire->Draw(0);
    _pDismiss->Draw(0);
    return 0;
}

CQZReturnType CIWFactorySlot::Update(CQZEvent* event)
{
    CBuilding* building = Building();
    if (building == nullptr || event == nullptr)
        return kNotHandled;
    // Also puts the switch back in its place, since Draw may have parked it at -1000 while the
    // factory was expanding.
    MoveTo(_nX, _nY);
    CQZPlayer* player = _pWindow->_pPlayer;
    CQZReturnType answer = kNotHandled;
    CState* state = StateOf(*building);
    // No state, or no suitable pop in it, greys the hire button, so AddWorker isn't reached with a
    // null pop.
    CPop* hire = state != nullptr ? state->GetBestPopFor(building) : nullptr;
    _pHire->Enable();
    if (hire == nullptr || !player->CanAddWorker(building, hire))
        _pHire->Disable();
    if (Offered(_pHire, event, answer)) {
        player->AddWorker(building, hire);
        if (gpSound != nullptr)
            gpSound->Play(kAddWorkerSound);
        return kNotHandled;
    }
    // An expanding factory shows no switch: it takes nothing then.
    if (!building->IsExpanding()) {
        const CQZReturnType switched = _pSwitch->Update(event);
        if (answer == kNotHandled)
            answer = switched;
    }
    _pSwitch->_bPressed = false;
    // An open factory starts with the switch down and _bAnsweredUp false. A click lifts it; the
    // next tick sees up against false, records true and, as the building isn't frozen, asks for
    // the freeze. Later ticks find no difference and send nothing, even while the building's flag
    // is still the old one.
    if (event->GetType() == CQZEVT_TIMER_TICK_LOOP && _pSwitch->isUp() != _bAnsweredUp) {
        // Once per change: the building's flag follows only when the host's answer arrives.
        _bAnsweredUp = _pSwitch->isUp();
        if (_bAnsweredUp && !building->_bFrozen)
            player->FreezeBuilding(building);
        else if (!_bAnsweredUp && building->_bFrozen)
            player->UnFreezeBuilding(building);
    }
    // The first pop in the building is the one dismissed. An empty building has no head to read,
    // so that is tested first.
    CPop* dismiss = building->IsEmpty() ? nullptr : *building->Head();
    _pDismiss->Enable();
    if (dismiss == nullptr || !player->CanRemoveWorker(building, dismiss))
        _pDismiss->Disable();
    if (Offered(_pDismiss, event, answer)) {
        player->RemoveWorker(building, dismiss);
        return answer;
    }
    // Both small buttons lie inside the row's frame, so without this stop a click on one of them,
    // greyed or not, could also open the factory's window.
    const CPoint mouse = CInput::GetMousePosition();
    if (_pHire->Within(mouse.x, mouse.y) || _pDismiss->Within(mouse.x, mouse.y))
        return answer;
    if (Offered(_pFrame, event, answer)) {
        player->_UsedID = building->GetID();
        player->SwitchState(kFactoryInfoState, false);
        return kHandled;
    }
    return answer;
}

const char* CIWFactorySlot::GetInstantRollover(int x, int y)
{
    static char buffer[kRolloverSize];
    const CBuilding* building = Building();
    if (building == nullptr)
        return nullptr;
    Make();
    if (_pHire->Within(x, y))
        return Give(Text("ADDWORKER"));
    if (_pDismiss->Within(x, y))
        return Give(Text("REMWORKER"));
    if (!building->_bLackingInput)
        return nullptr;
    // A shortage of many goods is cut at the last whole line that fits.
    static char formatted[8192];
    FormatText(formatted, Text("LACK"), {building->_Shortfall.GetDesc()});
    buffer[0] = '\0';
    AppendBounded(buffer, sizeof buffer, formatted);
    return buffer;
}

// --- the window ---

CFactoryListWindow::CFactoryListWindow(CQZPlayer* player) : CInformationWindow(player)
{
    const int width = GetWidth() > 42 ? GetWidth() - 42 : 202;
    _pList = new CNewListBox(width, 400, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
    _pNewFactory = new CQZGenericButton(Text("NEWFACTORY"), Font(kRegular), 200);
}

CFactoryListWindow::~CFactoryListWindow()
{
    ClearList(*_pList);
    delete _pList;
    delete _pNewFactory;
}

CState* CFactoryListWindow::Shown() const
{
    const CProvince* province = ProvinceOf(_nProvince);
    return province != nullptr ? province->_pState : nullptr;
}

CQZID CFactoryListWindow::GetUsedID()
{
    return CQZID(kProvinceKind, _nProvince);
}

// A country without a ruling party has policy -1, which matches neither value, so it isn't barred.
bool CFactoryListWindow::PartyBarsFactories() const
{
    const int policy = EconomicPolicy(*_pPlayer);
    return policy == kLaissezFaire || policy == kInterventionism;
}

// A used ID left by the caller picks the province first; with NOID the map's present selection
// stands. Reading nSelected has to follow that choice, and the rows and the header both depend on
// _nProvince.
void CFactoryListWindow::InitState()
{
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    _nProvince = CGameMapProvince::nSelected;
    RefreshFactoryList();
    const CState* state = Shown();
    char header[512];
    FormatText(header, Text("FACTORIESIN"), {state != nullptr ? state->GetName() : ""});
    _pPlayer->SetHeader(header);
}

void CFactoryListWindow::RefreshFactoryList()
{
    ClearList(*_pList);
    if (const CState* state = Shown())
        for (const CBuilding* building : state->_Factories)
            _pList->AddEntry(new CIWFactorySlot(building->GetID(), this));
    _pList->MoveTo(_nX + 16, _nY + 29);
    _pList->ResetPos();
}

// Moves to the state before or after the shown one in the player's list, wrapping at the ends.
// With fewer than two states, or when the shown state isn't in that list, nothing happens.
void CFactoryListWindow::Step(int direction)
{
    const CState* shown = Shown();
    const auto& states = _pPlayer->_States;
    if (shown == nullptr || states.size() < 2)
        return;
    const int count = static_cast<int>(states.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (states[size_t(i)].get() == shown)
            index = i;
    if (index < 0)
        return;
    // Adding count before the second remainder keeps the index from going negative: with 5 states,
    // index 0 and direction -1 give (-1 + 5) % 5 = 4, the last one.
    const CState* next = states[size_t(((index + direction) % count + count) % count)].get();
    if (next == nullptr || next->IsEmpty())
        return;
    const int capital = (*next->Head())->GetNumber();
    // Rebuilds the chain of windows from the state list down to this one. _UsedID is set to NOID
    // and the new province selected before the last two switches, as InitState would otherwise
    // select whatever province the old ID names.
    _pPlayer->ClearStack();
    _pPlayer->SwitchState(kStateListState, true);
    _pPlayer->_UsedID = NOID;
    CGameMap::Select(capital);
    _pPlayer->SwitchState(kStateInfoState, false);
    _pPlayer->SwitchState(kFactoryListState, false);
    const CPoint centre = CGameMap::GetCenterPoint(capital);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

CQZReturnType CFactoryListWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CQZReturnType answer = _pList->Update(event);
    const CState* state = Shown();
    _pNewFactory->Enable();
    if ((state != nullptr && state->_bColony) || PartyBarsFactories())
        _pNewFactory->Disable();
    if (answer == kNotHandled && Offered(_pNewFactory, event, answer)) {
        _pPlayer->SwitchState(kNewFactoryState, false);
        return kHandled;
    }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CFactoryListWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    _pList->MoveTo(_nX + 16, _nY + 29);
    _pList->Draw(0);
    ShowUnemployed(Shown(), CPoint(_nX + 12, _nY + 480));
    _pNewFactory->MoveTo(_nX + 20, _nY + 436);
    _pNewFactory->Draw(0);
    return 0;
}

char* CFactoryListWindow::GetInstantRollover(int x, int y)
{
    if (_pNewFactory->Within(x, y)) {
        if (!_pNewFactory->_bDisabled)
            return nullptr;
        // When both reasons hold, the party's is the one given.
        return Give(Text(PartyBarsFactories() ? "NOFAC_PARTY" : "NOFAC_COL_IRO"));
    }
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetInstantRollover(x, y));
    return nullptr;
}

char* CFactoryListWindow::GetDelayedRollover(int x, int y)
{
    if (CNewListBoxEntry* row = RowAt(*_pList, x, y))
        return const_cast<char*>(row->GetDelayedRollover(x, y));
    return nullptr;
}
