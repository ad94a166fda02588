/*
 * Declares the ideology numbers and the static lookups between number, token, name and colour.
 */
#pragma once

#include "script/token.h"

#include <cstdint>

// An ideology: 0 reactionary to 6 fascist, 7 none.
enum QZIdeologyType : int32_t {
    ID_REACTIONARY = 0,
    ID_CONSERVATIVE = 1,
    ID_LIBERAL = 2,
    ID_ANARCHO_LIBERAL = 3,
    ID_SOCIALIST = 4,
    ID_COMMUNIST = 5,
    ID_FASCIST = 6,
    ID_NONE = 7
};
inline constexpr int kIdeologyCount = 7;
// Equal to the count, one past the last table index, so loops below kIdeologyCount leave it out
// and a range test rejects it.
inline constexpr int kNoIdeology = 7;

class CQZIdeology {
public:
    // Null outside 0-6.
    static const char* GetToken(int ideology);
    static int FindType(const CToken& token);
    static int FindType(const char* token);
    static const char* GetName(int ideology);
    // 0xRRGGBB; 0 outside 0-6.
    static uint32_t GetColor(int ideology);
    static bool IsCloseMatch(int a, int b);
};
