/*
 * Reads two kinds of script block, a list of base victory points and the conditions and settings
 * for creating a country, and writes the points back as a script list. The country block first
 * sets defaults, then lets the statements overwrite them in the order they appear. Statements are
 * split into those that need a braced block and those that take a single value, and problems are
 * reported through the parser.
 */
#include "country/creation_info.h"

#include "country/country_db.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <cstdio>
#include <cstring>

namespace {

// The highest number accepted, inclusive. Province lists start at 1, while a capital may also be
// 0.
constexpr int kLastProvince = 2863;

// Ignores case, so "Yes" and "YES" both match "yes".
bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// A whole number as the lexer reads one: digits after an optional sign.
bool IsInteger(const CToken& token)
{
    // A sign alone is refused, and so is "3.5", which stops at the point. An empty text is refused
    // too.
    const char* c = token.text;
    if (*c == '-' || *c == '+')
        ++c;
    if (*c == '\0')
        return false;
    for (; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
    }
    return true;
}

void CheckProvinces(CQZParser& parser, const CList<int>& provinces)
{
    for (int province : provinces) {
        if (province < 1 || province > kLastProvince) {
            char message[64];
            std::snprintf(message, sizeof message, "Illegal province ID  %d", province);
            parser.ParseError(message);
        }
    }
}

} // namespace

// Reads numbers until the closing brace, which it consumes; the opening brace must already be
// gone. Commas are optional. With fewer values than sources, the remaining points keep their old
// values.
int CQZBaseVP::ParseFields(CQZParser& parser)
{
    int count = 0;
    for (;;) {
        const CToken& next = parser.lexer->peek();
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return 0;
        }
        if (next.type == TOK_COMMA) {
            parser.lexer->getTok();
            continue;
        }
        if (next.type != TOK_NUMBER || !IsInteger(next))
            parser.ParseError("basevp: Unexpected field");
        // Comes before the store because `count` is the next index; ParseError has to end the
        // parse here.
        if (count == kBaseVPSources)
            parser.ParseError("Too many values for basevp");
        // Converted before getTok moves the lexer on, because `next` refers to the token being
        // peeked at.
        _vPoints[count++] = static_cast<float>(ScriptAtoi(next.text));
        parser.lexer->getTok();
    }
}

// Builds a new list with one float per source, in the order ParseFields reads them. The object
// keeps no pointer to it.
CLScript* CQZBaseVP::GetScript() const
{
    auto* list = new CLSList;
    for (float points : _vPoints)
        list->Append(new CLFloat(points));
    return list;
}

CQZCountryCreationInfo::~CQZCountryCreationInfo()
{
    Clear();
}

// Empties the lists but leaves dates, flags and numbers as they were.
void CQZCountryCreationInfo::Clear()
{
    // Every reset clears a record per country, and most have empty lists: three plain tests,
    // no loop over them.
    if (!_Minimum.IsEmpty())
        _Minimum.RemoveAll();
    if (!_Extra.IsEmpty())
        _Extra.RemoveAll();
    if (!_Culture._Cultures.IsEmpty())
        _Culture._Cultures.RemoveAll();
}

int CQZCountryCreationInfo::ParseFields(CQZParser& parser)
{
    _Date = CDate();
    _ExpiryDate = CDate();
    _Minimum.RemoveAll();
    _Extra.RemoveAll();
    _nDays = 1080;
    _bRevolt = true;
    _bRevolution = false;
    _bCivilized = true;
    CopyText(_szAI, "default.ai");
    _bVassal = true;
    _bSlaves = false;
    // A negative start value lets a stated literacy of 0 be told from no statement at all.
    _vLiteracy = -1.0f;
    _nReligion = 1;
    return parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        const bool block = value.type == TOK_LBRACE;
        // These two checks reject the wrong form, such as a block for "capital" or a plain value
        // for "date", before it is read as something else.
        auto needBlock = [&] {
            if (!block)
                parser.ParseError("Unknown statement.");
        };
        auto plain = [&] {
            if (block)
                parser.ParseError("Unknown statement.");
        };
        if (Is(name, "date")) {
            needBlock();
            _Date.ParseFields(parser);
        } else if (Is(name, "expirydate")) {
            needBlock();
            _ExpiryDate.ParseFields(parser);
        } else if (Is(name, "minimum") || Is(name, "extra")) {
            needBlock();
            CList<int>& list = Is(name, "minimum") ? _Minimum : _Extra;
            // A repeated statement replaces the earlier list instead of adding to it.
            list.RemoveAll();
            parser.ParseListValues(list);
            CheckProvinces(parser, list);
        } else if (Is(name, "culture")) {
            needBlock();
            _Culture.ParseFields(parser);
        } else {
            // An unknown name with a block is reported here, and one with a plain value by the
            // last branch.
            plain();
            if (Is(name, "capital")) {
                const int capital = ScriptAtoi(value.text);
                if (capital < 0 || capital > kLastProvince)
                    parser.ParseError("Illegal capital");
                _nCapital = capital;
            } else if (Is(name, "day")) {
                _nDays = ScriptAtoi(value.text);
            } else if (Is(name, "revolt")) {
                // Any value other than "yes" counts as no.
                _bRevolt = Is(value, "yes");
            } else if (Is(name, "revolution")) {
                _bRevolution = Is(value, "yes");
            } else if (Is(name, "primitive")) {
                // Stored the other way round: "primitive = yes" gives false, and so does any word
                // except "no".
                _bCivilized = Is(value, "no");
            } else if (Is(name, "no")) {
                _nExcluded = CCountryDB::TagToID(value.text);
            } else if (Is(name, "ai")) {
                // The name becomes a path below the AI folder.
                if (!IsPlainFileName(value.text) || std::strlen(value.text) >= sizeof _szAI)
                    parser.ParseError("Illegal AI file name");
                // The length test above leaves room for the terminator, so the name is never cut
                // short.
                CopyText(_szAI, value.text);
            } else if (Is(name, "vassal")) {
                _bVassal = Is(value, "yes");
            } else if (Is(name, "slaves")) {
                _bSlaves = Is(value, "yes");
            } else if (Is(name, "literacy")) {
                _vLiteracy = qsk_atof(value.text);
            } else if (Is(name, "religion")) {
                const QZReligionType religion = CQZReligion::FindType(value);
                if (religion == kNoReligion)
                    AssertRelease("Unknown religion '%s'", value.text);
                _nReligion = religion;
            } else {
                parser.ParseError("Unknown statement.");
            }
        }
    });
}
