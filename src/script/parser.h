#pragma once

#include "country/country_db.h"
#include "engine/list.h"
#include "engine/object_id.h"
#include "script/lexer.h"
#include "script/token.h"

#include <cstddef>
#include <vector>

// The unit groups of a saved game's interface block, "group1" to "group0".
inline constexpr int kSavedUnitGroups = 10;

class CLScript;
class CLSList;
class CQZCountry;

// Reads the statements of the script language (name = value, the value one token or a block in
// braces) and the top-level objects of scenarios and saved games, handing each to its owner; and
// writes saved games. Every block reader of the game (each object's ParseFields) reads its
// statements with ParseStatements and works with the three tokens, the list readers and
// ParseError.
//
// Results: 1 a statement was read; 0 a block ended at its closing brace, or success; -1 the end
// of the input; -2 an error that stops the reading of the file.
class CQZParser {
public:
    // A parser without a file.
    CQZParser() = default;
    // Opens the file: "r" to read, "w" to write. A file that cannot be opened for reading is
    // fatal; one that cannot be made for writing makes every write fail.
    CQZParser(const char* path, const char* mode);
    ~CQZParser();

    CQZParser(const CQZParser&) = delete;
    CQZParser& operator=(const CQZParser&) = delete;

    // Reads one statement into the three tokens; 1, 0 at a closing brace (not taken), -1 at the
    // end of input.
    int ParseSimpleStatement();

    // The block-reader loop: reads the statements of a block whose opening brace has been read,
    // calling handler(name keyword, value token) for each with the three tokens set, and takes
    // the closing brace; answers 0. The end of input inside the block is a parse error. A
    // statement whose value opens a block leaves that block to the handler.
    template <typename Handler>
    int ParseStatements(Handler&& handler)
    {
        for (;;) {
            const int result = ParseSimpleStatement();
            if (result != 1)
                return EndOfBlock(result);
            handler(static_cast<int>(m_NameToken.type), static_cast<const CToken&>(m_ValueToken));
        }
    }

    // Stops the program with the message, the last statement, the line where the current token
    // begins and the file.
    [[noreturn]] void ParseError(const char* message);

    // Ends a block after ParseSimpleStatement answered other than 1: takes the closing brace and
    // answers 0; the end of input inside a block is a parse error.
    int EndOfBlock(int result);
    // Skips a block whose opening brace has been read, up to and including its closing brace.
    void SkipBlock();

    // List readers, called after the statement whose value is the opening brace; each takes the
    // closing brace.
    int ParseListValues(CList<int>& list);
    int ParseCountryListValues(CQZCountryList& list);
    int ParseTimeIDList(unsigned long kind, CList<CQZTimeID>& list);
    int ParseIDList(unsigned long kind, CList<CQZID>& list);

    // Top level.
    int ParseTopLevelObj();
    int Parse();
    int ParseOnlyName();
    int ParseOnlyHeader();
    // Walks the statements left to read without taking effect, skipping every block, and
    // collects the number of each country block's tag (0 for a tag that names none). A statement
    // that does not read is the parse error of a full read.
    void ReadCountryTags(std::vector<CQZCountryID>& countries);
    int ParseProvince();
    int ParseCountry();
    int ParseEYR();
    int ParseInterface();

    // Value trees of the year-end report and interface blocks, for the writer.
    static CLSList* GetEYR();
    static CLSList* GetInterface();

    // Writing: a token's text ("%s", or "%s " for all but quotes, strings and layout tokens);
    // 0, or -2 without an open file or after a failed write.
    int Write(const CToken& token);
    int Write(CQZTokenType number);
    int WriteMany(CQZTokenType number, int count);
    // Text written exactly as it stands.
    int WriteRaw(const char* text, size_t length);
    // A whole saved game. The file takes the target's place only when all of it was written.
    int Write();

    const CToken& GetNameToken() const { return m_NameToken; }
    const CToken& GetEqualsToken() const { return m_EqualsToken; }
    const CToken& GetValueToken() const { return m_ValueToken; }
    const char* GetGameName() const { return m_szGameName; }
    CQZCountry* GetCurrentCountry() const { return m_pCurrentCountry; }
    void SetCurrentCountry(CQZCountry* country) { m_pCurrentCountry = country; }

    // Owned; a block reader may put a lexer of its own in its place for a while.
    CLexer* lexer = nullptr;

    // Files included within each other deeper than this are an error.
    static constexpr int kMaxIncludeDepth = 16;

private:
    int WriteTopLevel(CQZTokenType keyword, CLScript* tree, int newlines);
    void Include(const char* file);

    CToken m_NameToken;
    CToken m_EqualsToken;
    CToken m_ValueToken;
    CQZCountry* m_pCurrentCountry = nullptr;
    char m_szGameName[256] = {};
};

// The C library's integer conversion of a token's text, without its undefined results: a number
// beyond 32 bits keeps its low 32 bits.
int ScriptAtoi(const char* text);
