/*
 * Lets the player settle a war with one enemy by offering or demanding terms, proposing a white
 * peace, or annexing. InitState finds the war and its two sides and makes an empty offer, which
 * the other steps build on. Update rescores that offer and hands the event to the handler of the
 * current mode, which edits the offer and sends it through SendOffer. A clicked province row is
 * only noted in _pMoving; ApplyMove then shifts it between the lists, and UpdateCompose brings the
 * offer into line. Draw and the rollovers read the same mode, flags and offer.
 */
#include "infowin/peace_window.h"

#include "country/country_db.h"
#include "engine/dynamic_object.h"
#include "engine/text_format.h"
#include "infowin/proposal_window_aids.h"
#include "mapscreen/player.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "platform/win32/stricmp.h"
#include "ui/frame.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>

using namespace proposal;

namespace {

constexpr TARQDiplomacyAction kAnnexNation{14};
// Index i means the same term in these three tables, in _pTerms and in _bTicked, and UpdateCompose
// copies each tick to its offer flag by fixed number. A change of order has to be made in all of
// them together.
constexpr const char* kTermLabels[CPeaceWindow::kTerms] = {"PO_HUMILIATE", "PO_FORCED_DISARMAMENT",
                                                           "PO_MILITARY_ACCESS", "PO_SATELLITE",
                                                           "PO_WAR_INDEMNITIES"};
constexpr const char* kTermRollovers[CPeaceWindow::kTerms] = {"PO_HUMIL", "PO_DISAR", "PO_ACCES",
                                                              "PO_MAKSA", "PO_INDEM"};
// These numbers only fill the rollover texts, index 3 showing 70 for instance; the score that Draw
// prints comes from the offer itself.
constexpr int kTermValues[CPeaceWindow::kTerms] = {50, 50, 20, 70, 25};
// GetInstantRollover hands out this one buffer, so a returned text lasts only until the next call
// that writes a rollover.
char gRollover[2048];

bool Contains(const CQZPeaceOffer& offer, int province)
{
    // Slots past _nProvinceCount can still hold numbers of removed provinces, so the search must
    // stop at the count.
    for (int i = 0; i < offer._nProvinceCount; ++i)
        if (offer._nProvinces[i] == province)
            return true;
    return false;
}

// The cast is unchecked, so the list must hold nothing but CQZSpoil rows. The eligible and
// selected lists meet this because SortInsert fills them; the annexation text list does not.
bool Listed(const CNewListBox& list, int province)
{
    for (CNewListBoxEntry* entry : list)
        if (static_cast<CQZSpoil*>(entry)->_nProvince == province)
            return true;
    return false;
}

} // namespace

// --- rows ---

CQZSpoil::CQZSpoil(CPeaceWindow* window, const char* province, const char* owner, int value,
                   int number, CNewListBox* list, CNewListBox* other)
    : _nValue(value), _nProvince(number), _pList(list), _pOther(other), _pWindow(window)
{
    // The row keeps its own copies, cut to 255 characters and the terminator, and turns a null
    // name into an empty text.
    std::snprintf(_szProvince, sizeof _szProvince, "%s", province != nullptr ? province : "");
    std::snprintf(_szOwner, sizeof _szOwner, "%s", owner != nullptr ? owner : "");
}

CQZReturnType CQZSpoil::Update(CQZEvent* event)
{
    if (!IsLeftRelease(event) || _pWindow == nullptr)
        return kNotHandled;
    const CPoint at = PointOf(event);
    if (!Within(at.x, at.y))
        return kNotHandled;
    // Only a left release inside the row gets here. The row stays where it is for now, because
    // taking it out would change the list while that list is still handling the event.
    _pWindow->_pMoving = this;
    return kHandled;
}

int CQZSpoil::Draw(CQZDrawType)
{
    CFont* font = Font(kRegular);
    const unsigned short colour = _bHighlighted ? White() : 0;
    char value[64];
    FormatText(value, "%d\\%%", {_nValue});
    font->Print(_szProvince, _nX, _nY, CVideo::pBackBuffer, colour);
    font->Print(value, _nX + 90, _nY, CVideo::pBackBuffer, colour);
    font->Print(_szOwner, _nX + 120, _nY, CVideo::pBackBuffer, colour);
    return 0;
}

// --- the window ---

CPeaceWindow::CPeaceWindow(CQZPlayer* player)
    : CInformationWindow(player), _pNewOwners(new CQZCountryID[kOwnerSlots]())
{
    _pOurShield = new CQZBtn();
    _pTheirShield = new CQZBtn();
    _pSend = new CQZGenericButton(Text("BTNSEND"), Font(kBold), 0);
    _pAnnex = new CQZGenericButton(Text("PCANNEX"), Font(kBold), 176);
    _pProceed = new CQZGenericButton(Text("PCPROCEED"), Font(kBold), 176);
    for (CQZBtn*& box : _pTerms) {
        box = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
        box->_bRectangleHit = true;
    }
    _pOffer = new CQZBtn("gfx\\interface\\btn_offer.bmp", 0, 0);
    _pWhitePeace = new CQZBtn("gfx\\interface\\btn_notribute.bmp", 0, 0);
    _pDemand = new CQZBtn("gfx\\interface\\btn_demand.bmp", 0, 0);
    _pScoreBar = new CSprite("gfx\\interface\\heavens.bmp");
    _pMarker = new CSprite("gfx\\interface\\peace_meter.bmp");
    // These lists are empty stand-bys that keep the pointers valid. RefreshListBoxes replaces this
    // pair whenever the terms start afresh, and InitState replaces _pAnnexText.
    _pEligible = new CNewListBox(200, 68, LISTBOX_STANDARD, 0);
    _pSelected = new CNewListBox(200, 68, LISTBOX_STANDARD, 0);
    _pEligibleFrame = new CQZFrame(212, 84, Text("ELIGIBLE"));
    _pSelectedFrame = new CQZFrame(212, 84, Text("SELECTED"));
    _pAnnexText = new CNewListBox(204, 500, LISTBOX_STANDARD, 0);
}

// The two side pointers are left alone because they are borrowed from the war. The offer and the
// table of new owners are freed by their unique_ptr members.
CPeaceWindow::~CPeaceWindow()
{
    delete _pOurShield;
    delete _pTheirShield;
    delete _pSend;
    delete _pAnnex;
    delete _pProceed;
    for (CQZBtn* box : _pTerms)
        delete box;
    delete _pOffer;
    delete _pWhitePeace;
    delete _pDemand;
    delete _pScoreBar;
    delete _pMarker;
    delete _pEligible;
    delete _pSelected;
    delete _pEligibleFrame;
    delete _pSelectedFrame;
    delete _pAnnexText;
}

// The war is looked up by identity on each call, and the cast gives null when no war is found.
// Test the result each time instead of keeping the pointer across updates.
CQZWar* CPeaceWindow::GetWar() const
{
    return dynamic_cast<CQZWar*>(CQZDynamicObject::GetObjectFromID(_War));
}

// The compose header depends on _bDemanding, so the direction has to be set before this call. The
// other two modes leave the header as it is.
void CPeaceWindow::ChangeMode(QZPeaceOfferMode mode)
{
    _nMode = mode;
    if (mode == PEACE_COMPOSE) {
        _pPlayer->SetHeader(Text(_bDemanding ? "PODEMAND" : "POOFFER"));
        SetBitmap("gfx\\interface\\iw_peace2.bmp");
    } else {
        SetBitmap("gfx\\interface\\iw_peace.bmp");
    }
}

// Callers pass a country's number for a side that deals separately and 0 for one that deals as an
// alliance. When the war is gone the last score stays.
void CPeaceWindow::ShowWarScore(CQZCountryID first, CQZCountryID second)
{
    if (CQZWar* war = GetWar())
        _nWarScore = war->GetWarScore(_pPlayer->GetNumber(), first, second, false);
}

void CPeaceWindow::InitState()
{
    _pMoving = nullptr;
    CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    _nEnemy = target != nullptr ? target->GetNumber() : 0;
    _War = target != nullptr ? _pPlayer->_pDiplomacy->GetWarID(_nEnemy) : DynamicID(NOID);
    CQZWar* war = GetWar();
    // With no war there is nothing to settle, so the side pointers are cleared, lest they still
    // point into an earlier war, and the player returns to the previous state.
    if (war == nullptr) {
        _pOurSide = _pTheirSide = nullptr;
        _pPlayer->ResetPrevious();
        return;
    }
    // The attackers are taken as our side at first and swapped if the player is among the
    // defenders. Both pointers are borrowed from the war, so they may be used only while GetWar
    // still finds it.
    _pOurSide = war->_pAttackers;
    _pTheirSide = war->_pDefenders;
    if (_pTheirSide != nullptr && _pTheirSide->IsParticipant(_pPlayer->GetNumber()))
        std::swap(_pOurSide, _pTheirSide);
    // The window's own offer takes no identity: the host gives the sent one its own, and an
    // identity drawn here would move this machine's counter alone.
    _pPeaceOffer = std::make_unique<CQZPeaceOffer>();
    _pPeaceOffer->_War = _War;
    // A country that does not lead its side starts out dealing for itself alone. If the player
    // fights beside a leading ally, _bOurSeparate is true here, and the shield click in
    // UpdateCompose cannot change it. The enemy's flag follows the same rule.
    _bOurSeparate = _pOurSide == nullptr || _pOurSide->GetLeader() != _pPlayer->GetNumber();
    _bTheirSeparate = _pTheirSide == nullptr || _pTheirSide->GetLeader() != _nEnemy;
    // This reads both separate flags for the war score, so it has to come after them.
    RefreshSides();
    ChangeMode(_pPlayer->CanWeAnnexFromWar(_nEnemy) ? PEACE_ANNEX : PEACE_CHOOSE);
    _pPlayer->SetHeader(Text("DIPPEACE"));
    delete _pAnnexText;
    _pAnnexText = new CNewListBox(204, 500, LISTBOX_STANDARD, 0);
    _pAnnexText->SetFont(Font(kRegular));
    char text[1024];
    FormatText(text, Text("PCAMSG"), {target->GetName()});
    _pAnnexText->AddText(text, 0);
}

// Starts the terms afresh. The offer is cleared before the lists are rebuilt, so that an empty
// selected list goes with an empty province array. Which provinces are eligible depends on
// _bDemanding, so UpdateChoose sets that first.
void CPeaceWindow::RefreshSides()
{
    if (GetWar() == nullptr)
        return;
    ShowWarScore(_bOurSeparate ? _pPlayer->GetNumber() : 0, _bTheirSeparate ? _nEnemy : 0);
    ClearPeaceOffer();
    SetShield(_pOurShield, _pPlayer->GetNumber());
    // The state of a shield lives in the separate flag, not in the button, so the button is held
    // down at frame 0 here and again after each press.
    _pOurShield->Down();
    _pOurShield->SetFrame(0);
    SetShield(_pTheirShield, _nEnemy);
    _pTheirShield->Down();
    _pTheirShield->SetFrame(0);
    RefreshListBoxes();
}

void CPeaceWindow::RefreshListBoxes()
{
    // A row noted here would still point to the lists deleted next, and ApplyMove would then
    // follow a dangling pointer.
    _pMoving = nullptr;
    delete _pEligible;
    delete _pSelected;
    _pEligible = new CNewListBox(200, 68, LISTBOX_STANDARD, 0);
    _pSelected = new CNewListBox(200, 68, LISTBOX_STANDARD, 0);
    AddEligibleProvinces();
}

// Fills the eligible list with the provinces that could change hands. The winning side is the one
// that gains land: the player when demanding, the enemy when offering.
void CPeaceWindow::AddEligibleProvinces()
{
    CQZWar* war = GetWar();
    if (war == nullptr || _pPeaceOffer == nullptr)
        return;
    const CQZCountryID me = _pPlayer->GetNumber();
    CQZPeaceSide winning(_bDemanding ? me : _nEnemy, true);
    CQZPeaceSide losing(_bDemanding ? _nEnemy : me, true);
    winning.updateSideFromWar(war);
    losing.updateSideFromWar(war);
    _pPeaceOffer->_bDemanding = _bDemanding;
    std::unique_ptr<CList<int>> provinces(_pPeaceOffer->GetEligibleProvinces(winning, losing));
    if (provinces == nullptr)
        return;
    for (int number : *provinces) {
        const CProvince* province = CProvince::GetProvince(number);
        // The range test protects the index into _pNewOwners, whose valid slots are 0 to 2864.
        if (province == nullptr || number < 0 || number >= kOwnerSlots)
            continue;
        const CQZCountryID owner = CQZPeaceOffer::GetPotentialNewOwner(winning, number);
        // Kept by province number so that UpdateCompose can copy the new owner into the offer once
        // the row is selected.
        _pNewOwners[number] = owner;
        // The cost is worked out for the present owner when demanding and for the country that
        // would receive the province when offering. A number outside the country table, or 0, is
        // passed on as null.
        const CQZCountryID valuer = _bDemanding ? province->GetOwner() : owner;
        const int value = static_cast<int>(province->GetPeaceCost(
            valuer > 0 && valuer < kCountryCount ? CQZCountry::_pCountry[valuer] : nullptr));
        SortInsert(new CQZSpoil(this, province->GetName(), CCountryDB::IDToName(owner), value,
                                number, _pEligible, _pSelected),
                   _pEligible);
    }
}

// Keeps the list sorted by province name, ignoring case, by inserting before the first row that
// sorts after the new one. Bern added to Athens, bern, Cairo passes the first two and lands before
// Cairo, so equal names keep their order of arrival.
void CPeaceWindow::SortInsert(CQZSpoil* row, CNewListBox* list)
{
    for (auto it = list->Head(); it; ++it)
        if (stricmp(static_cast<CQZSpoil*>(*it)->_szProvince, row->_szProvince) > 0) {
            list->InsertBefore(row, it);
            row->SetDestinationImage(list->GetDestinationImage());
            return;
        }
    // Reached when no row sorts after the new one, which includes an empty list.
    list->AddEntry(row);
}

// The ticks must go together with the offer's flags, because UpdateCompose copies the ticks back
// into the offer while demanding and would restore the old terms.
void CPeaceWindow::ClearPeaceOffer()
{
    if (_pPeaceOffer != nullptr) {
        CQZPeaceOffer& offer = *_pPeaceOffer;
        offer._nProvinceCount = 0;
        offer._bHumiliate = offer._bDisarmament = offer._bAccess = offer._bSatellite =
            offer._bWarIndemnities = false;
    }
    for (int i = 0; i < kTerms; ++i) {
        _bTicked[i] = false;
        _pTerms[i]->Up();
    }
}

// Closes the gap by moving later entries down, with provinces and new owners in step. Removing
// index 1 from 10, 20, 30 leaves 10, 30 and a count of 2. An index out of range changes nothing,
// but the offer itself must exist.
void CPeaceWindow::RemoveProvince(int index)
{
    CQZPeaceOffer& offer = *_pPeaceOffer;
    if (index < 0 || index >= offer._nProvinceCount)
        return;
    for (int i = index; i + 1 < offer._nProvinceCount; ++i) {
        offer._nProvinces[i] = offer._nProvinces[i + 1];
        offer._nNewOwners[i] = offer._nNewOwners[i + 1];
    }
    --offer._nProvinceCount;
}

// Writes the parties and the direction into the offer, which must exist. A province whose new
// owner is still 0 goes to the side that gains: the player when demanding, the enemy otherwise.
void CPeaceWindow::SetOfferValues()
{
    CQZPeaceOffer& offer = *_pPeaceOffer;
    offer._nTo = _nEnemy;
    offer._bSeparateTo = _bTheirSeparate;
    offer._nFrom = _pPlayer->GetNumber();
    offer._bSeparateFrom = _bOurSeparate;
    offer._bDemanding = _bDemanding;
    for (int i = 0; i < offer._nProvinceCount; ++i)
        if (offer._nNewOwners[i] == 0)
            offer._nNewOwners[i] = _bDemanding ? _pPlayer->GetNumber() : _nEnemy;
}

// An annexation goes out as a diplomatic action that carries just the enemy's number, while other
// offers are passed whole to OfferPeace. That pointer is only lent; the window goes on owning the
// offer.
void CPeaceWindow::SendOffer()
{
    if (_pPeaceOffer == nullptr)
        return;
    SetOfferValues();
    if (_pPeaceOffer->_bAnnexation)
        _pPlayer->PerformDiplomaticAction(kAnnexNation, kDipProposal, _nEnemy, false, 0,
                                          QZContinent(0));
    else
        _pPlayer->OfferPeace(_pPeaceOffer.get());
}

// Maps -100 to 100 onto the bar's width, then adds 8 pixels. Multiplying before dividing keeps the
// precision: score 25 on a bar 180 wide gives 125 * 180 / 200 = 112, so 120, whereas 125 / 200
// would already be 0.
int CPeaceWindow::MarkerOffset(int score, int barWidth)
{
    return (score + 100) * barWidth / 200 + 8;
}

// Call this after a list's Update has returned, when changing the list no longer disturbs it.
// _pMoving is cleared first, so one click moves one row once.
bool CPeaceWindow::ApplyMove()
{
    CQZSpoil* row = _pMoving;
    _pMoving = nullptr;
    if (row == nullptr)
        return false;
    CNewListBox* from = row->_pList;
    CNewListBox* to = row->_pOther;
    // The old list must not keep a row it no longer holds as its selection.
    if (from->_pSelected == row)
        from->_pSelected = nullptr;
    from->Remove(row);
    SortInsert(row, to);
    // Swapping the two pointers makes the next click send the row back.
    row->_pList = to;
    row->_pOther = from;
    from->ResetPos();
    to->ResetPos();
    return true;
}

// The base class sees the event first, and its answer tells the mode handlers whether they may
// still use it. The war can end while the window is open, so it is checked before the offer or the
// sides are touched.
CQZReturnType CPeaceWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = CInformationWindow::Update(event);
    if (GetWar() == nullptr || _pPeaceOffer == nullptr) {
        _pPlayer->ResetPrevious();
        return answer;
    }
    _pPeaceOffer->CalculateScore();
    switch (_nMode) {
    case PEACE_COMPOSE:
        return UpdateCompose(event, answer);
    case PEACE_ANNEX:
        return UpdateAnnex(event, answer);
    default:
        return UpdateChoose(event, answer);
    }
}

// Province moves come first, then the send button, the shields and the term boxes, each getting
// the event only if nothing before it took it. Button states and offer flags are refreshed even
// when the event is already used up.
CQZReturnType CPeaceWindow::UpdateCompose(CQZEvent* event, CQZReturnType answer)
{
    CQZPeaceOffer& offer = *_pPeaceOffer;
    if (answer == kNotHandled) {
        answer = _pEligible->Update(event);
        if (ApplyMove()) {
            // The row now sits in the selected list, so the province to add is the one listed
            // there but absent from the offer. One call moves one row, so the search ends at the
            // first such province.
            for (CNewListBoxEntry* entry : *_pSelected) {
                const int number = static_cast<CQZSpoil*>(entry)->_nProvince;
                if (Contains(offer, number))
                    continue;
                if (offer._nProvinceCount < CQZPeaceOffer::kMaxProvinces) {
                    offer._nProvinces[offer._nProvinceCount] = number;
                    offer._nNewOwners[offer._nProvinceCount] = _pNewOwners[number];
                    ++offer._nProvinceCount;
                }
                break;
            }
        } else if (answer == kNotHandled) {
            answer = _pSelected->Update(event);
            // After a move back, the offer still holds one province that the list lacks. Removing
            // it shifts the later indexes, so the loop stops at once.
            if (ApplyMove())
                for (int i = 0; i < offer._nProvinceCount; ++i)
                    if (!Listed(*_pSelected, offer._nProvinces[i])) {
                        RemoveProvince(i);
                        break;
                    }
        }
    }
    const CQZCountryID me = _pPlayer->GetNumber();
    CQZWar* war = GetWar();
    // Enabled first and then disabled on demand, so the button follows the current answer of
    // CanOfferPeace on each update.
    _pSend->Enable();
    if (!_pPlayer->CanOfferPeace(me, _nEnemy, _pOurSide, _pTheirSide, _War))
        _pSend->Disable();
    if (answer == kNotHandled) {
        bool fired = false;
        answer = Press(_pSend, event, fired);
        if (fired) {
            SendOffer();
            _pPlayer->ResetPrevious();
            return kHandled;
        }
    }
    if (answer == kNotHandled) {
        bool fired = false;
        answer = Press(_pOurShield, event, fired);
        _pOurShield->Down();
        _pOurShield->SetFrame(0);
        // Only the leader of a side can switch between an alliance peace and a separate one. The
        // war score depends on that choice and is fetched again at once.
        if (fired && _pOurSide != nullptr && _pOurSide->GetLeader() == me) {
            _bOurSeparate = !_bOurSeparate;
            ShowWarScore(_bOurSeparate ? me : 0, _bTheirSeparate ? _nEnemy : 0);
        }
    }
    if (answer == kNotHandled) {
        bool fired = false;
        answer = Press(_pTheirShield, event, fired);
        _pTheirShield->Down();
        _pTheirShield->SetFrame(0);
        if (fired && _pTheirSide != nullptr && _pTheirSide->GetLeader() == _nEnemy) {
            _bTheirSeparate = !_bTheirSeparate;
            ShowWarScore(_bOurSeparate ? me : 0, _bTheirSeparate ? _nEnemy : 0);
        }
    }
    const CQZCountry* enemy = Live(_nEnemy);
    // Terms are barred in a colonial war when neither country is primitive. If the enemy is
    // primitive, the boxes stay open to a demanding player.
    const bool civilisedColonialWar = war != nullptr && war->_bColonial && !_pPlayer->_bPrimitive &&
                                      enemy != nullptr && !enemy->_bPrimitive;
    // The flags are copied only when demanding; for an offer they stay false, as ClearPeaceOffer
    // left them. The boxes are read further down, so a new tick reaches the offer on the next
    // call.
    if (_bDemanding) {
        offer._bHumiliate = _bTicked[0];
        offer._bDisarmament = _bTicked[1];
        offer._bAccess = _bTicked[2];
        offer._bSatellite = _bTicked[3];
        offer._bWarIndemnities = _bTicked[4];
    }
    for (int i = 0; i < kTerms; ++i) {
        _pTerms[i]->Enable();
        if (!_bDemanding || civilisedColonialWar)
            _pTerms[i]->Disable();
        if (_bTicked[i])
            _pTerms[i]->Down();
    }
    for (int i = 0; i < kTerms && answer == kNotHandled; ++i)
        if (!_pTerms[i]->_bDisabled)
            answer = Tick(_pTerms[i], event, _bTicked[i]);
    return answer;
}

CQZReturnType CPeaceWindow::UpdateAnnex(CQZEvent* event, CQZReturnType answer)
{
    _pAnnex->Enable();
    // Annexing needs both the right to offer peace and the right to annex. Both are asked again on
    // each update, since either can change while the window is open.
    if (!_pPlayer->CanOfferPeace(_pPlayer->GetNumber(), _nEnemy, _pOurSide, _pTheirSide, _War) ||
        !_pPlayer->CanWeAnnexFromWar(_nEnemy))
        _pAnnex->Disable();
    if (answer != kNotHandled)
        return answer;
    bool fired = false;
    answer = Press(_pAnnex, event, fired);
    if (fired) {
        // Both flags are set before SendOffer, which copies the direction into the offer and picks
        // the annexation route by _bAnnexation.
        _bDemanding = true;
        _pPeaceOffer->_bAnnexation = true;
        SendOffer();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    answer = Press(_pProceed, event, fired);
    if (fired)
        ChangeMode(PEACE_CHOOSE);
    return answer;
}

CQZReturnType CPeaceWindow::UpdateChoose(CQZEvent* event, CQZReturnType answer)
{
    if (answer != kNotHandled)
        return answer;
    bool fired = false;
    answer = Press(_pOffer, event, fired);
    if (fired) {
        _pOffer->Up();
        _bDemanding = false;
        // The direction is already set here, as the lists depend on it, and ChangeMode comes last
        // to show the matching header.
        RefreshSides();
        ChangeMode(PEACE_COMPOSE);
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    answer = _pWhitePeace->Update(event);
    if (_pWhitePeace->isDown()) {
        _pWhitePeace->Up();
        // A white peace is an offer with no provinces and no terms, so whatever an earlier
        // composition left behind is cleared before sending.
        ClearPeaceOffer();
        SendOffer();
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    _pDemand->Enable();
    answer = Press(_pDemand, event, fired);
    if (fired) {
        _bDemanding = true;
        _pDemand->Up();
        RefreshSides();
        ChangeMode(PEACE_COMPOSE);
        return kHandled;
    }
    return answer;
}

// Widgets are placed anew from the window's position on each draw, and only those of the current
// mode are drawn below the score bar.
int CPeaceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX;
    const int y0 = _nY;
    CImage* screen = CVideo::pBackBuffer;
    CFont* regular = Font(kRegular);
    _pOurShield->MoveTo(x0 + 12, y0 + 26);
    _pOurShield->Draw(type);
    _pTheirShield->MoveTo(x0 + 232 - _pTheirShield->GetWidth(), y0 + 26);
    _pTheirShield->Draw(type);
    regular->Print(Text(_bOurSeparate ? "PO_SEPARATE" : "PO_ALLIANCE"), x0 + 12, y0 + 64, screen,
                   0);
    regular->PrintRight(Text(_bTheirSeparate ? "PO_SEPARATE" : "PO_ALLIANCE"), x0 + 232, y0 + 64,
                        screen, 0);
    _pScoreBar->MoveTo(x0 + 4, y0 + 82);
    _pScoreBar->Draw(type);
    const int r = MarkerOffset(_nWarScore, _pScoreBar->GetWidth());
    _pMarker->MoveTo(x0 + r, y0 + 82);
    _pMarker->Draw(type);
    char line[256];
    FormatText(line, "%s%d\\%%", {_nWarScore > 0 ? "+" : "", _nWarScore});
    CFont* big = Font(kBig);
    const int h = big->Length(line) / 2;
    // Centres the score under the marker but keeps the text within the panel. With half a text
    // width of 15, the centre is held between 35 and 187, so a marker offset of 8 uses 35 and one
    // of 208 uses 187.
    big->PrintDropCenter(line, x0 + 4 + std::min(std::max(r, h + 20), 202 - h), y0 + 92, screen,
                         CVideo::TrueToHigh(202, 188, 119));
    if (_nMode == PEACE_CHOOSE) {
        const struct {
            CQZBtn* button;
            int y;
            const char* label;
        } choices[] = {
            {_pDemand, 150, "PODEMAND"}, {_pWhitePeace, 190, "PONO"}, {_pOffer, 232, "POOFFER"}};
        for (const auto& choice : choices) {
            choice.button->MoveTo(x0 + 40, y0 + choice.y);
            choice.button->Draw(type);
            const int middle = y0 + choice.y + choice.button->GetHeight() / 2;
            regular->PrintDrop(Text(choice.label), x0 + 100, middle - regular->GetCellHeight() / 2,
                               screen, White());
        }
    } else if (_nMode == PEACE_COMPOSE) {
        for (int i = 0; i < kTerms; ++i) {
            _pTerms[i]->MoveTo(x0 + 20, y0 + 142 + 20 * i);
            _pTerms[i]->Draw(type);
            regular->PrintDrop(Text(kTermLabels[i]), x0 + 45, y0 + 144 + 20 * i, screen, White());
        }
        regular->PrintRight(Text("PCSELECTED"), x0 + 196, y0 + 272, screen,
                            CVideo::TrueToHigh(116, 101, 94));
        FormatText(line, "%d\\%%", {_pPeaceOffer != nullptr ? _pPeaceOffer->_nScore : 0});
        regular->PrintRight(line, x0 + 224, y0 + 270, screen, White());
        _pEligibleFrame->MoveTo(x0 + 16, y0 + 290);
        _pEligibleFrame->Draw(type);
        _pEligible->MoveTo(x0 + 20, y0 + 300);
        _pEligible->Draw(type);
        _pSelectedFrame->MoveTo(x0 + 16, y0 + 386);
        _pSelectedFrame->Draw(type);
        _pSelected->MoveTo(x0 + 20, y0 + 396);
        _pSelected->Draw(type);
        _pSend->MoveTo(x0 + 72, y0 + 490);
        _pSend->Draw(type);
    } else {
        _pAnnexText->MoveTo(x0 + 24, y0 + 136);
        _pAnnexText->Draw(type);
        _pAnnex->MoveTo(x0 + 36, y0 + 498);
        _pAnnex->Draw(type);
        _pProceed->MoveTo(x0 + 36, y0 + 526);
        _pProceed->Draw(type);
    }
    return 0;
}

// The first match wins, and null means there is no text at this point. The score bar, shields and
// send button are tested before the parts that belong to one mode.
char* CPeaceWindow::GetInstantRollover(int x, int y)
{
    const CQZCountryID me = _pPlayer->GetNumber();
    CQZWar* war = GetWar();
    if (war != nullptr && _pScoreBar->Within(x, y)) {
        // Fetched again so that the marker and the description rest on the same separate flags.
        ShowWarScore(_bOurSeparate ? me : 0, _bTheirSeparate ? _nEnemy : 0);
        std::snprintf(
            gRollover, sizeof gRollover, "%s",
            war->GetWarScoreDescription(me, _bOurSeparate ? me : 0, _bTheirSeparate ? _nEnemy : 0));
        return gRollover;
    }
    if (_pOurShield->Within(x, y)) {
        std::snprintf(gRollover, sizeof gRollover, "%s", _pPlayer->GetName());
        return gRollover;
    }
    if (_pTheirShield->Within(x, y)) {
        std::snprintf(gRollover, sizeof gRollover, "%s", CCountryDB::IDToName(_nEnemy));
        return gRollover;
    }
    if (_pPeaceOffer != nullptr &&
        (_pSend->Within(x, y) || (_nMode == PEACE_CHOOSE && _pWhitePeace->Within(x, y)))) {
        // The prestige change is worked out from the offer, so its parties and direction must be
        // filled in first. lroundf rounds halves away from zero: 2.5 shows as 3 and -2.5 as -3.
        SetOfferValues();
        FormatText(gRollover, Text("PRESTIGEGAIN"),
                   {static_cast<int>(std::lroundf(_pPeaceOffer->CalcPrestigeChange(me)))});
        return gRollover;
    }
    if (_nMode == PEACE_ANNEX) {
        if (!_pAnnex->Within(x, y))
            return nullptr;
        FormatText(gRollover,
                   Text(_pPlayer->CanWeAnnexFromWar(_nEnemy) ? "DIPROL_ANNEX0" : "DIPROL_ANNEX2"),
                   {});
        return gRollover;
    }
    if (_nMode != PEACE_COMPOSE)
        return nullptr;
    for (CNewListBoxEntry* entry : *_pEligible)
        if (entry->Within(x, y)) {
            FormatText(gRollover, Text(_bDemanding ? "POROLLDEMPROV" : "POROLLOFFPROV"),
                       {static_cast<CQZSpoil*>(entry)->_szProvince});
            return gRollover;
        }
    for (int i = 0; i < kTerms; ++i)
        if (_pTerms[i]->Within(x, y)) {
            const CQZCountry* enemy = Live(_nEnemy);
            // The reason a box is barred takes precedence over its value: first that the player is
            // offering, then the colonial case, which must match the test in UpdateCompose.
            if (!_bDemanding)
                FormatText(gRollover, Text("DIPROL_SUEING"), {});
            else if (war != nullptr && war->_bColonial && !_pPlayer->_bPrimitive &&
                     enemy != nullptr && !enemy->_bPrimitive)
                FormatText(gRollover, Text("PO_CIVCOL"), {});
            else
                FormatText(gRollover, Text(kTermRollovers[i]), {kTermValues[i]});
            return gRollover;
        }
    return nullptr;
}
