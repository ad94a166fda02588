/*
 * Runs two windows: a sortable list of the player's states, and a view of one state with its
 * provinces. Rows and the state window remember province numbers and look up the province and its
 * state when they need them, so they hold no state pointers. A click on a row goes through
 * ShowOnMap, which selects the province on the map and then switches the player state; the state
 * window's InitState reads the map selection to learn what to show. Rollover texts built or copied
 * here sit in static buffers that the next request overwrites.
 */
#include "infowin/state_windows.h"

#include "events/event.h"
#include "infowin/province_windows.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace window_aids;

namespace {

// Player state numbers for SwitchState. Rows lead to kStateInfoState and kOwnState, the clickable
// boxes to the other three.
constexpr int kOwnState = 5;
constexpr int kStateInfoState = 13;
constexpr int kFactoryListState = 14;
constexpr int kPopulationState = 15;
constexpr int kConvoyState = 20;
// Indices into the player's _vResources, used for the convoy totals.
constexpr int kClipperGood = 31;
constexpr int kSteamerGood = 32;
constexpr size_t kRolloverSize = 1024;

// Shared by the texts that pass through Give, so a returned pointer is good until the next call.
char gRollover[kRolloverSize];

// Turns a const text into the writable char* that the window rollovers return. Null stays null and
// means no rollover; a text over 1023 characters is cut.
char* Give(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The text goes in as an argument and not as the format, so percent signs in it are copied as
    // they are.
    std::snprintf(gRollover, sizeof gRollover, "%s", text);
    return gRollover;
}

// The province is selected before the switch because the state window reads the map selection when
// it starts. The switch comes last because it may delete the row that called.
void ShowOnMap(int province, int state)
{
    CGameMap::Select(province);
    const CPoint centre = CGameMap::GetCenterPoint(province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
    if (gpPlayer != nullptr)
        gpPlayer->SwitchState(state, false);
}

// Offers the event to one button and tells whether it was pressed while enabled. The answer is
// passed along a chain of calls: once a control has answered, later buttons do not see the event
// and, with their flag cleared first, report false. Clearing the flag again at the end keeps a
// press from being counted twice.
bool Clicked(CQZBtn* button, CQZEvent* event, CQZReturnType& answer)
{
    button->_bPressed = false;
    if (answer == kNotHandled)
        answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

int Workers(const CBuilding& building)
{
    return building.GetNumberOfWorkers();
}

// Five places per level, with the fraction dropped: level 2 gives 10, level 2.5 gives 12.
int Places(const CBuilding& building)
{
    return static_cast<int>(5.0f * building._fLevel);
}

// Takes a row out of the list before deleting it, so the list does not hold a dead pointer
// meanwhile. The selection is reset because it may point to a deleted row.
void DeleteRows(CNewListBox& list)
{
    while (!list.IsEmpty()) {
        CNewListBoxEntry* entry = *list.Head();
        list.RemoveHead();
        delete entry;
    }
    list._pSelected = nullptr;
}

} // namespace

// --- state rows ---

CIWStateSlot::CIWStateSlot(int province) : _nProvince(province) {}

CQZClickableFrame* CIWStateSlot::Frame()
{
    // Made when the row is first shown: a list of many states draws only its first rows.
    if (_pFrame == nullptr) {
        _pFrame = new CQZClickableFrame(kFrameWidth, kFrameHeight, "");
        _pFrame->MoveTo(_nX, _nY);
    }
    return _pFrame;
}

CIWStateSlot::~CIWStateSlot()
{
    delete _pFrame;
}

// Uses the constant and not the frame, so measuring a long list makes no frames.
int CIWStateSlot::GetHeight()
{
    return kFrameHeight + 1;
}

void CIWStateSlot::MoveTo(int x, int y)
{
    CNewListBoxEntry::MoveTo(x, y);
    // A row that has not been shown has no frame to move; Frame() takes the stored position when
    // it makes one.
    if (_pFrame != nullptr)
        _pFrame->MoveTo(x, y);
}

// Goes by way of the province, so the row follows whichever state that province belongs to now.
// Null if either is missing.
CState* CIWStateSlot::GetState() const
{
    const CProvince* province = ProvinceOf(_nProvince);
    return province != nullptr ? province->_pState : nullptr;
}

int CIWStateSlot::Draw(CQZDrawType)
{
    // This call also makes the frame if needed, which is why the next line can use _pFrame
    // directly. A row without a state still shows its empty frame.
    Frame()->MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    const CState* state = GetState();
    if (state == nullptr)
        return 0;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    // The name of a colony is printed in the label colour, other names in black.
    font->Print(state->GetName(), _nX + 8, _nY + 6, back, state->_bColony ? Label() : kBlack);
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(state->GetTotalPopulation()));
    font->Print(text, _nX + 118, _nY + 6, back, kBlack);
    std::snprintf(text, sizeof text, "%d", state->GetSize());
    font->Print(text, _nX + 147, _nY + 6, back, kBlack);
    std::snprintf(text, sizeof text, "%d", state->_Factories.GetSize());
    font->Print(text, _nX + 172, _nY + 6, back, kBlack);
    return 0;
}

CQZReturnType CIWStateSlot::Update(CQZEvent* event)
{
    // Frame() comes first because input can reach a row before it has been drawn.
    Frame()->_bPressed = false;
    const CQZReturnType answer = _pFrame->Update(event);
    if (_pFrame->_bPressed) {
        // Cleared before the switch, while the row still exists.
        _pFrame->_bPressed = false;
        // The switch deletes this row: nothing of it is touched after.
        ShowOnMap(_nProvince, kStateInfoState);
        return kHandled;
    }
    return answer;
}

const char* CIWStateSlot::GetInstantRollover(int, int)
{
    // Static so that the text outlives the call. The rows share it, so the next request replaces
    // the text.
    static char buffer[kRolloverSize];
    const CState* state = GetState();
    if (state == nullptr)
        return nullptr;
    buffer[0] = '\0';
    char line[512];
    // One line per province with an RGO: the number of pops, then the good with workers and
    // places. Three pops and a level 2 building with 7 workers read [3] and 7/10.
    for (const CProvince* province : *state) {
        const CBuilding* rgo = province->_pRGO;
        if (rgo == nullptr)
            continue;
        std::snprintf(line, sizeof line, "%s [%d] [%s: %d/%d]\n", province->GetName(),
                      province->_Pops.GetSize(), CGoods::GetName(province->_nResource),
                      Workers(*rgo), Places(*rgo));
        AppendBounded(buffer, sizeof buffer, line);
    }
    AppendBounded(buffer, sizeof buffer, "--------------------------\n");
    if (state->_Factories.IsEmpty()) {
        AppendBounded(buffer, sizeof buffer, Text("STATEIW_NOFAC"));
        return buffer;
    }
    for (const CBuilding* factory : state->_Factories) {
        const char* name = factory->GetName();
        // A missing name is replaced by an empty one, since passing null for %s is undefined.
        std::snprintf(line, sizeof line, "%s %d/%d\n", name != nullptr ? name : "",
                      Workers(*factory), Places(*factory));
        AppendBounded(buffer, sizeof buffer, line);
    }
    return buffer;
}

// --- the state list ---

CStateListWindow::CStateListWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pStates = new CNewListBox(204, 400, LISTBOX_STANDARD, 0);
    _pStates->SetFont(Font(kRegular));
    _pConvoys = new CQZClickableFrame(214, 66, Text("COIW_CONVOY"));
    _pFactorySort = new CQZBtn("gfx\\interface\\production_button.bmp", 0, 0);
    _pPopulationSort = new CQZBtn("gfx\\interface\\population_button.bmp", 0, 0);
    _pProvinceSort = new CQZBtn("gfx\\interface\\globe_button.bmp", 0, 0);
    for (CQZBtn* button : {_pFactorySort, _pPopulationSort, _pProvinceSort})
        button->_nHotKey = -1;
    _pClipper = new CSprite("gfx\\interface\\transp_icon_clipper.bmp");
    _pSteamer = new CSprite("gfx\\interface\\transp_icon_steam.bmp");
}

CStateListWindow::~CStateListWindow()
{
    ClearRows();
    delete _pStates;
    delete _pConvoys;
    delete _pFactorySort;
    delete _pPopulationSort;
    delete _pProvinceSort;
    delete _pClipper;
    delete _pSteamer;
}

void CStateListWindow::ClearRows()
{
    DeleteRows(*_pStates);
}

void CStateListWindow::InitState()
{
    RefreshStatesList();
    _pPlayer->SetHeader(_pPlayer->GetName());
}

// Rebuilds the rows from the player's states, largest first by the current sort mode. It runs on
// entry and after a click on a sort button, and the old rows are deleted each time.
void CStateListWindow::RefreshStatesList()
{
    ClearRows();
    // Mode 0 sorts by population, mode 1 by the number of provinces, and other values by the
    // number of factories. The counts become floats so that one key type serves the three.
    const auto key = [this](const CState& state) -> float {
        switch (_nSortMode) {
        case 0:
            return state.GetTotalPopulation();
        case 1:
            return static_cast<float>(state.GetSize());
        default:
            return static_cast<float>(state._Factories.GetSize());
        }
    };
    // The keys beside the rows, so that each comparison reads no state again.
    std::vector<std::pair<float, CIWStateSlot*>> rows;
    for (const auto& state : _pPlayer->_States) {
        // The test for an empty state also protects the read of the first province below.
        if (state == nullptr || state->IsEmpty())
            continue;
        const float value = key(*state);
        // Finds the first row with a smaller key and inserts before it, so equal keys keep the
        // player's order. States with 5, 9 and 5 end as 9, 5, 5, the earlier 5 first.
        auto at = std::find_if(rows.begin(), rows.end(),
                               [value](const auto& row) { return row.first < value; });
        // The number of the first province stands for the whole state.
        rows.insert(at, {value, new CIWStateSlot((*state->Head())->GetNumber())});
    }
    // From here the list holds the rows, and DeleteRows frees them.
    for (const auto& row : rows)
        _pStates->AddEntry(row.second);
    _pStates->MoveTo(_nX + 16, _nY + 20);
    _pStates->ResetPos();
}

CQZReturnType CStateListWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // The list sees the event first. If it answers, the window returns at once, since a clicked
    // row may already have switched the player state.
    CQZReturnType answer = _pStates->Update(event);
    if (answer != kNotHandled)
        return answer;
    if (Clicked(_pConvoys, event, answer)) {
        _pPlayer->SwitchState(kConvoyState, false);
        return kHandled;
    }
    // Pairs each button with the _nSortMode value that RefreshStatesList understands.
    const struct {
        CQZBtn* button;
        int mode;
    } sorts[3] = {{_pFactorySort, 2}, {_pPopulationSort, 0}, {_pProvinceSort, 1}};
    // The loop runs on after a click, but Clicked offers the event to no further button once one
    // has answered.
    for (const auto& sort : sorts)
        if (Clicked(sort.button, event, answer)) {
            _nSortMode = sort.mode;
            RefreshStatesList();
        }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CStateListWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX, y = _nY;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    font->Print(Text("STATEOVERVIEW"), x + 16, y + 33, back, Label());
    Rule(x + 12, y + 50, x + 230, y + 50);
    _pPopulationSort->MoveTo(x + 128, y + 22);
    _pProvinceSort->MoveTo(x + 158, y + 22);
    _pFactorySort->MoveTo(x + 188, y + 22);
    for (CQZBtn* button : {_pPopulationSort, _pProvinceSort, _pFactorySort})
        button->Draw(0);
    _pStates->MoveTo(x + 16, y + 58);
    _pStates->Draw(0);
    _pConvoys->MoveTo(x + 16, y + 521);
    _pConvoys->Draw(0);
    _pClipper->MoveTo(x + 142, y + 527);
    _pClipper->Draw(0);
    _pSteamer->MoveTo(x + 188, y + 527);
    _pSteamer->Draw(0);
    char text[64];
    font->Print(Text("ST_EFFICIENCY"), x + 27, y + 542, back, Label());
    // An efficiency of 0.85 gives the text 85\%: the backslash and the percent sign both reach
    // Print.
    std::snprintf(text, sizeof text, "%.f\\%%", 100.0f * _pPlayer->GetSeaEfficiency());
    font->Print(text, x + 81, y + 542, back, White());
    font->Print(Text("ST_RUNNING"), x + 100, y + 569, back, Label());
    // The first number is what runs in convoys, the second adds what lies in the resources: 3
    // running and 5 in stock show as 3/8.
    const float clippers = _pPlayer->_vClipperConvoy, steamers = _pPlayer->_vSteamerConvoy;
    std::snprintf(text, sizeof text, "%.f/%.f", clippers,
                  clippers + _pPlayer->_vResources[kClipperGood]);
    font->PrintCenter(text, x + 162, y + 569, back, White());
    std::snprintf(text, sizeof text, "%.f/%.f", steamers,
                  steamers + _pPlayer->_vResources[kSteamerGood]);
    font->PrintCenter(text, x + 208, y + 569, back, White());
    return 0;
}

char* CStateListWindow::GetInstantRollover(int x, int y)
{
    // The buttons and the convoy box are tested before the list, and the first one containing the
    // point supplies the text.
    if (_pFactorySort->Within(x, y))
        return Give(Text("STATEIW_FAC_IRO"));
    if (_pPopulationSort->Within(x, y))
        return Give(Text("STATEIW_POP_IRO"));
    if (_pProvinceSort->Within(x, y))
        return Give(Text("STATEIW_PRO_IRO"));
    if (_pConvoys->Within(x, y))
        return Give(Text("STATEIW_CON_IRO"));
    // The row's text is passed on without Give, because a state row already keeps it in a static
    // buffer. A point in the list but on no row gives null.
    if (_pStates->Within(x, y))
        for (CNewListBoxEntry* entry : *_pStates)
            if (entry->Within(x, y))
                return const_cast<char*>(entry->GetInstantRollover(x, y));
    return nullptr;
}

char* CStateListWindow::GetDelayedRollover(int, int)
{
    return nullptr;
}

// --- province rows ---

CIWProvSlot::CIWProvSlot(int province) : _nProvince(province)
{
    _pFrame = new CQZClickableFrame(196, 58, "");
    _pPops = new CSprite("gfx\\interface\\pops_small.bmp");
    _pPops->SetTotalFrames(kWorkforceTypes);
    _pGoods = new CSprite("gfx\\interface\\small_resources.bmp");
    _pGoods->SetLocalPalette(CPalette::FindPalette("small_resources_palette.bmp"));
    _pGoods->SetTotalFrames(49);
    // Clamped to the 49 frames set above: -1 shows frame 0 and 60 shows frame 48. The frame is
    // chosen once, when the row is made.
    if (const CProvince* p = ProvinceOf(province))
        _pGoods->SetFrame(std::clamp(p->_nResource, 0, 48));
}

CIWProvSlot::~CIWProvSlot()
{
    delete _pFrame;
    delete _pPops;
    delete _pGoods;
}

int CIWProvSlot::GetHeight()
{
    return _pFrame->GetHeight() + 2;
}

// Moves the frame and the goods icon along with the row. The rollover tests the icon's position,
// so the offset set here also decides where it reacts.
void CIWProvSlot::MoveTo(int x, int y)
{
    CNewListBoxEntry::MoveTo(x, y);
    _pFrame->MoveTo(x, y);
    _pGoods->MoveTo(x + 5, y + 21);
}

int CIWProvSlot::Draw(CQZDrawType)
{
    MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    CProvince* p = ProvinceOf(_nProvince);
    if (p == nullptr)
        return 0;
    CFont* font = Font(kRegular);
    CImage* back = CVideo::pBackBuffer;
    font->Print(p->GetName(), _nX + 8, _nY + 3, back, kBlack);
    _pGoods->Draw(0);
    if (const CBuilding* rgo = p->_pRGO) {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", Workers(*rgo), Places(*rgo));
        font->Print(text, _nX + 35, _nY + 29, back, White());
    }
    // One flag per workforce type, so several pops of a type share an icon. Types outside the
    // range are skipped, as they would index past the array.
    bool present[kWorkforceTypes] = {};
    for (const CPop* pop : p->_Pops)
        if (pop->_nWorkforce >= 0 && pop->_nWorkforce < kWorkforceTypes)
            present[pop->_nWorkforce] = true;
    // The width of one frame sets the icon spacing; if it is not set, the sprite's own width is
    // used.
    const int width = _pPops->_nFrameWidth > 0 ? _pPops->_nFrameWidth : _pPops->GetWidth();
    int drawn = 0;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        if (!present[type])
            continue;
        _pPops->SetFrame(type);
        // Icons are packed leftwards from _nX + 190. With frames 12 wide the first starts at _nX +
        // 178 and the second at _nX + 166, so the lowest type present stands furthest right.
        _pPops->MoveTo(_nX + 190 - (drawn + 1) * width, _nY + 16);
        _pPops->Draw(0);
        ++drawn;
    }
    return 0;
}

CQZReturnType CIWProvSlot::Update(CQZEvent* event)
{
    _pFrame->_bPressed = false;
    const CQZReturnType answer = _pFrame->Update(event);
    if (_pFrame->_bPressed) {
        _pFrame->_bPressed = false;
        // As with the state rows, nothing of this row is used after the switch.
        ShowOnMap(_nProvince, kOwnState);
        return kHandled;
    }
    return answer;
}

const char* CIWProvSlot::GetInstantRollover(int x, int y)
{
    const CProvince* p = ProvinceOf(_nProvince);
    // The text belongs to the goods icon; the rest of the row has no rollover.
    if (p == nullptr || !_pGoods->Within(x, y) || gpPlayer == nullptr)
        return nullptr;
    return Give(CGoods::GetInformation(gpPlayer, p->_nResource));
}

// --- the state window ---

CStateInfoWindow::CStateInfoWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pProvinces = new CNewListBox(200, 418, LISTBOX_STANDARD, 0);
    _pProvinces->SetFont(Font(kRegular));
    _pFactoryBox = new CQZClickableFrame(106, 66, "");
    _pPopulationBox = new CQZClickableFrame(102, 66, "");
    _pFactoryPicture = new CSprite("gfx\\interface\\factory\\main_factory.bmp");
    _pPopulationPicture = new CSprite("gfx\\interface\\population.bmp");
    _pStatehood = new CQZGenericButton(Text("STATEHOOD"), Font(kRegular), 0);
}

CStateInfoWindow::~CStateInfoWindow()
{
    ClearRows();
    delete _pProvinces;
    delete _pFactoryBox;
    delete _pPopulationBox;
    delete _pFactoryPicture;
    delete _pPopulationPicture;
    delete _pStatehood;
}

void CStateInfoWindow::ClearRows()
{
    DeleteRows(*_pProvinces);
}

// The window remembers a province and derives the state from it at each call. Callers must expect
// null, as either lookup can fail.
CState* CStateInfoWindow::Shown() const
{
    const CProvince* province = ProvinceOf(_nUsedID);
    return province != nullptr ? province->_pState : nullptr;
}

void CStateInfoWindow::InitState()
{
    // An ID set on the player takes precedence and is first made the map selection. The next line
    // then reads the selection back, so both ways of opening the window end in the same place.
    if (_pPlayer->_UsedID != NOID)
        CGameMap::Select(static_cast<int>(_pPlayer->_UsedID.number));
    _nUsedID = CGameMapProvince::nSelected;
    const CState* state = Shown();
    // Without a state the header is set to a blank, which replaces the previous title.
    _pPlayer->SetHeader(state != nullptr ? state->GetName() : " ");
    CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
    RefreshProvinceList();
}

void CStateInfoWindow::RefreshProvinceList()
{
    ClearRows();
    // With no state to show, the list stays empty.
    if (const CState* state = Shown())
        for (const CProvince* province : *state)
            _pProvinces->AddEntry(new CIWProvSlot(province->GetNumber()));
    _pProvinces->ResetPos();
}

// Moves to a neighbouring state in the player's list, wrapping at both ends. It acts by changing
// the map selection and entering the state window again, so InitState does the actual refill.
void CStateInfoWindow::Step(int direction)
{
    const auto& states = _pPlayer->_States;
    if (states.size() < 2)
        return;
    const CState* shown = Shown();
    const int count = static_cast<int>(states.size());
    // Stays 0 if the shown state is not in the player's list, so stepping then starts from the
    // first entry.
    int index = 0;
    for (int i = 0; i < count; ++i)
        if (states[size_t(i)].get() == shown)
            index = i;
    // The remainder of a negative number is negative in C++, hence the added count. With 5 states,
    // going back from index 0 gives -1, then 4; going forward from 4 gives 0.
    const CState* next = states[size_t(((index + direction) % count + count) % count)].get();
    // A null or empty neighbour leaves the window as it is, since there would be no province to
    // select.
    if (next == nullptr || next->IsEmpty())
        return;
    const int capital = (*next->Head())->GetNumber();
    // Must be cleared before the switch, or InitState would select the old ID in place of the new
    // province.
    _pPlayer->_UsedID = NOID;
    CGameMap::Select(capital);
    _pPlayer->SwitchState(kStateInfoState, true);
    const CPoint centre = CGameMap::GetCenterPoint(capital);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

CQZReturnType CStateInfoWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CQZReturnType answer = _pProvinces->Update(event);
    if (answer != kNotHandled)
        return answer;
    // The answer is still kNotHandled here, so the factory box gets the event, and the population
    // box gets it if this one does not answer.
    if (Clicked(_pFactoryBox, event, answer)) {
        _pPlayer->SwitchState(kFactoryListState, false);
        return kHandled;
    }
    if (Clicked(_pPopulationBox, event, answer)) {
        _pPlayer->SwitchState(kPopulationState, false);
        return kHandled;
    }
    const CState* state = Shown();
    const CProvince* province = ProvinceOf(_nUsedID);
    // The statehood button takes input just while a colony is shown. It is enabled first and
    // disabled again if the grant is not possible, so it follows the current conditions at each
    // update. Clicked ignores a disabled button, so GrantStatehood runs after a passed check.
    if (state != nullptr && state->_bColony && province != nullptr) {
        _pStatehood->Enable();
        if (!_pPlayer->CanGrantStatehood(*province))
            _pStatehood->Disable();
        if (Clicked(_pStatehood, event, answer))
            _pPlayer->GrantStatehood(*province);
    } else {
        _pStatehood->Disable();
    }
    return answer == kNotHandled ? CInformationWindow::Update(event) : answer;
}

int CStateInfoWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const CState* state = Shown();
    // The background is drawn even without a state; the figures below need one.
    if (state == nullptr)
        return 0;
    const int x = _nX, y = _nY, w = GetWidth();
    CFont* font = Font(kRegular);
    CFont* big = Font(kBig36);
    CImage* back = CVideo::pBackBuffer;
    char text[256];
    font->Print(Text("STATE_PROV"), x + 16, y + 26, back, Label());
    Rule(x + 16, y + 39, x + 230, y + 39);
    Rule(x + 16, y + 480, x + 230, y + 480);
    _pProvinces->MoveTo(x + 16, y + 46);
    _pProvinces->Draw(0);
    _pFactoryBox->MoveTo(x + 16, y + 494);
    _pFactoryBox->Draw(0);
    _pFactoryPicture->MoveTo(x + 24, y + 502);
    _pFactoryPicture->Draw(0);
    std::snprintf(text, sizeof text, "%d", state->_Factories.GetSize());
    big->PrintCenter(text, x + 96, y + 500, back, White());
    // The efficiency is a fraction and is shown as a percentage: 0.75 is passed as 75.
    FormatText(text, Text("STATE_EFF"), {100.0f * state->GetFactoryEfficiency()});
    font->Print(text, x + 28, y + 544, back, Label());
    _pPopulationBox->MoveTo(x + 128, y + 494);
    _pPopulationBox->Draw(0);
    _pPopulationPicture->MoveTo(x + 134, y + 499);
    _pPopulationPicture->Draw(0);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(state->GetTotalPopulation()));
    big->PrintCenter(text, x + 206, y + 500, back, White());
    // The change is scaled in the same way, so 0.02 is passed as 2.
    ShowDirection(x + 194, y + 532, 100.0f * state->GetPopulationChange());
    // Centred by the button's own width: in a window 246 wide, a button of 100 starts at x + 73.
    _pStatehood->MoveTo(x + w / 2 - _pStatehood->GetWidth() / 2, y + 565);
    _pStatehood->Draw(0);
    return 0;
}

char* CStateInfoWindow::GetInstantRollover(int x, int y)
{
    // A province row answers for itself, which gives text over its goods icon and null elsewhere.
    if (_pProvinces->Within(x, y))
        for (CNewListBoxEntry* entry : *_pProvinces)
            if (entry->Within(x, y))
                return const_cast<char*>(entry->GetInstantRollover(x, y));
    const CProvince* province = ProvinceOf(_nUsedID);
    // The text is fetched whether or not the button is enabled. It passes through Give, so it
    // lasts until the next rollover that does.
    if (province != nullptr && _pStatehood->Within(x, y))
        return Give(_pPlayer->CanGrantStatehoodDesc(*province));
    return nullptr;
}

char* CStateInfoWindow::GetDelayedRollover(int, int)
{
    return nullptr;
}
