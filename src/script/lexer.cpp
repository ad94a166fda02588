#include "script/lexer.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/text_copy.h"
#include "script/keywords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

CText CLexer::_TokenTree;

// Runs of blanks, word bytes and digits, and the gathering of written bytes: counters on every
// byte would cost the fuzzers more than the rest of reading and lead them nowhere.
#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define QZ_UNTRACED __attribute__((no_sanitize("coverage"), noinline))
#endif
#endif
#ifndef QZ_UNTRACED
#define QZ_UNTRACED
#endif

namespace {

constexpr int kDirectiveByte = 0xA4;
constexpr int kMaxText = CToken::kTextSize - 1;

// The directive line being read; lines are cut at 8191 characters. Shared by all lexers: an
// included file is read between two reads of the outer one, never inside one.
char gDirectiveLine[8192];

// Byte classes. White space is the C library's (C locale): blank, tab, newline, vertical tab,
// form feed, carriage return.
enum ByteClass : unsigned char {
    kWord,
    kSpace,
    kEnder
};

// Plain arrays: every byte read is looked up, and a checked std::array lookup costs a compare
// each.
struct ByteTable {
    unsigned char of[256];
};

constexpr ByteTable MakeClasses()
{
    ByteTable classes{};
    for (int c : {' ', '\t', '\n', '\v', '\f', '\r'})
        classes.of[c] = kSpace;
    for (const char* c = "!\"#(),;={}"; *c != '\0'; ++c)
        classes.of[static_cast<unsigned char>(*c)] = kEnder;
    classes.of[kDirectiveByte] = kEnder;
    return classes;
}

constexpr ByteTable kClasses = MakeClasses();

// A-Z to a-z, every other byte as it is.
constexpr ByteTable MakeFolded()
{
    ByteTable folded{};
    for (int c = 0; c < 256; ++c)
        folded.of[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return folded;
}

constexpr ByteTable kFolded = MakeFolded();

// Which bytes belong to a class, as truth values: the loops over every byte test them without
// a compare.
struct ByteSet {
    bool has[256];
};

constexpr ByteSet MakeSet(int of)
{
    ByteSet set{};
    for (int c = 0; c < 256; ++c)
        set.has[c] = kClasses.of[c] == of;
    return set;
}

constexpr ByteSet kSpaces = MakeSet(kSpace);
constexpr ByteSet kWordBytes = MakeSet(kWord);

// Digits, points and minus signs.
constexpr ByteSet MakeNumberBytes()
{
    ByteSet number{};
    for (const char* c = "0123456789.-"; *c != '\0'; ++c)
        number.has[static_cast<unsigned char>(*c)] = true;
    return number;
}

constexpr ByteSet kNumberBytes = MakeNumberBytes();

constexpr ByteSet MakeDigits()
{
    ByteSet digits{};
    for (int c = '0'; c <= '9'; ++c)
        digits.has[c] = true;
    return digits;
}

constexpr ByteSet kDigits = MakeDigits();

constexpr ByteSet MakeOne(unsigned char c)
{
    ByteSet set{};
    set.has[c] = true;
    return set;
}

constexpr ByteSet kNewline = MakeOne('\n');
constexpr ByteSet kMinus = MakeOne('-');

QZ_UNTRACED const unsigned char* EndOfWord(const unsigned char* p, const unsigned char* end)
{
    while (p != end && kWordBytes.has[*p])
        ++p;
    return p;
}

QZ_UNTRACED bool IsNumberText(const char* p)
{
    while (kNumberBytes.has[static_cast<unsigned char>(*p)])
        ++p;
    return *p == '\0';
}

// Finds keywords as the keyword tree does (ignoring the case of A-Z), without walking it: every
// word read goes through here, and most are no keyword.
class KeywordIndex {
public:
    static constexpr size_t kLongestKeyword = 41;

    void Insert(const char* text, int number)
    {
        size_t slot = Hash(text) & kMask;
        while (m_Slots[slot].text != nullptr)
            slot = (slot + 1) & kMask;
        m_Slots[slot] = {text, number};
    }

    // The keyword's number, or -1.
    int Find(const char* text) const
    {
        if (std::strlen(text) > kLongestKeyword)
            return -1;
        for (size_t slot = Hash(text) & kMask; m_Slots[slot].text != nullptr;
             slot = (slot + 1) & kMask) {
            if (SameIgnoringCase(text, m_Slots[slot].text))
                return m_Slots[slot].number;
        }
        return -1;
    }

private:
    static constexpr size_t kSize = 4096; // a power of two, three times the keywords
    static constexpr size_t kMask = kSize - 1;

    static unsigned char Fold(char c) { return kFolded.of[static_cast<unsigned char>(c)]; }

    static size_t Hash(const char* text)
    {
        uint32_t hash = 2166136261u;
        for (; *text != '\0'; ++text)
            hash = (hash ^ Fold(*text)) * 16777619u;
        return hash;
    }

    static bool SameIgnoringCase(const char* a, const char* b)
    {
        for (; *a != '\0'; ++a, ++b) {
            if (Fold(*a) != Fold(*b))
                return false;
        }
        return *b == '\0';
    }

    struct Slot {
        const char* text;
        int number;
    };
    Slot m_Slots[kSize] = {};
};

KeywordIndex gKeywordIndex;

// Texts of the token numbers that are not keywords, and of the keywords by number.
const std::array<const char*, TOK_END + 1>& TextsByNumber()
{
    static const std::array<const char*, TOK_END + 1> texts = [] {
        std::array<const char*, TOK_END + 1> t{};
        for (int i = kKeywordCount - 1; i >= 0; --i) // the first entry of a number wins
            t[tokDescriptor[i].number] = tokDescriptor[i].text;
        t[TOK_EQUALS] = "=";
        t[TOK_QUOTE] = "\"";
        t[TOK_LBRACE] = "{";
        t[TOK_RBRACE] = "}";
        t[TOK_LPAREN] = "(";
        t[TOK_RPAREN] = ")";
        t[TOK_COMMA] = ",";
        t[TOK_COMMENT] = "#";
        t[TOK_DIRECTIVE] = "\xA4";
        t[TOK_NEWLINE] = "\n";
        t[TOK_INDENT] = "    ";
        t[TOK_SPACE] = " ";
        return t;
    }();
    return texts;
}

} // namespace

CLexer::CLexer(const char* path, const char* mode)
{
    const char* name = path != nullptr ? path : "";
    CopyText(m_szFileName, name);
    m_bWriting = mode != nullptr && mode[0] == 'w';
    if (m_bWriting) {
        // A file to write that cannot be made only fails the writing: a save goes wrong, the
        // game goes on.
        m_pOut = std::make_unique<CAtomicFile>(name, mode);
        if (!m_pOut->IsOpen()) {
            m_pOut.reset();
            m_bWriteError = true;
        }
        return;
    }
    m_bFile = true;
    FILE* file = fopen_fixed(name, mode != nullptr ? mode : "r");
    if (file == nullptr) {
        AssertRelease("Couldn't open file:%s\n", name);
        return;
    }
    // A read error ends the input where it happened, as the end of the file would.
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        m_Text.append(block, n);
    std::fclose(file);
    m_pAt = reinterpret_cast<const unsigned char*>(m_Text.data());
    m_pEnd = m_pAt + m_Text.size();
    m_bOpen = true;
}

CLexer::CLexer(const char* name, const char* text, size_t size)
{
    CopyText(m_szFileName, name);
    m_pAt = reinterpret_cast<const unsigned char*>(text);
    m_pEnd = text != nullptr ? m_pAt + size : m_pAt;
    m_bOpen = true;
}

CLexer::CLexer(const char* name, std::string& out)
    : m_bWriting(true), m_pMemory(&out), m_pBuffer(new char[kBufferSize])
{
    CopyText(m_szFileName, name);
    out.clear();
}

CLexer::~CLexer()
{
    if (m_pOut != nullptr)
        Commit();
    if (m_pMemory != nullptr)
        Flush();
}

void CLexer::InitTokens()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    for (const CTokDescriptor& entry : tokDescriptor) {
        _TokenTree.Insert(entry.text, entry.text, entry.number);
        gKeywordIndex.Insert(entry.text, entry.number);
    }
}

const char* CLexer::GetString(int number)
{
    if (number < 0 || number > TOK_END)
        return nullptr;
    return TextsByNumber()[number];
}

int CLexer::GetTokenType(const char* text)
{
    int number = gKeywordIndex.Find(text);
    return number < 0 ? TOK_STRING : number;
}

int CLexer::isMultiCharTok()
{
    // No keyword is spelled with digits, points and minus signs only, so the thousands of
    // numbers of a saved game skip the keyword lookup.
    if (IsNumberText(m_Token.text))
        return TOK_NUMBER;
    const int number = gKeywordIndex.Find(m_Token.text);
    return number < 0 ? TOK_STRING : number;
}

int CLexer::Next(bool countNewline)
{
    if (m_pAt == m_pEnd)
        return EOF;
    int c = *m_pAt++;
    if (c == '\n' && countNewline)
        ++m_nLine;
    return c;
}

void CLexer::Back()
{
    --m_pAt;
}

int CLexer::getTok()
{
    if (m_bLookAhead) {
        m_bLookAhead = false;
        return m_nLastResult;
    }
    if (!m_bOpen)
        return 0;

    for (;;) {
        SkipSpaces();
        m_nTokenLine = m_nLine;
        int c = Next();
        if (c == EOF)
            return 0;

        m_Token.text[0] = static_cast<char>(c);
        m_Token.text[1] = '\0';
        switch (c) {
        case '=':
            m_Token.type = TOK_EQUALS;
            return 1;
        case '{':
            m_Token.type = TOK_LBRACE;
            return 1;
        case '}':
            m_Token.type = TOK_RBRACE;
            return 1;
        case '(':
            m_Token.type = TOK_LPAREN;
            return 1;
        case ')':
            m_Token.type = TOK_RPAREN;
            return 1;
        case ',':
            m_Token.type = TOK_COMMA;
            return 1;

        case '!':
        case '#':
        case ';':
            m_Token.type = TOK_COMMENT;
            if (const void* newline =
                    std::memchr(m_pAt, '\n', static_cast<size_t>(m_pEnd - m_pAt))) {
                m_pAt = static_cast<const unsigned char*>(newline) + 1;
                ++m_nLine;
                continue;
            }
            m_pAt = m_pEnd;
            return 0;

        case '"': {
            // No escapes; a string may span lines, and those newlines are not counted. An
            // unterminated string takes the rest of the file. Text beyond 511 characters is cut.
            m_Token.type = TOK_STRING;
            const void* quote = std::memchr(m_pAt, '"', static_cast<size_t>(m_pEnd - m_pAt));
            const unsigned char* end =
                quote != nullptr ? static_cast<const unsigned char*>(quote) : m_pEnd;
            const size_t length =
                std::min(static_cast<size_t>(end - m_pAt), static_cast<size_t>(kMaxText));
            std::memcpy(m_Token.text, m_pAt, length);
            m_Token.text[length] = '\0';
            m_pAt = quote != nullptr ? end + 1 : end;
            return 1;
        }

        case kDirectiveByte:
            m_Token.type = TOK_DIRECTIVE;
            if (!Directive())
                return 0;
            continue;

        default: {
            // A word ends at white space (taken) or at punctuation (left for the next token).
            // Text beyond 511 characters is cut. No newline is inside a word.
            const unsigned char* end = EndOfWord(m_pAt, m_pEnd);
            const size_t length =
                std::min(static_cast<size_t>(end - m_pAt), static_cast<size_t>(kMaxText - 1));
            std::memcpy(m_Token.text + 1, m_pAt, length);
            const int n = 1 + static_cast<int>(length);
            m_pAt = end;
            c = Next();
            if (c != EOF && !kSpaces.has[c])
                Back();
            m_Token.text[n] = '\0';
            m_Token.type = isMultiCharTok();
            // A word that the file ends in is not delivered.
            return c == EOF ? 0 : 1;
        }
        }
    }
}

// Reads the rest of a directive line and acts on it; false when the token stream ends here.
bool CLexer::Directive()
{
    int n = 0;
    int c;
    while ((c = Next()) != EOF && c != '\n') {
        if (n < static_cast<int>(sizeof gDirectiveLine) - 1)
            gDirectiveLine[n++] = static_cast<char>(c);
    }
    gDirectiveLine[n] = '\0';
    if (c == EOF || n < 2)
        return false;

    if (gDirectiveLine[0] == 'I') {
        const char* blank = std::strchr(gDirectiveLine, ' ');
        if (blank == nullptr)
            return false;
        m_bSkip = gpSettings != nullptr && gpSettings->IsParseOption(blank + 1);
    } else if (gDirectiveLine[0] == 'E' || gDirectiveLine[1] == 'L') {
        m_bSkip = !m_bSkip;
    }

    if (m_bSkip) {
        // Raw bytes, no tokens, comments or quotes, up to and including the next directive
        // byte; the rest of that byte's line is read as tokens.
        while ((c = Next()) != kDirectiveByte) {
            if (c == EOF)
                return false;
        }
    }
    return true;
}

CToken& CLexer::peek()
{
    if (!m_bLookAhead) {
        m_nLastResult = getTok();
        if (m_nLastResult == 0)
            m_Token.type = TOK_END;
        m_bLookAhead = true;
    }
    return m_Token;
}

QZ_UNTRACED void CLexer::SkipSpaces()
{
    const unsigned char* p = m_pAt;
    for (; p != m_pEnd && kSpaces.has[*p]; ++p)
        m_nLine += kNewline.has[*p];
    m_pAt = p;
}

QZ_UNTRACED bool CLexer::TakeInteger(int& value)
{
    if (m_bLookAhead || !m_bOpen)
        return false;
    SkipSpaces();
    const unsigned char* p = m_pAt;
    if (p == m_pEnd)
        return false;
    const unsigned char* const start = p;
    const bool negative = kMinus.has[*p];
    p += negative;
    const unsigned char* const digits = p;
    const unsigned char* const last = m_pEnd - digits > 9 ? digits + 9 : m_pEnd;
    int number = 0;
    for (; p != last && kDigits.has[*p]; ++p)
        number = number * 10 + (*p - '0');
    if (p == digits || p == m_pEnd || !kSpaces.has[*p])
        return false;
    m_nTokenLine = m_nLine;
    const size_t length = static_cast<size_t>(p - start);
    std::memcpy(m_Token.text, start, length);
    m_Token.text[length] = '\0';
    m_Token.type = TOK_NUMBER;
    // The blank that ends it is taken, and counted when it is a newline.
    m_nLine += kNewline.has[*p];
    m_pAt = p + 1;
    value = negative ? -number : number;
    return true;
}

void CLexer::BeginCapture()
{
    m_pCaptureStart = m_pAt;
    m_bCapturing = true;
}

std::string CLexer::EndCapture()
{
    if (!m_bCapturing)
        return std::string();
    m_bCapturing = false;
    return std::string(reinterpret_cast<const char*>(m_pCaptureStart), m_pAt - m_pCaptureStart);
}

QZ_UNTRACED void CLexer::Gather(const char* text, size_t length)
{
    if (length > kBufferSize - m_nBuffered) {
        Flush();
        if (length >= kBufferSize) {
            m_pMemory->append(text, length);
            return;
        }
    }
    std::memcpy(m_pBuffer.get() + m_nBuffered, text, length);
    m_nBuffered += length;
}

void CLexer::Flush()
{
    m_pMemory->append(m_pBuffer.get(), m_nBuffered);
    m_nBuffered = 0;
}

bool CLexer::Put(const char* text, bool blankAfter)
{
    if (m_pMemory != nullptr) {
        Gather(text, std::strlen(text));
        if (blankAfter)
            Gather(" ", 1);
        return true;
    }
    if (m_pOut == nullptr || m_bWriteError)
        return false;
    if (!m_pOut->Put(text) || (blankAfter && !m_pOut->Put(' ')))
        m_bWriteError = true;
    return !m_bWriteError;
}

bool CLexer::PutRaw(const char* text, size_t length)
{
    if (m_pMemory != nullptr) {
        Gather(text, length);
        return true;
    }
    if (m_pOut == nullptr || m_bWriteError)
        return false;
    if (!m_pOut->Write(text, length))
        m_bWriteError = true;
    return !m_bWriteError;
}

bool CLexer::Commit()
{
    if (m_pMemory != nullptr) {
        // Like a file put in place: later writes fail.
        Flush();
        m_pMemory = nullptr;
        return true;
    }
    if (m_pOut == nullptr)
        return false;
    if (m_bWriteError)
        m_pOut->Fail();
    const bool committed = m_pOut->Commit();
    m_pOut.reset();
    m_bWriteError = !committed;
    return committed;
}
