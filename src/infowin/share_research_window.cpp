/*
 * Lists the technologies the player can give to its diplomacy target and posts an event when a
 * row's give button is pressed. The window makes rows from the IDs GetGivableTechs returns; a row
 * keeps the ID, not the object, and resolves it again when it draws, updates or shows a rollover.
 * After posting, the row answers kGiven, and the window rebuilds its list on that answer. Rows
 * read the giver from gpPlayer, while the window works with its own _pPlayer.
 */
#include "infowin/share_research_window.h"

#include "country/country.h"
#include "engine/identity.h"
#include "engine/text_format.h"
#include "events/event_classes_country.h"
#include "events/posting.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "world/technology.h"

#include <cmath>

using namespace window_aids;

namespace {

// An ID that finds nothing and one that finds another class of object both come back as null, so
// callers test the result.
CTechnologyObject* Resolve(const CQZID& id)
{
    return dynamic_cast<CTechnologyObject*>(CIdentity::GetObjectFromID(id));
}

// The category of the object's area, as the icon's frame.
int CategoryOf(const CTechnologyObject& object)
{
    // The category of the area comes first. An object without an app, or with an area that does
    // not resolve, falls back on its own category.
    const CTechnologyApp* app = object.GetAppObject();
    const CTechnologyObject* area = app != nullptr ? Resolve(app->_Area) : nullptr;
    const int category = area != nullptr ? area->_nCategory : object._nCategory;
    // Anything outside 0 to kTechGroups - 1 becomes 0, so the result can be used as a frame number
    // directly.
    return category >= 0 && category < kTechGroups ? category : 0;
}

} // namespace

CIWTechSlot::CIWTechSlot(CTechnologyObject* object, CQZCountryID receiver)
    : _ID(object != nullptr ? object->GetID() : NOID), _nReceiver(receiver)
{
    // A null object is accepted: it gets the plain icon sheet and frame 0.
    const bool invention = object != nullptr && object->IsApp();
    _pIcon = new CSprite(invention ? "gfx\\interface\\techtypes_metal.bmp"
                                   : "gfx\\interface\\techtypes.bmp");
    _pIcon->SetLocalPalette(CPalette::FindPalette("techtypes_palette.bmp"));
    _pIcon->SetTotalFrames(kTechGroups);
    _pIcon->SetFrame(object != nullptr ? CategoryOf(*object) : 0);
    _pGive = new CQZGenericButton(Text("SRWIN_GIVE"), Font(kBold), 172);
}

CIWTechSlot::~CIWTechSlot()
{
    delete _pIcon;
    delete _pGive;
}

CTechnologyObject* CIWTechSlot::Object() const
{
    return Resolve(_ID);
}

// Rounds to the nearest whole number, halves away from zero: a factor of 0.75 and a base cost of
// 10 give 7.5, shown as 8.
long CIWTechSlot::Cost(const CQZCountry& giver, const CTechnologyObject& object)
{
    return std::lround(giver._vResearchCostApp * object._vCost);
}

// The size modifier is added to the factor before the multiplication, so it scales with the base
// time: (1.0 + 0.25) * 10 is 12.5, shown as 13.
long CIWTechSlot::Time(CQZCountry& giver, const CTechnologyObject& object)
{
    return std::lround((giver._vResearchTimeApp + giver.GetTechSizeMod()) * object._vTime);
}

int CIWTechSlot::Draw(CQZDrawType)
{
    CTechnologyObject* object = Object();
    if (object == nullptr || gpPlayer == nullptr)
        return 0;
    CImage* screen = CVideo::pBackBuffer;
    CFont* font = Font(kRegular);
    _pIcon->MoveTo(_nX, _nY);
    _pIcon->Draw(0);
    const int textX = _nX + _pIcon->GetWidth() + 4;
    // The name is clipped 26 pixels short of the screen's right edge, which is 774 on a screen 800
    // wide. Without a back buffer the clip is 160 pixels wide.
    CRect clip(textX, _nY, screen != nullptr ? screen->GetWidth() - 26 : textX + 160, _nY + 14);
    font->PrintDrop(object->GetName(), textX, _nY, screen, White(), &clip);
    char line[256];
    // The text takes two numbers of the kind the technology window passes: the rounded
    // integers go as floats.
    FormatText(line, Text("TECHCOST"),
               {static_cast<float>(Cost(*gpPlayer, *object)),
                static_cast<float>(Time(*gpPlayer, *object))});
    font->PrintDrop(line, textX, _nY + 13, screen, CVideo::TrueToHigh(208, 232, 248));
    _pGive->MoveTo(_nX, _nY + 36);
    _pGive->Draw(0);
    return 0;
}

CQZReturnType CIWTechSlot::Update(CQZEvent* event)
{
    // The receiver is looked up by number for each event; once it no longer resolves, the row
    // ignores input.
    CQZCountry* receiver = Live(_nReceiver);
    if (receiver == nullptr || gpPlayer == nullptr)
        return kNotHandled;
    // The same place as in Draw, so the button is tested where it is shown even if the row has
    // moved since.
    _pGive->MoveTo(_nX, _nY + 36);
    _pGive->Enable();
    if (!gpPlayer->CanWeSendDiplomats(_nReceiver))
        _pGive->Disable();
    // The flag is cleared before and after the button's update, so a press counts for this event
    // alone and cannot send a second gift later.
    _pGive->_bPressed = false;
    const CQZReturnType answer = _pGive->Update(event);
    const bool pressed = _pGive->_bPressed && !_pGive->_bDisabled;
    _pGive->_bPressed = false;
    const CTechnologyObject* object = Object();
    if (pressed && object != nullptr) {
        // The row changes no research itself. The event carries the technology, the giver and the
        // receiver, in that order.
        ProcessGlobalEvent(new CQZGetTechEvent(CQZEVT_GET_TECHNOLOGY, DIPLOMACY_SERVER,
                                               object->GetID(), gpPlayer->GetNumber(), _nReceiver));
        return kGiven;
    }
    return answer;
}

const char* CIWTechSlot::GetInstantRollover(int, int)
{
    CTechnologyObject* object = Object();
    return object != nullptr ? object->GetEffect(gpPlayer) : nullptr;
}

const char* CIWTechSlot::GetDelayedRollover(int, int)
{
    const CTechnologyObject* object = Object();
    // This points into the object's own text rather than a copy, so it must not be kept longer
    // than the object.
    return object != nullptr ? object->_Desc.c_str() : nullptr;
}

CShareResearchWindow::CShareResearchWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pList = new CNewListBox(GetWidth() - 42, GetHeight() - 25, LISTBOX_STANDARD, 0);
    _pList->SetFont(Font(kRegular));
    _pBackButton = new CQZBackButton();
}

CShareResearchWindow::~CShareResearchWindow()
{
    ClearList(*_pList);
    delete _pList;
    delete _pBackButton;
}

void CShareResearchWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

void CShareResearchWindow::InitState()
{
    // Taken once on entry: the rows and later refreshes use this receiver until InitState runs
    // again.
    _nReceiver = _pPlayer->_nDiplomacyTarget;
    CGameMap::UnSelectProvince();
    RefreshTechList();
}

void CShareResearchWindow::RefreshTechList()
{
    ClearList(*_pList);
    // The returned list belongs to this function, which deletes it after use. Null leaves the
    // window without rows, and IDs that no longer resolve are skipped.
    if (CList<CQZID>* givable = _pPlayer->GetGivableTechs(_nReceiver)) {
        for (const CQZID& id : *givable)
            if (CTechnologyObject* object = Resolve(id))
                _pList->AddEntry(new CIWTechSlot(object, _nReceiver));
        delete givable;
    }
    _pList->MoveTo(_nX + 12, _nY + 52);
    _pList->ResetPos();
}

CQZReturnType CShareResearchWindow::Update(CQZEvent* event)
{
    // Must match the position in Draw, or clicks would miss the button as drawn.
    _pBackButton->MoveTo(_nX + (GetWidth() - _pBackButton->GetWidth()) / 2, _nY + 408);
    _pBackButton->_bPressed = false;
    CQZReturnType answer = _pBackButton->Update(event);
    if (_pBackButton->_bPressed) {
        _pBackButton->_bPressed = false;
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    _pList->MoveTo(_nX + 12, _nY + 52);
    answer = _pList->Update(event);
    // The rebuild deletes the row that answered, so it waits until the list's Update has returned.
    // The caller gets kHandled, since kGiven has a meaning just between row and window.
    if (answer == CIWTechSlot::kGiven) {
        RefreshTechList();
        return kHandled;
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CShareResearchWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    // One divider sprite is drawn twice, above the list and above the back button.
    for (int at : {40, 400}) {
        _pDivider->MoveTo(x + 10, y + at);
        _pDivider->Draw(0);
    }
    _pList->MoveTo(x + 12, y + 52);
    _pList->Draw(0);
    Font("gfx\\fonts\\Quenterre30.bmp")
        ->PrintDropCenter(Text("SRWIN_TITLE"), x + GetWidth() / 2, y + 12, CVideo::pBackBuffer,
                          White());
    _pBackButton->MoveTo(x + (GetWidth() - _pBackButton->GetWidth()) / 2, y + 408);
    _pBackButton->Draw(0);
    return 0;
}

char* CShareResearchWindow::GetInstantRollover(int x, int y)
{
    // The row under the point supplies the text. The const_cast serves the window's char*
    // signature; nothing here writes to the text.
    CNewListBoxEntry* row = RowAt(*_pList, x, y);
    return row != nullptr ? const_cast<char*>(row->GetInstantRollover(x, y)) : nullptr;
}

char* CShareResearchWindow::GetDelayedRollover(int x, int y)
{
    CNewListBoxEntry* row = RowAt(*_pList, x, y);
    return row != nullptr ? const_cast<char*>(row->GetDelayedRollover(x, y)) : nullptr;
}
