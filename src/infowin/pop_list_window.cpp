/*
 * Lists the pops of the selected province and opens the detail window for a clicked one. InitState
 * builds a row for each pop, and a row whose pop has since gone draws nothing. Update passes
 * events to the list and rebuilds it when its size differs from the province's pop count. A click
 * on a row hands the pop's identity over through the player's _UsedID and then switches state; the
 * rollovers explain militancy and consciousness for the row under the mouse.
 */
#include "infowin/pop_list_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/text_format.h"
#include "infowin/window_aids.h"
#include "mapscreen/country_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/frame.h"
#include "ui/sprite.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/map_province.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/workforce.h"

#include <cstring>
#include <string>

using namespace window_aids;

namespace {

constexpr int kPopInfoState = 40;
constexpr CQZCountryID kRebels = 296;
constexpr const char* kNeverWorks = "----------------";
constexpr const char* kDashes = "-----------------------------";

// Shared by the rows: a returned rollover is overwritten by the next.
char gRollover[4096];

CProvince* Selected()
{
    return CProvince::GetProvince(CGameMapProvince::nSelected);
}

const char* Or(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CIWPopSlot::CIWPopSlot(CPop* pop) : _PopID(pop != nullptr ? pop->GetID() : DynamicID())
{
    _pFrame = new CQZClickableFrame(198, 56, "");
    _pIcon = new CSprite("gfx\\interface\\pops.bmp");
    _pIcon->SetTotalFrames(kWorkforceTypes);
}

CIWPopSlot::~CIWPopSlot()
{
    delete _pFrame;
    delete _pIcon;
}

CPop* CIWPopSlot::Pop() const
{
    return dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(_PopID));
}

// Two more than the frame, as a gap between rows: 56 gives 58.
int CIWPopSlot::GetHeight()
{
    return _pFrame->GetHeight() + 2;
}

// NeverWork is tested first, so such a pop shows dashes even when an employer is set.
const char* CIWPopSlot::Employment(const CPop& pop)
{
    if (pop.NeverWork())
        return kNeverWorks;
    if (pop._pEmployer != nullptr)
        return pop._pEmployer->GetName();
    return Text("UNEMPLOYED");
}

int CIWPopSlot::Draw(CQZDrawType)
{
    const CPop* pop = Pop();
    if (pop == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    _pFrame->MoveTo(x, y);
    _pFrame->Draw(0);
    _pIcon->SetFrame(pop->_nWorkforce >= 0 && pop->_nWorkforce < kWorkforceTypes ? pop->_nWorkforce
                                                                                 : 0);
    _pIcon->MoveTo(x + 4, y + 4);
    _pIcon->Draw(0);
    CFont* font = Font(kRegular);
    char line[512];
    // Size counts in units of 100,000 people: 0.25 prints as 25000.
    FormatText(line, "%.f %s", {pop->_vSize * 100000, Or(CQZWorkforce::GetName(pop->_nWorkforce))});
    font->Print(line, x + 40, y + 2, CVideo::pBackBuffer, 0);
    FormatText(
        line, "%s - %s",
        {Or(CQZCulture::GetName(pop->_nCulture)), Or(CQZReligion::GetName(pop->_nReligion))});
    font->Print(line, x + 40, y + 15, CVideo::pBackBuffer, 0);
    FormatText(line, "%s (%d, %d)",
               {Or(CQZIdeology::GetName(pop->_nIdeology)), static_cast<int>(pop->_vMilitancy),
                static_cast<int>(pop->_vConsciousness)});
    font->Print(line, x + 40, y + 28, CVideo::pBackBuffer, 0);
    font->Print(Employment(*pop), x + 40, y + 41, CVideo::pBackBuffer, White());
    if (CQZDynamicObject::GetObjectFromID(pop->_Rebel) != nullptr)
        if (const CQZCountry* rebels = CQZCountry::_pCountry[kRebels]) {
            CSprite& flag = CCountryView::GetFlagSprite(*rebels);
            flag.MoveTo(x + 170, y);
            flag.Draw(0);
        }
    return 0;
}

CQZReturnType CIWPopSlot::Update(CQZEvent* event)
{
    CPop* pop = Pop();
    if (pop == nullptr)
        return 1;
    // Update may run before a Draw at a new place, so the frame is moved first to take clicks
    // where the row stands.
    _pFrame->MoveTo(_nX, _nY);
    _pFrame->_bPressed = false;
    const CQZReturnType answer = _pFrame->Update(event);
    if (_pFrame->_bPressed && gpPlayer != nullptr) {
        _pFrame->_bPressed = false;
        // The pop window's InitState reads _UsedID, so it is set before the switch.
        gpPlayer->_UsedID = pop->GetID();
        gpPlayer->SwitchState(kPopInfoState, false);
    }
    return answer;
}

const char* CIWPopSlot::GetInstantRollover(int, int)
{
    const CPop* pop = Pop();
    if (pop == nullptr || gpPlayer == nullptr)
        return nullptr;
    const CProvince* province = Selected() != nullptr ? Selected() : pop->_pProvince;
    const float militancy = pop->GetMilitancyChange(gpPlayer, province);
    char part[1024];
    // The dashes are joined into the format string itself, which works because they contain no
    // percent sign. Militancy 3.6 rising by 0.12 gives 3 (+0.12) after the label.
    const std::string head = std::string("%s: %d (%s%.2f)\n") + kDashes + "\n";
    FormatText(gRollover, head.c_str(),
               {Text("PI_MIL"), static_cast<int>(pop->_vMilitancy), Sign(militancy), militancy});
    // Appending stops one short of the free space, which strncat needs for its terminator; an
    // overlong text is cut.
    std::strncat(gRollover, Or(pop->GetMilitancyChangeDesc(gpPlayer, province)),
                 sizeof gRollover - std::strlen(gRollover) - 1);
    const float consciousness = pop->GetConsciousnessChange(gpPlayer, province);
    const std::string middle = std::string(kDashes) + "\n%s: %d(%s%.2f)\n" + kDashes + "\n";
    FormatText(part, middle.c_str(),
               {Text("PI_CON"), static_cast<int>(pop->_vConsciousness), Sign(consciousness),
                consciousness});
    std::strncat(gRollover, part, sizeof gRollover - std::strlen(gRollover) - 1);
    std::strncat(gRollover, Or(pop->GetConsciousnessChangeDesc(gpPlayer, province)),
                 sizeof gRollover - std::strlen(gRollover) - 1);
    return gRollover;
}

CPopListWindow::CPopListWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pList = new CNewListBox(204, 510, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
}

CPopListWindow::~CPopListWindow()
{
    // Clearing comes before the delete, while the list still exists to give up its rows.
    ClearList(*_pList);
    delete _pList;
}

void CPopListWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

void CPopListWindow::InitState()
{
    const CProvince* province = Selected();
    char header[512];
    FormatText(header, Text("POPLISTOVERVIEW"), {province != nullptr ? province->GetName() : ""});
    _pPlayer->SetHeader(header);
    RefreshListBox();
}

// Starts from an empty list, so calling it again does not double the rows; with no province
// selected the list stays empty.
void CPopListWindow::RefreshListBox()
{
    ClearList(*_pList);
    if (const CProvince* province = Selected())
        for (CPop* pop : province->_Pops)
            if (pop != nullptr)
                _pList->AddEntry(new CIWPopSlot(pop));
    _pList->ResetPos();
}

CQZReturnType CPopListWindow::Update(CQZEvent* event)
{
    _pList->MoveTo(_nX + 16, _nY + 32);
    const CQZReturnType answer = _pList->Update(event);
    // A row's click may have left this state; the list stays until the next opening.
    const CProvince* province = Selected();
    const int pops = province != nullptr ? province->_Pops.GetSize() : 0;
    // The rebuild depends on the count, so while the sizes agree the rows are left alone and
    // ResetPos does not run. With no province selected the count is 0.
    if (_pList->GetSize() != pops)
        RefreshListBox();
    // The base window gets the event only when the list did not take it. An answer of 1, the value
    // a row gives once its pop has gone, goes out as kHandled.
    if (answer == kNotHandled)
        return CInformationWindow::Update(event);
    return answer == 1 ? kHandled : answer;
}

int CPopListWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    _pList->MoveTo(_nX + 16, _nY + 32);
    _pList->Draw(0);
    return 0;
}

// Null when no row lies under the point; otherwise the row supplies the text, and may answer null
// itself.
char* CPopListWindow::GetInstantRollover(int x, int y)
{
    CNewListBoxEntry* row = RowAt(*_pList, x, y);
    return row != nullptr ? const_cast<char*>(row->GetInstantRollover(x, y)) : nullptr;
}

char* CPopListWindow::GetDelayedRollover(int x, int y)
{
    CNewListBoxEntry* row = RowAt(*_pList, x, y);
    return row != nullptr ? const_cast<char*>(row->GetDelayedRollover(x, y)) : nullptr;
}
