#pragma once

#include "script/token.h"

// Division and brigade kinds. Stand-in until the armed forces land: their keywords.
inline constexpr int kDivisionTypes = 25; // TARQDivisionType 0-24
inline constexpr int kBrigadeTypes = 16;  // TARQDivisionExtra 0-15

class CDivision {
public:
    // The keyword of a division type (0 "infantry" to 24 "clipper_transport"); null outside.
    static const char* GetToken(int divisionType);
    // The keyword of a brigade type (0 "none" to 15 "minesweeper"); null outside.
    static const char* GetExtraToken(int brigadeType);
    // The division type of a keyword, 25 when none.
    static int Find(const CToken& token);
    // The brigade type of a keyword, 16 when none.
    static int FindExtra(const CToken& token);
};
