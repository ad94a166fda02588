/*
 * Builds the list of actions against a target, carries out the one chosen and explains each in a
 * rollover. A click reaches CDRW::OnSelected and from there DoDiplomaticAction, which records
 * target and action and dispatches by _nMode. Actions 0, 3 and 19 first open the popup, and
 * ModeConfirm sends them through DoDiplomaticAction a second time to be performed; the others act
 * at once or name another player state. The handlers' result is the state to switch to, with 0
 * meaning no switch.
 */
#include "infowin/diplomacy_window.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/video.h"
#include "world/map_province.h"
#include "world/province.h"

#include <cmath>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr size_t kRollover = 2048;

// Without the font table (a game loaded with no screen) the built-in font stands in.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

TARQDiplomacyAction Action(int value)
{
    return static_cast<TARQDiplomacyAction>(value);
}

const char* MonthName(const CDate& date)
{
    // The double remainder keeps the index within 0 to 11 even for a negative month: -1 gives 11
    // and 14 gives 2.
    return Text(pMonthIDs[((date.month % 12) + 12) % 12]);
}

// A truce: a peace treaty of the two countries, in either order.
bool HaveTruce(CQZCountryID a, CQZCountryID b)
{
    // Only the type and the two parties count, so a truce lasts as long as its treaty stays in the
    // global list.
    for (CQZObj* object : gGlobal._Treaties)
        if (const auto* treaty = dynamic_cast<CQZTreaty*>(object);
            treaty != nullptr && treaty->_nType == kTreatyPeace &&
            ((treaty->_nFirst == a && treaty->_nSecond == b) ||
             (treaty->_nFirst == b && treaty->_nSecond == a)))
            return true;
    return false;
}

} // namespace

CDiplomaticAction::CDiplomaticAction(TARQDiplomacyAction action, const char* name, bool enabled,
                                     CQZCountryID target)
    : _nTarget(target), _nAction(action), _bEnabled(enabled), _sName(name != nullptr ? name : ""),
      _pFont(Font(kRegular))
{
    // The button is made in the body, when the name and font members it uses are already set. A
    // null name has become an empty string by then.
    _pButton = new CQZGenericButton(_sName.c_str(), _pFont, kWidth);
    _bSelectable = true;
}

CDiplomaticAction::~CDiplomaticAction()
{
    delete _pButton;
}

int CDiplomaticAction::GetHeight()
{
    return _pButton->GetHeight();
}

int CDiplomaticAction::Draw(CQZDrawType type)
{
    // The button's look is worked out afresh on each draw. Disabling comes last so that a greyed
    // row under the mouse does not end up in the highlighted state.
    _pButton->Up();
    _pButton->Enable();
    if (_bHighlighted)
        _pButton->Over();
    const CQZPlayer* player = gpPlayer;
    // Drawing also changes the row: during a cool-down it clears _bEnabled, which OnSelected
    // reads, so the click is refused too. Nothing here sets the flag again; a rebuilt list brings
    // fresh rows.
    if (player != nullptr && gpTimer != nullptr && _nTarget > 0 && _nTarget < kCountryCount &&
        player->_DiplomaticDates[_nTarget].GetDayNumber() > gpTimer->_Date.GetDayNumber())
        _bEnabled = false;
    if (!_bEnabled)
        _pButton->Disable();
    _pButton->SetDestinationImage(_pDest);
    _pButton->MoveTo(_nX, _nY);
    _pButton->Draw(type);
    return 0;
}

CDRW::CDRW(CDiplomacyWindow* window, CQZCountryID target, int width)
    : CNewListBox(width, kHeight, LISTBOX_STANDARD, 0), _pWindow(window), _nTarget(target)
{
    _bClearOnRelease = false;
}

CDRW::~CDRW()
{
    // The list owns its rows and deletes them, which is why ReInitDRW can simply delete the list.
    while (!IsEmpty()) {
        CNewListBoxEntry* entry = *Head();
        RemoveHead();
        delete entry;
    }
}

void CDRW::OnSelected(CNewListBoxEntry* entry)
{
    // The selection is stored even for a greyed row, so the window's daily rebuild can find the
    // same action again; only the dispatch is held back.
    _pSelected = entry;
    auto* row = dynamic_cast<CDiplomaticAction*>(entry);
    if (row == nullptr || !row->_bEnabled)
        return;
    // The dispatch may rebuild this list: nothing of it is touched after the call.
    _pWindow->DoDiplomaticAction(Live(_nTarget), row->_nAction);
}

CDiplomaticAction* CDRW::FindAction(TARQDiplomacyAction action)
{
    // ReInitDRW adds an action at most once, so the first match is the only one.
    for (CNewListBoxEntry* entry : *this)
        if (auto* row = dynamic_cast<CDiplomaticAction*>(entry);
            row != nullptr && row->_nAction == action)
            return row;
    return nullptr;
}

CDiplomaticAction* CDRW::Highlighted()
{
    for (CNewListBoxEntry* entry : *this)
        if (auto* row = dynamic_cast<CDiplomaticAction*>(entry);
            row != nullptr && row->IsHighlighted())
            return row;
    return nullptr;
}

void CDiplomacyWindow::InitDRW(CQZCountry* country)
{
    // Unlike ReInitDRW, this also moves the map to the country, so it serves a new choice while
    // the other serves a refresh of the same target.
    CGameMap::_pActiveCountry = country;
    if (country != nullptr)
        CGameMap::SetColorCoding(country->GetNumber(), 2);
    delete _pActions;
    _pActions = nullptr;
    ReInitDRW(country);
}

void CDiplomacyWindow::ReInitDRW(CQZCountry* country)
{
    // The target is kept as a number, which lets GetTarget notice later that the country is gone.
    _nTarget = country != nullptr ? country->GetNumber() : 0;
    // Pointers to the old list or its rows are invalid from here on, so callers copy what they
    // need beforehand.
    delete _pActions;
    _pActions = nullptr;
    if (country == nullptr)
        return;
    const CQZCountryID t = country->GetNumber();
    _pActions = new CDRW(this, t, GetWidth());
    // Whether an action is possible is asked once, when its row is made. A later change shows only
    // after the list is built again.
    const auto add = [&](int value) {
        const TARQDiplomacyAction action = Action(value);
        _pActions->AddEntry(new CDiplomaticAction(
            action, CQZDiplomacy::GetActionName(action, kDipProposal),
            _pPlayer->CanPerformDiplomaticAction(action, kDipProposal, t), t));
    };
    const CQZDiplomacy& mine = *_pPlayer->_pDiplomacy;
    // At war the list shrinks to action 18, and everything else waits for peace.
    if (_pPlayer->GetRelation(t)._bAtWar) {
        add(18);
    } else {
        add(0);
        add(19);
        // The pairs 3 and 1, 6 and 5, and 9 and 8 exclude each other: the first is offered when
        // the tie exists, the second when it does not.
        add(_pPlayer->IsAllied(t) ? 3 : 1);
        add(4);
        // This action is left out for countries run by the computer.
        if (gCountryControl[t] != kControlComputer)
            add(11);
        add(12);
        add(mine.HasAccessWith(t) ? 6 : 5);
        // This looks at the tie from the other side: the target's access with the player, where
        // the line above asks for the player's access with the target. Both rows can appear
        // together.
        if (country->_pDiplomacy->HasAccessWith(_pPlayer->GetNumber()))
            add(7);
        add(mine.HasNavalAccessWith(t) ? 9 : 8);
        if (country->_pDiplomacy->HasNavalAccessWith(_pPlayer->GetNumber()))
            add(10);
        add(20);
        add(13);
        // Zero prestige is still enough; below it the row is missing rather than greyed.
        if (_pPlayer->_vPrestige >= 0)
            add(21);
    }
    InitShield(t);
}

void CDiplomacyWindow::DoDiplomaticAction(CQZCountry* target, TARQDiplomacyAction action)
{
    // The list and the popup look the target up by number, so it may have vanished since they were
    // opened; then nothing happens.
    if (target == nullptr)
        return;
    // Player and window both record the target, and the pending action must be set before
    // ChangeMode runs, because the popup's text is written from it.
    _pPlayer->SetDiplomacyTarget(target);
    _nTarget = target->GetNumber();
    _nPendingAction = action;
    // Without a capital the selection stays as it was.
    if (target->_nCapital > 0)
        CGameMapProvince::nSelected = target->_nCapital;
    // The mode is copied because the handler may change it. A first click on action 0 turns _nMode
    // to confirm, and without the copy the test below would take that click for the confirmation.
    const QZDipMode mode = _nMode;
    int result = 2;
    if (mode == DIPMODE_NORMAL)
        result = DoDiplomaticActionFromNormal(target, action);
    else if (mode == DIPMODE_CONFIRM)
        result = DoDiplomaticActionFromConfirm(target, action);
    // Opened from the map's menu, a declared war first goes back where the menu was used.
    if (_pPlayer->_bMenuOpenAtSwitch && action == 0 && mode == DIPMODE_CONFIRM)
        _pPlayer->SwitchState(0, true);
    // With 0 the window stays as it is, for instance with the popup just opened. Otherwise the
    // second argument is true when the wanted state is already the current one, as with 2 from
    // within this window.
    if (result != 0)
        _pPlayer->SwitchState(result, result == _pPlayer->_nState);
}

int CDiplomacyWindow::DoDiplomaticActionFromNormal(CQZCountry* target, TARQDiplomacyAction action)
{
    const CQZCountryID t = target->GetNumber();
    switch (static_cast<int>(action)) {
    case 0:
    case 3:
    case 19:
        // Nothing is done yet: the popup opens and 0 keeps the state, so the action waits for OK.
        ChangeMode(DIPMODE_CONFIRM);
        return 0;
    case 1:
        // Actions 1, 12, 18, 20 and 21 change nothing here; they only return the state to open,
        // with the target already recorded.
        return 41;
    case 5:
        // The access actions are carried out straight away, and 2 then leads back to the diplomacy
        // state.
        _pPlayer->AskForMilitaryAccess(t);
        return 2;
    case 6:
        _pPlayer->CancelMilitaryAccess(t);
        return 2;
    case 7:
        _pPlayer->RevokeMilitaryAccess(t);
        return 2;
    case 8:
        _pPlayer->AskForNavalAccess(t);
        return 2;
    case 9:
        _pPlayer->CancelNavalAccess(t);
        return 2;
    case 10:
        _pPlayer->RevokeNavalAccess(t);
        return 2;
    case 12:
        return 22;
    case 13:
        _pPlayer->Guarantee(t);
        return 2;
    case 18:
        return 44;
    case 20:
        return 42;
    case 21:
        return 43;
    case 4:
    case 11:
        // These two have no method of their own here and go through the general call as proposals.
        _pPlayer->PerformDiplomaticAction(action, kDipProposal, t, false, 0, QZContinent(0));
        return 2;
    default:
        return 0;
    }
}

int CDiplomacyWindow::DoDiplomaticActionFromConfirm(CQZCountry* target, TARQDiplomacyAction action)
{
    const CQZCountryID t = target->GetNumber();
    switch (static_cast<int>(action)) {
    case 0:
        // Permission is asked again because things can change while the popup is open. An action
        // that is no longer allowed is dropped without a message.
        if (_pPlayer->CanWeDeclareWar(t, false))
            _pPlayer->DeclareWar(t, false);
        break;
    case 19:
        if (_pPlayer->CanWeDeclareColonialWar(t, false))
            _pPlayer->DeclareWar(t, true);
        break;
    case 3:
        // The alliance is looked up only now, so one that ended while the popup was open gives
        // null and is left alone.
        if (CQZAlliance* alliance = _pPlayer->GetAllianceWith(t);
            alliance != nullptr && _pPlayer->CanLeaveAlliance(alliance))
            _pPlayer->DissolveAlliance(alliance->GetID(), true);
        break;
    default:
        break;
    }
    // The result is 2 whether or not the action went through. The mode is not reset here;
    // InitState does that.
    return 2;
}

void CDiplomacyWindow::ChangeMode(QZDipMode mode)
{
    _nMode = mode;
    // Leaving confirm mode needs only the flag, as Draw then skips the popup and moves its buttons
    // away.
    if (mode != DIPMODE_CONFIRM)
        return;
    _pOK->Enable();
    // The picture is set again at every opening because ShowConfirmText writes into it; otherwise
    // a new question would be printed over the last one.
    _pPopup->SetBitmap("gfx\\interface\\dip_confirmpopup.bmp");
    _pPopup->Individualize();
    // The popup is centred on the window's right edge and on its middle height. For a window at 0
    // that is 250 wide, a popup of 300 starts at 250 - 150 = 100.
    _pPopup->MoveTo(_nX + GetWidth() - _pPopup->GetWidth() / 2,
                    _nY + GetHeight() / 2 - _pPopup->GetHeight() / 2);
    ShowConfirmText();
}

bool CDiplomacyWindow::IsConfirmPopupAt(CPoint point) const
{
    return _nMode == DIPMODE_CONFIRM && _pPopup != nullptr && _pPopup->Within(point.x, point.y);
}

void CDiplomacyWindow::ShowConfirmText()
{
    CImage* image = _pPopup->_pImage;
    // The text is painted into the picture once per opening and not at each draw. Without a
    // picture there is nowhere to paint, and _sConfirmText keeps its former value.
    if (image == nullptr)
        return;
    const int w = _pPopup->GetWidth();
    const int h = _pPopup->GetHeight();
    const unsigned short white = CVideo::TrueToHigh(255, 255, 255);
    if (CFont* title = Font("gfx\\fonts\\Quenterre36.bmp"))
        title->PrintDropCenter(Text("DWMLORD"), w / 2, 54, image, white);
    if (CFont* font = Font(kRegular)) {
        font->PrintDropCenter(Text("DWAREYOUSURE1"), w / 2, 174, image, white);
        font->PrintDropCenter(Text("DWAREYOUSURE2"), w / 2, 188, image, white);
    }
    CQZCountry* target = GetTarget();
    char body[kRollover] = {};
    if (target != nullptr && (_nPendingAction == 0 || _nPendingAction == 19)) {
        // DoDiplomaticAction has normally just selected the target's capital, so its owner is the
        // country named. If that province has no living owner or belongs to the player, the target
        // is named instead.
        const CProvince* selected = CProvince::GetProvince(CGameMapProvince::nSelected);
        CQZCountry* c = selected != nullptr ? Live(selected->GetOwner()) : nullptr;
        if (c == nullptr || c == _pPlayer)
            c = target;
        char first[kRollover];
        FormatText(first, Text("AWDW1"), {c->GetName()});
        const float loss = _pPlayer->CalcDeclareWarPrestigeLoss(c->GetNumber());
        char second[kRollover];
        // A truce changes only the wording, while the figure is the same. It is rounded to the
        // nearest whole number with halves away from zero, so 4.5 is shown as 5.
        FormatText(second,
                   Text(HaveTruce(c->GetNumber(), _pPlayer->GetNumber()) ? "DIPTPRESTCOST"
                                                                         : "DIPRESTCOST"),
                   {static_cast<int>(std::lround(loss))});
        FormatText(body, "\n%s \n\n%s", {first, second});
        if (c->IsInGreatWar()) {
            // The limit given to strncat does not count the closing zero, hence the extra 1: with
            // 100 characters in a buffer of 2048 there is room for 1947 more.
            std::strncat(body, "\n\n", sizeof body - std::strlen(body) - 1);
            std::strncat(body, Text("GREAT_WAR_WARNING"), sizeof body - std::strlen(body) - 1);
        }
    } else if (target != nullptr && _nPendingAction == 3) {
        FormatText(body, Text("CONFIRM_LEAVEALL"), {target->GetName()});
    }
    // The text is kept for GetConfirmText, since the list that paints it is gone when this method
    // ends. Other actions leave it empty.
    _sConfirmText = body;
    // A temporary list lays out the body and draws it straight into the popup's picture.
    CNewListBox list(250, h - 130, LISTBOX_STANDARD, 0);
    list.SetFont(Font(kRegular));
    list._nTextColour = white;
    list.SetDestinationImage(image);
    list.AddText(body);
    list.MoveTo(50, 90);
    list.Draw(0);
    // The rows are deleted by hand before the local list goes out of scope.
    while (!list.IsEmpty()) {
        CNewListBoxEntry* entry = *list.Head();
        list.RemoveHead();
        delete entry;
    }
}

CQZReturnType CDiplomacyWindow::ModeConfirm(CQZEvent* event)
{
    // The flag is cleared before the update, so finding it set afterwards means this event pressed
    // the button.
    _pOK->_bPressed = false;
    CQZReturnType answer = _pOK->Update(event);
    if (_pOK->_bPressed) {
        _pOK->_bPressed = false;
        // The call may switch the player's state, so the handler returns right after it without
        // looking at Cancel.
        DoDiplomaticAction(GetTarget(), _nPendingAction);
        return kHandled;
    }
    // An event that OK used without being pressed is not offered to Cancel.
    if (answer != kNotHandled)
        return answer;
    _pCancel->_bPressed = false;
    answer = _pCancel->Update(event);
    if (_pCancel->_bPressed) {
        _pCancel->_bPressed = false;
        // A popup reached from the map's menu goes back to state 0; otherwise only the popup
        // closes and the action list stays.
        if (_pPlayer->_bMenuOpenAtSwitch)
            _pPlayer->SwitchState(0, true);
        else
            ChangeMode(DIPMODE_NORMAL);
        return kHandled;
    }
    return answer;
}

char* CDiplomacyWindow::GetCurrentRollover(TARQDiplomacyAction action)
{
    // One static buffer serves all calls, so a text must be used before the next one is asked for.
    // With no target the answer is an empty string, not null.
    static char buffer[kRollover];
    buffer[0] = '\0';
    CQZCountry* target = GetTarget();
    if (target == nullptr)
        return buffer;
    const CQZCountryID t = target->GetNumber();
    const CQZCountryID me = _pPlayer->GetNumber();
    const char* name = target->GetName();
    const CQZDiplomacy& theirs = *target->_pDiplomacy;
    // True when the target is the satellite or dominion of some third country. With the player as
    // number 7, a tie to 5 counts and a tie to 7 does not.
    const bool v = (theirs._nSatellite != 0 && theirs._nSatellite != me) ||
                   (theirs._nDominion != 0 && theirs._nDominion != me);
    const float diplomats =
        static_cast<float>(CQZDiplomacy::GetDiploCost(action, kDipProposal, target));
    // The cost checks come first, so a lack of influence hides every other reason, and a lack of
    // cash all but that one. Having exactly the cost is enough.
    if (_pPlayer->_vInfluence < diplomats) {
        FormatText(buffer, Text("DIPROL_COST"), {diplomats});
        return buffer;
    }
    const float money = _pPlayer->_pDiplomacy->GetDiploMoneyCost(action, kDipProposal, target);
    if (_pPlayer->_vCash < money) {
        FormatText(buffer, Text("DIPROL_CASH_COST"), {money});
        return buffer;
    }
    const CDate& coolDown = _pPlayer->_DiplomaticDates[t];
    // The named form passes the country's name ahead of month and year, so the flag must match
    // what the text of the key expects.
    const auto coolDownText = [&](const char* key, bool named) {
        if (named)
            FormatText(buffer, Text(key),
                       {name, MonthName(coolDown), static_cast<int>(coolDown.year)});
        else
            FormatText(buffer, Text(key), {MonthName(coolDown), static_cast<int>(coolDown.year)});
    };
    const auto plain = [&](const char* key) { FormatText(buffer, Text(key), {name}); };
    // Set by the branches whose text should be followed by the cash cost at the end.
    bool costLine = false;
    const CQZDiplomacy& mine = *_pPlayer->_pDiplomacy;
    // Looks for a war that is not colonial and has the player as a member; colonial wars do not
    // count.
    const bool atOtherWar = [&] {
        for (CQZObj* object : gGlobal._Wars)
            if (const auto* war = dynamic_cast<CQZWar*>(object);
                war != nullptr && !war->_bColonial && war->HasMember(me))
                return true;
        return false;
    }();
    // True when the player is satellite or dominion of someone other than the target, so a
    // dependent country is not stopped by this reason when it turns on its own overlord.
    const bool notOverlord = (_pPlayer->IsSatellite() && mine._nSatellite != t) ||
                             (_pPlayer->IsDominion() && mine._nDominion != t);
    switch (static_cast<int>(action)) {
    case 0:
        // CanWeDeclareWar alone decides; the tests after it only look for a reason to show. The
        // first that fits is taken, so their order is the order of importance, and the cool-down
        // date is what remains when none fits.
        if (_pPlayer->CanWeDeclareWar(t, false)) {
            FormatText(buffer, Text("DIPROL_WAR0"), {name});
            costLine = true;
        } else if (_pPlayer->IsAllied(t)) {
            plain("DIPROL_WAR2");
        } else if (mine.HasAccessWith(t)) {
            FormatText(buffer, Text("DIPROL_WAR4"), {name});
        } else if (atOtherWar) {
            plain("DIPROL_WAR3");
        } else if (_pPlayer->_bPrimitive) {
            FormatText(buffer, Text("DIPROL_WAR7"), {name});
        } else if (target->_bPrimitive) {
            plain("DIPROL_WAR5");
        } else if (notOverlord) {
            FormatText(buffer, Text("DIPROL_WAR6"), {name});
        } else {
            coolDownText("DIPROL_WAR1", true);
        }
        break;
    case 19:
        if (_pPlayer->CanWeDeclareColonialWar(t, false)) {
            FormatText(buffer, Text("DIPROL_COLWAR0"), {name});
            costLine = true;
        } else if (_pPlayer->IsAllied(t)) {
            plain("DIPROL_WAR2");
        } else if (mine.HasAccessWith(t)) {
            FormatText(buffer, Text("DIPROL_WAR4"), {name});
        } else if (atOtherWar) {
            plain("DIPROL_WAR3");
        } else if (notOverlord) {
            FormatText(buffer, Text("DIPROL_WAR6"), {name});
        } else if (_pPlayer->_bPrimitive && _pPlayer->_bNeighbour[t] == 0 &&
                   mine._nSatellite != t && mine._nDominion != t) {
            // A primitive player gets this reason when the target is neither a neighbour nor its
            // own overlord.
            FormatText(buffer, Text("DIPROL_WAR8"), {name});
        } else if (!_pPlayer->_bPrimitive && !target->_bPrimitive &&
                   !(_pPlayer->HasColonies() && target->HasColonies())) {
            // Between two countries that are not primitive, both need colonies: if only the player
            // has some, this reason is shown.
            plain("DIPROL_WAR9");
        } else {
            coolDownText("DIPROL_WAR1", true);
        }
        break;
    case 1:
        // A target tied to a third country is told apart before the invitation itself is checked.
        if (v) {
            plain("DIPROL_SAT");
        } else if (_pPlayer->CanInviteToOneOfOurAlliances(t)) {
            plain("DIPROL_INV0");
            costLine = true;
        } else if (theirs._Relations[me]._bAllied) {
            plain("DIPROL_INV1");
        } else if (_pPlayer->GetRelation(t)._bAtWar) {
            plain("DIPROL_INV2");
        } else {
            plain("DIPROL_SAT");
        }
        break;
    case 3: {
        CQZAlliance* alliance = _pPlayer->GetAllianceWith(t);
        // No shared alliance, one that cannot be left, and one that can each have their text; only
        // the last goes on to the cash cost.
        if (alliance == nullptr) {
            FormatText(buffer, Text("DIPROL_LA_0"), {name});
        } else if (!_pPlayer->CanLeaveAlliance(alliance)) {
            FormatText(buffer, Text("DIPROL_LA_1"), {name});
        } else {
            plain("DIPROL_LA_2");
            costLine = true;
        }
        break;
    }
    case 18: {
        CQZWar* war = mine.GetWarWith(t);
        if (_pPlayer->CanWeOfferPeace(t)) {
            FormatText(buffer, Text("DIPROL_PEACE0"), {name});
            costLine = true;
        } else if (war == nullptr) {
            return buffer;
        } else if (_pPlayer->IsPeaceOfferBetween(me, t, war->GetSideOf(me), war->GetSideOf(t),
                                                 war->GetID())) {
            FormatText(buffer, Text("DIPROL_PEACE2"), {name});
        } else {
            coolDownText("DIPROL_PEACE1", false);
        }
        break;
    }
    case 5:
    case 8:
    case 21:
        if (v) {
            plain("DIPROL_SAT");
        } else {
            plain(action == 5   ? "DIPROL_ASKACC"
                  : action == 8 ? "DIPROL_ASKNAVACC"
                                : "DIPROL_NEGOT");
            costLine = true;
        }
        break;
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 20: {
        // Every number among the case labels above needs a row here, since a number without one
        // would leave the main text empty.
        static const struct {
            int action;
            const char* key;
        } kKeys[] = {{4, "DIPROL_IN_0"},      {6, "DIPROL_CANACC"},     {7, "DIPROL_REVACC"},
                     {9, "DIPROL_CANNAVACC"}, {10, "DIPROL_REVNAVACC"}, {11, "DIPROL_AM_0"},
                     {12, "DIPROL_SE_0"},     {13, "DIPROL_GUARANTEE"}, {20, "DIPROL_STOPCOL"}};
        for (const auto& entry : kKeys)
            if (entry.action == action)
                plain(entry.key);
        costLine = true;
        break;
    }
    default:
        costLine = true;
        break;
    }
    // An action that costs no cash gets no extra line, even where the branch asked for one.
    if (costLine && money > 0) {
        char line[kRollover];
        FormatText(line, Text("DIPROL_CASH_COST2"), {money});
        std::strncat(buffer, "\n", sizeof buffer - std::strlen(buffer) - 1);
        std::strncat(buffer, line, sizeof buffer - std::strlen(buffer) - 1);
    }
    return buffer;
}

char* CDiplomacyWindow::GetDelayedRollover(int x, int y)
{
    static char buffer[kRollover];
    // Null means that no action list lies under the mouse, so there is no tip to show.
    if (_pActions == nullptr || !_pActions->Within(x, y))
        return nullptr;
    if (InCoolDown()) {
        // InCoolDown has already checked that _nTarget is within the table, so the index needs no
        // second test. During a cool-down this text replaces the explanation of the single action.
        const CDate& date = _pPlayer->_DiplomaticDates[_nTarget];
        FormatText(buffer, Text("DIPROL_NO_DELAYED"),
                   {date.GetJulianDays() + 1, MonthName(date), static_cast<int>(date.year)});
        return buffer;
    }
    CDiplomaticAction* row = _pActions->Highlighted();
    // The text depends on the highlighted row and not on the point, so a gap between rows gives
    // null.
    return row != nullptr ? GetCurrentRollover(row->_nAction) : nullptr;
}
