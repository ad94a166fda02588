#pragma once

#include "world/price.h"

#include <cstdint>

class CToken;

// The ten pop types; 10 stands for none.
enum QZWorkforceType : int32_t {
    WF_ARISTOCRATS = 0,
    WF_OFFICERS = 1,
    WF_CLERGYMEN = 2,
    WF_CAPITALISTS = 3,
    WF_CLERKS = 4,
    WF_CRAFTSMEN = 5,
    WF_SOLDIERS = 6,
    WF_FARMERS = 7,
    WF_LABOURERS = 8,
    WF_SLAVES = 9,
    WF_NONE = 10,
};
inline constexpr int kWorkforceTypes = 10;

// The workforce vocabulary and its cost tables from the economy files.
class CQZWorkforce {
public:
    // 10 for any other token.
    static int FindType(const CToken& token);
    static int FindType(const char* token);
    // "none" outside 0-9.
    static const char* GetToken(int type);
    // Null outside 0-9.
    static const char* GetName(int type);
    // The red, green and blue of the type's colour; black outside 0-9.
    static void GetRGB(int type, int& r, int& g, int& b);
    // The starting cash of a workforce in the global pop file.
    static float StartingCash(int workforce);
    // Reads "db\economy\conversion-costs.txt" and "db\economy\pops.txt"; a missing one leaves
    // its defaults.
    static void InitPriceDB();
    // The tables as the program starts: empty costs, social cost 0, education cost 1.
    static void Reset();

    static CPrice _Price[kWorkforceTypes];
    static float _vSocialCost[kWorkforceTypes];
    static float _vEducationCost[kWorkforceTypes];
};
