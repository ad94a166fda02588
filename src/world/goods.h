#pragma once

#include "events/event_arg_types.h"

#include <cstdint>

class CQZCountry;
class CToken;

// A good: 0 none, 1 cotton to 48 radio.
enum CQZResource : int32_t {
    RES_NONE = 0,
};

// The goods' vocabulary and the classification worked out once at start-up from the economy
// tables.
class CGoods {
public:
    static constexpr int kGoods = 49;
    // What _Producer holds for a good that no building makes.
    static constexpr int kNoProducer = 50;

    // "none" for 0 and outside 1-48.
    static const char* GetToken(int good);
    // Case-blind; 0 for a token that is no good's.
    static int FindType(const char* token);
    static int FindType(const CToken& token);
    // The text of "RES_" and the token in upper case; of "NONE" for 0 and outside 1-48.
    static const char* GetName(int good);
    // "GOODS_INFO" filled with the name, the country's stockpile, daily production,
    // consumption and need of the good, and its world price. One shared buffer.
    static const char* GetInformation(const CQZCountry* country, int good);
    // After the building tables, project costs, division templates and conversion costs.
    static void InitDB();

    static bool _isForArmy[kGoods];
    static bool _isForNavy[kGoods];
    static bool _isForMilitary[kGoods];
    static bool _isForColonial[kGoods];
    static bool _isForInfra[kGoods];
    static bool _isForFactories[kGoods];
    static bool _isForEducation[kGoods];
    static bool _isForConsumer[kGoods];
    static int32_t _Producer[kGoods];
};
