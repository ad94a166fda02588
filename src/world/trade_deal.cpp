#include "world/trade_deal.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Reads a list whose opening brace has been read, handing each number with its position to
// the setter; values past the last good are skipped up to the list's closing brace.
template <typename Set>
void ReadList(CQZParser& parser, Set&& set)
{
    int index = 0;
    for (;;) {
        const CToken& next = parser.lexer->peek();
        switch (next.type) {
        case TOK_RBRACE:
            parser.lexer->getTok();
            return;
        case TOK_COMMA:
            break;
        case TOK_NUMBER:
            if (index < CTradeDeal::kGoods)
                set(index, next.text);
            ++index;
            break;
        case TOK_END:
            parser.ParseError("Unexpected end of file in tradedeal");
        default:
            parser.ParseError("Not a number in tradedeal");
        }
        parser.lexer->getTok();
    }
}

} // namespace

CTradeDeal::CTradeDeal()
{
    // A market holds a deal per country and every reading of a save makes a market: the
    // values are copied from ones made once.
    static const struct Fresh {
        bool sell[kGoods];
        float amount[kGoods];
        Fresh()
        {
            std::fill(std::begin(sell), std::end(sell), true);
            std::fill(std::begin(amount), std::end(amount), 1000.0f);
        }
    } kFresh;
    std::memcpy(_bSell, kFresh.sell, sizeof _bSell);
    std::memcpy(_vAmount, kFresh.amount, sizeof _vAmount);
    std::memset(_vDemand, 0, sizeof _vDemand);
    std::memset(_vPrice, 0, sizeof _vPrice);
}

CLScript* CTradeDeal::GetScript() const
{
    auto* amounts = new CLSList;
    auto* sells = new CLSList;
    for (int good = 0; good < kGoods; ++good) {
        amounts->Append(new CLFloat(_vAmount[good]));
        sells->Append(new CLInteger(_bSell[good] ? 1 : 0));
    }
    auto* list = new CLSList;
    list->Append(new CLSymbol("amount", amounts));
    list->Append(new CLSymbol("sell", sells));
    return list;
}

int CTradeDeal::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        float* floats = nullptr;
        if (stricmp(key, "amount") == 0)
            floats = _vAmount;
        else if (stricmp(key, "demand") == 0)
            floats = _vDemand;
        else if (stricmp(key, "price") == 0)
            floats = _vPrice;
        else if (stricmp(key, "sell") != 0)
            parser.ParseError("Unknown type in tradedeal");
        if (value.type != TOK_LBRACE)
            parser.ParseError("Unknown type in tradedeal");
        if (floats != nullptr)
            ReadList(parser, [&](int good, const char* text) { floats[good] = qsk_atof(text); });
        else
            ReadList(parser,
                     [&](int good, const char* text) { _bSell[good] = ScriptAtoi(text) > 0; });
    });
}
