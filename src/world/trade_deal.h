#pragma once

#include <cstdint>

class CLScript;
class CQZCountry;
class CQZParser;

// A country's standing order to the world market, per good: sell the stock above the amount,
// or buy up to it. The world market keeps working deals of its own whose lists it uses as
// scratch arrays.
class CTradeDeal {
public:
    static constexpr int kGoods = 49;

    CTradeDeal();
    virtual ~CTradeDeal() = default;
    CTradeDeal(const CTradeDeal&) = default;
    CTradeDeal& operator=(const CTradeDeal&) = default;

    // "amount" and "sell"; demand and price are not written.
    virtual CLScript* GetScript() const;
    // The statements up to the block's closing brace, which it takes. The lists hold up to 49
    // values; more are skipped up to the list's closing brace.
    virtual int ParseFields(CQZParser& parser);

    bool _bSell[kGoods];
    float _vDemand[kGoods];
    float _vAmount[kGoods];
    float _vPrice[kGoods];
    CQZCountry* _pOwner = nullptr;
};
