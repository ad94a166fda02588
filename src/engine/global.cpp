/*
 * Holds the state of the whole world in gGlobal and carries it from start-up through loading, play
 * and saving. Init reads the revolt and unit files, the Parse functions fill reforms, parties and
 * pops from tables, and ParseFields and GetScript read and write the globaldata block. During play
 * Update takes the timer and start events and drives the market, the world totals, the ranks and
 * the great-war marks. UpdateWars reads the overall rank table, so ranks must be in place before
 * it runs. Reset frees what was built, so that a second run can start with Init again.
 */
#include "engine/global.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/identity.h"
#include "engine/log.h"
#include "engine/player_session.h"
#include "engine/reset.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/event_classes_province.h"
#include "history/flags.h"
#include "military/division_template.h"
#include "military/war.h"
#include "platform/support/large_pages.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/excel_parse.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/reform.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

CQZGlobal gGlobal;
int32_t gCountryControl[297];

namespace {

// Defined after gGlobal and gCountryControl, so both exist by the time this registers. Zero equals
// kControlComputer, so after a reset even the rebels' slot reads as computer-controlled until
// ClearCountryControl marks it.
const CResetRegistration kResetWorldState(ResetStage::kValues, "world state", [] {
    gGlobal.Reset();
    for (int32_t& control : gCountryControl)
        control = 0;
});

// Province numbers run from 1 to this value in the revolt and pop files; 0 is not a province.
constexpr int kLastProvince = 2863;
// How many leading entries of the overall rank table UpdateWars looks at.
constexpr int kGreatPowers = 8;

// Keywords match without regard to case, so "StartDate" in a file is taken as "startdate".
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// A cell that is read as a keyword.
CToken Word(const char* text)
{
    return CToken(text);
}

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(high, value));
}

// Whether a path given by a scenario stays inside the data folder: relative, no "..".
bool StaysInside(const char* path)
{
    // An empty path, a leading slash of either kind and a colon anywhere, as in a drive letter,
    // are refused before the parts are looked at.
    if (path[0] == '\0' || path[0] == '/' || path[0] == '\\' || std::strchr(path, ':') != nullptr)
        return false;
    std::string part;
    for (const char* c = path;; ++c) {
        // The terminator counts as a separator, so the last part is tested too: "db/.." fails at
        // its end. Only a part that is exactly ".." is refused; "a..b/c.txt" passes.
        if (*c == '/' || *c == '\\' || *c == '\0') {
            if (part == "..")
                return false;
            part.clear();
            if (*c == '\0')
                return true;
        } else {
            part += *c;
        }
    }
}

// Reform sections in file order: the reform kind each goes to and its rows.
struct ReformSection {
    int kind;
    int levels;
};
// The reform kind whose rows equality pays less for.
constexpr int kPensionFunds = 10;
// The order is that of the file, not of the kind numbers: the second section, two rows, goes to
// kind 4, and kind 1 comes third. Each row count must equal kReformLevels for its kind, or later
// sections would be read from the wrong rows.
constexpr ReformSection kReformSections[kReformTables] = {
    {0, 4}, {4, 2}, {1, 3}, {2, 3}, {3, 4}, {6, 5}, {5, 5}, {7, 5}, {9, 5}, {8, 5}, {10, 5}};

// Saved must be the class the list really holds, since the cast is not checked. Blocks are
// appended in list order, all under the same key.
template <class Saved>
CLSList* KeptBlocks(const CQZObjectList& list, const char* key, CLSList* into)
{
    for (CQZObj* object : list)
        into->Append(new CLSymbol(key, static_cast<Saved*>(object)->GetScript()));
    return into;
}

float ChangePopIncomeValue(CQZEvent* event)
{
    // An event of another class yields the present modifier, so assigning the result then changes
    // nothing.
    auto* change = dynamic_cast<CQZChangePopIncomeEvent*>(event);
    return change != nullptr ? change->GetRecord()->float20 : CPriceDB::_vBaseIncomeModifier;
}

} // namespace

// Leaders and parties are left undeleted here; Reset is the call that deletes the parties.
CQZGlobal::~CQZGlobal()
{
    // Only the lists' own nodes and the revolt records go at program exit.
    _Leaders.RemoveAll();
    _Parties.RemoveAll();
}

// DeInit covers the scenario information, templates and flags; the rest is freed here. Pointers
// are set to null after deletion, so a second Reset in a row finds nothing to free twice. Leaders
// are dropped from their list without being deleted.
void CQZGlobal::Reset()
{
    DeInit();
    delete _pWorldMarket;
    _pWorldMarket = nullptr;
    DeleteAll(_Wars);
    DeleteAll(_Alliances);
    DeleteAll(_Treaties);
    DeleteAll(_PeaceOffers);
    DeleteAll(_Parties);
    _Leaders.RemoveAll();
    DeleteReforms();
    for (CQZCountryCreationInfo& record : _RevoltData)
        record.Clear();
    _StartDate = CDate();
    _EndDate = CDate();
    _szGameName[0] = '\0';
    for (auto& table : _Ranks)
        for (CRankInfo& entry : table)
            entry = {0, 0.0f};
    std::fill(std::begin(_bGoodsAvailable), std::end(_bGoodsAvailable), false);
    // The income modifier and the fantasy mark live outside this object, so they have to be put
    // back by hand or they would carry over into the next game.
    CPriceDB::_vBaseIncomeModifier = 1.0f;
    gSessionCheats._bFantasy = false;
}

// Every country goes to the computer first and the rebels' slot is set last, so the loop can't
// overwrite it.
void CQZGlobal::ClearCountryControl()
{
    for (int32_t& control : gCountryControl)
        control = kControlComputer;
    gCountryControl[kRebelCountry] = kControlRebels;
}

// The market and scenario information are allocated without freeing earlier ones, so a second Init
// needs a Reset before it. The soundtrack is ticked between the steps because reading the files
// takes time in which nothing else here would serve it.
void CQZGlobal::Init()
{
    GameView().SoundtrackTickle();
    _pInvestmentServer = nullptr;
    _pCombatServer = nullptr;
    _pWorldMarket = new CWorldMarket;
    _pGameEventServer = nullptr;
    _pScenarioInfo = new CQZScenarioInformation;
    GameView().SoundtrackTickle();
    ReadRevoltFile();
    GameView().SoundtrackTickle();
    ReadUnitFiles();
    GameView().SoundtrackTickle();
    // Goods 0 to 19 and the four listed singly start as available, 24 of the 49; the others start
    // as unavailable.
    for (int good = 0; good < kWorldGoods; ++good)
        _bGoodsAvailable[good] = good <= 19 || good == 23 || good == 29 || good == 38 || good == 39;
    for (int type = 0; type < kWorldBuildingTypes; ++type)
        _vBuildingTotals[type] = 0;
    // A ratio of 1.0 matches what CalcCounts gives for a good nobody wants, so readers see the
    // same value before the first count.
    for (int good = 0; good < kWorldGoods; ++good) {
        _vWorldProduction[good] = 0;
        _vWorldWanted[good] = 0;
        _vProductionRatio[good] = 1.0f;
    }
}

// Each block is named by a country tag and fills that country's record. The record's provinces
// then get the country's number, so the link can be followed from either side.
void CQZGlobal::ReadRevoltFile()
{
    CQZParser parser("db\\revolt.txt", "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        if (result == 0)
            parser.ParseError("Unexpected closing brace");
        // Plain "name = value" statements are passed over; only blocks describe a country.
        if (parser.GetValueToken().type != TOK_LBRACE)
            continue;
        const CQZCountryID number = CCountryDB::TagToID(parser.GetNameToken().text);
        CQZCountryCreationInfo& record = _RevoltData[number];
        record.ParseFields(parser);
        for (int province : record._Minimum) {
            // Numbers outside 1 to kLastProvince, and provinces that don't exist, are skipped
            // without an error.
            CProvince* where = province >= 1 && province <= kLastProvince
                                   ? CProvince::GetProvince(province)
                                   : nullptr;
            if (where != nullptr)
                where->_RevoltCountries.Append(number);
        }
    }
}

// Each division or brigade type has its own file, named by its token, holding one "model" block
// per template. Models are kept in file order, and FindDivisionTemplate relies on that order.
void CQZGlobal::ReadUnitFiles()
{
    auto read = [](const char* keyword, bool land, CList<CDivisionTemplate*>& list, int type,
                   bool numbered) {
        char path[128];
        std::snprintf(path, sizeof path, "db\\units\\%s.txt", keyword);
        CQZParser parser(path, "r");
        for (;;) {
            // End of file is an error only while the list is still empty: a type needs at least
            // one model, because the finders fall back on the first.
            const int result = parser.ParseSimpleStatement();
            if (result == -1 && list.IsEmpty())
                AssertRelease("%s holds no model.", path);
            if (result == -1)
                return;
            if (result == 0 || !Is(parser.GetNameToken(), "model") ||
                parser.GetValueToken().type != TOK_LBRACE)
                parser.ParseError("unknown lhs in unit file");
            CDivisionTemplate* model =
                land ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
                     : new CNavalDivisionTemplate;
            model->ParseFields(parser);
            list.Append(model);
            if (numbered) {
                model->_nType = type;
                // Taken after the append, so the number is the model's position from zero: the
                // third block in a file gets 2.
                model->_nModel = list.GetSize() - 1;
            }
        }
    };
    // Division types 0 to 3 are land units and the rest naval; for brigades the land types run
    // from 0 to 10. Only divisions are numbered by type and model.
    for (int type = 0; type < kDivisionTypes; ++type)
        read(CDivision::GetTypeToken(type), type <= 3, _DivisionTemplates[type], type, true);
    for (int type = 0; type < kBrigadeTypes; ++type)
        read(CDivision::GetExtraToken(type), type <= 10, _BrigadeTemplates[type], type, false);
}

void CQZGlobal::DeInit()
{
    delete _pScenarioInfo;
    _pScenarioInfo = nullptr;
    // Both arrays are walked through a pointer to their first list, and comparing that pointer
    // picks the matching length. DeleteAll frees the templates, so pointers handed out by the
    // finders are invalid after this.
    for (auto* lists : {&_DivisionTemplates[0], &_BrigadeTemplates[0]}) {
        const int count = lists == &_DivisionTemplates[0] ? kDivisionTypes : kBrigadeTypes;
        for (int i = 0; i < count; ++i)
            DeleteAll(lists[i]);
    }
    DeInitFlags();
}

// Returns null for a type out of range or without templates. A model number that isn't found gives
// the first template instead: with three models, 2 gives the third, while 7 or -1 gives the first.
CDivisionTemplate* CQZGlobal::FindDivisionTemplate(int type, int model) const
{
    if (type < 0 || type >= kDivisionTypes || _DivisionTemplates[type].IsEmpty())
        return nullptr;
    int position = 0;
    for (CDivisionTemplate* found : _DivisionTemplates[type]) {
        if (position++ == model)
            return found;
    }
    return *_DivisionTemplates[type].Head();
}

// Brigades aren't told apart by model, so the first template stands for the type.
CDivisionTemplate* CQZGlobal::FindBrigadeTemplate(int type) const
{
    if (type < 0 || type >= kBrigadeTypes || _BrigadeTemplates[type].IsEmpty())
        return nullptr;
    return *_BrigadeTemplates[type].Head();
}

// The old pointer is overwritten, so existing flags must go through DeInitFlags first.
void CQZGlobal::InitFlags()
{
    _pFlags = new CFlags;
}

// Null afterwards is a state the rest handles: GetScript writes an empty flags block and
// ParseFields makes a new CFlags when it meets one.
void CQZGlobal::DeInitFlags()
{
    delete _pFlags;
    _pFlags = nullptr;
}

// Empties the list only; the leaders themselves are not deleted here.
void CQZGlobal::CleanupDB()
{
    _Leaders.RemoveAll();
}

void CQZGlobal::DeleteReforms()
{
    for (auto& kind : _pReforms) {
        // Taken by reference so that the null reaches the table itself, not a copy of the pointer.
        for (CReform*& reform : kind) {
            delete reform;
            reform = nullptr;
        }
    }
}

// ---- data files --------------------------------------------------------------------------

void CQZGlobal::ParseReformFile(const char* path)
{
    CExcelParse table(path);
    table.skip_rows(2);
    int number = 0;
    for (const ReformSection& section : kReformSections) {
        for (int level = 0; level < section.levels; ++level) {
            auto* reform = new CReform;
            reform->ParseFromRow(&table);
            reform->_nNumber = number++;
            reform->_bDiscount = section.kind == kPensionFunds;
            // Reading a second file replaces records in place, so the old one is freed before its
            // slot is reused.
            delete _pReforms[section.kind][level];
            _pReforms[section.kind][level] = reform;
        }
        table.skip_rows(1);
    }
}

// The heading row is left out of the count and skipped. Columns are taken by position: tag, id,
// name, first and last year, ideology, five policies, culture, religion.
void CQZGlobal::ParsePartyFile(const char* path)
{
    CExcelParse table(path);
    const int rows = table.CountRows() - 1;
    table.skip_rows(1);
    char cells[14][CToken::kTextSize];
    // All fourteen cells are read even though the last isn't used, because the next row starts
    // where this one's reading stops.
    for (int row = 0; row < rows; ++row) {
        for (auto& cell : cells)
            table.parse_string(cell, sizeof cell);
        const CQZCountryID country = CCountryDB::TagToID(cells[0]);
        const CQZID id(kPartyKind, static_cast<unsigned long>(std::atoi(cells[1])));
        const int ideology = CQZIdeology::FindType(Word(cells[5]));
        if (ideology == kNoIdeology)
            AssertRelease("Unknown ideology '%s' in file '%s'", cells[5], path);
        // An id already in use keeps its first object, and the row is dropped whole. This makes
        // reading the same file twice harmless, but later rows can't change an existing party.
        if (CIdentity::GetObjectFromID(id) != nullptr)
            continue;
        auto* party = new CParty;
        party->CIdentity::Create(id);
        party->SetName(cells[2]);
        party->_nFirstYear = std::atoi(cells[3]);
        party->_nEndYear = std::atoi(cells[4]);
        party->_nIdeology = ideology;
        for (int policy = 0; policy < 5; ++policy)
            party->_nPolicies[policy] = CParty::FindPolicyType(Word(cells[6 + policy]));
        party->_nCulture = CQZCulture::Which(cells[11]);
        party->_nReligion = CQZReligion::FindType(Word(cells[12]));
        party->_nCountry = country;
        // The country's own list holds ids, not pointers, and takes each id once. A party whose
        // country doesn't exist is still created and kept in the world's list.
        if (country >= 0 && country < kCountryCount && CQZCountry::_pCountry[country] != nullptr &&
            !CQZCountry::_pCountry[country]->_Parties.Contains(id))
            CQZCountry::_pCountry[country]->_Parties.Append(id);
        _Parties.Append(party);
    }
}

// Each row describes the people of one province and is split into pops of at most one hundred
// each. Row numbers in the messages start at 1 with the first row below the heading.
void CQZGlobal::ParsePopFile(const char* path)
{
    // Hosts send scenarios: the file they name must lie in the data folder.
    if (!StaysInside(path))
        AssertRelease("Pop file '%s' lies outside the data folder", path);
    CExcelParse table(path);
    const int rows = table.CountRows() - 1;
    table.skip_rows(1);
    char cells[8][CToken::kTextSize];
    for (int row = 1; row <= rows; ++row) {
        for (auto& cell : cells)
            table.parse_string(cell, sizeof cell);
        const int province = std::atoi(cells[0]);
        if (province == 0)
            AssertRelease("Pops assigned to province 0 in '%s'", path);
        if (province < 1 || province > kLastProvince)
            AssertRelease("Pops assigned to province %d in '%s' row %d", province, path, row);
        const int culture = CQZCulture::Which(cells[1]);
        if (culture == 0)
            AssertRelease("Unknown culture '%s' in '%s'", cells[1], path);
        const int religion = CQZReligion::FindType(Word(cells[2]));
        if (religion == kNoReligion)
            AssertRelease("Unknown religion '%s'", cells[2]);
        const int workforce = CQZWorkforce::FindType(Word(cells[3]));
        // Empty cells have defaults: ideology 1, and 5 for both consciousness and militancy.
        // Written values of those two are held to 0 to 10, so "15" becomes 10.
        const int ideology = cells[4][0] == '\0' ? 1 : CQZIdeology::FindType(Word(cells[4]));
        const int consciousness = cells[5][0] == '\0' ? 5 : Clamp(std::atoi(cells[5]), 0, 10);
        const int militancy = cells[6][0] == '\0' ? 5 : Clamp(std::atoi(cells[6]), 0, 10);
        CProvince* where = CProvince::GetProvince(province);
        // A count of 250 makes three pops with sizes 1.0, 1.0 and 0.5, the size being in hundreds.
        // A count of zero or less makes none, and then the workforce isn't checked either.
        for (int remaining = std::atoi(cells[7]); remaining > 0; remaining -= 100) {
            if (workforce == kWorkforceTypes)
                AssertRelease("Illegal workforce type in '%s' line %d.", path, row);
            auto* pop = new CPop(workforce);
            pop->_nCulture = culture;
            pop->_nReligion = religion;
            pop->_nIdeology = ideology;
            pop->_vConsciousness = static_cast<float>(consciousness);
            pop->_vMilitancy = static_cast<float>(militancy);
            pop->_vSize = std::max(0.0f, std::min(1.0f, static_cast<float>(remaining) * 0.01f));
            pop->Create();
            pop->_vCash = std::max(0.0f, std::min(99999.0f, CQZWorkforce::StartingCash(workforce)));
            pop->UpdateIdeology(1, true);
            // AddPop hands the pop to the province; without a province it has to be deleted here.
            if (where != nullptr)
                where->AddPop(pop);
            else
                delete pop;
        }
    }
}

// ---- the globaldata block ----------------------------------------------------------------

CLScript* CQZGlobal::GetScript() const
{
    auto* list = new CLSList;
    const CDate* today = CQZGame::GetCurrentDate();
    // The current date is saved as the start date, so a loaded game goes on from the day it was
    // saved. Before a game has a date, the scenario's own start date is used.
    list->Append(new CLSymbol("startdate", (today != nullptr ? *today : _StartDate).GetScript()));
    list->Append(new CLSymbol("enddate", _EndDate.GetScript()));
    // The presence of "desc" is the whole message; when reading, its text is ignored.
    if (gSessionCheats._bFantasy)
        list->Append(new CLSymbol("desc", new CLString("fantasy")));
    KeptBlocks<CQZTreaty>(_Treaties, "treaty", list);
    // An alliance that no longer holds (its last offer answered, fewer than two members) waits
    // only for the next frame's tick to go: a machine that draws no frames must save as one
    // that does.
    for (CQZObj* object : _Alliances)
        if (static_cast<CQZAlliance*>(object)->IsValid())
            list->Append(new CLSymbol("alliance", static_cast<CQZAlliance*>(object)->GetScript()));
    KeptBlocks<CQZWar>(_Wars, "war", list);
    list->Append(new CLSymbol("worldmarket", _pWorldMarket != nullptr
                                                 ? _pWorldMarket->GetScript()
                                                 : CWorldMarket::GetEmptyScript()));
    list->Append(new CLSymbol("flags", _pFlags != nullptr ? _pFlags->GetScript() : new CLSList));
    list->Append(new CLSymbol("income_modifier", new CLFloat(CPriceDB::_vBaseIncomeModifier)));
    return list;
}

// Treaties, alliances and wars are added to whatever the lists hold already, so a fresh load needs
// them empty beforehand. Names not listed here are reported as errors.
int CQZGlobal::ParseFields(CQZParser& parser)
{
    // A file without "desc" must turn the mark off, so it is cleared before reading starts.
    gSessionCheats._bFantasy = false;
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        const bool block = parser.GetValueToken().type == TOK_LBRACE;
        auto needBlock = [&] {
            if (!block)
                parser.ParseError("No Left Curly");
        };
        // The object joins its list before its fields are read, so the list already owns it if
        // reading stops partway.
        auto kept = [&](CQZObjectList& list, CQZObj* object) {
            list.Append(object);
            object->ParseFields(parser);
        };
        if (Is(name, "startdate")) {
            needBlock();
            _StartDate.ParseFields(parser);
            // The running clock has to follow the loaded date, or the game would go on from the
            // old day.
            if (gpTimer != nullptr)
                gpTimer->SetDate(_StartDate);
        } else if (Is(name, "enddate")) {
            needBlock();
            _EndDate.ParseFields(parser);
        } else if (Is(name, "treaty")) {
            needBlock();
            kept(_Treaties, new CQZTreaty);
        } else if (Is(name, "alliance")) {
            needBlock();
            kept(_Alliances, new CQZAlliance(false));
        } else if (Is(name, "war")) {
            needBlock();
            kept(_Wars, new CQZWar);
        } else if (Is(name, "worldmarket")) {
            // A market made by Init is filled in place; a new one is made only when there is none.
            if (_pWorldMarket == nullptr)
                _pWorldMarket = new CWorldMarket;
            _pWorldMarket->ParseFields(parser);
        } else if (Is(name, "flags")) {
            needBlock();
            if (_pFlags == nullptr)
                _pFlags = new CFlags;
            _pFlags->ParseFields(parser);
        } else if (Is(name, "desc")) {
            gSessionCheats._bFantasy = true;
            if (block)
                parser.SkipBlock();
        } else if (Is(name, "income_modifier")) {
            if (block)
                parser.ParseError("Globals : Unexpected field");
            CPriceDB::_vBaseIncomeModifier = qsk_atof(parser.GetValueToken().text);
        } else {
            parser.ParseError("Globals : Unexpected field");
        }
    });
}

// ---- daily work --------------------------------------------------------------------------

CQZReturnType CQZGlobal::Update(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_TIMER_DAY:
        // The day's sales and purchases are cleared before the market's daily run, so that they
        // start from zero for the new day.
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr)
                continue;
            std::fill(std::begin(country->_vSoldToday), std::end(country->_vSoldToday), 0.0f);
            std::fill(std::begin(country->_vBoughtToday), std::end(country->_vBoughtToday), 0.0f);
        }
        CalcCounts();
        if (_pWorldMarket != nullptr)
            _pWorldMarket->DailyProcess();
        // Alliances and treaties past their date end with the day, not with a drawn frame:
        // every machine and every driver of the days ends them on the same day.
        while (_Treaties.Update(event) != kNotHandled) {
        }
        while (_Alliances.Update(event) != kNotHandled) {
        }
        break;
    case CQZEVT_GAME_STARTED: {
        // Without scenario information the game counts as new, which means a market day is run and
        // the ranks are computed.
        const bool saved = _pScenarioInfo != nullptr && _pScenarioInfo->_bSaved;
        if (_pWorldMarket != nullptr) {
            if (saved)
                _pWorldMarket->InitPrices();
            else
                _pWorldMarket->DailyProcess();
        }
        // A saved game goes on with the ranks it was saved with, as the game itself would have
        // until the month's turn: the market serves the countries in their order.
        if (saved)
            CalcScores();
        else
            CalcRanks();
        // Needs the overall ranks: those just computed for a new game, or those already in the
        // table for a saved one.
        UpdateWars();
        for (int a = 0; a < kRebelCountry; ++a) {
            CQZCountry* first = CQZCountry::_pCountry[a];
            if (first == nullptr)
                continue;
            // Makes relation values mutual, with the higher-numbered country's value winning. If 3
            // holds 50 towards 8 and 8 holds -20 towards 3, the pass for 3 copies -20, and the
            // later pass for 8 copies the same -20 back.
            for (int b = 0; b < kRebelCountry; ++b) {
                if (CQZCountry* second = CQZCountry::_pCountry[b])
                    first->GetRelation(b).SetValue(second->GetRelation(a).GetValue());
            }
        }
        CalcCounts();
        // A new game is ranked twice: the first pass gave UpdateWars its great powers, and this
        // one closes the start-up once the relations and counts are settled.
        if (!saved)
            CalcRanks();
        break;
    }
    case CQZEVT_TIMER_MONTH:
        CalcRanks();
        // The first weeks' lists and tables grow the heap past what the start asked for.
        AskForLargePages();
        break;
    case CQZEVT_CHANGE_POP_INCOME:
        CPriceDB::_vBaseIncomeModifier = ChangePopIncomeValue(event);
        break;
    default:
        // The flag events carry no flag name a receiver could use, only two numbers: they
        // change no flag.
        break;
    }
    return kNotHandled;
}

// Rebuilds the totals from zero, so it can be called at any time without counting twice. Rebels
// and empty country slots are left out, and idle buildings count along with working ones.
void CQZGlobal::CalcCounts()
{
    std::fill(std::begin(_vBuildingTotals), std::end(_vBuildingTotals), 0.0f);
    std::fill(std::begin(_vWorldProduction), std::end(_vWorldProduction), 0.0f);
    std::fill(std::begin(_vWorldWanted), std::end(_vWorldWanted), 0.0f);
    for (int number = 0; number < kRebelCountry; ++number) {
        const CQZCountry* country = CQZCountry::_pCountry[number];
        if (country == nullptr)
            continue;
        for (int type = 0; type < kWorldBuildingTypes; ++type)
            _vBuildingTotals[type] +=
                static_cast<float>(country->_nBuildingSize[type] + country->_nIdleBuildings[type]);
        for (int good = 0; good < kWorldGoods; ++good) {
            _vWorldProduction[good] += country->_vProducedToday[good];
            _vWorldWanted[good] += country->_vWantedGoods[good];
        }
    }
    // Production divided by demand: 30 made against 40 wanted gives 0.75. With no demand the ratio
    // is 1.0, which also avoids dividing by zero.
    for (int good = 0; good < kWorldGoods; ++good)
        _vProductionRatio[good] =
            _vWorldWanted[good] > 0 ? _vWorldProduction[good] / _vWorldWanted[good] : 1.0f;
}

// A negative result puts the first entry ahead. With equal scores, country 5 comes before country
// 12.
int CQZGlobal::SortRankTable(const void* a, const void* b)
{
    const auto* first = static_cast<const CRankInfo*>(a);
    const auto* second = static_cast<const CRankInfo*>(b);
    if (first->score > second->score)
        return -1;
    if (first->score < second->score)
        return 1;
    // Equal scores would otherwise leave the order to the sort: the market serves countries in
    // rank order on every machine, so the country number decides.
    return (first->country > second->country) - (first->country < second->country);
}

void CQZGlobal::CalcScores()
{
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr) {
            country->CalcMilitaryScore();
            country->CalcIndustrialScore(false);
        }
    }
}

// Scores come first because the tables copy them. Every slot is rewritten with its own country
// number before sorting, since the last sort moved the entries about. Absent countries get -1 and
// so fall behind any score of zero or more.
void CQZGlobal::CalcRanks()
{
    CalcScores();
    for (int i = 0; i < kRankEntries; ++i) {
        CQZCountry* country = CQZCountry::_pCountry[i];
        const bool exists = country != nullptr;
        _Ranks[kRankOverall][i] = {i, exists ? country->CalcRankingScore() : -1.0f};
        _Ranks[kRankMilitary][i] = {i, exists ? country->_vMilitaryScore : -1.0f};
        _Ranks[kRankIndustrial][i] = {i, exists ? country->_vIndustrialScore : -1.0f};
        _Ranks[kRankPrestige][i] = {i, exists ? country->_vPrestige : -1.0f};
    }
    for (auto& table : _Ranks)
        std::qsort(table, kRankEntries, sizeof table[0], SortRankTable);
}

// Marks wars as great wars when a leading power has at least two enemies and one partner among the
// eight. The tables are indexed by rank position, not country number; powers translates between
// the two.
void CQZGlobal::UpdateWars()
{
    bool enemies[kGreatPowers][kGreatPowers] = {};
    bool partners[kGreatPowers][kGreatPowers] = {};
    int32_t powers[kGreatPowers];
    for (int a = 0; a < kGreatPowers; ++a)
        powers[a] = _Ranks[kRankOverall][a].country;
    auto country = [&](int position) -> CQZCountry* {
        const int32_t number = powers[position];
        // Gives null for a number out of range or a country that doesn't exist, and such a
        // position is passed over.
        return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    };

    for (int a = 0; a < kGreatPowers; ++a) {
        CQZCountry* power = country(a);
        if (power == nullptr)
            continue;
        for (int b = 0; b < kGreatPowers; ++b) {
            if (powers[b] >= 0 && powers[b] < kCountryCount &&
                power->GetRelation(powers[b])._bAtWar)
                enemies[a][b] = true;
        }
        // An enemy's other enemies become partners, and the partners' enemies become enemies. With
        // wars 0-1, 0-2 and 1-3, position 2 gains partner 1 through their common enemy 0, then
        // takes over 1's enemy 3, and so reaches two enemies and one partner.
        for (int c = 0; c < kGreatPowers; ++c) {
            if (!enemies[a][c])
                continue;
            for (int d = 0; d < kGreatPowers; ++d) {
                if (!enemies[c][d] || d == a)
                    continue;
                partners[a][d] = true;
                for (int e = 0; e < kGreatPowers; ++e) {
                    if (enemies[d][e] && e != c && e != a)
                        enemies[a][e] = true;
                }
            }
        }
    }

    for (int a = 0; a < kGreatPowers; ++a) {
        int enemyCount = 0;
        int partnerCount = 0;
        for (int b = 0; b < kGreatPowers; ++b) {
            // A power doesn't count as its own enemy or partner.
            if (b == a)
                continue;
            enemyCount += enemies[a][b];
            partnerCount += partners[a][b];
        }
        if (enemyCount < 2 || partnerCount < 1)
            continue;
        // A war qualifies if the power itself, or any of its enemies or partners, takes part, so
        // wars of those others against smaller countries are marked too. The mark is set here and
        // not taken back.
        for (CQZObj* object : _Wars) {
            auto* war = static_cast<CQZWar*>(object);
            bool involved = war->HasMember(powers[a]);
            for (int b = 0; b < kGreatPowers && !involved; ++b)
                involved = (enemies[a][b] || partners[a][b]) && war->HasMember(powers[b]);
            if (involved)
                war->SetGreatWar();
        }
    }
}
