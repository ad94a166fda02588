/*
 * Shows one country's diplomatic position in the side panel and lets the player choose that
 * country on the map. The country on display is CGameMap::_pActiveCountry, or the player when that
 * is null, while _nTarget holds the number of the country to act against, 0 for none. With a
 * target the action list takes the lower part of the window; without one the relations list and
 * the vassal button stand there. The lists hold finished text, so RefreshInfoBox has to follow a
 * change of the active country. Update sends events by _nMode, either to the lists and then the
 * map or to the confirmation popup.
 */
#include "infowin/diplomacy_window.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "infowin/alliance_menu.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "world/area.h"
#include "world/map_province.h"
#include "world/province.h"

#include <cmath>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr int kShieldFrames = 4;
constexpr int kVassalWindowState = 48;
constexpr int kDiplomacyState = 2;
constexpr int kDiplomaticColouring = 2;
// The country loops below stop short of this number, so it and the numbers above it get no row
// from them.
constexpr CQZCountryID kRebels = 296;
constexpr size_t kRollover = 1024;

// Without the font table (a game loaded with no screen) the built-in font stands in.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

CQZCountry* Live(CQZCountryID number)
{
    // Number 0 stands for no country and is refused with the out-of-range ones. A slot inside the
    // range can be null as well, so callers have to test the result.
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

std::string Formatted(const char* format, std::initializer_list<FormatArg> args)
{
    char line[kRollover];
    FormatText(line, format, args);
    return line;
}

CPoint PointOf(CQZEvent* event)
{
    // The cast is unchecked, so the caller must already know that this is a mouse event, as
    // CheckForCountrySelection does by testing the type first.
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    return CPoint(record->x, record->y);
}

bool Inside(const CNewListBox* list, int x, int y)
{
    return list != nullptr && list->Within(x, y);
}

} // namespace

CDiplomacyWindow::CDiplomacyWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // These widgets live as long as the window. The action list is not among them: it depends on
    // the target, so _pActions stays null until InitDRW builds it.
    _pVassalButton = new CQZGenericButton(Text("MAKEVASSAL"), Font(kBold), 0);
    _pWarsFrame = new CQZFrame(214, 96, Text("DIPLO_WAR"));
    _pAlliancesFrame = new CQZFrame(214, 96, Text("DIPLO_ALL"));
    _pOtherFrame = new CQZFrame(214, 96, Text("DIPLO_OTH"));
    _pRelationsFrame = new CQZFrame(214, 190, Text("DIPLO_REL"));
    // The text lists are smaller than their frames because Draw sets them 12 right of and 14 below
    // the frame's corner: 12 + 194 = 206 of 214 across, 14 + 78 = 92 of 96 down.
    _pWars = new CAllianceMenu(194, 78, player);
    _pAlliances = new CAllianceMenu(194, 78, player);
    _pOther = new CAllianceMenu(194, 78, player);
    _pRelations = new CNewListBox(204, 130, LISTBOX_STANDARD, 0);
    _pRelations->SetFont(Font(kRegular));
    _pOK = new CQZOKButton();
    _pCancel = new CQZCancelButton();
    _pPopup = new CSprite();
    _pShield = new CSprite();
}

CDiplomacyWindow::~CDiplomacyWindow()
{
    // The rows are deleted while the lists that hold them still exist.
    ClearLists();
    delete _pActions;
    delete _pVassalButton;
    delete _pWarsFrame;
    delete _pAlliancesFrame;
    delete _pOtherFrame;
    delete _pRelationsFrame;
    delete _pWars;
    delete _pAlliances;
    delete _pOther;
    delete _pRelations;
    delete _pOK;
    delete _pCancel;
    delete _pPopup;
    delete _pShield;
}

CQZCountry* CDiplomacyWindow::GetTarget()
{
    CQZCountry* target = Live(_nTarget);
    // A number that no longer finds a country is reset, and the action list built for it goes too.
    // This lookup can therefore delete _pActions, so a caller must test that pointer after the
    // call, not before.
    if (target == nullptr && _nTarget != 0) {
        _nTarget = 0;
        delete _pActions;
        _pActions = nullptr;
    }
    return target;
}

bool CDiplomacyWindow::InCoolDown()
{
    // The range test protects the index into _DiplomaticDates, which has no entry to offer for a
    // missing target.
    if (_pPlayer == nullptr || gpTimer == nullptr || _nTarget <= 0 || _nTarget >= kCountryCount)
        return false;
    // The comparison is strict: with a cool-down date of day 500 the answer is true on day 499 and
    // false on day 500 itself.
    return _pPlayer->_DiplomaticDates[_nTarget].GetDayNumber() > gpTimer->_Date.GetDayNumber();
}

void CDiplomacyWindow::InitState()
{
    _pPlayer->SetHeader(Text("HEAD_DIP"));
    _nTarget = 0;
    // EndState pops what is pushed here, so the two calls have to stay paired or the player's
    // earlier map mode is not restored.
    _pPlayer->PushCurrentMapMode();
    CGameMap::_pActiveCountry = _pPlayer;
    _pPlayer->RefreshFogOfWar();
    // The mode outlives a visit to the window, so a popup that was still open at the last exit is
    // dismissed here.
    ChangeMode(DIPMODE_NORMAL);
    delete _pActions;
    _pActions = nullptr;
    // If a province is already selected, the window opens on its owner. An unowned province or one
    // of the player's own leaves the player as the active country with no target.
    if (const CProvince* selected = CProvince::GetProvince(CGameMapProvince::nSelected))
        if (CQZCountry* owner = Live(selected->GetOwner()); owner != nullptr && owner != _pPlayer)
            InitDRW(owner);
    // After InitDRW this repeats the same country and returns early; it does its work when no
    // target was found.
    InitShield(CGameMap::_pActiveCountry != nullptr ? CGameMap::_pActiveCountry->GetNumber()
                                                    : _pPlayer->GetNumber());
    RefreshMapMode();
    RefreshInfoBox();
}

void CDiplomacyWindow::EndState()
{
    _pPlayer->PopCurrentMapMode();
}

void CDiplomacyWindow::InitShield(CQZCountryID country)
{
    // Set on every draw: the picture is read and coloured only when the country changes.
    if (Live(country) == nullptr || country == _nShieldCountry)
        return;
    // Remembering the number is what lets the following draws take the early return above.
    _nShieldCountry = country;
    _pShield->SetBitmap(CQZCountry::GetShieldName(country));
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pShield->SetTotalFrames(kShieldFrames);
}

void CDiplomacyWindow::RefreshMapMode()
{
    // The colouring follows _nTarget and not the active country, so callers settle the target
    // before they call this.
    CQZCountry* target = GetTarget();
    CGameMap::SetColorCoding(target != nullptr ? target->GetNumber() : _pPlayer->GetNumber(),
                             kDiplomaticColouring);
}

void CDiplomacyWindow::SelectCountry(CQZCountry* country)
{
    if (country == nullptr)
        return;
    if (country != _pPlayer) {
        // While the popup is open another country is not taken up, so the pending action keeps the
        // target it was chosen for.
        if (_nMode == DIPMODE_NORMAL)
            InitDRW(country);
    } else {
        // Choosing one's own country drops the target, which brings back the relations list and
        // the vassal button.
        delete _pActions;
        _pActions = nullptr;
        _nTarget = 0;
        CGameMap::_pActiveCountry = _pPlayer;
    }
    RefreshMapMode();
    RefreshInfoBox();
}

CQZReturnType CDiplomacyWindow::CheckForCountrySelection(CQZEvent* event)
{
    // Only the button's release selects, and only then does the event carry the mouse record that
    // PointOf reads.
    if (event == nullptr || event->GetType() != CQZEVT_MOUSELBUP)
        return kNotHandled;
    const CPoint at = PointOf(event);
    // The side bar covers part of the map, so a point over it must not select the province
    // beneath.
    if (_pPlayer->IsOverSideBar(at))
        return kNotHandled;
    // Province lookup works in map coordinates, so the screen point is converted first.
    const CPoint world = CGameMapBase::ScreenToWorld(at);
    const CProvince* province = CProvince::GetProvince(CGameMap::GetId(world.x, world.y));
    if (province == nullptr)
        return kNotHandled;
    CQZCountry* owner = Live(province->GetOwner());
    // A province without a living owner leaves the event unhandled, and Update passes it on to the
    // base window.
    if (owner == nullptr)
        return kNotHandled;
    SelectCountry(owner);
    return kHandled;
}

void CDiplomacyWindow::HandleButtonPressed(int id)
{
    // Coming from another state, the province last shown supplies the target. The player is given
    // the target before the switch, and without an owner there is no switch at all.
    if (_pPlayer->_nState != kDiplomacyState) {
        const int shown = _pPlayer->_nLastShownProvince;
        CGameMap::Select(shown);
        const CProvince* province = CProvince::GetProvince(shown);
        CQZCountry* owner = province != nullptr ? Live(province->GetOwner()) : nullptr;
        _pPlayer->SetDiplomacyTarget(owner);
        if (owner != nullptr)
            _pPlayer->SwitchState(kDiplomacyState, true);
    }
    // The number is written after the switch because InitState sets it back to 0. The player is
    // not accepted as a target and becomes 0.
    CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    _nTarget = target != nullptr && target != _pPlayer ? target->GetNumber() : 0;
    CInformationWindow::HandleButtonPressed(id);
}

CQZReturnType CDiplomacyWindow::ModeDefault(CQZEvent* event)
{
    CQZReturnType answer = kNotHandled;
    if (_pActions != nullptr) {
        answer = _pActions->Update(event);
        // The row's choice may have switched the state, deleting the list.
        if (answer != kNotHandled)
            return answer;
    } else {
        // This branch mirrors Draw: the relations list and the vassal button take events only
        // while no action list covers their place.
        answer = _pRelations->Update(event);
        _pVassalButton->Enable();
        if (!_pPlayer->CanLiberateVassals())
            _pVassalButton->Disable();
        if (answer == kNotHandled) {
            // Clearing the flag first means that a press seen after Update belongs to this event
            // and not to an earlier one.
            _pVassalButton->_bPressed = false;
            answer = _pVassalButton->Update(event);
            if (_pVassalButton->_bPressed && !_pVassalButton->_bDisabled) {
                _pVassalButton->_bPressed = false;
                _pPlayer->SwitchState(kVassalWindowState, false);
                // The handler leaves at once, so the lists below are not offered an event that has
                // already changed the state.
                return kHandled;
            }
        }
    }
    // The lists are asked in turn until one takes the event, whichever control fills the lower
    // part.
    for (CAllianceMenu* list : {_pWars, _pAlliances, _pOther})
        if (answer == kNotHandled)
            answer = list->Update(event);
    return answer;
}

CQZReturnType CDiplomacyWindow::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // A new day can change what is possible, so the list is rebuilt around the selected row.
    // GetTarget is called before _pActions is tested because it may delete that list.
    if (event->GetType() == CQZEVT_TIMER_DAY && GetTarget() != nullptr && _pActions != nullptr &&
        _pActions->_pSelected != nullptr) {
        const auto* row = dynamic_cast<CDiplomaticAction*>(_pActions->_pSelected);
        // The action number is copied out first, since ReInitDRW deletes the row it comes from.
        const TARQDiplomacyAction action = row != nullptr ? row->_nAction : _nPendingAction;
        ReInitDRW(GetTarget());
        // The selection is found again by action. If war broke out meanwhile the new list holds
        // only action 18, so a selected 5 gives null and nothing stays selected.
        if (_pActions != nullptr)
            _pActions->_pSelected = _pActions->FindAction(action);
    }
    if (_nMode == DIPMODE_NORMAL) {
        // The window's own controls come first, then the map, then the base window, each only if
        // the one before left the event alone.
        CQZReturnType answer = ModeDefault(event);
        if (answer == kNotHandled)
            answer = CheckForCountrySelection(event);
        if (answer == kNotHandled)
            answer = CInformationWindow::Update(event);
        return answer;
    }
    // With the popup open the lists and the map get no events, so the target cannot be changed
    // under a pending action.
    const CQZReturnType answer = ModeConfirm(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

void CDiplomacyWindow::ClearLists()
{
    _pWars->Clear();
    _pAlliances->Clear();
    _pOther->Clear();
    while (!_pRelations->IsEmpty()) {
        // The pointer is taken before RemoveHead unlinks the row, as it could not be reached for
        // deletion afterwards.
        CNewListBoxEntry* entry = *_pRelations->Head();
        _pRelations->RemoveHead();
        delete entry;
    }
    // Otherwise the selection would still point at a deleted row.
    _pRelations->_pSelected = nullptr;
}

void CDiplomacyWindow::RefreshInfoBox()
{
    ClearLists();
    for (CNewListBox* list :
         {static_cast<CNewListBox*>(_pWars), static_cast<CNewListBox*>(_pAlliances),
          static_cast<CNewListBox*>(_pOther), _pRelations})
        list->_nTextColour = 0;
    CQZCountry* a = CGameMap::_pActiveCountry != nullptr ? CGameMap::_pActiveCountry : _pPlayer;
    const CQZCountryID me = a->GetNumber();
    const CQZDiplomacy& diplomacy = *a->_pDiplomacy;
    // Collects the numbers of living countries that pass the given test, leaving out the country
    // on display.
    const auto countries = [&](CQZCountryList& list, auto&& keep) {
        for (CQZCountryID n = 0; n < kRebels; ++n)
            if (CQZCountry* other = Live(n); other != nullptr && other != a && keep(*other))
                list.Append(n);
    };
    const auto name = [](CQZCountryID n) { return CCountryDB::IDToName(n); };

    if (a->IsSatellite())
        _pOther->AddSentence(
            Formatted(Text("DIP_SATELLITE"), {a->GetName(), name(diplomacy._nSatellite)}),
            ALLIANCE_ENTRY_SATELLITE);
    // The tie is stored with the dependent country alone, so finding those that depend on this one
    // takes a scan of all numbers below the limit.
    for (CQZCountryID n = 0; n < kRebels; ++n)
        if (CQZCountry* other = Live(n); other != nullptr && other->_pDiplomacy->_nSatellite == me)
            _pOther->AddSentence(
                Formatted(Text("DIP_PURSATELLITE"), {a->GetName(), other->GetName()}),
                ALLIANCE_ENTRY_SATELLITE);
    if (a->IsDominion())
        _pOther->AddSentence(
            Formatted(Text("DIP_DOMINION"), {a->GetName(), name(diplomacy._nDominion)}),
            ALLIANCE_ENTRY_DOMINION);
    for (CQZCountryID n = 0; n < kRebels; ++n)
        if (CQZCountry* other = Live(n); other != nullptr && other->_pDiplomacy->_nDominion == me)
            _pOther->AddSentence(
                Formatted(Text("DIP_PURDOMINION"), {a->GetName(), other->GetName()}),
                ALLIANCE_ENTRY_DOMINION);

    // Even places hold what this country has towards others, odd places what others have towards
    // it. The order must match the rights table below, which is read with the same index.
    CQZCountryList lists[6];
    countries(lists[0], [&](CQZCountry& o) { return diplomacy.HasAccessWith(o.GetNumber()); });
    countries(lists[1], [&](CQZCountry& o) { return o._pDiplomacy->HasAccessWith(me); });
    countries(lists[2], [&](CQZCountry& o) { return diplomacy.HasNavalAccessWith(o.GetNumber()); });
    countries(lists[3], [&](CQZCountry& o) { return o._pDiplomacy->HasNavalAccessWith(me); });
    countries(lists[4], [&](CQZCountry& o) { return diplomacy.AmIGuaranteeing(o.GetNumber()); });
    countries(lists[5], [&](CQZCountry& o) { return o._pDiplomacy->AmIGuaranteeing(me); });
    const struct {
        const char* key;
        QZAllianceEntryType type;
    } rights[] = {
        {"DIACCESS", ALLIANCE_ENTRY_ACCESS},        {"DIACCESS2", ALLIANCE_ENTRY_ACCESS},
        {"DINACCESS", ALLIANCE_ENTRY_NAVAL_ACCESS}, {"DINACCESS2", ALLIANCE_ENTRY_NAVAL_ACCESS},
        {"DIGUAR", ALLIANCE_ENTRY_GUARANTEE},       {"DIGUAR2", ALLIANCE_ENTRY_GUARANTEE}};
    for (int i = 0; i < 6; ++i) {
        // A kind of right held with nobody gives no sentence; otherwise all its countries share a
        // single one.
        if (lists[i].IsEmpty())
            continue;
        std::string text = Text(rights[i].key);
        CAllianceMenu::AddCountryList(text, &lists[i], 0, 99999);
        _pOther->AddSentence(text, rights[i].type);
    }

    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = dynamic_cast<CQZTreaty*>(object);
        if (treaty == nullptr)
            continue;
        char date[128];
        ConvertToLocaleDate(date, treaty->_StartDate);
        // Exclusion and colony treaties are shown only to the second party and name the first. A
        // peace treaty is shown to both, each seeing the other: with parties 7 and 12, country 7
        // reads the name of 12.
        if ((treaty->_nType == kTreatyExclusionAct || treaty->_nType == kTreatyColonyStop) &&
            treaty->_nSecond == me)
            _pOther->AddSentence(
                Formatted(Text(treaty->_nType == kTreatyExclusionAct ? "DIEXCLUDED" : "DICOLSTOP"),
                          {CQZAreaDB::GetContinentName(treaty->_nContinent), date,
                           name(treaty->_nFirst)}),
                ALLIANCE_ENTRY_TREATY);
        else if (treaty->_nType == kTreatyPeace &&
                 (treaty->_nFirst == me || treaty->_nSecond == me))
            _pOther->AddSentence(
                Formatted(Text("DIPEACETREATY"),
                          {name(treaty->_nFirst == me ? treaty->_nSecond : treaty->_nFirst), date}),
                ALLIANCE_ENTRY_TREATY);
    }

    _pAlliances->AddAlliances(a);
    _pOther->AddClaims(a);
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = dynamic_cast<CQZWar*>(object);
        // Both sides are read below, so a war lacking either one is passed over.
        if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
            continue;
        // Each side is handed over once with the other as its opponents; which of them concerns
        // this country is not decided here.
        _pWars->AddWarAlliance(a, war->_pAttackers, &war->_pDefenders->_Participants,
                               war->_bColonial, war->IsGreatWar());
        _pWars->AddWarAlliance(a, war->_pDefenders, &war->_pAttackers->_Participants,
                               war->_bColonial, war->IsGreatWar());
    }

    for (CQZCountryID n = 0; n < kRebels; ++n) {
        CQZCountry* power = Live(n);
        if (power == nullptr || power == a || !power->IsGreatPower())
            continue;
        // The cast cuts towards zero, so 12.9 is shown as 12 and -12.9 as -12.
        auto* row = new CQZIWRelationEntry(
            power->GetName(), static_cast<int>(diplomacy._Relations[n].GetValue()), true, n);
        _pRelations->AddEntry(row);
    }

    // The placeholders come after every source has been read, because only then does an empty list
    // mean there is nothing to tell.
    if (_pWars->IsEmpty())
        _pWars->AddText(Text("DIPLO_NOWARS"));
    if (_pAlliances->IsEmpty())
        _pAlliances->AddText(Text("DIPLO_NOALLIANCES"));
    if (_pOther->IsEmpty())
        _pOther->AddText(Text("DIPLO_NOOTHER"));
    for (CNewListBox* list :
         {static_cast<CNewListBox*>(_pWars), static_cast<CNewListBox*>(_pAlliances),
          static_cast<CNewListBox*>(_pOther), _pRelations})
        list->ResetPos();
}

int CDiplomacyWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX;
    const int y0 = _nY;
    CQZCountry* a = CGameMap::_pActiveCountry != nullptr ? CGameMap::_pActiveCountry : _pPlayer;
    InitShield(a->GetNumber());
    _pShield->MoveTo(16, y0 + 30);
    _pShield->Draw(0);
    if (CFont* big = Font("gfx\\fonts\\Quenterre30.bmp"))
        big->Print(a->GetName(), 56, y0 + 30, pBackBuffer, CVideo::TrueToHigh(255, 255, 255));
    CFont* font = Font(kRegular);
    if (font != nullptr) {
        // The first match wins, so a primitive satellite is shown as primitive. GetInstantRollover
        // tests in the same order, and the two must agree or the tip would contradict the label.
        const char* kind = a->IsGreatPower()  ? "CTYPE_GREATER"
                           : a->_bPrimitive   ? "CTYPE_PRIMITIVE"
                           : a->IsSatellite() ? "CTYPE_SATELLITE"
                           : a->IsDominion()  ? "CTYPE_DOMINION"
                                              : "CTYPE_NORMAL";
        font->Print(Text(kind), 56, y0 + 50, pBackBuffer, 0);
        if (a != _pPlayer) {
            const float value = _pPlayer->GetRelation(a->GetNumber()).GetValue();
            // A negative number brings its own sign, so only the plus is added by hand: 3.7
            // becomes +3 and -3.7 becomes -3.
            const std::string line =
                Formatted(Text("DW_OURREL"), {value > 0 ? "+" : "", static_cast<int>(value)});
            font->Print(line.c_str(), 56, y0 + 65, pBackBuffer, CVideo::TrueToHigh(116, 101, 94));
        }
    }
    struct Placed {
        CQZFrame* frame;
        CNewListBox* list;
        int y;
    };
    // The tops are 100 apart and the frames 96 high, which leaves a gap of 4 between them.
    const Placed placed[] = {{_pWarsFrame, _pWars, 80},
                             {_pAlliancesFrame, _pAlliances, 180},
                             {_pOtherFrame, _pOther, 280}};
    for (const Placed& p : placed) {
        p.frame->MoveTo(16, y0 + p.y);
        p.frame->Draw(0);
        p.list->MoveTo(28, y0 + p.y + 14);
        p.list->Draw(0);
    }
    if (_pActions != nullptr) {
        _pActions->MoveTo(20, y0 + 384);
        _pActions->Draw(0);
    } else {
        _pRelationsFrame->MoveTo(16, y0 + 380);
        _pRelationsFrame->Draw(0);
        _pRelations->MoveTo(28, y0 + 400);
        _pRelations->Draw(0);
        _pVassalButton->Enable();
        if (!_pPlayer->CanLiberateVassals())
            _pVassalButton->Disable();
        // Centres the button: in a window 240 wide, a button of 100 starts 70 from the left edge.
        _pVassalButton->MoveTo(x0 + (GetWidth() - _pVassalButton->GetWidth()) / 2, y0 + 570);
        _pVassalButton->Draw(0);
    }
    if (_nMode == DIPMODE_CONFIRM) {
        _pPopup->Draw(0);
        // Both buttons hang on the popup's corner, so they follow wherever ChangeMode places it.
        _pOK->MoveTo(_pPopup->_nX + 196, _pPopup->_nY + 211);
        _pCancel->MoveTo(_pPopup->_nX + 25, _pPopup->_nY + 211);
        _pOK->Draw(0);
        _pCancel->Draw(0);
    } else {
        // In normal mode the buttons are parked off the screen instead of keeping their place over
        // the map.
        _pOK->MoveTo(-100, -100);
        _pCancel->MoveTo(-100, -100);
    }
    return 0;
}

char* CDiplomacyWindow::GetInstantRollover(int x, int y)
{
    // The text lives in one static buffer, so the pointer is good until the next call and must not
    // be freed.
    static char buffer[kRollover];
    buffer[0] = '\0';
    CQZCountry* a = CGameMap::_pActiveCountry != nullptr ? CGameMap::_pActiveCountry : _pPlayer;
    const auto give = [&](const char* text) -> char* {
        // A list with no tip at this point answers null, which is passed on as it is; longer texts
        // are cut to fit the buffer.
        if (text == nullptr)
            return nullptr;
        std::snprintf(buffer, sizeof buffer, "%s", text);
        return buffer;
    };
    if (_pShield->Within(x, y))
        return give(a->GetName());
    if (_pActions != nullptr && _pActions->Within(x, y) && InCoolDown())
        return give(Text("DIPROL_NO_INSTANT"));
    for (CAllianceMenu* list : {_pWars, _pOther, _pAlliances})
        if (Inside(list, x, y))
            return give(list->GetInstantRollover(x, y));
    // This strip covers the line with the country's type, printed at 50 below the window's top. An
    // ordinary country matches no test and gets no tip.
    if (x >= 57 && x <= _nX + 143 && y >= _nY + 50 && y <= _nY + 60) {
        if (a->IsGreatPower())
            return give(Text("ROL_GREATER_POWER"));
        if (a->_bPrimitive)
            return give(Text("ROL_PRIMITIVE"));
        if (a->IsSatellite())
            return give(Text("ROL_SATELLITE"));
        if (a->IsDominion())
            return give(Text("ROL_DOMINION"));
    }
    return nullptr;
}
