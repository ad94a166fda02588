#include "script/token.h"

#include "engine/text_copy.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

CToken::CToken(int value) : type(TOK_NUMBER)
{
    std::snprintf(text, sizeof text, "%d", value);
}

CToken::CToken(float value) : type(TOK_FLOAT)
{
    FormatFloat(value, text);
}

size_t CToken::FormatFloat(float value, char* text)
{
    // "inf" and "nan" read back as no number: the nearest float that is one is written.
    if (std::isnan(value))
        value = 0.0f;
    else if (std::isinf(value))
        value = std::copysign(FLT_MAX, value);
    // The widest, -FLT_MAX, takes 44 characters.
    const int length = std::snprintf(text, kFloatSize, "%.3f", static_cast<double>(value));
    return length > 0 ? static_cast<size_t>(length) : 0;
}

CToken::CToken(bool value) : type(TOK_BOOL)
{
    CopyText(text, value ? "yes" : "no");
}

CToken::CToken(const char* value) : type(TOK_STRING)
{
    Init(TOK_STRING, value);
}

CToken& CToken::operator=(const CToken& other)
{
    if (this != &other) {
        type = other.type;
        std::memcpy(text, other.text, std::strlen(other.text) + 1);
    }
    return *this;
}

void CToken::Init(CQZTokenType newType, const char* newText)
{
    type = newType;
    CopyText(text, newText);
}
