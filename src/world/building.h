#pragma once

#include "script/token.h"

// Building kinds: 0-19 resource buildings, 20-49 factories, 50-58 corruption; 59 none.
inline constexpr int kBuildingKinds = 59;

// Stand-in until the buildings land: their keywords.
class CBuilding {
public:
    // The building type of a keyword, 59 when none.
    static int FindType(const CToken& token);
    // The keyword of a type; null outside 0-58.
    static const char* GetToken(int type);
    // The good that a type produces; 0 (none) until the economy files are read.
    static int GetOutput(int) { return 0; }
    // The default efficiency of each type; 1.0 until the economy files are read.
    static float _vDefaultEff[kBuildingKinds];
    // Start-up's price table (stand-in until the economy lands: noted "building prices").
    static void InitPriceDB();
};
