/*
 * Reads scripts as `name = value` statements and hands each to the code that keeps its data. Parse
 * loops over ParseTopLevelObj, which gets a statement from ParseSimpleStatement and picks a reader
 * by the keyword number of its name. When the value is an opening brace, that brace is already
 * taken, and the block's reader carries on right behind it. Nested statements overwrite the same
 * three tokens, so whatever is needed later must be copied first. A list of the files being read,
 * shared by all parsers, stops includes that would loop.
 */
#include "script/parser.h"

#include "country/country.h"
#include "engine/date.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/log.h"
#include "engine/text_copy.h"
#include "history/game_event_server.h"
#include "military/combat.h"
#include "platform/win32/stricmp.h"
#include "script/eyr_hook.h"
#include "script/keywords.h"
#include "script/new_text.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "world/province.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The files being read by Parse, outermost first, in their file-system form: an include of one
// of them would never end. Text in memory is no file (an empty name, which matches none): its
// name would only cost a search of the folders.
std::vector<std::string> gFilesBeingRead;

// Keeps one entry in the list for as long as a Parse call runs. Text in memory gets an entry as
// well, so each pop has its push and the include depth counts every level.
class ReadingFile {
public:
    explicit ReadingFile(const CLexer& lexer)
    {
        gFilesBeingRead.push_back(lexer.ReadsFile() ? GetFixedFileName(lexer.GetFileName())
                                                    : std::string());
    }
    ~ReadingFile() { gFilesBeingRead.pop_back(); }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
};

bool IsBeingRead(const char* name)
{
    std::string fixed = GetFixedFileName(name);
    for (const std::string& file : gFilesBeingRead) {
        // The test for an empty name is needed because text in memory is listed as an empty string
        // and would otherwise equal it.
        if (!fixed.empty() && file == fixed)
            return true;
    }
    return false;
}

// Year-end report pages that a save keeps.
CRawBlock* EYRPage(int keyword)
{
    saved::CExtras& world = saved::Extras();
    switch (keyword) {
    case KW_land:
        return &world.eyrLand;
    case KW_naval:
        return &world.eyrNaval;
    case KW_history:
        return &world.eyrHistory;
    default:
        return nullptr;
    }
}

} // namespace

int ScriptAtoi(const char* text)
{
    // Reading stops at the first character that does not fit, so "12.5" gives 12 and "-" gives 0.
    // Larger numbers keep their low 32 bits: "4294967297" gives 1.
    long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

CQZParser::CQZParser(const char* path, const char* mode) : lexer(new CLexer(path, mode)) {}

CQZParser::~CQZParser()
{
    delete lexer;
}

// Returns 1 with the statement in the three tokens, 0 when a closing brace comes next, which is
// left for the caller to take, and -1 when the input ends, even in the middle of a statement.
int CQZParser::ParseSimpleStatement()
{
    if (lexer == nullptr)
        return -1;
    const CToken& next = lexer->peek();
    if (next.type == TOK_RBRACE)
        return 0;
    if (next.type == TOK_END)
        return -1;
    lexer->getTok();
    // Copied, because the lexer has a single current token and the next getTok overwrites it.
    m_NameToken = lexer->GetToken();
    if (!lexer->getTok())
        return -1;
    m_EqualsToken = lexer->GetToken();
    if (m_EqualsToken.type != TOK_EQUALS)
        ParseError("Missing = in statement.");
    // The lexer reports a bare word that the input ends in as the end, so `a = 5` counts as a
    // statement only if some byte follows the 5.
    if (!lexer->getTok())
        return -1;
    m_ValueToken = lexer->GetToken();
    return 1;
}

void CQZParser::ParseError(const char* message)
{
    // Longer messages are cut to 1023 characters.
    char text[1024];
    // The tokens shown are those of the last statement read, which may come before the place that
    // failed. The lexer counts lines from 0, hence the plus one.
    int length = std::snprintf(text, sizeof text, "ERROR : (%s) '%s %s %s' Line = %d file = %s",
                               message, m_NameToken.text, m_EqualsToken.text, m_ValueToken.text,
                               lexer != nullptr ? lexer->GetLine() + 1 : 0,
                               lexer != nullptr ? lexer->GetFileName() : "");
    if (length < 0)
        text[0] = '\0';
    // Passed as an argument and not as the format, since script text may hold percent signs.
    AssertRelease("%s", text);
}

// For callers that wanted a statement and got none: `result` is what ParseSimpleStatement
// returned. A 0 means the block is empty, and its closing brace is taken here; anything else is an
// error.
int CQZParser::EndOfBlock(int result)
{
    if (result == 0 && lexer != nullptr && lexer->peek().type == TOK_RBRACE) {
        lexer->getTok();
        return 0;
    }
    ParseError("Unexpected end of file");
}

void CQZParser::SkipBlock()
{
    if (lexer == nullptr)
        return;
    // Depth starts at 1 because the block's opening brace has already been taken. For the rest `a
    // = { b = 1 } }` it goes to 2, back to 1, and to 0 at the last brace. Braces inside quotes
    // arrive as strings and do not count.
    for (int depth = 1; depth > 0;) {
        if (!lexer->getTok())
            ParseError("Unexpected end of file");
        int type = lexer->GetToken().type;
        if (type == TOK_LBRACE)
            ++depth;
        else if (type == TOK_RBRACE)
            --depth;
    }
}

// Expects the opening brace to be taken, and takes the closing one. Commas are optional and may
// repeat.
int CQZParser::ParseListValues(CList<int>& list)
{
    for (;;) {
        const CToken& next = lexer->peek();
        switch (next.type) {
        case TOK_RBRACE:
            lexer->getTok();
            return 0;
        case TOK_COMMA:
            lexer->getTok();
            break;
        case TOK_NUMBER: {
            int value = ScriptAtoi(next.text);
            lexer->getTok();
            // Negative values are dropped and zero is kept once, while other duplicates stay: `3 0
            // -2 0 3` becomes 3, 0, 3.
            if (value > 0 || (value == 0 && !list.Contains(0)))
                list.Append(value);
            break;
        }
        case TOK_END:
            ParseError("Unexpected end of file");
        default:
            ParseError("Not a number in list");
        }
    }
}

int CQZParser::ParseCountryListValues(CQZCountryList& list)
{
    for (;;) {
        const CToken& next = lexer->peek();
        if (next.type == TOK_END)
            ParseError("Unexpected end of file");
        // `next` refers to the lexer's own token. Taking a token that was peeked leaves it
        // unchanged, so its type and text can still be read below.
        lexer->getTok();
        if (next.type == TOK_RBRACE)
            return 0;
        if (next.type != TOK_COMMA)
            list.Append(CCountryDB::TagToID(next.text));
    }
}

// Returns 0 once the closing brace is taken, or -2 at the first token that is not a number of zero
// or more. That token stays unread, and the ids before it stay in the list. One comma may follow
// each number.
int CQZParser::ParseIDList(unsigned long kind, CList<CQZID>& list)
{
    for (;;) {
        const CToken& next = lexer->peek();
        if (next.type == TOK_RBRACE) {
            lexer->getTok();
            return 0;
        }
        if (next.type != TOK_NUMBER)
            return -2;
        int number = ScriptAtoi(next.text);
        if (number < 0)
            return -2;
        lexer->getTok();
        list.Append(CQZID(kind, static_cast<unsigned long>(number)));
        if (lexer->peek().type == TOK_COMMA)
            lexer->getTok();
    }
}

// Each element is a date followed by an id number. A nonzero result from the date is passed on as
// it is; a missing or negative number gives -2. Elements read before a failure stay in the list.
int CQZParser::ParseTimeIDList(unsigned long kind, CList<CQZTimeID>& list)
{
    // The date's fields are not reset between elements: a field an element leaves out keeps
    // the previous element's value.
    CDate date;
    for (;;) {
        const CToken& next = lexer->peek();
        if (next.type == TOK_RBRACE) {
            lexer->getTok();
            return 0;
        }
        if (next.type == TOK_END)
            return -2;
        int result = date.ParseFields(*this);
        if (result != 0)
            return result;
        const CToken& number = lexer->peek();
        if (number.type != TOK_NUMBER)
            return -2;
        int value = ScriptAtoi(number.text);
        if (value < 0)
            return -2;
        lexer->getTok();
        list.Append(CQZTimeID(date, CQZID(kind, static_cast<unsigned long>(value))));
        if (lexer->peek().type == TOK_COMMA)
            lexer->getTok();
    }
}

void CQZParser::Include(const char* file)
{
    // Tested before the file is opened. The depth limit also stops a chain of includes in which no
    // file repeats.
    if (IsBeingRead(file) || static_cast<int>(gFilesBeingRead.size()) >= kMaxIncludeDepth)
        ParseError("Recursive include");
    // The included file gets its own parser and lexer, so the outer file's position and tokens are
    // untouched and its reading resumes right after the include.
    CQZParser included(file, "r");
    included.Parse();
    // A name set by the included file would be lost with its parser, so it is passed up and
    // replaces the outer one.
    if (included.m_szGameName[0] != '\0')
        CopyText(m_szGameName, included.m_szGameName);
}

int CQZParser::ParseTopLevelObj()
{
    // Only a country block sets this, so it is cleared before each top-level statement.
    m_pCurrentCountry = nullptr;
    int result = ParseSimpleStatement();
    GameView().SoundtrackTickle();
    if (result == -1)
        return -1;
    if (result == 0) {
        // A stray closing brace: taken, so that the last statement is not dispatched again.
        lexer->getTok();
        return 0;
    }

    // Both are saved before the switch, because a block's reader overwrites the statement tokens.
    const int name = m_NameToken.type;
    const bool block = m_ValueToken.type == TOK_LBRACE;

    // These readers start inside a block and depend on its opening brace having been taken, so a
    // plain value is refused before any of them runs.
    if ((name == KW_globaldata || name == KW_eyr || name == KW_interface || name == KW_header) &&
        !block)
        ParseError("No left curly");

    switch (name) {
    case KW_country:
        if (block)
            ParseCountry();
        GameView().LoadingAdvanced("INIT_SCENARIO");
        return 0;
    case KW_province:
        if (block)
            ParseProvince();
        return 0;
    case KW_globaldata:
        return gGlobal.ParseFields(*this);
    case KW_eyr:
        return ParseEYR();
    case KW_interface:
        return ParseInterface();
    case KW_name: {
        const char* text = TextStrings.GetString(m_ValueToken.text);
        // GetString answers an unknown key with this text, not with null. The value is then not a
        // key but the name itself, and is used as written.
        if (text == nullptr || stricmp(text, "UNKNOWN STRING WANTED\n") == 0)
            text = m_ValueToken.text;
        // Names are cut to 255 characters.
        CopyText(m_szGameName, text);
        CopyText(gGlobal._szGameName, text);
        return 0;
    }
    case KW_header:
        // A later header replaces an earlier one completely.
        delete gGlobal._pScenarioInfo;
        gGlobal._pScenarioInfo = new CQZScenarioInformation;
        return gGlobal._pScenarioInfo->ParseFields(*this);
    case KW_pop:
        if (block)
            ParseError("No filename");
        gGlobal.ParsePopFile(m_ValueToken.text);
        return 0;
    case KW_combat: {
        if (!block)
            return -2;
        return ParseCombat(*this);
    }
    case KW_include:
        Include(m_ValueToken.text);
        return 0;
    case KW_event: {
        // The file name is checked even when there is no event server to read it.
        if (block || !IsEventFileNameSafe(m_ValueToken.text))
            ParseError("event file outside the data folder");
        const std::string file = m_ValueToken.text;
        if (gGlobal._pGameEventServer != nullptr)
            gGlobal._pGameEventServer->ReadDatabase(file.c_str());
        return 0;
    }
    case KW_history:
    case KW_sleepevent:
        if (block) {
            // The ids are read whether or not there is a server, since the block has to be passed
            // over either way.
            CList<CQZID> read;
            ParseIDList(kGameEventKind, read);
            if (CQZGameEventServer* server = gGlobal._pGameEventServer)
                (name == KW_history ? server->_History : server->_SleepingEvents).Merge(read);
        }
        return 0;
    default:
        ParseError("Illegal top level object");
    }
}

int CQZParser::Parse()
{
    if (lexer == nullptr)
        return 0;
    // Listed until this call returns, which is how Include recognises a file that includes itself,
    // directly or through others.
    ReadingFile reading(*lexer);
    for (;;) {
        GameView().SoundtrackTickle();
        int result = ParseTopLevelObj();
        // The end of the input and a failed block both end the reading, and the caller gets 0 for
        // either. Other results go on to the next statement.
        if (result == -1 || result == -2)
            return 0;
    }
}

// Reads the first statement whatever it is, so the name is found only in a file that begins with
// it.
int CQZParser::ParseOnlyName()
{
    return ParseTopLevelObj();
}

// Handles the first two statements, so the header has to be one of them. Only the second one's
// result is returned.
int CQZParser::ParseOnlyHeader()
{
    ParseTopLevelObj();
    return ParseTopLevelObj();
}

// Collects country tags in file order, duplicates included, without building any country. Blocks
// other than countries are skipped whole.
void CQZParser::ReadCountryTags(std::vector<CQZCountryID>& countries)
{
    for (;;) {
        const int result = ParseSimpleStatement();
        if (result == -1)
            return;
        if (result == 0) {
            lexer->getTok();
            continue;
        }
        if (m_ValueToken.type != TOK_LBRACE)
            continue;
        if (m_NameToken.type == KW_country) {
            // Only the first statement of a country is examined, as ParseCountry also requires the
            // tag there.
            const int first = ParseSimpleStatement();
            if (first != 1) {
                EndOfBlock(first);
                continue;
            }
            if (m_NameToken.type == KW_tag)
                countries.push_back(CCountryDB::TagToID(m_ValueToken.text));
            // When that first statement opened a block of its own, two blocks are open: this call
            // leaves the inner one and the call below leaves the country.
            if (m_ValueToken.type == TOK_LBRACE)
                SkipBlock();
        }
        SkipBlock();
    }
}

int CQZParser::ParseCountry()
{
    GameView().SoundtrackTickle();
    int result = ParseSimpleStatement();
    if (result != 1) {
        EndOfBlock(result);
        GameView().SoundtrackTickle();
        return 0;
    }
    // The tag decides which country object receives the rest of the block, so no field can be read
    // before it.
    if (m_NameToken.type != KW_tag)
        ParseError("tag HAS to be first in country");
    CQZCountryID number = CCountryDB::TagToID(m_ValueToken.text);
    if (number == 0)
        ParseError("unknown tag");
    // A country is built at its first block; a later block with the same tag goes to the existing
    // object.
    if (CQZCountry::_pCountry[number] == nullptr)
        CQZCountry::ConstructCountry(number);
    m_pCurrentCountry = CQZCountry::_pCountry[number];
    m_pCurrentCountry->ParseFields(*this);
    GameView().SoundtrackTickle();
    return 0;
}

int CQZParser::ParseProvince()
{
    int result = ParseSimpleStatement();
    if (result != 1)
        return EndOfBlock(result);
    if (m_NameToken.type != KW_id)
        ParseError("id HAS to be first in province");
    if (m_ValueToken.type != TOK_NUMBER)
        return 0;
    const int number = ScriptAtoi(m_ValueToken.text);
    // The range is tested before the lookup. A number below 0 or from kProvinceCount up becomes
    // null and ends in the error below.
    CProvince* province =
        number >= 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
    if (province == nullptr)
        ParseError("illegal province id");
    province->ParseFields(*this);
    return 0;
}

int CQZParser::ParseEYR()
{
    saved::CExtras& world = saved::Extras();
    // Emptied first, so that pages from an earlier load do not survive when this block leaves them
    // out.
    world.eyrLand.Clear();
    world.eyrNaval.Clear();
    world.eyrHistory.Clear();
    // Decided once for the whole block: pages go either to the hook or to the raw blocks. With the
    // hook installed, the raw blocks stay empty.
    const bool book = gEYRHook.IsInstalled();
    if (book)
        gEYRHook.init();
    return ParseStatements([&](int name, const CToken& value) {
        CRawBlock* page = EYRPage(name);
        // Checked in both cases, so the hook is given only the keywords that EYRPage knows.
        if (page == nullptr)
            ParseError("unknown EYR page");
        if (value.type != TOK_LBRACE)
            ParseError("No left curly");
        if (book)
            gEYRHook.parsePage(name, *this);
        else
            page->ParseFields(*this);
    });
}

int CQZParser::ParseInterface()
{
    saved::CExtras& world = saved::Extras();
    // Filled locally and handed over together at the end, so a group that the block does not
    // mention arrives as an empty list.
    CList<CQZID> groups[kSavedUnitGroups];
    const int result = ParseStatements([&](int name, const CToken& value) {
        // Relies on the group keywords being numbered in a row from KW_group1 to KW_group0.
        // KW_group1 gets index 0, and KW_group0 comes last, not first.
        if (name >= KW_group1 && name <= KW_group0) {
            if (value.type != TOK_LBRACE)
                ParseError("No left curly");
            CList<CQZID>& group = groups[name - KW_group1];
            ParseStatements([&](int entry, const CToken& entryValue) {
                if (entry != KW_id)
                    ParseError("not id field in unitlist");
                if (entryValue.type != TOK_LBRACE)
                    ParseError("No left curly");
                CQZID id;
                id.ParseFields(*this);
                // The id is read in full before this test, so leaving one out does not disturb the
                // entries after it.
                if (saved::IsLiveObject(id))
                    group.Append(id);
            });
            return;
        }
        switch (name) {
        case KW_mouse:
        case KW_map: {
            if (value.type != TOK_LBRACE)
                ParseError("No left curly");
            CPoint& point = name == KW_mouse ? world.mouse : world.mapFocus;
            point.ParseFields(*this);
            break;
        }
        case KW_mapmode:
            world.colorCoding = ScriptAtoi(value.text);
            break;
        case KW_zoom:
            world.zoomLevel = ScriptAtoi(value.text);
            break;
        case KW_tutorial:
            GameView().TutorialStepsRead(ScriptAtoi(value.text));
            break;
        default:
            ParseError("unknown interface data");
        }
    });
    GameView().UnitGroupsRead(groups, kSavedUnitGroups);
    return result;
}
