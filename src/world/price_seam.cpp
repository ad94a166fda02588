/*
 * Reads a cost from a script block, writes it back as a list and adds costs together. Reading and
 * writing share the same keys, and amounts of 0 or less are not written, so they come back as 0 in
 * a fresh price.
 */
#include "world/price_seam.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

float CPriceSeam::_vOfficerCost = 1.0f;

int CPrice::ParseFields(CQZParser& parser)
{
    // Fields that the block does not name keep their earlier amounts.
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        // Only a number is accepted: a nested block or a word as the value raises the error.
        if (value.type != TOK_NUMBER)
            parser.ParseError("Error in price");
        const float amount = qsk_atof(value.text);
        if (stricmp(key, "cash") == 0)
            cash = amount;
        else if (stricmp(key, "manpower") == 0)
            manpower = amount;
        else if (stricmp(key, "leadership") == 0)
            leadership = amount;
        else if (const int good = CGoods::FindType(key); good > 0)
            goods[good] = amount;
        else
            parser.ParseError("Error in price");
    });
}

// The order is fixed, with goods by rising slot, so equal costs give equal lists.
CLScript* CPrice::GetScript() const
{
    auto* list = new CLSList;
    if (cash > 0)
        list->Append(new CLSymbol("cash", new CLFloat(cash)));
    if (leadership > 0)
        list->Append(new CLSymbol("leadership", new CLFloat(leadership)));
    if (manpower > 0)
        list->Append(new CLSymbol("manpower", new CLFloat(manpower)));
    for (int good = 0; good < CGoods::kGoods; ++good) {
        if (goods[good] > 0)
            list->Append(new CLSymbol(CGoods::GetToken(good), new CLFloat(goods[good])));
    }
    return list;
}

CPrice& CPrice::operator+=(const CPrice& other)
{
    cash += other.cash;
    manpower += other.manpower;
    leadership += other.leadership;
    for (int good = 0; good < CGoods::kGoods; ++good)
        goods[good] += other.goods[good];
    return *this;
}
