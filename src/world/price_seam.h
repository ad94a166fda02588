#pragma once

#include "world/goods_seam.h"

class CLScript;
class CQZParser;

// A cost: cash, manpower, leadership and one amount per goods slot. (Stand-in until the price
// vector lands: its fields, its sum and its block.)
class CPrice {
public:
    virtual ~CPrice() = default;
    // Reads key = number statements up to and including the closing brace; an unknown key is
    // fatal ("Error in price").
    virtual int ParseFields(CQZParser& parser);
    // cash, leadership, manpower, then the goods, each only when above 0.
    virtual CLScript* GetScript() const;
    CPrice& operator+=(const CPrice& other);

    float cash = 0.0f;
    float manpower = 0.0f;
    float leadership = 0.0f;
    float goods[CGoods::kGoods] = {};
};

// The economic constants the armed forces read. (Stand-in until the constants land.)
struct CPriceSeam {
    static float _vOfficerCost;
};
