#pragma once

#include "script/raw_block.h"

class CQZParser;

// The world market. Stand-in until the economy lands: its block is kept as read, and its day
// and price set-up are noted.
class CWorldMarket {
public:
    CWorldMarket();
    ~CWorldMarket();
    CWorldMarket(const CWorldMarket&) = delete;
    CWorldMarket& operator=(const CWorldMarket&) = delete;

    void DailyProcess();
    void InitPrices();
    CLScript* GetScript() const;
    // The parser stands after "worldmarket ="; reads the block.
    int ParseFields(CQZParser& parser);

    int _nDays = 0; // days traded

private:
    CRawBlock m_Block;
};

// The economic constants. Stand-in: the scale of pop income and the constants a new country
// starts from, at their built-in defaults.
class CPriceDB {
public:
    static float _vBaseIncomeModifier;
    static float _vBaseTaxEff;
    static float _vBaseTradeEff;
    static float _vPrimitivePenalty;
    // Start-up's price table (stand-in until the economy lands: noted "price db").
    static void InitDB();
};
