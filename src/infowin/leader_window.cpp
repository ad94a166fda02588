/*
 * Lists the player's leaders and lets a click give one of them to the unit that was selected on
 * entry. InitState turns the selection into stored identities, then builds the rows and clears the
 * selection. Update rebuilds the rows whenever they stop matching the player's leaders, then
 * offers the event to the list, the two create buttons and the two check boxes until one answers.
 * Leaders and units are held by identity and looked up again when needed, so the result is tested
 * for null before use. Draw also places the controls, and the hit tests rely on those positions.
 */
#include "infowin/leader_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/settings.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "platform/win32/stricmp.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "world/price.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

using namespace forces;

namespace {

constexpr const char* kHuge = "gfx\\fonts\\Quenterre36.bmp";
constexpr int kLeadershipIcon = 1;
// Shared by the row's frame and GetHeight, so the row's size and the frame drawn in it change
// together.
constexpr int kRowFrameHeight = 60;

void DrawAt(CSprite* sprite, int x, int y)
{
    sprite->MoveTo(x, y);
    sprite->Draw(0);
}

CQZUnit* UnitOf(const DynamicID& id)
{
    // The cast also yields null when the identity belongs to an object that is not a unit.
    return id == NOID ? nullptr : dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
}

// A check box that stays as a click leaves it.
CQZBtn* Box()
{
    auto* box = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    box->_bReleaseOnMouseUp = false;
    box->_bRectangleHit = true;
    return box;
}

// Acts only on a difference, so a box already in the wanted state gets no call.
void Set(CQZBtn* box, bool down)
{
    if (down && !box->isDown())
        box->Down();
    else if (!down && box->isDown())
        box->Up();
}

} // namespace

// ---- a leader's row --------------------------------------------------------------------------

CIWLeaderSlot::CIWLeaderSlot(CQZLeader* leader, DynamicID target)
    : _Leader(leader != nullptr ? leader->GetID() : NOID), _Target(target)
{
}

// Update, Draw and the rollover each call this first, since any of them may be the first to need
// the parts. The three are made together, so the frame alone tells whether they exist.
void CIWLeaderSlot::MakePictures()
{
    if (_pFrame != nullptr)
        return;
    _pFrame = new CQZClickableFrame(204, kRowFrameHeight, "");
    _pPicture = new CSprite();
    if (const CQZLeader* leader = GetLeader())
        if (const char* picture = leader->GetPictureName())
            _pPicture->SetBitmap(picture);
    _pDismiss = new CQZBtn("gfx\\interface\\build_cancel.bmp", 0, 0);
    // Parked far outside the screen, so that no click or hit test finds it before the row places
    // it.
    _pDismiss->MoveTo(-1000, -1000);
}

CIWLeaderSlot::~CIWLeaderSlot()
{
    // A row that was never shown still holds three null pointers, which delete accepts.
    delete _pFrame;
    delete _pPicture;
    delete _pDismiss;
}

CQZLeader* CIWLeaderSlot::GetLeader() const
{
    return _Leader == NOID ? nullptr : CQZLeader::GetLeader(_Leader);
}

int CIWLeaderSlot::GetHeight()
{
    return kRowFrameHeight + 2;
}

// The dismiss button lies inside the frame, so it gets the event first; the frame sees only what
// the button left unanswered, or one click could both dismiss and appoint.
CQZReturnType CIWLeaderSlot::Update(CQZEvent* event)
{
    CQZLeader* leader = GetLeader();
    CQZPlayer* player = gpPlayer;
    if (leader == nullptr || player == nullptr)
        return kNotHandled;
    MakePictures();
    _pDismiss->MoveTo(_nX + 8, _nY + 45);
    CQZReturnType answer = _pDismiss->Update(event);
    if (Fired(_pDismiss)) {
        player->DismissLeader(leader);
        // Returns at once, so nothing of the leader is read after the dismissal.
        return kHandled;
    }
    // Without a target unit there is nobody to appoint him to: the row can still dismiss but its
    // frame gets no event.
    if (_Target == NOID || answer != kNotHandled)
        return answer;
    _pFrame->MoveTo(_nX, _nY);
    answer = _pFrame->Update(event);
    if (!Fired(_pFrame))
        return answer;
    // The order goes to the leader's own country, and to the player when he has none.
    CQZCountry* country = leader->_pCountry != nullptr ? leader->_pCountry : player;
    country->ReplaceLeader(_Target, leader->GetID());
    // Read after the replacement: if he commands no unit at this point, the selection is left
    // alone and the click still counts as handled.
    if (CQZUnit* unit = leader->_pUnit) {
        player->SelectUnit(unit);
        player->ResetPrevious();
    }
    return kHandled;
}

int CIWLeaderSlot::Draw(CQZDrawType)
{
    const CQZLeader* leader = GetLeader();
    if (leader == nullptr)
        return 0;
    MakePictures();
    const int x = _nX;
    const int y = _nY;
    // The frame goes first because the portrait and the dismiss button lie on top of it.
    DrawAt(_pFrame, x, y);
    DrawAt(_pPicture, x + 4, y + 4);
    DrawAt(_pDismiss, x + 8, y + 45);
    // The text column follows the portrait's width: the portrait starts at x + 4 and the text at
    // px + 8, which leaves 4 pixels between them.
    const int px = x + _pPicture->GetWidth();
    CFont* font = Font(kRegular);
    // The hex escape ends at W because W is no hex digit; a letter from A to F in its place would
    // be read as part of the number.
    const std::string title = std::string(leader->GetTypeName()) + " \xA7W" + leader->GetName();
    font->Print(title.c_str(), px + 8, y, CVideo::pBackBuffer, 0);
    font->Print(Text("LIW_BACKGROUND"), px + 8, y + 11, CVideo::pBackBuffer, Rule());
    font->Print(leader->GetBackgroundName(), px + 24, y + 22, CVideo::pBackBuffer, 0);
    font->Print(Text("LIW_PERSONALITY"), px + 8, y + 34, CVideo::pBackBuffer, Rule());
    font->Print(leader->GetPersonalityName(), px + 24, y + 45, CVideo::pBackBuffer, 0);
    return 0;
}

const char* CIWLeaderSlot::GetInstantRollover(int x, int y)
{
    const CQZLeader* leader = GetLeader();
    if (leader == nullptr)
        return nullptr;
    MakePictures();
    // Tested before the row's own text, as the button covers part of the row.
    if (_pDismiss->Within(x, y))
        return Text("DISMISSLEADER");
    return leader->GetInfo();
}

// ---- the window ------------------------------------------------------------------------------

CLeaderWindow::CLeaderWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pLeaders = new CNewListBox(204, 420, LISTBOX_STANDARD, 0);
    _pLeaders->SetFont(Font(kRegular));
    _pNewGeneral = new CQZGenericButton(Text("GENERAL_NEW"), Font(kBold), 0);
    _pNewAdmiral = new CQZGenericButton(Text("ADMIRAL_NEW"), Font(kBold), 0);
    _pCurrentFrame = new CQZFrame(214, 50, "");
    _pLeadershipFrame = new CQZFrame(84, 50, Text("EYR_LEADERSHIP"));
    _pPicture = new CSprite();
    _pAutoCreate = Box();
    _pAutoAssign = Box();
    // Parked off screen until the first Draw places them. The casts give the braced list a single
    // element type, which could not be deduced from the mixed pointers.
    for (CQZBtn* button : {static_cast<CQZBtn*>(_pNewGeneral), static_cast<CQZBtn*>(_pNewAdmiral),
                           _pAutoCreate, _pAutoAssign})
        button->MoveTo(-1000, -1000);
}

CLeaderWindow::~CLeaderWindow()
{
    // The rows are deleted while the list box that holds them still exists.
    DeleteAll(*_pLeaders);
    delete _pLeaders;
    delete _pNewGeneral;
    delete _pNewAdmiral;
    delete _pCurrentFrame;
    delete _pLeadershipFrame;
    delete _pPicture;
    delete _pAutoCreate;
    delete _pAutoAssign;
}

CQZUnit* CLeaderWindow::GetTarget() const
{
    return UnitOf(_Target);
}

// A held identity wins; the unit's commander is asked for only when _Leader is NOID.
CQZLeader* CLeaderWindow::GetShownLeader() const
{
    if (_Leader != NOID)
        return CQZLeader::GetLeader(_Leader);
    const CQZUnit* unit = UnitOf(_LeaderUnit);
    return unit != nullptr ? unit->GetCommander() : nullptr;
}

// With no target every leader passes. Otherwise his kind must match the wanted one: with _bGeneral
// false, a general gives true == false and is left out, while any other category gives false ==
// false and stays.
bool CLeaderWindow::Listed(const CQZLeader& leader) const
{
    return _Target == NOID || (leader._nCategory == kGeneral) == _bGeneral;
}

void CLeaderWindow::InitState()
{
    CQZPlayer& me = *_pPlayer;
    if (gpSettings != nullptr) {
        Set(_pAutoCreate, gpSettings->GetRecord().autoCreateLeaders != 0);
        Set(_pAutoAssign, gpSettings->GetRecord().autoAssignLeaders != 0);
    }
    CGameMap::UnSelectProvince();
    // The first selected unit decides. A _Leader set beforehand counts only when nothing is
    // selected.
    CQZUnit* first = me._pSelection->IsEmpty() ? nullptr : *me._pSelection->Head();
    const CQZLeader* leader = first != nullptr
                                  ? first->GetCommander()
                                  : (_Leader != NOID ? CQZLeader::GetLeader(_Leader) : nullptr);
    _LeaderUnit = NOID;
    if (leader != nullptr) {
        _Leader = leader->GetID();
        _bGeneral = leader->_nCategory == kGeneral;
        // A unit without a leader shows its built-in one, which has no identity and no unit:
        // the choice is for the selected unit itself.
        CQZUnit* unit = first != nullptr ? first : leader->_pUnit;
        if (_Leader == NOID && first != nullptr)
            _LeaderUnit = first->GetID();
        _Target = unit != nullptr ? unit->GetID() : NOID;
        // A unit controlled by someone other than its owner cannot be given a new leader here: its
        // commander is still shown, but with no target the list is unfiltered and its rows appoint
        // nobody.
        if (unit == nullptr || unit->GetController() != unit->_nOwner)
            _Target = NOID;
        _pPicture->SetBitmap(leader->GetPictureName());
        me.SetHeader(Formatted("%s %s", {leader->GetTypeName(), leader->GetName()}).c_str());
    } else {
        _bGeneral = true;
        _Leader = NOID;
        _Target = NOID;
        me.SetHeader(Text("MILCOMMANDERS"));
    }
    // Must follow the choice of _Target and _bGeneral, since both filter the list and each row
    // copies the target.
    RefreshLeaderList();
    // Comes last because the first unit was read from the selection; from here on _Target stands
    // for it.
    me._pSelection->DeSelectAll();
}

// Forgets the identities, so that a later entry with nothing selected does not bring back the old
// leader.
void CLeaderWindow::EndState()
{
    _Leader = NOID;
    _LeaderUnit = NOID;
    _Target = NOID;
}

// Deletes every row, so no pointer to a row may be kept across this call, nor may a row call it
// and go on using itself.
void CLeaderWindow::RefreshLeaderList()
{
    DeleteAll(*_pLeaders);
    // Would otherwise point at a deleted row.
    _pLeaders->_pSelected = nullptr;
    // The 50 pixels given up with a target make room for the current leader's frame, which is 50
    // high.
    _pLeaders->_nHeight = _Target != NOID ? 370 : 420;
    std::vector<CQZLeader*> listed;
    listed.reserve(_pPlayer->_Leaders.size());
    for (const auto& leader : _pPlayer->_Leaders)
        if (Listed(*leader))
            listed.push_back(leader.get());
    // By name, letter case ignored; equal names keep the country's order.
    std::stable_sort(listed.begin(), listed.end(), [](const CQZLeader* a, const CQZLeader* b) {
        return strcasecmp(a->GetName(), b->GetName()) < 0;
    });
    for (CQZLeader* leader : listed)
        _pLeaders->AddEntry(new CIWLeaderSlot(leader, _Target));
    _pLeaders->ResetPos();
}

CQZReturnType CLeaderWindow::Update(CQZEvent* event)
{
    CQZPlayer& me = *_pPlayer;
    // A held leader who is gone or has lost his unit closes the window, and one whose unit is
    // fighting hands over to the unit's state. A built-in leader has no identity, so neither test
    // touches him.
    if (_Leader != NOID) {
        const CQZLeader* leader = CQZLeader::GetLeader(_Leader);
        if (leader == nullptr || leader->_pUnit == nullptr) {
            me.SwitchState(0, true);
            return kNotHandled;
        }
        if (leader->_pUnit->InCombat()) {
            me.SwitchToCorrectUnitState(true);
            return kNotHandled;
        }
    }
    std::unordered_set<const CQZLeader*> current;
    for (const auto& leader : me._Leaders)
        if (Listed(*leader))
            current.insert(leader.get());
    // The sizes settle most changes cheaply, but one leader leaving as another arrives keeps the
    // count equal, so each row is looked up as well. A row whose leader is gone yields null, which
    // is not in the set. This runs before the list sees the event, so that old rows do not act on
    // it.
    bool stale = static_cast<size_t>(_pLeaders->GetSize()) != current.size();
    for (CNewListBoxEntry* entry : *_pLeaders) {
        if (stale)
            break;
        stale = current.count(static_cast<CIWLeaderSlot*>(entry)->GetLeader()) == 0;
    }
    if (stale)
        RefreshLeaderList();
    // Enabled first and greyed again if need be, so the state follows what the player can create
    // at each update.
    for (CQZGenericButton* button : {_pNewAdmiral, _pNewGeneral}) {
        button->Enable();
        if (!me.CanCreateLeader(button == _pNewGeneral))
            button->Disable();
    }
    CQZReturnType answer = _pLeaders->Update(event);
    if (answer == kNotHandled) {
        answer = _pNewAdmiral->Update(event);
        if (Fired(_pNewAdmiral)) {
            me.CreateLeader(false);
            // Shows the new leader at once; should he join the country only later, the comparison
            // at a following update finds him.
            RefreshLeaderList();
        }
    }
    if (answer == kNotHandled) {
        answer = _pNewGeneral->Update(event);
        if (Fired(_pNewGeneral)) {
            me.CreateLeader(true);
            RefreshLeaderList();
        }
    }
    if (answer == kNotHandled)
        answer = _pAutoCreate->Update(event);
    if (answer == kNotHandled)
        answer = _pAutoAssign->Update(event);
    // Written at every update, not only on a click: while the window is open, the boxes decide
    // these two settings.
    if (gpSettings != nullptr) {
        gpSettings->GetRecord().autoCreateLeaders = _pAutoCreate->isDown() ? 1 : 0;
        gpSettings->GetRecord().autoAssignLeaders = _pAutoAssign->isDown() ? 1 : 0;
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CLeaderWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    // The top of the list part: y itself, or 54 lower when the 50-high leader frame and its gap of
    // 4 come first.
    int c = y;
    if (const CQZLeader* leader = GetShownLeader()) {
        DrawAt(_pCurrentFrame, x + 16, y + 20);
        DrawAt(_pPicture, x + 22, y + 22);
        Print(kRegular, leader->GetName(), x + 72, y + 26, White());
        Print(kRegular, leader->GetPersonalityName(), x + 72, y + 40, 0);
        Print(kRegular, leader->GetBackgroundName(), x + 72, y + 54, 0);
        c = y + _pCurrentFrame->GetHeight() + 4;
    }
    Print(kRegular, Text("LEADER_UNASS"), x + 16, c + 20, Rule());
    Line(x + 16, x + 230, c + 34, Rule());
    _pLeaders->MoveTo(x + 16, c + 36);
    _pLeaders->Draw(type);
    // With a leader and a target this gives y + 54 + 370 + 26 = y + 450; with neither, y + 420 +
    // 45 = y + 465.
    const int t = c + _pLeaders->GetHeight() + (_Target != NOID ? 26 : 45);
    Line(x + 16, x + 230, t + 11, Rule());
    DrawAt(_pLeadershipFrame, x + 16, t + 12);
    if (CSprite* icon = _pPlayer->_pResourceIcons[kLeadershipIcon])
        DrawAt(icon, x + 26, t + 28);
    // The cast drops the fraction, so 7.9 is shown as 7.
    Print(kHuge, Formatted("%d", {static_cast<int>(_pPlayer->_vLeadership)}), x + 46, t + 22,
          White());
    // Drawing also moves the buttons and boxes, and the next Update and rollover find them there.
    DrawAt(_pNewAdmiral, x + 112, t + 18);
    DrawAt(_pNewGeneral, x + 112, t + 44);
    DrawAt(_pAutoCreate, x + 16, t + 71);
    Print(kRegular, Text("AUTOCREATE"), x + 46, t + 73, 0);
    DrawAt(_pAutoAssign, x + 16, t + 95);
    Print(kRegular, Text("AUTOASSIGN"), x + 46, t + 97, 0);
    return 0;
}

char* CLeaderWindow::GetInstantRollover(int px, int py)
{
    if (_pNewAdmiral->Within(px, py))
        return Give(Formatted(Text("NEWADMIRAL_IRO"), {CPriceDB::_vOfficerCost}));
    if (_pNewGeneral->Within(px, py))
        return Give(Formatted(Text("NEWGENERAL_IRO"), {CPriceDB::_vOfficerCost}));
    // The list box is tested first, so a row lying outside it gives no text. The first row under
    // the point answers, even if it has nothing to say.
    if (_pLeaders->Within(px, py))
        for (CNewListBoxEntry* entry : *_pLeaders)
            if (entry->Within(px, py)) {
                const char* text = entry->GetInstantRollover(px, py);
                return text != nullptr ? Give(text) : nullptr;
            }
    return nullptr;
}
