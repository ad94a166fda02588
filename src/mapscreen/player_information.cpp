/*
 * Works out the help shown for whatever lies under the mouse, as a text shown at once and a
 * delayed one. SetHelpText empties both, then goes through the screen's layers in a fixed order
 * and lets the first that matches fill them; the map comes last and is left to MapHelpText, which
 * takes province details from GetProvinceInformation. Most pieces are appended up to a common
 * length limit, but a delayed text supplied whole by another object replaces what was gathered.
 * Small setters for the header, help window, shield and information area, and a listing of the
 * country's units, complete it.
 */
#include "mapscreen/player.h"

#include "country/ledger.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "frontend/options_menu.h"
#include "infowin/information_window.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/popup_dialog.h"
#include "mapscreen/province_sprites.h"
#include "mapscreen/province_view.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "ui/button_db.h"
#include "ui/interface.h"
#include "ui/palette.h"
#include "ui/window.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The culture indexes that are sorted and listed; they index the static arrays, so this may not
// exceed kCultureSlots.
constexpr int kCultures = 329;
constexpr int kShieldFrames = 4;
constexpr int kHelpWindowTile = 7;
constexpr size_t kLine = 1024;

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

// Appends to a help text without passing its limit.
void Append(std::string& out, const char* text)
{
    // Returning at the limit also keeps the unsigned subtraction below from wrapping. With 3
    // characters of room, a text of 10 adds its first 3.
    if (text == nullptr || out.size() >= CQZPlayer::kHelpTextLimit)
        return;
    out.append(text, std::min(std::strlen(text), CQZPlayer::kHelpTextLimit - out.size()));
}

void AppendFormatted(std::string& out, const char* format, std::initializer_list<FormatArg> args)
{
    char line[kLine];
    FormatText(line, format, args);
    Append(out, line);
}

// Appends to the province buffer without passing its end.
void Append(char* buffer, size_t size, const char* text)
{
    // The buffer has to hold a terminated string already, as its length is measured on each call.
    const size_t used = std::strlen(buffer);
    if (text == nullptr || used + 1 >= size)
        return;
    // strncat writes its terminator on top of the count, hence the 1 taken off: with size 10 and 6
    // used, 3 characters and the terminator fit.
    std::strncat(buffer, text, size - used - 1);
}

void AppendFormatted(char* buffer, size_t size, const char* format,
                     std::initializer_list<FormatArg> args)
{
    char line[kLine];
    FormatText(line, format, args);
    Append(buffer, size, line);
}

// Null for 0, which stands for no country, and for numbers outside the table, so callers can test
// the pointer alone.
CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The button's two help texts filled with its help value.
void ButtonTexts(const CQZInterfaceBaseBtn& button, std::string& instant, std::string& delayed)
{
    AppendFormatted(instant, button._szUpper, {button._nHelpValue});
    AppendFormatted(delayed, button._szLower, {button._nHelpValue});
}

// The population text: a total of 1.5 reads "0, 600 000".
void PopulationText(float total, char (&out)[64])
{
    // One unit of the total counts as 400 000 people. A total of 2.5 gives n = 10, c = 1000 % 1000
    // = 0 and m = 1, and the padding turns c into three digits: "1, 000 000".
    const float n = total * 4;
    const int c = static_cast<int>(n * 100) % 1000;
    const int m = static_cast<int>(n * 0.1f);
    std::snprintf(out, sizeof out, "%d, %s%s%d 000", m, c <= 99 ? "0" : "", c <= 9 ? "0" : "", c);
}

} // namespace

// Static because qsort gives its comparison function no context: SetHelpText fills them and
// SortCulturesDivs reads them.
float CQZPlayer::_vAvailableDivisions[kCultureSlots];
int CQZPlayer::_nCurrentDivisions[kCultureSlots];

void CQZPlayer::SetHeader(const char* text)
{
    // The "%s" keeps percent signs in the text from being read as a format; a text too long for
    // the header is cut.
    std::snprintf(_szHeader, sizeof _szHeader, "%s", text != nullptr ? text : "");
}

void CQZPlayer::SetHelpWindow(int width, int height)
{
    // Sizes are rounded down to a multiple of 8 plus 1, so widths 200 to 207 all become 201 and
    // share a window.
    const CPoint size(width / 8 * 8 + 1, height / 8 * 8 + 1);
    // The window keeps to whole tiles, so the size asked for is what tells one apart: compared
    // with the window's own, every frame would make a new one.
    if (_pHelpWindow != nullptr && _HelpWindowSize.x == size.x && _HelpWindowSize.y == size.y)
        return;
    delete _pHelpWindow;
    _pHelpWindow = new CWindow(nullptr, size, kHelpWindowTile);
    _HelpWindowSize = size;
}

// With 0 just the number is cleared; the sprite is kept and gets a new bitmap for the next
// country.
void CQZPlayer::SetHelpShield(CQZCountryID country)
{
    _nHelpShield = country;
    if (country == 0)
        return;
    if (_pHelpShield == nullptr)
        _pHelpShield = new CSprite();
    _pHelpShield->SetBitmap(CQZCountry::GetShieldName(country));
    _pHelpShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pHelpShield->SetTotalFrames(kShieldFrames);
}

void CQZPlayer::SetTextInformationArea(const char* first, const char* second)
{
    _szInformationArea[0] = first != nullptr ? first : "";
    _szInformationArea[1] = second != nullptr ? second : "";
}

// Compares two culture indexes through the static arrays, which have to be filled first. More
// current divisions come first, then more available ones: 3 against 1 gives -1. Equal cultures may
// end up in any order, as qsort isn't stable.
int CQZPlayer::SortCulturesDivs(const void* a, const void* b)
{
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    if (_nCurrentDivisions[x] != _nCurrentDivisions[y])
        return _nCurrentDivisions[x] > _nCurrentDivisions[y] ? -1 : 1;
    if (_vAvailableDivisions[x] != _vAvailableDivisions[y])
        return _vAvailableDivisions[x] > _vAvailableDivisions[y] ? -1 : 1;
    return 0;
}

// Appends one block for each unit of this country: a heading line, then a line for each division.
// Units of other owners are skipped, and out keeps what it already holds.
void CQZPlayer::BuildUnitInfoString(CQZUnitList& list, std::string& out)
{
    bool first = true;
    for (CQZUnit* unit : list) {
        if (unit == nullptr || unit->_nOwner != GetNumber())
            continue;
        if (!first)
            Append(out, "\n");
        // Changed only after the owner test, so skipped units leave no blank line at the top.
        first = false;
        const float strength = unit->GetTotalVisibleStrength();
        const float elan = unit->GetAverageElan();
        if (unit->_pCommander != nullptr)
            AppendFormatted(out, "%s (%s)      (%.f/%.f)",
                            {unit->GetName(), unit->_pCommander->GetName(), strength, elan});
        else
            AppendFormatted(out, "%s       (%.f/%.f)", {unit->GetName(), strength, elan});
        // The cast to a land unit relies on this test. Dig-in is shown as a whole number, 2.5 as
        // 3.
        if (unit->isLandUnit())
            if (const float digIn = static_cast<CQZLandUnit*>(unit)->_vDigIn; digIn > 0)
                AppendFormatted(out, Text("DIGIN_MSG"), {static_cast<int>(std::lround(digIn))});
        for (CDivision* division : unit->_Divisions) {
            // Land strength is kept as a fraction and shown as a percentage, 0.85 as 85; naval
            // strength is shown as it is.
            const float shown =
                division->IsNaval() ? division->_vStrength : division->_vStrength * 100;
            AppendFormatted(out, "\n- %s (%.f/%.f)  %s",
                            {division->GetName(), shown, division->_vElan,
                             CDivision::GetShortName(division->_nType)});
            if (division->_nExtra != EXTRA_NONE) {
                Append(out, "-");
                Append(out, CDivision::GetShortName(division->_nExtra));
            }
        }
    }
}

// The text lives in a static buffer that the next call overwrites, so a caller has to copy it at
// once, as MapHelpText does by appending it. The country's own provinces get the full account,
// while others get culture and resource, and unowned ones also the reasons against a colony.
const char* CQZPlayer::GetProvinceInformation(CProvince& province, int32_t coding)
{
    static char buffer[kHelpTextLimit];
    constexpr size_t size = sizeof buffer;
    // Starts the string that the appends below measure, and puts the account on a line of its own.
    std::snprintf(buffer, size, "\n");
    const char* culture = CQZCulture::GetName(province.GetPrimaryCulture());
    if (province.GetOwner() == GetNumber()) {
        float militancy = 0;
        float consciousness = 0;
        int unemployed = 0;
        int pops = 0;
        for (CPop* pop : province._Pops) {
            // Each pop weighs the same whatever its size: militancies of 2 and 6 average to 4.
            militancy += pop->_vMilitancy;
            consciousness += pop->_vConsciousness;
            // Counts pops, not people.
            if (pop->IsWorkerType() && pop->_pEmployer == nullptr)
                ++unemployed;
            ++pops;
        }
        // A province without pops has no average to show.
        const float averageMilitancy = pops > 0 ? militancy / static_cast<float>(pops) : 0.0f;
        const float averageConsciousness =
            pops > 0 ? consciousness / static_cast<float>(pops) : 0.0f;
        char population[64];
        PopulationText(province.GetTotalPopulation(), population);
        AppendFormatted(buffer, size, Text("RINFO_CULTURE"), {culture});
        AppendFormatted(buffer, size, Text("RINFO_POP"), {population});
        AppendFormatted(buffer, size, Text("RINFO_AVMIL"), {averageMilitancy});
        AppendFormatted(buffer, size, Text("RINFO_AVCON"), {averageConsciousness});
        // Coding 11 swaps the economic lines for the revolt risk.
        if (coding == 11) {
            AppendFormatted(buffer, size, Text("RINFO_REVRISK"), {province.GetRevoltRisk()});
            return buffer;
        }
        const int fort = province.GetLandFortressLevel();
        if (fort > 0) {
            char key[16];
            // Levels above 6 share the text of level 6, and level 0 adds no line.
            std::snprintf(key, sizeof key, "FORT_IRO%d", std::min(fort, 6));
            Append(buffer, size, Text(key));
            Append(buffer, size, "\n");
        }
        char train[16];
        const int rail = province._nRailroadLevel;
        // Rail levels 0 to 4 have a text each; any other value, a negative one included, takes
        // text 5.
        std::snprintf(train, sizeof train, "TRAIN_IRO%d", rail >= 0 && rail <= 4 ? rail : 5);
        AppendFormatted(buffer, size, "%s %.1f\\%% (%s)\n",
                        {Text("PROV_PE"), province.GetProductionEfficiency() * 100, Text(train)});
        if (province._pRGO != nullptr)
            AppendFormatted(
                buffer, size, Text("RINFO_PRODUCED"),
                {province._pRGO->_vLastOutput, CGoods::GetName(province._pRGO->GetOutput())});
        if (province._pState != nullptr)
            AppendFormatted(buffer, size, Text("RINFO_FAC"),
                            {province._pState->_Factories.GetSize()});
        AppendFormatted(buffer, size, Text("RINFO_UNEMPLOYED"), {unemployed});
        // A negative value means there is no building to name.
        if (province._nCorruption >= 0) {
            Append(buffer, size, "\n");
            AppendFormatted(buffer, size, Text("RINFO_CORRUPTION"),
                            {CBuilding::GetName(province._nCorruption)});
        }
        return buffer;
    }
    AppendFormatted(buffer, size, Text("RINFO_CULTURE"), {culture});
    AppendFormatted(buffer, size, Text("RINFO_RESOURCE"), {CGoods::GetName(province._nResource)});
    // A province of another country ends here, since the colony checks below matter just for
    // unowned land.
    if (province.GetOwner() != 0)
        return buffer;
    float range = 0;
    // The call fills in range by reference, and the message needs a range above 0 as well as the
    // refusal.
    if (!CanBuildColonyRange(range, this, &province) && range > 0)
        Append(buffer, size, Text("NP_OUT_OF_RANGE_IRO"));
    if (!CanBuildColonyLifeRating(&province))
        AppendFormatted(buffer, size, Text("NP_TO_LOW_LIFE_RATING"),
                        {static_cast<float>(province._nLifeSustainability),
                         _vMinimumColonizationLifeRating * 100});
    return buffer;
}

void CQZPlayer::SetHelpText()
{
    const CPoint mouse = CInput::GetMousePosition();
    const int x = mouse.x;
    const int y = mouse.y;
    const int pick = GetSelectionAt(x, y);
    _szInstantHelp.clear();
    _szDelayedHelp.clear();
    // Drops the shield of the last call; MapHelpText sets one again when a unit is picked.
    SetHelpShield(0);
    std::string& instant = _szInstantHelp;
    std::string& delayed = _szDelayedHelp;
    // A delayed text that comes complete from elsewhere. It is copied at the very end, over
    // anything appended to delayed.
    const char* rest = nullptr;
    CPoint point = mouse;
    // Uses gpInterface without a test, so it may be called just where overWindow is true.
    const auto window = [&] {
        Append(instant, gpInterface->GetWindowInstantRollover(point));
        rest = gpInterface->GetWindowDelayedRollover(point);
    };
    const bool overWindow = gpInterface != nullptr && gpInterface->IsWindowAt(x, y);
    CQZInterfaceBaseBtn* pause =
        _pButtonDB != nullptr ? _pButtonDB->GetButton(kPauseButton) : nullptr;

    // While this report is shown it comes before all other tests, so the top bar, buttons and map
    // give no help.
    if (CQZEndOfYearReport::_isShown) {
        if (overWindow) {
            window();
        } else {
            Append(instant, GetInstantRollover(x, y));
            rest = GetDelayedRollover(x, y);
        }
    } else if (pause != nullptr && pause->Within(x, y)) {
        ButtonTexts(*pause, instant, delayed);
    } else if (_pTopBar != nullptr && _pTopBar->Within(x, y)) {
        // An icon that doesn't exist counts as not hit; on a bare part of the bar both texts stay
        // empty.
        const auto hit = [&](int icon) {
            return _pResourceIcons[icon] != nullptr && _pResourceIcons[icon]->Within(x, y);
        };
        if (hit(1)) {
            Append(instant, Text("LEADERSHIP_IRO"));
            // The improvement is shown times 30: 0.2 reads as 6.
            AppendFormatted(delayed, Text("LEADERSHIP_DRO"), {GetLeaderShipImprovement() * 30});
            AppendFormatted(delayed, Text("LEADERSHIP_CAP"), {_vMaxLeadership});
        } else if (hit(2)) {
            Append(instant, Text("MANPOWER_IRO"));
            AppendFormatted(delayed, Text("MANPOWER_DRO"), {GetManpowerImprovement() * 30});
            AppendFormatted(delayed, Text("MANPOWER_CAP"), {_vMaxManpower});
            Append(delayed, Text("MANPOWER_INFO_DIVS"));
            // The arrays are static and still hold the figures of the last time, so they are
            // emptied before being filled.
            std::fill(std::begin(_vAvailableDivisions), std::end(_vAvailableDivisions), 0.0f);
            std::fill(std::begin(_nCurrentDivisions), std::end(_nCurrentDivisions), 0);
            BuildAvailableDivisionInfo(_vAvailableDivisions);
            BuildCurrentDivisionInfo(_nCurrentDivisions);
            // Indexes are sorted rather than figures, so the two arrays stay matched by culture.
            int cultures[kCultures];
            for (int i = 0; i < kCultures; ++i)
                cultures[i] = i;
            std::qsort(cultures, kCultures, sizeof cultures[0], SortCulturesDivs);
            for (int culture : cultures)
                if (_vAvailableDivisions[culture] > 0.9f || _nCurrentDivisions[culture] > 0)
                    AppendFormatted(delayed, "%s - %d/%.0f\n",
                                    {CQZCulture::GetName(culture), _nCurrentDivisions[culture],
                                     _vAvailableDivisions[culture]});
        } else if (hit(3)) {
            Append(instant, Text("CASH_IRO"));
            // Without a ledger all the figures stay 0 and the text is still shown.
            float income = 0;
            float expense = 0;
            float tariffs = 0;
            float imports = 0;
            float exports = 0;
            if (_pLedger != nullptr) {
                const CLedger& ledger = *_pLedger;
                income = ledger._vLastDayIncomeTotal;
                expense = ledger._vLastDayExpenseTotal;
                imports = ledger._vLastDayExpense[EXPENSE_IMPORT];
                exports = ledger._vLastDayIncome[INCOME_EXPORT];
                // Net tariffs: 5 taken and 2 paid give 3.
                tariffs =
                    ledger._vLastDayIncome[INCOME_TARIFF] - ledger._vLastDayExpense[EXPENSE_TARIFF];
            }
            // The order has to match the placeholders of CASH_DRO. Imports are negated to read as
            // a cost, and the plus sign is added for positive tariffs alone, as a negative number
            // brings its own minus.
            AppendFormatted(delayed, Text("CASH_DRO"),
                            {income - expense, income, expense, -imports, exports,
                             tariffs > 0 ? "+" : "", tariffs});
        } else if (hit(4)) {
            Append(instant, Text("RESEARCH_IRO"));
            AppendFormatted(delayed, Text("RESEARCH_DRO"),
                            {CalcMonthlyRP(_vEducation), _vEducation * 100});
        } else if (hit(5)) {
            Append(instant, Text("PRESTIGE_IRO"));
            Append(delayed, Text("PRESTIGE_DRO"));
        } else if (hit(0)) {
            AppendFormatted(instant, Text("MONTHLY_DI"), {CalcDailyDI() * 360});
            rest = GetMonthlyDIDesc();
        }
    } else if (gpOptions != nullptr) {
        // The in-game menu covers everything: no help at all.
    } else if (overWindow) {
        window();
    } else if (IsDebuffIconAt(mouse)) {
        Append(instant, GetDebuffInstantRollover(mouse));
        // An id of -1 means no button is there. An id that the button database doesn't know ends
        // the search with no help.
        rest = GetDebuffDelayedRollover(mouse);
    } else if (const int id = gpInterface != nullptr ? gpInterface->GetButtonIDAt(x, y) : -1;
               id != -1) {
        // A greyed button of the side panel's window: the window knows why it is greyed.
        const char* why = nullptr;
        if (CQZInterfaceBaseBtn* button =
                _pButtonDB != nullptr ? _pButtonDB->GetButton(id) : nullptr) {
            if (button->_bDisabled)
                why = CurrentWindow()->GetInstantRollover(x, y);
            if (why != nullptr)
                Append(instant, why);
            else
                ButtonTexts(*button, instant, delayed);
        }
    } else if (CGameMap::MiniMap != nullptr && CGameMap::MiniMap->Within(x, y)) {
        Append(delayed, Text("MINIMAP_DRO"));
    } else if (IsOverSideBar(mouse)) {
        Append(instant, CurrentWindow()->GetInstantRollover(x, y));
        rest = CurrentWindow()->GetDelayedRollover(x, y);
    } else {
        // Popups are found by type among the screen's drawables, and each one under the mouse adds
        // its text.
        for (CDrawable* drawable : _ScreenSprites)
            if (auto* popup = dynamic_cast<CPopupDialog*>(drawable);
                popup != nullptr && popup->WithinSmall(x, y))
                Append(instant, popup->GetRollover());
        // The map's text under an icon starts a line of its own: run on, the icon's tooltip
        // read into the province's name ("... from SwedenAlonmere").
        const std::string icon = instant;
        MapHelpText(pick, x, y);
        // The break goes in just when the map text was added behind the icon's. MapHelpText may
        // also have replaced it, so the start of the string is compared, and a text that already
        // begins a new line is left alone.
        if (!icon.empty() && instant.size() > icon.size() &&
            instant.compare(0, icon.size(), icon) == 0 && instant[icon.size()] != '\n')
            instant.insert(icon.size(), 1, '\n');
        // The inserted line break can push the text one past the limit.
        instant.resize(std::min(instant.size(), kHelpTextLimit));
    }
    if (rest != nullptr)
        delayed.assign(rest, std::min(std::strlen(rest), kHelpTextLimit));
}

// The pick decides what is described. Units, constructions, borders, ports and seas are dealt with
// in the first switch and return; picks 6, 7 and 8 go on to the province under the cursor, where
// the map mode's coding chooses the text. It appends to the instant and delayed texts, so popup
// texts gathered before it stay in front.
void CQZPlayer::MapHelpText(int pick, int x, int y)
{
    std::string& instant = _szInstantHelp;
    std::string& delayed = _szDelayedHelp;
    // Appends what this country has detected of the units in the province of the unit under the
    // cursor; without a unit or a list it adds nothing.
    const auto stack = [&] {
        if (_pUnitUnderCursor == nullptr)
            return;
        if (CQZUnitList* list = _pUnitUnderCursor->GetProvinceUnitList())
            Append(instant, list->GetDetectedInfo(this));
    };
    switch (pick) {
    case 0:
        Append(instant, Text("BORDER"));
        SetTextInformationArea(nullptr, nullptr);
        return;
    // Highlights the unit within its list, then goes on to the same text and shield as picks 1 and
    // 12.
    case 3:
        if (_pUnitUnderCursor != nullptr)
            if (CQZUnitList* list = _pUnitUnderCursor->GetProvinceUnitList())
                list->SetHighlighted(_pUnitUnderCursor);
        [[fallthrough]];
    case 1:
    case 12:
        stack();
        if (_pUnitUnderCursor != nullptr)
            SetHelpShield(_pUnitUnderCursor->_nOwner);
        return;
    // The same unit text, but without the owner's shield.
    case 2:
    case 4:
        stack();
        return;
    case 6:
    case 7:
    case 8:
        break;
    case 11: {
        // The marker may stand over a neighbour: its list answers when the province's does not.
        CProvince* province = CProvince::GetProvince(_nProvinceUnderCursor);
        if (province == nullptr)
            return;
        const char* text = CConstructionView::GetInstantRollover(province->_Constructions, x, y);
        // The loop stops at the first neighbour that answers, so a text is not overwritten by a
        // later one.
        for (int i = 0; text == nullptr && i < province->_nNeighborCount; ++i)
            if (CProvince* neighbour = CProvince::GetProvince(province->_pNeighbors[i].province))
                text = CConstructionView::GetInstantRollover(neighbour->_Constructions, x, y);
        if (text != nullptr) {
            // Replaces rather than appends, so a popup's text gathered before is dropped.
            instant.clear();
            Append(instant, text);
        }
        return;
    }
    case 9:
        // The port is named just in map modes with bit 7 set.
        if ((CGameMapBase::MapMode.flags & (1u << 7)) != 0)
            if (CProvince* port = CProvince::GetProvince(_nProvinceUnderCursor))
                AppendFormatted(instant, "%s %s", {Text("RPPORT"), port->GetName()});
        return;
    case 10: {
        // Seas are named in codings 0 and 1 alone, and there the name also goes to the information
        // area.
        const int coding = CGameMapBase::MapMode.coding;
        if (coding != 0 && coding != 1)
            return;
        if (CProvince* sea = CProvince::GetProvince(_nProvinceUnderCursor)) {
            Append(instant, sea->GetName());
            SetTextInformationArea(sea->GetName(), nullptr);
        }
        return;
    }
    default:
        return;
    }
    CProvince* province = CProvince::GetProvince(_nProvinceUnderCursor);
    if (province == nullptr)
        return;
    if (province->_pProject != nullptr &&
        (CGameMapBase::MapMode.flags & CQZMapMode::kShowProjects) != 0) {
        CSpriteWorld& cogwheel = CProvinceView::Sprites(*province).build;
        // The sprite is moved to this province's city first, so that Within tests the right spot.
        cogwheel.MoveTo(province->_CityPoint.x, province->_CityPoint.y);
        if (cogwheel.Within(x, y)) {
            char date[128];
            ConvertToLocaleDate(date, province->_pProject->_Date);
            AppendFormatted(instant, Text("COGWHEEL_IRO"), {province->GetName(), date});
            // The project's text stands alone: ownership and province details are left out.
            return;
        }
    }
    const CQZCountryID ownerNumber = province->GetOwner();
    CQZCountry* owner = Live(ownerNumber);
    // Occupation is tested first, so even one of this country's own provinces names both owner and
    // controller while another country holds it. Otherwise the text is for an own province, or for
    // a foreign one with the relation rounded, 49.6 to 50. Unowned land adds nothing.
    const auto ownership = [&](std::string& out) {
        const CQZCountryID controller = province->GetController();
        if (owner == nullptr)
            return;
        if (controller != ownerNumber && Live(controller) != nullptr)
            AppendFormatted(out, Text("ROWNCON"), {owner->GetName(), Live(controller)->GetName()});
        else if (ownerNumber == GetNumber())
            AppendFormatted(out, Text("ROWN"), {GetName()});
        else
            AppendFormatted(out, Text("ROWN2"),
                            {owner->GetName(), static_cast<int>(std::lround(
                                                   owner->GetRelation(GetNumber()).GetValue()))});
    };
    const int coding = CGameMapBase::MapMode.coding;
    // The first group puts the name in the instant text and all details in the delayed one. The
    // second shows ownership at once and gives details just for owned provinces. Other codings add
    // no text.
    switch (coding) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 8:
    case 11:
        if (owner != nullptr) {
            Append(delayed, GetInfoText(*province));
            Append(delayed, "\n");
            ownership(delayed);
        }
        // Outside the owner test, so unowned land still gets its name and the reasons against a
        // colony.
        AppendFormatted(instant, Text("RINFO"), {province->GetName()});
        // Only 11 changes the account, so the other codings of this group are passed as 1.
        Append(delayed, GetProvinceInformation(*province, coding == 11 ? 11 : 1));
        break;
    case 0:
    case 2:
    case 3:
        Append(instant, province->GetName());
        if (owner != nullptr) {
            Append(instant, "\n");
            ownership(instant);
            Append(delayed, GetAlliancesRollover(CGameMap::_pActiveCountry, owner));
            Append(delayed, GetProvinceInformation(*province, 1));
        }
        break;
    default:
        break;
    }
    // Reached just for a province pick that didn't end at the cogwheel, whatever the coding; the
    // other picks have returned by now.
    SetCursor();
}
