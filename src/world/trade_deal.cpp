#include "world/trade_deal.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_float_list.h"
#include "script/cl_integer_list.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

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
    // Every country's deal is saved: a node a list, not one a number.
    std::vector<int32_t> sells(std::begin(_bSell), std::end(_bSell));
    auto* block = new CLStatementBlock(2);
    block->Node("amount",
                new CLFloatList(std::vector<float>(std::begin(_vAmount), std::end(_vAmount))));
    block->Node("sell", new CLIntegerList(std::move(sells)));
    return block;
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
