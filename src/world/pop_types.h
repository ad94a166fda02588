#pragma once

#include "script/token.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/religion.h"

#include <cstdint>

// The workforce vocabulary. Stand-in until the pops land: the tokens that the data files of the
// sample world use.

inline constexpr int kWorkforceTypes = 10; // 10 stands for none
class CQZWorkforce {
public:
    // 0 aristocrats to 9 slaves; 10 for any other token.
    static int FindType(const CToken& token);
    // Null outside 0-9.
    static const char* GetToken(int workforce);
    // The starting cash of a workforce.
    static float StartingCash(int workforce);
    // Start-up's price table (stand-in until the economy lands: noted "workforce prices").
    static void InitPriceDB();
};
