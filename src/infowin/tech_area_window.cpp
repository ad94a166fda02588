/*
 * Shows one technology group's inventions by area, and a second page with a single invention's
 * description and effects. The pages are linked through the player's _UsedID: a click on a row
 * stores the invention's ID there and switches state, and the second page's InitState reads it.
 * Rows and pages keep IDs and resolve them on each use, so an object that no longer resolves draws
 * nothing instead of leaving a stale pointer. InitState builds the content; Update and Draw place
 * it from the window's current corner.
 */
#include "infowin/tech_area_window.h"

#include "country/country.h"
#include "engine/identity.h"
#include "infowin/window_aids.h"
#include "mapscreen/player.h"
#include "ui/frame.h"
#include "ui/sprite.h"

using namespace window_aids;

// Indexed by group number, the same index as CTechnology::_TechGroups, so the two orders must
// match. Within a picture, the frame is the area's index.
const char* const kTechAreaPictures[kTechGroups] = {
    "gfx\\interface\\army_tech.bmp", "gfx\\interface\\navy_tech.bmp",
    "gfx\\interface\\comerce_tech.bmp", "gfx\\interface\\culture_tech.bmp",
    "gfx\\interface\\industry_tech.bmp"};

namespace {

constexpr int kInfoState = 25;
constexpr const char* kGroupIcons = "gfx\\interface\\techicons1.bmp";

// Gives null both for an ID that finds nothing and for one that names some other kind of object.
CTechnologyObject* Resolve(const CQZID& id)
{
    return dynamic_cast<CTechnologyObject*>(CIdentity::GetObjectFromID(id));
}

// Cuts area pictures and group icons alike into kTechAreas frames. For the icons the frame is a
// group number, so this counts on there being as many groups as areas. The caller owns the sprite.
CSprite* Strip(const char* file, int frame)
{
    auto* sprite = new CSprite(file);
    sprite->SetTotalFrames(kTechAreas);
    sprite->SetFrame(frame);
    return sprite;
}

} // namespace

// ---- an invention's row ---------------------------------------------------------------------

CIWTechInfoSlot::CIWTechInfoSlot(CTechnologyObject* object)
    : _ID(object != nullptr ? object->GetID() : NOID)
{
    // The frame has no caption of its own because Draw prints the name over it in a colour that
    // can change.
    _pFrame = new CQZClickableFrame(180, 14, "");
}

CIWTechInfoSlot::~CIWTechInfoSlot()
{
    delete _pFrame;
}

CTechnologyObject* CIWTechInfoSlot::Object() const
{
    return Resolve(_ID);
}

// The extra 2 is the gap to the next row; PlaceRows adds these heights up.
int CIWTechInfoSlot::GetHeight()
{
    return _pFrame->GetHeight() + 2;
}

// Asked again at each drawing, so a name turns white as soon as the invention is researched. A
// missing object or player gives the plain colour 0.
unsigned short CIWTechInfoSlot::NameColour() const
{
    const CTechnologyObject* object = Object();
    const bool researched = object != nullptr && gpPlayer != nullptr &&
                            gpPlayer->HaveResearched(object->GetAppObject());
    return researched ? White() : 0;
}

int CIWTechInfoSlot::Draw(CQZDrawType)
{
    const CTechnologyObject* object = Object();
    if (object == nullptr)
        return 0;
    _pFrame->MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    // Cuts a long name off at the row's width: the text starts 4 in, which leaves 172 of the 176
    // for it.
    CRect clip(_nX, _nY - 1, _nX + kWidth, _nY + 20);
    Font(kRegular)->Print(object->GetName(), _nX + 4, _nY - 1, &clip, CVideo::pBackBuffer,
                          NameColour());
    return 0;
}

CQZReturnType CIWTechInfoSlot::Update(CQZEvent* event)
{
    _pFrame->MoveTo(_nX, _nY);
    // Cleared first so that a press seen below comes from this event and not from an earlier one.
    _pFrame->_bPressed = false;
    const CQZReturnType answer = _pFrame->Update(event);
    CTechnologyObject* object = Object();
    if (_pFrame->_bPressed && object != nullptr && gpPlayer != nullptr) {
        _pFrame->_bPressed = false;
        // Must be set before the switch, since the invention page reads _UsedID in its InitState
        // to learn what to show.
        gpPlayer->_UsedID = object->GetID();
        gpPlayer->SwitchState(kInfoState, false);
        return kHandled;
    }
    return answer;
}

// ---- the area page --------------------------------------------------------------------------

CTechAreaWindow::CTechAreaWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // One strip per group is loaded here for good; InitState just changes _nGroup, and Draw picks
    // strip and frame from it.
    for (int g = 0; g < kTechGroups; ++g)
        _pAreaPictures[g] = Strip(kTechAreaPictures[g], 0);
    _pGroupIcon = Strip(kGroupIcons, 0);
}

CTechAreaWindow::~CTechAreaWindow()
{
    // The vector holds plain pointers, so the window has to delete its rows itself, here and
    // before each refill.
    for (CIWTechInfoSlot* row : _Rows)
        delete row;
    for (CSprite* picture : _pAreaPictures)
        delete picture;
    delete _pGroupIcon;
}

void CTechAreaWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// Packs the group number the way InitState unpacks it, so passing this ID back through _UsedID
// reopens the same group.
CQZID CTechAreaWindow::GetUsedID()
{
    return CQZID(0, static_cast<unsigned long>(_nGroup));
}

void CTechAreaWindow::InitState()
{
    // The window is used again for other groups, so the rows of the last one go first.
    for (CIWTechInfoSlot* row : _Rows)
        delete row;
    _Rows.clear();
    const auto group = static_cast<int>(_pPlayer->_UsedID.number);
    // Falls back to the first group for a number out of range, because _nGroup indexes arrays in
    // Draw without another check.
    _nGroup = group >= 0 && group < kTechGroups ? group : 0;
    CTechnology& technology = CTechnology::_TechGroups[_nGroup];
    _pPlayer->SetHeader(technology.GetName());
    // Rows of all areas go into one flat vector, with _nAreaRows telling where each area ends:
    // counts of 2 and 3 make rows 0 and 1 the first area's and rows 2 to 4 the second's.
    for (int a = 0; a < kTechAreas; ++a) {
        _nAreaRows[a] = 0;
        for (CTechnologyApp* app : technology._Areas[a]._Applications) {
            _Rows.push_back(new CIWTechInfoSlot(app));
            ++_nAreaRows[a];
        }
    }
    PlaceRows();
}

void CTechAreaWindow::PlaceRows()
{
    size_t next = 0;
    for (int a = 0; a < kTechAreas; ++a) {
        // Each area has a band 110 high with its rows starting 44 down, so the third area's first
        // row stands at 2 * 110 + 44 = 264.
        int y = _nY + 110 * a + 44;
        // next runs on across the areas and isn't reset, which is what matches the flat vector to
        // the counts.
        for (int k = 0; k < _nAreaRows[a] && next < _Rows.size(); ++k, ++next) {
            _Rows[next]->MoveTo(_nX + 52, y);
            y += _Rows[next]->GetHeight();
        }
    }
}

CQZReturnType CTechAreaWindow::Update(CQZEvent* event)
{
    // Rows test the mouse against their own position, so they must be moved before they see the
    // event.
    PlaceRows();
    // Returns at the first answer; a row that was clicked has already switched the player's state,
    // and no later row should see that event.
    for (CIWTechInfoSlot* row : _Rows)
        if (const CQZReturnType answer = row->Update(event); answer != kNotHandled)
            return answer;
    return CInformationWindow::Update(event);
}

int CTechAreaWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    _pGroupIcon->SetFrame(_nGroup);
    _pGroupIcon->MoveTo(x + (GetWidth() - _pGroupIcon->GetWidth()) / 2, y + 15);
    _pGroupIcon->Draw(0);
    CTechnology& technology = CTechnology::_TechGroups[_nGroup];
    CSprite* picture = _pAreaPictures[_nGroup];
    CFont* font = Font(kRegular);
    // A group of fewer areas leaves the rest of the page empty.
    for (int a = 0; a < kTechAreas && a < technology._nAreas; ++a) {
        const int top = y + 110 * a;
        // The same sprite is reused for each area, so it is set, moved and drawn in turn.
        picture->SetFrame(a);
        picture->MoveTo(x + 16, top + 60);
        picture->Draw(0);
        font->Print(technology._Areas[a].GetName(), x + 16, top + 28, CVideo::pBackBuffer, Brown());
    }
    PlaceRows();
    for (CIWTechInfoSlot* row : _Rows)
        row->Draw(0);
    return 0;
}

// ---- the invention page -----------------------------------------------------------------------

CTechInfoWindow::CTechInfoWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // Group 0 pictures are placeholders until InitState swaps in those of the chosen invention.
    _pAreaPicture = Strip(kTechAreaPictures[0], 0);
    _pGroupIcon = Strip(kGroupIcons, 0);
    _pDescription = new CNewListBox(204, 140, LISTBOX_STANDARD, 0);
    _pDescription->SetFont(Font(kRegular));
    _pEffects = new CNewListBox(194, 200, LISTBOX_STANDARD, 0);
    _pEffects->SetFont(Font(kRegular));
    _pEffectFrame = new CQZFrame(214, 235, Text("TECHWIN_EFFF"));
}

CTechInfoWindow::~CTechInfoWindow()
{
    ClearList(*_pDescription);
    ClearList(*_pEffects);
    delete _pAreaPicture;
    delete _pGroupIcon;
    delete _pDescription;
    delete _pEffects;
    delete _pEffectFrame;
}

void CTechInfoWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// Finds an invention's area and, by comparing addresses with the table of groups, its place there.
// The outputs may be null and are written just on success; an area outside the table counts as
// none.
CTechnologyArea* CTechInfoWindow::AreaOf(const CTechnologyApp& invention, int* group, int* index)
{
    auto* area = dynamic_cast<CTechnologyArea*>(Resolve(invention._Area));
    if (area == nullptr)
        return nullptr;
    for (int g = 0; g < kTechGroups; ++g)
        for (int a = 0; a < kTechAreas; ++a)
            if (&CTechnology::_TechGroups[g]._Areas[a] == area) {
                if (group != nullptr)
                    *group = g;
                if (index != nullptr)
                    *index = a;
                return area;
            }
    return nullptr;
}

// Applies the same test as InitState, so an invention without a known area is treated as no
// invention.
CTechnologyApp* CTechInfoWindow::Invention() const
{
    CTechnologyApp* app = CTechnologyApp::Find(_ID);
    return app != nullptr && AreaOf(*app, nullptr, nullptr) != nullptr ? app : nullptr;
}

void CTechInfoWindow::InitState()
{
    const CQZID chosen = _pPlayer->_UsedID;
    CTechnologyApp* app = CTechnologyApp::Find(chosen);
    int group = 0;
    int index = 0;
    // A choice that can't be shown leaves the page, its header and _ID as they were; that is why
    // _ID is assigned after this test.
    if (app == nullptr || AreaOf(*app, &group, &index) == nullptr)
        return;
    _ID = chosen;
    _pPlayer->SetHeader(app->GetName());
    ClearList(*_pDescription);
    ClearList(*_pEffects);
    // The colour is set before AddText puts in the lines.
    _pDescription->_nTextColour = 0;
    _pEffects->_nTextColour = 0;
    _pDescription->AddText(app->_Desc.c_str());
    _pEffects->AddText(app->GetEffect(_pPlayer));
    _pDescription->ResetPos();
    _pEffects->ResetPos();
    // The area picture's file depends on the group, so the sprite is made anew rather than given
    // another frame.
    delete _pAreaPicture;
    _pAreaPicture = Strip(kTechAreaPictures[group], index);
    delete _pGroupIcon;
    _pGroupIcon = Strip(kGroupIcons, group);
}

CQZReturnType CTechInfoWindow::Update(CQZEvent* event)
{
    // Both lists are placed before they get the event, at the same spots Draw uses; the two places
    // must be changed together.
    _pDescription->MoveTo(_nX + 16, _nY + 45);
    _pEffects->MoveTo(_nX + 26, _nY + 297);
    CQZReturnType answer = _pDescription->Update(event);
    if (answer == kNotHandled)
        answer = _pEffects->Update(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CTechInfoWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    CTechnologyApp* app = Invention();
    int group = 0;
    int index = 0;
    // Resolved again for each drawing; if the invention or its area is gone, just the base window
    // is drawn.
    const CTechnologyArea* area = app != nullptr ? AreaOf(*app, &group, &index) : nullptr;
    if (area == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    CImage* screen = CVideo::pBackBuffer;
    CFont* font = Font(kRegular);
    _pAreaPicture->MoveTo(x + 80, y + 192);
    _pAreaPicture->Draw(0);
    // Each name is centred 16 right of its picture's left edge. The group's name stands 13 lower
    // than the area's, so neighbouring long names don't run into each other.
    font->PrintCenter(area->GetName(), x + 96, y + 242, screen, 0);
    _pGroupIcon->MoveTo(x + 140, y + 192);
    _pGroupIcon->Draw(0);
    font->PrintCenter(CTechnology::_TechGroups[group].GetName(), x + 156, y + 255, screen, 0);
    font->Print(Text("TECH_DESC"), x + 16, y + 30, screen, Brown());
    Line(x + 16, y + 43, x + 230, y + 43, Brown());
    _pDescription->MoveTo(x + 16, y + 45);
    _pDescription->Draw(0);
    // The frame is drawn first, and the effects list lies inside it, 10 in and 20 down.
    _pEffectFrame->MoveTo(x + 16, y + 277);
    _pEffectFrame->Draw(0);
    _pEffects->MoveTo(x + 26, y + 297);
    _pEffects->Draw(0);
    return 0;
}
