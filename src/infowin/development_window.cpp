/*
 * Lets the player order a batch of divisions: five drop-downs hold the choices, and plus and minus
 * set the count. InitState sets default choices, fills the lists from them, then has Validate copy
 * the rows actually chosen back into the _n fields. From those fields SetCostAndTime derives the
 * price of one division, the finishing date and a preview division whose statistics Draw prints.
 * Update passes an event to the buttons, then the drop-downs, and ends with Validate, so a choice
 * takes effect within the same event. The lists depend on one another (extras on the type, homes
 * on the culture, quality on both home and culture), which dictates the order of the rebuilds.
 * Between visits the drop-downs are parked in _pSpare, and a null _pType marks the window as not
 * in use.
 */
#include "infowin/development_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "infowin/forces_common.h"
#include "mapscreen/player.h"
#include "mapscreen/price_view.h"
#include "military/division_names.h"
#include "military/division_template.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/frame.h"
#include "ui/new_list_box.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/state.h"

#include <algorithm>

using namespace forces;

namespace {

constexpr int kDropDownWidth = 120;
constexpr int kDropDownList = 200;
// Culture numbers run from 0 to 328 here. The arrays indexed by them have CQZPlayer::kCultureSlots
// elements, which must not be fewer than this.
constexpr int kCultures = 329;

// Falls back to a default date while the game has no current one, so callers need no null check.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Deletes the rows as well as unlinking them. The list and the drop-down each keep their own
// pointer to the chosen row, so both are cleared; either would otherwise point at a deleted row.
void Empty(CDropDown* drop)
{
    for (CNewListBoxEntry* entry : *drop->_pList)
        delete entry;
    drop->_pList->RemoveAll();
    drop->_pList->_pSelected = nullptr;
    drop->_pList->ResetPos();
    drop->_pSelected = nullptr;
}

bool HasSoldiers(const CProvince& province, int culture)
{
    for (const CPop* pop : province._Pops)
        if (pop->_nWorkforce == WF_SOLDIERS && pop->_nCulture == culture)
            return true;
    return false;
}

} // namespace

// Builds both the land and the naval preview whichever window this is: a virtual call in a base
// constructor does not reach the derived class, so IsNavy() would answer false here even for the
// navy window.
CDevelopmentWindow::CDevelopmentWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pOK = new CQZOKButton();
    _pCancel = new CQZCancelButton();
    _pPlus = new CQZBtn("gfx\\interface\\button area\\btn_plus_small.bmp", 0, 0);
    _pMinus = new CQZBtn("gfx\\interface\\button area\\btn_minus_small.bmp", 0, 0);
    _pCostFrame = new CQZFrame(214, 95, Text("DEV_COST"));
    _pDivisionPicture = new CSprite("gfx\\interface\\units.bmp");
    _pDivisionPicture->SetTotalFrames(25);
    _pLandSymbols = new CSprite("gfx\\interface\\armesymboler_few.bmp");
    _pNavalSymbols = new CSprite("gfx\\interface\\navysymbols_vertical.bmp");
    _pLandPreview = new CLandDivision();
    _pLandPreview->SetCountry(player);
    _pNavalPreview = new CNavalDivision();
    _pNavalPreview->SetCountry(player);
    // Their frames are drawn once, with the window, not on each visit.
    for (CDropDown*& spare : _pSpare)
        spare = new CDropDown(kDropDownWidth, kDropDownList, DROPDOWN_NORMAL);
}

// DeleteDropDowns covers the drop-downs in use as well as the parked ones, so the window may be
// destroyed with or without a prior EndState.
CDevelopmentWindow::~CDevelopmentWindow()
{
    DeleteDropDowns();
    delete _pOK;
    delete _pCancel;
    delete _pPlus;
    delete _pMinus;
    delete _pCostFrame;
    delete _pDivisionPicture;
    delete _pLandSymbols;
    delete _pNavalSymbols;
    delete _pLandPreview;
    delete _pNavalPreview;
}

// Hands the parked drop-down of a slot to the caller and clears the slot, so it has one owner at a
// time. A reused one still holds its old rows; the Build methods replace them, or keep them in the
// case of an unchanged home list.
CDropDown* CDevelopmentWindow::TakeDropDown(int slot)
{
    CDropDown* drop = _pSpare[slot];
    _pSpare[slot] = nullptr;
    // Its frames were drawn for the font of then, its rows for the screen of then.
    if (drop != nullptr &&
        (drop->_pFont != Font(kRegular) || drop->_pDest != CVideo::pBackBuffer)) {
        Empty(drop);
        delete drop;
        drop = nullptr;
    }
    if (drop == nullptr) {
        drop = new CDropDown(kDropDownWidth, kDropDownList, DROPDOWN_NORMAL);
        // The last slot is the home list. A new one has no rows, so the record of what was listed
        // must go with the old one.
        if (slot == kDropDowns - 1) {
            _HomeOffer.clear();
            _nHomesListed = 0;
        }
    } else {
        // It may have been left open, and it still stands where it was last drawn.
        drop->_bClosed = true;
        drop->MoveTo(0, 0);
    }
    drop->_pNoSelection = Text("NONE");
    return drop;
}

// Each list is filled anew on the next visit, the home list only if its provinces changed.
void CDevelopmentWindow::PutDropDownsAside()
{
    // The order of this list assigns the slots 0 to 4 and must match the numbers InitState passes
    // to TakeDropDown. A null drop-down leaves its spare alone, so a second call in a row, as from
    // EndState and then InitState, changes nothing.
    int slot = 0;
    for (CDropDown** drop : {&_pType, &_pExtra, &_pCulture, &_pQuality, &_pHome}) {
        if (*drop != nullptr) {
            if (_pSpare[slot] != nullptr)
                Empty(_pSpare[slot]);
            delete _pSpare[slot];
            _pSpare[slot] = *drop;
        }
        *drop = nullptr;
        ++slot;
    }
}

// Parking first gathers all the drop-downs in _pSpare, so one loop frees them.
void CDevelopmentWindow::DeleteDropDowns()
{
    PutDropDownsAside();
    for (CDropDown*& spare : _pSpare) {
        if (spare != nullptr)
            Empty(spare);
        delete spare;
        spare = nullptr;
    }
    _HomeOffer.clear();
    _nHomesListed = 0;
}

bool CDevelopmentWindow::IsValid(TARQDivisionType type)
{
    if (!_pPlayer->IsDivisionTypeAllowed(type))
        return false;
    // The player's permission is not enough: the navy window takes the types that are not land
    // types, the other windows the land types.
    return IsNavy() ? !CDivision::IsLand(type) : CDivision::IsLand(type);
}

bool CDevelopmentWindow::IsValid(TARQDivisionExtra extra)
{
    if (extra == EXTRA_NONE)
        return true;
    // The range is tested before the number is used as an index into _bAllowedBrigade.
    if (extra < 0 || extra >= kBrigadeTypes || !_pPlayer->_bAllowedBrigade[extra])
        return false;
    return _nType >= 0 && CQZCountry::CanAttach(extra, _nType);
}

// Each row carries its type number, which Validate reads back with GetInt.
void CDevelopmentWindow::BuildTypeList()
{
    Empty(_pType);
    for (int type = 0; type < kDivisionTypes; ++type)
        if (IsValid(TARQDivisionType(type)))
            _pType->AddEntry(CDivision::GetName(TARQDivisionType(type)), type, true);
}

// Reads _nType through IsValid, so the type must be set before this is called. The old extra may
// not fit the new type, hence the reset to none.
void CDevelopmentWindow::BuildExtraList()
{
    Empty(_pExtra);
    for (int extra = 0; extra <= EXTRA_LAST; ++extra)
        if (IsValid(TARQDivisionExtra(extra)))
            _pExtra->AddEntry(CDivision::GetName(TARQDivisionExtra(extra)), extra, true);
    _nExtra = EXTRA_NONE;
}

// A navy is offered the primary culture alone. On land, a build province narrows the list to the
// cultures of its soldiers; without one, the cultures with some divisions available are listed.
void CDevelopmentWindow::BuildCultureList()
{
    Empty(_pCulture);
    if (IsNavy()) {
        const int primary = _pPlayer->GetPrimaryCulture();
        _pCulture->AddEntry(CQZCulture::GetName(primary), primary, true);
        return;
    }
    // The player's methods get bare pointers with no length, so both arrays need the full
    // kCultureSlots elements.
    std::vector<float> available(CQZPlayer::kCultureSlots, 0.0f);
    std::vector<int> current(CQZPlayer::kCultureSlots, 0);
    _pPlayer->BuildAvailableDivisionInfo(available.data());
    _pPlayer->BuildCurrentDivisionInfo(current.data());
    const auto add = [&](int culture) {
        if (culture < 0 || culture >= kCultures)
            return;
        // A culture stays selectable while there is room for more: 3.5 available against 3 current
        // gives a normal row, 3.0 against 3 a disabled one. The disabled row is given no culture
        // number.
        if (available[culture] > static_cast<float>(current[culture]))
            _pCulture->AddEntry(CQZCulture::GetName(culture), culture, true);
        else
            _pCulture->AddDisabledEntry(CQZCulture::GetName(culture));
    };
    if (const CProvince* build = CProvince::GetProvince(_pPlayer->_nBuildProvince);
        build != nullptr && _pPlayer->_nBuildProvince > 0) {
        // Several pops may share a culture: soldiers of cultures 12, 12 and 40 give two rows, not
        // three.
        std::vector<int> met;
        for (const CPop* pop : build->_Pops)
            if (pop->_nWorkforce == WF_SOLDIERS &&
                std::find(met.begin(), met.end(), pop->_nCulture) == met.end()) {
                met.push_back(pop->_nCulture);
                add(pop->_nCulture);
            }
        return;
    }
    for (int culture = 0; culture < kCultures; ++culture)
        if (available[culture] > 0.0f)
            add(culture);
}

// The build province goes first, without a test for port or soldiers, so that it is the row chosen
// at the start. Owned provinces follow if they have a port (navy) or soldiers of _nCulture (land),
// so the culture must be set beforehand.
void CDevelopmentWindow::BuildProvinceList()
{
    std::vector<int> offer;
    if (const CProvince* build = CProvince::GetProvince(_pPlayer->_nBuildProvince);
        build != nullptr && _pPlayer->_nBuildProvince > 0)
        offer.push_back(_pPlayer->_nBuildProvince);
    for (const int number : _pPlayer->_OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        if (IsNavy() ? province->HasPort() : HasSoldiers(*province, _nCulture))
            offer.push_back(number);
    }
    // Numbers, names and order must all agree; comparing names makes a renamed province refill the
    // list. When the rows are kept, _nHomesListed is kept too, since it counts them.
    bool same = !_pHome->_pList->IsEmpty() && offer.size() == _HomeOffer.size();
    for (size_t i = 0; same && i < offer.size(); ++i)
        same = offer[i] == _HomeOffer[i].first &&
               _HomeOffer[i].second == CProvince::GetProvince(offer[i])->GetName();
    if (same) {
        // As a list filled anew: the first row chosen, closed, scrolled to the top.
        for (CNewListBoxEntry* entry : *_pHome->_pList)
            entry->HighlightOff();
        _pHome->_pSelected = dynamic_cast<CSelectableListBoxString*>(*_pHome->_pList->Head());
        _pHome->_pList->_pSelected = *_pHome->_pList->Tail();
        _pHome->_pList->ResetPos();
        return;
    }
    Empty(_pHome);
    _HomeOffer.clear();
    _HomeOffer.reserve(offer.size());
    for (const int number : offer)
        _HomeOffer.emplace_back(number, CProvince::GetProvince(number)->GetName());
    _nHomesListed = 0;
    if (!_HomeOffer.empty()) {
        _pHome->AddEntry(_HomeOffer.front().second.c_str(), _HomeOffer.front().first, true);
        _nHomesListed = 1;
    }
}

// Continues where the last call stopped, so calling it on each click is cheap: with 300 homes and
// 1 listed, the first call adds 299 rows and the next adds none.
void CDevelopmentWindow::ListAllHomes()
{
    if (_pHome == nullptr)
        return;
    for (; _nHomesListed < _HomeOffer.size(); ++_nHomesListed) {
        const auto& [number, name] = _HomeOffer[_nHomesListed];
        _pHome->AddEntry(name.c_str(), number, true);
    }
}

// Offers a single quality, or none without a valid home. A primitive country gets native.
// Otherwise a home outside the colonies gives regular, and a colonial home gives colonial if the
// culture is accepted, native if not.
void CDevelopmentWindow::BuildQualityList()
{
    Empty(_pQuality);
    const CProvince* home = CProvince::GetProvince(_nHome);
    if (home == nullptr || _nHome <= 0)
        return;
    QZDivisionQuality quality = QUALITY_NATIVE;
    if (!_pPlayer->_bPrimitive) {
        if (home->_pState == nullptr || !home->_pState->_bColony)
            quality = QUALITY_REGULAR;
        else if (_pPlayer->_pCulture != nullptr && _pPlayer->_pCulture->IsAccepted(_nCulture))
            quality = QUALITY_COLONIAL;
    }
    _pQuality->AddEntry(CDivision::GetQualityName(quality), quality, true);
}

// Compares each list's chosen row with the field kept from the last call and rebuilds dependent
// lists only on a difference. Rebuilding regardless would reset the player's choices in them at
// every event.
void CDevelopmentWindow::Validate()
{
    if (_pType == nullptr)
        return;
    if (const auto type = TARQDivisionType(_pType->GetInt()); type != _nType) {
        _nType = type;
        BuildExtraList();
    }
    _nModel = 0;
    // A negative number from the list becomes 0 before it is used as an extra.
    _nExtra = TARQDivisionExtra(std::max(_pExtra->GetInt(), 0));
    if (const int home = _pHome->GetInt(); home != _nHome) {
        _nHome = home;
        BuildQualityList();
    }
    if (const int culture = _pCulture->GetInt(); culture != _nCulture) {
        _nCulture = culture;
        BuildProvinceList();
        BuildQualityList();
    }
    _nQuality = QZDivisionQuality(_pQuality->GetInt());
}

// Sums up to four templates: the model, the upgrade for its type, the extra and the extra's
// upgrade. One that is not found adds nothing, so 90 days for the model and 30 for the extra give
// 120. _UnitPrice stays the price of one division; its users multiply by _nCount.
void CDevelopmentWindow::SetCostAndTime()
{
    if (_nType < 0)
        return;
    int days = 0;
    _UnitPrice.Clear();
    const CDivisionTemplate* parts[] = {
        CQZCountry::FindTemplate(_nType, _nModel), _pPlayer->FindUpgradeTemplate(_nType),
        _pPlayer->FindExtra(_nExtra), _pPlayer->FindUpgradeExtra(_nExtra)};
    for (const CDivisionTemplate* part : parts)
        if (part != nullptr) {
            days += part->_nBuildTime;
            _UnitPrice += part->_Cost;
        }
    const CDate today = Today();
    _Date = today;
    _Date.AddDays(days);
    // Keeps the finishing date at least one day ahead, also when the templates add up to 0 days.
    if (!(_Date > today)) {
        _Date = today;
        _Date.AddDays(1);
    }
    CDivisionTemplate* model = CQZCountry::FindTemplate(_nType, _nModel);
    if (model == nullptr)
        return;
    if (IsNavy())
        _pNavalPreview->Init(model, _nExtra);
    else
        _pLandPreview->Init(model, _nExtra);
}

bool CDevelopmentWindow::CanOrder()
{
    // Culture 0 is refused along with the negative numbers.
    if (_nType < 0 || _nCulture <= 0)
        return false;
    return (_UnitPrice * static_cast<float>(_nCount)).CanAfford(_pPlayer, false);
}

void CDevelopmentWindow::Order()
{
    // On a client none of the batch exists before the host answers: the names already chosen
    // are skipped by the next choice.
    std::vector<std::string> chosen;
    for (int n = 0; n < _nCount; ++n) {
        const std::string name = ChooseDivisionName(_pPlayer, _nType, _nQuality, chosen);
        chosen.push_back(name);
        // Each division gets its own dynamic ID and name, while the whole batch shares one date:
        // ten ordered together do not queue behind one another.
        _pPlayer->StartDevelopment(CQZDynamicObject::GetUniqueDynamicID(), _nType, _nExtra, _nHome,
                                   _Date, name.c_str(), 0, QZCultureType(_nCulture), _nQuality);
    }
}

// The fields come before the lists because the Build methods read them. The closing Validate then
// replaces defaults the lists do not bear out: the home starts as the capital but becomes the
// first row of the home list.
void CDevelopmentWindow::InitState()
{
    CQZPlayer& me = *_pPlayer;
    _nType = IsNavy() ? TARQDivisionType(5) : DIV_INFANTRY;
    _nModel = 0;
    _nExtra = EXTRA_NONE;
    _nHome = me._nCapital;
    _Date = Today();
    _Date.AddDays(1);
    _nCount = 1;
    _nCulture = me.GetPrimaryCulture();
    _nQuality = me._bPrimitive ? QUALITY_NATIVE : QUALITY_REGULAR;
    // Also covers a window entered again without an EndState in between.
    PutDropDownsAside();
    _pType = TakeDropDown(0);
    _pExtra = TakeDropDown(1);
    _pCulture = TakeDropDown(2);
    _pQuality = TakeDropDown(3);
    _pHome = TakeDropDown(4);
    BuildTypeList();
    BuildExtraList();
    BuildCultureList();
    BuildProvinceList();
    BuildQualityList();
    me.SetHeader(Text(IsNavy() ? "DEVN_HEADER" : "DEVA_HEADER"));
    Validate();
    SetCostAndTime();
}

// Clearing the build province keeps the next visit from being tied to it.
void CDevelopmentWindow::EndState()
{
    PutDropDownsAside();
    _pPlayer->_nBuildProvince = 0;
}

CQZReturnType CDevelopmentWindow::Update(CQZEvent* event)
{
    if (_pType == nullptr)
        return CInformationWindow::Update(event);
    // A missing event counts as a timer tick, which does not fill the home list.
    switch (event != nullptr ? event->GetType() : CQZEVT_TIMER_TICK_LOOP) {
    case CQZEVT_MOUSELBDOWN:
    case CQZEVT_MOUSELBUP:
    case CQZEVT_MOUSELBHELD:
    case CQZEVT_MOUSELBDOUBLECLICK:
    case CQZEVT_MOUSERBDOWN:
    case CQZEVT_MOUSERBUP:
    case CQZEVT_MOUSEWHEEL:
    case CQZEVT_KEYUP:
        ListAllHomes();
        break;
    default:
        break;
    }
    // Must precede CanOrder below, which tests _UnitPrice.
    SetCostAndTime();
    _pMinus->Enable();
    if (_nCount <= 1)
        _pMinus->Disable();
    _pPlus->Enable();
    // Plus goes dead at 99 and minus at 1; the clamps further down hold the same limits.
    if (_nCount > kMaxCount - 1)
        _pPlus->Disable();
    _pOK->Enable();
    if (!CanOrder())
        _pOK->Disable();
    CQZReturnType answer = _pPlus->Update(event);
    if (Fired(_pPlus))
        _nCount = std::min(_nCount + 1, kMaxCount);
    if (answer == kNotHandled) {
        answer = _pMinus->Update(event);
        if (Fired(_pMinus))
            _nCount = std::max(_nCount - 1, 1);
    }
    if (answer == kNotHandled) {
        answer = _pOK->Update(event);
        if (Fired(_pOK)) {
            // Returns straight after leaving: if that ends the state, the drop-downs are null and
            // the loop below would call through them.
            Order();
            _pPlayer->ResetPrevious();
            return kHandled;
        }
    }
    if (answer == kNotHandled) {
        answer = _pCancel->Update(event);
        if (Fired(_pCancel)) {
            _pPlayer->ResetPrevious();
            return kHandled;
        }
    }
    // The first drop-down to handle the event keeps it from the rest.
    for (CDropDown* drop : {_pType, _pExtra, _pQuality, _pCulture, _pHome})
        if (answer == kNotHandled)
            answer = drop->Update(event);
    Validate();
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

int CDevelopmentWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    if (_pType == nullptr)
        return 0;
    // A drop-down may have changed the choice after Update last worked out the price.
    SetCostAndTime();
    const int left = _nX;
    const int top = _nY;
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    static const char* const kLabels[] = {"DEV_TYPE", "DEV_EXTR", "DEV_CULT", "DEV_QUAL",
                                          "DEV_HOME"};
    CDropDown* drops[] = {_pType, _pExtra, _pCulture, _pQuality, _pHome};
    // Labels and drop-downs are paired by index, so both arrays need the same order. Rows lie 26
    // pixels apart: row 3 is at top + 34 + 78 = top + 112.
    for (int row = 0; row < 5; ++row) {
        Font(kRegular)->PrintRight(Text(kLabels[row]), left + 94, top + 34 + 26 * row,
                                   CVideo::pBackBuffer, 0);
        drops[row]->MoveTo(left + 104, top + 34 + 26 * row);
    }
    // The picture has 25 frames, so the type is held within 0 to 24.
    _pDivisionPicture->SetFrame(std::clamp(static_cast<int>(_nType), 0, 24));
    _pDivisionPicture->MoveTo(left + 104, top + 166);
    _pDivisionPicture->Draw(type);
    _pPlus->MoveTo(left + 162, top + 174);
    _pPlus->Draw(type);
    _pMinus->MoveTo(left + 162, top + 186);
    _pMinus->Draw(type);
    Font(kLarge)->PrintDrop(Formatted("x%d", {_nCount}).c_str(), left + 178, top + 174,
                            CVideo::pBackBuffer, White());
    Line(left + 16, left + 230, top + 216, Rule());
    // Right edge of the values: at the fallback width of 246 this is left + 214.
    const int values = left + width - 32;
    const auto row = [&](const char* key, const std::string& value, int y) {
        Print(kRegular, Text(key), left + 54, top + y, 0);
        Font(kRegular)->PrintRight(value.c_str(), values, top + y, CVideo::pBackBuffer, White());
    };
    const auto f = [](float v) { return Formatted("%.f", {v}); };
    if (IsNavy()) {
        CNavalDivision& d = *_pNavalPreview;
        _pNavalSymbols->MoveTo(left + 30, top + 252);
        _pNavalSymbols->Draw(type);
        row("BINFO_STRENGTH", f(d._vStrength), 254);
        row("BINFO_ORG", f(d.GetOrganisation()), 267);
        row("BINFO_GA", f(d.GetGunAttack()), 280);
        row("BINFO_TA", f(d.GetTorpedoAttack()), 293);
        row("BINFO_SHOR", f(d.GetShoreBombardment()), 306);
        row("BINFO_SD", f(d.GetDefense()), 319);
        row("BINFO_MS", f(d.GetSpeed()), 345);
        row("BINFO_SU", Formatted("%.1f$", {d.GetMaintenanceCost()}), 358);
        row("BINFO_RANGE", f(d.GetRange()), 384);
        row("BINFO_SDC", f(d.GetDetectionCapability()), 397);
        row("BINFO_VIS", f(d.GetVisibility()), 410);
    } else {
        CLandDivision& d = *_pLandPreview;
        _pLandSymbols->MoveTo(left + 30, top + 252);
        _pLandSymbols->Draw(type);
        row("BINFO_STRENGTH", f(d._vStrength), 252);
        row("BINFO_ORG", f(d.GetOrganisation()), 267);
        row("BINFO_ELAN", f(d._vMaxElan), 282);
        row("BINFO_REL", f(d.GetReliability()), 297);
        row("BINFO_FA", f(d.GetFireAttack()), 312);
        row("BINFO_SA", f(d.GetShockAttack()), 327);
        row("BINFO_DD", f(d.GetDefense()), 342);
        row("BINFO_MS", f(d.GetSpeed()), 357);
        row("BINFO_SU", Formatted("%.1f$", {d.GetMaintenanceCost()}), 372);
    }
    _pCostFrame->MoveTo(left + 16, top + 432);
    _pCostFrame->Draw(type);
    // Kept for GetInstantRollover, which must look for the price where it was last drawn.
    _nPriceX = left + 24;
    _nPriceY = top + 450;
    CPriceView::Show(_UnitPrice * static_cast<float>(_nCount), _nPriceX, _nPriceY, false, false,
                     true, false);
    // Centres the button on left + 66: one 60 pixels wide starts at left + 36.
    _pCancel->MoveTo(left + 66 - _pCancel->GetWidth() / 2, top + 559);
    _pCancel->Draw(type);
    _pOK->MoveTo(left + 158 - _pOK->GetWidth() / 2, top + 559);
    _pOK->Draw(type);
    // Drawn last and from the bottom row up, so that the open list of an upper row covers the rows
    // beneath it.
    for (CDropDown* drop : {_pHome, _pQuality, _pCulture, _pExtra, _pType})
        drop->Draw(type);
    return 0;
}

// Passes the same batch price and position as Draw, so the tip matches the figures on screen; null
// where the price view has no tip.
char* CDevelopmentWindow::GetInstantRollover(int x, int y)
{
    const char* tip = CPriceView::GetToolTip(_UnitPrice * static_cast<float>(_nCount), x, y,
                                             _nPriceX, _nPriceY, false, false, false);
    return tip != nullptr ? Give(tip) : nullptr;
}
