/*
 * Shows and edits one division, kept as an ID and looked up again on use, so the methods test for
 * null before touching it. InitState takes the player's division to place, records its ID and
 * fills the name box and sprites; Update turns button presses into player orders; EndState sends a
 * changed name. Draw gives the widgets their positions, and the rollovers test the pointer against
 * those same positions. Stepping to a sibling division sets a new division to place and enters the
 * same state again.
 */
#include "infowin/division_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "infowin/forces_common.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "platform/win32/stricmp.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "world/culture.h"
#include "world/price.h"

#include <algorithm>
#include <cstring>

using namespace forces;

namespace {

constexpr int kDivisionState = 36;
// Index into the country table. The entry may be null, so both users check it before showing the
// shield.
constexpr int kRebels = 296;

// The sprite keeps this position after drawing, which is what lets GetInstantRollover call Within
// on the attrition frame.
void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

} // namespace

CDivisionWindow::CDivisionWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pReinforce = new CQZGenericButton(Text("DIVISION_REINFORCE"), Font(kBold), 200);
    _pDisband = new CQZGenericButton(Text("DIVISION_DISBAND"), Font(kBold), 200);
    // Both buttons wait off screen until Draw places them, so the pointer can't hit one that has
    // not been shown.
    _pReinforce->MoveTo(-1000, -1000);
    _pDisband->MoveTo(-1000, -1000);
    _pType = new CSprite("gfx\\interface\\units.bmp");
    _pType->SetTotalFrames(25);
    _pExtra = new CSprite("gfx\\interface\\attachments.bmp");
    _pExtra->SetTotalFrames(16);
    // Has no bitmap yet: InitState loads the shield when a partisan division is opened.
    _pRebel = new CSprite();
    _pName = new CEditBox(0, 0, 204, 63, Font(kLarge), CVideo::pBackBuffer, "");
    _pName->SetColor("%777");
    _pValues = new CQZFrame(214, 418, "");
    _pAttrition = new CQZFrame(214, 20, "");
    _pArmySymbols = new CSprite("gfx\\interface\\armysymbols_vertical.bmp");
    _pNavySymbols = new CSprite("gfx\\interface\\navysymbols_vertical.bmp");
}

CDivisionWindow::~CDivisionWindow()
{
    // The window owns these ten objects, one for each new in the constructor. A widget added there
    // needs its delete here.
    delete _pReinforce;
    delete _pDisband;
    delete _pType;
    delete _pExtra;
    delete _pRebel;
    delete _pName;
    delete _pValues;
    delete _pAttrition;
    delete _pArmySymbols;
    delete _pNavySymbols;
}

// Gives null when no division is set or when the ID belongs to an object of another class. Call it
// afresh after anything that may remove the division instead of keeping the pointer.
CDivision* CDivisionWindow::GetDivision() const
{
    return _Division == NOID
               ? nullptr
               : dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(_Division));
}

void CDivisionWindow::InitState()
{
    const CDivision* division = _pPlayer->GetDivisionToPlace();
    _Division = division != nullptr ? division->GetID() : NOID;
    // NOID is already stored here, so the next Update finds no division and leaves the window.
    if (division == nullptr)
        return;
    // The clamps match the frame counts set in the constructor: 25 frames give 0 to 24, and 16
    // give 0 to 15. A type of 30 would show frame 24.
    _pType->SetFrame(std::clamp(static_cast<int>(division->_nType), 0, 24));
    _pExtra->SetFrame(std::clamp(static_cast<int>(division->_nExtra), 0, 15));
    _pName->StoreString(division->GetName());
    // Puts the cursor behind the last character, so typing extends the name.
    _pName->_nCursor = static_cast<int>(std::strlen(_pName->GetString()));
    // Draw repeats this test, so the rebel sprite is drawn under the same condition that loads its
    // bitmap.
    if (division->_bPartisan && CQZCountry::_pCountry[kRebels] != nullptr) {
        _pRebel->SetBitmap(CQZCountry::GetShieldName(kRebels));
        _pRebel->SetTotalFrames(4);
        _pRebel->SetFrame(0);
    }
    _pPlayer->SetHeader(division->GetName());
}

// Renaming happens on leaving, not while typing. The name goes out as an order to the player
// object, since the division is const here.
void CDivisionWindow::EndState()
{
    const CDivision* division = GetDivision();
    const char* typed = _pName->GetString();
    // The comparison ignores case, so a name that differs in case alone counts as unchanged and
    // sends nothing.
    if (division == nullptr || typed == nullptr || strcasecmp(typed, division->GetName()) == 0)
        return;
    _pPlayer->NameDivision(division, typed);
}

// Walks the unit's list once, remembering the entry before the current one. Going forward it needs
// one more pass of the loop after the match; going back it can stop at the match.
void CDivisionWindow::Step(bool forward)
{
    const CDivision* division = GetDivision();
    if (division == nullptr || division->_pUnit == nullptr)
        return;
    const auto& divisions = division->_pUnit->_Divisions;
    const CDivision* previous = nullptr;
    const CDivision* chosen = nullptr;
    bool found = false;
    for (const CDivision* each : divisions) {
        if (found) {
            chosen = each;
            break;
        }
        if (each == division) {
            found = true;
            if (!forward)
                chosen = previous;
            if (!forward)
                break;
        }
        previous = each;
    }
    if (!found)
        return;
    // Null means the walk ran off an end, so the choice wraps. With A, B, C, going back from A
    // finds no previous entry and takes C; going forward from C takes A. A lone division leads
    // back to itself.
    if (chosen == nullptr)
        chosen = forward ? *divisions.Head() : *divisions.Tail();
    // This must come before the switch, because InitState reads the division to place to learn
    // what it shows.
    _pPlayer->SetDivisionToPlace(chosen);
    _pPlayer->SwitchState(kDivisionState, true);
}

// The order of the tests decides the answer: a division without supply at full strength reports
// the supply. Update greys the button through CanReinforce, a separate test, so the last key
// covers a refusal that none of these reasons explains.
const char* CDivisionWindow::ReinforceRefusalKey() const
{
    const CDivision* division = GetDivision();
    if (division == nullptr || division->_pUnit == nullptr)
        return "DIV_RE_IRO1";
    if (!division->_pUnit->HasSupply())
        return "DIV_RE_IRO2";
    if (division->_vStrength >= division->GetMaxStrength())
        return "DIV_RE_IRO3";
    if (_pPlayer->_vManpower < 1.0f)
        return "DIV_RE_IRO4";
    return "DIV_RE_IRO0";
}

// Shared by Draw and GetInstantRollover, so the printed attrition and its explanation rest on the
// same two numbers. Both outputs are zeroed first and stay defined on an early return.
void CDivisionWindow::AttritionInputs(int& fort, int& size) const
{
    fort = 0;
    size = 0;
    const CDivision* division = GetDivision();
    const CQZUnit* unit = division != nullptr ? division->_pUnit : nullptr;
    if (unit == nullptr)
        return;
    // The fort value is asked for the division's own country, and for the unit's owner when the
    // division has none.
    if (const CProvince* province = unit->GetProvince())
        fort = province->GetAdjacentFortValue(division->GetCountry() != nullptr
                                                  ? division->GetCountry()->GetNumber()
                                                  : unit->_nOwner);
    if (const CQZUnitList* list = unit->GetProvinceUnitList())
        size = list->GetTotalLandSize();
}

CQZReturnType CDivisionWindow::Update(CQZEvent* event)
{
    CQZPlayer& me = *_pPlayer;
    CDivision* division = GetDivision();
    // The base class still gets the event, and its answer is returned after the switch to state 0.
    if (division == nullptr) {
        const CQZReturnType answer = CInformationWindow::Update(event);
        me.SwitchState(0, true);
        return answer;
    }
    // Both buttons start enabled on each event and are then disabled by the current rules, so an
    // old refusal does not linger.
    _pReinforce->Enable();
    _pDisband->Enable();
    if (!me.CanReinforce(division))
        _pReinforce->Disable();
    if (division->_pUnit != nullptr && division->_pUnit->InCombat())
        _pDisband->Disable();
    CQZReturnType answer = kNotHandled;
    if (!division->IsNaval()) {
        answer = _pReinforce->Update(event);
        if (Fired(_pReinforce)) {
            me.ReinforceDivision(division);
            answer = kHandled;
        }
    }
    // From here the event goes down a chain, and a later handler sees it only while the answer is
    // still kNotHandled.
    if (answer == kNotHandled) {
        answer = _pDisband->Update(event);
        if (Fired(_pDisband)) {
            // Nothing is disbanded yet: the ID is left with the player for the confirmation that
            // follows.
            me._DisbandDivision = division->GetID();
            me.ConfirmAction(CONFIRM_DISBAND);
            answer = kHandled;
        }
    }
    // With Control held the name box is passed over, and the key goes on to the base class.
    if (answer == kNotHandled && !CInput::_isControl)
        answer = _pName->Update(event);
    if (answer == kNotHandled)
        answer = CInformationWindow::Update(event);
    // Looked up again because handling the event may have removed the division; the earlier
    // pointer is not to be used past this point.
    if (GetDivision() == nullptr)
        me.SwitchState(0, true);
    return answer;
}

int CDivisionWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    // Falls back to 246 when the window reports no width, which keeps the centring and right edge
    // below usable.
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    DrawAt(_pType, x + 100, y + 28);
    if (division->_nExtra > 0)
        DrawAt(_pExtra, x + 100 + _pType->GetWidth() - _pExtra->GetWidth(), y + 24);
    if (division->_bPartisan && CQZCountry::_pCountry[kRebels] != nullptr)
        DrawAt(_pRebel, x + 100, y + 24);
    // Half the text width centres the name, capped so the box starts no further left than x + 16.
    // At width 246 the cap is 107: a 100 pixel name starts at x + 73, a 300 pixel one at x + 16.
    const int half = std::min(_pName->GetStringWidth() / 2, width / 2 - 16);
    _pName->MoveTo(x + width / 2 - half, y + 76);
    _pName->Draw(type);
    _pDisband->MoveTo(x + (width - _pDisband->GetWidth()) / 2, y + 410);
    _pDisband->Draw(type);
    if (!division->IsNaval()) {
        _pReinforce->MoveTo(x + (width - _pReinforce->GetWidth()) / 2, y + 450);
        _pReinforce->Draw(type);
    } else {
        // Moved away so that the position from an earlier land division can't be hit.
        _pReinforce->MoveTo(-1000, -1000);
    }
    CFont* font = Font(kRegular);
    const int right = x + width - 32;
    const auto line = [&](int at, const char* key, const std::string& value) {
        font->Print(Text(key), x + 54, at, CVideo::pBackBuffer, 0);
        font->PrintRight(value.c_str(), right, at, CVideo::pBackBuffer, White());
    };
    const auto number = [](float value, const char* format = "%.f") {
        return Formatted(format, {value});
    };
    DrawAt(_pAttrition, x + 16, y + 100);
    int fort = 0;
    int size = 0;
    AttritionInputs(fort, size);
    line(y + 102, "DIV_ATTR", Formatted("%d\\%%", {division->GetAttrition(fort, size)}));
    DrawAt(_pValues, x + 16, y + 116);
    DrawAt(division->IsNaval() ? _pNavySymbols : _pArmySymbols, x + 30, y + 135);
    // The speed shown includes the bonus for the province the unit stands in; without a unit or
    // province it is the plain value.
    float speed = division->GetSpeed();
    if (division->_pUnit != nullptr)
        if (CProvince* province = division->_pUnit->GetProvince())
            speed += division->GetSpeedBonus(*province);
    // Land rows are 15 pixels apart, from y + 135 to y + 315, beside the symbol strip. A row moved
    // alone would lose its symbol.
    if (const auto* land = dynamic_cast<const CLandDivision*>(division)) {
        line(y + 135, "BINFO_STRENGTH", number(land->_vStrength * 100.0f));
        line(y + 150, "BINFO_ORG", number(land->GetOrganisation()));
        line(y + 165, "BINFO_ELAN", number(land->_vElan));
        line(y + 180, "BINFO_REL", number(land->GetReliability()));
        line(y + 195, "BINFO_FA", number(land->GetFireAttack()));
        line(y + 210, "BINFO_SA", number(land->GetShockAttack()));
        line(y + 225, "BINFO_DD", number(land->GetDefense()));
        line(y + 240, "BINFO_MS", number(speed));
        line(y + 255, "BINFO_SU", number(land->GetMaintenanceCost(), "%.1f$"));
        const char* quality = CDivision::GetQualityName(land->_nQuality);
        line(y + 270, "BINFO_QUALITY", quality != nullptr ? quality : "");
        const char* culture = CQZCulture::GetName(land->_nCulture);
        line(y + 285, "BINFO_CULTURE", culture != nullptr ? culture : "");
        line(y + 300, "BINFO_HOME", ProvinceName(land->_nHome));
        line(y + 315, "BINFO_EXP", number(land->_vExperience, "%.1f"));
    } else if (const auto* naval = dynamic_cast<const CNavalDivision*>(division)) {
        // Naval rows are 13 pixels apart, and the slots at y + 215 and y + 254 are left empty.
        line(y + 137, "BINFO_STRENGTH", number(naval->_vStrength));
        line(y + 150, "BINFO_ORG", number(naval->GetOrganisation()));
        line(y + 163, "BINFO_GA", number(naval->GetGunAttack()));
        line(y + 176, "BINFO_TA", number(naval->GetTorpedoAttack()));
        line(y + 189, "BINFO_SHOR", number(naval->GetShoreBombardment()));
        line(y + 202, "BINFO_SD", number(naval->GetDefense()));
        line(y + 228, "BINFO_MS", number(speed));
        line(y + 241, "BINFO_SU", number(naval->GetMaintenanceCost(), "%.1f$"));
        line(y + 267, "BINFO_RANGE", number(naval->GetRange()));
        line(y + 280, "BINFO_SDC", number(naval->GetDetectionCapability()));
        line(y + 293, "BINFO_VIS", number(naval->GetVisibility()));
    }
    return 0;
}

char* CDivisionWindow::GetInstantRollover(int px, int py)
{
    const CDivision* division = GetDivision();
    if (division == nullptr)
        return nullptr;
    if (_pAttrition->Within(px, py)) {
        int fort = 0;
        int size = 0;
        AttritionInputs(fort, size);
        const char* text = division->GetAttritionDesc(fort, size);
        return text != nullptr ? Give(text) : nullptr;
    }
    if (_pDisband->Within(px, py)) {
        const CDivisionTemplate* model =
            CQZCountry::FindTemplate(division->_nType, division->_nModel);
        // With no matching template the figure is 0 and the tip is still shown.
        const float men =
            model != nullptr ? division->_vStrength * 0.01f * model->_Cost._vManpower : 0.0f;
        return Give(Formatted(Text("DISBAND_IRO"), {men}));
    }
    // The enabled button tells what reinforcing needs, the greyed one why it is refused. The flag
    // is the one the last Update left.
    if (!division->IsNaval() && _pReinforce->Within(px, py)) {
        if (!_pReinforce->_bDisabled)
            return Give(
                Formatted(Text("DIV_RE_IRO_RIGHT"), {division->GetRequiredToReinforce(),
                                                     division->GetRequiredSuppliesToReinforce()}));
        return Give(Text(ReinforceRefusalKey()));
    }
    return nullptr;
}

// Shown for land divisions whether or not the button is greyed.
char* CDivisionWindow::GetDelayedRollover(int px, int py)
{
    const CDivision* division = GetDivision();
    if (division == nullptr || division->IsNaval() || !_pReinforce->Within(px, py))
        return nullptr;
    return Give(Text("DIV_RE_DRO"));
}
