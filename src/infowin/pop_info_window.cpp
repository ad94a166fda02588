/*
 * Shows one pop in the side panel and turns button presses into conversion, demobilisation and
 * split commands on the player. InitState takes the pop's identity from the player's _UsedID, and
 * later calls look the pop up again from it, so they end early once it has gone. Update sets which
 * buttons are enabled and refills the three need prices; Draw paints those prices and records
 * where their rows stand. The rollovers read the flags, prices and positions, so they match the
 * screen once Update and Draw have run.
 */
#include "infowin/pop_info_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/edition.h"
#include "engine/text_format.h"
#include "infowin/pop_list_window.h"
#include "infowin/window_aids.h"
#include "mapscreen/country_view.h"
#include "mapscreen/player.h"
#include "mapscreen/price_view.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/sprite.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/world_market.h"

#include <cstring>
#include <string>

using namespace window_aids;

namespace {

constexpr int kPopInfoState = 40;
constexpr CQZCountryID kRebels = 296;
constexpr int kOffScreen = -1000;
// Indexed by workforce type, so the order has to match the WF_ values: entry i labels the button
// that converts to type i.
constexpr const char* kConvertTexts[kWorkforceTypes] = {
    "PL_CONVERT_ARISTOCRATS", "PL_CONVERT_OFFICERS", "PL_CONVERT_CLERGYMEN",
    "PL_CONVERT_CAPITALISTS", "PL_CONVERT_CLERKS",   "PL_CONVERT_CRAFTSMEN",
    "PL_CONVERT_SOLDIERS",    "PL_CONVERT_FARMERS",  "PL_CONVERT_LABOURERS",
    "PL_CONVERT_SLAVES"};

// One buffer shared by the conversion rollovers; a returned text holds until the next one is
// formatted.
char gRollover[2048];

CProvince* Selected()
{
    return CProvince::GetProvince(CGameMapProvince::nSelected);
}

// The selected province, else (no province selected) the pop's own.
const CProvince* PlaceOf(const CPop& pop)
{
    const CProvince* selected = Selected();
    return selected != nullptr ? selected : pop._pProvince;
}

// Null names become empty text, because building a std::string from null or printing it with %s is
// undefined.
const char* Or(const char* text)
{
    return text != nullptr ? text : "";
}

const CParty* Ruling(const CQZCountry& country)
{
    return dynamic_cast<const CParty*>(country._pRulingParty);
}

bool IsArmy(int type)
{
    return type == WF_SOLDIERS || type == WF_OFFICERS;
}

bool HasPositivePart(const CPrice& price)
{
    if (price._vCash > 0 || price._vManpower > 0 || price._vLeadership > 0)
        return true;
    for (float amount : price._vGoods)
        if (amount > 0)
            return true;
    return false;
}

bool Hit(const CSprite* sprite, int x, int y)
{
    return sprite != nullptr && x >= sprite->_nX && y >= sprite->_nY &&
           x < sprite->_nX + sprite->GetWidth() && y < sprite->_nY + sprite->GetHeight();
}

// Offers the event to a button; answers whether it was pressed while enabled.
bool Pressed(CQZGenericButton* button, CQZEvent* event, CQZReturnType& answer)
{
    // A press left from an earlier event would count again, so the flag is cleared before the
    // button sees the event and once more after it is read.
    button->_bPressed = false;
    answer = button->Update(event);
    const bool pressed = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return pressed;
}

void Formatted(const char* key, const char* cost)
{
    FormatText(gRollover, Text(key), {cost});
}

} // namespace

CPopInfoWindow::CPopInfoWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pSupplies = new CQZFrame(214, 202, Text("PI_SUPPLIES"));
    _pMilitancy = new CQZFrame(214, 24, "");
    _pConsciousness = new CQZFrame(214, 24, "");
    _pIcon = new CSprite("gfx\\interface\\pops.bmp");
    _pIcon->SetTotalFrames(kWorkforceTypes);
    _pDemobilise = new CQZGenericButton(Text("PL_DECONVERT_SOLDIER"), Font(kRegular), 136);
    for (int i = 0; i < kWorkforceTypes; ++i)
        _pConvert[i] = new CQZGenericButton(Text(kConvertTexts[i]), Font(kRegular), 136);
    _pSplit = new CQZGenericButton(Text("SPLIT_BUTTON"), Font(kRegular), 64);
}

CPopInfoWindow::~CPopInfoWindow()
{
    delete _pSupplies;
    delete _pMilitancy;
    delete _pConsciousness;
    delete _pIcon;
    delete _pDemobilise;
    for (CQZGenericButton* button : _pConvert)
        delete button;
    delete _pSplit;
}

CPop* CPopInfoWindow::Pop() const
{
    return dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(_PopID));
}

void CPopInfoWindow::InitState()
{
    _PopID = _pPlayer->_UsedID;
    _pPlayer->SetHeader(Text("POPINFO"));
}

void CPopInfoWindow::HandleButtonPressed(int id)
{
    CInformationWindow::HandleButtonPressed(id);
}

// A good with need 2 and unmet share 0.25 becomes -0.5: the shortfall replaces the need instead of
// being subtracted from it. Goods that were fully met keep their positive amount. A second call
// changes nothing, since negative amounts fail the need test.
void CPopInfoWindow::ModifyPrice(CPrice& price)
{
    const CPop* pop = Pop();
    if (pop == nullptr)
        return;
    for (int good = 0; good < kPriceGoods; ++good) {
        const float missed = CWorldMarket::UnmetShare(*pop, good);
        const float need = price._vGoods[good];
        if (missed > 0 && need > 0)
            price._vGoods[good] = -(missed * need);
    }
}

void CPopInfoWindow::RecomputeNeeds(const CPop& pop)
{
    const int type = pop._nWorkforce;
    if (type < 0 || type >= kWorkforceTypes)
        return;
    const float level = _pPlayer->GetTechIndAndEcoLevel();
    _Life = CPop::_Life[type] * level;
    _Everyday = CPop::_Everyday[type] * level;
    _Luxury = CPop::_Luxury[type] * level;
    // Shortfalls come after scaling: a base need of 2 at level 1.5 is 3, and with half of it
    // missed the row holds -1.5.
    ModifyPrice(_Life);
    ModifyPrice(_Everyday);
    ModifyPrice(_Luxury);
}

// Update, Draw and GetInstantRollover call this before they use the buttons, so that clicks,
// painting and hit tests share the same positions even when the window has moved.
void CPopInfoWindow::PlaceButtons(const CPop& pop)
{
    const int x = _nX;
    const int y = _nY;
    const int type = pop._nWorkforce;
    _pDemobilise->MoveTo(kOffScreen, kOffScreen);
    int row = 0;
    for (int i = 0; i < kWorkforceTypes; ++i) {
        // The row counter advances for legal targets alone, so no gaps appear: the first stands at
        // y + 28, the second at y + 48. Soldiers get none of these, as the demobilise button
        // serves them instead.
        if (type != WF_SOLDIERS && CQZCountry::IsLegalConversion(type, i))
            _pConvert[i]->MoveTo(x + 88, y + 28 + 20 * row++);
        else
            _pConvert[i]->MoveTo(kOffScreen, kOffScreen);
    }
    if (type == WF_SOLDIERS)
        _pDemobilise->MoveTo(x + 88, y + 38);
    if (edition::kPopSplitting && type != WF_ARISTOCRATS && type != WF_CAPITALISTS)
        _pSplit->MoveTo(x + 12, y + 126);
    else
        _pSplit->MoveTo(kOffScreen, kOffScreen);
}

CQZReturnType CPopInfoWindow::Update(CQZEvent* event)
{
    CPop* pop = Pop();
    if (pop == nullptr)
        return kNotHandled;
    PlaceButtons(*pop);
    _pSplit->Enable();
    // Sizes are in units of 100,000 people, so the pop needs more than 40,000; exactly kLeastSplit
    // leaves the button disabled.
    if (!(pop->_vSize > kLeastSplit))
        _pSplit->Disable();
    CQZReturnType ignored = kNotHandled;
    const bool split = Pressed(_pSplit, event, ignored);
    // Looked up again in case handling the event has removed the pop; the old pointer is not used
    // past this point.
    pop = Pop();
    if (pop == nullptr) {
        _pPlayer->ResetPrevious();
        return kNotHandled;
    }
    CProvince* province = Selected();
    CQZReturnType answer = kNotHandled;
    if (pop->_nWorkforce == WF_SOLDIERS) {
        _pDemobilise->Enable();
        // With no province selected the action is disabled; the null test has to stand first
        // because the next term dereferences it.
        if (province == nullptr || !_pPlayer->CanConvertPop(pop, WF_LABOURERS, *province, false))
            _pDemobilise->Disable();
        if (Pressed(_pDemobilise, event, answer))
            _pPlayer->ConvertPop(pop, WF_LABOURERS, false);
    } else {
        for (int i = 0; i < kWorkforceTypes; ++i) {
            if (!CQZCountry::IsLegalConversion(pop->_nWorkforce, i))
                continue;
            CQZGenericButton* button = _pConvert[i];
            button->Enable();
            if (province == nullptr || !_pPlayer->CanConvertPop(pop, i, *province, false))
                button->Disable();
            // Once a button has taken the event, the loop goes on just to set the enabled state of
            // the remaining ones.
            if (answer != kNotHandled)
                continue;
            if (Pressed(button, event, answer)) {
                _pPlayer->ConvertPop(pop, static_cast<QZWorkforceType>(i), false);
                return answer;
            }
        }
    }
    RecomputeNeeds(*pop);
    // A split press noted above is carried out last, so a conversion that returned early takes
    // precedence.
    if (split && pop->_nWorkforce != WF_ARISTOCRATS && pop->_nWorkforce != WF_CAPITALISTS) {
        _pPlayer->SplitPop(pop);
        return kHandled;
    }
    if (answer == kNotHandled)
        answer = CInformationWindow::Update(event);
    return answer;
}

int CPopInfoWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const CPop* pop = Pop();
    if (pop == nullptr)
        return 0;
    const int x = _nX;
    const int y = _nY;
    CImage* screen = CVideo::pBackBuffer;
    CFont* font = Font(kRegular);
    PlaceButtons(*pop);
    // The flag shows as long as the pop's _Rebel identity still resolves to a live object.
    if (CQZDynamicObject::GetObjectFromID(pop->_Rebel) != nullptr)
        if (const CQZCountry* rebels = CQZCountry::_pCountry[kRebels]) {
            CSprite& flag = CCountryView::GetFlagSprite(*rebels);
            flag.MoveTo(x + 30, y + 28);
            flag.Draw(0);
        }
    const int workforce = pop->_nWorkforce;
    _pIcon->SetFrame(workforce >= 0 && workforce < kWorkforceTypes ? workforce : 0);
    _pIcon->MoveTo(x + 30, y + 38);
    _pIcon->Draw(0);
    _pSplit->Draw(0);
    _pDemobilise->Draw(0);
    for (CQZGenericButton* button : _pConvert)
        button->Draw(0);

    char line[512];
    FormatText(line, "%.f", {pop->_vSize * 100000});
    font->PrintCenter(line, x + 44, y + 98, screen, White());
    font->PrintCenter(Or(CQZWorkforce::GetName(workforce)), x + 44, y + 110, screen, White());

    const auto row = [&](const char* key, int at, const char* value) {
        font->Print(Text(key), x + 16, y + at, screen, Brown());
        font->PrintRight(value, x + 217, y + at, screen, 0);
    };
    row("PI_NAT", 152, Or(CQZCulture::GetName(pop->_nCulture)));
    row("PI_REL", 168, Or(CQZReligion::GetName(pop->_nReligion)));
    row("PI_IDE", 184, Or(CQZIdeology::GetName(pop->_nIdeology)));
    // Copied first, so this name survives even if the second lookup writes into the same buffer.
    const std::string dominant = Or(CParty::GetPolicyName(pop->_nDominantIssue));
    FormatText(line, "%s / %s",
               {dominant.c_str(), Or(CParty::GetPolicyName(pop->_nSecondaryIssue))});
    row("PI_ISS", 200, line);
    row("C_WORK", 216, CIWPopSlot::Employment(*pop));
    FormatText(line, "%.2f$", {pop->_vCash});
    row("PI_CASH", 232, line);
    const CProvince* province = PlaceOf(*pop);
    const CQZCountry* controller =
        province != nullptr ? CQZCountry::_pCountry[province->GetController()] : nullptr;
    // A score of 0.04 counts as one percent, so 0.1 prints as 2.50.
    FormatText(line, "%.2f\\%%", {pop->GetRevoltScore(controller, province) / 0.04f});
    row("N_REVOLTRISK", 248, line);

    _pMilitancy->MoveTo(x + 16, y + 270);
    _pMilitancy->Draw(0);
    font->Print(Text("PI_MIL"), x + 20, y + 274, screen, Brown());
    const float militancy = pop->GetMilitancyChange(_pPlayer, province);
    // The level is cut to a whole number while the change keeps two places: militancy 4.7 rising
    // by 0.05 shows 4 and +0.05. A fall brings its own minus sign.
    FormatText(line, "%d  (%s%.2f)",
               {static_cast<int>(pop->_vMilitancy), CIWPopSlot::Sign(militancy), militancy});
    font->PrintRight(line, x + 210, y + 274, screen, 0);
    _pConsciousness->MoveTo(x + 16, y + 300);
    _pConsciousness->Draw(0);
    font->Print(Text("PI_CON"), x + 20, y + 304, screen, Brown());
    const float consciousness = pop->GetConsciousnessChange(_pPlayer, province);
    FormatText(
        line, "%d (%s%.2f)",
        {static_cast<int>(pop->_vConsciousness), CIWPopSlot::Sign(consciousness), consciousness});
    font->PrintRight(line, x + 210, y + 304, screen, 0);

    _pSupplies->MoveTo(x + 16, y + 330);
    _pSupplies->Draw(0);
    // One need row: its heading and the share met, the offsets of heading and goods from the
    // window's top, the price to show and the point to record. That point is kept for
    // GetInstantRollover, which tests the mouse against the goods where they were last drawn.
    struct Need {
        const char* key;
        float met;
        int head;
        int row;
        const CPrice* price;
        CPoint* at;
    };
    const Need needs[] = {{"POP_LIFE", pop->_vLifeNeed, 343, 365, &_Life, &_LifeAt},
                          {"POP_EVERY", pop->_vEverydayNeed, 406, 425, &_Everyday, &_EverydayAt},
                          {"POP_LUXURY", pop->_vLuxuryNeed, 466, 485, &_Luxury, &_LuxuryAt}};
    for (const Need& need : needs) {
        FormatText(line, "%s: %.f\\%%", {Text(need.key), need.met * 100});
        font->Print(line, x + 26, y + need.head, screen, 0);
        *need.at = CPoint(x + 20, y + need.row);
        CPriceView::Show(*need.price, need.at->x, need.at->y, false, true, false, false);
    }
    Line(x + 24, y + 404, x + 224, y + 404, Brown());
    Line(x + 24, y + 464, x + 224, y + 464, Brown());
    return 0;
}

// The disabled flag comes from the last Update. Under jingoism the refusal uses the same key as
// ConversionRollover does for leaving the army; other causes share one general text.
const char* CPopInfoWindow::DemobiliseRollover()
{
    if (!_pDemobilise->_bDisabled)
        return Text("PL_DEMOB_IRO_1");
    const CParty* party = Ruling(*_pPlayer);
    return Text(party != nullptr && party->_nPolicies[4] == WP_JINGOISM ? "PL_CON_2"
                                                                        : "PL_DEMOB_IRO_0");
}

// Explains the button's state by testing causes in a fixed order and returning the first match: no
// control of the pop's home, the ruling party's policies, an army target for an unaccepted
// culture, and last the price. CanConvertPop sets the disabled state but is not asked for its
// reason, so a rule added there needs its own test here or it is reported as a shortfall.
const char* CPopInfoWindow::ConversionRollover(const CPop& pop, int target)
{
    const CPrice& cost = CQZWorkforce::_Price[target];
    const std::string description = Or(cost.GetDesc());
    const char* desc = description.c_str();
    if (!_pConvert[target]->_bDisabled) {
        if (!HasPositivePart(cost))
            return Text("PL_NOCOST");
        Formatted("PL_CON_IRO_1", desc);
        return gRollover;
    }
    const CProvince* home = pop._pProvince;
    if (home == nullptr || home->GetController() != _pPlayer->GetNumber()) {
        Formatted("PL_CON_NOCONTROL", desc);
        return gRollover;
    }
    const int type = pop._nWorkforce;
    const bool accepted = _pPlayer->AcceptsCulture(pop._nCulture);
    if (const CParty* party = Ruling(*_pPlayer)) {
        const int economy = party->_nPolicies[0];
        const int religion = party->_nPolicies[2];
        const int citizenship = party->_nPolicies[3];
        const int war = party->_nPolicies[4];
        const char* key = nullptr;
        // Order decides when several rules apply: type WF_OFFICERS with target WF_CLERGYMEN under
        // jingoism and atheism gets PL_CON_2, not PL_CON_3. Jingoism looks at the type being left,
        // pacifism at the type being entered.
        if (IsArmy(type) && war == WP_JINGOISM)
            key = "PL_CON_2";
        else if (IsArmy(target) && war == WP_PACIFISM)
            key = "PL_CON_1";
        else if (target == WF_CLERGYMEN && (religion == RP_SECULARIZED || religion == RP_ATHEISM))
            key = "PL_CON_3";
        else if (type == WF_CLERGYMEN && religion == RP_MORALISM)
            key = "PL_CON_4";
        else if (target == WF_CAPITALISTS &&
                 (economy == EP_STATE_CAPITALISM || economy == EP_PLANNED_ECONOMY))
            key = "PL_CON_5";
        else if (!accepted && citizenship != MP_FULL_CITIZENSHIP)
            key = "PL_CON_7";
        if (key != nullptr) {
            Formatted(key, desc);
            return gRollover;
        }
    }
    // Reached even with no ruling party or with full citizenship, so an unaccepted culture is
    // still refused for the army types.
    if (IsArmy(target) && !accepted) {
        Formatted("PL_CON_8", desc);
        return gRollover;
    }
    Formatted("PL_CON_IRO_0", desc);
    // The third argument leaves room for the terminator that strncat adds: with 100 characters
    // held, at most 1947 more are appended.
    std::strncat(gRollover, Text("PL_CON_ERR"), sizeof gRollover - std::strlen(gRollover) - 1);
    const std::string shortfall = Or(cost.GetAffordError(_pPlayer).GetDesc());
    std::strncat(gRollover, shortfall.c_str(), sizeof gRollover - std::strlen(gRollover) - 1);
    return gRollover;
}

char* CPopInfoWindow::GetInstantRollover(int x, int y)
{
    const CPop* pop = Pop();
    if (pop == nullptr)
        return nullptr;
    PlaceButtons(*pop);
    if (Hit(_pSplit, x, y))
        return const_cast<char*>(Text(pop->_vSize > kLeastSplit ? "SPLIT_BUTTON_TOOL_TIP_OK"
                                                                : "SPLIT_BUTTON_TOOL_TIP_FAIL"));
    if (Hit(_pDemobilise, x, y))
        return const_cast<char*>(DemobiliseRollover());
    for (int i = 0; i < kWorkforceTypes; ++i)
        if (Hit(_pConvert[i], x, y))
            return const_cast<char*>(ConversionRollover(*pop, i));
    // The same province choice as in Draw, so the explanations fit the figures shown.
    const CProvince* province = PlaceOf(*pop);
    if (Hit(_pMilitancy, x, y))
        return const_cast<char*>(pop->GetMilitancyChangeDesc(_pPlayer, province));
    if (Hit(_pConsciousness, x, y))
        return const_cast<char*>(pop->GetConsciousnessChangeDesc(_pPlayer, province));
    const std::pair<const CPrice*, const CPoint*> rows[] = {
        {&_Life, &_LifeAt}, {&_Everyday, &_EverydayAt}, {&_Luxury, &_LuxuryAt}};
    for (const auto& [price, at] : rows)
        if (const char* tip =
                CPriceView::GetToolTip(*price, x, y, at->x, at->y, false, true, false))
            return const_cast<char*>(tip);
    return nullptr;
}

// Stepping is offered with an empty back stack or when the stack's tail is the pop list; with
// another state there it is refused.
bool CPopInfoWindow::IsPrevNext()
{
    if (_pPlayer->_BackStack.IsEmpty())
        return true;
    return (*_pPlayer->_BackStack.Tail())->_nState == kPopListState;
}

void CPopInfoWindow::Walk(int step)
{
    const CProvince* province = Selected();
    if (province == nullptr || province->_Pops.IsEmpty())
        return;
    std::vector<CPop*> pops;
    for (CPop* pop : province->_Pops)
        pops.push_back(pop);
    const int count = static_cast<int>(pops.size());
    for (int i = 0; i < count; ++i) {
        // A pop that is not in the selected province is not found, and the walk does nothing.
        if (pops[i] == nullptr || !(pops[i]->GetID() == _PopID))
            continue;
        // In C++ -1 % 5 is -1, so count is added and the remainder taken again: stepping back from
        // index 0 of 5 gives 4, and stepping on from 4 gives 0.
        CPop* next = pops[((i + step) % count + count) % count];
        if (next == nullptr)
            return;
        // InitState reads _UsedID, so it has to be set before the state is switched.
        _pPlayer->_UsedID = next->GetID();
        _pPlayer->SwitchState(kPopInfoState, true);
        return;
    }
}

void CPopInfoWindow::OnNext()
{
    Walk(1);
}

void CPopInfoWindow::OnPrev()
{
    Walk(-1);
}
