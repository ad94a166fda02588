#pragma once

#include <cstddef>
#include <cstdint>

// Token numbers of the script language: punctuation, token kinds and the layout tokens of the
// writer; the keywords (11 to 1468, with gaps) come from the keyword table.
using CQZTokenType = int32_t;

enum : CQZTokenType {
    TOK_NONE = 0,
    TOK_EQUALS = 1,
    TOK_QUOTE = 2, // only written; a quoted string reads as TOK_STRING
    TOK_LBRACE = 3,
    TOK_RBRACE = 4,
    TOK_LPAREN = 5,
    TOK_RPAREN = 6,
    TOK_COMMA = 8,
    TOK_COMMENT = 9,    // never delivered
    TOK_DIRECTIVE = 10, // never delivered
    TOK_NUMBER = 1442,  // integer or decimal, as read
    TOK_FLOAT = 1443,   // made only for writing
    TOK_BOOL = 1444,    // made only for writing
    TOK_STRING = 1445,  // a quoted string, or a word that is no keyword and no number
    TOK_NEWLINE = 1446,
    TOK_INDENT = 1447,
    TOK_SPACE = 1448,
    TOK_END = 1469, // end of input, shown by CLexer::peek
};

// One token: its number and its text (at most 511 characters; longer texts are cut).
class CToken {
public:
    static constexpr int kTextSize = 512;

    // Only the used part of the text is ever set: tokens are made for every word written.
    CToken() { text[0] = '\0'; }
    explicit CToken(int value);        // TOK_NUMBER, "%d"
    explicit CToken(float value);      // TOK_FLOAT, "%.3f"
    explicit CToken(bool value);       // TOK_BOOL, "yes" or "no"
    explicit CToken(const char* text); // TOK_STRING

    CToken(const CToken& other) { *this = other; }
    // Copies only the used part of the text: the parser copies every token it reads.
    CToken& operator=(const CToken& other);

    void Init(CQZTokenType type, const char* text);

    // The text of CToken(float) into a buffer of at least kFloatSize bytes; its length.
    static constexpr size_t kFloatSize = 64;
    static size_t FormatFloat(float value, char* text);

    CQZTokenType type = TOK_NONE;
    char text[kTextSize];
};
