/*
 * Fills the military chapter's four tables: the player's own land or naval divisions, and the
 * division counts of the listed countries. One class serves army and navy in each pair, with
 * _bLand deciding what is listed or counted, and each Show adds its rows before it ends in
 * CQZTable::Show. Rows carry an identity or a country number, not a pointer, so the click handlers
 * look the object up again and can cope with one that has gone.
 */
#include "report/military_pages.h"

#include "country/country.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/right_click_menu.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "report/end_of_year_report.h"
#include "world/province.h"

#include <iterator>
#include <string>

namespace {

constexpr int kRowArea = 600;

// CQZEYRDivisionTable::Show adds its eight cells in exactly this order, so a column moved or added
// here needs the same change there.
constexpr CQZReportTable::Column kDivisionColumns[] = {
    {"EYRANAME", 160}, {"EYRTYPE", 100}, {"EYRATT", 100},  {"EYRUNIT", 150},
    {"EYRAPROV", 100}, {"EYRASTR", 80},  {"EYRAELAN", 60}, {"EYRACOST", 60},
};

constexpr CQZReportTable::Column kCompareArmyColumns[] = {
    {"EYR_COUNTRY", 120}, {"EYR_INF", 0}, {"EYR_CAV", 0},
    {"EYR_DRA", 0},       {"EYR_IRR", 0}, {"EYRTOTAL", 0},
};

// Fourteen columns: the country, one for each of the twelve entries of kNavyTypes, and the total.
// The army table follows the same pattern with 1 + 4 + 1.
constexpr CQZReportTable::Column kCompareNavyColumns[] = {
    {"EYR_COUNTRY", 120}, {"EYR_N_BAT", 0}, {"EYR_N_CRU", 0}, {"EYR_N_DRE", 0}, {"EYR_N_MON", 0},
    {"EYR_N_IRO", 0},     {"EYR_N_MAN", 0}, {"EYR_N_HCR", 0}, {"EYR_N_FRI", 0}, {"EYR_N_COM", 0},
    {"EYR_N_SUB", 0},     {"EYR_N_ST", 0},  {"EYR_N_CP", 0},  {"EYRTOTAL", 0},
};

// The division type each count column shows, after the country column.
constexpr int kArmyTypes[] = {0, 1, 2, 3};
// Entry i fills column i + 1, so the order must follow the column keys: type 16 stands at index 2
// and fills column 3, EYR_N_DRE. Each number must stay below kDivisionTypes, because Show uses it
// as an index into its counters.
constexpr int kNavyTypes[] = {4, 11, 16, 17, 18, 19, 12, 20, 21, 22, 23, 24};

template <size_t N>
constexpr int Count(const CQZReportTable::Column (&)[N])
{
    return static_cast<int>(N);
}

const char* ProvinceName(int number)
{
    const CProvince* province = EYRProvince(number);
    return province != nullptr ? province->GetName() : "";
}

// The fleet that carries an army; null for a fleet or an army ashore.
const CQZNavalUnit* CarrierOf(const CQZUnit& unit)
{
    // The downcast below holds for land units only, so the kind is checked first.
    if (!unit.isLandUnit())
        return nullptr;
    return static_cast<const CQZLandUnit&>(unit)._pFleet;
}

int Strength(const CDivision& division)
{
    // Land strength is shown in hundredths, naval strength as it stands, and both lose their
    // decimals: 0.5 on land gives 50, 37.9 at sea gives 37.
    return division.IsLand() ? static_cast<int>(100.0f * division._vStrength)
                             : static_cast<int>(division._vStrength);
}

void FocusOn(int province)
{
    const CPoint centre = CGameMap::GetCenterPoint(province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

} // namespace

CQZEYRDivisionTable::CQZEYRDivisionTable(const char* titleKey, int page, bool land)
    : CQZReportTable(titleKey, kRowArea, page, kDivisionColumns, Count(kDivisionColumns)),
      _bLand(land)
{
}

void CQZEYRDivisionTable::Show()
{
    const CQZCountry* country = CQZEndOfYearReport::_pCountry;
    const auto add = [&](const CDivision& division, const CQZUnit* unit) {
        CQZTableEntry* row = Row(0, division.GetID());
        row->AddCell(new CQZStringColumn(division.GetName()));
        row->AddCell(new CQZStringColumn(CDivision::GetName(division._nType)));
        row->AddCell(new CQZStringColumn(
            division._nExtra != EXTRA_NONE ? CDivision::GetName(division._nExtra) : ""));
        row->AddCell(
            new CQZStringColumn(unit != nullptr ? unit->GetName() : EYRText("EYR_RESERVE")));
        // Stays empty for a division in reserve. An army aboard a fleet shows the fleet's province
        // in brackets instead of its own location.
        std::string location;
        if (unit != nullptr) {
            if (const CQZNavalUnit* fleet = CarrierOf(*unit))
                location = std::string("(") + ProvinceName(fleet->_nLocation) + ")";
            else
                location = ProvinceName(unit->_nLocation);
        }
        row->AddCell(new CQZStringColumn(location.c_str()));
        row->AddCell(new CQZIntegerColumn(Strength(division)));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(division._vElan)));
        row->AddCell(new CQZMoneyColumn(division.GetMaintenanceCost()));
        AppendRow(row);
    };
    // Two passes: divisions in units, chosen by the kind of the unit, then the country's own list,
    // chosen by the kind of the division and passed with a null unit, which marks them as reserve.
    // Without a country no rows are added.
    if (country != nullptr) {
        for (const CQZUnit* unit : country->_UnitList) {
            if (_bLand ? !unit->isLandUnit() : !unit->isNavalUnit())
                continue;
            for (const CDivision* division : unit->_Divisions)
                add(*division, unit);
        }
        for (const auto& division : country->_Divisions)
            if (division->IsLand() == _bLand)
                add(*division, nullptr);
    }
    CQZTable::Show();
}

// Without a player or a living division nothing happens and the book stays open. Otherwise a
// division in a unit selects that unit, and one in reserve becomes the division to place.
void CQZEYRDivisionTable::OnDoubleClick(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    auto* division = dynamic_cast<CDivision*>(EYRObject(row->_ObjectID));
    if (player == nullptr || division == nullptr)
        return;
    CQZUnit* unit = division->_pUnit;
    if (unit != nullptr) {
        player->ClearStack();
        player->SwitchState(26, true);
        player->_pSelection->DeSelectAll();
        // The province to centre on; a carried army takes its fleet's. A number of 0 or below
        // leaves the map where it is.
        int at = unit->_nLocation;
        if (const CQZNavalUnit* fleet = _bLand ? CarrierOf(*unit) : nullptr)
            at = fleet->_nLocation;
        if (_bLand) {
            player->SelectUnit(unit);
            player->SwitchToCorrectUnitState(true);
            if (at > 0)
                FocusOn(at);
        } else {
            if (at > 0)
                FocusOn(at);
            player->SelectUnit(unit);
            player->SwitchToCorrectUnitState(true);
        }
    } else {
        player->ClearStack();
        player->SwitchState(26, true);
        player->SwitchState(28, false);
        // The division is set and any development to place is cleared before state 31 is entered.
        player->SetDivisionToPlace(division);
        player->SetDevelopmentToPlace(nullptr);
        player->SwitchState(31, false);
    }
    HideEYR();
}

CRightClickMenu* CQZEYRDivisionTable::NewDivisionMenu(const CDivision* division)
{
    auto* menu = new CRightClickMenu;
    const CQZCountry* country = CQZEndOfYearReport::_pCountry;
    // The item is added even when the country cannot reinforce; the second argument carries that
    // answer, which is false without a country.
    if (division != nullptr)
        menu->AddAction(RCDM_REINFORCE, country != nullptr && country->CanReinforce(division));
    return menu;
}

void CQZEYRDivisionTable::BuildRCDM(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    if (player == nullptr)
        return;
    const auto* division = dynamic_cast<CDivision*>(EYRObject(row->_ObjectID));
    player->InitRCDM(NewDivisionMenu(division), 0, row->_ObjectID);
}

CQZEYRCompareTable::CQZEYRCompareTable(const char* titleKey, int page, bool land)
    : CQZReportTable(titleKey, kRowArea, page, land ? kCompareArmyColumns : kCompareNavyColumns,
                     land ? Count(kCompareArmyColumns) : Count(kCompareNavyColumns)),
      _bLand(land)
{
}

void CQZEYRCompareTable::Show()
{
    const int* types = _bLand ? kArmyTypes : kNavyTypes;
    const int columns =
        _bLand ? static_cast<int>(std::size(kArmyTypes)) : static_cast<int>(std::size(kNavyTypes));
    ForEachReportCountry([&](CQZCountry& country) {
        // Counts every division in the units, land and naval alike; the type list picks the shown
        // counters afterwards. Divisions in reserve are left out.
        int byType[kDivisionTypes] = {};
        int total = 0;
        for (const CQZUnit* unit : country._UnitList) {
            for (const CDivision* division : unit->_Divisions) {
                if (division->_nType >= 0 && division->_nType < kDivisionTypes)
                    ++byType[division->_nType];
                // The total goes by kind and not by the shown columns, so it can exceed their sum
                // when a division's type has no column.
                if (_bLand ? division->IsLand() : division->IsNaval())
                    ++total;
            }
        }
        // The country number is what OnDoubleClick later reads from _nObject for the jump.
        CQZTableEntry* row = Row(country.GetNumber(), NOID);
        row->AddCell(new CQZCountryColumn(country.GetNumber()));
        for (int i = 0; i < columns; ++i)
            row->AddCell(new CQZIntegerColumn(byType[types[i]]));
        row->AddCell(new CQZIntegerColumn(total));
        AppendRow(row);
    });
    CQZTable::Show();
}

void CQZEYRCompareTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRCountryJump(row->_nObject);
}

CQZPage* NewMilitaryPage(int page)
{
    switch (page) {
    case 22:
        return new CQZEYRArmyTable;
    case 23:
        return new CQZEYRNavyTable;
    case 24:
        return new CQZEYRCompareArmyTable;
    case 25:
        return new CQZEYRCompareNavyTable;
    default:
        return nullptr;
    }
}
