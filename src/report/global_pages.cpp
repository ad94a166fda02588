/*
 * Fills the pages of the year-end book that set countries side by side, the table of the own
 * country's pops and the list of wars. The tables and the war list read the live game state in
 * Show and make new rows from it, while the graphs answer one figure per country through GetData.
 * NewGlobalPage makes a page from its running number, which has to agree with the number the
 * page's constructor stores. Table rows carry numbers and ids instead of pointers, so a double
 * click or a menu looks its object up again before it acts. A jump out of the book goes through
 * the player's state stack and the map, and hides the book last.
 */
#include "report/global_pages.h"

#include "country/country.h"
#include "country/country_db.h"
#include "country/ledger.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "mapscreen/country_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/right_click_menu.h"
#include "military/unit.h"
#include "military/war.h"
#include "report/end_of_year_report.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kRowArea = 600;
constexpr const char* kBoldFont = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kPlainFont = "gfx\\fonts\\proforma12.bmp";

const char* Text(const char* key)
{
    return EYRText(key);
}

// Does not check the number: callers make sure of a real province first, as EYRCountryJump does
// with n > 0.
void FocusOn(int province)
{
    const CPoint centre = CGameMap::GetCenterPoint(province);
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
}

// Answers the player only when the country number resolves too, so that one null test in the
// caller covers both.
CQZPlayer* PlayerFor(int country)
{
    return EYRCountry(country) != nullptr ? EYRPlayer() : nullptr;
}

// A name per number, each looked up in the text table once: a table of every pop asks the same
// few dozen names thousands of times.
class CNameMemo {
public:
    // Takes a plain function pointer, so a lambda handed in must not capture anything. The memo
    // keeps the pointers it is given, so the names must outlive it.
    explicit CNameMemo(const char* (*lookUp)(int)) : _lookUp(lookUp) {}
    const char* operator()(int number)
    {
        // Numbers outside 0 to 4095 go straight to the look-up. A negative one would turn into a
        // huge index in the cast below, and a very large one would blow up the vector.
        if (number < 0 || number >= kMaxMemo)
            return _lookUp(number);
        const auto slot = static_cast<size_t>(number);
        // The vector grows just far enough: asking for 7 first makes eight slots, of which 0 to 6
        // stay null until they are asked for.
        if (slot >= _names.size())
            _names.resize(slot + 1, nullptr);
        // Null means not asked yet, so a number whose look-up answers null is looked up again on
        // each call.
        if (_names[slot] == nullptr)
            _names[slot] = _lookUp(number);
        return _names[slot];
    }

private:
    static constexpr int kMaxMemo = 4096;
    const char* (*_lookUp)(int);
    std::vector<const char*> _names;
};

} // namespace

CQZPlayer* EYRPlayer()
{
    return gpPlayer;
}

// Country 0 is a valid number here, unlike province 0. A number out of range answers null, so
// callers test the result and not the number.
CQZCountry* EYRCountry(int number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Valid numbers run from 1 to kProvinceCount - 1. Province 0 counts as none, which is why
// EYRCountryJump can use 0 for a country without a capital.
CProvince* EYRProvince(int number)
{
    return number >= 1 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// Callers put the result through dynamic_cast, which gives null both for null and for an object of
// another type, so a single test catches both.
CQZDynamicObject* EYRObject(const CQZID& id)
{
    return id != NOID ? CQZDynamicObject::GetObjectFromID(id) : nullptr;
}

// Does nothing when this machine's player has no book, so the jumps can call it without a test.
void HideEYR()
{
    if (CQZEndOfYearReport* book = CQZEndOfYearReport::GetBook())
        book->Hide();
}

// Leaves the state stack, the map and the book untouched when there is no player or no such
// country.
void EYRCountryJump(int country)
{
    CQZPlayer* player = PlayerFor(country);
    if (player == nullptr)
        return;
    // The country needs no null test of its own, because PlayerFor answers a player only when this
    // same look-up succeeds.
    const CProvince* capital = EYRCountry(country)->GetCapitalProvince();
    const int n = capital != nullptr ? capital->_nNumber : 0;
    player->ClearStack();
    // Without a capital n is 0 and the selection is still made with it. Only the focus below needs
    // a real province, so the map then stays where it is.
    CGameMap::Select(n);
    player->SwitchState(7, true);
    if (n > 0)
        FocusOn(n);
    HideEYR();
}

// Rebuilds the state stack from empty through 12 and 13 to 5. Both checks come before ClearStack,
// so a bad number changes nothing.
void EYRProvinceJump(int province)
{
    CQZPlayer* player = EYRPlayer();
    if (player == nullptr || EYRProvince(province) == nullptr)
        return;
    player->ClearStack();
    player->SwitchState(12, true);
    CGameMap::Select(province);
    player->SwitchState(13, false);
    // Selected again after the switch, so that the next state starts with this province whatever
    // the switch before did to the selection.
    CGameMap::Select(province);
    player->SwitchState(5, false);
    FocusOn(province);
    HideEYR();
}

// CalcMilitaryScore writes its results into the country, so the three stored scores are saved
// first and put back afterwards. Looking at the report must not change figures that the game
// itself uses.
float EYRMilitaryScore(CQZCountry& country)
{
    const float land = country._vLandScore, naval = country._vNavalScore;
    const float military = country._vMilitaryScore;
    const float score = country.CalcMilitaryScore();
    country._vLandScore = land;
    country._vNavalScore = naval;
    country._vMilitaryScore = military;
    return score;
}

// Works like EYRMilitaryScore, but the calculation also touches the infrastructure of the states,
// so that is saved per state and restored with the score.
float EYRIndustrialScore(CQZCountry& country)
{
    std::vector<float> infrastructure;
    infrastructure.reserve(country._States.size());
    for (const auto& state : country._States)
        infrastructure.push_back(state->_vInfrastructure);
    const float kept = country._vIndustrialScore;
    const float score = country.CalcIndustrialScore(false);
    country._vIndustrialScore = kept;
    // Values are matched to states by position, which relies on the calculation leaving the order
    // of the states alone. The double bound keeps both indexes in range should the number of
    // states differ.
    for (size_t i = 0; i < country._States.size() && i < infrastructure.size(); ++i)
        country._States[i]->_vInfrastructure = infrastructure[i];
    return score;
}

// The first match wins, so the order of the tests is the rule: a great power that is also a
// satellite reads as a great power, and a primitive satellite as primitive.
const char* EYRStatusText(const CQZCountry& country)
{
    if (country.IsGreatPower())
        return Text("CTYPE_GREATER");
    if (country._bPrimitive)
        return Text("CTYPE_PRIMITIVE");
    // The satellite and dominion questions are put only to a country that has its diplomacy
    // object; one without it falls through to the normal status.
    if (country._pDiplomacy != nullptr && country.IsSatellite())
        return Text("CTYPE_SATELLITE");
    if (country._pDiplomacy != nullptr && country.IsDominion())
        return Text("CTYPE_DOMINION");
    return Text("CTYPE_NORMAL");
}

// Adds four times the total population of each owned province. With totals of 10 and 5, the second
// in a colony, the answer is 60 with colonies and 40 without them. The graphs multiply this by
// 1000 themselves, while the countries table passes it on as it is.
float EYROwnedPopulation(const CQZCountry& country, bool withoutColonies)
{
    float sum = 0.0f;
    for (int number : country._OwnedProvinces) {
        const CProvince* province = EYRProvince(number);
        if (province == nullptr)
            continue;
        // A province without a state is left out together with the colonial ones, which also keeps
        // the read of _bColony off a null pointer.
        if (withoutColonies && (province->_pState == nullptr || province->_pState->_bColony))
            continue;
        sum += 4.0f * province->GetTotalPopulation();
    }
    return sum;
}

// ---- tables ------------------------------------------------------------------------------

CQZReportTable::CQZReportTable(const char* titleKey, int height, int page, const Column* columns,
                               int count)
    : CQZTable(Text(titleKey), height)
{
    _Header._pFont = EYRFont(kBoldFont);
    // Titles are looked up in the text table here, at construction. Widths are handed on
    // unchanged, 0 included.
    for (int i = 0; i < count; ++i)
        AddColumn(Text(columns[i].key), columns[i].width, nullptr);
    _nPageID = page;
}

// Starts a row that joins the table only when the caller passes it to AppendRow. The object number
// is what a double click acts on: a country in the country tables, a province in the population
// table, where the id names the pop.
CQZTableEntry* CQZReportTable::Row(int object, const CQZID& id)
{
    CQZTableEntry* row = NewRow();
    row->_nObject = object;
    row->_ObjectID = id;
    return row;
}

namespace {

// The titles are tied to the cells by order alone: the AddCell calls in the table's Show must
// follow the same sequence, one cell per column. The same holds for the other column lists below.
constexpr CQZReportTable::Column kRankingColumns[] = {
    {"EYR_COUNTRY", 120}, {"EYR_STATUS", 120}, {"EYR_GP", 0},
    {"EYR_PRESTIGE", 0},  {"EYR_MILITARY", 0}, {"EYR_INDUSTRY", 0},
};

constexpr CQZReportTable::Column kCountriesColumns[] = {
    {"EYR_COUNTRY", 110},  {"EYR_STATUS", 110},  {"EYR_T_POP", 0},    {"EYR_PROVINCES", 0},
    {"EYR_FACT", 0},       {"EYR_RESEARCH", 0},  {"EYR_LITERACY", 0}, {"EYR_MANPOWER", 0},
    {"EYR_LEADERSHIP", 0}, {"EYR_DIVISIONS", 0}, {"EYR_SHIPS", 0},    {"EYR_IMPORT", 84},
    {"EYR_EXPORT", 84},
};

constexpr CQZReportTable::Column kPoliticsColumns[] = {
    {"EYR_COUNTRY", 120},     {"EYR_GOVERNMENT", 0}, {"EYR_EXECUTIVE", 0},   {"EYR_PARTYSYSTEM", 0},
    {"EYR_NATIONALVALUE", 0}, {"EYR_PARTY", 160},    {"EYR_PARTYTYPE", 120},
};

constexpr CQZReportTable::Column kReformsColumns[] = {
    {"EYR_COUNTRY", 120}, {"EYR_VRIGHT", 0}, {"EYR_PUBME", 0},  {"EYR_PRIG", 0},
    {"EYR_PPA", 0},       {"EYR_TRAU", 0},   {"EYR_MWAGES", 0}, {"EYR_MAXH", 0},
    {"EYR_SAFRE", 0},     {"EYR_HCARE", 0},  {"EYR_UES", 0},    {"EYR_PENS", 0},
};

// GetInstantRollover refers to two of these columns by their position counted from 0, so inserting
// or moving a column here means changing its numbers as well.
constexpr CQZReportTable::Column kPopulationColumns[] = {
    {"EYR_T_PROVINCE", 100}, {"EYR_SIZE", 52},         {"EYR_WORKFORCE", 0}, {"EYR_RELIGION", 0},
    {"EYR_CULTURE", 0},      {"EYR_IDEOLOGY", 0},      {"EYR_MILITANCY", 0}, {"EYR_CMILITANCY", 0},
    {"EYR_CONSCOUSNESS", 0}, {"EYR_CCONSCOUSNESS", 0}, {"EYR_ITEM1", 0},     {"EYR_ITEM2", 0},
    {"EYR_CASH", 74},        {"EYR_LIFE", 44},         {"EYR_EVERY", 0},     {"EYR_LUXURY", 0},
    {"EYR_WORK", 0},
};

// Takes the length from the array's type, so the count follows when a column is added; for
// kCountriesColumns it gives 13.
template <size_t N>
constexpr int Count(const CQZReportTable::Column (&)[N])
{
    return static_cast<int>(N);
}

// Divisions in the country's land units, and in all its other units.
void CountUnitDivisions(const CQZCountry& country, int& land, int& other)
{
    // Both results are set before the loop, so a country without units answers 0 and 0 whatever
    // the caller passed in.
    land = 0;
    other = 0;
    for (const CQZUnit* unit : country._UnitList) {
        if (unit->isLandUnit())
            land += unit->_Divisions.GetSize();
        else
            other += unit->_Divisions.GetSize();
    }
}

int CountFactories(const CQZCountry& country)
{
    int count = 0;
    for (const auto& state : country._States)
        count += state->_Factories.GetSize();
    return count;
}

} // namespace

CQZEYRRankingTable::CQZEYRRankingTable()
    : CQZReportTable("EYR_RANKING", kRowArea, 0, kRankingColumns, Count(kRankingColumns))
{
}

// Adds one row for each country that ForEachReportCountry hands over, and calls CQZTable::Show
// last, when the rows are in place.
void CQZEYRRankingTable::Show()
{
    ForEachReportCountry([&](CQZCountry& country) {
        CQZTableEntry* row = Row(country.GetNumber(), NOID);
        row->AddCell(new CQZCountryColumn(country.GetNumber()));
        row->AddCell(new CQZStringColumn(EYRStatusText(country)));
        // Ranks count from 0 inside the game and from 1 on the page, so rank 0 is shown as 1.
        row->AddCell(new CQZIntegerColumn(country.GetCurrentRank() + 1));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(country._vPrestige)));
        // The cast cuts the fraction off instead of rounding: 12.9 is shown as 12. Going through
        // the EYR helper keeps the country's stored scores as they were.
        row->AddCell(new CQZIntegerColumn(static_cast<int>(EYRMilitaryScore(country))));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(EYRIndustrialScore(country))));
        AppendRow(row);
    });
    CQZTable::Show();
}

// The object number is the country number that Show gave to Row.
void CQZEYRRankingTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRCountryJump(row->_nObject);
}

CQZEYRCountriesTable::CQZEYRCountriesTable()
    : CQZReportTable("EYR_COUNTRIESCOMP", kRowArea, 2, kCountriesColumns, Count(kCountriesColumns))
{
}

void CQZEYRCountriesTable::Show()
{
    ForEachReportCountry([&](CQZCountry& country) {
        int land = 0, other = 0;
        CountUnitDivisions(country, land, other);
        // A country may have no ledger; its two money cells then show 0, and the row still gets
        // all its cells.
        const CLedger* ledger = country._pLedger.get();
        CQZTableEntry* row = Row(country.GetNumber(), NOID);
        row->AddCell(new CQZCountryColumn(country.GetNumber()));
        row->AddCell(new CQZStringColumn(EYRStatusText(country)));
        // False keeps the colonies in, so this matches the graph on page 6 and not the one on page
        // 7.
        row->AddCell(new CQZPopulationColumn(EYROwnedPopulation(country, false)));
        row->AddCell(new CQZIntegerColumn(country._OwnedProvinces.GetSize()));
        row->AddCell(new CQZIntegerColumn(CountFactories(country)));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(country._vResearchPoints)));
        // Literacy is stored as a fraction, so 0.25 becomes 25 percent.
        row->AddCell(new CQZPercentColumn(100.0f * country._vLiteracy));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(country._vManpower)));
        row->AddCell(new CQZIntegerColumn(static_cast<int>(country._vLeadership)));
        row->AddCell(new CQZIntegerColumn(land));
        // Whatever is not a land unit is counted in this column.
        row->AddCell(new CQZIntegerColumn(other));
        row->AddCell(
            new CQZMoneyColumn(ledger != nullptr ? ledger->_vLastDayExpense[EXPENSE_IMPORT] : 0));
        row->AddCell(
            new CQZMoneyColumn(ledger != nullptr ? ledger->_vLastDayIncome[INCOME_EXPORT] : 0));
        AppendRow(row);
    });
    CQZTable::Show();
}

void CQZEYRCountriesTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRCountryJump(row->_nObject);
}

CQZEYRPoliticsTable::CQZEYRPoliticsTable()
    : CQZReportTable("EYR_POLITICS", kRowArea, 3, kPoliticsColumns, Count(kPoliticsColumns))
{
}

void CQZEYRPoliticsTable::Show()
{
    ForEachReportCountry([&](CQZCountry& country) {
        // The ruling party is kept as an id. When it leads to nothing, or to something other than
        // a party, the pointer is null and the last two cells stay empty, so that every row still
        // has seven cells.
        const auto* party =
            dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country._RulingParty));
        CQZTableEntry* row = Row(country.GetNumber(), NOID);
        row->AddCell(new CQZCountryColumn(country.GetNumber()));
        row->AddCell(new CQZStringColumn(CQZCountry::GetGovernmentName(country._nGovernment)));
        row->AddCell(new CQZStringColumn(CQZCountry::GetEDName(country._nExecutiveDesignation)));
        row->AddCell(new CQZStringColumn(CQZCountry::GetPartySystemName(country._nPartySystem)));
        row->AddCell(
            new CQZStringColumn(CQZCountry::GetNationalValueName(country._nNationalValue)));
        row->AddCell(new CQZStringColumn(party != nullptr ? party->GetName() : ""));
        row->AddCell(
            new CQZStringColumn(party != nullptr ? CQZIdeology::GetName(party->_nIdeology) : ""));
        AppendRow(row);
    });
    CQZTable::Show();
}

void CQZEYRPoliticsTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRCountryJump(row->_nObject);
}

CQZEYRReformsTable::CQZEYRReformsTable()
    : CQZReportTable("EYR_REFORMS", kRowArea, 4, kReformsColumns, Count(kReformsColumns))
{
}

void CQZEYRReformsTable::Show()
{
    ForEachReportCountry([&](CQZCountry& country) {
        // Five reforms share one scale of level names: minimum wages, safety, health care,
        // unemployment subsidies and pensions. The levels are stored as plain numbers, hence the
        // cast. Voting, press, parties, unions and work hours have name functions of their own.
        const auto social = [](int32_t level) {
            return new CQZStringColumn(
                CQZCountry::GetSocialReformName(static_cast<REFSocialReform>(level)));
        };
        CQZTableEntry* row = Row(country.GetNumber(), NOID);
        row->AddCell(new CQZCountryColumn(country.GetNumber()));
        row->AddCell(new CQZStringColumn(
            CQZCountry::GetVotingRightsName(static_cast<REFVotingRights>(country._nVotingRights))));
        row->AddCell(new CQZStringColumn(Text(country._bPublicMeetings ? "YES" : "NO")));
        row->AddCell(new CQZStringColumn(
            CQZCountry::GetPressRightsName(static_cast<REFPressRights>(country._nPressRights))));
        row->AddCell(new CQZStringColumn(CQZCountry::GetPoliticalPartiesName(
            static_cast<REFPoliticalParties>(country._nPoliticalParties))));
        row->AddCell(new CQZStringColumn(
            CQZCountry::GetTradeUnionsName(static_cast<REFTradeUnions>(country._nTradeUnions))));
        row->AddCell(social(country._nMinimumWages));
        row->AddCell(new CQZStringColumn(CQZCountry::GetWorkhoursName(
            static_cast<REFMaximumWorkhours>(country._nMaximumWorkhours))));
        row->AddCell(social(country._nSafetyRegulations));
        row->AddCell(social(country._nHealthCare));
        row->AddCell(social(country._nUnemploymentSubsidies));
        row->AddCell(social(country._nPensionFunds));
        AppendRow(row);
    });
    CQZTable::Show();
}

void CQZEYRReformsTable::OnDoubleClick(CQZTableEntry* row)
{
    EYRCountryJump(row->_nObject);
}

// ---- the population table ----------------------------------------------------------------

CQZEYRPopulationTable::CQZEYRPopulationTable()
    : CQZReportTable("EYR_POPULATION_PAGE", kRowArea, 5, kPopulationColumns,
                     Count(kPopulationColumns))
{
}

// Lists one row per pop in the provinces of the book's country, which need not be asked of
// EYRPlayer. Without a country no rows are added, and the base Show still runs.
void CQZEYRPopulationTable::Show()
{
    const CQZCountry* country = CQZEndOfYearReport::_pCountry;
    if (country != nullptr) {
        // The country's side of the pops' figures, taken once for all of them.
        const CPopPolitics view(country);
        // The memos live only as long as this call, so no name pointer is kept from one Show to
        // the next. The lambdas are there to turn the number into the enum the look-up wants.
        CNameMemo workforce(&CQZWorkforce::GetName);
        CNameMemo religion(
            [](int n) { return CQZReligion::GetName(static_cast<QZReligionType>(n)); });
        CNameMemo culture(&CQZCulture::GetName);
        CNameMemo ideology(&CQZIdeology::GetName);
        CNameMemo policy([](int n) { return CParty::GetPolicyName(static_cast<QZPolicy>(n)); });
        const char* const yes = Text("YES");
        const char* const no = Text("NO");
        for (int number : country->_OwnedProvinces) {
            const CProvince* province = EYRProvince(number);
            if (province == nullptr)
                continue;
            for (const CPop* pop : province->_Pops) {
                // The row keeps the province number and the pop's id but no pointer to the pop,
                // since the pop may be gone by the time the row is clicked.
                CQZTableEntry* row = Row(number, pop->GetID());
                row->AddCell(new CQZStringColumn(province->GetName()));
                // Scales the size to heads and cuts off the fraction: a size of 0.25 is shown as
                // 25000.
                row->AddCell(new CQZIntegerColumn(static_cast<int>(100000 * pop->_vSize)));
                row->AddCell(new CQZStringColumn(workforce(pop->_nWorkforce)));
                row->AddCell(new CQZStringColumn(religion(pop->_nReligion)));
                row->AddCell(new CQZStringColumn(culture(pop->_nCulture)));
                row->AddCell(new CQZStringColumn(ideology(pop->_nIdeology)));
                row->AddCell(new CQZIntegerColumn(static_cast<int>(pop->_vMilitancy)));
                // Uses the prepared view instead of the country, so its side of the sum is not
                // worked out again for each pop.
                row->AddCell(
                    new CQZNumericalColumn2Decimals(pop->GetMilitancyChange(view, province)));
                row->AddCell(new CQZIntegerColumn(static_cast<int>(pop->_vConsciousness)));
                row->AddCell(
                    new CQZNumericalColumn2Decimals(pop->GetConsciousnessChange(view, province)));
                row->AddCell(new CQZStringColumn(policy(pop->_nDominantIssue)));
                row->AddCell(new CQZStringColumn(policy(pop->_nSecondaryIssue)));
                row->AddCell(new CQZMoneyColumn(pop->_vCash));
                // The three needs are stored as fractions, so 0.5 is shown as 50 percent.
                row->AddCell(new CQZPercentColumn(100.0f * pop->_vLifeNeed));
                row->AddCell(new CQZPercentColumn(100.0f * pop->_vEverydayNeed));
                row->AddCell(new CQZPercentColumn(100.0f * pop->_vLuxuryNeed));
                // A pop for which NeverWork holds reads yes even without an employer; no is left
                // for those that could work and have none.
                const bool works = pop->NeverWork() || pop->_pEmployer != nullptr;
                row->AddCell(new CQZStringColumn(works ? yes : no));
                AppendRow(row);
            }
        }
    }
    CQZTable::Show();
}

// Follows the path of EYRProvinceJump and goes two states further, to the pop itself. The player,
// the province and the pop are all checked before the stack is cleared, so a row whose pop no
// longer exists does nothing.
void CQZEYRPopulationTable::OnDoubleClick(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    const int n = row->_nObject;
    // Number and id are copied out first, so nothing after the checks reads the row again.
    const CQZID pop = row->_ObjectID;
    if (player == nullptr || EYRProvince(n) == nullptr ||
        dynamic_cast<CPop*>(EYRObject(pop)) == nullptr)
        return;
    player->ClearStack();
    player->SwitchState(12, true);
    CGameMap::Select(n);
    player->SwitchState(13, false);
    CGameMap::Select(n);
    player->SwitchState(5, false);
    player->SwitchState(39, false);
    // The pop's id has to be set before state 40 is entered, and after the switch to 39, so that
    // no earlier switch can disturb it.
    player->_UsedID = pop;
    player->SwitchState(40, false);
    FocusOn(n);
    HideEYR();
}

// Builds the conversion menu for one pop and hands the new menu to the caller. Soldiers get a
// single entry, back to labourers; other pops get seven. A conversion that is not possible is
// still listed, but disabled.
CRightClickMenu* CQZEYRPopulationTable::NewPopMenu(const CPop& pop, const CProvince& province)
{
    const CQZCountry* country = CQZEndOfYearReport::_pCountry;
    // Pairs a menu action with the workforce the pop would change to, which is what CanConvertPop
    // is asked about.
    struct Item {
        RCDMType type;
        int target;
    };
    static constexpr Item kSoldierItems[] = {{RCDM_DEMOB_POP, WF_LABOURERS}};
    static constexpr Item kOtherItems[] = {
        {RCDM_MOB_POP, WF_SOLDIERS},           {RCDM_EDU_POP, WF_CRAFTSMEN},
        {RCDM_LABO_POP, WF_LABOURERS},         {RCDM_FARMER_POP, WF_FARMERS},
        {RCDM_CLERK_POP, WF_CLERKS},           {RCDM_OFFICER_POP, WF_OFFICERS},
        {RCDM_CAPITALIST_POP, WF_CAPITALISTS},
    };
    auto* menu = new CRightClickMenu;
    const bool soldiers = pop._nWorkforce == WF_SOLDIERS;
    const Item* first = soldiers ? kSoldierItems : kOtherItems;
    const int count = soldiers ? 1 : static_cast<int>(std::size(kOtherItems));
    for (int i = 0; i < count; ++i) {
        // Without a country each entry is disabled, as there is nobody to ask.
        const bool enabled =
            country != nullptr && country->CanConvertPop(&pop, first[i].target, province, false);
        menu->AddAction(first[i].type, enabled);
    }
    return menu;
}

// Looks up the pop and the province from the row again and opens no menu when either is gone. The
// menu goes to the player together with the pop's id.
void CQZEYRPopulationTable::BuildRCDM(CQZTableEntry* row)
{
    CQZPlayer* player = EYRPlayer();
    const auto* pop = dynamic_cast<CPop*>(EYRObject(row->_ObjectID));
    const CProvince* province = EYRProvince(row->_nObject);
    if (player == nullptr || pop == nullptr || province == nullptr)
        return;
    player->InitRCDM(NewPopMenu(*pop, *province), 0, pop->GetID());
}

const char* CQZEYRPopulationTable::GetInstantRollover(CQZTableEntry* row, int column)
{
    // Positions in kPopulationColumns from 0: 7 is the change in militancy and 9 the change in
    // consciousness. The other columns have no instant text.
    if (column != 7 && column != 9)
        return nullptr;
    const auto* pop = dynamic_cast<CPop*>(EYRObject(row->_ObjectID));
    const CProvince* province = EYRProvince(row->_nObject);
    const CQZCountry* country = CQZEndOfYearReport::_pCountry;
    if (pop == nullptr || province == nullptr || country == nullptr)
        return nullptr;
    // The description takes the country itself, unlike the cells in Show, which share one prepared
    // view.
    return column == 7 ? pop->GetMilitancyChangeDesc(country, province)
                       : pop->GetConsciousnessChangeDesc(country, province);
}

// ---- graphs ------------------------------------------------------------------------------

namespace {

// The buffer must hold at least kEYRTextSize characters, since that is the limit given to
// snprintf, which also ends the text with a zero.
void WriteWhole(char* text, int value)
{
    std::snprintf(text, kEYRTextSize, "%d", value);
}

} // namespace

CQZEYRPrestigeGraph::CQZEYRPrestigeGraph() : CQZMajorCountryGraph(Text("EYRPRESTIGE"))
{
    _nPageID = 1;
}

// A null country counts as 0, so a graph line can be asked for a country that is not there.
float CQZEYRPrestigeGraph::GetData(CQZCountry* country)
{
    return country != nullptr ? country->_vPrestige : 0.0f;
}

void CQZEYRPrestigeGraph::GetHeightInfo(char* text, int value)
{
    WriteWhole(text, value);
}

CQZEYRPopulationGraph::CQZEYRPopulationGraph() : CQZMajorCountryGraph(Text("EYR_POP"))
{
    _nPageID = 6;
}

// Scales the sum to whole heads: provinces with a total of 10 give 40, and the graph gets 40000.
// Colonies are included.
float CQZEYRPopulationGraph::GetData(CQZCountry* country)
{
    return country != nullptr ? 1000.0f * EYROwnedPopulation(*country, false) : 0.0f;
}

void CQZEYRPopulationGraph::GetHeightInfo(char* text, int value)
{
    WriteWhole(text, value);
}

CQZEYRNationalPopulationGraph::CQZEYRNationalPopulationGraph()
    : CQZMajorCountryGraph(Text("EYR_NPOP"))
{
    _nPageID = 7;
}

// Differs from the population graph only in the flag, which leaves out colonies and provinces
// without a state.
float CQZEYRNationalPopulationGraph::GetData(CQZCountry* country)
{
    return country != nullptr ? 1000.0f * EYROwnedPopulation(*country, true) : 0.0f;
}

void CQZEYRNationalPopulationGraph::GetHeightInfo(char* text, int value)
{
    WriteWhole(text, value);
}

// ---- the wars page -----------------------------------------------------------------------

CEYRWarSlot::CEYRWarSlot(const DynamicID& war) : _ID(war) {}

int CEYRWarSlot::ShowCountries(const CQZCountryList& list, int y)
{
    CFont* font = EYRFont(kPlainFont);
    // Draws to the slot's own target if it has one and to the back buffer otherwise. Both may be
    // null, which is why the target is tested again before printing.
    CImage* target = _pDest != nullptr ? _pDest : pBackBuffer;
    int runningX = _nX;
    for (CQZCountryID number : list) {
        const CQZCountry* country = EYRCountry(number);
        if (country == nullptr)
            continue;
        CSprite& flag = CCountryView::GetFlagSprite(*country);
        const char* name = country->GetName();
        // The 6 is made up of 2 between flag and name and 4 before the next flag. Without a font
        // only the flag's width counts.
        const int w = flag.GetWidth() + (font != nullptr ? font->Length(name) : 0) + 6;
        int x = runningX;
        // Wraps when the entry would pass the right edge. With _nX 10, a width of 200 and entries
        // 90 wide, the first two stand at 10 and 100; the third would end at 280, past 210, so it
        // moves to x 10 on the next line.
        if (runningX + w > _nX + GetWidth()) {
            y += 20;
            x = _nX;
        }
        runningX = x + w;
        flag.MoveTo(x, y);
        flag.Draw(0);
        if (font != nullptr && target != nullptr)
            font->Print(name, x + flag.GetWidth() + 2, y, target, TrueToHigh(255, 255, 255));
    }
    return y + 20;
}

// Works out the slot's height while drawing, because it depends on how many lines each side needs.
// With _nY 100 and one line per side, the attackers stand at 100, the word between at 126, the
// defenders at 150 and the closing line at 180, which makes a height of 80.
int CEYRWarSlot::Draw(CQZDrawType)
{
    // Cleared first, so that a slot whose war no longer exists, or lacks a side, takes up no room.
    _nHeight = 0;
    const auto* war = dynamic_cast<const CQZWar*>(EYRObject(_ID));
    if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
        return 0;
    const int y1 = ShowCountries(war->_pAttackers->_Participants, _nY);
    CImage* target = _pDest != nullptr ? _pDest : pBackBuffer;
    CFont* bold = EYRFont(kBoldFont);
    if (bold != nullptr && target != nullptr)
        bold->Print(Text("EYRVERSUS"), _nX, y1 + 6, target, TrueToHigh(255, 255, 255));
    const int y2 = ShowCountries(war->_pDefenders->_Participants, y1 + 30);
    if (target != nullptr) {
        target->_nPenColor = TrueToHigh(116, 101, 94);
        target->DrawLine16(CPoint(_nX, y2 + 10), CPoint(kWidth, y2 + 10));
    }
    _nHeight = y2 + 10 - _nY;
    return 0;
}

CQZEYRWarsPage::CQZEYRWarsPage() : CQZTextPage(Text("EYR_WARS"))
{
    _pList = new CNewListBox(kListWidth, kListHeight, LISTBOX_NOSHADOW, 0);
    _pList->_nTextColour = TrueToHigh(255, 255, 255);
    _nPageID = 8;
}

// Builds the list anew on each showing, so wars begun or ended since the last time are taken into
// account.
void CQZEYRWarsPage::Show()
{
    // The entries are deleted here one by one, and the list holds dead pointers until RemoveAll
    // empties it, so nothing may use the list between the two.
    for (CNewListBoxEntry* entry : *_pList)
        delete entry;
    _pList->RemoveAll();
    for (CQZObj* object : gGlobal._Wars)
        if (const auto* war = dynamic_cast<const CQZWar*>(object))
            _pList->AddEntry(new CEYRWarSlot(war->GetID()));
    _pList->ResetPos();
}

// Makes a new page that the caller has to own. Each case must agree with the page number set in
// that class's constructor; a number outside 0 to 8 answers null.
CQZPage* NewGlobalPage(int page)
{
    switch (page) {
    case 0:
        return new CQZEYRRankingTable;
    case 1:
        return new CQZEYRPrestigeGraph;
    case 2:
        return new CQZEYRCountriesTable;
    case 3:
        return new CQZEYRPoliticsTable;
    case 4:
        return new CQZEYRReformsTable;
    case 5:
        return new CQZEYRPopulationTable;
    case 6:
        return new CQZEYRPopulationGraph;
    case 7:
        return new CQZEYRNationalPopulationGraph;
    case 8:
        return new CQZEYRWarsPage;
    default:
        return nullptr;
    }
}
