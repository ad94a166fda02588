#pragma once

#include "script/raw_block.h"

class CQZParser;

// The world market. Stand-in until the economy lands: its block is kept as read, and its day
// and price set-up are noted; the per-good price, supply, demand and pool stay 0.
class CWorldMarket {
public:
    static constexpr int kGoods = 49;

    CWorldMarket();
    ~CWorldMarket();
    CWorldMarket(const CWorldMarket&) = delete;
    CWorldMarket& operator=(const CWorldMarket&) = delete;

    void DailyProcess();
    void InitPrices();
    CLScript* GetScript() const;
    // The parser stands after "worldmarket ="; reads the block.
    int ParseFields(CQZParser& parser);

    // The market of the running game; null outside one.
    static CWorldMarket* Get();
    // 0 outside 0-48 and without a market.
    static float GetPrice(int good);
    static float GetSupply(int good);
    static float GetDemand(int good);
    static float GetPool(int good);

    int _nDays = 0; // days traded
    float _vPrice[kGoods] = {};
    float _vSupply[kGoods] = {};
    float _vDemand[kGoods] = {};
    float _vPool[kGoods] = {};

private:
    CRawBlock m_Block;
};
