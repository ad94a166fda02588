#include "script/token.h"

#include "engine/text_copy.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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
    // A float times 1000 is exact in a double (24 bits and 10), and rounding it to a whole
    // number in the current mode rounds as the formatter does: the same text, without the
    // formatter, for all but the largest numbers. Saves write floats by the ten thousand.
    const double scaled = static_cast<double>(value) * 1000.0;
    if (std::fabs(scaled) < 0x1p53) {
        const double rounded = std::nearbyint(scaled);
        char* out = text;
        if (std::signbit(rounded))
            *out++ = '-';
        const auto thousandths = static_cast<uint64_t>(std::fabs(rounded));
        out = std::to_chars(out, text + kFloatSize, thousandths / 1000).ptr;
        const auto fraction = static_cast<unsigned>(thousandths % 1000);
        *out++ = '.';
        *out++ = static_cast<char>('0' + fraction / 100);
        *out++ = static_cast<char>('0' + fraction / 10 % 10);
        *out++ = static_cast<char>('0' + fraction % 10);
        *out = '\0';
        return static_cast<size_t>(out - text);
    }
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
