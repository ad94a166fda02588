// The battles' blocks in saved games: written from the provinces' battles, read back leniently.
#include "engine/game.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/unit.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/province.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A copy of one lexer token, so that the whole block can be held and checked before a battle is
// made from it.
struct Tok {
    int type = 0;
    std::string text;
};

// A statement of the block: a name and either a word or the tokens of a sub-block.
struct Statement {
    Tok name;
    Tok value;
    std::vector<Tok> block; // between the braces, when the value opened one
    bool isBlock = false;
};

// Ignores case by lowering a alone, so b must be written in lower case: "Land" in a matches "land"
// in b, but nothing matches a b of "Land".
bool Same(const std::string& a, const char* b)
{
    if (a.size() != std::char_traits<char>::length(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so a char above 127 has to go
        // through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    }
    return true;
}

// Splits tokens into statements; false when they are not all "name = value".
bool Statements(const std::vector<Tok>& tokens, std::vector<Statement>& out)
{
    size_t i = 0;
    while (i < tokens.size()) {
        // A statement takes at least three tokens, so a trailing "name" or "name =" fails here. An
        // empty token list never enters the loop and succeeds with no statements.
        if (i + 2 >= tokens.size())
            return false;
        Statement s;
        s.name = tokens[i];
        if (s.name.type == TOK_LBRACE || s.name.type == TOK_RBRACE ||
            tokens[i + 1].type != TOK_EQUALS)
            return false;
        i += 2;
        if (tokens[i].type == TOK_LBRACE) {
            int depth = 1;
            ++i;
            // Copies up to the matching brace, keeping inner braces but not the outer pair. For "{
            // a = { b = 1 } }" the depth goes 1, 2, 1, 0 and the block holds "a = { b = 1 }",
            // ready for another call of Statements.
            while (i < tokens.size() && depth > 0) {
                if (tokens[i].type == TOK_LBRACE)
                    ++depth;
                else if (tokens[i].type == TOK_RBRACE && --depth == 0)
                    break;
                s.block.push_back(tokens[i]);
                ++i;
            }
            // Running out of tokens leaves the depth above 0, which means that the block was never
            // closed.
            if (depth != 0)
                return false;
            s.isBlock = true;
            ++i;
        } else if (tokens[i].type == TOK_RBRACE) {
            return false;
        } else {
            s.value = tokens[i];
            ++i;
        }
        out.push_back(std::move(s));
    }
    return true;
}

bool IsNumber(const Tok& tok)
{
    return tok.type == TOK_NUMBER;
}

// Needs both fields, in either order, and refuses any other; a repeated field overwrites the
// earlier one. The id may be half filled after a failure, so callers must drop it.
bool ReadID(const std::vector<Tok>& tokens, CQZID& id)
{
    std::vector<Statement> fields;
    if (!Statements(tokens, fields))
        return false;
    bool type = false;
    bool number = false;
    for (const Statement& f : fields) {
        if (f.isBlock || !IsNumber(f.value))
            return false;
        const int value = ScriptAtoi(f.value.text.c_str());
        // A type outside the range, such as 0 or 40000, falls through to the last branch and fails
        // the whole id. The upper bound also keeps the cast to uint16_t lossless.
        if (Same(f.name.text, "type") && value >= 1 && value <= 32759) {
            id.type = static_cast<uint16_t>(value);
            type = true;
        } else if (Same(f.name.text, "id") && value >= 0) {
            id.number = static_cast<uint32_t>(value);
            number = true;
        } else {
            return false;
        }
    }
    return type && number;
}

// Reads a row of brace groups, each one an id, skipping commas between them. An empty row succeeds
// with no ids; one bad group fails the whole list, though ids read before it stay in the vector.
bool ReadIDList(const std::vector<Tok>& tokens, std::vector<CQZID>& ids)
{
    size_t i = 0;
    while (i < tokens.size()) {
        if (tokens[i].type == TOK_COMMA) {
            ++i;
            continue;
        }
        if (tokens[i].type != TOK_LBRACE)
            return false;
        std::vector<Tok> inner;
        int depth = 1;
        ++i;
        while (i < tokens.size()) {
            if (tokens[i].type == TOK_LBRACE)
                ++depth;
            else if (tokens[i].type == TOK_RBRACE && --depth == 0)
                break;
            inner.push_back(tokens[i++]);
        }
        // No token left means that the group never closed. Otherwise i stands on the closing
        // brace, which is stepped over next.
        if (i >= tokens.size())
            return false;
        ++i;
        CQZID id;
        if (!ReadID(inner, id))
            return false;
        ids.push_back(id);
    }
    return true;
}

// A field that is absent keeps the value the date came in with, while an unknown field or a nested
// block fails the date.
bool ReadDate(const std::vector<Tok>& tokens, CDate& date)
{
    std::vector<Statement> fields;
    if (!Statements(tokens, fields))
        return false;
    for (const Statement& f : fields) {
        if (f.isBlock)
            return false;
        if (Same(f.name.text, "year") && IsNumber(f.value)) {
            date.year = static_cast<int16_t>(ScriptAtoi(f.value.text.c_str()));
        } else if (Same(f.name.text, "month")) {
            // A month name becomes its offset from the january keyword, so january gives 0 and
            // march 2; this needs the twelve keywords to be consecutive and in calendar order. A
            // number is taken as already counted from 0, so 2 is march too.
            int m = f.value.type >= KW_january && f.value.type <= KW_december
                        ? f.value.type - KW_january
                        : ScriptAtoi(f.value.text.c_str());
            date.month = static_cast<int8_t>(std::clamp(m, 0, CDate::_nMonthsPerYear - 1));
        } else if (Same(f.name.text, "day") && IsNumber(f.value)) {
            // Days also count from 0, and a number out of range is pulled to the nearest end
            // instead of failing the block.
            date.day = static_cast<int8_t>(
                std::clamp(ScriptAtoi(f.value.text.c_str()), 0, CDate::_nDaysPerMonth - 1));
        } else {
            return false;
        }
    }
    return true;
}

// Units are written by id alone; ParseCombat looks the objects up again by those ids.
CLSList* IDList(const CQZUnitList& units)
{
    auto* list = new CLSList;
    for (const CQZUnit* unit : units)
        list->Append(unit->GetID().GetScript());
    return list;
}

} // namespace

// Writes the fields in the form ParseCombat reads. The phase count, modifier flags and leaders are
// not part of the block.
CLScript* CQZCombat::GetScript() const
{
    // Another type has no word in the block and could not be read back, so the program stops
    // before writing it.
    if (_nType != kLandCombat && _nType != kNavalCombat) {
        std::fprintf(stderr, "Unsupported Combat Type: %d\n", _nType);
        std::abort();
    }
    auto* list = new CLSList;
    list->Append(new CLSymbol("id", GetID().GetScript()));
    list->Append(new CLSymbol("type", new CLString(_nType == kLandCombat ? "land" : "naval")));
    list->Append(new CLSymbol("province", new CLInteger(_nProvince)));
    list->Append(new CLSymbol("date", _StartDate.GetScript()));
    list->Append(new CLSymbol("attackers", IDList(*_pAttacker->GetUnits())));
    list->Append(new CLSymbol("defenders", IDList(*_pDefender->GetUnits())));
    return list;
}

// Takes the whole block off the lexer before judging it, so a refused block still leaves the
// parser just past its closing brace. The answer is -1 only without a lexer or when the tokens run
// out first.
int ParseCombat(CQZParser& parser)
{
    if (parser.lexer == nullptr)
        return -1;
    std::vector<Tok> tokens;
    // The depth starts at 1 because the caller has already consumed the opening brace.
    for (int depth = 1;;) {
        if (!parser.lexer->getTok())
            return -1;
        const CToken& token = parser.lexer->GetToken();
        if (token.type == TOK_LBRACE)
            ++depth;
        else if (token.type == TOK_RBRACE && --depth == 0)
            break;
        tokens.push_back(Tok{static_cast<int>(token.type), token.text});
    }
    std::vector<Statement> statements;
    if (!Statements(tokens, statements))
        return 0;
    CQZID id;
    bool haveID = false;
    int type = 0;
    int province = 0;
    CDate date;
    std::vector<CQZID> attackers;
    std::vector<CQZID> defenders;
    for (const Statement& s : statements) {
        if (Same(s.name.text, "id") && s.isBlock) {
            if (!ReadID(s.block, id))
                return 0;
            haveID = true;
        } else if (Same(s.name.text, "type") && !s.isBlock) {
            type = Same(s.value.text, "land")    ? kLandCombat
                   : Same(s.value.text, "naval") ? kNavalCombat
                                                 : 0;
            if (type == 0)
                return 0;
        } else if (Same(s.name.text, "province") && !s.isBlock && IsNumber(s.value)) {
            province = ScriptAtoi(s.value.text.c_str());
        } else if (Same(s.name.text, "date") && s.isBlock) {
            if (!ReadDate(s.block, date))
                return 0;
        } else if (Same(s.name.text, "attackers") && s.isBlock) {
            if (!ReadIDList(s.block, attackers))
                return 0;
        } else if (Same(s.name.text, "defenders") && s.isBlock) {
            if (!ReadIDList(s.block, defenders))
                return 0;
        } else if (Same(s.name.text, "morale") && s.isBlock) {
            // A morale block is accepted and its contents ignored, whereas any other unlisted name
            // drops the battle.
            continue;
        } else {
            return 0;
        }
    }
    // The date and both unit lists may be absent, but the id, a known type and a province from 1
    // to kProvinceCount - 1 are required.
    if (!haveID || type == 0 || province < 1 || province >= kProvinceCount)
        return 0;
    CProvince* where = CProvince::GetProvince(province);
    if (where == nullptr)
        return 0;
    CQZCombat* combat = where->CombatStarted(date, type, DynamicID(id));
    if (combat == nullptr)
        return 0;
    // A client stops here, leaving the sides for the host to fill.
    if (!CQZGame::IsHost())
        return 0;
    auto unitOf = [](const CQZID& unit) {
        return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(unit)));
    };
    for (const CQZID& unit : attackers)
        combat->AddAttacker(unitOf(unit));
    for (const CQZID& unit : defenders)
        combat->AddDefender(unitOf(unit));
    // A battle needs a unit on both sides to start. If either list brought none, the province is
    // told at once that the battle just made has ended.
    if (!combat->_pAttacker->GetUnits()->IsEmpty() && !combat->_pDefender->GetUnits()->IsEmpty())
        ProcessGlobalEvent(new CQZCombatEvent(CQZEVT_COMBAT_STARTED, combat->GetID(), type,
                                              combat->GetID(), date));
    else
        where->CombatEnded(date, type, combat->GetID());
    return 0;
}
