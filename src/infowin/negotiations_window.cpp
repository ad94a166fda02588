/*
 * Lets the player put together a deal of provinces, technologies, claims and money with the
 * diplomacy target, and send it. Candidates of one kind and side stand in one list, chosen items
 * in another; a click on a row only records a request in the window, which ApplyMove then carries
 * out. BuildSelection refills the candidates from the game state, leaving out what the deal holds,
 * and needs EnableButtons to have run first. DealSlots packs the deal into arrays of five for both
 * the chance and the offer.
 */
#include "infowin/negotiations_window.h"

#include "engine/identity.h"
#include "engine/text_format.h"
#include "infowin/proposal_window_aids.h"
#include "mapscreen/player.h"
#include "platform/win32/stricmp.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "world/province.h"
#include "world/technology.h"

#include <cmath>

using namespace proposal;

namespace {

// Holds the text returned by GetDelayedRollover, so a returned pointer shows the newest text only
// and is overwritten by the next call.
char gRollover[1024];

const CTechnologyApp* Invention(const CQZID& id)
{
    // The cast gives null both for an id without an object and for an object that is no technology
    // object, so callers need just one null test.
    const auto* object = dynamic_cast<const CTechnologyObject*>(CIdentity::GetObjectFromID(id));
    return object != nullptr ? object->GetAppObject() : nullptr;
}

// A claim can be traded only while the province has no owner and no project is running in it; an
// owner number of 0 means unowned here.
bool IsClaimOf(const CProvince& province, CQZCountryID country)
{
    return province.GetOwner() == 0 && province.GetClaimant() == country &&
           province._pProject == nullptr;
}

} // namespace

// --- rows ---

CNegEntry::CNegEntry(CNegotiationsWindow* window, const char* name, int value, ZOVNegEntryType kind,
                     bool received)
    : _nValue(value), _nKind(kind), _bReceived(received), _pWindow(window)
{
    // A null name becomes an empty one, and a name longer than 255 characters is cut to fit with
    // its terminator.
    std::snprintf(_szName, sizeof _szName, "%s", name != nullptr ? name : "");
}

// Turns a left release inside the row into a request to the window. The row must not change the
// lists itself, because the list is still walking its rows when this runs; it leaves _nMove and
// _pMoving for ApplyMove.
CQZReturnType CNegEntry::Update(CQZEvent* event)
{
    if (!IsLeftRelease(event) || _pWindow == nullptr)
        return kNotHandled;
    const CPoint at = PointOf(event);
    if (!Within(at.x, at.y))
        return kNotHandled;
    if (!_bInDeal) {
        // The limit counts rows of the same kind and the same side. Five provinces given by the
        // player block a sixth, while a province to be received can still be added.
        int same = 0;
        for (CNewListBoxEntry* entry : *_pWindow->_pDeal) {
            const auto* row = static_cast<CNegEntry*>(entry);
            same += row->_bReceived == _bReceived && row->_nKind == _nKind ? 1 : 0;
        }
        if (same >= CNegotiationsWindow::kPerKind)
            return kNotHandled;
        _pWindow->_nMove = CNegotiationsWindow::kIntoDeal;
    } else {
        // The candidate list shows one kind at a time. A deal row of that kind can return to it; a
        // row of another kind has no place there and is dropped, to be made anew by BuildSelection
        // when its kind is shown again.
        _pWindow->_nMove = _nKind == _pWindow->_nShownKind ? CNegotiationsWindow::kBack
                                                           : CNegotiationsWindow::kDrop;
    }
    _pWindow->_pMoving = this;
    return _pWindow->_nMove == CNegotiationsWindow::kDrop ? kRemoveMe : kHandled;
}

// Rows in the deal are worded as received or given, because both sides share that list; candidates
// show the bare name, as their side is the one the window is set to.
int CNegEntry::Draw(CQZDrawType)
{
    CFont* font = Font(kRegular);
    const unsigned short colour = _bHighlighted ? White() : 0;
    char line[512];
    if (_bInDeal)
        FormatText(line, Text(_bReceived ? "NEG_REC" : "NEG_GIV"), {_szName});
    else
        FormatText(line, "%s", {_szName});
    font->Print(line, _nX, _nY, CVideo::pBackBuffer, colour);
    return 0;
}

// --- the window ---

CNegotiationsWindow::CNegotiationsWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // The shields start without a picture; InitState gives them one for the two countries.
    _pOurShield = new CSprite();
    _pTheirShield = new CSprite();
    _pCash = new CSprite("gfx\\interface\\cash_btn.bmp");
    _pDeal = new CNewListBox(184, 128, LISTBOX_STANDARD, 0);
    _pCandidates = new CNewListBox(184, 150, LISTBOX_STANDARD, 0);
    _pGiveRight = new CQZBtn("gfx\\interface\\button area\\btn_give_right.bmp", 0, 0);
    _pGiveLeft = new CQZBtn("gfx\\interface\\button area\\btn_give_left.bmp", 0, 0);
    _pGiving = new CSprite("gfx\\interface\\bground_neg_a.bmp");
    _pWanting = new CSprite("gfx\\interface\\bground_neg_b.bmp");
    _pCandidatesFrame = new CQZFrame(214, 200, Text("NEG_ELI"));
    _pDealFrame = new CQZFrame(214, 209, Text("NEG_DEA"));
    // The captions stand in the order of ZOVNegEntryType, so a kind can index _pKinds directly: 0
    // for provinces, 1 for technologies, 2 for claims.
    const char* kinds[3] = {"NEG_PROV", "NEG_TECH", "NEG_COLO"};
    for (int i = 0; i < 3; ++i)
        _pKinds[i] = new CQZGenericButton(Text(kinds[i]), Font(kBold), 64);
    _pSend = new CQZGenericButton(Text("BTNSEND"), Font(kBold), 0);
}

CNegotiationsWindow::~CNegotiationsWindow()
{
    delete _pOurShield;
    delete _pTheirShield;
    delete _pCash;
    delete _pDeal;
    delete _pCandidates;
    delete _pGiveRight;
    delete _pGiveLeft;
    delete _pGiving;
    delete _pWanting;
    delete _pCandidatesFrame;
    delete _pDealFrame;
    for (CQZGenericButton* button : _pKinds)
        delete button;
    delete _pSend;
}

// Follows _bGiving: the player while giving, otherwise the diplomacy target. The result is null
// when the target is the giver and there is none, so callers test it.
CQZCountry* CNegotiationsWindow::Giver() const
{
    return _bGiving ? static_cast<CQZCountry*>(_pPlayer) : _pPlayer->GetDiplomacyTarget();
}

CQZCountry* CNegotiationsWindow::Receiver() const
{
    return _bGiving ? _pPlayer->GetDiplomacyTarget() : static_cast<CQZCountry*>(_pPlayer);
}

// Starts an empty deal each time the window is entered. Side and kind are set before EnableButtons
// and BuildSelection, which both read them, and the chance stays 0 until the first change of the
// deal.
void CNegotiationsWindow::InitState()
{
    _bGiving = true;
    _nShownKind = NEG_PROVINCE;
    Empty(_pDeal);
    Empty(_pCandidates);
    _pMoving = nullptr;
    _nMove = kNoMove;
    _nMoney = 0;
    _nChance = 0;
    if (CQZCountry* target = _pPlayer->GetDiplomacyTarget())
        SetShield(_pTheirShield, target->GetNumber());
    SetShield(_pOurShield, _pPlayer->GetNumber());
    EnableButtons();
    BuildSelection();
    _pDeal->ResetPos();
    _pCandidates->ResetPos();
    _pGiveRight->Enable();
    _pGiveLeft->Enable();
    _pPlayer->SetHeader(Text("NEGOTIATIONS"));
}

// Keeps a list sorted by kind and then by name without regard to case, by inserting before the
// first row that sorts later. With province Alpha, technology Gamma and claim Delta in the list,
// technology Beta lands before Gamma. A row with an equal name goes after the one already there.
void CNegotiationsWindow::SortInsert(CNegEntry* entry, CNewListBox* list)
{
    for (auto it = list->Head(); it; ++it) {
        const auto* row = static_cast<CNegEntry*>(*it);
        if (row->_nKind > entry->_nKind ||
            (row->_nKind == entry->_nKind && stricmp(row->_szName, entry->_szName) > 0)) {
            list->InsertBefore(entry, it);
            // A row put in before another is handed the list's destination image here; the path
            // through AddEntry at the end makes no such call.
            entry->SetDestinationImage(list->GetDestinationImage());
            return;
        }
    }
    list->AddEntry(entry);
}

// Rebuilds the candidates from scratch for the shown kind and the current side. Without a
// diplomacy target the list is left empty. Call it after each change of _nShownKind or _bGiving,
// with EnableButtons before it.
void CNegotiationsWindow::BuildSelection()
{
    Empty(_pCandidates);
    CQZCountry* giver = Giver();
    const CQZCountry* receiver = Receiver();
    if (giver == nullptr || receiver == nullptr)
        return;
    // The flag is seen from the player: what the player doesn't give, he receives.
    const bool side = !_bGiving;
    auto inDeal = [&](ZOVNegEntryType kind, int value) {
        for (CNewListBoxEntry* entry : *_pDeal) {
            const auto* row = static_cast<CNegEntry*>(entry);
            // Kind and value are compared together, because provinces and claims both use the
            // province number: a claim on 12 must not hide province 12.
            if (row->_nKind == kind && row->_nValue == value)
                return true;
        }
        return false;
    };
    auto add = [&](const char* name, int value) {
        if (inDeal(_nShownKind, value))
            return;
        auto* row = new CNegEntry(this, name, value, _nShownKind, side);
        // _pList names the list the row stands in and _pOther the opposite one; ApplyMove swaps
        // them when the row moves.
        row->_pList = _pCandidates;
        row->_pOther = _pDeal;
        SortInsert(row, _pCandidates);
    };
    switch (_nShownKind) {
    case NEG_PROVINCE:
        // A giver marked _bPrimitive has no provinces to offer, on either side of the deal.
        if (giver->_bPrimitive)
            break;
        for (int number : giver->_OwnedProvinces) {
            const CProvince* province = CProvince::GetProvince(number);
            // The capital is never offered, nor is a province that the giver owns but another
            // country controls.
            if (province == nullptr || number == giver->_nCapital ||
                province->GetController() != giver->GetNumber())
                continue;
            add(province->GetName(), number);
        }
        break;
    case NEG_TECHNOLOGY:
        // Uses the button's state as the rule for whether technologies can be traded now, which is
        // why EnableButtons has to run first.
        if (_pKinds[NEG_TECHNOLOGY]->_bDisabled)
            break;
        for (const CQZID& id : giver->_TechApps) {
            const CTechnologyApp* app = Invention(id);
            // Just the number of the id is kept as the row's value, and it is what DealSlots later
            // hands on for a technology.
            if (app != nullptr && receiver->CanTradeForTech(app))
                add(app->GetName(), static_cast<int>(id.number));
        }
        break;
    case NEG_CLAIM:
        // Claims aren't kept in a list of the country, so the provinces are searched by number, up
        // to kProvinceCount - 2, and numbers without a province are skipped.
        for (int number = 0; number < kProvinceCount - 1; ++number) {
            const CProvince* province = CProvince::GetProvince(number);
            if (province == nullptr || !IsClaimOf(*province, giver->GetNumber()))
                continue;
            char name[512];
            FormatText(name, Text("PROVCLAIM"), {province->GetName()});
            add(name, number);
        }
        break;
    }
    _pCandidates->ResetPos();
}

// Enables the three kind buttons and then greys out those for which the giver has nothing. Without
// a diplomacy target it stops early and all three stay enabled. Update calls it for each event, so
// the buttons follow changes in the game.
void CNegotiationsWindow::EnableButtons()
{
    for (CQZGenericButton* button : _pKinds)
        button->Enable();
    const CQZCountry* giver = Giver();
    const CQZCountry* receiver = Receiver();
    if (giver == nullptr || receiver == nullptr)
        return;
    bool provinces = false;
    // One controlled province besides the capital is enough; a country holding just its capital
    // gets the button greyed.
    for (int number : giver->_ControlledProvinces)
        provinces = provinces || number != giver->_nCapital;
    if (!provinces)
        _pKinds[NEG_PROVINCE]->Disable();
    bool techs = false;
    // Asking for technologies needs research points of 0 or more, while giving them doesn't depend
    // on the points. GetDelayedRollover explains this case over the greyed button.
    if (_bGiving || _pPlayer->_vResearchPoints >= 0)
        for (const CQZID& id : giver->_TechApps)
            techs = techs || (Invention(id) != nullptr && !receiver->_TechApps.Contains(id));
    if (!techs)
        _pKinds[NEG_TECHNOLOGY]->Disable();
    bool claims = false;
    for (int number = 0; number < kProvinceCount - 1 && !claims; ++number)
        if (const CProvince* province = CProvince::GetProvince(number))
            claims = province->GetOwner() == 0 && province->GetClaimant() == giver->GetNumber();
    if (!claims)
        _pKinds[NEG_CLAIM]->Disable();
}

// Collects the values in list order and leaves the rest at -1. With provinces 12 and 40 given, the
// result for given provinces is 12, 40, -1, -1, -1.
CNegotiationsWindow::Slots CNegotiationsWindow::DealSlots(ZOVNegEntryType kind, bool received) const
{
    Slots slots;
    slots.fill(-1);
    size_t at = 0;
    for (CNewListBoxEntry* entry : *_pDeal) {
        const auto* row = static_cast<CNegEntry*>(entry);
        // The bound on the index keeps a sixth matching row from being written past the array,
        // even though the rows themselves stop at five.
        if (row->_nKind == kind && row->_bReceived == received && at < slots.size())
            slots[at++] = row->_nValue;
    }
    return slots;
}

// Rates the deal without changing it, and gives 0 when there is no target. The six arrays go in
// pairs, given before received: provinces, then claims, then technologies.
int CNegotiationsWindow::ComputeChance() const
{
    CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    if (target == nullptr)
        return 0;
    const Slots a = DealSlots(NEG_PROVINCE, false), b = DealSlots(NEG_PROVINCE, true);
    const Slots c = DealSlots(NEG_CLAIM, false), d = DealSlots(NEG_CLAIM, true);
    const Slots e = DealSlots(NEG_TECHNOLOGY, false), f = DealSlots(NEG_TECHNOLOGY, true);
    // The money goes in twice with opposite signs, once for each side: 500 paid by the player is
    // passed as 500 and -500.
    return _pPlayer->CalcDiploDealSweetness(target, static_cast<float>(_nMoney),
                                            static_cast<float>(-_nMoney), a.data(), b.data(),
                                            c.data(), d.data(), e.data(), f.data());
}

// Without modifiers the step is 100, with shift 1000, with control 10000 and with both 100000.
int CNegotiationsWindow::MoneyStep(bool shift, bool control)
{
    return control ? (shift ? 100000 : 10000) : (shift ? 1000 : 100);
}

// Moves money towards the target; a positive _nMoney is paid by the player. The treasury must
// cover the new total and not just the step: from 900 with a step of 100 the player needs 1000. A
// refused step leaves the amount as it was, without a partial step.
bool CNegotiationsWindow::GiveRight(int step)
{
    if (_pPlayer->_vCash < static_cast<float>(_nMoney + step))
        return false;
    _nMoney += step;
    return true;
}

// Moves money towards the player; a negative amount is paid by the target. From 50 with a step of
// 100 the amount would become -50, so the target needs 50. As long as the result is 0 or more, the
// step just lowers what the player pays and needs no check.
bool CNegotiationsWindow::GiveLeft(int step)
{
    const int next = _nMoney - step;
    // Whenever the target would pay, its treasury must cover the whole amount.
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    if (next < 0 && (target == nullptr || target->_vCash < static_cast<float>(-next)))
        return false;
    _nMoney = next;
    return true;
}

bool CNegotiationsWindow::ApplyMove()
{
    CNegEntry* row = _pMoving;
    const Move move = _nMove;
    // The request is cleared before it is carried out, so a second call in the same event finds
    // nothing to do.
    _pMoving = nullptr;
    _nMove = kNoMove;
    if (row == nullptr || move == kNoMove)
        return false;
    // Neither list may keep the row as its selection, since it is about to leave its list and may
    // be deleted.
    for (CNewListBox* list : {_pDeal, _pCandidates})
        if (list->_pSelected == row)
            list->_pSelected = nullptr;
    if (move == kDrop) {
        // The row is taken out of the list before it is deleted, so the list never holds a
        // dangling pointer.
        _pDeal->Remove(row);
        _pDeal->ResetPos();
        delete row;
        return true;
    }
    CNewListBox* from = move == kIntoDeal ? _pCandidates : _pDeal;
    CNewListBox* to = move == kIntoDeal ? _pDeal : _pCandidates;
    from->Remove(row);
    // Both directions go through SortInsert, so the deal and the candidates stay sorted after a
    // move.
    SortInsert(row, to);
    row->_pList = to;
    row->_pOther = from;
    row->_bInDeal = move == kIntoDeal;
    from->ResetPos();
    to->ResetPos();
    return true;
}

// Offers the event to one part after another and goes on only while nobody has handled it: base
// window, side picture, kind buttons, deal, candidates, money buttons, send button.
CQZReturnType CNegotiationsWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = CInformationWindow::Update(event);
    EnableButtons();
    CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    if (answer == kNotHandled && IsLeftRelease(event)) {
        const CPoint at = PointOf(event);
        CSprite* background = _bGiving ? _pGiving : _pWanting;
        // A click on the background picture that no part of the base window took swaps giver and
        // receiver. The deal stays, so the chance needs no new calculation.
        if (background->Within(at.x, at.y)) {
            _bGiving = !_bGiving;
            EnableButtons();
            BuildSelection();
            return kHandled;
        }
    }
    for (int kind = 0; kind < 3 && answer == kNotHandled; ++kind) {
        bool fired = false;
        answer = Press(_pKinds[kind], event, fired);
        if (fired) {
            _nShownKind = static_cast<ZOVNegEntryType>(kind);
            EnableButtons();
            BuildSelection();
        }
    }
    bool changed = false;
    if (answer == kNotHandled) {
        answer = _pDeal->Update(event);
        // Applied directly after each list's own update, so a request from the deal list is
        // settled before the candidates see the event.
        changed = ApplyMove() || changed;
        if (answer == kNotHandled) {
            answer = _pCandidates->Update(event);
            changed = ApplyMove() || changed;
        }
    }
    if (answer == kNotHandled) {
        const int step = MoneyStep(CInput::_isShift, CInput::_isControl);
        answer = _pGiveRight->Update(event);
        // The amount changes when the button reports _bRepeat, whatever its Update answered, so
        // the flag is read on each pass.
        if (_pGiveRight->_bRepeat && !_pGiveRight->_bDisabled)
            changed = GiveRight(step) || changed;
        if (answer == kNotHandled) {
            answer = _pGiveLeft->Update(event);
            if (_pGiveLeft->_bRepeat && !_pGiveLeft->_bDisabled)
                changed = GiveLeft(step) || changed;
        }
    }
    bool sent = false;
    if (answer == kNotHandled)
        answer = Press(_pSend, event, sent);
    // The arrays are built after all moves and money steps, so an offer holds the state the player
    // has just produced.
    if ((changed || sent) && target != nullptr) {
        Slots a = DealSlots(NEG_PROVINCE, false), b = DealSlots(NEG_PROVINCE, true);
        Slots c = DealSlots(NEG_CLAIM, false), d = DealSlots(NEG_CLAIM, true);
        Slots e = DealSlots(NEG_TECHNOLOGY, false), f = DealSlots(NEG_TECHNOLOGY, true);
        if (sent) {
            _pPlayer->OfferDeal(target, static_cast<float>(_nMoney), static_cast<float>(-_nMoney),
                                a.data(), b.data(), c.data(), d.data(), e.data(), f.data());
            _pPlayer->ResetPrevious();
            return kHandled;
        }
        _nChance = ComputeChance();
    }
    // kRemoveMe is a row's message about itself. It is turned into kNotHandled so that this
    // window's caller doesn't take it as a request to remove the window.
    return answer == kRemoveMe ? kNotHandled : answer;
}

// Places each part before drawing it, and these positions are what Update and GetDelayedRollover
// test clicks and the mouse against.
int CNegotiationsWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX;
    const int y0 = _nY;
    const int w = GetWidth();
    CImage* screen = CVideo::pBackBuffer;
    CSprite* background = _bGiving ? _pGiving : _pWanting;
    background->MoveTo(x0, y0 + 12);
    background->Draw(type);
    _pOurShield->MoveTo(x0 + 46, y0 + 34);
    _pOurShield->Draw(type);
    _pTheirShield->MoveTo(x0 + 162, y0 + 34);
    _pTheirShield->Draw(type);
    CFont* regular = Font(kRegular);
    regular->PrintCenter(Text("NEG_MAKE"), x0 + 56, y0 + 76, screen, 0);
    regular->PrintCenter(Text("NEG_PLACE"), x0 + 172, y0 + 76, screen, 0);
    _pCandidatesFrame->MoveTo(x0 + 16, y0 + 112);
    _pCandidatesFrame->Draw(type);
    const int kindX[3] = {24, 92, 158};
    for (int i = 0; i < 3; ++i) {
        _pKinds[i]->MoveTo(x0 + kindX[i], y0 + 128);
        _pKinds[i]->Draw(type);
    }
    _pCandidates->MoveTo(x0 + 32, y0 + 147);
    _pCandidates->Draw(type);
    _pDealFrame->MoveTo(x0 + 16, y0 + 315);
    _pDealFrame->Draw(type);
    _pDeal->MoveTo(x0 + 32, y0 + 329);
    _pDeal->Draw(type);
    // The same two shield sprites are drawn a second time beside the money buttons, so they end up
    // at these positions after each frame.
    _pTheirShield->MoveTo(x0 + 187, y0 + 469);
    _pTheirShield->Draw(type);
    _pOurShield->MoveTo(x0 + 35, y0 + 469);
    _pOurShield->Draw(type);
    char line[256];
    FormatText(line, "%d", {std::abs(_nMoney)});
    CFont* big = Font(kBig);
    // The amount is shown without a sign; its place tells who pays. A positive amount stands on
    // the right by the target's shield, while zero or a negative one stands on the left by the
    // player's.
    big->PrintDrop(line, _nMoney > 0 ? x0 + 182 : x0 + 29, y0 + 503, screen, White());
    _pGiveRight->MoveTo(x0 + 151, y0 + 478);
    _pGiveRight->Draw(type);
    _pGiveLeft->MoveTo(x0 + 74, y0 + 478);
    _pGiveLeft->Draw(type);
    _pCash->MoveTo(w / 2 - 11, y0 + 477);
    _pCash->Draw(type);
    _pSend->MoveTo(x0 + (w - _pSend->GetWidth()) / 2, y0 + 516);
    _pSend->Draw(type);
    FormatText(line, "%s: %d", {Text("T_CHANCE"), _nChance});
    // Blends from red to green: a chance of 0 gives 250 and 0, 40 gives 150 and 100, and 100 gives
    // 0 and 250.
    const int red = static_cast<int>(250 - 2.5 * _nChance);
    const int green = static_cast<int>(2.5 * _nChance);
    big->PrintDropCenter(line, x0 + w / 2, y0 + 544, screen, CVideo::TrueToHigh(red, green, 0));
    return 0;
}

// Finds the part under the mouse and fills the shared buffer with its text. Where there is nothing
// to say it returns an empty string and not null.
char* CNegotiationsWindow::GetDelayedRollover(int x, int y)
{
    gRollover[0] = '\0';
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    if (target == nullptr)
        return gRollover;
    const char* key = nullptr;
    bool money = false;
    if (_pGiveRight->Within(x, y)) {
        key = "NEGROL_OFFER_MONEY";
        money = true;
    } else if (_pGiveLeft->Within(x, y)) {
        key = "NEGROL_WANT_MONEY";
        money = true;
    } else if (_pCandidates->Within(x, y)) {
        // Both tables follow the order of ZOVNegEntryType, as _nShownKind indexes them.
        static const char* const kGive[3] = {"NEGROL_OFFER_PROVINCES", "NEGROL_OFFER_TECH",
                                             "NEGROL_OFFER_CLAIMS"};
        static const char* const kWant[3] = {"NEGROL_WANT_PROVINCES", "NEGROL_WANT_TECH",
                                             "NEGROL_WANT_CLAIMS"};
        key = (_bGiving ? kGive : kWant)[_nShownKind];
    } else if (_pDeal->Within(x, y)) {
        key = "NEGROL_CURRENT";
    } else if (_pKinds[NEG_TECHNOLOGY]->Within(x, y) && !_bGiving &&
               _pPlayer->_vResearchPoints < 0) {
        key = "NEGROL_NEGRP";
    } else if (x < 220 && y >= 624 && y <= 649) {
        // The chance is plain printed text without a sprite to test, so a fixed band of
        // coordinates stands in for it.
        key = "NEGROL_CHANCE";
    }
    if (key == nullptr)
        return gRollover;
    // The money texts are filled with a number, the others with the target's name, so the argument
    // has to match the kind of text.
    if (money)
        FormatText(gRollover, Text(key), {0});
    else
        FormatText(gRollover, Text(key), {target->GetName()});
    return gRollover;
}
