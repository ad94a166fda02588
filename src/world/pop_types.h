#pragma once

#include "script/token.h"

#include <cstdint>

// The population's vocabularies. Stand-in until the pops land: the tokens that the data files
// of the sample world use.

inline constexpr int kWorkforceTypes = 10; // 10 stands for none
inline constexpr int kNoReligion = 32;
inline constexpr int kNoIdeology = 7;

class CQZCulture {
public:
    // The culture of a name: "none" 0, "culture_extra_0" to "_99" 229 to 328; 0 when unknown.
    static int Which(const char* name);
};

class CQZReligion {
public:
    // 0-11 the named religions, 12-31 "religion_extra_0" to "_19"; 32 for any other token.
    static int FindType(const CToken& token);
};

class CQZIdeology {
public:
    // 0 reactionary to 6 fascist; 7 for any other token.
    static int FindType(const CToken& token);
};

class CQZWorkforce {
public:
    // 0 aristocrats to 9 slaves; 10 for any other token.
    static int FindType(const CToken& token);
    // The starting cash of a workforce.
    static float StartingCash(int workforce);
};
