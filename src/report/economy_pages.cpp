/*
 * Builds pages 9 to 16 of the end-of-year report: tables of provinces, factories, goods, income,
 * expenses and emigration, and two ledger graphs. NewEconomyPage makes a page, and a table's Show
 * reads the report country, appends one row per item and then hands over to CQZTable::Show. Each
 * row carries a number and an object ID, and the click, menu and rollover handlers look the game
 * objects up again from these instead of keeping pointers. The graphs find their lines by ledger
 * tag, both when a year is added and when a saved block is parsed.
 */
#include "report/economy_pages.h"

#include "country/country.h"
#include "country/ledger.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/text_helpers.h"
#include "infowin/world_market_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/right_click_menu.h"
#include "report/end_of_year_report.h"
#include "script/parser.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kRowArea = 600;

// Takes the length from the array's type at compile time, so a column added to a list below is
// counted without further changes.
template <size_t N>
constexpr int Count(const CQZReportTable::Column (&)[N])
{
    return static_cast<int>(N);
}

// The order here must match the order of the AddCell calls in CQZEYRProvinceTable::Show, thirteen
// of each; a column added in one place has to be added in the other. The same holds for the other
// column lists and their tables.
constexpr CQZReportTable::Column kProvinceColumns[] = {
    {"EYR_T_PROVINCE", 110}, {"EYR_T_STATE", 90},      {"EYR_T_POPS", 0},
    {"EYR_T_RESOURCE", 80},  {"EYR_T_RESOURCEAMT", 0}, {"EYR_T_RGOLEVEL", 0},
    {"EYR_T_RGOWORKERS", 0}, {"EYR_T_FACTORYW", 0},    {"EYR_T_UNEMPLOYED", 0},
    {"EYR_T_PARASITES", 0},  {"EYR_T_FORT", 0},        {"EYR_T_RAILROAD", 0},
    {"EYR_CRIME", 110},
};

// GetInstantRollover refers to the output column by its index, 1, so moving that column means
// changing the handler too.
constexpr CQZReportTable::Column kFactoryColumns[] = {
    {"EYR_T_STATE", 110}, {"EYR_T_OUTPUT", 100},   {"EYR_T_DAILY", 0}, {"EYR_T_WORKERS", 0},
    {"EYR_T_LEVEL", 0},   {"EYR_T_EFFICIENCY", 0}, {"PROFIT", 100},    {"EYR_T_NEEDED", 240},
};

// The goods rollover is tied to index 0, the first column here.
constexpr CQZReportTable::Column kGoodsColumns[] = {
    {"EYR_T_NAME", 110}, {"EYR_T_STOCKPILE", 0}, {"EYR_T_PROD", 0},   {"EYR_T_TRADED", 0},
    {"EYR_T_USED", 80},  {"EYR_T_NEED", 0},      {"EYR_T_PRICE", 80}, {"EYR_T_DDEMAND", 0},
    {"EYR_T_DEMAND", 0}, {"EYR_T_SUPPLY", 0},    {"EYR_T_WPROD", 0},  {"EYR_T_BIGGEST", 0},
};

// Last year stands before this year, and the cells are added in that order, here and for the
// expenses.
constexpr CQZReportTable::Column kIncomeColumns[] = {
    {"EYRSOURCE", 128}, {"EYRLASTYEAR", 160}, {"EYRTHISYEAR", 160}, {"EYRPERCENTAGE", 0}};

constexpr CQZReportTable::Column kExpenseColumns[] = {
    {"EYRSOURCE", 128}, {"EYRLASTYEAR", 160}, {"EYRTHISYEAR", 160}, {"EYRPERCENTAGEE", 0}};

constexpr CQZReportTable::Column kEmigrationColumns[] = {
    {"EYR_T_PROVINCE", 110},  {"EYR_T_POP", 0},    {"EYR_T_GROWTH", 0}, {"EYR_T_IMMIGRATION", 0},
    {"EYR_T_DESTINATION", 0}, {"EYR_T_TYPE", 120}, {"EYR_T_SIZE", 120},
};

// Can be null, so callers test it before reading through it; the tables then show no rows.
const CQZCountry* ReportCountry()
{
    return CQZEndOfYearReport::_pCountry;
}

void FocusOn(int province)
{
    const CPoint centre = CGameMap::GetCenterPoint(province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

// The province of a factory row: its state's first province.
const CProvince* FirstProvince(const CState& state)
{
    // Head is read only after the empty test, and callers have to handle the null of a state
    // without provinces.
    return state.IsEmpty() ? nullptr : *state.Head();
}

// Puts the lowest byte first whatever the machine's own order: 0, 1, 0, 0 gives 256. The cast
// comes before the shift so that a high top byte does not overflow a signed int.
uint32_t ReadU32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

} // namespace

// Gives exactly `lines` colours, none for a negative count. They start out white, and those the
// bitmap can supply are overwritten, so a missing, foreign or short file still leaves a usable
// list. The header is read first to learn how many entries are really there, and that number picks
// one of two ways to read them.
std::vector<uint16_t> EYRPaletteColours(const char* palette, int lines)
{
    const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
    std::vector<uint16_t> colours(static_cast<size_t>(std::max(0, lines)), white);
    const std::string path = std::string("gfx\\palette\\") + palette;
    // How many entries the file's colour table holds, read before the palette table is: a
    // short table would otherwise be read on into the pixels or past the file's end.
    int entries = 0;
    uint32_t tableAt = 0;
    {
        CFile file(path.c_str());
        // A bitmap starts with a 14-byte file header and, in the usual form, a 40-byte information
        // header: 54 bytes in all.
        uint8_t header[54] = {};
        if (!file.ErrorFlag() && file.Read(header, sizeof header) && header[0] == 'B' &&
            header[1] == 'M') {
            const uint32_t headerSize = ReadU32(header + 14);
            const int bits = header[28] | header[29] << 8;
            const uint32_t used = ReadU32(header + 46);
            // A used count of 0 means the full table for the bit depth: 4 bits give 16 entries and
            // 8 bits give 256. Above 8 bits no table is assumed. A stated count is capped at 256
            // before the cast to int.
            int count = used != 0 ? static_cast<int>(std::min<uint32_t>(used, 256))
                                  : (bits >= 1 && bits <= 8 ? 1 << bits : 0);
            // The table follows both headers: with a 40-byte information header it starts at 54.
            tableAt = 14 + headerSize;
            const int size = file.GetSize();
            // Each entry takes four bytes. A file of 118 bytes with its table at 54 has room for
            // (118 - 54) / 4 = 16 entries, however many the header promises.
            const int fit =
                size > static_cast<int>(tableAt) ? (size - static_cast<int>(tableAt)) / 4 : 0;
            entries = std::min(count, fit);
        }
    }
    // Only a full table goes through CPalette; any shorter one is read by hand below. Lines past
    // the 256th stay white.
    if (entries >= 256) {
        const CPalette* found = CPalette::FindPalette(palette);
        for (int i = 0; i < lines && i < 256; ++i)
            colours[static_cast<size_t>(i)] = static_cast<uint16_t>(found->Table(0)[i] & 0xFFFF);
        return colours;
    }
    if (entries > 0) {
        CFile file(path.c_str());
        // Room for 256 entries of four bytes; fewer than 256 are read on this path, so the read
        // cannot overrun it.
        uint8_t table[1024] = {};
        if (file.SeekStart(static_cast<int>(tableAt)) && file.Read(table, entries * 4)) {
            // An entry is stored as blue, green, red and a spare byte, hence the reversed indexes:
            // 0, 128, 255 is passed on as red 255, green 128, blue 0.
            for (int i = 0; i < lines && i < entries; ++i)
                colours[static_cast<size_t>(i)] =
                    CVideo::TrueToHigh(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]);
        } else {
            // Makes the log line below report that nothing was read.
            entries = 0;
        }
    }
    if (entries < lines)
        superdebug("The palette %s holds %d of the %d colours of its graph; the rest are white.\n",
                   path.c_str(), entries, lines);
    return colours;
}

// ---- the province table ------------------------------------------------------------------

CQZEYRProvinceTable::CQZEYRProvinceTable()
    : CQZReportTable("EYR_PROVINCE", kRowArea, 9, kProvinceColumns, Count(kProvinceColumns))
{
}

// Sorts the pops of each owned province into four tallies and writes one row. Owned numbers that
// yield no province are passed over.
void CQZEYRProvinceTable::Show()
{
    if (const CQZCountry* country = ReportCountry()) {
        for (int number : country->_OwnedProvinces) {
            const CProvince* province = EYRProvince(number);
            if (province == nullptr)
                continue;
            const CBuilding* rgo = province->_pRGO;
            int rgoWorkers = 0, factoryWorkers = 0, unemployed = 0, idle = 0;
            for (const CPop* pop : province->_Pops) {
                // Employment is tested first, so a pop with an employer counts as a worker even if
                // NeverWork would hold for it. Each pop adds one to a single tally whatever its
                // size: these are numbers of pops, not of people.
                if (pop->_pEmployer != nullptr) {
                    if (pop->_pEmployer->IsFactory())
                        ++factoryWorkers;
                    else
                        ++rgoWorkers;
                } else if (pop->NeverWork()) {
                    ++idle;
                } else {
                    ++unemployed;
                }
            }
            // The row keeps the province number for the double click and the menu, and the RGO's
            // ID, or NOID without one, for the menu.
            CQZTableEntry* row = Row(number, rgo != nullptr ? rgo->GetID() : NOID);
            row->AddCell(new CQZStringColumn(province->GetName()));
            row->AddCell(new CQZStringColumn(
                province->_pState != nullptr ? province->_pState->GetName() : ""));
            row->AddCell(new CQZIntegerColumn(province->_Pops.GetSize()));
            row->AddCell(new CQZResourceColumn(static_cast<CQZResource>(province->_nResource)));
            // Shows a twentieth of the stored amount with the fraction cut off: 50 gives 2.5 and
            // appears as 2.
            row->AddCell(new CQZIntegerColumn(
                static_cast<int>(0.05f * static_cast<float>(province->_nResourceAmount))));
            row->AddCell(new CQZIntegerColumn(rgo != nullptr ? static_cast<int>(rgo->_fLevel) : 0));
            row->AddCell(new CQZIntegerColumn(rgoWorkers));
            row->AddCell(new CQZIntegerColumn(factoryWorkers));
            row->AddCell(new CQZIntegerColumn(unemployed));
            row->AddCell(new CQZIntegerColumn(idle));
            row->AddCell(new CQZFortColumn(province->GetLandFortressLevel()));
            row->AddCell(new CQZTrainColumn(province->_nRailroadLevel));
            // A negative value has no name to look up, so the cell stays blank.
            row->AddCell(new CQZStringColumn(
                province->_nCorruption >= 0 ? CBuilding::GetName(province->_nCorruption) : ""));
            AppendRow(row);
        }
    }
    // Comes after the rows are in, and runs without a country too, so the page still appears, only
    // empty.
    CQZTable::Show();
}

void CQZEYRProvinceTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRProvinceJump(row->_nObject);
}

// Returns a new menu that the caller has to pass on, empty when there is no report country. Some
// actions are left out when they make no sense, while others are added with the country's own
// check as their flag.
CRightClickMenu* CQZEYRProvinceTable::NewProvinceMenu(const CProvince& province)
{
    const CQZCountry* country = ReportCountry();
    auto* menu = new CRightClickMenu;
    if (country == nullptr)
        return menu;
    const CBuilding* rgo = province._pRGO;
    if (rgo != nullptr) {
        // The candidate comes from the whole state, not just this province, so a province without
        // a state has none and the action gets false.
        const CPop* best =
            province._pState != nullptr ? province._pState->GetBestPopFor(rgo) : nullptr;
        menu->AddAction(RCDM_ADD_WORKER, best != nullptr && country->CanAddWorker(rgo, best));
        // The first pop in the RGO's list is the one tested for removal; the empty test must come
        // first because Head is dereferenced.
        menu->AddAction(RCDM_REM_WORKER,
                        !rgo->IsEmpty() && country->CanRemoveWorker(rgo, *rgo->Head()));
    }
    // The ruling party is stored as an ID, which may lead to no object or to one of another type;
    // the cast turns both into null.
    const auto* party =
        dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country->_RulingParty));
    // The railroad action is missing altogether under laissez-faire or without a ruling party, not
    // merely refused.
    if (party != nullptr && party->_nPolicies[0] != EP_LAISSEZ_FAIRE)
        menu->AddAction(RCDM_BUILDTRAIN, country->CanExpandRailroad(province, false, false));
    menu->AddAction(RCDM_BUILDFORT, country->CanStartProvinceProject(PP_FORT, province._nNumber,
                                                                     true, false, true));
    menu->AddAction(RCDM_EXPAND_RGO, rgo != nullptr && country->CanExpandFactory(rgo));
    return menu;
}

// Both lookups are made before the menu is created, so an early return leaves nothing allocated.
void CQZEYRProvinceTable::BuildRCDM(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    const CProvince* province = EYRProvince(row->_nObject);
    if (player == nullptr || province == nullptr)
        return;
    player->InitRCDM(NewProvinceMenu(*province), province->_nNumber, row->_ObjectID);
}

// ---- the factories table -----------------------------------------------------------------

CQZEYRFactoriesTable::CQZEYRFactoriesTable()
    : CQZReportTable("EYR_FACTORIES", kRowArea, 10, kFactoryColumns, Count(kFactoryColumns))
{
}

// Walks the factories state by state. A factory has no province of its own here, so the state's
// first province stands in for it in the row, the efficiency and the potential profit.
void CQZEYRFactoriesTable::Show()
{
    if (const CQZCountry* country = ReportCountry()) {
        for (const auto& state : country->_States) {
            const CProvince* first = FirstProvince(*state);
            for (CBuilding* factory : state->_Factories) {
                // With no province the row carries 0, and the factory is still reachable through
                // its ID.
                CQZTableEntry* row = Row(first != nullptr ? first->_nNumber : 0, factory->GetID());
                row->AddCell(new CQZStringColumn(state->GetName()));
                row->AddCell(new CQZResourceColumn(static_cast<CQZResource>(factory->GetOutput())));
                row->AddCell(new CQZNumericalColumn(factory->_vLastOutput));
                row->AddCell(new CQZIntegerColumn(factory->GetNumberOfWorkers()));
                row->AddCell(new CQZIntegerColumn(static_cast<int>(factory->_fLevel)));
                // The efficiency is a fraction, so 0.85 is shown as 85 percent.
                row->AddCell(new CQZPercentColumn(
                    first != nullptr ? 100.0f * factory->GetEfficiency(country, *first, false)
                                     : 0.0f));
                // Exactly one cell is added in each case, which keeps the later column in place.
                // Lacking input is tested before frozen, so a factory that is both gets the blank
                // cell. A frozen one shows an estimate, five times level times potential profit:
                // level 2 and 3 give 30. Otherwise it is the actual profit.
                if (factory->_bLackingInput)
                    row->AddCell(new CQZEmptyColumn(-99999.0f));
                else if (factory->_bFrozen)
                    row->AddCell(new CQZMoneyColumn(
                        first != nullptr
                            ? 5.0f * factory->_fLevel * factory->GetPotentialProfit(country, *first)
                            : 0.0f));
                else
                    row->AddCell(new CQZMoneyColumn(factory->GetProfit()));
                row->AddCell(new CQZBuildingInfoColumn(factory));
                AppendRow(row);
            }
        }
    }
    CQZTable::Show();
}

// Opens the factory in the game's own windows. The checks come before ClearStack, so a row whose
// province or factory can no longer be found leaves the player's screen as it was.
void CQZEYRFactoriesTable::OnDoubleClick(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    // Copied out of the row first, so nothing below depends on the row once the screens begin to
    // change.
    const int n = row->_nObject;
    const CQZID factory = row->_ObjectID;
    if (player == nullptr || EYRProvince(n) == nullptr ||
        dynamic_cast<CBuilding*>(EYRObject(factory)) == nullptr)
        return;
    player->ClearStack();
    // The states are entered from the outside in, only the first with true, and the province is
    // selected again after state 13 is entered.
    player->SwitchState(12, true);
    CGameMap::Select(n);
    player->SwitchState(13, false);
    CGameMap::Select(n);
    player->SwitchState(14, false);
    // Set before the next switch, so the factory is already in place when state 16 is entered.
    player->_UsedID = factory;
    player->SwitchState(16, false);
    FocusOn(n);
    HideEYR();
}

// The three actions are present whenever there is a report country. A null province, or one
// without a state, only means that no worker can be offered, so that action gets false.
CRightClickMenu* CQZEYRFactoriesTable::NewFactoryMenu(const CBuilding& factory,
                                                      const CProvince* province)
{
    const CQZCountry* country = ReportCountry();
    auto* menu = new CRightClickMenu;
    if (country == nullptr)
        return menu;
    const CState* state = province != nullptr ? province->_pState : nullptr;
    const CPop* best = state != nullptr ? state->GetBestPopFor(&factory) : nullptr;
    menu->AddAction(RCDM_ADD_FWORKER, best != nullptr && country->CanAddWorker(&factory, best));
    menu->AddAction(RCDM_REM_FWORKER,
                    !factory.IsEmpty() && country->CanRemoveWorker(&factory, *factory.Head()));
    menu->AddAction(RCDM_EXPAND_FACTORY, country->CanExpandFactory(&factory));
    return menu;
}

// Only the player and the factory are required: the province lookup may give null, which
// NewFactoryMenu accepts.
void CQZEYRFactoriesTable::BuildRCDM(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    const auto* factory = dynamic_cast<CBuilding*>(EYRObject(row->_ObjectID));
    if (player == nullptr || factory == nullptr)
        return;
    player->InitRCDM(NewFactoryMenu(*factory, EYRProvince(row->_nObject)), row->_nObject,
                     row->_ObjectID);
}

// Null means no text; only the output column has one, and only while the factory can still be
// found.
const char* CQZEYRFactoriesTable::GetInstantRollover(CQZTableEntry* row, int column)
{
    if (column != 1)
        return nullptr;
    const auto* factory = dynamic_cast<CBuilding*>(EYRObject(row->_ObjectID));
    if (factory == nullptr)
        return nullptr;
    return CGoods::GetInformation(ReportCountry(), factory->GetOutput());
}

// ---- the goods table ---------------------------------------------------------------------

CQZEYRGoodsTable::CQZEYRGoodsTable()
    : CQZReportTable("EYR_RESOURCES", kRowArea, 11, kGoodsColumns, Count(kGoodsColumns))
{
}

// Writes one row per available good, joining the country's own figures with those of the world
// market. Good 0 is skipped, and a null country ends the loop before its first round.
void CQZEYRGoodsTable::Show()
{
    const CQZCountry* country = ReportCountry();
    const CWorldMarket* market = CWorldMarket::Get();
    for (int good = 1; country != nullptr && good < kWorldGoods; ++good) {
        if (!gGlobal._bGoodsAvailable[good])
            continue;
        // One pass over the countries gives both the world's production and its largest producer.
        // The comparison is strict, so on a tie the lower number wins: with 5, 8 and 8 from
        // countries 1, 2 and 3 the answer is 2. If nobody produces, `producer` stays 0.
        float world = 0.0f;
        float largest = 0.0f;
        int producer = 0;
        for (int number = 0; number < kCountryCount; ++number) {
            const CQZCountry* other = CQZCountry::_pCountry[number];
            if (other == nullptr)
                continue;
            const float produced = other->_vProducedToday[good];
            world += produced;
            if (produced > largest) {
                largest = produced;
                producer = number;
            }
        }
        const int n = country->GetNumber();
        // The country's number indexes the market's deals, so it is checked against that array's
        // bounds; outside them the demand reads 0.
        const float domestic = market != nullptr && n >= 0 && n < CWorldMarket::kCountries
                                   ? market->_WorkDeals[n]._vDemand[good]
                                   : 0.0f;
        CQZTableEntry* row = Row(good, NOID);
        row->AddCell(new CQZResourceColumn(static_cast<CQZResource>(good)));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(country->_vResources[good])));
        row->AddCell(new CQZNumericalColumn(country->_vProducedToday[good]));
        // Net trade: 10 bought and 4 sold gives 6, and a negative figure means that more was sold
        // than bought.
        row->AddCell(
            new CQZNumericalColumn(country->_vBoughtToday[good] - country->_vSoldToday[good]));
        row->AddCell(new CQZNumericalColumn(country->_vBuildingConsumption[good]));
        row->AddCell(new CQZNumericalColumn(country->_vBuildingDemand[good]));
        row->AddCell(new CQZMoneyColumn(CWorldMarket::GetPrice(good)));
        row->AddCell(new CQZNumericalColumn(domestic));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(CWorldMarket::GetDemand(good))));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(CWorldMarket::GetSupply(good))));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(world)));
        // 0 stands for no producer, so the cell is blank; a cell is still added to keep the row at
        // twelve.
        if (producer != 0)
            row->AddCell(new CQZCountryColumn(producer));
        else
            row->AddCell(new CQZStringColumn(""));
        AppendRow(row);
    }
    CQZTable::Show();
}

// Jumps to the world market with this good selected.
void CQZEYRGoodsTable::OnDoubleClick(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    const int good = row->_nObject;
    if (player == nullptr)
        return;
    player->ClearStack();
    player->SwitchState(32, true);
    player->SwitchState(18, false);
    // Looked up after state 18 is entered, and cast because the slot's type is general; if another
    // window or none is there, the jump still happens without a selection.
    if (auto* window = dynamic_cast<CWorldMarketWindow*>(player->_pWindows[18]))
        window->SelectResource(good);
    HideEYR();
}

const char* CQZEYRGoodsTable::GetInstantRollover(CQZTableEntry* row, int column)
{
    return column == 0 ? CGoods::GetInformation(ReportCountry(), row->_nObject) : nullptr;
}

// ---- income and expenses -----------------------------------------------------------------

namespace {

// Shared by the income and expense tables, whose rows lead to the same place whichever category is
// clicked.
void BudgetJump()
{
    CQZPlayer* player = EYRPlayer();
    if (player == nullptr)
        return;
    player->ClearStack();
    player->SwitchState(32, true);
    player->SwitchState(33, false);
    HideEYR();
}

} // namespace

CQZEYRIncomeTable::CQZEYRIncomeTable()
    : CQZReportTable("EYRINCOME", 160, 12, kIncomeColumns, Count(kIncomeColumns))
{
}

// Lists the categories except exports, which are also taken out of the total so that the shares
// refer to the rows shown. With an income of 500, 100 of it exports, a category of 100 is 100 /
// 400 = 25 percent.
void CQZEYRIncomeTable::Show()
{
    const CQZCountry* country = ReportCountry();
    const CLedger* ledger = country != nullptr ? country->_pLedger.get() : nullptr;
    if (ledger != nullptr) {
        float total = ledger->GetTotalIncome() - ledger->_vYearIncome[INCOME_EXPORT];
        // Avoids dividing by zero before any income is booked; the negated test also catches a
        // NaN.
        if (!(total > 0.0f))
            total = 1.0f;
        for (int type = 0; type < kIncomeTypes; ++type) {
            if (type == INCOME_EXPORT)
                continue;
            const auto category = static_cast<IncomeType>(type);
            // The row number is the ledger category, not the row's position, so it jumps by one
            // where exports are skipped.
            CQZTableEntry* row = Row(type, NOID);
            row->AddCell(new CQZStringColumn(CLedger::GetIncomeName(category)));
            row->AddCell(new CQZMoneyColumn(ledger->_vLastYearIncome[type]));
            row->AddCell(new CQZMoneyColumn(ledger->_vYearIncome[type]));
            row->AddCell(new CQZPercentColumn(100.0f * ledger->_vYearIncome[type] / total));
            AppendRow(row);
        }
    }
    CQZTable::Show();
}

void CQZEYRIncomeTable::OnDoubleClick(CQZTableEntry*)
{
    BudgetJump();
}

CQZEYRExpenseTable::CQZEYRExpenseTable()
    : CQZReportTable("EYREXPENSE", 260, 13, kExpenseColumns, Count(kExpenseColumns))
{
}

// The same layout as the income table, but with no category left out: 50 of a total of 200 shows
// as 25 percent.
void CQZEYRExpenseTable::Show()
{
    const CQZCountry* country = ReportCountry();
    const CLedger* ledger = country != nullptr ? country->_pLedger.get() : nullptr;
    if (ledger != nullptr) {
        float total = ledger->GetTotalExpense();
        if (!(total > 0.0f))
            total = 1.0f;
        for (int type = 0; type < kExpenseTypes; ++type) {
            const auto category = static_cast<ExpenseType>(type);
            CQZTableEntry* row = Row(type, NOID);
            row->AddCell(new CQZStringColumn(CLedger::GetExpenseName(category)));
            row->AddCell(new CQZMoneyColumn(ledger->_vLastYearExpense[type]));
            row->AddCell(new CQZMoneyColumn(ledger->_vYearExpense[type]));
            row->AddCell(new CQZPercentColumn(100.0f * ledger->_vYearExpense[type] / total));
            AppendRow(row);
        }
    }
    CQZTable::Show();
}

void CQZEYRExpenseTable::OnDoubleClick(CQZTableEntry*)
{
    BudgetJump();
}

// Makes one line per ledger category, in category order, with the palette entry of the same index
// as its colour. Unlike the income table, the income graph keeps the export category.
CQZEYRLedgerGraph::CQZEYRLedgerGraph(const char* titleKey, int page, bool incomes)
    : CQZGraph(EYRText(titleKey)), _bIncomes(incomes)
{
    const int lines = incomes ? kIncomeTypes : kExpenseTypes;
    const std::vector<uint16_t> colours =
        EYRPaletteColours(incomes ? "income.bmp" : "expense.bmp", lines);
    for (int i = 0; i < lines; ++i) {
        const char* tag = incomes ? CLedger::GetIncomeTag(static_cast<IncomeType>(i))
                                  : CLedger::GetExpenseTag(static_cast<ExpenseType>(i));
        // The tag is the key by which AddAnotherYear and ParseFields find the line again, so it
        // must come from the same ledger functions in all of them.
        AddLine(new CQZLine(colours[static_cast<size_t>(i)], tag, 0));
    }
    _nPageID = page;
}

// Appends one value to each line from the ledger's last-year figures, so the ledger must already
// have closed the year when this is called. A second call for the same year would add the values
// twice.
void CQZEYRLedgerGraph::AddAnotherYear()
{
    const CQZCountry* country = ReportCountry();
    const CLedger* ledger = country != nullptr ? country->_pLedger.get() : nullptr;
    if (ledger == nullptr)
        return;
    const int lines = _bIncomes ? kIncomeTypes : kExpenseTypes;
    for (int i = 0; i < lines; ++i) {
        const char* tag = _bIncomes ? CLedger::GetIncomeTag(static_cast<IncomeType>(i))
                                    : CLedger::GetExpenseTag(static_cast<ExpenseType>(i));
        // A category whose line cannot be found is passed over, and the others still get their
        // value.
        if (CQZLine* line = FindLine(tag))
            line->AddEntry(_bIncomes ? ledger->_vLastYearIncome[i] : ledger->_vLastYearExpense[i]);
    }
}

// Reads statements until the parser answers something other than 1, and leaves it to EndOfBlock to
// turn that into the result. Each statement's name is a ledger tag, and the line it names reads
// its own contents.
int CQZEYRLedgerGraph::ParseFields(CQZParser& parser)
{
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result != 1)
            return parser.EndOfBlock(result);
        char name[kEYRTextSize];
        ConvertFromUnicode(parser.GetNameToken().text, name, sizeof name);
        CQZLine* line = FindLine(name);
        // An unknown tag is reported and the loop goes on, so the lines after it are still read.
        if (line == nullptr)
            parser.ParseError("Unknown line type");
        else
            line->ParseFields(parser);
    }
}

// ---- the emigration table ----------------------------------------------------------------

CQZEYREmigrationTable::CQZEYREmigrationTable()
    : CQZReportTable("EYR_EMIGRATION", kRowArea, 16, kEmigrationColumns, Count(kEmigrationColumns))
{
}

// One row per owned province, with growth and immigration as shares of its present population.
void CQZEYREmigrationTable::Show()
{
    if (const CQZCountry* country = ReportCountry()) {
        for (int number : country->_OwnedProvinces) {
            const CProvince* province = EYRProvince(number);
            if (province == nullptr)
                continue;
            const float total = province->GetTotalPopulation();
            // An empty province would divide by zero, so its shares are shown as 0. With 10000
            // people, a growth of 50 gives 0.5 percent.
            const bool people = total > 0.0f;
            CQZTableEntry* row = Row(number, NOID);
            row->AddCell(new CQZStringColumn(province->GetName()));
            row->AddCell(new CQZPopulationColumn(total));
            row->AddCell(
                new CQZPercentColumn(people ? 100.0f * province->_vLastGrowth / total : 0.0f));
            row->AddCell(
                new CQZPercentColumn(people ? 100.0f * province->GetImmigration() / total : 0.0f));
            const CProvince* destination = EYRProvince(province->_nEmigrantDestination);
            // Destination 0 means that nobody leaves. Three blank cells take the place of
            // destination, type and size, so that the row still has its seven. A number that finds
            // no province blanks the name alone.
            if (province->_nEmigrantDestination == 0) {
                for (int i = 0; i < 3; ++i)
                    row->AddCell(new CQZStringColumn(""));
            } else {
                row->AddCell(
                    new CQZStringColumn(destination != nullptr ? destination->GetName() : ""));
                row->AddCell(new CQZStringColumn(CQZWorkforce::GetName(province->_nEmigrantType)));
                // The stored size is scaled by 100000 and its fraction cut off: 0.25 shows as
                // 25000.
                row->AddCell(
                    new CQZIntegerColumn(static_cast<int>(100000 * province->_vEmigrantSize)));
            }
            AppendRow(row);
        }
    }
    CQZTable::Show();
}

void CQZEYREmigrationTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRProvinceJump(row->_nObject);
}

// The numbers of the tables must agree with those their constructors pass to CQZReportTable. The
// caller receives a new page to look after, or null for a number outside 9 to 16.
CQZPage* NewEconomyPage(int page)
{
    switch (page) {
    case 9:
        return new CQZEYRProvinceTable;
    case 10:
        return new CQZEYRFactoriesTable;
    case 11:
        return new CQZEYRGoodsTable;
    case 12:
        return new CQZEYRIncomeTable;
    case 13:
        return new CQZEYRExpenseTable;
    case 14:
        return new CQZEYRIncomesGraph;
    case 15:
        return new CQZEYRExpensesGraph;
    case 16:
        return new CQZEYREmigrationTable;
    default:
        return nullptr;
    }
}
