/*
 * Reads and writes the header of a scenario or saved game. ParseFields compares each key as text
 * and fills the header's fields, but also sets game-wide state: the rank tables, identity
 * counters, parse options and the pop and rgo counters. A nation block becomes a
 * CQZSelectableNation owned by the header, stored in _pNations under its country number, while
 * _NationOrder keeps the order of the file. GetScript takes much of its content from the running
 * game instead of the fields read, so a save describes the present day, owners, capitals and
 * settings.
 */
#include "script/scenario_info.h"

#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/lobby_choices.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "net/network.h"
#include "platform/win32/stricmp.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Dynamic identity kinds whose highest numbers the header keeps.
constexpr int kDynamicKinds = 4711;

// Ignores case, so keys and the value "yes" may be written in capitals or small letters.
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// For the texts that are read with ConvertFromUnicode: pictures, option files and tutorial files.
// Descriptions are copied unconverted in both directions and do not pass through here.
CLScript* Stored(const char* text)
{
    char stored[256];
    ConvertToUnicode(text, stored, sizeof stored);
    return new CLString(stored);
}

CLIntegerList* Integers(const int32_t* values, int count)
{
    return new CLIntegerList(std::vector<int32_t>(values, values + count));
}

// Flattens a rank table into the alternating list that ReadPairs takes apart again. Scores lose
// their fraction: country 5 with a score of 12.9 becomes "5 12".
CLIntegerList* Pairs(const CRankInfo* table)
{
    std::vector<int32_t> values;
    values.reserve(2 * kRankEntries);
    for (int i = 0; i < kRankEntries; ++i) {
        values.push_back(table[i].country);
        values.push_back(static_cast<int>(table[i].score));
    }
    return new CLIntegerList(std::move(values));
}

// Checks the array bounds only, so 0 passes.
bool IsCountryNumber(int number)
{
    return number >= 0 && number < kCountryCount;
}

} // namespace

// ---- playable nation ---------------------------------------------------------------------

CQZSelectableNation::CQZSelectableNation(CQZCountryID number) : CQZCountry(number)
{
    // The number under which the header lists the nation. ChangeCountry gives the object another
    // identity without writing this field.
    _nHeaderNumber = number;
}

// Tries the picture named after the country's tag by opening it, and falls back to the "min"
// picture when that fails. The fallback itself is not tested. The name depends on GetNumber, so
// this has to run again after the identity changes.
void CQZSelectableNation::SetDefaultPicture()
{
    std::snprintf(_szPicture, sizeof _szPicture, "scenarios\\data\\propaganda_%s.bmp",
                  CCountryDB::IDToTag(GetNumber()));
    if (FILE* file = fopen_fixed(_szPicture, "rb")) {
        std::fclose(file);
        return;
    }
    std::snprintf(_szPicture, sizeof _szPicture, "scenarios\\data\\propaganda_%s.bmp", "min");
}

// The default picture is set before the block is read, so a picture statement in the block
// replaces it. Text fields given something other than a string are ignored, but a block value or
// an unknown key stops the reading.
int CQZSelectableNation::ParseFields(CQZParser& parser)
{
    _nConditionCount = 0;
    SetDefaultPicture();
    return parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        const bool text = value.type == TOK_STRING;
        if (value.type == TOK_LBRACE)
            parser.ParseError("Selectable Nation : Unexpected field");
        // Two keys for the same field; if both occur, the later one stays.
        if (Is(name, "desc") || Is(name, "scenariotactics")) {
            if (text)
                CopyText(_szDescription, value.text);
        } else if (Is(name, "countrytactics")) {
            if (text)
                CopyText(_szCountryTactics, value.text);
        } else if (Is(name, "playername")) {
            if (text)
                CopyText(_szPlayerName, value.text);
        } else if (Is(name, "picture")) {
            if (text)
                ConvertFromUnicode(value.text, _szPicture, sizeof _szPicture);
        } else if (Is(name, "vpcondition")) {
            // Conditions past the seventh are dropped.
            if (value.type == TOK_NUMBER && _nConditionCount < kMaxConditions)
                _nConditions[_nConditionCount++] = ScriptAtoi(value.text);
        } else {
            parser.ParseError("Selectable Nation : Unexpected field");
        }
    });
}

CLSList* CQZSelectableNation::GetScript() const
{
    auto* list = new CLSList;
    list->Append(new CLSymbol("desc", new CLString(_szDescription)));
    list->Append(new CLSymbol("picture", Stored(_szPicture)));
    list->Append(new CLSymbol("countrytactics", new CLString(_szCountryTactics)));
    // Only a nation that has a network player gets a playername statement.
    if (const char* player = CNetwork::GetPlayerName(GetNumber())) {
        char joined[512];
        // The front end locks a reloading player to the nation named here, by its shown name.
        std::snprintf(joined, sizeof joined, "%s : %s", CCountryDB::IDToName(GetNumber()),
                      player);
        list->Append(new CLSymbol("playername", new CLString(joined)));
    }
    return list;
}

// ---- header ------------------------------------------------------------------------------

CQZScenarioInformation::CQZScenarioInformation() = default;

CQZScenarioInformation::~CQZScenarioInformation()
{
    Close();
}

void CQZScenarioInformation::Close()
{
    // Slots are emptied as they are deleted, so a second call does nothing. The order list keeps
    // its numbers; GetScript passes over positions whose slot is empty.
    for (CQZSelectableNation*& nation : _pNations) {
        delete nation;
        nation = nullptr;
    }
}

bool CQZScenarioInformation::IsPlayable(CQZCountryID id) const
{
    return IsCountryNumber(id) && _pNations[id] != nullptr;
}

// Moves a nation object to another country's slot, keeping its texts and conditions but giving it
// the new identity and that country's default picture.
void CQZScenarioInformation::ChangeCountry(CQZCountryID to, CQZCountryID from)
{
    // The equal case must leave early: the delete below would otherwise destroy the very nation
    // that is to be moved.
    if (to == from || !IsCountryNumber(to) || !IsPlayable(from))
        return;
    // The target's own nation, if any, gives way.
    delete _pNations[to];
    CQZSelectableNation* nation = _pNations[from];
    _pNations[from] = nullptr;
    _pNations[to] = nation;
    // The identity changes before the picture is chosen, because SetDefaultPicture builds the file
    // name from the current number.
    nation->CQZStaticObject::Create(StaticID(kCountryKind, static_cast<unsigned long>(to)));
    nation->SetDefaultPicture();
    // Every position of the order follows, so that no position names the emptied slot.
    for (int32_t& position : _NationOrder) {
        if (position == from)
            position = to;
    }
}

int CQZScenarioInformation::SortCountries(const void* a, const void* b)
{
    const CQZCountryID first = *static_cast<const CQZCountryID*>(a);
    const CQZCountryID second = *static_cast<const CQZCountryID*>(b);
    if (const int order = stricmp(CCountryDB::IDToName(first), CCountryDB::IDToName(second)))
        return order;
    // Equal names are ordered by number, since qsort promises no order for elements that compare
    // equal. The two comparisons give 1, -1 or 0 without the overflow a subtraction could have.
    return (first > second) - (first < second);
}

CLSList* CQZScenarioInformation::GetScript()
{
    auto* list = new CLSList;
    auto add = [list](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    const CDate* today = CQZGame::GetCurrentDate();
    const CSettingsRecord* settings = gpSettings != nullptr ? &gpSettings->GetRecord() : nullptr;

    add("tag", new CLString(_szTag));
    add("tutorial", new CLBool(_bTutorial));
    // A saved lesson goes on with its own script.
    if (_szTutorialFile[0] != '\0')
        add("tutorialfile", Stored(_szTutorialFile));
    // The current day is written as the start date, so that a loaded game goes on from there.
    // Without a game date, the date read from the file is used.
    add("startdate", (today != nullptr ? *today : _StartDate).GetScript());
    add("enddate", _EndDate.GetScript());
    add("saved", new CLBool(true));
    add("free", new CLBool(_bFree));
    add("optionmode", new CLInteger(_nOptionMode));
    // Without settings these four are -1, the same value ParseFields starts from when a header
    // does not name them.
    add("set_ai_aggresive", new CLInteger(settings ? settings->aiAggressiveness : -1));
    add("set_difficulty", new CLInteger(settings ? settings->difficulty : -1));
    add("set_gamespeed", new CLInteger(settings ? settings->gameSpeed : -1));
    add("set_fow", new CLInteger(settings ? settings->fogOfWar : -1));
    // The option file is named after the game's file: "spring" gives "spring.cfg". The name is
    // also stored in the header, so building the tree changes this object.
    std::string option = std::string(gpGame != nullptr ? gpGame->_szFileName : "") + ".cfg";
    CopyText(_szOptionFile, option.c_str());
    add("optionfile", Stored(_szOptionFile));

    auto* selectable = new CLSList;
    for (CQZCountryID country : _Selectable)
        selectable->Append(new CLID(CQZID(kCountryKind, static_cast<unsigned long>(country))));
    add("selectable", selectable);

    // Static to keep the large table off the stack. The calls share it, so two must not run at
    // once.
    static CQZID highest[kDynamicKinds];
    const CQZID shared = CIdentity::GetCounters(highest, kDynamicKinds);
    // Kinds whose highest number is 0 are left out. The key "id" is repeated for each of the
    // others, and ParseFields hands each such block to CIdentity.
    for (const CQZID& id : highest) {
        if (id.number > 0)
            add("id", id.GetScript());
    }
    if (shared.number > CIdentity::kSharedBase)
        add("id", shared.GetScript());
    add("pop", new CLInteger(CPop::_PopID));
    add("rgo", new CLInteger(CProvince::_rgo_index));

    // The position in the list is the country number, so a country that does not exist still takes
    // its place, with capital 0.
    int32_t capitals[kCountryCount];
    for (int i = 0; i < kCountryCount; ++i)
        capitals[i] = CQZCountry::_pCountry[i] != nullptr ? CQZCountry::_pCountry[i]->_nCapital : 0;
    add("capital", Integers(capitals, kCountryCount));
    // Straight from the records, which every number of the list has: 0 for all before the map
    // has made them.
    static_assert(kProvinces <= CProvince::kRecords);
    std::vector<int32_t> owners(kProvinces, 0);
    if (const CProvince* records = CProvince::_pRecords) {
        int32_t* owner = owners.data();
        for (int i = 0; i < kProvinces; ++i)
            owner[i] = records[i].GetOwner();
    }
    add("province", new CLIntegerList(std::move(owners)));
    add("total", Pairs(gGlobal._Ranks[kRankOverall]));
    add("prestige", Pairs(gGlobal._Ranks[kRankPrestige]));
    add("military", Pairs(gGlobal._Ranks[kRankMilitary]));
    add("industry", Pairs(gGlobal._Ranks[kRankIndustrial]));

    // Nations come last, in the order of the header, each under its country's tag. Positions
    // without a country in play or without a nation object are skipped.
    for (int position = 0; position < _nNationCount; ++position) {
        const CQZCountryID number = _NationOrder[position];
        if (!IsCountryNumber(number) || CQZCountry::_pCountry[number] == nullptr ||
            _pNations[number] == nullptr)
            continue;
        list->Append(new CLSymbol(new CLID(CQZID(kCountryKind, static_cast<unsigned long>(number))),
                                  _pNations[number]->GetScript()));
    }
    return list;
}

// Reads numbers up to the closing brace into values, keeping at most limit of them. Each must lie
// from 0 to highest, including those that are then dropped. A shorter list leaves the remaining
// entries as they were.
void CQZScenarioInformation::ReadIntegers(CQZParser& parser, int32_t* values, int limit,
                                          int highest)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No left curly");
    int count = 0;
    // One compare for both bounds: the header's lists run to thousands of numbers.
    auto store = [&](int value) {
        // As unsigned, -1 becomes 4294967295 and fails the same test as a number that is too high.
        // This needs highest to be zero or more.
        if (static_cast<unsigned>(value) > static_cast<unsigned>(highest))
            parser.ParseError("Number out of range in list");
        // Values past the limit are read and dropped.
        if (count < limit)
            values[count++] = value;
    };
    for (;;) {
        int value = 0;
        // The fast path takes plain numbers without making tokens of them. When it takes nothing,
        // the token path below deals with the brace, commas, numbers it left and errors.
        if (parser.lexer->TakeInteger(value)) {
            store(value);
            continue;
        }
        const CToken& next = parser.lexer->peek();
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return;
        }
        if (next.type == TOK_COMMA) {
            parser.lexer->getTok();
            continue;
        }
        if (next.type != TOK_NUMBER)
            parser.ParseError(next.type == TOK_END ? "Unexpected end of file"
                                                   : "Not a number in list");
        // The text is converted before getTok, as next may refer to the lexer's own lookahead
        // token.
        store(ScriptAtoi(next.text));
        parser.lexer->getTok();
    }
}

// Reads a rank table as alternating country and score: "5 120 8 90" gives entry 0 country 5 with
// score 120, and entry 1 country 8 with score 90. Pairs beyond kRankEntries are still read, and
// their countries still checked, but not stored.
void CQZScenarioInformation::ReadPairs(CQZParser& parser, int table)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No left curly");
    CRankInfo* entries = gGlobal._Ranks[table];
    int pair = 0;
    bool country = true;
    // A country, then its score.
    auto store = [&](int value) {
        if (country) {
            if (static_cast<unsigned>(value) >= static_cast<unsigned>(kCountryCount))
                parser.ParseError("Country out of range in list");
            if (pair < kRankEntries)
                entries[pair].country = value;
        } else {
            if (pair < kRankEntries)
                entries[pair].score = static_cast<float>(value);
            // Advances only after the score, so both halves of a pair go to the same entry.
            ++pair;
        }
        country = !country;
    };
    for (;;) {
        int value = 0;
        if (parser.lexer->TakeInteger(value)) {
            store(value);
            continue;
        }
        const CToken& next = parser.lexer->peek();
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return;
        }
        if (next.type == TOK_COMMA) {
            parser.lexer->getTok();
            continue;
        }
        if (next.type != TOK_NUMBER)
            parser.ParseError(next.type == TOK_END ? "Unexpected end of file"
                                                   : "Not a number in list");
        store(ScriptAtoi(next.text));
        parser.lexer->getTok();
    }
}

// Creates the nation, reads its block and appends it to the order. The number must be a valid
// index, which the caller gets from a known tag.
void CQZScenarioInformation::ReadNation(CQZParser& parser, CQZCountryID number)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("ScenarioInfo : Unexpected field");
    if (_pNations[number] != nullptr)
        parser.ParseError("ScenarioInfo : Nation listed twice");
    auto* nation = new CQZSelectableNation(number);
    _pNations[number] = nation;
    nation->ParseFields(parser);
    const int position = _nNationCount;
    _NationOrder[position] = number;
    nation->_nHeaderNumber = number;
    ++_nNationCount;
    // The front end's choice is looked up by position in the header, not by country, and 0 means
    // no change. If the third nation listed is country 7 and choice 2 holds 12, the nation moves
    // from slot 7 to slot 12. Slot and order must be filled before this, since ChangeCountry works
    // on both.
    if (position < CFrontEnd::kPositions) {
        const int32_t choice = CFrontEnd::_CurrentCountries[position];
        if (choice != 0)
            ChangeCountry(choice, number);
    }
}

// Reads the header block whose opening brace has been taken, then sorts the selectable countries
// and makes sure identities are initialised.
int CQZScenarioInformation::ParseFields(CQZParser& parser)
{
    // Emptied first, so that a key missing from this header does not leave the value of an earlier
    // read.
    _szTag[0] = '\0';
    _szOptionFile[0] = '\0';
    _szTutorialFile[0] = '\0';
    _bTutorial = false;
    _bSaved = false;
    _nOptionMode = 0;
    _nAIAggressiveness = _nDifficulty = _nGameSpeed = _nFogOfWar = -1;
    // A header lists only the ranks it has: those of an earlier file or game must not stand
    // behind them, since a new game's first day serves the market in this order.
    for (auto& table : gGlobal._Ranks)
        std::fill(std::begin(table), std::end(table), CRankInfo{0, 0.0f});

    // Each branch has to deal with a block value, by reading it, skipping it or reporting an
    // error. A block left standing would have its contents read as statements of the header.
    parser.ParseStatements([&](int, const CToken&) {
        const CToken& name = parser.GetNameToken();
        const CToken& value = parser.GetValueToken();
        const bool block = value.type == TOK_LBRACE;
        auto integer = [&] {
            if (block)
                parser.ParseError("ScenarioInfo : Unexpected field");
            return ScriptAtoi(value.text);
        };
        auto date = [&](CDate& target) {
            if (!block)
                parser.ParseError("No left curly");
            target.ParseFields(parser);
        };

        if (Is(name, "tag")) {
            if (block)
                parser.ParseError("ScenarioInfo : Unexpected field");
            CopyText(_szTag, value.text);
        } else if (Is(name, "tutorial")) {
            // Only "yes" turns the flag on; any other value, a block included, turns it off.
            _bTutorial = Is(value, "yes");
            if (block)
                parser.SkipBlock();
        } else if (Is(name, "startdate")) {
            date(_StartDate);
        } else if (Is(name, "enddate")) {
            date(_EndDate);
        } else if (Is(name, "saved")) {
            // The presence of the key counts, whatever its value.
            _bSaved = true;
            if (block)
                parser.SkipBlock();
        } else if (Is(name, "free")) {
            _bFree = Is(value, "yes");
            if (block)
                parser.SkipBlock();
        } else if (Is(name, "optionmode")) {
            _nOptionMode = integer();
        } else if (Is(name, "set_ai_aggresive")) {
            _nAIAggressiveness = integer();
        } else if (Is(name, "set_difficulty")) {
            _nDifficulty = integer();
        } else if (Is(name, "set_gamespeed")) {
            _nGameSpeed = integer();
        } else if (Is(name, "set_fow")) {
            _nFogOfWar = integer();
        } else if (Is(name, "optionfile") || Is(name, "tutorialfile")) {
            if (block)
                parser.SkipBlock();
            else if (value.type == TOK_STRING)
                ConvertFromUnicode(value.text,
                                   Is(name, "optionfile") ? _szOptionFile : _szTutorialFile, 256);
        } else if (Is(name, "option")) {
            if (!block)
                parser.ParseError("No left curly");
            // The block is read even without settings, because its statements must be used up. The
            // settings receive the option if they exist; otherwise it is deleted here.
            auto* option = new CParseOption;
            option->ParseFields(parser);
            if (gpSettings != nullptr)
                gpSettings->AddParseOption(option);
            else
                delete option;
        } else if (Is(name, "selectable")) {
            if (!block)
                parser.ParseError("No left curly");
            parser.ParseCountryListValues(_Selectable);
        } else if (Is(name, "id")) {
            if (!block)
                parser.ParseError("No left curly");
            CQZID id;
            id.ParseFields(parser);
            CIdentity::TotalInit(id, 0);
        } else if (Is(name, "pop")) {
            // This counter and the next go straight into the game's own variables, not into the
            // header, and GetScript writes them from there.
            CPop::_PopID = integer();
        } else if (Is(name, "rgo")) {
            CProvince::_rgo_index = integer();
        } else if (Is(name, "capital")) {
            // Capitals are province numbers listed by country, and owners below are country
            // numbers listed by province, so the limit of one list gives the range of the other.
            ReadIntegers(parser, _Capitals, kCountryCount, kProvinces - 1);
        } else if (Is(name, "province")) {
            ReadIntegers(parser, _ProvinceOwners, kProvinces, kCountryCount - 1);
        } else if (Is(name, "total")) {
            ReadPairs(parser, kRankOverall);
        } else if (Is(name, "prestige")) {
            ReadPairs(parser, kRankPrestige);
        } else if (Is(name, "military")) {
            ReadPairs(parser, kRankMilitary);
        } else if (Is(name, "industry")) {
            ReadPairs(parser, kRankIndustrial);
        } else if (Is(name, "desc") || Is(name, "picture")) {
            // Accepted at header level but not kept; the nation blocks carry their own.
            if (block)
                parser.SkipBlock();
        } else if (const CQZCountryID number = CCountryDB::TagToID(name.text); number > 0) {
            // Tags are tried after the field names, so a field name wins over an equal tag. An
            // unknown tag gives no number above 0 and ends in the error below.
            ReadNation(parser, number);
        } else {
            parser.ParseError("ScenarioInfo : Unexpected field");
        }
    });

    // The list is sorted by name; the zeros of unknown tags go.
    int32_t sorted[kCountryCount];
    // Copied into a plain array because qsort needs adjacent elements. Entries beyond
    // kCountryCount are dropped, and zeros are sorted along with the rest and left out when the
    // list is filled again.
    int count = 0;
    for (CQZCountryID country : _Selectable) {
        if (count < kCountryCount)
            sorted[count++] = country;
    }
    _Selectable.RemoveAll();
    std::qsort(sorted, static_cast<size_t>(count), sizeof sorted[0], SortCountries);
    for (int i = 0; i < count; ++i) {
        if (sorted[i] != 0)
            _Selectable.Append(sorted[i]);
    }
    // Tested after the loop because id blocks in the header call TotalInit themselves. Only if the
    // identities are still not initialised are they set up here, with the local player's number.
    if (!CIdentity::_bIsInited)
        CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    return 0;
}
