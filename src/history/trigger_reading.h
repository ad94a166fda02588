#pragma once

// What the trigger classes share in reading their statements and in telling the console why a
// test failed.

#include "engine/text_format.h"
#include "script/parser.h"
#include "script/token.h"

#include <cstdint>
#include <initializer_list>

class CQZCountry;

namespace trigger_reading {

bool IsKey(const CToken& token, const char* key);
// An unknown tag gives 0.
int32_t Tag(const CToken& token);
int32_t Integer(const CToken& token);
float Number(const CToken& token);
uint8_t YesNo(const CToken& token);
// The country of a number, null when it does not exist.
CQZCountry* Existing(int32_t number);
// The named country when one is named (not 0), else the evaluated one; null when missing.
CQZCountry* Target(int32_t named, CQZCountry* evaluated);
// A line of the console's event feedback, filled by the house formatter.
void Feedback(const char* format, std::initializer_list<FormatArg> args);
// The tag of a country number, for feedback.
const char* TagOf(int32_t number);

// Reads a block's statements up to and including the closing brace, handing each name and
// value to the handler; a nested block is skipped.
template <typename Handler>
int ReadBlock(CQZParser& parser, Handler&& handler)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        if (value.type == TOK_LBRACE)
            parser.SkipBlock();
        else
            handler(parser.GetNameToken(), value);
    });
}

} // namespace trigger_reading
