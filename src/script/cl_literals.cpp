/*
 * Sets and writes the leaf nodes of the script tree. Each Set converts from another node through
 * that node's getter and falls back to a neutral value when given null. Each Write passes its
 * value to a routine that ends the text with a blank, so values can follow one another without the
 * caller adding separators. The static WriteValue and WriteName routines do the same without a
 * node, which lets list nodes write plain numbers.
 */
#include "script/cl_literals.h"

#include "country/country_db.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <charconv>
#include <cstring>

bool CLInteger::Set(CLScript* other)
{
    m_nValue = other != nullptr ? other->GetInteger() : 0;
    return true;
}

int CLInteger::Write(CQZParser& parser, int)
{
    return WriteValue(parser, m_nValue);
}

int CLInteger::WriteValue(CQZParser& parser, int value)
{
    // The bytes of a number token and its blank, without a whole token's buffer: saves write
    // tens of thousands.
    char text[16];
    // The longest value, -2147483648, takes 11 characters; the byte held back from to_chars keeps
    // room for the blank.
    char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end++ = ' ';
    return parser.WriteRaw(text, static_cast<size_t>(end - text));
}

bool CLFloat::Set(CLScript* other)
{
    m_fValue = other != nullptr ? other->GetFloat() : 0.0f;
    return true;
}

int CLFloat::Write(CQZParser& parser, int)
{
    return WriteValue(parser, m_fValue);
}

int CLFloat::WriteValue(CQZParser& parser, float value)
{
    // The extra byte is for the blank added after the number.
    char text[CToken::kFloatSize + 1];
    size_t length = CToken::FormatFloat(value, text);
    text[length++] = ' ';
    return parser.WriteRaw(text, length);
}

bool CLBool::Set(CLScript* other)
{
    m_bValue = other != nullptr && other->GetBool();
    return true;
}

int CLBool::Write(CQZParser& parser, int)
{
    return WriteValue(parser, m_bValue);
}

int CLBool::WriteValue(CQZParser& parser, bool value)
{
    // The lengths count the trailing blank and must change with the text.
    return value ? parser.WriteRaw("yes ", 4) : parser.WriteRaw("no ", 3);
}

bool CLString::Set(CLScript* other)
{
    SetString(other != nullptr ? other->GetString() : "");
    return true;
}

int CLString::Write(CQZParser& parser, int)
{
    // The reader keeps at most 511 characters of a string; the rest would be lost anyway.
    CToken text;
    // Works on a copy in the token, so the cleaning below leaves m_Text as it was.
    text.Init(TOK_STRING, m_Text.c_str());
    for (char* p = text.text; *p != '\0'; ++p) {
        // Without the cast, bytes from 0x80 up could be negative and accented letters would be
        // blanked as control characters.
        unsigned char c = static_cast<unsigned char>(*p);
        // A double quote inside the text would end the string early on reading, so say "hi" is
        // written as say 'hi'.
        if (c == '"')
            *p = '\'';
        else if (c < 0x20 || c == 0x7F)
            *p = ' ';
    }
    CToken quote;
    quote.Init(TOK_QUOTE, CLexer::GetString(TOK_QUOTE));
    for (const CToken* token : {&quote, &text, &quote}) {
        if (int result = parser.Write(*token); result != 0)
            return result;
    }
    return parser.Write(TOK_SPACE);
}

CLIdentifier::CLIdentifier(const char* name)
    : CLLiteral(CL_IDENTIFIER), m_nKeyword(0), m_Name(name != nullptr ? name : "")
{
}

// The name is only a fallback, written when the lexer has no text for the keyword.
CLIdentifier::CLIdentifier(CQZTokenType keyword)
    : CLLiteral(CL_IDENTIFIER), m_nKeyword(keyword), m_Name("identifier")
{
}

int CLIdentifier::Write(CQZParser& parser, int)
{
    return WriteName(parser, m_nKeyword, m_Name.c_str());
}

int CLIdentifier::WriteName(CQZParser& parser, CQZTokenType keyword, const char* name)
{
    const char* text = keyword != 0 ? CLexer::GetString(keyword) : nullptr;
    if (text == nullptr)
        text = name;
    // Cut as a token's text is.
    const size_t length = strnlen(text, CToken::kTextSize - 1);
    if (int result = parser.WriteRaw(text, length); result != 0)
        return result;
    return parser.WriteRaw(" ", 1);
}

CLScript* CLIdentifier::Copy() const
{
    // A keyword node is rebuilt from its number, because its name is just the placeholder.
    if (m_nKeyword != 0)
        return new CLIdentifier(m_nKeyword);
    return new CLIdentifier(m_Name.c_str());
}

CLID::CLID(const CQZID& id) : CLIdentifier(KW_id), m_ID(id) {}

bool CLID::Set(CLScript* other)
{
    m_ID = other != nullptr ? *other->GetID() : NOID;
    return true;
}

int CLID::Write(CQZParser& parser, int)
{
    return WriteValue(parser, m_ID);
}

int CLID::WriteValue(CQZParser& parser, const CQZID& id)
{
    // Countries are written as their bare tag; other kinds take the braced form, such as { type =
    // 17 id = 5 } for technology 5.
    if (id.type == kCountryKind) {
        CToken tag;
        tag.Init(TOK_STRING, CCountryDB::IDToTag(static_cast<CQZCountryID>(id.number)));
        if (int result = parser.Write(tag); result != 0)
            return result;
        return parser.Write(TOK_SPACE);
    }
    // "{ type = kind id = number } " in one write.
    char text[64];
    // The two numbers take at most 11 characters each and the punctuation 12, which leaves 30 of
    // the 64 bytes for both keywords; put itself checks no bounds.
    char* out = text;
    auto put = [&](const char* part) {
        const size_t length = std::strlen(part);
        std::memcpy(out, part, length);
        out += length;
    };
    auto number = [&](unsigned long value) {
        // Written as a signed int, so 4294967295 comes out as -1.
        out = std::to_chars(out, text + sizeof text, static_cast<int>(value)).ptr;
    };
    put("{ ");
    put(CLexer::GetString(KW_type));
    put(" = ");
    number(id.type);
    put(" ");
    put(CLexer::GetString(KW_id));
    put(" = ");
    number(id.number);
    put(" } ");
    return parser.WriteRaw(text, static_cast<size_t>(out - text));
}
