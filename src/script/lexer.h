#pragma once

#include "script/text.h"
#include "script/token.h"

#include <cstddef>
#include <memory>
#include <string>

class CAtomicFile;

// Turns one script file, or script text in memory, into numbered tokens. Every keyword comes as
// its number, so readers compare numbers, never spellings. A directive byte (0xA4) starts a line
// that may skip text depending on the scenario options.
//
// A lexer opened for writing ("w") only carries the file for the writer: it writes into a
// temporary file beside the target and puts it in the target's place when closed, so a failed
// save never destroys the previous file.
class CLexer {
public:
    // A file that cannot be opened for reading is a fatal error; for writing, every write
    // fails. A file to read is read whole at once.
    CLexer(const char* path, const char* mode);
    // Reads text that the caller keeps alive while the lexer reads it; `name` is the file name
    // that messages show.
    CLexer(const char* name, const char* text, size_t size);
    // Writes into the caller's text, which it empties, instead of a file; the caller keeps it
    // alive while the lexer writes. The text is whole once the lexer is committed or gone.
    CLexer(const char* name, std::string& out);
    ~CLexer();

    CLexer(const CLexer&) = delete;
    CLexer& operator=(const CLexer&) = delete;

    // Fills the keyword tree from the keyword table; once, before the first file is read.
    // Later calls do nothing.
    static void InitTokens();

    // The text the writer writes for a token number: punctuation, layout tokens and keywords;
    // null for a number that has none.
    static const char* GetString(int number);

    // The keyword number of a text (letter case ignored), or TOK_STRING.
    static int GetTokenType(const char* text);

    // Classifies the current token's text: keyword, number or string.
    int isMultiCharTok();

    // Makes the next token the current one; 1, or 0 at the end of input.
    int getTok();

    // The next token without taking it; TOK_END at the end of input.
    CToken& peek();

    // Takes the next token when it is a number of an optional minus sign and one to nine digits
    // that white space ends, as getTok would, and gives its value; otherwise takes nothing and
    // answers false. Lets the long number lists skip the token machinery.
    bool TakeInteger(int& value);

    // Newlines read so far, those inside quoted strings left out. Messages show it plus one.
    int GetLine() const { return m_nLine; }
    // The line (counted from 0) where the current token begins; at the end of input, the line
    // where the input ended.
    int GetTokenLine() const { return m_nTokenLine; }
    const char* GetFileName() const { return m_szFileName; }
    // Whether the text read is a file's rather than text in memory.
    bool ReadsFile() const { return m_bFile; }

    // The current token: the one getTok has just made.
    const CToken& GetToken() const { return m_Token; }

    // EndCapture hands over a copy of every byte read since BeginCapture. Lets an owner keep a
    // block exactly as it was written.
    void BeginCapture();
    bool IsCapturing() const { return m_bCapturing; }
    std::string EndCapture();

    // Writing. Put and PutRaw answer false once any write has failed.
    bool IsWriting() const { return m_bWriting; }
    bool Put(const char* text, bool blankAfter);
    bool PutRaw(const char* text, size_t length);
    bool WriteFailed() const { return m_bWriteError; }

    // Closes a file opened for writing and, when every write succeeded, puts it in place of the
    // target; otherwise the target is left as it was. True when the file is in place.
    bool Commit();

    // The keyword tree, filled once by InitTokens; it refuses a keyword given twice. Words are
    // looked up in a hash index built beside it, which answers the same.
    static CText _TokenTree;

private:
    // The next byte, or -1 at the end; the one place where newlines are counted, all but
    // those of quoted strings.
    int Next(bool countNewline = true);
    // Steps back over a byte that is no newline.
    void Back();
    // Takes the white space up to the next other byte or the end, counting its newlines.
    void SkipSpaces();
    bool Directive();

    int m_nLastResult = 0;                 // what the last reading step returned
    std::string m_Text;                    // a file's bytes, read whole
    const unsigned char* m_pAt = nullptr;  // the next byte to read
    const unsigned char* m_pEnd = nullptr; // the end of the input
    bool m_bOpen = false;                  // there is input to read
    bool m_bFile = false;                  // the input is a file's bytes
    CToken m_Token;                        // the current token
    bool m_bLookAhead = false;             // the current token was read ahead and not yet taken
    bool m_bSkip = false;                  // state of the directive lines
    int m_nLine = 0;                       // newlines read, quoted strings left out
    int m_nTokenLine = 0;                  // m_nLine where the current token began
    char m_szFileName[256] = {};           // the path as given, cut to 255 characters

    bool m_bCapturing = false;
    const unsigned char* m_pCaptureStart = nullptr; // the first byte read since BeginCapture

    // Adds bytes to the text in memory, through the buffer; Flush empties the buffer into it.
    void Gather(const char* text, size_t length);
    void Flush();

    bool m_bWriting = false;
    bool m_bWriteError = false;
    std::unique_ptr<CAtomicFile> m_pOut; // the file being written
    std::string* m_pMemory = nullptr;    // or the text being written
    // A save puts tens of thousands of tokens: they reach the text a buffer at a time.
    static constexpr size_t kBufferSize = 8192;
    std::unique_ptr<char[]> m_pBuffer;
    size_t m_nBuffered = 0;
};
